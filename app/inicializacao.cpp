/*
 * Runs the program's start-up. The constructor parses the command line. Executa creates the data
 * module; PreparaSessao then builds the session from the [BANCO] settings, ResolveUnidade finds
 * the suite root, and AbreSessao registers the aliases and opens the session before the login and
 * main-window hooks run. The steps share dirApp_, sessao_ and diretorio_, so they must run in that
 * order. Each failure goes through falha, which shows the message and stores the exit code that
 * Executa returns.
 */
#include "app/inicializacao.h"
#include "data/utilitarios/sys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <exception>
#include <string_view>
#include <thread>

#include "app/mensagens_lumo.h"
#include "app/plataforma.h"
#include "app/shell.h"

namespace lumo {

const std::array<DefinicaoAlias, 9> kAliasesSuite{{
    {"N_VENDAS", "VENDAS"},
    {"N_CADASTRO", "CADASTRO"},
    {"N_CTACOR", "CTACOR"},
    {"N_CTAREC", "CTAREC"},
    {"N_CTAPAG", "CTAPAG"},
    {"N_ESTOQUE", "ESTOQUE"},
    {"N_ICMS_IPI", "ICMS_IPI"},
    {"N_CHEQREC", "CHEQREC"},
    {"N_COMPRAS", "COMPRAS"},
}};

namespace {

const QString kSecaoBanco = QStringLiteral("BANCO");
const QString kDriverAlias = QStringLiteral("PARADOX");

// The suite's table passwords; a setting so an installation can change them.
const char* const kSenhaTabela1Padrao = "k27mupqrz";
const char* const kSenhaTabela2Padrao = "TrocaBen";

QString msgUnidadeDoAtalho(const QString& unidade) {
    return QStringLiteral("Não foi encontrado o diretório ") + unidade +
           QStringLiteral(" especificado no Atalho");
}

QString msgUnidadeV() {
    return QStringLiteral("Não foi encontrado o diretório V:\\");
}

QString msgSemConexao() {
    return QStringLiteral(
        "Não foi possível conectar ao Banco de Dados\r\n"
        "Verifique o mapeamento da rede !");
}

QString msgSemLogin() {
    return QStringLiteral(
        "A conexão com o banco de dados foi aberta.\r\n"
        "A janela de login ainda não foi construída nesta versão;\r\n"
        "o programa será encerrado.");
}

QString msgSemPrincipal() {
    return QStringLiteral(
        "Login efetuado.\r\n"
        "A janela principal ainda não foi construída nesta versão;\r\n"
        "o programa será encerrado.");
}

}  // namespace

// TIPO is compared upper-cased, and empty means SQLite. PORTA stays text but must parse as
// 1..65535, so "5432" passes and "0", "70000" or "abc" give nullopt. The other keys are read
// whatever the type.
std::optional<db::ConfiguracaoBanco> LeConfiguracaoBanco(const QString& diretorioAplicacao) {
    auto le = [&](const char* chave) {
        return LeBalcaoIni(diretorioAplicacao, kSecaoBanco, QString::fromLatin1(chave));
    };
    db::ConfiguracaoBanco c;
    const QString tipo = le("TIPO").toUpper();
    if (tipo.isEmpty() || tipo == QLatin1String("SQLITE")) {
        c.tipo = db::ConfiguracaoBanco::TipoBanco::SQLite;
    } else if (tipo == QLatin1String("POSTGRESQL")) {
        c.tipo = db::ConfiguracaoBanco::TipoBanco::PostgreSQL;
    } else {
        return std::nullopt;
    }
    c.host = le("SERVIDOR");
    c.porta = le("PORTA");
    c.nome = le("NOME");
    c.usuario = le("USUARIO");
    if (!c.porta.isEmpty()) {
        bool ok = false;
        const int porta = c.porta.toInt(&ok);
        if (!ok || porta < 1 || porta > 65535) return std::nullopt;
    }
    return c;
}

TInicializacao::TInicializacao(OpcoesInicializacao opcoes, FabricaSessao fabrica,
                               GanchosInicializacao ganchos)
    : opcoes_(std::move(opcoes)), fabrica_(std::move(fabrica)), ganchos_(std::move(ganchos)) {
    // An empty diretorioAplicacao option falls back to DiretorioAplicacao().
    dirApp_ = ComSeparadorFinal(opcoes_.diretorioAplicacao.isEmpty() ? DiretorioAplicacao()
                                                                     : opcoes_.diretorioAplicacao);
    const QStringList& args = opcoes_.argumentos;
    // Example: ["e", "--suite", "/s"] sets parametroUnidade_ to "e" and suite_ to "/s"; later
    // positional arguments are ignored, and --suite wins in ResolveUnidade.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--suite")) {
            // A missing value stops parsing; the error is reported only by ResolveUnidade.
            if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
                erroLinhaComando_ = QStringLiteral("Informe a pasta da suíte depois de --suite.");
                break;
            }
            suite_ = args[++i];
        } else if (a.startsWith(QLatin1String("--suite="))) {
            // 8 is the length of "--suite=".
            suite_ = a.mid(8);
            if (suite_->isEmpty())
                erroLinhaComando_ = QStringLiteral("Informe a pasta da suíte depois de --suite.");
        } else if (parametroUnidade_.isEmpty()) {
            parametroUnidade_ = a;
        }
    }
}

TInicializacao::~TInicializacao() = default;

// Returns false so each step can end with return falha(...).
bool TInicializacao::falha(const QString& mensagem, int codigo) {
    TMensagens::MSG_Erro(mensagem);
    codigoErro_ = codigo;
    return false;
}

bool TInicializacao::PreparaSessao() {
    // A configuration from the options replaces the one in Balcao.ini.
    configuracao_ = opcoes_.configuracao ? opcoes_.configuracao : LeConfiguracaoBanco(dirApp_);
    // A malformed [BANCO] section is reported with the connection failure, after the drive.
    if (!configuracao_) return true;
    // Any std::exception while creating or resetting the session leaves sessao_ null, and
    // AbreSessao then reports the connection failure.
    try {
        sessao_ = fabrica_(*configuracao_);
        sessao_->DropConnections();
        sessao_->Close();
        sessao_->SetConfigModeSessionOnly();
    } catch (const std::exception&) {
        sessao_.reset();
    }
    return true;
}

// diretorio_ changes only when the root exists; on Windows no mapping is read.
bool TInicializacao::testaUnidade(QChar letra) {
#ifdef Q_OS_WIN
    const QString mapeamento;
#else
    // Reading the letter's folder is the one Balcao.ini access a plain drive test makes here.
    const QString mapeamento = LeBalcaoIni(dirApp_, QStringLiteral("UNIDADES"), QString(letra));
#endif
    const QString raiz = plataforma::RaizDaUnidade(letra, dirApp_, mapeamento);
    if (!plataforma::DiretorioExiste(raiz)) return false;
    diretorio_ = raiz;
    return true;
}

bool TInicializacao::executaMapeamento() {
    const QString comando =
        LeBalcaoIni(dirApp_, QStringLiteral("MAPEAMENTO"), QStringLiteral("COMANDO"));
    if (comando.isEmpty()) return false;
    const QString lote = dirApp_ + QStringLiteral("M.bat");
    // The command is written with a line break, in the system's text encoding, to M.bat in the
    // application folder; a failed write ends the attempt.
    if (!GravaArquivoInteiro(lote,
                             plataforma::CodificaTextoDoSistema(comando + plataforma::LinhaNova())))
        return false;
    // Whether the command itself worked is not examined: only the drive counts.
    plataforma::IniciaLoteOculto(lote, dirApp_);
    // The fixed pause gives the mapping time before V is tested again.
    std::this_thread::sleep_for(std::chrono::milliseconds(opcoes_.pausaMapeamentoMs));
    return testaUnidade(QLatin1Char('V'));
}

// Order of precedence: a command-line error, --suite, the first positional argument, drive V, then
// the mapping command. Both fields are cleared first, so a failed call leaves them empty.
bool TInicializacao::ResolveUnidade() {
    diretorio_.clear();
    unidade_.clear();
    if (!erroLinhaComando_.isEmpty()) return falha(erroLinhaComando_, SaidaParametroInvalido);

    if (suite_) {
        const QFileInfo pasta(*suite_);
        if (!pasta.isDir()) {
            return falha(msgUnidadeDoAtalho(QDir::toNativeSeparators(pasta.absoluteFilePath())),
                         SaidaUnidadeNaoEncontrada);
        }
        diretorio_ = ComSeparadorFinal(pasta.absoluteFilePath());
        if (!diretorio_.endsWith(QDir::separator())) diretorio_ += QDir::separator();
        return true;
    }

    if (!parametroUnidade_.isEmpty()) {
        // Only the first character counts: "E:" tests drive E.
        const QChar letra = parametroUnidade_.front();
        if (testaUnidade(letra)) {
            unidade_ = QString(letra);
            return true;
        }
        return falha(msgUnidadeDoAtalho(QString(letra) + QStringLiteral(":\\")),
                     SaidaUnidadeNaoEncontrada);
    }

    if (testaUnidade(QLatin1Char('V')) || executaMapeamento()) {
        unidade_ = QStringLiteral("V");
        return true;
    }
    return falha(msgUnidadeV(), SaidaUnidadeNaoEncontrada);
}

// The control folder and aliases are set before Open, each alias at <root>/Sistemas/<folder>, and
// the table passwords are added after it; an empty setting falls back to the built-in default.
bool TInicializacao::AbreSessao() {
    if (!sessao_) return falha(msgSemConexao(), SaidaSemConexao);
    try {
        sessao_->SetNetFileDir(diretorio_);
        const QString sistemas = diretorio_ + QStringLiteral("Sistemas") + QDir::separator();
        for (const DefinicaoAlias& a : kAliasesSuite) {
            sessao_->AddStandardAlias(QString::fromLatin1(a.nome),
                                      sistemas + QString::fromLatin1(a.pasta), kDriverAlias);
        }
        TSys.Diretorio = diretorio_;
        sessao_->Open();
        for (const char* chave : {"SENHA_TABELA1", "SENHA_TABELA2"}) {
            QString senha = LeBalcaoIni(dirApp_, kSecaoBanco, QString::fromLatin1(chave));
            if (senha.isEmpty())
                senha = QString::fromLatin1(std::string_view(chave) == "SENHA_TABELA1"
                                                ? kSenhaTabela1Padrao
                                                : kSenhaTabela2Padrao);
            sessao_->AddPassword(senha);
        }
    } catch (const std::exception& e) {
        // The engine's text is kept for CausaErro, while the dialog shows the generic message.
        causaErro_ = QString::fromUtf8(e.what());
        return falha(msgSemConexao(), SaidaSemConexao);
    }
    return true;
}

int TInicializacao::Executa() {
    codigoErro_ = SaidaOk;
    bool moduloCriado = false;
    // LiberaModulo's destructor runs on every return below and calls liberaModuloDados only if
    // criaModuloDados ran.
    struct LiberaModulo {
        TInicializacao& ini;
        bool& criado;
        ~LiberaModulo() {
            if (criado && ini.ganchos_.liberaModuloDados) ini.ganchos_.liberaModuloDados();
        }
    } libera{*this, moduloCriado};

    if (ganchos_.criaModuloDados) {
        ganchos_.criaModuloDados();
        moduloCriado = true;
    }
    // Short-circuit: a failing step stops the rest, and codigoErro_ already holds its code.
    if (!PreparaSessao() || !ResolveUnidade() || !AbreSessao()) return codigoErro_;

    if (!ganchos_.mostraLogin) {
        TMensagens::MSG_Informacao(msgSemLogin());
        return SaidaOk;
    }
    // A login that did not end with OK exits with 0, not an error code.
    if (!ganchos_.mostraLogin()) return SaidaOk;
    if (!ganchos_.executaPrincipal) {
        TMensagens::MSG_Informacao(msgSemPrincipal());
        return SaidaOk;
    }
    // Executa returns the main window's own exit code.
    return ganchos_.executaPrincipal();
}

}  // namespace lumo
