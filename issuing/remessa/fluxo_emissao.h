#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "app/principal/fluxo_principal.h"

namespace lumo {

class TCAD_DESTINATController;
class TfrmFiltroBol;

// The main window's title selection and remittance actions ("Seleção", "Pendentes p/ Gerar
// Remessa", "Remover da Lista", "Gerar Arquivo de Remessa") and the slip engine's set-up when
// the header's account and slip type change, plugged in through IFluxoPrincipal. Each run
// builds the batch (TLoteJanela) over the window's controllers and calls the UI-free routines.
class TFluxoEmissao : public IFluxoPrincipal {
public:
    TFluxoEmissao();
    ~TFluxoEmissao() override;

    QList<TAcaoPrincipal> Acoes() const override;
    void Executa(TAcaoPrincipal acao, TControlePrincipal& principal) override;
    bool CedenteConfigurado(TControlePrincipal& principal) override;

    // Shows the filter dialog; true when confirmed. Modal over the active window by default.
    std::function<bool(TfrmFiltroBol& dialogo)> MostraFiltro;
    // The folder that holds "Remessa" and "Boletos"; empty: the program's.
    QString DiretorioAplicacao;

private:
    void Seleciona(bool pendentes, TControlePrincipal& p);
    void GeraRemessa(TControlePrincipal& p);

    std::unique_ptr<TCAD_DESTINATController> clientes_;
};

}  // namespace lumo
