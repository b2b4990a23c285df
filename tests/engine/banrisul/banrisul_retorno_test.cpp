// Bank 041 returns, CNAB 400 and CNAB 240: titles with their occurrences and motives, the
// beneficiary taken from the file, the real files of other projects, and bad files.

#include <gtest/gtest.h>

#include <cstdio>

#include "banrisul_fixture.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {
namespace {

using teste::Linha;
using Retorno = teste::MotorBanrisul;

// Return header fields: the file number at 386 is read as 42 and the date at 95 as 6 March 2025.
// Columns 27 to 30 hold the branch, and column 31 onward holds the account checked against the
// beneficiary.
std::string Cabecalho400() {
    return Linha(400, {{1, "02RETORNO01COBRANCA"},
                       {27, "1102900015046"},
                       {47, "LUMO COMERCIO LTDA"},
                       {77, "041BANRISUL"},
                       {95, "060325"},
                       {386, "000000042"}});
}

// Detail fields: occurrence code at 109, occurrence date at 111, document at 117, due date at 147,
// face value at 153, fee at 176, amount received at 254, credit date at 296 and motive pairs at
// 383.
std::string Detalhe400(std::string_view oc, std::string_view nn, std::string_view motivos) {
    return Linha(400, {{1, "1"},
                       {63, nn},
                       {109, oc},
                       {111, "070325"},
                       {117, "NF-1"},
                       {147, "100325"},
                       {153, "0000000020000"},
                       {176, "0000000000160"},
                       {254, "0000000019500"},
                       {296, "110325"},
                       {383, motivos}});
}

// Four details between header and trailer give four titles: liquidation 06, entry 02, rejection 03
// and write-off 10.
TEST_F(Retorno, Cnab400LiquidacaoEntradaRejeicaoEBaixa) {
    Ler({Cabecalho400(), Detalhe400("06", "00000083", ""), Detalhe400("02", "00000084", "A4"),
         Detalhe400("03", "00000085", "08  10    "), Detalhe400("10", "00000086", "09"),
         Linha(400, {{1, "9"}})});
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, Date(2025, 3, 6));
    ASSERT_EQ(b.ListadeBoletos.Count(), 4);
    const TLbTitulo& t = b.ListadeBoletos[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.NossoNumero(), "00000083");
    // In CNAB 400 both numbers keep the trailing blanks of their ten-column field, whereas the
    // CNAB 240 reading below returns them trimmed.
    EXPECT_EQ(t.SeuNumero, "NF-1      ");
    EXPECT_EQ(t.NumeroDocumento, "NF-1      ");
    EXPECT_EQ(t.DataOcorrencia, Date(2025, 3, 7));
    EXPECT_EQ(t.Vencimento(), Date(2025, 3, 10));
    EXPECT_EQ(t.ValorDocumento, Currency::FromCentavos(20000));
    EXPECT_EQ(t.ValorRecebido, Currency::FromCentavos(19500));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromCentavos(160));
    EXPECT_EQ(t.DataCredito, Date(2025, 3, 11));
    EXPECT_TRUE(t.MotivoRejeicaoComando.empty());
    // Motives are read for codes 3, 16 and 18 only; blank pairs are skipped.
    EXPECT_TRUE(b.ListadeBoletos[1].MotivoRejeicaoComando.empty());
    const TLbTitulo& rej = b.ListadeBoletos[2];
    EXPECT_EQ(rej.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    // The motive field "08  10    " is split into two-character pairs; the blank pairs are
    // dropped, which leaves 08 and 10.
    EXPECT_EQ(rej.MotivoRejeicaoComando, (std::vector<std::string>{"08", "10"}));
    EXPECT_EQ(rej.DescricaoMotivoRejeicaoComando,
              (std::vector<std::string>{"08-Nosso Número inválido", "10-Carteira inválida"}));
    EXPECT_EQ(b.ListadeBoletos[3].OcorrenciaOriginal.Tipo, toRetornoBaixadoInstAgencia);
    EXPECT_EQ(b.Banco.TipoOcorrenciaToDescricao(toRetornoBaixadoInstAgencia),
              "10-Baixado Conforme Instruções");
    // The beneficiary always takes the file's branch and account and loses the rest.
    EXPECT_EQ(b.Cedente.Nome, "LUMO COMERCIO LTDA");
    EXPECT_EQ(b.Cedente.CNPJCPF(), "");
    EXPECT_EQ(b.Cedente.Convenio, "");
    EXPECT_EQ(b.Cedente.ContaDigito, "");
    // The branch comes from the header's columns 27 to 30, the only beneficiary values that
    // survive apart from the name.
    EXPECT_EQ(b.Cedente.Agencia(), "1102");
}

TEST_F(Retorno, Cnab400ConfereAgenciaEConta) {
    // Changing the account digits at column 31 leaves the branch intact but no longer matches the
    // configured beneficiary.
    const std::string outro = teste::Por(Cabecalho400(), 31, "900015047");
    try {
        Ler({outro, Detalhe400("06", "00000083", ""), Linha(400, {{1, "9"}})});
        FAIL() << "aceito";
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(), "Agência\\Conta do arquivo inválido");
    }
    // A rejected header leaves the configured beneficiary untouched, so the name keeps its mixed
    // case.
    EXPECT_EQ(b.Cedente.Nome, "Lumo Comercio Ltda");
    // With LeCedenteRetorno the file's beneficiary is adopted instead of compared, so the same
    // file is now accepted.
    b.LeCedenteRetorno = true;
    Ler({outro, Detalhe400("06", "00000083", ""), Linha(400, {{1, "9"}})});
    EXPECT_EQ(b.ListadeBoletos.Count(), 1);
}

// The layout in force picks the table: 09 is a write-off in CNAB 240 only.
TEST_F(Retorno, TabelasPorLayout) {
    TLbBanco& banco = b.Banco;
    // Only LayoutRemessa changes between the two halves; the same TLbBanco answers from the table
    // of the layout in force.
    b.LayoutRemessa = c400;
    EXPECT_EQ(banco.CodOcorrenciaToTipo(9), toRetornoOutrasOcorrencias);
    EXPECT_EQ(banco.TipoOCorrenciaToCod(toRetornoOutrasOcorrencias), "02");
    // Descriptions are compared character for character, including the dash each table uses after
    // the code.
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias),
              "02–Confirmação de entrada");
    EXPECT_EQ(banco.CodOcorrenciaToTipo(4), toRetornoBaixaLiquidadoEdital);
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoLiquidado), "06-Liquidação Normal");
    b.LayoutRemessa = c240;
    EXPECT_EQ(banco.CodOcorrenciaToTipo(9), toRetornoBaixado);
    EXPECT_EQ(banco.TipoOCorrenciaToCod(toRetornoBaixado), "09");
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoBaixado), "09–Baixa");
    EXPECT_EQ(banco.CodOcorrenciaToTipo(4), toRetornoTransferenciaCarteira);
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoLiquidado), "06–Liquidação");

    // One row per lookup: occurrence type, motive code and the text expected for that pair.
    struct Motivo {
        TLbTipoOcorrencia tipo;
        const char* codigo;
        const char* texto;
    };
    // Unknown codes fall back to "Outros Motivos" prefixed by the code as two digits: "7" gives
    // "07 - Outros Motivos", and the non-numeric "XY" gives "00".
    const Motivo motivos[] = {
        {toRetornoBaixado, "AA", "Baixa por pagamento"},
        {toRetornoBaixado, "XY", "00 - Outros Motivos"},
        {toRetornoBaixado, "12", "Decurso prazo - cliente"},
        {toRetornoDebitoTarifas, "AA", "Tarifa de formulário Pré-Impresso"},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, "03", "No próprio banco"},
        {toRetornoRegistroConfirmado, "A4", "Sacado DDA"},
        {toRetornoRegistroConfirmado, "05", "05 - Outros Motivos"},
        {toRetornoTituloEmSer, "97", "Título em cartório"},
        {toRetornoVencimentoAlterado, "7", "07 - Outros Motivos"},
    };
    // The streamed code names the failing row, since a single loop checks every case.
    for (const Motivo& m : motivos)
        EXPECT_EQ(banco.BancoClass().CodMotivoRejeicaoToDescricao(m.tipo, std::string(m.codigo)),
                  m.texto)
            << m.codigo;

    // Remittance codes map separately from return codes, and code 19 yields toRemessaRegistrar.
    EXPECT_EQ(banco.CodOcorrenciaToTipoRemessa(10), toRemessaSustarProtesto);
    EXPECT_EQ(banco.CodOcorrenciaToTipoRemessa(16), toRemessaAlterarNumeroDiasProtesto);
    EXPECT_EQ(banco.CodOcorrenciaToTipoRemessa(19), toRemessaRegistrar);
}

// Zero-padded five-digit record sequence, for example 3 gives "00003". The buffer holds five
// digits plus the terminator.
std::string Seq(int n) {
    char s[6];
    std::snprintf(s, sizeof s, "%05d", n);
    return s;
}

// Segment T of a batch, with n as the sequence number. Columns 133 onward hold inscription type 1,
// a CPF and the payer's name, which the reader turns into pFisica, 12345678909 and MARIA DA SILVA.
std::string T240(int n, std::string_view oc, std::string_view nn, std::string_view motivos) {
    return Linha(240, {{1, "04100013"},
                       {9, Seq(n)},
                       {14, "T "},
                       {16, oc},
                       {38, nn},
                       {58, "1"},
                       {59, "  NF-1"},
                       {74, "10032025"},
                       {82, "000000000020000"},
                       {133, "1000012345678909MARIA DA SILVA"},
                       {199, "000000000000160"},
                       {214, motivos}});
}

// Segment U paired with the T before it: interest of 0,50 at 18 and 195,00 received at 93. The
// same date is put at 138 and 146, and it is read back as the credit date.
std::string U240(int n, std::string_view data) {
    return Linha(240, {{1, "04100013"},
                       {9, Seq(n)},
                       {14, "U "},
                       {18, "000000000000050"},
                       {93, "000000000019500"},
                       {138, data},
                       {146, data}});
}

// File header holding inscription type 2 with the CNPJ, the file date at 144 and the file number
// 42 at 158.
std::string Cab240() {
    return Linha(240, {{1, "04100000"},
                       {18, "211222333000181"},
                       {73, "LUMO COMERCIO LTDA"},
                       {143, "2"},
                       {144, "06032025"},
                       {158, "000042"}});
}

// Batch header holding the convênio, the branch (changeable to force a mismatch), the branch digit
// "0", the account with digit 4, and at 200 the date read as DataCreditoLanc.
std::string Lote240(std::string_view agencia = "1102") {
    return Linha(240, {{1, "04100011T01  020 2"},
                       {34, "1102900015046"},
                       {55, agencia},
                       {59, "0"},
                       {64, "9000150"},
                       {72, "4"},
                       {200, "07032025"}});
}

// Each title is a T line followed by its U line, so eight detail lines give four titles.
TEST_F(Retorno, Cnab240TitulosEBeneficiarioDoArquivo) {
    Ler({Cab240(), Lote240(), T240(1, "06", "00000083", ""), U240(2, "11032025"),
         T240(3, "02", "00000084", "A4"), U240(4, "06032025"),
         T240(5, "03", "00000085", "0810      "), U240(6, "06032025"),
         T240(7, "09", "00000086", "AA"), U240(8, "12032025"), Linha(240, {{1, "04100015"}}),
         Linha(240, {{1, "04199999"}})});
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataCreditoLanc, Date(2025, 3, 7));
    ASSERT_EQ(b.ListadeBoletos.Count(), 4);
    const TLbTitulo& t = b.ListadeBoletos[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.NossoNumero(), "00000083");
    EXPECT_EQ(t.NumeroDocumento, "NF-1");
    EXPECT_EQ(t.SeuNumero, "NF-1");
    EXPECT_EQ(t.Sacado.Pessoa, pFisica);
    EXPECT_EQ(t.Sacado.CNPJCPF, "12345678909");
    EXPECT_EQ(t.Sacado.NomeSacado, "MARIA DA SILVA");
    EXPECT_EQ(t.ValorDocumento, Currency::FromCentavos(20000));
    EXPECT_EQ(t.ValorRecebido, Currency::FromCentavos(19500));
    EXPECT_EQ(t.ValorMoraJuros, Currency::FromCentavos(50));
    EXPECT_EQ(t.DataCredito, Date(2025, 3, 11));
    // Unlike CNAB 400, a code 02 in CNAB 240 does read its motives: A4 gives "Sacado DDA".
    EXPECT_EQ(b.ListadeBoletos[1].DescricaoMotivoRejeicaoComando,
              std::vector<std::string>{"Sacado DDA"});
    EXPECT_EQ(b.ListadeBoletos[2].DescricaoMotivoRejeicaoComando,
              (std::vector<std::string>{"08-Nosso Número inválido", "10-Carteira inválida"}));
    EXPECT_EQ(b.ListadeBoletos[3].OcorrenciaOriginal.Tipo, toRetornoBaixado);
    EXPECT_EQ(b.ListadeBoletos[3].DescricaoMotivoRejeicaoComando,
              std::vector<std::string>{"Baixa por pagamento"});
    // CNAB 240 takes the convênio and the branch digit from the batch header; the CNAB 400 reading
    // above left the convênio empty.
    EXPECT_EQ(b.Cedente.Convenio, "1102900015046");
    EXPECT_EQ(b.Cedente.AgenciaDigito, "0");
}

// Titles that fail do not stop the reading: the others are kept and every failure is listed
// under the general reading error. A beneficiary that does not match gets the same message.
TEST_F(Retorno, Cnab240FalhasNumaSoMensagem) {
    // The file name is part of the general error message checked below.
    b.NomeArqRetorno = "ret.ret";
    const std::string fim[] = {Linha(240, {{1, "04100015"}}), Linha(240, {{1, "04199999"}})};
    try {
        Ler({Cab240(), Lote240(), T240(1, "06", "00000083", "").substr(0, 200), U240(2, "11032025"),
             T240(3, "06", "00000084", ""), U240(4, "11032025"), T240(5, "06", "00000085", ""),
             U240(6, "11032025").substr(0, 239), fim[0], fim[1]});
        FAIL() << "aceito";
    } catch (const EErroLb& e) {
        const std::string m = e.what();
        // rfind with position 0 matches only at the start, so the general message must come first,
        // followed by the first failure after \r\n.
        EXPECT_EQ(m.rfind("Não foi possível realizar a leitura do arquivo de retorno \"ret.ret\" "
                          "do(a) BANRISUL\r\nLinha 3 do arquivo de retorno tem 200 caracteres",
                          0),
                  0u)
            << m;
        // The later failure can sit anywhere after the first, since each one is appended on its
        // own line.
        EXPECT_NE(m.find("\r\nLinha 8 do arquivo de retorno tem 239 caracteres"), std::string::npos)
            << m;
    }
    // The first title is lost with its broken T line. The third is kept although its U line was
    // cut, so a bad U does not drop the T already read.
    ASSERT_EQ(b.ListadeBoletos.Count(), 2);
    EXPECT_EQ(b.ListadeBoletos[0].NossoNumero(), "00000084");
    EXPECT_EQ(b.ListadeBoletos[1].NossoNumero(), "00000085");

    try {
        // Branch 1103 in the batch header does not match the beneficiary read before, which has
        // branch 1102.
        Ler({Cab240(), Lote240("1103"), T240(1, "06", "00000083", ""), U240(2, "11032025"), fim[0],
             fim[1]});
        FAIL() << "aceito";
    } catch (const EErroLb& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Não foi possível realizar a leitura", 0), 0u);
    }
    EXPECT_EQ(b.Cedente.Nome, "LUMO COMERCIO LTDA");  // from the file read before
    // A failed beneficiary check does not overwrite the branch taken from the earlier file.
    EXPECT_EQ(b.Cedente.Agencia(), "1102");
}

TEST_F(Retorno, ArquivosReais) {
    // Sample files carry their own beneficiary, so it is adopted rather than compared with the
    // fixture's.
    b.LeCedenteRetorno = true;
    // LUMO_PEERS_DIR is a build-time path to sample return files from other projects.
    b.NomeArqRetorno = std::string(LUMO_PEERS_DIR) + "/kivanio-brcobranca/CNAB400BANRISUL.RET";
    b.LerRetorno();
    EXPECT_EQ(b.Cedente.Nome, "NOME DA EMPRESA");
    ASSERT_EQ(b.ListadeBoletos.Count(), 1);
    const TLbTitulo& t = b.ListadeBoletos[0];
    // "2283256350": the number and its two digits as the bank sent them.
    EXPECT_EQ(t.NossoNumero(), "22832563");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.DataOcorrencia, Date(2015, 5, 15));
    EXPECT_EQ(t.Vencimento(), Date(2015, 5, 25));
    EXPECT_EQ(t.ValorDocumento, Currency::FromCentavos(145000));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromCentavos(160));
    EXPECT_EQ(t.ValorRecebido, Currency::FromCentavos(145000));
    EXPECT_EQ(t.DataCredito, Date(2015, 5, 15));
    EXPECT_TRUE(t.MotivoRejeicaoComando.empty());

    // The synthetic sample (mostly zeros, no final newline) gives its one detail.
    b.NomeArqRetorno =
        std::string(LUMO_PEERS_DIR) + "/eduardokum-laravel-boleto/cnab400/banrisul.ret";
    // Reading a second file leaves one title, not two, so each read replaces the list instead of
    // adding to it.
    b.LerRetorno();
    EXPECT_EQ(b.ListadeBoletos.Count(), 1);
}

TEST_F(Retorno, ArquivosRuins) {
    b.NomeArqRetorno = "x.ret";
    // oque labels the case in messages; trecho is a piece of text the error must contain.
    struct Caso {
        const char* oque;
        std::vector<std::string> linhas;
        const char* trecho;
    };
    const Caso casos[] = {
        {"outro banco",
         {teste::Por(Cabecalho400(), 77, "237"), Detalhe400("06", "1", ""), Linha(400, {{1, "9"}})},
         "Arquivo de retorno de banco diferente do Cedente"},
        {"detalhe cortado",
         {Cabecalho400(), Detalhe400("06", "1", "").substr(0, 399), Linha(400, {{1, "9"}})},
         "Linha 2 do arquivo de retorno tem 399 caracteres"},
    };
    for (const Caso& c : casos) {
        try {
            Ler(c.linhas);
            // ADD_FAILURE, unlike FAIL, does not return, so the loop still runs the remaining
            // cases.
            ADD_FAILURE() << c.oque << ": aceito";
        } catch (const EErroLb& e) {
            EXPECT_NE(std::string(e.what()).find(c.trecho), std::string::npos)
                << c.oque << ": " << e.what();
        }
    }
    // Amounts and dates that are no numbers read as 0.
    Ler({Cabecalho400(),
         teste::Por(teste::Por(Detalhe400("06", "1", ""), 153, "00000000X0000"), 296, "1X0325"),
         Linha(400, {{1, "9"}})});
    // A detail with non-numeric digits is still read, giving one title with defaults in the broken
    // fields.
    ASSERT_EQ(b.ListadeBoletos.Count(), 1);
    EXPECT_EQ(b.ListadeBoletos[0].ValorDocumento, Currency());
    EXPECT_EQ(b.ListadeBoletos[0].DataCredito, Date());
}

}  // namespace
}  // namespace lumo
