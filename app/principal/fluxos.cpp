#include "app/principal/fluxos.h"

#include "app/principal/controle_principal.h"
#include "returns/importacao/fluxo_retornos.h"

namespace lumo {

void RegistraFluxos(TControlePrincipal& principal) {
    // principal.Registra(std::make_unique<TFluxoEmissao>());   -- slip issuing (lumo_emissao)
    principal.Registra(std::make_unique<TFluxoRetornos>());
    // principal.Registra(std::make_unique<TFluxoConfig>());    -- configuration (lumo_config)
    (void)principal;
}

}  // namespace lumo
