#include "app/principal/fluxos.h"

#include "app/principal/controle_principal.h"
#include "issuing/remessa/fluxo_emissao.h"
#include "issuing/saida/fluxo_saida.h"

namespace lumo {

void RegistraFluxos(TControlePrincipal& principal) {
    // principal.Registra(std::make_unique<TFluxoRetornos>());  -- returns (lumo_retornos)
    // principal.Registra(std::make_unique<TFluxoConfig>());    -- configuration (lumo_config)
    principal.Registra(std::make_unique<TFluxoEmissao>());  // selection and remittance
    principal.Registra(std::make_unique<TFluxoSaida>());    // printing, export, e-mail
}

}  // namespace lumo
