#pragma once

// Occurrence and motive tables of bank 001 (Banco do Brasil), CNAB 400 and CNAB 240, and its
// remittance instruction codes: one bundle that the bank class hands to the base occurrence
// operations. CNAB 240 motives come in two stages: a text of the second stage replaces the
// first one's.

#include "engine/ocorrencias/tabela_ocorrencias.h"

namespace lumo::bancobrasil {

const ocorrencias::OcorrenciasBanco& Ocorrencias();

}  // namespace lumo::bancobrasil
