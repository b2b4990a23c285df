#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace lumo {

namespace db {
class Sessao;
}

// Record locks of rows a batch writes with statements of its own -- the receivables (Duplic)
// of its titles, its AltBolC row -- under the same keys a table object's Edit takes, so no
// other station edits them meanwhile and a row another station is editing stops the batch.
// Taken all at once; released when the guard ends.
class TBloqueioRegistros {
public:
    explicit TBloqueioRegistros(db::Sessao& sessao) : sessao_(sessao) {}
    ~TBloqueioRegistros();
    TBloqueioRegistros(const TBloqueioRegistros&) = delete;
    TBloqueioRegistros& operator=(const TBloqueioRegistros&) = delete;

    // Locks the rows of `tabela` (alias N_CTAREC) with these single-column keys, waiting while
    // another station holds one of them, up to `limiteMs`. Returns -1 when all are held (keys
    // already held by this guard count), else the index of a key that stayed locked.
    qsizetype Trava(const QString& tabela, const QVariantList& chaves, int limiteMs);

private:
    db::Sessao& sessao_;
    QStringList chaves_;
    QSet<QString> conjunto_;
};

}  // namespace lumo
