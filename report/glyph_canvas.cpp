/*
 * Breaks text into lines that fit a box, passes each line to the backend's drawRun, and fits
 * pictures into boxes. text works out the line height from the font metrics. layout then splits
 * paragraphs into runs_, wrapping them through addWrapped. text then aligns the lines and clips
 * only when they overflow. Widths come from the derived class's textWidthMm, so line breaks follow
 * the backend's own metrics. runs_ is reused on every call.
 */
#include "report/glyph_canvas.h"

namespace lumo::report {

namespace {
constexpr double kPtToMm = 25.4 / 72.0;
// Tolerance in millimetres, so rounding in measured widths does not count as overflow.
constexpr double kEpsilon = 0.01;
}  // namespace

RectMm fitPicture(const RectMm& box, const QImage& image, bool keepAspect) {
    if (!keepAspect || image.width() <= 0 || image.height() <= 0) return box;
    // Scales by the tighter side and centres the result: a 200x100 image in a 50x50 box scales by
    // 0.25 to 50x25 and starts 12.5 mm lower.
    const double scale = std::min(box.w / image.width(), box.h / image.height());
    const double w = image.width() * scale;
    const double h = image.height() * scale;
    return RectMm{box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}

void GlyphCanvas::text(const RectMm& box, const QString& text, const TextStyle& style) {
    if (text.isEmpty() || box.w <= 0 || box.h <= 0) return;
    // Example: 10 pt sans gives 10 × 1.149 × 0.3528 ≈ 4.05 mm per line.
    const double lineMm = style.font.sizePt * lineHeight(style.font.family) * kPtToMm;
    layout(text, box, style, lineMm);
    if (runs_.empty()) return;

    const double blockH = lineMm * static_cast<double>(runs_.size());
    // Overflowing text ignores vertical alignment and starts at the top of the box, under a clip.
    bool overflow = blockH > box.h + kEpsilon;
    for (const Run& r : runs_)
        overflow = overflow || r.width > box.w + kEpsilon;

    double top = box.y;
    if (!overflow && style.valign == VAlign::Center) top += (box.h - blockH) / 2;
    if (!overflow && style.valign == VAlign::Bottom) top += box.h - blockH;
    const double sizeMm = style.font.sizePt * kPtToMm;
    // lead centres the glyph height inside the line spacing; each baseline is the line top plus
    // lead plus the ascent.
    const double lead = (lineMm - sizeMm * (ascent(style.font.family) + 0.212)) / 2;

    // Clipping costs a graphics-state save in every backend, so it is only paid when needed.
    if (overflow) pushClip(box);
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const double lineTop = top + lineMm * static_cast<double>(i);
        // Lines starting below the box are not drawn, since the clip would hide them anyway.
        if (lineTop > box.y + box.h) break;
        const Run& r = runs_[i];
        double x = box.x;
        if (style.align == HAlign::Center) x += (box.w - r.width) / 2;
        if (style.align == HAlign::Right) x += box.w - r.width;
        if (r.width > box.w) x = box.x;  // an overlong line keeps its start readable
        drawRun(x, lineTop + lead + sizeMm * ascent(style.font.family), r.text, style.font,
                style.color);
    }
    if (overflow) popClip();
}

void GlyphCanvas::layout(const QString& text, const RectMm& box, const TextStyle& style,
                         double lineMm) {
    runs_.clear();
    // One line beyond the box is enough to know it overflows; absurd texts stop here.
    const std::size_t maxLines = static_cast<std::size_t>(box.h / lineMm) + 1;
    qsizetype start = 0;
    // start may equal text.size(), so the text after the last '\n' is still visited, even when it
    // is empty.
    while (start <= text.size() && runs_.size() < maxLines) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0) end = text.size();
        QString para = text.mid(start, end - start);
        // A CR before the LF is dropped, so CR LF text breaks the same way as LF text.
        if (para.endsWith(u'\r')) para.chop(1);
        if (style.wrap) {
            addWrapped(para, box.w, style.font, maxLines);
        } else {
            runs_.push_back(Run{para, textWidthMm(para, style.font)});
        }
        start = end + 1;
    }
    // A final line break (messages end every line with CR LF) adds no empty line.
    while (!runs_.empty() && runs_.back().text.isEmpty())
        runs_.pop_back();
}

void GlyphCanvas::addWrapped(const QString& para, double maxWidth, const FontDesc& font,
                             std::size_t maxLines) {
    const double full = textWidthMm(para, font);
    if (full <= maxWidth + kEpsilon) {
        runs_.push_back(Run{para, full});
        return;
    }
    QString current;
    double currentW = 0;
    // A single word wider than the box is broken by characters; the cut is found by bisection so
    // an absurdly long word costs a few measurements per line.
    auto breakLong = [&] {
        // The bisection leaves lo at the longest prefix that fits, but never below one character,
        // so every pass shortens current.
        while (currentW > maxWidth + kEpsilon && current.size() > 1 && runs_.size() < maxLines) {
            qsizetype lo = 1, hi = current.size() - 1;
            while (lo < hi) {
                const qsizetype mid = (lo + hi + 1) / 2;
                if (textWidthMm(current.left(mid), font) <= maxWidth + kEpsilon)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            runs_.push_back(Run{current.left(lo), textWidthMm(current.left(lo), font)});
            current = current.mid(lo);
            currentW = textWidthMm(current, font);
        }
    };
    // Splitting on single spaces keeps empty words for repeated spaces, so those spaces stay in
    // the output.
    for (const QString& word : para.split(u' ')) {
        if (runs_.size() >= maxLines) return;
        const QString candidate = current.isEmpty() ? word : current + u' ' + word;
        const double w = textWidthMm(candidate, font);
        // A word is always placed on an empty line, even when it is too wide; breakLong then cuts
        // it.
        if (w <= maxWidth + kEpsilon || current.isEmpty()) {
            current = candidate;
            currentW = w;
        } else {
            runs_.push_back(Run{current, currentW});
            current = word;
            currentW = textWidthMm(word, font);
        }
        breakLong();
    }
    if (!current.isEmpty() && runs_.size() < maxLines) runs_.push_back(Run{current, currentW});
}

}  // namespace lumo::report
