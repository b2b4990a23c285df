#pragma once

#include <QList>
#include <QString>

#include "app/principal/acoes_principal.h"

namespace lumo {

class TControlePrincipal;

// A workflow plugged into the main window (title selection, remittance, output, e-mail,
// returns, maintenance, configuration screens). The window owns it and hands it the window's
// controller, through which it reaches the batch header and items, the other controllers, the
// mode, the log and the progress bar. An action whose workflow is not registered stays disabled
// with a tooltip saying so.
class IFluxoPrincipal {
public:
    virtual ~IFluxoPrincipal() = default;

    // The actions this workflow runs (only those the action table gives to a workflow).
    virtual QList<TAcaoPrincipal> Acoes() const = 0;
    // Runs one of them. Errors it does not handle itself reach the window's log.
    virtual void Executa(TAcaoPrincipal acao, TControlePrincipal& principal) = 0;
    // Runs after the window has found the slip configuration and beneficiary of the header's
    // account and slip type (ConfiguraCedente): the workflow sets up what it needs from them
    // (the slip engine's bank and beneficiary). False refuses the pair: "Seleção" and
    // "Pendentes" stay off.
    virtual bool CedenteConfigurado(TControlePrincipal& principal) {
        (void)principal;
        return true;
    }
};

}  // namespace lumo
