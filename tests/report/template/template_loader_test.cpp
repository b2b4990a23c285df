/*
 * Checks how templates are parsed and located. Malformed templates must fail with a ReportError
 * naming the line and the problem, and a valid one must yield the expected bands, objects, styles
 * and field references. Template names resolve as inline XML, as paths written with backslashes,
 * or as specific errors. messageOf turns a thrown ReportError into its message, so each case
 * compares plain strings.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "report/report_error.h"
#include "report/slip_fixture.h"
#include "report/template_loader.h"

namespace lumo::report {
namespace {

// When f throws nothing, the sentinel string is returned, so an expected error that never came
// shows up as a failed comparison with a readable value. Exceptions other than ReportError are not
// caught here.
QString messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ReportError& e) {
        return e.message();
    }
    return QStringLiteral("<nenhum erro>");
}

struct BadTemplate {
    const char* name;
    const char* xml;
    const char* message;
};

class TemplateLoaderErrors : public ::testing::TestWithParam<BadTemplate> {};

// Each row only needs its expected fragment to appear somewhere in the message.
TEST_P(TemplateLoaderErrors, NameTheLineAndWhatIsWrong) {
    const QString msg = messageOf([] { parseTemplate(QString::fromUtf8(GetParam().xml), {}); });
    EXPECT_TRUE(msg.contains(QString::fromUtf8(GetParam().message))) << msg.toStdString();
}

#define PAGE "<report>\n<page width=\"210\" height=\"297\"/>\n"
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateLoaderErrors,
    ::testing::Values(
        BadTemplate{"MalformedXml", PAGE "<masterData dataset=\"T\" height=\"10\">\n</report>",
                    "(linha 4, coluna"},
        BadTemplate{"NotAReport", "<relatorio/>", "o elemento raiz deve ser <report>"},
        BadTemplate{"NoPage", "<report>\n</report>", "elemento <page> ausente"},
        BadTemplate{"UnknownElement",
                    PAGE
                    "<masterData dataset=\"T\" height=\"10\">\n<circle/>\n</masterData></report>",
                    "(linha 4): elemento <circle> desconhecido"},
        BadTemplate{
            "MissingAttribute",
            PAGE
            "<summary height=\"10\">\n<text x=\"1\" y=\"1\" w=\"5\">a</text>\n</summary></report>",
            "(linha 4): atributo \"h\" ausente em <text>"},
        BadTemplate{"BadNumber",
                    PAGE "<summary height=\"10\">\n<text x=\"1\" y=\"1\" w=\"5\" h=\"2\" "
                         "size=\"grande\">a</text>\n</summary></report>",
                    "valor \"grande\" inválido no atributo \"size\" de <text>"},
        BadTemplate{"UnknownAttribute",
                    PAGE "<summary height=\"10\">\n<box x=\"1\" y=\"1\" w=\"5\" h=\"2\" "
                         "colour=\"red\"/>\n</summary></report>",
                    "atributo \"colour\" desconhecido em <box>"},
        BadTemplate{"MasterWithoutDataset", PAGE "<masterData height=\"10\"/></report>",
                    "atributo \"dataset\" ausente em <masterData>"},
        BadTemplate{"BandTallerThanPage", PAGE "<summary height=\"400\"/></report>",
                    "altura da banda <summary> maior que a área útil"},
        BadTemplate{"UnclosedQuote",
                    PAGE "<summary height=\"10\">\n<text x=\"1\" y=\"1\" w=\"5\" h=\"2\">"
                         "[Titulo.\"Venc]</text>\n</summary></report>",
                    "(linha 4): aspas sem fechamento"},
        BadTemplate{"UnclosedReference",
                    PAGE "<summary height=\"10\">\n<text x=\"1\" y=\"1\" w=\"5\" h=\"2\">"
                         "[Titulo.\"Venc\" x</text>\n</summary></report>",
                    "referência de campo sem \"]\""},
        BadTemplate{"BadFormat",
                    PAGE "<summary height=\"10\">\n<text x=\"1\" y=\"1\" w=\"5\" h=\"2\" "
                         "format=\"xyz\">a</text>\n</summary></report>",
                    "Formato de exibição \"xyz\" inválido"},
        BadTemplate{"PictureWithNameAndFile",
                    PAGE "<summary height=\"10\">\n<picture x=\"1\" y=\"1\" w=\"5\" h=\"2\" "
                         "name=\"Logo_1\" file=\"a.png\"/>\n</summary></report>",
                    "<picture> precisa de \"name\" ou de \"file\""},
        BadTemplate{"BarcodeWithoutValue",
                    PAGE "<summary height=\"20\">\n<barcode x=\"1\" y=\"1\"/>\n</summary></report>",
                    "atributo \"value\" ausente em <barcode>"}),
    [](const auto& info) { return std::string(info.param.name); });
#undef PAGE

TEST(TemplateLoader, ReadsBandsObjectsAndExpressions) {
    const Template t = parseTemplate(QStringLiteral(R"(<report name="X">
  <page width="100" height="50" left="5" top="6" right="7" bottom="8"/>
  <pageHeader height="5"><line x1="0" y1="4" x2="80" y2="4" dashed="true"/></pageHeader>
  <masterData dataset="Titulo" height="20" newPage="true">
    <text x="1" y="2" w="30" h="4" font="mono" size="9" bold="true" align="right" valign="center"
          wrap="true" format="dd/mm/yy">Venc: [Titulo."Vencimento"] [x] [Banco.Nome]</text>
    <barcode x="0" y="5" value='[Titulo."CodBarras"]'/>
  </masterData>
  <summary height="5"/>
</report>)"),
                                     {});
    EXPECT_EQ(t.name, "X");
    EXPECT_DOUBLE_EQ(t.page.bottom, 8);
    ASSERT_EQ(t.bands.size(), 3u);
    EXPECT_EQ(t.bands[0].kind, BandKind::PageHeader);
    EXPECT_TRUE(std::get<LineObject>(t.bands[0].objects[0]).dashed);
    const Band& master = t.bands[1];
    EXPECT_EQ(master.dataset, "Titulo");
    EXPECT_TRUE(master.startNewPage);
    const auto& text = std::get<TextObject>(master.objects[0]);
    EXPECT_EQ(text.line, 6);  // where its start tag ends
    EXPECT_TRUE(text.style.wrap);
    EXPECT_EQ(text.style.font.family, FontFamily::Mono);
    // "[x]" is not a field reference, so the text splits into four segments: a literal,
    // Vencimento, the literal " [x] ", and Banco.Nome. Banco.Nome shows that an unquoted field
    // name is accepted.
    ASSERT_EQ(text.text.segments.size(), 4u);
    EXPECT_EQ(text.text.segments[0].literal, "Venc: ");
    EXPECT_EQ(text.text.segments[1].field, "Vencimento");
    EXPECT_EQ(text.text.segments[2].literal, " [x] ");  // plain brackets stay text
    EXPECT_EQ(text.text.segments[3].dataset, "Banco");
    EXPECT_EQ(text.text.segments[3].field, "Nome");
    const auto& bc = std::get<BarcodeObject>(master.objects[1]);
    // The barcode element sets only position and value, so these are the loader's defaults for bar
    // width, wide-to-narrow ratio and height.
    EXPECT_DOUBLE_EQ(bc.narrow, 0.33);
    EXPECT_DOUBLE_EQ(bc.ratio, 3.0);
    EXPECT_DOUBLE_EQ(bc.height, 13.0);
}

// Blank text and a .lrt path that does not exist each produce their own message.
TEST(TemplateLoader, FollowsTheSlipTemplateNameRule) {
    EXPECT_EQ(messageOf([] { loadTemplate(QStringLiteral("   ")); }),
              "Caminho ou o arquivo de impressão do boleto não assinalado.");
    EXPECT_EQ(messageOf([] { loadTemplate(QStringLiteral("Boletos\\Inexistente.lrt")); }),
              "Caminho do arquivo de impressão do boleto \"Boletos\\Inexistente.lrt\" inválido.");

    // Text without the extension is the template itself.
    const Template inline_ = loadTemplate(
        QStringLiteral("<report name=\"Inline\"><page width=\"50\" height=\"50\"/></report>"));
    EXPECT_EQ(inline_.name, "Inline");

    // Paths built with backslashes, as the callers write them, are found.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Boletos");
    // Copying the default template under a Boletos folder reproduces the relative layout that
    // callers use.
    QFile::copy(testing::defaultTemplatePath(), dir.filePath("Boletos/Padrao.lrt"));
    // The path mixes a forward slash and a backslash; baseDir must come out as the absolute folder
    // that holds the template.
    const Template file = loadTemplate(dir.path() + QStringLiteral("/Boletos\\Padrao.lrt"));
    EXPECT_EQ(file.name, "Padrao");
    EXPECT_EQ(file.baseDir, QDir(dir.filePath("Boletos")).absolutePath());
}

TEST(TemplateLoader, FileErrorsNameTheFile) {
    QTemporaryDir dir;
    QFile f(dir.filePath("ruim.lrt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<report>\n<page/>\n<oops/>\n</report>");
    f.close();
    const QString msg = messageOf([&] { loadTemplateFile(f.fileName()); });
    // File errors start with the file name and still carry the parser's line detail.
    EXPECT_TRUE(msg.startsWith(f.fileName() + ": ")) << msg.toStdString();
    EXPECT_TRUE(msg.contains("(linha 3): elemento <oops> desconhecido")) << msg.toStdString();
}

}  // namespace
}  // namespace lumo::report
