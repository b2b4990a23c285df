// Bank 756 remittances, CNAB 240 and CNAB 400, checked field by field.

#include <gtest/gtest.h>

#include "bancoob_fixture.h"
#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

using teste::ConferirCampos;
using Remessa = teste::MotorBancoob;

// The message is exactly 90 characters, so segment S splits it into two full 40-character pieces
// and a third piece of 10 characters padded with 30 blanks.
const std::string kMensagem90 =
    "Nao receber apos 30 dias do vencimento. Cobrar multa de 2% e juros de 1,5% ao mes. Fim!!!!";

// A title with every optional value: rate interest, fine, discount, protest, guarantor and a
// message of 90 characters.
void TituloCompleto(TLbTitulo& t) {
    t.EspecieDoc = "DM";
    t.Aceite = atSim;
    // Code "2" is one of the two mora codes the engine keeps. The second title leaves its code
    // unset and comes back as "0".
    t.SetCodigoMora("2");
    t.TaxaMoraJuros = Currency::FromDouble(1.5);
    t.ValorMoraJuros = Currency::FromCentavos(10);
    t.DataMoraJuros = Date(2025, 3, 11);
    t.PercentualMulta = 2;
    t.TipoDesconto = tdValorFixoAteDataInformada;
    t.ValorDesconto = Currency::FromCentavos(500);
    t.DataDesconto = Date(2025, 3, 8);
    t.TipoDesconto2 = tdValorFixoAteDataInformada;
    t.ValorDesconto2 = Currency::FromCentavos(250);
    t.DataDesconto2 = Date(2025, 3, 9);
    t.SetDataProtesto(Date(2025, 3, 15));
    t.SetDiasDeProtesto(5);
    t.Mensagem = {kMensagem90};
    t.Sacado.SacadoAvalista.Pessoa = pJuridica;
    t.Sacado.SacadoAvalista.CNPJCPF = "11.222.333/0001-81";
    t.Sacado.SacadoAvalista.NomeAvalista = "Avalista SA";
}

// The first title fills every optional field and the second is bare, so each layout is checked
// both full and empty. Two file records, one batch header, 2 titles times 4 segments and one batch
// trailer give the 12 lines asserted.
TEST_F(Remessa, Cnab240CabecalhosSegmentosETrailers) {
    // Mora code 2 makes segment P carry the rate 1.5 as "000000000000150" after the mora date
    // 11032025, not the 10-centavo value. Five protest days show as "05" after protest code "1" at
    // column 221, where the bare title gets "300".
    TituloCompleto(NovoTitulo("83"));
    TLbTitulo& t2 = NovoTitulo("0");
    // "DM" on the first title is written as "02" at column 107, followed by the accept flag "A".
    // The lowercase form falls to "99".
    t2.EspecieDoc = "dm";
    // The cancel-protest occurrence is the movement code "11" at columns 16-17 of both P and S,
    // where the first title has "01".
    t2.OcorrenciaOriginal.Tipo = toRemessaCancelarInstrucaoProtesto;
    // This guards the slicing below: with another length, the substr checks at 0, 40 and 80 would
    // no longer describe segment S.
    ASSERT_EQ(kMensagem90.size(), 90u);
    const auto l = Gerar(c240);
    ASSERT_EQ(l.size(), 12u);
    // Segment R carries only the first 40 characters of the message at column 100. Its next 40
    // columns stay blank even though the message is longer.
    const std::string brancos40(40, ' ');
    ConferirCampos(
        l,
        {
            // File header.
            {1, 1, 17, "75600000         "},
            {1, 18, 15, "211222333000181"},
            {1, 53, 20, "03039000000004898160"},  // "0", branch and digit, account and digit, "0"
            {1, 73, 30, "Lumo Comercio Ltda            "},
            {1, 103, 30, "SICOOB                        "},
            {1, 143, 15, "105032025090807"},
            {1, 158, 14, "00000708100000"},
            {1, 172, 69, std::string(69, ' ')},
            // Batch header.
            {2, 1, 18, "75600011R01  040 2"},
            {2, 19, 15, "011222333000181"},
            {2, 54, 19, "0303900000000489816"},
            {2, 73, 31, " Lumo Comercio Ltda            "},
            {2, 184, 24, "000000070503202500000000"},
            // Title 1, segment P.
            {3, 1, 17, "7560001300001P 01"},
            {3, 18, 20, "0303900000000489816 "},
            {3, 38, 24, "000000083001014     10 2"},
            {3, 62, 1, "2"},
            {3, 63, 15, "NF83           "},
            {3, 78, 23, "10032025000000000020000"},
            {3, 101, 17, "00000 02A01032025"},
            {3, 118, 24, "211032025000000000000150"},
            {3, 142, 24, "108032025000000000000500"},
            {3, 196, 25, "seu83                    "},
            {3, 221, 20, "1050   090000000000 "},
            // Segment Q: payer and guarantor.
            {4, 1, 17, "7560001300002Q 01"},
            {4, 18, 16, "1000012345678909"},
            {4, 34, 40, "Maria da Silva                          "},
            {4, 74, 40, "Rua das Flores 100 ap 3                 "},
            {4, 129, 8, "01310100"},
            {4, 152, 18, "SP2011222333000181"},
            {4, 170, 30, "Avalista SA                   "},
            {4, 200, 13, "          000"},
            // Segment R: second discount, fine, the first message line.
            {5, 1, 17, "7560001300003R 01"},
            {5, 18, 24, "109032025000000000000250"},
            {5, 42, 24, "000000000000000000000000"},
            {5, 66, 24, "211032025000000000000200"},
            {5, 100, 40, kMensagem90.substr(0, 40)},
            {5, 140, 40, brancos40},
            {5, 200, 41, "0000000000000000 000000000000  0         "},
            // Segment S: the message in pieces of 40.
            {6, 1, 18, "7560001300004S 013"},
            {6, 19, 40, kMensagem90.substr(0, 40)},
            {6, 59, 40, kMensagem90.substr(40, 40)},
            {6, 99, 40, kMensagem90.substr(80) + std::string(30, ' ')},
            {6, 139, 102, std::string(102, ' ')},
            // Title 2: an all-zero number as it is, no interest, "dm" is no kind.
            {7, 1, 17, "7560001300005P 11"},
            {7, 38, 10, "0000000000"},
            {7, 107, 2, "99"},
            {7, 118, 24, "000000000000000000000000"},
            {7, 221, 3, "300"},
            {8, 154, 16, "0000000000000000"},
            {9, 66, 24, "000000000000000000000000"},
            {9, 100, 80, std::string(80, ' ')},
            {10, 1, 18, "7560001300008S 113"},
            {10, 19, 200, std::string(200, ' ')},
            // Trailers: 10 records and 2 titles in the batch, 12 records in the file.
            {11, 1, 29, "75600015         000010000002"},
            {11, 30, 86, std::string(86, '0')},
            {12, 1, 35, "75699999         000001000012000000"},
        });
    // A code other than 1 or 2 is set to "0" on the title.
    EXPECT_EQ(b.ListadeBoletos[1].CodigoMora(), "0");
}

// CNAB 400 has one detail per title, so two titles give a header, two details and a trailer. The
// trailer's own sequence number is therefore 000004.
TEST_F(Remessa, Cnab400CabecalhoDetalheETrailer) {
    TLbTitulo& t = NovoTitulo("83");
    t.ValorDespesaCobranca = Currency::FromDouble(2.5);
    t.Instrucao1 = "7";
    t.Instrucao2 = "3";
    t.PercentualMulta = 2;
    t.ValorDesconto = Currency::FromCentavos(500);
    t.DataDesconto = Date(2025, 3, 8);
    t.SetDataProtesto(Date(2025, 3, 15));
    // Message lines are trimmed, uppercased and joined without a separator, then cut at 40
    // columns. "PRIMEIRA LINHA" takes 14 columns and leaves 26 for "SEGUNDA LINHA BEM COMPRIDA".
    t.Mensagem = {"  primeira linha  ", "segunda linha bem comprida para passar de quarenta"};
    t.OcorrenciaOriginal.Tipo = toRemessaDispensarJuros;
    TLbTitulo& t2 = NovoTitulo("84");
    // The instalment shows after the number and its digit: "...848" is followed by "03", where the
    // first title's default is "01".
    t2.SetParcela(3);
    // An unknown kind is copied unchanged to column 148.
    t2.EspecieDoc = "XY";
    t2.Aceite = atSim;
    // With no second instruction, instruction "7" is written as "07" followed by "00" at column
    // 157.
    t2.Instrucao1 = "7";
    t2.Sacado.Pessoa = pJuridica;
    t2.Sacado.CNPJCPF = "11.222.333/0001-81";
    // A legal-person payer gives "02" and 14 digits at column 219, where the first title's payer
    // gives "01" and a padded CPF. The guarantor takes the message columns at 352 as its name, a
    // blank and its document with the punctuation kept.
    t2.Sacado.SacadoAvalista.CNPJCPF = "123.456.789-09";
    t2.Sacado.SacadoAvalista.NomeAvalista = "Joao Avalista";
    const auto l = Gerar(c400);
    ASSERT_EQ(l.size(), 4u);
    // The header uppercases the company name and right-aligns it in 30 columns, while the CNAB 240
    // header left-aligns it as typed.
    ConferirCampos(l, {
                          {1, 1, 46,
                           "01REMESSA01COBRAN\xC7"
                           "A       30390000489816      "},
                          {1, 47, 30, "            LUMO COMERCIO LTDA"},
                          {1, 77, 31, "756BANCOOBCED     0503250000007"},
                          {1, 395, 6, "000001"},
                          {2, 1, 37, "1021122233300018130390000489816000000"},
                          {2, 38, 25, "SEU83                    "},
                          {2, 63, 16, "0000000008300100"},
                          {2, 79, 27, "       0000000000000000    "},
                          {2, 106, 5, "20111"},
                          {2, 111, 29, "NF83      1003250000000020000"},
                          {2, 140, 17, "75630390010010325"},
                          {2, 157, 17, "01030250000200002"},
                          {2, 174, 19, "0803250000000000500"},
                          {2, 193, 26, "9" + std::string(25, '0')},
                          {2, 219, 16, "0100012345678909"},
                          {2, 275, 37, "RUA DAS FLORES 100                   "},
                          {2, 327, 8, "01310100"},
                          {2, 352, 40, "PRIMEIRA LINHASEGUNDA LINHA BEM COMPRIDA"},
                          {2, 392, 9, "05 000002"},
                          // Second title: instalment, an unknown kind as written, the guarantor.
                          {3, 63, 16, "0000000008480300"},
                          {3, 82, 1, "A"},
                          {3, 148, 3, "XY1"},
                          {3, 157, 16, "0700000000000000"},
                          {3, 219, 16, "0211222333000181"},
                          {3, 352, 40, "JOAO AVALISTA 123.456.789-09            "},
                          {4, 1, 1, "9"},
                          {4, 2, 393, std::string(393, ' ')},
                          {4, 395, 6, "000004"},
                      });
}

// An empty wallet must stop generation before anything is written.
TEST_F(Remessa, Cnab400SemCarteiraNaoGeraArquivo) {
    NovoTitulo("83").SetCarteira("");
    try {
        Gerar(c400);
        // FAIL inside the try fails the test if Gerar returns instead of throwing.
        FAIL() << "remessa gerada";
    } catch (const EErroLb& e) {
        EXPECT_NE(std::string(e.what()).find("Carteira Inválida.\r\n"), std::string::npos);
    }
    // A refused remittance must leave no bancoob.rem in the fixture's directory.
    EXPECT_FALSE(std::filesystem::exists(dir / "bancoob.rem"));
}

}  // namespace
}  // namespace lumo
