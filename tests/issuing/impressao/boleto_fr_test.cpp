/*
 * Tests the report-based slip printer attached to the boleto engine: PDF barcodes that must decode
 * back to the engine's codes, document metadata, template errors, output path rules, HTML logos,
 * template caching in thread mode, and the datasets handed to the report. Each test builds a
 * beneficiary with a fixed clock and a few titles, points the printer at a file in a per-test
 * temporary folder, calls GerarPDF or GerarHTML, and then inspects the written file or the
 * printer's state. External poppler and zbar tools do the rasterising, barcode decoding and
 * metadata reading.
 */
#include "issuing/impressao/boleto_fr.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>

#include "engine/boleto/boleto.h"
#include "engine/core/erro_lb.h"
#include "report/report_error.h"
#include "report/slip_fixture.h"

namespace lumo {
namespace {

namespace rt = report::testing;

void Cedente(TLbBoleto& b, TLbTipoCobranca tipo) {
    // A fixed clock makes every generated slip identical from run to run, whatever day the test
    // runs.
    b.Relogio = [] { return DataHora{Date(2024, 5, 10), 14, 30, 15, 0}; };
    b.Banco.SetTipoCobranca(tipo);
    TLbCedente& c = b.Cedente;
    c.Nome = "Lumo Comércio Ltda";
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF("11222333000181");
    c.SetAgencia("123");
    c.AgenciaDigito = "0";
    c.SetConta("12345678");
    c.ContaDigito = "7";
    c.CodigoCedente = "12345";
}

// Title i gets nosso número 1000+37i, a due date of 2024-07-10 plus 9i days and a value of
// 100002+7919i centavos; for i=1 that is 1037, 2024-07-19 and 1079.21.
void Titulos(TLbBoleto& b, int n) {
    for (int i = 0; i < n; ++i) {
        TLbTitulo& t = b.CriarTituloNaLista();
        t.SetCarteira("1");
        t.SetNossoNumero(std::to_string(1000 + i * 37));
        t.SetVencimento(Date(2024, 7, 10) + i * 9);
        t.DataDocumento = Date(2024, 5, 2);
        t.ValorDocumento = Currency::FromCentavos(100002 + i * 7919);
        t.NumeroDocumento = "NF-" + std::to_string(i);
        t.Sacado.NomeSacado = "Cliente " + std::to_string(i);
    }
}

class BoletoFR : public ::testing::Test {
protected:
    // Rendering needs the GUI application, which is created once for the whole suite before any
    // test runs.
    static void SetUpTestSuite() { rt::ensureGuiApp(); }
    BoletoFR() {
        // The application folder is the temporary folder, so relative output names and the Logos
        // folder resolve inside it.
        fc.DiretorioAplicacao = dir.path().toStdString();
        fc.FastReportFile = rt::defaultTemplatePath().toStdString();
        fc.SoftwareHouse = "Lumo Sistemas";
        b.SetLbBoletoFC(&fc);
    }
    std::string Caminho(const char* nome) const { return dir.filePath(nome).toStdString(); }

    // Declared before fc and b so its path exists when the constructor uses it; b is destroyed
    // before fc, which it points to.
    QTemporaryDir dir;
    TLbBoletoFCFR fc;
    TLbBoleto b;
};

// Runs f and returns the message of any std::exception it throws, or the text (sem erro) when it
// returns normally; other exception types propagate.
std::string Erro(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(sem erro)";
}

// What a customer pays with: every barcode on the page must scan back to the engine's code.
TEST_F(BoletoFR, PdfDeVariosBancosComCodigosQueLeem) {
    if (!rt::haveTool("pdftoppm") || !rt::haveTool("zbarimg"))
        GTEST_FAIL() << "pdftoppm e zbarimg são necessários (poppler-utils, zbar-tools)";
    // Each collection type gets its own engine and printer so nothing carries over between passes;
    // the PDF path is reused and overwritten on every pass, while the rasterised pages go to a
    // path named after the type's number.
    for (TLbTipoCobranca tipo : {cobItau, cobBanestes, cobSicred}) {
        SCOPED_TRACE(tipo);
        TLbBoleto motor;
        TLbBoletoFCFR impressora;
        impressora.FastReportFile = fc.FastReportFile;
        motor.SetLbBoletoFC(&impressora);
        Cedente(motor, tipo);
        Titulos(motor, 3);
        const std::string pdf = Caminho("bancos.pdf");
        impressora.SetNomeArquivo(pdf);
        motor.GerarPDF();

        QStringList esperados;
        for (const auto& t : motor.ListadeBoletos)
            esperados << QString::fromStdString(motor.Banco.MontarCodigoBarras(*t));
        const QStringList lidos = rt::decodeI25(
            rt::rasterise(QString::fromStdString(pdf), dir.filePath(QString::number(tipo))));
        EXPECT_EQ(lidos, esperados);
        EXPECT_EQ(impressora.Filtro, fiNenhum);
    }
}

TEST_F(BoletoFR, PropriedadesDoDocumentoPdf) {
    if (!rt::haveTool("pdfinfo")) GTEST_FAIL() << "pdfinfo é necessário (poppler-utils)";
    Cedente(b, cobItau);
    Titulos(b, 1);
    fc.SetNomeArquivo(Caminho("props.pdf"));
    b.GerarPDF();
    const QString info = rt::run("pdfinfo", {dir.filePath("props.pdf")});
    // Each entry is a regular expression; the trailing newline makes the value match in full
    // rather than as a prefix.
    for (const char* linha : {"Author:\\s+Lumo Sistemas\n", "Creator:\\s+Lumo Sistemas\n",
                              "Producer:\\s+Lumo Sistemas\n", "Title:\\s+Boleto\n",
                              "Subject:\\s+Boleto\n", "Keywords:\\s+Boleto\n"})
        EXPECT_TRUE(info.contains(QRegularExpression(QString::fromLatin1(linha)))) << linha;
}

TEST_F(BoletoFR, ErrosDoModelo) {
    Cedente(b, cobItau);
    Titulos(b, 1);
    fc.SetNomeArquivo(Caminho("x.pdf"));
    // A path of spaces only counts as unset and gives the first message; a path to a missing file
    // gives the second.
    fc.FastReportFile = "  ";
    EXPECT_EQ(Erro([&] { b.GerarPDF(); }),
              "Caminho ou o arquivo de impressão do boleto não assinalado.");
    fc.FastReportFile = Caminho("Boletos/Falta.lrt");
    EXPECT_EQ(Erro([&] { b.GerarPDF(); }),
              "Caminho do arquivo de impressão do boleto \"" + fc.FastReportFile + "\" inválido.");
    // A bad template names its line; nothing is written.
    fc.FastReportFile = "<report><page/><masterData dataset=\"Titulo\"/></report>";
    EXPECT_NE(Erro([&] { b.GerarPDF(); }).find("Modelo de relatório inválido (linha 1)"),
              std::string::npos);
    EXPECT_FALSE(QFile::exists(dir.filePath("x.pdf")));
}

TEST_F(BoletoFR, PastaComoNomeDeArquivoGeraBoletoPdf) {
    Cedente(b, cobItau);
    Titulos(b, 2);
    QDir(dir.path()).mkdir("PDFs");
    fc.SetNomeArquivo("PDFs");  // relative: the program's folder
    b.GerarPDF();
    // A folder name gets boleto.pdf appended, and NomeArquivo reports the resolved absolute path
    // afterwards.
    EXPECT_TRUE(QFile::exists(dir.filePath("PDFs/boleto.pdf")));
    EXPECT_EQ(fc.NomeArquivo(), dir.filePath("PDFs/boleto.pdf").toStdString());
}

TEST_F(BoletoFR, PdfAbertoNoFimSalvoParaEmail) {
    Cedente(b, cobItau);
    Titulos(b, 1);
    std::vector<std::string> abertos;
    fc.AbrirArquivo = [&](const std::string& a) { abertos.push_back(a); };
    fc.SetNomeArquivo(Caminho("a.pdf"));
    b.GerarPDF();
    // With Email set, the PDF is kept and not opened, so only the first call reaches AbrirArquivo.
    fc.Email = true;
    b.GerarPDF();
    EXPECT_EQ(abertos, std::vector<std::string>{Caminho("a.pdf")});
}

TEST_F(BoletoFR, HtmlComLogoDoBancoOuMarcaGenerica) {
    Cedente(b, cobItau);
    Titulos(b, 2);
    fc.SetNomeArquivo(Caminho("b.html"));
    auto html = [&] {
        b.GerarHTML();
        QFile f(dir.filePath("b.html"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    };
    // With no logo file and no callback, the page carries an inline SVG mark and no embedded
    // image.
    const QString semLogo = html();
    const QString linha = QString::fromStdString(b.ListadeBoletos[0].LinhaDigitada());
    EXPECT_TRUE(semLogo.contains(linha));
    EXPECT_TRUE(semLogo.contains("<svg"));
    EXPECT_FALSE(semLogo.contains("data:image"));

    QDir(dir.path()).mkpath("Logos");
    QImage logo(40, 10, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    // The file is named after the bank number the cobItau engine uses, 341; once it exists under
    // the application's Logos folder, the HTML embeds it as a data URI.
    ASSERT_TRUE(logo.save(dir.filePath("Logos/341.bmp"), "BMP"));
    EXPECT_TRUE(html().contains("data:image"));

    int pedido = 0;
    // The callback takes precedence over the file: it receives the bank number, and the null image
    // it returns leaves no embedded image even though the file exists.
    fc.OnObterLogo = [&](int banco) {
        pedido = banco;
        return QImage();
    };
    EXPECT_FALSE(html().contains("data:image"));
    EXPECT_EQ(pedido, 341);
}

TEST_F(BoletoFR, ModoThreadCarregaOModeloUmaVez) {
    Cedente(b, cobItau);
    Titulos(b, 1);
    const QString copia = dir.filePath("Copia.lrt");
    ASSERT_TRUE(QFile::copy(rt::defaultTemplatePath(), copia));
    fc.FastReportFile = copia.toStdString();
    fc.SetNomeArquivo(Caminho("t.pdf"));
    // In thread mode the template read on the first call is kept, so deleting the file before the
    // second call makes no difference; turning the mode off reads the file again and fails on the
    // missing path.
    fc.ModoThread = true;
    b.GerarPDF();
    QFile::remove(copia);
    EXPECT_EQ(Erro([&] { b.GerarPDF(); }), "(sem erro)");
    fc.ModoThread = false;
    EXPECT_NE(Erro([&] { b.GerarPDF(); }).find("inválido"), std::string::npos);
}

TEST_F(BoletoFR, DatasetsDoRelatorioComOsValoresDoMotor) {
    Cedente(b, cobSicred);
    Titulos(b, 2);
    fc.SetNomeArquivo(Caminho("d.pdf"));
    b.GerarPDF();
    const report::Dataset* banco = fc.Dados().find("Banco");
    const report::Dataset* titulo = fc.Dados().find("Titulo");
    ASSERT_TRUE(banco && titulo && fc.Dados().find("Cedente"));
    EXPECT_EQ(*banco->value(0, banco->fieldIndex("Digito")).text(), "X");
    ASSERT_EQ(titulo->recordCount(), 2);
    const int venc = titulo->fieldIndex("Vencimento");
    // The second title's due date is 2024-07-10 plus 9 days.
    EXPECT_EQ(titulo->value(1, venc).dateTime()->date(), QDate(2024, 7, 19));
    // No protest date was set, so the field is null rather than a zero date.
    EXPECT_TRUE(titulo->value(0, titulo->fieldIndex("DataProtesto")).isNull());
    // Decimals are held in ten-thousandths: 107921 centavos become 10792100.
    EXPECT_EQ(titulo->value(1, titulo->fieldIndex("ValorDocumento")).decimal()->tenThousandths,
              (100002 + 7919) * 100);
    // The printer's current title is the engine's own first title object, compared by address.
    EXPECT_EQ(fc.Titulo(), &b.ListadeBoletos[0]);
}

}  // namespace
}  // namespace lumo
