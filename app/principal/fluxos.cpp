#include "app/principal/fluxos.h"

#include "app/principal/controle_principal.h"
#include "issuing/manutencao/fluxo_manutencao.h"
#include "issuing/remessa/fluxo_emissao.h"
#include "issuing/saida/fluxo_saida.h"
#include "returns/importacao/fluxo_retornos.h"

namespace lumo {

void RegistraFluxos(TControlePrincipal& principal) {
    // principal.Registra(std::make_unique<TFluxoConfig>());    -- configuration (lumo_config)
    principal.Registra(std::make_unique<TFluxoEmissao>());   // selection and remittance
    principal.Registra(std::make_unique<TFluxoSaida>());     // printing, export, e-mail
    principal.Registra(std::make_unique<TFluxoRetornos>());  // bank returns
    principal.Registra(std::make_unique<TFluxoManutencao>());
}

}  // namespace lumo
