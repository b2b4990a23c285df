#pragma once

// Occurrence tables of bank 399 (HSBC), the same for CNAB 400 and CNAB 240 returns, and its
// remittance instruction codes. The motive texts are bank 237's.

#include "engine/ocorrencias/tabela_ocorrencias.h"

namespace lumo::hsbc {

const ocorrencias::OcorrenciasBanco& Ocorrencias();

}  // namespace lumo::hsbc
