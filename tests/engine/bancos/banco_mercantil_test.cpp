/*
 * Checks a bank whose printed number is modality, portfolio, a six-digit number and a digit,
 * against nine reference titles that vary the modality, the beneficiary code and whether a
 * discount applies. The loop rewrites b.Cedente before each title is made. The final check shows
 * that the printed beneficiary field reads the beneficiary as the loop left it.
 */
#include "engine/bancos/mercantil/banco_mercantil.h"

#include <gtest/gtest.h>

#include "boleto_referencia.h"

namespace lumo {
namespace {

using teste::Esperado;

// desconto marks the rows that get a 5.00 discount on the title before it is checked.
struct Caso {
    const char* modalidade;
    const char* carteira;
    const char* nossoNumero;
    const char* codigoCedente;
    bool desconto;
    int vencimento;
    std::int64_t centavos;
    Esperado esperado;
};

// Branch 1234-5. A modality that is not exactly two characters counts as "22"; the beneficiary
// code is filled with zeros on the right to 9; the last digit says whether a discount applies.
constexpr Caso kCasos[] = {
    {"",
     "06",
     "1",
     "123456789",
     false,
     20240710,
     100001,
     {"0", "22060000010", "38991977300001000011234220600000101234567890",
      "38991234202060000010112345678903197730000100001"}},
    {"23",
     "06",
     "123456",
     "123456789",
     true,
     20240723,
     101115,
     {"0", "23061234560", "38992978600001011151234230612345601234567892",
      "38991234203061234560012345678929297860000101115"}},
    {"1",
     "08",
     "4242",
     "12345",
     false,
     20240805,
     102227,
     {"8", "22080042428", "38993979900001022271234220800424281234500000",
      "38991234202080042428312345000009397990000102227"}},
    {"",
     "06",
     "99",
     "123456789",
     true,
     20240818,
     103348,
     {"1", "22060000991", "38994981200001033481234220600009911234567892",
      "38991234202060000991212345678929498120000103348"}},
    {"45",
     "08",
     "100",
     "987",
     false,
     20240831,
     104458,
     {"3", "45080001003", "38995982500001044581234450800010039870000000",
      "38991234465080001003098700000007598250000104458"}},
    {"",
     "06",
     "7",
     "123456789",
     false,
     20240913,
     105555,
     {"0", "22060000070", "38996983800001055551234220600000701234567890",
      "38991234202060000070512345678903698380000105555"}},
    {"23",
     "06",
     "31",
     "123456789",
     false,
     20240926,
     106666,
     {"0", "23060000310", "38997985100001066661234230600003101234567890",
      "38991234203060000310412345678903798510000106666"}},
    {"",
     "08",
     "555555",
     "123456789",
     true,
     20241009,
     107787,
     {"5", "22085555555", "38998986400001077871234220855555551234567892",
      "38991234202085555555112345678929898640000107787"}},
    {"",
     "06",
     "8",
     "1",
     false,
     20241022,
     108891,
     {"8", "22060000088", "38999987700001088911234220600000881000000000",
      "38991234202060000088710000000009998770000108891"}},
};

class BancoMercantil : public ::testing::Test {
protected:
    void SetUp() override {
        teste::FixarRelogio(b);
        b.Banco.SetTipoCobranca(cobBancoMercantil);
        b.Cedente.SetAgencia("1234");
        b.Cedente.AgenciaDigito = "5";
    }
    TLbBoleto b;
};

TEST_F(BancoMercantil, BoletosDeReferencia) {
    teste::ConferirDigitosGerais(kCasos);
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(std::string(c.modalidade) + " " + c.carteira + " " + c.nossoNumero);
        // Set before the title is made: an empty or one-character modality prints as 22, while 23
        // and 45 are kept.
        b.Cedente.Modalidade = c.modalidade;
        b.Cedente.CodigoCedente = c.codigoCedente;
        TLbTitulo& t = teste::NovoTitulo(b, c.carteira, c.nossoNumero, c.vencimento, c.centavos);
        // With this discount the bar code's final digit becomes 2 instead of 0.
        if (c.desconto) t.ValorDesconto = Currency::FromCentavos(500);
        // Row 1's 25-digit tail is branch 1234, the printed number 22060000010, code 123456789 and
        // the discount flag 0. Row 3's code 12345 becomes 123450000.
        teste::Conferir(b, t, c.esperado);
    }
    // The last row set the code to 1, so the expected 1234-5/1 shows that this field uses the
    // current beneficiary and not the values in force when the first title was made.
    EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(b.ListadeBoletos[0]), "1234-5/1");
}

}  // namespace
}  // namespace lumo
