// Slips rendered per second: one document of 1,000 slips with the default bank-slip template,
// per PDF backend, and the HTML renderer for reference. The template is parsed once, outside the
// timed loop, as the application does.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include "report/renderer.h"
#include "report/slip_fixture.h"
#include "report/template_loader.h"

namespace {

using namespace lumo::report;

// The same count builds the dataset and scales both the items-processed figure and bytes_per_slip,
// so the reported rates stay per slip whatever its value.
constexpr int kSlips = 1000;

// Built on the first call and kept for the whole process, so every benchmark and every iteration
// renders the same slip list.
const DatasetList& data() {
    static const DatasetList d = testing::slipData(kSlips);
    return d;
}

QString outPath(const char* name) {
    return QDir::temp().filePath(QString::fromLatin1(name));
}

// Each iteration builds a fresh renderer on the same output path and overwrites the previous file.
// The file left after the loop is the one bytes_per_slip measures, and it is then deleted.
template <typename MakeRenderer>
void renderSlips(benchmark::State& state, MakeRenderer make, const char* file) {
    testing::ensureGuiApp();
    const Template tpl = loadTemplateFile(testing::defaultTemplatePath());
    RenderOptions options;
    options.info.title = QStringLiteral("Boleto");
    const QString path = outPath(file);
    for (auto _ : state)
        make(path)->render(tpl, data(), options);
    // Items are slips: 5 iterations give 5 × 1000 = 5000 items, so the reported rate is slips per
    // second.
    state.SetItemsProcessed(state.iterations() * kSlips);
    state.counters["bytes_per_slip"] =
        static_cast<double>(QFile(path).size()) / static_cast<double>(kSlips);
    QFile::remove(path);
}

void BM_PdfHaru(benchmark::State& state) {
    renderSlips(
        state, [](const QString& p) { return std::make_unique<PdfRenderer>(p, PdfBackend::Haru); },
        "bench_report_haru.pdf");
}

void BM_PdfHaruCompressed(benchmark::State& state) {
    renderSlips(
        state,
        [](const QString& p) {
            // The same backend as BM_PdfHaru with page compression on, so comparing the two shows
            // the time compression costs and the bytes_per_slip it saves.
            auto r = std::make_unique<PdfRenderer>(p, PdfBackend::Haru);
            r->setCompressPages(true);
            return r;
        },
        "bench_report_haru_z.pdf");
}

void BM_PdfQt(benchmark::State& state) {
    renderSlips(
        state, [](const QString& p) { return std::make_unique<PdfRenderer>(p, PdfBackend::Qt); },
        "bench_report_qt.pdf");
}

void BM_Html(benchmark::State& state) {
    renderSlips(
        state, [](const QString& p) { return std::make_unique<HtmlRenderer>(p); },
        "bench_report.html");
}

BENCHMARK(BM_PdfHaru)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PdfHaruCompressed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PdfQt)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Html)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Unknown command-line arguments end the program with exit code 1 before any benchmark runs.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
