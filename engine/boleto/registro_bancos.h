#pragma once

// Which class serves each TipoCobranca.
//
// How a layout registers: the layout is one class derived from TLbBancoClass in its own
// folder engine/bancos/<layout>/ (constructor `explicit X(TLbBanco&)`, passing its identity
// constant kIdentidadeX to the base), and one line in the table kLayouts of registro_bancos.cpp,
// replacing the layout's row in kSemClasse:
//
//     #include "engine/bancos/itau/banco_itau.h"
//     {&kIdentidadeItau, &Fabricar<TLbBancoItau>},
//
// Nothing else changes. A TipoCobranca without a line gets the base class carrying the
// layout's identity (code, name, sizes), so its slips show the right bank and every
// remittance or return operation answers "não implementada".

#include <memory>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/identidade_banco.h"

namespace lumo {

using FabricaBancoClass = std::unique_ptr<TLbBancoClass> (*)(TLbBanco&);

template <class T>
std::unique_ptr<TLbBancoClass> Fabricar(TLbBanco& banco) {
    return std::make_unique<T>(banco);
}

struct RegistroLayout {
    const IdentidadeLayout* identidade;
    FabricaBancoClass fabrica;
};

// The bank object for a layout: the registered class, else the base class with the layout's
// identity. cobNenhum gives the plain base class.
std::unique_ptr<TLbBancoClass> CriarBancoClass(TLbTipoCobranca tipo, TLbBanco& banco);
// True when a class of its own is registered for the layout.
bool LayoutRegistrado(TLbTipoCobranca tipo);
// Identity of a layout; null for cobNenhum or an unknown value.
const IdentidadeLayout* IdentidadeDoLayout(TLbTipoCobranca tipo);

}  // namespace lumo
