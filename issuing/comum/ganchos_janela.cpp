#include "issuing/comum/ganchos_janela.h"

#include "app/modulos/dm_boletos.h"
#include "app/shell.h"
#include "app/utilitarios/log.h"
#include "data/utilitarios/estado_dataset.h"

namespace lumo {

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
    if (campo == u"Tipo_do_Lancamento")
        g_.Marca(TCampoCabecalho::Carteira, mensagem);
    else if (campo == u"Tipo_Taxa_de_Juros")
        g_.Marca(TCampoCabecalho::TpJuros, mensagem);
    else
        g_.Marca(TCampoCabecalho::Conta, mensagem);
}

TLoteJanela::TLoteJanela(TControlePrincipal& p, const QString& diretorioAplicacao)
    : p_(p), progresso_(p.Ganchos), marcas_(p.Ganchos) {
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
    l.NomeAvalista = p.NomeAvalista;
    l.CNPJCPFAvalista = p.CNPJCPFAvalista;
    l.TipoPessoaAvalista = p.TipoPessoaAvalista;
    l.NumRemessa = p.NumRemessa;
    l.impBoletos = p.impBoletos;
    l.impBoletosindividual = p.impBoletosindividual;
    l.EnviaEmail = p.EnviaEmail;
}

TLoteJanela::~TLoteJanela() {
    const TLoteEmissao& l = *lote_;
    p_.NomeAvalista = l.NomeAvalista;
    p_.CNPJCPFAvalista = l.CNPJCPFAvalista;
    p_.TipoPessoaAvalista = l.TipoPessoaAvalista;
    p_.NumRemessa = l.NumRemessa;
    p_.impBoletos = l.impBoletos;
    p_.impBoletosindividual = l.impBoletosindividual;
    p_.EnviaEmail = l.EnviaEmail;
}

TLog& TLoteJanela::Log() {
    return p_.Log() ? *p_.Log() : *logReserva_;
}

}  // namespace lumo
