// Bank 399 returns: CNAB 400 of both collections and CNAB 240, the beneficiary checks, the real
// sample file, the occurrence tables and the refusals.

#include <gmock/gmock.h>

#include <gtest/gtest.h>
#include <functional>

#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"
#include "hsbc_fixture.h"

namespace lumo::teste {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Builds 400-column return lines: a header with a chosen service text, a registered detail with
// fixed values and motives at 319-328, and a trailer. Each Linha call takes a width and pairs of
// 1-based position and text.
class Retorno400HSBC : public MotorHSBC {
protected:
    // CobrancaNaoRegistrada passes "COBRANCA CNR" as the service, together with its own detail
    // changes.
    static std::string Cabecalho(std::string_view servico = "COBRANCA") {
        return Linha(400, {{1, "02RETORNO01"},
                           {12, servico},
                           {28, "1467"},
                           {38, "19669"},
                           {43, "2"},
                           {47, "LUMO COMERCIO LTDA"},
                           {77, "399HSBC"},
                           {95, "050325"},
                           {109, "00001234567"},
                           {120, "060325"},
                           {389, "00042"},
                           {395, "000001"}});
    }
    // A registered title's detail with occurrence `ocorrencia` and the motives at 319-328.
    static std::string Detalhe(std::string_view ocorrencia, std::string_view motivos,
                               std::initializer_list<Trecho> extra = {}) {
        // The values at 153 and 176 are the document value 200,00 and the collection expense 1,60
        // that CobrancaRegistrada reads back.
        std::string l = Linha(400, {{1, "114"},
                                    {4, "11222333000181"},
                                    {38, "SEU-X"},
                                    {108, "1"},
                                    {109, ocorrencia},
                                    {111, "040325"},
                                    {117, "NF1"},
                                    {127, "54321000420"},
                                    {147, "100325"},
                                    {153, "0000000020000"},
                                    {176, "0000000000160"},
                                    {319, motivos}});
        // Each extra piece overwrites the base line at its 1-based position with a same-size
        // replace, so the line stays 400 long while the piece fits.
        for (const Trecho& t : extra)
            l.replace(static_cast<std::size_t>(t.posicao - 1), t.texto.size(), t.texto);
        return l;
    }
    static std::string Trailer() { return Linha(400, {{1, "9201399"}, {395, "000009"}}); }
};

TEST_F(Retorno400HSBC, CobrancaRegistrada) {
    // Eight details run in order: a liquidation with rebate, discount, received value and interest
    // at 228, 241, 254 and 267, then an entry and two rejections. After those come a write-off, a
    // letter motive, a cheque payment and an unknown code.
    Ler({Cabecalho(),
         Detalhe("06", "          ",
                 {{228, "0000000000300"},
                  {241, "0000000000400"},
                  {254, "0000000020150"},
                  {267, "0000000000150"}}),
         Detalhe("02", "00        "), Detalhe("03", "0821480000"), Detalhe("10", "1400000000"),
         Detalhe("19", "          ", {{295, "A"}}), Detalhe("03", "          "),
         Detalhe("16", "00        "), Detalhe("77", "00        "), Trailer()});

    // The file number comes from 389-393, and for registered collection the credit date comes from
    // the header at 120.
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, Date(2025, 3, 5));
    EXPECT_EQ(b.DataCreditoLanc, Date(2025, 3, 6));
    ASSERT_EQ(b.ListadeBoletos.Count(), 8);

    const TLbTitulo& liquidado = b.ListadeBoletos[0];
    EXPECT_EQ(liquidado.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(liquidado.OcorrenciaOriginal.Descricao(), "06-Liquidação normal");
    // Blank motives on a liquidation are read as motive 00 with the liquidation text.
    EXPECT_THAT(liquidado.MotivoRejeicaoComando, ElementsAre("00"));
    EXPECT_THAT(liquidado.DescricaoMotivoRejeicaoComando,
                ElementsAre("00-Titulo pago com dinheiro"));
    EXPECT_EQ(liquidado.Carteira(), "001");
    EXPECT_EQ(liquidado.NossoNumero(), "00042");
    // SeuNumero and NumeroDocumento keep the trailing spaces of their fields: 25 columns from 38
    // and 10 from 117.
    EXPECT_EQ(liquidado.SeuNumero, "SEU-X" + std::string(20, ' '));
    EXPECT_EQ(liquidado.NumeroDocumento, "NF1       ");
    EXPECT_EQ(liquidado.DataOcorrencia, Date(2025, 3, 4));
    EXPECT_EQ(liquidado.Vencimento(), Date(2025, 3, 10));
    // A registered detail leaves DataCredito unset; the credit date is kept on the engine as
    // DataCreditoLanc.
    EXPECT_FALSE(liquidado.DataCredito.Definida());
    EXPECT_EQ(liquidado.ValorDocumento, Currency::FromCentavos(20000));
    EXPECT_EQ(liquidado.ValorDespesaCobranca, Currency::FromCentavos(160));
    EXPECT_EQ(liquidado.ValorAbatimento, Currency::FromCentavos(300));
    EXPECT_EQ(liquidado.ValorDesconto, Currency::FromCentavos(400));
    EXPECT_EQ(liquidado.ValorRecebido, Currency::FromCentavos(20150));
    EXPECT_EQ(liquidado.ValorMoraJuros, Currency::FromCentavos(150));

    const TLbTitulo& entrada = b.ListadeBoletos[1];
    EXPECT_EQ(entrada.OcorrenciaOriginal.Descricao(), "02-Entrada Confirmada");
    EXPECT_THAT(entrada.DescricaoMotivoRejeicaoComando, ElementsAre("00-Ocorrencia aceita"));

    const TLbTitulo& rejeitado = b.ListadeBoletos[2];
    EXPECT_EQ(rejeitado.OcorrenciaOriginal.Descricao(), "03-Entrada Rejeitada");
    // Motives are read two digits at a time: 0821480000 yields 08, 21 and 48, and its trailing 00
    // pairs are not listed.
    EXPECT_THAT(rejeitado.MotivoRejeicaoComando, ElementsAre("08", "21", "48"));
    EXPECT_THAT(rejeitado.DescricaoMotivoRejeicaoComando,
                ElementsAre("Nosso numero invalido", "Especie do titulo invalida", "CEP invalido"));

    const TLbTitulo& baixado = b.ListadeBoletos[3];
    EXPECT_EQ(baixado.OcorrenciaOriginal.Descricao(), "10-Baixado conforme instruções da Agência");
    EXPECT_THAT(baixado.DescricaoMotivoRejeicaoComando, ElementsAre("14-Titulo protestado"));

    // For occurrence 19 the letter at 295 is the motive, with its own description.
    EXPECT_THAT(b.ListadeBoletos[4].MotivoRejeicaoComando, ElementsAre("A"));
    EXPECT_THAT(b.ListadeBoletos[4].DescricaoMotivoRejeicaoComando, ElementsAre("A - Aceito"));
    // A rejection with blank motives is listed as a single 00 described as having no motive.
    EXPECT_THAT(b.ListadeBoletos[5].MotivoRejeicaoComando, ElementsAre("00"));
    EXPECT_THAT(b.ListadeBoletos[5].DescricaoMotivoRejeicaoComando, ElementsAre("Sem Motivo"));
    // 16, paid by cheque, is read as a liquidation; an unknown code falls back.
    EXPECT_EQ(b.ListadeBoletos[6].OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    // The unknown code keeps its own text in CodigoBanco while its type falls back to other
    // occurrences.
    EXPECT_EQ(b.ListadeBoletos[7].OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.ListadeBoletos[7].OcorrenciaOriginal.CodigoBanco(), "77");

    // Whatever LeCedenteRetorno says, the beneficiary takes the file's data.
    EXPECT_EQ(b.Cedente.Nome, "LUMO COMERCIO LTDA");
    // The account digit is read with its trailing blank as "2 ", and the agency digit comes out
    // empty.
    EXPECT_EQ(b.Cedente.ContaDigito, "2 ");
    EXPECT_EQ(b.Cedente.AgenciaDigito, "");
    EXPECT_EQ(b.Cedente.TipoInscricao, pJuridica);
}

// Unregistered titles: the number at 63-75, the payer's reference at 117-122, the credit date
// on the detail; the header's credit date and document are not read.
TEST_F(Retorno400HSBC, CobrancaNaoRegistrada) {
    // The header's credit date is not read for unregistered collection, so the cleared value stays
    // unset.
    b.DataCreditoLanc = Date();
    std::string detalhe =
        Detalhe("06", "00        ",
                {{63, "0000001234567"}, {83, "060325"}, {108, "2"}, {117, "REF123NF  "}});
    Ler({Cabecalho("COBRANCA CNR"), detalhe, Trailer()});
    EXPECT_FALSE(b.DataCreditoLanc.Definida());
    ASSERT_EQ(b.ListadeBoletos.Count(), 1);
    const TLbTitulo& t = b.ListadeBoletos[0];
    // The 13 digits at 63 become the nosso número, the payer reference is the first six characters
    // at 117, and the credit date comes from 83 on the detail.
    EXPECT_EQ(t.NossoNumero(), "0000001234567");
    EXPECT_EQ(t.SeuNumero, "REF123");
    EXPECT_EQ(t.NumeroDocumento, "REF123NF  ");
    EXPECT_EQ(t.DataCredito, Date(2025, 3, 6));
}

TEST_F(Retorno400HSBC, Recusas) {
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        std::function<void(TLbBoleto&)> preparo;
        const char* mensagem;
    };
    // Wraps one detail between the good header and trailer, so each case changes only one thing.
    const auto arquivo = [](std::string detalhe) {
        return std::vector<std::string>{Cabecalho(), std::move(detalhe), Trailer()};
    };
    const std::string bom = Detalhe("06", "00        ");
    // Each case expects the error text to contain its message. Bank, document, beneficiary code,
    // agency and account are compared with the header. The detail's length is checked before its
    // fields, and non-numeric occurrence or motive fields are named by line and columns.
    const Caso casos[] = {
        {"motor em outro banco", arquivo(bom),
         [](TLbBoleto& bol) { bol.Banco.SetTipoCobranca(cobItau); },
         "Arquivo de retorno de banco diferente do Cedente"},
        {"documento", arquivo(bom),
         [](TLbBoleto& bol) { bol.Cedente.SetCNPJCPF("11444777000161"); },
         "CNPJ\\CPF do arquivo inválido"},
        {"código do beneficiário", arquivo(bom),
         [](TLbBoleto& bol) { bol.Cedente.CodigoCedente = "7654321"; },
         "Cedente do arquivo inválido\r\rInformado = 7654321\rEsperado = 00001234567"},
        {"agência", arquivo(bom), [](TLbBoleto& bol) { bol.Cedente.SetAgencia("1468"); },
         "Agencia do arquivo inválido\r\rInformado = 1468\rEsperado = 1467"},
        {"conta", arquivo(bom), [](TLbBoleto& bol) { bol.Cedente.SetConta("19670"); },
         "Conta do arquivo inválido\r\rInformado = 19670\rEsperado = 19669"},
        {"detalhe truncado",
         {Cabecalho(), bom.substr(0, 300), Trailer()},
         [](TLbBoleto&) {},
         "Linha 2 do arquivo de retorno tem 300 caracteres; um registro de detalhe tem 400."},
        {"ocorrência não numérica", arquivo(Detalhe("0X", "00        ")), [](TLbBoleto&) {},
         "Linha 2, posições 109-110"},
        {"motivo não numérico", arquivo(Detalhe("03", "08A1      ")), [](TLbBoleto&) {},
         "Linha 2, posições 321-322: o motivo \"A1\" não é um número."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh engine per case, set to the header's beneficiary with the fixture's clock, lets
        // each preparo break one check.
        TLbBoleto bol;
        bol.Relogio = b.Relogio;
        bol.Banco.SetTipoCobranca(cobHSBC);
        bol.Cedente.TipoInscricao = pJuridica;
        bol.Cedente.SetCNPJCPF("11222333000181");
        bol.Cedente.CodigoCedente = "1234567";
        bol.Cedente.SetAgencia("1467");
        bol.Cedente.SetConta("19669");
        c.preparo(bol);
        try {
            LerLinhas(bol, c.linhas);
            ADD_FAILURE() << "aceito";
        } catch (const EErroLb& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.mensagem));
        }
    }
    // Called directly with another bank's file, the reader names the file and the bank.
    b.NomeArqRetorno = "x.ret";
    try {
        // Called directly, a header without 399 at 77 is refused with a message that starts with
        // NomeArqRetorno.
        b.Banco.LerRetorno400(
            std::vector<std::string>{Linha(400, {{1, "02RETORNO"}, {77, "341"}})});
        ADD_FAILURE() << "aceito";
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(), "x.retnão é um arquivo de retorno do HSBC");
    }
}

// The one public HSBC file (laravel-boleto, synthetic): bank 399 and its one detail.
TEST_F(Retorno400HSBC, ArquivoRealLaravelBoleto) {
    // Clearing document and code and matching agency and account to the sample let it pass the
    // beneficiary checks; the file is found under the directory given by LUMO_PEERS_DIR.
    b.Cedente.SetCNPJCPF("");
    b.Cedente.CodigoCedente.clear();
    b.Cedente.SetAgencia("1111");
    b.Cedente.SetConta("99999");
    b.NomeArqRetorno = std::string(LUMO_PEERS_DIR) + "/eduardokum-laravel-boleto/cnab400/hsbc.ret";
    b.LerRetorno();
    EXPECT_EQ(b.Banco.Numero(), 399);
    EXPECT_EQ(b.DataArquivo, Date(2016, 10, 20));
    ASSERT_EQ(b.ListadeBoletos.Count(), 1);
    const TLbTitulo& t = b.ListadeBoletos[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_EQ(t.DataOcorrencia, Date(2016, 10, 20));
    EXPECT_EQ(t.Vencimento(), Date(2016, 10, 20));
    EXPECT_EQ(t.ValorDocumento, Currency::FromCentavos(10000));
    EXPECT_EQ(t.ValorRecebido, Currency::FromCentavos(10000));
    EXPECT_EQ(Aparar(t.NumeroDocumento), "1");
}

// Builds 240-column return lines: file header, batch header, T and U segments and trailer. The
// beneficiary's code is set to the account 19669 followed by its digit 2.
class Retorno240HSBC : public MotorHSBC {
protected:
    Retorno240HSBC() { b.Cedente.CodigoCedente = "196692"; }

    static std::string Cabecalho() {
        // The header carries the document at 19, agency at 53, account at 59 with its digit at 71,
        // then the file date and the file number 42 at 158.
        return Linha(240, {{1, "39900000"},
                           {18, "2"},
                           {19, "011222333000181"},
                           {53, "01467"},
                           {59, "000000019669"},
                           {71, "2"},
                           {73, "LUMO COMERCIO LTDA"},
                           {143, "205032025"},
                           {158, "000042"}});
    }
    static std::string Lote() {
        // The batch header's date at 200 is the credit date the engine reports as DataCreditoLanc.
        return Linha(240, {{1, "39900011"}, {18, "2"}, {19, "011222333000181"}, {200, "06032025"}});
    }
    // The T segment carries the occurrence, nosso número, document, due date, value, paying bank
    // at 97 with agency at 100, expense at 199 and motives at 214; the bank defaults to 000.
    static std::string T(std::string_view ocorrencia, std::string_view motivos,
                         std::string_view banco = "000") {
        return Linha(240, {{1, "39900013"},
                           {14, "T"},
                           {16, ocorrencia},
                           {38, "0054321000427"},
                           {58, "1"},
                           {59, "NF1"},
                           {74, "15032025"},
                           {82, "000000000020000"},
                           {97, banco},
                           {100, "01234"},
                           {199, "000000000000160"},
                           {214, motivos}});
    }
    // The U amounts, in order from 18, are interest, discount, rebate, IOF, paid, received, other
    // expenses and other credits. The occurrence and credit dates follow at 138 and 146.
    static std::string U() {
        return Linha(240, {{1, "39900013"},
                           {14, "U"},
                           {18, "000000000000150"},
                           {33, "000000000000400"},
                           {48, "000000000000300"},
                           {63, "000000000000007"},
                           {78, "000000000020150"},
                           {93, "000000000019990"},
                           {108, "000000000000020"},
                           {123, "000000000000030"},
                           {138, "04032025"},
                           {146, "06032025"}});
    }
    static std::string Trailer() { return Linha(240, {{1, "39999999"}}); }
};

TEST_F(Retorno240HSBC, TitulosComSegmentosTEU) {
    // Four titles follow: a liquidation, a rejection through bank 341, an entry with no U and a
    // write-off, and each U belongs to the T before it.
    Ler({Cabecalho(), Lote(), T("06", "          "), U(), T("03", "0821      ", "341"), U(),
         T("02", "          "), T("10", "14        "), U(), Trailer()});
    EXPECT_EQ(b.LayoutRemessa, c240);
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, Date(2025, 3, 5));
    EXPECT_EQ(b.DataCreditoLanc, Date(2025, 3, 6));
    ASSERT_EQ(b.ListadeBoletos.Count(), 4);

    const TLbTitulo& t = b.ListadeBoletos[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_TRUE(t.MotivoRejeicaoComando.empty());
    EXPECT_EQ(t.NossoNumero(), "00042");
    EXPECT_EQ(t.Carteira(), "001");
    EXPECT_EQ(t.SeuNumero, "NF1");
    EXPECT_EQ(t.NumeroDocumento, "NF1            ");
    EXPECT_EQ(t.Vencimento(), Date(2025, 3, 15));
    EXPECT_EQ(t.ValorDocumento, Currency::FromCentavos(20000));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromCentavos(160));
    // A paying bank of 000 in the T is reported as 399.
    EXPECT_EQ(t.Liquidacao.Banco, 399);
    EXPECT_EQ(t.Liquidacao.Agencia, "01234");
    // CodigoLiquidacao keeps the raw text at 214, blanks included.
    EXPECT_EQ(t.CodigoLiquidacao, "          ");
    EXPECT_EQ(t.ValorMoraJuros, Currency::FromCentavos(150));
    EXPECT_EQ(t.ValorDesconto, Currency::FromCentavos(400));
    EXPECT_EQ(t.ValorAbatimento, Currency::FromCentavos(300));
    EXPECT_EQ(t.ValorIOF, Currency::FromCentavos(7));
    EXPECT_EQ(t.ValorPago, Currency::FromCentavos(20150));
    EXPECT_EQ(t.ValorRecebido, Currency::FromCentavos(19990));
    EXPECT_EQ(t.ValorOutrasDespesas, Currency::FromCentavos(20));
    EXPECT_EQ(t.ValorOutrosCreditos, Currency::FromCentavos(30));
    EXPECT_EQ(t.DataOcorrencia, Date(2025, 3, 4));
    EXPECT_EQ(t.DataCredito, Date(2025, 3, 6));

    const TLbTitulo& rejeitado = b.ListadeBoletos[1];
    EXPECT_EQ(rejeitado.Liquidacao.Banco, 341);
    EXPECT_EQ(rejeitado.CodigoLiquidacao, "0821      ");
    EXPECT_THAT(rejeitado.MotivoRejeicaoComando, ElementsAre("08", "21"));
    EXPECT_THAT(rejeitado.DescricaoMotivoRejeicaoComando,
                ElementsAre("Nosso numero invalido", "Especie do titulo invalida"));
    // A T without its U keeps what T says.
    EXPECT_EQ(b.ListadeBoletos[2].OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    // Without a U no occurrence date is set, since in these lines only the U carries it.
    EXPECT_FALSE(b.ListadeBoletos[2].DataOcorrencia.Definida());
    EXPECT_THAT(b.ListadeBoletos[3].DescricaoMotivoRejeicaoComando,
                ElementsAre("14-Titulo protestado"));
}

TEST_F(Retorno240HSBC, Beneficiario) {
    // Another beneficiary's account (the code it is compared with) is refused.
    b.Cedente.CodigoCedente = "196693";
    // The code is compared with the agency and account from the header, and the message shows the
    // account padded to 13 digits with its digit.
    try {
        Ler({Cabecalho(), Lote(), T("06", ""), U(), Trailer()});
        ADD_FAILURE() << "aceito";
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(),
                     "Agencia: 1467 \\ Conta: 0000000196692 do arquivo não correspondem aos dados "
                     "do Cedente!");
    }
    // With LeCedenteRetorno the file's beneficiary is taken.
    b.LeCedenteRetorno = true;
    // With LeCedenteRetorno on, the same file is read, and the code becomes the 13-digit account
    // and digit taken from the header.
    Ler({Cabecalho(), Lote(), T("06", ""), U(), Trailer()});
    const TLbCedente& c = b.Cedente;
    EXPECT_EQ(c.Nome, "LUMO COMERCIO LTDA");
    EXPECT_EQ(ApenasDigitos(c.CNPJCPF()), "11222333000181");
    EXPECT_EQ(c.CodigoCedente, "0000000196692");
    EXPECT_EQ(c.AgenciaDigito, "0");
    EXPECT_EQ(c.ContaDigito, "2");
    EXPECT_EQ(c.TipoInscricao, pJuridica);
}

// Return codes both ways, in both layouts alike; code 16 and the cheque value.
TEST_F(MotorHSBC, OcorrenciasNosDoisSentidos) {
    // Each case checks three maps for one code: code to type, type back to code, and type to
    // description. Both layouts must give the same answers.
    struct Caso {
        int codigo;
        TLbTipoOcorrencia tipo;
        const char* codigoDeVolta;
        const char* descricao;
    };
    // The maps are not one-to-one: 99 reads as a refusal, and 16 reads as a liquidation whose code
    // back is 06. Code 33 maps to a type whose code is 22, and 44 reads as other occurrences whose
    // code back is 02.
    const Caso casos[] = {
        {2, toRetornoRegistroConfirmado, "02", "02-Entrada Confirmada"},
        {3, toRetornoRegistroRecusado, "03", "03-Entrada Rejeitada"},
        {99, toRetornoRegistroRecusado, "03", "03-Entrada Rejeitada"},
        {16, toRetornoLiquidado, "06", "06-Liquidação normal"},
        {9, toRetornoBaixadoViaArquivo, "09", "09-Baixado Automaticamente via Arquivo"},
        {11, toRetornoTituloEmSer, "11", "11-Em Ser - Arquivo de Títulos pendentes"},
        {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17",
         "17-Liquidação após baixa ou Título não registrado"},
        {33, toRetornoRecebimentoInstrucaoAlterarDados, "22", "22-Titulo com Pagamento Cancelado"},
        {31, toRetornoLiquidadoPorConta, "31",
         "31-Liquidação normal em Cheque/Compensação/Banco Correspondente"},
        {34, toRetornoRetiradoDeCartorio, "34", "34-Retirado de Cartório"},
        {38, toRetornoLiquidadoSemRegistro, "38",
         "38-Liquidação de título não registrado - em dinheiro"},
        {44, toRetornoOutrasOcorrencias, "02", "02-Entrada Confirmada"},
    };
    for (TLbLayoutRemessa layout : {c400, c240}) {
        b.LayoutRemessa = layout;
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.codigo);
            EXPECT_EQ(b.Banco.CodOcorrenciaToTipo(c.codigo), c.tipo);
            EXPECT_EQ(b.Banco.TipoOCorrenciaToCod(c.tipo), c.codigoDeVolta);
            EXPECT_EQ(b.Banco.TipoOcorrenciaToDescricao(c.tipo), c.descricao);
        }
        // The cheque-payment type maps back to 16, and the protest write-off type describes as 02.
        EXPECT_EQ(b.Banco.TipoOCorrenciaToCod(toRetornoTituloPagoEmCheque), "16");
        EXPECT_EQ(b.Banco.TipoOcorrenciaToDescricao(toRetornoTituloPagoEmCheque),
                  "16-Titulo Pago em Cheque - Vinculado");
        EXPECT_EQ(b.Banco.TipoOcorrenciaToDescricao(toRetornoBaixaPorProtesto),
                  "02-Entrada Confirmada");
        // The motive texts are bank 237's.
        EXPECT_EQ(b.Banco.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 15),
                  "15-Titulo pago com cheque");
    }
}

}  // namespace
}  // namespace lumo::teste
