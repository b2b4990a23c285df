#pragma once

// Pieces that the CNAB 400 and CNAB 240 layouts of bank 001 share (internal to the layout).

#include "engine/bancos/bancobrasil/banco_brasil.h"
#include "engine/cnab/layout_cnab.h"

namespace lumo::bancobrasil {

inline TLbBancoBrasil& Banco(const TArquivoRemessa& a) {
    return static_cast<TLbBancoBrasil&>(a.Banco());
}
inline TLbBancoBrasil& Banco(const TArquivoRetorno& r) {
    return static_cast<TLbBancoBrasil&>(r.Banco());
}

}  // namespace lumo::bancobrasil
