/*
 * Tests TSaidaBoletos output: one PDF of all selected slips, one PDF per title, HTML, printing and
 * e-mail, plus the same actions reached from the main window through TControlePrincipal and
 * TFluxoSaida. SetUp copies the default report template into Boletos, wires the report engine into
 * the boleto component, fixes both clocks so output names carry 07_19_170536, records opened files
 * instead of opening them, and selects account 0001's titles. Pages are counted from pdfinfo's
 * output; barcodes are read from rasterised pages with pdftoppm and zbarimg, then compared with
 * the codes the engine placed in its Titulo dataset. Runs on SQLite only.
 */
#include "issuing/saida/saida_boletos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPrinter>
#include <QSet>

#include "app/modulos/dm_boletos.h"
#include "app/principal/controle_principal.h"
#include "issuing/email/cofre_senha.h"
#include "issuing/email/envia_email.h"
#include "issuing/impressao/boleto_fr.h"
#include "issuing/lote_teste.h"
#include "issuing/saida/fluxo_saida.h"
#include "issuing/saida/nome_arquivo.h"
#include "report/slip_fixture.h"
#include "tests/issuing/email/conf_servidor.h"

namespace lumo::teste {
namespace {

namespace rt = report::testing;

const QString kRec = QStringLiteral("N_CTAREC");
const QString kCad = QStringLiteral("N_CADASTRO");

class Saida : public LoteTeste {
protected:
    void SetUp() override {
        LoteTeste::SetUp();
        // Stops here when the base setup skipped or failed, since the batch it builds may not
        // exist.
        if (IsSkipped() || HasFatalFailure()) return;
        // Missing tools fail the test rather than skip it.
        if (!rt::haveTool("pdftoppm") || !rt::haveTool("zbarimg") || !rt::haveTool("pdfinfo"))
            GTEST_FAIL() << "pdftoppm, pdfinfo e zbarimg são necessários (poppler-utils, "
                            "zbar-tools)";
        const QString boletos = App(QStringLiteral("Boletos"));
        QDir().mkpath(boletos);
        // The default template is copied as Padrao.lrt into the Boletos folder.
        QFile::copy(rt::defaultTemplatePath(), boletos + QStringLiteral("/Padrao.lrt"));
        fc_.DiretorioAplicacao = App({}).toStdString();
        fc_.SoftwareHouse = "LumoBoletos";
        boleto_.SetLbBoletoFC(&fc_);
        // Both clocks give the same instant; 07_19 and 170536 in the output names come from it.
        boleto_.Relogio = [] { return DataHora{Date(2024, 7, 19), 17, 5, 36, 0}; };
        saida_ = std::make_unique<TSaidaBoletos>(*lote_);
        saida_->Agora = [] { return QDateTime(QDate(2024, 7, 19), QTime(17, 5, 36)); };
        // Records each file the workflow would open on the desktop.
        saida_->AbreArquivo = [this](const QString& f) { abertos_ << f; };
        Seleciona(QStringLiteral("0001"));
    }
    void TearDown() override {
        // The output object is released first, before the engine is detached and the base fixture
        // tears down the batch it was built on.
        saida_.reset();
        boleto_.SetLbBoletoFC(nullptr);
        LoteTeste::TearDown();
    }
    QString App(const QString& relativo) const {
        return relativo.isEmpty() ? lote_->diretorioAplicacao
                                  : QDir(lote_->diretorioAplicacao).filePath(relativo);
    }
    // Leaves only the first n items marked.
    void MarcaPrimeiros(int n) { MarcaPrimeiros(n, Itens()); }
    // Sets Selecao true for the first n rows in grid order and false for the rest, then returns to
    // the first row.
    static void MarcaPrimeiros(int n, TClientDataSet& itens) {
        int i = 0;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            itens.Edit();
            itens.FieldByName(QStringLiteral("Selecao")).SetValue(i++ < n);
            itens.Post();
        }
        itens.First();
    }
    // Item n (0-based) in edit, for the test to change.
    TClientDataSet& Item(int n) {
        Itens().First();
        for (int i = 0; i < n; ++i)
            Itens().Next();
        Itens().Edit();
        return Itens();
    }
    // Reads a field of row n without editing.
    QString Campo(int n, const char* campo) {
        Itens().First();
        for (int i = 0; i < n; ++i)
            Itens().Next();
        return Itens().FieldByName(QLatin1String(campo)).AsString();
    }
    // Reads the number after "Pages:" up to the end of that line; "Pages:          3" gives 3, and
    // -1 means the line is missing.
    static int Paginas(const QString& pdf) {
        const QString info = rt::run(QStringLiteral("pdfinfo"), {pdf});
        const qsizetype p = info.indexOf(QStringLiteral("Pages:"));
        return p < 0 ? -1 : info.mid(p + 6).section(u'\n', 0, 0).trimmed().toInt();
    }
    // nome names the rasterised images under the application folder, keeping each call's images
    // apart.
    QStringList Codigos(const QString& pdf, const QString& nome) const {
        return rt::decodeI25(rt::rasterise(pdf, QDir(lote_->diretorioAplicacao).filePath(nome)));
    }
    // Barcode of each title of the printer's last run, by its printed document number.
    QHash<QString, QString> CodigosDoMotor() const {
        QHash<QString, QString> codigos;
        // The dataset is filled by the engine's last run, so call this only after a run.
        const report::Dataset* t = fc_.Dados().find(QStringLiteral("Titulo"));
        const int doc = t->fieldIndex(QStringLiteral("NumeroDocumento"));
        const int cod = t->fieldIndex(QStringLiteral("CodBarras"));
        for (int r = 0; r < t->recordCount(); ++r)
            codigos.insert(*t->value(r, doc).text(), *t->value(r, cod).text());
        return codigos;
    }
    bool Logou(const QString& texto) const { return painel_.Contem(texto); }
    bool Logou(const char* texto) const { return painel_.Contem(QString::fromUtf8(texto)); }

    // The report engine every run of a test prints through.
    TLbBoletoFCFR fc_;
    std::unique_ptr<TSaidaBoletos> saida_;
    QStringList abertos_;
};

// One PDF of the selected titles under PDFs with the time stamp, opened by the desktop, every
// barcode scanning to the engine's; then one PDF per title, named safely whatever the
// customer's name holds, and the flag gone afterwards.
TEST_P(Saida, PdfDeTodosEUmPorTituloComNomesSeguros) {
    // Three marked titles, so three pages and three codes are expected.
    MarcaPrimeiros(3);
    ASSERT_TRUE(saida_->act_Tit_ExportaPDFExecute());
    // REM followed by month_day_hhmmss from the fixed clock.
    const QString arquivo = App(QStringLiteral("PDFs/REM07_19_170536.pdf"));
    EXPECT_EQ(saida_->Arquivo, arquivo);
    EXPECT_EQ(abertos_, QStringList{arquivo});
    // Exactly one message: the confirmation with count and value.
    ASSERT_EQ(mensagens_.Chamadas().size(), 1u);
    EXPECT_TRUE(mensagens_.Chamadas()[0].texto.startsWith(
        QStringLiteral("Títulos selecionados: 3\r\nValor Total selecionado: R$ ")));
    EXPECT_TRUE(
        mensagens_.Chamadas()[0].texto.endsWith(QStringLiteral("\r\n\r\nConfirma Impressão ?")));
    // The PDF export leaves impBoletos set.
    EXPECT_TRUE(lote_->impBoletos);
    EXPECT_EQ(Paginas(arquivo), 3);
    const QHash<QString, QString> motor = CodigosDoMotor();
    QStringList esperados = motor.values();
    QStringList lidos = Codigos(arquivo, QStringLiteral("todos"));
    // Both lists are sorted because the hash gives no order.
    esperados.sort();
    lidos.sort();
    EXPECT_EQ(lidos, esperados);
    for (const char* linha : {"Aguarde gerando arquivo", "Abrindo arquivo",
                              "Uma cópia do arquivo foi salva em", "Processo concluído"})
        EXPECT_TRUE(Logou(linha)) << linha;

    // Hostile names stay inside PDFs; the second run replaces the files of the first.
    Item(0)
        .FieldByName(QStringLiteral("Nome_Fantasia_EmitDest"))
        .SetValue(QStringLiteral("../../ETC\\X:\x01"));
    Itens().Post();
    const QString doc0 = Campo(0, "Numero_do_Documento");
    // Runs twice; the second run replaces the first run's files rather than adding new ones.
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(saida_->act_Tit_ImprimirIndividualExecute());
        // The individual-print flag is cleared after each run.
        EXPECT_FALSE(lote_->impBoletosindividual);
    }
    // One file per marked title.
    ASSERT_EQ(saida_->Arquivos.size(), 3);
    EXPECT_EQ(QFileInfo(saida_->Arquivos[0]).fileName(),
              NomePdfIndividual(doc0, QStringLiteral("../../ETC\\X:\x01")));
    for (const QString& f : saida_->Arquivos) {
        EXPECT_EQ(QFileInfo(f).absolutePath(), App(QStringLiteral("PDFs")));
        EXPECT_EQ(Paginas(f), 1);
    }
    // Four files: the three individual ones and the all-titles PDF from earlier, so nothing was
    // duplicated.
    EXPECT_EQ(QDir(App(QStringLiteral("PDFs"))).entryList(QDir::Files).size(), 4);
    // The engine keeps the last title alone: its file holds its code.
    EXPECT_EQ(Codigos(saida_->Arquivos.last(), QStringLiteral("um")),
              QStringList{
                  motor.value(QString::fromStdString(boleto_.ListadeBoletos[0].NumeroDocumento))});
}

TEST_P(Saida, HtmlNumaPastaPorExecucao) {
    MarcaPrimeiros(2);
    ASSERT_TRUE(saida_->act_Tit_ExportaHTMLExecute());
    // Each run gets its own folder named like the file.
    const QString arquivo = App(QStringLiteral("HTMLs/REM07_19_170536/REM07_19_170536.html"));
    EXPECT_EQ(saida_->Arquivo, arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Two marked titles, so two barcodes.
    EXPECT_EQ(f.readAll().count("<svg class=\"bc\""), 2);  // one barcode per slip
    EXPECT_EQ(mensagens_.Chamadas()[0].texto, QStringLiteral("Confirma Exportar p/ HTML ?"));
    EXPECT_TRUE(Logou("Uma cópia do arquivo foi salvar em"));
    EXPECT_EQ(abertos_, QStringList{arquivo});
}

// The print path, once, into a PDF printer: a page per slip, and the codes scan.
TEST_P(Saida, ImprimeUmaPaginaPorBoleto) {
    MarcaPrimeiros(2);
    const QString arquivo = App(QStringLiteral("impresso.pdf"));
    fc_.MostrarSetup = false;  // straight to the printer instead of the preview
    // The printer writes a PDF so pages and codes can be checked.
    fc_.ConfiguraImpressora = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(arquivo);
    };
    ASSERT_TRUE(saida_->act_Tit_ImprimirExecute());
    EXPECT_EQ(mensagens_.Chamadas()[0].texto, QStringLiteral("Confirma Impressão ?"));
    EXPECT_EQ(Paginas(arquivo), 2);
    QStringList esperados = CodigosDoMotor().values();
    QStringList lidos = Codigos(arquivo, QStringLiteral("impresso"));
    esperados.sort();
    lidos.sort();
    EXPECT_EQ(lidos, esperados);
}

// A folder that cannot be created or an old file that cannot be replaced stop the run, and the
// run reports failure; the user's "Não" leaves no flag behind.
TEST_P(Saida, ParadasEDesistenciasNaoContamComoFeito) {
    MarcaPrimeiros(2);
    {
        QFile ocupa(App(QStringLiteral("PDFs")));  // a file where the folder should be
        ASSERT_TRUE(ocupa.open(QIODevice::WriteOnly));
    }
    // The export fails because the PDFs folder cannot be created.
    EXPECT_FALSE(saida_->act_Tit_ExportaPDFExecute());
    EXPECT_TRUE(Logou("Diretório destino não existe \r\n"));
    painel_.Limpa();
    // The individual export hits the same blocked folder and aborts without setting its flag.
    EXPECT_FALSE(saida_->act_Tit_ImprimirIndividualExecute());
    EXPECT_TRUE(Logou("Processo Abortado !"));
    EXPECT_FALSE(lote_->impBoletosindividual);
    // Removing the blocking file lets the folder be created again.
    QFile::remove(App(QStringLiteral("PDFs")));

    // The second title's file is a folder with something in it: it cannot be replaced.
    const QString bloqueado =
        App(QStringLiteral("PDFs/")) +
        NomePdfIndividual(Campo(1, "Numero_do_Documento"), Campo(1, "Nome_Fantasia_EmitDest"));
    // A folder with content at the file's path cannot be replaced by a file.
    QDir().mkpath(bloqueado + QStringLiteral("/dentro"));
    painel_.Limpa();
    EXPECT_FALSE(saida_->act_Tit_ImprimirIndividualExecute());
    EXPECT_TRUE(Logou("Não foi possível gerar arquivo \r\n"));
    EXPECT_TRUE(Logou("Processo Abortado !"));
    // The first title's file, written before the failure, is kept.
    EXPECT_EQ(saida_->Arquivos.size(), 1);  // the first one stays written

    // E-mail: a stopped assembly hands nothing to the sending.
    bool enviou = false;
    // Records whether the sending step was reached.
    saida_->EnviaLista = [&](const TListaEnvioEmail&) { enviou = true; };
    {
        // A file where the PDF_email folder should be stops the assembly.
        QFile ocupa(App(QStringLiteral("PDF_email")));
        ASSERT_TRUE(ocupa.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(saida_->act_Tit_EnviaEmailExecute());
    EXPECT_FALSE(enviou);
    EXPECT_FALSE(lote_->EnviaEmail);

    // Every confirmation is answered "Não": both actions return false, clear their flags and send
    // nothing.
    mensagens_.respostaPadrao = mrNao;
    EXPECT_FALSE(saida_->act_Tit_ImprimirIndividualExecute());
    EXPECT_FALSE(saida_->act_Tit_EnviaEmailExecute());
    EXPECT_FALSE(lote_->impBoletosindividual);
    EXPECT_FALSE(lote_->EnviaEmail);
    EXPECT_FALSE(enviou);
}

// Four customers through a real SMTP server: two slips of one invoice to one customer go as one
// message, a customer with two addresses gets one message to both, a customer without any
// address is named in the log and gets nothing; the attachments are the slips and scan.
TEST_P(Saida, EmailParaOsClientesDoLote) {
    ServidorSmtp servidor;
    // Fails when the local SMTP server did not start.
    if (!servidor.Erro().isEmpty()) GTEST_FAIL() << servidor.Erro().toStdString();
    // Five titles marked; items 0 to 4 stand for four customers.
    MarcaPrimeiros(5);
    // Items 0 and 1: one customer, one invoice (NF 4567).
    const QString clienteA = Campo(0, "Codigo_do_Destinatario");
    const QString nomeA = Campo(0, "Nome_Fantasia_EmitDest");
    // Item 1 gets item 0's customer code and name, so both slips go to one customer.
    Item(1).FieldByName(QStringLiteral("Codigo_do_Destinatario")).SetValue(clienteA);
    Itens().FieldByName(QStringLiteral("Nome_Fantasia_EmitDest")).SetValue(nomeA);
    Itens().Post();
    // Both titles get invoice NF 4567, which makes them one message.
    for (int i : {0, 1})
        Executa(kRec,
                QStringLiteral("update \":N_CTAREC:Duplic\" set \"Tipo Docto Gerador\" = 'NF', "
                               "\"Numero Docto Gerador\" = '4567' where \"Numero do Lancamento\" "
                               "= :p0"),
                {Campo(i, "Numero_do_Lancamento")});
    const QString clienteB = Campo(2, "Codigo_do_Destinatario");
    // Customer B gets two addresses in one field, separated by "; ".
    Executa(kCad,
            QStringLiteral("update \":N_CADASTRO:Destmail\" set \"Email\" = :p0 where "
                           "\"Codigo\" = :p1"),
            {QStringLiteral("b1@cliente.com.br; b2@cliente.com.br"), clienteB});
    // Customer D loses every address: its Destmail rows and its Endereco_Eletronico.
    const QString clienteD = Campo(4, "Codigo_do_Destinatario");
    Executa(kCad, QStringLiteral("delete from \":N_CADASTRO:Destmail\" where \"Codigo\" = :p0"),
            {clienteD});
    Executa(kCad,
            QStringLiteral("update \":N_CADASTRO:Destinat\" set \"Endereco_Eletronico\" = null "
                           "where \"Codigo\" = :p0"),
            {clienteD});
    const QStringList clientes{clienteA, clienteB, Campo(3, "Codigo_do_Destinatario"), clienteD};
    // The four customers must be distinct for the message count to hold.
    ASSERT_EQ(QSet<QString>(clientes.begin(), clientes.end()).size(), 4);

    // The engine's codes of these titles, from a PDF of all of them.
    ASSERT_TRUE(saida_->act_Tit_ExportaPDFExecute());
    // Codes of all five titles, later matched against each attachment.
    const QHash<QString, QString> motor = CodigosDoMotor();

    // A password store kept in a key file under the application folder, used both to save and to
    // read the mail settings.
    TCofreSenha cofre(TCofreSenha::Modo::SoArquivo, App(QStringLiteral("chave")));
    TConfMail c = ConfDoServidor(servidor);
    c.FromName = QStringLiteral("Lumo Comércio");
    c.BodyFile = App(QStringLiteral("corpo.txt"));
    {
        QFile corpo(c.BodyFile);
        ASSERT_TRUE(corpo.open(QIODevice::WriteOnly));
        corpo.write("Prezado cliente,\r\nsegue o boleto da cobrança.\r\n");
    }
    QString erro;
    // The settings are saved where the sending will look for them.
    ASSERT_TRUE(c.Grava(TConfMail::Caminho(App({})), cofre, erro)) << erro.toStdString();
    int enviados = -1;
    // Sends through the real mail sender and keeps the number of messages sent.
    saida_->EnviaLista = [&](const TListaEnvioEmail& lista) {
        TEnviaEmails envio(*log_, cofre);
        envio.DiretorioAplicacao = App({});
        enviados = envio.EnviaEmails(lista);
    };
    painel_.Limpa();
    ASSERT_TRUE(saida_->act_Tit_EnviaEmailExecute());
    // Three messages: A with two slips, B and C with one each; D gets none.
    EXPECT_EQ(enviados, 3);
    EXPECT_FALSE(lote_->EnviaEmail);
    EXPECT_TRUE(Logou("Aguarde enviando email"));
    EXPECT_TRUE(
        Logou(QStringLiteral("Não foi encontrado endereço de e-mail para cliente ") + clienteD));
    // The sending list holds four entries for the five titles, each file under PDF_email.
    EXPECT_EQ(saida_->ListaEnvioEmail.size(), 4);
    for (const TItemEnvioEmail& i : saida_->ListaEnvioEmail)
        EXPECT_EQ(QFileInfo(i.arquivo).absolutePath(), App(QStringLiteral("PDF_email")));

    const QList<QJsonObject> msgs = servidor.Mensagens();
    ASSERT_EQ(msgs.size(), 3);
    int pdfs = 0;
    bool viuNota = false, viuDois = false;
    for (const QJsonObject& m : msgs) {
        const QJsonArray anexos = m["anexos"].toArray();
        const QString assunto = m["subject"].toString();
        EXPECT_TRUE(assunto.startsWith(QStringLiteral("Boleto(s) referente(s) ao documento ")));
        EXPECT_NE(m["corpo"].toString().indexOf(QStringLiteral("segue o boleto da cobrança.")), -1);
        // The invoice message carries both of A's slips.
        if (assunto.endsWith(QStringLiteral("NF 4567"))) {
            viuNota = true;
            EXPECT_EQ(anexos.size(), 2);
        }
        // The two-address message lists the recipients in the order they were stored.
        if (m["rcpt_tos"].toArray().size() == 2) {
            viuDois = true;
            EXPECT_EQ(m["rcpt_tos"].toArray()[0].toString(), QStringLiteral("b1@cliente.com.br"));
        }
        for (const QJsonValue& v : anexos) {
            const QJsonObject a = v.toObject();
            EXPECT_EQ(a["tipo"].toString(), QStringLiteral("application/pdf"));
            // "000015-1_LOJA.pdf" holds the slip of document "000015/1".
            const QString documento = a["nome"].toString().section(u'_', 0, 0).replace(u'-', u'/');
            ASSERT_TRUE(motor.contains(documento)) << documento.toStdString();
            // Each attachment decodes to exactly the engine's code for its document.
            EXPECT_EQ(Codigos(a["arquivo"].toString(), QStringLiteral("anexo%1").arg(++pdfs)),
                      QStringList{motor.value(documento)});
        }
    }
    // Four attachments in all: two for A, one each for B and C.
    EXPECT_EQ(pdfs, 4);
    EXPECT_TRUE(viuNota);
    EXPECT_TRUE(viuDois);
}

// The main window's actions reach the output workflow: the grid the window holds, its log and
// flags, the files in the folders below the program's and the desktop's opener.
TEST_P(Saida, AcoesDaJanelaPrincipal) {
    // The data module the main window works on, with its report engine rooted in the application
    // folder.
    TDm_Boletos dm(*sessao_);
    dm.LbBoletoReport1.DiretorioAplicacao = App({}).toStdString();
    TControlePrincipal principal(dm);
    principal.DefineLog(log_.get());
    // The output workflow gets its own folder, opener and sender; Registra takes ownership of it.
    auto fluxo = std::make_unique<TFluxoSaida>();
    fluxo->DiretorioAplicacao = App({});
    QStringList abertos;
    fluxo->AbreArquivo = [&](const QString& f) { abertos << f; };
    qsizetype lista = -1;
    fluxo->EnviaLista = [&](TLog&, const TListaEnvioEmail& l) { lista = l.size(); };
    principal.Registra(std::move(fluxo));
    principal.CarregaDados();
    // Sets the account and launch type in the window's header, as the user would.
    principal.AlteraCabecalho(QStringLiteral("Codigo_da_Conta"), QStringLiteral("0001"));
    principal.AlteraCabecalho(QStringLiteral("Tipo_do_Lancamento"), QStringLiteral("S"));
    // The rows "Seleção" put in the fixture's grid, in the window's grid.
    TClientDataSet& grade = principal.Itens();
    // Copies each fixture row into the window's grid, field by field where the name exists in
    // both.
    for (Itens().First(); !Itens().Eof(); Itens().Next()) {
        grade.Append();
        for (int c = 0; c < Itens().FieldCount(); ++c)
            if (TField* f = grade.FindField(Itens().Fields(c).FieldName()))
                f->SetValue(Itens().Fields(c).Value());
        grade.Post();
    }
    // Only the first two rows of the window's grid are marked.
    MarcaPrimeiros(2, principal.Itens());
    // The action must be enabled before it can run.
    ASSERT_TRUE(principal.Habilitada(TAcaoPrincipal::Tit_ExportaPDF));

    EXPECT_TRUE(principal.Executa(TAcaoPrincipal::Tit_ExportaPDF));
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(QFileInfo(abertos[0]).absolutePath(), App(QStringLiteral("PDFs")));
    EXPECT_EQ(Paginas(abertos[0]), 2);
    // The flag is set on the main window.
    EXPECT_TRUE(principal.impBoletos);
    EXPECT_TRUE(principal.Executa(TAcaoPrincipal::Tit_ExportaHTML));
    ASSERT_EQ(abertos.size(), 2);
    EXPECT_TRUE(abertos[1].startsWith(App(QStringLiteral("HTMLs/REM"))));
    EXPECT_TRUE(abertos[1].endsWith(QStringLiteral(".html")));
    EXPECT_TRUE(principal.Executa(TAcaoPrincipal::Tit_EnviaEmail));
    // Two marked titles, so two entries in the sending list.
    EXPECT_EQ(lista, 2);
    EXPECT_FALSE(principal.EnviaEmail);
    // Two attachment files were written to PDF_email.
    EXPECT_EQ(QDir(App(QStringLiteral("PDF_email"))).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(Logou("Processo concluído"));
}

// This suite runs on SQLite only.
INSTANTIATE_TEST_SUITE_P(Motores, Saida, ::testing::Values(db::Motor::SQLite), NomeParametro);

}  // namespace
}  // namespace lumo::teste
