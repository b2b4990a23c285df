#pragma once

// Occurrence and motive tables of bank 756 (SICOOB), shared by CNAB 400 and CNAB 240, and its
// remittance instruction codes. The code written back for an occurrence (TipoOCorrenciaToCod)
// and its description come from a table of their own, not from the inverse of the reading one:
// the bank lists them apart and they disagree (code 20 reads as a protest hold, while a debit
// in account is written as 20).

#include "engine/ocorrencias/tabela_ocorrencias.h"

namespace lumo::bancoob {

const ocorrencias::OcorrenciasBanco& Ocorrencias();
// Occurrence -> code and the code's description ("02" outside the table).
const ocorrencias::TabelaRetorno& CodigosDeOcorrencia();

}  // namespace lumo::bancoob
