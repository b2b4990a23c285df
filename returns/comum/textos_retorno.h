#pragma once

#include <QString>
#include <QStringList>

#include "engine/boleto/tipo_ocorrencia.h"
#include "engine/boleto/titulo.h"

namespace lumo::retorno {

// The decision texts of the load and the texts the posting writes over them.
inline const QString kProcessar = QStringLiteral("PROCESSAR");
inline const QString kCustasCartorio = QStringLiteral("CUSTAS DE CARTÓRIO");
inline const QString kNaoProcessa = QStringLiteral("NÃO PROCESSA");
inline const QString kDescontadoNaoPago = QStringLiteral("TITULO DESCONTADO E NÂO PAGO");
inline const QString kNaoEncontrado = QStringLiteral("TITULO NÃO ENCONTRADO");
inline const QString kBaixadoAnteriormente = QStringLiteral("BAIXADO ANTERIORMENTE");
inline const QString kAlteracaoJaFeita = QStringLiteral("ALTERAÇÃO DE CONTA JÁ FEITA");
inline const QString kContaNaoBanco = QStringLiteral("A CONTA DO TITULO NÃO É BANCO");
inline const QString kNaoConfere = QStringLiteral("TITULO NÃO CONFERE");
inline const QString kBaixado = QStringLiteral("BAIXADO");
inline const QString kTransferido = QStringLiteral("TRANSFERIDO CART. DESCONTADA");
// Notary costs found already posted when the title is posted again.
inline const QString kCustasJaLancadas = QStringLiteral("CUSTAS DE CARTÓRIO JÁ LANÇADAS");

// The posting kinds.
inline const QString kTransferenciaBancoDescontado = QStringLiteral("TransferenciaBancoDescontado");
inline const QString kDespesasDeCartorio = QStringLiteral("DespesasDeCartorio");
inline const QString kTituloRecebido = QStringLiteral("TituloRecebido");
inline const QString kTituloRecebidoDescontado = QStringLiteral("TituloRecebidoDescontado");

// The five liquidations that become settlements.
inline bool EhLiquidacao(TLbTipoOcorrencia t) {
    return t == toRetornoLiquidado || t == toRetornoLiquidadoEmCartorio ||
           t == toRetornoLiquidadoParcialmente || t == toRetornoLiquidadoSaldoRestante ||
           t == toRetornoLiquidadoPorConta;
}

// The four transfers to the discounted portfolio.
inline bool EhTransferencia(TLbTipoOcorrencia t) {
    return t == toRetornoBaixaTransferenciaParaDesconto ||
           t == toRetornoTransferenciaCarteiraEntrada || t == toRetornoTransferenciaCarteiraBaixa ||
           t == toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca;
}

// A liquidation the bank charged back on a discounted title.
inline bool ComandadaBanco(const QString& motivo) {
    return motivo.contains(QStringLiteral("Comandada Banco"));
}

// The motive descriptions of a title as one text.
inline QString MotivoDoTitulo(const TLbTitulo& titulo) {
    QStringList linhas;
    for (const std::string& l : titulo.DescricaoMotivoRejeicaoComando)
        linhas.append(QString::fromStdString(l));
    return linhas.join(QStringLiteral("; "));
}

// The kind a title is posted as, from its occurrence, its motive text and the receivable's entry
// type; empty when it is not posted.
inline QString KindDoTitulo(TLbTipoOcorrencia t, const QString& motivo,
                            const QString& tipoDoLancamento) {
    const bool descontado = tipoDoLancamento == QLatin1String("A");
    if (EhTransferencia(t)) return descontado ? QString() : kTransferenciaBancoDescontado;
    if (t == toRetornoDebitoTarifas) return kDespesasDeCartorio;
    if (EhLiquidacao(t) && !ComandadaBanco(motivo))
        return descontado ? kTituloRecebidoDescontado : kTituloRecebido;
    return {};
}

}  // namespace lumo::retorno
