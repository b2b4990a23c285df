#pragma once

#include <QString>

#include "report/composer.h"

class QPrinter;
class QWidget;

namespace lumo::report {

// One output format. render() lays the template over the datasets and writes the whole document;
// it throws ReportError for bad data, a template naming data that is absent, or an unwritable
// file, and leaves no partial file behind for the PDF and HTML formats.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(const Template& tpl, const DatasetList& data,
                        const RenderOptions& options = {}) = 0;
};

enum class PdfBackend {
    Haru,  // libharu: the default, measured faster and the one that writes every document field
    Qt,    // QPdfWriter: kept for comparison; writes only title and creator
};

class PdfRenderer : public Renderer {
public:
    explicit PdfRenderer(QString path, PdfBackend backend = PdfBackend::Haru)
        : path_(std::move(path)), backend_(backend) {}
    // Deflates page content (libharu): smaller files, about four times slower. Off by default so
    // a 1,000-slip run stays above 1,500 slips/s; worth it for files that travel by e-mail.
    void setCompressPages(bool on) { compressPages_ = on; }
    void render(const Template& tpl, const DatasetList& data,
                const RenderOptions& options = {}) override;

private:
    QString path_;
    PdfBackend backend_;
    bool compressPages_ = false;
};

class HtmlRenderer : public Renderer {
public:
    explicit HtmlRenderer(QString path) : path_(std::move(path)) {}
    void render(const Template& tpl, const DatasetList& data,
                const RenderOptions& options = {}) override;

private:
    QString path_;
};

// Paints on a printer the caller set up (its name, copies, or a PDF file when printing to file).
class PrinterRenderer : public Renderer {
public:
    explicit PrinterRenderer(QPrinter& printer) : printer_(printer) {}
    void render(const Template& tpl, const DatasetList& data,
                const RenderOptions& options = {}) override;

private:
    QPrinter& printer_;
};

// Shows the print preview window (needs a QApplication); the user prints from it. Returns true
// when the user printed. An error while drawing is thrown after the window closes.
bool showPrintPreview(QPrinter& printer, const Template& tpl, const DatasetList& data,
                      const RenderOptions& options = {}, QWidget* parent = nullptr);

}  // namespace lumo::report
