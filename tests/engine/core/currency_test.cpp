/*
 * Checks the fixed-point Currency type, whose raw value has four decimals, so 1.00 is raw 10000.
 * It covers rounding that value to centavos under each Arredondamento mode, and parsing text with
 * a point or comma decimal. It also covers exact arithmetic, including MulDiv and conversion from
 * double, and formatting with chosen separators and the reais prefix.
 */
#include "engine/core/currency.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

// Default rounding is half to even on the two dropped raw digits. Raw 1250 is 0.125, exactly
// halfway, so it goes to the even 12. Raw 123456789 is 1234567.89 centavos and rounds up to
// 1234568.
TEST(Currency, CentavosArredondaMeioParaPar) {
    struct Caso {
        std::int64_t raw;
        std::int64_t centavos;
    };
    // 0.125 -> 12 (even), 0.135 -> 14, 0.1251 -> 13, negatives mirror.
    const Caso casos[] = {{1250, 12},   {1350, 14},   {1251, 13}, {1249, 12},
                          {-1250, -12}, {-1350, -14}, {0, 0},     {123456789, 1234568}};
    for (const auto& c : casos)
        EXPECT_EQ(Currency::FromRaw(c.raw).Centavos(), c.centavos) << c.raw;
    // The same halfway raw 1250 gives 13 when rounding half up, and Truncar drops the last two
    // digits of 1299 to give 12.
    EXPECT_EQ(Currency::FromRaw(1250).Centavos(Arredondamento::MeioParaCima), 13);
    EXPECT_EQ(Currency::FromRaw(1299).Centavos(Arredondamento::Truncar), 12);
}

TEST(Currency, ParseAceitaPontoOuVirgulaERecusaLixo) {
    EXPECT_EQ(Currency::Parse("1234.5678")->Raw(), 12345678);
    EXPECT_EQ(Currency::Parse("1234,56")->Raw(), 12345600);
    EXPECT_EQ(Currency::Parse(" -0.5 ")->Raw(), -5000);
    // A fifth decimal is rounded half to even into four: 1.00005 stays 10000 since 0 is even,
    // while 1.00015 becomes 10002.
    EXPECT_EQ(Currency::Parse("1.00005")->Raw(), 10000);  // half-even at the 4th decimal
    EXPECT_EQ(Currency::Parse("1.00015")->Raw(), 10002);
    // A text that mixes a thousands separator with a decimal one, as in "1,234.5", is refused
    // rather than read.
    for (const char* ruim : {"", "-", "1.2.3", "12a", "1,234.5", "R$ 1"})
        EXPECT_FALSE(Currency::Parse(ruim).has_value()) << ruim;
}

TEST(Currency, AritmeticaExataSemPontoFlutuante) {
    // 0.1 + 0.2 is exactly 0.3, unlike binary floating point.
    EXPECT_EQ(Currency::Parse("0.1").value() + Currency::Parse("0.2").value(),
              Currency::Parse("0.3").value());
    const Currency v = Currency::Parse("1000.00").value();
    EXPECT_EQ(v.Multiplicar(Currency::Parse("2.5").value()).MulDiv(1, 100),
              Currency::Parse("25").value());
    // 100 divided by 3 is kept to four decimals, raw 333333, that is 33.3333.
    EXPECT_EQ(Currency::Parse("100").value().MulDiv(1, 3).Raw(), 333333);
    // FromDouble ties at the fifth decimal also go to even, as in Parse, so 0.00005 gives 0 and
    // 0.00015 gives 2.
    EXPECT_EQ(Currency::FromDouble(2.675).Raw(), 26750);
    EXPECT_EQ(Currency::FromDouble(0.00005).Raw(), 0);  // half to even
    EXPECT_EQ(Currency::FromDouble(0.00015).Raw(), 2);
}

TEST(Currency, FormataComSeparadores) {
    EXPECT_EQ(Currency::Parse("1234567.891").value().Formatar(2, ',', '.'), "1.234.567,89");
    EXPECT_EQ(Currency::Parse("-0.005").value().Formatar(2), "-0.01");
    EXPECT_EQ(Currency::Parse("12.3").value().Formatar(4), "12.3000");
    EXPECT_EQ(Currency::Parse("1500").value().FormatarReais(), "R$ 1.500,00");
    EXPECT_EQ(Currency::Parse("-3.5").value().FormatarReais(), "-R$ 3,50");
}

}  // namespace
}  // namespace lumo
