#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "data/db/configuracao.h"
#include "data/db/plataforma.h"

namespace lumo::db {

class Sessao;

// Cooperative record locks seen by every process that shares the data.
class GerenciadorBloqueios {
public:
    virtual ~GerenciadorBloqueios() = default;
    // Takes the lock; false when another session holds it. Throws ErroBanco on engine failure.
    virtual bool Tenta(const QString& chave) = 0;
    virtual void Libera(const QString& chave) = 0;
    virtual void LiberaTodos() = 0;
    // Takes every lock or none: -1 when all were taken, else the index of the first key another
    // session holds (the ones taken before it are released again).
    virtual qsizetype TentaVarias(const QStringList& chaves);
    virtual void LiberaVarias(const QStringList& chaves);
};

// A stable 64-bit key for a lock text (FNV-1a over UTF-8): the same on every workstation and
// every run, unlike std::hash.
qint64 HashBloqueio(const QString& chave);

// PostgreSQL: session advisory locks on the data connection; the server frees them when the
// connection ends, also when the process dies.
std::unique_ptr<GerenciadorBloqueios> CriaBloqueiosPostgres(const QString& conexao);

// SQLite: a table of locks with the owner's identity in a small database file. A lock whose
// owner is gone (same host, pid not running or reused) is taken over.
std::unique_ptr<GerenciadorBloqueios> CriaBloqueiosSQLite(const QString& arquivo,
                                                          const QString& conexao,
                                                          const QString& idSessao);

// Holds one record lock of a session for its lifetime. Non-copyable.
class GuardaBloqueio {
public:
    // Throws ErroBloqueio when another session holds the lock.
    GuardaBloqueio(Sessao& sessao, QString chave, const QString& descricao);
    ~GuardaBloqueio();
    GuardaBloqueio(const GuardaBloqueio&) = delete;
    GuardaBloqueio& operator=(const GuardaBloqueio&) = delete;

    const QString& Chave() const { return chave_; }

private:
    Sessao& sessao_;
    QString chave_;
};

}  // namespace lumo::db
