/*
 * Checks a bank whose titles have no separate check digit but print a two-digit pair after the
 * number. Nine reference rows alternate between the bank and the client as issuer. A further test
 * checks the printed beneficiary field with and without a branch digit.
 */
#include "engine/bancos/banrisul/banrisul.h"

#include <gtest/gtest.h>

#include "boleto_referencia.h"

namespace lumo {
namespace {

using teste::Esperado;

struct Caso {
    const char* nossoNumero;
    // Chooses ResponEmissao: the bar code's tail opens with 1 when the bank issues the title and 2
    // when the client does.
    bool bancoEmite;
    int vencimento;
    std::int64_t centavos;
    Esperado esperado;
};

// Branch 0100, beneficiary code 123456789 (the key takes its first 7 digits). Third row: over
// 21010012345670000000940 the modulus-10 digit is 5, but 5 leaves remainder 1 in modulus 11,
// so the first digit becomes 6 and the second 11 - 3 = 8.
constexpr Caso kCasos[] = {
    {"1",
     false,
     20240710,
     100002,
     {"", "00000001.83", "04191977300001000022101001234567000000014021",
      "04192101090123456700400000140210197730000100002"}},
    {"12345678",
     true,
     20240729,
     101114,
     {"", "12345678.25", "04192979200001011141101001234567123456784083",
      "04191101010123456712934567840839297920000101114"}},
    {"9",
     false,
     20240817,
     102225,
     {"", "00000009.14", "04193981100001022252101001234567000000094068",
      "04192101090123456700400000940684398110000102225"}},
    {"99999999",
     false,
     20240905,
     103333,
     {"", "99999999.88", "04194983000001033332101001234567999999994025",
      "04192101090123456799699999940259498300000103333"}},
    {"500",
     true,
     20240924,
     104449,
     {"", "00000500.91", "04195984900001044491101001234567000005004055",
      "04191101010123456700400050040559598490000104449"}},
    {"7",
     false,
     20241013,
     105556,
     {"", "00000007.52", "04196986800001055562101001234567000000074091",
      "04192101090123456700400000740910698680000105556"}},
    {"31337",
     false,
     20241101,
     106666,
     {"", "00031337.96", "04197988700001066662101001234567000313374037",
      "04192101090123456700403133740377798870000106666"}},
    {"8",
     true,
     20241120,
     107788,
     {"", "00000008.33", "04198990600001077881101001234567000000084093",
      "04191101010123456700400000840934899060000107788"}},
    {"1000",
     false,
     20241209,
     108891,
     {"", "00001000.99", "04199992500001088912101001234567000010004032",
      "04192101090123456700400100040328999250000108891"}},
};

class Banrisul : public ::testing::Test {
protected:
    void SetUp() override {
        teste::FixarRelogio(b);
        b.Banco.SetTipoCobranca(cobBanrisul);
        // Branch 100 is zero-filled to 0100 in both the bar code and the printed field.
        b.Cedente.SetAgencia("100");
        b.Cedente.CodigoCedente = "123456789";
    }
    TLbBoleto b;
};

TEST_F(Banrisul, BoletosDeReferencia) {
    teste::ConferirDigitosGerais(kCasos);
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nossoNumero);
        b.Cedente.ResponEmissao = c.bancoEmite ? tbBancoEmite : tbCliEmite;
        TLbTitulo& t = teste::NovoTitulo(b, "1", c.nossoNumero, c.vencimento, c.centavos);
        // Every row expects an empty digit. Row 1's tail is 21, branch 0100, the code's first 7
        // digits, number 00000001, 40 and the pair 21.
        teste::Conferir(b, t, c.esperado);
    }
}

TEST_F(Banrisul, CodigoDoCedenteImpresso) {
    TLbTitulo& t = teste::NovoTitulo(b, "1", "1", 20240710, 100);
    // The 9-digit code prints grouped as 6.1.2, and a branch digit, once set, is added after a
    // dash.
    EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(t), "0100/123456.7.89");
    b.Cedente.AgenciaDigito = "1";
    EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(t), "0100-1/123456.7.89");
}

}  // namespace
}  // namespace lumo
