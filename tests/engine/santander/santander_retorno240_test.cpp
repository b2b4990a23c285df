// Bank 033 CNAB 240 return: the beneficiary from the file header, T/U pairs with their
// occurrences and motives, and refused files.

#include <gtest/gtest.h>

#include "engine/core/erro_lb.h"
#include "santander_fixture.h"

namespace lumo::teste {
namespace {

// Builds fixed-width CNAB 240 lines for bank 033 on top of the fixture's Linha. Each helper
// returns a fresh string, so a test can edit one copy without touching another.
class Retorno240Santander : public MotorSantander {
protected:
    static std::string Cabecalho() {
        // The asserts in LiquidacaoEntradaRecusaEBaixa show how these fields are read: branch 3421
        // and digit 7 at 33-37, account 013001234 at 38-46 with digit 5 at 47, beneficiary code
        // 123456789 at 53, the date 04032025 at 144-151 and file number 000042 at 158-163.
        return Linha(240, {{1, "03300000"},
                           {17, "2011222333000181"},
                           {33, "34217013001234500"},
                           {53, "123456789"},
                           {73, "LUMO COMERCIO LTDA"},
                           {143, "204032025"},
                           {158, "000042"}});
    }
    // `campos` are laid over the defaults after they are written, so a test can replace any
    // default field, as the second title does with a company document at 128.
    static std::string T(std::string_view ocorrencia, std::string_view nossoNumero,
                         std::initializer_list<Trecho> campos = {}) {
        // Traced through the first title's asserts: wallet 5 at 54 is read as "005", document
        // NF123 starts at 55, the due date 10032025 is at 70 and the value 25000 at 78. Payer type
        // 1 sits at 128 with the CPF ending at 143 and the name from 144. Account 0130012345 at
        // 184 is read as "013001234-5", and the bank fee 210 is at 194.
        std::string l = Linha(240, {{1, "0330001300001T "},
                                    {41, nossoNumero},
                                    {54, "5NF123"},
                                    {70, "10032025000000000025000"},
                                    {101, "SEU123"},
                                    {128, "1    12345678909MARIA DA SILVA"},
                                    {184, "0130012345"},
                                    {194, "000000000000210"}});
        // Writes the occurrence at positions 16-17. Callers pass two-character codes, because
        // replace inserts the whole argument and any other length would shift every later position
        // of the 240.
        l.replace(15, 2, ocorrencia);
        // 1-based Trecho positions become 0-based indexes. Replacing exactly texto.size()
        // characters keeps the line at 240 as long as the text ends inside it.
        for (const Trecho& t : campos)
            l.replace(static_cast<std::size_t>(t.posicao - 1), t.texto.size(), t.texto);
        return l;
    }
    static std::string U(std::initializer_list<Trecho> campos = {}) {
        // Only the identifying prefix is set. The liquidation passes its amounts and dates at
        // 18-151, and the other titles leave those positions as Linha fills them.
        std::string l = Linha(240, {{1, "0330001300002U "}});
        for (const Trecho& t : campos)
            l.replace(static_cast<std::size_t>(t.posicao - 1), t.texto.size(), t.texto);
        return l;
    }
    // Batch header of batch 0001, with record type 1 at position 8.
    static std::string Lote() { return Linha(240, {{1, "03300011T01  030"}}); }
    // Batch trailer, record type 5.
    static std::string Trailers() { return Linha(240, {{1, "03300015"}}); }
    // File trailer, batch 9999 and record type 9.
    static std::string Final() { return Linha(240, {{1, "03399999"}}); }
};

TEST_F(Retorno240Santander, LiquidacaoEntradaRecusaEBaixa) {
    // Six titles come from T/U pairs for 06, 02, 03 and 09 and then two T segments with no U. A T
    // opens a title whether or not a U follows, which the count of 6 confirms.
    Ler({
        Cabecalho(),
        Lote(),
        T("06", "0000000001236", {{209, "01"}}),
        U({{18, "000000000000050"},
           {33, "000000000000500"},
           {48, "000000000000400"},
           {63, "000000000000003"},
           {78, "000000000024390"},
           {108, "000000000000100"},
           {123, "000000000000011"},
           {138, "0403202505032025"}}),
        T("02", "0000000004560", {{128, "2011222333000181"}}),
        U(),
        T("03", "0000000007890", {{209, "0809000000"}}),
        U(),
        T("09", "0000000011110"),
        U(),
        T("25", "0000000022220"),
        T("01", "0000000033330"),
        Trailers(),
        Final(),
    });

    EXPECT_EQ(b.Cedente.CodigoCedente, "123456789");
    EXPECT_EQ(b.Cedente.Agencia(), "3421");
    EXPECT_EQ(b.Cedente.AgenciaDigito, "7");
    EXPECT_EQ(b.Cedente.ContaDigito, "5");
    EXPECT_EQ(b.DataArquivo, Date(2025, 3, 4));
    EXPECT_EQ(b.NumeroArquivo, 42);
    // Reading 13-character numbers such as "0000000001236" leaves the bank's configured maximum at
    // 12.
    EXPECT_EQ(Santander().TamanhoMaximoNossoNum, 12);

    ASSERT_EQ(b.ListadeBoletos.Count(), 6);
    const TLbTitulo& liq = b.ListadeBoletos[0];
    // All 13 characters at 41-53 are kept, above the maximum of 12 checked earlier.
    EXPECT_EQ(liq.NossoNumero(), "0000000001236");
    EXPECT_EQ(liq.Carteira(), "005");
    EXPECT_EQ(liq.NumeroDocumento, "NF123");
    EXPECT_EQ(liq.SeuNumero, "SEU123");
    EXPECT_EQ(liq.Vencimento(), Date(2025, 3, 10));
    EXPECT_EQ(liq.ValorDocumento, Currency::FromCentavos(25000));
    EXPECT_EQ(liq.ValorDespesaCobranca, Currency::FromCentavos(210));
    EXPECT_EQ(liq.Sacado.Pessoa, pFisica);
    EXPECT_EQ(liq.Sacado.CNPJCPF, "12345678909");
    EXPECT_EQ(liq.Sacado.NomeSacado, "MARIA DA SILVA");
    EXPECT_EQ(liq.ContaTitulo, "013001234-5");
    EXPECT_EQ(liq.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    // The liquidation's motive 01 at 209-210 is kept, and its description carries the code as a
    // prefix.
    EXPECT_EQ(liq.MotivoRejeicaoComando, (std::vector<std::string>{"01"}));
    EXPECT_EQ(liq.DescricaoMotivoRejeicaoComando, (std::vector<std::string>{"01-Por saldo"}));
    EXPECT_EQ(liq.ValorMoraJuros, Currency::FromCentavos(50));
    EXPECT_EQ(liq.ValorDesconto, Currency::FromCentavos(500));
    EXPECT_EQ(liq.ValorAbatimento, Currency::FromCentavos(400));
    EXPECT_EQ(liq.ValorIOF, Currency::FromCentavos(3));
    EXPECT_EQ(liq.ValorRecebido, Currency::FromCentavos(24390));
    EXPECT_EQ(liq.ValorOutrasDespesas, Currency::FromCentavos(100));
    EXPECT_EQ(liq.ValorOutrosCreditos, Currency::FromCentavos(11));
    EXPECT_EQ(liq.DataOcorrencia, Date(2025, 3, 4));
    EXPECT_EQ(liq.DataCredito, Date(2025, 3, 5));

    const TLbTitulo& entrada = b.ListadeBoletos[1];
    EXPECT_EQ(entrada.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    // The override at 128 sets type 2 and a 15-digit document. The CNPJ keeps its leading zero
    // exactly as read.
    EXPECT_EQ(entrada.Sacado.Pessoa, pJuridica);
    EXPECT_EQ(entrada.Sacado.CNPJCPF, "011222333000181");

    const TLbTitulo& recusa = b.ListadeBoletos[2];
    EXPECT_EQ(recusa.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(recusa.OcorrenciaOriginal.Descricao(), "03-Entrada Tít.Rejeitada");
    // Positions 209-218 "0809000000" split into pairs give 08, 09, 00, 00 and 00. The 00 pairs are
    // dropped, leaving two motives.
    EXPECT_EQ(recusa.MotivoRejeicaoComando, (std::vector<std::string>{"08", "09"}));
    // These rejection descriptions have no code prefix, unlike the liquidation's "01-Por saldo".
    EXPECT_EQ(recusa.DescricaoMotivoRejeicaoComando,
              (std::vector<std::string>{"Nosso numero invalido", "Nosso numero duplicado"}));

    const TLbTitulo& baixa = b.ListadeBoletos[3];
    EXPECT_EQ(baixa.OcorrenciaOriginal.Tipo, toRetornoBaixaAutomatica);
    // T("09") was built with no overlay at 209, and its motive list comes back empty.
    EXPECT_TRUE(baixa.MotivoRejeicaoComando.empty());

    // 25 is a write-off by protest in this layout, whatever the shared table says.
    EXPECT_EQ(b.ListadeBoletos[4].OcorrenciaOriginal.Tipo, toRetornoBaixaPorProtesto);
    // A code outside the layout's list keeps the code as read.
    EXPECT_EQ(b.ListadeBoletos[5].OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.ListadeBoletos[5].OcorrenciaOriginal.CodigoBanco(), "01");
}

TEST_F(Retorno240Santander, ArquivosRecusados) {
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        std::string mensagem;
    };
    std::string outroBanco = Cabecalho();
    // Positions 1-3, the bank code, become 104.
    outroBanco.replace(0, 3, "104");
    std::string outraConta = Cabecalho();
    // Index 37 is position 38, so the account at 38-46 becomes 999999999. The message pads it to
    // 11 digits and shows the branch 3421 unchanged.
    outraConta.replace(37, 9, "999999999");
    const std::vector<Caso> casos = {
        {"outro banco",
         {outroBanco, Lote(), Trailers(), Final()},
         "Arquivo de retorno de banco diferente do Cedente"},
        {"outra conta",
         {outraConta, Lote(), Trailers(), Final()},
         "Agencia: 3421 \\ Conta: 00999999999 do arquivo não correspondem aos dados do "
         "Cedente!"},
        {"segmento truncado",
         {Cabecalho(), Lote(), T("06", "0000000001236").substr(0, 200), U(), Final()},
         "Linha 3 do arquivo de retorno tem 200 caracteres; um registro de detalhe tem 240."},
    };
    for (const Caso& c : casos) {
        try {
            Ler(c.linhas);
            // This runs only when Ler returns normally. Any other exception type escapes the catch
            // and fails the test.
            ADD_FAILURE() << c.nome;
        } catch (const EErroLb& e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem) << c.nome;
        }
        // After each refused read the maximum is still 12, so a failed read leaves that setting as
        // it was.
        EXPECT_EQ(Santander().TamanhoMaximoNossoNum, 12) << c.nome;
    }
}

// The other project's file of this bank: one title, read with the file's beneficiary.
TEST_F(Retorno240Santander, ArquivoRealDeOutroProjeto) {
    // With LeCedenteRetorno set, the branch 4567 and code 001111111 asserted below come from the
    // file's own header.
    b.LeCedenteRetorno = true;
    b.NomeArqRetorno =
        std::string(LUMO_PEERS_DIR) + "/eduardokum-laravel-boleto/cnab240/santander.ret";
    b.LerRetorno();
    EXPECT_EQ(b.Cedente.Agencia(), "4567");
    EXPECT_EQ(b.Cedente.CodigoCedente, "001111111");
    ASSERT_EQ(b.ListadeBoletos.Count(), 1);
    const TLbTitulo& t = b.ListadeBoletos[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidadoAposBaixaOuNaoRegistro);
    EXPECT_EQ(t.Vencimento(), Date(2014, 6, 4));
    EXPECT_EQ(t.NossoNumero(), "0000000001040");
    EXPECT_EQ(t.ValorDocumento, Currency::FromCentavos(1000));
    EXPECT_EQ(t.DataOcorrencia, Date(2014, 6, 4));
    EXPECT_EQ(t.DataCredito, Date(2014, 6, 5));
}

}  // namespace
}  // namespace lumo::teste
