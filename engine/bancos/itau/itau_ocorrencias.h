#pragma once

// Occurrence and motive tables of bank 341 (Itaú), CNAB 400 and CNAB 240, and its remittance
// instruction codes: one bundle that the bank class hands to the base occurrence operations.
// CNAB 400 alone knows the return codes 07, 59, 64, 65, 69, 71, 72, 73 and 76, CNAB 240 alone
// code 94; the allegation, cancelled-instruction and protest motives are four-digit codes.

#include "engine/ocorrencias/tabela_ocorrencias.h"

namespace lumo::itau {

const ocorrencias::OcorrenciasBanco& Ocorrencias();

}  // namespace lumo::itau
