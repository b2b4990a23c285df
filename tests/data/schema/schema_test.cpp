/*
 * Checks the schema layer in four areas: the consistency of the table descriptions, creation of
 * the described tables on each engine, the key and master constraints the created tables enforce,
 * and the demo data loader. Each database test calls CriaSchema first. It creates only missing
 * tables and returns their names, so later calls leave existing data alone. Executa and Conta are
 * local helpers that run a statement and count a table's rows through the session. The last test
 * checks the demo's digest and check-digit helpers against fixed values and needs no database.
 */
#include <gtest/gtest.h>

#include "data/comum/ambiente_banco.h"
#include "data/db/catalogo.h"
#include "data/db/erros.h"
#include "data/db/query.h"
#include "data/db/tabela.h"
#include "data/schema/ddl.h"
#include "data/schema/demo.h"
#include "data/schema/descricao.h"

namespace lumo {
namespace {

using teste::TesteBanco;

void Executa(db::Sessao& sessao, const QString& sql) {
    // No alias is given, so the SQL must name its tables in full, with the alias inside the quoted
    // name.
    db::Consulta q(sessao);
    q.Add(sql);
    q.ExecSQL();
}

int Conta(db::Sessao& sessao, const QString& alias, const QString& tabela) {
    db::Consulta q(sessao, alias);
    q.Add(QStringLiteral("select count(*) from \":%1:%2\"").arg(alias, tabela));
    q.Open();
    // count(*) always yields exactly one row, so first() is present.
    return q.Fields().first().AsInteger();
}

TEST(Descricao, ChavesEMestresApontamParaColunasDescritas) {
    for (const DescricaoTabela& t : TabelasDescritas()) {
        // Each key column must be one of the described columns.
        for (const QString& k : t.chave)
            EXPECT_NE(t.Coluna(k), nullptr) << t.tabela.toStdString();
        for (const ChaveEstrangeira& e : t.estrangeiras) {
            const DescricaoTabela* mestre = DescricaoDe(t.alias, e.tabelaMestre);
            ASSERT_NE(mestre, nullptr);
            // A foreign key must name the master's whole key in order, and each pair of columns
            // must map to the same SQL type.
            EXPECT_EQ(e.colunasMestre, mestre->chave) << t.tabela.toStdString();
            for (qsizetype i = 0; i < e.colunas.size(); ++i)
                EXPECT_EQ(TipoSql(*t.Coluna(e.colunas[i])),
                          TipoSql(*mestre->Coluna(e.colunasMestre[i])));
        }
    }
    // Lookup ignores the case of the alias and accepts a table name with the .DB suffix.
    EXPECT_EQ(DescricaoDe(QStringLiteral("n_ctarec"), QStringLiteral("Duplic.DB"))->classe,
              "TREC_DUPLIC");
}

TEST_P(TesteBanco, CriaTodasAsTabelasUmaVezEMantemAsExistentes) {
    const QStringList criadas = CriaSchema(*sessao_);
    // On an empty database the first call creates every described table.
    EXPECT_EQ(criadas.size(), TabelasDescritas().size());
    Executa(*sessao_, QStringLiteral("insert into \":N_CTAREC:TPCART\" (\"Tipo de Lancamento\") "
                                     "values ('S')"));
    // A second call creates nothing and keeps the row inserted in between, so existing tables are
    // not rebuilt.
    EXPECT_TRUE(CriaSchema(*sessao_).isEmpty());
    EXPECT_EQ(Conta(*sessao_, QStringLiteral("N_CTAREC"), QStringLiteral("TPCART")), 1);
}

TEST_P(TesteBanco, EstruturaDaTabelaVaziaSegueADescricao) {
    CriaSchema(*sessao_);
    for (const char* nome : {"DUPLIC", "CONFBOL"}) {
        const DescricaoTabela& t = *DescricaoDe(QStringLiteral("N_CTAREC"), QLatin1String(nome));
        db::Consulta q(*sessao_, QStringLiteral("N_CTAREC"));
        // (1=2) selects no rows, so only the column layout comes back.
        q.Add(QStringLiteral("select %1.* from \":N_CTAREC:%1\" where (1=2)").arg(t.tabela));
        q.Open();
        EXPECT_TRUE(q.IsEmpty());
        // Fields must come back in the described column order and match the column count.
        ASSERT_EQ(q.FieldCount(), t.colunas.size());
        for (int i = 0; i < q.FieldCount(); ++i) {
            const db::Campo& f = q.Fields()[i];
            const DescricaoColuna& c = t.colunas[i];
            EXPECT_EQ(f.FieldName(), c.nome);
            switch (c.tipo) {
                case TipoColuna::Texto:
                    EXPECT_EQ(f.DataType(), db::TipoCampo::Texto) << c.nome.toStdString();
                    // Text columns keep their described length.
                    EXPECT_EQ(f.Size(), c.tamanho) << c.nome.toStdString();
                    break;
                case TipoColuna::Memo:
                    EXPECT_EQ(f.DataType(), db::TipoCampo::Memo);
                    break;
                case TipoColuna::Data:
                    EXPECT_EQ(f.DataType(), db::TipoCampo::Data);
                    break;
                case TipoColuna::Moeda:
                case TipoColuna::Numero:
                    // Currency and plain number columns both come back as floating-point fields.
                    EXPECT_EQ(f.DataType(), db::TipoCampo::Flutuante) << c.nome.toStdString();
                    break;
                case TipoColuna::Inteiro16:
                    EXPECT_EQ(f.DataType(), db::TipoCampo::Inteiro16);
                    break;
                case TipoColuna::Inteiro32:
                    EXPECT_EQ(f.DataType(), db::TipoCampo::Inteiro32);
                    break;
            }
        }
    }
    db::Tabela saldos(*sessao_, QStringLiteral("N_CTACOR"), QStringLiteral("SALDCONT.DB"));
    saldos.Open();
    // SALDCONT.DB's key is read back as its three columns, in order.
    EXPECT_EQ(saldos.Chave(), (QStringList{"Codigo da Conta", "Ano Referencia", "Mes Referencia"}));
}

TEST_P(TesteBanco, ChaveRepetidaEMestreAusenteSaoRecusados) {
    CriaSchema(*sessao_);
    const QString duplic = QStringLiteral(
        "insert into \":N_CTAREC:Duplic\" (\"Numero do Lancamento\", \"Valor do Documento\") "
        "values ('000001', 10.5)");
    Executa(*sessao_, duplic);
    // The second identical insert repeats the key 000001.
    EXPECT_THROW(Executa(*sessao_, duplic), db::ErroChaveDuplicada);

    const QString baixa = QStringLiteral(
        "insert into \":N_CTAREC:DupBaixa\" (\"Numero do Lancamento\", \"Sequencia da Baixa\") "
        "values ('%1', '1')");
    // 000999 has no Duplic row, so the settlement is refused; with 000001 it goes in.
    EXPECT_THROW(Executa(*sessao_, baixa.arg(QStringLiteral("000999"))), db::ErroMestreAusente);
    Executa(*sessao_, baixa.arg(QStringLiteral("000001")));
    EXPECT_EQ(Conta(*sessao_, QStringLiteral("N_CTAREC"), QStringLiteral("DUPBAIXA")), 1);
    // The master cannot go while a settlement points at it.
    EXPECT_THROW(Executa(*sessao_, QStringLiteral("delete from \":N_CTAREC:Duplic\"")),
                 db::ErroMestreAusente);

    // Through a table object, as the data module stores rows.
    db::Tabela rateio(*sessao_, QStringLiteral("N_CTAREC"), QStringLiteral("DUPRAT"));
    rateio.Open();
    rateio.Append();
    rateio.FieldByName(QStringLiteral("Numero do Lancamento")).SetValue(QStringLiteral("000777"));
    rateio.FieldByName(QStringLiteral("Sequencia da Baixa")).SetValue(QStringLiteral("0"));
    rateio.FieldByName(QStringLiteral("Sequencia do Rateio")).SetValue(1);
    // The row points at 000777, which has no master row, so Post throws. The row is still being
    // appended, so correcting the field and posting again stores it.
    EXPECT_THROW(rateio.Post(), db::ErroMestreAusente);
    rateio.FieldByName(QStringLiteral("Numero do Lancamento")).SetValue(QStringLiteral("000001"));
    rateio.Post();
    EXPECT_EQ(rateio.RecordCount(), 1);
}

TEST_P(TesteBanco, DemoPreencheUmaVezComValoresExatos) {
    CriaSchema(*sessao_);
    schema::OpcoesDemo opcoes;
    // Asks for 40 titles so that the count below is known in advance.
    opcoes.titulos = 40;
    const auto linhas = schema::PreencheDemo(*sessao_, opcoes);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(Conta(*sessao_, QStringLiteral("N_CTAREC"), QStringLiteral("DUPLIC")), 40);
    // A second run on tables that already hold data returns nothing and adds no rows.
    EXPECT_TRUE(schema::PreencheDemo(*sessao_, opcoes).isEmpty());
    EXPECT_EQ(Conta(*sessao_, QStringLiteral("N_CTAREC"), QStringLiteral("DUPLIC")), 40);

    db::Consulta q(*sessao_, QStringLiteral("N_CADASTRO"));
    q.Add(
        QStringLiteral("select Usuarios.\"Senha\" from \":N_CADASTRO:Usuarios\" Usuarios "
                       "where Usuarios.\"Chapa\" = :c"));
    q.ParamByName(QStringLiteral("c")).SetAsString(QStringLiteral("0001"));
    q.Open();
    // The supervisor row, Chapa 0001, holds the digest of the configured password, not the
    // password itself.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Senha")).AsString(),
              schema::DigestoSenha(opcoes.senhaSupervisor));

    db::Consulta c(*sessao_, QStringLiteral("N_CTAREC"));
    c.Add(
        QStringLiteral("select ConfBol.\"Codigo da Conta\", Cedente.\"Banco\" from "
                       "\":N_CTAREC:ConfBol\" ConfBol join \":N_CTAREC:Cedente\" Cedente on "
                       "Cedente.\"Id_Cedente\" = ConfBol.\"Id_Cedente\""));
    c.Open();
    // The join keeps only ConfBol rows with a matching Cedente, so 14 is the number of linked rows
    // the demo writes.
    EXPECT_EQ(c.RecordCount(), 14);
}

// Runs every TesteBanco test on both SQLite and PostgreSQL, and teste::NomeParametro names each
// instance.
INSTANTIATE_TEST_SUITE_P(Motores, TesteBanco,
                         ::testing::Values(db::Motor::SQLite, db::Motor::PostgreSQL),
                         teste::NomeParametro);

TEST(Demo, DigestoEDigitosVerificadores) {
    // The expected values are fixed. An empty password still yields a digest, "0".
    EXPECT_EQ(schema::DigestoSenha(QStringLiteral("abc")), "590");
    EXPECT_EQ(schema::DigestoSenha(QString()), "0");
    // Nine base digits of a CPF give two check digits, and twelve base digits of a CNPJ also give
    // two.
    EXPECT_EQ(schema::DigitosCPF(QStringLiteral("529982247")), "25");
    EXPECT_EQ(schema::DigitosCNPJ(QStringLiteral("112223330001")), "81");
    // The two check digits are appended to the twelve given digits, and the result is punctuated,
    // so the value ends in /0001-10.
    EXPECT_EQ(schema::FormataCNPJ(QStringLiteral("457231740001")), "45.723.174/0001-10");
}

}  // namespace
}  // namespace lumo
