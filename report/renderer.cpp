#include "report/renderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>

#include "report/haru_canvas.h"
#include "report/html_canvas.h"
#include "report/painter_canvas.h"
#include "report/report_error.h"

namespace lumo::report {

namespace {

// QSaveFile writes an unnamed (O_TMPFILE) or exclusively created temporary beside the target,
// so nothing planted in the folder is followed, and keeps an existing file's permissions; a
// failed run leaves neither a truncated document nor a damaged earlier one. What QSaveFile would
// replace without asking -- a device, a FIFO, a folder -- is refused first.
template <typename Write>
void writeAtomically(const QString& path, Write write) {
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        throw ReportError(
            QStringLiteral("Diretório destino não existe \r\n%1").arg(info.absolutePath()));
    if ((info.exists() || info.isSymLink()) && !info.isFile())
        throw ReportError(QStringLiteral("Não foi possível gerar arquivo \r\n%1\r\nO destino não "
                                         "é um arquivo comum (pasta, dispositivo, FIFO ou link "
                                         "para um deles).")
                              .arg(path));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("Não foi possível gerar arquivo \r\n%1\r\n%2")
                              .arg(path, file.errorString()));
    try {
        write(file);
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit())
        throw ReportError(QStringLiteral("Não foi possível gerar arquivo \r\n%1\r\n%2")
                              .arg(path, file.errorString()));
}

}  // namespace

void PdfRenderer::render(const Template& tpl, const DatasetList& data,
                         const RenderOptions& options) {
    writeAtomically(path_, [&](QIODevice& file) {
        if (backend_ == PdfBackend::Haru) {
            HaruCanvas canvas(file, path_, compressPages_);
            compose(tpl, data, options, canvas);
            return;
        }
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        PainterCanvas canvas(writer);
        compose(tpl, data, options, canvas);
    });
}

void HtmlRenderer::render(const Template& tpl, const DatasetList& data,
                          const RenderOptions& options) {
    writeAtomically(path_, [&](QIODevice& file) {
        HtmlCanvas canvas(file, path_);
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
