// Bank 104 SICOB remittances, CNAB 400 and CNAB 240, checked field by field.

#include <gtest/gtest.h>

#include "engine/cnab/remessa_fluxo.h"
#include "engine/core/erro_lb.h"
#include "sicob_fixture.h"

namespace lumo::teste {
namespace {

// RemessaSicob adds no members to MotorSicob. It only names this suite.
class RemessaSicob : public MotorSicob {};

// Portfolio SR numbered by the beneficiary, without protest, with interest, a fine and an
// undated discount; portfolio CS (numbered by the bank) with a protest after 10 days.
TEST_F(RemessaSicob, Cnab400CampoACampo) {
    // Nosso número 12345678 is expected at 63 as "82", the eight digits and the digit
    // CalcularDigitoVerificador returns for t1.
    TLbTitulo& t1 = NovoTitulo("12345678");
    t1.PercentualMulta = 2;
    t1.ValorMoraJuros = Currency::FromCentavos(150);
    t1.DataMoraJuros = Date(2025, 3, 11);
    t1.ValorDesconto = Currency::FromCentavos(1000);
    t1.Mensagem = {"uma linha de mensagem que passa de trinta"};
    t1.OcorrenciaOriginal.Tipo = toRemessaCancelarDesconto;

    TLbTitulo& t2 = NovoTitulo("55");
    // The number is set again after the portfolio change. With CS the bank numbers the title, so
    // 63 holds zeros and a blank digit.
    t2.SetCarteira("CS");
    t2.SetNossoNumero("55");
    t2.SetDataProtesto(t2.Vencimento() + 10);
    // An instruction set by the caller is kept: Instrucao1 is still "01" after generation, while
    // t1's is filled as "07".
    t2.Instrucao1 = "01";
    t2.EspecieDoc = "dm";

    const std::vector<std::string> l = Gerar(c400);
    ASSERT_EQ(l.size(), 4U);
    // The same 16-character beneficiary code, agency plus code plus digit, is expected at 27 of
    // the header and at 18 of each detail.
    const std::string codigo = "123487000012345" + Sicob().CalcularDVCedente(t1, true);
    const std::string digito = Sicob().CalcularDigitoVerificador(t1);
    EXPECT_EQ(t1.Instrucao1, "07");
    EXPECT_EQ(t2.Instrucao1, "01");

    ConferirCampos(l, {
                          {1, 1, 26, "01REMESSA01COBRANCA       "},
                          {1, 27, 16, codigo},
                          {1, 43, 4, "    "},
                          {1, 47, 30, "LUMO COMERCIO LTDA            "},
                          {1, 77, 24, "104C ECON FEDERAL 050325"},
                          {1, 390, 11, "00007000001"},
                          // Title 1.
                          {2, 1, 17, "10211222333000181"},
                          {2, 18, 16, codigo},
                          {2, 34, 4, "  00"},
                          {2, 38, 25, "SEU12345678              "},
                          {2, 63, 11, "8212345678" + digito},
                          {2, 77, 30, "UMA LINHA DE MENSAGEM QUE PASS"},
                          {2, 107, 4, "1432"},
                          {2, 111, 10, "NF12345678"},
                          {2, 121, 19, "1003250000000100000"},
                          {2, 140, 10, "1040000001"},
                          {2, 150, 7, "N010325"},
                          {2, 157, 4, "0700"},
                          {2, 161, 13, "0000000000150"},
                          {2, 174, 6, "777777"},
                          {2, 180, 13, "0000000001000"},
                          {2, 219, 16, "0100012345678909"},
                          {2, 275, 40, "RUA DAS FLORES, 100 AP 3                "},
                          {2, 327, 8, "01310100"},
                          {2, 352, 16, "1103250000000020"},
                          {2, 368, 22, "MARIA DA SILVA        "},
                          {2, 390, 11, "00001000002"},
                          // Title 2: the bank numbers it.
                          {3, 63, 11, "0000000000 "},
                          {3, 107, 4, "1101"},
                          {3, 148, 2, "00"},
                          {3, 157, 2, "01"},
                          {3, 174, 6, "000000"},
                          {3, 352, 16, "0000000000000000"},
                          {3, 392, 3, "101"},
                          {4, 1, 1, "9"},
                          {4, 395, 6, "000004"},
                      });
}

TEST_F(RemessaSicob, Cnab240CampoACampo) {
    // Homologation marks the CNAB 240 header with "REMESSA-TESTE" at 192.
    b.Homologacao = true;
    // An individual beneficiary gives inscription type 1 at 18 of the header, with the CPF in the
    // following field.
    b.Cedente.TipoInscricao = pFisica;
    b.Cedente.SetCNPJCPF("12345678909");
    TLbTitulo& t1 = NovoTitulo("12345678");
    t1.ValorMoraJuros = Currency::FromCentavos(150);
    t1.PercentualMulta = 2;
    // With SeuNumero empty, field 196 takes NumeroDocumento "NF12345678" instead.
    t1.SeuNumero.clear();
    t1.EspecieDoc = "dm";
    // Title 1's segments carry occurrence 31 at 16-17, while title 2's carry 01.
    t1.OcorrenciaOriginal.Tipo = toRemessaDispensarJuros;
    TLbTitulo& t2 = NovoTitulo("87654321");
    t2.OcorrenciaOriginal.Tipo = toRemessaAlterarNomeEnderecoSacado;
    t2.SetDataProtesto(t2.Vencimento() + 5);
    // The 5 days to protest and 30 to write-off appear inside t2's field at 221 as "105103009".
    t2.DataBaixa = t2.Vencimento() + 30;

    const std::vector<std::string> l = Gerar(c240);
    // Ten lines are the file header, the lot header, P, Q and R for each of the two titles, the
    // lot trailer and the file trailer. The lot trailer counts 8 records, and the file trailer
    // counts 1 lot and 10 records.
    ASSERT_EQ(l.size(), 10U);
    TLbCaixaEconomicaSICOB& s = Sicob();
    // The digit computed with true goes into the beneficiary code at 33. The one computed with
    // false goes into the account fields together with DigitoAgenciaCodigo.
    const std::string dvCom = s.CalcularDVCedente(t1, true);
    const std::string dvSem = s.CalcularDVCedente(t1, false);
    const std::string curto = s.DigitoAgenciaCodigo(false);

    ConferirCampos(l, {
                          {1, 1, 18, "10400000         1"},
                          {1, 19, 14, "12345678909000"},
                          {1, 33, 20, "123487000012345" + dvCom + "    "},
                          {1, 53, 20,
                           "01234"
                           "0"
                           "000000012345" +
                               dvSem + curto},
                          {1, 103, 40, "CAIXA ECONOMICA FEDERAL                 "},
                          {1, 143, 29, "10503202509080700000703000000"},
                          {1, 192, 20, "REMESSA-TESTE       "},
                          {2, 1, 18, "10400011R0100020 1"},
                          {2, 19, 15, "000012345678909"},
                          {2, 34, 20, "123487000012345" + dvCom + "    "},
                          {2, 54, 20,
                           "01234"
                           "0"
                           "000000012345" +
                               dvSem + curto},
                          // Title 1.
                          {3, 1, 17, "1040001300001P 31"},
                          {3, 24, 12, "000000012345"},
                          {3, 36, 2, dvSem + s.DigitoAgenciaCodigo(true)},
                          {3, 47, 11, "8212345678" + s.CalcularDigitoVerificador(t1)},
                          {3, 58, 5, "11222"},
                          {3, 107, 3, "99N"},
                          {3, 118, 24, "111032025000000000000150"},
                          {3, 196, 25, "NF12345678               "},
                          {3, 221, 9, "300200009"},
                          {4, 1, 17, "1040001300002Q 31"},
                          {4, 154, 1, "1"},
                          {5, 1, 17, "1040001300003R 31"},
                          {5, 66, 24, "211032025000000000000200"},
                          // Title 2: protest after 5 days, write-off after 30.
                          {6, 1, 17, "1040001300004P 01"},
                          {6, 221, 9, "105103009"},
                          {8, 1, 17, "1040001300006R 01"},
                          {8, 66, 24, "0" + std::string(23, '0')},
                          // Trailers.
                          {9, 1, 29, "10400015         000008000000"},
                          {10, 1, 29, "10499999         000001000010"},
                      });
}

// A number of fifteen digits (agreement 870, electronic portfolio) fits neither record.
TEST_F(RemessaSicob, NumeroLongoDemaisERecusado) {
    // With agreement 870 and an electronic portfolio, a 15-digit number fits neither layout. Both
    // generations must throw a message containing "não cabe".
    b.Cedente.Convenio = "870123";
    b.Cedente.TipoCarteira = tctEletronica;
    NovoTitulo("123456789012345");
    for (const TLbLayoutRemessa layout : {c400, c240}) {
        try {
            Gerar(layout);
            ADD_FAILURE() << layout;
        } catch (const EErroLb& e) {
            EXPECT_NE(std::string(e.what()).find("não cabe"), std::string::npos) << e.what();
        }
    }
}

// Titles handed over one at a time, each dropped once written: the file is the one of the whole
// list, header included (it reads the first title's code), and only the first title is kept.
TEST_F(RemessaSicob, EmFluxoIgualAoDaListaInteira) {
    const std::string numeros[] = {"12345678", "87654321", "55"};
    for (const TLbLayoutRemessa layout : {c400, c240}) {
        SCOPED_TRACE(layout == c400 ? "c400" : "c240");
        // The list is rebuilt for each layout so both files start from the same three titles.
        b.ListadeBoletos.Clear();
        for (const std::string& n : numeros)
            NovoTitulo(n).SetDataProtesto(Date(2025, 3, 20));
        const std::vector<std::string> inteiro = Gerar(layout);

        b.ListadeBoletos.Clear();
        // The streamed remittance writes its own file, which is later compared with the whole-list
        // file.
        b.NomeArqRemessa = "fluxo.rem";
        // Remittance number 7 matches Gerar's default, so header and trailer fields can match
        // exactly.
        TRemessaEmFluxo fluxo(b, 7);
        for (const std::string& n : numeros) {
            Preencher(fluxo.NovoTitulo(), n).SetDataProtesto(Date(2025, 3, 20));
            // Each written title is dropped from the list, but the first stays because the header
            // is built from its code.
            fluxo.EscreverTitulo();
        }
        EXPECT_EQ(b.ListadeBoletos.Count(), 1);
        // The streamed file must match the whole-list file line by line, including the header and
        // trailers.
        EXPECT_EQ(LinhasDoArquivo(fluxo.Concluir()), inteiro);
    }
}

}  // namespace
}  // namespace lumo::teste
