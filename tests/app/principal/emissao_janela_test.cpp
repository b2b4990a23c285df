#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDirIterator>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <map>

#include "app/principal/frm_lumo_boletos.h"
#include "app/principal/modelo_itens.h"
#include "app/utilitarios/log.h"
#include "engine/cnab/arquivo_cnab.h"
#include "engine/cnab/campo_cnab.h"
#include "issuing/remessa/fluxo_emissao.h"
#include "issuing/selecao/frm_filtro_bol.h"
#include "tests/app/comum_suite.h"

namespace lumo::teste {
namespace {

using A = TAcaoPrincipal;
const QString kRec = QStringLiteral("N_CTAREC");

class JanelaEmissao : public SuiteDemo {
protected:
    void Escolhe(QComboBox* combo, const QString& codigo) {
        combo->setCurrentIndex(combo->findData(codigo));
        emit combo->activated(combo->currentIndex());
    }
};

// The window path of a remittance, as an operator runs it: account and slip type, "Seleção"
// through the filter dialog, the grid's marks, "Gerar Arquivo de Remessa". The result is the
// CLI's: the bank's file read back title by title, the batch stored, the receivables stamped;
// the window ends on the stored batch with the folder linked in the log.
TEST_P(JanelaEmissao, SelecionaMarcaEGeraARemessa) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    roteiro_.respostaPadrao = mrSim;
    TfrmLumoBoletos janela(*dm_, "V");
    auto* fluxo = dynamic_cast<TFluxoEmissao*>(janela.Controle().FluxoDe(A::Tit_GerarRemessa));
    ASSERT_NE(fluxo, nullptr);
    fluxo->DiretorioAplicacao = pasta.path();
    for (A a : {A::Tit_Selecao, A::Tit_Pendentes, A::Tit_Excluir})
        EXPECT_EQ(janela.Controle().FluxoDe(a), fluxo);
    janela.show();
    janela.activateWindow();
    QApplication::processEvents();

    Escolhe(janela.cbConta, "0001");
    Escolhe(janela.cbCarteira, "S");
    ASSERT_TRUE(janela.Acao(A::Tit_Selecao)->isEnabled())
        << janela.reLog->toPlainText().toStdString();
    EXPECT_EQ(dm_->LbBoleto1.Banco.Numero(), 341);

    // The filter dialog is modal: a timer finds it, widens the period, frees the payment and
    // document types and presses OK.
    bool filtrado = false;
    QTimer relogio;
    relogio.setInterval(20);
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        auto* d = qobject_cast<TfrmFiltroBol*>(QApplication::activeModalWidget());
        if (!d) return;
        relogio.stop();
        EXPECT_EQ(d->findChild<QComboBox*>("cxlkpCodigo_da_Conta")->currentData().toString(),
                  "0001");
        const QList<QDateEdit*> datas = d->findChildren<QDateEdit*>();
        datas[0]->setDate(QDate::currentDate().addDays(-60));
        const QList<QCheckBox*> todos = d->findChildren<QCheckBox*>();
        todos[2]->setChecked(true);  // payment type
        todos[3]->setChecked(true);  // document type
        Captura(*d, "emissao_filtro");
        d->findChild<QPushButton*>("btnOk")->click();
        filtrado = true;
    });
    relogio.start();
    janela.Acao(A::Tit_Selecao)->trigger();
    ASSERT_TRUE(filtrado);
    const QStringList daConta = Lista(
        "select Duplic.\"Numero do Lancamento\" from \":N_CTAREC:Duplic\" where "
        "Duplic.\"Codigo da Conta\" = '0001' and Duplic.\"Codigo da Empresa\" = '0001' "
        "order by 1");
    TModeloItens& modelo = janela.ModeloItens();
    ASSERT_EQ(modelo.rowCount(), daConta.size());
    ASSERT_GE(daConta.size(), 2);
    EXPECT_FALSE(janela.Acao(A::Tit_Pendentes)->isEnabled());
    EXPECT_TRUE(janela.reLog->toPlainText().contains("Registros carregados"));

    // Every title marked, then the last one unmarked in the grid: it leaves the batch.
    janela.Acao(A::SelectAll)->trigger();
    const int selecao = modelo.ColunaDoCampo("Selecao");
    const int lanc = modelo.ColunaDoCampo("Numero_do_Lancamento");
    const int ultima = modelo.rowCount() - 1;
    const QString fora = modelo.index(ultima, lanc).data().toString();
    ASSERT_TRUE(modelo.setData(modelo.index(ultima, selecao), Qt::Unchecked, Qt::CheckStateRole));
    QStringList enviados = daConta;
    enviados.removeAll(fora);

    QList<int> progresso;
    QObject::connect(janela.pbProgresso, &QProgressBar::valueChanged,
                     [&](int v) { progresso.append(v); });
    ASSERT_TRUE(janela.Acao(A::Tit_GerarRemessa)->isEnabled());
    janela.Acao(A::Tit_GerarRemessa)->trigger();
    ASSERT_FALSE(Mensagens().isEmpty());
    EXPECT_TRUE(Mensagens().first().startsWith(
        QStringLiteral("Títulos selecionados: %1\r\n").arg(enviados.size())));

    // The window shows the stored batch.
    EXPECT_EQ(janela.Controle().TipoNavegacao(), tnEditando);
    EXPECT_FALSE(janela.Acao(A::Tit_Selecao)->isEnabled());
    EXPECT_FALSE(janela.cbConta->isEnabled());
    EXPECT_EQ(janela.edtLote->text(), "1");
    EXPECT_EQ(modelo.rowCount(), enviados.size());
    EXPECT_TRUE(progresso.contains(enviados.size())) << progresso.size();
    EXPECT_EQ(janela.pbProgresso->value(), 0);
    EXPECT_TRUE(janela.centralWidget()->isEnabled());
    const QString remessas = QDir(pasta.path()).filePath("Remessa/Itau/0001");
    EXPECT_TRUE(janela.reLog->toPlainText().contains("Arquivo gerado em"));
    EXPECT_TRUE(janela.reLog->toHtml().contains("href=")) << janela.reLog->toHtml().toStdString();
    EXPECT_TRUE(janela.reLog->toPlainText().contains(QDir::toNativeSeparators(remessas)));
    Captura(janela, "emissao_remessa");
    // Header fields no longer react: a changed account leaves the stored batch's header alone.
    janela.Controle().AlteraCabecalho("Codigo_da_Conta", "0002");
    EXPECT_EQ(janela.Controle().ValorCabecalho("Descricao_da_Conta").toString(), "BANCO ITAU");

    // The batch and its receivables.
    EXPECT_EQ(Lista("select AltBolC.\"Numero do Lote\" from \":N_CTAREC:AltBolC\""),
              QStringList{"1"});
    EXPECT_EQ(Lista("select AltBolI.\"Numero do Lancamento\" from \":N_CTAREC:AltBolI\" where "
                    "AltBolI.\"Numero do Lote\" = 1 order by 1"),
              enviados);
    EXPECT_EQ(Lista("select Duplic.\"Numero do Lancamento\" from \":N_CTAREC:Duplic\" where "
                    "Duplic.\"Numero_do_Lote\" = 1 order by 1"),
              enviados);

    // The file, read back: one detail per sent title with its document, amount and slip number.
    QStringList arquivos;
    for (QDirIterator it(remessas, QDir::Files); it.hasNext();)
        arquivos.append(it.next());
    ASSERT_EQ(arquivos.size(), 1) << arquivos.join(' ').toStdString();
    std::map<std::string, std::pair<double, qint64>> esperado;
    {
        db::Consulta q(*sessao_, kRec);
        q.Add(
            "select AltBolI.\"Numero do Documento\", AltBolI.\"Valor do Documento\", "
            "AltBolI.\"Seq_Nosso_Numero\" from \":N_CTAREC:AltBolI\"");
        for (q.Open(); !q.Eof(); q.Next())
            esperado[q.Fields()[0].AsString().trimmed().toStdString()] = {
                q.Fields()[1].AsFloat(), q.Fields()[2].AsLargeInt()};
    }
    int detalhes = 0;
    const std::vector<std::string> linhas = CarregarLinhasArquivo(arquivos[0].toStdString());
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        ASSERT_EQ(linhas[i].size(), 400u);
        if (linhas[i][0] != '1') continue;
        ++detalhes;
        LeitorRegistro r(linhas[i], static_cast<int>(i + 1));
        const std::string doc = r.Texto({111, 10, kAlfa});
        ASSERT_TRUE(esperado.count(doc)) << doc;
        EXPECT_NEAR(r.Valor({127, 13, kValor}).ToDouble(), esperado[doc].first, 0.001);
        EXPECT_EQ(r.Inteiro({63, 8, kNum}), esperado[doc].second) << doc;
    }
    EXPECT_EQ(detalhes, enviados.size());
    janela.close();
}

INSTANTIATE_TEST_SUITE_P(Motores, JanelaEmissao,
                         ::testing::Values(db::Motor::SQLite, db::Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::teste
