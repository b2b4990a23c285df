/*
 * Builds the per-test data environment for both engines and the fixture that runs each test once
 * on SQLite and once on PostgreSQL. AmbienteBanco always makes a temporary folder as the alias
 * root; for PostgreSQL it also uses one shared admin connection to create a database with a unique
 * name, and drops it on destruction only if it created it. AbreSessao turns the environment into
 * an opened Sessao, and BancoTeste::SetUp chains construction, the skip and failure checks,
 * AbreSessao and CriaTabelas, so every test starts from the same tables and rows. ArgumentosFilho
 * and DeArgumentos carry engine, folder and database name to a child process.
 */
#include "banco_teste.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "data/db/query.h"

namespace lumo::db::teste {

namespace {

// The name is fixed, so every AmbienteBanco in the process, and its destructor, share one admin
// connection registered with Qt.
QString ConexaoAdmin() {
    return QStringLiteral("lumo_teste_admin");
}

// A connection to the server the test script started, with libpq's environment.
QSqlDatabase Admin(QString* erro) {
    // contains() lets later calls reuse the registered connection instead of adding the same name
    // again; database(..., false) fetches it without opening. No host, port or user is set, so the
    // driver takes them from the environment.
    QSqlDatabase db = QSqlDatabase::contains(ConexaoAdmin())
                          ? QSqlDatabase::database(ConexaoAdmin(), false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ConexaoAdmin());
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    // Only a failed open writes *erro; an already open connection leaves it untouched, so callers
    // pass an empty string and test it afterwards.
    if (!db.isOpen() && !db.open()) *erro = db.lastError().text();
    return db;
}

}  // namespace

const char* NomeMotor(Motor motor) {
    return motor == Motor::SQLite ? "SQLite" : "PostgreSQL";
}

AmbienteBanco::AmbienteBanco(Motor motor) : motor_(motor) {
    // Made for both engines: the session's net file dir points at this folder even on PostgreSQL.
    pasta_ = std::make_unique<QTemporaryDir>();
    pastaRaiz_ = pasta_->path();
    if (motor_ == Motor::SQLite) return;
    // Without LUMO_TEST_POSTGRES the PostgreSQL case is marked skipped rather than failed, and no
    // server is contacted.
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
    // Process id plus 12 characters of a fresh UUID, giving lumo_t_<pid>_<12 chars>, so parallel
    // processes and successive tests in one process each get a distinct database.
    banco_ = QStringLiteral("lumo_t_%1_%2")
                 .arg(QCoreApplication::applicationPid())
                 .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    QSqlQuery q(db);
    // dono_ becomes true only when creation succeeded, so the destructor never drops a database
    // this object did not create.
    if (!q.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(banco_)))
        falha_ = q.lastError().text();
    else
        dono_ = true;
}

AmbienteBanco::~AmbienteBanco() {
    // Skipped, failed, SQLite and DeArgumentos objects all leave dono_ false, so a child never
    // drops the parent's database.
    if (!dono_) return;
    QString erro;
    QSqlDatabase db = Admin(&erro);
    // WITH (FORCE) ends connections still attached, such as another session of the test, so the
    // drop is not refused; its result is not checked.
    QSqlQuery(db).exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(banco_));
}

ConfiguracaoBanco AmbienteBanco::Configuracao() const {
    ConfiguracaoBanco c;
    c.tipo = motor_;
    if (motor_ == Motor::PostgreSQL) c.nome = banco_;
    return c;
}

QString AmbienteBanco::PastaAlias(const QString& alias) const {
    // mid(2) drops the first two characters, so N_CTAREC maps to <root>/Sistemas/CTAREC.
    return QDir(pastaRaiz_).filePath(QStringLiteral("Sistemas/") + alias.mid(2));
}

std::unique_ptr<Sessao> AmbienteBanco::AbreSessao() const {
    auto sessao = std::make_unique<Sessao>(Configuracao());
    sessao->SetConfigModeSessionOnly();
    sessao->SetNetFileDir(pastaRaiz_);
    // Both aliases are registered before Open; the tables of CriaTabelas live under N_CTAREC.
    for (const char* alias : {"N_CADASTRO", "N_CTAREC"})
        sessao->AddStandardAlias(QLatin1String(alias), PastaAlias(QLatin1String(alias)),
                                 QStringLiteral("PARADOX"));
    sessao->Open();
    return sessao;
}

QStringList AmbienteBanco::ArgumentosFilho() const {
    // Order matters: DeArgumentos reads engine, folder and database name at positions 0, 1 and 2.
    return {QString::fromLatin1(NomeMotor(motor_)), pastaRaiz_, banco_};
}

std::unique_ptr<AmbienteBanco> AmbienteBanco::DeArgumentos(const QStringList& args) {
    // The private constructor makes no temporary folder and leaves dono_ false, so the child works
    // in the parent's folder and database.
    std::unique_ptr<AmbienteBanco> a(new AmbienteBanco());
    // Any value other than "SQLite" selects PostgreSQL.
    a->motor_ = args.value(0) == QLatin1String("SQLite") ? Motor::SQLite : Motor::PostgreSQL;
    a->pastaRaiz_ = args.value(1);
    a->banco_ = args.value(2);
    return a;
}

void Executa(Sessao& sessao, const QStringList& instrucoes) {
    // Each statement gets its own Consulta; a throw from ExecSQL stops the loop with the earlier
    // statements already applied.
    for (const QString& sql : instrucoes) {
        Consulta q(sessao);
        q.Add(sql);
        q.ExecSQL();
    }
}

void CriaTabelas(Sessao& sessao) {
    Executa(sessao,
            {QStringLiteral("create table \":N_CTAREC:TpCart\" (\"Codigo\" varchar(2) not null, "
                            "\"Descricao\" varchar(30), primary key (\"Codigo\"))"),
             QStringLiteral(
                 "create table \":N_CTAREC:Duplic\" (\"Numero do Documento\" varchar(10) not null, "
                 "\"Codigo do Cliente\" varchar(6), \"Valor do Documento\" numeric(15,2), "
                 "\"Data de Vencimento\" date, \"Data Hora Emissao\" timestamp, "
                 "\"Parcela\" smallint, \"Observacao\" varchar(60), "
                 "\"Carteira\" varchar(2) references \":N_CTAREC:TpCart\" (\"Codigo\"), "
                 "primary key (\"Numero do Documento\"))"),
             QStringLiteral("insert into \":N_CTAREC:TpCart\" (\"Codigo\", \"Descricao\") "
                            "values ('01', 'SIMPLES')"),
             QStringLiteral("insert into \":N_CTAREC:Duplic\" values ('000001/1', '000001', "
                            "100.50, '31.01.2024', null, 1, 'O''BRIEN LTDA', '01')"),
             QStringLiteral("insert into \":N_CTAREC:Duplic\" values ('000001/2', '000001', "
                            "150, '29.02.2024', null, 2, null, '01')"),
             QStringLiteral("insert into \":N_CTAREC:Duplic\" values ('000002/1', '000002', "
                            "99.99, '15.01.2024', null, 1, 'PAGO', null)"),
             QStringLiteral("insert into \":N_CTAREC:Duplic\" values ('000003/1', '000003', "
                            "1000, null, null, 3, 'o''brien minusculo', null)")});
}

void BancoTeste::SetUp() {
    ambiente_ = std::make_unique<AmbienteBanco>(GetParam());
    // GTEST_SKIP returns from SetUp, so the test body never runs.
    if (ambiente_->Pulado())
        GTEST_SKIP() << "\n*** POSTGRESQL NÃO TESTADO: LUMO_TEST_POSTGRES não definido. "
                        "Rode scripts/test.sh (ou inicie scripts/pg.sh e exporte "
                        "LUMO_TEST_POSTGRES=1) para cobrir o PostgreSQL. ***\n";
    // ASSERT stops the test before any session is opened when the server was not reached or the
    // database not created.
    ASSERT_TRUE(ambiente_->Falha().isEmpty()) << ambiente_->Falha().toStdString();
    sessao_ = ambiente_->AbreSessao();
    CriaTabelas(*sessao_);
}

void BancoTeste::TearDown() {
    // The session goes first so its connections are closed before the environment drops the
    // database.
    sessao_.reset();
    ambiente_.reset();
}

// Gives test instances the suffixes SQLite and PostgreSQL.
std::string NomeParametro(const ::testing::TestParamInfo<Motor>& info) {
    return NomeMotor(info.param);
}

}  // namespace lumo::db::teste
