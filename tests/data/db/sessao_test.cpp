/*
 * Tests Sessao by itself (alias registration and lookup, the default session taking its engine
 * late, failures on open) and, through BancoTeste on both engines, an alias added to a session
 * already open.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "banco_teste.h"
#include "data/db/erros.h"
#include "data/db/query.h"
#include "data/db/sessao.h"

namespace lumo::db::teste {
namespace {

TEST(Sessao, AliasesNaOrdemDeRegistroComPastaEDriver) {
    QTemporaryDir pasta;
    Sessao s;
    // Dropping connections and closing a session never opened must not throw before setup begins.
    s.DropConnections();
    s.Close();
    s.SetConfigModeSessionOnly();
    s.SetNetFileDir(pasta.path());
    const QStringList nomes = {"N_VENDAS",  "N_CADASTRO", "N_CTACOR",  "N_CTAREC", "N_CTAPAG",
                               "N_ESTOQUE", "N_ICMS_IPI", "N_CHEQREC", "N_COMPRAS"};
    for (const QString& n : nomes)
        s.AddStandardAlias(n, pasta.filePath("Sistemas/" + n.mid(2)), "PARADOX");
    s.Open();
    s.AddPassword("senha-de-tabela");
    EXPECT_TRUE(s.IsOpen());
    // Aliases keeps registration order, not sorted order.
    EXPECT_EQ(s.Aliases(), nomes);
    // Alias lookup ignores case: n_ctarec finds N_CTAREC.
    EXPECT_EQ(s.AliasPath("n_ctarec"), pasta.filePath("Sistemas/CTAREC"));
    EXPECT_EQ(s.AliasDriver("N_CTAREC"), "PARADOX");
    // A default-constructed Sessao uses SQLite.
    EXPECT_EQ(s.Backend(), ConfiguracaoBanco::TipoBanco::SQLite);
    // Every alias is reachable: its folder and database file exist.
    for (const QString& n : nomes)
        EXPECT_TRUE(QFile::exists(pasta.filePath("Sistemas/" + n.mid(2) + "/lumo.sqlite")))
            << n.toStdString();
    EXPECT_TRUE(s.DescricaoAlias("N_CTAREC").contains("lumo.sqlite"));

    // A name already registered is refused, as is one with quote and semicolon characters.
    EXPECT_THROW(s.AddStandardAlias("N_VENDAS", pasta.path(), "PARADOX"), ErroBanco);
    EXPECT_THROW(s.AddStandardAlias("N\"; DROP", pasta.path(), "PARADOX"), ErroBanco);
    s.Close();
    EXPECT_FALSE(s.IsOpen());
    // Closing keeps the registered aliases.
    EXPECT_EQ(s.Aliases(), nomes);
}

// The data module takes its reference to the application's session before the start-up has
// read which engine to use.
TEST(Sessao, PadraoAindaFechadaAceitaAConfiguracaoLidaDepois) {
    // Padrao hands out the same object every time; ConfiguraPadrao changes its engine in place
    // while it is closed.
    Sessao& padrao = Sessao::Padrao();
    ASSERT_FALSE(padrao.IsOpen());
    ConfiguracaoBanco postgres;
    postgres.tipo = Motor::PostgreSQL;
    Sessao::ConfiguraPadrao(postgres);
    EXPECT_EQ(&Sessao::Padrao(), &padrao);
    EXPECT_EQ(padrao.Backend(), Motor::PostgreSQL);
    // Restores the default configuration so later tests in the process see SQLite again.
    Sessao::ConfiguraPadrao(ConfiguracaoBanco{});
    EXPECT_EQ(padrao.Backend(), Motor::SQLite);
}

TEST(Sessao, FalhaAoAbrirLevaAMensagemDoMotor) {
    QTemporaryDir pasta;
    // A plain file where the alias folder's parent should be, so the folder cannot be made and
    // Open must fail.
    QFile arquivo(pasta.filePath("arquivo"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    Sessao s;
    s.AddStandardAlias("N_CTAREC", pasta.filePath("arquivo/CTAREC"), "PARADOX");
    EXPECT_THROW(s.Open(), ErroBanco);
    EXPECT_FALSE(s.IsOpen());

    ConfiguracaoBanco pg;
    pg.tipo = ConfiguracaoBanco::TipoBanco::PostgreSQL;
    pg.host = "127.0.0.1";
    // A local address and a port with no server, so connecting fails and Open throws with the
    // engine's message.
    pg.porta = "1";
    Sessao semServidor(pg);
    try {
        semServidor.Open();
        ADD_FAILURE() << "abriu sem servidor";
    } catch (const ErroBanco& e) {
        EXPECT_FALSE(e.Mensagem().isEmpty());
    }
    EXPECT_FALSE(semServidor.IsOpen());
}

using SessaoNosMotores = BancoTeste;

// The alias is added after Open, and tables can be created and read through it at once.
TEST_P(SessaoNosMotores, AliasIncluidoComASessaoAbertaJaAlcancaSuasTabelas) {
    QTemporaryDir pasta;
    sessao_->AddStandardAlias("N_ESTOQUE", pasta.filePath("ESTOQUE"), "PARADOX");
    Executa(*sessao_, {"create table \":N_ESTOQUE:Produto\" (\"Codigo\" varchar(6) primary key)",
                       "insert into \":N_ESTOQUE:Produto\" values ('P1')"});
    Consulta q(*sessao_, "N_ESTOQUE");
    q.Add("select Produto.\"Codigo\" from \":N_ESTOQUE:PRODUTO\"");
    q.Open();
    // The lowercase field name finds Codigo.
    EXPECT_EQ(q.FieldByName("codigo").AsString(), "P1");
}

INSTANTIATE_TEST_SUITE_P(Motores, SessaoNosMotores,
                         ::testing::Values(Motor::SQLite, Motor::PostgreSQL), NomeParametro);

}  // namespace
}  // namespace lumo::db::teste
