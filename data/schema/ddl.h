#pragma once

#include <QString>
#include <QStringList>

#include "data/schema/descricao.h"

namespace lumo::db {
class Sessao;
}

namespace lumo {

// The declared SQL type of a column, the same text on SQLite and PostgreSQL
// ("varchar(6)", "text", "date", "numeric(18,4)", "double precision", "smallint", "integer").
QString TipoSql(const DescricaoColuna& coluna);

// The create statement of a table in the suite's dialect (`create table ":N_CTAREC:DUPLIC"
// (...)`), which the session translates for its engine.
QString InstrucaoCreateTable(const DescricaoTabela& tabela);

// Held while the suite's tables are created or its demo data written: stations doing it at the
// same moment take turns (the record-lock machinery of the session: an advisory lock on
// PostgreSQL, the lock file of the control folder on SQLite, so a dead holder does not block).
// Waits up to two minutes, then throws db::ErroBanco.
class TravaSchema {
public:
    explicit TravaSchema(db::Sessao& sessao);
    ~TravaSchema();
    TravaSchema(const TravaSchema&) = delete;
    TravaSchema& operator=(const TravaSchema&) = delete;

private:
    db::Sessao& sessao_;
};

// Creates every described table of every alias the open session knows, skipping the tables
// that already exist (their rows and columns are kept), under TravaSchema. Returns the tables
// created, as "ALIAS:TABLE". Throws db::ErroBanco.
QStringList CriaSchema(db::Sessao& sessao);

}  // namespace lumo
