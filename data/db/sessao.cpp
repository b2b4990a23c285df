#include "data/db/sessao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <cstdlib>
#include <exception>

#include "data/db/bloqueio.h"
#include "data/db/catalogo.h"
#include "data/db/erros.h"

namespace lumo::db {

namespace {

// How long a statement waits for a file another station is writing.
constexpr int kEsperaOcupadoMs = 10000;

ConfiguracaoBanco& ConfiguracaoPadrao() {
    static ConfiguracaoBanco configuracao;
    return configuracao;
}

void ExecutaOuLanca(const QSqlDatabase& db, Motor motor, const QString& sql,
                    const QVariantList& valores = {}) {
    QSqlQuery q(db);
    // PostgreSQL cannot prepare utility statements (SET, CREATE): those run as plain text.
    const bool ok = valores.isEmpty() ? q.exec(sql) : [&] {
        if (!q.prepare(sql)) return false;
        for (const QVariant& v : valores)
            q.addBindValue(v);
        return q.exec();
    }();
    if (!ok) LancaErroNativo(motor, q.lastError());
}

QString ValorOuAmbiente(const QString& valor, const char* variavel) {
    if (!valor.isEmpty()) return valor;
    const QString ambiente = qEnvironmentVariable(variavel);
    return ambiente.isEmpty() ? QStringLiteral("(padrão do libpq)") : ambiente;
}

}  // namespace

Sessao::Sessao(ConfiguracaoBanco configuracao)
    : configuracao_(std::move(configuracao)),
      idSessao_(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      dialeto_(CriaDialeto(configuracao_.tipo)) {
    conexao_ = QStringLiteral("lumo_sessao_") + idSessao_;
    catalogo_ = std::make_unique<Catalogo>(*dialeto_, conexao_);
}

Sessao::~Sessao() {
    try {
        Close();
    } catch (const std::exception&) {
        // Nothing left to report to: the connection goes with the process.
    }
}

namespace {

// The application's session lives on the heap and is never destroyed: a destructor running
// among the static destructors could find Qt's connection registry already gone. It is closed
// instead from a routine that runs while the registry still exists.
Sessao*& SessaoPadrao() {
    static Sessao* sessao = nullptr;
    return sessao;
}

void FechaSessaoPadrao() {
    if (Sessao* s = SessaoPadrao()) {
        try {
            s->Close();
        } catch (const std::exception&) {
            // The process is ending; the engine drops what is left with the connection.
        }
    }
}

}  // namespace

Sessao& Sessao::Padrao() {
    Sessao*& sessao = SessaoPadrao();
    if (!sessao) sessao = new Sessao(ConfiguracaoPadrao());
    return *sessao;
}

void Sessao::ConfiguraPadrao(const ConfiguracaoBanco& configuracao) {
    ConfiguracaoPadrao() = configuracao;
    // The data module is made before the start-up reads the database settings and keeps a
    // reference to this session: a session that has not opened yet takes the new settings.
    Sessao* sessao = SessaoPadrao();
    if (!sessao || sessao->aberta_) return;
    sessao->configuracao_ = configuracao;
    sessao->dialeto_ = CriaDialeto(configuracao.tipo);
    sessao->catalogo_ = std::make_unique<Catalogo>(*sessao->dialeto_, sessao->conexao_);
    sessao->bloqueios_.reset();
    sessao->traducoes_.clear();
}

void Sessao::DropConnections() {
    Close();
}

void Sessao::Close() {
    travados_.clear();
    profundidadeTransacao_ = 0;
    if (bloqueios_) {
        try {
            bloqueios_->LiberaTodos();
        } catch (const std::exception&) {
            // PostgreSQL frees advisory locks with the connection; SQLite rows are reclaimed
            // once this process is gone.
        }
        bloqueios_.reset();
    }
    traducoes_.clear();
    preparadas_.clear();
    catalogo_->Invalida();
    if (QSqlDatabase::contains(conexao_)) {
        QSqlDatabase::database(conexao_, false).close();
        QSqlDatabase::removeDatabase(conexao_);
    }
    aberta_ = false;
}

void Sessao::AddStandardAlias(const QString& nome, const QString& caminho, const QString& driver) {
    // The name becomes an SQL identifier (attached database or schema): letters, digits, '_'.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!valido.match(nome).hasMatch())
        throw ErroBanco(QStringLiteral("Nome de alias inválido: '%1'").arg(nome));
    if (AchaAlias(nome))
        throw ErroBanco(QStringLiteral("O alias '%1' já está registrado na sessão").arg(nome));
    if (caminho.trimmed().isEmpty())
        throw ErroBanco(QStringLiteral("O alias '%1' não tem pasta").arg(nome));
    aliases_.append({nome, caminho, driver});
    QStringList nomes;
    for (const Alias& a : aliases_)
        nomes.append(a.nome);
    catalogo_->DefineAliases(nomes);
    if (aberta_) Conecta(aliases_.last());
}

const Sessao::Alias* Sessao::AchaAlias(const QString& nome) const {
    for (const Alias& a : aliases_)
        if (a.nome.compare(nome, Qt::CaseInsensitive) == 0) return &a;
    return nullptr;
}

void Sessao::Open() {
    if (aberta_) return;
    try {
        Conecta();
        aberta_ = true;
        for (const Alias& a : aliases_)
            Conecta(a);
    } catch (...) {
        Close();
        throw;
    }
    if (this == SessaoPadrao() && !fimRegistrado_) {
        // Registered after Conecta created Qt's connection registry, so the exit handler runs
        // before the registry's own destructor; with an application object, its end comes
        // first and closes the session earlier still.
        fimRegistrado_ = true;
        if (QCoreApplication::instance()) qAddPostRoutine(FechaSessaoPadrao);
        std::atexit(FechaSessaoPadrao);
    }
}

void Sessao::Conecta() {
    const bool postgres = configuracao_.tipo == Motor::PostgreSQL;
    QSqlDatabase db = QSqlDatabase::addDatabase(
        postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), conexao_);
    if (postgres) {
        if (!configuracao_.host.isEmpty()) db.setHostName(configuracao_.host);
        if (!configuracao_.porta.isEmpty()) db.setPort(configuracao_.porta.toInt());
        if (!configuracao_.nome.isEmpty()) db.setDatabaseName(configuracao_.nome);
        if (!configuracao_.usuario.isEmpty()) db.setUserName(configuracao_.usuario);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    } else {
        // The main database is a scratch one; every alias is an attached file.
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kEsperaOcupadoMs));
    }
    db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!db.open()) {
        const QSqlError erro = db.lastError();
        throw ErroBanco(erro.databaseText().isEmpty() ? erro.text() : erro.databaseText());
    }
    if (postgres) {
        ExecutaOuLanca(db, Motor::PostgreSQL, QStringLiteral("SET client_min_messages TO warning"));
    } else {
        // LIKE compares case as the suite's engine did; foreign keys hold the masters.
        ExecutaOuLanca(db, Motor::SQLite, QStringLiteral("PRAGMA foreign_keys = ON"));
        ExecutaOuLanca(db, Motor::SQLite, QStringLiteral("PRAGMA case_sensitive_like = ON"));
    }
}

void Sessao::Conecta(const Alias& alias) {
    QSqlDatabase db = QSqlDatabase::database(conexao_, false);
    if (configuracao_.tipo == Motor::SQLite) {
        QDir pasta(alias.caminho);
        if (!pasta.exists() && !QDir().mkpath(alias.caminho))
            throw ErroBanco(QStringLiteral("Não foi possível criar a pasta '%1' do alias %2")
                                .arg(alias.caminho, alias.nome));
        // The file name is bound, the alias name was checked to be a plain identifier.
        // Attaching reads the file's schema, and SQLite reports a file that another station is
        // writing as locked at once instead of waiting: wait here as long as a busy statement
        // would.
        QElapsedTimer relogio;
        relogio.start();
        for (;;) {
            try {
                ExecutaOuLanca(
                    db, Motor::SQLite,
                    QStringLiteral("ATTACH DATABASE ? AS %1").arg(Dialeto::Quota(alias.nome)),
                    {pasta.absoluteFilePath(ArquivoSQLite())});
                return;
            } catch (const ErroBloqueio&) {
                if (relogio.elapsed() >= kEsperaOcupadoMs) throw;
                QThread::msleep(50);
            }
        }
    }
    try {
        ExecutaOuLanca(
            db, Motor::PostgreSQL,
            QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(Dialeto::Quota(alias.nome)));
    } catch (const ErroChaveDuplicada&) {
        // Another station created it at the same moment.
    }
}

void Sessao::AddPassword(const QString& senha) {
    if (!senhas_.contains(senha)) senhas_.append(senha);
}

QStringList Sessao::Aliases() const {
    QStringList nomes;
    for (const Alias& a : aliases_)
        nomes.append(a.nome);
    return nomes;
}

QString Sessao::AliasPath(const QString& alias) const {
    const Alias* a = AchaAlias(alias);
    return a ? a->caminho : QString();
}

QString Sessao::AliasDriver(const QString& alias) const {
    const Alias* a = AchaAlias(alias);
    return a ? a->driver : QString();
}

QString Sessao::DescricaoAlias(const QString& alias) const {
    const Alias* a = AchaAlias(alias);
    if (!a) return QString();
    if (configuracao_.tipo == Motor::SQLite)
        return QStringLiteral("SQLite: ") +
               QDir::toNativeSeparators(QDir(a->caminho).absoluteFilePath(ArquivoSQLite()));
    return QStringLiteral("PostgreSQL: esquema \"%1\" do banco %2 em %3:%4 (usuário %5)")
        .arg(a->nome, ValorOuAmbiente(configuracao_.nome, "PGDATABASE"),
             ValorOuAmbiente(configuracao_.host, "PGHOST"),
             ValorOuAmbiente(configuracao_.porta, "PGPORT"),
             ValorOuAmbiente(configuracao_.usuario, "PGUSER"));
}

QSqlDatabase Sessao::Conexao() const {
    if (!aberta_) throw ErroBanco(QStringLiteral("A sessão do banco de dados não está aberta"));
    return QSqlDatabase::database(conexao_, false);
}

Traducao Sessao::Traduz(const QString& sql, const QString& aliasPadrao) {
    const QString chave = aliasPadrao.toUpper() + QChar(0x1f) + sql;
    auto it = traducoes_.constFind(chave);
    if (it != traducoes_.constEnd()) return *it;
    Traducao t = dialeto_->Traduz(sql, aliasPadrao, *catalogo_);
    // A statement that names a table missing from the catalogue is not kept: the table may be
    // created later and then its columns resolve differently.
    bool completa = !t.ddl;
    for (const ReferenciaTabela& ref : t.tabelas)
        if (!catalogo_->TabelaReal(ref.alias, ref.escrito)) completa = false;
    if (traducoes_.size() > 2000) traducoes_.clear();
    if (completa) traducoes_.insert(chave, t);
    return t;
}

void Sessao::DepoisDeDDL() {
    if (profundidadeTransacao_ > 0) ddlNaTransacao_ = true;
    traducoes_.clear();
    preparadas_.clear();
    catalogo_->Invalida();
}

QSqlQuery& Sessao::Preparada(const QString& sql) {
    auto it = preparadas_.find(sql);
    if (it != preparadas_.end()) return **it;
    auto q = std::make_shared<QSqlQuery>(Conexao());
    q->setForwardOnly(true);
    if (!q->prepare(sql)) LancaErroNativo(configuracao_.tipo, q->lastError());
    // Each kept statement holds a little of the server's memory: a bound, like the translations.
    if (preparadas_.size() > 500) preparadas_.clear();
    return **preparadas_.insert(sql, std::move(q));
}

GerenciadorBloqueios& Sessao::Bloqueios() {
    if (bloqueios_) return *bloqueios_;
    Conexao();  // must be open
    if (configuracao_.tipo == Motor::PostgreSQL) {
        bloqueios_ = CriaBloqueiosPostgres(conexao_);
    } else {
        QString pasta = pastaControle_;
        if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
            pasta = aliases_.isEmpty() ? QDir::tempPath() : aliases_.first().caminho;
        bloqueios_ = CriaBloqueiosSQLite(
            QDir(pasta).absoluteFilePath(QStringLiteral("lumo_bloqueios.sqlite")),
            conexao_ + QStringLiteral("_bloqueios"), idSessao_);
    }
    return *bloqueios_;
}

void Sessao::TravaRegistro(const QString& chave, const QString& descricao) {
    if (travados_.contains(chave) || !Bloqueios().Tenta(chave))
        throw ErroBloqueio(
            QStringLiteral("Registro bloqueado por outro usuário.\nTabela: %1").arg(descricao),
            codigo::RegistroBloqueado);
    travados_.insert(chave);
}

void Sessao::LiberaRegistro(const QString& chave) {
    if (!travados_.remove(chave) || !bloqueios_) return;
    bloqueios_->Libera(chave);
}

bool Sessao::RegistroBloqueado(const QString& chave) {
    if (travados_.contains(chave)) return true;
    if (!Bloqueios().Tenta(chave)) return true;
    Bloqueios().Libera(chave);
    return false;
}

qsizetype Sessao::TravaRegistros(const QStringList& chaves) {
    for (qsizetype i = 0; i < chaves.size(); ++i)
        if (travados_.contains(chaves[i])) return i;
    const qsizetype recusada = Bloqueios().TentaVarias(chaves);
    if (recusada >= 0) return recusada;
    for (const QString& c : chaves)
        travados_.insert(c);
    return -1;
}

void Sessao::LiberaRegistros(const QStringList& chaves) {
    QStringList minhas;
    for (const QString& c : chaves)
        if (travados_.remove(c)) minhas.append(c);
    if (!minhas.isEmpty() && bloqueios_) bloqueios_->LiberaVarias(minhas);
}

namespace {

void ExecutaControle(const QSqlDatabase& db, Motor motor, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql)) LancaErroNativo(motor, q.lastError());
}

}  // namespace

Transacao::Transacao(Sessao& sessao) : sessao_(sessao), db_(sessao.Conexao()) {
    const Motor motor = sessao_.Backend();
    if (sessao_.profundidadeTransacao_ > 0) {
        savepoint_ = QStringLiteral("lumo_sp%1").arg(sessao_.profundidadeTransacao_);
        ExecutaControle(db_, motor, QStringLiteral("SAVEPOINT ") + savepoint_);
    } else {
        ExecutaControle(
            db_, motor,
            motor == Motor::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    }
    ++sessao_.profundidadeTransacao_;
    ativa_ = true;
}

Transacao::~Transacao() {
    if (ativa_) Desfaz();
}

void Transacao::Desfaz() noexcept {
    ativa_ = false;
    if (sessao_.profundidadeTransacao_ > 0) --sessao_.profundidadeTransacao_;
    QSqlQuery q(db_);
    if (savepoint_.isEmpty()) {
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint_);
        q.exec(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
    }
    // A table created inside the unit is gone again: the catalogue must not remember it.
    if (sessao_.ddlNaTransacao_) {
        sessao_.DepoisDeDDL();
        if (sessao_.profundidadeTransacao_ == 0) sessao_.ddlNaTransacao_ = false;
    }
}

void Transacao::Commit() {
    if (!ativa_) return;
    QSqlQuery q(db_);
    const bool ok =
        q.exec(savepoint_.isEmpty() ? QStringLiteral("COMMIT")
                                    : QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
    if (!ok) {
        const QSqlError erro = q.lastError();
        Desfaz();
        LancaErroNativo(sessao_.Backend(), erro);
    }
    ativa_ = false;
    if (sessao_.profundidadeTransacao_ > 0) --sessao_.profundidadeTransacao_;
    if (savepoint_.isEmpty()) sessao_.ddlNaTransacao_ = false;
}

}  // namespace lumo::db
