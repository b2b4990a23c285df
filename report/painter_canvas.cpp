/*
 * Draws report pages with QPainter on a Qt paged device, converting millimetres to device units
 * with a factor set on each page. The font faces are registered with Qt once per process and
 * looked up by family, and QFonts are cached per face and size. beginDocument sets the page layout
 * before the first beginPage opens the painter. Later pages use newPage, and endDocument or the
 * destructor closes the painter.
 */
#include "report/painter_canvas.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPen>
#include <mutex>

#include "report/report_error.h"

namespace lumo::report {

namespace {

struct Families {
    QString sans, mono;
};

// Registration runs once under call_once, but the empty-name check runs on every call, so missing
// fonts throw each time the families are requested.
const Families& families() {
    static Families f;
    static std::once_flag once;
    std::call_once(once, [] {
        // Returns the first family name the file registered, or an empty string when the file
        // could not be loaded.
        auto add = [](const char* file) {
            const int id = QFontDatabase::addApplicationFont(
                QString::fromLatin1(LUMO_REPORT_FONT_DIR "/") + QLatin1String(file));
            const QStringList names = QFontDatabase::applicationFontFamilies(id);
            return names.isEmpty() ? QString() : names.first();
        };
        f.sans = add("LiberationSans-Regular.ttf");
        // The bold faces are registered but their names are not kept; fonts are chosen by the
        // regular family name plus setBold.
        add("LiberationSans-Bold.ttf");
        f.mono = add("LiberationMono-Regular.ttf");
        add("LiberationMono-Bold.ttf");
    });
    if (f.sans.isEmpty() || f.mono.isEmpty())
        throw ReportError(QStringLiteral("Fontes Liberation não encontradas em \"%1\": instale o "
                                         "pacote fonts-liberation.")
                              .arg(QLatin1String(LUMO_REPORT_FONT_DIR)));
    return f;
}

}  // namespace

QString PainterCanvas::family(FontFamily f) {
    return f == FontFamily::Mono ? families().mono : families().sans;
}

PainterCanvas::PainterCanvas(QPagedPaintDevice& device) : device_(device) {}

PainterCanvas::~PainterCanvas() {
    if (painter_.isActive()) painter_.end();
}

void PainterCanvas::beginDocument(const PageSetup& page, const DocumentInfo& info) {
    // Qt keeps page sizes in portrait form; a wide page is a portrait size turned landscape.
    const QSizeF portrait(std::min(page.width, page.height), std::max(page.width, page.height));
    device_.setPageLayout(
        QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                    page.width > page.height ? QPageLayout::Landscape : QPageLayout::Portrait,
                    QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    // Only QPdfWriter takes the title and creator here.
    if (auto* writer = dynamic_cast<QPdfWriter*>(&device_)) {
        writer->setTitle(info.title);
        writer->setCreator(info.creator);
    }
    // Forces font registration now, so missing fonts throw before any page is started.
    family(FontFamily::Sans);
}

void PainterCanvas::beginPage() {
    // QPainter::begin opens the first page itself, so newPage is called only for the second and
    // later pages.
    if (!pageStarted_) {
        if (!painter_.begin(&device_))
            throw ReportError(QStringLiteral("Não foi possível iniciar a impressão."));
        pageStarted_ = true;
    } else {
        device_.newPage();
    }
    // At 1200 dpi, k_ is 1200 / 25.4, about 47.24 device units per millimetre.
    k_ = device_.logicalDpiX() / 25.4;
    painter_.setRenderHint(QPainter::Antialiasing, true);
}

void PainterCanvas::endPage() {}

void PainterCanvas::endDocument() {
    if (painter_.isActive()) painter_.end();
}

const QFont& PainterCanvas::qfont(const FontDesc& f) {
    const int m = f.family == FontFamily::Mono;
    const int b = f.bold;
    // A handful of sizes per face; the slot is picked by size so the cache needs no hashing.
    for (int i = 0; i < 8; ++i) {
        if (sizes_[m][b][i] == f.sizePt) return fonts_[m][b][i];
        if (sizes_[m][b][i] == 0) {
            QFont font(family(f.family));
            font.setPointSizeF(f.sizePt);
            font.setBold(f.bold);
            font.setKerning(false);
            font.setStyleStrategy(QFont::NoFontMerging);
            sizes_[m][b][i] = f.sizePt;
            fonts_[m][b][i] = font;
            return fonts_[m][b][i];
        }
    }
    // When all eight slots of a face hold other sizes, one static QFont is rebuilt on each call
    // and returned; its reference holds only until the next such call.
    static QFont spare;
    spare = QFont(family(f.family));
    spare.setPointSizeF(f.sizePt);
    spare.setBold(f.bold);
    return spare;
}

double PainterCanvas::textWidthMm(const QString& text, const FontDesc& font) {
    return QFontMetricsF(qfont(font), &device_).horizontalAdvance(text) / k_;
}

void PainterCanvas::drawRun(double x, double baseline, const QString& text, const FontDesc& font,
                            QRgb color) {
    painter_.setFont(qfont(font));
    painter_.setPen(QColor::fromRgba(color));
    painter_.drawText(QPointF(x * k_, baseline * k_), text);
}

void PainterCanvas::pushClip(const RectMm& box) {
    // Saving before clipping lets popClip's restore bring back the previous clip. Pushes and pops
    // must pair in reverse order, and nested clips intersect.
    painter_.save();
    painter_.setClipRect(rect(box), Qt::IntersectClip);
}

void PainterCanvas::popClip() {
    painter_.restore();
}

void PainterCanvas::line(double x1, double y1, double x2, double y2, double width, bool dashed,
                         QRgb color) {
    QPen pen(QColor::fromRgba(color), width * k_);
    // Flat caps end the stroke exactly at its endpoints, and at the ends of each dash.
    pen.setCapStyle(Qt::FlatCap);
    if (dashed) pen.setStyle(Qt::DashLine);
    painter_.setPen(pen);
    painter_.drawLine(QPointF(x1 * k_, y1 * k_), QPointF(x2 * k_, y2 * k_));
}

void PainterCanvas::box(const RectMm& r, double frame, QRgb frameColor, std::optional<QRgb> fill) {
    // The fill is drawn first so the frame lies over it.
    if (fill) painter_.fillRect(rect(r), QColor::fromRgba(*fill));
    if (frame > 0) {
        QPen pen(QColor::fromRgba(frameColor), frame * k_);
        // Mitred joins keep the frame's corners square; NoBrush stops drawRect from filling again
        // with whichever brush was last set.
        pen.setJoinStyle(Qt::MiterJoin);
        painter_.setPen(pen);
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(rect(r));
    }
}

void PainterCanvas::picture(const RectMm& box, const QImage& image, int, bool keepAspect) {
    // The image is scaled into the rectangle that fitPicture derives from the box; the key is not
    // used here.
    painter_.drawImage(rect(fitPicture(box, image, keepAspect)), image);
}

void PainterCanvas::barcode(double x, double y, double height, const BarcodeBars& bars) {
    // Bars are filled rectangles without antialiasing so their edges stay sharp for scanners.
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    // Each bar's x is measured from the code's left edge, so it is offset by x.
    for (const Bar& b : bars.bars)
        painter_.fillRect(QRectF((x + b.x) * k_, y * k_, b.width * k_, height * k_), Qt::black);
    painter_.restore();
}

}  // namespace lumo::report
