/*
 * Checks the text codecs the return reader rests on: Windows-1252 to and from UTF-8, whole-file
 * decoding chosen by byte-order mark with Windows-1252 when none is present, and splitting text
 * into lines at CR LF, LF or CR.
 */
#include "engine/core/codificacao.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(Codificacao, Win1252IdaEVoltaComAcentos) {
    const std::string utf8 = "Ação € Ü “aspas” ÿ";
    const std::string ansi = Utf8ParaWin1252(utf8);
    EXPECT_EQ(ansi,
              "A\xE7\xE3o \x80 \xDC \x93"
              "aspas\x94 \xFF");
    EXPECT_EQ(Win1252ParaUtf8(ansi), utf8);
    // Outside the code page, and broken UTF-8, become '?'.
    EXPECT_EQ(Utf8ParaWin1252("a中b\xC3"), "a?b?");
}

// Each input spells the same word: UTF-8 with a BOM, UTF-16 little-endian, UTF-16 big-endian, and
// bare Windows-1252 with no mark.
TEST(Codificacao, ArquivoDecodificadoPeloBOM) {
    EXPECT_EQ(DecodificarArquivoTexto("\xEF\xBB\xBF"
                                      "S\xC3\xA3o"),
              "São");
    EXPECT_EQ(DecodificarArquivoTexto(std::string("\xFF\xFE"
                                                  "S\0\xE3\0o\0",
                                                  8)),
              "São");
    EXPECT_EQ(DecodificarArquivoTexto(std::string("\xFE\xFF\0S\0\xE3\0o", 8)), "São");
    // UTF-16 surrogate pair (U+1F600).
    EXPECT_EQ(DecodificarArquivoTexto(std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6)),
              "\xF0\x9F\x98\x80");
    EXPECT_EQ(DecodificarArquivoTexto("S\xE3o"), "São");
}

TEST(Codificacao, DividirLinhasEmCrLfLfOuCr) {
    using V = std::vector<std::string>;
    EXPECT_EQ(DividirLinhas("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
    // A final break closes the last line without opening an empty one, so a lone CR LF is one
    // empty line and empty text is no line at all.
    EXPECT_EQ(DividirLinhas("a\r\nb\r\n"), (V{"a", "b"}));
    EXPECT_EQ(DividirLinhas("a\r\n\r\nb"), (V{"a", "", "b"}));
    EXPECT_EQ(DividirLinhas(""), V{});
    EXPECT_EQ(DividirLinhas("\r\n"), V{""});
}

}  // namespace
}  // namespace lumo
