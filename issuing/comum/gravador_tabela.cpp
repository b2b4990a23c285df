#include "issuing/comum/gravador_tabela.h"

#include <QDate>
#include <QDateTime>

#include "data/db/instrucao.h"
#include "data/db/sessao.h"

namespace lumo {

TGravadorTabela::TGravadorTabela(db::Sessao& sessao, QString alias, QString tabela)
    : sessao_(sessao), alias_(std::move(alias)), tabela_(std::move(tabela)) {}

TGravadorTabela::~TGravadorTabela() = default;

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

db::InstrucaoPreparada& TGravadorTabela::Instrucao(const QString& sql) {
    auto it = instrucoes_.find(sql);
    if (it == instrucoes_.end())
        it =
            instrucoes_.insert(sql, std::make_shared<db::InstrucaoPreparada>(sessao_, alias_, sql));
    return **it;
}

void TGravadorTabela::Insere(const TColunas& valores) {
    QStringList colunas, marcas;
    for (qsizetype i = 0; i < valores.size(); ++i) {
        colunas.append(QLatin1Char('"') + valores[i].first + QLatin1Char('"'));
        marcas.append(QStringLiteral(":a%1").arg(i));
    }
    db::InstrucaoPreparada& q =
        Instrucao(QStringLiteral("insert into \":%1:%2\" (%3) values (%4)")
                      .arg(alias_, tabela_, colunas.join(QStringLiteral(", ")),
                           marcas.join(QStringLiteral(", "))));
    for (qsizetype i = 0; i < valores.size(); ++i)
        q.ParamByName(QStringLiteral("a%1").arg(i)).SetValue(Normaliza(valores[i].second));
    q.ExecSQL();
}

int TGravadorTabela::Atualiza(const TColunas& valores, const TColunas& chave,
                              const QString& condicao, const TColunas& parametros) {
    QStringList sets, onde;
    for (qsizetype i = 0; i < valores.size(); ++i)
        sets.append(QStringLiteral("\"%1\" = :a%2").arg(valores[i].first).arg(i));
    for (qsizetype i = 0; i < chave.size(); ++i)
        onde.append(QStringLiteral("(\"%1\" = :p%2)").arg(chave[i].first).arg(i));
    if (!condicao.isEmpty()) onde.append(QLatin1Char('(') + condicao + QLatin1Char(')'));
    db::InstrucaoPreparada& q = Instrucao(QStringLiteral("update \":%1:%2\" set %3 where %4")
                                              .arg(alias_, tabela_, sets.join(QStringLiteral(", ")),
                                                   onde.join(QStringLiteral(" and "))));
    for (qsizetype i = 0; i < valores.size(); ++i)
        q.ParamByName(QStringLiteral("a%1").arg(i)).SetValue(Normaliza(valores[i].second));
    // Keys keep their case: they find rows, they are not stored.
    for (qsizetype i = 0; i < chave.size(); ++i)
        q.ParamByName(QStringLiteral("p%1").arg(i)).SetValue(chave[i].second);
    for (const auto& [nome, valor] : parametros)
        q.ParamByName(nome).SetValue(valor);
    q.ExecSQL();
    return q.RowsAffected();
}

}  // namespace lumo
