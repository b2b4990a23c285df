#pragma once

// Occurrence and motive tables of bank 104 in its SICOB form, CNAB 400 and CNAB 240, and its
// remittance instruction codes. Codes and texts are the bank's own, spelling included.

#include "engine/ocorrencias/tabela_ocorrencias.h"

namespace lumo::sicob {

const ocorrencias::OcorrenciasBanco& Ocorrencias();

}  // namespace lumo::sicob
