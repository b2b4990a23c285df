/*
 * Checks the cobCaixaSicob layout against hand-worked slips, using branch 1234 and beneficiary
 * code 87000000123. The agreement and portfolio type live on the shared beneficiary, not the
 * title, so each row sets them before adding its title. The rows cover both barcode forms: a
 * 10-digit printed number followed by branch and code, and the 15-character electronic form under
 * an agreement starting with 870. Further tests check the maximum number length per portfolio and
 * the printed beneficiary field.
 */
#include "engine/bancos/caixasicob/caixa_sicob.h"

#include <gtest/gtest.h>

#include "boleto_referencia.h"

namespace lumo {
namespace {

using teste::Esperado;

struct Caso {
    const char* carteira;
    const char* convenio;
    // Maps to tctEletronica or tctSimples. Only rows that are both electronic and under an 870
    // agreement get the 15-character form; row 55 has the agreement but not the electronic flag,
    // and keeps the short form.
    bool eletronica;
    // When printed, SR is 82 plus the number zero-filled to 8, CS is the bare 10 digits, CR and SI
    // start with 9, and the electronic 870 form is 8 plus 14 digits. For example, SR 55 prints as
    // 8200000055-2.
    const char* nossoNumero;
    int vencimento;
    std::int64_t centavos;
    Esperado esperado;
};

// Branch 01234, beneficiary code 87000000123. The 15-character number of an electronic
// portfolio under an agreement starting with 870 moves to the end of the free field:
// 00123 (last 5 of the code) + 1234 + "87" + its last 14 digits. A short "SR" number is
// zero-filled to 8 digits (row 4242), so the barcode keeps 44 digits.
constexpr Caso kCasos[] = {
    {"SR",
     "",
     false,
     "12345678",
     20240710,
     100000,
     {"3", "8212345678-3", "10491977300001000008212345678123487000000123",
      "10498212324567812348570000001233197730000100000"}},
    {"SR",
     "870123",
     true,
     "12345678901234",
     20240717,
     101117,
     {"2", "812345678901234-2", "10492978000001011170012312348712345678901234",
      "10490012311234871234556789012343297800000101117"}},
    {"CS",
     "",
     false,
     "1234567890",
     20240724,
     102228,
     {"0", "1234567890-0", "10493978700001022281234567890123487000000123",
      "10491234566789012348170000001233397870000102228"}},
    {"CR",
     "",
     false,
     "123",
     20240731,
     103338,
     {"1", "9000000123-1", "10494979400001033389000000123123487000000123",
      "10499000020012312348170000001233497940000103338"}},
    {"SR",
     "870123",
     false,
     "55",
     20240807,
     104456,
     {"2", "8200000055-2", "10495980100001044568200000055123487000000123",
      "10498200020005512348370000001233598010000104456"}},
    {"SI",
     "",
     false,
     "987654321",
     20240814,
     105558,
     {"1", "9987654321-1", "10496980800001055589987654321123487000000123",
      "10499987665432112348870000001233698080000105558"}},
    {"SR",
     "",
     false,
     "4242",
     20240821,
     106670,
     {"5", "8200004242-5", "10497981500001066708200004242123487000000123",
      "10498200020424212348970000001233798150000106670"}},
    {"SR",
     "870999",
     true,
     "7",
     20240828,
     107781,
     {"0", "800000000000007-0", "10498982200001077810012312348700000000000007",
      "10490012311234870000100000000075898220000107781"}},
    {"CR",
     "",
     false,
     "1000000000",
     20240904,
     108892,
     {"6", "9000000000-6", "10499982900001088929000000000123487000000123",
      "10499000020000012348970000001233998290000108892"}},
};

class CaixaSicob : public ::testing::Test {
protected:
    void SetUp() override {
        teste::FixarRelogio(b);
        b.Banco.SetTipoCobranca(cobCaixaSicob);
        b.Cedente.SetAgencia("1234");
        b.Cedente.CodigoCedente = "87000000123";
    }
    TLbBoleto b;
};

TEST_F(CaixaSicob, BoletosDeReferencia) {
    teste::ConferirDigitosGerais(kCasos);
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(std::string(c.carteira) + " " + c.convenio + " " + c.nossoNumero);
        // Every row sets both fields, so no row inherits the previous row's agreement or portfolio
        // type.
        b.Cedente.Convenio = c.convenio;
        b.Cedente.TipoCarteira = c.eletronica ? tctEletronica : tctSimples;
        TLbTitulo& t = teste::NovoTitulo(b, c.carteira, c.nossoNumero, c.vencimento, c.centavos);
        teste::Conferir(b, t, c.esperado);
    }
}

TEST_F(CaixaSicob, TamanhoMaximoPelaCarteira) {
    // SR under an agreement starting with 870 gives 15 and CR gives 10, matching the table rows.
    // In the two other calls the expected maximum equals the length of the number passed.
    EXPECT_EQ(b.Banco.CalcularTamMaximoNossoNumero("SR", "1", "870123"), 15);
    EXPECT_EQ(b.Banco.CalcularTamMaximoNossoNumero("SR", "1234", "123"), 4);
    EXPECT_EQ(b.Banco.CalcularTamMaximoNossoNumero("CR", "1", ""), 10);
    EXPECT_EQ(b.Banco.CalcularTamMaximoNossoNumero("CS", "1234567", ""), 7);
    // A return reader asks with no portfolio and no number.
    EXPECT_EQ(b.Banco.CalcularTamMaximoNossoNumero("", "", ""), 0);
}

// In the expected text the code splits into 870 and 00000123. The weighted sum of the digits is
// 129, which leaves 8 mod 11, and 11 minus 8 gives the final 3.
TEST_F(CaixaSicob, CodigoDoCedenteImpresso) {
    TLbTitulo& t = teste::NovoTitulo(b, "CS", "1", 20240710, 100);
    // Digit over 1234 87000000123, weights 2..9.
    EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(t), "1234.870.00000123-3");
}

}  // namespace
}  // namespace lumo
