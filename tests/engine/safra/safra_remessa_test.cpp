// Bank 422 remittances, CNAB 400 and CNAB 240, field by field.

#include <gtest/gtest.h>

#include "engine/core/erro_lb.h"
#include "safra_fixture.h"

namespace lumo {
namespace {

using teste::ConferirCampos;
using Remessa = teste::MotorSafra;

// Three titles: a fully instructed registration, a write-off in portfolio 02 with a 15,00 rebate,
// a fine and an avalist, and a 100,00 title whose occurrence is toRemessaNaoProtestar.
TEST_F(Remessa, Cnab400MultaNoAbatimentoProtestoETrailer) {
    TLbTitulo& t1 = NovoTitulo("1");
    t1.Instrucao1 = "16";
    t1.Instrucao2 = "03";
    t1.Instrucao3 = "5";
    t1.PercentualMulta = 2;
    t1.DataMulta = Date(2025, 3, 11);
    TLbTitulo& t2 = NovoTitulo("2");
    t2.Instrucao1 = "16";
    t2.Instrucao2 = "3";
    t2.PercentualMulta = 2;
    // In record 3, columns 206-218 carry this rebate as 0000000001500 instead of the fine's date
    // and percentage, which the first title has there even though this title also has a 2% fine.
    t2.ValorAbatimento = Currency::FromCentavos(1500);
    t2.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    // Portfolio 02 shows as the 2 at column 108, and the write-off as occurrence 02 at 109.
    t2.SetCarteira("02");
    // In CNAB 400 an unknown kind such as XY is written as given at 148, whereas the CNAB 240 test
    // below refuses XX.
    t2.EspecieDoc = "XY";
    t2.Sacado.SacadoAvalista.NomeAvalista = "Avalista SA";
    // Its occurrence is written as code 10 at columns 109-110 of record 4.
    NovoTitulo("3", 10000).OcorrenciaOriginal.Tipo = toRemessaNaoProtestar;
    const auto l = Gerar(c400);
    // Stopping here keeps the field checks from reading records that a shorter file would not
    // have.
    ASSERT_EQ(l.size(), 5u);
    // Each entry gives record, first column, width and expected text. Worked values: the code
    // 12345678 is padded to 14 digits at 27; columns 121-156 hold due date 100325, 20000 centavos,
    // bank 422, kind 01 though none was set, acceptance N and issue date 010325; 212-215 hold the
    // 2% fine as 0200 after its date 110325; the trailer gives 3 titles, 200,00 + 200,00 + 100,00
    // = 50000 centavos, remittance 007 and sequence 000005. Text keeps its case here, as in seu1
    // and Sao Paulo.
    ConferirCampos(
        l, {
               {1, 1, 46, "01REMESSA01COBRANCA       00000012345678      "},
               {1, 47, 54, "LUMO COMERCIO LTDA            422BANCO SAFRA    050325"},
               {1, 392, 9, "007000001"},
               {2, 1, 37, "1021122233300018112345012345678      "},
               {2, 38, 34, "seu1                     000000001"},
               {2, 102, 19, "000 05101NF1       "},
               {2, 121, 36,
                "1003250000000020000422000000"
                "1N010325"},
               {2, 157, 62,
                "1610" + std::string(13, '0') + "000000" + std::string(26, '0') + "1103250200000"},
               {2, 219, 16, "0100012345678909"},
               {2, 275, 52, "Rua das Flores 100                      Centro      "},
               {2, 327, 25, "01310100Sao Paulo      SP"},
               {2, 352, 49, std::string(37, ' ') + "422007000002"},
               // A write-off keeps the rebate; no protest: the second instruction as given.
               {3, 106, 5, "00202"},
               {3, 148, 2, "XY"},
               {3, 157, 4, "1603"},
               {3, 206, 13, "0000000001500"},
               {3, 352, 30, "Avalista SA                   "},
               {4, 109, 2, "10"},
               // Trailer: three titles, their total, the remittance number.
               {5, 1, 1, "9"},
               {5, 369, 32, "00000003000000000050000007000005"},
           });
}

// Three 100,00 titles give nine batch records: the first title writes P, Q and R segments
// (sequences 1 to 3), the second takes sequences 4 to 6, and the write-off writes only its P
// segment, sequence 7.
TEST_F(Remessa, Cnab240SegmentosPorInstrucaoETotaisPorCobranca) {
    TLbTitulo& t1 = NovoTitulo("1", 10000);
    t1.Instrucao1 = "5";
    t1.SetDataProtesto(Date(2025, 3, 15));
    t1.SetDiasDeProtesto(5);
    t1.EspecieDoc = "98";
    t1.PercentualMulta = 2;
    t1.DataMulta = Date(2025, 3, 11);
    t1.Mensagem = {"primeira"};
    t1.ValorMoraJuros = Currency::FromCentavos(15);
    t1.DataMoraJuros = Date(2025, 3, 11);
    TLbTitulo& t2 = NovoTitulo("2", 10000);
    t2.Instrucao1 = "3";
    t2.SetDataProtesto(Date(2025, 3, 15));
    t2.SetDiasDeProtesto(5);
    TLbTitulo& t3 = NovoTitulo("3", 10000);
    t3.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    t3.DataBaixa = Date(2025, 3, 20);
    const auto l = Gerar(c240);
    ASSERT_EQ(l.size(), 11u);
    // The file header carries the fixed clock's 05032025 and 090807 and file number 000007. The
    // first title's P segment carries the 15-centavo interest after 11032025, and its R segment
    // carries the 2% fine as 000000000000200 after the same date.
    ConferirCampos(
        l,
        {
            {1, 1, 72, "42200000         211222333000181000000000000123456780123450000012345678 "},
            {1, 73, 60, "LUMO COMERCIO LTDA            BANCO SAFRA S/A               "},
            {1, 143, 29, "10503202509080700000708701600"},
            {2, 1, 18, "42200011R01  045 2"},
            {2, 54, 19, "0123450000012345678"},
            {2, 184, 24, "000000070503202500000000"},
            {3, 1, 17, "4220001300001P 01"},
            {3, 18, 45, "0123450000012345678 000000001           12112"},
            {3, 63, 15, "000000001      "},
            {3, 101, 17, "01234 98N01032025"},
            {3, 118, 24, "111032025000000000000015"},
            {3, 142, 9, "000000000"},
            {3, 221, 9, "105 00009"},
            {4, 1, 17, "4220001300002Q 01"},
            {4, 129, 8, "01310100"},
            {4, 154, 16, "0000000000000000"},
            {4, 210, 23, "422000000001           "},
            {5, 1, 17, "4220001300003R 01"},
            {5, 66, 24, "211032025000000000000200"},
            {5, 100, 80, "primeira" + std::string(72, ' ')},
            {6, 1, 17, "4220001300004P 01"},
            {6, 118, 9, "300000000"},
            {6, 221, 3, "305"},
            {9, 1, 17, "4220001300007P 02"},
            {9, 221, 7, "000 010"},
            // Three simple titles of 100,00; 9 records in the batch, 11 in the file.
            {10, 1, 46, "42200015         00000900000300000000000030000"},
            {10, 47, 69, std::string(69, '0')},
            {11, 1, 35, "42299999         000001000011000000"},
        });
    // Generation writes back into Instrucao1 the code it put at column 221 of the P segment: 5
    // becomes 1, 3 stays, and the write-off, which had none, gets 0.
    EXPECT_EQ(t1.Instrucao1, "1");
    EXPECT_EQ(t2.Instrucao1, "3");
    EXPECT_EQ(t3.Instrucao1, "0");
}

// Besides the message, the refusal must leave no safra.rem in the fixture's directory.
TEST_F(Remessa, Cnab240RecusaEspecieDesconhecida) {
    NovoTitulo("1").EspecieDoc = "XX";
    try {
        Gerar(c240);
        FAIL() << "remessa gerada";
    } catch (const EErroLb& e) {
        EXPECT_NE(std::string(e.what()).find("Espécie de documento informada incorretamente!"),
                  std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "safra.rem"));
}

}  // namespace
}  // namespace lumo
