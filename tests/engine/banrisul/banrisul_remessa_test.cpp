// Bank 041 remittances, CNAB 400 and CNAB 240, field by field; the file totals and counts
// belong to each file.

#include <gtest/gtest.h>

#include "banrisul_fixture.h"
#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

using teste::ConferirCampos;
using Remessa = teste::MotorBanrisul;

TEST_F(Remessa, Cnab400RegistrosEInstrucoesDoTitulo) {
    TLbTitulo& t1 = NovoTitulo("22832563");
    t1.Instrucao1 = "07";  // no protest date: becomes 23 whatever it held
    t1.PercentualMulta = 2;
    t1.Mensagem = {"Nao receber apos o vencimento", "segunda"};
    TLbTitulo& t2 = NovoTitulo("22832564", 15000);
    t2.SetDataProtesto(Date(2025, 3, 15));
    t2.ValorMoraJuros = Currency::FromCentavos(50);
    t2.DataMoraJuros = Date(2025, 3, 12);
    t2.Sacado.CEP = "12345";
    t2.CaracTitulo = tcVinculada;
    t2.OcorrenciaOriginal.Tipo = toRemessaSustarProtesto;
    const auto l = Gerar(c400);
    ASSERT_EQ(l.size(), 4u);
    const std::string brancos13(13, ' ');
    ConferirCampos(l, {
                          {1, 1, 46, "01REMESSA                 1102900015046       "},
                          {1, 47, 54, "LUMO COMERCIO LTDA            041BANRISUL       050325"},
                          {1, 101, 300, std::string(294, ' ') + "000001"},
                          {2, 1, 37, "1                1102900015046       "},
                          {2, 63, 10, "2283256351"},
                          {2, 73, 32, "NAO RECEBER APOS O VENCIMENTO   "},
                          {2, 105, 35, "   101NF228325631003250000000020000"},
                          {2, 140, 34, "041     08N01032523180            "},
                          {2, 162, 12, std::string(12, ' ')},
                          {2, 174, 45, std::string(45, ' ')},
                          {2, 219, 16, "0100012345678909"},
                          {2, 235, 35, "MARIA DA SILVA                     "},
                          {2, 275, 40, "RUA DAS FLORES 100 AP 3                 "},
                          {2, 322, 13, "0200001310100"},
                          {2, 350, 2, "SP"},
                          {2, 370, 2, "  "},
                          {2, 395, 6, "000002"},
                          // Second title: protest in 5 days, interest 2 days after the due
                          // date, a five-digit CEP, a pledged portfolio.
                          {3, 108, 3, "C10"},
                          {3, 157, 17, "09  0000000000050"},
                          {3, 322, 13, "   0212345000"},
                          {3, 370, 2, "05"},
                          // Trailer: the file's total.
                          {4, 1, 40, "9" + std::string(26, ' ') + "0000000035000"},
                          {4, 395, 6, "000004"},
                      });
    EXPECT_EQ(t1.Instrucao1, "23");
    EXPECT_EQ(t1.Instrucao2, "18");
    EXPECT_EQ(t1.CodigoMora(), "0");
    EXPECT_EQ(t2.Instrucao1, "09");
}

// The total of a trailer is the total of its own file: a second file of the same engine and a
// file of another engine written in between do not add to it.
TEST_F(Remessa, TotaisNaoPassamDeUmArquivoAOutro) {
    NovoTitulo("1", 10000);
    EXPECT_EQ(Gerar(c400).back().substr(27, 13), "0000000010000");
    EXPECT_EQ(Gerar(c400).back().substr(27, 13), "0000000010000");

    TLbBoleto outro;
    Configurar(outro);
    NovoTitulo(outro, "2", 99900);
    outro.LayoutRemessa = c400;
    outro.DirArqRemessa = dir.string();
    outro.NomeArqRemessa = "outro.rem";
    EXPECT_EQ(teste::LinhasDoArquivo(outro.GerarRemessa(1)).back().substr(27, 13), "0000000099900");
    EXPECT_EQ(Gerar(c400).back().substr(27, 13), "0000000010000");
}

TEST_F(Remessa, Cnab240SegmentoRSoComMultaENumeracao) {
    TLbTitulo& t1 = NovoTitulo("22832563", 10000);
    t1.ValorMoraJuros = Currency::FromCentavos(50);  // no interest date: not written
    t1.SetDataProtesto(Date(2025, 2, 28));           // 10 days before the due date
    t1.OcorrenciaOriginal.Tipo = toRemessaSustarProtesto;
    TLbTitulo& t2 = NovoTitulo("22832564", 25050);
    t2.PercentualMulta = 2;
    t2.DataMulta = Date(2025, 3, 11);
    t2.ValorDesconto = Currency::FromCentavos(300);
    t2.DataBaixa = Date(2025, 4, 9);
    t2.OcorrenciaOriginal.Tipo = toRemessaCancelarInstrucaoProtesto;
    const auto l = Gerar(c240);
    ASSERT_EQ(l.size(), 9u);
    ConferirCampos(
        l, {
               {1, 1, 53, "04100000         2112223330001811102900015046       0"},
               {1, 54, 19, "1102 0000090001504 "},
               {1, 73, 60, "Lumo Comercio Ltda            BANRISUL                      "},
               {1, 143, 29, "10503202509080700000704000000"},
               {2, 1, 47, "04100011R0100020 20112223330001811102900015046 "},
               {2, 54, 19, "01102 0000090001504"},
               {2, 74, 30, "            Lumo Comercio Ltda"},
               {2, 184, 24, "000000070503202500000000"},
               // Title 1: P and Q only.
               {3, 1, 17, "0410001300001P 01"},
               {3, 18, 30, "01102 0000090001504 2283256351"},
               {3, 48, 15, "          11020"},
               {3, 63, 38, "NF22832563     10032025000000000010000"},
               {3, 101, 17, "00000002N05032025"},
               {3, 118, 24, std::string(24, '0')},
               {3, 142, 24, "0" + std::string(23, '0')},
               {3, 196, 15, "NF22832563     "},
               {3, 221, 9, "110    09"},
               {4, 1, 18, "0410001300002Q 011"},
               {4, 74, 40, "Rua das Flores                          "},
               {4, 129, 8, "01310100"},
               {4, 154, 16, std::string(16, '0')},
               // Title 2: discount without date (code 3), write-off after 30 days, the fine.
               {5, 1, 17, "0410001300003P 19"},
               {5, 142, 24, "300000000000000000000300"},
               {5, 221, 9, "000103009"},
               {6, 1, 17, "0410001300004Q 19"},
               {7, 1, 17, "0410001300005R 19"},
               {7, 18, 48, std::string(48, '0')},
               {7, 66, 24, "111032025000000000000501"},
               {7, 90, 90, std::string(90, ' ')},
               {7, 180, 28, std::string(28, '0')},
               // Trailers: 7 records and 2 titles of 350,50 in the batch, 9 in the file.
               {8, 1, 46, "04100015         00000700000200000000000035050"},
               {8, 47, 77, std::string(77, '0')},
               {9, 1, 35, "04199999         000001000009000000"},
           });
    EXPECT_EQ(t1.Instrucao2, " ");
    EXPECT_EQ(t2.Instrucao2, "1");
}

// A refused title leaves no count behind: the next file counts only its own R segments.
TEST_F(Remessa, Cnab240TituloRecusadoNaoDeixaContagem) {
    TLbTitulo& t = NovoTitulo("1");
    t.PercentualMulta = 2;
    TLbTitulo& ruim = NovoTitulo("2");
    ruim.PercentualMulta = 2;
    ruim.Instrucao2 = "7";
    try {
        Gerar(c240);
        FAIL() << "remessa gerada";
    } catch (const EErroLb& e) {
        EXPECT_NE(std::string(e.what()).find("Código de Baixa/Devolução informado incorretamente!"),
                  std::string::npos);
    }
    ruim.Instrucao2 = "2";
    const auto l = Gerar(c240);
    ASSERT_EQ(l.size(), 10u);
    EXPECT_EQ(l[8].substr(17, 12), "000008000002");
    EXPECT_EQ(l[9].substr(23, 6), "000010");
}

}  // namespace
}  // namespace lumo
