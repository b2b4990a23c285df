#pragma once

#include <vector>

#include "report/canvas.h"

namespace lumo::report {

// Base of the canvases that place glyphs themselves (PDF, printer): line breaking, alignment and
// clipping are done here once so every such backend lays text out the same way.
class GlyphCanvas : public Canvas {
public:
    void text(const RectMm& box, const QString& text, const TextStyle& style) override;

    // Font metrics of the Liberation faces, as fractions of the font size.
    static double ascent(FontFamily f) { return f == FontFamily::Mono ? 0.833 : 0.905; }
    static double lineHeight(FontFamily f) { return f == FontFamily::Mono ? 1.133 : 1.149; }

protected:
    virtual double textWidthMm(const QString& text, const FontDesc& font) = 0;
    virtual void drawRun(double x, double baseline, const QString& text, const FontDesc& font,
                         QRgb color) = 0;
    virtual void pushClip(const RectMm& box) = 0;
    virtual void popClip() = 0;

private:
    struct Run {
        QString text;
        double width;
    };
    void layout(const QString& text, const RectMm& box, const TextStyle& style, double lineMm);
    void addWrapped(const QString& paragraph, double maxWidth, const FontDesc& font,
                    std::size_t maxLines);
    std::vector<Run> runs_;
};

}  // namespace lumo::report
