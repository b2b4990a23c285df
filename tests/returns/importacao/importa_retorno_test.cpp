// The load: the decision rules in their order, the own-number layouts, and the return window
// over a real file (grouping, refused files, the processing list).

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <sstream>

#include "app/utilitarios/log.h"
#include "data/cds/client_data_set.h"
#include "engine/boleto/boleto.h"
#include "returns/comum/registro_banco.h"
#include "returns/importacao/frm_retorno.h"
#include "returns/importacao/importa_retorno.h"
#include "tests/app/comum_suite.h"

namespace lumo::teste {
namespace {

using retorno::DecideTitulo;
using retorno::TEntradaDecisao;

// Baseline input that passes every rule: a found receivable with balance, launch type "S", a found
// account of type "C", and title value and due date equal to the receivable's. Each case below
// changes one field from this state.
TEntradaDecisao Encontrado(TLbTipoOcorrencia oc) {
    TEntradaDecisao e;
    e.ocorrencia = oc;
    e.achou = true;
    e.saldo = *Currency::Parse("100.00");
    e.tipoLancamento = "S";
    e.contaAchada = true;
    e.tipoConta = "C";
    e.vencimento = QDate(2024, 2, 10);
    e.codigoDocumento = "0001";
    e.valorTitulo = *Currency::Parse("100.00");
    e.vencimentoTitulo = Date(2024, 2, 10);
    return e;
}

// Each row gives one change, an occurrence, and the text and processar flag the decision must
// return. The rows also fix which rule wins when more than one applies. For example, a "Baixa
// Comandada Banco" reason with achou false expects a different text than plain not-found.
TEST(DecideTitulo, RegrasNaOrdem) {
    struct Caso {
        const char* nome;
        std::function<void(TEntradaDecisao&)> ajuste;
        TLbTipoOcorrencia oc;
        const char* texto;
        bool processar;
    };
    // The value rows set the tolerance. 100.004 against 100.00 still matches, but 100.01 does not,
    // so only a whole cent of difference refuses the title.
    const std::vector<Caso> casos{
        {"liquidado confere", {}, toRetornoLiquidado, "PROCESSAR", true},
        {"valor com milésimos confere",
         [](auto& e) { e.valorTitulo = *Currency::Parse("100.004"); }, toRetornoLiquidado,
         "PROCESSAR", true},
        {"um centavo não confere", [](auto& e) { e.valorTitulo = *Currency::Parse("100.01"); },
         toRetornoLiquidado, "TITULO NÃO CONFERE", false},
        {"vencimento diferente", [](auto& e) { e.vencimentoTitulo = Date(2024, 2, 11); },
         toRetornoLiquidado, "TITULO NÃO CONFERE", false},
        {"comandada banco mesmo sem recebível",
         [](auto& e) {
             // This reason takes precedence over the missing receivable and gives the
             // discounted-and-unpaid text, not the not-found one.
             e.achou = false;
             e.motivo = "Baixa Comandada Banco";
         },
         toRetornoLiquidado, "TITULO DESCONTADO E NÂO PAGO", false},
        {"não encontrado", [](auto& e) { e.achou = false; }, toRetornoLiquidado,
         "TITULO NÃO ENCONTRADO", false},
        {"sem saldo", [](auto& e) { e.saldo = {}; }, toRetornoLiquidado, "BAIXADO ANTERIORMENTE",
         false},
        {"transferência já feita", [](auto& e) { e.tipoLancamento = "A"; },
         toRetornoBaixaTransferenciaParaDesconto, "ALTERAÇÃO DE CONTA JÁ FEITA", false},
        {"baixado pela agência em A", [](auto& e) { e.tipoLancamento = "A"; },
         toRetornoBaixadoInstAgencia, "ALTERAÇÃO DE CONTA JÁ FEITA", false},
        {"baixado pela agência", {}, toRetornoBaixadoInstAgencia, "NÃO PROCESSA", false},
        {"conta de caixa", [](auto& e) { e.tipoConta = "X"; }, toRetornoLiquidado,
         "A CONTA DO TITULO NÃO É BANCO", false},
        {"conta desconhecida passa", [](auto& e) { e.contaAchada = false; }, toRetornoLiquidado,
         "PROCESSAR", true},
        {"custas", [](auto& e) { e.outrasDespesas = *Currency::Parse("15"); },
         toRetornoDebitoTarifas, "CUSTAS DE CARTÓRIO", true},
        {"custas de DCC",
         [](auto& e) {
             // Same costs as the row above, but document code DCC keeps the costs text and turns
             // processar off.
             e.outrasDespesas = *Currency::Parse("15");
             e.codigoDocumento = "DCC";
         },
         toRetornoDebitoTarifas, "CUSTAS DE CARTÓRIO", false},
        {"sem registro", {}, toRetornoLiquidadoSemRegistro, "PROCESSAR", true},
        {"entrada confirmada", {}, toRetornoRegistroConfirmado, "NÃO PROCESSA", false},
    };
    // All rows share one loop, so SCOPED_TRACE is what names the failing row in the gtest output.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEntradaDecisao e = Encontrado(c.oc);
        // An empty std::function leaves the baseline as Encontrado built it.
        if (c.ajuste) c.ajuste(e);
        const retorno::TDecisao d = DecideTitulo(e);
        EXPECT_EQ(d.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(d.processar, c.processar);
    }
}

// New layout: "0001DUP 0007" gives company 0001, type DUP and customer 0007. The dashed old layout
// "0002-NF  XXXX000000123456" sets antigo, yields type NF with no customer, and keeps the trailing
// 12 digits as numeroAntigo.
TEST(LeSeuNumero, DoisLayouts) {
    const retorno::TSeuNumero novo = retorno::LeSeuNumero("0001DUP 0007");
    EXPECT_EQ(novo.empresa, "0001");
    EXPECT_EQ(novo.tipo, "DUP");
    EXPECT_EQ(novo.cliente, "0007");
    const retorno::TSeuNumero antigo = retorno::LeSeuNumero("0002-NF  XXXX000000123456");
    EXPECT_TRUE(antigo.antigo);
    EXPECT_EQ(antigo.tipo, "NF");
    EXPECT_TRUE(antigo.cliente.isEmpty());
    EXPECT_EQ(antigo.numeroAntigo, "000000123456");
}

// Demo-data fixture, instantiated below once per database engine.
class JanelaRetorno : public SuiteDemo {};

// Sample Itaú CNAB 400 return, found under a compile-time directory prefix.
const QString kItau = QStringLiteral(LUMO_PEERS_DIR "/kivanio-brcobranca/CNAB400ITAU.RET");

// One window goes through three loads in a row: the real file under its own bank, the same file
// under another bank, and a truncated copy. All log output lands in texto so each load's messages
// can be checked.
TEST_P(JanelaRetorno, CarregaAgrupaERecusaArquivosRuins) {
    std::ostringstream texto;
    TPainelLogStream painelTexto(texto);
    TLog log(painelTexto);
    TfrmRetorno janela(*dm_, "0001", &log);
    QString arquivo = kItau;
    // The lambda captures arquivo by reference, so reassigning arquivo later points the next load
    // at the truncated copy.
    janela.EscolheArquivo = [&](const QString&) { return arquivo; };
    janela.show();
    QApplication::processEvents();
    EXPECT_EQ(janela.windowTitle(), "Importação de Arquivo Retorno");
    // Before any load, neither processing nor printing is available.
    EXPECT_FALSE(janela.act_ProcessaArquivo->isEnabled());
    EXPECT_FALSE(janela.act_ImprimirRetorno->isEnabled());

    // The Itaú layout (value 6) over an Itaú file: nothing of it is in the demo suite.
    janela.cbBanco->setCurrentIndex(janela.cbBanco->findData(int(cobItau)));
    janela.act_CarregaArquivoExecute();
    // None of the file's titles exists in the demo data, so the grid holds a single group row with
    // the not-found text followed by its total.
    auto* modelo = qobject_cast<QStandardItemModel*>(janela.gdRetorno->model());
    ASSERT_EQ(modelo->rowCount(), 1);
    EXPECT_TRUE(modelo->item(0)->text().startsWith("TITULO NÃO ENCONTRADO    Total: "));
    EXPECT_GT(janela.Importa().Exibicao().RecordCount(), 0);
    EXPECT_TRUE(janela.act_ImprimirRetorno->isEnabled());
    // Printing becomes available, but processing stays off because no loaded title was decided as
    // processable.
    EXPECT_FALSE(janela.act_ProcessaArquivo->isEnabled());
    EXPECT_EQ(janela.lbArqCarregado->text(), "Arquivo Carregado: CNAB400ITAU.RET");
    Captura(janela, "frm_retorno");
    QString aberto;
    // The hook records the report path instead of opening it. The file must then start with the
    // PDF signature, and the log is shown if no path came back.
    janela.AbrirArquivo = [&](const QString& f) { aberto = f; };
    janela.act_ImprimirRetornoExecute();
    ASSERT_FALSE(aberto.isEmpty()) << texto.str();
    QFile pdf(aberto);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");

    // Another bank chosen: the file is refused and both sets stay empty.
    janela.cbBanco->setCurrentIndex(janela.cbBanco->findData(int(cobBradesco)));
    // The Itaú file under Bradesco is refused. The log names the bank mismatch and the user is
    // told there is nothing to process.
    janela.act_CarregaArquivoExecute();
    EXPECT_TRUE(janela.Importa().Exibicao().IsEmpty());
    EXPECT_NE(texto.str().find("Arquivo de retorno de banco diferente do Cedente"),
              std::string::npos);
    EXPECT_TRUE(Mensagens().contains("Não há Títulos neste retorno a processar !"));

    // A truncated file: the engine's message, nothing loaded.
    janela.cbBanco->setCurrentIndex(janela.cbBanco->findData(int(cobItau)));
    // A copy cut to its first 300 bytes. The log is cleared before loading so the "Erro" found
    // afterwards comes from this load alone.
    QFile original(kItau);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QTemporaryDir pasta;
    arquivo = pasta.filePath("CORTADO.RET");
    QFile cortado(arquivo);
    ASSERT_TRUE(cortado.open(QIODevice::WriteOnly));
    cortado.write(original.readAll().left(300));
    cortado.close();
    texto.str({});
    janela.act_CarregaArquivoExecute();
    EXPECT_TRUE(janela.Importa().Processamento().IsEmpty());
    EXPECT_NE(texto.str().find("Erro"), std::string::npos) << texto.str();
}

// Bank 341's CNAB 240 return has room for the document number only: the slip number finds the
// receivable, and only with the document number agreeing, on an account of the file's bank.
TEST_P(JanelaRetorno, Itau240AchaPeloNossoNumero) {
    // One title of the simulated return and the receivable the load is expected to tie it to.
    struct Caso {
        const char* nome;
        QString lancamento;  // the receivable whose due date and value the title carries
        qint64 nossoNumero;
        QString documento;  // empty: the receivable's own
        QString achado;     // the receivable matched, empty when none
    };
    // 000001 is on 341's account, 000002 on 237's; both carry a slip number.
    Executa("N_CTAREC",
            "update \":N_CTAREC:Duplic\" set \"Seq_Nosso_Numero\" = 101 where "
            "\"Numero do Lancamento\" = '000001'");
    // Slip numbers 101 and 102 make both receivables findable by slip number. Per the comment
    // above, they sit on the accounts of different banks.
    Executa("N_CTAREC",
            "update \":N_CTAREC:Duplic\" set \"Seq_Nosso_Numero\" = 102 where "
            "\"Numero do Lancamento\" = '000002'");
    // Only the first row should match. The others break the document number, the slip number or
    // the bank.
    const std::vector<Caso> casos{
        {"nosso número e documento", "000001", 101, {}, "000001"},
        {"documento de outro título", "000001", 101, "000009/9", {}},
        {"nosso número de outro título", "000001", 102, {}, {}},
        {"conta de outro banco", "000002", 102, {}, {}},
    };
    // Writer side: an Itaú CNAB 240 return built from one liquidated title per row. Each title
    // carries the receivable's due date and value, with the occurrence dated on the due date.
    TLbBoleto banco;
    banco.Banco.SetTipoCobranca(cobItau);
    banco.LayoutRemessa = c240;
    banco.Cedente.Nome = "LUMO";
    banco.Cedente.SetCNPJCPF("11222333000181");
    banco.Cedente.SetAgencia("0057");
    banco.Cedente.SetConta("72192");
    banco.DataArquivo = Date(2026, 12, 1);
    const retorno::AcessoBanco acesso(*sessao_);
    for (const Caso& c : casos) {
        const retorno::Registro r =
            acesso.Primeiro("N_CTAREC", "DUPLIC", {{"Numero do Lancamento", c.lancamento}});
        // The title is appended to the writer's list, so titles appear in the file in row order.
        TLbTitulo& t = banco.CriarTituloNaLista();
        t.NumeroDocumento =
            (c.documento.isEmpty() ? r.Texto("Numero do Documento") : c.documento).toStdString();
        t.SetNossoNumero(std::to_string(c.nossoNumero));
        t.SetVencimento(retorno::DataMotor(r.Data("Data de Vencimento")));
        t.ValorDocumento = t.ValorRecebido = r.Dinheiro("Valor do Documento");
        t.OcorrenciaOriginal.Tipo = toRetornoLiquidado;
        t.DataOcorrencia = t.Vencimento();
    }
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("ITAU240.RET");
    banco.GerarRetornoSimulado(arquivo.toStdString());

    // A separate reader with only the bank type set, so everything else must come from the file.
    TLbBoleto leitura;
    leitura.Banco.SetTipoCobranca(cobItau);
    retorno::TImportaRetorno importa(*sessao_, leitura);
    importa.Carrega(arquivo);
    // One loaded title per row, in file order, which lets index i pair each title with its row.
    ASSERT_EQ(importa.Titulos().size(), static_cast<qsizetype>(casos.size()));
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const Caso& c = casos[i];
        const retorno::TTituloCarregado& t = importa.Titulos()[static_cast<qsizetype>(i)];
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(t.lancamento, c.achado);
        if (c.achado.isEmpty()) {
            EXPECT_EQ(t.decisao.texto, QString::fromUtf8("TITULO NÃO ENCONTRADO"));
            continue;
        }
        // Company, type and customer come from the receivable.
        EXPECT_EQ(t.empresa, "0001");
        EXPECT_EQ(t.tipo, "DUP");
        EXPECT_EQ(t.sacado, "MALHARIA AURORA");
        EXPECT_EQ(t.decisao.texto, "PROCESSAR");
    }
    // Only the matched row reaches the processing list.
    EXPECT_EQ(importa.Processamento().RecordCount(), 1);
}

// Every JanelaRetorno test runs on SQLite and on PostgreSQL, and NomeParametro names each
// instance.
INSTANTIATE_TEST_SUITE_P(Motores, JanelaRetorno,
                         ::testing::Values(db::Motor::SQLite, db::Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::teste
