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

// Creates every described table of every alias the open session knows, skipping the tables
// that already exist (their rows and columns are kept). Returns the tables created, as
// "ALIAS:TABLE". Throws db::ErroBanco.
QStringList CriaSchema(db::Sessao& sessao);

}  // namespace lumo
