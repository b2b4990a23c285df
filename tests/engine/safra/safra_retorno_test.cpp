// Bank 422 returns, CNAB 400 and CNAB 240, the beneficiary checks, the tables and bad files.

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"
#include "safra_fixture.h"

namespace lumo {
namespace {

using teste::Linha;
using Retorno = teste::MotorSafra;

// Return header: 042 at 392 is read as NumeroArquivo 42 and 060325 at 95 as DataArquivo
// 06/03/2025. The code at 27 and the bank at 77 are what the beneficiary and bank checks compare.
std::string Cabecalho400() {
    return Linha(400, {{1, "02RETORNO01COBRANCA"},
                       {27, "00000012345678"},
                       {47, "LUMO COMERCIO LTDA"},
                       {77, "422BANCO SAFRA"},
                       {95, "060325"},
                       {392, "042"}});
}

// One return detail for a 200,00 title: 20000 centavos at 153, a 160-centavo fee at 176, 19500
// received at 254 and credit date 110325 at 296. oc goes to 109, motivo to 105-107 and venc to
// 147.
std::string Detalhe400(std::string_view oc, std::string_view nn, std::string_view motivo = "",
                       std::string_view venc = "100325") {
    return Linha(400, {{1, "102"},
                       {4, "11222333000181"},
                       {18, "123450123456788"},
                       {38, "seu-1"},
                       {63, nn},
                       {105, motivo},
                       {108, "1"},
                       {109, oc},
                       {111, "070325"},
                       {117, "NF-1"},
                       {147, venc},
                       {153, "0000000020000"},
                       {174, "01"},
                       {176, "0000000000160"},
                       {254, "0000000019500"},
                       {296, "110325"}});
}

// Minimal trailer: only the record type 9 is set.
const std::string kTrailer400 = Linha(400, {{1, "9"}});

TEST_F(Retorno, Cnab400TitulosEMotivos) {
    // Five details: a liquidation, a confirmed entry, two rejections with motives 011 and 100, and
    // a write-off that also carries 011 and an all-zero due date.
    Ler({Cabecalho400(), Detalhe400("06", "00000083"), Detalhe400("02", "00000084"),
         Detalhe400("03", "00000085", "011"), Detalhe400("09", "00000086", "011", "000000"),
         Detalhe400("03", "00000087", "100"), kTrailer400});
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, Date(2025, 3, 6));
    ASSERT_EQ(b.ListadeBoletos.Count(), 5);
    const TLbTitulo& t = b.ListadeBoletos[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    // The eight digits given at 63 come back as the nine-digit 000000083, and portfolio 1 at 108
    // is read as 01.
    EXPECT_EQ(t.NossoNumero(), "000000083");
    EXPECT_EQ(t.Carteira(), "01");
    // The 25-column field is kept with its trailing spaces.
    EXPECT_EQ(t.SeuNumero, "seu-1" + std::string(20, ' '));
    EXPECT_EQ(t.EspecieDoc, "01");
    EXPECT_EQ(t.Vencimento(), Date(2025, 3, 10));
    EXPECT_EQ(t.ValorDocumento, Currency::FromCentavos(20000));
    EXPECT_EQ(t.ValorRecebido, Currency::FromCentavos(19500));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromCentavos(160));
    EXPECT_EQ(t.DataCredito, Date(2025, 3, 11));
    EXPECT_TRUE(t.MotivoRejeicaoComando.empty());
    EXPECT_EQ(b.ListadeBoletos[1].OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    const TLbTitulo& rej = b.ListadeBoletos[2];
    EXPECT_EQ(rej.MotivoRejeicaoComando, std::vector<std::string>{"011"});
    EXPECT_EQ(rej.DescricaoMotivoRejeicaoComando,
              std::vector<std::string>{"011-NOSSO NÚMERO FORA DA FAIXA"});
    // A write-off reads no motive; "00" at 147 leaves the due date unset.
    const TLbTitulo& baixa = b.ListadeBoletos[3];
    EXPECT_EQ(baixa.OcorrenciaOriginal.Tipo, toRetornoBaixaAutomatica);
    EXPECT_TRUE(baixa.MotivoRejeicaoComando.empty());
    EXPECT_EQ(baixa.Vencimento(), Date());
    // Motive 100 takes the other format: code, spaced dash and Outros Motivos.
    EXPECT_EQ(b.ListadeBoletos[4].DescricaoMotivoRejeicaoComando,
              std::vector<std::string>{"100 - Outros Motivos"});
}

TEST_F(Retorno, Cnab400ConfereBeneficiario) {
    struct Caso {
        const char* oque;
        std::string cabecalho;
        std::string detalhe;
        const char* erro;
    };
    // Each case changes one field of an otherwise valid file, either the company code in the
    // header or the agency in the detail. The agency message shows the account from the detail
    // padded to eight digits.
    const Caso casos[] = {
        {"código da empresa", teste::Por(Cabecalho400(), 27, "00000012345679"),
         Detalhe400("06", "1"), "Código da Empresa do arquivo inválido"},
        {"agência", Cabecalho400(), teste::Por(Detalhe400("06", "1"), 18, "1235"),
         "Agencia: 1235 \\ Conta: 01234567 do arquivo não correspondem aos dados do Cedente!"},
    };
    for (const Caso& c : casos) {
        try {
            Ler({c.cabecalho, c.detalhe, kTrailer400});
            ADD_FAILURE() << c.oque << ": aceito";
        } catch (const EErroLb& e) {
            EXPECT_STREQ(e.what(), c.erro) << c.oque;
        }
    }
    // With LeCedenteRetorno set, a different company code is no longer an error: the code and the
    // name are copied into the Cedente, the code keeping its zeros and the name the file's upper
    // case.
    b.LeCedenteRetorno = true;
    Ler({teste::Por(Cabecalho400(), 27, "00000099999999"), Detalhe400("06", "1"), kTrailer400});
    EXPECT_EQ(b.Cedente.CodigoCedente, "00000099999999");
    EXPECT_EQ(b.Cedente.Nome, "LUMO COMERCIO LTDA");
    EXPECT_EQ(b.ListadeBoletos.Count(), 1);
}

// Five-digit zero-padded record sequence, so 3 gives 00003. The buffer holds the five digits plus
// the terminator.
std::string Seq(int n) {
    char s[6];
    std::snprintf(s, sizeof s, "%05d", n);
    return s;
}

TEST_F(Retorno, Cnab240TitulosEDocumento) {
    // CNAB 240 return header: the CNPJ at 19, the agreement 000000123 at 33, agency and digit at
    // 53, the file date at 144 and file number 42 at 158.
    const std::string cab = Linha(240, {{1, "42200000"},
                                        {18, "211222333000181000000123"},
                                        {53, "012345012345678"},
                                        {73, "LUMO COMERCIO LTDA"},
                                        {143, "2"},
                                        {144, "06032025"},
                                        {158, "000042"}});
    // Segment T: occurrence at 16, nosso número at 38, an eight-digit due date at 74, the
    // 20000-centavo value at 82, the fee at 199 and two-character motive codes from 214.
    const auto t = [](int n, std::string_view oc, std::string_view venc, std::string_view motivos) {
        return Linha(240, {{1, "42200013"},
                           {9, Seq(n)},
                           {14, "T "},
                           {16, oc},
                           {38, "000000083"},
                           {58, "1"},
                           {59, "NF-1"},
                           {74, venc},
                           {82, "000000000020000"},
                           {106, "seu-1"},
                           {199, "000000000000160"},
                           {214, motivos}});
    };
    // Segment U: 19000 paid at 78, 19500 received at 93, then occurrence date 11032025 and credit
    // date 12032025 side by side from 138.
    const auto u = [](int n) {
        return Linha(240, {{1, "42200013"},
                           {9, Seq(n)},
                           {14, "U "},
                           {78, "000000000019000"},
                           {93, "000000000019500"},
                           {138, "1103202512032025"}});
    };
    const std::string fim = Linha(240, {{1, "42299999"}});
    // Two T and U pairs inside one batch give two titles. The second has a zero due date and
    // motives 0102 followed by a blank pair.
    Ler({cab, Linha(240, {{1, "42200011T"}}), t(1, "06", "10032025", ""), u(2),
         t(3, "03", "00000000", "0102  "), u(4), Linha(240, {{1, "42200015"}}), fim});
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, Date(2025, 3, 6));
    ASSERT_EQ(b.ListadeBoletos.Count(), 2);
    const TLbTitulo& liq = b.ListadeBoletos[0];
    EXPECT_EQ(liq.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(liq.NossoNumero(), "000000083");
    EXPECT_EQ(liq.Vencimento(), Date(2025, 3, 10));
    EXPECT_EQ(liq.ValorPago, Currency::FromCentavos(19000));
    EXPECT_EQ(liq.ValorRecebido, Currency::FromCentavos(19500));
    EXPECT_EQ(liq.DataOcorrencia, Date(2025, 3, 11));
    EXPECT_EQ(liq.DataCredito, Date(2025, 3, 12));
    const TLbTitulo& rej = b.ListadeBoletos[1];
    EXPECT_EQ(rej.Vencimento(), Date());
    // The motive field splits into two-character codes and the blank pair is dropped, yet the
    // descriptions use three-digit codes.
    EXPECT_EQ(rej.MotivoRejeicaoComando, (std::vector<std::string>{"01", "02"}));
    EXPECT_EQ(rej.DescricaoMotivoRejeicaoComando,
              (std::vector<std::string>{"001-MOEDA INVÁLIDA", "002-MOEDA INVÁLIDA PARA CARTEIRA"}));

    // Another document: the beneficiary check's message; taken from the file, the agreement
    // loses its leading zeros.
    try {
        // A header with another CNPJ at 19 and no details is enough to fail, and the message names
        // the file's CNPJ.
        Ler({teste::Por(cab, 19, "11444777000161"), fim});
        FAIL() << "aceito";
    } catch (const EErroLb& e) {
        EXPECT_NE(std::string(e.what()).find("11444777000161"), std::string::npos);
    }
    b.LeCedenteRetorno = true;
    Ler({cab, fim});
    EXPECT_EQ(b.Cedente.Convenio, "123");
    EXPECT_EQ(b.Cedente.AgenciaDigito, "5");
}

// Occurrence mappings are not all round trips: code 8 maps to toRetornoOutrasOcorrencias, which
// maps back to 02. Motive text depends on the occurrence, so motive 1 under a liquidation has
// none.
TEST_F(Retorno, TabelasEArquivosRuins) {
    TLbBanco& banco = b.Banco;
    EXPECT_EQ(banco.CodOcorrenciaToTipo(77), toRetornoRecebimentoInstrucaoAlterarJuros);
    EXPECT_EQ(banco.TipoOCorrenciaToCod(toRetornoRecebimentoInstrucaoAlterarJuros), "77");
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoTituloEmSer),
              "11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)");
    EXPECT_EQ(banco.CodOcorrenciaToTipo(8), toRetornoOutrasOcorrencias);
    EXPECT_EQ(banco.TipoOCorrenciaToCod(toRetornoOutrasOcorrencias), "02");
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 50),
              "050 - ABATIMENTO COM VALOR PARA OPERAÇÃO \"01\" (Entrada de Título)");
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 1), "");
    EXPECT_EQ(banco.CodOcorrenciaToTipoRemessa(16), toRemessaCobrarJurosMora);
    EXPECT_EQ(banco.CodOcorrenciaToTipoRemessa(98), toRemessaRegistrar);
    TLbBancoClass& classe = banco.BancoClass();
    EXPECT_EQ(classe.CodigoInstrucao(toRemessaNaoProtestar, true), 10);
    EXPECT_EQ(classe.CodigoInstrucao(toRemessaNaoProtestar, false), 98);

    // Two broken files: one whose header names bank 341 at 77, and one with a detail cut to 300
    // columns.
    const std::vector<std::string> ruins[] = {
        {teste::Por(Cabecalho400(), 77, "341"), Detalhe400("06", "1"), kTrailer400},
        {Cabecalho400(), Detalhe400("06", "1").substr(0, 300), kTrailer400},
    };
    for (const auto& linhas : ruins)
        EXPECT_THROW(Ler(linhas), EErroLb);
    // Amounts that are no numbers read as 0.
    Ler({Cabecalho400(), teste::Por(Detalhe400("06", "1"), 153, "0000000X20000"), kTrailer400});
    ASSERT_EQ(b.ListadeBoletos.Count(), 1);
    EXPECT_EQ(b.ListadeBoletos[0].ValorDocumento, Currency());
}

}  // namespace
}  // namespace lumo
