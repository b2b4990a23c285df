/*
 * Checks the CNAB 240 remittance file the Itau layout writes. Every line must be 240 characters,
 * with each field at its fixed position, the segment counts in the trailers, and counters that
 * start over for each file. Titles come from the MotorItau fixture's NovoTitulo and are altered
 * before Gerar(c240) returns the lines. Each ConferirCampos entry gives line number, starting
 * column, width and expected text, with lines and columns counted from 1, so a field at columns 73
 * to 102 is written {line, 73, 30, ...}.
 */
#include <gtest/gtest.h>

#include "engine/core/erro_lb.h"
#include "itau_fixture.h"

namespace lumo {
namespace {

using teste::ConferirCampos;
using Remessa240 = teste::MotorItau;

// 240 is a full line, so Brancos and Zeros can supply any field width. The views point into these
// globals and stay valid for the whole run.
const std::string kBrancos(240, ' ');
const std::string kZeros(240, '0');
// substr clamps n at 240, so a longer request returns the whole line.
std::string_view Brancos(std::size_t n) {
    return std::string_view(kBrancos).substr(0, n);
}
std::string_view Zeros(std::size_t n) {
    return std::string_view(kZeros).substr(0, n);
}

// A registration with interest, discount, fine, protest days, write-off and guarantor (P, Q,
// R) and a write-off instruction (P, Q only): n = 5 segments.
TEST_F(Remessa240, CamposConformeAsTabelasDePosicoes) {
    TLbTitulo& a = NovoTitulo("123");
    // Lower-case "dm" still comes out as species 01 at column 107 of segment P, while the
    // write-off's "CT" comes out as 99.
    a.EspecieDoc = "dm";
    a.ValorMoraJuros = Currency::FromCentavos(75);
    a.DataMoraJuros = Date(2024, 6, 11);
    a.ValorDesconto = Currency::FromCentavos(1000);
    a.DataDesconto = Date(2024, 6, 1);
    a.ValorAbatimento = Currency::FromCentavos(500);
    // A 2 percent fine is written in segment R as 000000000000200, with two implied decimal
    // places.
    a.PercentualMulta = 2;
    a.DataMulta = Date(2024, 6, 11);
    a.CodigoNegativacao = cnProtestarCorrido;
    a.SetDiasDeProtesto(5);  // the protest date follows from the days
    // Thirty days after the due date, which appears as "30" at column 225 of segment P.
    a.DataBaixa = a.Vencimento() + 30;
    // The guarantor's masked CNPJ is written in Q as type 2 followed by 15 digits,
    // "011444777000161".
    a.Sacado.SacadoAvalista.Pessoa = pJuridica;
    a.Sacado.SacadoAvalista.CNPJCPF = "11.444.777/0001-61";
    a.Sacado.SacadoAvalista.NomeAvalista = "Empresa Avalista SA";

    TLbTitulo& w = NovoTitulo("456");
    w.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    w.EspecieDoc = "CT";  // CNAB 240 knows "CTR", not "CT"

    // Nine lines: file header, batch header, P Q R for the registration, P Q for the write-off,
    // batch trailer, file trailer.
    const std::vector<std::string> l = Gerar(c240);
    ASSERT_EQ(l.size(), 9u);
    // Headers, segments and trailers alike are exactly 240 characters.
    for (const std::string& linha : l)
        EXPECT_EQ(linha.size(), 240u);

    // The registration's P carries interest of 75 centavos from 11062024, a discount of 1000 from
    // 01062024, an abatimento of 500, protest days 05 and write-off days 30. With n = 5 segments,
    // the batch trailer counts 5 + 2 = 7 records with a titles field of 000005, and the file
    // trailer counts 5 + 4 = 9. The total 246912 is twice the 123456 each title carries at column
    // 86.
    ConferirCampos(l, {
                          // File header.
                          {1, 1, 8, "34100000"},
                          {1, 9, 9, Brancos(9)},
                          {1, 18, 1, "2"},
                          {1, 19, 14, "11222333000181"},
                          {1, 33, 20, Brancos(20)},
                          {1, 53, 1, "0"},
                          {1, 54, 4, "0057"},
                          {1, 58, 1, " "},
                          {1, 59, 7, "0000000"},
                          {1, 66, 5, "12345"},
                          {1, 71, 1, " "},
                          {1, 72, 1, "7"},
                          {1, 73, 30, "Lumo Comercio Ltda            "},
                          {1, 103, 30, "BANCO ITAU SA                 "},
                          {1, 133, 10, Brancos(10)},
                          {1, 143, 1, "1"},
                          {1, 144, 8, "10052024"},
                          {1, 152, 6, "143015"},
                          {1, 158, 6, "000000"},
                          {1, 164, 3, "040"},
                          {1, 167, 5, "00000"},
                          {1, 172, 54, Brancos(54)},
                          {1, 226, 3, "000"},
                          {1, 229, 12, Brancos(12)},
                          // Batch header.
                          {2, 1, 8, "34100011"},
                          {2, 9, 1, "R"},
                          {2, 10, 2, "01"},
                          {2, 12, 2, "00"},
                          {2, 14, 3, "030"},
                          {2, 17, 1, " "},
                          {2, 18, 1, "2"},
                          {2, 19, 15, "011222333000181"},
                          {2, 34, 20, Brancos(20)},
                          {2, 54, 1, "0"},
                          {2, 55, 4, "0057"},
                          {2, 59, 1, " "},
                          {2, 60, 7, "0000000"},
                          {2, 67, 5, "12345"},
                          {2, 72, 1, " "},
                          {2, 73, 1, "7"},
                          {2, 74, 30, "Lumo Comercio Ltda            "},
                          {2, 104, 80, Brancos(80)},
                          {2, 184, 8, "00000000"},
                          {2, 192, 8, "10052024"},
                          {2, 200, 8, "00000000"},
                          {2, 208, 33, Brancos(33)},
                          // Segment P of the registration.
                          {3, 1, 8, "34100013"},
                          {3, 9, 5, "00001"},
                          {3, 14, 1, "P"},
                          {3, 15, 1, " "},
                          {3, 16, 2, "01"},
                          {3, 18, 1, "0"},
                          {3, 19, 4, "0057"},
                          {3, 23, 1, " "},
                          {3, 24, 7, "0000000"},
                          {3, 31, 5, "12345"},
                          {3, 36, 1, " "},
                          {3, 37, 1, "7"},
                          {3, 38, 3, "109"},
                          {3, 41, 8, "00000123"},
                          {3, 49, 1, "8"},
                          {3, 50, 8, Brancos(8)},
                          {3, 58, 5, "00000"},
                          {3, 63, 10, "NF-123    "},
                          {3, 73, 5, Brancos(5)},
                          {3, 78, 8, "10062024"},
                          {3, 86, 15, "000000000123456"},
                          {3, 101, 5, "00000"},
                          {3, 106, 1, "0"},
                          {3, 107, 2, "01"},
                          {3, 109, 1, "N"},
                          {3, 110, 8, "02052024"},
                          {3, 118, 1, "0"},
                          {3, 119, 8, "11062024"},
                          {3, 127, 15, "000000000000075"},
                          {3, 142, 1, "0"},
                          {3, 143, 8, "01062024"},
                          {3, 151, 15, "000000000001000"},
                          {3, 166, 15, Zeros(15)},
                          {3, 181, 15, "000000000000500"},
                          {3, 196, 25, "seu-123                  "},
                          {3, 221, 1, "1"},
                          {3, 222, 2, "05"},
                          {3, 224, 1, "1"},
                          {3, 225, 2, "30"},
                          {3, 227, 14, "0000000000000 "},
                          // Segment Q.
                          {4, 1, 8, "34100013"},
                          {4, 9, 5, "00002"},
                          {4, 14, 1, "Q"},
                          {4, 15, 1, " "},
                          {4, 16, 2, "01"},
                          {4, 18, 1, "1"},
                          {4, 19, 15, "000012345678909"},
                          {4, 34, 30, "Maria da Silva                "},
                          {4, 64, 10, Brancos(10)},
                          {4, 74, 40, "Rua das Flores 100 ap 3                 "},
                          {4, 114, 15, "Centro         "},
                          {4, 129, 8, "01310100"},
                          {4, 137, 15, "Sao Paulo      "},
                          {4, 152, 2, "SP"},
                          {4, 154, 1, "2"},
                          {4, 155, 15, "011444777000161"},
                          {4, 170, 30, "Empresa Avalista SA           "},
                          {4, 200, 10, Brancos(10)},
                          {4, 210, 3, "000"},
                          {4, 213, 28, Brancos(28)},
                          // Segment R.
                          {5, 1, 8, "34100013"},
                          {5, 9, 5, "00003"},
                          {5, 14, 1, "R"},
                          {5, 15, 1, " "},
                          {5, 16, 2, "01"},
                          {5, 18, 48, Zeros(48)},
                          {5, 66, 1, "2"},
                          {5, 67, 8, "11062024"},
                          {5, 75, 15, "000000000000200"},
                          {5, 90, 110, Brancos(110)},
                          {5, 200, 16, Zeros(16)},
                          {5, 216, 1, " "},
                          {5, 217, 12, Zeros(12)},
                          {5, 229, 2, "  "},
                          {5, 231, 1, "0"},
                          {5, 232, 9, Brancos(9)},
                          // The write-off: P and Q only.
                          {6, 9, 6, "00004P"},
                          {6, 16, 2, "02"},
                          {6, 107, 2, "99"},
                          {6, 119, 8, "00000000"},
                          {6, 127, 15, Zeros(15)},
                          {6, 221, 6, "000000"},
                          {7, 9, 6, "00005Q"},
                          {7, 16, 2, "02"},
                          {7, 154, 16, "0000000000000000"},
                          // Batch trailer: records n + 2, titles field n, total value.
                          {8, 1, 8, "34100015"},
                          {8, 9, 9, Brancos(9)},
                          {8, 18, 6, "000007"},
                          {8, 24, 6, "000005"},
                          {8, 30, 17, "00000000000246912"},
                          {8, 47, 77, Zeros(77)},
                          {8, 124, 117, Brancos(117)},
                          // File trailer: records n + 4.
                          {9, 1, 8, "34199999"},
                          {9, 9, 9, Brancos(9)},
                          {9, 18, 6, "000001"},
                          {9, 24, 6, "000009"},
                          {9, 30, 6, "000000"},
                          {9, 36, 205, Brancos(205)},
                      });
    // After generation the layout still holds the code of the last title written, "02" for the
    // write-off.
    EXPECT_EQ(Itau().fTipoOcorrenciaRemessa, "02");
}

TEST_F(Remessa240, ContadoresRecomecamACadaArquivo) {
    // Two plain registrations each give P, Q and R, so n = 6.
    NovoTitulo("1");
    NovoTitulo("2");
    std::vector<std::string> l = Gerar(c240);
    ASSERT_EQ(l.size(), 10u);  // 0, 1, P Q R, P Q R, 5, 9
    ConferirCampos(l, {{3, 9, 6, "00001P"},
                       {8, 9, 6, "00006R"},
                       {9, 18, 12, "000008000006"},
                       {10, 24, 6, "000010"}});
    // Once the file is written, the batch counter and value total are back at zero, while the
    // engine's ValorTotalTitulos keeps 2 x 123456 = 246912.
    EXPECT_EQ(Itau().fQtRegLote(), 0);
    EXPECT_EQ(Itau().fValorTotalDocs(), Currency());
    EXPECT_EQ(b.ValorTotalTitulos, Currency::FromCentavos(246912));

    // A second run on the same titles numbers from 00001 again and repeats the same totals, so
    // nothing carries over between files.
    l = Gerar(c240);
    ConferirCampos(l, {{3, 9, 6, "00001P"}, {9, 18, 12, "000008000006"}});
}

// A refused title stops the file; the next file counts from 1 again.
TEST_F(Remessa240, PrazoDeBaixaAcimaDe99DiasRecusadoSemAfetarOProximoArquivo) {
    NovoTitulo("1");
    TLbTitulo& t = NovoTitulo("2");
    // 100 days does not fit the two-digit write-off field, and Gerar throws partway through the
    // file.
    t.DataBaixa = t.Vencimento() + 100;
    EXPECT_THROW(Gerar(c240), EErroLb);
    // At 99 days the file is accepted: column 224 reads 1 followed by 99, and the second title's P
    // starts at sequence 00004. The batch trailer shows 8 records, 6 titles and 246912, the same
    // as a run that never failed.
    t.DataBaixa = t.Vencimento() + 99;
    const std::vector<std::string> l = Gerar(c240);
    ConferirCampos(l, {{3, 9, 6, "00001P"},
                       {6, 9, 6, "00004P"},
                       {6, 224, 3, "199"},
                       {9, 18, 29, "00000800000600000000000246912"}});
}

}  // namespace
}  // namespace lumo
