#pragma once

// Occurrence tables of bank 422 collected through bank 237 (CNAB 400 only) and its remittance
// instruction codes.

#include <string>

#include "engine/ocorrencias/tabela_ocorrencias.h"

namespace lumo::safrabradesco {

const ocorrencias::OcorrenciasBanco& Ocorrencias();
// The text of a motive code, whatever the occurrence: "020-Primeira Instrucao de Cobranca
// Invalida"; a code without one gives it in three digits and " - Outros Motivos".
std::string DescricaoMotivo(int codigo);

}  // namespace lumo::safrabradesco
