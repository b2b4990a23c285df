/*
 * Tests for fixed-width CNAB records. RegistroCnab takes a table of fields, each with a 1-based
 * start, a width, a kind and a value. It writes them left to right, checks them against the record
 * length, and Texto returns the finished line. LeitorRegistro reads the same field descriptions
 * back as integers, currency values, dates or text, and its optional line number appears in its
 * error messages. One CampoCnab constant can therefore serve both writing and reading. Errors
 * arrive as EErroLb exceptions, which Mensagem turns into text.
 */
#include "engine/cnab/campo_cnab.h"

#include <gtest/gtest.h>

#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

// Returns the EErroLb message, or (sem erro) when f does not throw.
std::string Mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const EErroLb& e) {
        return e.what();
    }
    return "(sem erro)";
}

TEST(RegistroCnab, TabelaDeCamposViraRegistro) {
    const std::string nome = "José Ação";
    // Sixty positions, filled exactly by the fields below.
    RegistroCnab r(60);
    r.Escrever({
        {1, 1, kNum, 1},
        {2, 5, kNum, "42"},
        {7, 4, kNum, "123456"},  // cut to the leftmost
        {11, 12, kAlfa, nome},
        {23, 4, kAlfaDir, "AB"},
        {27, 8, kValor, Currency::Parse("12.345").value()},  // 1234.5 cents -> 1234 (even)
        {35, 6, kData6, Date(2025, 2, 7)},
        {41, 8, kData8, Date()},
        {49, 3, kBrancos},
        {52, 3, kZeros, "ignored"},
        {55, 6, kNum, std::size_t{7}},
    });
    // The next free position, one past 60.
    EXPECT_EQ(r.Proxima(), 61);
    // MaiusculasAZ uppercases only A to Z, so José Ação becomes JOSé AçãO padded to 12. AB is
    // right-aligned in 4, 1234 cents fill 8 digits, and 07/02/2025 is 070225. The empty date
    // writes 8 zeros, and kZeros ignores its value.
    EXPECT_EQ(r.MaiusculasAZ().Texto(),
              "1000421234JOSé AçãO     AB0000123407022500000000   000000007");
}

TEST(RegistroCnab, CampoCompartilhadoPorEscritaELeitura) {
    constexpr CampoCnab kValorDoc{1, 13, kValor};
    constexpr CampoCnab kVenc{14, 6, kData6};
    constexpr CampoCnab kNome{20, 10, kAlfa};
    RegistroCnab r(29);
    // 1500.99 becomes 13 digits of cents, 31/12/2025 becomes six digits, and Ana is padded to 10;
    // 13+6+10 is the record's 29.
    r.Escrever({{kValorDoc, Currency::Parse("1500.99").value()},
                {kVenc, Date(2025, 12, 31)},
                {kNome, "Ana"}});
    const std::string linha = r.Texto();
    LeitorRegistro l(linha);
    EXPECT_EQ(l.Valor(kValorDoc), Currency::Parse("1500.99").value());
    EXPECT_EQ(l.Data(kVenc), Date(2025, 12, 31));
    // Text comes back without its padding.
    EXPECT_EQ(l.Texto(kNome), "Ana");
}

TEST(RegistroCnab, ErrosDeLayoutNomeiamAPosicao) {
    EXPECT_EQ(Mensagem([] {
                  // The first field ends at 2, so the next must start at 3.
                  RegistroCnab(10).Escrever({{1, 2, kNum, 1}, {4, 2, kNum, 1}});
              }),
              "Registro CNAB, posição 004-005: o campo não segue o anterior (próxima posição 3)");
    EXPECT_EQ(Mensagem([] {
                  RegistroCnab(10).Escrever({{1, 11, kBrancos}});
              }),
              "Registro CNAB, posição 001-011: largura fora do registro de 10 posições");
    EXPECT_EQ(Mensagem([] {
                  // Only Texto checks that the record is full; Escrever alone leaves 5 positions
                  // filled without error.
                  RegistroCnab(10).Escrever({{1, 5, kBrancos}}).Texto();
              }),
              "Registro CNAB com 5 posições, esperadas 10");
    EXPECT_EQ(Mensagem([] {
                  RegistroCnab(10).Escrever({{1, 5, kValor, Currency::Parse("-1").value()}});
              }),
              "Registro CNAB, posição 001-005: valor negativo -1.00");
    EXPECT_EQ(Mensagem([] {
                  RegistroCnab(10).Escrever({{1, 5, kNum, -3}});
              }),
              "Registro CNAB, posição 001-005: número negativo -3");
    EXPECT_EQ(Mensagem([] {
                  // The kind must match the value: a date field refuses a string, and a value
                  // field refuses an integer.
                  RegistroCnab(10).Escrever({{1, 6, kData6, "010125"}});
              }),
              "Registro CNAB, posição 001-006: o campo de data requer uma data");
    EXPECT_EQ(Mensagem([] {
                  RegistroCnab(10).Escrever({{1, 6, kValor, 100}});
              }),
              "Registro CNAB, posição 001-006: o campo de valor requer um valor monetário");
}

TEST(LeitorRegistro, LeNumerosValoresEDatas) {
    const std::string linha = "00123 0000150099 120325 00000000 31022025AB 1   X";
    // 7 is the line number the error messages name.
    LeitorRegistro l(linha, 7);
    EXPECT_EQ(l.Inteiro({1, 5, kNum}), 123);
    // With the default decimals, 0000150099 reads as 1500.99.
    EXPECT_EQ(l.Valor({7, 10, kValor}), Currency::Parse("1500.99").value());
    EXPECT_EQ(l.Valor({7, 10, kValor}, 5),
              Currency::Parse("1.501").value());  // 0.0150099 -> 4 decimals
    EXPECT_EQ(l.Data({18, 6, kData6}), Date(2025, 3, 12));
    // All zeros is an empty date, not an error.
    EXPECT_TRUE(l.Data({25, 8, kData8}).Vazia());
    EXPECT_TRUE(l.Data({34, 8, kData8}).Vazia());  // 31 Feb
    EXPECT_EQ(l.Inteiro({44, 5, kNum}), 1);        // blanks around the digits
    EXPECT_EQ(l.Inteiro({46, 3, kNum}), 0);        // only blanks
    // InteiroDef returns its default where Inteiro throws.
    EXPECT_EQ(l.InteiroDef({42, 2, kNum}, -1), -1);
    EXPECT_EQ(l.Texto({49, 10, kAlfa}), "X");  // past the end reads what is there
    // A field wholly past the 49-character line reads as empty.
    EXPECT_EQ(l.Bruto({60, 3, kAlfa}), "");
    EXPECT_EQ(Mensagem([&] {
                  l.Inteiro({42, 2, kNum});
              }),
              "Linha 7, posições 042-043: \"AB\" não é um número válido");
    EXPECT_EQ(Mensagem([&] {
                  l.Valor({40, 4, kValor});
              }),
              "Linha 7, posições 040-043: \"25AB\" não é um número válido");
}

// Numbers are read eight digits at a time: every width, and a non-digit at every place.
TEST(LeitorRegistro, NumerosDeTodasAsLargurasENaoDigitoEmCadaPosicao) {
    // 18 digits still fit a signed 64-bit integer, and each field sits between digits that must
    // not be read.
    const std::string digitos = "987654321098765432";
    for (std::int16_t w = 1; w <= 18; ++w) {
        const std::string campo = digitos.substr(0, static_cast<std::size_t>(w));
        const std::string linha = "12345" + campo + "67890";
        EXPECT_EQ(LeitorRegistro(linha).Inteiro({6, w, kNum}), std::stoll(campo)) << w;
        // Each position of the field in turn gets a non-digit, which must yield the default.
        for (int i = 0; i < w; ++i) {
            std::string torto = linha;
            torto[static_cast<std::size_t>(5 + i)] = i % 2 ? ':' : '/';  // next to '9' and '0'
            EXPECT_EQ(LeitorRegistro(torto).InteiroDef({6, w, kNum}, -1), -1) << w << ' ' << i;
        }
    }
}

TEST(LeitorRegistro, PosicoesContamCaracteresEmLinhaAcentuada) {
    const std::string linha = "JOÃO  0042São Paulo";
    LeitorRegistro l(linha);
    // Positions count characters, so Ã and ã each count as one.
    EXPECT_EQ(l.Tamanho(), 19u);
    // Trailing blanks are trimmed from the text.
    EXPECT_EQ(l.Texto({1, 6, kAlfa}), "JOÃO");
    EXPECT_EQ(l.Inteiro({7, 4, kNum}), 42);
    EXPECT_EQ(l.Texto({11, 9, kAlfa}), "São Paulo");

    // More accented letters than the reader keeps inline.
    std::string longa;
    for (int i = 0; i < 40; ++i)
        longa += "é";
    longa += "123ã45";
    LeitorRegistro m(longa);
    // 40 é plus 123ã45 makes 46 characters.
    EXPECT_EQ(m.Tamanho(), 46u);
    EXPECT_EQ(m.Inteiro({41, 3, kNum}), 123);
    // Bruto returns the raw characters at 43-45, across the accented one.
    EXPECT_EQ(m.Bruto({43, 3, kAlfa}), "3ã4");
    EXPECT_EQ(m.Bruto({40, 1, kAlfa}), "é");
}

}  // namespace
}  // namespace lumo
