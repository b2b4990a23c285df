/*
 * Checks the barcode helpers: the due-date factor, the general check digit, assembling the
 * 44-digit code and the typed line from it, and the inputs that must be refused with EErroLb.
 */
#include "engine/core/codigo_barras.h"

#include <gtest/gtest.h>

#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

// Factor 0000 covers the base day and every earlier one, an empty Date included; the count reaches
// 1000, climbs by one per day to 9999, then restarts at 1000, so each later cycle runs 9000 days.
TEST(FatorVencimento, ReiniciaEm22DeFevereiroDe2025) {
    struct Caso {
        Date data;
        const char* fator;
    };
    const Caso casos[] = {
        {Date(2000, 7, 3), "1000"},   {Date(2000, 7, 4), "1001"},
        {Date(2025, 2, 21), "9999"},  {Date(2025, 2, 22), "1000"},
        {Date(2025, 2, 23), "1001"},  {Date(2021, 7, 19), "8686"},
        {Date(1997, 10, 7), "0000"},  {Date(1997, 10, 8), "0001"},
        {Date(1990, 1, 1), "0000"},   {Date(), "0000"},
        {Date(2049, 10, 13), "9999"}, {Date(2049, 10, 14), "1000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(GerarFatorVencimento(c.data), c.fator) << c.data.Serial();
}

TEST(CodigoBarras, DigitoGeralComRestos0e1DaUm) {
    TLbCalcDigito m;
    // Weighted sums of these bodies leave remainder 0 and 1 (worked out beside the test).
    EXPECT_EQ(CalcularDVGeralCodigoBarras(m, "3419100000000000020000000000000000000000000"), "1");
    EXPECT_EQ(CalcularDVGeralCodigoBarras(m, "3419100000000000060000000000000000000000000"), "1");
    EXPECT_EQ(CalcularDVGeralCodigoBarras(m, "3419999900000123451091234567850057123450000"), "7");
}

// Bank 341, due 21/02/2025 (factor 9999), R$ 123,45, free field 1091234567850057123450000.
// By hand: weighted sum mod 11 = 4 -> digit 7; field checks (weights 2,1 from the right,
// products above 9 reduced) 3, 1 and 8.
TEST(CodigoBarras, CodigoELinhaDigitavelDeUmCasoCalculadoAMao) {
    TLbCalcDigito m;
    const std::string cb =
        MontarCodigoBarras44(m, "3419", Date(2025, 2, 21), Currency::Parse("123.45").value(),
                             "1091234567850057123450000");
    // The general digit 7 sits at position 5, between bank-and-currency and the factor followed by
    // the ten-digit value.
    EXPECT_EQ(cb, "34197999900000123451091234567850057123450000");
    const std::string linha = MontarLinhaDigitavel(m, cb);
    // The free field is spread over three groups with a check digit each, then come the general
    // digit and factor plus value: 54 characters counting dots and spaces.
    EXPECT_EQ(linha, "34191.09123 34567.850051 71234.500008 7 99990000012345");
    EXPECT_EQ(linha.size(), 54u);
}

TEST(CodigoBarras, RecusaEntradasQueCorromperiamOCodigo) {
    TLbCalcDigito m;
    const Date v(2025, 1, 1);
    EXPECT_THROW(MontarCodigoBarras44(m, "3419", v, Currency(), "123"), EErroLb);
    EXPECT_THROW(MontarCodigoBarras44(m, "341", v, Currency(), std::string(25, '0')), EErroLb);
    EXPECT_THROW(ValorCodigoBarras(Currency::Parse("100000000.00").value()), EErroLb);
    EXPECT_THROW(ValorCodigoBarras(Currency::Parse("-1").value()), EErroLb);
    // The largest value fills exactly ten digits of centavos; 0.125 becomes 12 centavos.
    EXPECT_EQ(ValorCodigoBarras(Currency::Parse("99999999.99").value()), "9999999999");
    EXPECT_EQ(ValorCodigoBarras(Currency::Parse("0.125").value()), "0000000012");
    EXPECT_THROW(MontarLinhaDigitavel(m, "123"), EErroLb);
}

}  // namespace
}  // namespace lumo
