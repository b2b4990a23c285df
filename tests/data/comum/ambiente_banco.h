/*
 * Provides the per-test database environment. Ambiente prepares a temporary folder and, for
 * PostgreSQL, creates a uniquely named database through an admin connection and drops it when
 * destroyed. TesteBanco builds one Ambiente and one open session per test, and SessaoEm lets a
 * child process rebuild the same session from the folder and database name. A PostgreSQL run
 * without LUMO_TEST_POSTGRES is skipped, while an unreachable server or a refused CREATE fails the
 * test through Falha().
 */
#pragma once

// Header-only fixture of the data tests that run on SQLite and PostgreSQL: SQLite in a
// temporary folder, PostgreSQL in a database of its own on the server the test script started.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <memory>

#include "data/db/sessao.h"

namespace lumo::teste {

inline const char* NomeMotor(db::Motor motor) {
    return motor == db::Motor::SQLite ? "SQLite" : "PostgreSQL";
}

inline std::string NomeParametro(const ::testing::TestParamInfo<db::Motor>& info) {
    return NomeMotor(info.param);
}

class Ambiente {
public:
    explicit Ambiente(db::Motor motor) : motor_(motor) {
        if (motor_ == db::Motor::SQLite) return;
        // Skipping is kept apart from failing: once the variable is set, an unreachable server
        // counts as a failure, not a skip.
        if (qEnvironmentVariableIsEmpty("LUMO_TEST_POSTGRES")) {
            pulado_ = true;
            return;
        }
        QSqlDatabase db = Admin();
        if (!db.isOpen()) {
            falha_ = QStringLiteral("PostgreSQL de teste inacessível (PGHOST=%1 PGPORT=%2): %3")
                         .arg(qEnvironmentVariable("PGHOST"), qEnvironmentVariable("PGPORT"),
                              db.lastError().text());
            return;
        }
        // The process id plus twelve characters of a fresh UUID keeps concurrent test processes
        // from sharing a database.
        banco_ = QStringLiteral("lumo_t_%1_%2")
                     .arg(QCoreApplication::applicationPid())
                     .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(banco_)))
            falha_ = q.lastError().text();
        else
            dono_ = true;
    }
    ~Ambiente() {
        if (!dono_) return;
        // WITH (FORCE) lets the drop go through even when connections to that database are still
        // open.
        QSqlQuery(Admin()).exec(
            QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(banco_));
    }
    Ambiente(const Ambiente&) = delete;
    Ambiente& operator=(const Ambiente&) = delete;

    bool Pulado() const { return pulado_; }
    const QString& Falha() const { return falha_; }
    const QString& Banco() const { return banco_; }
    QString Raiz() const { return pasta_.path(); }

    // A session with the aliases that hold described tables (and nothing else).
    std::unique_ptr<db::Sessao> AbreSessao() const {
        return SessaoEm(motor_, pasta_.path(), banco_);
    }

    // The same session from another process, given what Raiz() and Banco() say.
    static std::unique_ptr<db::Sessao> SessaoEm(db::Motor motor, const QString& raiz,
                                                const QString& banco) {
        db::ConfiguracaoBanco c;
        c.tipo = motor;
        // SQLite needs no database name because its files live under raiz.
        if (motor == db::Motor::PostgreSQL) c.nome = banco;
        auto sessao = std::make_unique<db::Sessao>(c);
        sessao->SetConfigModeSessionOnly();
        sessao->SetNetFileDir(raiz);
        // alias + 2 skips the leading "N_", so N_CTAREC maps to Sistemas/CTAREC under raiz.
        for (const char* alias :
             {"N_CADASTRO", "N_CTAREC", "N_CTACOR", "N_CTAPAG", "N_ESTOQUE", "N_VENDAS"})
            sessao->AddStandardAlias(
                QLatin1String(alias),
                QDir(raiz).filePath(QStringLiteral("Sistemas/") + QLatin1String(alias + 2)),
                QStringLiteral("PARADOX"));
        sessao->Open();
        return sessao;
    }

private:
    static QSqlDatabase Admin() {
        const QString nome = QStringLiteral("lumo_teste_admin");
        // The named connection is created once and reused, so later calls skip addDatabase.
        QSqlDatabase db = QSqlDatabase::contains(nome)
                              ? QSqlDatabase::database(nome, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
        if (!db.isOpen()) db.open();
        return db;
    }

    db::Motor motor_;
    QTemporaryDir pasta_;
    QString banco_;
    bool dono_ = false;
    bool pulado_ = false;
    QString falha_;
};

// Fixture: a fresh, open session per test on the parameter's engine.
class TesteBanco : public ::testing::TestWithParam<db::Motor> {
protected:
    void SetUp() override {
        ambiente_ = std::make_unique<Ambiente>(GetParam());
        if (ambiente_->Pulado())
            GTEST_SKIP() << "\n*** POSTGRESQL NÃO TESTADO: LUMO_TEST_POSTGRES não definido. "
                            "Rode scripts/test.sh (ou inicie scripts/pg.sh e exporte "
                            "LUMO_TEST_POSTGRES=1) para cobrir o PostgreSQL. ***\n";
        // Stops the test before a session is opened when the environment could not be set up.
        ASSERT_TRUE(ambiente_->Falha().isEmpty()) << ambiente_->Falha().toStdString();
        sessao_ = ambiente_->AbreSessao();
    }
    void TearDown() override {
        // The session is closed and released before the environment, whose destructor drops the
        // database and removes the folder.
        if (sessao_) sessao_->Close();
        sessao_.reset();
        ambiente_.reset();
    }

    std::unique_ptr<Ambiente> ambiente_;
    std::unique_ptr<db::Sessao> sessao_;
};

}  // namespace lumo::teste
