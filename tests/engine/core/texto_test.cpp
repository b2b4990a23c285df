/*
 * Checks the text helpers used to build fixed-width fields. These include padding and cutting
 * counted in characters rather than bytes, and zero-filled numbers. They also include digit and
 * letter filters, numeric checks, and conversions that fall back to a default. The rest are accent
 * removal and reading dates by pattern with a two-digit-year window.
 */
#include "engine/core/texto.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(Texto, CompletarCortaPelaEsquerdaEContaCaracteres) {
    EXPECT_EQ(CompletarDireita("AB", 5, '*'), "AB***");
    EXPECT_EQ(CompletarDireita("ABCDEF", 3), "ABC");
    EXPECT_EQ(CompletarEsquerda("12", 5, '0'), "00012");
    // A nine-digit text to width 8 keeps its first eight digits, not its last.
    EXPECT_EQ(CompletarEsquerda("123456789", 8, '0'), "12345678");
    // Accented letters are one column each.
    EXPECT_EQ(CompletarDireita("JOÃO", 6), "JOÃO  ");
    // Cutting to three keeps three whole accented letters, not a byte count.
    EXPECT_EQ(CompletarDireita("ÇÃÕÉÍ", 3), "ÇÃÕ");
    EXPECT_EQ(CompletarDireita("x", 0), "");
}

TEST(Texto, NumerosComZeros) {
    EXPECT_EQ(ZerosAEsquerda("  42 ", 5), "00042");
    EXPECT_EQ(InteiroComZeros(341, 3), "341");
    EXPECT_EQ(InteiroComZeros(7, 4), "0007");
    // A number wider than the width keeps its leading digits, as CompletarEsquerda does: 120 to
    // width 2 gives "12".
    EXPECT_EQ(InteiroComZeros(120, 2), "12");
    EXPECT_EQ(InteiroComZeros(9876543210123LL, 13), "9876543210123");
}

TEST(Texto, FiltrosDeCaracteres) {
    EXPECT_EQ(ApenasDigitos("12.345.678/0001-95"), "12345678000195");
    EXPECT_EQ(ApenasLetrasDigitos("Av. São-João, 12"), "AvSoJoo12");
    EXPECT_TRUE(EhNumerico("0123"));
    EXPECT_FALSE(EhNumerico(""));
    EXPECT_FALSE(EhNumerico("12 3"));
    // Only a to z are raised to capitals; ã is left as it is.
    EXPECT_EQ(MaiusculasAZ("joão da silva"), "JOãO DA SILVA");
    EXPECT_EQ(TextoParaInteiroDef(" 42 ", -1), 42);
    EXPECT_EQ(TextoParaInteiroDef("4x2", -1), -1);
    // A value beyond the 32-bit range gives the default instead of wrapping.
    EXPECT_EQ(TextoParaInteiro32Def("99999999999", 0), 0);
    // CopiarCaracteres starts at 1 and counts characters: start 2 and length 3 of "AÇÃOX" give
    // "ÇÃO". A start past the end gives an empty text.
    EXPECT_EQ(CopiarCaracteres("AÇÃOX", 2, 3), "ÇÃO");
    EXPECT_EQ(CopiarCaracteres("ABC", 5, 3), "");
    EXPECT_EQ(CaracteresADireita("0012345", 5), "12345");
}

TEST(Texto, SemAcentosTrocaLetrasEApagaControles) {
    EXPECT_EQ(TextoSemAcentos("ÀÁÂÃÄÅÆ Ç ÈÉÊË ÌÍÎÏ Ð Ñ ÒÓÔÕÖ × Ø ÙÚÛÜ Ý Þ ß"),
              "AAAAAAA C EEEE IIII D N OOOOO x 0 UUUU Y b B");
    EXPECT_EQ(TextoSemAcentos("àáâãäåæ ç èéêë ìíîï ð ñ òóôõö ÷ ø ùúûü ý þ ÿ"),
              "aaaaaaa c eeee iiii o n ooooo / 0 uuuu y b y");
    // Tab and the euro sign are not kept; CR/LF are; a character outside the code page is '?'.
    EXPECT_EQ(TextoSemAcentos("a\tb€c\r\nd中"), "a b c\r\nd?");
}

TEST(Texto, TextoParaDataComJanelaDeSeculo) {
    EXPECT_EQ(TextoParaData("15/03/2024", "DD/MM/YYYY"), Date(2024, 3, 15));
    // The last argument is the pivot year for two-digit years: with 2025, 24 and 74 fall in the
    // 2000s while 99 falls in 1999.
    EXPECT_EQ(TextoParaData("150324", "DDMMYY", Date(), 2025), Date(2024, 3, 15));
    EXPECT_EQ(TextoParaData("150399", "DDMMYY", Date(), 2025), Date(1999, 3, 15));
    EXPECT_EQ(TextoParaData("010174", "DDMMYY", Date(), 2025), Date(2074, 1, 1));
    EXPECT_EQ(TextoParaData("20240315", "YYYYMMDD"), Date(2024, 3, 15));
    EXPECT_EQ(TextoParaData("1/2/24", "DD/MM/YY", Date(), 2025), Date(2024, 2, 1));
    // Empty text, all zeros, 31 February, letters and a short text all give the empty date when no
    // default is passed; with a default, that date comes back instead.
    for (const char* ruim : {"", "000000", "310224", "AB0324", "1503"})
        EXPECT_TRUE(TextoParaData(ruim, "DDMMYY").Vazia()) << ruim;
    EXPECT_EQ(TextoParaData("xx", "DDMMYY", Date(2000, 1, 1)), Date(2000, 1, 1));
}

}  // namespace
}  // namespace lumo
