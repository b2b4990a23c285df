#pragma once

#include <QString>

#include <functional>

#include "app/principal/fluxo_principal.h"

namespace lumo {

class TfrmConsultaRemessa;

// The main window's maintenance of stored batches, plugged in through IFluxoPrincipal:
// "Consultar Remessa" (the lookup window, then the chosen batch loaded into the window for a
// second copy), "Excluir remessa" (TExcluiRemessa over the marked titles) and "Limpar Nosso
// Numero" (a supervisor through the window's permission hook, then TLimpaNossoNumero).
class TFluxoManutencao : public IFluxoPrincipal {
public:
    TFluxoManutencao();

    QList<TAcaoPrincipal> Acoes() const override;
    void Executa(TAcaoPrincipal acao, TControlePrincipal& principal) override;

    // Shows the lookup window; true when a batch was chosen ("&Selecionar"). Modal over the
    // active window by default.
    std::function<bool(TfrmConsultaRemessa& janela)> MostraConsulta;

    // Loads a stored batch into the window: header, items, receivable work set, the printer's
    // second-copy text, the beneficiary of its account and slip type; the window shows it in
    // tnEditando. A batch removed meanwhile leaves a new, empty batch.
    void CarregaRemessa(TControlePrincipal& principal, int lote);

    // What slips printed from a loaded batch carry as their producer.
    static QString TextoSegundaVia();

private:
    void ExcluiRemessa(TControlePrincipal& principal);
    void LimpaNossoNumero(TControlePrincipal& principal);
};

}  // namespace lumo
