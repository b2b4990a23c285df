/*
 * Checks a bank whose printed number is twelve digits, a space and the digit, against nine
 * reference titles with different modalities. It then shows that printing the number rewrites the
 * title's portfolio to the code used for printing. The reference loop sets the modality before
 * each title. The second test reads the portfolio only after MontarCampoNossoNumero has run.
 */
#include "engine/bancos/santander/banco_santander.h"

#include <gtest/gtest.h>

#include "boleto_referencia.h"

namespace lumo {
namespace {

using teste::Esperado;

struct Caso {
    const char* modalidade;
    const char* nossoNumero;
    int vencimento;
    std::int64_t centavos;
    Esperado esperado;
};

// Beneficiary code 1234567; free field "9" + code + number and digit + "0" + modality.
constexpr Caso kCasos[] = {
    {"101",
     "1",
     20240710,
     100000,
     {"9", "000000000001 9", "03391977300001000009123456700000000000190101",
      "03399123475670000000500001901016197730000100000"}},
    {"101",
     "123456789012",
     20240713,
     101112,
     {"3", "123456789012 3", "03392977600001011129123456712345678901230101",
      "03399123475671234567989012301019297760000101112"}},
    {"102",
     "5",
     20240716,
     102223,
     {"1", "000000000005 1", "03393977900001022239123456700000000000510102",
      "03399123475670000000500005101027397790000102223"}},
    {"201",
     "98765",
     20240719,
     103338,
     {"4", "000000098765 4", "03394978200001033389123456700000009876540201",
      "03399123475670000000598765402015497820000103338"}},
    {"101",
     "1000",
     20240722,
     104446,
     {"6", "000000001000 6", "03395978500001044469123456700000000100060101",
      "03399123475670000000501000601011597850000104446"}},
    {"102",
     "77",
     20240725,
     105556,
     {"9", "000000000077 9", "03396978800001055569123456700000000007790102",
      "03399123475670000000500077901023697880000105556"}},
    {"201",
     "424242",
     20240728,
     106670,
     {"4", "000000424242 4", "03397979100001066709123456700000042424240201",
      "03399123475670000004724242402014797910000106670"}},
    {"101",
     "31337",
     20240731,
     107778,
     {"8", "000000031337 8", "03398979400001077789123456700000003133780101",
      "03399123475670000000531337801018897940000107778"}},
    {"102",
     "2",
     20240803,
     108898,
     {"7", "000000000002 7", "03399979700001088989123456700000000000270102",
      "03399123475670000000500002701027997970000108898"}},
};

class BancoSantander : public ::testing::Test {
protected:
    void SetUp() override {
        teste::FixarRelogio(b);
        b.Banco.SetTipoCobranca(cobSantander);
        b.Cedente.SetAgencia("4042");
        b.Cedente.AgenciaDigito = "8";
        b.Cedente.CodigoCedente = "1234567";
    }
    TLbBoleto b;
};

TEST_F(BancoSantander, BoletosDeReferencia) {
    teste::ConferirDigitosGerais(kCasos);
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nossoNumero);
        // Set per row before the title is made; rows 3 and 4 end their bar codes in 0102 and 0201.
        b.Cedente.Modalidade = c.modalidade;
        // The portfolio stays at 101 for every row, so only the modality changes the bar code's
        // ending.
        TLbTitulo& t = teste::NovoTitulo(b, "101", c.nossoNumero, c.vencimento, c.centavos);
        // The digit is 11 minus the remainder of weights 2..9 from the right. Number 5 gives 10
        // and digit 1, and number 1000 gives 5 and digit 6.
        teste::Conferir(b, t, c.esperado);
    }
}

// Portfolios 4, 5 and 6 come back as 102, 101 and 201, 101 stays as it is, and 7 is zero-filled to
// 007.
TEST_F(BancoSantander, NumeroImpressoDevolveACarteiraDeImpressao) {
    struct Troca {
        const char* carteira;
        const char* impressa;
    };
    constexpr Troca kTrocas[] = {
        {"4", "102"}, {"5", "101"}, {"6", "201"}, {"101", "101"}, {"7", "007"}};
    for (const Troca& tr : kTrocas) {
        SCOPED_TRACE(tr.carteira);
        TLbTitulo& t = teste::NovoTitulo(b, tr.carteira, "1", 20240710, 100);
        // Must run before Carteira() is read, since the swap happens during this call; the printed
        // number is the same for every portfolio.
        EXPECT_EQ(b.Banco.MontarCampoNossoNumero(t), "000000000001 9");
        EXPECT_EQ(t.Carteira(), tr.impressa);
    }
    // ListadeBoletos[0] here is this test's first title, the one with portfolio 4; the field
    // prints branch-digit/code.
    EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(b.ListadeBoletos[0]), "4042-8/1234567");
}

}  // namespace
}  // namespace lumo
