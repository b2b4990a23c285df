/*
 * Checks the bank engine chosen by cobBanestes against nine reference slips. Each case sets the
 * beneficiary modality, builds a title in wallet "01", and has teste::Conferir compare the
 * number's digits, the formatted number, the barcode and the typeable line. The same loop checks
 * that the key the bank object returns is the barcode's last 25 characters. After the loop, the
 * beneficiary code of the first title is checked.
 */
#include "engine/bancos/banestes/banco_banestes.h"

#include <gtest/gtest.h>

#include "boleto_referencia.h"

namespace lumo {
namespace {

using teste::Esperado;

// The due date is an int in yyyymmdd form and the amount is in centavos.
struct Caso {
    const char* nossoNumero;
    const char* modalidade;
    int vencimento;
    std::int64_t centavos;
    Esperado esperado;
};

// Branch 123, account 00012345678. The free field is the key: number, account, modality ("4"
// when empty), "021" and two digits. Fourth row: after 00000004000123456784021 the first
// digit 0 leaves remainder 1 (weights 7..2 from the left), so it becomes 1 and the second 11 - 3.
constexpr Caso kCasos[] = {
    {"1",
     "",
     20240710,
     100002,
     {"91", "00000001-91", "02191977300001000020000000100012345678402130",
      "02190000070010001234356784021307197730000100002"}},
    {"12345678",
     "2",
     20240802,
     101116,
     {"90", "12345678-90", "02192979600001011161234567800012345678202120",
      "02191234526780001234556782021200297960000101116"}},
    {"4242",
     "",
     20240825,
     102223,
     {"00", "00004242-00", "02193981900001022230000424200012345678402143",
      "02190000492420001234256784021430398190000102223"}},
    {"4",
     "",
     20240917,
     103333,
     {"34", "00000004-34", "02194984200001033330000000400012345678402118",
      "02190000070040001234056784021182498420000103333"}},
    {"100",
     "3",
     20241010,
     104445,
     {"73", "00000100-73", "02195986500001044450000010000012345678302148",
      "02190000071000001234356783021480598650000104445"}},
    {"7",
     "",
     20241102,
     105566,
     {"87", "00000007-87", "02196988800001055660000000700012345678402170",
      "02190000070070001234756784021703698880000105566"}},
    {"31337",
     "2",
     20241125,
     106678,
     {"88", "00031337-88", "02197991100001066780003133700012345678202157",
      "02190003123370001234856782021572799110000106678"}},
    {"8",
     "",
     20241218,
     107785,
     {"68", "00000008-68", "02198993400001077850000000800012345678402167",
      "02190000070080001234656784021679899340000107785"}},
    {"1000",
     "",
     20250110,
     108892,
     {"64", "00001000-64", "02199995700001088920000100000012345678402125",
      "02190000150000001234456784021257999570000108892"}},
};

// The fixture fixes the clock and sets branch 123 and account 12345678. The key and the
// beneficiary code show this account padded to 11 digits.
class BancoBanestes : public ::testing::Test {
protected:
    void SetUp() override {
        teste::FixarRelogio(b);
        b.Banco.SetTipoCobranca(cobBanestes);
        b.Cedente.SetAgencia("123");
        b.Cedente.SetConta("12345678");
    }
    TLbBoleto b;
};

TEST_F(BancoBanestes, BoletosDeReferencia) {
    teste::ConferirDigitosGerais(kCasos);
    // The cast to a reference throws std::bad_cast if the selected bank object is another class.
    auto& banco = dynamic_cast<TLbBancoBanestes&>(b.Banco.BancoClass());
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nossoNumero);
        // The modality must be set before the title is built, since the key takes it in.
        b.Cedente.Modalidade = c.modalidade;
        TLbTitulo& t = teste::NovoTitulo(b, "01", c.nossoNumero, c.vencimento, c.centavos);
        teste::Conferir(b, t, c.esperado);
        // The slip prints the key of the barcode just built.
        EXPECT_EQ(banco.ChaveASBACE(), std::string(c.esperado.barras).substr(19));
    }
    // The first case's title is index 0, and branch "123" stays unpadded while the account takes
    // 11 digits.
    EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(b.ListadeBoletos[0]), "123/00012345678");
}

}  // namespace
}  // namespace lumo
