/*
 * Turns template XML into a Template. Parser walks the document with one QXmlStreamReader, going
 * from report to page and bands and then to each band's objects. Each element's attributes pass
 * through Attrs, which rejects unknown names as it is built and converts values with range checks.
 * Every error is a ReportError that names a line. parseTemplate prefixes errors with the origin,
 * and loadTemplate decides whether its argument is a file path or the XML itself. Each object
 * reader must leave the reader on its element's end tag, so that the next nextChild call finds the
 * following sibling.
 */
#include "report/template_loader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include "report/report_error.h"

namespace lumo::report {

namespace {

// Reads one element's attributes, refusing unknown ones so a typo never goes unnoticed.
class Attrs {
public:
    // The line is captured here because the reader moves on, so later errors still name the line
    // where the element starts. Each attribute is checked against the allowed names before any
    // value is read.
    Attrs(const QXmlStreamReader& xml, QString element, std::initializer_list<const char*> allowed)
        : attrs_(xml.attributes()), element_(std::move(element)), line_(xml.lineNumber()) {
        for (const QXmlStreamAttribute& a : attrs_) {
            bool known = false;
            for (const char* name : allowed)
                known = known || a.name() == QLatin1String(name);
            if (!known)
                throw error(QStringLiteral("atributo \"%1\" desconhecido em <%2>")
                                .arg(a.name().toString(), element_));
        }
    }

    ReportError error(const QString& what) const {
        return ReportError(
            QStringLiteral("Modelo de relatório inválido (linha %1): %2.").arg(line_).arg(what));
    }
    int line() const { return static_cast<int>(line_); }
    bool has(const char* name) const { return attrs_.hasAttribute(QLatin1String(name)); }
    QString text(const char* name, const QString& fallback = {}) const {
        return has(name) ? attrs_.value(QLatin1String(name)).toString() : fallback;
    }

    // A missing attribute with no fallback throws "ausente". A present value is trimmed, must
    // parse and must lie between min and 10000. Example: width="5" with min 10 throws; an absent
    // height with fallback 297 gives 297.
    double number(const char* name, std::optional<double> fallback = std::nullopt,
                  double min = -1e6) const {
        if (!has(name)) {
            if (!fallback) throw missing(name);
            return *fallback;
        }
        bool ok = false;
        const QString raw = text(name);
        const double v = raw.trimmed().toDouble(&ok);
        if (!ok || v < min || v > 10000) throw invalid(name, raw);
        return v;
    }
    // Accepts true, false, 1 or 0 in any case, after trimming; any other value, such as "yes",
    // throws.
    bool flag(const char* name, bool fallback) const {
        if (!has(name)) return fallback;
        const QString v = text(name).trimmed().toLower();
        if (v == QLatin1String("true") || v == QLatin1String("1")) return true;
        if (v == QLatin1String("false") || v == QLatin1String("0")) return false;
        throw invalid(name, text(name));
    }
    // Accepts whatever QColor::fromString accepts, such as "#ff0000" or a named color; rgba()
    // keeps the alpha channel.
    QRgb color(const char* name, QRgb fallback) const {
        if (!has(name)) return fallback;
        const QColor c = QColor::fromString(text(name).trimmed());
        if (!c.isValid()) throw invalid(name, text(name));
        return c.rgba();
    }
    // Compares trimmed, lowercased text with each label, so labels must be written in lowercase to
    // ever match.
    template <typename E>
    E choice(const char* name, E fallback,
             std::initializer_list<std::pair<const char*, E>> opts) const {
        if (!has(name)) return fallback;
        const QString v = text(name).trimmed().toLower();
        for (const auto& [label, value] : opts)
            if (v == QLatin1String(label)) return value;
        throw invalid(name, text(name));
    }
    // x and y are required and may be negative, down to -1e6; w and h are required and may not be
    // negative.
    RectMm rect() const {
        return RectMm{number("x", std::nullopt), number("y", std::nullopt),
                      number("w", std::nullopt, 0), number("h", std::nullopt, 0)};
    }
    ReportError missing(const char* name) const {
        return error(
            QStringLiteral("atributo \"%1\" ausente em <%2>").arg(QLatin1String(name), element_));
    }
    ReportError invalid(const char* name, const QString& value) const {
        return error(QStringLiteral("valor \"%1\" inválido no atributo \"%2\" de <%3>")
                         .arg(value, QLatin1String(name), element_));
    }

private:
    QXmlStreamAttributes attrs_;
    QString element_;
    qint64 line_;
};

class Parser {
public:
    Parser(const QString& xml, QString baseDir) : xml_(xml), baseDir_(std::move(baseDir)) {}

    // page() replaces t.page when <page> is read, and band() checks each band against t.page as it
    // stands at that moment. So a band placed before <page> is checked against the default A4
    // page, and a repeated <page> overwrites the earlier one.
    Template run() {
        Template t;
        t.baseDir = baseDir_;
        if (!nextElement()) fail(QStringLiteral("documento sem o elemento <report>"));
        if (xml_.name() != QLatin1String("report"))
            fail(QStringLiteral("o elemento raiz deve ser <report>, não <%1>").arg(xml_.name()));
        Attrs a(xml_, QStringLiteral("report"), {"name", "version"});
        t.name = a.text("name");
        bool sawPage = false;
        while (nextChild()) {
            const QString el = xml_.name().toString();
            if (el == QLatin1String("page")) {
                t.page = page();
                sawPage = true;
            } else if (el == QLatin1String("pageHeader") || el == QLatin1String("masterData") ||
                       el == QLatin1String("summary")) {
                t.bands.push_back(band(el, t.page));
            } else {
                unknown(el);
            }
        }
        if (xml_.hasError()) xmlError();
        if (!sawPage) fail(QStringLiteral("elemento <page> ausente"));
        return t;
    }

private:
    // Names the reader's current line, which may lie past the element at fault; Attrs::error names
    // the element's start line instead.
    [[noreturn]] void fail(const QString& what) {
        throw ReportError(QStringLiteral("Modelo de relatório inválido (linha %1): %2.")
                              .arg(xml_.lineNumber())
                              .arg(what));
    }
    [[noreturn]] void xmlError() {
        throw ReportError(
            QStringLiteral(
                "Modelo de relatório inválido (linha %1, coluna %2): XML malformado (%3).")
                .arg(xml_.lineNumber())
                .arg(xml_.columnNumber())
                .arg(xml_.errorString()));
    }
    [[noreturn]] void unknown(const QString& el) {
        fail(QStringLiteral("elemento <%1> desconhecido").arg(el));
    }

    // Skips the prolog, comments and processing instructions that come before the root element.
    bool nextElement() {
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isStartElement()) return true;
        }
        if (xml_.hasError()) xmlError();
        return false;
    }
    // Next child element of the current element; false at its end tag.
    bool nextChild() {
        const bool ok = xml_.readNextStartElement();
        if (xml_.hasError()) xmlError();
        return ok;
    }

    // Margins must leave a positive printable area. Example: width 210 with left 100 and right 110
    // gives 210 >= 210 and throws.
    PageSetup page() {
        Attrs a(xml_, QStringLiteral("page"),
                {"width", "height", "left", "top", "right", "bottom"});
        PageSetup p;
        p.width = a.number("width", 210, 10);
        p.height = a.number("height", 297, 10);
        p.left = a.number("left", 10, 0);
        p.top = a.number("top", 10, 0);
        p.right = a.number("right", 10, 0);
        p.bottom = a.number("bottom", 10, 0);
        if (p.left + p.right >= p.width || p.top + p.bottom >= p.height)
            throw a.error(QStringLiteral("margens maiores que a página"));
        // Any children of <page> are skipped without being checked.
        xml_.skipCurrentElement();
        return p;
    }

    // A band may be no taller than the usable page height; with the default page that is 297 - 10
    // - 10 = 277 mm.
    Band band(const QString& el, const PageSetup& page) {
        Attrs a(xml_, el, {"dataset", "height", "newPage"});
        Band b;
        b.line = a.line();
        b.kind = el == QLatin1String("pageHeader") ? BandKind::PageHeader
                 : el == QLatin1String("summary")  ? BandKind::Summary
                                                   : BandKind::MasterData;
        b.height = a.number("height", std::nullopt, 0);
        if (b.height > page.height - page.top - page.bottom)
            throw a.error(
                QStringLiteral("altura da banda <%1> maior que a área útil da página").arg(el));
        // A masterData band needs a non-blank dataset, while pageHeader and summary refuse both
        // dataset and newPage.
        if (b.kind == BandKind::MasterData) {
            b.dataset = a.text("dataset").trimmed();
            if (b.dataset.isEmpty()) throw a.missing("dataset");
            b.startNewPage = a.flag("newPage", false);
        } else if (a.has("dataset") || a.has("newPage")) {
            throw a.error(QStringLiteral("<%1> não aceita \"dataset\" nem \"newPage\"").arg(el));
        }
        while (nextChild())
            b.objects.push_back(object());
        return b;
    }

    // Each branch reads its element's attributes and then skips to the end tag; unknown() does not
    // return, so every path ends in a return or a throw.
    ReportObject object() {
        const QString el = xml_.name().toString();
        if (el == QLatin1String("text")) return text();
        if (el == QLatin1String("line")) {
            Attrs a(xml_, el, {"x1", "y1", "x2", "y2", "width", "dashed", "color"});
            // Braced initialization evaluates left to right, so when several attributes are bad,
            // the first one in this order is the one reported.
            LineObject o{a.number("x1"),
                         a.number("y1"),
                         a.number("x2"),
                         a.number("y2"),
                         a.number("width", 0.2, 0),
                         a.flag("dashed", false),
                         a.color("color", 0xff000000),
                         a.line()};
            xml_.skipCurrentElement();
            return o;
        }
        if (el == QLatin1String("box")) {
            Attrs a(xml_, el, {"x", "y", "w", "h", "frame", "frameColor", "fill"});
            BoxObject o;
            o.box = a.rect();
            o.frame = a.number("frame", 0.2, 0);
            o.frameColor = a.color("frameColor", 0xff000000);
            // fill is set only when the attribute is present, so leaving it out means no fill; the
            // fallback 0 is never returned.
            if (a.has("fill")) o.fill = a.color("fill", 0);
            o.line = a.line();
            xml_.skipCurrentElement();
            return o;
        }
        if (el == QLatin1String("picture")) {
            Attrs a(xml_, el, {"x", "y", "w", "h", "name", "file", "keepAspect", "opaque"});
            PictureObject o;
            o.box = a.rect();
            o.name = a.text("name").trimmed();
            o.file = a.text("file").trimmed();
            // Exactly one of name and file must be given: both, or neither, throws.
            if (o.name.isEmpty() == o.file.isEmpty())
                throw a.error(
                    QStringLiteral("<picture> precisa de \"name\" ou de \"file\" (só um)"));
            // A relative file is resolved against the template's folder when one is known;
            // absolute paths are kept as written.
            if (!o.file.isEmpty() && QFileInfo(o.file).isRelative() && !baseDir_.isEmpty())
                o.file = QDir(baseDir_).filePath(o.file);
            o.keepAspect = a.flag("keepAspect", true);
            o.opaque = a.flag("opaque", false);
            o.line = a.line();
            xml_.skipCurrentElement();
            return o;
        }
        if (el == QLatin1String("barcode")) {
            Attrs a(xml_, el, {"x", "y", "value", "narrow", "ratio", "height"});
            BarcodeObject o;
            o.x = a.number("x");
            o.y = a.number("y");
            // value is required and is parsed as an Expression, so it may mix literal digits with
            // field references.
            if (!a.has("value")) throw a.missing("value");
            o.value = Expression::parse(a.text("value"), a.line());
            // narrow must be at least 0.1, ratio between 2 and 3, and height at least 5, all with
            // the shared upper limit of 10000.
            o.narrow = a.number("narrow", 0.33, 0.1);
            o.ratio = a.number("ratio", 3.0, 2.0);
            if (o.ratio > 3.0) throw a.invalid("ratio", a.text("ratio"));
            o.height = a.number("height", 13.0, 5);
            o.line = a.line();
            xml_.skipCurrentElement();
            return o;
        }
        unknown(el);
    }

    TextObject text() {
        Attrs a(xml_, QStringLiteral("text"),
                {"x", "y", "w", "h", "font", "size", "bold", "align", "valign", "wrap", "format",
                 "blankZero", "color"});
        TextObject o;
        o.box = a.rect();
        o.line = a.line();
        o.style.font.family = a.choice("font", FontFamily::Sans,
                                       {{"sans", FontFamily::Sans}, {"mono", FontFamily::Mono}});
        // Font sizes run from 3 to 72 points; the lower limit is checked in number() and the upper
        // one on the next line.
        o.style.font.sizePt = a.number("size", 8.0, 3);
        if (o.style.font.sizePt > 72) throw a.invalid("size", a.text("size"));
        o.style.font.bold = a.flag("bold", false);
        o.style.align = a.choice(
            "align", HAlign::Left,
            {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}});
        o.style.valign = a.choice(
            "valign", VAlign::Top,
            {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}});
        o.style.wrap = a.flag("wrap", false);
        o.style.color = a.color("color", 0xff000000);
        // Errors from DisplayFormat::compile come back through Attrs::error, so they also carry
        // the line of the <text> element.
        try {
            o.format = DisplayFormat::compile(a.text("format"), a.flag("blankZero", false));
        } catch (const ReportError& e) {
            throw a.error(e.message());
        }
        // Reads up to the end tag, which leaves the reader positioned for the next sibling; a
        // child element inside <text> is a parse error.
        const QString content = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (xml_.hasError()) xmlError();
        o.text = Expression::parse(content, o.line);
        return o;
    }

    QXmlStreamReader xml_;
    QString baseDir_;
};

}  // namespace

// With an empty origin the error passes through unchanged; otherwise it becomes "origin: message".
Template parseTemplate(const QString& xml, const QString& baseDir, const QString& origin) {
    try {
        return Parser(xml, baseDir).run();
    } catch (const ReportError& e) {
        if (origin.isEmpty()) throw;
        throw ReportError(QStringLiteral("%1: %2").arg(origin, e.message()));
    }
}

// Any open failure gives the same "path invalid" message. The bytes are read as UTF-8, and the
// file's absolute folder becomes the base for relative pictures.
Template loadTemplateFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(
            QStringLiteral("Caminho do arquivo de impressão do boleto \"%1\" inválido.").arg(path));
    const QByteArray bytes = file.readAll();
    return parseTemplate(QString::fromUtf8(bytes), QFileInfo(path).absolutePath(), path);
}

// The argument is treated as a path when it contains ".lrt" anywhere, in any case, so
// "C:\modelos\boleto.LRT" is a path; any other text is parsed as XML.
Template loadTemplate(const QString& pathOrContent, const QString& baseDir) {
    const QString source = pathOrContent.trimmed();
    if (source.isEmpty())
        throw ReportError(
            QStringLiteral("Caminho ou o arquivo de impressão do boleto não assinalado."));
    if (source.toUpper().contains(QString::fromLatin1(kTemplateExtension).toUpper())) {
        QString path = source;
        // The path is tried first as given, and only if it does not exist are backslashes turned
        // into slashes.
        if (!QFileInfo::exists(path)) path.replace(u'\\', u'/');
        if (!QFileInfo(path).isFile())
            throw ReportError(
                QStringLiteral("Caminho do arquivo de impressão do boleto \"%1\" inválido.")
                    .arg(source));
        return loadTemplateFile(path);
    }
    // Inline XML resolves relative pictures against baseDir, or against the current directory when
    // baseDir is empty.
    return parseTemplate(source, baseDir.isEmpty() ? QDir::currentPath() : baseDir);
}

}  // namespace lumo::report
