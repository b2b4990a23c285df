#pragma once

#include "app/principal/fluxo_principal.h"

namespace lumo {

// The main window's "Cedentes" and "Configurações" (the window asks for a supervisor before the
// latter): the beneficiary and slip configuration lists over the window's data sets.
class TFluxoConfiguracao : public IFluxoPrincipal {
public:
    QList<TAcaoPrincipal> Acoes() const override {
        return {TAcaoPrincipal::Configuracoes, TAcaoPrincipal::Cedentes};
    }
    void Executa(TAcaoPrincipal acao, TControlePrincipal& principal) override;
};

}  // namespace lumo
