/*
 * Runs the two main-window actions that open configuration lists. "Cedentes" shows the beneficiary
 * list modally. "Configurações" builds the four lookup data sets the slip configuration list needs
 * and shows that list. When the list reports that its configuration was not kept and the header
 * has both an account and a launch type, it asks the main controller to configure the beneficiary
 * again. Any other action does nothing.
 */
#include "config/janelas/fluxo_configuracao.h"

#include <QApplication>

#include "app/principal/controle_principal.h"
#include "config/janelas/frm_cedente_list.h"
#include "config/janelas/frm_conf_bol_list.h"

namespace lumo {

void TFluxoConfiguracao::Executa(TAcaoPrincipal acao, TControlePrincipal& principal) {
    // The active window, possibly null, parents both dialogs.
    QWidget* janela = QApplication::activeWindow();
    if (acao == TAcaoPrincipal::Cedentes) {
        TfrmCedenteList frm(principal.Cedente(), principal.Dm(), principal.Log(), janela);
        frm.exec();
        return;
    }
    if (acao != TAcaoPrincipal::Configuracoes) return;
    const TListasConfBol listas{
        *principal.Cedente().daoCEDENTE->cdsTabela, *principal.Conta().daoCONTA->cdsTabela,
        *principal.TpCart().daoTPCART->cdsTabela, *principal.PlContas().daoPLCONTAS->cdsTabela};
    // Stays true unless the list says otherwise; the inner scope destroys the dialog before the
    // header is touched.
    bool mantida = true;
    {
        TfrmConfBolList frm(principal.ConfBol(), principal.Cedente(), listas, principal.Dm(),
                            principal.Log(), janela);
        frm.exec();
        mantida = frm.ConfiguracaoMantida();
    }
    // The header's configuration was deleted: the header learns it as on a change of account.
    if (!mantida &&
        !principal.ValorCabecalho(QStringLiteral("Codigo_da_Conta"))
             .toString()
             .trimmed()
             .isEmpty() &&
        !principal.ValorCabecalho(QStringLiteral("Tipo_do_Lancamento"))
             .toString()
             .trimmed()
             .isEmpty())
        principal.ConfiguraCedente();
}

}  // namespace lumo
