#include "data/db/bloqueio.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <exception>

#include "data/db/erros.h"
#include "data/db/sessao.h"

namespace lumo::db {

qint64 HashBloqueio(const QString& chave) {
    quint64 h = 14695981039346656037ull;
    for (const char c : chave.toUtf8()) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return static_cast<qint64>(h);
}

namespace {

QSqlQuery Executa(const QSqlDatabase& db, Motor motor, const QString& sql,
                  const QVariantList& valores = {}) {
    QSqlQuery q(db);
    const bool ok = valores.isEmpty() ? q.exec(sql) : [&] {
        if (!q.prepare(sql)) return false;
        for (const QVariant& v : valores)
            q.addBindValue(v);
        return q.exec();
    }();
    if (!ok) LancaErroNativo(motor, q.lastError());
    return q;
}

class BloqueiosPostgres : public GerenciadorBloqueios {
public:
    explicit BloqueiosPostgres(QString conexao) : conexao_(std::move(conexao)) {}

    bool Tenta(const QString& chave) override {
        QSqlQuery q =
            Executa(Db(), Motor::PostgreSQL, QStringLiteral("SELECT pg_try_advisory_lock(?)"),
                    {HashBloqueio(chave)});
        return q.next() && q.value(0).toBool();
    }

    void Libera(const QString& chave) override {
        Executa(Db(), Motor::PostgreSQL, QStringLiteral("SELECT pg_advisory_unlock(?)"),
                {HashBloqueio(chave)});
    }

    void LiberaTodos() override {
        Executa(Db(), Motor::PostgreSQL, QStringLiteral("SELECT pg_advisory_unlock_all()"));
    }

private:
    QSqlDatabase Db() const { return QSqlDatabase::database(conexao_, false); }
    QString conexao_;
};

// BEGIN IMMEDIATE takes SQLite's write lock at once, so the check and the insert of a lock row
// are one step for every process. Rolled back unless committed.
class TransacaoImediata {
public:
    explicit TransacaoImediata(const QSqlDatabase& db) : db_(db) {
        Executa(db_, Motor::SQLite, QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~TransacaoImediata() {
        if (!confirmada_) QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
    }
    TransacaoImediata(const TransacaoImediata&) = delete;
    TransacaoImediata& operator=(const TransacaoImediata&) = delete;
    void Confirma() {
        Executa(db_, Motor::SQLite, QStringLiteral("COMMIT"));
        confirmada_ = true;
    }

private:
    QSqlDatabase db_;
    bool confirmada_ = false;
};

class BloqueiosSQLite : public GerenciadorBloqueios {
public:
    BloqueiosSQLite(const QString& arquivo, QString conexao, QString idSessao)
        : conexao_(std::move(conexao)), idSessao_(std::move(idSessao)), eu_(ProcessoAtual()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao_);
        db.setDatabaseName(arquivo);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open())
            throw ErroBanco(QStringLiteral("Não foi possível abrir o arquivo de bloqueios %1: %2")
                                .arg(arquivo, db.lastError().text()));
        Executa(db, Motor::SQLite,
                QStringLiteral("CREATE TABLE IF NOT EXISTS bloqueios (chave TEXT PRIMARY KEY, "
                               "host TEXT NOT NULL, pid INTEGER NOT NULL, inicio TEXT NOT NULL, "
                               "sessao TEXT NOT NULL, momento TEXT NOT NULL)"));
    }

    ~BloqueiosSQLite() override {
        try {
            LiberaTodos();
        } catch (const std::exception&) {
            // Rows left behind are reclaimed as soon as another process sees this one is gone.
        }
        QSqlDatabase::database(conexao_, false).close();
        QSqlDatabase::removeDatabase(conexao_);
    }

    bool Tenta(const QString& chave) override {
        QSqlDatabase db = Db();
        TransacaoImediata t(db);
        QSqlQuery q = Executa(db, Motor::SQLite,
                              QStringLiteral("SELECT host, pid, inicio, sessao FROM bloqueios "
                                             "WHERE chave = ?"),
                              {chave});
        if (q.next()) {
            const QString host = q.value(0).toString();
            const qint64 pid = q.value(1).toLongLong();
            const QString inicio = q.value(2).toString();
            const QString sessao = q.value(3).toString();
            q.finish();
            if (sessao == idSessao_) return true;
            const QString atual = InicioDoProcesso(pid);
            const bool donoVivo = host != eu_.host || (!atual.isEmpty() && atual == inicio);
            if (donoVivo) return false;
            Executa(db, Motor::SQLite, QStringLiteral("DELETE FROM bloqueios WHERE chave = ?"),
                    {chave});
        }
        Executa(db, Motor::SQLite,
                QStringLiteral("INSERT INTO bloqueios (chave, host, pid, inicio, sessao, momento) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {chave, eu_.host, eu_.pid, eu_.inicio, idSessao_,
                 QDateTime::currentDateTime().toString(Qt::ISODate)});
        t.Confirma();
        return true;
    }

    void Libera(const QString& chave) override {
        Executa(Db(), Motor::SQLite,
                QStringLiteral("DELETE FROM bloqueios WHERE chave = ? AND sessao = ?"),
                {chave, idSessao_});
    }

    void LiberaTodos() override {
        Executa(Db(), Motor::SQLite, QStringLiteral("DELETE FROM bloqueios WHERE sessao = ?"),
                {idSessao_});
    }

private:
    QSqlDatabase Db() const { return QSqlDatabase::database(conexao_, false); }
    QString conexao_;
    QString idSessao_;
    IdentidadeProcesso eu_;
};

}  // namespace

std::unique_ptr<GerenciadorBloqueios> CriaBloqueiosPostgres(const QString& conexao) {
    return std::make_unique<BloqueiosPostgres>(conexao);
}

std::unique_ptr<GerenciadorBloqueios> CriaBloqueiosSQLite(const QString& arquivo,
                                                          const QString& conexao,
                                                          const QString& idSessao) {
    return std::make_unique<BloqueiosSQLite>(arquivo, conexao, idSessao);
}

GuardaBloqueio::GuardaBloqueio(Sessao& sessao, QString chave, const QString& descricao)
    : sessao_(sessao), chave_(std::move(chave)) {
    sessao_.TravaRegistro(chave_, descricao);
}

GuardaBloqueio::~GuardaBloqueio() {
    try {
        sessao_.LiberaRegistro(chave_);
    } catch (const std::exception&) {
        // A lock that cannot be released now goes with the session's connection.
    }
}

}  // namespace lumo::db
