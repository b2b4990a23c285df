#pragma once

#include <QString>

namespace lumo::db {

// Where the session's data lives. Empty PostgreSQL fields are left to libpq, which then reads
// PGHOST, PGPORT, PGDATABASE and PGUSER; the password is never a field here: libpq takes it
// from PGPASSFILE/.pgpass or PGPASSWORD.
struct ConfiguracaoBanco {
    enum class TipoBanco { SQLite, PostgreSQL };
    TipoBanco tipo = TipoBanco::SQLite;
    QString host;
    QString porta;
    QString nome;
    QString usuario;
};

using Motor = ConfiguracaoBanco::TipoBanco;

}  // namespace lumo::db
