#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVector>

#include "data/db/campo.h"
#include "data/db/dialeto.h"

namespace lumo::db {

class Sessao;

// One statement of the suite's dialect translated and prepared once, then run again and again
// with new parameter values: the bulk writes of a batch, which would otherwise translate and
// prepare the same text once per row. Values are always bound. Must not outlive the session.
class InstrucaoPreparada {
public:
    // Throws ErroBanco when the statement cannot be translated or prepared.
    InstrucaoPreparada(Sessao& sessao, const QString& alias, const QString& sql);

    // The parameter for the next run (name without ':'); values stay until changed.
    // Throws ErroBanco when the statement has no parameter of that name.
    Parametro& ParamByName(const QString& nome);
    // The n-th distinct parameter, in order of first appearance in the statement.
    Parametro& ParametroEm(int indice) { return parametros_[indice]; }
    // Runs the statement; every parameter needs a value. Throws an ErroBanco subclass.
    void ExecSQL();
    int RowsAffected() const { return linhasAfetadas_; }

private:
    Sessao& sessao_;
    Traducao traducao_;
    QSqlQuery q_;
    QVector<Parametro> parametros_;
    QVector<int> indices_;  // parameter of each placeholder
    int linhasAfetadas_ = 0;
};

}  // namespace lumo::db
