// Bank 021 CNAB 400: the remittance's records field by field, the return read into titles, the
// occurrence and motive tables, and the refusals.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "banestes_fixture.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::teste {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Adds nothing to MotorBanestes; it only gives the remittance and table tests their own suite
// name.
class Banestes400 : public MotorBanestes {};

TEST_F(Banestes400, RemessaCampoACampo) {
    // Title 1 fills every optional field the writer reads; title 2 covers the cases that write
    // zeros, blanks or other codes.
    TLbTitulo& t1 = NovoTitulo("12345");
    // The protest date is ten days after the due date written at column 121, 100325. It shows as
    // the 10 after P6 at columns 157 to 160, where title 2's same instructions write 01 and 03.
    t1.SetDataProtesto(Date(2025, 3, 20));
    t1.Instrucao1 = "1";
    t1.Instrucao2 = "3";
    // Written as the A at column 150.
    t1.Aceite = atSim;
    // Shows as the trailing 200 of columns 73 to 82. Title 2 has no fine and gets ten zeros there.
    t1.PercentualMulta = 2;
    t1.ValorMoraJuros = Currency::FromCentavos(33);
    // Written as 080325 at column 174, followed by the discount 500, IOF 7 and rebate 1000 as
    // 13-digit centavo fields.
    t1.DataDesconto = Date(2025, 3, 8);
    t1.ValorDesconto = Currency::FromCentavos(500);
    t1.ValorIOF = Currency::FromCentavos(7);
    t1.ValorAbatimento = Currency::FromCentavos(1000);
    // A company guarantor is written as 2 followed by its 14 CNPJ digits, ending at column 107.
    // Title 2 has none and gets zeros there.
    t1.Sacado.SacadoAvalista.Pessoa = pJuridica;
    t1.Sacado.SacadoAvalista.CNPJCPF = "11.222.333/0001-81";
    // Only the first line, upper-cased and padded to 40, goes to column 352. Title 2 has no
    // message and gets 40 spaces.
    t1.Mensagem = {"primeira linha", "segunda"};
    TLbTitulo& t2 = NovoTitulo("12346");
    t2.Instrucao1 = "1";
    t2.Instrucao2 = "3";
    // Written as 20 at columns 109 and 110, where title 1 writes 01.
    t2.OcorrenciaOriginal.Tipo = toRemessaCancelarInstrucaoProtestoBaixa;
    // A date this old is written as 000000 rather than as its own digits.
    t2.DataDesconto = Date(1999, 12, 31);
    // pOutras writes 99 at column 219, where title 1's drawee writes 01 before its CPF.
    t2.Sacado.Pessoa = pOutras;

    const auto l = Gerar();
    // The header, one detail per title and the trailer, whose last six columns count up to 000004.
    ASSERT_EQ(l.size(), 4u);
    for (const std::string& linha : l)
        EXPECT_EQ(linha.size(), 400u);
    // Each entry gives the record number, the 1-based start column, the width and the expected
    // text, and every text has exactly that width. For example, the first entry's 37 characters
    // are 19 of literal text, 7 spaces, and the account 00012345678 at column 27.
    ConferirCampos(l, {
                          {1, 1, 37, "01REMESSA01COBRANCA       00012345678"},
                          {1, 38, 9, std::string(9, ' ')},
                          {1, 47, 30, "LUMO COMERCIO LTDA            "},
                          {1, 77, 11, "021BANESTES"},
                          {1, 88, 13, std::string(7, ' ') + "050325"},
                          {1, 101, 300, std::string(294, ' ') + "000001"},
                          // title 1: protest ten days after, interest, fine, guarantor
                          {2, 1, 37,
                           "10211222333000181"
                           "00012345678" +
                               std::string(9, ' ')},
                          {2, 38, 25, "SEU12345" + std::string(17, ' ')},
                          {2, 63, 10, "0001234552"},
                          {2, 73, 10, "1000000200"},
                          {2, 83, 25,
                           std::string(6, ' ') + "00002"
                                                 "11222333000181"},
                          {2, 108, 3, "201"},
                          {2, 111, 16, "NF12345   100325"},
                          {2, 127, 13, "0000000020000"},
                          {2, 140, 11,
                           "02100501"
                           "01A"},
                          {2, 151, 23,
                           "010325"
                           "P610"
                           "0"
                           "000000000033"},
                          {2, 174, 45,
                           "080325"
                           "0000000000500"
                           "0000000000007"
                           "0000000001000"},
                          {2, 219, 16, "0100012345678909"},
                          {2, 235, 40, "MARIA DA SILVA" + std::string(26, ' ')},
                          {2, 275, 40, "RUA DAS FLORES100" + std::string(23, ' ')},
                          {2, 315, 37, "CENTRO      01310100SAO PAULO      SP"},
                          {2, 352, 49,
                           "PRIMEIRA LINHA" + std::string(26, ' ') +
                               "000"
                               "000002"},
                          // title 2: its instructions, no interest, an old discount date
                          {3, 63, 10, "0001234633"},
                          {3, 73, 10, "0000000000"},
                          {3, 93, 15, "0" + std::string(14, '0')},
                          {3, 109, 2, "20"},
                          {3, 157, 5, "01039"},
                          {3, 174, 6, "000000"},
                          {3, 219, 2, "99"},
                          {3, 352, 40, std::string(40, ' ')},
                          {4, 1, 400, "9" + std::string(393, ' ') + "000004"},
                      });
}

// A person as beneficiary: the CPF's digits followed by zeros; the bank issues the slip.
TEST_F(Banestes400, CedentePessoaFisicaEBancoEmite) {
    b.Cedente.TipoInscricao = pFisica;
    b.Cedente.SetCNPJCPF("123.456.789-09");
    // With tbBancoEmite, columns 143 to 149 read 0000021 instead of the values the first test
    // expects there.
    b.Cedente.ResponEmissao = tbBancoEmite;
    NovoTitulo("12345");
    const auto l = Gerar();
    ConferirCampos(l, {{2, 1, 17, "10112345678909000"}, {2, 143, 7, "0000021"}});
}

class RetornoBanestes : public MotorBanestes {
protected:
    // conta goes to columns 27 to 37, so a different account can be passed to trigger a refusal.
    // The 050325 at column 95 is read into DataArquivo.
    static std::string Cabecalho(std::string_view conta = "00012345678") {
        return Linha(400, {{1, "02RETORNO01COBRANCA"},
                           {27, conta},
                           {47, "LUMO COMERCIO LTDA"},
                           {77, "021BANESTES"},
                           {95, "050325"}});
    }
    // Builds one 400-column detail. The extra pieces then overwrite it at 1-based columns with
    // text of the same length, so the line keeps 400 characters.
    static std::string Detalhe(std::string_view nn, std::string_view ocorrencia,
                               std::string_view motivos, std::initializer_list<Trecho> extra = {}) {
        std::string l = Linha(400, {{1, "10211222333000181"},
                                    {38, "SEU1"},
                                    {63, nn},
                                    {83, "02"},
                                    {108, "2"},
                                    {109, ocorrencia},
                                    {111, "040325"},
                                    {117, "NF1"},
                                    {147, "100325"},
                                    {156, "0000020000"},
                                    {174, "02"},
                                    {176, "0000000000160"},
                                    {378, motivos}});
        for (const Trecho& t : extra)
            l.replace(static_cast<std::size_t>(t.posicao - 1), t.texto.size(), t.texto);
        return l;
    }
    static std::string Trailer() { return Linha(400, {{1, "9"}}); }
};

TEST_F(RetornoBanestes, TitulosComOcorrenciasEMotivos) {
    // One header, five details and a trailer, giving five titles in file order.
    Ler({Cabecalho(),
         Detalhe("00012345", "06", "01000000", {{254, "0000000020150"}, {267, "0000000000150"}}),
         Detalhe("00012346", "02", "00000000", {{174, "  "}}),
         Detalhe("00012347", "03", "08      ", {{111, "000000"}, {174, "39"}}),
         Detalhe("00012348", "09", "0977    "), Detalhe("00012349", "88", "0100    "), Trailer()});

    EXPECT_EQ(b.DataArquivo, Date(2025, 3, 5));
    ASSERT_EQ(b.ListadeBoletos.Count(), 5);

    const TLbTitulo& liquidado = b.ListadeBoletos[0];
    EXPECT_EQ(liquidado.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(liquidado.OcorrenciaOriginal.Descricao(), "06-Liquidação");
    // Columns 378 to 385 are read as four two-digit codes, with blanks read as 00. Only the
    // nonzero 01 adds a description.
    EXPECT_THAT(liquidado.MotivoRejeicaoComando, ElementsAre("01", "00", "00", "00"));
    EXPECT_THAT(liquidado.DescricaoMotivoRejeicaoComando, ElementsAre("POR SALDO"));
    EXPECT_EQ(liquidado.NossoNumero(), "00012345");
    EXPECT_EQ(liquidado.Carteira(), "02");
    // The 25 columns from 38 are kept untrimmed: SEU1 plus 21 spaces.
    EXPECT_EQ(liquidado.SeuNumero, "SEU1" + std::string(21, ' '));
    EXPECT_EQ(liquidado.NumeroDocumento, "NF1");
    // The expected especie comes from column 174: 02 gives NP, blanks give 99 in the next title,
    // and 39 gives DV in the rejected one.
    EXPECT_EQ(liquidado.EspecieDoc, "NP");
    EXPECT_EQ(liquidado.CodigoLiquidacao, "02");
    EXPECT_EQ(liquidado.Vencimento(), Date(2025, 3, 10));
    EXPECT_EQ(liquidado.DataOcorrencia, Date(2025, 3, 4));
    EXPECT_EQ(liquidado.DataCredito, Date(2025, 3, 4));
    EXPECT_EQ(liquidado.DataBaixa, Date(2025, 3, 4));
    EXPECT_EQ(liquidado.ValorDocumento, Currency::FromCentavos(20000));
    // Read from columns 254 and 267, which the extra pieces filled with 20150 and 150 centavos.
    EXPECT_EQ(liquidado.ValorRecebido, Currency::FromCentavos(20150));
    EXPECT_EQ(liquidado.ValorMoraJuros, Currency::FromCentavos(150));
    EXPECT_EQ(liquidado.ValorDespesaCobranca, Currency::FromCentavos(160));

    const TLbTitulo& entrada = b.ListadeBoletos[1];
    EXPECT_EQ(entrada.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_EQ(entrada.EspecieDoc, "99");
    EXPECT_TRUE(entrada.DescricaoMotivoRejeicaoComando.empty());

    const TLbTitulo& rejeitado = b.ListadeBoletos[2];
    EXPECT_EQ(rejeitado.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_THAT(rejeitado.MotivoRejeicaoComando, ElementsAre("08", "00", "00", "00"));
    EXPECT_THAT(rejeitado.DescricaoMotivoRejeicaoComando, ElementsAre("NOSSO NUMERO INVALIDO"));
    EXPECT_EQ(rejeitado.EspecieDoc, "DV");
    // 000000 at column 111 reads as an empty Date, for both the occurrence and the credit.
    EXPECT_EQ(rejeitado.DataOcorrencia, Date());
    EXPECT_EQ(rejeitado.DataCredito, Date());

    const TLbTitulo& baixado = b.ListadeBoletos[3];
    EXPECT_EQ(baixado.OcorrenciaOriginal.Tipo, toRetornoBaixado);
    // Under a baixa, 09 reads as COMANDADA BANCO, and the unlisted 77 falls back to its code
    // followed by "Outros Motivos".
    EXPECT_THAT(baixado.DescricaoMotivoRejeicaoComando,
                ElementsAre("COMANDADA BANCO", "77 - Outros Motivos"));

    // A code the bank does not list: other occurrences, no motive texts.
    const TLbTitulo& outra = b.ListadeBoletos[4];
    EXPECT_EQ(outra.OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    EXPECT_EQ(outra.OcorrenciaOriginal.CodigoBanco(), "88");
    // The unknown occurrence still yields one description, and that description is empty.
    EXPECT_THAT(outra.DescricaoMotivoRejeicaoComando, ElementsAre(""));

    EXPECT_EQ(b.Cedente.Nome, "LUMO COMERCIO LTDA");
    EXPECT_EQ(b.Cedente.TipoInscricao, pJuridica);
}

TEST_F(RetornoBanestes, ArquivosRecusados) {
    // Overwrites text at a 1-based column without changing the line length.
    const auto Trocar = [](std::string l, int pos, std::string_view texto) {
        l.replace(static_cast<std::size_t>(pos - 1), texto.size(), texto);
        return l;
    };
    const std::string det = Detalhe("00012345", "06", "01");
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        const char* mensagem;
    };
    // Each case breaks one check: the bank code at column 77, the CNPJ digits at column 4, the
    // account in the header, or a detail cut to 380 columns.
    const Caso kCasos[] = {
        {"outro banco",
         {Trocar(Cabecalho(), 77, "237"), det, Trailer()},
         "Arquivo de retorno de banco diferente do Cedente"},
        {"outro documento",
         {Cabecalho(), Trocar(det, 4, "99"), Trailer()},
         "CNPJ\\CPF do arquivo inválido"},
        {"outra conta",
         {Cabecalho("00087654321"), det, Trailer()},
         "Agencia\\Conta do arquivo inválido"},
        {"detalhe truncado",
         {Cabecalho(), det.substr(0, 380), Trailer()},
         "Linha 2 do arquivo de retorno tem 380 caracteres"},
    };
    for (const Caso& c : kCasos) {
        try {
            Ler(c.linhas);
            ADD_FAILURE() << c.nome << ": must be refused";
        } catch (const EErroLb& e) {
            // HasSubstr, because a refusal message may carry more text around the expected part.
            EXPECT_THAT(e.what(), HasSubstr(c.mensagem)) << c.nome;
        }
    }
}

TEST_F(Banestes400, TabelasDeOcorrenciasEMotivos) {
    TLbBancoClass& banco = b.Banco.BancoClass();
    struct Caso {
        int codigo;
        TLbTipoOcorrencia tipo;
        const char* descricao;
    };
    const Caso kCasos[] = {
        {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {11, toRetornoTituloEmSer, "11-Título em Carteira(Em Ser)"},
        {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
         "24-Retirada de Cartório e Manutenção em Carteira"},
        {28, toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
        {53, toRetornoTituloDDARecusadoCIP, "53-Título DDA Recusado pela CIP"},
        {99, toRetornoRemessaRejeitada, "99-Remessa Rejeitada"},
    };
    // The occurrence codes, types and descriptions must come out the same under both c400 and
    // c240.
    for (const TLbLayoutRemessa layout : {c400, c240}) {
        b.LayoutRemessa = layout;
        for (const Caso& c : kCasos) {
            EXPECT_EQ(banco.CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
            EXPECT_EQ(banco.TipoOCorrenciaToCod(c.tipo), InteiroComZeros(c.codigo, 2));
            EXPECT_EQ(banco.TipoOcorrenciaToDescricao(c.tipo), c.descricao);
        }
        EXPECT_EQ(banco.CodOcorrenciaToTipo(29), toRetornoOutrasOcorrencias);
        // toRetornoAceiteSacado also writes 02, but code 2 reads back only as
        // toRetornoRegistroConfirmado.
        EXPECT_EQ(banco.TipoOCorrenciaToCod(toRetornoAceiteSacado), "02");
    }

    b.LayoutRemessa = c400;
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitadaCarne, 68),
              "DEBITO AUTOMATICO AGENDADO");
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoTarifaOcorrencias, 2),
              "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA");
    // Motive texts depend on the occurrence. Code 9 under a liquidation gives the generic text,
    // but under toRetornoBaixaPorProtesto it gives an empty string.
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 9), "09 - Outros Motivos");
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoBaixaPorProtesto, 9), "");

    // The writer's instructions; codes are not read back.
    EXPECT_EQ(banco.CodigoInstrucao(toRemessaAlterarNumeroControle, true), 8);
    EXPECT_EQ(banco.CodigoInstrucao(toRemessaCancelarInstrucaoProtesto, true), 18);
    EXPECT_EQ(banco.CodigoInstrucao(toRemessaSustarProtesto, true), 1);
    // Remittance code 2 maps to toRemessaRegistrar.
    EXPECT_EQ(banco.CodOcorrenciaToTipoRemessa(2), toRemessaRegistrar);
}

}  // namespace
}  // namespace lumo::teste
