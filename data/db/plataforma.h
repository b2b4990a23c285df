#pragma once

#include <QString>

namespace lumo::db {

// Who owns a record lock on the SQLite backend: enough to tell, from the same host, whether the
// owner is still running. A pid alone is not: the system reuses them.
struct IdentidadeProcesso {
    QString host;
    qint64 pid = 0;
    QString inicio;  // start stamp of the process; differs when the pid is reused
};

IdentidadeProcesso ProcessoAtual();

// The start stamp of a running process on this host, or an empty text when no live process has
// that pid (a zombie counts as gone).
QString InicioDoProcesso(qint64 pid);

}  // namespace lumo::db
