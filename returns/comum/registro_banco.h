#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <utility>

#include "engine/core/currency.h"
#include "engine/core/data.h"

namespace lumo {

namespace db {
class Consulta;
class Sessao;
}  // namespace db

namespace retorno {

// Column name and value pairs, in the order a statement lists them.
using Colunas = QVector<std::pair<QString, QVariant>>;

// One row of a table, by real column name (matched case-insensitively), as the posting reads,
// changes and writes it. Money is exact: read through Currency, never summed as floating point.
class Registro {
public:
    bool Vazio() const { return valores_.isEmpty(); }
    QVariant Valor(const QString& coluna) const;
    QString Texto(const QString& coluna) const;
    Currency Dinheiro(const QString& coluna) const;
    QDate Data(const QString& coluna) const;
    // Sets (or adds) a column.
    void Define(const QString& coluna, const QVariant& valor);
    void Define(const QString& coluna, Currency valor);
    const Colunas& Valores() const { return valores_; }

private:
    const QVariant* Acha(const QString& coluna) const;
    Colunas valores_;
};

// Money as the tables store it (numeric with four places, read back as floating point).
Currency DinheiroDe(const QVariant& valor);
QVariant ValorDe(Currency valor);
// The column of Duplic behind a field of the receivables' client data set
// ("Numero_do_Lancamento" -> "Numero do Lancamento"); the name itself when none.
QString ColunaDeCampo(const QString& campo);

// The engine's day count and the tables' dates.
QDate DataDe(const Date& data);
Date DataMotor(const QDate& data);

// Statements on the suite's tables with every value bound: a table is named by alias and
// name, columns by their real names. Empty text is stored as null, as the data layer does.
class AcessoBanco {
public:
    explicit AcessoBanco(db::Sessao& sessao) : sessao_(sessao) {}

    db::Sessao& Sessao() const { return sessao_; }
    // The first row matching every pair (a null value matches null), in key order.
    Registro Primeiro(const QString& alias, const QString& tabela, const Colunas& filtro,
                      const QString& ordem = {}) const;
    QVector<Registro> Todos(const QString& alias, const QString& tabela, const Colunas& filtro,
                            const QString& ordem = {}) const;
    // The rows whose `coluna` is one of `valores` (one statement for a group of rows).
    QVector<Registro> TodosEm(const QString& alias, const QString& tabela, const QString& coluna,
                              const QStringList& valores, const QString& ordem = {}) const;
    void Insere(const QString& alias, const QString& tabela, const Colunas& valores) const;
    // Rows changed.
    int Atualiza(const QString& alias, const QString& tabela, const Colunas& valores,
                 const Colunas& chave) const;
    int Exclui(const QString& alias, const QString& tabela, const Colunas& chave) const;

private:
    // "select *" of the table with the filter's bound values and the order, opened on `q`.
    void AbreSelecao(db::Consulta& q, const QString& alias, const QString& tabela,
                     const Colunas& filtro, const QString& ordem) const;

    db::Sessao& sessao_;
};

}  // namespace retorno
}  // namespace lumo
