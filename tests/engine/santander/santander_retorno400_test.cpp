// Bank 033 CNAB 400 return: header, beneficiary from the first detail, titles with their
// occurrences and motives, and refused files.

#include <gtest/gtest.h>

#include "engine/core/erro_lb.h"
#include "santander_fixture.h"

namespace lumo::teste {
namespace {

// Builds CNAB 400 lines for bank 033. Detalhe starts from one fixed detail, so every title carries
// the same beneficiary data unless a case overlays it.
class Retorno400Santander : public MotorSantander {
protected:
    static std::string Cabecalho() {
        // Bank code 033 is at 77-79, which ArquivosRecusados changes. The date 040325 at 95 is
        // read as DDMMYY into both DataArquivo and DataCreditoLanc (2025-03-04).
        return Linha(400, {{1, "02RETORNO01COBRANCA"},
                           {27, "00003421000012345678"},
                           {47, "LUMO COMERCIO LTDA"},
                           {77, "033SANTANDER"},
                           {95, "040325"},
                           {395, "000001"}});
    }
    // A detail of this beneficiary; `campos` placed over it.
    static std::string Detalhe(std::initializer_list<Trecho> campos) {
        // Record type 1 and inscription type 02 come first, then the CNPJ at 4-17 and branch 3421
        // at 18-21. It also places two characters at 135-136, ahead of the motive groups that
        // start at 137.
        std::string l = Linha(
            400,
            {{1, "102"}, {4, "11222333000181"}, {18, "342101300123"}, {384, "45"}, {135, "00"}});
        // Overlays are written after the defaults, so one at 4, 18 or 135 replaces them.
        for (const Trecho& t : campos)
            l.replace(static_cast<std::size_t>(t.posicao - 1), t.texto.size(), t.texto);
        return l;
    }
    // Trailer, record type 9.
    static std::string Trailer() { return Linha(400, {{1, "9201033"}}); }
};

TEST_F(Retorno400Santander, LiquidacaoEntradaRecusaEBaixa) {
    // This name differs from the file's, so the assert below shows the header's name replacing it.
    b.Cedente.Nome = "Outro Nome";
    // Of the five records after the header, the type 2 line is skipped. The first detail fills
    // every amount, and the other three change only number, wallet, occurrence, motives,
    // acceptance and credit date.
    Ler({
        Cabecalho(),
        Detalhe({{38, "SEU123"},
                 {63, "00001236"},
                 {108, "506040325NF123"},
                 {147, "100325"},
                 {153, "0000000025000"},
                 {174, "01"},
                 {176, "0000000000210"},
                 {189, "0000000000100"},
                 {202, "0000000000050"},
                 {215, "0000000000003"},
                 {228, "0000000000400"},
                 {241, "0000000000500"},
                 {254, "0000000024390"},
                 {267, "0000000000025"},
                 {280, "0000000000011"},
                 {294, "N"},
                 {296, "050325MARIA DA SILVA"}}),
        Detalhe({{63, "00004560"}, {108, "602"}, {174, "07"}, {294, "A"}}),
        // A message record between titles is not a title.
        Linha(400, {{1, "2"}}),
        Detalhe({{63, "00007890"}, {108, "503"}, {135, "03001092999"}, {174, "99"}}),
        Detalhe({{63, "00001111"}, {108, "509"}, {135, "01000"}, {296, "000000"}}),
        Trailer(),
    });

    // The beneficiary is replaced by the file's.
    EXPECT_EQ(b.Cedente.Nome, "LUMO COMERCIO LTDA");
    EXPECT_EQ(b.Cedente.AgenciaDigito, "0");
    EXPECT_EQ(b.Cedente.ContaDigito, "5");
    // TipoInscricao follows the detail's inscription type 02 at positions 2-3.
    EXPECT_EQ(b.Cedente.TipoInscricao, pJuridica);
    EXPECT_EQ(b.DataArquivo, Date(2025, 3, 4));
    EXPECT_EQ(b.DataCreditoLanc, Date(2025, 3, 4));

    ASSERT_EQ(b.ListadeBoletos.Count(), 4);
    const TLbTitulo& liq = b.ListadeBoletos[0];
    // Positions 38-62 are kept untrimmed: "SEU123" followed by 19 spaces.
    EXPECT_EQ(liq.SeuNumero, "SEU123                   ");
    // The eight characters at 63-70 come back padded to 12 digits.
    EXPECT_EQ(liq.NossoNumero(), "000000001236");
    EXPECT_EQ(liq.Carteira(), "005");
    // "506040325" at 108-116 gives wallet 5 (read as "005"), occurrence 06 and the occurrence date
    // 040325.
    EXPECT_EQ(liq.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(liq.OcorrenciaOriginal.Descricao(), "06-Liquidação");
    EXPECT_EQ(liq.DataOcorrencia, Date(2025, 3, 4));
    EXPECT_EQ(liq.NumeroDocumento, "NF123");
    EXPECT_EQ(liq.Vencimento(), Date(2025, 3, 10));
    EXPECT_EQ(liq.ValorDocumento, Currency::FromCentavos(25000));
    // Kind code 01 at 174 reads as "DM", and the entry's 07 reads as "LC".
    EXPECT_EQ(liq.EspecieDoc, "DM");
    EXPECT_EQ(liq.ValorDespesaCobranca, Currency::FromCentavos(210));
    EXPECT_EQ(liq.ValorOutrasDespesas, Currency::FromCentavos(100));
    // 50 at 202 plus 25 at 267 gives 75.
    EXPECT_EQ(liq.ValorMoraJuros, Currency::FromCentavos(75));  // both interest fields
    EXPECT_EQ(liq.ValorIOF, Currency::FromCentavos(3));
    EXPECT_EQ(liq.ValorAbatimento, Currency::FromCentavos(400));
    EXPECT_EQ(liq.ValorDesconto, Currency::FromCentavos(500));
    EXPECT_EQ(liq.ValorRecebido, Currency::FromCentavos(24390));
    EXPECT_EQ(liq.ValorOutrosCreditos, Currency::FromCentavos(11));
    // N at 294 reads as atNao, and the entry's A reads as atSim.
    EXPECT_EQ(liq.Aceite, atNao);
    EXPECT_EQ(liq.DataCredito, Date(2025, 3, 5));
    EXPECT_EQ(liq.Sacado.NomeSacado, "MARIA DA SILVA");
    // No motive groups are overlaid at 137, and the list comes back empty.
    EXPECT_TRUE(liq.MotivoRejeicaoComando.empty());

    const TLbTitulo& entrada = b.ListadeBoletos[1];
    EXPECT_EQ(entrada.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_EQ(entrada.OcorrenciaOriginal.Descricao(), "02-Entrada Tít.Confirmada");
    EXPECT_EQ(entrada.EspecieDoc, "LC");
    EXPECT_EQ(entrada.Aceite, atSim);

    const TLbTitulo& recusa = b.ListadeBoletos[2];
    EXPECT_EQ(recusa.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(recusa.EspecieDoc, "DM");  // an unknown code leaves the kind as it was
    // "03001092999" at 135 leaves the two characters at 135-136 aside and splits the rest into
    // three-digit groups 001, 092 and 999. 999 is described in the same " - Outros Motivos" form
    // as 000 below.
    EXPECT_EQ(recusa.MotivoRejeicaoComando, (std::vector<std::string>{"001", "092", "999"}));
    EXPECT_EQ(recusa.DescricaoMotivoRejeicaoComando,
              (std::vector<std::string>{"001-NOSSO NUMERO NAO NUMERICO",
                                        "092-NOSSO NUMERO JA CADASTRADO", "999 - Outros Motivos"}));

    const TLbTitulo& baixa = b.ListadeBoletos[3];
    EXPECT_EQ(baixa.OcorrenciaOriginal.Tipo, toRetornoBaixaAutomatica);
    // "01000" at 135 leaves the single group 000, which is kept as a motive. The 00 pairs of the
    // CNAB 240 return are dropped instead.
    EXPECT_EQ(baixa.MotivoRejeicaoComando, (std::vector<std::string>{"000"}));
    EXPECT_EQ(baixa.DescricaoMotivoRejeicaoComando,
              (std::vector<std::string>{"000 - Outros Motivos"}));
    // Six zeros at 296 are no date, so DataCredito stays undefined.
    EXPECT_FALSE(baixa.DataCredito.Definida());
}

// Unreadable amounts and dates read as 0; an unknown occurrence keeps the code as read.
TEST_F(Retorno400Santander, CamposIlegiveisLidosComoZero) {
    // Each overlay spoils one field: occurrence 77 at 109-110, letters in the due date at 147 and
    // in the value at 153, and letters opening the interest field at 202.
    Ler({Cabecalho(),
         Detalhe({{63, "00001236"},
                  {109, "77"},
                  {147, "ab0325"},
                  {153, "00000000X5000"},
                  {202, "abc"}}),
         Trailer()});
    ASSERT_EQ(b.ListadeBoletos.Count(), 1);
    const TLbTitulo& t = b.ListadeBoletos[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    EXPECT_EQ(t.OcorrenciaOriginal.CodigoBanco(), "77");
    // "ab0325" does not parse, and the due date stays undefined instead of the read failing.
    EXPECT_FALSE(t.Vencimento().Definida());
    // One X in "00000000X5000" makes the whole amount zero, not 5000.
    EXPECT_EQ(t.ValorDocumento, Currency());
    EXPECT_EQ(t.ValorMoraJuros, Currency());
}

TEST_F(Retorno400Santander, ArquivosRecusados) {
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        std::string mensagem;
    };
    std::string outroBanco = Cabecalho();
    // Index 76 is position 77, so the bank code at 77-79 becomes 237.
    outroBanco.replace(76, 3, "237");
    const std::vector<Caso> casos = {
        {"outro banco",
         {outroBanco, Detalhe({}), Trailer()},
         "Arquivo de retorno de banco diferente do Cedente"},
        {"outra agência",
         {Cabecalho(), Detalhe({{18, "9999"}}), Trailer()},
         "Agencia: 9999 \\ Conta: 00013001234 do arquivo não correspondem aos dados do "
         "Cedente!"},
        {"outro documento",
         {Cabecalho(), Detalhe({{4, "99888777000100"}}), Trailer()},
         "CNPJ\\CPF: 99888777000100 do arquivo não corresponde aos dados do Cedente!"},
        {"detalhe truncado",
         {Cabecalho(), Detalhe({}), Detalhe({}).substr(0, 250), Trailer()},
         "Linha 3 do arquivo de retorno tem 250 caracteres; um registro de detalhe tem 400."},
    };
    for (const Caso& c : casos) {
        try {
            Ler(c.linhas);
            // This runs only when Ler returns normally.
            ADD_FAILURE() << c.nome;
        } catch (const EErroLb& e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem) << c.nome;
        }
    }
}

// The other project's files of this bank, read with the values their tests assert.
TEST_F(Retorno400Santander, ArquivosReaisDeOutrosProjetos) {
    // Set once and kept for all three reads below.
    b.LeCedenteRetorno = true;
    b.NomeArqRetorno =
        std::string(LUMO_PEERS_DIR) + "/eduardokum-laravel-boleto/cnab400/santander.ret";
    b.LerRetorno();
    EXPECT_EQ(b.ListadeBoletos.Count(), 1);

    b.NomeArqRetorno =
        std::string(LUMO_PEERS_DIR) + "/eduardokum-laravel-boleto/cnab400/santander_pix.ret";
    b.LerRetorno();
    // The count is 1 here, not 2, so each LerRetorno replaces the previous read's titles.
    EXPECT_EQ(b.ListadeBoletos.Count(), 1);  // the PIX record (type 2) is no title

    b.NomeArqRetorno = std::string(LUMO_PEERS_DIR) + "/kivanio-brcobranca/CNAB400SANTANDER.RET";
    b.LerRetorno();
    ASSERT_EQ(b.ListadeBoletos.Count(), 52);
    EXPECT_EQ(b.Cedente.Agencia(), "0730");
    const TLbTitulo& t = b.ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), "000000000011");
    // This file's wallet reads as a bare letter, not zero-padded like "005".
    EXPECT_EQ(t.Carteira(), "I");
    // The first title has no readable due date, and reading leaves it undefined rather than
    // refusing the file.
    EXPECT_FALSE(t.Vencimento().Definida());
    EXPECT_EQ(t.ValorDocumento, Currency::FromCentavos(4000));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromCentavos(210));
    EXPECT_EQ(t.ValorIOF, Currency());
    EXPECT_EQ(t.ValorAbatimento, Currency());
    EXPECT_EQ(t.ValorDesconto, Currency());
    EXPECT_EQ(t.ValorMoraJuros, Currency());
    EXPECT_EQ(t.ValorOutrosCreditos, Currency());
    EXPECT_EQ(t.ValorRecebido, Currency::FromCentavos(3790));
    EXPECT_EQ(t.DataCredito, Date(2013, 5, 21));
    EXPECT_TRUE(t.MotivoRejeicaoComando.empty());
}

}  // namespace
}  // namespace lumo::teste
