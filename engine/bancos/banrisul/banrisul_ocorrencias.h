#pragma once

// Occurrence, description and motive tables of bank 041 (Banrisul) for CNAB 400 and CNAB 240,
// and its remittance instruction codes. The two layouts share some codes but describe them in
// their own words (CNAB 240 with an en dash); motive codes are two characters, letters included.

#include "engine/ocorrencias/tabela_ocorrencias.h"

namespace lumo::banrisul {

const ocorrencias::OcorrenciasBanco& Ocorrencias();

}  // namespace lumo::banrisul
