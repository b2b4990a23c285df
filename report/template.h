#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "report/display_format.h"

namespace lumo::report {

// A piece of a text object: literal text or a [Dataset."Field"] reference.
struct Segment {
    QString literal;
    QString dataset;
    QString field;
    bool isField() const { return !field.isEmpty(); }
};

// Literal text mixed with [Dataset."Field"] references, split once when the template loads.
struct Expression {
    std::vector<Segment> segments;
    // Throws ReportError naming the template line for an unterminated reference.
    static Expression parse(const QString& text, int line);
};

struct RectMm {
    double x = 0, y = 0, w = 0, h = 0;
};

enum class FontFamily { Sans, Mono };
struct FontDesc {
    FontFamily family = FontFamily::Sans;
    double sizePt = 8;
    bool bold = false;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextStyle {
    FontDesc font;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wrap = false;
    QRgb color = 0xff000000;
};

struct TextObject {
    RectMm box;
    Expression text;
    DisplayFormat format;
    TextStyle style;
    int line = 0;
};

struct LineObject {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0.2;
    bool dashed = false;
    QRgb color = 0xff000000;
    int line = 0;
};

struct BoxObject {
    RectMm box;
    double frame = 0.2;  // 0: no frame
    QRgb frameColor = 0xff000000;
    std::optional<QRgb> fill;
    int line = 0;
};

// A picture from a file (relative to the template's folder) or a named picture ("Logo_1") that the
// caller resolves. An unresolved picture draws nothing, so the generic mark beneath it shows.
// When resolved and opaque, it hides what lies beneath (the generic bank mark under "Logo_1").
struct PictureObject {
    RectMm box;
    QString name;
    QString file;
    bool keepAspect = true;
    bool opaque = false;  // paint the box white first, hiding what the template drew beneath
    int line = 0;
};

// Interleaved 2 of 5 at bank-slip size: narrow element 0.33 mm, wide 3x narrow, 13 mm tall,
// with quiet zones of ten narrow elements kept clear on both sides.
struct BarcodeObject {
    double x = 0, y = 0;
    Expression value;
    double narrow = 0.33;
    double ratio = 3.0;
    double height = 13.0;
    int line = 0;
};

using ReportObject = std::variant<TextObject, LineObject, BoxObject, PictureObject, BarcodeObject>;

enum class BandKind { PageHeader, MasterData, Summary };

struct Band {
    BandKind kind = BandKind::MasterData;
    QString dataset;  // master data only
    double height = 0;
    bool startNewPage = false;
    std::vector<ReportObject> objects;
    int line = 0;
};

struct PageSetup {
    double width = 210, height = 297;
    double left = 10, top = 10, right = 10, bottom = 10;
};

struct Template {
    QString name;
    PageSetup page;
    std::vector<Band> bands;
    QString baseDir;  // folder of the template file, for relative picture files
};

}  // namespace lumo::report
