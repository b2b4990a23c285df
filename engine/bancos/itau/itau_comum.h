#pragma once

// Pieces that the CNAB 400 and CNAB 240 layouts of bank 341 share (internal to the layout).

#include <string>
#include <string_view>

#include "engine/bancos/itau/banco_itau.h"
#include "engine/boleto/tipos.h"
#include "engine/cnab/layout_cnab.h"

namespace lumo::itau {

// Kind-of-document code of CNAB 400: the trimmed EspecieDoc compared exactly; "00" otherwise.
std::string_view CodigoEspecie400(std::string_view especie);
// Kind-of-document code of CNAB 240: EspecieDoc as typed, any letter case; "99" otherwise.
std::string_view CodigoEspecie240(std::string_view especie);
// The kind of document a CNAB 400 return code stands for ("  " reads as "99").
std::string EspecieRetorno400(std::string_view codigo);

// "01" pFisica, "02" pJuridica, "99" otherwise.
std::string_view TipoInscricao400(TLbPessoa pessoa);
// "1" pFisica, "2" pJuridica, "9" otherwise.
std::string_view TipoInscricao240(TLbPessoa pessoa);

}  // namespace lumo::itau
