#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

#include "data/db/campo.h"
#include "data/db/erros.h"

namespace lumo::db {

class Catalogo;

// A table named by a statement.
struct ReferenciaTabela {
    QString alias;    // registered alias, as registered
    QString tabela;   // real name in the catalogue, or as written when the table does not exist
    QString escrito;  // as the statement wrote it, without the alias and a ".DB" suffix
    QString apelido;  // correlation name given in the statement ("D" of `":N_CTAREC:Duplic" D`)
};

// A statement rewritten for one engine.
struct Traducao {
    QString sql;                     // with positional '?' placeholders
    QStringList parametros;          // parameter name of each placeholder, in order
    QVector<TipoCampo> tipoColunas;  // declared type of the column each placeholder meets
    QVector<ReferenciaTabela> tabelas;
    bool ddl = false;  // create/alter/drop: the catalogue must be read again afterwards
};

// What differs between the engines: how a table of an alias is named, how a date is written,
// how values are bound and where the catalogue lives. The translation itself is shared.
class Dialeto {
public:
    virtual ~Dialeto() = default;

    virtual Motor Tipo() const = 0;
    virtual QString QualificaTabela(const QString& alias, const QString& tabela) const;
    // The table a foreign key of a DDL statement points at (same alias as the constrained table).
    virtual QString QualificaReferencia(const QString& alias, const QString& tabela) const {
        return QualificaTabela(alias, tabela);
    }
    virtual QString LiteralData(const QDate& data) const = 0;
    // The value to hand to the driver for a placeholder. `tipoColuna` is the declared type of the
    // column the placeholder meets (Desconhecido when the statement does not tell).
    virtual QVariant ValorParaBanco(const QVariant& valor, TipoCampo tipoParametro,
                                    TipoCampo tipoColuna) const = 0;
    virtual QStringList ListaTabelas(const QSqlDatabase& db, const QString& alias) const = 0;
    virtual QVector<Coluna> ListaColunas(const QSqlDatabase& db, const QString& alias,
                                         const QString& tabela) const = 0;

    static QString Quota(const QString& identificador);

    // Rewrites a statement of the suite's dialect. `aliasPadrao` names the alias of tables
    // written without one. Throws ErroBanco on an unknown alias or a malformed statement.
    Traducao Traduz(const QString& sql, const QString& aliasPadrao, Catalogo& catalogo) const;
};

std::unique_ptr<Dialeto> CriaDialeto(Motor motor);

}  // namespace lumo::db
