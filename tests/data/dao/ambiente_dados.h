/*
 * Gives each test its own database, plus the means to open sessions on it and create tables in it.
 * AmbienteDados prepares the storage once per test: always a temporary folder, and for PostgreSQL
 * also a freshly created database that its destructor drops again. AbreSessao then opens any
 * number of sessions over that storage with the suite's aliases. Table layouts come from the model
 * column macros, which are expanded into TabelaTeste records and turned into create table
 * statements by CriaTabelaTeste. DadosTeste ties these together for each parameterised test, and
 * ArgumentosFilho with DeArgumentos carries the same location to a child process as three strings.
 */
#pragma once

// Shared by the data-access, generator and controller tests: a database of the test's own on
// SQLite (temporary folder) or PostgreSQL (a database per test on the server that
// scripts/test.sh starts), with the suite's aliases and the tables a test asks for, created
// from the model layouts.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <memory>
#include <vector>

#include "data/db/query.h"
#include "data/db/sessao.h"
#include "data/modelos/layouts.h"

namespace lumo::teste {

using db::Motor;

// Engine name as printed in test names and passed to child processes; DeArgumentos reads any name
// other than SQLite as PostgreSQL.
inline const char* NomeMotor(Motor motor) {
    return motor == Motor::SQLite ? "SQLite" : "PostgreSQL";
}

// Name generator for INSTANTIATE_TEST_SUITE_P, so each instance ends in SQLite or PostgreSQL
// instead of an index.
inline std::string NomeParametro(const ::testing::TestParamInfo<Motor>& info) {
    return NomeMotor(info.param);
}

// One layout column: the name as written in SQL, the kind code as a string (such as "A", "D" or
// "MO") and a width that TipoSql uses only for the text kinds A and M.
struct ColunaTeste {
    const char* nome;
    const char* tipo;
    int tamanho;
};

// A table as the tests create it; nome is matched case-insensitively by CriaTabelaTeste, and chave
// may hold null entries, which are skipped.
struct TabelaTeste {
    const char* alias;
    const char* nome;
    std::vector<ColunaTeste> colunas;
    std::vector<const char*> chave;
};

// The layout macro LUMO_COLUNAS_<PFX>_<TAB> calls LUMO_TESTE_COLUNA once per column, and each call
// yields a ColunaTeste plus a comma, ignoring ID and PROP; LUMO_CHAVE_<PFX>_<TAB> supplies the key
// names. For example, LUMO_TESTE_TABELA("N_CTAREC", REC, CONFBOL) reads LUMO_COLUNAS_REC_CONFBOL
// and LUMO_CHAVE_REC_CONFBOL and names the table "CONFBOL".
#define LUMO_TESTE_COLUNA(ID, NOME, K, TAM, PROP) ColunaTeste{NOME, #K, TAM},
#define LUMO_TESTE_TABELA(ALIAS, PFX, TAB)                                                    \
    TabelaTeste {                                                                             \
        ALIAS, #TAB, std::vector<ColunaTeste>{LUMO_COLUNAS_##PFX##_##TAB(LUMO_TESTE_COLUNA)}, \
            std::vector<const char*> {                                                        \
            LUMO_CHAVE_##PFX##_##TAB                                                          \
        }                                                                                     \
    }

inline const std::vector<TabelaTeste>& TabelasTeste() {
    // Built once on first use; CriaTabelaTeste can create only the tables listed here.
    static const std::vector<TabelaTeste> tabelas{
        LUMO_TESTE_TABELA("N_CTAREC", REC, CONFBOL),
        LUMO_TESTE_TABELA("N_CTAREC", REC, DUPLIC),
        LUMO_TESTE_TABELA("N_CTAREC", REC, ALTBOLC),
        LUMO_TESTE_TABELA("N_CTAREC", REC, ALTTITC),
        LUMO_TESTE_TABELA("N_CTAREC", REC, CEDENTE),
        LUMO_TESTE_TABELA("N_CADASTRO", CAD, P_DEST),
        LUMO_TESTE_TABELA("N_CADASTRO", CAD, DESTINAT),
        LUMO_TESTE_TABELA("N_CTACOR", COR, MOVCONT),
        LUMO_TESTE_TABELA("N_CTAPAG", PAG, TITULOS),
        LUMO_TESTE_TABELA("N_ESTOQUE", EST, NOTAEC),
        LUMO_TESTE_TABELA("N_VENDAS", VEN, FATURAC),
    };
    return tabelas;
}

inline QString TipoSql(const ColunaTeste& c) {
    const QString k = QLatin1String(c.tipo);
    // A and M map to varchar of the column width, D to date, MO and N to numeric(18,4), S to
    // smallint, and any other code to integer; an A column of width 4 becomes varchar(4).
    if (k == "A" || k == "M") return QStringLiteral("varchar(%1)").arg(c.tamanho);
    if (k == "D") return QStringLiteral("date");
    if (k == "MO" || k == "N") return QStringLiteral("numeric(18,4)");
    if (k == "S") return QStringLiteral("smallint");
    return QStringLiteral("integer");
}

inline void CriaTabelaTeste(db::Sessao& sessao, const QString& nome) {
    for (const TabelaTeste& t : TabelasTeste()) {
        // The first table whose name matches wins, so "confbol" finds CONFBOL.
        if (nome.compare(QLatin1String(t.nome), Qt::CaseInsensitive) != 0) continue;
        QStringList partes;
        for (const ColunaTeste& c : t.colunas)
            partes << QStringLiteral("\"%1\" %2").arg(QLatin1String(c.nome), TipoSql(c));
        QStringList chave;
        for (const char* k : t.chave)
            if (k) chave << QStringLiteral("\"%1\"").arg(QLatin1String(k));
        // A layout without key columns gives a table without a primary key.
        if (!chave.isEmpty()) {
            partes << QStringLiteral("primary key (%1)").arg(chave.join(QStringLiteral(", ")));
        }
        db::Consulta q(sessao);
        // The table is addressed as ":alias:name", for example ":N_CTAREC:CONFBOL", the same form
        // the tests' raw statements use.
        q.Add(QStringLiteral("create table \":%1:%2\" (%3)")
                  .arg(QLatin1String(t.alias), QLatin1String(t.nome), partes.join(", ")));
        q.ExecSQL();
        return;
    }
    // An unknown name records a non-fatal failure and creates nothing; the test keeps running.
    ADD_FAILURE() << "tabela de teste desconhecida: " << nome.toStdString();
}

// Runs a statement that returns no rows through the session, for raw setup writes that bypass the
// DAOs.
inline void Executa(db::Sessao& sessao, const QString& sql) {
    db::Consulta q(sessao);
    q.Add(sql);
    q.ExecSQL();
}

// Where a test's data lives; children reach the same data through ArgumentosFilho().
class AmbienteDados {
public:
    // The temporary folder is made for both engines, since AbreSessao points every alias into it.
    explicit AmbienteDados(Motor motor) : motor_(motor) {
        pasta_ = std::make_unique<QTemporaryDir>();
        raiz_ = pasta_->path();
        if (motor_ == Motor::SQLite) return;
        // Without LUMO_TEST_POSTGRES, a PostgreSQL environment only marks itself skipped and
        // contacts no server.
        if (qEnvironmentVariableIsEmpty("LUMO_TEST_POSTGRES")) {
            pulado_ = true;
            return;
        }
        QString erro;
        QSqlDatabase db = Admin(&erro);
        if (!erro.isEmpty()) {
            falha_ = QStringLiteral("PostgreSQL de teste inacessível (PGHOST=%1 PGPORT=%2): %3")
                         .arg(qEnvironmentVariable("PGHOST"), qEnvironmentVariable("PGPORT"), erro);
            return;
        }
        // Named lumo_d_<pid>_<first 12 hex digits of a UUID>, so concurrent test processes and
        // successive tests get separate databases.
        banco_ = QStringLiteral("lumo_d_%1_%2")
                     .arg(QCoreApplication::applicationPid())
                     .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
        QSqlQuery q(db);
        // dono_ is set only when the create succeeded, so the destructor drops nothing this object
        // did not make.
        if (!q.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(banco_)))
            falha_ = q.lastError().text();
        else
            dono_ = true;
    }
    // FORCE also ends sessions still connected to the database; any error from the drop is
    // ignored.
    ~AmbienteDados() {
        if (!dono_) return;
        QString erro;
        QSqlDatabase db = Admin(&erro);
        QSqlQuery(db).exec(
            QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(banco_));
    }
    AmbienteDados(const AmbienteDados&) = delete;
    AmbienteDados& operator=(const AmbienteDados&) = delete;

    const QString& Falha() const { return falha_; }
    bool Pulado() const { return pulado_; }
    Motor motor() const { return motor_; }

    // Each call returns a new, opened session. For PostgreSQL it names this test's database, while
    // for SQLite the name stays unset. Every alias points at <root>/Sistemas/<alias without its
    // first two characters>, so N_CTAREC maps to Sistemas/CTAREC, with the PARADOX driver name.
    std::unique_ptr<db::Sessao> AbreSessao() const {
        db::ConfiguracaoBanco c;
        c.tipo = motor_;
        if (motor_ == Motor::PostgreSQL) c.nome = banco_;
        auto sessao = std::make_unique<db::Sessao>(c);
        sessao->SetConfigModeSessionOnly();
        sessao->SetNetFileDir(raiz_);
        for (const char* alias :
             {"N_CADASTRO", "N_CTAREC", "N_CTACOR", "N_CTAPAG", "N_ESTOQUE", "N_VENDAS"})
            sessao->AddStandardAlias(
                QLatin1String(alias),
                QDir(raiz_).filePath(QStringLiteral("Sistemas/") + QLatin1String(alias).mid(2)),
                QStringLiteral("PARADOX"));
        sessao->Open();
        return sessao;
    }

    // Engine name, root folder and database name, in the order DeArgumentos reads them back.
    QStringList ArgumentosFilho() const {
        return {QString::fromLatin1(NomeMotor(motor_)), raiz_, banco_};
    }
    // The rebuilt environment has no temporary folder and does not own the database, so destroying
    // it in the child removes neither; the parent's environment owns both.
    static std::unique_ptr<AmbienteDados> DeArgumentos(const QStringList& args) {
        std::unique_ptr<AmbienteDados> a(new AmbienteDados());
        a->motor_ = args.value(0) == QLatin1String("SQLite") ? Motor::SQLite : Motor::PostgreSQL;
        a->raiz_ = args.value(1);
        a->banco_ = args.value(2);
        return a;
    }

private:
    AmbienteDados() = default;
    // Reuses one named QPSQL administration connection across calls and opens it on demand with a
    // ten-second connect timeout. It writes the driver's error text to erro only when opening
    // fails, so callers pass an empty string and test it afterwards.
    static QSqlDatabase Admin(QString* erro) {
        const QString nome = QStringLiteral("lumo_teste_admin_dados");
        QSqlDatabase db = QSqlDatabase::contains(nome)
                              ? QSqlDatabase::database(nome, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
        if (!db.isOpen() && !db.open()) *erro = db.lastError().text();
        return db;
    }

    // Default used by the private constructor until DeArgumentos sets the engine.
    Motor motor_ = Motor::SQLite;
    std::unique_ptr<QTemporaryDir> pasta_;
    QString raiz_;
    QString banco_;
    // True only after this object created the database itself.
    bool dono_ = false;
    bool pulado_ = false;
    // Non-empty when the server could not be reached or the database could not be created; SetUp
    // asserts that it is empty.
    QString falha_;
};

// Fixture of the tests that run on both engines; `Tabelas()` names the tables to create.
class DadosTeste : public ::testing::TestWithParam<Motor> {
protected:
    // Override to list names known to TabelasTeste; the default creates no tables.
    virtual QStringList Tabelas() const { return {}; }
    void SetUp() override {
        ambiente_ = std::make_unique<AmbienteDados>(GetParam());
        // GTEST_SKIP returns from SetUp, so a skipped test opens no session and creates no tables.
        if (ambiente_->Pulado())
            GTEST_SKIP() << "\n*** POSTGRESQL NÃO TESTADO: LUMO_TEST_POSTGRES não definido. "
                            "Rode scripts/test.sh (ou inicie scripts/pg.sh e exporte "
                            "LUMO_TEST_POSTGRES=1) para cobrir o PostgreSQL. ***\n";
        ASSERT_TRUE(ambiente_->Falha().isEmpty()) << ambiente_->Falha().toStdString();
        sessao_ = ambiente_->AbreSessao();
        for (const QString& t : Tabelas())
            CriaTabelaTeste(*sessao_, t);
    }
    // The session closes before the environment drops the database and its folder is deleted.
    void TearDown() override {
        sessao_.reset();
        ambiente_.reset();
    }

    std::unique_ptr<AmbienteDados> ambiente_;
    std::unique_ptr<db::Sessao> sessao_;
};

}  // namespace lumo::teste
