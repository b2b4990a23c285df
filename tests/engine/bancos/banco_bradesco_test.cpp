/*
 * Checks the bank engine chosen by cobBradesco against nine reference slips in wallets 09, 06 and
 * 19. Each title's number digit, "wallet/number-digit" text, barcode and typeable line are
 * compared through teste::Conferir. The beneficiary code is then checked as
 * branch-digit/account-digit, with the account padded to seven digits.
 */
#include "engine/bancos/bradesco/banco_bradesco.h"

#include <gtest/gtest.h>

#include "boleto_referencia.h"

namespace lumo {
namespace {

using teste::Esperado;

// The number is padded to 11 digits, so "1" prints as "00000000001".
struct Caso {
    const char* carteira;
    const char* nossoNumero;
    int vencimento;
    std::int64_t centavos;
    Esperado esperado;
};

// Branch 1234-5, account 0012345-6. Remainder 1 prints "P", remainder 0 prints "0".
constexpr Caso kCasos[] = {
    {"09",
     "1",
     20240710,
     100001,
     {"1", "09/00000000001-1", "23791977300001000011234090000000000100123450",
      "23791234059000000000101001234507197730000100001"}},
    {"06",
     "12345678901",
     20240721,
     101114,
     {"P", "06/12345678901-P", "23792978400001011141234061234567890100123450",
      "23791234056123456789101001234507297840000101114"}},
    {"19",
     "555",
     20240801,
     102235,
     {"0", "19/00000000555-0", "23793979500001022351234190000000055500123450",
      "23791234139000000005055001234503397950000102235"}},
    {"09",
     "2",
     20240812,
     103335,
     {"P", "09/00000000002-P", "23794980600001033351234090000000000200123450",
      "23791234059000000000102001234505498060000103335"}},
    {"09",
     "7",
     20240823,
     104456,
     {"0", "09/00000000007-0", "23795981700001044561234090000000000700123450",
      "23791234059000000000107001234504598170000104456"}},
    {"06",
     "100",
     20240903,
     105569,
     {"9", "06/00000000100-9", "23796982800001055691234060000000010000123450",
      "23791234056000000001200001234509698280000105569"}},
    {"19",
     "987654",
     20240914,
     106677,
     {"6", "19/00000987654-6", "23797983900001066771234190000098765400123450",
      "23791234139000009876554001234506798390000106677"}},
    {"09",
     "12",
     20240925,
     107787,
     {"7", "09/00000000012-7", "23798985000001077871234090000000001200123450",
      "23791234059000000000112001234504898500000107787"}},
    {"09",
     "8",
     20241006,
     108896,
     {"9", "09/00000000008-9", "23799986100001088961234090000000000800123450",
      "23791234059000000000108001234502998610000108896"}},
};

// In the barcode's free field, the branch 1234 and account 0012345 appear without their digits.
// For the first case this reads "1234", "09", "00000000001", "0012345", "0".
class BancoBradesco : public ::testing::Test {
protected:
    void SetUp() override {
        teste::FixarRelogio(b);
        b.Banco.SetTipoCobranca(cobBradesco);
        b.Cedente.SetAgencia("1234");
        b.Cedente.AgenciaDigito = "5";
        b.Cedente.SetConta("12345");
        b.Cedente.ContaDigito = "6";
    }
    TLbBoleto b;
};

TEST_F(BancoBradesco, BoletosDeReferencia) {
    teste::ConferirDigitosGerais(kCasos);
    for (const Caso& c : kCasos) {
        // The trace labels any failure with its wallet and number.
        SCOPED_TRACE(std::string(c.carteira) + " " + c.nossoNumero);
        TLbTitulo& t = teste::NovoTitulo(b, c.carteira, c.nossoNumero, c.vencimento, c.centavos);
        teste::Conferir(b, t, c.esperado);
    }
    // Here the branch digit 5 and account digit 6 do appear, unlike in the barcode.
    EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(b.ListadeBoletos[0]), "1234-5/0012345-6");
}

}  // namespace
}  // namespace lumo
