#pragma once

// Occurrence and motive tables of bank 341 (Itaú), CNAB 400 and CNAB 240.
// The bank class forwards its translation operations here; `cnab400` is true when the layout in
// force (the remittance layout, or the layout of the return being read) is CNAB 400.
// None of these functions throws: codes outside the tables fall back as each one says.

#include <string>
#include <string_view>

#include "engine/boleto/tipo_ocorrencia.h"
#include "engine/ocorrencias/tabela_ocorrencias.h"

namespace lumo::itau {

// Return code -> value. CNAB 400 alone knows codes 07, 59, 64, 65, 69, 71, 72, 73 and 76;
// CNAB 240 alone knows code 94; a code in no table gives `toRetornoOutrasOcorrencias`.
TLbTipoOcorrencia CodOcorrenciaToTipo(int cod, bool cnab400);

// Value -> two-digit return code under the same layout; "02" for a value outside its tables.
std::string TipoOCorrenciaToCod(TLbTipoOcorrencia tipo, bool cnab400);

// The text shown for a returned title ("06-Liquidação Normal"): the text of the value's code
// under the layout, so a value outside the tables reads as code 02. Points to static storage.
std::string_view TipoOcorrenciaToDescricao(TLbTipoOcorrencia tipo, bool cnab400);

// Motive code of an occurrence -> text; "NN - Outros Motivos" for a pair outside the tables.
// The allegation, cancelled-instruction and protest motives are four-digit codes.
ocorrencias::TextoMotivo CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int motivo);

// Remittance instruction code -> value; `toRemessaRegistrar` outside the table.
TLbTipoOcorrencia CodOcorrenciaToTipoRemessa(int cod);

// Value -> remittance instruction code. The bank keeps the base answer, "01" for every value:
// its CNAB 400 writer uses its own instruction table.
std::string TipoOcorrenciaToCodRemessa(TLbTipoOcorrencia tipo);

// The tables themselves, for the reader and the tests.
const ocorrencias::TabelaRetorno& TabelaRetorno(bool cnab400);
const ocorrencias::TabelaMotivos& TabelaMotivos();
const ocorrencias::TabelaRemessa& TabelaRemessa();

}  // namespace lumo::itau
