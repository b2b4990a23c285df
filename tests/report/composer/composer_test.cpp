/*
 * Checks the report composer's layout by composing small XML templates into RecordingCanvas. The
 * canvas keeps only what the tests assert: the page count, whether the document was ended, a total
 * of barcode bars, and each text with its page and top. numbers supplies the datasets and listing
 * supplies the template, with or without a new page per record. Each expected number follows from
 * the page, margin and band heights.
 */
#include <gtest/gtest.h>

#include "report/composer.h"
#include "report/template_loader.h"

namespace lumo::report {
namespace {

// Records what the composer asks a canvas to draw: text with its page and position.
class RecordingCanvas : public Canvas {
public:
    struct Item {
        int page;
        double y;
        QString text;
    };
    void beginDocument(const PageSetup&, const DocumentInfo&) override {}
    // Pages count from 1, so an item's page is the number of the page open when the item was
    // drawn.
    void beginPage() override { ++pages; }
    void endPage() override {}
    void endDocument() override { ended = true; }
    void text(const RectMm& box, const QString& text, const TextStyle&) override {
        items.push_back({pages, box.y, text});
    }
    void line(double, double, double, double, double, bool, QRgb) override {}
    void box(const RectMm&, double, QRgb, std::optional<QRgb>) override {}
    void picture(const RectMm&, const QImage&, int, bool) override {}
    // Keeps only the number of bars, summed over every barcode drawn.
    void barcode(double, double, double, const BarcodeBars& b) override { bars += b.bars.size(); }

    int pages = 0;
    bool ended = false;
    std::size_t bars = 0;
    std::vector<Item> items;
};

// D holds 1 to count, Empresa holds one name and Vazio has no rows, so the header's [Vazio."X"]
// prints as empty text after "ACME".
DatasetList numbers(int count) {
    DatasetList data;
    Dataset& d = data.add(Dataset("D", {{"N", FieldType::Integer}}));
    for (int i = 1; i <= count; ++i)
        d.set(d.append(), 0, i);
    Dataset& e = data.add(Dataset("Empresa", {{"Nome", FieldType::Text}}));
    e.set(e.append(), 0, "ACME");
    data.add(Dataset("Vazio", {{"X", FieldType::Text}}));
    return data;
}

Template listing(bool newPage) {
    // The page leaves a 40 mm body, 50 mm high minus two 5 mm margins; after the 10 mm header,
    // three 8 mm records use 34 mm, and a fourth would need 42.
    return parseTemplate(QStringLiteral(R"(<report name="L">
  <page width="100" height="50" left="5" top="5" right="5" bottom="5"/>
  <pageHeader height="10"><text x="0" y="0" w="90" h="5">[Empresa."Nome"][Vazio."X"]</text></pageHeader>
  <masterData dataset="D" height="8" newPage="%1"><text x="0" y="1" w="90" h="5">n=[D."N"]</text></masterData>
  <summary height="5"><text x="0" y="0" w="90" h="5">último [D."N"]</text></summary>
</report>)")
                             .arg(newPage ? "true" : "false"),
                         {});
}

TEST(Composer, StacksRecordsBreaksPagesAndRepeatsTheHeader) {
    RecordingCanvas canvas;
    compose(listing(false), numbers(10), {}, canvas);
    // 40 mm of body: a 10 mm header and three 8 mm records per page; the summary fits on the last.
    EXPECT_EQ(canvas.pages, 4);
    EXPECT_TRUE(canvas.ended);
    std::vector<QString> page1;
    for (const auto& i : canvas.items)
        if (i.page == 1) page1.push_back(i.text);
    EXPECT_EQ(page1, (std::vector<QString>{"ACME", "n=1", "n=2", "n=3"}));
    // The second item is n=1: a 5 mm margin, a 10 mm header and a 1 mm offset give 16, and n=3
    // sits two 8 mm records lower, at 32.
    EXPECT_DOUBLE_EQ(canvas.items[1].y, 16);  // top margin + header + object offset
    EXPECT_DOUBLE_EQ(canvas.items[3].y, 32);
    const auto& last = canvas.items.back();
    EXPECT_EQ(last.page, 4);
    EXPECT_EQ(last.text, "último 10");
    // Page 4 holds n=10 from 15 to 23 mm, so the summary starts right under it at 23.
    EXPECT_DOUBLE_EQ(last.y, 23);
}

TEST(Composer, NewPagePerRecordAndEmptyData) {
    RecordingCanvas perRecord;
    compose(listing(true), numbers(3), {}, perRecord);
    EXPECT_EQ(perRecord.pages, 3);  // the summary still fits under the third record

    RecordingCanvas empty;
    compose(listing(true), numbers(0), {}, empty);
    ASSERT_EQ(empty.pages, 1);  // a valid one-page document: header and summary
    ASSERT_EQ(empty.items.size(), 2u);
    // With no records, [D."N"] in the summary prints as empty.
    EXPECT_EQ(empty.items[1].text, "último ");
}

TEST(Composer, DrawsTheBarcodeOfEachRecord) {
    const Template t = parseTemplate(QStringLiteral(R"(<report name="B"><page/>
  <masterData dataset="C" height="20"><barcode x="0" y="0" value="[C.Codigo]"/></masterData>
</report>)"),
                                     {});
    DatasetList data;
    Dataset& c = data.add(Dataset("C", {{"Codigo", FieldType::Text}}));
    // A 44-digit code gives 22 pairs at 5 bars each between a two-bar start and a two-bar stop,
    // 114 bars in all, and the empty record adds none.
    c.set(c.append(), 0, QString(44, u'7'));
    c.set(c.append(), 0, QString());  // no code: nothing drawn
    RecordingCanvas canvas;
    compose(t, data, {}, canvas);
    EXPECT_EQ(canvas.bars, 2u + 22 * 5 + 2);  // start, 22 digit pairs, stop
}

}  // namespace
}  // namespace lumo::report
