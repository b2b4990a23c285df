/*
 * Writes rows given as column/value pairs into one table through insert and update statements.
 * Each statement is prepared once per shape and cached by a key built from its column names.
 * Insere writes one row at once. InsereEmLote gathers rows and writes them 100 per multi-row
 * insert, either when the buffer fills or when Descarrega is called; until then pending rows are
 * not in the table. Atualiza binds normalised set values, then key values as given, then any named
 * parameters of the extra condition.
 */
#include "issuing/comum/gravador_tabela.h"

#include <QDate>
#include <QDateTime>

#include "data/db/instrucao.h"
#include "data/db/sessao.h"

namespace lumo {

TGravadorTabela::TGravadorTabela(db::Sessao& sessao, QString alias, QString tabela)
    : sessao_(sessao), alias_(std::move(alias)), tabela_(std::move(tabela)) {}

TGravadorTabela::~TGravadorTabela() = default;

// Example: "abc" becomes "ABC"; "", 0 and 0.0 become null; 5 stays 5. Types not listed here, such
// as bool, pass unchanged.
QVariant TGravadorTabela::Normaliza(const QVariant& valor) {
    if (valor.isNull()) return {};
    switch (valor.metaType().id()) {
        case QMetaType::QString: {
            const QString s = valor.toString();
            return s.isEmpty() ? QVariant() : QVariant(s.toUpper());
        }
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
            return valor.toLongLong() == 0 ? QVariant() : valor;
        case QMetaType::Double:
            return valor.toDouble() == 0 ? QVariant() : valor;
        case QMetaType::QDate:
            return valor.toDate().isValid() ? valor : QVariant();
        case QMetaType::QDateTime:
            return valor.toDateTime().isValid() ? valor : QVariant();
        default:
            return valor;
    }
}

db::InstrucaoPreparada& TGravadorTabela::Instrucao(const QString& forma,
                                                   const std::function<QString()>& sql) {
    // The builder lambda runs only on a miss, so the SQL text is assembled once per shape.
    // Statements are held by shared_ptr so the reference returned stays valid when the hash grows.
    auto it = instrucoes_.find(forma);
    if (it == instrucoes_.end())
        it = instrucoes_.insert(forma,
                                std::make_shared<db::InstrucaoPreparada>(sessao_, alias_, sql()));
    return **it;
}

namespace {

// What identifies a statement's shape: its columns, cheaper to build per row than the text.
QString Forma(QChar tipo, const TColunas& a, const TColunas& b = {}, const QString& extra = {}) {
    // The kind letter keeps inserts and updates over the same columns apart. The row count or
    // extra clause keeps different statement texts apart. Values never enter the key.
    QString chave(tipo);
    for (const auto& c : a)
        chave += c.first + QChar(0x1f);
    chave += QChar(0x1e);
    for (const auto& c : b)
        chave += c.first + QChar(0x1f);
    return chave + QChar(0x1e) + extra;
}

}  // namespace

void TGravadorTabela::Insere(const TColunas& valores) {
    InsereLinhas({valores});
}

void TGravadorTabela::InsereEmLote(const TColunas& valores) {
    pendentes_.append(valores);
    // Rows of one group must share the first row's columns in the same order, since the statement
    // is built from the first row only. The last partial group waits for Descarrega.
    if (pendentes_.size() >= kLinhasPorInstrucao) Descarrega();
}

void TGravadorTabela::Descarrega() {
    if (pendentes_.isEmpty()) return;
    // The buffer is emptied before the insert runs, so if the insert throws, those rows are not
    // kept for a later Descarrega.
    const QVector<TColunas> linhas = std::move(pendentes_);
    pendentes_.clear();
    InsereLinhas(linhas);
}

void TGravadorTabela::InsereLinhas(const QVector<TColunas>& linhas) {
    // Requires at least one row. Insere passes one, and Descarrega returns early when nothing is
    // pending.
    const TColunas& primeira = linhas.first();
    const qsizetype n = primeira.size();
    db::InstrucaoPreparada& q =
        Instrucao(Forma(QLatin1Char('I'), primeira, {}, QString::number(linhas.size())), [&] {
            QStringList colunas, tuplas;
            for (const auto& c : primeira)
                colunas.append(QLatin1Char('"') + c.first + QLatin1Char('"'));
            for (qsizetype l = 0; l < linhas.size(); ++l) {
                QStringList marcas;
                for (qsizetype i = 0; i < n; ++i)
                    marcas.append(QStringLiteral(":a%1").arg(l * n + i));
                tuplas.append(QLatin1Char('(') + marcas.join(QStringLiteral(", ")) +
                              QLatin1Char(')'));
            }
            return QStringLiteral("insert into \":%1:%2\" (%3) values %4")
                .arg(alias_, tabela_, colunas.join(QStringLiteral(", ")),
                     tuplas.join(QStringLiteral(", ")));
        });
    for (qsizetype l = 0; l < linhas.size(); ++l)
        for (qsizetype i = 0; i < n; ++i)
            q.ParametroEm(static_cast<int>(l * n + i)).SetValue(Normaliza(linhas[l][i].second));
    q.ExecSQL();
}

int TGravadorTabela::Atualiza(const TColunas& valores, const TColunas& chave,
                              const QString& condicao, const TColunas& parametros) {
    db::InstrucaoPreparada& q = Instrucao(Forma(QLatin1Char('U'), valores, chave, condicao), [&] {
        QStringList sets, onde;
        for (qsizetype i = 0; i < valores.size(); ++i)
            sets.append(QStringLiteral("\"%1\" = :a%2").arg(valores[i].first).arg(i));
        for (qsizetype i = 0; i < chave.size(); ++i)
            onde.append(QStringLiteral("(\"%1\" = :p%2)").arg(chave[i].first).arg(i));
        // The condition text is part of the shape key, so each distinct condition gets its own
        // prepared statement.
        if (!condicao.isEmpty()) onde.append(QLatin1Char('(') + condicao + QLatin1Char(')'));
        return QStringLiteral("update \":%1:%2\" set %3 where %4")
            .arg(alias_, tabela_, sets.join(QStringLiteral(", ")),
                 onde.join(QStringLiteral(" and ")));
    });
    for (qsizetype i = 0; i < valores.size(); ++i)
        q.ParametroEm(static_cast<int>(i)).SetValue(Normaliza(valores[i].second));
    // Keys keep their case: they find rows, they are not stored.
    for (qsizetype i = 0; i < chave.size(); ++i)
        q.ParametroEm(static_cast<int>(valores.size() + i)).SetValue(chave[i].second);
    for (const auto& [nome, valor] : parametros)
        q.ParamByName(nome).SetValue(valor);
    q.ExecSQL();
    // The count lets callers tell a row that no longer matches the key or condition (0) from one
    // that was updated.
    return q.RowsAffected();
}

}  // namespace lumo
