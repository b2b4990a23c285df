// Bank 237 CNAB 400 remittance, checked field by field against the position tables.

#include <gtest/gtest.h>

#include "bradesco_fixture.h"
#include "engine/core/erro_lb.h"

namespace lumo::teste {
namespace {

// Builds bank 237 CNAB 400 remittances from titles added with NovoTitulo and checks the lines that
// Gerar(c400) returns, field by field. ConferirCampos takes entries of line, 1-based start
// position, width and expected text. The first test covers the header, the detail, the type 2
// message record and the trailer. The others cover the instruction field at 157-160, a number
// issued by the bank, the 99-day limit on protest and write-off spans, agreement with a golden
// file under LUMO_PEERS_DIR, and the fine written in hundredths of a percent.
class Remessa400Bradesco : public MotorBradesco {};

// Three titles: a message of three lines (type 2 record) with a protest 12 days after the due
// date; a fixed fine, one message line and a 30-day protest under instruction 01; an "other
// occurrences" instruction without protest.
TEST_F(Remessa400Bradesco, RegistrosCampoACampo) {
    TLbTitulo& t1 = NovoTitulo("123");
    t1.Mensagem = {"linha um", "linha dois", "linha tres"};
    // The 12 days show as the last two digits of 157-160 ("0612"). Title 2's 30 days show the same
    // way after its Instrucao1 "01" ("0130").
    t1.SetDataProtesto(t1.Vencimento() + 12);
    t1.PercentualMulta = 2;
    // A three-letter species is cut to the two-character field at 148: "DMI" becomes "DM" and
    // title 3's "XYZ" becomes "XY".
    t1.EspecieDoc = "DMI";
    t1.ValorMoraJuros = Currency::FromCentavos(150);
    t1.DataDesconto = Date(2025, 3, 8);
    // The discount date and value land at 174 ("080325") and 180. Title 2 sets neither, so its
    // 174-179 is six zeros.
    t1.ValorDesconto = Currency::FromCentavos(1000);

    TLbTitulo& t2 = NovoTitulo("456");
    t2.Mensagem = {"so uma"};
    t2.MultaValorFixo = true;
    t2.PercentualMulta = 5;
    t2.Instrucao1 = "01";
    t2.SetDataProtesto(t2.Vencimento() + 30);
    t2.EspecieDoc = "DM ";
    // The occurrence code at 109 follows this type: "02" here, "01" for the default of title 1 and
    // "31" for title 3's other-occurrences instruction.
    t2.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    // The sender of the portfolio sets position 93: "1" here against "2" for title 1.
    t2.CarteiraEnvio = tceBanco;
    // With the number and district empty, their separators stay in the address at 275: "RUA DAS
    // FLORES   SAO PAULO SP" has three blanks where title 1 has "100 CENTRO".
    t2.Sacado.Numero.clear();
    t2.Sacado.Bairro.clear();

    TLbTitulo& t3 = NovoTitulo("789");
    t3.OcorrenciaOriginal.Tipo = toRemessaOutrasOcorrencias;
    // A legal person writes "02" at 219 and the CNPJ as bare digits at 221. Title 1's CPF gets
    // "01" and is zero-filled to 14 digits.
    t3.Sacado.Pessoa = pJuridica;
    t3.Sacado.CNPJCPF = "11.222.333/0001-81";
    t3.EspecieDoc = "XYZ";

    // Six lines: header, title 1, its message record, title 2, title 3, trailer.
    const std::vector<std::string> l = Gerar(c400);
    ASSERT_EQ(l.size(), 6U);
    for (const std::string& linha : l)
        EXPECT_EQ(linha.size(), 400U);
    // The check digit closes the 12-character number field at 71 of title 3 ("00000000789P").
    // Title 1 writes its number at 71-81 and its digit "9" at 82.
    EXPECT_EQ(Bradesco().CalcularDigitoVerificador(t3), "P");

    ConferirCampos(
        l, {
               // Header.
               {1, 1, 11, "01REMESSA01"},
               {1, 12, 15, "COBRANCA       "},
               {1, 27, 20, "00000000000004540691"},
               {1, 47, 30, "LUMO COMERCIO LTDA            "},
               {1, 77, 3, "237"},
               {1, 80, 15, "BRADESCO       "},
               {1, 95, 6, "050325"},
               {1, 101, 8, "        "},
               {1, 109, 2, "MX"},
               {1, 111, 7, "0000007"},
               {1, 395, 6, "000001"},
               // Title 1.
               {2, 1, 1, "1"},
               {2, 2, 19, "0000000000000000000"},
               {2, 21, 1, "0"},
               {2, 22, 3, "009"},
               {2, 25, 5, "01467"},
               {2, 30, 7, "0019669"},
               {2, 37, 1, "P"},
               {2, 38, 25, "SEU123                   "},
               {2, 63, 3, "000"},
               {2, 66, 1, "2"},
               {2, 67, 4, "0200"},
               {2, 71, 11, "00000000123"},
               {2, 82, 1, "9"},
               {2, 83, 10, "0000000000"},
               {2, 93, 1, "2"},
               {2, 94, 13, "            2"},
               {2, 107, 2, "  "},
               {2, 109, 2, "01"},
               {2, 111, 10, "NF123     "},
               {2, 121, 6, "100325"},
               {2, 127, 13, "0000000020000"},
               {2, 140, 8, "00000000"},
               {2, 148, 2, "DM"},
               {2, 150, 1, "N"},
               {2, 151, 6, "010325"},
               {2, 157, 4, "0612"},
               {2, 161, 13, "0000000000150"},
               {2, 174, 6, "080325"},
               {2, 180, 13, "0000000001000"},
               {2, 193, 13, "0000000000000"},
               {2, 206, 13, "0000000000000"},
               {2, 219, 2, "01"},
               {2, 221, 14, "00012345678909"},
               {2, 235, 40, "MARIA DA SILVA                          "},
               {2, 275, 40, "RUA DAS FLORES 100 CENTRO SAO PAULO SP  "},
               {2, 315, 12, "            "},
               {2, 327, 8, "01310100"},
               {2, 335, 60, "LINHA UM" + std::string(52, ' ')},
               {2, 395, 6, "000002"},
               // Message record of title 1.
               {3, 1, 1, "2"},
               {3, 2, 80, "LINHA DOIS" + std::string(70, ' ')},
               {3, 82, 80, "LINHA TRES" + std::string(70, ' ')},
               {3, 162, 160, std::string(160, ' ')},
               {3, 322, 38, "000000" + std::string(13, '0') + "000000" + std::string(13, '0')},
               {3, 360, 7, "       "},
               {3, 367, 3, "009"},
               {3, 370, 5, "01467"},
               {3, 375, 7, "0019669"},
               {3, 382, 1, "P"},
               {3, 383, 11, "00000000123"},
               {3, 394, 1, "9"},
               {3, 395, 6, "000003"},
               // Title 2: fixed fine of 5,00 on 200,00 is 2,50 %.
               {4, 66, 5, "20250"},
               {4, 71, 12, "000000004564"},
               {4, 93, 1, "1"},
               {4, 109, 2, "02"},
               {4, 148, 2, "01"},
               {4, 157, 4, "0130"},
               {4, 174, 6, "000000"},
               {4, 275, 40, "RUA DAS FLORES   SAO PAULO SP           "},
               {4, 335, 60, "SO UMA" + std::string(54, ' ')},
               {4, 395, 6, "000004"},
               // Title 3.
               {5, 66, 5, "00000"},
               {5, 71, 12, "00000000789P"},
               {5, 109, 2, "31"},
               {5, 148, 2, "XY"},
               {5, 157, 4, "9999"},
               {5, 219, 2, "02"},
               {5, 221, 14, "11222333000181"},
               {5, 395, 6, "000005"},
               // Trailer.
               {6, 1, 1, "9"},
               {6, 2, 393, std::string(393, ' ')},
               {6, 395, 6, "000006"},
           });
}

// The instruction field: write-off days when there is no protest, both instructions otherwise;
// a bank-issued title without a number goes as zeros with digit 0.
TEST_F(Remessa400Bradesco, InstrucoesBaixaENumeroEmitidoPeloBanco) {
    // With the bank issuing, title 1's number "0" goes as eleven zeros plus digit "0", all twelve
    // positions at 71 zero.
    b.Cedente.ResponEmissao = tbBancoEmite;
    TLbTitulo& t1 = NovoTitulo("0");
    // Without a protest, the write-off span fills 157-160: 15 days gives "0015".
    t1.DataBaixa = t1.Vencimento() + 15;
    TLbTitulo& t2 = NovoTitulo("55");
    // With a protest or explicit instructions, both codes are written two digits each: "8" and
    // "10" give "0810".
    t2.Instrucao1 = "8";
    t2.Instrucao2 = "10";
    // A fixed fine on a zero document value is a zero share, yet the flag at 66 is still "2": the
    // field is "20000".
    t2.MultaValorFixo = true;
    t2.PercentualMulta = 5;
    t2.ValorDocumento = Currency();

    const std::vector<std::string> l = Gerar(c400);
    // Header, two details and trailer. Neither title has extra message lines, so there is no type
    // 2 record.
    ASSERT_EQ(l.size(), 4U);
    ConferirCampos(l, {
                          {2, 71, 12, "000000000000"},
                          {2, 157, 4, "0015"},
                          {3, 66, 5, "20000"},
                          {3, 71, 11, "00000000055"},
                          {3, 157, 4, "0810"},
                          {4, 395, 6, "000004"},
                      });
}

// Protest and write-off counts travel in two digits: 120 days cut to "12" would have the bank act
// after 12 days, so the remittance is refused and no file is left behind.
TEST_F(Remessa400Bradesco, PrazosAcimaDe99DiasRecusadosSemGravarArquivo) {
    struct Caso {
        int protesto, baixa;
        const char* prazo;
    };
    // Each case sets only one span; zero leaves that date unset.
    for (const Caso& c :
         {Caso{120, 0, "o prazo de protesto de 120"}, Caso{0, 100, "o prazo de baixa de 100"}}) {
        // The list is cleared so each case generates a file with a single title.
        b.ListadeBoletos.Clear();
        TLbTitulo& t = NovoTitulo("9");
        if (c.protesto) t.SetDataProtesto(t.Vencimento() + c.protesto);
        if (c.baixa) t.DataBaixa = t.Vencimento() + c.baixa;
        try {
            Gerar(c400);
            ADD_FAILURE() << "remessa gerada com " << c.prazo;
        } catch (const lumo::EErroLb& e) {
            EXPECT_EQ(std::string(e.what()), "Título " + t.NumeroDocumento + ": " + c.prazo +
                                                 " dias após o vencimento não cabe no arquivo do "
                                                 "banco (máximo 99 dias).");
        }
        // The refusal must leave the output directory empty or absent, so no partial file survives
        // the exception.
        EXPECT_TRUE(std::filesystem::is_empty(dir) || !std::filesystem::exists(dir));
    }
}

// The brcobranca golden remittance of bank 237: the same title gives the same header, trailer
// and title fields, except where that project writes its own choices (its five-digit branch
// sample, position 94 and the payer address block).
TEST_F(Remessa400Bradesco, ConfereComRemessaDoBrcobranca) {
    std::ifstream f(
        std::string(LUMO_PEERS_DIR) + "/kivanio-brcobranca/remessa-bradesco-cnab400.rem",
        std::ios::binary);
    std::vector<std::string> esperado;
    // The golden file uses CRLF endings; dropping the trailing '\r' makes its lines comparable
    // with the generated ones.
    for (std::string linha; std::getline(f, linha);) {
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        esperado.push_back(linha);
    }
    ASSERT_EQ(esperado.size(), 3U);

    // The clock is pinned to the golden file's generation date and time so the header dates match.
    b.Relogio = [] { return DataHora{Date(2015, 7, 14), 16, 15, 15, 0}; };
    TLbCedente& c = b.Cedente;
    c.Nome = "SOCIEDADE BRASILEIRA DE ZOOLOGIA LTDA";
    c.CodigoCedente = "123";
    c.SetConta("1234567");
    c.ContaDigito = "1";
    TLbTitulo& t = b.CriarTituloNaLista();
    t.SetCarteira("01");
    t.SetNossoNumero("123");
    t.NumeroDocumento = "1";
    t.SeuNumero = "6969";
    t.SetVencimento(Date(2015, 7, 14));
    t.DataDocumento = Date(2015, 7, 14);
    t.ValorDocumento = Currency::FromCentavos(19990);
    t.PercentualMulta = 2;
    t.Sacado.CNPJCPF = "12345678901";
    t.Sacado.NomeSacado = "PABLO DIEGO JOSE FRANCISCO DE PAULA JUAN NEPOMUCENO";
    t.Sacado.CEP = "12345678";

    // Remittance number 1, as the golden file carries.
    std::vector<std::string> l = Gerar(c400, 1);
    ASSERT_EQ(l.size(), 3U);
    EXPECT_EQ(l[0], esperado[0]);
    // Positions 1-394 of the trailer are compared, leaving out the sequence at 395-400.
    EXPECT_EQ(l[2].substr(0, 394), esperado[2].substr(0, 394));
    // Each pair is a start and width: 1-24, 30-93, 95-274 and 327-400. The gaps, 25-29, 94 and
    // 275-326, are the branch sample, position 94 and the payer address block.
    const std::pair<int, int> trechos[] = {{1, 24}, {30, 64}, {95, 180}, {327, 74}};
    for (const auto& [pos, largura] : trechos)
        EXPECT_EQ(l[1].substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(largura)),
                  esperado[1].substr(static_cast<std::size_t>(pos - 1),
                                     static_cast<std::size_t>(largura)))
            << "posição " << pos;
}

// The fine travels as hundredths of a percent, rounded half to even on exact decimals: a
// percentage is not brought through floating point, and a fixed fine is its exact share.
TEST_F(Remessa400Bradesco, MultaEmCentesimosSemArredondarPorDouble) {
    struct Caso {
        double multa;
        bool fixa;
        std::int64_t valorCentavos;
        const char* campo;  // 067-070
    };
    const Caso casos[] = {
        {1.015, false, 20000, "0102"},                              // 101.5 -> 102
        {2, false, 20000, "0200"},     {0.35, true, 4000, "0088"},  // 0.875 % -> 87.5 -> 88
        {0.45, true, 4000, "0112"},                                 // 1.125 % -> 112.5 -> 112
        {5, true, 20000, "0250"},
    };
    // Each case regenerates one title and checks only 66-70: the flag "2" followed by the
    // four-digit field.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        b.ListadeBoletos.Clear();
        TLbTitulo& t = NovoTitulo("123");
        // The double 1.015 sits just below 1.015, so scaling by 100 and rounding would give 101.
        // The expected "0102" requires the written decimal to survive.
        t.PercentualMulta = c.multa;
        t.MultaValorFixo = c.fixa;
        t.ValorDocumento = Currency::FromCentavos(c.valorCentavos);
        ConferirCampos(Gerar(c400), {{2, 66, 5, std::string("2") + c.campo}});
    }
}

}  // namespace
}  // namespace lumo::teste
