// Bank 104 returns, CNAB 400 and CNAB 240: the beneficiary's checks, titles with their
// occurrences, settlement data and motives, and refused files.

#include <gtest/gtest.h>

#include "caixa_fixture.h"
#include "engine/core/erro_lb.h"

namespace lumo::teste {
namespace {

// Return lines are built as fixed-width text. Linha places texts at 1-based positions on a line of
// the given width, and Sobre overlays further texts on an existing line. Each test then changes
// only the fields it needs.
class RetornoCaixa : public MotorCaixa {
protected:
    // The header carries the beneficiary's agency and code at 27, its name, the bank at 77, the
    // date 040325 at 95 and the file number 42 at 390 ("00042000001"). The refused-file cases
    // overwrite 27, 31 and 77 to break each check in turn.
    static std::string Cabecalho400() {
        return Linha(400, {{1, "02RETORNO01COBRANCA"},
                           {27, "1234123456"},
                           {47, "LUMO COMERCIO LTDA"},
                           {77, "104C ECON FEDERAL"},
                           {95, "040325"},
                           {390, "00042000001"}});
    }
    // Each detail starts as record type 1 with the beneficiary's CNPJ and SEU-123 at 32. The tests
    // overlay the number, occurrence and amounts they need.
    static std::string Detalhe400(std::initializer_list<Trecho> campos) {
        return Sobre(Linha(400, {{1, "10211222333000181"}, {32, "SEU-123"}}), campos);
    }
    static std::string Trailer400() { return Linha(400, {{1, "9"}}); }

    static std::string Cabecalho240() {
        // The file number 000042 at 158 becomes NumeroArquivo 42. The tests expect DataArquivo
        // 04/03/2025, which matches the lot's date at 192 and not this header's 05032025 at 144.
        return Linha(240, {{1, "10400000"},
                           {18, "211222333000181"},
                           {53, "01234"},
                           {59, "123456"},
                           {73, "LUMO COMERCIO LTDA"},
                           {143, "2"},
                           {144, "05032025"},
                           {158, "000042"}});
    }
    static std::string Lote240() {
        // Positions 192-207 hold two dates: 04032025 is expected as DataArquivo and 05032025 as
        // DataCreditoLanc.
        return Linha(240, {{1, "10400011T0100030 2011222333000181"}, {192, "0403202505032025"}});
    }
    // The base T segment has nosso número 14000000000000123 at 40, document NF123 at 59, and due
    // date 10032025 followed by value 15000 in 15 digits at 74. It also has SEU-123 at 106, the
    // payer's name at 149 and a tariff of 210 centavos at 199.
    static std::string T(std::string_view ocorrencia, std::initializer_list<Trecho> campos) {
        std::string l = Linha(240, {{1, "1040001300001T "},
                                    {40, "14000000000000123"},
                                    {59, "NF123"},
                                    {74, "10032025000000000015000"},
                                    {106, "SEU-123"},
                                    {149, "MARIA DA SILVA"},
                                    {199, "000000000000210"}});
        // Index 15 is positions 16-17, just after "1040001300001T ". The occurrence must be two
        // characters, because any other length would shift every later field and change the line's
        // width.
        l.replace(15, 2, ocorrencia);
        return Sobre(l, campos);
    }
    // U defaults to no overlay, giving a segment whose amounts and dates stay unset.
    static std::string U(std::initializer_list<Trecho> campos = {}) {
        return Sobre(Linha(240, {{1, "1040001300002U "}}), campos);
    }
    static std::string Final240() { return Linha(240, {{1, "10499999"}}); }
};

TEST_F(RetornoCaixa, Cnab400LiquidacaoEntradaRecusaEBaixa) {
    // The detail's amounts map one to one onto the checks below. 153 is the value 15000, 176 the
    // tariff 210, 215 IOF 3, 228 rebate 400, 241 discount 500, 254 received 14390, 267 interest
    // 100 and 280 other credits 11. Position 109 holds occurrence 21, date 040325 and document
    // NF123, and 294 holds the credit date 050325.
    Ler({
        Cabecalho400(),
        Detalhe400({{57, "14000000000000123"},
                    {109, "21040325NF123     "},
                    {147, "100325"},
                    {153, "0000000015000"},
                    {176, "0000000000210"},
                    {215, "0000000000003"},
                    {228, "0000000000400"},
                    {241, "0000000000500"},
                    {254, "0000000014390"},
                    {267, "0000000000100"},
                    {280, "0000000000011"},
                    {294, "050325"}}),
        Sobre(Detalhe400({{57, "14000000000000456"}, {109, "01"}}), {{1, "7"}}),
        Detalhe400({{57, "14000000000000789"}, {109, "99"}}),
        Detalhe400({{57, "24000000000000111"}, {109, "02"}}),
        Detalhe400({{57, "14000000000000222"}, {109, "77"}}),
        Trailer400(),
    });
    // Both values come from the header: 42 from "00042" at 390 and 4 March 2025 from 040325 at 95.
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, Date(2025, 3, 4));
    ASSERT_EQ(b.ListadeBoletos.Count(), 5);

    const TLbTitulo& liq = b.ListadeBoletos[0];
    EXPECT_EQ(liq.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    // Descricao joins the two-digit code read from the file with its text.
    EXPECT_EQ(liq.OcorrenciaOriginal.Descricao(), "21-Liquidação");
    EXPECT_EQ(liq.Carteira(), "14");
    EXPECT_EQ(liq.NossoNumero(), "000000000000123");
    EXPECT_EQ(liq.SeuNumero, "SEU-123");
    // NumeroDocumento keeps the padding of its 10-character field. The CNAB 240 test below keeps
    // 11 characters.
    EXPECT_EQ(liq.NumeroDocumento, "NF123     ");
    EXPECT_EQ(liq.DataOcorrencia, Date(2025, 3, 4));
    EXPECT_EQ(liq.Vencimento(), Date(2025, 3, 10));
    EXPECT_EQ(liq.ValorDocumento, Currency::FromCentavos(15000));
    EXPECT_EQ(liq.ValorDespesaCobranca, Currency::FromCentavos(210));
    EXPECT_EQ(liq.ValorIOF, Currency::FromCentavos(3));
    EXPECT_EQ(liq.ValorAbatimento, Currency::FromCentavos(400));
    EXPECT_EQ(liq.ValorDesconto, Currency::FromCentavos(500));
    EXPECT_EQ(liq.ValorRecebido, Currency::FromCentavos(14390));
    EXPECT_EQ(liq.ValorMoraJuros, Currency::FromCentavos(100));
    EXPECT_EQ(liq.ValorOutrosCreditos, Currency::FromCentavos(11));
    EXPECT_EQ(liq.DataCredito, Date(2025, 3, 5));

    // A type 7 detail is a title too.
    EXPECT_EQ(b.ListadeBoletos[1].OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_EQ(b.ListadeBoletos[1].OcorrenciaOriginal.Descricao(), "01-Entrada Confirmada");
    EXPECT_EQ(b.ListadeBoletos[2].OcorrenciaOriginal.Descricao(), "99-Rejeição do Título");
    // Code 02 under portfolio 24 maps to a manual write-off confirmed.
    EXPECT_EQ(b.ListadeBoletos[3].OcorrenciaOriginal.Tipo, toRetornoBaixaManualConfirmada);
    // A code outside the table is no occurrence: no code back and no text.
    EXPECT_EQ(b.ListadeBoletos[4].OcorrenciaOriginal.Tipo, toTipoOcorrenciaNenhum);
    // The none type converts back to an empty code, which is why its description is empty too.
    EXPECT_EQ(b.Banco.TipoOCorrenciaToCod(toTipoOcorrenciaNenhum), "");
    EXPECT_EQ(b.ListadeBoletos[4].OcorrenciaOriginal.Descricao(), "");
}

TEST_F(RetornoCaixa, Cnab240LiquidacaoEntradaRecusaEBaixa) {
    Ler({
        Cabecalho240(),
        Lote240(),
        T("06", {{97, "00012345"}, {214, "0302"}}),
        U({{18, "000000000000050"},
           {33, "000000000000500"},
           {48, "000000000000400"},
           {63, "000000000000003"},
           {78, "000000000014600"},
           {93, "000000000014390"},
           {108, "000000000000100"},
           {123, "000000000000011"},
           {138, "0403202505032025"}}),
        T("02", {{40, "24000000000000456"}, {97, "237"}}),
        U({{138, "00000000"}}),
        T("03", {{214, "08"}}),
        Linha(240, {{1, "1040001300006W 03"}, {29, "16"}}),
        Linha(240, {{1, "1040001300007W 03"}, {29, "63"}}),
        T("09", {{214, "0901"}}),
        T("28", {}),
        Linha(240, {{1, "1040001300010W 28"}, {29, "04"}}),
        Linha(240, {{1, "10400015"}}),
        Final240(),
    });
    EXPECT_EQ(b.DataArquivo, Date(2025, 3, 4));
    EXPECT_EQ(b.DataCreditoLanc, Date(2025, 3, 5));
    EXPECT_EQ(b.NumeroArquivo, 42);
    ASSERT_EQ(b.ListadeBoletos.Count(), 5);

    const TLbTitulo& liq = b.ListadeBoletos[0];
    EXPECT_EQ(liq.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(liq.OcorrenciaOriginal.Descricao(), "06-Liquidação");
    EXPECT_EQ(liq.Carteira(), "14");
    EXPECT_EQ(liq.NossoNumero(), "000000000000123");
    EXPECT_EQ(liq.SeuNumero, "SEU-123");
    EXPECT_EQ(liq.NumeroDocumento, "NF123      ");
    EXPECT_EQ(liq.Sacado.NomeSacado, "MARIA DA SILVA");
    EXPECT_EQ(liq.Vencimento(), Date(2025, 3, 10));
    EXPECT_EQ(liq.ValorDocumento, Currency::FromCentavos(15000));
    EXPECT_EQ(liq.ValorDespesaCobranca, Currency::FromCentavos(210));
    EXPECT_EQ(liq.CodigoLiquidacao, "03");
    EXPECT_EQ(liq.CodigoLiquidacaoDescricao, "Agências CAIXA");
    EXPECT_EQ(liq.Liquidacao.FormaPagto, "Cheque");
    EXPECT_EQ(liq.Liquidacao.Banco, 104);  // 000 is the bank itself
    EXPECT_EQ(liq.Liquidacao.Agencia, "12345");
    EXPECT_EQ(liq.ValorMoraJuros, Currency::FromCentavos(50));
    EXPECT_EQ(liq.ValorDesconto, Currency::FromCentavos(500));
    EXPECT_EQ(liq.ValorAbatimento, Currency::FromCentavos(400));
    EXPECT_EQ(liq.ValorIOF, Currency::FromCentavos(3));
    EXPECT_EQ(liq.ValorPago, Currency::FromCentavos(14600));
    EXPECT_EQ(liq.ValorRecebido, Currency::FromCentavos(14390));
    EXPECT_EQ(liq.ValorOutrasDespesas, Currency::FromCentavos(100));
    EXPECT_EQ(liq.ValorOutrosCreditos, Currency::FromCentavos(11));
    EXPECT_EQ(liq.DataOcorrencia, Date(2025, 3, 4));
    EXPECT_EQ(liq.DataCredito, Date(2025, 3, 5));
    // The liquidation's 214 field feeds the liquidation code and form, not the rejection motives,
    // so this list stays empty.
    EXPECT_TRUE(liq.MotivoRejeicaoComando.empty());

    const TLbTitulo& entrada = b.ListadeBoletos[1];
    EXPECT_EQ(entrada.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_EQ(entrada.Carteira(), "24");
    EXPECT_EQ(entrada.Liquidacao.Banco, 237);
    EXPECT_FALSE(entrada.DataOcorrencia.Definida() && entrada.DataOcorrencia != Date());

    // A rejection: the T's motive, then one per W segment.
    const TLbTitulo& recusa = b.ListadeBoletos[2];
    EXPECT_EQ(recusa.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    // Motive codes are stored as parsed numbers, so "08" becomes "8". The descriptions still show
    // two digits.
    EXPECT_EQ(recusa.MotivoRejeicaoComando, (std::vector<std::string>{"8", "16", "63"}));
    EXPECT_EQ(
        recusa.DescricaoMotivoRejeicaoComando,
        (std::vector<std::string>{"08-Nosso Número Inválido", "16-Data de Vencimento Inválida",
                                  "63-Entrada para Título já Cadastrado"}));

    const TLbTitulo& baixa = b.ListadeBoletos[3];
    EXPECT_EQ(baixa.OcorrenciaOriginal.Tipo, toRetornoBaixado);
    EXPECT_EQ(baixa.CodigoLiquidacao, "09");
    EXPECT_EQ(baixa.CodigoLiquidacaoDescricao, "Comandada Banco");
    // Form 01 from "0901" reads as Dinheiro, against 02 for Cheque in the liquidation.
    EXPECT_EQ(baixa.Liquidacao.FormaPagto, "Dinheiro");

    const TLbTitulo& tarifa = b.ListadeBoletos[4];
    EXPECT_EQ(tarifa.OcorrenciaOriginal.Tipo, toRetornoDebitoTarifas);
    // The tariff's motive comes from the W segment after T "28", with "04" at 29.
    EXPECT_EQ(tarifa.DescricaoMotivoRejeicaoComando,
              (std::vector<std::string>{"04-Tarifa de Protesto"}));
}

// Every case must make Ler throw EErroLb with exactly the listed message. The case name is
// streamed so a mismatch shows which case failed.
TEST_F(RetornoCaixa, ArquivosRecusados) {
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        std::string mensagem;
    };
    const std::vector<Caso> casos = {
        {"400 de outro banco",
         {Sobre(Cabecalho400(), {{77, "033"}}), Detalhe400({}), Trailer400()},
         "Arquivo de retorno de banco diferente do Cedente"},
        {"400 de outra agência",
         {Sobre(Cabecalho400(), {{27, "9999"}}), Detalhe400({}), Trailer400()},
         "Agencia: 09999 \\ Conta: 123456 do arquivo não correspondem aos dados do Cedente!"},
        {"400 de outro código de cedente",
         {Sobre(Cabecalho400(), {{31, "654321"}}), Detalhe400({}), Trailer400()},
         "Agencia: 01234 \\ Conta: 654321 do arquivo não correspondem aos dados do Cedente!"},
        {"400 truncado",
         {Cabecalho400(), Detalhe400({}).substr(0, 399), Trailer400()},
         "Linha 2 do arquivo de retorno tem 399 caracteres; um registro de detalhe tem 400."},
        {"240 de outro documento",
         {Cabecalho240(), Sobre(Lote240(), {{19, "099888777000100"}}), Final240()},
         "CNPJ\\CPF: 99888777000100 do arquivo não corresponde aos dados do Cedente!"},
        {"240 com motivo W que não é número",
         {Cabecalho240(), Lote240(), T("03", {}),
          Linha(240, {{1, "1040001300002W 03"}, {29, "X1"}}), Final240()},
         "Linha 4, posições 029-030: \"X1\" não é um número válido"},
    };
    for (const Caso& c : casos) {
        try {
            Ler(c.linhas);
            // This line is reached only if Ler accepted a file that should be refused.
            ADD_FAILURE() << c.nome;
        } catch (const EErroLb& e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem) << c.nome;
        }
    }
}

// The other project's files of this bank, read with the file's beneficiary.
TEST_F(RetornoCaixa, ArquivosReaisDeOutrosProjetos) {
    // With LeCedenteRetorno set, the beneficiary is taken from the file, so these files are read
    // even though the fixture's beneficiary differs. CodigoCedente afterwards is "043210".
    b.LeCedenteRetorno = true;
    b.NomeArqRetorno = std::string(LUMO_PEERS_DIR) + "/eduardokum-laravel-boleto/cnab400/cef.ret";
    b.LerRetorno();
    EXPECT_EQ(b.ListadeBoletos.Count(), 1);

    b.NomeArqRetorno = std::string(LUMO_PEERS_DIR) + "/eduardokum-laravel-boleto/cnab240/caixa.ret";
    b.LerRetorno();
    // The CNAB 240 file is expected to yield nine titles.
    ASSERT_EQ(b.ListadeBoletos.Count(), 9);
    EXPECT_EQ(b.Cedente.CodigoCedente, "043210");
    const TLbTitulo& t1 = b.ListadeBoletos[0];
    EXPECT_EQ(t1.NossoNumero(), "000000011136997");
    EXPECT_EQ(t1.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t1.Vencimento(), Date(2014, 1, 2));
    EXPECT_EQ(t1.ValorDocumento, Currency::FromCentavos(8000));
    EXPECT_EQ(t1.ValorRecebido, Currency::FromCentavos(8000));
    const TLbTitulo& t8 = b.ListadeBoletos[7];
    EXPECT_EQ(t8.NossoNumero(), "000000000031999");
    EXPECT_EQ(t8.ValorDocumento, Currency::FromCentavos(48000));
    // The eighth title was received for less than its face value: 42000 against 48000 centavos.
    EXPECT_EQ(t8.ValorRecebido, Currency::FromCentavos(42000));
}

}  // namespace
}  // namespace lumo::teste
