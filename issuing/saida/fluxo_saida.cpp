/*
 * Dispatches the main window's output actions. Mail configuration opens its own dialog; the other
 * actions run the matching TSaidaBoletos action over a batch built from the window. The
 * replaceable hooks open a file with the desktop's handler and send a mail list through the send
 * dialog, and all of them share one password store.
 */
#include "issuing/saida/fluxo_saida.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include "app/principal/controle_principal.h"
#include "app/shell.h"
#include "app/utilitarios/log.h"
#include "data/utilitarios/sys.h"
#include "issuing/comum/ganchos_janela.h"
#include "issuing/email/cofre_senha.h"
#include "issuing/email/frm_conf_mail.h"
#include "issuing/email/frm_envia_email.h"
#include "issuing/saida/saida_boletos.h"

namespace lumo {

// One password store, shared by the configuration dialog and every send window for this object's
// lifetime.
TFluxoSaida::TFluxoSaida() : Cofre(std::make_shared<TCofreSenha>()) {
    AbreArquivo = [](const QString& arquivo) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
    };
    // Captures this, so the hook must not outlive the TFluxoSaida.
    EnviaLista = [this](TLog& log, const TListaEnvioEmail& lista) {
        TfrmEnviaEmail janela(log, *Cofre, lista, QApplication::activeWindow());
        janela.Envio().DiretorioAplicacao =
            DiretorioAplicacao.isEmpty() ? lumo::DiretorioAplicacao() : DiretorioAplicacao;
        janela.Envio().CodigoCliente = TSys.Codigo_do_Cliente;
        janela.Executa();
    };
}

TFluxoSaida::~TFluxoSaida() = default;

QList<TAcaoPrincipal> TFluxoSaida::Acoes() const {
    return {TAcaoPrincipal::Tit_ExportaPDF, TAcaoPrincipal::Tit_ImprimirIndividual,
            TAcaoPrincipal::Tit_Imprimir,   TAcaoPrincipal::Tit_ExportaHTML,
            TAcaoPrincipal::Tit_EnviaEmail, TAcaoPrincipal::ConfMail};
}

void TFluxoSaida::Executa(TAcaoPrincipal acao, TControlePrincipal& p) {
    const QString pasta =
        DiretorioAplicacao.isEmpty() ? lumo::DiretorioAplicacao() : DiretorioAplicacao;
    if (acao == TAcaoPrincipal::ConfMail) {
        auto* janela =
            new TfrmConfMail(QApplication::activeWindow(), TConfMail::Caminho(pasta), Cofre);
        // The dialog deletes itself when it closes, so this raw new needs no delete.
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->exec();
        return;
    }

    // The batch over the window; the window gets its fields back, also after an error.
    TLoteJanela janela(p, pasta);
    TLoteEmissao& lote = janela.Lote();
    TLog& log = janela.Log();

    TSaidaBoletos saida(lote);
    saida.Ocupado = p.Ganchos.Ocupado;
    saida.AbreArquivo = AbreArquivo;
    // Wraps the hook with this run's log; a cleared EnviaLista makes sending do nothing.
    saida.EnviaLista = [this, &log](const TListaEnvioEmail& lista) {
        if (EnviaLista) EnviaLista(log, lista);
    };
    switch (acao) {
        case TAcaoPrincipal::Tit_Imprimir:
            saida.act_Tit_ImprimirExecute();
            break;
        case TAcaoPrincipal::Tit_ExportaPDF:
            saida.act_Tit_ExportaPDFExecute();
            break;
        case TAcaoPrincipal::Tit_ImprimirIndividual:
            saida.act_Tit_ImprimirIndividualExecute();
            break;
        case TAcaoPrincipal::Tit_ExportaHTML:
            saida.act_Tit_ExportaHTMLExecute();
            break;
        case TAcaoPrincipal::Tit_EnviaEmail:
            saida.act_Tit_EnviaEmailExecute();
            break;
        // Actions outside Acoes() do nothing.
        default:
            break;
    }
}

}  // namespace lumo
