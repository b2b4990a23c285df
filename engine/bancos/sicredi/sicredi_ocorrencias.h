#pragma once

// Occurrence tables of bank 748 (Sicredi), CNAB 400 and CNAB 240, its remittance instruction
// codes, and its motive texts. The motives are two characters, letters or digits, with texts that
// depend on the layout of the return and on the occurrence; some groups accept only numbers.

#include <string>
#include <string_view>

#include "engine/boleto/tipos.h"
#include "engine/ocorrencias/tabela_ocorrencias.h"

namespace lumo::sicredi {

const ocorrencias::OcorrenciasBanco& Ocorrencias();

// The text of a motive code as read from a return file of that layout. Letter codes are compared
// exactly; numeric codes as integers ("7" and "07" alike). Throws EErroLb when the occurrence's
// group needs a number and the code is neither one of its letter codes nor a whole number.
std::string DescricaoMotivo(TLbLayoutRemessa layout, TLbTipoOcorrencia tipo,
                            std::string_view codigo);

}  // namespace lumo::sicredi
