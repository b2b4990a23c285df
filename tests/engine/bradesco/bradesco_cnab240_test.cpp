// Bank 237 CNAB 240: remittance checked against the position tables, and the T/U return.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bradesco_fixture.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::teste {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Adds nothing to the Bradesco engine with fixed clock and beneficiary, so each test starts from a
// boleto set to bank 237.
class Cnab240Bradesco : public MotorBradesco {};

// Three titles, one per movement: a registration with SeuNumero cleared and a 2 % fine; a
// write-off with juros, discount and protest; and a discount order on a discounted title.
TEST_F(Cnab240Bradesco, RemessaCampoACampo) {
    TLbCedente& c = b.Cedente;
    c.Convenio = "4540691";
    // A two-character digit: the file header and segment P carry "5" followed by a blank, while
    // the batch header carries "5X".
    c.ContaDigito = "5X";

    TLbTitulo& t1 = NovoTitulo("123");
    t1.SeuNumero.clear();
    // Lowercase "dm" is written as species 02, while t2's unrecognised "XX" is written as 99.
    t1.EspecieDoc = "dm";
    t1.PercentualMulta = 2;
    // DataBaixa 30 days after the due date appears as "1030" from column 224 of segment P. t2's
    // DataBaixa, equal to the due date, appears there as "2000".
    t1.DataBaixa = t1.Vencimento() + 30;

    TLbTitulo& t2 = NovoTitulo("456");
    t2.EspecieDoc = "XX";
    t2.ValorMoraJuros = Currency::FromCentavos(150);
    t2.DataMoraJuros = Date(2025, 3, 12);
    t2.PercentualMulta = 2;
    t2.ValorDesconto = Currency::FromCentavos(1000);
    t2.DataDesconto = Date(2025, 3, 8);
    // Protest 5 days after the due date is stored as DiasDeProtesto 5 and written as "105" from
    // column 221.
    t2.SetDataProtesto(t2.Vencimento() + 5);
    t2.DataBaixa = t2.Vencimento();
    t2.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    // A company payer: its segment Q carries "2" at column 18, where t1 carries "1".
    t2.Sacado.Pessoa = pJuridica;

    TLbTitulo& t3 = NovoTitulo("789");
    t3.OcorrenciaOriginal.Tipo = toRemessaConcederDesconto;
    // The discounted title carries "4" at column 58 of segment P, where t1 carries "1"; its
    // movement code at columns 16 and 17 is 07.
    t3.CaracTitulo = tcDescontada;

    const std::vector<std::string> l = Gerar(c240);
    // Three titles of three segments each (P, Q, R), plus file header, batch header, batch trailer
    // and file trailer, make 13 lines of exactly 240 characters.
    ASSERT_EQ(l.size(), 13U);
    for (const std::string& linha : l)
        EXPECT_EQ(linha.size(), 240U);
    EXPECT_EQ(t2.DiasDeProtesto(), 5);

    // Fifteen zeros, the shape of an empty money field in segment P.
    const std::string z15(15, '0');
    // Entries read as record, first column, length and text; {13, 36, 205} ends at column 240, the
    // record width. In the header, 144 and 152 hold the fixed clock's date and time, and 158 holds
    // remittance 7, Gerar's default. Segment P column 86 holds 200,00 as 20000 centavos in 15
    // digits. Column 196 falls back to NumeroDocumento when SeuNumero is empty. t2's fine starts
    // 12/03, the date of its DataMoraJuros, while t1's starts 11/03.
    ConferirCampos(l, {
                          // File header.
                          {1, 1, 17, "23700000         "},
                          {1, 18, 1, "2"},
                          {1, 19, 14, "11222333000181"},
                          {1, 33, 20, "00000000000004540691"},
                          {1, 53, 5, "01467"},
                          {1, 58, 1, "2"},
                          {1, 59, 12, "000000019669"},
                          {1, 71, 2, "5 "},
                          {1, 73, 30, "Lumo Comercio Ltda            "},
                          {1, 103, 30, "BRADESCO" + std::string(22, ' ')},
                          {1, 133, 10, std::string(10, ' ')},
                          {1, 143, 1, "1"},
                          {1, 144, 8, "05032025"},
                          {1, 152, 6, "090807"},
                          {1, 158, 6, "000007"},
                          {1, 164, 8, "08406250"},
                          {1, 172, 20, std::string(20, ' ')},
                          {1, 192, 20, "REMESSA-PRODUCAO    "},
                          {1, 212, 29, std::string(29, ' ')},
                          // Batch header.
                          {2, 1, 18, "23700011R01  042 2"},
                          {2, 19, 15, "011222333000181"},
                          {2, 34, 20, "00000000000004540691"},
                          {2, 54, 5, "01467"},
                          {2, 59, 1, "2"},
                          {2, 60, 12, "000000019669"},
                          {2, 72, 2, "5X"},
                          {2, 74, 30, "Lumo Comercio Ltda            "},
                          {2, 104, 80, std::string(80, ' ')},
                          {2, 184, 8, "00000007"},
                          {2, 192, 8, "05032025"},
                          {2, 200, 8, "00000000"},
                          {2, 208, 33, std::string(33, ' ')},
                          // Title 1, segment P.
                          {3, 1, 17, "2370001300001P 01"},
                          {3, 18, 5, "01467"},
                          {3, 23, 1, "2"},
                          {3, 24, 12, "000000019669"},
                          {3, 36, 2, "5 "},
                          {3, 38, 3, "009"},
                          {3, 41, 5, "00000"},
                          {3, 46, 11, "00000000123"},
                          {3, 57, 1, "9"},
                          {3, 58, 5, "11122"},
                          {3, 63, 15, "NF123          "},
                          {3, 78, 8, "10032025"},
                          {3, 86, 15, "000000000020000"},
                          {3, 101, 6, "000000"},
                          {3, 107, 2, "02"},
                          {3, 109, 1, "N"},
                          {3, 110, 8, "01032025"},
                          {3, 118, 1, "3"},
                          {3, 119, 8, "00000000"},
                          {3, 127, 15, z15},
                          {3, 142, 1, "0"},
                          {3, 143, 8, "00000000"},
                          {3, 151, 15, z15},
                          {3, 166, 15, z15},
                          {3, 181, 15, z15},
                          {3, 196, 25, "NF123" + std::string(20, ' ')},
                          {3, 221, 3, "300"},
                          {3, 224, 4, "1030"},
                          {3, 228, 2, "09"},
                          {3, 230, 10, "0000000000"},
                          {3, 240, 1, " "},
                          // Title 1, segment Q.
                          {4, 1, 17, "2370001300002Q 01"},
                          {4, 18, 1, "1"},
                          {4, 19, 15, "000012345678909"},
                          {4, 34, 40, "Maria da Silva" + std::string(26, ' ')},
                          {4, 74, 40, "Rua das Flores 100 ap 3" + std::string(17, ' ')},
                          {4, 114, 15, "Centro         "},
                          {4, 129, 8, "01310100"},
                          {4, 137, 15, "Sao Paulo      "},
                          {4, 152, 2, "SP"},
                          {4, 154, 1, "0"},
                          {4, 155, 15, z15},
                          {4, 170, 40, std::string(40, ' ')},
                          {4, 210, 23, std::string(23, '0')},
                          {4, 233, 8, std::string(8, ' ')},
                          // Title 1, segment R: fine of 2 % from the day after the due date.
                          {5, 1, 17, "2370001300003R 01"},
                          {5, 18, 48, std::string(48, '0')},
                          {5, 66, 1, "2"},
                          {5, 67, 8, "11032025"},
                          {5, 75, 15, "000000000000200"},
                          {5, 90, 110, std::string(110, ' ')},
                          {5, 200, 16, std::string(16, '0')},
                          {5, 216, 1, " "},
                          {5, 217, 12, std::string(12, '0')},
                          {5, 229, 12, std::string(12, ' ')},
                          // Title 2.
                          {6, 1, 17, "2370001300004P 02"},
                          {6, 107, 2, "99"},
                          {6, 118, 9, "112032025"},
                          {6, 127, 15, "000000000000150"},
                          {6, 142, 9, "108032025"},
                          {6, 151, 15, "000000000001000"},
                          {6, 196, 25, "seu456" + std::string(19, ' ')},
                          {6, 221, 7, "1052000"},
                          {7, 1, 18, "2370001300005Q 022"},
                          {8, 1, 17, "2370001300006R 02"},
                          {8, 66, 9, "212032025"},
                          // Title 3.
                          {9, 1, 17, "2370001300007P 07"},
                          {9, 58, 1, "4"},
                          {11, 1, 17, "2370001300009R 07"},
                          {11, 66, 24, "0" + std::string(23, '0')},
                          // Trailers: 3 x 4 - 1 records in the batch, 3 x 4 + 1 in the file.
                          {12, 1, 23, "23700015         000011"},
                          {12, 24, 92, std::string(92, '0')},
                          {12, 116, 125, std::string(125, ' ')},
                          {13, 1, 35, "23799999         000001000013000000"},
                          {13, 36, 205, std::string(205, ' ')},
                      });
}

// Builds bank 237 return lines field by field, each field given as a column and its text. The
// header defaults to the beneficiary's CNPJ. T and U take the sequence, occurrence, nosso número,
// motives, and paid and credit values that the tests vary.
class Retorno240Bradesco : public MotorBradesco {
protected:
    // Column 18 "2" marks a company document, 144 holds the file date 06/03/2025 and 158 the file
    // number 42.
    static std::string Cabecalho(std::string_view documento = "11222333000181") {
        return Linha(240, {{1, "23700000"},
                           {18, "2"},
                           {19, documento},
                           {33, "4540691"},
                           {73, "LUMO COMERCIO LTDA"},
                           {143, "2"},
                           {144, "06032025"},
                           {158, "000042"}});
    }
    // Fixed document NF1, due date 10/03/2025, value 200,00 and fee 1,60. The motives at column
    // 214 are read back as two-character codes.
    static std::string T(std::string_view seq, std::string_view ocorrencia, std::string_view nn,
                         std::string_view motivos) {
        return Linha(240, {{1, "23700013"},
                           {9, seq},
                           {14, "T "},
                           {16, ocorrencia},
                           {38, nn},
                           {58, "9"},
                           {59, "NF1"},
                           {74, "10032025"},
                           {82, "000000000020000"},
                           {106, "SEU1"},
                           {199, "000000000000160"},
                           {214, motivos}});
    }
    // Juros 1,50 at column 18 and discount 2,00 at 33, the paid amount at 78, occurrence date
    // 05/03/2025 at 138 and the credit date at 146.
    static std::string U(std::string_view seq, std::string_view recebido,
                         std::string_view credito) {
        return Linha(240, {{1, "23700013"},
                           {9, seq},
                           {14, "U "},
                           {18, "000000000000150"},
                           {33, "000000000000200"},
                           {78, recebido},
                           {138, "05032025"},
                           {146, credito}});
    }
    // Only the record type at column 1 is set; nothing else in the trailer is read by these tests.
    static std::string Trailer() { return Linha(240, {{1, "23799999"}}); }
};

TEST_F(Retorno240Bradesco, TitulosDosSegmentosTeU) {
    b.Cedente.TipoInscricao = pFisica;
    // The header's "2" overrides the pFisica set above. A U before any T and a Y segment are
    // skipped, so only the five T segments become titles.
    Ler({Cabecalho(), Linha(240, {{1, "23700011R"}}),
         U("00000", "000000000099999", "06032025"),  // before any T: ignored
         T("00001", "06", "00000000123", ""), U("00002", "000000000020150", "06032025"),
         Linha(240, {{1, "23700013"}, {9, "00003"}, {14, "Y"}, {18, "999999999999999"}}),
         T("00004", "02", "00000000124", "00"), U("00005", "000000000000000", "00000000"),
         T("00006", "03", "00000000125", "082148"), U("00007", "000000000000000", "00000000"),
         T("00008", "09", "00000000126", "10"), U("00009", "000000000000000", "00000000"),
         T("00010", "77", "00000000127", "  99"), Trailer()});

    EXPECT_EQ(b.DataArquivo, Date(2025, 3, 6));
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.Cedente.TipoInscricao, pJuridica);
    ASSERT_EQ(b.ListadeBoletos.Count(), 5);

    // Each U fills the title of the T before it. NumeroDocumento and SeuNumero keep their field
    // widths, 15 and 25, trailing blanks included.
    const TLbTitulo& liq = b.ListadeBoletos[0];
    EXPECT_EQ(liq.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(liq.OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
    EXPECT_THAT(liq.MotivoRejeicaoComando, IsEmpty());
    EXPECT_EQ(liq.NossoNumero(), "00000000123");
    EXPECT_EQ(liq.NumeroDocumento, "NF1" + std::string(12, ' '));
    EXPECT_EQ(liq.SeuNumero, "SEU1" + std::string(21, ' '));
    EXPECT_EQ(liq.Vencimento(), Date(2025, 3, 10));
    EXPECT_EQ(liq.ValorDocumento, Currency::FromCentavos(20000));
    EXPECT_EQ(liq.ValorDespesaCobranca, Currency::FromCentavos(160));
    EXPECT_EQ(liq.ValorMoraJuros, Currency::FromCentavos(150));
    EXPECT_EQ(liq.ValorDesconto, Currency::FromCentavos(200));
    EXPECT_EQ(liq.ValorRecebido, Currency::FromCentavos(20150));
    EXPECT_EQ(liq.DataOcorrencia, Date(2025, 3, 5));
    EXPECT_EQ(liq.DataCredito, Date(2025, 3, 6));

    // A credit date of all zeros leaves DataCredito undefined, and motive 00 under a confirmation
    // gets its own text.
    const TLbTitulo& conf = b.ListadeBoletos[1];
    EXPECT_EQ(conf.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_THAT(conf.DescricaoMotivoRejeicaoComando, ElementsAre("00-Ocorrencia aceita"));
    EXPECT_FALSE(conf.DataCredito.Definida());

    const TLbTitulo& rej = b.ListadeBoletos[2];
    // "082148" splits into three two-character motives, each with its own description.
    EXPECT_THAT(rej.MotivoRejeicaoComando, ElementsAre("08", "21", "48"));
    EXPECT_THAT(rej.DescricaoMotivoRejeicaoComando,
                ElementsAre("Nosso numero invalido", "Especie do titulo invalida", "CEP invalido"));

    const TLbTitulo& baixa = b.ListadeBoletos[3];
    // Under a write-off by file, the motive text joins code and words with "=" instead of a dash.
    EXPECT_EQ(baixa.OcorrenciaOriginal.Descricao(), "09-Baixado Automaticamente via Arquivo");
    EXPECT_THAT(baixa.DescricaoMotivoRejeicaoComando,
                ElementsAre("10=Baixa comandada pelo cliente"));

    // Unknown occurrence, a blank first motive group skipped; no U segment follows.
    const TLbTitulo& outro = b.ListadeBoletos[4];
    // Code 77 maps to toRetornoOutrasOcorrencias, and ValorRecebido keeps its zero default.
    EXPECT_EQ(outro.OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    EXPECT_THAT(outro.MotivoRejeicaoComando, ElementsAre("99"));
    EXPECT_THAT(outro.DescricaoMotivoRejeicaoComando, ElementsAre("99 - Outros Motivos"));
    EXPECT_EQ(outro.ValorRecebido, Currency());
}

TEST_F(Retorno240Bradesco, DocumentoEBancoConferidos) {
    // Returns the thrown EErroLb text, or "aceito" when the whole file is read.
    const auto ler = [this](std::vector<std::string> linhas) -> std::string {
        try {
            Ler(linhas);
        } catch (const EErroLb& e) {
            return e.what();
        }
        return "aceito";
    };
    // A header CNPJ that differs from the beneficiary's is refused, and the message quotes the
    // CNPJ as read.
    EXPECT_EQ(ler({Cabecalho("11444777000161"), Trailer()}),
              "CNPJ\\CPF: 11444777000161 do arquivo não corresponde aos dados do Cedente!");
    b.Banco.SetTipoCobranca(cobItau);
    // A file from bank 237 is refused while the boleto is set to another bank.
    EXPECT_THAT(ler({Cabecalho(), Trailer()}),
                HasSubstr("Arquivo de retorno de banco diferente do Cedente"));

    // With LeCedenteRetorno the beneficiary comes from the header.
    b.Banco.SetTipoCobranca(cobBradesco);
    b.LeCedenteRetorno = true;
    // The mismatching CNPJ refused at the start is now stored. ApenasDigitos strips the formatting
    // the setter adds before comparing.
    EXPECT_EQ(ler({Cabecalho("11444777000161"), Trailer()}), "aceito");
    EXPECT_EQ(ApenasDigitos(b.Cedente.CNPJCPF()), "11444777000161");
    EXPECT_EQ(b.Cedente.Convenio, "4540691");
    EXPECT_EQ(b.Cedente.Nome, "LUMO COMERCIO LTDA");
}

}  // namespace
}  // namespace lumo::teste
