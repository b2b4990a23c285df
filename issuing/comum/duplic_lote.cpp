#include "issuing/comum/duplic_lote.h"

#include "data/db/query.h"
#include "issuing/comum/erro_emissao.h"

namespace lumo {

TDuplicDoLote::TDuplicDoLote(db::Sessao& sessao)
    : sessao_(sessao), gravador_(sessao, QStringLiteral("N_CTAREC"), QStringLiteral("Duplic")) {}

QString TDuplicDoLote::MensagemJaLancado(const QString& lancamento, const QString& documento,
                                         const QString& lote) {
    return QStringLiteral("Título Lancto:") + lancamento + QStringLiteral(" NÝ:") + documento +
           QStringLiteral(" já lançado no lote ") + lote;
}

QString TDuplicDoLote::DescricaoTipoPagamentoBoleto(db::Sessao& sessao, bool* existe) {
    db::Consulta q(sessao, QStringLiteral("N_CADASTRO"));
    q.Add(
        QStringLiteral("select TpPagto.\"Descricao Tipo Pagamento\" from "
                       "\":N_CADASTRO:TpPagto\" where TpPagto.\"Tipo do Pagamento\" = :pTipo"));
    q.ParamByName(QStringLiteral("pTipo")).SetAsString(QStringLiteral("BO"));
    q.Open();
    *existe = !q.Eof();
    return *existe ? q.Fields()[0].AsString() : QString();
}

bool TDuplicDoLote::Grava(const TColunas& valores, const TColunas& chave, int loteAtual,
                          const QString& lancamento, const QString& documento) {
    const int linhas = gravador_.Atualiza(
        valores, chave,
        QStringLiteral("(\"Numero_do_Lote\" is null) or (\"Numero_do_Lote\" = 0) or "
                       "(\"Numero_do_Lote\" = :pLoteAtual)"),
        {{QStringLiteral("pLoteAtual"), static_cast<double>(loteAtual)}});
    if (linhas > 0) return true;
    // Nothing changed: either the row is not there or another batch holds it.
    db::Consulta q(sessao_, QStringLiteral("N_CTAREC"));
    QString onde;
    for (qsizetype i = 0; i < chave.size(); ++i) {
        onde += (i ? QStringLiteral(" and ") : QString()) +
                QStringLiteral("(Duplic.\"%1\" = :p%2)").arg(chave[i].first).arg(i);
    }
    q.Add(QStringLiteral("select Duplic.\"Numero_do_Lote\" from \":N_CTAREC:Duplic\" where ") +
          onde);
    for (qsizetype i = 0; i < chave.size(); ++i)
        q.ParamByName(QStringLiteral("p%1").arg(i)).SetValue(chave[i].second);
    q.Open();
    if (q.Eof()) return false;
    const qint64 lote = q.Fields()[0].AsLargeInt();
    throw ErroEmissao(MensagemJaLancado(lancamento, documento, QString::number(lote)));
}

}  // namespace lumo
