/*
 * Checks the CNAB 400 remittance the MotorBB fixture writes for bank 001. Each line must be 400
 * characters long. ConferirCampos compares slices given as {line, first column, width, expected
 * text}, with lines and columns counted from 1. Titles are added with NovoTitulo, adjusted field
 * by field, and turned into lines by a single Gerar call, so the expected line numbers follow the
 * order in which titles were created. The last test calls GerarRemessa directly to show that a
 * refused title raises EErroLb and leaves no file on disk.
 */
#include <gtest/gtest.h>

#include "bb_fixture.h"
#include "engine/core/codificacao.h"
#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

using teste::ConferirCampos;
using Remessa400 = teste::MotorBB;

// A buffer of 400 blanks that Brancos slices. It has static storage, so the returned views stay
// valid for the whole run, and an n above 400 still yields only 400 blanks.
const std::string kBrancos(400, ' ');
std::string_view Brancos(std::size_t n) {
    return std::string_view(kBrancos).substr(0, n);
}

// Long agreement (7 digits): type 7 details. Three titles cover a 4-day protest, a bank-numbered
// portfolio with a 10-day protest, and a title without protest (instruction 07), with and
// without a fine.
TEST_F(Remessa400, ConvenioLongoCamposConformeAsTabelas) {
    // The expected fields show this characteristic as 04DSC at 102-106 for the portfolio 17 and 11
    // titles, while the portfolio 18 title leaves that slot blank.
    b.Cedente.CaracTitulo = tcDescontada;

    TLbTitulo& a = NovoTitulo("123");
    a.Instrucao2 = "2";
    // From the due date 10/06/2024 (columns 121-126) to 14/06/2024 is 4 days: the file carries 04
    // in 157-158 and leaves the day count at 392-393 blank.
    a.SetDataProtesto(Date(2024, 6, 14));
    a.ValorMoraJuros = Currency::FromCentavos(150);
    a.ValorDesconto = Currency::FromCentavos(500);  // no discount date: 777777
    a.PercentualMulta = 2;
    a.DataMulta = Date(2024, 6, 11);
    a.Mensagem = {"Pagar até o vencimento", "segunda linha"};

    // Portfolio 11 is numbered by the bank, so columns 64-80 hold 17 zeros instead of the
    // agreement followed by the nosso número.
    TLbTitulo& c = NovoTitulo("456", "11");
    c.EspecieDoc = "DM ";
    c.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    // 20/06/2024 is 10 days after the due date, so instruction 06 goes to 157-158 and the day
    // count 10 goes to 392-393.
    c.SetDataProtesto(Date(2024, 6, 20));
    c.ValorIOF = Currency::FromCentavos(12);
    c.ValorAbatimento = Currency::FromCentavos(34);
    c.Aceite = atSim;

    // With no protest date, the generator replaces this 9 with 07, both in columns 157-158 and in
    // the title itself.
    TLbTitulo& d = NovoTitulo("789", "18");
    d.Instrucao1 = "9";
    // pOutras is written as 00 at 219-220; title a's CPF payer gives 01.
    d.Sacado.Pessoa = pOutras;
    d.ValorDesconto = Currency::FromCentavos(700);
    d.DataDesconto = Date(2024, 6, 5);
    d.OcorrenciaOriginal.Tipo = toRemessaCancelarInstrucaoProtesto;
    // A fixed-value fine of 3.5 becomes code 1 with 000000000350, and the date stays 000000
    // because DataMulta is unset.
    d.PercentualMulta = 3.5;
    d.MultaValorFixo = true;

    // Eight lines: the header, then a detail and a type 5 record for each of the three titles,
    // then the trailer. The portfolio 11 title gets a type 5 record with code 0 and zeros even
    // though it has no fine. Sequence numbers at 395-400 run from 000001 to 000008.
    const std::vector<std::string> l = Gerar(c400);
    ASSERT_EQ(l.size(), 8u);
    for (const std::string& linha : l)
        EXPECT_EQ(linha.size(), 400u);

    // Expected text with accents goes through Utf8ParaWin1252 so it matches the generator's bytes.
    // The name is uppercased and padded to 30 columns, the first message line to 40.
    const std::string nome = Utf8ParaWin1252("LUMO COMéRCIO LTDA            ");
    const std::string mensagem = Utf8ParaWin1252("PAGAR ATé O VENCIMENTO                  ");
    // Only the listed slices are compared. For the second and third titles, only the fields that
    // differ from the first title are listed, plus their sequence numbers.
    ConferirCampos(l, {
                          // Header.
                          {1, 1, 11, "01REMESSA01"},
                          {1, 12, 15, "COBRANCA       "},
                          {1, 27, 4, "1234"},
                          {1, 31, 1, "5"},
                          {1, 32, 8, "00123456"},
                          {1, 40, 1, "7"},
                          {1, 41, 6, "000000"},
                          {1, 47, 30, nome},
                          {1, 77, 3, "001"},
                          {1, 80, 15, "BANCO DO BRASIL"},
                          {1, 95, 6, "100524"},
                          {1, 101, 7, "0000042"},
                          {1, 108, 22, Brancos(22)},
                          {1, 130, 7, "1234567"},
                          {1, 137, 258, Brancos(258)},
                          {1, 395, 6, "000001"},
                          // First title: detail 7.
                          {2, 1, 1, "7"},
                          {2, 2, 2, "02"},
                          {2, 4, 14, "11222333000181"},
                          {2, 18, 4, "1234"},
                          {2, 22, 1, "5"},
                          {2, 23, 8, "00123456"},
                          {2, 31, 1, "7"},
                          {2, 32, 7, "1234567"},
                          {2, 39, 25, "SEU-123                  "},
                          {2, 64, 17, "12345670000000123"},
                          {2, 81, 4, "0000"},
                          {2, 85, 7, Brancos(7)},
                          {2, 92, 3, "019"},
                          {2, 95, 7, "0000000"},
                          {2, 102, 5, "04DSC"},
                          {2, 107, 2, "17"},
                          {2, 109, 2, "01"},
                          {2, 111, 10, "NF-123    "},
                          {2, 121, 6, "100624"},
                          {2, 127, 13, "0000000123456"},
                          {2, 140, 3, "001"},
                          {2, 143, 4, "0000"},
                          {2, 147, 1, " "},
                          {2, 148, 2, "01"},
                          {2, 150, 1, "N"},
                          {2, 151, 6, "020524"},
                          {2, 157, 4, "0402"},
                          {2, 161, 13, "0000000000150"},
                          {2, 174, 6, "777777"},
                          {2, 180, 13, "0000000000500"},
                          {2, 193, 13, "0000000000000"},
                          {2, 206, 13, "0000000000000"},
                          {2, 219, 2, "01"},
                          {2, 221, 14, "00012345678909"},
                          {2, 235, 37, "MARIA DA SILVA                       "},
                          {2, 272, 3, "   "},
                          {2, 275, 40, "RUA DAS FLORES, 100, AP 3               "},
                          {2, 315, 12, "CENTRO      "},
                          {2, 327, 8, "01310100"},
                          {2, 335, 15, "SAO PAULO      "},
                          {2, 350, 2, "SP"},
                          {2, 352, 40, mensagem},
                          {2, 392, 2, "  "},
                          {2, 394, 1, " "},
                          {2, 395, 6, "000002"},
                          // Its fine record.
                          {3, 1, 1, "5"},
                          {3, 2, 2, "99"},
                          {3, 4, 1, "2"},
                          {3, 5, 6, "110624"},
                          {3, 11, 12, "000000000200"},
                          {3, 23, 372, Brancos(372)},
                          {3, 395, 6, "000003"},
                          // Second title: the bank numbers portfolio 11; ten days of protest.
                          {4, 64, 17, "00000000000000000"},
                          {4, 102, 5, "04DSC"},
                          {4, 107, 2, "11"},
                          {4, 109, 2, "02"},
                          {4, 148, 2, "00"},
                          {4, 150, 1, "A"},
                          {4, 157, 4, "0600"},
                          {4, 174, 6, "000000"},
                          {4, 180, 13, "0000000000000"},
                          {4, 193, 13, "0000000000012"},
                          {4, 206, 13, "0000000000034"},
                          {4, 352, 40, Brancos(40)},
                          {4, 392, 2, "10"},
                          {4, 395, 6, "000004"},
                          {5, 1, 12, "599900000000"},
                          {5, 11, 12, "000000000000"},
                          {5, 395, 6, "000005"},
                          // Third title: no protest writes 07 over Instrucao1; a dated discount.
                          {6, 64, 17, "12345670000000789"},
                          {6, 102, 5, Brancos(5)},
                          {6, 107, 2, "18"},
                          {6, 109, 2, "10"},
                          {6, 157, 4, "0700"},
                          {6, 174, 6, "050624"},
                          {6, 180, 13, "0000000000700"},
                          {6, 219, 2, "00"},
                          {6, 392, 2, "  "},
                          {6, 395, 6, "000006"},
                          {7, 1, 4, "5991"},
                          {7, 5, 6, "000000"},
                          {7, 11, 12, "000000000350"},
                          {7, 395, 6, "000007"},
                          // Trailer.
                          {8, 1, 1, "9"},
                          {8, 2, 393, Brancos(393)},
                          {8, 395, 6, "000008"},
                      });
    // Generation writes the no-protest code back into title d, but the 04 written for title a's
    // 4-day protest never reaches a.Instrucao1.
    EXPECT_EQ(d.Instrucao1, "07");
    EXPECT_EQ(a.Instrucao1, "");
}

// The first three members are inputs. The rest are the texts expected at the columns given in
// their comments.
struct CasoCurto {
    const char* convenio;
    const char* carteira;
    const char* nossoNumero;
    TLbResponEmissao emissao;
    const char* convenioCabecalho;  // header 041-046
    const char* convenioDetalhe;    // 032-037
    const char* numero;             // 063-073
    const char* digito;             // 074
};

// Short agreements: type 1 details with the composite number and its digit; portfolios the bank
// numbers carry zeros and a blank digit.
TEST_F(Remessa400, ConvenioCurtoNumeroComDigito) {
    // The agreement 1234 is zero-padded in the header (001234) but right-aligned with spaces in
    // the detail. The composite number is the agreement followed by the nosso número, 6+5 or 4+7
    // digits, 11 in both cases. Portfolio 11 and tbBancoEmite both give 11 zeros and a blank
    // digit, even when a full 11-digit number is supplied.
    const CasoCurto casos[] = {
        {"123456", "18", "54321", tbCliEmite, "123456", "123456", "12345654321", "5"},
        {"1234", "18", "1234567", tbCliEmite, "001234", "  1234", "12341234567", "1"},
        {"123456", "11", "12345678901", tbCliEmite, "123456", "123456", "00000000000", " "},
        {"123456", "17", "54321", tbBancoEmite, "123456", "123456", "00000000000", " "},
    };
    for (const CasoCurto& c : casos) {
        SCOPED_TRACE(std::string(c.convenio) + "/" + c.carteira);
        // Clearing the list leaves one title per pass, so each file has exactly four lines:
        // header, detail, type 5 record and trailer.
        b.ListadeBoletos.Clear();
        b.Cedente.Convenio = c.convenio;
        b.Cedente.ResponEmissao = c.emissao;
        // The expected value shows "abc" uppercased and padded to 25 columns at 38-62.
        NovoTitulo(c.nossoNumero, c.carteira).SeuNumero = "abc";
        const std::vector<std::string> l = Gerar(c400);
        ASSERT_EQ(l.size(), 4u);
        // With a short agreement, header columns 108-394 stay blank, including column 130, where
        // the long-agreement test expects 1234567.
        ConferirCampos(l, {
                              {1, 41, 6, c.convenioCabecalho},
                              {1, 108, 287, Brancos(287)},
                              {2, 1, 1, "1"},
                              {2, 32, 6, c.convenioDetalhe},
                              {2, 38, 25, "ABC                      "},
                              {2, 63, 11, c.numero},
                              {2, 74, 1, c.digito},
                              {2, 75, 4, "0000"},
                              {2, 79, 7, Brancos(7)},
                              {2, 86, 3, "019"},
                              {2, 89, 13, "0000000000000"},
                              {2, 395, 6, "000002"},
                              {3, 395, 6, "000003"},
                              {4, 395, 6, "000004"},
                          });
    }
}

// Both refusals throw EErroLb. The existence check at the end covers both attempts.
TEST_F(Remessa400, RecusasNaoGravamArquivo) {
    TLbTitulo& t = NovoTitulo("1");
    // A portfolio that is not numeric is refused, and the message identifies the title by its
    // document number, NF-1.
    t.SetCarteira("RG");
    b.LayoutRemessa = c400;
    b.DirArqRemessa = dir.string();
    b.NomeArqRemessa = "bb.rem";
    try {
        b.GerarRemessa(1);
        FAIL() << "carteira não numérica aceita";
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(), "Carteira \"RG\" do título NF-1 não é um número.");
    }

    t.SetCarteira("17");
    // From the 10/06/2024 due date, 20 days left in June, 31 in July, 31 in August, 30 in
    // September and 1 in October make 113. That exceeds the 99 days the message gives as the
    // maximum.
    t.SetDataProtesto(Date(2024, 10, 1));  // 113 days after the due date
    try {
        b.GerarRemessa(1);
        FAIL() << "prazo de protesto cortado aceito";
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(),
                     "Título NF-1: o prazo de protesto de 113 dias após o vencimento não cabe no "
                     "arquivo do banco (máximo 99 dias).");
    }
    // Neither failed call may leave bb.rem in the fixture directory.
    EXPECT_FALSE(std::filesystem::exists(dir / "bb.rem"));
}

}  // namespace
}  // namespace lumo
