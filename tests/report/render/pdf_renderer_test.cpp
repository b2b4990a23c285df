/*
 * Renders four slips with the default template through each PDF backend, rasterises the pages and
 * checks that each barcode scans back, in order, to the code the fixture generated for its slip. A
 * copy of each output is kept under the build tree for a person to inspect.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "report/renderer.h"
#include "report/report_error.h"
#include "report/slip_fixture.h"
#include "report/template_loader.h"

namespace lumo::report {
namespace {

using namespace lumo::report::testing;

class PdfRendererTest : public ::testing::TestWithParam<PdfBackend> {
protected:
    void SetUp() override {
        ensureGuiApp();
        ASSERT_TRUE(dir_.isValid());
        if (!haveTool("pdftoppm") || !haveTool("zbarimg"))
            GTEST_FAIL() << "pdftoppm (poppler-utils) e zbarimg (zbar-tools) são necessários";
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_P(PdfRendererTest, EverySlipBarcodeScansBackToItsDatasetValue) {
    QStringList codes;
    const DatasetList data = slipData(4, &codes);
    const Template tpl = loadTemplateFile(defaultTemplatePath());
    // GetParam picks the backend, so the same body runs once for Haru and once for Qt.
    PdfRenderer(path("slips.pdf"), GetParam()).render(tpl, data);

    const QStringList pages = rasterise(path("slips.pdf"), path("page"));
    // One page per slip.
    ASSERT_EQ(pages.size(), 4);
    EXPECT_EQ(decodeI25(pages), codes);

    // Keep a sample beside the build for a person to look at.
    QDir().mkpath(LUMO_BINARY_DIR "/report_samples");
    const QString sample = QStringLiteral(LUMO_BINARY_DIR "/report_samples/padrao-%1.pdf")
                               .arg(GetParam() == PdfBackend::Haru ? "haru" : "qt");
    QFile::remove(sample);
    QFile::copy(path("slips.pdf"), sample);
}

// The name generator turns the enum into readable test names, Haru and Qt.
INSTANTIATE_TEST_SUITE_P(Backends, PdfRendererTest,
                         ::testing::Values(PdfBackend::Haru, PdfBackend::Qt), [](const auto& info) {
                             return info.param == PdfBackend::Haru ? std::string("Haru")
                                                                   : std::string("Qt");
                         });

}  // namespace
}  // namespace lumo::report
