/*
 * Implements the record-lock managers and a guard over one session lock. The base class gives
 * key-by-key TentaVarias and LiberaVarias built on Tenta and Libera. The PostgreSQL manager maps
 * each key through HashBloqueio to a server advisory lock and batches sets into array statements
 * of up to kFatia hashes. The SQLite manager keeps one row per key on its own connection and
 * judges ownership by session id, host, pid and process start. Every statement goes through
 * Executa, which hands failures to LancaErroNativo.
 */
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
    // Offset basis and prime of 64-bit FNV-1a; the unsigned multiply wraps modulo 2^64, and the
    // final cast gives the signed value that bigint lock keys take, so a hash may be negative.
    quint64 h = 14695981039346656037ull;
    for (const char c : chave.toUtf8()) {
        // char may be signed, so bytes of 0x80 and up go through unsigned char to avoid sign
        // extension.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return static_cast<qint64>(h);
}

// Example: keys a, b, c with b held elsewhere: Tenta(a) succeeds, Tenta(b) fails, a is released
// again and 1 is returned.
qsizetype GerenciadorBloqueios::TentaVarias(const QStringList& chaves) {
    for (qsizetype i = 0; i < chaves.size(); ++i) {
        if (Tenta(chaves[i])) continue;
        LiberaVarias(chaves.mid(0, i));
        return i;
    }
    return -1;
}

void GerenciadorBloqueios::LiberaVarias(const QStringList& chaves) {
    for (const QString& c : chaves)
        Libera(c);
}

namespace {

QSqlQuery Executa(const QSqlDatabase& db, Motor motor, const QString& sql,
                  const QVariantList& valores = {}) {
    QSqlQuery q(db);
    // Without values the SQL runs directly; otherwise it is prepared and the values bound
    // positionally, in list order.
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
        // No row or a false result both count as refused.
        return q.next() && q.value(0).toBool();
    }

    void Libera(const QString& chave) override {
        // The boolean that pg_advisory_unlock returns is not read, so releasing a key not held
        // goes unreported.
        Executa(Db(), Motor::PostgreSQL, QStringLiteral("SELECT pg_advisory_unlock(?)"),
                {HashBloqueio(chave)});
    }

    void LiberaTodos() override {
        // This frees every session-level advisory lock of the connection, including any taken
        // outside this manager.
        Executa(Db(), Motor::PostgreSQL, QStringLiteral("SELECT pg_advisory_unlock_all()"));
    }

    // A statement per slice of keys instead of a round trip per key.
    qsizetype TentaVarias(const QStringList& chaves) override {
        // hashes stays parallel to chaves, so a position in it is also the key's index; tomadas
        // collects locks across all slices.
        QVector<qint64> hashes, tomadas;
        for (const QString& c : chaves)
            hashes.append(HashBloqueio(c));
        for (qsizetype inicio = 0; inicio < hashes.size(); inicio += kFatia) {
            QSqlQuery q = Executa(Db(), Motor::PostgreSQL,
                                  QStringLiteral("SELECT t.k, t.n, pg_try_advisory_lock(t.k) FROM "
                                                 "unnest(CAST(? AS bigint[])) WITH ORDINALITY "
                                                 "AS t(k, n)"),
                                  {Arranjo(hashes, inicio)});
            // Within a slice every key is tried in one statement, so keys after a refused one may
            // still be taken; Solta frees them below.
            qsizetype recusada = -1;
            while (q.next()) {
                if (q.value(2).toBool())
                    tomadas.append(q.value(0).toLongLong());
                else if (const qsizetype i = inicio + q.value(1).toLongLong() - 1;
                         recusada < 0 || i < recusada)
                    recusada = i;
            }
            if (recusada >= 0) {
                // Frees everything this call took, earlier slices included; a key listed twice was
                // locked twice and is unlocked twice.
                Solta(tomadas);
                return recusada;
            }
        }
        return -1;
    }

    void LiberaVarias(const QStringList& chaves) override {
        QVector<qint64> hashes;
        for (const QString& c : chaves)
            hashes.append(HashBloqueio(c));
        Solta(hashes);
    }

private:
    // Caps how many hashes go into one array literal: 2500 keys give slices of 1000, 1000 and 500.
    static constexpr qsizetype kFatia = 1000;

    // false: the named connection is fetched as it is, without being opened here.
    QSqlDatabase Db() const { return QSqlDatabase::database(conexao_, false); }
    // "{h1,h2,...}": a slice of hashes as one array parameter.
    static QString Arranjo(const QVector<qint64>& hashes, qsizetype inicio) {
        QStringList numeros;
        for (qsizetype i = inicio; i < qMin(inicio + kFatia, hashes.size()); ++i)
            numeros.append(QString::number(hashes[i]));
        // Sent as a text parameter and cast to bigint[] in the SQL, so one placeholder carries the
        // whole slice.
        return QLatin1Char('{') + numeros.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    void Solta(const QVector<qint64>& hashes) {
        for (qsizetype inicio = 0; inicio < hashes.size(); inicio += kFatia)
            Executa(Db(), Motor::PostgreSQL,
                    QStringLiteral("SELECT pg_advisory_unlock(k) FROM unnest(CAST(? AS bigint[])) "
                                   "k"),
                    {Arranjo(hashes, inicio)});
    }

    QString conexao_;
};

// BEGIN IMMEDIATE takes SQLite's write lock at once, so the check and the insert of a lock row
// are one step for every process. Rolled back unless committed.
class TransacaoImediata {
public:
    explicit TransacaoImediata(const QSqlDatabase& db) : db_(db) {
        // If BEGIN fails and Executa throws, the object is never built, so no ROLLBACK follows for
        // a transaction that never started.
        Executa(db_, Motor::SQLite, QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~TransacaoImediata() {
        // Uses a bare QSqlQuery and ignores its result, so the destructor never throws.
        if (!confirmada_) QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
    }
    TransacaoImediata(const TransacaoImediata&) = delete;
    TransacaoImediata& operator=(const TransacaoImediata&) = delete;
    void Confirma() {
        Executa(db_, Motor::SQLite, QStringLiteral("COMMIT"));
        // Set only after COMMIT succeeds; a failed COMMIT leaves it false and the destructor rolls
        // back.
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
        // Waits up to 10000 ms for another process's write lock before SQLite reports the file
        // busy.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open())
            throw ErroBanco(QStringLiteral("Não foi possível abrir o arquivo de bloqueios %1: %2")
                                .arg(arquivo, db.lastError().text()));
        // IF NOT EXISTS lets every process run this on start; the primary key limits each key to
        // one row.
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
        // The manager's own connection is closed and unregistered after its rows are deleted.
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
            // Ends the read before this connection writes in the same transaction.
            q.finish();
            // Re-entry by the same session succeeds with the row untouched; the transaction rolls
            // back with nothing changed.
            if (sessao == idSessao_) return true;
            if (DonoVivo(host, pid, inicio)) return false;
            // The stale row is deleted so the insert below can take the key.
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
        // The session filter turns a release of another session's lock into a no-op; as one
        // statement it needs no explicit transaction.
        Executa(Db(), Motor::SQLite,
                QStringLiteral("DELETE FROM bloqueios WHERE chave = ? AND sessao = ?"),
                {chave, idSessao_});
    }

    // One write transaction for the whole set: a batch of thousands of rows costs one commit.
    qsizetype TentaVarias(const QStringList& chaves) override {
        // An empty set returns at once without taking SQLite's write lock.
        if (chaves.isEmpty()) return -1;
        QSqlDatabase db = Db();
        TransacaoImediata t(db);
        // Both statements are prepared once and rebound for each key.
        QSqlQuery le(db), insere(db);
        // A row of a dead owner (or of this session) is replaced by the insert.
        if (!le.prepare(QStringLiteral("SELECT host, pid, inicio, sessao FROM bloqueios "
                                       "WHERE chave = ?")) ||
            !insere.prepare(QStringLiteral("INSERT OR REPLACE INTO bloqueios (chave, host, pid, "
                                           "inicio, sessao, momento) VALUES (?, ?, ?, ?, ?, ?)")))
            LancaErroNativo(Motor::SQLite, db.lastError());
        const QString momento = QDateTime::currentDateTime().toString(Qt::ISODate);
        for (qsizetype i = 0; i < chaves.size(); ++i) {
            le.bindValue(0, chaves[i]);
            if (!le.exec()) LancaErroNativo(Motor::SQLite, le.lastError());
            if (le.next()) {
                const bool minha = le.value(3).toString() == idSessao_;
                const bool donoVivo = DonoVivo(le.value(0).toString(), le.value(1).toLongLong(),
                                               le.value(2).toString());
                le.finish();
                // Example: keys a, b, c with b live on another host: a is written, 1 is returned,
                // and a's row never gets committed.
                if (!minha && donoVivo) return i;  // the transaction rolls back what was taken
            }
            // Also reached when no row was found, so the read is always ended before the insert
            // runs.
            le.finish();
            const QVariantList valores{chaves[i],  eu_.host,  eu_.pid,
                                       eu_.inicio, idSessao_, momento};
            for (int v = 0; v < valores.size(); ++v)
                insere.bindValue(v, valores[v]);
            if (!insere.exec()) LancaErroNativo(Motor::SQLite, insere.lastError());
        }
        t.Confirma();
        return -1;
    }

    void LiberaVarias(const QStringList& chaves) override {
        if (chaves.isEmpty()) return;
        QSqlDatabase db = Db();
        // One transaction and one commit cover the whole set; rows of other sessions stay
        // untouched.
        TransacaoImediata t(db);
        QSqlQuery apaga(db);
        if (!apaga.prepare(QStringLiteral("DELETE FROM bloqueios WHERE chave = ? AND sessao = ?")))
            LancaErroNativo(Motor::SQLite, apaga.lastError());
        for (const QString& c : chaves) {
            apaga.bindValue(0, c);
            apaga.bindValue(1, idSessao_);
            if (!apaga.exec()) LancaErroNativo(Motor::SQLite, apaga.lastError());
        }
        t.Confirma();
    }

    void LiberaTodos() override {
        Executa(Db(), Motor::SQLite, QStringLiteral("DELETE FROM bloqueios WHERE sessao = ?"),
                {idSessao_});
    }

private:
    QSqlDatabase Db() const { return QSqlDatabase::database(conexao_, false); }
    // A lock of another host is always honoured; on this host only while its process runs.
    bool DonoVivo(const QString& host, qint64 pid, const QString& inicio) const {
        // On the same host the pid alone is not enough: a pid reused by a newer process has a
        // different start, and an empty start counts as dead.
        if (host != eu_.host) return true;
        const QString atual = InicioDoProcesso(pid);
        return !atual.isEmpty() && atual == inicio;
    }

    QString conexao_;
    QString idSessao_;
    // This process's identity, taken once at construction and written into every row it inserts.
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
    // If TravaRegistro throws, the object is never built, so its destructor does not try a
    // release.
    sessao_.TravaRegistro(chave_, descricao);
}

GuardaBloqueio::~GuardaBloqueio() {
    try {
        // Destructors are noexcept by default, so an exception leaving this one would call
        // std::terminate.
        sessao_.LiberaRegistro(chave_);
    } catch (const std::exception&) {
        // A lock that cannot be released now goes with the session's connection.
    }
}

}  // namespace lumo::db
