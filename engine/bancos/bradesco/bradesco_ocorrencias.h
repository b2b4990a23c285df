#pragma once

// Occurrence and motive tables of bank 237 (Bradesco), CNAB 400 and CNAB 240.
// The bank class forwards its translation operations here; `cnab400` is false only when the
// layout in force is CNAB 240. None of these functions throws: codes outside the tables fall
// back as each one says.

#include <string>
#include <string_view>

#include "engine/boleto/tipo_ocorrencia.h"
#include "engine/ocorrencias/tabela_ocorrencias.h"

namespace lumo::bradesco {

// Return code -> value: the layout's own codes first, then the common ones; a code in neither
// gives `toRetornoOutrasOcorrencias`.
TLbTipoOcorrencia CodOcorrenciaToTipo(int cod, bool cnab400);

// Value -> two-digit return code under the same layout; "02" for a value outside its tables.
std::string TipoOCorrenciaToCod(TLbTipoOcorrencia tipo, bool cnab400);

// The text shown for a returned title ("06-Liquidação Normal"): the text of the value's code
// under the layout, so a value outside the tables reads "02-Entrada Confirmada".
std::string_view TipoOcorrenciaToDescricao(TLbTipoOcorrencia tipo, bool cnab400);

// Motive code of an occurrence -> text; "NN - Outros Motivos" for a pair outside the tables.
ocorrencias::TextoMotivo CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int motivo);

// Remittance instruction code -> value; `toRemessaRegistrar` outside the table.
TLbTipoOcorrencia CodOcorrenciaToTipoRemessa(int cod);

// The tables themselves, for the tests.
const ocorrencias::TabelaRetorno& TabelaRetorno(bool cnab400);
const ocorrencias::TabelaMotivos& TabelaMotivos();

}  // namespace lumo::bradesco
