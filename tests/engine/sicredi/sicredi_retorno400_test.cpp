// Bank 748 CNAB 400 return: a synthetic file covering the occurrence kinds and the motive rules,
// the real sample file, and the beneficiary the reader leaves behind.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/erro_lb.h"
#include "sicredi_fixture.h"

namespace lumo::teste {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds CNAB 400 return lines from pieces at 1-based positions, so each test states only the
// fields it reads.
class Retorno400Sicredi : public MotorSicredi {
protected:
    // Header with the beneficiary code as a parameter, file number 42 and date 05/03/2025, both
    // read back by the tests below.
    static std::string Cabecalho(std::string_view codigo = "12345") {
        return Linha(400, {{1, "02RETORNO01COBRANCA"},
                           {27, codigo},
                           {32, "11222333000181"},
                           {77, "748SICREDI"},
                           {95, "20250305"},
                           {111, "0000042"},
                           {395, "000001"}});
    }
    // A registered title (portfolio "A") with occurrence `ocorrencia` and the motives 319-328.
    static std::string Detalhe(std::string_view nn, std::string_view ocorrencia,
                               std::string_view motivos, std::initializer_list<Trecho> extra = {}) {
        // Base values: 04/03 at 111 read as occurrence date, document NF1, due 10/03, value
        // 200,00, collection expense 1,60 and other expenses 0,20.
        std::string l = Linha(400, {{1, "1"},
                                    {14, "A"},
                                    {48, nn},
                                    {109, ocorrencia},
                                    {111, "040325"},
                                    {117, "NF1"},
                                    {147, "100325"},
                                    {153, "0000000020000"},
                                    {175, "C"},
                                    {176, "0000000000160"},
                                    {189, "0000000000020"},
                                    {319, motivos}});
        // Extra pieces overwrite the base after it is built, so they can replace fixed fields such
        // as the portfolio at 14.
        for (const Trecho& t : extra)
            l.replace(static_cast<std::size_t>(t.posicao - 1), t.texto.size(), t.texto);
        return l;
    }
    static std::string Trailer() { return Linha(400, {{1, "9274812345"}, {395, "000009"}}); }
};

TEST_F(Retorno400Sicredi, TitulosComOcorrenciasMotivosValoresEDatas) {
    // Eight details, one per case: liquidation with received value, mora and credit date; entry;
    // rejection with mixed motives; write-off; protest instruction with its motive at 295; a
    // letter motive on liquidation; an unregistered title; an unlisted code 88.
    Ler({Cabecalho(),
         Detalhe("252000010", "06", "00",
                 {{254, "0000000020150"}, {267, "0000000000150"}, {329, "20250306"}}),
         Detalhe("252000029", "02", "00"), Detalhe("252000037", "03", "A116  0048"),
         Detalhe("252000045", "09", "00"), Detalhe("252000053", "19", "0000000000", {{295, "A"}}),
         Detalhe("252000061", "06", "X0"),
         // Unregistered portfolio: nine positions of title number, one motive, no due date.
         Detalhe("252000070", "03", "16A1", {{14, "3"}, {57, "999999"}}),
         Detalhe("252000088", "88", "00"), Trailer()});

    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, Date(2025, 3, 5));
    ASSERT_EQ(b.ListadeBoletos.Count(), 8);

    const TLbTitulo& liquidado = b.ListadeBoletos[0];
    EXPECT_EQ(liquidado.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(liquidado.OcorrenciaOriginal.Descricao(), "06-Liquidação");
    EXPECT_THAT(liquidado.MotivoRejeicaoComando, ElementsAre("00"));
    EXPECT_THAT(liquidado.DescricaoMotivoRejeicaoComando,
                ElementsAre("00-Ocorrência aceita, liquidação normal"));
    EXPECT_EQ(liquidado.NossoNumero(), "252000010");
    EXPECT_EQ(liquidado.Carteira(), "A");
    EXPECT_EQ(liquidado.NumeroDocumento, "NF1");
    EXPECT_EQ(liquidado.SeuNumero, "NF1");
    // The C at 175 reads back as NP, the reverse of the remittance letter.
    EXPECT_EQ(liquidado.EspecieDoc, "NP");
    EXPECT_EQ(liquidado.Vencimento(), Date(2025, 3, 10));
    EXPECT_EQ(liquidado.DataOcorrencia, Date(2025, 3, 4));
    EXPECT_EQ(liquidado.DataCredito, Date(2025, 3, 6));
    EXPECT_EQ(liquidado.ValorDocumento, Currency::FromCentavos(20000));
    // Read from 254, as mora is from 267; neither is computed from the face value.
    EXPECT_EQ(liquidado.ValorRecebido, Currency::FromCentavos(20150));
    EXPECT_EQ(liquidado.ValorMoraJuros, Currency::FromCentavos(150));
    EXPECT_EQ(liquidado.ValorDespesaCobranca, Currency::FromCentavos(160));
    EXPECT_EQ(liquidado.ValorOutrasDespesas, Currency::FromCentavos(20));

    const TLbTitulo& entrada = b.ListadeBoletos[1];
    EXPECT_EQ(entrada.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_THAT(entrada.DescricaoMotivoRejeicaoComando,
                ElementsAre("00-Ocorrência aceita, entrada confirmada"));
    // Only the liquidation set a date at 329, so this title has no credit date.
    EXPECT_EQ(entrada.DataCredito, Date());

    // A rejection of a registered title: every pair but "00" and blanks, letters and numbers.
    const TLbTitulo& rejeitado = b.ListadeBoletos[2];
    EXPECT_EQ(rejeitado.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(rejeitado.OcorrenciaOriginal.Descricao(), "03-Entrada Rejeitada");
    // Motives "A116  0048" split into pairs A1, 16, blank, 00, 48; the blank and 00 pairs are
    // dropped and the order kept.
    EXPECT_THAT(rejeitado.MotivoRejeicaoComando, ElementsAre("A1", "16", "48"));
    EXPECT_THAT(rejeitado.DescricaoMotivoRejeicaoComando,
                ElementsAre("A1-Praça do sacado não cadastrada", "16-Data de vencimento inválida",
                            "48-CEP inválido"));

    // Write-off: the CNAB 400 texts have no group for it.
    const TLbTitulo& baixado = b.ListadeBoletos[3];
    EXPECT_EQ(baixado.OcorrenciaOriginal.Tipo, toRetornoBaixado);
    EXPECT_THAT(baixado.DescricaoMotivoRejeicaoComando,
                ElementsAre("00 - Motivos não identificados"));

    const TLbTitulo& protesto = b.ListadeBoletos[4];
    EXPECT_EQ(protesto.OcorrenciaOriginal.Tipo, toRetornoRecebimentoInstrucaoProtestar);
    // Occurrence 19 takes its single motive from position 295; the ten zeros at 319 are not used.
    EXPECT_THAT(protesto.MotivoRejeicaoComando, ElementsAre("A"));
    EXPECT_THAT(protesto.DescricaoMotivoRejeicaoComando, ElementsAre("A - Aceito"));

    EXPECT_THAT(b.ListadeBoletos[5].DescricaoMotivoRejeicaoComando,
                ElementsAre("X0-Pago com cheque"));

    const TLbTitulo& semRegistro = b.ListadeBoletos[6];
    // Portfolio 3 is read from 14; 999999 at 57 is no date, so the due date stays empty, and the
    // kind reads DM though 175 still holds C.
    EXPECT_EQ(semRegistro.Carteira(), "3");
    EXPECT_EQ(semRegistro.NossoNumero(), "252000070");
    EXPECT_EQ(semRegistro.Vencimento(), Date());
    EXPECT_EQ(semRegistro.EspecieDoc, "DM");
    EXPECT_EQ(semRegistro.ValorDespesaCobranca, Currency());
    // Only one motive is read for this portfolio: 16 from "16A1", the A1 after it ignored.
    EXPECT_THAT(semRegistro.MotivoRejeicaoComando, ElementsAre("16"));

    // A code the bank does not list: other occurrences, the code kept as read.
    const TLbTitulo& outra = b.ListadeBoletos[7];
    EXPECT_EQ(outra.OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    // 88 is kept as the bank code even though the kind is the catch-all.
    EXPECT_EQ(outra.OcorrenciaOriginal.CodigoBanco(), "88");

    // The header rewrites the beneficiary: its code, a company, its document; nothing else.
    EXPECT_EQ(b.Cedente.CodigoCedente, "12345");
    EXPECT_EQ(b.Cedente.TipoInscricao, pJuridica);
    EXPECT_EQ(b.Cedente.CNPJCPF(), "11.222.333/0001-81");
    EXPECT_EQ(b.Cedente.Nome, "");
    EXPECT_EQ(b.Cedente.Agencia(), "");
    EXPECT_EQ(b.Cedente.Conta(), "");
    // Reading also leaves the bank's title number length at 8.
    EXPECT_EQ(b.Banco.BancoClass().TamanhoMaximoNossoNum, 8);
}

TEST_F(Retorno400Sicredi, ArquivoReal) {
    // laravel-boleto tests/Retorno/files/cnab400/sicredi.ret: bank 748, one detail.
    b.LeCedenteRetorno = true;
    b.NomeArqRetorno =
        std::string(LUMO_PEERS_DIR) + "/eduardokum-laravel-boleto/cnab400/sicredi.ret";
    b.LerRetorno();
    EXPECT_EQ(b.NumeroArquivo, 1);
    EXPECT_EQ(b.DataArquivo, Date());  // "11111600" is no date
    EXPECT_EQ(b.Cedente.CodigoCedente, "99999");
    // "99999999999999" is no valid CNPJ: the configured document stays.
    EXPECT_EQ(b.Cedente.CNPJCPF(), "11.222.333/0001-81");
    ASSERT_EQ(b.ListadeBoletos.Count(), 1);
    const TLbTitulo& t = b.ListadeBoletos[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_EQ(t.Carteira(), "0");
    // Nine digits kept as read, leading zeros included.
    EXPECT_EQ(t.NossoNumero(), "000000162");
    EXPECT_EQ(t.NumeroDocumento, "1");
    EXPECT_EQ(t.DataOcorrencia, Date(2016, 11, 11));
    EXPECT_EQ(t.ValorDocumento, Currency::FromCentavos(10000));
    EXPECT_EQ(t.ValorRecebido, Currency::FromCentavos(10000));
    // The sample has no credit date, so it stays empty.
    EXPECT_EQ(t.DataCredito, Date());
    EXPECT_THAT(t.DescricaoMotivoRejeicaoComando,
                ElementsAre("00-Ocorrência aceita, entrada confirmada"));
}

// Amounts and dates that are not numbers read as zero; the title is kept.
TEST_F(Retorno400Sicredi, ValoresEDatasIlegiveisViramZero) {
    // Letters placed inside the occurrence date, document value and credit date fields.
    Ler({Cabecalho(),
         Detalhe("252000010", "02", "00",
                 {{111, "ab0325"}, {153, "00000000x0000"}, {329, "2025xx06"}}),
         Trailer()});
    // The title is still listed despite its unreadable fields.
    ASSERT_EQ(b.ListadeBoletos.Count(), 1);
    EXPECT_EQ(b.ListadeBoletos[0].DataOcorrencia, Date());
    EXPECT_EQ(b.ListadeBoletos[0].ValorDocumento, Currency());
    EXPECT_EQ(b.ListadeBoletos[0].DataCredito, Date());
}

}  // namespace
}  // namespace lumo::teste
