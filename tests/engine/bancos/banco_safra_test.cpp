/*
 * Checks a bank that uses one portfolio, 02, against nine reference titles, varying only the
 * number, the due date and the value. It then checks the printed beneficiary field, which is built
 * from the end of the branch and from the account.
 */
#include "engine/bancos/safra/banco_safra.h"

#include <gtest/gtest.h>

#include "boleto_referencia.h"

namespace lumo {
namespace {

using teste::Esperado;

struct Caso {
    const char* nossoNumero;
    int vencimento;
    std::int64_t centavos;
    Esperado esperado;
};

// Branch 12345-6 (the free field takes its last 4 digits), account 12345678-9. The number
// prints without its digit; remainder 0 gives digit 1 and remainder 1 digit 0.
constexpr Caso kCasos[] = {
    {"1",
     20240710,
     100003,
     {"9", "000000001", "42291977300001000037234561234567890000000012",
      "42297234596123456789100000000125197730000100003"}},
    {"123456789",
     20240810,
     101118,
     {"7", "123456789", "42292980400001011187234561234567891234567892",
      "42297234596123456789112345678929298040000101118"}},
    {"14",
     20240910,
     102228,
     {"1", "000000014", "42293983500001022287234561234567890000000142",
      "42297234596123456789100000001420398350000102228"}},
    {"6",
     20241011,
     103339,
     {"0", "000000006", "42294986600001033397234561234567890000000062",
      "42297234596123456789100000000620498660000103339"}},
    {"100",
     20241111,
     104444,
     {"7", "000000100", "42295989700001044447234561234567890000001002",
      "42297234596123456789100000010025598970000104444"}},
    {"7",
     20241212,
     105557,
     {"8", "000000007", "42296992800001055577234561234567890000000072",
      "42297234596123456789100000000729699280000105557"}},
    {"31337",
     20250112,
     106669,
     {"8", "000031337", "42297995900001066697234561234567890000313372",
      "42297234596123456789100003133725799590000106669"}},
    {"8",
     20250212,
     107788,
     {"6", "000000008", "42298999000001077887234561234567890000000082",
      "42297234596123456789100000000828899900000107788"}},
    {"1000",
     20250315,
     108891,
     {"6", "000001000", "42299102100001088917234561234567890000010002",
      "42297234596123456789100000100024910210000108891"}},
};

class BancoSafra : public ::testing::Test {
protected:
    void SetUp() override {
        teste::FixarRelogio(b);
        b.Banco.SetTipoCobranca(cobBancoSafra);
        b.Cedente.SetAgencia("12345");
        b.Cedente.AgenciaDigito = "6";
        b.Cedente.SetConta("12345678");
        b.Cedente.ContaDigito = "9";
    }
    TLbBoleto b;
};

TEST_F(BancoSafra, BoletosDeReferencia) {
    teste::ConferirDigitosGerais(kCasos);
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nossoNumero);
        // The portfolio is fixed at 02 for every row.
        TLbTitulo& t = teste::NovoTitulo(b, "02", c.nossoNumero, c.vencimento, c.centavos);
        // The digit uses weights 2..9 from the right over the 9-digit number. For 000000001 that
        // is 1*2 = 2, and 11 - 2 gives 9. For 123456789 the sum is 202, the remainder is 4 and the
        // digit is 7.
        teste::Conferir(b, t, c.esperado);
    }
    // The branch's last four digits with its digit (23456), then the account with its digit
    // (123456789), with no dash between them.
    EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(b.ListadeBoletos[0]), "23456 / 123456789");
}

}  // namespace
}  // namespace lumo
