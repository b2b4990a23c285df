/*
 * Checks a bank whose titles use two numbering schemes, CNR and CSB, against nine reference
 * titles, and shows that the number-length limit follows the portfolio of the latest title. The
 * reference rows run in order on the fixture's single boleto. The expected output treats portfolio
 * "2" like CNR and portfolio "1" like CSB. The second test makes a CSB title and then a CNR title,
 * and reads the limit and the beneficiary field after each one.
 */
#include "engine/bancos/hsbc/banco_hsbc.h"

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

// Branch 1234, beneficiary code 1234567, account 12345-67, agreement range 98765.
// First row (CNR): the 13-digit number gives digit 9; 000000000000194 + 100724 (due date) +
// 1234567 = 1335485, remainder 1, digit 0: "940". CSB numbers print the range, the number and
// a digit with weights 2..7. The row without due date writes "0000" for day and year.
constexpr Caso kCasos[] = {
    {"CNR",
     "1",
     20240710,
     100002,
     {"940", "0000000000001-940", "39991977300001000021234567000000000000119242",
      "39991234526700000000900001192426197730000100002"}},
    {"CNR",
     "1234567890123",
     20240808,
     101114,
     {"048", "1234567890123-048", "39992980200001011141234567123456789012322142",
      "39991234526712345678190123221427298020000101114"}},
    {"2",
     "42",
     20240906,
     102229,
     {"642", "0000000000042-642", "39993983100001022291234567000000000004225042",
      "39991234526700000000900042250423398310000102229"}},
    {"CSB",
     "1",
     20241005,
     103347,
     {"948", "98765000017", "39994986000001033479876500001712341234567001",
      "39999876580000171234812345670017498600000103347"}},
    {"CSB",
     "12345",
     20241103,
     104458,
     {"547", "98765123453", "39995988900001044589876512345312341234567001",
      "39999876581234531234712345670017598890000104458"}},
    {"1",
     "777",
     20241202,
     105575,
     {"341", "98765007771", "39996991800001055759876500777112341234567001",
      "39999876580077711234312345670017699180000105575"}},
    {"CNR",
     "99",
     0,
     106675,
     {"045", "0000000000099-045", "39997000000001066751234567000000000009900002",
      "39991234526700000000900099000028700000000106675"}},
    {"2",
     "5",
     20250129,
     107786,
     {"140", "0000000000005-140", "39998997600001077861234567000000000000502952",
      "39991234526700000000900005029525899760000107786"}},
    {"CSB",
     "31",
     20250227,
     108892,
     {"045", "98765000319", "39999100500001088929876500031912341234567001",
      "39999876580003191234812345670017910050000108892"}},
};

class BancoHSBC : public ::testing::Test {
protected:
    // The agreement 98765 is the range that CSB numbers print in front of the number itself.
    void SetUp() override {
        teste::FixarRelogio(b);
        b.Banco.SetTipoCobranca(cobHSBC);
        b.Cedente.SetAgencia("1234");
        b.Cedente.CodigoCedente = "1234567";
        b.Cedente.SetConta("12345");
        b.Cedente.ContaDigito = "67";
        b.Cedente.Convenio = "98765";
    }
    TLbBoleto b;
};

TEST_F(BancoHSBC, BoletosDeReferencia) {
    teste::ConferirDigitosGerais(kCasos);
    // The last row's bar code shows factor 1005: once the due-date factor passes 9999 it starts
    // again at 1000.
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(std::string(c.carteira) + " " + c.nossoNumero);
        TLbTitulo& t = teste::NovoTitulo(b, c.carteira, c.nossoNumero, c.vencimento, c.centavos);
        // A CNR tail is code 1234567, the 13-digit number, the due date's day of year plus the
        // year's last digit, then 2. The date 20240710 is day 192, giving 1924, and 20240906 is
        // day 250, giving 2504.
        teste::Conferir(b, t, c.esperado);
    }
}

// A CSB title lowers the maximum to 5 for itself only: the CNR title after it still takes 13.
TEST_F(BancoHSBC, TamanhoMaximoSegueACarteiraDeCadaTitulo) {
    TLbTitulo& csb = teste::NovoTitulo(b, "CSB", "12345", 20240710, 100);
    EXPECT_EQ(b.Banco.TamanhoMaximoNossoNum(), 5);
    // A CSB title prints the code alone, while the CNR title below puts branch 1234 in front of
    // it.
    EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(csb), "1234567");
    TLbTitulo& cnr = teste::NovoTitulo(b, "CNR", "1234567890123", 20240710, 100);
    // The 13-digit number comes back whole, so the limit of 5 left by the CSB title did not cut
    // it.
    EXPECT_EQ(cnr.NossoNumero(), "1234567890123");
    EXPECT_EQ(b.Banco.TamanhoMaximoNossoNum(), 13);
    EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(cnr), "1234-1234567");
}

}  // namespace
}  // namespace lumo
