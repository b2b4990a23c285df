/*
 * Builds one HTML document in memory and writes it in a single step. beginDocument resets the
 * body. Between beginPage and endPage, lines and boxes collect as SVG markup in shapes_, while
 * text, pictures and barcodes collect as absolutely placed elements in items_. endPage wraps both
 * in a page box appended to body_. endDocument adds the head, with metadata and a style sheet
 * sized to the page, then writes everything as UTF-8, so calls must come in that order and nothing
 * reaches the device before endDocument.
 */
#include "report/html_canvas.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>

#include "report/report_error.h"

namespace lumo::report {

namespace {

// Fixed notation with two decimals, so 210 becomes "210.00"; callers add a unit only where CSS
// needs one.
QString mm(double v) {
    return QString::number(v, 'f', 2);
}

// Alpha is masked off and the rest is zero-padded to six hex digits: 0xff00ff00 gives "#00ff00".
QString color(QRgb c) {
    return QStringLiteral("#%1").arg(c & 0xffffff, 6, 16, QLatin1Char('0'));
}

// Used with classes that set position:absolute inside the relatively positioned page box, so the
// values are measured from the page's top-left corner.
QString place(const RectMm& r) {
    return QStringLiteral("left:%1mm;top:%2mm;width:%3mm;height:%4mm")
        .arg(mm(r.x), mm(r.y), mm(r.w), mm(r.h));
}

}  // namespace

HtmlCanvas::HtmlCanvas(QIODevice& out, QString name) : out_(out), path_(std::move(name)) {}

void HtmlCanvas::beginDocument(const PageSetup& page, const DocumentInfo& info) {
    page_ = page;
    info_ = info;
    body_.clear();
}

void HtmlCanvas::beginPage() {
    // Only the per-page buffers are cleared; body_ keeps the earlier pages.
    shapes_.clear();
    items_.clear();
}

void HtmlCanvas::endPage() {
    // The viewBox is the page size in millimetres and the .g class gives the SVG the same size in
    // mm, so one SVG unit is one millimetre and shapes use their coordinates unscaled.
    body_ += QStringLiteral("<div class=\"pg\"><svg class=\"g\" viewBox=\"0 0 %1 %2\">")
                 .arg(mm(page_.width), mm(page_.height));
    body_ += shapes_;
    body_ += QLatin1String("</svg>");
    // items_ come after the SVG, so text, pictures and barcodes lie above lines and boxes.
    body_ += items_;
    body_ += QLatin1String("</div>\n");
}

void HtmlCanvas::endDocument() {
    QString out;
    // The extra room covers the head and style sheet on top of the pages.
    out.reserve(body_.size() + 4096);
    out += QLatin1String("<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\">");
    out += QStringLiteral("<title>%1</title>").arg(info_.title.toHtmlEscaped());
    auto meta = [&](const char* name, const QString& value) {
        // Empty fields add no meta tag.
        if (!value.isEmpty())
            out += QStringLiteral("<meta name=\"%1\" content=\"%2\">")
                       .arg(QLatin1String(name), value.toHtmlEscaped());
    };
    meta("author", info_.author);
    // The producer is preferred, and the creator stands in when it is empty.
    meta("generator", info_.producer.isEmpty() ? info_.creator : info_.producer);
    meta("description", info_.subject);
    meta("keywords", info_.keywords);
    out += QStringLiteral(
               "<style>\n"
               "body{margin:0;background:#9a9a9a}\n"
               ".pg{position:relative;width:%1mm;height:%2mm;margin:6mm auto;background:#fff;"
               "overflow:hidden;page-break-after:always;break-after:page}\n"
               ".g{position:absolute;left:0;top:0;width:%1mm;height:%2mm}\n"
               ".t{position:absolute;overflow:hidden;display:flex;flex-direction:column;"
               "line-height:1.149;white-space:pre;font-family:'Liberation Sans',Arial,sans-serif}\n"
               ".m{font-family:'Liberation Mono','Courier New',monospace;line-height:1.133}\n"
               ".b{font-weight:bold}.vc{justify-content:center}.vb{justify-content:flex-end}\n"
               ".ac{text-align:center}.ar{text-align:right}"
               ".w{white-space:pre-wrap;overflow-wrap:anywhere}\n"
               ".p{position:absolute;background-repeat:no-repeat;background-position:center}\n"
               ".bc{position:absolute}\n"
               "@media print{body{background:none}.pg{margin:0}}\n"
               "@page{size:%1mm %2mm;margin:0}\n")
               .arg(mm(page_.width), mm(page_.height));
    // One rule per picture key, each holding that picture's PNG data once.
    for (const auto& [key, css] : pictureCss_)
        out += css;
    out += QLatin1String("</style></head><body>\n");
    out += body_;
    out += QLatin1String("</body></html>\n");

    const QByteArray bytes = out.toUtf8();
    // A short write counts as a failure, as does an error return of -1.
    if (out_.write(bytes) != bytes.size())
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path_));
}

void HtmlCanvas::text(const RectMm& box, const QString& text, const TextStyle& style) {
    // Empty text adds no element.
    if (text.isEmpty()) return;
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Trailing newlines are dropped because white-space:pre would render them as empty lines and
    // push centred or bottom-aligned text upward.
    while (t.endsWith(u'\n'))
        t.chop(1);
    // Each style option maps to a class defined in endDocument's style sheet.
    QString cls = QStringLiteral("t");
    if (style.font.family == FontFamily::Mono) cls += QLatin1String(" m");
    if (style.font.bold) cls += QLatin1String(" b");
    if (style.valign == VAlign::Center) cls += QLatin1String(" vc");
    if (style.valign == VAlign::Bottom) cls += QLatin1String(" vb");
    if (style.align == HAlign::Center) cls += QLatin1String(" ac");
    if (style.align == HAlign::Right) cls += QLatin1String(" ar");
    if (style.wrap) cls += QLatin1String(" w");
    // Pure black, at any alpha, adds no colour declaration; other colours are written without
    // alpha.
    items_ +=
        QStringLiteral("<div class=\"%1\" style=\"%2;font-size:%3pt%4\"><span>%5</span></div>")
            .arg(cls, place(box), QString::number(style.font.sizePt),
                 (style.color & 0xffffff) ? QStringLiteral(";color:") + color(style.color)
                                          : QString(),
                 t.toHtmlEscaped());
}

void HtmlCanvas::line(double x1, double y1, double x2, double y2, double width, bool dashed,
                      QRgb c) {
    // The dash lengths are in millimetres, since SVG units are millimetres here.
    shapes_ += QStringLiteral(
                   "<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" "
                   "stroke-width=\"%6\"%7/>")
                   .arg(mm(x1), mm(y1), mm(x2), mm(y2), color(c), mm(width),
                        dashed ? QStringLiteral(" stroke-dasharray=\"1.06 0.71\"") : QString());
}

void HtmlCanvas::box(const RectMm& r, double frame, QRgb frameColor, std::optional<QRgb> fill) {
    // With no fill and no frame nothing would show, so nothing is emitted; a frame of zero or less
    // means no stroke.
    if (!fill && frame <= 0) return;
    shapes_ +=
        QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"%6/>")
            .arg(mm(r.x), mm(r.y), mm(r.w), mm(r.h), fill ? color(*fill) : QStringLiteral("none"),
                 frame > 0 ? QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"")
                                 .arg(color(frameColor), mm(frame))
                           : QString());
}

void HtmlCanvas::picture(const RectMm& box, const QImage& image, int key, bool keepAspect) {
    // The first call for a key encodes its image as base64 PNG into class .i<key>. Later calls
    // reuse that rule and do not encode their image, so a key must always stand for the same
    // picture.
    if (!pictureCss_.count(key)) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        pictureCss_[key] = QStringLiteral(".i%1{background-image:url(data:image/png;base64,%2)}\n")
                               .arg(key)
                               .arg(QString::fromLatin1(png.toBase64()));
    }
    // With keepAspect the picture is scaled to fit inside the box and centred; otherwise it is
    // stretched to fill the box exactly.
    items_ +=
        QStringLiteral("<div class=\"p i%1\" style=\"%2;background-size:%3\"></div>")
            .arg(key)
            .arg(place(box), keepAspect ? QStringLiteral("contain") : QStringLiteral("100% 100%"));
}

void HtmlCanvas::barcode(double x, double y, double height, const BarcodeBars& bars) {
    // The quiet zones are part of the SVG, painted white, so nothing can crowd the code.
    const double quiet = bars.bars.empty() ? 0 : bars.bars.front().width * 10;
    // With 0.33 mm first bars, the quiet zone is 3.3 mm per side, so the SVG starts 3.3 mm left of
    // x and is 6.6 mm wider than the bars.
    const double w = bars.width + 2 * quiet;
    items_ += QStringLiteral(
                  "<svg class=\"bc\" style=\"left:%1mm;top:%2mm;width:%3mm;height:%4mm\" "
                  "viewBox=\"0 0 %5 %6\" shape-rendering=\"crispEdges\">"
                  "<rect width=\"%5\" height=\"%6\" fill=\"#fff\"/>")
                  .arg(mm(x - quiet), mm(y), mm(w), mm(height), QString::number(w, 'f', 3),
                       QString::number(height, 'f', 3));
    // The rects carry no fill attribute, so the bars take SVG's default black; each is shifted
    // right by the quiet zone to line up with the white background.
    for (const Bar& b : bars.bars)
        items_ += QStringLiteral("<rect x=\"%1\" width=\"%2\" height=\"%3\"/>")
                      .arg(QString::number(b.x + quiet, 'f', 3), QString::number(b.width, 'f', 3),
                           QString::number(height, 'f', 3));
    items_ += QLatin1String("</svg>");
}

}  // namespace lumo::report
