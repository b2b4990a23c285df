#pragma once

#include <map>

#include "report/canvas.h"

class QIODevice;

namespace lumo::report {

// One self-contained HTML file: pages as fixed-size boxes in millimetres, selectable text, lines
// and boxes as one SVG per page, the barcode as its own inline SVG and pictures as data URIs
// stored once in the style sheet however many slips show them.
class HtmlCanvas : public Canvas {
public:
    // The document goes to `out` at endDocument; `name` only names it in messages.
    HtmlCanvas(QIODevice& out, QString name);

    void beginDocument(const PageSetup& page, const DocumentInfo& info) override;
    void beginPage() override;
    void endPage() override;
    void endDocument() override;
    void text(const RectMm& box, const QString& text, const TextStyle& style) override;
    void line(double x1, double y1, double x2, double y2, double width, bool dashed,
              QRgb color) override;
    void box(const RectMm& box, double frame, QRgb frameColor, std::optional<QRgb> fill) override;
    void picture(const RectMm& box, const QImage& image, int key, bool keepAspect) override;
    void barcode(double x, double y, double height, const BarcodeBars& bars) override;

private:
    QIODevice& out_;
    QString path_;
    PageSetup page_;
    DocumentInfo info_;
    QString body_;
    QString shapes_;
    QString items_;
    std::map<int, QString> pictureCss_;
};

}  // namespace lumo::report
