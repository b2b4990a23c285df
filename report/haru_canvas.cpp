/*
 * Draws pages through libharu and writes the finished PDF to a QIODevice. beginDocument must run
 * first: it creates the document, loads the four Liberation faces and sets the metadata. Each page
 * then starts with beginPage and is drawn with text, line, box, picture and barcode, and
 * endDocument streams the bytes out. libharu reports errors to onError, which records the first
 * code in Impl, and check turns that code into a ReportError at fixed points. Impl caches the
 * current font, size and fill colour to skip repeated operators, and these caches are reset
 * wherever the page's graphics state starts over.
 */
#include "report/haru_canvas.h"

#include <hpdf.h>

#include <QFile>
#include <QIODevice>
#include <map>

#include "report/report_error.h"

namespace lumo::report {

namespace {

constexpr double kMmToPt = 72.0 / 25.4;

// WinAnsi (CP1252) bytes; Latin-1 letters map to themselves, a few typographic signs are mapped.
void toWinAnsi(const QString& text, QByteArray& out) {
    // Each UTF-16 unit becomes one byte, so the buffer is sized once; a surrogate pair becomes two
    // '?'.
    out.resize(text.size());
    char* p = out.data();
    for (QChar c : text) {
        const char16_t u = c.unicode();
        char b = '?';
        // Code points up to 0x7F and from 0xA0 to 0xFF keep their value as the byte; anything not
        // mapped prints as '?'.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b = static_cast<char>(u);
        } else {
            switch (u) {
                case 0x20AC:
                    b = '\x80';
                    break;
                case 0x2013:
                    b = '\x96';
                    break;
                case 0x2014:
                    b = '\x97';
                    break;
                case 0x2018:
                    b = '\x91';
                    break;
                case 0x2019:
                    b = '\x92';
                    break;
                case 0x201C:
                    b = '\x93';
                    break;
                case 0x201D:
                    b = '\x94';
                    break;
                case 0x2022:
                    b = '\x95';
                    break;
                case 0x2026:
                    b = '\x85';
                    break;
                default:
                    break;
            }
        }
        // Control characters below 0x20, tab included, become a space.
        if (u < 0x20) b = ' ';
        *p++ = b;
    }
}

void HPDF_STDCALL onError(HPDF_STATUS error, HPDF_STATUS detail, void* user);

}  // namespace

struct HaruCanvas::Impl {
    QIODevice* out = nullptr;
    QString path;
    bool compressPages = false;
    HPDF_Doc pdf = nullptr;
    HPDF_Page page = nullptr;
    // Indexed by the mono and bold flags used as 0 or 1, matching the order of kFiles.
    HPDF_Font fonts[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};  // [mono][bold]
    std::map<int, HPDF_Image> images;
    PageSetup setup;
    double pageHeightPt = 0;
    HPDF_STATUS error = 0;
    HPDF_STATUS detail = 0;
    QByteArray buffer;
    HPDF_Font currentFont = nullptr;
    double currentSize = 0;
    // beginPage sets this to opaque black, which matches the PDF default fill, so the first black
    // text sets no colour.
    QRgb currentFill = 0;

    // The callback only records errors, so drawing goes on after a failure; check raises the first
    // recorded error at the next checkpoint.
    void check(const char* what) {
        if (error == 0) return;
        throw ReportError(QStringLiteral("Erro ao gerar o PDF \"%1\" (%2: código %3, detalhe %4).")
                              .arg(path, QLatin1String(what))
                              .arg(error, 0, 16)
                              .arg(detail));
    }
    HPDF_Font font(const FontDesc& f) { return fonts[f.family == FontFamily::Mono][f.bold]; }
    // PDF y grows up from the bottom while millimetre y grows down from the top: 10 mm on a 297 mm
    // page is 287 × 2.835 ≈ 813.5 pt.
    double y(double mm) const { return pageHeightPt - mm * kMmToPt; }
    void fill(QRgb c) {
        // Skips the fill operator when the colour is unchanged; beginPage and popClip reset the
        // cached value.
        if (c == currentFill) return;
        HPDF_Page_SetRGBFill(page, qRed(c) / 255.0f, qGreen(c) / 255.0f, qBlue(c) / 255.0f);
        currentFill = c;
    }
};

namespace {
void HPDF_STDCALL onError(HPDF_STATUS error, HPDF_STATUS detail, void* user) {
    auto* d = static_cast<HaruCanvas::Impl*>(user);
    // Later errors do not overwrite the first one, so the message shows the error that happened
    // first.
    if (d->error == 0) {
        d->error = error;
        d->detail = detail;
    }
}
}  // namespace

// The device is kept by pointer, so it must outlive the canvas until endDocument has written to
// it.
HaruCanvas::HaruCanvas(QIODevice& out, QString name, bool compressPages)
    : d_(std::make_unique<Impl>()) {
    d_->out = &out;
    d_->path = std::move(name);
    d_->compressPages = compressPages;
}

HaruCanvas::~HaruCanvas() {
    // pdf stays null when beginDocument never ran; freeing the document also frees the fonts and
    // images loaded into it.
    if (d_->pdf) HPDF_Free(d_->pdf);
}

void HaruCanvas::beginDocument(const PageSetup& page, const DocumentInfo& info) {
    d_->setup = page;
    d_->pageHeightPt = page.height * kMmToPt;
    // The Impl pointer is passed as user data so onError can record errors into it.
    d_->pdf = HPDF_New(onError, d_.get());
    if (!d_->pdf) throw ReportError(QStringLiteral("Memória insuficiente para gerar o PDF."));
    // Images and metadata are always compressed; page content streams are compressed only on
    // request.
    HPDF_SetCompressionMode(
        d_->pdf, HPDF_COMP_IMAGE | HPDF_COMP_METADATA | (d_->compressPages ? HPDF_COMP_TEXT : 0));
    static const char* kFiles[2][2] = {{LUMO_REPORT_FONT_DIR "/LiberationSans-Regular.ttf",
                                        LUMO_REPORT_FONT_DIR "/LiberationSans-Bold.ttf"},
                                       {LUMO_REPORT_FONT_DIR "/LiberationMono-Regular.ttf",
                                        LUMO_REPORT_FONT_DIR "/LiberationMono-Bold.ttf"}};
    for (int m = 0; m < 2; ++m)
        for (int b = 0; b < 2; ++b) {
            // Checked before loading, so a missing font gives a readable message instead of a bare
            // libharu code.
            if (!QFile::exists(QString::fromLatin1(kFiles[m][b])))
                throw ReportError(QStringLiteral("Fonte \"%1\" não encontrada: instale o pacote "
                                                 "fonts-liberation.")
                                      .arg(QString::fromLatin1(kFiles[m][b])));
            // HPDF_TRUE embeds the font in the PDF, so viewers need no installed copy.
            const char* name = HPDF_LoadTTFontFromFile(d_->pdf, kFiles[m][b], HPDF_TRUE);
            d_->check("fonte");
            d_->fonts[m][b] = HPDF_GetFont(d_->pdf, name, "WinAnsiEncoding");
            d_->check("fonte");
        }
    // Empty values are skipped; metadata goes through the same WinAnsi conversion as page text.
    auto setInfo = [&](HPDF_InfoType type, const QString& value) {
        if (value.isEmpty()) return;
        QByteArray bytes;
        toWinAnsi(value, bytes);
        HPDF_SetInfoAttr(d_->pdf, type, bytes.constData());
    };
    setInfo(HPDF_INFO_AUTHOR, info.author);
    setInfo(HPDF_INFO_CREATOR, info.creator);
    setInfo(HPDF_INFO_PRODUCER, info.producer);
    setInfo(HPDF_INFO_TITLE, info.title);
    setInfo(HPDF_INFO_SUBJECT, info.subject);
    setInfo(HPDF_INFO_KEYWORDS, info.keywords);
    d_->check("propriedades do documento");
}

void HaruCanvas::beginPage() {
    d_->page = HPDF_AddPage(d_->pdf);
    HPDF_Page_SetWidth(d_->page, static_cast<HPDF_REAL>(d_->setup.width * kMmToPt));
    HPDF_Page_SetHeight(d_->page, static_cast<HPDF_REAL>(d_->pageHeightPt));
    d_->currentFont = nullptr;
    d_->currentFill = 0xff000000;
    d_->check("página");
}

void HaruCanvas::endPage() {
    d_->check("página");
}

void HaruCanvas::endDocument() {
    // Through libharu's memory stream: the caller decides where and how the bytes land.
    const auto fail = [&] {
        return ReportError(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(d_->path));
    };
    // Saves into libharu's own memory stream first; an error recorded during drawing also makes
    // this fail.
    if (HPDF_SaveToStream(d_->pdf) != HPDF_OK || d_->error != 0) throw fail();
    // Rewinds the stream so reading starts at the first byte.
    HPDF_ResetStream(d_->pdf);
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        HPDF_UINT32 size = static_cast<HPDF_UINT32>(chunk.size());
        const HPDF_STATUS status =
            HPDF_ReadFromStream(d_->pdf, reinterpret_cast<HPDF_BYTE*>(chunk.data()), &size);
        // The bytes read are written before the status is checked, so the last chunk, which comes
        // back with HPDF_STREAM_EOF, is not lost.
        if (size > 0 && d_->out->write(chunk.constData(), size) != static_cast<qint64>(size))
            throw fail();
        if (status == HPDF_STREAM_EOF) break;
        if (status != HPDF_OK) throw fail();
    }
}

double HaruCanvas::textWidthMm(const QString& text, const FontDesc& font) {
    toWinAnsi(text, d_->buffer);
    const HPDF_TextWidth tw = HPDF_Font_TextWidth(
        d_->font(font), reinterpret_cast<const HPDF_BYTE*>(d_->buffer.constData()),
        static_cast<HPDF_UINT>(d_->buffer.size()));
    // libharu widths are in thousandths of the font size: width 500 at 10 pt is 5 pt, about 1.76
    // mm.
    return tw.width / 1000.0 * font.sizePt / kMmToPt;
}

void HaruCanvas::drawRun(double x, double baseline, const QString& text, const FontDesc& font,
                         QRgb color) {
    toWinAnsi(text, d_->buffer);
    d_->fill(color);
    HPDF_Page_BeginText(d_->page);
    HPDF_Font f = d_->font(font);
    // Font and size are set only when they change, so lines in the same style emit no repeated
    // operators.
    if (f != d_->currentFont || font.sizePt != d_->currentSize) {
        HPDF_Page_SetFontAndSize(d_->page, f, static_cast<HPDF_REAL>(font.sizePt));
        d_->currentFont = f;
        d_->currentSize = font.sizePt;
    }
    HPDF_Page_TextOut(d_->page, static_cast<HPDF_REAL>(x * kMmToPt),
                      static_cast<HPDF_REAL>(d_->y(baseline)), d_->buffer.constData());
    HPDF_Page_EndText(d_->page);
}

void HaruCanvas::pushClip(const RectMm& box) {
    HPDF_Page_GSave(d_->page);
    // A PDF rectangle starts at its lower-left corner, so the box bottom is converted to y.
    HPDF_Page_Rectangle(d_->page, static_cast<HPDF_REAL>(box.x * kMmToPt),
                        static_cast<HPDF_REAL>(d_->y(box.y + box.h)),
                        static_cast<HPDF_REAL>(box.w * kMmToPt),
                        static_cast<HPDF_REAL>(box.h * kMmToPt));
    HPDF_Page_Clip(d_->page);
    // Ending the path without painting makes the clip take effect with nothing drawn.
    HPDF_Page_EndPath(d_->page);
}

void HaruCanvas::popClip() {
    // Pairs with the GSave in pushClip, bringing back the graphics state from before the clip.
    HPDF_Page_GRestore(d_->page);
    // The restore brings back the state before the clip, so the caches must be dropped.
    d_->currentFont = nullptr;
    d_->currentFill = 0xff000000;
    // Sets black explicitly so the page state matches the reset cache value.
    HPDF_Page_SetRGBFill(d_->page, 0, 0, 0);
}

void HaruCanvas::line(double x1, double y1, double x2, double y2, double width, bool dashed,
                      QRgb color) {
    // Stroke width and colour are not cached and are set for every line.
    HPDF_Page_SetLineWidth(d_->page, static_cast<HPDF_REAL>(width * kMmToPt));
    HPDF_Page_SetRGBStroke(d_->page, qRed(color) / 255.0f, qGreen(color) / 255.0f,
                           qBlue(color) / 255.0f);
    // Dash pattern in points: 3 drawn, then 2 blank.
    static const HPDF_UINT16 kDash[] = {3, 2};
    if (dashed) HPDF_Page_SetDash(d_->page, kDash, 2, 0);
    HPDF_Page_MoveTo(d_->page, static_cast<HPDF_REAL>(x1 * kMmToPt),
                     static_cast<HPDF_REAL>(d_->y(y1)));
    HPDF_Page_LineTo(d_->page, static_cast<HPDF_REAL>(x2 * kMmToPt),
                     static_cast<HPDF_REAL>(d_->y(y2)));
    HPDF_Page_Stroke(d_->page);
    // The dash is cleared after the stroke, so later lines and frames are solid.
    if (dashed) HPDF_Page_SetDash(d_->page, nullptr, 0, 0);
}

void HaruCanvas::box(const RectMm& r, double frame, QRgb frameColor, std::optional<QRgb> fill) {
    // With no fill and no frame there is nothing to paint.
    if (!fill && frame <= 0) return;
    // Colours and widths must be set before the path starts (libharu's graphics modes).
    if (fill) d_->fill(*fill);
    if (frame > 0) {
        HPDF_Page_SetLineWidth(d_->page, static_cast<HPDF_REAL>(frame * kMmToPt));
        HPDF_Page_SetRGBStroke(d_->page, qRed(frameColor) / 255.0f, qGreen(frameColor) / 255.0f,
                               qBlue(frameColor) / 255.0f);
    }
    HPDF_Page_Rectangle(
        d_->page, static_cast<HPDF_REAL>(r.x * kMmToPt), static_cast<HPDF_REAL>(d_->y(r.y + r.h)),
        static_cast<HPDF_REAL>(r.w * kMmToPt), static_cast<HPDF_REAL>(r.h * kMmToPt));
    if (fill && frame > 0)
        HPDF_Page_FillStroke(d_->page);
    else if (fill)
        HPDF_Page_Fill(d_->page);
    else
        HPDF_Page_Stroke(d_->page);
}

void HaruCanvas::picture(const RectMm& box, const QImage& image, int key, bool keepAspect) {
    // Each key is embedded once and reused on later pages; under a cached key the image passed in
    // is only used for its size in fitPicture.
    auto it = d_->images.find(key);
    if (it == d_->images.end()) {
        // Transparent pixels are laid on white, as on paper.
        QImage rgb(image.size(), QImage::Format_RGB888);
        rgb.fill(Qt::white);
        {
            QImage src = image.convertToFormat(QImage::Format_ARGB32);
            for (int yy = 0; yy < src.height(); ++yy) {
                const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(yy));
                uchar* out = rgb.scanLine(yy);
                for (int xx = 0; xx < src.width(); ++xx) {
                    const int a = qAlpha(in[xx]);
                    out[3 * xx] = static_cast<uchar>((qRed(in[xx]) * a + 255 * (255 - a)) / 255);
                    out[3 * xx + 1] =
                        static_cast<uchar>((qGreen(in[xx]) * a + 255 * (255 - a)) / 255);
                    out[3 * xx + 2] =
                        static_cast<uchar>((qBlue(in[xx]) * a + 255 * (255 - a)) / 255);
                }
            }
        }
        QByteArray raw;
        // Rows are copied one at a time because QImage scanlines are padded to 32-bit boundaries,
        // while the raw data needs tightly packed rows.
        raw.reserve(rgb.width() * rgb.height() * 3);
        for (int yy = 0; yy < rgb.height(); ++yy)
            raw.append(reinterpret_cast<const char*>(rgb.constScanLine(yy)), rgb.width() * 3);
        HPDF_Image img =
            HPDF_LoadRawImageFromMem(d_->pdf, reinterpret_cast<const HPDF_BYTE*>(raw.constData()),
                                     static_cast<HPDF_UINT>(rgb.width()),
                                     static_cast<HPDF_UINT>(rgb.height()), HPDF_CS_DEVICE_RGB, 8);
        d_->check("imagem");
        it = d_->images.emplace(key, img).first;
    }
    // Placement uses the size of the image passed in, not the size of the cached image.
    const RectMm r = fitPicture(box, image, keepAspect);
    HPDF_Page_DrawImage(d_->page, it->second, static_cast<HPDF_REAL>(r.x * kMmToPt),
                        static_cast<HPDF_REAL>(d_->y(r.y + r.h)),
                        static_cast<HPDF_REAL>(r.w * kMmToPt),
                        static_cast<HPDF_REAL>(r.h * kMmToPt));
}

void HaruCanvas::barcode(double x, double y, double height, const BarcodeBars& bars) {
    // Bars are always filled opaque black.
    d_->fill(0xff000000);
    const HPDF_REAL top = static_cast<HPDF_REAL>(d_->y(y + height));
    const HPDF_REAL h = static_cast<HPDF_REAL>(height * kMmToPt);
    // All bars go into one path and are painted by a single fill.
    for (const Bar& b : bars.bars)
        HPDF_Page_Rectangle(d_->page, static_cast<HPDF_REAL>((x + b.x) * kMmToPt), top,
                            static_cast<HPDF_REAL>(b.width * kMmToPt), h);
    HPDF_Page_Fill(d_->page);
}

}  // namespace lumo::report
