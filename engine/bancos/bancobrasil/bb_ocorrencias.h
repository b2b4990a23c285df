#pragma once

// Occurrence and motive tables of bank 001 (Banco do Brasil), CNAB 400 and CNAB 240.
// The bank class forwards its translation operations here; `cnab400` is true when the layout in
// force (the remittance layout, or the layout of the return being read) is CNAB 400.
// None of these functions throws: codes outside the tables fall back as each one says.

#include <string>
#include <string_view>

#include "engine/boleto/tipo_ocorrencia.h"
#include "engine/ocorrencias/tabela_ocorrencias.h"

namespace lumo::bancobrasil {

// Return code -> value; `toRetornoOutrasOcorrencias` for a code outside the layout's table.
TLbTipoOcorrencia CodOcorrenciaToTipo(int cod, bool cnab400);

// Value -> two-digit return code of the same table; "02" for a value outside it.
std::string TipoOCorrenciaToCod(TLbTipoOcorrencia tipo, bool cnab400);

// "06-Liquidação Normal" (CNAB 400) or "06 – Liquidação" (CNAB 240): the text of the value's
// code, so a value outside the table reads as code 02. Points to static storage.
std::string_view TipoOcorrenciaToDescricao(TLbTipoOcorrencia tipo, bool cnab400);

// Motive code of an occurrence -> text; "NN - Outros Motivos" for a pair outside the tables.
// CNAB 240 looks in two stages: a text of the second stage replaces the first one.
ocorrencias::TextoMotivo CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int motivo,
                                                      bool cnab400);

// Remittance instruction code -> value; `toRemessaRegistrar` outside the table.
TLbTipoOcorrencia CodOcorrenciaToTipoRemessa(int cod);

// Value -> remittance instruction code: "01" for every value, the base answer the bank keeps;
// its writers take their codes from CodigoInstrucao400/240 below.
std::string TipoOcorrenciaToCodRemessa(TLbTipoOcorrencia tipo);

// The instruction codes the writers put in the detail (they differ between the layouts);
// "01" (register) for every other value.
std::string_view CodigoInstrucao400(TLbTipoOcorrencia tipo);
std::string_view CodigoInstrucao240(TLbTipoOcorrencia tipo);

}  // namespace lumo::bancobrasil
