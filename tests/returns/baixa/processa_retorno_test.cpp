// The posting of a return: one table of cases posted in one run (settlements, transfers, notary
// costs, apportionment), then the runs that stop: a locked balance, a deleted receivable, the
// same file posted twice.

#include <gtest/gtest.h>

#include <QStringList>

#include "data/db/sessao.h"
#include "data/db/tabela.h"
#include "returns/baixa/bloqueios_grupo.h"
#include "tests/returns/suite_retorno.h"

namespace lumo::teste {
namespace {

using retorno::Colunas;

// Adds nothing to SuiteRetorno; it exists to be parameterised by engine.
class ProcessaRetorno : public SuiteRetorno {};

// One settlement case: the receivable to create, the title the bank reports for it, and the
// expected settlement and balance.
struct Caso {
    const char* nome;
    const char* lanc;
    // Passed to Recebivel together with the changed columns.
    double saldo;
    Colunas receivable;  // columns changed from the standard receivable
    TLbTipoOcorrencia ocorrencia;
    // Amounts are decimal strings dereferenced from Currency::Parse, so each must parse.
    const char* recebido;
    const char* desconto;  // reported
    const char* juros;     // reported
    QDate pagamento;
    // Settlement sequences inserted into DUPBAIXA before the run.
    QStringList baixasExistentes;
    // Expected settlement (empty seq: none written).
    const char* seq;
    // Expected amounts as two-decimal text, compared with Dinheiro of the written rows.
    const char* valorRecebido;
    const char* valorJuros;
    const char* valorDesconto;
    const char* comissao;
    const char* novoSaldo;
    // Whether the settlement must link a current-account movement, which must then carry
    // valorRecebido.
    bool movimento;
    int atrasos;         // "Numero de Atrasos" of customer 0001 after the case, -1: unchanged
    QStringList rateio;  // DupRat lines of the settlement: "account=value"
};

// Due date of every case's title; the payment dates are set relative to it.
const QDate kVenc(2024, 2, 10);

// The settlement cases, each on its own receivable; all go through one run of the posting.
const QVector<Caso>& Casos() {
    // Worked outcomes: 60 of 100 paid partially leaves a 40.00 discount and zero balance; 105 on
    // 100 gives 5.00 interest; 100 with a reported 2 discount ends at -2.00 with apportionment
    // 102/2; commission 3.339 pays 3.33; existing sequence 1 gives sequence 2, existing 2 fills
    // sequence 1; eight existing settlements refuse a ninth; a discounted ("A") receivable is
    // settled without movement; no record type writes nothing.
    static const QVector<Caso> casos{
        {"parcial salda com desconto",
         "000901",
         100,
         {},
         toRetornoLiquidadoParcialmente,
         "60",
         "0",
         "0",
         kVenc,
         {},
         "1",
         "60.00",
         "0.00",
         "40.00",
         "0.00",
         "0.00",
         true,
         -1,
         {"1.1.01.002=60.00"}},
        {"a maior vira juros",
         "000902",
         100,
         {},
         toRetornoLiquidado,
         "105",
         "0",
         "0",
         kVenc,
         {},
         "1",
         "105.00",
         "5.00",
         "0.00",
         "0.00",
         "0.00",
         true,
         -1,
         {"1.1.01.002=105.00"}},
        {"igual mantem o desconto informado",
         "000903",
         100,
         {},
         toRetornoLiquidado,
         "100",
         "2",
         "0",
         kVenc,
         {},
         "1",
         "100.00",
         "0.00",
         "2.00",
         "0.00",
         "-2.00",
         true,
         -1,
         {"1.1.01.002=102.00", "3.1.01.002=2.00"}},
        {"comissao inteira",
         "000904",
         200,
         {{"Saldo da Comissao", 10.0}},
         toRetornoLiquidado,
         "200",
         "0",
         "0",
         kVenc,
         {},
         "1",
         "200.00",
         "0.00",
         "0.00",
         "10.00",
         "0.00",
         true,
         -1,
         {}},
        {"comissao cortada em 3.33",
         "000905",
         100,
         {{"Saldo da Comissao", 3.339}},
         toRetornoLiquidado,
         "100",
         "0",
         "0",
         kVenc,
         {},
         "1",
         "100.00",
         "0.00",
         "0.00",
         "3.33",
         "0.00",
         true,
         -1,
         {}},
        {"cinco dias de atraso",
         "000906",
         100,
         {},
         toRetornoLiquidado,
         "100",
         "0",
         "0",
         kVenc.addDays(5),
         {},
         "1",
         "100.00",
         "0.00",
         "0.00",
         "0.00",
         "0.00",
         true,
         1,
         {}},
        {"segunda baixa",
         "000907",
         100,
         {},
         toRetornoLiquidado,
         "100",
         "0",
         "0",
         kVenc,
         {"1"},
         "2",
         "100.00",
         "0.00",
         "0.00",
         "0.00",
         "0.00",
         true,
         -1,
         {}},
        {"lacuna preenchida",
         "000908",
         100,
         {},
         toRetornoLiquidado,
         "100",
         "0",
         "0",
         kVenc,
         {"2"},
         "1",
         "100.00",
         "0.00",
         "0.00",
         "0.00",
         "0.00",
         true,
         -1,
         {}},
        {"nona baixa recusada",
         "000909",
         100,
         {},
         toRetornoLiquidado,
         "100",
         "0",
         "0",
         kVenc,
         {"1", "2", "3", "4", "5", "6", "7", "8"},
         "",
         "",
         "",
         "",
         "",
         "100.00",
         false,
         -1,
         {}},
        {"sem plano pago na emissao",
         "000910",
         100,
         {{"Codigo Plano_Conta", QVariant()}, {"Data de Emissao", kVenc}},
         toRetornoLiquidado,
         "100",
         "0",
         "0",
         kVenc,
         {},
         "1",
         "100.00",
         "0.00",
         "0.00",
         "0.00",
         "0.00",
         true,
         -1,
         {}},
        {"descontado pago",
         "000911",
         100,
         {{"Tipo do Lancamento", "A"}},
         toRetornoLiquidado,
         "100",
         "0",
         "0",
         kVenc,
         {},
         "1",
         "100.00",
         "0.00",
         "0.00",
         "0.00",
         "0.00",
         false,
         -1,
         {}},
        {"sem tipo de baixa",
         "000912",
         100,
         {},
         toRetornoLiquidadoSemRegistro,
         "100",
         "0",
         "0",
         kVenc,
         {},
         "",
         "",
         "",
         "",
         "",
         "100.00",
         false,
         -1,
         {}},
        {"rateio do cabecalho 60/40",
         "000913",
         100,
         {},
         toRetornoLiquidado,
         "98",
         "2",
         "0",
         kVenc,
         {},
         "1",
         "98.00",
         "0.00",
         "2.00",
         "0.00",
         "0.00",
         true,
         -1,
         {"1.1.01.001=60.00", "1.1.01.002=40.00", "3.1.01.002=2.00"}},
        {"rateio 33.33 sobre 150.75",
         "000914",
         150.75,
         {{"Valor do Documento", 100.0}},
         toRetornoLiquidado,
         "150.75",
         "0",
         "0",
         kVenc,
         {},
         "1",
         "150.75",
         "0.00",
         "0.00",
         "0.00",
         "0.00",
         true,
         -1,
         {"1.1.01.001=50.00", "1.1.01.001=50.00", "1.1.01.002=50.75"}},
    };
    // Built once and shared, so all three passes of the test walk the cases in the same order.
    return casos;
}

// All receivables, pre-existing settlements and header apportionments exist before any title is
// built, and every case goes through one Processa.
TEST_P(ProcessaRetorno, CasosDeBaixa_UmaCorrida) {
    for (const Caso& c : Casos()) {
        Recebivel(QString::fromLatin1(c.lanc), c.saldo, c.receivable);
        for (const QString& s : c.baixasExistentes)
            Banco().Insere(
                "N_CTAREC", "DUPBAIXA",
                {{"Numero do Lancamento", QString::fromLatin1(c.lanc)}, {"Sequencia da Baixa", s}});
    }
    // Header apportionments of the last two cases.
    for (const auto& [lanc, seq, plano, valor] :
         std::vector<std::tuple<const char*, int, const char*, double>>{
             {"000913", 1, "1.1.01.001", 60},
             {"000913", 2, "1.1.01.002", 40},
             {"000914", 1, "1.1.01.001", 33.33},
             {"000914", 2, "1.1.01.001", 33.33},
             {"000914", 3, "1.1.01.002", 33.34}})
        Banco().Insere("N_CTAREC", "DUPRAT",
                       {{"Numero do Lancamento", QString::fromLatin1(lanc)},
                        {"Sequencia da Baixa", "0"},
                        {"Sequencia do Rateio", seq},
                        {"Codigo Plano_Conta", QString::fromLatin1(plano)},
                        {"Valor", valor}});
    for (const Caso& c : Casos()) {
        TLbTitulo& t = Titulo(QString::fromLatin1(c.lanc), c.ocorrencia, c.recebido, c.pagamento);
        // Each title gets the case's reported discount and interest.
        t.ValorDesconto = *Currency::Parse(c.desconto);
        t.ValorMoraJuros = *Currency::Parse(c.juros);
    }
    // On failure the posting log is printed.
    ASSERT_TRUE(Processa()) << logTexto_.str();

    int atrasos = 0;
    for (const Caso& c : Casos()) {
        SCOPED_TRACE(c.nome);
        const QString lanc = QString::fromLatin1(c.lanc);
        const retorno::Registro rec = Linha("N_CTAREC", "DUPLIC", {{"Numero do Lancamento", lanc}});
        EXPECT_EQ(Dinheiro(rec, "Saldo do Documento"), QLatin1String(c.novoSaldo));
        // A case with no expected settlement must leave exactly its pre-existing settlements;
        // 000909 keeps its eight.
        if (QLatin1String(c.seq).isEmpty()) {
            EXPECT_EQ(
                Banco().Todos("N_CTAREC", "DUPBAIXA", {{"Numero do Lancamento", lanc}}).size(),
                c.baixasExistentes.size());
            continue;
        }
        const retorno::Registro b = Linha(
            "N_CTAREC", "DUPBAIXA",
            {{"Numero do Lancamento", lanc}, {"Sequencia da Baixa", QString::fromLatin1(c.seq)}});
        // Aborts the whole test, not just this case, because the column reads below need the row.
        ASSERT_FALSE(b.Vazio());
        EXPECT_EQ(Dinheiro(b, "Valor do Recebimento"), QLatin1String(c.valorRecebido));
        EXPECT_EQ(Dinheiro(b, "Valor do Juros"), QLatin1String(c.valorJuros));
        EXPECT_EQ(Dinheiro(b, "Valor do Desconto"), QLatin1String(c.valorDesconto));
        EXPECT_EQ(Dinheiro(b, "Valor da Comissao"), QLatin1String(c.comissao));
        const QString mov = b.Texto("Lancamento Conta Corrente");
        EXPECT_EQ(!mov.isEmpty(), c.movimento);
        if (c.movimento) {
            const retorno::Registro m =
                Linha("N_CTACOR", "MOVCONT", {{"Numero do Lancamento", mov}});
            EXPECT_EQ(Dinheiro(m, "Valor"), QLatin1String(c.valorRecebido));
            EXPECT_EQ(m.Texto("Tipo Movimento"), "E");
            EXPECT_EQ(m.Texto("Lancamento Gerador"), lanc);
        }
        // Apportionment lines of this settlement, in "Sequencia do Rateio" order, as "plan=value";
        // order matters in the comparison.
        QStringList linhas, movimento;
        for (const retorno::Registro& l :
             Banco().Todos("N_CTAREC", "DUPRAT",
                           {{"Numero do Lancamento", lanc},
                            {"Sequencia da Baixa", QString::fromLatin1(c.seq)}},
                           "\"Sequencia do Rateio\""))
            linhas.append(l.Texto("Codigo Plano_Conta") + "=" + Dinheiro(l, "Valor"));
        EXPECT_EQ(linhas, c.rateio);
        // "Tem Rateio" is "S" only when lines are expected, otherwise empty.
        EXPECT_EQ(b.Texto("Tem Rateio"), c.rateio.isEmpty() ? QString() : QStringLiteral("S"));
        // The movement's apportionment must mirror the settlement's line for line.
        if (c.movimento && !c.rateio.isEmpty()) {
            for (const retorno::Registro& l :
                 Banco().Todos("N_CTACOR", "MOVRAT", {{"Numero do Lancamento", mov}},
                               "\"Sequencia do Rateio\""))
                movimento.append(l.Texto("Codigo Plano_Conta") + "=" + Dinheiro(l, "Valor"));
            EXPECT_EQ(movimento, c.rateio);
        }
        // Only positive counts are summed; -1 means unchanged, so only 000906 adds 1.
        if (c.atrasos > 0) atrasos += c.atrasos;
    }
    // The case-specific columns.
    EXPECT_EQ(Linha("N_CTAREC", "DUPBAIXA", {{"Numero do Lancamento", "000910"}})
                  .Texto("Codigo Plano_Conta"),
              "1.1.01.001");
    // Of the 3.339 commission, 3.33 was paid; the rest stays on the receivable, expected as 0.01.
    EXPECT_EQ(Dinheiro(Linha("N_CTAREC", "DUPLIC", {{"Numero do Lancamento", "000905"}}),
                       "Saldo da Comissao"),
              "0.01");
    const retorno::Registro ficha = Linha("N_CADASTRO", "FICHACLI", {{"Codigo", "0001"}});
    EXPECT_EQ(ficha.Valor("Numero de Atrasos").toInt(), atrasos);
    // Five days, from 000906 paid five days after kVenc.
    EXPECT_EQ(ficha.Valor("Maior Atraso").toInt(), 5);
    // The balance of the Itaú account in February took every paid, not discounted, settlement.
    Currency entradas;
    for (const Caso& c : Casos())
        if (c.movimento) entradas += *Currency::Parse(c.valorRecebido);
    EXPECT_EQ(Dinheiro(Linha("N_CTACOR", "SALDCONT",
                             {{"Codigo da Conta", "0001"},
                              {"Ano Referencia", "2024"},
                              {"Mes Referencia", "02"}}),
                       "Entradas"),
              QString::fromStdString(entradas.Formatar(2)));
    bool nona = false;
    // The last result recorded for 000909 decides; it must be a refusal.
    for (const retorno::TTituloPostado& p : postados_)
        if (p.lancamento == "000909")
            nona = p.resultado == retorno::TTituloPostado::Resultado::Recusado;
    EXPECT_TRUE(nona);
}

// 000921 (transfer to discount) and 000922 (portfolio transfer) must form one batch of 120 + 80 =
// 200.00 with no expenses; 000923's fee occurrence moves it to notary and creates a cost
// receivable.
TEST_P(ProcessaRetorno, DuasTransferenciasECustasDeCartorio) {
    Recebivel("000921", 120);
    Recebivel("000922", 80);
    Recebivel("000923", 300);
    Titulo("000921", toRetornoBaixaTransferenciaParaDesconto, "0");
    Titulo("000922", toRetornoTransferenciaCarteiraEntrada, "0");
    // This 15 must become the value and balance of the new DCC receivable.
    Titulo("000923", toRetornoDebitoTarifas, "0").ValorOutrasDespesas = *Currency::Parse("15");
    ASSERT_TRUE(Processa()) << logTexto_.str();

    const QVector<retorno::Registro> lotes = Banco().Todos("N_CTAREC", "ALTTITC", {});
    ASSERT_EQ(lotes.size(), 1);
    const retorno::Registro& lote = lotes[0];
    EXPECT_EQ(Dinheiro(lote, "Valor Total"), "200.00");
    EXPECT_EQ(Dinheiro(lote, "Despesas"), "0.00");
    EXPECT_EQ(Dinheiro(lote, "Valor da Operacao"), "200.00");
    const QVector<retorno::Registro> itens =
        Banco().Todos("N_CTAREC", "ALTTITI", {{"Numero do Lote", lote.Valor("Numero do Lote")}},
                      "\"Numero do Item\"");
    // Items are read in item order, so 000921 is item 1 and 000922 item 2.
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0].Valor("Numero do Item").toInt(), 1);
    EXPECT_EQ(itens[1].Texto("Numero do Lancamento"), "000922");
    const retorno::Registro mov = Linha(
        "N_CTACOR", "MOVCONT", {{"Numero do Lancamento", lote.Texto("Numero do Lancamento")}});
    EXPECT_EQ(mov.Texto("Tipo de Operacao"), "07");
    EXPECT_EQ(Dinheiro(mov, "Valor"), "200.00");
    // The receivable transferred to discount ends with type "A".
    EXPECT_EQ(Linha("N_CTAREC", "DUPLIC", {{"Numero do Lancamento", "000921"}})
                  .Texto("Tipo do Lancamento"),
              "A");

    // The fee receivable moves to type "T", "EM CARTORIO", account 0009.
    const retorno::Registro cartorio =
        Linha("N_CTAREC", "DUPLIC", {{"Numero do Lancamento", "000923"}});
    EXPECT_EQ(cartorio.Texto("Tipo do Lancamento"), "T");
    EXPECT_EQ(cartorio.Texto("Descricao do Lancamento"), "EM CARTORIO");
    EXPECT_EQ(cartorio.Texto("Codigo da Conta"), "0009");
    // The cost receivable is found by its reference text, since its lancamento is not known in
    // advance.
    const retorno::Registro dcc =
        Linha("N_CTAREC", "DUPLIC", {{"Documento Referente", "DESP. CARTORIO"}});
    EXPECT_EQ(dcc.Texto("Codigo do Documento"), "DCC");
    EXPECT_EQ(dcc.Texto("Tipo do Documento"), "DCC");
    EXPECT_EQ(Dinheiro(dcc, "Valor do Documento"), "15.00");
    EXPECT_EQ(Dinheiro(dcc, "Saldo do Documento"), "15.00");
}

// The same processing list posted twice (an earlier run of the file, or another station):
// the second run finds every receivable done and writes nothing.
TEST_P(ProcessaRetorno, SegundaCorridaNaoPostaDeNovo) {
    Recebivel("000931", 100);
    Recebivel("000932", 50);
    Titulo("000931", toRetornoLiquidado, "100");
    Titulo("000932", toRetornoBaixaTransferenciaParaDesconto, "0");
    // Copies taken before the first run, so the second run gets the receivables as they were
    // loaded.
    const retorno::Registro copia931 =
        Linha("N_CTAREC", "DUPLIC", {{"Numero do Lancamento", "000931"}});
    const retorno::Registro copia932 =
        Linha("N_CTAREC", "DUPLIC", {{"Numero do Lancamento", "000932"}});
    ASSERT_TRUE(Processa());
    // Indices 0 and 1 are the titles built for 000931 and 000932, in that order.
    importa_->AdicionaAoProcessamento(copia931, 0);
    importa_->AdicionaAoProcessamento(copia932, 1);
    // Cleared so only the second run's results are counted.
    postados_.clear();
    ASSERT_TRUE(Processa());
    // Both entries are reported as already done, and the tables still hold one settlement and one
    // transfer item.
    ASSERT_EQ(postados_.size(), 2);
    EXPECT_EQ(postados_[0].texto, QString("BAIXADO ANTERIORMENTE"));
    EXPECT_EQ(postados_[1].texto, QString("ALTERAÇÃO DE CONTA JÁ FEITA"));
    EXPECT_EQ(Banco().Todos("N_CTAREC", "DUPBAIXA", {}).size(), 1);
    EXPECT_EQ(Banco().Todos("N_CTAREC", "ALTTITI", {}).size(), 1);
}

// A receivable deleted after the load cannot take its settlement (the settlement belongs to it):
// the title is refused with a message, nothing is written, the run goes on.
TEST_P(ProcessaRetorno, RecebivelExcluidoDepoisDaCarga) {
    Recebivel("000941", 100);
    Recebivel("000942", 100);
    Titulo("000941", toRetornoLiquidado, "100");
    Titulo("000942", toRetornoLiquidado, "100");
    // Deleted after its title was built, so the processing list still refers to it.
    Banco().Exclui("N_CTAREC", "DUPLIC", {{"Numero do Lancamento", "000941"}});
    // Refusing one title still lets the run succeed; 000942 is settled.
    ASSERT_TRUE(Processa()) << logTexto_.str();
    EXPECT_TRUE(Linha("N_CTAREC", "DUPBAIXA", {{"Numero do Lancamento", "000941"}}).Vazio());
    EXPECT_TRUE(Banco().Todos("N_CTACOR", "MOVCONT", {{"Lancamento Gerador", "000941"}}).isEmpty());
    EXPECT_FALSE(Linha("N_CTAREC", "DUPBAIXA", {{"Numero do Lancamento", "000942"}}).Vazio());
    ASSERT_EQ(postados_.size(), 2);
    EXPECT_EQ(postados_[0].resultado, retorno::TTituloPostado::Resultado::Recusado);
    EXPECT_EQ(postados_[0].texto, QString("TITULO NÃO ENCONTRADO"));
}

// A balance row held by another station: the titles before it stay posted, the title that needs
// it is left untouched, the run ends with the table's message and the error message.
TEST_P(ProcessaRetorno, SaldoBloqueadoParaNoTituloQueOPrecisa) {
    // 000951 is on account 0002; 000952 uses account 0001, whose February balance is locked below.
    Recebivel("000951", 100, {{"Codigo da Conta", "0002"}});
    Recebivel("000952", 100);
    Titulo("000951", toRetornoLiquidado, "100");
    Titulo("000952", toRetornoLiquidado, "100");
    // A second session stands for another station; it holds the lock until the end of the test.
    auto outra = ambiente_->AbreSessao();
    retorno::TBloqueiosGrupo outraEstacao(*outra);
    ASSERT_TRUE(outraEstacao.Tenta(
        retorno::TBloqueiosGrupo::Chave("N_CTACOR", "SALDCONT", {"0001", "2024", "02"})));
    // Waiting 300 ms keeps the test short; the run must then fail.
    EXPECT_FALSE(Processa([](retorno::TProcessaRetorno& p) { p.EsperaBloqueioMs = 300; }));
    // 000951 came first and needed no locked row, so its settlement stays written.
    EXPECT_FALSE(Linha("N_CTAREC", "DUPBAIXA", {{"Numero do Lancamento", "000951"}}).Vazio());
    EXPECT_TRUE(Linha("N_CTAREC", "DUPBAIXA", {{"Numero do Lancamento", "000952"}}).Vazio());
    EXPECT_EQ(Dinheiro(Linha("N_CTAREC", "DUPLIC", {{"Numero do Lancamento", "000952"}}),
                       "Saldo do Documento"),
              "100.00");
    // The balance-table message is logged, and the error message comes last.
    EXPECT_TRUE(Mensagens().contains(
        "Não foi possível atualizar o saldo da conta 0001 - Tabela: SaldCont em uso ! "));
    EXPECT_TRUE(Mensagens().last().startsWith("Erro Registro em uso por outro usuário"));
}

// Every test runs once on SQLite and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Motores, ProcessaRetorno,
                         ::testing::Values(db::Motor::SQLite, db::Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::teste
