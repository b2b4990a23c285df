#pragma once

#include "app/principal/fluxo_principal.h"

namespace lumo {

// The main window's "Retorno": opens the return window on the account of the batch header.
class TFluxoRetornos : public IFluxoPrincipal {
public:
    QList<TAcaoPrincipal> Acoes() const override { return {TAcaoPrincipal::Retorno}; }
    void Executa(TAcaoPrincipal acao, TControlePrincipal& principal) override;
};

}  // namespace lumo
