#pragma once

#include <QImage>
#include <QString>
#include <optional>

#include "report/i2of5.h"
#include "report/template.h"

namespace lumo::report {

struct DocumentInfo {
    QString author, creator, producer, title, subject, keywords;
};

// Drawing surface of one output format. Coordinates are millimetres from the page's top-left
// corner; the composer has already evaluated every expression.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void beginDocument(const PageSetup& page, const DocumentInfo& info) = 0;
    virtual void beginPage() = 0;
    virtual void endPage() = 0;
    virtual void endDocument() = 0;

    // Text inside its box: aligned, wrapped when asked, and never painted outside the box.
    virtual void text(const RectMm& box, const QString& text, const TextStyle& style) = 0;
    virtual void line(double x1, double y1, double x2, double y2, double width, bool dashed,
                      QRgb color) = 0;
    virtual void box(const RectMm& box, double frame, QRgb frameColor,
                     std::optional<QRgb> fill) = 0;
    // key identifies the image within the document, so each backend stores it only once.
    virtual void picture(const RectMm& box, const QImage& image, int key, bool keepAspect) = 0;
    virtual void barcode(double x, double y, double height, const BarcodeBars& bars) = 0;
};

// Where a picture of the given size is drawn inside its box.
RectMm fitPicture(const RectMm& box, const QImage& image, bool keepAspect);

}  // namespace lumo::report
