/*
 * Prepares one translated statement at construction and reruns it. The constructor maps each
 * placeholder of the translation to a distinct parameter. ExecSQL binds every placeholder by
 * position from that map and runs the statement, while ParamByName hands out the parameters that
 * callers fill between runs.
 */
#include "data/db/instrucao.h"

#include <QHash>
#include <QSqlError>

#include "data/db/erros.h"
#include "data/db/sessao.h"

namespace lumo::db {

InstrucaoPreparada::InstrucaoPreparada(Sessao& sessao, const QString& alias, const QString& sql)
    : sessao_(sessao), traducao_(sessao.Traduz(sql, alias)), q_(sessao.Conexao()) {
    // Thousands of placeholders in a multi-row insert: names are matched through a hash.
    QHash<QString, int> porNome;
    for (const QString& nome : traducao_.parametros) {
        // Names are matched without regard to case. For example, placeholders A, b, a give
        // parametros_ {A, b} and indices_ {0, 1, 0}.
        const QString chave = nome.toUpper();
        auto it = porNome.constFind(chave);
        if (it == porNome.constEnd()) {
            parametros_.append(Parametro(nome));
            it = porNome.insert(chave, static_cast<int>(parametros_.size()) - 1);
        }
        indices_.append(*it);
    }
    // A failed prepare throws from the constructor, so no object is left holding an unprepared
    // statement.
    if (!q_.prepare(traducao_.sql)) LancaErroNativo(sessao_.Backend(), q_.lastError());
}

Parametro& InstrucaoPreparada::ParamByName(const QString& nome) {
    for (Parametro& p : parametros_)
        if (p.Name().compare(nome, Qt::CaseInsensitive) == 0) return p;
    throw ErroBanco(QStringLiteral("Parâmetro '%1' não encontrado na instrução").arg(nome));
}

void InstrucaoPreparada::ExecSQL() {
    for (int i = 0; i < indices_.size(); ++i) {
        const Parametro& p = parametros_[indices_[i]];
        if (!p.Bound())
            throw ErroBanco(QStringLiteral("O parâmetro '%1' não tem valor").arg(p.Name()));
        // Position i pairs the placeholder's parameter with the column type the translation found
        // for that same placeholder.
        q_.bindValue(
            i, sessao_.dialeto().ValorParaBanco(p.Value(), p.DataType(), traducao_.tipoColunas[i]));
    }
    if (!q_.exec()) {
        const QSqlError erro = q_.lastError();
        // The error is copied first and the query is finished before throwing, so the failed run
        // does not stay active on the connection.
        q_.finish();
        LancaErroNativo(sessao_.Backend(), erro);
    }
    linhasAfetadas_ = q_.numRowsAffected();
    // Reset at once: on SQLite a statement left running keeps its read lock.
    q_.finish();
}

}  // namespace lumo::db
