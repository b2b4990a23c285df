#include "report/renderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "report/haru_canvas.h"
#include "report/html_canvas.h"
#include "report/painter_canvas.h"
#include "report/report_error.h"

namespace lumo::report {

namespace {

// Writes to a temporary name first so a failed run never leaves a truncated document, nor
// destroys an earlier good one, under the requested name.
template <typename Write>
void writeAtomically(const QString& path, Write write) {
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        throw ReportError(
            QStringLiteral("Diretório destino não existe \r\n%1").arg(info.absolutePath()));
    const QString temp = path + QStringLiteral(".tmp");
    QFile::remove(temp);
    try {
        write(temp);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    if ((QFile::exists(path) && !QFile::remove(path)) || !QFile::rename(temp, path)) {
        QFile::remove(temp);
        throw ReportError(QStringLiteral("Não foi possível gerar arquivo \r\n%1").arg(path));
    }
}

}  // namespace

void PdfRenderer::render(const Template& tpl, const DatasetList& data,
                         const RenderOptions& options) {
    writeAtomically(path_, [&](const QString& file) {
        if (backend_ == PdfBackend::Haru) {
            HaruCanvas canvas(file, compressPages_);
            compose(tpl, data, options, canvas);
            return;
        }
        QPdfWriter writer(file);
        writer.setResolution(1200);
        PainterCanvas canvas(writer);
        compose(tpl, data, options, canvas);
    });
}

void HtmlRenderer::render(const Template& tpl, const DatasetList& data,
                          const RenderOptions& options) {
    writeAtomically(path_, [&](const QString& file) {
        HtmlCanvas canvas(file);
        compose(tpl, data, options, canvas);
    });
}

void PrinterRenderer::render(const Template& tpl, const DatasetList& data,
                             const RenderOptions& options) {
    printer_.setFullPage(true);
    if (!options.info.title.isEmpty()) printer_.setDocName(options.info.title);
    if (!options.info.creator.isEmpty()) printer_.setCreator(options.info.creator);
    PainterCanvas canvas(printer_);
    compose(tpl, data, options, canvas);
}

bool showPrintPreview(QPrinter& printer, const Template& tpl, const DatasetList& data,
                      const RenderOptions& options, QWidget* parent) {
    QPrintPreviewDialog dialog(&printer, parent);
    QString error;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&](QPrinter* target) {
        // Exceptions must not cross Qt's event loop; the first one is rethrown after it.
        try {
            PrinterRenderer(*target).render(tpl, data, options);
        } catch (const ReportError& e) {
            if (error.isEmpty()) error = e.message();
        }
    });
    const bool printed = dialog.exec() == QDialog::Accepted;
    if (!error.isEmpty()) throw ReportError(error);
    return printed;
}

}  // namespace lumo::report
