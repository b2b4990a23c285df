/*
 * Exercises the boleto program's login and permission flow against the demo suite database, once
 * on SQLite and once on PostgreSQL. Each test gets a fresh TControleLogin from the Login fixture.
 * It fills a TTelaLogin the way the screen would: SaiDoUsuario after a badge is typed, then
 * Confirma with a password. It then checks the returned TResultado, the messages shown, the global
 * TSys session, the daily-control, access-log and password tables, and the last-login ini.
 * Password waits and log lines are captured through Silencia, so wrong passwords do not slow the
 * run. The last test drives the real TfrmLogin and TfrmPermissao widgets.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/login/controle_login.h"
#include "app/login/controle_permissao.h"
#include "app/login/frm_login.h"
#include "app/login/frm_permissao.h"
#include "app/shell.h"
#include "app/utilitarios/valida.h"
#include "data/utilitarios/senhas.h"
#include "tests/app/comum_suite.h"

namespace lumo::teste {
namespace {

// Alias of the registration database that every helper query below runs against; inside the SQL
// its tables carry the ":N_CADASTRO:" prefix.
const QString CAD = QStringLiteral("N_CADASTRO");

class Login : public SuiteDemo {
protected:
    // The controller is built only after the base fixture opened the demo database; a skipped
    // engine or a failed base setup leaves login_ null, and gtest then does not run the test body.
    void SetUp() override {
        SuiteDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        login_ = NovoLogin();
    }
    // The controller is destroyed before the base fixture tears the database down, because it was
    // built over dm_.
    void TearDown() override {
        login_.reset();
        SuiteDemo::TearDown();
    }

    // Each controller writes its last-login ini into the test's temporary directory, so no real
    // ini is read or overwritten, and gets the silenced password check; tests call this again to
    // imitate a second program start.
    std::unique_ptr<TControleLogin> NovoLogin() {
        auto l = std::make_unique<TControleLogin>(*dm_);
        l->DiretorioIni = ini_.path();
        Silencia(l->Checa().Conferencia());
        return l;
    }
    // Waits are recorded, not slept; log lines are kept.
    void Silencia(TConferenciaSenha& c) {
        c.Espera = [this](int ms) { esperas_.append(ms); };
        c.Registra = [this](const QString& t) { registros_.append(t); };
    }

    // Imitates typing a badge and leaving the field: SaiDoUsuario pads the code and fills in the
    // name and company choices of the returned screen, e.g. "2" comes back as "0002".
    TTelaLogin Tela(const QString& chapa) {
        TTelaLogin t;
        t.UsuCodigo = chapa;
        login_->SaiDoUsuario(t);
        return t;
    }
    // Reads this program's stored password hash for a badge from SENHA_LUMO, trimmed; an empty
    // result means no hash was made yet.
    QString Hash(const QString& chapa) {
        return Valor(CAD, "select \"Hash\" from \":N_CADASTRO:SENHA_LUMO\" where \"Chapa\" = :c",
                     {{"c", chapa}})
            .toString()
            .trimmed();
    }
    // Adds a user whose Senha column holds only the suite digest of the password, as other
    // programs of the suite store it; nivel, balcao and empresa go into the row as given.
    void InsereUsuario(const QString& chapa, const QString& nivel, const QString& balcao,
                       const QString& senha, const QString& empresa = "0001") {
        Executa(CAD,
                "insert into \":N_CADASTRO:USUARIOS\" (\"Chapa\", \"Nome\", \"Senha\", "
                "\"Nivel de Acesso\", \"Usuario_Balcao\", \"Cod_Empresa\") values (:c, :n, :s, "
                ":l, :b, :e)",
                {{"c", chapa},
                 {"n", "USUARIO " + chapa},
                 {"s", DigestoSenha(senha)},
                 {"l", nivel},
                 {"b", balcao},
                 {"e", empresa}});
    }

    // Temporary directory holding the ini; it is removed together with the fixture.
    QTemporaryDir ini_;
    std::unique_ptr<TControleLogin> login_;
    // Every wait the password check asked for, in milliseconds, in call order.
    QList<int> esperas_;
    QStringList registros_;
};

// A successful operator login, checked in every place it leaves a trace, followed by a second
// start on the same day.
TEST_P(Login, OperadorEntraEPreencheSessaoControleDiarioLogEUltimoLogin) {
    TTelaLogin tela = Tela("2");
    EXPECT_EQ(tela.UsuCodigo, "0002");
    EXPECT_EQ(tela.Usuario, "OPERADOR");
    // An ordinary user with a company of its own is offered only that one, and gets it.
    ASSERT_EQ(tela.EmpresasItens, QStringList{"0001 - LUMO COMERCIO DE TECIDOS LTDA"});
    EXPECT_EQ(tela.EmpresaCodigo, "0001");

    // On failure the collected messages are streamed into the output to explain the refusal.
    ASSERT_EQ(login_->Confirma(tela, "lumo"), TControleLogin::TResultado::Aceito)
        << Mensagens().join(" | ").toStdString();
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_EQ(TSys.Codigo_do_Usuario, "0002");
    EXPECT_EQ(TSys.Codigo_da_Empresa, "0001");
    EXPECT_EQ(TSys.Nivel_Usuario, "U");
    EXPECT_FALSE(TSys.IsSupervisor);
    EXPECT_EQ(TSys.Nome_Usuario, "OPERADOR - LUMO BOLETOS");
    EXPECT_EQ(TSys.Numero_Controle_Dia, "000001");
    EXPECT_TRUE(TSys.Estacao.startsWith("\\\\") && TSys.Estacao.contains("->"));
    EXPECT_EQ(ParametrosDuplic.Codigo_Empresa, "0001");
    // Observacao begins with "Criar: 0002 " (12 characters) followed by the first 6 characters of
    // today's dd.MM.yyyy date, the day and month with their dots, 18 characters in all.
    EXPECT_EQ(Valor(CAD,
                    "select \"Observacao\" from \":N_CADASTRO:CONTRDIA\" where \"Chapa\" = "
                    "'0002'")
                  .toString()
                  .left(18),
              "Criar: 0002 " + QDate::currentDate().toString("dd.MM.yyyy").left(6));
    EXPECT_EQ(Valor(CAD,
                    "select \"Numero_Controle_Dia\" from \":N_CADASTRO:USUARIOS\" where "
                    "\"Chapa\" = '0002'")
                  .toString(),
              "000001");
    EXPECT_EQ(Valor(CAD, "select \"Nome\" from \":N_CADASTRO:LOGNET\" where \"Chapa\" = '0002'")
                  .toString(),
              "OPERADOR - LUMO BOLETOS");
    // The last login is saved in section ULTIMO_LOGIN of the ini in the temporary directory;
    // Inicia below reads it back.
    EXPECT_EQ(LeBalcaoIni(ini_.path(), "ULTIMO_LOGIN", "USUCODIGO"), "0002");
    EXPECT_EQ(LeBalcaoIni(ini_.path(), "ULTIMO_LOGIN", "EMPRESA"), "0001");
    // The login made this program's hash from the demo password and checks it from now on.
    EXPECT_TRUE(ConfereHashSenha(Hash("0002"), "lumo"));

    // The next start offers the last login; a second login of the day reuses its number.
    auto outro = NovoLogin();
    // A new controller with an empty screen: Inicia restores the badge and the name and selects
    // the remembered company at index 0.
    TTelaLogin lembrada;
    outro->Inicia(lembrada);
    EXPECT_EQ(lembrada.UsuCodigo, "0002");
    EXPECT_EQ(lembrada.Usuario, "OPERADOR");
    EXPECT_EQ(lembrada.EmpresaIndice, 0);
    ASSERT_EQ(outro->Confirma(lembrada, "lumo"), TControleLogin::TResultado::Aceito);
    // Still a single CONTRDIA row: the day's control number 000001 is reused and no new one is
    // created.
    EXPECT_EQ(Valor(CAD, "select count(*) from \":N_CADASTRO:CONTRDIA\"").toInt(), 1);
    EXPECT_EQ(TSys.Numero_Controle_Dia, "000001");
    // One access-log row per process, however many attempts it made.
    EXPECT_EQ(Valor(CAD, "select count(*) from \":N_CADASTRO:LOGNET\"").toInt(), 1);
}

// Each refusal case in turn; all collected messages are compared in order at the end.
TEST_P(Login, RecusasComAMensagemDeCadaCaso) {
    InsereUsuario("0003", "U", "N", "abc");
    Executa(CAD,
            "insert into \":N_CADASTRO:EMPRESAS\" (\"Codigo da Empresa\", \"Razao Social "
            "Empresa\") values ('0003', 'SEM PARAMETROS')");

    // Unknown badge: SaiDoUsuario returns false and clears both code and name, so nothing stale
    // stays on the screen.
    TTelaLogin desconhecido;
    desconhecido.UsuCodigo = "77";
    EXPECT_FALSE(login_->SaiDoUsuario(desconhecido));
    EXPECT_TRUE(desconhecido.UsuCodigo.isEmpty() && desconhecido.Usuario.isEmpty());

    // User 0003 was inserted with Usuario_Balcao "N", so leaving the field refuses it.
    TTelaLogin balcao;
    balcao.UsuCodigo = "3";
    EXPECT_FALSE(login_->SaiDoUsuario(balcao));
    // The refused user is not left behind for the password check, right password or not.
    balcao.EmpresaCodigo = "0001";
    balcao.UsuCodigo = "0003";
    EXPECT_EQ(login_->Confirma(balcao, "abc"), TControleLogin::TResultado::FocoSenha);

    // The supervisor is offered every company, including 0003, which was inserted without
    // parameters.
    TTelaLogin supervisor = Tela("1");
    EXPECT_EQ(supervisor.EmpresasValues, (QStringList{"0001", "0002", "0003"}));
    // With no company chosen, Confirma stays on the screen (Fica) with "Informe a Empresa !".
    // Choosing index 2, which is company 0003, stays again with the no-parameters message.
    supervisor.EmpresaCodigo.clear();
    EXPECT_EQ(login_->Confirma(supervisor, "super"), TControleLogin::TResultado::Fica);
    login_->EmpresaEscolhida(supervisor, 2);
    EXPECT_EQ(login_->Confirma(supervisor, "super"), TControleLogin::TResultado::Fica);

    EXPECT_EQ(Mensagens(),
              (QStringList{"Usuário não cadastrado no sistema !",
                           "Usuário não autorizado no \"Venda Balcão\" !", "Senha Inválida",
                           "Informe a Empresa !",
                           "Não foram encontrados parametros para essa empresa, \r\rEntre em "
                           "contato com o supervisor do sistema\r para solucionar o problema !"}));
    // Nothing of a refused login reached the session, the daily control or the access log.
    EXPECT_TRUE(TSys.Codigo_do_Usuario.isEmpty());
    EXPECT_EQ(Valor(CAD, "select count(*) from \":N_CADASTRO:CONTRDIA\"").toInt(), 0);
    EXPECT_EQ(Valor(CAD, "select count(*) from \":N_CADASTRO:LOGNET\"").toInt(), 0);
    // After a success in the same process, a refused attempt still refreshes the session's row.
    TTelaLogin operador = Tela("0002");
    ASSERT_EQ(login_->Confirma(operador, "lumo"), TControleLogin::TResultado::Aceito);
    EXPECT_EQ(login_->Confirma(operador, "errada"), TControleLogin::TResultado::FocoSenha);
    // LOGNET still holds one row, and the session name kept by the earlier success is unchanged.
    EXPECT_EQ(Valor(CAD, "select count(*) from \":N_CADASTRO:LOGNET\"").toInt(), 1);
    EXPECT_EQ(TSys.Nome_Usuario, "OPERADOR - LUMO BOLETOS");
}

// Three wrong passwords: each waits twice as long as the previous one, starting at 1000 ms, and
// logs a line naming the badge and the attempt ordinal, the third with "3ª". The Falhas column
// counts them, and the right password resets it to 0.
TEST_P(Login, SenhasErradasEsperamCadaVezMaisEFicamRegistradas) {
    TTelaLogin tela = Tela("0002");
    EXPECT_EQ(login_->Confirma(tela, "errada"), TControleLogin::TResultado::FocoSenha);
    EXPECT_EQ(login_->Confirma(tela, "outra"), TControleLogin::TResultado::FocoSenha);
    EXPECT_EQ(login_->Confirma(tela, "mais"), TControleLogin::TResultado::FocoSenha);
    EXPECT_EQ(esperas_, (QList<int>{1000, 2000, 4000}));
    ASSERT_EQ(registros_.size(), 3);
    EXPECT_TRUE(registros_[2].contains("0002") && registros_[2].contains("3ª"));
    EXPECT_EQ(Valor(CAD,
                    "select \"Falhas\" from \":N_CADASTRO:SENHA_LUMO\" where \"Chapa\" = "
                    "'0002'")
                  .toInt(),
              3);
    ASSERT_EQ(login_->Confirma(tela, "lumo"), TControleLogin::TResultado::Aceito);
    EXPECT_EQ(Valor(CAD,
                    "select \"Falhas\" from \":N_CADASTRO:SENHA_LUMO\" where \"Chapa\" = "
                    "'0002'")
                  .toInt(),
              0);
    // EsperaMs(20) is 30000 ms, not the 1000·2^19 ms that doubling the sequence above would reach.
    EXPECT_EQ(TConferenciaSenha::EsperaMs(20), 30000);
}

// For a user with a hash, the hash decides; the suite digest still matters for a user without a
// hash and when another program changed the digest.
TEST_P(Login, HashForteDecideDigestoAntigoEAtualizadoEOutroProgramaTrocaASenha) {
    // "ntmo" shares the suite digest of "lumo": with this program's hash it no longer opens.
    ASSERT_EQ(DigestoSenha("ntmo"), DigestoSenha("lumo"));
    TTelaLogin tela = Tela("0002");
    EXPECT_EQ(login_->Confirma(tela, "ntmo"), TControleLogin::TResultado::FocoSenha);

    // A user that only has the suite digest enters with it and gets a hash.
    InsereUsuario("0004", "U", "S", "velha");
    // The new user has only the digest, so no hash exists before its first login.
    EXPECT_TRUE(Hash("0004").isEmpty());
    TTelaLogin antigo = Tela("4");
    ASSERT_EQ(login_->Confirma(antigo, "velha"), TControleLogin::TResultado::Aceito);
    EXPECT_TRUE(ConfereHashSenha(Hash("0004"), "velha"));

    // Another program of the suite changes the password (the digest changes): the new one works.
    Executa(CAD, "update \":N_CADASTRO:USUARIOS\" set \"Senha\" = :s where \"Chapa\" = '0004'",
            {{"s", DigestoSenha("nova")}});
    TTelaLogin trocada = Tela("4");
    // The old password still matches the stored hash but is refused because the digest changed;
    // the new password is accepted and the hash is rebuilt from it.
    EXPECT_EQ(login_->Confirma(trocada, "velha"), TControleLogin::TResultado::FocoSenha);
    ASSERT_EQ(login_->Confirma(trocada, "nova"), TControleLogin::TResultado::Aceito);
    EXPECT_TRUE(ConfereHashSenha(Hash("0004"), "nova"));
}

TEST_P(Login, SuiteSemATabelaDeSenhasGanhaATabelaNoPrimeiroLogin) {
    // The session is told of the DDL before the login runs; the login then creates the table and
    // stores the hash as usual.
    Executa(CAD, "drop table \":N_CADASTRO:SENHA_LUMO\"");
    sessao_->DepoisDeDDL();
    TTelaLogin tela = Tela("0002");
    ASSERT_EQ(login_->Confirma(tela, "lumo"), TControleLogin::TResultado::Aceito)
        << Mensagens().join(" | ").toStdString();
    EXPECT_TRUE(ConfereHashSenha(Hash("0002"), "lumo"));
}

// A second session holds USUARIOS row 0002 in edit. With EsperaUsuarioMs shortened to 300 ms, the
// login gives up with FocoSenha and an "em uso" message, and no CONTRDIA row is written.
TEST_P(Login, UsuarioPresoEmOutraEstacaoNaoDeixaControleDiarioPelaMetade) {
    auto outra = ambiente_->AbreSessao();
    db::Tabela usuarios(*outra, CAD, "USUARIOS.DB");
    usuarios.Open();
    ASSERT_TRUE(usuarios.Locate("Chapa", {"0002"}));
    usuarios.Edit();
    login_->Checa().EsperaUsuarioMs = 300;
    TTelaLogin tela = Tela("0002");
    EXPECT_EQ(login_->Confirma(tela, "lumo"), TControleLogin::TResultado::FocoSenha);
    ASSERT_FALSE(Mensagens().isEmpty());
    EXPECT_TRUE(Mensagens().last().startsWith("O cadastro do usuário 0002 está em uso"));
    EXPECT_EQ(Valor(CAD, "select count(*) from \":N_CADASTRO:CONTRDIA\"").toInt(), 0);
    // Cancel releases the row before the other session closes.
    usuarios.Cancel();
    outra->Close();
}

// With the session closed, leaving the badge field returns false and shows exactly one error
// message instead of failing the process.
TEST_P(Login, BancoFechadoMostraOErroSemQuebrar) {
    sessao_->Close();
    TTelaLogin tela;
    tela.UsuCodigo = "0002";
    EXPECT_FALSE(login_->SaiDoUsuario(tela));
    EXPECT_EQ(Mensagens().size(), 1);
}

// Only a supervisor is granted. Each case checks which field receives the mark and its text;
// badges are taken exactly as typed, without padding.
TEST_P(Login, PermissaoSoParaSupervisor) {
    TControlePermissao permissao(*sessao_);
    Silencia(permissao.Conferencia());
    using C = TControlePermissao::TCampo;
    struct Caso {
        const char* usuario;
        const char* senha;
        bool concedida;
        C campo;
        const char* marca;
    } casos[] = {
        {"", "x", false, C::Usuario, "Informe o código do usuário"},
        {"0001", "", false, C::Senha, "Informe a senha"},
        {"0001", "super", true, C::Nenhum, ""},
        // exactly as typed: "1" is no badge
        {"1", "super", false, C::Usuario, "Usuário ou senha inválido(s)"},
        {"0001", "errada", false, C::Usuario, "Usuário ou senha inválido(s)"},
        {"0002", "lumo", false, C::Usuario, "Usuário sem permissão"},
    };
    for (const Caso& c : casos) {
        const auto r = permissao.Confere(c.usuario, c.senha);
        EXPECT_EQ(r.Concedida, c.concedida) << c.usuario << "/" << c.senha;
        EXPECT_EQ(r.Campo, c.campo) << c.usuario << "/" << c.senha;
        EXPECT_EQ(r.Marca, QString::fromUtf8(c.marca)) << c.usuario << "/" << c.senha;
    }
    // Empty fields only mark their field: the messages shown are just the three refusals of
    // complete entries.
    EXPECT_EQ(Mensagens(),
              (QStringList{"Usuário ou senha inválido(s)", "Usuário ou senha inválido(s)",
                           "O Usuário 0002 - OPERADOR\r\nNão tem permissão para "
                           "essa rotina"}));
    // An unknown badge and a wrong password are slowed down and logged alike.
    EXPECT_EQ(esperas_, (QList<int>{1000, 1000}));
    // One log line for each of the two slowed refusals.
    EXPECT_EQ(registros_.size(), 2);
    // The session is not touched.
    EXPECT_TRUE(TSys.Codigo_do_Usuario.isEmpty());
}

// Drives the real windows: setting text and moving focus triggers the same filling as
// SaiDoUsuario, and clicking OK accepts the dialog.
TEST_P(Login, JanelasDeLoginEPermissao) {
    TfrmLogin login(*dm_, nullptr);
    login.Controle().DiretorioIni = ini_.path();
    Silencia(login.Controle().Checa().Conferencia());
    login.show();
    login.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(login.windowTitle(), "Login do Sistema");
    // Focus goes to the code field first, so that moving it to the password field fires the leave
    // handling that pads "2" to "0002".
    login.cxedt_UsuCodigo->setFocus();
    login.cxedt_UsuCodigo->setText("2");
    login.cxedt_Senha->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(login.cxedt_UsuCodigo->text(), "0002");
    EXPECT_EQ(login.cxedt_Usuario->text(), "OPERADOR");
    EXPECT_EQ(login.cxedt_Empresa_Codigo->text(), "0001");
    login.cxedt_Senha->setText("lumo");
    Captura(login, "login");
    login.cxbtn_Ok->click();
    EXPECT_EQ(login.result(), QDialog::Accepted) << Mensagens().join(" | ").toStdString();

    // The permission dialog keeps a refusal as a mark on its validator and stays open, then
    // accepts the supervisor.
    TfrmPermissao permissao(nullptr, *sessao_);
    Silencia(permissao.Controle().Conferencia());
    permissao.show();
    permissao.edtUsuario->setText("0002");
    permissao.edtSenha->setText("lumo");
    permissao.cxBtnOk->click();
    EXPECT_NE(permissao.result(), QDialog::Accepted);
    ASSERT_EQ(permissao.Valida()->Marcas().size(), 1);
    EXPECT_EQ(permissao.Valida()->Marcas()[0].mensagem, "Usuário sem permissão");
    Captura(permissao, "permissao");
    permissao.edtUsuario->setText("0001");
    permissao.edtSenha->setText("super");
    permissao.cxBtnOk->click();
    EXPECT_EQ(permissao.result(), QDialog::Accepted);
}

// Every test above runs once for each database engine, named by NomeParametro.
INSTANTIATE_TEST_SUITE_P(Motores, Login,
                         ::testing::Values(db::Motor::SQLite, db::Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::teste
