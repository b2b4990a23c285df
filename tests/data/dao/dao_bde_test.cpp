/*
 * Exercises the DAO classes against a real database on both SQLite and PostgreSQL. Each test gets
 * a fresh database holding CONFBOL, DUPLIC and ALTBOLC and seeds it with raw SQL through Executa
 * or InsereConfBol. It then drives a DAO and checks either the statement lines left in its Query
 * or the stored values read back through Le, which bypasses the DAO. The cases cover structure
 * strings, statement texts, upper-casing and zero-to-null rules, client data set round trips,
 * number generation, the five-attempt retry loop and lookup fields. One case starts this same
 * executable as a child process that holds a lock.
 */
#include "data/dao/dao_bde.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSqlQuery>

#include "data/dao/daos.h"
#include "data/dao/log_dados.h"
#include "data/db/erros.h"
#include "data/modelos/modelos.h"
#include "tests/data/dao/ambiente_dados.h"
#include "tests/data/dao/log_memoria.h"

namespace lumo::teste {
namespace {

class DaoBDE : public DadosTeste {
protected:
    // These three tables exist in every test's database before the test body runs; DAOs for any
    // other table find none.
    QStringList Tabelas() const override {
        return {QStringLiteral("CONFBOL"), QStringLiteral("DUPLIC"), QStringLiteral("ALTBOLC")};
    }

    // A raw read that bypasses the object under test.
    QVariant Le(const QString& sql) {
        // Returns the first column of the first row, or a null QVariant when the query yields no
        // row.
        db::Consulta q(*sessao_, QStringLiteral("N_CTAREC"));
        q.Add(sql);
        q.Open();
        return q.Eof() ? QVariant() : q.Fields()[0].Value();
    }

    // Writes straight through SQL, so text keeps its case: Carteira stays 'cr' until a DAO writes
    // the row. The arg chain fills %1 with nosso, then %2 and %3 with conta and tipo, then %4 with
    // nosso, so InsereConfBol("0001", "1", 41) stores Id_Confbol 41 and Proximo Nosso Numero 41.
    void InsereConfBol(const QString& conta, const QString& tipo, int nosso) {
        Executa(*sessao_,
                QStringLiteral("insert into \":N_CTAREC:CONFBOL\" (\"Id_Confbol\", \"Codigo da "
                               "Conta\", \"Tipo do Lancamento\", \"Carteira\", \"Proximo Nosso "
                               "Numero\", \"Mensagem\", \"Script_Impressao\") values (%1, '%2', "
                               "'%3', 'cr', %4, 'pague em dia', 'roteiro')")
                    .arg(nosso)
                    .arg(conta, tipo)
                    .arg(nosso));
    }
};

// Structure lines read Name=Kind, with the width in brackets for strings; the client data set
// holds one field per line, with underscores in place of spaces.
TEST_P(DaoBDE, StructureLinesAndColumnNames) {
    TREC_CONFBOLDaoBDE dao(*sessao_);
    const QStringList& e = dao.EstruturaTabela();
    EXPECT_EQ(e.first(), "Id_Confbol=F");
    EXPECT_TRUE(e.contains("Codigo da Conta=S(4)"));
    EXPECT_TRUE(e.contains("Layout=I"));
    EXPECT_TRUE(e.contains("Mensagem6=S(80)"));
    TREC_DUPLICDaoBDE duplic(*sessao_);
    EXPECT_TRUE(duplic.EstruturaTabela().contains("Data de Vencimento=D"));
    EXPECT_TRUE(duplic.EstruturaTabela().contains("Numero do Lancamento=S(6)"));

    // NomeColuna maps the underscore field name back to the column name and returns empty for any
    // other spelling.
    EXPECT_EQ(dao.NomeColuna("Codigo_da_Conta"), "Codigo da Conta");
    EXPECT_EQ(dao.NomeColuna("codigo_da_conta"), "");  // case counts
    EXPECT_EQ(dao.NomeColuna("Nao_Existe"), "");
    ASSERT_TRUE(dao.cdsTabela);
    EXPECT_EQ(dao.cdsTabela->FieldDefs().size(), e.size());
    EXPECT_EQ(dao.cdsTabela->FieldDefs()[1].Name, "Codigo_da_Conta");

    // TPCART is not among the created tables, and constructing its DAO is expected to throw
    // db::ErroBanco.
    EXPECT_THROW(TREC_TPCARTDaoBDE semTabela(*sessao_), db::ErroBanco);
}

TEST_P(DaoBDE, StatementTextsOfWhereInsertUpdateAndDelete) {
    TREC_CONFBOLDaoBDE dao(*sessao_);
    dao.Query->Clear();
    // Each filter column becomes one bracketed line whose parameter is p plus the column name with
    // underscores; every line but the last ends in " and ".
    dao.MontaWhere({"Codigo da Conta", "Tipo do Lancamento"}, {"0001", "1"});
    EXPECT_EQ(dao.Query->SQL(),
              (QStringList{"where ", "(CONFBOL.\"Codigo da Conta\" =:pCodigo_da_Conta) and ",
                           "(CONFBOL.\"Tipo do Lancamento\" =:pTipo_do_Lancamento)"}));
    dao.Query->Clear();
    // A single empty column name adds no where clause at all.
    dao.MontaWhere({""}, {""});
    EXPECT_TRUE(dao.Query->SQL().isEmpty());

    TREC_CONFBOL obj;
    obj.SetId_Confbol(Decimal4::DeInteiro(1));
    obj.SetCodigo_da_Conta("0001");
    obj.SetTipo_do_Lancamento("1");
    // Insert lines list the columns, then "values(", then the same columns as a-prefixed
    // parameters; looking up "values(" keeps the checks on either side independent of the column
    // count.
    ASSERT_TRUE(dao.Inserir(obj));
    const QStringList ins = dao.Query->SQL();
    EXPECT_EQ(ins[0], "insert into \":N_CTAREC:CONFBOL\" (");
    EXPECT_EQ(ins[1], "CONFBOL.\"Id_Confbol\", ");
    const int values = static_cast<int>(ins.indexOf("values("));
    ASSERT_GT(values, 2);
    EXPECT_EQ(ins[values - 1], "CONFBOL.\"Local_Arq_Retorno\") ");
    EXPECT_EQ(ins[values + 1], ":aId_Confbol, ");
    EXPECT_EQ(ins.last(), ":aLocal_Arq_Retorno) ");
    EXPECT_FALSE(ins.join("").contains("Script_Impressao"));  // column without property

    // Update lines assign each column from its a-parameter and then reuse the where lines that
    // MontaWhere builds.
    ASSERT_TRUE(dao.Atualizar(obj, {"Codigo da Conta", "Tipo do Lancamento"}, {"0001", "1"}));
    const QStringList upd = dao.Query->SQL();
    EXPECT_EQ(upd[0], "update \":N_CTAREC:CONFBOL\" Set ");
    EXPECT_EQ(upd[1], "CONFBOL.\"Id_Confbol\" =:aId_Confbol, ");
    const int where = static_cast<int>(upd.indexOf("where "));
    EXPECT_EQ(upd[where - 1], "CONFBOL.\"Local_Arq_Retorno\" =:aLocal_Arq_Retorno  ");

    ASSERT_TRUE(dao.Excluir({"Codigo da Conta"}, {"0001"}));
    EXPECT_EQ(dao.Query->SQL(), (QStringList{"delete from \":N_CTAREC:CONFBOL\" ", "where ",
                                             "(CONFBOL.\"Codigo da Conta\" =:pCodigo_da_Conta)"}));
    // The delete ran against the table and left it empty.
    EXPECT_FALSE(Le("select count(*) from \":N_CTAREC:CONFBOL\"").toInt() != 0);
}

TEST_P(DaoBDE, ObjectValuesAreUpperCasedAndZerosStoredAsNulls) {
    TREC_DUPLICDaoBDE dao(*sessao_);
    TREC_DUPLIC d;
    // Lower case, quotes and a statement fragment in the values show that they are passed as
    // parameters: the stored text differs only in case.
    d.SetNumero_do_Lancamento("00000a");
    d.SetRazao_Social("o'brien'; DROP TABLE DUPLIC; --");
    // An empty string is stored as null.
    d.SetObservacoes("");
    d.SetValor_do_Documento(Decimal4::DeTexto("150.25"));
    d.SetSaldo_do_Documento(Decimal4());  // zero list: null
    d.SetValor_do_Desconto(Decimal4());   // not listed: 0
    // Integer 0 and date 0 are stored as null as well.
    d.SetNDias_Taxa_de_Juros(0);
    d.SetData_de_Emissao(0);
    d.SetData_de_Vencimento(DataParaTDateTime(QDate(2024, 2, 29)));
    ASSERT_TRUE(dao.Inserir(d));

    const QString de = QStringLiteral(" from \":N_CTAREC:DUPLIC\"");
    EXPECT_EQ(Le("select \"Numero do Lancamento\"" + de).toString(), "00000A");
    EXPECT_EQ(Le("select \"Razao Social\"" + de).toString(), "O'BRIEN'; DROP TABLE DUPLIC; --");
    EXPECT_TRUE(Le("select \"Observacoes\"" + de).isNull());
    EXPECT_TRUE(Le("select \"Saldo do Documento\"" + de).isNull());
    EXPECT_FALSE(Le("select \"Valor do Desconto\"" + de).isNull());
    EXPECT_EQ(Le("select \"Valor do Desconto\"" + de).toDouble(), 0.0);
    EXPECT_TRUE(Le("select \"NDias Taxa de Juros\"" + de).isNull());
    EXPECT_TRUE(Le("select \"Data de Emissao\"" + de).isNull());
    // Tem Rateio, never set here, reads back as null.
    EXPECT_TRUE(Le("select \"Tem Rateio\"" + de).isNull());

    // Text keys keep their case: the lower-case key finds nothing, the stored one everything.
    auto vazio = dao.BuscaValor({"Numero do Lancamento"}, {"00000a"});
    // BuscaValor still returns an object when no row matches, with empty properties.
    EXPECT_EQ(vazio->GetStrProp("Razao_Social"), "");
    auto achado = dao.BuscaValor({"Razao Social"}, {"O'BRIEN'; DROP TABLE DUPLIC; --"});
    EXPECT_EQ(achado->GetStrProp("Numero_do_Lancamento"), "00000A");
    EXPECT_EQ(achado->GetCurrProp("Valor_do_Documento"), Decimal4::DeTexto("150.25"));
    EXPECT_EQ(TDateTimeParaData(achado->GetDateProp("Data_de_Vencimento")), QDate(2024, 2, 29));
    // The null stored value reads back as a zero Decimal4.
    EXPECT_EQ(achado->GetCurrProp("Saldo_do_Documento"), Decimal4());
    EXPECT_EQ(achado->ClassName(), "TREC_DUPLIC");
    EXPECT_EQ(Le("select count(*)" + de).toInt(), 1);
}

TEST_P(DaoBDE, ClientDataSetRoundTripAndFieldBindingRules) {
    InsereConfBol("0001", "1", 41);
    TREC_CONFBOLDaoBDE dao(*sessao_);
    dao.cdsTabela->CreateDataSet();
    dao.AddFieldInteger("Marcado");  // no column: never in a statement
    QVariant dados;
    // Filling the data set with the one matching row also returns one entry in dados.
    dao.BuscaValores({"Codigo da Conta"}, {"0001"}, false, dados);
    ASSERT_EQ(dao.cdsTabela->RecordCount(), 1);
    EXPECT_EQ(dados.toList().size(), 1);
    TClientDataSet& cds = *dao.cdsTabela;
    EXPECT_EQ(cds.FieldByName("Carteira").AsString(), "cr");  // read unchanged
    EXPECT_EQ(cds.FieldByName("Proximo_Nosso_Numero").AsInteger(), 41);

    cds.Edit();
    cds.FieldByName("Mensagem2").SetValue("multa de 2%");
    cds.FieldByName("Banco").SetValue(0.0);  // float 0: null
    cds.FieldByName("Layout").SetValue(0);   // integer 0: null
    cds.FieldByName("Marcado").SetValue(1);
    cds.Post();
    // Without an object, Atualizar writes the current record of cdsTabela.
    ASSERT_TRUE(dao.Atualizar({"Codigo da Conta", "Tipo do Lancamento"}, {"0001", "1"}));
    EXPECT_FALSE(dao.Query->Texto().contains("Marcado"));
    const QString de = QStringLiteral(" from \":N_CTAREC:CONFBOL\"");
    EXPECT_EQ(Le("select \"Mensagem2\"" + de).toString(), "MULTA DE 2%");
    // Every text column of the record is written back upper-cased, including Carteira, which was
    // not edited.
    EXPECT_EQ(Le("select \"Carteira\"" + de).toString(), "CR");
    EXPECT_TRUE(Le("select \"Banco\"" + de).isNull());
    EXPECT_TRUE(Le("select \"Layout\"" + de).isNull());
    EXPECT_EQ(Le("select \"Script_Impressao\"" + de).toString(), "ROTEIRO");  // cds has it

    // Insert from the record: a null float stores 0 unless its parameter is on the zero list.
    TREC_DUPLICDaoBDE duplic(*sessao_);
    duplic.cdsTabela->CreateDataSet();
    duplic.cdsTabela->Append();
    duplic.cdsTabela->FieldByName("Numero_do_Lancamento").SetValue("000001");
    duplic.cdsTabela->Post();
    // The record sets only Numero_do_Lancamento. Saldo do Documento is on the zero list and stays
    // null, Valor do Documento stores 0, and the date stays null.
    ASSERT_TRUE(duplic.Inserir());
    const QString dup = QStringLiteral(" from \":N_CTAREC:DUPLIC\"");
    EXPECT_TRUE(Le("select \"Saldo do Documento\"" + dup).isNull());
    EXPECT_EQ(Le("select \"Valor do Documento\"" + dup).toDouble(), 0.0);
    EXPECT_FALSE(Le("select \"Valor do Documento\"" + dup).isNull());
    EXPECT_TRUE(Le("select \"Data de Vencimento\"" + dup).isNull());
}

TEST_P(DaoBDE, NextNumGetMaxAndBatchNumbers) {
    TREC_ALTBOLCDaoBDE dao(*sessao_);
    // NextNum gives the column's maximum plus one, so an empty table yields 1, while GetMax yields
    // null there.
    EXPECT_EQ(dao.NextNum("Numero do Lote"), 1);
    EXPECT_TRUE(dao.GetMax("Numero do Lote", {""}, {""}).isNull());
    Executa(*sessao_,
            "insert into \":N_CTAREC:ALTBOLC\" (\"Numero do Lote\", \"Codigo da "
            "Conta\") values (41, '0001')");
    Executa(*sessao_,
            "insert into \":N_CTAREC:ALTBOLC\" (\"Numero do Lote\", \"Codigo da "
            "Conta\") values (7, '0002')");
    // Rows 41 and 7 make the next number 42; filtering on account 0002 gives 7, and an account
    // with no rows gives null.
    EXPECT_EQ(dao.NextNum("Numero do Lote"), 42);
    EXPECT_EQ(dao.GetMax("Numero do Lote", {"Codigo da Conta"}, {"0002"}).toInt(), 7);
    EXPECT_TRUE(dao.GetMax("Numero do Lote", {"Codigo da Conta"}, {"0009"}).isNull());
    // GeraNumLote pads the number to six digits.
    EXPECT_EQ(dao.GeraNumLote(), "000042");
    EXPECT_EQ(dao.GeraNumLote(), "000043");  // 42 is reserved, even before its row exists

    // Errors arrive wrapped in a fixed prefix, a CRLF, and the engine's message after "Mensagem
    // original: ".
    try {
        dao.NextNum("Coluna Inexistente");
        FAIL();
    } catch (const db::ErroBanco& e) {
        EXPECT_TRUE(e.Mensagem().startsWith("Falha gerar próximo ID\r\nMensagem original: "))
            << e.Mensagem().toStdString();
    }
    try {
        dao.GetMax("Coluna Inexistente", {"Codigo da Conta"}, {"0002"});
        FAIL();
    } catch (const db::ErroBanco& e) {
        EXPECT_TRUE(e.Mensagem().startsWith("Falha na função GetMax \r\nMensagem original: "))
            << e.Mensagem().toStdString();
    }
}

TEST_P(DaoBDE, FailedStatementIsTriedFiveTimesAndReportedFalse) {
    InsereConfBol("0001", "1", 1);
    TREC_CONFBOLDaoBDE dao(*sessao_);
    LogMemoria log;
    QList<int> esperas;
    dao.SetLog(&log);
    // Waits are recorded instead of slept, so five failing attempts cost no time.
    dao.SetEspera([&](int ms) { esperas << ms; });
    TREC_CONFBOL repetido;
    repetido.SetId_Confbol(Decimal4::DeInteiro(1));  // key already taken
    // The id clashes with the seeded row's key, so every attempt fails and Inserir returns false
    // instead of throwing.
    EXPECT_FALSE(dao.Inserir(repetido));
    ASSERT_EQ(log.erros.size(), 5);
    // Attempts are numbered from 0, so the log holds Tentativa 0 through Tentativa 4.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(
            log.erros[i].startsWith(QStringLiteral("Executar comando: Tentativa %1 ").arg(i)))
            << log.erros[i].toStdString();
    // A one-second wait follows each of the five attempts, including the last one.
    EXPECT_EQ(esperas, (QList<int>{1000, 1000, 1000, 1000, 1000}));
}

// The child holds a write lock on CONFBOL for a while (see main.cpp); the parent's statement
// fails fast while it lasts and succeeds on a later attempt.
TEST_P(DaoBDE, RetriesAgainstRowLockedByAnotherProcess) {
    InsereConfBol("0001", "1", 1);
    // The child receives the lock time in milliseconds, followed by the three environment strings
    // that lead it to this test's database.
    QProcess filho;
    filho.start(QCoreApplication::applicationFilePath(),
                QStringList{"--segura-confbol", "1800"} + ambiente_->ArgumentosFilho());
    ASSERT_TRUE(filho.waitForReadyRead(20000)) << filho.readAllStandardError().toStdString();
    // Reading BLOQUEADO shows that the child's update has run inside its still-open transaction
    // before the parent writes.
    ASSERT_EQ(filho.readLine().trimmed(), "BLOQUEADO");

    // A short engine wait, so that the lock shows as a failed attempt instead of a long block.
    QSqlQuery curta(sessao_->Conexao());
    // Applied to the session's connection, so each blocked attempt gives up after 200 ms.
    curta.exec(GetParam() == Motor::PostgreSQL ? "SET lock_timeout = '200ms'"
                                               : "PRAGMA busy_timeout = 200");

    TREC_CONFBOLDaoBDE dao(*sessao_);
    LogMemoria log;
    dao.SetLog(&log);  // real one-second waits
    auto obj = dao.BuscaValor({"Codigo da Conta"}, {"0001"});
    obj->SetStrProp("Mensagem", "liberado");
    // With 200 ms per failed attempt and a one-second pause after it, the 1800 ms lock ends within
    // a few attempts; the bounds accept one to four failures before the success.
    EXPECT_TRUE(dao.Atualizar(*obj, {"Codigo da Conta"}, {"0001"}));
    ASSERT_GE(log.erros.size(), 1);
    EXPECT_LE(log.erros.size(), 4);
    for (int i = 0; i < log.erros.size(); ++i)
        EXPECT_TRUE(
            log.erros[i].startsWith(QStringLiteral("Executar comando: Tentativa %1 ").arg(i)))
            << log.erros[i].toStdString();
    // The parent's value, upper-cased, is what remains once the child has rolled back and released
    // its lock.
    EXPECT_EQ(Le("select \"Mensagem\" from \":N_CTAREC:CONFBOL\"").toString(), "LIBERADO");
    // Lets the child exit before TearDown drops the database.
    filho.waitForFinished(10000);
}

TEST_P(DaoBDE, LookupFieldsAndCopiedColumnsStayOutOfStatements) {
    InsereConfBol("0001", "1", 5);
    InsereConfBol("0002", "1", 6);
    TREC_CONFBOLDaoBDE dao(*sessao_);
    dao.cdsTabela->CreateDataSet();
    TClientDataSet bancos;
    bancos.AddFieldDef("Codigo_da_Conta", TFieldType::ftString, 4);
    bancos.AddFieldDef("Carteira", TFieldType::ftString, 3);
    bancos.AddFieldDef("Nome", TFieldType::ftString, 20);
    bancos.CreateDataSet();
    // Rows go in as 0002 and then 0001, so the check below finds BANCO A by key, not by position.
    for (auto [c, n] : {std::pair{"0002", "BANCO B"}, std::pair{"0001", "BANCO A"}}) {
        bancos.Append();
        bancos.FieldByName("Codigo_da_Conta").SetValue(c);
        bancos.FieldByName("Carteira").SetValue("109");
        bancos.FieldByName("Nome").SetValue(n);
        bancos.Post();
    }
    // NomeBanco takes cdsTabela's Codigo_da_Conta, finds the bancos row with the same code and
    // shows that row's Nome.
    dao.AddFieldLookup("NomeBanco", 20, "Codigo_da_Conta", &bancos, "Codigo_da_Conta", "Nome");
    QVariant dados;
    dao.BuscaValores({""}, {""}, false, dados);
    ASSERT_EQ(dao.cdsTabela->RecordCount(), 2);
    // The first record is account 0001.
    dao.cdsTabela->First();
    EXPECT_EQ(dao.cdsTabela->FieldByName("NomeBanco").AsString(), "BANCO A");

    std::vector<std::pair<int, int>> progresso;
    // MontaLookup copies Carteira from the matching bancos row into each record and reports
    // progress once per record, so it is called twice here.
    dao.MontaLookup(bancos, {"Codigo_da_Conta"}, {"Carteira"},
                    [&](int i, int n) { progresso.emplace_back(i, n); });
    EXPECT_EQ(progresso.size(), 2u);
    dao.cdsTabela->Last();
    EXPECT_EQ(dao.cdsTabela->FieldByName("Carteira").AsString(), "109");
    // The copied Carteira is written for account 0002, while the lookup field stays out of the
    // statement.
    ASSERT_TRUE(dao.Atualizar({"Codigo da Conta"}, {"0002"}));
    EXPECT_FALSE(dao.Query->Texto().contains("NomeBanco"));
    EXPECT_EQ(Le("select \"Carteira\" from \":N_CTAREC:CONFBOL\" where \"Codigo da Conta\" = "
                 "'0002'")
                  .toString(),
              "109");

    // Add copies an object into the client data set; every property needs its field.
    TREC_CONFBOL obj;
    obj.SetCodigo_da_Conta("0003");
    // Appends a record and leaves it current, so the field read returns 0003.
    dao.Add(obj);
    EXPECT_EQ(dao.cdsTabela->RecordCount(), 3);
    EXPECT_EQ(dao.cdsTabela->FieldByName("Codigo_da_Conta").AsString(), "0003");
}

// Runs every case once per engine; the PostgreSQL runs skip themselves when LUMO_TEST_POSTGRES is
// not set.
INSTANTIATE_TEST_SUITE_P(Motores, DaoBDE, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::teste
