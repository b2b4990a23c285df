/*
 * Renders slips and purpose-built templates through the PDF, HTML, printer and preview paths, then
 * checks the results with external command-line tools instead of reading renderer internals. SetUp
 * gives each test a fresh temporary folder and the default slip template. Pages are rasterised
 * with pdftoppm and barcodes are read back with zbarimg; metadata, fonts and images are listed
 * with the other poppler utilities. Barcode checks compare the decoded codes, in page order, with
 * the codes the fixture generated, so an unreadable slip or one drawn out of order fails. The last
 * tests check that bad data and unsuitable targets raise ReportError and leave the filesystem
 * unchanged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "report/renderer.h"
#include "report/report_error.h"
#include "report/slip_fixture.h"
#include "report/template_loader.h"

namespace lumo::report {
namespace {

using namespace lumo::report::testing;

class OutputTest : public ::testing::Test {
protected:
    // A fatal failure here stops the test body from running, so a missing tool fails every test at
    // once instead of causing confusing errors further on.
    void SetUp() override {
        ensureGuiApp();
        ASSERT_TRUE(dir_.isValid());
        if (!haveTool("pdftoppm") || !haveTool("zbarimg") || !haveTool("pdfinfo"))
            GTEST_FAIL() << "poppler-utils e zbar-tools são necessários";
        // Every test that does not build its own template renders this one, which error messages
        // name as "Padrao".
        tpl_ = loadTemplateFile(defaultTemplatePath());
    }
    // Every output path lies inside dir_, which QTemporaryDir deletes together with the fixture,
    // so tests never see each other's files.
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
    Template tpl_;
};

// Pixels darker than mid-grey outside the allowed boxes (page of 100 x 60 mm at 100 dpi).
int inkOutside(const QString& png, const std::vector<RectMm>& allowed) {
    // An unreadable file gives a null image with no rows, so the count is 0; the test's second
    // check, that something was drawn, catches that case.
    QImage img(png);
    img = img.convertToFormat(QImage::Format_Grayscale8);
    // k is pixels per millimetre, taken from the real image width. At 100 dpi k is about 3.94, so
    // the box {10, 5, 40, 8} with its 0.3 mm margin on each side accepts x from about 38 to 198
    // and y from about 18 to 52.
    const double k = img.width() / 100.0;
    int ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Grey level 128 or below counts as ink; lighter pixels, including faint edge pixels,
            // are ignored.
            if (img.constScanLine(y)[x] > 128) continue;
            bool inside = false;
            // An empty allowed list leaves every dark pixel outside, which turns the function into
            // a plain ink counter.
            for (const RectMm& r : allowed)
                inside = inside || (x >= (r.x - 0.3) * k && x <= (r.x + r.w + 0.3) * k &&
                                    y >= (r.y - 0.3) * k && y <= (r.y + r.h + 0.3) * k);
            ink += !inside;
        }
    return ink;
}

// The three boxes cover different overflows: a wrapped paragraph far longer than its box, one
// unwrapped 12-point line in a 4 mm tall box, and a 5000-character word with no break point that
// wrapping cannot split.
TEST_F(OutputTest, OverlongTextsStayInsideTheirBoxes) {
    const Template t = parseTemplate(QStringLiteral(R"(<report name="Clip">
  <page width="100" height="60" left="0" top="0" right="0" bottom="0"/>
  <summary height="60">
    <text x="10" y="5" w="40" h="8" wrap="true">[D."Longo"]</text>
    <text x="10" y="20" w="30" h="4" size="12" align="right">[D."Longo"]</text>
    <text x="60" y="20" w="20" h="10" size="10" align="center" wrap="true">[D."Palavra"]</text>
  </summary>
</report>)"),
                                     {});
    DatasetList data;
    Dataset& d = data.add(Dataset("D", {{"Longo", FieldType::Text}, {"Palavra", FieldType::Text}}));
    d.append();
    d.set(0, "Longo", QString("Texto absurdamente longo que nunca caberia na caixa ").repeated(80));
    d.set(0, "Palavra", QString("W").repeated(5000));
    const std::vector<RectMm> boxes{{10, 5, 40, 8}, {10, 20, 30, 4}, {60, 20, 20, 10}};
    // Both backends write to the same file name in turn. The PNG is removed at the end of each
    // pass, so the second pass cannot read the first pass's raster if its own rendering produces
    // none.
    for (PdfBackend backend : {PdfBackend::Haru, PdfBackend::Qt}) {
        PdfRenderer(path("clip.pdf"), backend).render(t, data);
        // Rendering at 100 dpi matches the scale inkOutside expects for a page 100 mm wide.
        const QStringList pages = rasterise(path("clip.pdf"), path("clip"), 100);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(inkOutside(pages[0], boxes), 0) << (backend == PdfBackend::Haru ? "haru" : "qt");
        EXPECT_GT(inkOutside(pages[0], {}), 100);  // and something was drawn
        // Sample file names use the backend's integer enum value.
        QFile::copy(
            pages[0],
            QStringLiteral(LUMO_BINARY_DIR "/report_samples/clip-%1.png").arg(int(backend)));
        QFile::remove(pages[0]);
    }
}

// Each filler string is 30 characters repeated 400 times, so 12,000 characters, and the message
// holds two of them joined by CRLF. The one decoded code must still equal the generated one, so
// the overflowing text may neither cover the bars nor push them off the page.
TEST_F(OutputTest, AbsurdFieldsNeverSpoilTheBarcode) {
    DatasetList data = slipData(0);
    const QString huge = QString("INSTRUÇÃO MUITO LONGA SEM FIM ").repeated(400);
    const QString code = addTitulo(*data.find("Titulo"), 1, 999999999, huge + "\r\n" + huge);
    data.find("Titulo")->set(0, "Sacado_Avalista", huge);
    data.find("Titulo")->set(0, "Sacado_NomeSacado", huge);
    data.find("Cedente")->set(0, "Nome", huge);
    PdfRenderer(path("absurdo.pdf")).render(tpl_, data);
    // With one slip the list must hold exactly one code, so both an extra decode and a missing one
    // fail.
    EXPECT_EQ(decodeI25(rasterise(path("absurdo.pdf"), path("absurdo"))), QStringList{code});
}

TEST_F(OutputTest, PdfCarriesDocumentInfoAndOnlyEmbeddedLiberationFonts) {
    RenderOptions options;
    // Title, Subject and Keywords all get the same text here, so the check cannot tell those three
    // apart; only the Creator value differs from Author and Producer.
    options.info = {"Lumo Sistemas", "LumoBoletos", "Lumo Sistemas", "Boleto", "Boleto", "Boleto"};
    PdfRenderer(path("info.pdf")).render(tpl_, slipData(1), options);
    const QString info = run("pdfinfo", {path("info.pdf")});
    // Each pattern ends at a newline, so a longer value cannot pass as a prefix match. The page
    // width allows extra decimals because pdfinfo may print more digits.
    for (const char* line :
         {"Title:\\s+Boleto\\n", "Subject:\\s+Boleto\\n", "Keywords:\\s+Boleto\\n",
          "Author:\\s+Lumo Sistemas\\n", "Creator:\\s+LumoBoletos\\n",
          "Producer:\\s+Lumo Sistemas\\n", "Page size:\\s+595.2\\d* x 841.89"})
        EXPECT_TRUE(info.contains(QRegularExpression(QString::fromLatin1(line))))
            << line << "\n"
            << info.toStdString();
    // mid(2) drops the column header and the dashed rule that pdffonts prints before its rows.
    const QStringList fonts =
        run("pdffonts", {path("info.pdf")}).split('\n', Qt::SkipEmptyParts).mid(2);
    // An empty list would let the loop below pass without checking anything, so it is asserted
    // first.
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& f : fonts) {
        EXPECT_TRUE(f.contains("Liberation")) << f.toStdString();
        EXPECT_TRUE(f.contains(QRegularExpression(" yes +yes "))) << f.toStdString();  // emb, sub
    }
    // Accented text survives as text.
    EXPECT_TRUE(
        run("pdftotext", {path("info.pdf"), "-"}).contains("PAGÁVEL EM QUALQUER BANCO ATÉ"));
}

TEST_F(OutputTest, NamedPicturesComeFromTheCallerAndAreStoredOnce) {
    QImage logo(120, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QStringList asked;
    RenderOptions options;
    // The callback records every name it is asked for and always returns the same image, so both
    // the number of lookups and the number of stored copies can be counted.
    options.pictures = [&](const QString& name) {
        asked << name;
        return logo;
    };
    PdfRenderer(path("logo.pdf")).render(tpl_, slipData(3), options);
    EXPECT_EQ(asked, QStringList{"Logo_1"});  // once per document, not per slip
    // Skipping two lines drops the pdfimages header and rule, which leaves one row per image
    // placement.
    const QStringList rows =
        run("pdfimages", {"-list", path("logo.pdf")}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(rows.size(), 6);  // two marks per slip
    QSet<QString> objects;
    // After simplified() collapses the column spacing, field 10 of a pdfimages -list row is the
    // object number. One distinct number means every placement points at a single stored image.
    for (const QString& r : rows)
        objects.insert(r.simplified().section(' ', 10, 10));
    EXPECT_EQ(objects.size(), 1);

    // The HTML output must likewise embed the picture only once, as a single data URI.
    HtmlRenderer(path("logo.html")).render(tpl_, slipData(3), options);
    QFile html(path("logo.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(html.readAll()).count("data:image/png;base64,"), 1);
}

TEST_F(OutputTest, HtmlIsSelfContainedAndItsBarcodesScan) {
    QStringList codes;
    HtmlRenderer(path("boletos.html")).render(tpl_, slipData(3, &codes));
    QFile file(path("boletos.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // One "pg" element per slip, three slips.
    EXPECT_EQ(html.count("class=\"pg\""), 3);
    EXPECT_TRUE(html.contains("CLIENTE NÚMERO 2 DE SOUZA"));
    EXPECT_TRUE(html.contains("3.234,62"));  // amounts in Brazilian format
    EXPECT_FALSE(html.contains("src=\"http")) << "nothing outside the file";

    // The HTML checks above still run when the SVG converter is missing; only the scanning half is
    // skipped.
    if (!haveTool("rsvg-convert")) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) ausente";
    // The non-greedy match keeps each svg element separate instead of running from the first
    // opening tag to the last closing one.
    const QRegularExpression svg(QStringLiteral("<svg class=\"bc\"[^>]*>.*?</svg>"));
    QStringList images;
    auto it = svg.globalMatch(html);
    for (int i = 0; it.hasNext(); ++i) {
        QString one = it.next().captured(0);
        // Adds a namespace and a fixed pixel size right after the tag name, so each fragment
        // renders as a standalone file with enough pixels per bar for zbar.
        one.replace("<svg ",
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1800\" height=\"160\" ");
        QFile out(path(QString("bc%1.svg").arg(i)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(one.toUtf8());
        out.close();
        const QString png = path(QString("bc%1.png").arg(i));
        // "-b white" gives the bars a solid background to contrast with, instead of a transparent
        // one.
        run("rsvg-convert", {"-b", "white", "-o", png, out.fileName()});
        images << png;
    }
    // The svg elements, in document order, must match the order in which slipData generated the
    // codes.
    EXPECT_EQ(decodeI25(images), codes);
}

// Printing to a PDF file through QPrinter lets the printer path be checked with the same rasterise
// and decode steps as the direct PDF renderer.
TEST_F(OutputTest, PrinterPathPrintsScannableSlips) {
    QStringList codes;
    const DatasetList data = slipData(2, &codes);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("impresso.pdf"));
    PrinterRenderer(printer).render(tpl_, data);
    EXPECT_EQ(decodeI25(rasterise(path("impresso.pdf"), path("impresso"))), codes);
}

TEST_F(OutputTest, PreviewWindowOpensAndDrawsTheSlips) {
    QPrinter printer(QPrinter::HighResolution);
    bool shown = false;
    // A zero-delay timer fires only once an event loop runs, which here is the modal dialog's own
    // loop inside showPrintPreview. Rejecting the dialog makes the call return instead of waiting
    // for a user.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        shown = dialog != nullptr;
        if (dialog) dialog->reject();
    });
    // A rejected preview makes showPrintPreview return false; shown proves that the active modal
    // widget was the preview dialog.
    EXPECT_FALSE(showPrintPreview(printer, tpl_, slipData(2)));
    EXPECT_TRUE(shown);
}

TEST_F(OutputTest, BadDataFailsClearlyAndLeavesNoFile) {
    DatasetList data = slipData(1);
    // Interleaved 2 of 5 encodes digits in pairs, so a seven-digit value cannot be drawn.
    data.find("Titulo")->set(0, "CodBarras", "0019123");  // odd length
    try {
        PdfRenderer(path("ruim.pdf")).render(tpl_, data);
        // Reaching this line means no exception was thrown.
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().startsWith("Código de barras \"0019123\" inválido")) << e.what();
        // The message names the template and the template line of the object that failed.
        EXPECT_TRUE(e.message().contains("(modelo \"Padrao\", linha")) << e.what();
    }
    // Neither the target nor its .tmp sibling may remain after a failed render.
    EXPECT_FALSE(QFile::exists(path("ruim.pdf")));
    EXPECT_FALSE(QFile::exists(path("ruim.pdf.tmp")));

    // Only Banco and Cedente are present, with no Titulo dataset, so rendering the slip template
    // must throw.
    DatasetList semTitulo;
    semTitulo.add(bancoDataset());
    semTitulo.add(cedenteDataset());
    EXPECT_THROW(HtmlRenderer(path("x.html")).render(tpl_, semTitulo), ReportError);

    const Template t = parseTemplate(
        QStringLiteral("<report name=\"T\"><page/><masterData dataset=\"Titulo\" height=\"10\">"
                       "<text x=\"0\" y=\"0\" w=\"9\" h=\"4\">[Titulo.\"Juros\"]</text>"
                       "</masterData></report>"),
        {});
    try {
        PdfRenderer(path("y.pdf")).render(t, slipData(1));
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.message(),
                  "Campo \"Juros\" não encontrado no conjunto de dados \"Titulo\" "
                  "(modelo \"T\", linha 1).");
    }

    // Writing into a folder that does not exist also surfaces as ReportError.
    EXPECT_THROW(PdfRenderer(path("nao/existe/z.pdf")).render(tpl_, slipData(1)), ReportError);
}

// Output never replaces what is not a regular file (a device, a FIFO, a folder, a link to one)
// and never touches an entry it did not create, such as a link planted at "<name>.tmp".
TEST_F(OutputTest, TargetsThatAreNotRegularFilesAreRefusedUntouched) {
    // Builds three targets that are not regular files: a FIFO, a directory, and a symlink pointing
    // at that directory.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.pdf")).constData(), 0644), 0);
    ASSERT_TRUE(QDir(dir_.path()).mkdir("pasta.html"));
    ASSERT_TRUE(QFile::link(path("pasta.html"), path("link.pdf")));
    // The extension picks the renderer, so both PDF output and HTML output are made to refuse.
    for (const char* name : {"fifo.pdf", "pasta.html", "link.pdf"}) {
        try {
            if (QString::fromLatin1(name).endsWith(".pdf"))
                PdfRenderer(path(name)).render(tpl_, slipData(1));
            else
                HtmlRenderer(path(name)).render(tpl_, slipData(1));
            ADD_FAILURE() << name;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains("não é um arquivo comum")) << e.what();
        }
    }
    // The FIFO must not have been replaced by a regular file, and the folder must still be a
    // folder.
    EXPECT_FALSE(QFileInfo(path("fifo.pdf")).isFile());
    EXPECT_TRUE(QFileInfo(path("pasta.html")).isDir());

    QFile victim(path("vitima.txt"));
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("de outro usuario");
    victim.close();
    // A symlink planted at the temporary name must be neither followed nor removed. The victim
    // keeps its bytes, the link stays, and the real output still appears.
    ASSERT_TRUE(QFile::link(path("vitima.txt"), path("bom.pdf.tmp")));
    PdfRenderer(path("bom.pdf")).render(tpl_, slipData(1));
    EXPECT_TRUE(QFileInfo(path("bom.pdf.tmp")).isSymLink());
    QFile check(path("vitima.txt"));
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "de outro usuario");
    // More than 1000 bytes shows that a real PDF was written rather than an empty file.
    EXPECT_GT(QFileInfo(path("bom.pdf")).size(), 1000);
}

}  // namespace
}  // namespace lumo::report
