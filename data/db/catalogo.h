#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "data/db/campo.h"

namespace lumo::db {

class Dialeto;

// Tables and columns of each alias as the engine declares them, read once per table and kept
// until a DDL statement runs. Names are matched case-insensitively: the statements spell them
// in different cases.
class Catalogo {
public:
    Catalogo(const Dialeto& dialeto, QString conexao);

    void DefineAliases(const QStringList& aliases) { aliases_ = aliases; }
    // The alias as registered, or nothing when no alias has that name.
    std::optional<QString> AliasCanonico(const QString& alias) const;
    // The table's real name, or nothing when the alias holds no such table.
    std::optional<QString> TabelaReal(const QString& alias, const QString& tabela);
    // The columns in table order; empty when the table does not exist.
    const QVector<Coluna>& Colunas(const QString& alias, const QString& tabela);
    const Coluna* ColunaPorNome(const QString& alias, const QString& tabela, const QString& nome);
    void Invalida();

private:
    const Dialeto& dialeto_;
    QString conexao_;
    QStringList aliases_;
    QHash<QString, QHash<QString, QString>> tabelas_;  // ALIAS -> TABLE (upper) -> real name
    QHash<QString, QVector<Coluna>> colunas_;          // "ALIAS\x1fTABLE" upper -> columns
};

}  // namespace lumo::db
