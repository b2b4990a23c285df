#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "data/db/campo.h"
#include "data/db/dialeto.h"

namespace lumo::db {

class Sessao;

// An SQL query object: statement lines in the suite's dialect, named typed parameters
// (`:aNome`), and after Open the rows with a field list (name, data type, size of each column).
// Values always travel as bound parameters. Every failure throws an ErroBanco subclass.
class Consulta {
public:
    explicit Consulta(Sessao& sessao, QString databaseName = {});

    // The alias whose tables the statement names without one.
    void SetDatabaseName(const QString& alias) { alias_ = alias; }
    const QString& DatabaseName() const { return alias_; }

    // The statement, one line per entry; lines are joined with a line break.
    QStringList& SQL() { return sql_; }
    const QStringList& SQL() const { return sql_; }
    void Add(const QString& linha) { sql_.append(linha); }
    // Closes the query and empties the statement and its parameters.
    void Clear();
    QString Texto() const { return sql_.join(QLatin1Char('\n')); }

    // The parameters the statement names, in order of first appearance. Values given before
    // the statement changes are kept for the names it still uses.
    QVector<Parametro>& Params();
    // Throws ErroBanco when the statement has no parameter of that name.
    Parametro& ParamByName(const QString& nome);

    // Runs a statement that returns rows and moves to the first one.
    void Open();
    // Runs a statement that returns no rows.
    void ExecSQL();
    void Close();
    bool Active() const { return ativa_; }
    int RowsAffected() const { return linhasAfetadas_; }

    const QVector<Campo>& Fields() const { return campos_; }
    int FieldCount() const { return static_cast<int>(campos_.size()); }
    Campo* FindField(const QString& nome);
    // Throws ErroBanco when the result has no field of that name.
    Campo& FieldByName(const QString& nome);

    void First();
    void Next();
    bool Eof() const { return atual_ >= linhas_.size(); }
    bool IsEmpty() const { return linhas_.isEmpty(); }
    int RecordCount() const { return static_cast<int>(linhas_.size()); }

private:
    void SincronizaParametros();
    // Runs the statement: a prepared one the session keeps, or `avulsa` for one without
    // parameters. Returns the query that holds the result.
    QSqlQuery& Prepara(Traducao& t, QSqlQuery& avulsa);
    void CarregaLinha();

    Sessao& sessao_;
    QString alias_;
    QStringList sql_;
    QStringList linhasDosParametros_;
    QVector<Parametro> parametros_;
    QVector<Campo> campos_;
    QVector<QVector<QVariant>> linhas_;
    qsizetype atual_ = 0;
    bool ativa_ = false;
    int linhasAfetadas_ = 0;
};

}  // namespace lumo::db
