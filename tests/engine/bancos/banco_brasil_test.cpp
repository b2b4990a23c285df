/*
 * Checks the boleto engine's setup for one bank against nine reference titles, a table of
 * number-length rules and the printed beneficiary and portfolio fields. gtest builds a fresh
 * fixture for each test, so every test starts from the same branch and account. In the reference
 * loop the agreement on b.Cedente is replaced before each title is made, and every row then runs
 * on that same boleto. The rule test calls CalcularTamMaximoNossoNumero directly without creating
 * any title.
 */
#include "engine/bancos/bancobrasil/banco_brasil.h"

#include <gtest/gtest.h>

#include "boleto_referencia.h"
#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

using teste::Esperado;

// One reference title: the agreement and portfolio as text, the number before padding, the due
// date as a YYYYMMDD integer and the value in cents (100001 is 1000.01), plus the expected digit,
// printed number, 44-digit bar code and 47-digit typed line.
struct Caso {
    const char* convenio;
    const char* carteira;
    const char* nossoNumero;
    int vencimento;
    std::int64_t centavos;
    Esperado esperado;
};

// Branch 1234-5, account 123456-7. Agreements of up to 4 digits compose agreement (4) + number
// (7), of 5 and 6 digits agreement (6) + number (5); 7-digit agreements and the 17-digit number
// of portfolios 16/18 print without the digit. "X" is remainder 10 (weights 9..2 from the
// right over 01230000014: 4*9 + 1*8 + 3*2 + 2*9 + 1*8 = 76, 76 mod 11 = 10).
constexpr Caso kCasos[] = {
    {"1234",
     "18",
     "1234567",
     20240710,
     100001,
     {"1", "12341234567-1", "00191977300001000011234123456712340012345618",
      "00191234132345671234000123456188197730000100001"}},
    {"123",
     "17",
     "14",
     20240711,
     101125,
     {"X", "01230000014-X", "00192977400001011250123000001412340012345617",
      "00190123010000141234500123456170297740000101125"}},
    {"12345",
     "18",
     "12345",
     20240712,
     102222,
     {"3", "01234512345-3", "00193977500001022220123451234512340012345618",
      "00190123435123451234400123456188397750000102222"}},
    {"123456",
     "18",
     "54321",
     20240713,
     103333,
     {"5", "12345654321-5", "00194977600001033331234565432112340012345618",
      "00191234546543211234300123456188497760000103333"}},
    {"123456",
     "11",
     "12345678901",
     20240714,
     104447,
     {"X", "12345678901-X", "00195977700001044471234567890112340012345611",
      "00191234546789011234400123456113597770000104447"}},
    {"123456",
     "16",
     "12345678901234567",
     20240715,
     105565,
     {"5", "12345678901234567", "00196977800001055651234561234567890123456721",
      "00191234546123456789101234567210697780000105565"}},
    {"1234567",
     "18",
     "1234567890",
     20240716,
     106668,
     {"5", "12345671234567890", "00197977900001066680000001234567123456789018",
      "00190000090123456712934567890180797790000106668"}},
    {"1234567",
     "17",
     "42",
     20240717,
     107786,
     {"0", "12345670000000042", "00198978000001077860000001234567000000004217",
      "00190000090123456700400000042176897800000107786"}},
    {"1234567",
     "18",
     "12345678901234567",
     20240718,
     108896,
     {"5", "12345678901234567", "00199978100001088960000001234567890123456718",
      "00190000090123456789701234567186997810000108896"}},
};

// Holds the single boleto that every test builds on; the agreement is left unset here because it
// changes from row to row.
class BancoBrasil : public ::testing::Test {
protected:
    void SetUp() override {
        teste::FixarRelogio(b);
        b.Banco.SetTipoCobranca(cobBancoDoBrasil);
        b.Cedente.SetAgencia("1234");
        b.Cedente.AgenciaDigito = "5";
        b.Cedente.SetConta("123456");
        b.Cedente.ContaDigito = "7";
    }
    TLbBoleto b;
};

// Agreements of 4, 3, 5, 6 and 7 digits each appear here, so each composition branch named in the
// comment above is reached at least once.
TEST_F(BancoBrasil, BoletosDeReferencia) {
    teste::ConferirDigitosGerais(kCasos);
    for (const Caso& c : kCasos) {
        // The nine rows share one loop, so the trace tags any failure with its agreement,
        // portfolio and number.
        SCOPED_TRACE(std::string(c.convenio) + " " + c.carteira + " " + c.nossoNumero);
        b.Cedente.Convenio = c.convenio;
        TLbTitulo& t = teste::NovoTitulo(b, c.carteira, c.nossoNumero, c.vencimento, c.centavos);
        // In row 7 the bar code's 25-digit tail is 000000 + 12345671234567890 + 18, the agreement
        // and number followed by the portfolio; for the 4-digit agreement it is 12341234567 +
        // branch 1234 + account 00123456 + 18.
        teste::Conferir(b, t, c.esperado);
    }
}

// The limit depends on the agreement length, the portfolio and, for some pairs, the number passed:
// with a 6-digit agreement and an 11-digit number, portfolio 18 allows 17 while portfolio 11 stays
// at 11.
TEST_F(BancoBrasil, TamanhoMaximoPeloConvenioECarteira) {
    struct Regra {
        const char* convenio;
        const char* carteira;
        const char* numero;
        int maximo;
    };
    constexpr Regra kRegras[] = {
        {"1234", "18", "", 7},
        {"12345", "11", "", 5},
        {"123456", "12", "", 5},
        {"123456", "11", "", 11},
        {"123456", "18", "12345678901", 17},
        {"123456", "11", "12345678901", 11},
        {"1234567", "18", "12345678901", 17},
        {"1234567", "17", "12345678901", 10},
        {"12345678", "18", "", 10},
    };
    for (const Regra& r : kRegras) {
        SCOPED_TRACE(std::string(r.convenio) + " " + r.carteira + " " + r.numero);
        // The argument order is portfolio, number, agreement, which differs from the order of the
        // table's columns.
        EXPECT_EQ(b.Banco.CalcularTamMaximoNossoNumero(r.carteira, r.numero, r.convenio), r.maximo);
    }
}

TEST_F(BancoBrasil, CamposImpressosDoCedenteEDaCarteira) {
    b.Cedente.Convenio = "1234567";
    b.Cedente.SetConta("0012345");
    TLbTitulo& t = teste::NovoTitulo(b, "18", "1", 20240710, 100);
    // The account prints without its leading zeros.
    EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(t), "1234-5/12345-7");
    EXPECT_EQ(b.Banco.MontarCampoCarteira(t), "18");
    // The modality is set after the title already exists and still appears, so MontarCampoCarteira
    // reads the beneficiary at each call.
    b.Cedente.Modalidade = "019";
    EXPECT_EQ(b.Banco.MontarCampoCarteira(t), "18/019");
}

}  // namespace
}  // namespace lumo
