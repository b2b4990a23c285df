#pragma once

// Occurrence and motive tables of bank 033 (Santander), CNAB 400 and CNAB 240, and its
// remittance instruction codes. Codes and texts are the bank's own, spelling included.

#include <string>

#include "engine/boleto/tipo_ocorrencia.h"
#include "engine/ocorrencias/tabela_ocorrencias.h"

namespace lumo::santander {

const ocorrencias::OcorrenciasBanco& Ocorrencias();

// The text of a return motive. CNAB 400: the motive alone selects it ("001-NOSSO NUMERO NAO
// NUMERICO"), an unknown one is "NNN - Outros Motivos". CNAB 240: rejections and settlements
// have lists of their own (an unknown code there has no text); a motive of any other
// occurrence is "NN - Outros Motivos".
std::string DescricaoMotivo(TLbTipoOcorrencia tipo, int codigo, bool cnab400);

}  // namespace lumo::santander
