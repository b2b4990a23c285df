// Bank 748 CNAB 400 remittance: every record field by field for registered (type A) and
// unregistered (type C) collection, the informative and guarantor records, and the title values
// the writer changes.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/erro_lb.h"
#include "sicredi_fixture.h"

namespace lumo::teste {
namespace {

// Fixture adding a two-title setup that drives every optional CNAB 400 record the writer produces.
class Remessa400Sicredi : public MotorSicredi {
protected:
    // Title 1 with every optional record; title 2 plain.
    void DoisTitulos() {
        // Its title number is written as 252000010: year 25, generation code 2, the number padded
        // to 00001 and a check digit.
        TLbTitulo& t1 = NovoTitulo("1");
        t1.EspecieDoc = "DM";
        t1.Aceite = atSim;
        t1.TipoImpressao = tipCarne;
        // Parcel 2 of 5 is written as 0205 at positions 75-78; title 2, without parcels, leaves
        // them blank.
        t1.SetParcela(2);
        t1.SetTotalParcelas(5);
        // Three days after the 10/03 due date; the detail field at 157 reads 0603, ending in that
        // day count, while title 2's two days produce 0000.
        t1.SetDataProtesto(Date(2025, 3, 13));
        t1.TipoDesconto = tdPercentualAteDataInformada;
        t1.ValorDescontoAntDia = Currency::FromCentavos(150);
        t1.PercentualMulta = 2.5;
        t1.ValorMoraJuros = Currency::FromCentavos(33);
        t1.DataDesconto = Date(2025, 3, 8);
        t1.ValorDesconto = Currency::FromCentavos(500);
        t1.ValorAbatimento = Currency::FromCentavos(1000);
        // Written upper-case with accents removed, as JOSE CONCEICAO.
        t1.Sacado.NomeSacado = "José Conceição";
        // Six lines where one informative record takes four blocks, so the writer must spill into
        // a second 5E record with blocks 07 and 08 left blank.
        t1.Informativo = {"linha um",     "linha dois",  "linha tres",
                          "linha quatro", "linha cinco", "linha seis"};
        TLbSacadoAvalista& g = t1.Sacado.SacadoAvalista;
        g.NomeAvalista = "Avalista Ação";
        // Given with punctuation here; the guarantor record carries it as digits only, zero-padded
        // to 19.
        g.CNPJCPF = "11.222.333/0001-81";
        g.Logradouro = "Av Brasil";
        g.Numero = "9";
        g.Bairro = "Jardim";
        g.Complemento = "sala 2";
        g.Cidade = "Porto Alegre";
        g.CEP = "90000-000";
        g.UF = "RS";

        // Title 2 carries a write-off occurrence, a company payer and no informative lines or
        // guarantor, so no optional record follows its detail.
        TLbTitulo& t2 = NovoTitulo("2");
        t2.EspecieDoc = "NP";
        t2.SetDataProtesto(Date(2025, 3, 12));
        t2.OcorrenciaOriginal.Tipo = toRemessaBaixar;
        t2.Sacado.Pessoa = pJuridica;
        t2.Sacado.CNPJCPF = "11.222.333/0001-81";
    }
};

TEST_F(Remessa400Sicredi, TipoACampoACampo) {
    DoisTitulos();
    // Default remittance number 7 appears in the header as 0000007; the header date 20250305 comes
    // from the fixture's fixed clock.
    const auto l = Gerar(c400);
    // header, title 1 + two 5E + guarantor, title 2, trailer
    ASSERT_EQ(l.size(), 7u);
    for (const std::string& linha : l)
        EXPECT_EQ(linha.size(), 400u);
    // Each entry is line, 1-based start, length and expected text; the last six columns of every
    // line hold its sequence number. Title 1 traced: due 10/03/2025 as 100325, 200,00 as
    // 0000000020000, discount 1,50 at 83, fine 2.5 as 0250 at 93, mora 0,33 at 161, discount date
    // 08/03 as 080325 with 5,00, rebate 10,00 at 206, and the payer's person type 1 or 2 ahead of
    // the document at 219.
    ConferirCampos(l, {
                          // header
                          {1, 1, 26, "01REMESSA01COBRANCA       "},
                          {1, 27, 5, "12345"},
                          {1, 32, 14, "11222333000181"},
                          {1, 46, 31, std::string(31, ' ')},
                          {1, 77, 18, "748SICREDI        "},
                          {1, 95, 8, "20250305"},
                          {1, 103, 8, "        "},
                          {1, 111, 7, "0000007"},
                          {1, 391, 10, "2.00000001"},
                          // title 1, type A
                          {2, 1, 4, "1AAB"},
                          {2, 5, 12, std::string(12, ' ')},
                          {2, 17, 3, "ABA"},
                          {2, 20, 28, std::string(28, ' ')},
                          {2, 48, 9, "252000010"},
                          {2, 57, 6, "      "},
                          {2, 63, 8, "20250305"},
                          {2, 71, 4, " N B"},
                          {2, 75, 4, "0205"},
                          {2, 79, 4, "    "},
                          {2, 83, 10, "0000000150"},
                          {2, 93, 4, "0250"},
                          {2, 97, 12, std::string(12, ' ')},
                          {2, 109, 2, "01"},
                          {2, 111, 10, "NF1       "},
                          {2, 121, 6, "100325"},
                          {2, 127, 13, "0000000020000"},
                          {2, 140, 9, std::string(9, ' ')},
                          {2, 149, 2, "AS"},
                          {2, 151, 6, "010325"},
                          {2, 157, 4, "0603"},
                          {2, 161, 13, "0000000000033"},
                          {2, 174, 6, "080325"},
                          {2, 180, 13, "0000000000500"},
                          {2, 193, 13, "0000000000000"},
                          {2, 206, 13, "0000000001000"},
                          {2, 219, 16, "1000012345678909"},
                          {2, 235, 40, "JOSE CONCEICAO" + std::string(26, ' ')},
                          {2, 275, 40, "RUA DAS FLORES,100,CENTRO,SAO PAULO,SP  "},
                          {2, 315, 12, "00000000000 "},
                          {2, 327, 8, "01310100"},
                          {2, 335, 5, "00000"},
                          {2, 340, 14, "11.222.333/000"},
                          {2, 354, 41, "AVALISTA ACAO" + std::string(28, ' ')},
                          {2, 395, 6, "000002"},
                          // informative records: lines 1-4, then 5-6 and two empty blocks
                          {3, 1, 19, "5E12345NF1" + std::string(8, ' ') + "A"},
                          {3, 20, 12, "01LINHA UM  "},
                          {3, 102, 12, "02LINHA DOIS"},
                          {3, 266, 14, "04LINHA QUATRO"},
                          {3, 348, 53, std::string(47, ' ') + "000003"},
                          {4, 20, 13, "05LINHA CINCO"},
                          {4, 102, 12, "06LINHA SEIS"},
                          {4, 184, 82, "07" + std::string(80, ' ')},
                          {4, 266, 82, "08" + std::string(80, ' ')},
                          {4, 395, 6, "000004"},
                          // guarantor record
                          {5, 1, 16, "6      252000010"},
                          {5, 17, 10, "NF1       "},
                          {5, 27, 19, "0000011222333000181"},
                          {5, 46, 41, "AVALISTA ACAO" + std::string(28, ' ')},
                          {5, 87, 45, "AV BRASIL,9,JARDIM,SALA 2" + std::string(20, ' ')},
                          {5, 132, 20, "PORTO ALEGRE        "},
                          {5, 152, 10, "90000000RS"},
                          {5, 162, 233, std::string(233, ' ')},
                          {5, 395, 6, "000005"},
                          // title 2: write-off, protest two days after (none), payer a company
                          {6, 48, 9, "252000029"},
                          {6, 75, 4, "    "},
                          {6, 109, 2, "02"},
                          {6, 149, 2, "CN"},
                          {6, 157, 4, "0000"},
                          {6, 219, 16, "2011222333000181"},
                          {6, 395, 6, "000006"},
                          // trailer
                          {7, 1, 10, "9174812345"},
                          {7, 11, 384, std::string(384, ' ')},
                          {7, 395, 6, "000007"},
                      });
    // The bank's letters replace the kinds of document, and an unknown fine code becomes "A".
    EXPECT_EQ(b.ListadeBoletos[0].EspecieDoc, "A");
    // The writer overwrites the titles in the list: DM became "A" and NP became "C".
    EXPECT_EQ(b.ListadeBoletos[1].EspecieDoc, "C");
    EXPECT_EQ(b.ListadeBoletos[0].CodigoMora(), "A");
}

// Modality 3: collection type C, with its own positions and without acceptance, protest and
// rebate; its informative record carries the title number.
TEST_F(Remessa400Sicredi, TipoCCampoACampo) {
    // Modality 3 gives the C at position 2 of the detail.
    b.Cedente.Modalidade = "3";
    b.Cedente.ResponEmissao = tbBancoEmite;
    TLbTitulo& t = NovoTitulo("3");
    t.Aceite = atSim;
    t.SetDataProtesto(Date(2025, 3, 20));
    // Set although type C drops it: the rebate field stays all zeros and the protest field at 157
    // blank.
    t.ValorAbatimento = Currency::FromCentavos(1000);
    t.Informativo = {"so uma"};
    // Four lines: header, detail, a single informative record for the one line, trailer.
    const auto l = Gerar(c400);
    ASSERT_EQ(l.size(), 4u);
    // Type C splits the address: street at 275, CEP at 327, city at 335 and state at 360, unlike
    // type A's single joined line; the informative record's key holds the title number 0252000037
    // instead of the document number.
    ConferirCampos(l, {
                          {2, 1, 4, "1C A"},
                          {2, 48, 9, "252000037"},
                          {2, 57, 22, " B" + std::string(13, ' ') + "S" + std::string(6, ' ')},
                          {2, 149, 2, "A "},
                          {2, 157, 4, "    "},
                          {2, 206, 13, "0000000000000"},
                          {2, 219, 2, "1 "},
                          {2, 275, 40, "RUA DAS FLORES,100,CENTRO" + std::string(15, ' ')},
                          {2, 327, 8, "01310100"},
                          {2, 335, 25, "SAO PAULO" + std::string(16, ' ')},
                          {2, 360, 7, "SP00000"},
                          {2, 367, 28, std::string(28, ' ')},
                          {3, 1, 19, "5E123450252000037 C"},
                          {3, 20, 10, "01SO UMA  "},
                          {3, 102, 82, "02" + std::string(80, ' ')},
                      });
}

// Modality read as a number: empty or not a number is registered collection.
TEST_F(Remessa400Sicredi, ModalidadeNaoNumericaEhTipoA) {
    for (const char* modalidade : {"", "x", " 1 "}) {
        b.Cedente.Modalidade = modalidade;
        b.ListadeBoletos.Clear();
        NovoTitulo("1");
        const auto l = Gerar(c400);
        ConferirCampos(l, {{2, 2, 1, "A"}});
    }
}

// A protest more than 99 days after the due date would be written as another number of days.
TEST_F(Remessa400Sicredi, ProtestoQueNaoCabeRecusado) {
    // Due 10/03, protest 30/06: 21 + 30 + 31 + 30 = 112 days, more than two digits of days can
    // hold.
    NovoTitulo("1").SetDataProtesto(Date(2025, 6, 30));
    try {
        Gerar(c400);
        // Reached only when generation did not throw.
        ADD_FAILURE() << "a protest after 112 days must be refused";
    } catch (const EErroLb& e) {
        EXPECT_NE(std::string(e.what()).find("prazo de protesto"), std::string::npos) << e.what();
    }
    // The refusal leaves no remittance file in the test directory.
    EXPECT_FALSE(std::filesystem::exists(dir / "sicredi.rem"));
}

}  // namespace
}  // namespace lumo::teste
