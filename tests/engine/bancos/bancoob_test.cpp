/*
 * Checks a cooperative bank whose bar code carries the portfolio, cooperative, modality,
 * beneficiary code, number, digit and a three-digit instalment. Nine reference rows are checked,
 * each with its instalment set after the title is made. A final check covers the printed
 * beneficiary field.
 */
#include "engine/bancos/bancoob/bancoob.h"

#include <gtest/gtest.h>

#include "boleto_referencia.h"

namespace lumo {
namespace {

using teste::Esperado;

struct Caso {
    const char* carteira;
    const char* nossoNumero;
    int parcela;
    int vencimento;
    std::int64_t centavos;
    Esperado esperado;
};

// Cooperative 4321, beneficiary code 12345678 (7 digits and its digit 8), modality 01.
// First row: 4321 0012345678 0000001 times 319731973197319731973 sums to 195;
// 11 - 195 mod 11 = 3. An instalment of 0 is written as 001.
constexpr Caso kCasos[] = {
    {"1",
     "1",
     0,
     20240710,
     100001,
     {"3", "0000001-3", "75691977300001000011432101123456700000013001",
      "75691432120112345670700000130013197730000100001"}},
    {"1",
     "1234567",
     1,
     20240727,
     101112,
     {"5", "1234567-5", "75692979000001011121432101123456712345675001",
      "75691432120112345671523456750019297900000101112"}},
    {"3",
     "42",
     5,
     20240813,
     102229,
     {"5", "0000042-5", "75693980700001022293432101123456700000425005",
      "75693432180112345670700004250056398070000102229"}},
    {"4",
     "999",
     12,
     20240830,
     103334,
     {"0", "0000999-0", "75694982400001033344432101123456700009990012",
      "75694432160112345670700099900128498240000103334"}},
    {"1",
     "100",
     0,
     20240916,
     104455,
     {"8", "0000100-8", "75695984100001044551432101123456700001008001",
      "75691432120112345670700010080018598410000104455"}},
    {"3",
     "7",
     2,
     20241003,
     105555,
     {"7", "0000007-7", "75696985800001055553432101123456700000077002",
      "75693432180112345670700000770024698580000105555"}},
    {"1",
     "555",
     0,
     20241020,
     106668,
     {"0", "0000555-0", "75697987500001066681432101123456700005550001",
      "75691432120112345670700055500011798750000106668"}},
    {"1",
     "31",
     3,
     20241106,
     107777,
     {"4", "0000031-4", "75698989200001077771432101123456700000314003",
      "75691432120112345670700003140035898920000107777"}},
    {"4",
     "8",
     0,
     20241123,
     108889,
     {"4", "0000008-4", "75699990900001088894432101123456700000084001",
      "75694432160112345670700000840017999090000108889"}},
};

class Bancoob : public ::testing::Test {
protected:
    void SetUp() override {
        teste::FixarRelogio(b);
        b.Banco.SetTipoCobranca(cobBancoob);
        b.Cedente.SetAgencia("4321");
        b.Cedente.CodigoCedente = "12345678";
        b.Cedente.Modalidade = "01";
    }
    TLbBoleto b;
};

TEST_F(Bancoob, BoletosDeReferencia) {
    teste::ConferirDigitosGerais(kCasos);
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(std::string(c.carteira) + " " + c.nossoNumero);
        // Portfolios 3 and 4 change only the first digit of the bar code's tail.
        TLbTitulo& t = teste::NovoTitulo(b, c.carteira, c.nossoNumero, c.vencimento, c.centavos);
        // Set after the title exists and before the check; 12 is written as 012.
        t.SetParcela(c.parcela);
        // Row 1's tail is portfolio 1, cooperative 4321, modality 01, code 1234567 without its
        // digit, number 0000001, digit 3 and instalment 001.
        teste::Conferir(b, t, c.esperado);
    }
    // The 8-digit code is printed with its last digit split off after a dash.
    EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(b.ListadeBoletos[0]), "4321/1234567-8");
}

}  // namespace
}  // namespace lumo
