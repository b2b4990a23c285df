/*
 * Tests the bank 001 CNAB 240 remittance writer through the MotorBB fixture. NovoTitulo builds
 * titles, Gerar writes the file and returns its lines, and ConferirCampos compares fields given as
 * line, 1-based start column, length and expected text. The main test pins the file and batch
 * headers, the P, Q, R and optional S segments of three titles, and both trailers. It then checks
 * what the writer leaves on the titles and that a second file restarts its numbering. The other
 * tests cover a file refused half-way, the nosso número field for each agreement length, and the
 * protest-day limit.
 */
#include <gtest/gtest.h>

#include "bb_fixture.h"
#include "engine/core/codificacao.h"
#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

using teste::ConferirCampos;
using Remessa240 = teste::MotorBB;

// Holds one full 240-column line of blanks; Brancos(n) views its first n characters, and substr
// caps any larger n at 240. Zeros works the same way over kZeros.
const std::string kBrancos(240, ' ');
std::string_view Brancos(std::size_t n) {
    return std::string_view(kBrancos).substr(0, n);
}
const std::string kZeros(240, '0');
std::string_view Zeros(std::size_t n) {
    return std::string_view(kZeros).substr(0, n);
}

// Three titles: one with an S segment of two message lines, one with five lines (S without
// messages), one without S. Segments run 00001-00011 across the titles.
TEST_F(Remessa240, CamposSegmentosEContadores) {
    b.Cedente.ResponEmissao = tbBancoEmite;

    TLbTitulo& a = NovoTitulo("123");
    a.CarteiraEnvio = tceBanco;
    a.Mensagem = {"Primeira linha", "Segunda linha"};
    a.PercentualMulta = 2;  // no fine date: zeros, not the day count 0
    // Appears in P as discount code 1 at column 142, date 05062024 at 143 and 000000000000500 at
    // 151.
    a.ValorDesconto = Currency::FromCentavos(500);
    a.DataDesconto = Date(2024, 6, 5);
    // These land at P columns 166 and 181 as 15-digit cent values.
    a.ValorIOF = Currency::FromCentavos(12);
    a.ValorAbatimento = Currency::FromCentavos(34);
    // Becomes "105" at P column 221, a type digit followed by the two-digit day count. Title c,
    // with no protest, gets "300", and the business-day case in DiasDeProtesto gets "215".
    a.SetDiasDeProtesto(5);
    // Gives "A" at P column 109; title c, with no acceptance set, gets "N".
    a.Aceite = atSim;
    // The guarantor appears in Q as "2" at column 154 for a legal person, then the document as
    // digits only padded to 15 ("011444777000161"), then the name at 170. Title c has none and
    // gets "0" at 154.
    a.Sacado.SacadoAvalista.Pessoa = pJuridica;
    a.Sacado.SacadoAvalista.CNPJCPF = "11.444.777/0001-61";
    a.Sacado.SacadoAvalista.NomeAvalista = "Avalista SA";

    // Nosso número "0" leaves P columns 38-57 all zeros, unlike title a's "12345670000000123".
    TLbTitulo& c = NovoTitulo("0", "11");
    c.CarteiraEnvio = tceBanco;
    // Only "um" reaches R columns 100-139, and S gets just "0" at column 18 followed by 222
    // blanks.
    c.Mensagem = {"um", "dois", "tres", "quatro", "cinco"};
    // A kind that is already set passes through to P column 107 and stays on the title, while
    // title a's unset kind is written and left as "02".
    c.EspecieDoc = "XX";
    // Gives P column 118 "1", date 11062024 at 119 and 000000000000050 at 127.
    c.SetCodigoMora("1");
    c.ValorMoraJuros = Currency::FromCentavos(50);
    c.DataMoraJuros = Date(2024, 6, 11);
    // Sets the movement code "07" that every segment of this title carries at columns 16-17, where
    // the other titles carry "01".
    c.OcorrenciaOriginal.Tipo = toRemessaConcederDesconto;
    // A fixed fine writes code 1 at R column 66 with its date at 67, and 1.5 is written as
    // 000000000000150. Title a's 2 percent writes code 2, zero date and 000000000000200.
    c.PercentualMulta = 1.5;
    c.MultaValorFixo = true;
    c.DataMulta = Date(2024, 6, 12);

    TLbTitulo& d = NovoTitulo("789", "31");
    d.CaracTitulo = tcVendor;
    // A rate with no interest date writes code 2, a zero date and 000000000000150 at P columns
    // 118-141.
    d.SetCodigoMora("2");
    d.TaxaMoraJuros = Currency::FromCentavos(150);
    // With no fine set, R writes code 0 and 23 zeros from column 66.
    d.Mensagem = {"Unica linha"};
    d.CarteiraEnvio = tceBanco;  // one line travels in R: no S segment

    // 15 lines: the file header, the batch header, P Q R S for each of the first two titles, P Q R
    // for the third, and the batch and file trailers.
    const std::vector<std::string> l = Gerar(c240);
    // Stops here on a wrong count, so ConferirCampos never indexes a line that does not exist.
    ASSERT_EQ(l.size(), 15u);
    for (const std::string& linha : l)
        EXPECT_EQ(linha.size(), 240u);

    // The file header date 10052024 and time 143015 come from the fixture's clock, and "000042" is
    // the sequence 42 that Gerar passes, repeated at batch header column 184. The file header
    // writes the name in capitals without accents, while the batch header keeps the accents as
    // Windows-1252 bytes.
    ConferirCampos(l,
                   {
                       // File header.
                       {1, 1, 8, "00100000"},
                       {1, 9, 9, Brancos(9)},
                       {1, 18, 1, "2"},
                       {1, 19, 14, "11222333000181"},
                       {1, 33, 9, "001234567"},
                       {1, 42, 4, "0014"},
                       {1, 46, 2, "17"},
                       {1, 48, 3, "019"},
                       {1, 51, 2, "  "},
                       {1, 53, 5, "01234"},
                       {1, 58, 1, "5"},
                       {1, 59, 12, "000000123456"},
                       {1, 71, 1, "7"},
                       {1, 72, 1, " "},
                       {1, 73, 30, "LUMO COMERCIO LTDA            "},
                       {1, 103, 30, "BANCO DO BRASIL               "},
                       {1, 133, 10, Brancos(10)},
                       {1, 143, 1, "1"},
                       {1, 144, 8, "10052024"},
                       {1, 152, 6, "143015"},
                       {1, 158, 6, "000042"},
                       {1, 164, 3, "030"},
                       {1, 167, 5, "00000"},
                       {1, 172, 20, Brancos(20)},
                       {1, 192, 20, Zeros(20)},
                       {1, 212, 11, Brancos(11)},
                       {1, 223, 6, "CSP000"},
                       {1, 229, 12, Brancos(12)},
                       // Batch header.
                       {2, 1, 18, "00100011R0100020 2"},
                       {2, 19, 15, "011222333000181"},
                       {2, 34, 9, "001234567"},
                       {2, 43, 4, "0014"},
                       {2, 47, 2, "17"},
                       {2, 49, 3, "019"},
                       {2, 54, 5, "01234"},
                       {2, 59, 1, "5"},
                       {2, 60, 12, "000000123456"},
                       {2, 72, 1, "7"},
                       {2, 74, 30, Utf8ParaWin1252("Lumo Comércio Ltda            ")},
                       {2, 104, 80, Brancos(80)},
                       {2, 184, 8, "00000042"},
                       {2, 192, 8, "10052024"},
                       {2, 200, 8, "00000000"},
                       {2, 208, 33, Brancos(33)},
                       // First title: P.
                       {3, 1, 17, "0010001300001P 01"},
                       {3, 18, 5, "01234"},
                       {3, 23, 1, "5"},
                       {3, 24, 12, "000000123456"},
                       {3, 36, 1, "7"},
                       {3, 38, 20, "12345670000000123   "},
                       {3, 58, 1, "7"},
                       {3, 59, 4, "1011"},
                       {3, 63, 15, "NF-123         "},
                       {3, 78, 8, "10062024"},
                       {3, 86, 15, "000000000123456"},
                       {3, 101, 6, "00000 "},
                       {3, 107, 2, "02"},
                       {3, 109, 1, "A"},
                       {3, 110, 8, "02052024"},
                       {3, 118, 1, "3"},
                       {3, 119, 8, "00000000"},
                       {3, 127, 15, Zeros(15)},
                       {3, 142, 1, "1"},
                       {3, 143, 8, "05062024"},
                       {3, 151, 15, "000000000000500"},
                       {3, 166, 15, "000000000000012"},
                       {3, 181, 15, "000000000000034"},
                       {3, 196, 25, "seu-123                  "},
                       {3, 221, 3, "105"},
                       {3, 224, 16, "0000090000000000"},
                       {3, 240, 1, " "},
                       // Q.
                       {4, 1, 17, "0010001300002Q 01"},
                       {4, 18, 1, "1"},
                       {4, 19, 15, "000012345678909"},
                       {4, 34, 40, "Maria da Silva                          "},
                       {4, 74, 40, "Rua das Flores 100 ap 3                 "},
                       {4, 114, 15, "Centro         "},
                       {4, 129, 8, "01310100"},
                       {4, 137, 15, "Sao Paulo      "},
                       {4, 152, 2, "SP"},
                       {4, 154, 1, "2"},
                       {4, 155, 15, "011444777000161"},
                       {4, 170, 40, "Avalista SA                             "},
                       {4, 210, 3, "000"},
                       {4, 213, 28, Brancos(28)},
                       // R.
                       {5, 1, 17, "0010001300003R 01"},
                       {5, 18, 48, Zeros(48)},
                       {5, 66, 1, "2"},
                       {5, 67, 8, "00000000"},
                       {5, 75, 15, "000000000000200"},
                       {5, 90, 10, Brancos(10)},
                       {5, 100, 40, "Primeira linha                          "},
                       {5, 140, 60, Brancos(60)},
                       {5, 200, 41, Zeros(41)},
                       // S with the second line.
                       {6, 1, 17, "0010001300004S 01"},
                       {6, 18, 3, "800"},
                       {6, 21, 140, "Segunda linha" + std::string(127, ' ')},
                       {6, 161, 2, "00"},
                       {6, 163, 78, Brancos(78)},
                       // Second title: the bank numbers portfolio 11; five lines send no message.
                       {7, 1, 17, "0010001300005P 07"},
                       {7, 38, 20, Zeros(20)},
                       {7, 58, 1, "1"},
                       {7, 61, 2, "11"},
                       {7, 107, 2, "XX"},
                       {7, 109, 1, "N"},
                       {7, 118, 1, "1"},
                       {7, 119, 8, "11062024"},
                       {7, 127, 15, "000000000000050"},
                       {7, 142, 1, "0"},
                       {7, 143, 8, "00000000"},
                       {7, 151, 15, Zeros(15)},
                       {7, 221, 3, "300"},
                       {8, 9, 9, "00006Q 07"},
                       {8, 154, 1, "0"},
                       {9, 9, 9, "00007R 07"},
                       {9, 66, 1, "1"},
                       {9, 67, 8, "12062024"},
                       {9, 75, 15, "000000000000150"},
                       {9, 100, 40, "um" + std::string(38, ' ')},
                       {10, 9, 9, "00008S 07"},
                       {10, 18, 223, "0" + std::string(222, ' ')},
                       // Third title: vendor portfolio 31; monthly rate without an interest date.
                       {11, 9, 9, "00009P 01"},
                       {11, 58, 1, "5"},
                       {11, 118, 1, "2"},
                       {11, 119, 8, "00000000"},
                       {11, 127, 15, "000000000000150"},
                       {12, 9, 9, "00010Q 01"},
                       {13, 9, 9, "00011R 01"},
                       {13, 66, 1, "0"},
                       {13, 67, 23, Zeros(23)},
                       {13, 100, 40, "Unica linha" + std::string(29, ' ')},
                       // Trailers: 3 x 4 entries + 2 S segments - 1 = 13 records in the batch.
                       {14, 1, 8, "00100015"},
                       {14, 9, 9, Brancos(9)},
                       {14, 18, 6, "000013"},
                       {14, 24, 92, Zeros(92)},
                       {14, 116, 125, Brancos(125)},
                       {15, 1, 8, "00199999"},
                       {15, 9, 9, Brancos(9)},
                       {15, 18, 6, "000001"},
                       {15, 24, 6, "000015"},
                       {15, 30, 211, Brancos(211)},
                   });

    // The writer leaves its codes on the titles and the S counter at zero.
    EXPECT_EQ(a.EspecieDoc, "02");
    // Title a had no interest code, so the writer stores "3", matching P column 118 with a zero
    // date and a zero value.
    EXPECT_EQ(a.CodigoMora(), "3");
    EXPECT_EQ(c.EspecieDoc, "XX");
    // The running S-segment count is back at zero once the file is written.
    EXPECT_EQ(BB().fQtMsg(), 0);

    // A second file from the same bank object numbers its segments from 00001 again.
    b.ListadeBoletos.Clear();
    NovoTitulo("5");
    const std::vector<std::string> outra = Gerar(c240);
    // One title with no messages makes P Q R only, so the batch trailer counts 5 records and the
    // file trailer 7, and the segments start again at 00001.
    ConferirCampos(outra, {{3, 9, 9, "00001P 01"}, {6, 18, 6, "000005"}, {7, 24, 6, "000007"}});
}

// A file refused half-way (a 120-day protest on the second title) leaves no count behind: the
// next file of the same engine counts its own S segment only.
TEST_F(Remessa240, ArquivoRecusadoNaoDeixaContagemParaOProximo) {
    TLbTitulo& a = NovoTitulo("1");
    a.CarteiraEnvio = tceBanco;
    a.Mensagem = {"Primeira", "Segunda"};
    TLbTitulo& recusado = NovoTitulo("2");
    recusado.SetDiasDeProtesto(120);
    // The second title's 120 protest days make the writer throw after the first title's S segment
    // has been counted.
    EXPECT_THROW(Gerar(c240), EErroLb);

    b.ListadeBoletos.Clear();
    TLbTitulo& c = NovoTitulo("3");
    c.CarteiraEnvio = tceBanco;
    c.Mensagem = {"Primeira", "Segunda"};
    const std::vector<std::string> l = Gerar(c240);
    // 0, 1, P Q R S, 5, 9: the batch holds 6 records, the file 8.
    ASSERT_EQ(l.size(), 8u);
    // If the refused file's count had been carried over, these numbers would be higher than 00004,
    // 000006 and 000008.
    ConferirCampos(l, {{6, 9, 6, "00004S"}, {7, 18, 6, "000006"}, {8, 24, 6, "000008"}});
}

struct CasoNumero {
    const char* convenio;
    const char* carteira;
    const char* nossoNumero;
    const char* campo;  // 038-057
};

TEST_F(Remessa240, CampoNossoNumeroPeloConvenio) {
    // With a 7-digit agreement the field is the agreement plus the number padded to 10 digits.
    // With 6 or 4 digits it is the agreement, the number padded to 12 minus the agreement length,
    // and one more digit the writer adds: "123456" with "54321" gives "123456543215". A 17-digit
    // number is written alone. Each form is blank-filled to 20.
    const CasoNumero casos[] = {
        {"1234567", "17", "123", "12345670000000123   "},
        {"123456", "18", "54321", "123456543215        "},
        {"1234", "18", "1234567", "123412345671        "},
        {"123456", "18", "12345678901234567", "12345678901234567   "},
    };
    for (const CasoNumero& c : casos) {
        SCOPED_TRACE(c.convenio);
        b.ListadeBoletos.Clear();
        b.Cedente.Convenio = c.convenio;
        NovoTitulo(c.nossoNumero, c.carteira);
        ConferirCampos(Gerar(c240), {{3, 38, 20, c.campo}});
    }
}

// Business-day protest writes code 2; more than 99 days does not fit the two-digit field and
// refuses the file instead of sending the first two digits.
TEST_F(Remessa240, DiasDeProtesto) {
    TLbTitulo& t = NovoTitulo("1");
    t.SetTipoDiasProtesto(diUteis);
    t.SetDiasDeProtesto(15);
    // Business days write type digit 2, then 15.
    ConferirCampos(Gerar(c240), {{3, 221, 3, "215"}});

    t.SetDiasDeProtesto(120);
    try {
        Gerar(c240);
        FAIL() << "120 dias aceitos";
    } catch (const EErroLb& e) {
        // The message names the title by its NumeroDocumento "NF-1" and states both the requested
        // days and the 99-day maximum.
        EXPECT_STREQ(e.what(),
                     "Título NF-1: o prazo de protesto de 120 dias após o vencimento não cabe no "
                     "arquivo do banco (máximo 99 dias).");
    }
}

}  // namespace
}  // namespace lumo
