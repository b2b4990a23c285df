/*
 * Tests the start-up run of TInicializacao: which data folder it picks from the command line,
 * Balcao.ini and the mapping command, which session calls it makes, which messages it shows and
 * which exit code it returns. Most tests pass SessaoGravada through the session factory. Each
 * session call is then only recorded in registro_, and any step can be made to throw. roteiro_
 * collects every message shown. InicializacaoReal instead gives the start-up a real db::Sessao, to
 * check the aliases it ends up with and that an unreachable server leaves both temporary folders
 * empty.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

#include "app/aplicacao_qt.h"
#include "app/apresentadores.h"
#include "app/inicializacao.h"
#include "data/db/sessao.h"

namespace lumo {
namespace {

// Records the session calls in order; throws at the operation named in `falhaEm`.
class SessaoGravada : public ISessaoBanco {
public:
    // registro is held by reference, so every session made during a run writes into the fixture's
    // list. falhaEm is copied, so changing falhaEm_ later does not reach a session that already
    // exists.
    SessaoGravada(QStringList& registro, QString falhaEm) : r_(registro), falha_(falhaEm) {}
    void DropConnections() override { anota("DropConnections"); }
    void Close() override { anota("Close"); }
    void SetConfigModeSessionOnly() override { anota("SetConfigModeSessionOnly"); }
    void SetNetFileDir(const QString& p) override { anota("SetNetFileDir " + p); }
    void AddStandardAlias(const QString& n, const QString& c, const QString& d) override {
        anota("AddStandardAlias " + n + " " + c + " " + d);
    }
    void Open() override { anota("Open"); }
    void AddPassword(const QString& s) override { anota("AddPassword " + s); }
    // Both return empty values, so no test here can depend on the alias list of a recorded
    // session.
    QStringList Aliases() const override { return {}; }
    QString AliasPath(const QString&) const override { return {}; }

private:
    // The operation is appended before the throw, so the failing step still appears in the list.
    // Matching is by prefix: "AddPassword" stops at the first password, and "AddStandardAlias
    // N_ESTOQUE" stops after the earlier aliases have gone through. An empty falha_ never throws.
    void anota(const QString& op) {
        r_ << op;
        if (!falha_.isEmpty() && op.startsWith(falha_)) throw std::runtime_error("falhou");
    }
    QStringList& r_;
    QString falha_;
};

const QString kMsgV = QStringLiteral("Não foi encontrado o diretório V:\\");
const QString kMsgConexao = QStringLiteral(
    "Não foi possível conectar ao Banco de Dados\r\nVerifique o mapeamento da rede !");

// app_ acts as the application folder, holding Balcao.ini, M.bat and Unidades. suite_ acts as a
// data folder, and several tests check that a failed run leaves it empty.
class Inicializacao : public ::testing::Test {
protected:
    // If a temporary folder could not be made, every path below would be meaningless, so the test
    // stops here.
    void SetUp() override { ASSERT_TRUE(app_.isValid() && suite_.isValid()); }

    // Gives the path with native separators. It keeps a trailing separator when relativo ends in
    // '/', which matches the form Diretorio() returns.
    QString app(const QString& relativo = {}) const {
        return QDir::toNativeSeparators(app_.path() + QLatin1Char('/') + relativo);
    }
    // Replaces any Balcao.ini. The bytes are written as given, so the tests spell out the CRLF
    // line ends. The file is closed when f goes out of scope.
    void ini(const QByteArray& conteudo) {
        QFile f(app_.filePath(QStringLiteral("Balcao.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // Each call builds a new TInicializacao. Its factory records the configuration it receives and
    // returns a SessaoGravada that shares registro_ and the current falhaEm_. Diretorio() is read
    // after Executa, so it holds the folder the run settled on, even when the run failed.
    int roda(QStringList args, GanchosInicializacao ganchos = {}) {
        OpcoesInicializacao o;
        o.argumentos = std::move(args);
        o.diretorioAplicacao = app_.path();
        TInicializacao ini(
            std::move(o),
            [this](const db::ConfiguracaoBanco& c) {
                configuracoes_.push_back(c);
                return std::make_unique<SessaoGravada>(registro_, falhaEm_);
            },
            std::move(ganchos));
        const int codigo = ini.Executa();
        diretorio_ = ini.Diretorio();
        return codigo;
    }
    QStringList mensagens(TTipoMensagem tipo) const {
        QStringList m;
        for (const auto& c : roteiro_.Chamadas())
            if (c.tipo == tipo) m << c.texto;
        return m;
    }
    // A run counts as having opened the database whenever Open reached the session, including an
    // Open that was set to throw.
    bool abriu() const { return registro_.contains(QStringLiteral("Open")); }

    QTemporaryDir app_, suite_;
    // roteiro_ is declared before troca_, so it already exists when troca_ is built from it. The
    // messages shown during roda then land in roteiro_.
    ApresentadorRoteiro roteiro_;
    TrocaApresentador troca_{roteiro_};
    QStringList registro_;
    QString falhaEm_;
    std::vector<db::ConfiguracaoBanco> configuracoes_;
    QString diretorio_;
};

// With --suite and no Balcao.ini, the database is SQLite and the session calls come in a fixed
// order. First the connection reset and config mode, then the suite root as net folder, the nine
// aliases under Sistemas, Open, and finally two passwords. Both data-module hooks run exactly
// once.
TEST_F(Inicializacao, SuiteAbreSessaoComOsNoveAliasesEmOrdem) {
    int criados = 0, liberados = 0;
    GanchosInicializacao g;
    g.criaModuloDados = [&] { ++criados; };
    g.liberaModuloDados = [&] { ++liberados; };
    EXPECT_EQ(roda({QStringLiteral("--suite"), suite_.path()}, g), SaidaOk);

    // Diretorio() and SetNetFileDir both receive the suite root with a trailing native separator.
    const QString raiz = QDir::toNativeSeparators(suite_.path() + "/");
    const QString sis = raiz + "Sistemas" + QDir::separator();
    const QStringList esperado{"DropConnections",
                               "Close",
                               "SetConfigModeSessionOnly",
                               "SetNetFileDir " + raiz,
                               "AddStandardAlias N_VENDAS " + sis + "VENDAS PARADOX",
                               "AddStandardAlias N_CADASTRO " + sis + "CADASTRO PARADOX",
                               "AddStandardAlias N_CTACOR " + sis + "CTACOR PARADOX",
                               "AddStandardAlias N_CTAREC " + sis + "CTAREC PARADOX",
                               "AddStandardAlias N_CTAPAG " + sis + "CTAPAG PARADOX",
                               "AddStandardAlias N_ESTOQUE " + sis + "ESTOQUE PARADOX",
                               "AddStandardAlias N_ICMS_IPI " + sis + "ICMS_IPI PARADOX",
                               "AddStandardAlias N_CHEQREC " + sis + "CHEQREC PARADOX",
                               "AddStandardAlias N_COMPRAS " + sis + "COMPRAS PARADOX",
                               "Open",
                               "AddPassword k27mupqrz",
                               "AddPassword TrocaBen"};
    EXPECT_EQ(registro_, esperado);
    EXPECT_EQ(diretorio_, raiz);
    EXPECT_EQ(criados, 1);
    EXPECT_EQ(liberados, 1);
    ASSERT_EQ(configuracoes_.size(), 1u);
    EXPECT_EQ(configuracoes_[0].tipo, db::ConfiguracaoBanco::TipoBanco::SQLite);

    // The login is not built yet: the run says so and ends well.
    ASSERT_EQ(roteiro_.Chamadas().size(), 1u);
    EXPECT_EQ(roteiro_.Chamadas()[0].tipo, MsInformacao);
    EXPECT_TRUE(roteiro_.Chamadas()[0].texto.contains(QStringLiteral("login")));
}

// The --suite=<path> form is accepted as well as the two-argument one. The [banco] keys fill the
// configuration given to the factory. SENHA_TABELA1 and SENHA_TABELA2 become the last two
// AddPassword calls.
TEST_F(Inicializacao, ConfiguracaoDoBancoESenhasVemDoBalcaoIni) {
    ini("[banco]\r\nTipo=PostgreSQL\r\nServidor=127.0.0.1\r\nPorta=5433\r\nNome=suite\r\n"
        "Usuario=lumo\r\nSENHA_TABELA1=um\r\nSENHA_TABELA2=dois\r\n");
    EXPECT_EQ(roda({"--suite=" + suite_.path()}), SaidaOk);
    ASSERT_EQ(configuracoes_.size(), 1u);
    const auto& c = configuracoes_[0];
    EXPECT_EQ(c.tipo, db::ConfiguracaoBanco::TipoBanco::PostgreSQL);
    EXPECT_EQ(c.host, "127.0.0.1");
    EXPECT_EQ(c.porta, "5433");
    EXPECT_EQ(c.nome, "suite");
    EXPECT_EQ(c.usuario, "lumo");
    EXPECT_EQ(registro_.mid(registro_.size() - 2),
              (QStringList{"AddPassword um", "AddPassword dois"}));
}

// Only the first character of the parameter counts, so "x:\Dados" resolves like x. With no
// [Unidades] entry, the letter leads to <app>/Unidades/X. With an entry, key q is found from
// parameter Q, and the mapped folder becomes both the result and the net folder.
TEST_F(Inicializacao, LetraDoParametroUsaSoOPrimeiroCaractereEGuardaACaixa) {
    // Off Windows a letter is a folder: [UNIDADES] of Balcao.ini, else <app>/Unidades/<LETRA>.
    ASSERT_TRUE(QDir(app_.path()).mkpath("Unidades/X"));
    EXPECT_EQ(roda({QStringLiteral("x:\\Dados")}), SaidaOk);
    EXPECT_EQ(diretorio_, app("Unidades/X/"));

    // Cleared so that the contains check below sees only the calls of the second run.
    registro_.clear();
    ASSERT_TRUE(QDir(app_.path()).mkpath("outra/pasta"));
    ini("[Unidades]\r\nq=outra/pasta\r\n");
    EXPECT_EQ(roda({QStringLiteral("Q")}), SaidaOk);
    EXPECT_EQ(diretorio_, app("outra/pasta/"));
    EXPECT_TRUE(registro_.contains("SetNetFileDir " + app("outra/pasta/")));
}

// When V already exists, the mapping command is not written to M.bat, so its exit 0 never matters.
TEST_F(Inicializacao, SemParametroEComVUsaV) {
    ASSERT_TRUE(QDir(app_.path()).mkpath("Unidades/V"));
    ini("[MAPEAMENTO]\r\nCOMANDO=exit 0\r\n");
    EXPECT_EQ(roda({}), SaidaOk);
    EXPECT_EQ(diretorio_, app("Unidades/V/"));
    EXPECT_FALSE(QFile::exists(app("M.bat")));
}

// Every way of not finding the folder ends the same way: exactly one error message, no Open, the
// data module released once, no M.bat and nothing written into suite_. The error text repeats the
// parameter's first character as typed, for example v, or '.' from "../".
TEST_F(Inicializacao, FalhasDeUnidadeMostramAMensagemESaemSemAbrir) {
    struct Caso {
        const char* nome;
        QStringList args;
        QByteArray balcao;
        QString mensagem;
        int codigo;
    };
    const QString ausente = suite_.filePath(QStringLiteral("nao_existe"));
    const Caso casos[] = {
        {"letra sem pasta: Balcao.ini e V ignorados",
         {"v"},
         "[MAPEAMENTO]\r\nCOMANDO=exit 0\r\n",
         QStringLiteral("Não foi encontrado o diretório v:\\ especificado no Atalho"),
         SaidaUnidadeNaoEncontrada},
        {"parametro que nao e letra",
         {"../"},
         {},
         QStringLiteral("Não foi encontrado o diretório .:\\ especificado no Atalho"),
         SaidaUnidadeNaoEncontrada},
        {"sem parametro, sem V, sem COMANDO",
         {},
         "[MAPEAMENTO]\r\nOUTRA=1\r\n",
         kMsgV,
         SaidaUnidadeNaoEncontrada},
        {"sem Balcao.ini", {}, {}, kMsgV, SaidaUnidadeNaoEncontrada},
        {"--suite inexistente",
         {"--suite", ausente},
         {},
         "Não foi encontrado o diretório " + QDir::toNativeSeparators(ausente) +
             " especificado no Atalho",
         SaidaUnidadeNaoEncontrada},
        {"--suite sem pasta",
         {"--suite"},
         {},
         QStringLiteral("Informe a pasta da suíte depois de --suite."),
         SaidaParametroInvalido},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from its own Balcao.ini, or none, and counts only the messages it adds
        // itself.
        QFile::remove(app_.filePath("Balcao.ini"));
        if (!c.balcao.isEmpty()) ini(c.balcao);
        registro_.clear();
        const std::size_t antes = roteiro_.Chamadas().size();
        int liberados = 0;
        GanchosInicializacao g;
        // The creation hook is empty. liberados shows that the release still runs when the
        // start-up stops before opening.
        g.criaModuloDados = [] {};
        g.liberaModuloDados = [&] { ++liberados; };

        EXPECT_EQ(roda(c.args, g), c.codigo);
        ASSERT_EQ(roteiro_.Chamadas().size(), antes + 1);
        EXPECT_EQ(roteiro_.Chamadas().back().tipo, MsErro);
        EXPECT_EQ(roteiro_.Chamadas().back().texto, c.mensagem);
        EXPECT_FALSE(abriu());
        EXPECT_EQ(liberados, 1);
        EXPECT_FALSE(QFile::exists(app("M.bat")));
        EXPECT_TRUE(QDir(suite_.path()).isEmpty());
    }
}

// A folder named Balcao.ini cannot be read as a file. The run then acts as if there were no file:
// no command is run and the V error is shown.
TEST_F(Inicializacao, BalcaoIniIlegivelNaoRodaNadaEMostraOErroDeV) {
    ASSERT_TRUE(QDir(app_.path()).mkdir("Balcao.ini"));
    EXPECT_EQ(roda({}), SaidaUnidadeNaoEncontrada);
    EXPECT_EQ(mensagens(MsErro), QStringList{kMsgV});
    EXPECT_FALSE(QFile::exists(app("M.bat")));
}

// An old M.bat is fully replaced by the single command line ending in \n. The run waits at least
// one second before looking for V. By then the command has created Unidades/V, so V is used.
TEST_F(Inicializacao, ComandoDeMapeamentoQueCriaVAVTempo) {
    QFile antigo(app("M.bat"));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("linha antiga\nsegunda\n");
    antigo.close();
    ini("[MAPEAMENTO]\r\nCOMANDO=mkdir -p \"Unidades/V\"\r\n");

    QElapsedTimer t;
    t.start();
    EXPECT_EQ(roda({}), SaidaOk);
    EXPECT_GE(t.elapsed(), 1000);
    EXPECT_EQ(diretorio_, app("Unidades/V/"));
    QFile lote(app("M.bat"));
    ASSERT_TRUE(lote.open(QIODevice::ReadOnly));
    EXPECT_EQ(lote.readAll(), QByteArray("mkdir -p \"Unidades/V\"\n"));
}

// exit 0 creates nothing, so V is still missing after the wait. M.bat stays written, but the
// session is never opened.
TEST_F(Inicializacao, ComandoDeMapeamentoQueNaoCriaVNoTempo) {
    ini("[MAPEAMENTO]\r\nCOMANDO=exit 0\r\n");
    EXPECT_EQ(roda({}), SaidaUnidadeNaoEncontrada);
    EXPECT_EQ(mensagens(MsErro), QStringList{kMsgV});
    EXPECT_TRUE(QFile::exists(app("M.bat")));
    EXPECT_FALSE(abriu());
}

// A throw at any session step, from the first DropConnections to the passwords, gives exit code
// SaidaSemConexao and one connection error.
TEST_F(Inicializacao, FalhaNoBlocoDaSessaoDaErroDeConexao) {
    for (const char* etapa : {"SetNetFileDir", "AddStandardAlias N_ESTOQUE", "Open", "AddPassword",
                              "DropConnections"}) {
        SCOPED_TRACE(etapa);
        falhaEm_ = QString::fromLatin1(etapa);
        registro_.clear();
        const std::size_t antes = roteiro_.Chamadas().size();
        EXPECT_EQ(roda({"--suite", suite_.path()}), SaidaSemConexao);
        ASSERT_EQ(roteiro_.Chamadas().size(), antes + 1);
        EXPECT_EQ(roteiro_.Chamadas().back().tipo, MsErro);
        EXPECT_EQ(roteiro_.Chamadas().back().texto, kMsgConexao);
    }
}

// An unknown TIPO or a non-numeric PORTA fails before the factory is called, so no configuration
// is recorded. Messages pile up across both iterations, which is why back() is checked.
TEST_F(Inicializacao, SecaoBancoMalformadaDaErroDeConexao) {
    for (const QByteArray& banco : {QByteArray("TIPO=ORACLE"), QByteArray("PORTA=cinco")}) {
        ini("[BANCO]\r\n" + banco + "\r\n");
        configuracoes_.clear();
        EXPECT_EQ(roda({"--suite", suite_.path()}), SaidaSemConexao) << banco.constData();
        EXPECT_TRUE(configuracoes_.empty());
        EXPECT_EQ(mensagens(MsErro).back(), kMsgConexao);
    }
}

// A cancelled login ends with SaidaOk and no message. An accepted login returns whatever
// executaPrincipal returns, 7 here. Neither run shows a message, so the empty check after the
// second run covers both.
TEST_F(Inicializacao, LoginCanceladoSaiSemMensagemELoginOkSegueParaAPrincipal) {
    GanchosInicializacao g;
    g.mostraLogin = [] { return false; };
    EXPECT_EQ(roda({"--suite", suite_.path()}, g), SaidaOk);
    EXPECT_TRUE(roteiro_.Chamadas().empty());

    g.mostraLogin = [] { return true; };
    g.executaPrincipal = [] { return 7; };
    EXPECT_EQ(roda({"--suite", suite_.path()}, g), 7);
    EXPECT_TRUE(roteiro_.Chamadas().empty());
}

// The real session of the data layer behind the start-up.
struct DonoSessao {
    std::unique_ptr<db::Sessao> sessao;
};
// DonoSessao is listed as the first base. The db::Sessao is therefore built before SessaoBde takes
// a reference to it, and destroyed only after SessaoBde.
class SessaoPropria : private DonoSessao, public SessaoBde {
public:
    explicit SessaoPropria(const db::ConfiguracaoBanco& c)
        : DonoSessao{std::make_unique<db::Sessao>(c)}, SessaoBde(*sessao) {}
};

class InicializacaoReal : public Inicializacao {
protected:
    // No hooks are passed, and the configuration comes through the options; an empty one gives
    // SQLite. Sessao() is checked before use because a failed run may leave no session.
    int rodaReal(const db::ConfiguracaoBanco& configuracao) {
        OpcoesInicializacao o;
        o.argumentos = {QStringLiteral("--suite"), suite_.path()};
        o.diretorioAplicacao = app_.path();
        o.configuracao = configuracao;
        TInicializacao ini(std::move(o), [](const db::ConfiguracaoBanco& c) {
            return std::make_unique<SessaoPropria>(c);
        });
        const int codigo = ini.Executa();
        if (ini.Sessao()) aliases_ = ini.Sessao()->Aliases();
        if (ini.Sessao()) caminhoVendas_ = ini.Sessao()->AliasPath("N_VENDAS");
        return codigo;
    }
    QStringList aliases_;
    QString caminhoVendas_;
};

// The real session lists the aliases in the order of kAliasesSuite and maps N_VENDAS to
// Sistemas/VENDAS under the suite.
TEST_F(InicializacaoReal, SQLiteRegistraOsAliasesNaOrdem) {
    EXPECT_EQ(rodaReal({}), SaidaOk);
    QStringList nomes;
    for (const auto& a : kAliasesSuite)
        nomes << QString::fromLatin1(a.nome);
    EXPECT_EQ(aliases_, nomes);
    EXPECT_EQ(caminhoVendas_, QDir::toNativeSeparators(suite_.path() + "/Sistemas/VENDAS"));
}

// Port 1 on the local host is expected to refuse the connection. The run must then show only the
// connection error and create no file in either folder.
TEST_F(InicializacaoReal, PostgreSQLInalcancavelNaoGravaNada) {
    db::ConfiguracaoBanco c;
    c.tipo = db::ConfiguracaoBanco::TipoBanco::PostgreSQL;
    c.host = QStringLiteral("127.0.0.1");
    c.porta = QStringLiteral("1");
    c.nome = QStringLiteral("lumo");
    c.usuario = QStringLiteral("lumo");
    EXPECT_EQ(rodaReal(c), SaidaSemConexao);
    EXPECT_EQ(mensagens(MsErro), QStringList{kMsgConexao});
    EXPECT_TRUE(QDir(suite_.path()).isEmpty());
    EXPECT_TRUE(QDir(app_.path()).isEmpty());
}

}  // namespace
}  // namespace lumo
