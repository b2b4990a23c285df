/*
 * Checks a bank whose number carries the portfolio and a two-digit year against nine reference
 * titles on the fixture's one boleto. It then checks the printed beneficiary field. The digit
 * follows modulus 11 with a letter for one remainder.
 */
#include "engine/bancos/safrabradesco/banco_safra_bradesco.h"

#include <gtest/gtest.h>

#include "boleto_referencia.h"

namespace lumo {
namespace {

using teste::Esperado;

struct Caso {
    const char* carteira;
    const char* nossoNumero;
    int vencimento;
    std::int64_t centavos;
    Esperado esperado;
};

// Branch 1234-5, account 0012345-6, clock in 2024: the number is "24" + 9 digits.
constexpr Caso kCasos[] = {
    {"09",
     "1",
     20240710,
     100003,
     {"2", "09/24 000000001-2", "42291977300001000031234092400000000100123450",
      "42291234039240000000301001234507197730000100003"}},
    {"02",
     "123456789",
     20240816,
     101111,
     {"0", "02/24 123456789-0", "42292981000001011111234022412345678900123450",
      "42291234032241234567489001234502298100000101111"}},
    {"09",
     "42",
     20240922,
     102235,
     {"P", "09/24 000000042-P", "42293984700001022351234092400000004200123450",
      "42291234039240000000342001234501398470000102235"}},
    {"09",
     "8",
     20241029,
     103339,
     {"P", "09/24 000000008-P", "42294988400001033391234092400000000800123450",
      "42291234039240000000308001234502498840000103339"}},
    {"02",
     "100",
     20241205,
     104457,
     {"5", "02/24 000000100-5", "42295992100001044571234022400000010000123450",
      "42291234032240000001800001234509599210000104457"}},
    {"09",
     "7",
     20250111,
     105557,
     {"1", "09/24 000000007-1", "42296995800001055571234092400000000700123450",
      "42291234039240000000307001234504699580000105557"}},
    {"02",
     "31337",
     20250217,
     106679,
     {"6", "02/24 000031337-6", "42297999500001066791234022400003133700123450",
      "42291234032240000313737001234501799950000106679"}},
    {"09",
     "11",
     20250326,
     107778,
     {"P", "09/24 000000011-P", "42298103200001077781234092400000001100123450",
      "42291234039240000000311001234506810320000107778"}},
    {"09",
     "1000",
     20250502,
     108892,
     {"P", "09/24 000001000-P", "42299106900001088921234092400000100000123450",
      "42291234039240000010200001234509910690000108892"}},
};

class BancoSafraBradesco : public ::testing::Test {
protected:
    void SetUp() override {
        teste::FixarRelogio(b);
        b.Banco.SetTipoCobranca(cobSafraBradesco);
        b.Cedente.SetAgencia("1234");
        b.Cedente.AgenciaDigito = "5";
        b.Cedente.SetConta("12345");
        // The account is zero-filled to seven digits both in the bar code, as 0012345, and in the
        // printed field.
        b.Cedente.ContaDigito = "6";
    }
    TLbBoleto b;
};

TEST_F(BancoSafraBradesco, BoletosDeReferencia) {
    teste::ConferirDigitosGerais(kCasos);
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(std::string(c.carteira) + " " + c.nossoNumero);
        // The digit uses weights 2..7 from the right over portfolio + year + number. For
        // 0924000000001 the sum is 97, the remainder is 9 and 11 - 9 gives 2. Remainder 1 prints P
        // (row 3 sums to 111), and remainder 0 prints 0 (row 2 sums to 220).
        TLbTitulo& t = teste::NovoTitulo(b, c.carteira, c.nossoNumero, c.vencimento, c.centavos);
        // Row 1's tail is branch 1234, portfolio 09, 24000000001, account 0012345 and a closing 0.
        teste::Conferir(b, t, c.esperado);
    }
    // Branch with its digit, then the zero-filled account with its digit after a dash.
    EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(b.ListadeBoletos[0]), "1234-5/0012345-6");
}

}  // namespace
}  // namespace lumo
