#pragma once

#include <memory>

#include "report/glyph_canvas.h"

class QIODevice;

namespace lumo::report {

// PDF through libharu: vector output with Liberation fonts embedded (subset to the glyphs used).
// Chosen over QPdfWriter by measurement (docs/performance.md). Text is encoded as WinAnsi, which
// holds every Portuguese letter; other characters print as "?".
class HaruCanvas : public GlyphCanvas {
public:
    // compressPages deflates every page's content: about a quarter of the size, but libharu's
    // deflate costs roughly three times the rendering itself (docs/performance.md). Fonts and
    // pictures, written once per document, are always compressed.
    // The document goes to `out` at endDocument; `name` only names it in messages.
    HaruCanvas(QIODevice& out, QString name, bool compressPages = false);
    ~HaruCanvas() override;

    void beginDocument(const PageSetup& page, const DocumentInfo& info) override;
    void beginPage() override;
    void endPage() override;
    void endDocument() override;
    void line(double x1, double y1, double x2, double y2, double width, bool dashed,
              QRgb color) override;
    void box(const RectMm& box, double frame, QRgb frameColor, std::optional<QRgb> fill) override;
    void picture(const RectMm& box, const QImage& image, int key, bool keepAspect) override;
    void barcode(double x, double y, double height, const BarcodeBars& bars) override;

protected:
    double textWidthMm(const QString& text, const FontDesc& font) override;
    void drawRun(double x, double baseline, const QString& text, const FontDesc& font,
                 QRgb color) override;
    void pushClip(const RectMm& box) override;
    void popClip() override;

public:
    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

}  // namespace lumo::report
