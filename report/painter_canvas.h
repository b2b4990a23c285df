#pragma once

#include <QFont>
#include <QPainter>
#include <memory>

#include "report/glyph_canvas.h"

class QPagedPaintDevice;

namespace lumo::report {

// Draws on any Qt paged device: the printer, the print preview and QPdfWriter. Page breaks use
// the device's newPage(); the caller owns the device.
class PainterCanvas : public GlyphCanvas {
public:
    explicit PainterCanvas(QPagedPaintDevice& device);
    ~PainterCanvas() override;

    void beginDocument(const PageSetup& page, const DocumentInfo& info) override;
    void beginPage() override;
    void endPage() override;
    void endDocument() override;
    void line(double x1, double y1, double x2, double y2, double width, bool dashed,
              QRgb color) override;
    void box(const RectMm& box, double frame, QRgb frameColor, std::optional<QRgb> fill) override;
    void picture(const RectMm& box, const QImage& image, int key, bool keepAspect) override;
    void barcode(double x, double y, double height, const BarcodeBars& bars) override;

    // Registers the Liberation faces with Qt once and returns their family names.
    static QString family(FontFamily f);

protected:
    double textWidthMm(const QString& text, const FontDesc& font) override;
    void drawRun(double x, double baseline, const QString& text, const FontDesc& font,
                 QRgb color) override;
    void pushClip(const RectMm& box) override;
    void popClip() override;

private:
    const QFont& qfont(const FontDesc& f);
    QRectF rect(const RectMm& r) const { return QRectF(r.x * k_, r.y * k_, r.w * k_, r.h * k_); }

    QPagedPaintDevice& device_;
    QPainter painter_;
    bool pageStarted_ = false;
    double k_ = 1;  // device units per mm
    QFont fonts_[2][2][8];
    double sizes_[2][2][8] = {};
};

}  // namespace lumo::report
