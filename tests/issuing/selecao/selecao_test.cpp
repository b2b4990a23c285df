/*
 * Checks the selection statement built from a filter, and the selection run that copies matching
 * titles into the lot's items. MontaInstrucaoSelecao is tested as pure text: Texto and Parametro
 * inspect its lines and named parameters, and a case table covers each action and filter switch.
 * The Selecao fixture then runs TSelecaoTitulos against seeded tables on SQLite and PostgreSQL. It
 * first alters a few rows so the balance and numbering rules show in the counts. It ends by
 * marking and removing items through TItensLote.
 */
#include <gtest/gtest.h>

#include "issuing/lote_teste.h"
#include "issuing/selecao/filtro_bol.h"
#include "issuing/selecao/selecao_titulos.h"

namespace lumo::teste {
namespace {

// Joins the statement's lines with newlines so a test can search the whole text at once.
QString Texto(const TInstrucaoSelecao& i) {
    return i.linhas.join(QLatin1Char('\n'));
}

// Returns the value bound to the named parameter, or an invalid QVariant when no parameter has
// that name, which makes the caller's comparison fail.
QVariant Parametro(const TInstrucaoSelecao& i, const char* nome) {
    for (const auto& [n, v] : i.parametros)
        if (n == QLatin1String(nome)) return v;
    return {};
}

// Values come from the user: they travel as parameters, the text only names them.
TEST(InstrucaoSelecao, ValoresViajamComoParametros) {
    TFiltroBol f;
    // An account code carrying a quoted clause must appear only as the value of pCodigo_da_Conta
    // and never in the text.
    f.Codigo_da_Conta = QStringLiteral("0001' or '1'='1");
    f.Tipo_Carteira = QStringLiteral("S");
    f.Tipo_Pagamento = QStringLiteral("01");
    f.Codigo_do_Documento = QStringLiteral("0001");
    f.Codigo_do_Destinatario = QStringLiteral("0007");
    f.DataInicio = QDate(2024, 1, 1);
    f.DataFim = QDate(2024, 1, 31);
    const TInstrucaoSelecao i =
        MontaInstrucaoSelecao(TTipoSelecao::Selecao, f, QStringLiteral("0001"), false);
    EXPECT_FALSE(Texto(i).contains(QStringLiteral("or '1'")));
    // The absence of "2024" shows that the dates are not written into the text either.
    EXPECT_FALSE(Texto(i).contains(QStringLiteral("2024")));
    EXPECT_EQ(Parametro(i, "pCodigo_da_Conta").toString(), f.Codigo_da_Conta);
    EXPECT_EQ(Parametro(i, "pDataInicio").toDate(), QDate(2024, 1, 1));
    EXPECT_EQ(Parametro(i, "pCodigo_do_Destinatario").toString(), "0007");
    // Neither date option is set here, so the period and the ordering both use the issue date.
    EXPECT_TRUE(i.linhas.first().startsWith(
        "select Duplic.* from \":N_CTAREC:Duplic\" where (Duplic.\"Data de Emissao\" between "));
    EXPECT_TRUE(i.linhas.last().startsWith("order by Duplic.\"Data de Emissao\""));
}

TEST(InstrucaoSelecao, CondicoesPorAcaoEFiltro) {
    // One row per scenario holds the action, the filter switches, and the substrings that must and
    // must not occur in the text.
    struct Caso {
        const char* nome;
        TTipoSelecao tipo;
        bool numDocto, vencimento, todos, instalacao0232;
        QStringList tem, naoTem;
    };
    // Selecao takes rows with no Seq_Nosso_Numero and Pendentes takes numbered ones (>0). A
    // document number replaces the period and the account, entry-type and payment-type conditions
    // but keeps the client. The all flags drop those conditions but keep the period. A true last
    // argument drops the company condition for Selecao only.
    const QList<Caso> casos{
        {"selecao",
         TTipoSelecao::Selecao,
         false,
         false,
         false,
         false,
         {"(Duplic.\"Seq_Nosso_Numero\" is null) Or",
          "\"Codigo da Empresa\" =", "\"Codigo da Conta\"", "\"Tipo do Lancamento\"",
          "\"Tipo do Pagamento\"", "\"Codigo do Documento\"", "\"Codigo do Destinatario\""},
         {"\"Seq_Nosso_Numero\" >0", "Data de Vencimento"}},
        {"pendentes por vencimento",
         TTipoSelecao::Pendentes,
         false,
         true,
         false,
         false,
         {"(Duplic.\"Seq_Nosso_Numero\" >0)", "\"Codigo da Empresa\" =", "Data de Vencimento"},
         {"\"Seq_Nosso_Numero\" is null"}},
        {"documento ignora periodo e tipos, nao o cliente",
         TTipoSelecao::Selecao,
         true,
         false,
         false,
         false,
         {"\"Numero do Documento\" = :pNumDocto", "\"Codigo do Destinatario\""},
         {"between", "\"Codigo da Conta\"", "\"Tipo do Lancamento\"", "\"Tipo do Pagamento\""}},
        {"todos sem condicao",
         TTipoSelecao::Selecao,
         false,
         false,
         true,
         false,
         {"between"},
         {"\"Codigo da Conta\"", "\"Tipo do Lancamento\"", "\"Tipo do Pagamento\"",
          "\"Codigo do Documento\""}},
        {"0232 seleciona todas as empresas",
         TTipoSelecao::Selecao,
         false,
         false,
         false,
         true,
         {},
         {"\"Codigo da Empresa\""}},
        {"0232 pendentes ficam na empresa",
         TTipoSelecao::Pendentes,
         false,
         false,
         false,
         true,
         {"\"Codigo da Empresa\" ="},
         {}},
    };
    for (const Caso& c : casos) {
        // Names the case in any failure reported during this iteration.
        SCOPED_TRACE(c.nome);
        TFiltroBol f;
        // Every case sets a client code, so each case can require or forbid the client condition.
        f.Codigo_do_Destinatario = QStringLiteral("0003");
        if (c.numDocto) f.NumDocto = QStringLiteral("000001/1");
        // The two date options are always opposites, so each case picks either issue date or due
        // date.
        f.OPDataEmi = !c.vencimento;
        f.OPDataVenc = c.vencimento;
        f.Codigo_da_Conta_Todos = f.Tipo_Carteira_Todos = f.Tipo_Pagamento_Todos =
            f.Codigo_do_Documento_Todos = c.todos;
        const QString texto =
            Texto(MontaInstrucaoSelecao(c.tipo, f, QStringLiteral("0001"), c.instalacao0232));
        for (const QString& t : c.tem)
            EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        for (const QString& t : c.naoTem)
            EXPECT_FALSE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    }
}

using Selecao = LoteTeste;

// Builds a filter for one account and portfolio S with every payment and document type, over a
// period from 2000 to 2099 so that no seeded date falls outside it.
TFiltroBol FiltroDaConta(const QString& conta) {
    TFiltroBol f;
    f.Codigo_da_Conta = conta;
    f.Tipo_Carteira = QStringLiteral("S");
    f.Tipo_Pagamento_Todos = true;
    f.Codigo_do_Documento_Todos = true;
    f.DataInicio = QDate(2000, 1, 1);
    f.DataFim = QDate(2099, 12, 31);
    return f;
}

TEST_P(Selecao, SelecionaUmaVezPorTituloComSaldoEDaEmpresa) {
    Cabecalho(QStringLiteral("0001"));
    const QString sql = QStringLiteral(
        "select count(*) from \":N_CTAREC:Duplic\" where Duplic.\"Codigo da Conta\" = :p0 and "
        "Duplic.\"Codigo da Empresa\" = :p1");
    // Counts the seeded titles of account 0001 in company 0001; more than three are required so
    // that excluding two still leaves titles to check.
    const int daConta = Conta(QStringLiteral("N_CTAREC"), sql, {"0001", "0001"});
    ASSERT_GT(daConta, 3);
    // A balance of exactly 0.01 stays out, 0.02 comes in.
    Executa(QStringLiteral("N_CTAREC"),
            QStringLiteral("update \":N_CTAREC:Duplic\" set \"Saldo do Documento\" = 0.01 where "
                           "\"Numero do Lancamento\" = :p0"),
            {"000001"});
    Executa(QStringLiteral("N_CTAREC"),
            QStringLiteral("update \":N_CTAREC:Duplic\" set \"Saldo do Documento\" = 0.02 where "
                           "\"Numero do Lancamento\" = :p0"),
            {"000004"});
    // A numbered title is pending, not fresh.
    Executa(QStringLiteral("N_CTAREC"),
            QStringLiteral("update \":N_CTAREC:Duplic\" set \"Seq_Nosso_Numero\" = 5 where "
                           "\"Numero do Lancamento\" = :p0"),
            {"000007"});

    TSelecaoTitulos selecao(*lote_);
    const auto r = selecao.Executa(TTipoSelecao::Selecao, FiltroDaConta(QStringLiteral("0001")));
    // Two of the account's titles drop out: 000001 for its balance of 0.01, and 000007 because it
    // already has a Seq_Nosso_Numero. Found and included are therefore both daConta minus 2.
    EXPECT_EQ(r.encontrados, daConta - 2);
    EXPECT_EQ(r.incluidos, daConta - 2);
    EXPECT_FALSE(Itens().Locate(QStringLiteral("Numero_do_Lancamento"), {"000001"}));
    EXPECT_TRUE(Itens().Locate(QStringLiteral("Numero_do_Lancamento"), {"000004"}));
    // Locate left the cursor on 000004, showing that a fresh selection arrives unmarked and with
    // its chart-of-accounts code filled.
    EXPECT_FALSE(Itens().FieldByName(QStringLiteral("Selecao")).AsBoolean());
    EXPECT_EQ(Itens().FieldByName(QStringLiteral("Codigo_Plano_Conta")).AsString(), "1.1.01.002");
    EXPECT_FALSE(Itens().Locate(QStringLiteral("Numero_do_Lancamento"), {"000007"}));
    EXPECT_TRUE(painel_.Contem(QStringLiteral("Registros carregados")));

    // Overlapping runs list each title once.
    const auto de_novo =
        selecao.Executa(TTipoSelecao::Selecao, FiltroDaConta(QStringLiteral("0001")));
    // The rerun finds the same titles but includes none, because each is already among the items,
    // so the item count is unchanged.
    EXPECT_EQ(de_novo.encontrados, daConta - 2);
    EXPECT_EQ(de_novo.incluidos, 0);
    EXPECT_EQ(Itens().RecordCount(), daConta - 2);

    // "Pendentes" finds the numbered one, marked, without the chart and cost-centre fields.
    const auto pendentes =
        selecao.Executa(TTipoSelecao::Pendentes, FiltroDaConta(QStringLiteral("0001")));
    // Pendentes finds only 000007, the title that was given a Seq_Nosso_Numero.
    EXPECT_EQ(pendentes.encontrados, 1);
    ASSERT_TRUE(Itens().Locate(QStringLiteral("Numero_do_Lancamento"), {"000007"}));
    EXPECT_TRUE(Itens().FieldByName(QStringLiteral("Selecao")).AsBoolean());
    EXPECT_TRUE(Itens().FieldByName(QStringLiteral("Codigo_Plano_Conta")).AsString().isEmpty());

    // Another account's filter finds nothing new; nothing in the tables changed.
    TFiltroBol outra = FiltroDaConta(QStringLiteral("0009"));
    // An account without titles finds nothing, and the panel reports it.
    EXPECT_EQ(selecao.Executa(TTipoSelecao::Selecao, outra).encontrados, 0);
    EXPECT_TRUE(painel_.Contem(QStringLiteral("Sem registros conforme a seleção")));
    // No source row got a Numero_do_Lote above zero, so selecting does not write the lot into the
    // titles table.
    EXPECT_EQ(Conta(QStringLiteral("N_CTAREC"),
                    QStringLiteral("select count(*) from \":N_CTAREC:Duplic\" where "
                                   "Duplic.\"Numero_do_Lote\" > 0")),
              0);
}

TEST_P(Selecao, MarcaTodosERemoveOsMarcados) {
    Cabecalho(QStringLiteral("0002"));
    // Fills the items with account 0002's titles through a temporary selection object.
    TSelecaoTitulos(*lote_).Executa(TTipoSelecao::Selecao, FiltroDaConta(QStringLiteral("0002")));
    const int total = Itens().RecordCount();
    // At least four items are required, so the first and last are distinct rows and others stay
    // unmarked.
    ASSERT_GE(total, 4);
    TItensLote itens(*lote_);
    // MarcaTodos sets or clears the mark on every item, and Marcados counts the marked ones.
    itens.MarcaTodos(true);
    EXPECT_EQ(itens.Marcados(), total);
    itens.MarcaTodos(false);
    EXPECT_EQ(itens.Marcados(), 0);
    // Mark the first and the last, then drop them.
    Itens().First();
    // Marks are set directly on the dataset, with Edit before and Post after each change.
    Itens().Edit();
    Itens().FieldByName(QStringLiteral("Selecao")).SetValue(true);
    Itens().Post();
    Itens().Last();
    const QString ultimo = Itens().FieldByName(QStringLiteral("Numero_do_Lancamento")).AsString();
    Itens().Edit();
    Itens().FieldByName(QStringLiteral("Selecao")).SetValue(true);
    Itens().Post();
    Currency valor;
    // When given a pointer, Marcados also puts the marked items' value into that Currency.
    EXPECT_EQ(itens.Marcados(&valor), 2);
    EXPECT_GT(valor, Currency());
    // RemoveMarcados returns how many rows it deleted, and the saved last number must then be
    // gone.
    EXPECT_EQ(itens.RemoveMarcados(), 2);
    EXPECT_EQ(Itens().RecordCount(), total - 2);
    EXPECT_FALSE(Itens().Locate(QStringLiteral("Numero_do_Lancamento"), {ultimo}));
}

// Runs on SQLite and PostgreSQL, with each instance named by NomeParametro.
INSTANTIATE_TEST_SUITE_P(Motores, Selecao,
                         ::testing::Values(db::Motor::SQLite, db::Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::teste
