/*
 * Lays out a report template on a Canvas. bind resolves every dataset, field and picture once. run
 * then walks the bands in order: it skips page headers, places a summary once, and repeats each
 * other band for every record of its dataset. place opens a new page when a band would pass the
 * bottom margin or asks for its own page, and newPage redraws all page-header bands at the top.
 * evaluate joins literal text with field values read from each dataset's current row, which rows_
 * tracks. Unknown datasets, missing fields and bad barcode values raise ReportError naming the
 * template and line.
 */
#include "report/composer.h"

#include <map>

#include "report/report_error.h"

namespace lumo::report {

namespace {

// A bound segment either points at a literal of the template or names a column by dataset and
// field index. The template must therefore outlive the binding.
struct BoundSegment {
    const QString* literal = nullptr;
    int set = -1;  // index into Composer::sets_
    int field = -1;
};

using BoundExpression = std::vector<BoundSegment>;

class Composer {
public:
    Composer(const Template& tpl, const DatasetList& data, const RenderOptions& options,
             Canvas& canvas)
        : tpl_(tpl), data_(data), options_(options), canvas_(canvas) {}

    void run() {
        bind();
        canvas_.beginDocument(tpl_.page, options_.info);
        for (std::size_t b = 0; b < tpl_.bands.size(); ++b) {
            const Band& band = tpl_.bands[b];
            if (band.kind == BandKind::PageHeader) continue;
            if (band.kind == BandKind::Summary) {
                place(b, false);
                continue;
            }
            const int set = bandSet_[b];
            const int count = sets_[set]->recordCount();
            for (int r = 0; r < count; ++r) {
                // Sets the dataset's current row so evaluate reads this record for every band that
                // uses the set.
                rows_[set] = r;
                place(b, band.startNewPage);
            }
            // Later bands see the last record, like a summary does.
            rows_[set] = count > 0 ? count - 1 : -1;
        }
        if (!pageOpen_) newPage();  // an empty run still yields a valid one-page document
        canvas_.endPage();
        canvas_.endDocument();
    }

private:
    // Datasets are matched case-insensitively and added on first use. Each starts at row 0, or at
    // -1 when it has no records.
    int setIndex(const QString& name, int line) {
        for (std::size_t i = 0; i < sets_.size(); ++i)
            if (sets_[i]->name().compare(name, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        const Dataset* d = data_.find(name);
        if (!d)
            throw ReportError(
                QStringLiteral("Conjunto de dados \"%1\" não encontrado (modelo \"%2\", linha %3).")
                    .arg(name, tpl_.name)
                    .arg(line));
        sets_.push_back(d);
        rows_.push_back(d->recordCount() > 0 ? 0 : -1);
        return static_cast<int>(sets_.size() - 1);
    }

    BoundExpression bindExpression(const Expression& e, int line) {
        BoundExpression out;
        for (const Segment& s : e.segments) {
            if (!s.isField()) {
                out.push_back(BoundSegment{&s.literal});
                continue;
            }
            const int set = setIndex(s.dataset, line);
            const int field = sets_[set]->fieldIndex(s.field);
            if (field < 0)
                throw ReportError(QStringLiteral("Campo \"%1\" não encontrado no conjunto de dados "
                                                 "\"%2\" (modelo \"%3\", linha %4).")
                                      .arg(s.field, s.dataset, tpl_.name)
                                      .arg(line));
            out.push_back(BoundSegment{nullptr, set, field});
        }
        return out;
    }

    QImage loadPicture(const PictureObject& p) {
        // A named picture comes from the caller's callback, or is a null image when there is none.
        // A picture without a name is loaded from its file path.
        if (!p.name.isEmpty()) return options_.pictures ? options_.pictures(p.name) : QImage();
        return QImage(p.file);
    }

    // One image per distinct picture, so the caller is asked once and each backend stores it once.
    int pictureKey(const PictureObject& p) {
        // The "file:" prefix keeps a file path from colliding with a picture name.
        const QString id = p.name.isEmpty() ? QStringLiteral("file:") + p.file : p.name;
        const auto found = pictureIds_.find(id);
        if (found != pictureIds_.end()) return found->second;
        QImage img = loadPicture(p);
        int key = -1;
        // A null image gets key -1 and is still remembered, so it is not loaded again, and draw
        // skips it.
        if (!img.isNull()) {
            key = static_cast<int>(pictures_.size());
            pictures_.push_back(std::move(img));
        }
        pictureIds_.emplace(id, key);
        return key;
    }

    void bind() {
        bandSet_.assign(tpl_.bands.size(), -1);
        // exprs_ and pictureKeys_ hold one entry per band object: an empty expression for objects
        // that are not text or barcode, and -1 for objects that are not pictures. draw can
        // therefore index them by position.
        exprs_.resize(tpl_.bands.size());
        pictureKeys_.resize(tpl_.bands.size());
        for (std::size_t b = 0; b < tpl_.bands.size(); ++b) {
            const Band& band = tpl_.bands[b];
            if (band.kind == BandKind::MasterData) bandSet_[b] = setIndex(band.dataset, band.line);
            for (const ReportObject& o : band.objects) {
                if (const auto* t = std::get_if<TextObject>(&o))
                    exprs_[b].push_back(bindExpression(t->text, t->line));
                else if (const auto* c = std::get_if<BarcodeObject>(&o))
                    exprs_[b].push_back(bindExpression(c->value, c->line));
                else
                    exprs_[b].emplace_back();
                int key = -1;
                if (const auto* p = std::get_if<PictureObject>(&o)) key = pictureKey(*p);
                pictureKeys_[b].push_back(key);
            }
        }
    }

    QString evaluate(const BoundExpression& e, const DisplayFormat& format) const {
        // A lone literal is returned as is, without format or concatenation.
        if (e.size() == 1 && e[0].literal) return *e[0].literal;
        QString out;
        for (const BoundSegment& s : e) {
            if (s.literal) {
                out += *s.literal;
                continue;
            }
            const int row = rows_[s.set];
            // A dataset at row -1 (no records) adds nothing for its fields.
            if (row >= 0) out += format.format(sets_[s.set]->value(row, s.field));
        }
        return out;
    }

    void newPage() {
        if (pageOpen_) canvas_.endPage();
        canvas_.beginPage();
        pageOpen_ = true;
        // The page headers are drawn first. bodyStart_ records where the body begins, so an
        // own-page band does not break a page that holds only headers.
        y_ = tpl_.page.top;
        for (std::size_t b = 0; b < tpl_.bands.size(); ++b)
            if (tpl_.bands[b].kind == BandKind::PageHeader) draw(b);
        bodyStart_ = y_;
    }

    void place(std::size_t b, bool ownPage) {
        const double bottom = tpl_.page.height - tpl_.page.bottom;
        // The 0.001 tolerance lets a band end exactly on the margin: with height 297 and bottom
        // margin 10, a 7 mm band at y 280 fits, and a 7.1 mm band opens a new page.
        if (!pageOpen_ || (ownPage && y_ > bodyStart_) ||
            y_ + tpl_.bands[b].height > bottom + 0.001)
            newPage();
        draw(b);
    }

    void draw(std::size_t b) {
        const Band& band = tpl_.bands[b];
        const double ox = tpl_.page.left;
        const double oy = y_;
        // Object coordinates are relative to the band origin: the left margin and the current y_.
        auto at = [&](const RectMm& r) { return RectMm{r.x + ox, r.y + oy, r.w, r.h}; };
        for (std::size_t i = 0; i < band.objects.size(); ++i) {
            const ReportObject& o = band.objects[i];
            if (const auto* t = std::get_if<TextObject>(&o)) {
                canvas_.text(at(t->box), evaluate(exprs_[b][i], t->format), t->style);
            } else if (const auto* l = std::get_if<LineObject>(&o)) {
                canvas_.line(l->x1 + ox, l->y1 + oy, l->x2 + ox, l->y2 + oy, l->width, l->dashed,
                             l->color);
            } else if (const auto* x = std::get_if<BoxObject>(&o)) {
                canvas_.box(at(x->box), x->frame, x->frameColor, x->fill);
            } else if (const auto* p = std::get_if<PictureObject>(&o)) {
                const int key = pictureKeys_[b][i];
                if (key < 0) continue;
                // An opaque picture first covers its box with an unframed white fill.
                if (p->opaque) canvas_.box(at(p->box), 0, 0, QRgb{0xffffffff});
                canvas_.picture(at(p->box), pictures_[key], key, p->keepAspect);
            } else if (const auto* c = std::get_if<BarcodeObject>(&o)) {
                // Barcode values use the plain format and are trimmed. An empty value draws
                // nothing.
                const QString digits = evaluate(exprs_[b][i], plain_).trimmed();
                if (digits.isEmpty()) continue;
                BarcodeBars bars;
                try {
                    bars = encodeI2of5(digits, c->narrow, c->ratio);
                } catch (const ReportError& e) {
                    // Adds the template name and object line to the encoder's message.
                    throw ReportError(QStringLiteral("%1 (modelo \"%2\", linha %3)")
                                          .arg(e.message(), tpl_.name)
                                          .arg(c->line));
                }
                // x is the left edge of the quiet zone, ten narrow elements wide.
                canvas_.barcode(c->x + ox + 10 * c->narrow, c->y + oy, c->height, bars);
            }
        }
        // The cursor advances by the band height even for page headers; newPage relies on this.
        y_ += band.height;
    }

    const Template& tpl_;
    const DatasetList& data_;
    const RenderOptions& options_;
    Canvas& canvas_;
    std::vector<const Dataset*> sets_;
    std::vector<int> rows_;
    std::vector<int> bandSet_;
    std::vector<std::vector<BoundExpression>> exprs_;
    std::vector<std::vector<int>> pictureKeys_;
    std::vector<QImage> pictures_;
    std::map<QString, int> pictureIds_;
    DisplayFormat plain_;
    bool pageOpen_ = false;
    double y_ = 0;
    double bodyStart_ = 0;
};

}  // namespace

void compose(const Template& tpl, const DatasetList& data, const RenderOptions& options,
             Canvas& canvas) {
    // Each call uses a fresh Composer, so no row, page or picture state carries over between
    // documents.
    Composer(tpl, data, options, canvas).run();
}

}  // namespace lumo::report
