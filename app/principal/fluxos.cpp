#include "app/principal/fluxos.h"

#include "app/principal/controle_principal.h"
#include "config/janelas/fluxo_configuracao.h"
#include "issuing/manutencao/fluxo_manutencao.h"
#include "issuing/remessa/fluxo_emissao.h"
#include "issuing/saida/fluxo_saida.h"
#include "returns/importacao/fluxo_retornos.h"

namespace lumo {

void RegistraFluxos(TControlePrincipal& principal) {
    principal.Registra(std::make_unique<TFluxoConfiguracao>());  // beneficiaries, configurations
    principal.Registra(std::make_unique<TFluxoEmissao>());       // selection and remittance
    principal.Registra(std::make_unique<TFluxoSaida>());         // printing, export, e-mail
    principal.Registra(std::make_unique<TFluxoRetornos>());      // bank returns
    principal.Registra(std::make_unique<TFluxoManutencao>());    // stored batches, slip numbers
}

}  // namespace lumo
