/*
 * Checks the cobCaixaEconomica layout against slips worked out by hand. SetUp fixes the clock,
 * selects the layout and gives the beneficiary branch 1234 and code 123456. Each row of kCasos
 * then adds a title to the same TLbBoleto and sets who issues it. teste::Conferir compares the
 * digit, printed number, barcode and typed line with the row. The table must also cover the
 * general check digits 1 to 9, and a second test checks the printed beneficiary field.
 */
#include "engine/bancos/caixa/caixa_economica.h"

#include <gtest/gtest.h>

#include "boleto_referencia.h"

namespace lumo {
namespace {

using teste::Esperado;

// One reference slip: portfolio, issuer, number, due date as yyyymmdd, amount in centavos, and the
// four expected outputs.
struct Caso {
    const char* carteira;
    // Becomes tceBanco or tceCedente before Conferir. In the rows the printed number starts with
    // the portfolio digit (1 for RG, 2 for SR), then 1 when the bank issues or 4 otherwise, then
    // the number zero-filled to 15. For example, SR, false, 12345 prints as 24000000000012345-9.
    bool bancoEmite;
    const char* nossoNumero;
    int vencimento;
    std::int64_t centavos;
    Esperado esperado;
};

// Beneficiary code 123456, whose digit is 0 (weights 9..2 from the right: 154 mod 11 = 0).
// Second row: the number 11 123456789012345 enters the free field as 123456 0, then 123, 1,
// 456, 1, 789012345, then the digit 8 over those 24.
constexpr Caso kCasos[] = {
    {"RG",
     false,
     "1",
     20240710,
     100002,
     {"4", "14000000000000001-4", "10491977300001000021234560000100040000000013",
      "10491234566000010004400000000133197730000100002"}},
    {"RG",
     true,
     "123456789012345",
     20240715,
     101112,
     {"2", "11123456789012345-2", "10492977800001011121234560123145617890123458",
      "10491234566012314561178901234589297780000101112"}},
    {"SR",
     false,
     "12345",
     20240720,
     102235,
     {"9", "24000000000012345-9", "10493978300001022351234560000200040000123453",
      "10491234566000020004200001234533397830000102235"}},
    {"SR",
     true,
     "999",
     20240725,
     103338,
     {"5", "21000000000000999-5", "10494978800001033381234560000200010000009993",
      "10491234566000020001800000099937497880000103338"}},
    {"RG",
     false,
     "500000000000001",
     20240730,
     104444,
     {"8", "14500000000000001-8", "10495979300001044441234560500100040000000014",
      "10491234566050010004900000000141597930000104444"}},
    {"SR",
     false,
     "7",
     20240804,
     105566,
     {"1", "24000000000000007-1", "10496979800001055661234560000200040000000076",
      "10491234566000020004200000000760697980000105566"}},
    {"RG",
     true,
     "42",
     20240809,
     106677,
     {"6", "11000000000000042-6", "10497980300001066771234560000100010000000429",
      "10491234566000010001000000004291798030000106677"}},
    {"SR",
     true,
     "100200300",
     20240814,
     107778,
     {"3", "21000000100200300-3", "10498980800001077781234560000200011002003001",
      "10491234566000020001810020030010898080000107778"}},
    {"RG",
     false,
     "8",
     20240819,
     108888,
     {"1", "14000000000000008-1", "10499981300001088881234560000100040000000080",
      "10491234566000010004400000000802998130000108888"}},
};

class CaixaEconomica : public ::testing::Test {
protected:
    void SetUp() override {
        teste::FixarRelogio(b);
        b.Banco.SetTipoCobranca(cobCaixaEconomica);
        b.Cedente.SetAgencia("1234");
        b.Cedente.CodigoCedente = "123456";
    }
    TLbBoleto b;
};

TEST_F(CaixaEconomica, BoletosDeReferencia) {
    // The rows are ordered so that barcode position 5 runs 1 through 9, one row each.
    teste::ConferirDigitosGerais(kCasos);
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(std::string(c.carteira) + " " + c.nossoNumero);
        TLbTitulo& t = teste::NovoTitulo(b, c.carteira, c.nossoNumero, c.vencimento, c.centavos);
        // Set after NovoTitulo and before Conferir, because every expected output depends on it.
        t.CarteiraEnvio = c.bancoEmite ? tceBanco : tceCedente;
        teste::Conferir(b, t, c.esperado);
    }
}

// The expected text is the agency, a slash, the beneficiary code and the digit 0 that is worked
// out above the table.
TEST_F(CaixaEconomica, CodigoDoCedenteImpresso) {
    TLbTitulo& t = teste::NovoTitulo(b, "RG", "1", 20240710, 100);
    EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(t), "1234/123456-0");
}

}  // namespace
}  // namespace lumo
