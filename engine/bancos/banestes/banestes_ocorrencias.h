#pragma once

// Occurrence and motive tables of bank 021 (Banestes) and its remittance instruction codes: one
// bundle that the bank class hands to the base occurrence operations. The same return codes serve
// both layouts; the CNAB 240 descriptions know four more codes that no value reaches.

#include <string>

#include "engine/ocorrencias/tabela_ocorrencias.h"

namespace lumo::banestes {

const ocorrencias::OcorrenciasBanco& Ocorrencias();

// The text of a motive: the occurrence's list, " - Outros Motivos" for a code outside it, and an
// empty text for an occurrence without a list.
std::string DescricaoMotivo(TLbTipoOcorrencia tipo, int codigo);

}  // namespace lumo::banestes
