/*
 * Tests TDados, which runs statements against a database alias of a session and reports failures
 * through the message presenter. GetMax returns the next number for a table column and checks the
 * names against the catalogue before touching the database. GetDados opens the query, or reports
 * the error and returns it closed. SetComando executes with optional named parameters, retrying
 * with a pause and showing only the last error. Each test runs on SQLite and PostgreSQL with a
 * fresh schema, and the fixture records messages instead of showing them.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include "app/apresentadores.h"
#include "app/utilitarios/dados.h"
#include "data/comum/ambiente_banco.h"
#include "data/db/catalogo.h"
#include "data/schema/ddl.h"

namespace lumo {
namespace {

using namespace std::chrono_literals;

class TDadosTeste : public teste::TesteBanco {
protected:
    void SetUp() override {
        teste::TesteBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CriaSchema(*sessao_);
    }

    bool InsereControle(const QString& numero, const QString& nome) {
        // Inserts with bound parameters and no pause between retries, and returns whether the
        // insert succeeded.
        return TDados::SetComando(
            tdCADASTRO,
            QStringLiteral("insert into ContrDia (\"Numero_Controle_Dia\", "
                           "\"Nome\") values (:aNumero, :aNome)"),
            {{QStringLiteral("aNumero"), numero}, {QStringLiteral("aNome"), nome}}, *sessao_, 0ms);
    }

    // Counts the rows through TDados, so a test can show that a failed call changed nothing.
    int ContaControles() {
        TDados dados(tdCADASTRO, QStringLiteral("select count(*) from ContrDia"), *sessao_);
        return dados.GetDados().Fields().at(0).AsInteger();
    }

    ApresentadorRoteiro roteiro_;
    TrocaApresentador troca_{roteiro_};
};

TEST_P(TDadosTeste, GetMaxDaUmNaTabelaVaziaEDepoisOMaiorMaisUm) {
    // An empty table gives "1".
    EXPECT_EQ(TDados::GetMax(tdCADASTRO, "ContrDia", "Numero_Controle_Dia", *sessao_), "1");
    ASSERT_TRUE(InsereControle("000012", "ANA"));
    ASSERT_TRUE(InsereControle("000007", "BIA"));
    // The maximum of 000012 and 000007 is 12, and 12 + 1 gives "13" without leading zeros.
    EXPECT_EQ(TDados::GetMax(tdCADASTRO, "ContrDia", "Numero_Controle_Dia", *sessao_), "13");
    // The older enumeration names the same alias; names are matched case-insensitively.
    EXPECT_EQ(TDados::GetMax(TPathDirBDE::N_CADASTRO, "CONTRDIA", "numero_controle_dia", *sessao_),
              "13");
    EXPECT_TRUE(roteiro_.Chamadas().empty());
}

TEST_P(TDadosTeste, GetMaxRecusaNomesForaDoCatalogoSemTocarNoBanco) {
    ASSERT_TRUE(InsereControle("000001", "ANA"));
    const struct {
        const char* tabela;
        const char* campo;
    } casos[] = {
        {"ContrDia; delete from ContrDia", "Numero_Controle_Dia"},
        {"ContrDia", "Numero_Controle_Dia\") FROM ContrDia; delete from ContrDia; --"},
        {"\":N_CADASTRO:ContrDia\"", "Numero_Controle_Dia"},
        {"ContrDia Where 1=0 --", "Numero_Controle_Dia"},
        {"Inexistente", "Numero_Controle_Dia"},
        {"ContrDia", "Campo Inexistente"},
        {"", ""},
        // Known names whose maximum is not a number.
        {"ContrDia", "Nome"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabela + std::string(" / ") + c.campo);
        // The recorder is reset so that each case is checked for exactly one message.
        roteiro_ = ApresentadorRoteiro{};
        EXPECT_EQ(TDados::GetMax(tdCADASTRO, c.tabela, c.campo, *sessao_), "");
        ASSERT_EQ(roteiro_.Chamadas().size(), 1u);
        EXPECT_EQ(roteiro_.Chamadas()[0].texto, "Não foi possível realizar a pesquisa");
        EXPECT_EQ(roteiro_.Chamadas()[0].tipo, MsErro);
    }
    // Only the first row remains, so none of the statements carried in the names ran.
    EXPECT_EQ(ContaControles(), 1);
}

TEST_P(TDadosTeste, GetMaxQueNaoAbreMostraOErroDaConsultaEDepoisODaPesquisa) {
    // Dropped behind the catalogue's back after a first read: the names still pass, the
    // statement fails.
    ASSERT_EQ(TDados::GetMax(tdCADASTRO, "ContrDia", "Numero_Controle_Dia", *sessao_), "1");
    // The catalogue maps the alias and logical name to the stored table name, which the dialect
    // then qualifies for the raw drop.
    const QString real = *sessao_->catalogo().TabelaReal("N_CADASTRO", "ContrDia");
    QSqlQuery q(sessao_->Conexao());
    ASSERT_TRUE(q.exec("drop table " + sessao_->dialeto().QualificaTabela("N_CADASTRO", real)))
        << q.lastError().text().toStdString();
    // The catalogue still lists the table, so the names pass and the statement fails, which yields
    // the query error first and then the search error.
    EXPECT_EQ(TDados::GetMax(tdCADASTRO, "ContrDia", "Numero_Controle_Dia", *sessao_), "");
    ASSERT_EQ(roteiro_.Chamadas().size(), 2u);
    EXPECT_TRUE(roteiro_.Chamadas()[0].texto.startsWith("Não foi possível carregar a Query\r\n"));
    EXPECT_EQ(roteiro_.Chamadas()[1].texto, "Não foi possível realizar a pesquisa");
}

TEST_P(TDadosTeste, GetDadosAbreOuMostraOErroEDevolveAConsultaFechada) {
    ASSERT_TRUE(InsereControle("000001", "ANA"));
    // Built with the older enumeration, whose alias DataBaseName reports as N_CADASTRO.
    TDados boa(TPathDirBDE::N_CADASTRO,
               QStringLiteral("select \"Nome\" from ContrDia where \"Numero_Controle_Dia\" = "
                              "'000001'"),
               *sessao_);
    db::Consulta& qry = boa.GetDados();
    ASSERT_TRUE(qry.Active());
    EXPECT_EQ(qry.FieldByName("Nome").AsString(), "ANA");
    EXPECT_EQ(boa.DataBaseName(), "N_CADASTRO");

    TDados ruim(tdCTAREC, QStringLiteral("select * from TabelaQueNaoExiste"), *sessao_);
    // Even on failure GetDados returns the member Qry itself, so a caller has to check Active()
    // before reading fields.
    EXPECT_EQ(&ruim.GetDados(), &ruim.Qry);
    EXPECT_FALSE(ruim.Qry.Active());
    ASSERT_EQ(roteiro_.Chamadas().size(), 1u);
    const QString texto = roteiro_.Chamadas()[0].texto;
    EXPECT_TRUE(texto.startsWith("Não foi possível carregar a Query\r\n")) << texto.toStdString();
    // The message carries the error detail after the prefix.
    EXPECT_GT(texto.size(), QStringLiteral("Não foi possível carregar a Query\r\n").size());
    EXPECT_EQ(roteiro_.Chamadas()[0].tipo, MsErro);
}

TEST_P(TDadosTeste, SetComandoTentaCincoVezesEMostraOUltimoErroUmaVez) {
    QElapsedTimer relogio;
    relogio.start();
    // The unknown table fails on every attempt, with 30ms as the pause between attempts.
    EXPECT_FALSE(TDados::SetComando(tdCADASTRO, QStringLiteral("delete from TabelaQueNaoExiste"),
                                    *sessao_, 30ms));
    // Four pauses lie between five attempts.
    EXPECT_GE(relogio.elapsed(), 4 * 30);
    // Only one message is shown, for the last failure.
    ASSERT_EQ(roteiro_.Chamadas().size(), 1u);
    const QString texto = roteiro_.Chamadas()[0].texto;
    EXPECT_TRUE(texto.startsWith("Não foi possível executar a Query\r\n")) << texto.toStdString();
    EXPECT_GT(texto.size(), QStringLiteral("Não foi possível executar a Query\r\n").size());
}

TEST_P(TDadosTeste, SetComandoComParametrosGuardaOTextoComoValor) {
    // A value shaped like SQL is stored as plain text, because it is bound as a parameter.
    const QString hostil = QStringLiteral("X'); delete from ContrDia; --");
    ASSERT_TRUE(InsereControle("000001", "ANA"));
    ASSERT_TRUE(InsereControle("000002", hostil));
    // Both rows exist, so the hostile value did not end the insert statement early.
    EXPECT_EQ(ContaControles(), 2);
    TDados dados(tdCADASTRO,
                 QStringLiteral("select \"Nome\" from ContrDia where \"Numero_Controle_Dia\" = "
                                ":pNumero"),
                 *sessao_);
    // The parameter is set on Qry before GetDados opens it.
    dados.Qry.ParamByName("pNumero").SetAsString("000002");
    EXPECT_EQ(dados.GetDados().FieldByName("Nome").AsString(), hostil);

    // A parameter the statement lacks fails at once, with one message.
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_FALSE(TDados::SetComando(tdCADASTRO, QStringLiteral("delete from ContrDia"),
                                    {{QStringLiteral("pNada"), 1}}, *sessao_));
    // Without retries the call returns well under a second after it fails.
    EXPECT_LT(relogio.elapsed(), 1000);
    ASSERT_EQ(roteiro_.Chamadas().size(), 1u);
    EXPECT_TRUE(roteiro_.Chamadas()[0].texto.startsWith("Não foi possível executar a Query\r\n"));
    // The failed delete removed nothing.
    EXPECT_EQ(ContaControles(), 2);
}

INSTANTIATE_TEST_SUITE_P(Motores, TDadosTeste,
                         ::testing::Values(db::Motor::SQLite, db::Motor::PostgreSQL),
                         teste::NomeParametro);

}  // namespace
}  // namespace lumo
