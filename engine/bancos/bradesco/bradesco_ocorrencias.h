#pragma once

// Occurrence and motive tables of bank 237 (Bradesco), CNAB 400 and CNAB 240, and its
// remittance instruction codes: one bundle that the bank class hands to the base occurrence
// operations. Codes and texts are the bank's own, spelling included.

#include "engine/ocorrencias/tabela_ocorrencias.h"

namespace lumo::bradesco {

const ocorrencias::OcorrenciasBanco& Ocorrencias();
// The motive texts alone: bank 399 describes its motives with them.
const ocorrencias::TabelaMotivos& Motivos();

}  // namespace lumo::bradesco
