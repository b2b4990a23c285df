/*
 * Table-driven checks that DisplayFormat prints values in Brazilian style and rejects patterns it
 * cannot honour, plus checks of Decimal's text parser and of Dataset's field and type rules. Each
 * table row pairs a pattern, a value and the exact expected string. An empty pattern selects the
 * default for the value's type.
 */
#include <gtest/gtest.h>

#include "report/display_format.h"
#include "report/report_error.h"

namespace lumo::report {
namespace {

struct FormatCase {
    const char* pattern;
    Value value;
    const char* expected;
    // When true, compile is asked to print zero as an empty string.
    bool blankZero = false;
};

class DisplayFormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DisplayFormatCases, PrintsBrazilianStyle) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(DisplayFormat::compile(QString::fromUtf8(c.pattern), c.blankZero).format(c.value),
              QString::fromUtf8(c.expected));
}

// Decimals are in ten-thousandths. 12345678910 is 1234567,8910, which the default pattern shows as
// 1.234.567,89. 50 is 0,0050, which rounds up to 0,01. -40 rounds to zero and prints without a
// sign. INT64_MAX keeps all its whole digits and rounds ,5807 to ,58. A choice pattern maps the
// listed values and prints any other value unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayFormatCases,
    ::testing::Values(
        FormatCase{"", Value(Decimal{12345678910}), "1.234.567,89"},
        FormatCase{"#,##0.00", Value(Decimal{50}), "0,01"},  // half away from zero
        FormatCase{"#,##0.00", Value(Decimal{-12345000}), "-1.234,50"},
        FormatCase{"#,##0.00", Value(Decimal{-40}), "0,00"},  // no "-0,00"
        FormatCase{"#,##0.00", Value(Decimal{INT64_MAX}), "922.337.203.685.477,58"},
        FormatCase{"R$ #,##0.00", Value(Decimal{123000}), "R$ 12,30"},
        FormatCase{"0.0000", Value(Decimal{12345}), "1,2345"},
        FormatCase{"#,##0", Value(std::int64_t{1234567}), "1.234.567"},
        FormatCase{"#,##0.00", Value(Decimal{0}), "", true},
        FormatCase{"", Value(std::int64_t{0}), "", true},
        FormatCase{"", Value(std::int64_t{7}), "7"}, FormatCase{"", Value(2.0), "2,00"},
        FormatCase{"", Value(QDate(2024, 3, 5)), "05/03/2024"},
        FormatCase{"dd/mm/yy", Value(QDate(2024, 3, 5)), "05/03/24"},
        FormatCase{"dd/mm/yyyy hh:nn", Value(QDateTime(QDate(2024, 3, 5), QTime(17, 5))),
                   "05/03/2024 17:05"},
        FormatCase{"", Value(QDate(1899, 12, 30)), ""},  // day zero: no date
        FormatCase{"", Value(QDate()), ""}, FormatCase{"", Value(), ""},
        FormatCase{"#,##0.00", Value("texto"), "texto"},
        FormatCase{"choice:0=S;1=N", Value(1), "N"}, FormatCase{"choice:0=S;1=N", Value(5), "5"}));

TEST(DisplayFormat, RefusesPatternsItCannotPrint) {
    // Five decimals exceed the four a Decimal holds; the other patterns are plain text, misplaced
    // group separators, and a choice without value=label pairs.
    for (const char* p : {"abc", "#,##0.00000", "#.##.0", "choice:S"})
        EXPECT_THROW(DisplayFormat::compile(QString::fromLatin1(p)), ReportError) << p;
}

TEST(Decimal, ParsesExactText) {
    // Parsing keeps four decimal places exactly, so 1234.56 becomes 12345600.
    EXPECT_EQ(Decimal::parse("1234.56").tenThousandths, 12345600);
    // Surrounding spaces and a comma separator are both accepted.
    EXPECT_EQ(Decimal::parse(" -0,5 ").tenThousandths, -5000);
    EXPECT_EQ(Decimal::parse("7").tenThousandths, 70000);
    // Rejected inputs: empty text, letters, a fifth decimal place, two separators, a bare sign,
    // and a number too large for the 64-bit store.
    for (const char* bad : {"", "abc", "1.23456", "1.2.3", "-", "12345678901234567890"})
        EXPECT_THROW(Decimal::parse(QString::fromLatin1(bad)), ReportError) << bad;
}

TEST(Dataset, ChecksFieldsAndTypes) {
    Dataset d("Titulo", {{"Valor", FieldType::Decimal}, {"Nome", FieldType::Text}});
    const int r = d.append();
    d.set(r, "valor", 3);  // names without case; an integer is a whole amount
    // The value is read back by column index 0, the first declared field.
    EXPECT_EQ(d.value(r, 0).decimal()->tenThousandths, 30000);
    try {
        d.set(r, "Nome", Decimal{1});
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_EQ(
            e.message(),
            "Valor incompatível com o tipo do campo \"Nome\" do conjunto de dados \"Titulo\".");
    }
    try {
        d.set(r, "Vencimento", QDate(2024, 1, 1));
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.message(), "Campo \"Vencimento\" não existe no conjunto de dados \"Titulo\".");
    }
    // Row 5 does not exist, since only row 0 was appended.
    EXPECT_THROW(d.set(5, 0, Decimal{1}), ReportError);
}

}  // namespace
}  // namespace lumo::report
