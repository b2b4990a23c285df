// Bank 756 returns, CNAB 240 and CNAB 400: titles read back with their occurrences and motives,
// the beneficiary checks, a real file of another project, and bad files.

#include <gtest/gtest.h>

#include <fstream>

#include "bancoob_fixture.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {
namespace {

using teste::Linha;
using Retorno = teste::MotorBancoob;

// The header matches the fixture's beneficiary (document, branch 03039 and account field at 58),
// so each check passes unless a case overwrites one field with teste::Por. The date at 144 and the
// number at 158 read back as DataArquivo 6 March 2025 and NumeroArquivo 42.
std::string Cabecalho240() {
    return Linha(240, {{1, "75600000"},
                       {18, "211222333000181"},
                       {53, "03039"},
                       {58, "00000000489816"},
                       {73, "LUMO COMERCIO LTDA"},
                       {103, "SICOOB"},
                       {143, "2"},
                       {144, "06032025"},
                       {158, "000042"}});
}

// The default document is the beneficiary's own, so passing another one fails the document check.
// The date at column 200 reads back as DataCreditoLanc.
std::string Lote240(std::string_view documento = "011222333000181") {
    return Linha(240, {{1, "75600011T01  040 2"}, {19, documento}, {200, "07032025"}});
}

// A T segment: occurrence, number, value, charge and the five motive pairs.
std::string T(int seq, std::string_view oc, std::string_view nn, std::string_view motivos) {
    // The buffer holds the five-digit sequence plus snprintf's terminator.
    char n[6];
    std::snprintf(n, sizeof n, "%05d", seq);
    return Linha(240, {{1, "75600013"},
                       {9, n},
                       {14, "T "},
                       {16, oc},
                       {18, "03039000000004898160"},
                       {38, nn},
                       {58, "1"},
                       {59, "NF-1           "},
                       {74, "10032025"},
                       {82, "000000000020000"},
                       {106, "  seu-1  "},
                       {199, "000000000000170"},
                       {214, motivos}});
}

// The paid amount goes to both 78 and 93, and the date to both 138 and 146. These read back as
// ValorPago and ValorRecebido, and as DataOcorrencia and DataCredito. The fixed 10, 20 and 30
// centavos read back as mora, discount and other expenses.
std::string U(int seq, std::string_view pago, std::string_view dataOcorrencia) {
    char n[6];
    std::snprintf(n, sizeof n, "%05d", seq);
    return Linha(240, {{1, "75600013"},
                       {9, n},
                       {14, "U "},
                       {18, "000000000000010"},
                       {33, "000000000000020"},
                       {78, pago},
                       {93, pago},
                       {108, "000000000000030"},
                       {138, dataOcorrencia},
                       {146, dataOcorrencia}});
}

// A W segment carries its own occurrence at 16 and a single motive at 29, and it is read into the
// title before it.
std::string W(int seq, std::string_view oc, std::string_view motivo) {
    char n[6];
    std::snprintf(n, sizeof n, "%05d", seq);
    return Linha(240, {{1, "75600013"}, {9, n}, {14, "W "}, {16, oc}, {29, motivo}});
}

// Both trailers carry only their record prefix, and reading accepts them without counts.
const std::string kTrailerLote = Linha(240, {{1, "75600015"}});
const std::string kTrailer = Linha(240, {{1, "75699999"}});

TEST_F(Retorno, Cnab240LiquidacaoEntradaRejeicaoEBaixa) {
    // Each T and U pair makes one title. Zero pairs are dropped, so "0200000000" gives the single
    // motive "02" and the entry title gives none. "0816A40000" keeps "08" and "16", skips "A4" and
    // drops the zeros, and W then adds "59".
    Ler({Cabecalho240(), Lote240(), T(1, "06", "0000000830", "0200000000"),
         U(2, "000000000019500", "11032025"), T(3, "02", "0000000840", "0000000000"),
         U(4, "000000000000000", "00000000"), T(5, "03", "0000000850", "0816A40000"),
         U(6, "000000000000000", "05032025"), W(7, "30", "59"), T(8, "09", "0000000860", "09"),
         U(9, "000000000000000", "12032025"), kTrailerLote, kTrailer});
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, Date(2025, 3, 6));
    EXPECT_EQ(b.DataCreditoLanc, Date(2025, 3, 7));
    ASSERT_EQ(b.ListadeBoletos.Count(), 4);

    const TLbTitulo& liq = b.ListadeBoletos[0];
    EXPECT_EQ(liq.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(liq.NossoNumero(), "0000083");
    EXPECT_EQ(liq.Carteira(), "1");
    EXPECT_EQ(liq.NumeroDocumento, "NF-1           ");
    // The 240 reader trims the blanks around "  seu-1  " but keeps the trailing blanks of
    // NumeroDocumento.
    EXPECT_EQ(liq.SeuNumero, "seu-1");
    EXPECT_EQ(liq.Vencimento(), Date(2025, 3, 10));
    EXPECT_EQ(liq.ValorDocumento, Currency::FromCentavos(20000));
    EXPECT_EQ(liq.ValorDespesaCobranca, Currency::FromCentavos(170));
    EXPECT_EQ(liq.ValorPago, Currency::FromCentavos(19500));
    EXPECT_EQ(liq.ValorRecebido, Currency::FromCentavos(19500));
    EXPECT_EQ(liq.ValorMoraJuros, Currency::FromCentavos(10));
    EXPECT_EQ(liq.ValorDesconto, Currency::FromCentavos(20));
    EXPECT_EQ(liq.ValorOutrasDespesas, Currency::FromCentavos(30));
    EXPECT_EQ(liq.DataOcorrencia, Date(2025, 3, 11));
    EXPECT_EQ(liq.DataCredito, Date(2025, 3, 11));
    EXPECT_EQ(liq.CodigoLiquidacao, "02");
    EXPECT_EQ(liq.MotivoRejeicaoComando, std::vector<std::string>{"02"});
    EXPECT_EQ(liq.DescricaoMotivoRejeicaoComando, std::vector<std::string>{"Por Conta"});

    const TLbTitulo& entrada = b.ListadeBoletos[1];
    EXPECT_EQ(entrada.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_TRUE(entrada.MotivoRejeicaoComando.empty());
    // An all-zero date in U reads as an empty Date.
    EXPECT_EQ(entrada.DataOcorrencia, Date());

    // Rejection: the numeric pairs of T, a letter pair skipped, then the W segment's motive
    // described for its own occurrence (30: data change refused).
    const TLbTitulo& rej = b.ListadeBoletos[2];
    EXPECT_EQ(rej.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(rej.MotivoRejeicaoComando, (std::vector<std::string>{"08", "16", "59"}));
    EXPECT_EQ(rej.DescricaoMotivoRejeicaoComando,
              (std::vector<std::string>{"Nosso Número Inválido", "Data de Vencimento Inválida",
                                        "Valor/Percentual da Multa Inválido"}));

    const TLbTitulo& baixa = b.ListadeBoletos[3];
    EXPECT_EQ(baixa.OcorrenciaOriginal.Tipo, toRetornoBaixaSimples);
    EXPECT_EQ(baixa.DescricaoMotivoRejeicaoComando, std::vector<std::string>{"Comandada Banco"});
    EXPECT_EQ(b.Banco.TipoOcorrenciaToDescricao(baixa.OcorrenciaOriginal.Tipo),
              "09-BAIXA DE T-TULO");
}

// Each check in its order, with its message; taking the beneficiary from the file skips them.
TEST_F(Retorno, Cnab240ConfereBeneficiario) {
    // Each case reads a minimal file with one entry title, so only the header and batch fields
    // vary.
    const auto ler = [this](const std::string& cab, const std::string& lote) {
        Ler({cab, lote, T(1, "02", "0000000830", "00"), U(2, "000000000000000", "00000000"),
             kTrailerLote, kTrailer});
    };
    struct Caso {
        const char* oque;
        std::string cabecalho;
        std::string lote;
        const char* erro;
    };
    // The "conta" case changes only column 71, the last of the account field begun at 58, and the
    // read still fails. The message shows the 12 account digits before it against the configured
    // account plus digit.
    const Caso casos[] = {
        {"documento", Cabecalho240(), Lote240("011444777000161"), "CNPJ\\CPF do arquivo inválido"},
        {"agência", teste::Por(Cabecalho240(), 53, "03040"), Lote240(),
         "Agencia do arquivo 03040 inválida, config 3039"},
        {"agência não numérica", teste::Por(Cabecalho240(), 53, "03O39"), Lote240(),
         "Agencia do arquivo 03O39 inválida, config 3039"},
        {"conta", teste::Por(Cabecalho240(), 71, "7"), Lote240(),
         "Conta do arquivo 000000048981 inválida, config 0000000489816"},
    };
    for (const Caso& c : casos) {
        try {
            ler(c.cabecalho, c.lote);
            ADD_FAILURE() << c.oque << ": aceito";
        } catch (const EErroLb& e) {
            EXPECT_STREQ(e.what(), c.erro) << c.oque;
        }
        // A refused header keeps no title.
        EXPECT_EQ(b.ListadeBoletos.Count(), 0) << c.oque;
    }

    // With LeCedenteRetorno set, the file's beneficiary replaces the configured one instead of
    // being checked. Writing "000000012345" at 59 leaves column 71's "6" as ContaDigito and column
    // 58's "0" as AgenciaDigito. CodigoCedente becomes account plus digit, "0000000123456".
    b.LeCedenteRetorno = true;
    ler(teste::Por(Cabecalho240(), 59, "000000012345"), Lote240("011444777000161"));
    EXPECT_EQ(b.Cedente.Nome, "LUMO COMERCIO LTDA");
    EXPECT_EQ(ApenasDigitos(b.Cedente.CNPJCPF()), "11444777000161");
    EXPECT_EQ(b.Cedente.Conta(), "000000012345");
    EXPECT_EQ(b.Cedente.ContaDigito, "6");
    EXPECT_EQ(b.Cedente.AgenciaDigito, "0");
    EXPECT_EQ(b.Cedente.CodigoCedente, "0000000123456");
    EXPECT_EQ(b.ListadeBoletos.Count(), 1);
}

TEST_F(Retorno, Cnab400TitulosEBeneficiarioDoArquivo) {
    const std::string cab = Linha(400, {{1, "02RETORNO01COBRANÇA"},
                                        {32, "LUMO COM"},
                                        {77, "756"},
                                        {95, "060325"},
                                        {101, "0000042"}});
    // Each detail carries another beneficiary document at 4, branch 3039 with account and digit at
    // 18, and an 11-digit number at 63. It also holds the charge at 182, the received amount at
    // 254 and mora at 267.
    const auto detalhe = [](std::string_view oc, std::string_view nn, std::string_view recebido,
                            std::string_view credito) {
        return Linha(400, {{1, "102"},
                           {4, "11444777000161"},
                           {18, "30390000489816"},
                           {38, "seu-1"},
                           {63, nn},
                           {86, "001"},
                           {109, oc},
                           {111, "070325"},
                           {117, "NF-1"},
                           {147, "100325"},
                           {153, "0000000020000"},
                           {176, credito},
                           {182, "0000170"},
                           {254, recebido},
                           {267, "0000000000050"}});
    };
    // Occurrences 06, 02, 03 and 09 map as in CNAB 240, and a credit date of "000000" reads as an
    // empty Date.
    Ler({cab, detalhe("06", "00000000083", "0000000019500", "110325"),
         detalhe("02", "00000000084", "0000000000000", "000000"),
         detalhe("03", "00000000085", "0000000000000", "000000"),
         detalhe("09", "00000000086", "0000000000000", "000000"), Linha(400, {{1, "9"}})});
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, Date(2025, 3, 6));
    EXPECT_EQ(b.DataCreditoLanc, Date(2025, 3, 7));
    // Nothing is checked: the file's beneficiary is another, and is not taken.
    EXPECT_EQ(b.Cedente.Nome, "Lumo Comercio Ltda");
    ASSERT_EQ(b.ListadeBoletos.Count(), 4);
    const TLbTitulo& t = b.ListadeBoletos[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.NossoNumero(), "0000083");
    EXPECT_EQ(t.Carteira(), "1");
    // The 400 reader keeps SeuNumero padded to 25 columns and NumeroDocumento to 10, unlike the
    // 240 reader.
    EXPECT_EQ(t.SeuNumero, "seu-1" + std::string(20, ' '));
    EXPECT_EQ(t.NumeroDocumento, "NF-1      ");
    EXPECT_EQ(t.DataOcorrencia, Date(2025, 3, 7));
    EXPECT_EQ(t.Vencimento(), Date(2025, 3, 10));
    EXPECT_EQ(t.ValorDocumento, Currency::FromCentavos(20000));
    EXPECT_EQ(t.ValorRecebido, Currency::FromCentavos(19500));
    EXPECT_EQ(t.ValorMoraJuros, Currency::FromCentavos(50));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromCentavos(170));
    EXPECT_EQ(t.DataCredito, Date(2025, 3, 11));
    EXPECT_EQ(b.ListadeBoletos[1].OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_EQ(b.ListadeBoletos[1].DataCredito, Date());
    EXPECT_EQ(b.ListadeBoletos[2].OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(b.ListadeBoletos[3].OcorrenciaOriginal.Tipo, toRetornoBaixaSimples);

    // With the flag, the name comes from header column 32 and the document from detail column 4.
    // "30390000489816" splits into branch 3039, account 000048981 (shown as "000000048981") and
    // digit "6".
    b.LeCedenteRetorno = true;
    Ler({cab, detalhe("06", "00000000083", "0000000019500", "110325"), Linha(400, {{1, "9"}})});
    EXPECT_EQ(b.Cedente.Nome, "LUMO COM");
    EXPECT_EQ(ApenasDigitos(b.Cedente.CNPJCPF()), "11444777000161");
    EXPECT_EQ(b.Cedente.Conta(), "000000048981");
    EXPECT_EQ(b.Cedente.ContaDigito, "6");
}

// The project's Sicoob sample lost its trailing blanks and 17 columns of its header: as it is
// it is no CNAB 240 file; with the blanks and the columns back, its titles read as asserted.
TEST_F(Retorno, Cnab240ArquivoRealSicoob) {
    const std::string caminho =
        std::string(LUMO_PEERS_DIR) + "/kivanio-brcobranca/CNAB240SICOOB.RET";
    b.NomeArqRetorno = caminho;
    // The file as stored is refused with EErroLb rather than read.
    EXPECT_THROW(b.LerRetorno(), EErroLb);

    std::ifstream f(caminho, std::ios::binary);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(f, l);) {
        // This drops the carriage return of CRLF line ends so the width checks see the data only.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        // Only the header gets the 17 blanks, inserted before column 126. std::string::insert
        // would throw if that line were shorter than 125 characters.
        if (linhas.empty()) l.insert(125, 17, ' ');
        // Every line is padded or cut to the 240 columns the reader requires.
        l.resize(240, ' ');
        linhas.push_back(l);
    }
    // Ten lines: two headers, three T and U pairs, and two trailers.
    ASSERT_EQ(linhas.size(), 10u);
    // The file's beneficiary document must match for the document check to pass.
    b.Cedente.SetCNPJCPF("82991308000100");
    Ler(linhas);
    EXPECT_EQ(b.DataArquivo, Date(2015, 8, 11));
    EXPECT_EQ(b.NumeroArquivo, 1);
    ASSERT_EQ(b.ListadeBoletos.Count(), 3);
    const TLbTitulo& t = b.ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), "0000008");  // "0000000083": the number and its digit 3
    EXPECT_EQ(b.ListadeBoletos[1].NossoNumero(), "0000011");
    EXPECT_EQ(t.Carteira(), "1");
    EXPECT_EQ(t.Vencimento(), Date(2015, 8, 13));
    EXPECT_EQ(t.ValorDocumento, Currency::FromCentavos(200));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.DataOcorrencia, Date(2015, 8, 10));
    EXPECT_EQ(t.DataCredito, Date(2015, 8, 10));
    EXPECT_EQ(t.ValorPago, Currency::FromCentavos(200));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromCentavos(170));
    EXPECT_EQ(t.MotivoRejeicaoComando, std::vector<std::string>{"03"});
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando,
              std::vector<std::string>{"Liquidação no Guichê de Caixa em Dinheiro"});
}

// Bad files: a clear error, never a crash, and no title kept from a refused file.
TEST_F(Retorno, ArquivosRuins) {
    // A valid pair, reused so each case breaks just one thing.
    const std::string t1 = T(1, "06", "0000000830", "00");
    const std::string u1 = U(2, "000000000000000", "00000000");
    struct Caso {
        const char* oque;
        std::vector<std::string> linhas;
        const char* trecho;
    };
    // Each case breaks one thing: the bank code at column 1, a detail cut to 200 columns, a
    // non-numeric W motive at 29-30, and a CNAB 400 header naming bank 237 at column 77.
    const Caso casos[] = {
        {"outro banco",
         {teste::Por(Cabecalho240(), 1, "341"), Lote240(), t1, u1, kTrailer},
         "Arquivo de retorno de banco diferente do Cedente"},
        {"detalhe cortado",
         {Cabecalho240(), Lote240(), t1.substr(0, 200), u1, kTrailer},
         "Linha 3 do arquivo de retorno tem 200 caracteres"},
        {"motivo W não numérico",
         {Cabecalho240(), Lote240(), t1, u1, W(3, "03", "X9"), kTrailer},
         "Linha 5, posições 029-030"},
        {"CNAB 400 de outro banco",
         {Linha(400, {{1, "02RETORNO"}, {77, "237"}}), Linha(400, {{1, "1"}}),
          Linha(400, {{1, "9"}})},
         "Arquivo de retorno de banco diferente do Cedente"},
    };
    for (const Caso& c : casos) {
        try {
            Ler(c.linhas);
            ADD_FAILURE() << c.oque << ": aceito";
        } catch (const EErroLb& e) {
            EXPECT_NE(std::string(e.what()).find(c.trecho), std::string::npos)
                << c.oque << ": " << e.what();
        }
    }
    // Amounts and dates that are no numbers read as 0 in this bank's files.
    Ler({Cabecalho240(), Lote240(), teste::Por(t1, 82, "00000000002X000"),
         teste::Por(u1, 146, "1X032025"), kTrailerLote, kTrailer});
    ASSERT_EQ(b.ListadeBoletos.Count(), 1);
    EXPECT_EQ(b.ListadeBoletos[0].ValorDocumento, Currency());
    EXPECT_EQ(b.ListadeBoletos[0].DataCredito, Date());
}

}  // namespace
}  // namespace lumo
