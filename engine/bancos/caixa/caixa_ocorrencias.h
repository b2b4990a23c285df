#pragma once

// Occurrence and motive tables of bank 104 (Caixa), CNAB 400 and CNAB 240, and its remittance
// instruction codes. Codes and texts are the bank's own, spelling included.

#include <string_view>

#include "engine/ocorrencias/tabela_ocorrencias.h"

namespace lumo::caixa {

const ocorrencias::OcorrenciasBanco& Ocorrencias();

// How a settled title was paid (CodigoLiquidacao_Descricao): "Casa Lotérica" for 2...; empty
// for a code the bank does not list.
std::string_view DescricaoLiquidacao(int codigo);

}  // namespace lumo::caixa
