/*
 * Drives the main window's batch maintenance actions end to end on a demo database: reopening a
 * stored batch to print a second copy, removing titles or a whole batch, clearing slip numbers
 * under a supervisor's permission, and the batch lookup dialog with its report. The fixture builds
 * the window, takes the emission, output and maintenance flows from its controller, and replaces
 * their dialogs and file opening with scripted callbacks, so work goes through the same enabled
 * QActions a user would trigger. Tests then check the grid, the header, the shown messages, the
 * log and the database, and read the generated PDFs back with poppler and zbar tools. Every test
 * runs once per database engine.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "app/login/frm_permissao.h"
#include "app/principal/frm_lumo_boletos.h"
#include "app/principal/modelo_itens.h"
#include "app/utilitarios/log.h"
#include "app/utilitarios/valida.h"
#include "data/db/sessao.h"
#include "data/db/tabela.h"
#include "engine/boleto/boleto_fc.h"
#include "engine/core/currency.h"
#include "issuing/manutencao/fluxo_manutencao.h"
#include "issuing/manutencao/frm_consulta_remessa.h"
#include "issuing/manutencao/relatorio_remessas.h"
#include "issuing/remessa/fluxo_emissao.h"
#include "issuing/saida/fluxo_saida.h"
#include "issuing/selecao/frm_filtro_bol.h"
#include "report/slip_fixture.h"
#include "tests/app/comum_suite.h"

namespace lumo::teste {
namespace {

namespace rt = report::testing;
using A = TAcaoPrincipal;

// Alias of the receivables database used by the direct statements below.
const QString kRec = QStringLiteral("N_CTAREC");

// The main window with the maintenance workflow, on a demo suite whose account 0001 holds five
// titles of its company; slips, PDFs and logs go to a temporary application folder.
class JanelaManutencao : public SuiteDemo {
protected:
    // Eighteen demo titles, enough for account 0001 of its company to hold the five the tests
    // expect.
    int Titulos() const override { return 18; }
    void SetUp() override {
        SuiteDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A missing tool fails the test rather than skipping it, so the PDF checks never pass
        // without running.
        if (!rt::haveTool("pdftoppm") || !rt::haveTool("zbarimg") || !rt::haveTool("pdfinfo") ||
            !rt::haveTool("pdftotext"))
            GTEST_FAIL() << "pdftoppm, pdfinfo, pdftotext e zbarimg são necessários";
        ASSERT_TRUE(pasta_.isValid());
        QDir().mkpath(App("Boletos"));
        // The default slip template is copied into the temporary application folder's Boletos
        // directory before the window is built.
        QFile::copy(rt::defaultTemplatePath(), App("Boletos/Padrao.lrt"));
        roteiro_.respostaPadrao = mrSim;
        // User 0001 named SUPERVISOR; log lines end in 0001-SUPERVISOR, as the deletion test
        // checks.
        TSys.Codigo_do_Usuario = QStringLiteral("0001");
        TSys.Nome_Usuario = QStringLiteral("SUPERVISOR");
        janela_ = std::make_unique<TfrmLumoBoletos>(*dm_, "V");
        TControlePrincipal& c = janela_->Controle();
        // Each action is served by one flow object; the casts check which type serves which, and
        // the maintenance flow must serve consultation, deletion and slip-number clearing alike.
        auto* emissao = dynamic_cast<TFluxoEmissao*>(c.FluxoDe(A::Tit_Selecao));
        auto* saida = dynamic_cast<TFluxoSaida*>(c.FluxoDe(A::Tit_ExportaPDF));
        manutencao_ = dynamic_cast<TFluxoManutencao*>(c.FluxoDe(A::ConsultarRemessa));
        ASSERT_TRUE(emissao && saida && manutencao_);
        EXPECT_EQ(c.FluxoDe(A::ExcluirRemessa), manutencao_);
        EXPECT_EQ(c.FluxoDe(A::Tit_LimpaNossoNumero), manutencao_);
        // Emission and output write under the temporary folder, not the program's own.
        emissao->DiretorioAplicacao = saida->DiretorioAplicacao = pasta_.path();
        // Every title of the account and slip type, whatever its dates and types.
        emissao->MostraFiltro = [](TfrmFiltroBol& d) {
            // Widgets are found by creation order: the first two date edits are the period ends
            // and the third and fourth check boxes are the "all" boxes, so a change in the
            // dialog's widget order breaks this script.
            const QList<QDateEdit*> datas = d.findChildren<QDateEdit*>();
            datas[0]->setDate(QDate::currentDate().addDays(-400));
            datas[1]->setDate(QDate::currentDate().addDays(400));
            const QList<QCheckBox*> todos = d.findChildren<QCheckBox*>();
            todos[2]->setChecked(true);  // payment type
            todos[3]->setChecked(true);  // document type
            d.findChild<QPushButton*>("btnOk")->click();
            return true;
        };
        // PDFs are recorded in the order produced instead of being opened.
        saida->AbreArquivo = [this](const QString& f) { abertos_.append(f); };
        janela_->Log().SetDiretorioBase(pasta_.path());
        janela_->show();
        // Lets the shown window settle before the first action.
        QApplication::processEvents();
    }
    void TearDown() override {
        janela_.reset();
        SuiteDemo::TearDown();
    }
    QString App(const QString& relativo) const { return QDir(pasta_.path()).filePath(relativo); }
    TControlePrincipal& Controle() { return janela_->Controle(); }
    void Aciona(A acao) {
        // Only an enabled action is triggered, as a user could; a disabled one fails with its
        // name.
        ASSERT_TRUE(janela_->Acao(acao)->isEnabled()) << DefinicaoDe(acao).nome;
        janela_->Acao(acao)->trigger();
    }
    void ContaECarteira() {
        Controle().AlteraCabecalho("Codigo_da_Conta", "0001");
        Controle().AlteraCabecalho("Tipo_do_Lancamento", "S");
    }
    // A batch of every fresh title of account 0001 generated from the window; its number.
    int GeraLote() {
        ContaECarteira();
        Aciona(A::Tit_Selecao);
        Aciona(A::SelectAll);
        Aciona(A::Tit_GerarRemessa);
        // The header's lot number, or 0 if generation left it empty, which is why callers assert
        // it is positive.
        return Controle().ValorCabecalho("Numero_do_Lote").toInt();
    }
    QStringList Coluna(const char* campo) {
        QStringList r;
        TClientDataSet& itens = Controle().Itens();
        for (int i = 0; i < itens.RecordCount(); ++i)
            r.append(itens.ValorEm(i, itens.FieldByName(campo).Index()).toString().trimmed());
        r.sort();
        return r;
    }
    // Marks exactly the grid rows given.
    void Marca(std::initializer_list<int> linhas) {
        // Clearing all marks first makes the result exactly the rows given, so Marca({}) leaves
        // nothing marked.
        Aciona(A::UnSelectAll);
        TModeloItens& m = janela_->ModeloItens();
        const int selecao = m.ColunaDoCampo("Selecao");
        for (int l : linhas)
            ASSERT_TRUE(m.setData(m.index(l, selecao), Qt::Checked, Qt::CheckStateRole));
    }
    QString Lancamento(int linha) {
        TModeloItens& m = janela_->ModeloItens();
        return m.index(linha, m.ColunaDoCampo("Numero_do_Lancamento")).data().toString();
    }
    // The sorted barcodes of a PDF, read from its pages.
    QStringList Barras(const QString& pdf, const QString& nome) {
        // Pages are rasterised into a path named nome so two PDFs' images never mix; the codes are
        // sorted because page order is not compared.
        QStringList c = rt::decodeI25(rt::rasterise(pdf, App(nome)));
        c.sort();
        return c;
    }
    // Messages shown from now on.
    void Zera() { vistas_ = static_cast<int>(Mensagens().size()); }
    // vistas_ holds how many messages had been shown at the last Zera; Novas returns only those
    // after that point.
    QStringList Novas() const { return Mensagens().mid(vistas_); }
    // Searches the log panel on screen, not the log files.
    bool Logou(const QString& texto) { return janela_->reLog->toPlainText().contains(texto); }

    QTemporaryDir pasta_;
    std::unique_ptr<TfrmLumoBoletos> janela_;
    TFluxoManutencao* manutencao_ = nullptr;
    QStringList abertos_;
    int vistas_ = 0;
};

// A stored batch found by "Consultar Remessa" and chosen with "&Selecionar" fills the window
// (header, items, receivables, beneficiary) in tnEditando; its PDF carries the slip numbers and
// barcodes of the first one, marked as a second copy.
TEST_P(JanelaManutencao, SegundaViaTemOsNumerosEBarrasDaPrimeira) {
    // The first print, whose barcodes and slip numbers are the reference for the second copy.
    const int lote = GeraLote();
    ASSERT_GT(lote, 0) << janela_->reLog->toPlainText().toStdString();
    Aciona(A::SelectAll);
    Aciona(A::Tit_ExportaPDF);
    ASSERT_EQ(abertos_.size(), 1);
    const QStringList primeiras = Barras(abertos_[0], "primeira");
    const QStringList numeros = Coluna("Documento_no_Banco");
    // Five titles of account 0001, each with a slip number after generation.
    ASSERT_EQ(primeiras.size(), 5);
    ASSERT_EQ(numeros.size(), 5);
    ASSERT_FALSE(numeros.contains(QString()));

    // An empty window, so everything seen after the lookup comes from the stored batch.
    Aciona(A::NovaRemessa);
    ASSERT_EQ(Controle().Itens().RecordCount(), 0);
    bool mostrada = false;
    manutencao_->MostraConsulta = [&](TfrmConsultaRemessa& f) {
        mostrada = true;
        EXPECT_EQ(f.windowTitle(), "Consulta de Remessas");
        // The batch was generated today, so a one-day period finds it, and Selecionar takes the
        // row under the cursor.
        f.edtDataInicial->setDate(QDate::currentDate());
        f.edtDataFinal->setDate(QDate::currentDate());
        f.Act_Pesquisar->trigger();
        f.act_Seleciona->trigger();
        return f.result() == QDialog::Accepted;
    };
    Zera();
    Aciona(A::ConsultarRemessa);
    ASSERT_TRUE(mostrada);
    EXPECT_EQ(Controle().TipoNavegacao(), tnEditando);
    EXPECT_EQ(janela_->edtLote->text(), QString::number(lote));
    EXPECT_EQ(Coluna("Documento_no_Banco"), numeros);
    EXPECT_EQ(Controle().Duplic().daoDUPLIC->cdsTabela->RecordCount(), 5);
    // The second-copy mark travels as SoftwareHouse text, which the PDF metadata check below also
    // finds.
    EXPECT_EQ(QString::fromStdString(dm_->LbBoleto1.LbBoletoFC()->SoftwareHouse),
              "Lumo Sistems - 2ª Via");
    EXPECT_EQ(dm_->LbBoleto1.Banco.Numero(), 341);
    EXPECT_TRUE(janela_->Acao(A::ExcluirRemessa)->isEnabled());
    // A loaded batch can be deleted from, but not reselected, extended with pending titles or
    // renumbered, and its account is locked.
    for (A a : {A::Tit_Selecao, A::Tit_Pendentes, A::Tit_LimpaNossoNumero})
        EXPECT_FALSE(janela_->Acao(a)->isEnabled()) << DefinicaoDe(a).nome;
    EXPECT_FALSE(janela_->cbConta->isEnabled());

    Aciona(A::SelectAll);
    Aciona(A::Tit_ExportaPDF);
    ASSERT_EQ(abertos_.size(), 2);
    // The same sorted barcodes mean the second copy reused the stored slip numbers; the message
    // check below confirms no new nosso número was asked for.
    EXPECT_EQ(Barras(abertos_[1], "segunda"), primeiras);
    EXPECT_EQ(Coluna("Documento_no_Banco"), numeros);
    for (const QString& m : Mensagens())
        EXPECT_FALSE(m.contains("novo nosso número")) << m.toStdString();
    EXPECT_TRUE(rt::run("pdfinfo", {abertos_[1]}).contains("Lumo Sistems - 2ª Via"));
    const QString texto = rt::run("pdftotext", {abertos_[1], "-"});
    for (const QString& n : numeros)
        EXPECT_TRUE(texto.contains(n)) << n.toStdString();

    // A lookup closed without choosing changes nothing.
    manutencao_->MostraConsulta = [](TfrmConsultaRemessa&) { return false; };
    Aciona(A::NovaRemessa);
    Aciona(A::ConsultarRemessa);
    EXPECT_EQ(Controle().TipoNavegacao(), tnInserindo);
    EXPECT_EQ(Controle().Itens().RecordCount(), 0);
}

// "Excluir remessa": nothing without marks; two marked titles leave the batch (their receivables
// are offered again by "Pendentes", the totals follow); the last ones take the batch with them
// and the window starts a new one.
TEST_P(JanelaManutencao, ExcluiTitulosEDepoisARemessa) {
    const int lote = GeraLote();
    ASSERT_GT(lote, 0) << janela_->reLog->toPlainText().toStdString();
    // Every batch header gets expenses of 2.5, so after a deletion the operation value must be the
    // total less 2.5.
    Executa(kRec, "update \":N_CTAREC:AltBolC\" set \"Despesas\" = 2.5");
    Aciona(A::NovaRemessa);
    // Loads the batch directly, without the lookup dialog.
    manutencao_->CarregaRemessa(Controle(), lote);
    ASSERT_EQ(Controle().Itens().RecordCount(), 5);

    Zera();
    Marca({});
    // The confirmation is still asked, and answered yes by default, before the missing marks are
    // reported.
    Aciona(A::ExcluirRemessa);
    EXPECT_EQ(Novas(), QStringList({"Confirma excluir títulos selecionados da remessa ?",
                                    "Não existem Títulos Selecionados nesta Remessa !"}));
    EXPECT_EQ(Lista("select count(*) from \":N_CTAREC:AltBolI\"").value(0), "5");

    Marca({1, 3});
    const QStringList fora{Lancamento(1), Lancamento(3)};
    {
        // One of them held by another station: nothing goes, in the tables or in the grid.
        auto outra = Ambiente::SessaoEm(GetParam(), ambiente_->Raiz(), ambiente_->Banco());
        ASSERT_LT(outra->TravaRegistros({db::ChaveBloqueioRegistro(kRec, "DUPLIC", {fora[1]})}), 0);
        Zera();
        Aciona(A::ExcluirRemessa);
        // The second message names the held title; the first is the confirmation.
        EXPECT_TRUE(Novas().value(1).startsWith("O lançamento " + fora[1]))
            << Novas().join('|').toStdString();
        EXPECT_EQ(Controle().Itens().RecordCount(), 5);
        EXPECT_EQ(Lista("select count(*) from \":N_CTAREC:AltBolI\"").value(0), "5");
    }
    Zera();
    // With the other session gone, the same two marks are removed this time.
    Aciona(A::ExcluirRemessa);
    EXPECT_EQ(Novas().value(1),
              "Títulos da remessa excluída, ainda existem outros títulos nessa remessa !");
    EXPECT_EQ(Controle().Itens().RecordCount(), 3);
    const QStringList ficam =
        Lista("select \"Numero do Lancamento\" from \":N_CTAREC:AltBolI\" order by 1");
    EXPECT_EQ(ficam.size(), 3);
    for (const QString& l : fora) {
        EXPECT_FALSE(ficam.contains(l));
        EXPECT_TRUE(Logou(QStringLiteral("Lanc. %1 EXCLU-DO da remessa %2 por 0001-SUPERVISOR")
                              .arg(l)
                              .arg(lote)));
    }
    // Only the remaining titles still carry a batch number in the receivables table.
    EXPECT_EQ(Lista("select \"Numero do Lancamento\" from \":N_CTAREC:Duplic\" where "
                    "\"Numero_do_Lote\" is not null order by 1"),
              ficam);
    // Totals, exact: the remaining titles' values, less the expenses.
    const QString soma = Lista("select sum(\"Valor do Documento\") from \":N_CTAREC:AltBolI\"")[0];
    const Currency total = Currency::FromDouble(soma.toDouble());
    const Currency gravado = Currency::FromDouble(
        Valor(kRec, "select \"Valor Total\" from \":N_CTAREC:AltBolC\"").toDouble());
    // For example, remaining documents summing 300.00 give a Valor Total of 300.00 and a Valor da
    // Operacao of 297.50; both are compared as Currency so double rounding in the queries does not
    // count.
    EXPECT_EQ(gravado, total);
    EXPECT_EQ(
        Currency::FromDouble(
            Valor(kRec, "select \"Valor da Operacao\" from \":N_CTAREC:AltBolC\"").toDouble()),
        total - Currency::FromDouble(2.5));
    EXPECT_EQ(Currency::FromDouble(Controle().ValorCabecalho("Valor_Total").toDouble()), total);
    EXPECT_EQ(Controle().TipoNavegacao(), tnEditando);
    // Both deletions append to one log file in the temporary Logs folder.
    EXPECT_EQ(QDir(App("Logs")).entryList(QDir::Files).size(), 1);

    // The two are free again, with their slip numbers: "Pendentes" offers them.
    Aciona(A::NovaRemessa);
    ContaECarteira();
    // Pendentes lists receivables outside any batch; on account 0001 only the two removed ones
    // qualify.
    Aciona(A::Tit_Pendentes);
    QStringList pendentes = Coluna("Numero_do_Lancamento");
    QStringList esperados = fora;
    esperados.sort();
    EXPECT_EQ(pendentes, esperados);

    // The last three: the batch goes and the window starts a new one.
    Aciona(A::NovaRemessa);
    manutencao_->CarregaRemessa(Controle(), lote);
    Aciona(A::SelectAll);
    Zera();
    Aciona(A::ExcluirRemessa);
    // Removing every remaining title deletes the batch itself from both tables, and the window
    // goes back to inserting a new one.
    EXPECT_EQ(Novas().value(1), "Títulos da remessa excluída !");
    EXPECT_TRUE(Lista("select \"Numero do Lote\" from \":N_CTAREC:AltBolC\"").isEmpty());
    EXPECT_TRUE(Lista("select \"Numero do Lote\" from \":N_CTAREC:AltBolI\"").isEmpty());
    EXPECT_TRUE(Logou(QStringLiteral("Rem. %1 EXCLU-DA por 0001-SUPERVISOR").arg(lote)));
    EXPECT_EQ(Controle().TipoNavegacao(), tnInserindo);
    EXPECT_EQ(Controle().Itens().RecordCount(), 0);
    EXPECT_TRUE(janela_->edtLote->text().isEmpty());
    EXPECT_FALSE(janela_->Acao(A::ExcluirRemessa)->isEnabled());
}

// "Limpar Nosso Numero" on titles "Pendentes" loaded: a plain user's badge changes nothing and
// asks nothing; a supervisor's, after the confirmation, clears the marked titles only, in the
// table and in the grid.
TEST_P(JanelaManutencao, LimpaNossoNumeroSoComSupervisor) {
    // Gives every title of account 0001, company 0001 a slip number equal to its entry number and
    // sequence 7, so cleared titles can be told apart from the rest.
    Executa(kRec,
            "update \":N_CTAREC:Duplic\" set \"Documento no Banco\" = \"Numero do Lancamento\", "
            "\"Seq_Nosso_Numero\" = 7 where \"Codigo da Conta\" = '0001' and "
            "\"Codigo da Empresa\" = '0001'");
    ContaECarteira();
    Aciona(A::Tit_Pendentes);
    ASSERT_EQ(Controle().Itens().RecordCount(), 5);
    Marca({0, 2});
    const QStringList limpos{Lancamento(0), Lancamento(2)};
    // Entries still numbered, meaning sequence 7 on account 0001.
    auto numerados = [this] {
        return Lista(
            "select \"Numero do Lancamento\" from \":N_CTAREC:Duplic\" where "
            "\"Codigo da Conta\" = '0001' and \"Seq_Nosso_Numero\" = 7 order by 1");
    };
    const QStringList antes = numerados();
    ASSERT_EQ(antes.size(), 5);

    QString chapa, senha;
    // Runs the real permission dialog with the typed badge and password; its result decides
    // whether clearing goes on.
    Controle().Ganchos.PedePermissao = [&] {
        TfrmPermissao p(nullptr, *sessao_);
        // Espera is replaced with a no-op so the check does not pause the test.
        p.Controle().Conferencia().Espera = [](int) {};
        p.show();
        p.edtUsuario->setText(chapa);
        p.edtSenha->setText(senha);
        p.cxBtnOk->click();
        return p.result() == QDialog::Accepted;
    };
    // A plain user's badge: the dialog refuses, so nothing is asked and nothing changes.
    chapa = "0002";
    senha = "lumo";
    Zera();
    Aciona(A::Tit_LimpaNossoNumero);
    EXPECT_EQ(numerados(), antes);
    EXPECT_FALSE(Coluna("Documento_no_Banco").contains(QString()));
    for (const QString& m : Novas())
        EXPECT_FALSE(m.startsWith("Confirma limpar")) << m.toStdString();

    // The supervisor's badge: after the yes answer, only rows 0 and 2 lose their numbers.
    chapa = "0001";
    senha = "super";
    Zera();
    Aciona(A::Tit_LimpaNossoNumero);
    EXPECT_EQ(Novas(), QStringList({"Confirma limpar nosso número ?\r\nVocê tera que desprezar a "
                                    "impressão desses boletos, se já feita",
                                    "Processo concluido"}));
    QStringList restam = antes;
    for (const QString& l : limpos)
        restam.removeAll(l);
    EXPECT_EQ(numerados(), restam);
    EXPECT_EQ(Lista("select count(*) from \":N_CTAREC:Duplic\" where \"Documento no Banco\" is "
                    "null and \"Codigo da Conta\" = '0001' and \"Codigo da Empresa\" = '0001'")[0],
              "2");
    // The grid shows the same two cleared titles as empty cells.
    EXPECT_EQ(Coluna("Documento_no_Banco").count(QString()), 2);

    Marca({});
    Zera();
    Aciona(A::Tit_LimpaNossoNumero);
    // With no marks, the second message reports that nothing was selected.
    EXPECT_EQ(Novas().value(1), "Nenhum registro selecionado");
}

// "Consulta de Remessas": both ends of the period count; "Imprimir" lists the receivables of the
// ticked batches only (the batch's own totals beside each receivable's columns); "&Selecionar"
// takes the row under the cursor, ticked or not.
TEST_P(JanelaManutencao, ConsultaPorDataImprimeMarcadosESelecionaOCursor) {
    const int lote = GeraLote();
    ASSERT_GT(lote, 0) << janela_->reLog->toPlainText().toStdString();
    auto data = [](int m, int d) { return QDate(2024, m, d); };
    // Every existing batch is dated 2024-07-01, the start of the search period.
    Executa(kRec, "update \":N_CTAREC:AltBolC\" set \"Data da Operacao\" = :pData",
            {{"pData", data(7, 1)}});
    // Three extra headers without items on account 0002: 900 a day before the period, 901 on its
    // last day and 902 a day after.
    for (auto [numero, dia] :
         {std::pair{900, data(6, 30)}, std::pair{901, data(7, 31)}, std::pair{902, data(8, 1)}})
        Executa(kRec,
                "insert into \":N_CTAREC:AltBolC\" (\"Numero do Lote\", \"Data da Operacao\", "
                "\"Codigo da Conta\", \"Valor Total\") values (:pLote, :pData, '0002', 10.25)",
                {{"pLote", numero}, {"pData", dia}});

    TfrmConsultaRemessa f(*sessao_);
    f.ArquivoRelatorio = App("Remessas.pdf");
    QStringList abertos;
    f.AbrirArquivo = [&](const QString& a) { abertos.append(a); };
    f.show();
    // Selecting and printing stay disabled until a search returns rows.
    EXPECT_FALSE(f.act_Seleciona->isEnabled());
    EXPECT_FALSE(f.act_ImpRemessa->isEnabled());
    f.edtDataInicial->setDate(data(7, 1));
    f.edtDataFinal->setDate(data(7, 31));
    f.Act_Pesquisar->trigger();
    // Both ends count: the real batch on 07-01 and 901 on 07-31 are found, while 900 and 902 fall
    // outside.
    ASSERT_EQ(f.grdRemessas->model()->rowCount(), 2);
    EXPECT_EQ(f.grdRemessas->model()->index(0, 1).data().toString(), QString::number(lote));
    EXPECT_EQ(f.grdRemessas->model()->index(1, 1).data().toString(), "901");
    EXPECT_TRUE(f.act_Seleciona->isEnabled() && f.act_ImpRemessa->isEnabled());
    EXPECT_TRUE(f.lblRodape->text().startsWith("Qtd: 2")) << f.lblRodape->text().toStdString();
    EXPECT_EQ(f.lblPosicao->text(), "1 de 2");

    Zera();
    f.act_ImpRemessa->trigger();
    // Printing needs ticked rows; the cursor alone does not count.
    EXPECT_EQ(Novas(), QStringList{"Nenhum registro foi selecionado"});
    EXPECT_TRUE(abertos.isEmpty());

    // The real batch ticked in the grid; the cursor then goes to the other row.
    f.grdRemessas->model()->setData(f.grdRemessas->model()->index(0, 0), Qt::Checked,
                                    Qt::CheckStateRole);
    // Ticking row 0 marks the real batch by its number.
    EXPECT_EQ(f.Controle().LotesMarcados(), QList<int>{lote});
    Zera();
    f.act_ImpRemessa->trigger();
    EXPECT_EQ(Novas(), QStringList{"Confirma impressão"});
    ASSERT_EQ(abertos, QStringList{App("Remessas.pdf")});
    const QString texto = rt::run("pdftotext", {"-layout", abertos[0], "-"});
    const QStringList documentos =
        Lista("select \"Numero do Documento\" from \":N_CTAREC:AltBolI\"");
    ASSERT_EQ(documentos.size(), 5);
    for (const QString& d : documentos)
        EXPECT_TRUE(texto.contains(d)) << d.toStdString();
    // The footer quantity counts the receivables printed, not the batches.
    EXPECT_TRUE(texto.contains("Qtd: 5"));

    // DSQry0: the batch's own number, date and totals; everything else the receivable's.
    const report::Dataset ds = TRelatorioRemessas::DSQry0(*sessao_, {902, lote, 901});
    ASSERT_EQ(ds.recordCount(), 5);
    auto campo = [&ds](int r, const char* nome) -> const report::Value& {
        return ds.value(r, ds.fieldIndex(nome));
    };
    const QString total = Lista(
        "select \"Valor Total\" from \":N_CTAREC:AltBolC\" where "
        "\"Numero do Lote\" = " +
        QString::number(lote))[0];
    for (int r = 0; r < ds.recordCount(); ++r) {
        EXPECT_EQ(*campo(r, "Numero_do_Lote").integer(), lote);
        EXPECT_EQ(campo(r, "Data_da_Operacao").dateTime()->date(), data(7, 1));
        // The total is compared in ten-thousandths, the unit of Currency's Raw value.
        EXPECT_EQ(campo(r, "Valor_Total").decimal()->tenThousandths,
                  Currency::FromDouble(total.toDouble()).Raw());
        EXPECT_EQ(*campo(r, "Codigo_da_Conta").text(), "0001");
        EXPECT_TRUE(documentos.contains(*campo(r, "Numero_do_Documento").text()));
        EXPECT_GT(*campo(r, "Seq_Nosso_Numero").integer(), 0);
        EXPECT_EQ(*campo(r, "Codigo_Plano_Conta").text(), "1.1.01.002");
    }

    // The cursor moves to the unticked 901 row, and the position label follows it.
    f.grdRemessas->setCurrentIndex(f.grdRemessas->model()->index(1, 2));
    EXPECT_EQ(f.lblPosicao->text(), "2 de 2");
    Captura(f, "consulta_remessa");
    f.act_Seleciona->trigger();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Selecionar returns the cursor's batch, 901, even though only the real batch is ticked.
    EXPECT_EQ(f.Numero_do_Lote(), 901);
}

// Every test runs on SQLite and on PostgreSQL, with test names from NomeParametro.
INSTANTIATE_TEST_SUITE_P(Motores, JanelaManutencao,
                         ::testing::Values(db::Motor::SQLite, db::Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::teste
