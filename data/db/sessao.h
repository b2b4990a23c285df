#pragma once

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <memory>

#include "data/db/configuracao.h"
#include "data/db/dialeto.h"

namespace lumo::db {

class Catalogo;
class GerenciadorBloqueios;

// The database session: the aliases of the suite and one engine connection that reaches all of
// them. SQLite: one database file per alias folder, attached under the alias name. PostgreSQL:
// one schema per alias in the configured database. Query and table objects work through it and
// must not outlive it. Used from one thread.
class Sessao {
public:
    explicit Sessao(ConfiguracaoBanco configuracao = {});
    ~Sessao();
    Sessao(const Sessao&) = delete;
    Sessao& operator=(const Sessao&) = delete;

    // The application's session. ConfiguraPadrao sets its engine and connection settings
    // while it is closed (before its first use, or before it opens). It is
    // closed when the application object ends, or at exit; it is never destroyed, so references
    // to it stay valid until the process ends.
    static Sessao& Padrao();
    static void ConfiguraPadrao(const ConfiguracaoBanco& configuracao);

    // Closes the engine connections and releases this session's record locks.
    void DropConnections();
    void Close();
    // Aliases live in this session only; there is no shared configuration to write to.
    void SetConfigModeSessionOnly() { somenteSessao_ = true; }
    bool ConfigModeSessionOnly() const { return somenteSessao_; }
    // The folder through which every station coordinates its locks (SQLite keeps its lock file
    // there when the folder exists, otherwise beside the data of the first alias).
    void SetNetFileDir(const QString& pasta) { pastaControle_ = pasta; }
    const QString& NetFileDir() const { return pastaControle_; }
    // Registers an alias for a native folder; the driver name is recorded. Throws ErroBanco on
    // an invalid or repeated name. When the session is open the alias is reachable at once.
    void AddStandardAlias(const QString& nome, const QString& caminho, const QString& driver);
    // Connects and makes every alias reachable (creates missing folders or schemas).
    // Throws ErroBanco with the engine's message.
    void Open();
    // Kept in memory only, never written anywhere.
    void AddPassword(const QString& senha);
    bool IsOpen() const { return aberta_; }

    QStringList Aliases() const;
    QString AliasPath(const QString& alias) const;
    QString AliasDriver(const QString& alias) const;
    ConfiguracaoBanco::TipoBanco Backend() const { return configuracao_.tipo; }
    // Where an alias's tables live, for people ("SQLite: /dados/CTAREC/lumo.sqlite").
    QString DescricaoAlias(const QString& alias) const;

    // For the query and table objects.
    QSqlDatabase Conexao() const;  // throws ErroBanco when the session is not open
    const Dialeto& dialeto() const { return *dialeto_; }
    Catalogo& catalogo() { return *catalogo_; }
    // The statement rewritten for the engine; translations are kept, statements repeat.
    Traducao Traduz(const QString& sql, const QString& aliasPadrao);
    // After a create/alter/drop the catalogue and the kept translations are stale.
    void DepoisDeDDL();
    // A translated statement prepared once on the connection and kept for its next runs (one
    // round trip instead of prepare, run and release on PostgreSQL). The caller binds, runs and
    // finishes it before another statement of the same text runs. Dropped after DDL and at
    // Close. Throws ErroBanco when the engine refuses it.
    QSqlQuery& Preparada(const QString& sql);
    // Record locks, keyed by alias, table and row key. Throws ErroBloqueio on conflict.
    void TravaRegistro(const QString& chave, const QString& descricao);
    void LiberaRegistro(const QString& chave);
    // Takes the locks of every key or of none (one round on the engine): -1 when all were
    // taken, else the index of the first key another session -- or this one -- already holds.
    qsizetype TravaRegistros(const QStringList& chaves);
    // Releases locks this session took; keys it does not hold are skipped.
    void LiberaRegistros(const QStringList& chaves);
    // Whether the lock is held, by this session or another (takes and frees it to find out).
    bool RegistroBloqueado(const QString& chave);

    static QString ArquivoSQLite() { return QStringLiteral("lumo.sqlite"); }

    // Whether a Transacao of this session is open.
    bool EmTransacao() const { return profundidadeTransacao_ > 0; }

private:
    friend class Transacao;
    struct Alias {
        QString nome;
        QString caminho;
        QString driver;
    };
    const Alias* AchaAlias(const QString& nome) const;
    void Conecta();
    void Conecta(const Alias& alias);
    GerenciadorBloqueios& Bloqueios();

    ConfiguracaoBanco configuracao_;
    QString conexao_;
    QString idSessao_;
    std::unique_ptr<Dialeto> dialeto_;
    std::unique_ptr<Catalogo> catalogo_;
    std::unique_ptr<GerenciadorBloqueios> bloqueios_;
    QVector<Alias> aliases_;
    QStringList senhas_;
    QString pastaControle_;
    bool somenteSessao_ = false;
    bool aberta_ = false;
    bool fimRegistrado_ = false;
    QHash<QString, Traducao> traducoes_;
    QHash<QString, std::shared_ptr<QSqlQuery>> preparadas_;
    QSet<QString> travados_;
    int profundidadeTransacao_ = 0;
    bool ddlNaTransacao_ = false;  // a rollback must forget what the catalogue learnt since
};

// A transaction on the session's connection, rolled back when the scope ends uncommitted.
// Scopes nest: one opened while another is open is a savepoint of it, so a routine that keeps
// its own writes together can also run inside a caller's larger unit (the caller's commit then
// decides). On SQLite the outermost scope takes the write lock at once (BEGIN IMMEDIATE, which
// waits for another station's write like any statement): two stations can never both read and
// then both need to write, which SQLite would answer with a busy error for one of them.
// Throws ErroBanco (ErroBloqueio while another station keeps writing) when it cannot begin.
class Transacao {
public:
    explicit Transacao(Sessao& sessao);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;
    // Throws ErroBanco when the engine refuses; the work is then rolled back.
    void Commit();

private:
    void Desfaz() noexcept;

    Sessao& sessao_;
    QSqlDatabase db_;
    QString savepoint_;  // empty for the outermost scope
    bool ativa_ = false;
};

}  // namespace lumo::db
