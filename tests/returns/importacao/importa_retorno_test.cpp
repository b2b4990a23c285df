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
#include "returns/importacao/frm_retorno.h"
#include "returns/importacao/importa_retorno.h"
#include "tests/app/comum_suite.h"

namespace lumo::teste {
namespace {

using retorno::DecideTitulo;
using retorno::TEntradaDecisao;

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

TEST(DecideTitulo, RegrasNaOrdem) {
    struct Caso {
        const char* nome;
        std::function<void(TEntradaDecisao&)> ajuste;
        TLbTipoOcorrencia oc;
        const char* texto;
        bool processar;
    };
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
             e.outrasDespesas = *Currency::Parse("15");
             e.codigoDocumento = "DCC";
         },
         toRetornoDebitoTarifas, "CUSTAS DE CARTÓRIO", false},
        {"sem registro", {}, toRetornoLiquidadoSemRegistro, "PROCESSAR", true},
        {"entrada confirmada", {}, toRetornoRegistroConfirmado, "NÃO PROCESSA", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEntradaDecisao e = Encontrado(c.oc);
        if (c.ajuste) c.ajuste(e);
        const retorno::TDecisao d = DecideTitulo(e);
        EXPECT_EQ(d.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(d.processar, c.processar);
    }
}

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

class JanelaRetorno : public SuiteDemo {};

const QString kItau = QStringLiteral(LUMO_PEERS_DIR "/kivanio-brcobranca/CNAB400ITAU.RET");

TEST_P(JanelaRetorno, CarregaAgrupaERecusaArquivosRuins) {
    std::ostringstream texto;
    TPainelLogStream painelTexto(texto);
    TLog log(painelTexto);
    TfrmRetorno janela(*dm_, "0001", &log);
    QString arquivo = kItau;
    janela.EscolheArquivo = [&](const QString&) { return arquivo; };
    janela.show();
    QApplication::processEvents();
    EXPECT_EQ(janela.windowTitle(), "Importação de Arquivo Retorno");
    EXPECT_FALSE(janela.act_ProcessaArquivo->isEnabled());
    EXPECT_FALSE(janela.act_ImprimirRetorno->isEnabled());

    // The Itaú layout (value 6) over an Itaú file: nothing of it is in the demo suite.
    janela.cbBanco->setCurrentIndex(janela.cbBanco->findData(int(cobItau)));
    janela.act_CarregaArquivoExecute();
    auto* modelo = qobject_cast<QStandardItemModel*>(janela.gdRetorno->model());
    ASSERT_EQ(modelo->rowCount(), 1);
    EXPECT_TRUE(modelo->item(0)->text().startsWith("TITULO NÃO ENCONTRADO    Total: "));
    EXPECT_GT(janela.Importa().Exibicao().RecordCount(), 0);
    EXPECT_TRUE(janela.act_ImprimirRetorno->isEnabled());
    EXPECT_FALSE(janela.act_ProcessaArquivo->isEnabled());
    EXPECT_EQ(janela.lbArqCarregado->text(), "Arquivo Carregado: CNAB400ITAU.RET");
    Captura(janela, "frm_retorno");
    QString aberto;
    janela.AbrirArquivo = [&](const QString& f) { aberto = f; };
    janela.act_ImprimirRetornoExecute();
    ASSERT_FALSE(aberto.isEmpty()) << texto.str();
    QFile pdf(aberto);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");

    // Another bank chosen: the file is refused and both sets stay empty.
    janela.cbBanco->setCurrentIndex(janela.cbBanco->findData(int(cobBradesco)));
    janela.act_CarregaArquivoExecute();
    EXPECT_TRUE(janela.Importa().Exibicao().IsEmpty());
    EXPECT_NE(texto.str().find("Arquivo de retorno de banco diferente do Cedente"),
              std::string::npos);
    EXPECT_TRUE(Mensagens().contains("Não há Títulos neste retorno a processar !"));

    // A truncated file: the engine's message, nothing loaded.
    janela.cbBanco->setCurrentIndex(janela.cbBanco->findData(int(cobItau)));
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

INSTANTIATE_TEST_SUITE_P(Motores, JanelaRetorno,
                         ::testing::Values(db::Motor::SQLite, db::Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::teste
