/*
 * Tests Consulta on both engines through the BancoTeste fixture, each test starting from the four
 * Duplic rows and one TpCart row of CriaTabelas. A table-driven test feeds statement lines,
 * parameters and expected results through one loop that opens reads and executes writes. The other
 * tests cover the column structure of an empty result, dates bound and compared both ways, typed
 * nulls and repeated or missing parameters, quotes kept inside values, the first read of a table
 * in a fresh session, and the messages of failing statements.
 */
#include <gtest/gtest.h>

#include "banco_teste.h"
#include "data/db/erros.h"
#include "data/db/query.h"

namespace lumo::db::teste {
namespace {

using Consultas = BancoTeste;

// First column of every row, as text.
QStringList Coluna1(Consulta& q) {
    // Walks from First until Eof reading column 0 as text; a null value comes back as an empty
    // string, which the MAX case relies on.
    QStringList valores;
    for (q.First(); !q.Eof(); q.Next())
        valores.append(q.Fields()[0].AsString());
    return valores;
}

// One case of the table-driven test; an empty alias makes a query with no database name, so its
// table names carry the :ALIAS: prefix.
struct Forma {
    const char* nome;
    // An empty string here is passed on as an empty database name.
    const char* alias;  // the query's database name
    QStringList linhas;
    QList<QPair<QString, QVariant>> parametros;
    QStringList esperado;  // first column of the rows, or the rows affected for a write
};

TEST_P(Consultas, FormasDaSuiteRodamNosDoisMotores) {
    // Cases run in order on one session, so reads come first and see the seeded rows. Worked
    // values: between 99 and 120 keeps 100.50 and 99.99 but not 150 or 1000; the January range
    // gives 15.01 then 31.01 by date; in/or/is null picks 000002/1 and 000003/1 by client and
    // 000001/2 by its null Observacao; like 'O''BRIEN%' skips the lowercase row; MAX over no rows
    // still yields one null row. Writes then affect 2 rows (both of client 000001), 1 inserted,
    // and 1 deleted (000001/2, parcela 2).
    const QList<Forma> formas = {
        {"qualificada pela tabela, chave como parametro",
         "N_CTAREC",
         {"select Duplic.\"Numero do Documento\" from \":N_CTAREC:Duplic\" ",
          "where (Duplic.\"Codigo do Cliente\" =:pCodigo_do_Cliente) ",
          "order by Duplic.\"Numero do Documento\""},
         {{"pCodigo_do_Cliente", "000001"}},
         {"000001/1", "000001/2"}},
        {"apelido de tabela e caixa diferente nos nomes",
         "",
         {"select d.\"NUMERO DO DOCUMENTO\" from \":n_ctarec:DUPLIC.DB\" D ",
          "where D.\"parcela\" = 1 order by D.\"Numero do Documento\" desc"},
         {},
         {"000002/1", "000001/1"}},
        {"duas tabelas com apelidos",
         "",
         {"select D.\"Numero do Documento\", T.\"Descricao\" from \":N_CTAREC:Duplic\" D, ",
          "\":N_CTAREC:TPCART\" T where D.\"Carteira\" = T.\"codigo\" and T.Descricao = "
          "'SIMPLES' order by D.\"Numero do Documento\""},
         {},
         {"000001/1", "000001/2"}},
        {"in, or e is null",
         "",
         {"select Duplic.\"Numero do Documento\" from \":N_CTAREC:Duplic\" where ",
          "(Duplic.\"Codigo do Cliente\" in ('000002', '000003') or Duplic.\"Observacao\" is "
          "null) order by 1"},
         {},
         {"000001/2", "000002/1", "000003/1"}},
        {"like com aspas dobradas diferencia maiusculas",
         "",
         {"select Duplic.\"Numero do Documento\" from \":N_CTAREC:Duplic\" ",
          "where Duplic.\"Observacao\" like 'O''BRIEN%'"},
         {},
         {"000001/1"}},
        {"between de valores com parametros",
         "",
         {"select \"Numero do Documento\" from \":N_CTAREC:Duplic\" ",
          "where \"Valor do Documento\" between :aMin and :aMax order by \"Numero do Documento\""},
         {{"aMin", 99.0}, {"aMax", 120.0}},
         {"000001/1", "000002/1"}},
        {"datas dd.mm.yyyy em between",
         "",
         {"select Duplic.\"Numero do Documento\" from \":N_CTAREC:Duplic\" ",
          "where Duplic.\"Data de Vencimento\" between '01.01.2024' and '31.01.2024' ",
          "order by Duplic.\"Data de Vencimento\""},
         {},
         {"000002/1", "000001/1"}},
        {"MAX da coluna",
         "",
         {"SELECT MAX(Duplic.\"Parcela\") FROM \":N_CTAREC:Duplic\""},
         {},
         {"3"}},
        {"MAX sem linha devolve nulo",
         "",
         {"SELECT MAX(Duplic.\"Parcela\") FROM \":N_CTAREC:Duplic\" ",
          "where (Duplic.\"Codigo do Cliente\" =:pCodigo_do_Cliente)"},
         {{"pCodigo_do_Cliente", "999999"}},
         {""}},
        {"tabela sem alias usa o banco da consulta, colunas sem aspas",
         "N_CTAREC",
         {"select * from Duplic where Parcela = 2"},
         {},
         {"000001/2"}},
        {"update com Set qualificado",
         "",
         {"update \":N_CTAREC:Duplic\" Set ", "Duplic.\"Observacao\" =:aObservacao  ", "where ",
          "(Duplic.\"Codigo do Cliente\" =:pCodigo_do_Cliente)"},
         {{"aObservacao", "REVISTO"}, {"pCodigo_do_Cliente", "000001"}},
         {"2"}},
        {"insert com colunas qualificadas",
         "",
         {"insert into \":N_CTAREC:Duplic\" (", "Duplic.\"Numero do Documento\", ",
          "Duplic.\"Parcela\") ", "values(", ":aNumero_do_Documento, ", ":aParcela) "},
         {{"aNumero_do_Documento", "000009/1"}, {"aParcela", 4}},
         {"1"}},
        {"delete com chave composta",
         "",
         {"delete from \":N_CTAREC:Duplic\" ", "where ",
          "(Duplic.\"Codigo do Cliente\" =:pCodigo_do_Cliente) and ",
          "(Duplic.\"Parcela\" =:pParcela)"},
         {{"pCodigo_do_Cliente", "000001"}, {"pParcela", 2}},
         {"1"}},
    };
    for (const Forma& f : formas) {
        SCOPED_TRACE(f.nome);
        // The Consulta lives for one iteration, so no parameters or results carry over between
        // cases.
        Consulta q(*sessao_, QLatin1String(f.alias));
        q.SQL() = f.linhas;
        for (const auto& [nome, valor] : f.parametros)
            q.ParamByName(nome).SetValue(valor);
        // Only the first line is checked, for lowercase prefixes; every write case starts with
        // lowercase update, insert or delete, and reads start with select or SELECT.
        const bool escrita = q.SQL().first().startsWith(QLatin1String("update")) ||
                             q.SQL().first().startsWith(QLatin1String("insert")) ||
                             q.SQL().first().startsWith(QLatin1String("delete"));
        try {
            if (escrita) {
                q.ExecSQL();
                // RowsAffected is turned into a one-item text list so writes share the esperado
                // field with reads, for example {"2"} for the update.
                EXPECT_EQ(QStringList{QString::number(q.RowsAffected())}, f.esperado);
            } else {
                q.Open();
                EXPECT_EQ(Coluna1(q), f.esperado);
            }
        } catch (const ErroBanco& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// A where clause that is never true returns no rows, yet the fields still carry the table's column
// types and declared sizes.
TEST_P(Consultas, CondicaoUmIgualDoisDevolveSoAEstruturaComTamanhos) {
    Consulta q(*sessao_, QStringLiteral("N_CTAREC"));
    q.Add(QStringLiteral("select DUPLIC.* from \":N_CTAREC:DUPLIC\" where (1=2)"));
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Eof());
    struct Esperado {
        const char* nome;
        TipoCampo tipo;
        int tamanho;
    };
    // Only text columns report a size, their varchar length; numeric(15,2) maps to Flutuante,
    // smallint to Inteiro16, date to Data and timestamp to DataHora.
    const QList<Esperado> esperados = {{"Numero do Documento", TipoCampo::Texto, 10},
                                       {"Codigo do Cliente", TipoCampo::Texto, 6},
                                       {"Valor do Documento", TipoCampo::Flutuante, 0},
                                       {"Data de Vencimento", TipoCampo::Data, 0},
                                       {"Data Hora Emissao", TipoCampo::DataHora, 0},
                                       {"Parcela", TipoCampo::Inteiro16, 0},
                                       {"Observacao", TipoCampo::Texto, 60},
                                       {"Carteira", TipoCampo::Texto, 2}};
    // ASSERT stops before Fields()[i] is indexed past the end when the counts differ.
    ASSERT_EQ(q.FieldCount(), esperados.size());
    for (int i = 0; i < esperados.size(); ++i) {
        SCOPED_TRACE(esperados[i].nome);
        EXPECT_EQ(q.Fields()[i].FieldName(), QLatin1String(esperados[i].nome));
        EXPECT_EQ(q.Fields()[i].DataType(), esperados[i].tipo);
        EXPECT_EQ(q.Fields()[i].Size(), esperados[i].tamanho);
    }
}

TEST_P(Consultas, DatasIdaEVoltaPorParametroELiteral) {
    Consulta ins(*sessao_, QStringLiteral("N_CTAREC"));
    ins.Add(
        QStringLiteral("insert into \":N_CTAREC:Duplic\" (Duplic.\"Numero do Documento\", "
                       "Duplic.\"Data de Vencimento\", Duplic.\"Data Hora Emissao\") "));
    ins.Add(QStringLiteral("values (:aNumero, :aVencimento, :aEmissao)"));
    ins.ParamByName(QStringLiteral("aNumero")).SetAsString(QStringLiteral("000010/1"));
    // The data layer binds date columns as date-time values; the column keeps the date.
    ins.ParamByName(QStringLiteral("aVencimento"))
        .SetAsDateTime(QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    ins.ParamByName(QStringLiteral("aEmissao"))
        .SetAsDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
    // Inserts 000010/1 with only its number and two dates; Parcela is left null.
    ins.ExecSQL();

    Consulta q(*sessao_, QStringLiteral("N_CTAREC"));
    q.Add(
        QStringLiteral("select Duplic.* from \":N_CTAREC:Duplic\" "
                       "where Duplic.\"Data de Vencimento\" = '31.12.2024'"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    // The stored date column comes back as a QDate, not a date-time, though it was bound as one.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Data de Vencimento")).Value(),
              QVariant(QDate(2024, 12, 31)));
    // The lowercase name still finds the column: field lookup ignores case.
    EXPECT_EQ(q.FieldByName(QStringLiteral("data hora emissao")).AsDateTime(),
              QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
    EXPECT_TRUE(q.FieldByName(QStringLiteral("Parcela")).IsNull());

    Consulta porParametro(*sessao_, QStringLiteral("N_CTAREC"));
    porParametro.Add(
        QStringLiteral("select Duplic.\"Numero do Documento\" from "
                       "\":N_CTAREC:Duplic\" where Duplic.\"Data de Vencimento\" "
                       "< :pData order by 1"));
    // Before 2024-02-01 leaves 15.01 and 31.01; 29.02, 31.12 and the null date of 000003/1 are
    // excluded.
    porParametro.ParamByName(QStringLiteral("pData")).SetAsDate(QDate(2024, 2, 1));
    porParametro.Open();
    EXPECT_EQ(Coluna1(porParametro), (QStringList{"000001/1", "000002/1"}));
}

TEST_P(Consultas, ParametrosNulosTipadosEFaltantes) {
    Consulta ins(*sessao_, QStringLiteral("N_CTAREC"));
    ins.Add(
        QStringLiteral("insert into \":N_CTAREC:Duplic\" (\"Numero do Documento\", "
                       "\"Observacao\", \"Data de Vencimento\", \"Parcela\") "
                       "values (:aNumero, :aObs, :aVenc, :aParcela)"));
    ins.ParamByName(QStringLiteral("aNumero")).SetAsString(QStringLiteral("000011/1"));
    // Each null keeps a type, so the engine gets a typed null for its column.
    ins.ParamByName(QStringLiteral("aObs")).SetNull(TipoCampo::Texto);
    ins.ParamByName(QStringLiteral("aVenc")).SetNull(TipoCampo::DataHora);
    ins.ParamByName(QStringLiteral("aParcela")).SetNull(TipoCampo::Inteiro16);
    // The uppercase name reaches aObs: parameter lookup ignores case.
    EXPECT_TRUE(ins.ParamByName(QStringLiteral("AOBS")).IsNull());
    EXPECT_EQ(ins.ParamByName(QStringLiteral("aVenc")).DataType(), TipoCampo::DataHora);
    ins.ExecSQL();
    EXPECT_EQ(ins.RowsAffected(), 1);

    Consulta q(*sessao_, QStringLiteral("N_CTAREC"));
    q.Add(
        QStringLiteral("select \"Numero do Documento\" from \":N_CTAREC:Duplic\" where "
                       "\"Observacao\" is null and \"Data de Vencimento\" is null"));
    q.Open();
    // Only 000011/1 has both columns null; 000001/2 has a null Observacao but a due date.
    EXPECT_EQ(Coluna1(q), QStringList{"000011/1"});

    // The same name twice binds the same value twice.
    Consulta repetido(*sessao_, QStringLiteral("N_CTAREC"));
    repetido.Add(
        QStringLiteral("select \"Numero do Documento\" from \":N_CTAREC:Duplic\" where "
                       "\"Codigo do Cliente\" = :c or \"Numero do Documento\" = :c"));
    // A name used twice in the text yields one parameter, bound at both places.
    ASSERT_EQ(repetido.Params().size(), 1);
    repetido.ParamByName(QStringLiteral("c")).SetAsString(QStringLiteral("000002"));
    repetido.Open();
    // '000002' matches the client of 000002/1 and no document number.
    EXPECT_EQ(Coluna1(repetido), QStringList{"000002/1"});

    Consulta semValor(*sessao_, QStringLiteral("N_CTAREC"));
    semValor.Add(QStringLiteral("delete from \":N_CTAREC:Duplic\" where \"Parcela\" = :pParcela"));
    // pParcela was never given a value, so ExecSQL throws instead of running.
    EXPECT_THROW(semValor.ExecSQL(), ErroBanco);
    // Asking for a name not present in the statement throws too.
    EXPECT_THROW(semValor.ParamByName(QStringLiteral("pOutro")), ErroBanco);
}

TEST_P(Consultas, AspasEComandosNosValoresFicamTexto) {
    const QString perigoso = QStringLiteral("O'BRIEN'; DROP TABLE DUPLIC; --");
    Consulta ins(*sessao_, QStringLiteral("N_CTAREC"));
    ins.Add(
        QStringLiteral("insert into \":N_CTAREC:Duplic\" (\"Numero do Documento\", "
                       "\"Observacao\") values (:aNumero, :aObservacao)"));
    ins.ParamByName(QStringLiteral("aNumero")).SetAsString(QStringLiteral("000012/1"));
    ins.ParamByName(QStringLiteral("aObservacao")).SetAsString(perigoso);
    // The quotes, semicolon and dashes travel as a bound value, not as statement text.
    ins.ExecSQL();

    Consulta q(*sessao_, QStringLiteral("N_CTAREC"));
    q.Add(
        QStringLiteral("select Duplic.\"Observacao\" from \":N_CTAREC:Duplic\" "
                       "where Duplic.\"Observacao\" = :pObs"));
    q.ParamByName(QStringLiteral("pObs")).SetAsString(perigoso);
    q.Open();
    // Searching with the same value returns it unchanged.
    EXPECT_EQ(Coluna1(q), QStringList{perigoso});

    Consulta total(*sessao_, QStringLiteral("N_CTAREC"));
    total.Add(QStringLiteral("select count(*) from \":N_CTAREC:Duplic\""));
    total.Open();
    // 5 is the four seeded rows plus 000012/1, so the table is still there and no extra statement
    // ran.
    EXPECT_EQ(total.Fields()[0].AsInteger(), 5);
}

// The first statement of a session on a table reads the table's columns from the engine after
// running; the rows must already be fetched by then (PostgreSQL's driver drops pending rows).
TEST_P(Consultas, PrimeiraLeituraDaTabelaNaSessaoTrazTodasAsLinhas) {
    // A new session, so this count is its first statement on Duplic.
    auto nova = ambiente_->AbreSessao();
    Consulta total(*nova, QStringLiteral("N_CTAREC"));
    total.Add(QStringLiteral("select count(*) from \":N_CTAREC:Duplic\""));
    total.Open();
    ASSERT_EQ(total.RecordCount(), 1);
    // One row holding 4, the seeded count.
    EXPECT_EQ(total.Fields()[0].AsInteger(), 4);

    // Another fresh session, so select * is again the first read and must still bring all four
    // rows.
    auto outra = ambiente_->AbreSessao();
    Consulta todas(*outra, QStringLiteral("N_CTAREC"));
    todas.Add(QStringLiteral("select * from \":N_CTAREC:Duplic\""));
    todas.Open();
    EXPECT_EQ(todas.RecordCount(), 4);
    // The size comes from the column data read after running, here varchar(10).
    EXPECT_EQ(todas.FieldByName(QStringLiteral("Numero do Documento")).Size(), 10);
}

TEST_P(Consultas, ErrosDeInstrucaoLevamAMensagemDoMotor) {
    Consulta aliasDesconhecido(*sessao_);
    aliasDesconhecido.Add(QStringLiteral("select * from \":N_NADA:Duplic\""));
    // An alias never registered is refused with ErroBanco.
    EXPECT_THROW(aliasDesconhecido.Open(), ErroBanco);

    Consulta semTabela(*sessao_);
    semTabela.Add(QStringLiteral("select * from \":N_CTAREC:NaoExiste\""));
    try {
        semTabela.Open();
        ADD_FAILURE() << "tabela inexistente aceita";
    } catch (const ErroBanco& e) {
        // A missing table maps to the generic code, not to one of the specific error classes.
        EXPECT_EQ(e.Codigo(), codigo::Outro);
        // The engine's message must name the table; the comparison ignores case.
        EXPECT_TRUE(e.Mensagem().contains(QLatin1String("NaoExiste"), Qt::CaseInsensitive))
            << e.what();
    }

    Consulta aspas(*sessao_);
    aspas.Add(
        QStringLiteral("select * from \":N_CTAREC:Duplic\" where \"Observacao\" = 'O'BRIEN'"));
    // The unbalanced quote makes the statement invalid, so Open throws.
    EXPECT_THROW(aspas.Open(), ErroBanco);
}

// Each test of the suite runs once per engine, named by NomeParametro.
INSTANTIATE_TEST_SUITE_P(Motores, Consultas, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::db::teste
