#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include <chrono>
#include <utility>

#include "data/catalogo/tipos.h"
#include "data/db/query.h"
#include "data/db/sessao.h"

namespace lumo {

// The alias an ad-hoc query runs on, from either alias enumeration: a TDiretorios value names
// its alias through GetNomeAlias, a TPathDirBDE value is its own alias name.
class AliasDados {
public:
    // Implicit on purpose: callers pass the enumeration value, as with the two query helpers.
    AliasDados(TDiretorios diretorio);
    AliasDados(TPathDirBDE diretorio);
    const QString& Nome() const { return nome_; }

private:
    QString nome_;
};

// Values bound to the named parameters of a statement (`:aNome`), in any order.
using ParametrosSql = QVector<std::pair<QString, QVariant>>;

// Ad-hoc SQL for windows and reports: one query object on an alias, plus class routines that
// run a statement or read the next number of a column. Failures are shown with the error
// dialog and reported through the result; nothing here throws a database error.
class TDados {
public:
    static constexpr std::chrono::milliseconds kEsperaPadrao{1000};
    static constexpr int kTentativas = 5;

    // `sessao` must outlive the object.
    TDados(AliasDados dataBaseName, const QString& sql, db::Sessao& sessao = db::Sessao::Padrao());
    TDados(const TDados&) = delete;
    TDados& operator=(const TDados&) = delete;

    // Opens Qry (unless open) and returns it. On an error Qry comes back closed, after the
    // error dialog "Não foi possível carregar a Query" with the error's message when it has one.
    db::Consulta& GetDados();

    const QString& DataBaseName() const { return dataBaseName_; }
    const QString& Sql() const { return sql_; }

    // Runs a whole statement written by the caller, up to five attempts `espera` apart; after
    // the fifth failure shows "Não foi possível executar a Query" with the last error's message
    // and gives false. The text is run as given: values from users or files must go through the
    // overload with parameters, never be spliced into `sql`.
    static bool SetComando(AliasDados dataBaseName, const QString& sql,
                           db::Sessao& sessao = db::Sessao::Padrao(),
                           std::chrono::milliseconds espera = kEsperaPadrao);
    // The same with the statement's named parameters bound to `parametros`.
    static bool SetComando(AliasDados dataBaseName, const QString& sql,
                           const ParametrosSql& parametros,
                           db::Sessao& sessao = db::Sessao::Padrao(),
                           std::chrono::milliseconds espera = kEsperaPadrao);

    // The greatest value of `fieldName` in `tableName` plus one, as decimal text; "1" when the
    // column holds no value. The names are identifiers, not values: a table must be a plain
    // identifier of the alias's catalogue and the field one of its columns, anything else is
    // refused. Any error shows "Não foi possível realizar a pesquisa" and gives "".
    static QString GetMax(AliasDados dataBaseName, const QString& tableName,
                          const QString& fieldName, db::Sessao& sessao = db::Sessao::Padrao());

    db::Consulta Qry;

private:
    QString dataBaseName_;
    QString sql_;
};

}  // namespace lumo
