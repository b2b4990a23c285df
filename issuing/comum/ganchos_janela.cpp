/*
 * Adapts the main window's hooks to the issuing routines' progress and field-mark interfaces, and
 * sets up one TLoteJanela run around the window's controllers. Each adapter calls a hook only when
 * that hook is set, so a window without a progress bar or marks is skipped without error. The
 * constructor builds the batch, posts the header and copies the shared window fields in. The
 * destructor copies those fields back, so values the routines change reach the window even when
 * the run ends by an exception.
 */
#include "issuing/comum/ganchos_janela.h"

#include "app/modulos/dm_boletos.h"
#include "app/shell.h"
#include "app/utilitarios/log.h"
#include "data/utilitarios/estado_dataset.h"

namespace lumo {

namespace {

// The window fields the issuing routines share, the same names on the window's controller and
// on the batch.
template <class De, class Para>
void CopiaCamposDaJanela(const De& de, Para& para) {
    // Used in both directions, into the batch on construction and back to the window on
    // destruction, so a field added here travels both ways.
    para.NomeAvalista = de.NomeAvalista;
    para.CNPJCPFAvalista = de.CNPJCPFAvalista;
    para.TipoPessoaAvalista = de.TipoPessoaAvalista;
    para.NumRemessa = de.NumRemessa;
    para.impBoletos = de.impBoletos;
    para.impBoletosindividual = de.impBoletosindividual;
    para.EnviaEmail = de.EnviaEmail;
}

}  // namespace

void TProgressoJanela::Inicia(int maximo) {
    if (g_.ProgressoMaximo) g_.ProgressoMaximo(maximo);
}

void TProgressoJanela::Posicao(int valor) {
    if (g_.ProgressoPosicao) g_.ProgressoPosicao(valor);
}

void TMarcasJanela::Limpa() {
    if (g_.LimpaMarcas) g_.LimpaMarcas();
}

void TMarcasJanela::Marca(const QString& campo, const QString& mensagem) {
    if (!g_.Marca) return;
    // Only two header fields have their own editor mark; every other field name, Codigo_da_Conta
    // included, lands on the account editor.
    if (campo == u"Tipo_do_Lancamento")
        g_.Marca(TCampoCabecalho::Carteira, mensagem);
    else if (campo == u"Tipo_Taxa_de_Juros")
        g_.Marca(TCampoCabecalho::TpJuros, mensagem);
    else
        g_.Marca(TCampoCabecalho::Conta, mensagem);
}

TLoteJanela::TLoteJanela(TControlePrincipal& p, const QString& diretorioAplicacao)
    : p_(p), progresso_(p.Ganchos), marcas_(p.Ganchos) {
    // Without a window log, a log writing into an in-memory stream that is never read stands in,
    // so the batch always gets a TLog to reference. It must exist before the batch is built below.
    // Member order keeps the stream and log alive until after the batch is destroyed.
    if (!p.Log()) {
        painelReserva_ = std::make_unique<TPainelLogStream>(descarte_);
        logReserva_ = std::make_unique<TLog>(*painelReserva_);
    }
    TDm_Boletos& dm = p.Dm();
    lote_ = std::make_unique<TLoteEmissao>(dm.Sessao(), p.AltBolC(), p.AltBolI(), p.ConfBol(),
                                           p.Cedente(), p.Duplic(), p.Conta(), dm.LbBoleto1, Log(),
                                           progresso_, marcas_);
    TLoteEmissao& l = *lote_;
    // The window keeps its header in edit while the user types; the routines read it as a
    // stored record.
    GravaSeNecessario(l.Cabecalho());
    l.diretorioAplicacao = diretorioAplicacao.isEmpty() ? DiretorioAplicacao() : diretorioAplicacao;
    // Copied after the header is posted, so the batch starts with the window's current values.
    CopiaCamposDaJanela(p, l);
}

TLoteJanela::~TLoteJanela() {
    // The batch is still alive here, because members are destroyed only after this body runs.
    CopiaCamposDaJanela(*lote_, p_);
}

TLog& TLoteJanela::Log() {
    // The same choice the constructor made for the batch: the window's log when there is one, else
    // the reserve.
    return p_.Log() ? *p_.Log() : *logReserva_;
}

}  // namespace lumo
