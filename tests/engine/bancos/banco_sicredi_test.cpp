/*
 * Checks a bank whose number joins the document's year, a generation code and five digits, against
 * nine reference titles. It then checks its letter and number codes for discount types and the
 * naming of remittance files. The remittance test works in a fresh directory under the build tree.
 * It asks for names one at a time until the daily limit throws EErroLb, then moves the clock to
 * another day and finally sets an explicit name.
 */
#include "engine/bancos/sicredi/banco_sicredi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "boleto_referencia.h"
#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

using teste::Esperado;

// dataDocumento is a YYYYMMDD issue date; its year, not the due date's, opens the number.
struct Caso {
    const char* codigoGeracao;
    const char* nossoNumero;
    const char* modalidade;
    int dataDocumento;
    int vencimento;
    std::int64_t centavos;
    Esperado esperado;
};

// Branch 0100, branch digit 07, beneficiary code 12345. The number is the issue year, the
// generation code and the last 5 digits; the free field closes with "10" and its own digit.
constexpr Caso kCasos[] = {
    {"2",
     "1",
     "",
     20240301,
     20240710,
     100000,
     {"8", "24/200001-8", "74891977300001000001124200001801000712345106",
      "74891124200000180100007123451069197730000100000"}},
    {"3",
     "12345",
     "3",
     20240301,
     20240712,
     101114,
     {"8", "24/312345-8", "74892977500001011143124312345801000712345109",
      "74893124341234580100007123451093297750000101114"}},
    {"9",
     "99999",
     "1",
     20231231,
     20240714,
     102227,
     {"9", "23/999999-9", "74893977700001022271123999999901000712345108",
      "74891123969999990100407123451085397770000102227"}},
    {"2",
     "500",
     "",
     20240102,
     20240716,
     103333,
     {"1", "24/200500-1", "74894977900001033331124200500101000712345109",
      "74891124200050010100107123451093497790000103333"}},
    {"4",
     "1234",
     "",
     20240301,
     20240718,
     104449,
     {"0", "24/401234-0", "74895978100001044491124401234001000712345105",
      "74891124460123400100407123451051597810000104449"}},
    {"5",
     "42",
     "3",
     20250101,
     20240720,
     105568,
     {"9", "25/500042-9", "74896978300001055683125500042901000712345104",
      "74893125580004290100907123451044697830000105568"}},
    {"2",
     "7",
     "",
     20240301,
     20240722,
     106676,
     {"7", "24/200007-7", "74897978500001066761124200007701000712345109",
      "74891124200000770100607123451093797850000106676"}},
    {"8",
     "3",
     "",
     20240301,
     20240724,
     107785,
     {"6", "24/800003-6", "74898978700001077851124800003601000712345107",
      "74891124870000360100207123451077897870000107785"}},
    {"2",
     "77777",
     "",
     20240301,
     20240726,
     108898,
     {"2", "24/277777-2", "74899978900001088981124277777201000712345106",
      "74891124207777720100307123451069997890000108898"}},
};

class BancoSicredi : public ::testing::Test {
protected:
    void SetUp() override {
        teste::FixarRelogio(b);
        b.Banco.SetTipoCobranca(cobSicred);
        b.Cedente.SetAgencia("0100");
        b.Cedente.AgenciaDigito = "07";
        b.Cedente.CodigoCedente = "12345";
    }
    TLbBoleto b;
};

TEST_F(BancoSicredi, BoletosDeReferencia) {
    teste::ConferirDigitosGerais(kCasos);
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(std::string(c.codigoGeracao) + " " + c.nossoNumero);
        // The modality is the first digit of the free field, 1 when empty: rows 1 and 2 begin 11
        // and 31, and after that come the 9-digit number, branch 0100, digit 07 and code 12345.
        b.Cedente.Modalidade = c.modalidade;
        TLbTitulo& t = teste::NovoTitulo(b, "1", c.nossoNumero, c.vencimento, c.centavos);
        t.SetCodigoGeracao(c.codigoGeracao);
        // Row 3's issue date 20231231 gives 23/ even though the title falls due in 2024, and row
        // 6's 20250101 gives 25/.
        t.DataDocumento = teste::Dia(c.dataDocumento);
        teste::Conferir(b, t, c.esperado);
    }
    // Branch, branch digit and code joined by dots; the loop never changes these three fields.
    EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(b.ListadeBoletos[0]), "0100.07.12345");
}

TEST_F(BancoSicredi, TipoDeDescontoPorLetraNoCnab400) {
    TLbBancoClass& banco = b.Banco.BancoClass();
    // Fixed value maps to A, and both percentage types map to B.
    EXPECT_EQ(banco.TipoDescontoToString(tdValorFixoAteDataInformada), "A");
    EXPECT_EQ(banco.TipoDescontoToString(tdPercentualAteDataInformada), "B");
    EXPECT_EQ(banco.TipoDescontoToString(tdPercentualSobreValorNominalDiaUtil), "B");
    b.LayoutRemessa = c240;
    // The same percentage type now gives 2, so the mapping reads LayoutRemessa at each call.
    EXPECT_EQ(banco.TipoDescontoToString(tdPercentualAteDataInformada), "2");
}

// Ten names a day: ".crm", ".rm2" .. ".rm9", ".rm0"; the eleventh file is refused.
TEST_F(BancoSicredi, NomeDoArquivoDeRemessa) {
    const std::filesystem::path dir =
        std::filesystem::path(LUMO_BINARY_DIR) / "bancos_sicredi_remessa";
    // Removing the directory first matters, because a file left by an earlier run would use up a
    // slot and shift every expected extension.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    b.DirArqRemessa = dir.string();

    // 15 March: month letter "3", day "15".
    const char* kNomes[] = {"12345315.crm", "12345315.rm2", "12345315.rm3", "12345315.rm4",
                            "12345315.rm5", "12345315.rm6", "12345315.rm7", "12345315.rm8",
                            "12345315.rm9", "12345315.rm0"};
    // Each name is claimed (created) when it is given, so no other process can take it.
    for (const char* nome : kNomes) {
        // Each call returns a full path inside DirArqRemessa, and the next check shows the file
        // already exists on disk.
        const std::string caminho = b.Banco.CalcularNomeArquivoRemessa();
        EXPECT_EQ(std::filesystem::path(caminho).filename().string(), nome);
        EXPECT_TRUE(std::filesystem::exists(caminho)) << nome;
        // The test then writes into the claimed file, as an application would.
        std::ofstream(caminho) << "x";
    }
    // An exception of any other type escapes this try, and gtest reports it as a failure.
    try {
        b.Banco.CalcularNomeArquivoRemessa();
        ADD_FAILURE() << "the eleventh file of the day must be refused";
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(), "Número máximo de 10 arquivos de remessa alcançado");
    }

    // October to December are letters; a name set by the application wins.
    b.Relogio = [] {
        DataHora h;
        h.data = Date(2024, 11, 5);
        return h;
    };
    EXPECT_EQ(std::filesystem::path(b.Banco.CalcularNomeArquivoRemessa()).filename().string(),
              "12345N05.crm");
    b.NomeArqRemessa = "remessa.txt";
    EXPECT_EQ(std::filesystem::path(b.Banco.CalcularNomeArquivoRemessa()).filename().string(),
              "remessa.txt");
    // EXPECT failures do not stop the test, so this cleanup still runs unless an exception escapes
    // first.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lumo
