/*
 * Checks code generation in four areas: the alphanumeric successor rule, the ordering that puts
 * numeric codes before lettered ones, entry numbers drawn from tables, and party codes drawn from
 * a configured interval. IncrementaCodigo and the Eh_ comparisons are tested on their own. The
 * Geradores fixture runs against each engine and seeds rows through raw insert statements. It also
 * routes data warnings into an in-memory log so that tests can check them. The generators read
 * both the stored codes and their own earlier reservations, so the order of inserts and calls in
 * each test determines the expected value.
 */
#include <gtest/gtest.h>

#include "data/dao/log_dados.h"
#include "data/geradores/cod_lancto.h"
#include "data/geradores/gera_codigo.h"
#include "data/geradores/sequencia_codigo.h"
#include "tests/data/dao/ambiente_dados.h"
#include "tests/data/dao/log_memoria.h"

namespace lumo::teste {
namespace {

TEST(SequenciaCodigo, Successors) {
    struct Caso {
        const char* codigo;
        int largura;
        const char* sucessor;
    };
    // After the all-nines numeric code the sequence moves to a letter prefix followed by zeros
    // (9999 gives A000). The letter advances when its digits overflow (A999 gives B000). Z with
    // all nines has no successor and gives an empty string. A shorter input is padded to the
    // width, so "12" at width 6 becomes "000013".
    for (const Caso& c :
         {Caso{"0041", 4, "0042"}, Caso{"000041", 6, "000042"}, Caso{"9999", 4, "A000"},
          Caso{"999999", 6, "A00000"}, Caso{"A009", 4, "A010"}, Caso{"A00009", 6, "A00010"},
          Caso{"A999", 4, "B000"}, Caso{"C99999", 6, "D00000"}, Caso{"Z999", 4, ""},
          Caso{"Z99999", 6, ""}, Caso{"12", 6, "000013"}})
        EXPECT_EQ(IncrementaCodigo(QLatin1String(c.codigo), 1, c.largura),
                  QLatin1String(c.sucessor))
            << c.codigo;
}

TEST(SequenciaCodigo, OrderPutsNumbersBeforeLetters) {
    // Any all-numeric code sorts below any code that starts with a letter.
    EXPECT_TRUE(TGeraCodigo::Eh_Menor("9999", "A000"));
    EXPECT_TRUE(TGeraCodigo::Eh_Maior("A000", "9999"));
    EXPECT_FALSE(TGeraCodigo::Eh_Maior("0005", "A000"));
    EXPECT_TRUE(TGeraCodigo::Eh_Menor("0099", "0100"));
    EXPECT_TRUE(TGeraCodigo::Eh_Menor("A999", "B000"));
    EXPECT_TRUE(TGeraCodigo::Eh_Menor_Igual("0100", "0100"));
    EXPECT_TRUE(TGeraCodigo::Eh_Maior_Igual("B001", "B000"));
    EXPECT_TRUE(TCodLancto::Eh_Menor("999999", "A00000"));
    EXPECT_TRUE(TCodLancto::Eh_Maior("A00010", "A00009"));  // by value, not by text alone
    // Letter detection ignores case, so "a00001" counts as starting with a letter.
    EXPECT_TRUE(TCodLancto::Eh_Letra("a00001"));
    EXPECT_FALSE(TCodLancto::Eh_Letra("100001"));
    EXPECT_TRUE(TCodLancto::Eh_Numero("100001"));
}

class Geradores : public DadosTeste {
protected:
    // Every table that the tests below insert into or draw numbers from is listed in this override
    // of DadosTeste.
    QStringList Tabelas() const override {
        return {"DUPLIC", "CEDENTE", "P_DEST", "DESTINAT", "MOVCONT"};
    }
    void SetUp() override {
        DadosTeste::SetUp();
        // Installs log_ as the default data log so that warnings land in log_.avisos.
        DefineLogDadosPadrao(&log_);
    }
    void TearDown() override {
        // Clears the default before the fixture and its log_ are destroyed, so nothing keeps
        // pointing at a destroyed log.
        DefineLogDadosPadrao(nullptr);
        DadosTeste::TearDown();
    }
    // valor goes into the SQL exactly as given. Text values therefore carry their own quotes, and
    // integers such as Id_Cedente go in bare.
    void Insere(const QString& tabela, const QString& coluna, const QString& valor) {
        Executa(*sessao_,
                QStringLiteral("insert into %1 (\"%2\") values (%3)").arg(tabela, coluna, valor));
    }
    void Destinatarios(const QStringList& codigos) {
        for (const QString& c : codigos)
            Insere("\":N_CADASTRO:DESTINAT\"", "Codigo", "'" + c + "'");
    }
    void Parametros(const QString& reutiliza, const QString& inicio, const QString& fim) {
        Executa(*sessao_,
                QStringLiteral("insert into \":N_CADASTRO:P_DEST\" (\"Reutiliza_Cod\", "
                               "\"Cliente_Inicial\", \"Cliente_Final\") values ('%1', '%2', '%3')")
                    .arg(reutiliza, inicio, fim));
    }
    LogMemoria log_;
};

TEST_P(Geradores, EntryNumbersFollowTheGreatestStoredValue) {
    // A table with no rows starts at 000001.
    EXPECT_EQ(TCodLancto::Proximo_Codigo_Lanc("Duplic", *sessao_), "000001");
    Insere("\":N_CTACOR:MovCont\"", "Numero do Lancamento", "'000041'");
    Insere("\":N_CTACOR:MovCont\"", "Numero do Lancamento", "'000007'");
    // The greatest stored value wins, not the last one inserted: 41 beats 7, giving 42.
    EXPECT_EQ(TCodLancto::Proximo_Codigo_Lanc("MovCont", *sessao_), "000042");
    // Any other routine numbers MovCont; 42 is reserved, so the next one follows it.
    EXPECT_EQ(TCodLancto::Proximo_Codigo_Lanc("movcont", *sessao_), "000043");
    Insere("\":N_CTACOR:MovCont\"", "Numero do Lancamento", "'000050'");
    // The stored 50 is past the reserved 43, so the next number follows the table.
    EXPECT_EQ(TCodLancto::Proximo_Codigo_Lanc("MovCont", *sessao_), "000051");

    Insere("\":N_CTAREC:Duplic\"", "Numero do Lancamento", "'999999'");
    // Past 999999 the six-character sequence continues at A00000, the same rule that
    // IncrementaCodigo follows.
    EXPECT_EQ(TCodLancto::Proximo_Codigo_Lanc("Duplic", *sessao_), "A00000");
    Insere("\":N_CTAREC:CEDENTE\"", "Id_Cedente", "12");
    // The key column holds integers: 12 is incremented and formatted to six digits.
    EXPECT_EQ(TCodLancto::Proximo_Codigo_Lanc("Cedente", *sessao_), "000013");
    EXPECT_TRUE(log_.avisos.isEmpty());
}

// A block reserved and only partly stored stays with its station: the next block starts past
// it, not after the greatest stored number.
TEST_P(Geradores, BlocksStartPastTheLastReservation) {
    const QStringList primeiro = TCodLancto::Proximos_Codigos_Lanc("MovCont", 10, *sessao_);
    ASSERT_EQ(primeiro.size(), 10);
    EXPECT_EQ(primeiro.first(), "000001");
    for (const QString& n : primeiro.mid(0, 4))
        Insere("\":N_CTACOR:MovCont\"", "Numero do Lancamento", "'" + n + "'");
    const QStringList segundo = TCodLancto::Proximos_Codigos_Lanc("MovCont", 10, *sessao_);
    ASSERT_EQ(segundo.size(), 10);
    // Only four of the first ten were stored, but numbering resumes after 000010, the end of the
    // reserved block.
    EXPECT_EQ(segundo.first(), "000011");
    EXPECT_EQ(segundo.last(), "000020");
    // The table ahead of the reservation: the block follows the table.
    Insere("\":N_CTACOR:MovCont\"", "Numero do Lancamento", "'000040'");
    // The stored 40 is ahead of the reservation's end at 20, so the block starts at 41.
    EXPECT_EQ(TCodLancto::Proximos_Codigos_Lanc("MovCont", 3, *sessao_),
              QStringList({"000041", "000042", "000043"}));
}

TEST_P(Geradores, ExhaustedEntryNumbersWarnAndGiveNothing) {
    Insere("\":N_CTAREC:Duplic\"", "Numero do Lancamento", "'Z99999'");
    // Z99999 has no successor, so the result is empty and exactly one warning is logged.
    EXPECT_EQ(TCodLancto::Proximo_Codigo_Lanc("Duplic", *sessao_), "");
    EXPECT_EQ(log_.avisos, QStringList{"Fim dos códigos disponíveis!"});
}

TEST_P(Geradores, PartyCodesReuseTheFirstFreeCodeOfTheInterval) {
    Parametros("S", "0001", "0100");
    Destinatarios({"0001", "0002", "0004"});
    // With reuse set to "S", the result is the first code in 0001 to 0100 that no DESTINAT row
    // holds, which is 0003.
    EXPECT_EQ(TGeraCodigo::Proximo_Codigo(TTipoPessoaCodigo::pcCliente, *sessao_), "0003");
    // Suppliers have no interval of their own: it stays "0000" to "0001", and "0000" is free.
    EXPECT_EQ(TGeraCodigo::Proximo_Codigo(TTipoPessoaCodigo::pcFornecedor, *sessao_), "0000");
    EXPECT_TRUE(log_.avisos.isEmpty());
}

TEST_P(Geradores, PartyCodesWithAFullIntervalWarn) {
    Parametros("S", "0001", "0100");
    QStringList todos;
    for (int i = 1; i <= 100; ++i)
        todos << QString::number(i).rightJustified(4, '0');
    Destinatarios(todos);
    // All 100 codes of the interval are taken, so "0000" comes back along with the warning.
    EXPECT_EQ(TGeraCodigo::Proximo_Codigo(TTipoPessoaCodigo::pcCliente, *sessao_), "0000");
    EXPECT_EQ(log_.avisos, QStringList{"Fim dos códigos disponíveis!"});
}

TEST_P(Geradores, PartyCodesWithoutReuseFollowTheLastCode) {
    Parametros("N", "0001", "0100");
    // With reuse set to "N" and no stored codes, the first code of the interval is returned.
    EXPECT_EQ(TGeraCodigo::Proximo_Codigo(TTipoPessoaCodigo::pcCliente, *sessao_), "0001");
    Destinatarios({"0003", "9999"});
    // Without reuse the successor of the greatest code is returned, even past the end of the
    // interval: 9999 gives A000.
    EXPECT_EQ(TGeraCodigo::Proximo_Codigo(TTipoPessoaCodigo::pcCliente, *sessao_), "A000");
}

// Runs every Geradores test on both SQLite and PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Motores, Geradores, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::teste
