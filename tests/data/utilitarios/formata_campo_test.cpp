/*
 * Tests FormataCampo, which fits a text to a width according to a one-letter kind, and
 * TruncaDecimais, which cuts a double to a number of decimal places. Table rows pair inputs with
 * the exact expected text, and money texts that do not parse must raise ErroFormataCampo with a
 * message naming the input.
 */
#include "data/utilitarios/formata_campo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumo {
namespace {

struct CasoFormata {
    const char* valor;
    int largura;
    const char* tipo;
    const char* esperado;
};

TEST(FormataCampo, FitsEachKindToTheWidthAndNeverShortens) {
    // As the rows show: N pads with leading zeros, A with trailing zeros, P with leading blanks
    // and S with trailing blanks, and a value wider than the width comes back whole. Centring
    // "abc" in 10 leaves 7 spare; half of that is 3.5, which goes to even 4, so 4 blanks go left
    // and 3 go right. For M, "0,125" is 12.5 cents and goes to even 12, while "0,1251" is above
    // half and gives 13. An unknown kind gives an empty text.
    const CasoFormata casos[] = {
        {"7", 6, "N", "000007"},
        {"1234567", 4, "N", "1234567"},
        {"12", 5, "A", "12000"},
        {"12", 5, "P", "   12"},
        {"ab", 5, "S", "ab   "},
        {"abc", 3, "S", "abc"},
        {"Ação", 6, "S", "Ação  "},  // counted in characters, not bytes
        // Centred: left margin is half the spare room with halves to even.
        {"abc", 10, "C", "    abc   "},
        {"abcde", 10, "C", "  abcde   "},
        {"abc", 11, "C", "    abc    "},
        {"abcd", 5, "C", "abcd "},
        {"abcdef", 4, "C", "abcdef"},
        // Money text of the Brazilian locale, in cents, halves to even.
        {"123,45", 10, "M", "0000012345"},
        {"1.234,56", 10, "M", "0000123456"},
        {"1234,5", 6, "M", "123450"},
        {" 7 ", 4, "M", "0700"},
        {"0,125", 4, "M", "0012"},
        {"0,135", 4, "M", "0014"},
        {"0,1251", 4, "M", "0013"},
        {"-12,34", 6, "M", "-01234"},
        {"-0,001", 3, "M", "000"},
        {"123456789,01", 4, "M", "12345678901"},
        // Unknown kinds.
        {"x", 5, "Z", ""},
        {"x", 5, "", ""},
        {"x", 5, "NN", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(FormataCampo(QString::fromUtf8(c.valor), c.largura, QString::fromUtf8(c.tipo)),
                  QString::fromUtf8(c.esperado))
            << '"' << c.valor << "\" " << c.largura << ' ' << c.tipo;
    }
}

TEST(FormataCampo, MoneyKindRejectsTextThatIsNotMoney) {
    // Rejected inputs include a dot as the decimal separator, a misplaced thousands group, an
    // exponent, trailing letters, an empty text and a value with too many integer digits.
    for (const char* valor :
         {"abc", "", "12.34", "1.2345,00", "1,5e3", "12,3x", "1234567890123456,00"}) {
        try {
            FormataCampo(QString::fromUtf8(valor), 10, QStringLiteral("M"));
            // Reached only when no exception was thrown, so an accepted text counts as a failure.
            ADD_FAILURE() << "aceitou '" << valor << "'";
        } catch (const ErroFormataCampo& e) {
            EXPECT_EQ(e.Mensagem(),
                      QStringLiteral("'%1' não é um valor monetário válido").arg(valor));
        }
    }
}

// Because the cut works on the decimal text, 0.29 stays 0.29 even though its binary value lies
// just below it. A negative place count acts like 0, so 3.75 gives 3.0, and NaN comes back as NaN.
TEST(TruncaDecimais, CutsWithoutRoundingOnTheShortestDecimalText) {
    struct Caso {
        int casas;
        double valor;
        double esperado;
    };
    const Caso casos[] = {
        {2, 12.3456, 12.34}, {2, 0.29, 0.29}, {2, 1.005, 1.0},    {2, 12.999, 12.99},
        {0, 12.9, 12.0},     {3, 12.0, 12.0}, {2, -7.899, -7.89}, {-1, 3.75, 3.0},
        {4, 1e-7, 0.0},      {2, 1e20, 1e20},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TruncaDecimais(c.casas, c.valor), c.esperado) << c.casas << ' ' << c.valor;
    EXPECT_TRUE(std::isnan(TruncaDecimais(2, std::nan(""))));
}

}  // namespace
}  // namespace lumo
