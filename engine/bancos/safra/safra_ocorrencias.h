#pragma once

// Occurrence, description and motive tables of bank 422 (Banco Safra), one set for CNAB 400 and
// CNAB 240, and its remittance instruction codes. Only a refused entry has motives, with
// three-digit codes.

#include "engine/ocorrencias/tabela_ocorrencias.h"

namespace lumo::safra {

const ocorrencias::OcorrenciasBanco& Ocorrencias();

}  // namespace lumo::safra
