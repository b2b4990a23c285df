// Bank 104 CNAB 400 remittance, checked field by field against the position tables.

#include <gtest/gtest.h>

#include "caixa_fixture.h"
#include "engine/core/erro_lb.h"

namespace lumo::teste {
namespace {

// Remessa400Caixa adds no members to MotorCaixa. It only gives these tests their own suite name,
// and every title, beneficiary and Gerar call comes from the base fixture.
class Remessa400Caixa : public MotorCaixa {};

// A title with two message lines, a protest, interest, a fine and an undated discount; one the
// bank numbers (RG sent by the bank) with neither protest nor return; a portfolio SR title with
// a return date and one message line.
TEST_F(Remessa400Caixa, RegistrosCampoACampo) {
    // The expected fields below also depend on NovoTitulo's defaults: due date 100325 at 121,
    // value 15000 centavos at 127, the payer's name and address. Only the fields set here differ
    // between the three titles.
    TLbTitulo& t1 = NovoTitulo("123");
    // The first line is longer than 30 characters. The detail's message field at 77 keeps only its
    // first 30, in upper case. The message record holds up to 40 per line, at 143 and 183, so a
    // title with two lines also gets a record type 2.
    t1.Mensagem = {"primeira linha da mensagem que passa de trinta", "segunda"};
    // A protest date leads generation to fill Instrucao1 with "01" and Instrucao2 with "00",
    // written together at 157 as "0100". With no protest and no return date, t2 gets "02" instead.
    t1.SetDataProtesto(t1.Vencimento() + 10);
    t1.PercentualMulta = 2;
    // Interest of 150 centavos is expected as 13 digits at 161: "0000000000150".
    t1.ValorMoraJuros = Currency::FromCentavos(150);
    t1.DataMoraJuros = Date(2025, 3, 11);
    t1.ValorDesconto = Currency::FromCentavos(1000);
    // A discount dated 31/12/1999 is treated as undated. Position 174 holds "777777" instead of a
    // DDMMYY date, while the value 1000 still goes to 180. t2's dated discount shows as "080325".
    t1.DataDesconto = Date(1999, 12, 31);
    t1.EspecieDoc = "dm";
    // Acceptance yes is the last character of the three-character field at 148, expected as "00A".
    t1.Aceite = atSim;

    TLbTitulo& t2 = NovoTitulo("456");
    // When the bank numbers the title, the 17-character field at 57 keeps its leading "11" and
    // zeros for the number. t1 has "14" followed by its own number 123.
    t2.CarteiraEnvio = tceBanco;
    t2.OcorrenciaOriginal.Tipo = toRemessaAlterarVencimento;
    t2.ValorDesconto = Currency::FromCentavos(500);
    t2.DataDesconto = Date(2025, 3, 8);
    t2.Sacado.Pessoa = pJuridica;
    // The payer's document type starts the field at 219: "01" for t1's default payer and "02" for
    // this legal person.
    t2.Sacado.CNPJCPF = "11.222.333/0001-81";

    TLbTitulo& t3 = NovoTitulo("789");
    // Portfolio SR changes the leading code at 57 to "24", against "14" for t1 in RG.
    t3.SetCarteira("SR");
    // A return date 20 days after due shows as "20" at 392. t2, which has neither protest nor
    // return, gets "991" there and zeros at 352.
    t3.DataBaixa = t3.Vencimento() + 20;
    // One short line fits in the detail's field at 77, so t3 writes no message record. That is why
    // the file has six lines: header, t1, t1's message record, t2, t3 and trailer.
    t3.Mensagem = {"so uma"};
    t3.EspecieDoc = "NS";

    const std::vector<std::string> l = Gerar(c400);
    ASSERT_EQ(l.size(), 6U);
    for (const std::string& linha : l)
        EXPECT_EQ(linha.size(), 400U);
    // Generation writes the chosen instructions back into the titles, so they can be checked after
    // Gerar returns.
    EXPECT_EQ(t1.Instrucao1, "01");
    EXPECT_EQ(t1.Instrucao2, "00");
    EXPECT_EQ(t2.Instrucao1, "02");

    // Each entry is line number, 1-based start, length and expected text, as the lengths show: 101
    // + 289 ends at 389, where the sequence field at 390 begins. The last field of each record, at
    // 395, counts records from 000002 to 000006.
    ConferirCampos(l,
                   {
                       // Header.
                       {1, 1, 26, "01REMESSA01COBRANCA       "},
                       {1, 27, 10, "1234123456"},
                       {1, 37, 10, std::string(10, ' ')},
                       {1, 47, 30, "LUMO COMERCIO LTDA            "},
                       {1, 77, 18, "104C ECON FEDERAL "},
                       {1, 95, 6, "050325"},
                       {1, 101, 289, std::string(289, ' ')},
                       {1, 390, 11, "00007000001"},
                       // Title 1.
                       {2, 1, 17, "10211222333000181"},
                       {2, 18, 14, "12341234562000"},
                       {2, 32, 25, "                      123"},
                       {2, 57, 17, "14000000000000123"},
                       {2, 74, 3, "   "},
                       {2, 77, 30, "PRIMEIRA LINHA DA MENSAGEM QUE"},
                       {2, 107, 4, "0101"},
                       {2, 111, 10, "NF123     "},
                       {2, 121, 6, "100325"},
                       {2, 127, 13, "0000000015000"},
                       {2, 140, 8, "10400000"},
                       {2, 148, 3, "00A"},
                       {2, 151, 6, "010325"},
                       {2, 157, 4, "0100"},
                       {2, 161, 13, "0000000000150"},
                       {2, 174, 6, "777777"},
                       {2, 180, 13, "0000000001000"},
                       {2, 193, 26, std::string(26, '0')},
                       {2, 219, 16, "0100012345678909"},
                       {2, 235, 40, "MARIA DA SILVA                          "},
                       {2, 275, 40, "RUA DAS FLORES, 100 AP 3                "},
                       {2, 315, 12, "CENTRO      "},
                       {2, 327, 8, "01310100"},
                       {2, 335, 17, "SAO PAULO      SP"},
                       {2, 352, 6, "110325"},
                       {2, 358, 10, "0000000300"},
                       {2, 368, 22, "MARIA DA SILVA        "},
                       {2, 390, 5, "00101"},
                       {2, 395, 6, "000002"},
                       // Its message record.
                       {3, 1, 27,
                        "20211222333000181"
                        "1234123456"},
                       {3, 28, 29, std::string(29, ' ')},
                       {3, 57, 17, "14000000000000123"},
                       {3, 74, 33, std::string(33, ' ')},
                       {3, 107, 4, "0101"},
                       {3, 111, 29, std::string(29, ' ')},
                       {3, 140, 3, "104"},
                       {3, 143, 40, "PRIMEIRA LINHA DA MENSAGEM QUE PASSA DE "},
                       {3, 183, 40, "SEGUNDA                                 "},
                       {3, 223, 172, std::string(172, ' ')},
                       {3, 395, 6, "000003"},
                       // Title 2: numbered by the bank, dated discount, no protest or return.
                       {4, 57, 17, "11000000000000000"},
                       {4, 109, 2, "05"},
                       {4, 157, 4, "0200"},
                       {4, 174, 6, "080325"},
                       {4, 219, 2, "02"},
                       {4, 352, 6, "000000"},
                       {4, 358, 10, "0000000000"},
                       {4, 392, 3, "991"},
                       {4, 395, 6, "000004"},
                       // Title 3: portfolio SR, 20 days to return, one message line (no record 2).
                       {5, 57, 17, "24000000000000789"},
                       {5, 148, 2, "05"},
                       {5, 157, 4, "0200"},
                       {5, 392, 2, "20"},
                       {5, 395, 6, "000005"},
                       // Trailer.
                       {6, 1, 1, "9"},
                       {6, 2, 393, std::string(393, ' ')},
                       {6, 395, 6, "000006"},
                   });
}

// The detail type follows the length of the agreement after trimming spaces. Six digits give "1"
// and seven give "7", and " 123456 " still counts as six.
TEST_F(Remessa400Caixa, TipoDoDetalhePeloConvenio) {
    for (const auto& [convenio, tipo] :
         {std::pair{"123456", "1"}, std::pair{"1234567", "7"}, std::pair{" 123456 ", "1"}}) {
        // The list is cleared every round, so each file has exactly one detail, at index 1 after
        // the header.
        b.ListadeBoletos.Clear();
        b.Cedente.Convenio = convenio;
        NovoTitulo("1");
        // Streaming the agreement labels any failing round with its input.
        EXPECT_EQ(Gerar(c400)[1].substr(0, 1), tipo) << convenio;
    }
}

TEST_F(Remessa400Caixa, CarteiraInvalidaERecusada) {
    // "CR" is neither "RG" nor "SR", so generation must throw EErroLb with the text that names
    // both valid portfolios.
    NovoTitulo("1").SetCarteira("CR");
    try {
        Gerar(c400);
        // This line is reached only if Gerar returned without throwing.
        ADD_FAILURE();
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(), "Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"");
    }
    // A refused remittance must leave no caixa.rem behind in the fixture's directory.
    EXPECT_FALSE(std::filesystem::exists(dir / "caixa.rem"));
}

}  // namespace
}  // namespace lumo::teste
