#include "issuing/saida/fluxo_saida.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include <sstream>

#include "app/modulos/dm_boletos.h"
#include "app/principal/controle_principal.h"
#include "app/shell.h"
#include "app/utilitarios/log.h"
#include "data/utilitarios/sys.h"
#include "issuing/comum/lote_emissao.h"
#include "issuing/comum/progresso.h"
#include "issuing/email/cofre_senha.h"
#include "issuing/email/frm_conf_mail.h"
#include "issuing/email/frm_envia_email.h"
#include "issuing/saida/saida_boletos.h"

namespace lumo {

namespace {

// The window's status-bar progress.
class TProgressoJanela : public IProgresso {
public:
    explicit TProgressoJanela(TGanchosJanela& g) : g_(g) {}
    void Inicia(int maximo) override {
        if (g_.ProgressoMaximo) g_.ProgressoMaximo(maximo);
    }
    void Posicao(int valor) override {
        if (g_.ProgressoPosicao) g_.ProgressoPosicao(valor);
    }
    void Termina() override { Posicao(0); }

private:
    TGanchosJanela& g_;
};

// The window's marks on the header's editors.
class TMarcasJanela : public IMarcasCampos {
public:
    explicit TMarcasJanela(TGanchosJanela& g) : g_(g) {}
    void Limpa() override {
        if (g_.LimpaMarcas) g_.LimpaMarcas();
    }
    void Marca(const QString& campo, const QString& mensagem) override {
        if (!g_.Marca) return;
        if (campo == u"Tipo_do_Lancamento")
            g_.Marca(TCampoCabecalho::Carteira, mensagem);
        else if (campo == u"Tipo_Taxa_de_Juros")
            g_.Marca(TCampoCabecalho::TpJuros, mensagem);
        else
            g_.Marca(TCampoCabecalho::Conta, mensagem);
    }

private:
    TGanchosJanela& g_;
};

}  // namespace

TFluxoSaida::TFluxoSaida() : Cofre(std::make_shared<TCofreSenha>()) {
    AbreArquivo = [](const QString& arquivo) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
    };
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
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->exec();
        return;
    }

    // Without a window (tests) the log goes to a stream.
    std::ostringstream descarte;
    TPainelLogStream painelReserva(descarte);
    TLog logReserva(painelReserva);
    TLog& log = p.Log() ? *p.Log() : logReserva;
    TProgressoJanela progresso(p.Ganchos);
    TMarcasJanela marcas(p.Ganchos);
    TDm_Boletos& dm = p.Dm();
    TLoteEmissao lote(dm.Sessao(), p.AltBolC(), p.AltBolI(), p.ConfBol(), p.Cedente(), p.Duplic(),
                      p.Conta(), dm.LbBoleto1, log, progresso, marcas);
    lote.diretorioAplicacao = pasta;
    lote.NomeAvalista = p.NomeAvalista;
    lote.CNPJCPFAvalista = p.CNPJCPFAvalista;
    lote.TipoPessoaAvalista = p.TipoPessoaAvalista;
    lote.NumRemessa = p.NumRemessa;
    lote.impBoletos = p.impBoletos;
    lote.impBoletosindividual = p.impBoletosindividual;
    lote.EnviaEmail = p.EnviaEmail;
    // The window keeps what the run leaves, also after an error.
    struct Devolve {
        TLoteEmissao& l;
        TControlePrincipal& p;
        ~Devolve() {
            p.impBoletos = l.impBoletos;
            p.impBoletosindividual = l.impBoletosindividual;
            p.EnviaEmail = l.EnviaEmail;
            p.NomeAvalista = l.NomeAvalista;
            p.CNPJCPFAvalista = l.CNPJCPFAvalista;
            p.TipoPessoaAvalista = l.TipoPessoaAvalista;
        }
    } devolve{lote, p};

    TSaidaBoletos saida(lote);
    saida.Ocupado = p.Ganchos.Ocupado;
    saida.AbreArquivo = AbreArquivo;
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
        default:
            break;
    }
}

}  // namespace lumo
