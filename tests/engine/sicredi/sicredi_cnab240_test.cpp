// Bank 748 CNAB 240: the remittance's records field by field and the return's T and U segments,
// with the real sample file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/erro_lb.h"
#include "sicredi_fixture.h"

namespace lumo::teste {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Cnab240Sicredi : public MotorSicredi {};

TEST_F(Cnab240Sicredi, RemessaCampoACampo) {
    b.Cedente.ResponEmissao = tbBancoReemite;
    TLbTitulo& t1 = NovoTitulo("1");
    t1.OcorrenciaOriginal.Tipo = toRemessaBaixar;  // still sent as a registration
    t1.Aceite = atSim;
    // The 33 cents end P positions 118-141, after interest code 1 and an empty date.
    t1.ValorMoraJuros = Currency::FromCentavos(33);
    t1.DataDesconto = Date(2025, 3, 5);
    t1.ValorDesconto = Currency::FromCentavos(500);
    // The first discount appears at P 142-165 as code 1 with 500 cents.
    t1.TipoDesconto = tdValorFixoAteDataInformada;
    t1.TipoDesconto2 = tdValorFixoAteDataInformada;
    // The second discount appears at R 18-41 as code 1 with 300 cents.
    t1.ValorDesconto2 = Currency::FromCentavos(300);
    t1.ValorIOF = Currency::FromCentavos(7);
    // IOF 7 and rebate 1000 fill P 166-195 as two 15-digit fields.
    t1.ValorAbatimento = Currency::FromCentavos(1000);
    // 2025-03-15 is five days after the due date 2025-03-10, written as code 1 and "05" at P
    // 221-223. Title 2 has no protest and shows code 3 with "00".
    t1.SetDataProtesto(Date(2025, 3, 15));
    t1.PercentualMulta = 2;
    // Fine rate 2 dated 2025-03-11 becomes code 2, date 11032025 and 200 at R 66-89, the rate with
    // two decimals.
    t1.DataMulta = Date(2025, 3, 11);
    // Both messages are upper-cased into two 40-character slots at R 100-179.
    t1.Mensagem = {"primeira mensagem", "segunda"};
    // Accents are removed and the name is upper-cased to "JOSE CONCEICAO" at Q 34.
    t1.Sacado.NomeSacado = "José Conceição";
    t1.Sacado.SacadoAvalista.Pessoa = pJuridica;
    t1.Sacado.SacadoAvalista.CNPJCPF = "112223330001";
    t1.Sacado.SacadoAvalista.NomeAvalista = "Avalista Ação";
    TLbTitulo& t2 = NovoTitulo("2");
    // "NP" is written as kind 99 at P 107-108, followed by acceptance N.
    t2.EspecieDoc = "NP";
    // With no street number the address is just "RUA DAS FLORES", where title 1 gets ", 100"
    // appended.
    t2.Sacado.Numero = "";
    t2.PercentualMulta = 1.5;
    // A fixed fine of 1.5 becomes code 1 with 150 cents at R 66 of record 8.
    t2.MultaValorFixo = true;

    // 31 is the file number: it shows as 000031 at header 158-163 and 00000031 at batch header
    // 184-191.
    const auto l = Gerar(c240, 31);
    // Ten records: file header, batch header, P, Q and R for each of the two titles, batch trailer
    // and file trailer.
    ASSERT_EQ(l.size(), 10u);
    for (const std::string& linha : l)
        EXPECT_EQ(linha.size(), 240u);
    // Each entry is record number from 1, 1-based position, length and expected text. The batch
    // trailer counts 8 records (its header, six segments and itself), and the file trailer counts
    // 1 batch and 10 records.
    ConferirCampos(
        l, {
               // file header
               {1, 1, 17, "74800000         "},
               {1, 18, 15, "211222333000181"},
               {1, 33, 20, std::string(20, ' ')},
               {1, 53, 20, "00100 0000000678901 "},
               {1, 73, 30, "LUMO COMERCIO LTDA            "},
               {1, 103, 30, "SICREDI" + std::string(23, ' ')},
               {1, 133, 11, std::string(10, ' ') + "1"},
               {1, 144, 28, "0503202509080700003108101600"},
               {1, 172, 69, std::string(69, ' ')},
               // batch header
               {2, 1, 17, "74800011R01  040 "},
               {2, 18, 16, "2011222333000181"},
               {2, 54, 20, "00100 0000000678901 "},
               {2, 74, 30, "LUMO COMERCIO LTDA            "},
               {2, 104, 80, std::string(80, ' ')},
               {2, 184, 24, "000000310503202500000000"},
               {2, 208, 33, std::string(33, ' ')},
               // P
               {3, 1, 17, "7480001300001P 01"},
               {3, 18, 20, "00100 0000000678901 "},
               {3, 38, 20, "25200001000000000000"},
               {3, 58, 5, "11241"},
               {3, 63, 15, "NF1            "},
               {3, 78, 23, "10032025000000000020000"},
               {3, 101, 17, "00000 03A01032025"},
               {3, 118, 24, "100000000000000000000033"},
               {3, 142, 24, "110032025000000000000500"},
               {3, 166, 30, "000000000000007000000000001000"},
               {3, 196, 25, "NF1" + std::string(22, ' ')},
               {3, 221, 20, "1051060090000000000 "},
               // Q
               {4, 1, 17, "7480001300002Q 01"},
               {4, 18, 16, "1000012345678909"},
               {4, 34, 40, "JOSE CONCEICAO" + std::string(26, ' ')},
               {4, 74, 40, "RUA DAS FLORES, 100" + std::string(21, ' ')},
               {4, 114, 15, "CENTRO         "},
               {4, 129, 8, "01310100"},
               {4, 137, 17, "SAO PAULO      SP"},
               {4, 154, 16, "2112223330001000"},
               {4, 170, 40, "AVALISTA ACAO" + std::string(27, ' ')},
               {4, 210, 31, "000" + std::string(28, ' ')},
               // R
               {5, 1, 17, "7480001300003R 01"},
               {5, 18, 24, "110032025000000000000300"},
               {5, 42, 24, "0" + std::string(23, '0')},
               {5, 66, 24, "211032025000000000000200"},
               {5, 90, 10, std::string(10, ' ')},
               {5, 100, 80,
                "PRIMEIRA MENSAGEM" + std::string(23, ' ') + "SEGUNDA" + std::string(33, ' ')},
               {5, 180, 61,
                std::string(20, ' ') + "0000000000000000 000000000000  0" + std::string(9, ' ')},
               // title 2: no discount dates, no protest, kind 99, fixed fine, no message
               {6, 9, 6, "00004P"},
               {6, 107, 3, "99N"},
               {6, 118, 1, "3"},
               {6, 143, 8, "00000000"},
               {6, 221, 3, "300"},
               {7, 74, 40, "RUA DAS FLORES" + std::string(26, ' ')},
               {8, 9, 6, "00006R"},
               {8, 19, 8, "00000000"},
               {8, 66, 24, "100000000000000000000150"},
               {8, 100, 80, std::string(80, ' ')},
               // trailers: 3e - 1 and 3e + 1 records, e = 3
               {9, 1, 29, "74800015         000008000000"},
               {9, 30, 86, std::string(86, '0')},
               {9, 116, 125, std::string(125, ' ')},
               {10, 1, 35, "74899999         000001000010000000"},
               {10, 36, 205, std::string(205, ' ')},
           });
}

// Builds return lines for bank 748. T and U take the record's sequence number n, and LerArquivo
// closes each list with the trailers.
class Retorno240Sicredi : public MotorSicredi {
protected:
    static std::string CabecalhoArquivo(std::string_view agencia = "0100",
                                        std::string_view codigo = "12345") {
        // Type 2 is at 18, code at 33, branch at 54 and account at 59-70. "05032025091500000042"
        // at 144 gives date 05032025, a six-digit time and file number 000042 at 158-163.
        return Linha(240, {{1, "74800000"},
                           {18, "2"},
                           {19, "11222333000181"},
                           {33, codigo},
                           {53, "0"},
                           {54, agencia},
                           {58, "7"},
                           {59, "000000067890"},
                           {71, "1"},
                           {73, "LUMO COMERCIO LTDA"},
                           {103, "SICREDI"},
                           {143, "2"},
                           {144, "05032025091500000042"}});
    }
    static std::string CabecalhoLote() {
        // The date 06032025 at 200 becomes DataCreditoLanc.
        return Linha(240, {{1, "74800011T01  040"}, {200, "06032025"}});
    }
    static std::string T(int n, std::string_view ocorrencia, std::string_view nn,
                         std::string_view motivos) {
        // Dropping the first character of 100000 + n gives five digits, e.g. n = 3 gives "100003"
        // and then "00003" at 9-13. The ten characters at 214 are read as five two-character
        // motives.
        return Linha(240, {{1, "74800013"},
                           {9, std::to_string(100000 + n).substr(1)},
                           {14, "T "},
                           {16, ocorrencia},
                           {38, nn},
                           {58, "1NF1"},
                           {74, "10032025000000000020000"},
                           {133, "2011222333000181LUMO CLIENTE"},
                           {199, "000000000000160"},
                           {214, motivos}});
    }
    static std::string U(int n, std::string_view credito) {
        // The interest 150 is at 18 and the paid 20150 at 93, with the occurrence date at 138. An
        // empty `credito` leaves Linha's filler at 146.
        return Linha(240, {{1, "74800013"},
                           {9, std::to_string(100000 + n).substr(1)},
                           {14, "U "},
                           {18, "000000000000150"},
                           {93, "000000000020150"},
                           {138, "04032025"},
                           {146, credito}});
    }
    // Takes the list by value and appends the batch and file trailers, so callers pass only the
    // header, batch header and segments.
    void LerArquivo(std::vector<std::string> linhas) {
        linhas.push_back(Linha(240, {{1, "74800015"}}));
        linhas.push_back(Linha(240, {{1, "74899999"}}));
        Ler(linhas);
    }
};

TEST_F(Retorno240Sicredi, TitulosComOcorrenciasEMotivos) {
    // Five T segments yield four titles. Fee debit 28 is skipped together with its U, and the 09
    // title's next line is a Y record that still supplies the paid 999 and the date 07032025.
    LerArquivo({CabecalhoArquivo(), CabecalhoLote(), T(1, "06", "25200001", "01        "),
                U(2, "05032025"), T(3, "02", "25200002", "A4        "), U(4, "        "),
                T(5, "03", "25200003", "4807A4a465"), U(6, ""),
                // a fee debit is no title; its U goes with it
                T(7, "28", "25200004", "XX        "), U(8, ""),
                // the line after a T is its U whatever its letter
                T(9, "09", "25200005", "09        "),
                Linha(240, {{1, "74800013"},
                            {9, "00010"},
                            {14, "Y "},
                            {93, "000000000000999"},
                            {138, "07032025"}})});

    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, Date(2025, 3, 5));
    EXPECT_EQ(b.DataCreditoLanc, Date(2025, 3, 6));
    ASSERT_EQ(b.ListadeBoletos.Count(), 4);

    const TLbTitulo& liquidado = b.ListadeBoletos[0];
    EXPECT_EQ(liquidado.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(liquidado.OcorrenciaOriginal.Descricao(), "06-Liquidação");
    EXPECT_EQ(liquidado.NossoNumero(), "25200001");
    EXPECT_EQ(liquidado.Carteira(), "1");
    EXPECT_EQ(liquidado.NumeroDocumento, "NF1");
    EXPECT_EQ(liquidado.SeuNumero, "NF1");
    EXPECT_EQ(liquidado.Vencimento(), Date(2025, 3, 10));
    EXPECT_EQ(liquidado.ValorDocumento, Currency::FromCentavos(20000));
    EXPECT_EQ(liquidado.ValorDespesaCobranca, Currency::FromCentavos(160));
    EXPECT_EQ(liquidado.ValorMoraJuros, Currency::FromCentavos(150));
    EXPECT_EQ(liquidado.ValorRecebido, Currency::FromCentavos(20150));
    EXPECT_EQ(liquidado.DataOcorrencia, Date(2025, 3, 4));
    EXPECT_EQ(liquidado.DataCredito, Date(2025, 3, 5));
    EXPECT_EQ(liquidado.Sacado.Pessoa, pJuridica);
    // The 15-digit "011222333000181" at 134-148 loses its leading zero here, where the bank 033
    // return keeps it.
    EXPECT_EQ(liquidado.Sacado.CNPJCPF, "11222333000181");
    EXPECT_EQ(liquidado.Sacado.NomeSacado, "LUMO CLIENTE");
    EXPECT_THAT(liquidado.DescricaoMotivoRejeicaoComando, ElementsAre("01 - Por saldo"));

    const TLbTitulo& entrada = b.ListadeBoletos[1];
    EXPECT_EQ(entrada.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_THAT(entrada.DescricaoMotivoRejeicaoComando, ElementsAre("A4 - Sacado DDA"));
    // A blank credit date at U 146 takes the occurrence date instead.
    EXPECT_EQ(entrada.DataCredito, entrada.DataOcorrencia);

    // Rejection: numbers, letters, a lower-case letter code (empty text) and an unknown number.
    const TLbTitulo& rejeitado = b.ListadeBoletos[2];
    EXPECT_EQ(rejeitado.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_THAT(rejeitado.MotivoRejeicaoComando, ElementsAre("48", "07", "A4", "a4", "65"));
    EXPECT_THAT(rejeitado.DescricaoMotivoRejeicaoComando,
                ElementsAre("48 - CEP inválido", "07 - Agência/Conta/DV inválido",
                            "A4 - Sacado DDA", "", "65 - Outros motivos"));

    const TLbTitulo& baixado = b.ListadeBoletos[3];
    EXPECT_EQ(baixado.OcorrenciaOriginal.Tipo, toRetornoBaixado);
    EXPECT_THAT(baixado.DescricaoMotivoRejeicaoComando, ElementsAre("09 - Comandada banco"));
    EXPECT_EQ(baixado.ValorRecebido, Currency::FromCentavos(999));
    EXPECT_EQ(baixado.DataOcorrencia, Date(2025, 3, 7));

    // The header overwrites the beneficiary, a company whatever the file says.
    EXPECT_EQ(b.Cedente.TipoInscricao, pJuridica);
    EXPECT_EQ(b.Cedente.Nome, "LUMO COMERCIO LTDA");
    // The header's "12345" replaces the configured code, and "000000067890" at 59-70 reads as
    // account "67890".
    EXPECT_EQ(b.Cedente.CodigoCedente, "12345");
    EXPECT_EQ(b.Cedente.AgenciaDigito, "7");
    EXPECT_EQ(b.Cedente.Conta(), "67890");
}

TEST_F(Retorno240Sicredi, ArquivoReal) {
    // brcobranca spec/arquivos/CNAB240SICREDI.CRT: branch 0390, beneficiary code 04346; two T
    // segments, the second a fee debit (28).
    b.Cedente.SetAgencia("0390");
    // The configured code 4346 is accepted against the file's 04346, and the file's value then
    // replaces it.
    b.Cedente.CodigoCedente = "4346";
    b.NomeArqRetorno = std::string(LUMO_PEERS_DIR) + "/kivanio-brcobranca/CNAB240SICREDI.CRT";
    b.LerRetorno();
    EXPECT_EQ(b.NumeroArquivo, 5);
    EXPECT_EQ(b.DataArquivo, Date(2017, 4, 7));
    EXPECT_EQ(b.Cedente.Nome, "EMPRESALTDA ME");
    EXPECT_EQ(b.Cedente.CodigoCedente, "04346");
    EXPECT_EQ(b.Cedente.ContaDigito, "8");
    ASSERT_EQ(b.ListadeBoletos.Count(), 1);
    const TLbTitulo& t = b.ListadeBoletos[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    // The eight positions 38-45: the number without its check digit (172000595 in the file).
    EXPECT_EQ(t.NossoNumero(), "17200059");
    EXPECT_EQ(t.Carteira(), "1");
    EXPECT_EQ(t.Vencimento(), Date(2017, 4, 13));
    EXPECT_EQ(t.ValorDocumento, Currency::FromCentavos(995));
    // The confirmation sample has no paid amount, which reads as zero.
    EXPECT_EQ(t.ValorRecebido, Currency());
    EXPECT_EQ(t.DataOcorrencia, Date(2017, 4, 6));
    EXPECT_EQ(t.DataCredito, Date(2017, 4, 6));
    EXPECT_EQ(t.Sacado.Pessoa, pFisica);
    EXPECT_EQ(t.Sacado.CNPJCPF, "44952927838");
    EXPECT_EQ(t.Sacado.NomeSacado, "SURFISTAO MEDINA");
    // A letter motive is accepted on a confirmation but refused on a liquidation, as the next test
    // shows.
    EXPECT_THAT(t.MotivoRejeicaoComando, ElementsAre("A4"));
    EXPECT_THAT(t.DescricaoMotivoRejeicaoComando, ElementsAre("A4 - Sacado DDA"));
}

// A liquidation motive must be a number: a letter code ends the reading, naming the line.
TEST_F(Retorno240Sicredi, MotivoDeLiquidacaoNaoNumericoRecusado) {
    try {
        LerArquivo(
            {CabecalhoArquivo(), CabecalhoLote(), T(1, "06", "25200001", "X0        "), U(2, "")});
        ADD_FAILURE() << "a letter motive of a liquidation must be refused";
    } catch (const EErroLb& e) {
        EXPECT_THAT(e.what(), HasSubstr("Linha 3"));
        EXPECT_THAT(e.what(), HasSubstr("\"X0\""));
    }
}

}  // namespace
}  // namespace lumo::teste
