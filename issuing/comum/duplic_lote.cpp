/*
 * Writes receivable rows of Duplic under a condition that the row's batch number is empty, zero or
 * the current batch. An update that changed nothing is followed by a query that tells a missing
 * row apart from one held by another batch, and the second case throws. On PostgreSQL, GravaEmLote
 * queues the writes and Descarrega sends them as one WITH statement once kPorInstrucao (100) are
 * pending. Other backends write each row at once through gravador_.
 */
#include "issuing/comum/duplic_lote.h"

#include "data/db/query.h"
#include "data/db/sessao.h"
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
    // The batch condition makes the update match no row when another batch holds it, so 0 rows
    // means either "no such row" or "taken".
    const int linhas = gravador_.Atualiza(
        valores, chave,
        QStringLiteral("(\"Numero_do_Lote\" is null) or (\"Numero_do_Lote\" = 0) or "
                       "(\"Numero_do_Lote\" = :pLoteAtual)"),
        {{QStringLiteral("pLoteAtual"), static_cast<double>(loteAtual)}});
    if (linhas > 0) return true;
    return ConfereNaoGravado(chave, lancamento, documento);
}

bool TDuplicDoLote::ConfereNaoGravado(const TColunas& chave, const QString& lancamento,
                                      const QString& documento) {
    // Nothing changed: either the row is not there or another batch holds it.
    db::Consulta q(sessao_, QStringLiteral("N_CTAREC"));
    QString onde;
    // Two key columns A and B give (Duplic."A" = :p0) and (Duplic."B" = :p1). The loop below fills
    // the parameters by the same numbering.
    for (qsizetype i = 0; i < chave.size(); ++i) {
        onde += (i ? QStringLiteral(" and ") : QString()) +
                QStringLiteral("(Duplic.\"%1\" = :p%2)").arg(chave[i].first).arg(i);
    }
    q.Add(QStringLiteral("select Duplic.\"Numero_do_Lote\" from \":N_CTAREC:Duplic\" where ") +
          onde);
    for (qsizetype i = 0; i < chave.size(); ++i)
        q.ParamByName(QStringLiteral("p%1").arg(i)).SetValue(chave[i].second);
    q.Open();
    // When a row exists this method throws, so it never returns true.
    if (q.Eof()) return false;
    const qint64 lote = q.Fields()[0].AsLargeInt();
    throw ErroEmissao(MensagemJaLancado(lancamento, documento, QString::number(lote)));
}

void TDuplicDoLote::GravaEmLote(const TColunas& valores, const TColunas& chave, int loteAtual,
                                const QString& lancamento, const QString& documento) {
    if (sessao_.Backend() != db::Motor::PostgreSQL) {
        Grava(valores, chave, loteAtual, lancamento, documento);
        return;
    }
    // Writes below 100 stay queued until the caller calls Descarrega.
    pendentes_.append({valores, chave, loteAtual, lancamento, documento});
    if (pendentes_.size() >= kPorInstrucao) Descarrega();
}

void TDuplicDoLote::Descarrega() {
    if (pendentes_.isEmpty()) return;
    // The queue is emptied before the statement runs, so a throw below leaves nothing pending.
    const QVector<Pendente> lista = std::move(pendentes_);
    pendentes_.clear();
    // Each write is a data-modifying CTE that names itself when it changed its row; every
    // column is set by its own parameter, so the server types each value by its column.
    QStringList ctes, uniao;
    for (qsizetype u = 0; u < lista.size(); ++u) {
        const Pendente& p = lista[u];
        QStringList sets, onde;
        for (qsizetype i = 0; i < p.valores.size(); ++i)
            sets.append(QStringLiteral("\"%1\" = :a%2_%3").arg(p.valores[i].first).arg(u).arg(i));
        for (qsizetype i = 0; i < p.chave.size(); ++i)
            onde.append(QStringLiteral("(\"%1\" = :p%2_%3)").arg(p.chave[i].first).arg(u).arg(i));
        onde.append(QStringLiteral("((\"Numero_do_Lote\" is null) or (\"Numero_do_Lote\" = 0) or "
                                   "(\"Numero_do_Lote\" = :l%1))")
                        .arg(u));
        // For item 0 this gives u0 as (update ... set "X" = :a0_0 where ("K" = :p0_0) and ((... or
        // ("Numero_do_Lote" = :l0))) returning 0 as i). The union then lists the index of each
        // item whose row changed.
        ctes.append(QStringLiteral("u%1 as (update \":N_CTAREC:Duplic\" set %2 where %3 "
                                   "returning %1 as i)")
                        .arg(QString::number(u), sets.join(QStringLiteral(", ")),
                             onde.join(QStringLiteral(" and "))));
        uniao.append(QStringLiteral("select i from u%1").arg(u));
    }
    // No default alias: the parts' names ("u0") are not tables of the suite.
    db::Consulta q(sessao_);
    q.Add(QStringLiteral("with ") + ctes.join(QStringLiteral(", ")) + QLatin1Char(' ') +
          uniao.join(QStringLiteral(" union all ")));
    // The parameters in the order the statement names them.
    QVector<db::Parametro>& parametros = q.Params();
    // Parameters are filled by position: each item's values, then its keys, then its batch number.
    // This is the order in which the text names them (set, where, batch).
    qsizetype k = 0;
    for (const Pendente& p : lista) {
        for (const auto& v : p.valores)
            parametros[k++].SetValue(TGravadorTabela::Normaliza(v.second));
        // Keys keep their case: they find rows, they are not stored.
        for (const auto& c : p.chave)
            parametros[k++].SetValue(c.second);
        parametros[k++].SetValue(static_cast<double>(p.loteAtual));
    }
    q.Open();
    QVector<bool> gravado(lista.size(), false);
    for (; !q.Eof(); q.Next()) {
        const qint64 i = q.Fields()[0].AsLargeInt();
        // Indices outside the list are ignored.
        if (i >= 0 && i < lista.size()) gravado[i] = true;
    }
    // The result is closed before the follow-up queries run on the same session.
    q.Close();
    // The false returned for a missing row is dropped here. The first item, in queue order, whose
    // row another batch holds throws.
    for (qsizetype u = 0; u < lista.size(); ++u)
        if (!gravado[u]) ConfereNaoGravado(lista[u].chave, lista[u].lancamento, lista[u].documento);
}

}  // namespace lumo
