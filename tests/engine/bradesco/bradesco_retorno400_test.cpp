// Bank 237 CNAB 400 return: synthetic files covering the occurrence kinds and the motive rules,
// the real sample files, and the refusals.

#include <gmock/gmock.h>

#include <gtest/gtest.h>
#include <functional>

#include "bradesco_fixture.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::teste {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Builds synthetic 400-character return records with Linha, which places texts at 1-based
// positions. Each test joins a Cabecalho, details and a Trailer into a file.
class Retorno400Bradesco : public MotorBradesco {
protected:
    static std::string Cabecalho() {
        // Fields the tests read back: company code at 27, file date at 95 (DataArquivo), file
        // number "00042" at 109 (NumeroArquivo 42) and credit date at 380 (DataCreditoLanc).
        return Linha(400, {{1, "02RETORNO01COBRANCA"},
                           {27, "00000000000004540691"},
                           {47, "LUMO COMERCIO LTDA"},
                           {77, "237BRADESCO"},
                           {95, "050325"},
                           {109, "00042"},
                           {380, "060325"},
                           {395, "000001"}});
    }
    // A detail of title `nn` with occurrence `ocorrencia` and the motive field 319-328.
    static std::string Detalhe(std::string_view nn, std::string_view ocorrencia,
                               std::string_view motivos, std::initializer_list<Trecho> extra = {}) {
        // Each detail carries the fixture beneficiary's agency 01467, account 0019669 and digit P,
        // a due date of 100325 at 147, a value of 200,00 at 153 and an expense of 1,60 at 176. A
        // test only breaks that match on purpose.
        std::string l = Linha(400, {{1, "102"},
                                    {4, "11222333000181"},
                                    {22, "009"},
                                    {25, "01467"},
                                    {30, "0019669"},
                                    {37, "P"},
                                    {38, "SEU-X"},
                                    {71, nn},
                                    {109, ocorrencia},
                                    {111, "040325"},
                                    {117, "NF1"},
                                    {147, "100325"},
                                    {153, "0000000020000"},
                                    {176, "0000000000160"},
                                    {319, motivos}});
        // Extra texts are applied after the base line, so they can overwrite a base field, such as
        // the zeroed due date at 147.
        for (const Trecho& t : extra)
            l.replace(static_cast<std::size_t>(t.posicao - 1), t.texto.size(), t.texto);
        return l;
    }
    static std::string Trailer() { return Linha(400, {{1, "9201237"}, {395, "000009"}}); }
};

TEST_F(Retorno400Bradesco, TitulosLidosComOcorrenciaMotivosValoresEDatas) {
    // One detail per occurrence code, 06, 02, 03, 10, 19, 12 and 88, each exercising a different
    // motive rule.
    Ler({Cabecalho(),
         Detalhe("00000000123", "06", "0000000000",
                 {{254, "0000000020150"}, {267, "0000000000150"}, {296, "060325"}}),
         Detalhe("00000000124", "02", "0000000000"), Detalhe("00000000125", "03", "0821480000"),
         Detalhe("00000000126", "10", "1400000000"),
         Detalhe("00000000127", "19", "0000000000", {{295, "A"}}),
         Detalhe("00000000128", "12", "0000000000"),
         Detalhe("00000000129", "88", "0000000000", {{147, "000000"}}), Trailer()});

    // Set from the header's 00042 at 109 and its dates at 95 and 380.
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, Date(2025, 3, 5));
    EXPECT_EQ(b.DataCreditoLanc, Date(2025, 3, 6));
    // Read from "02" at positions 2-3 of the details.
    EXPECT_EQ(b.Cedente.TipoInscricao, pJuridica);
    ASSERT_EQ(b.ListadeBoletos.Count(), 7);

    const TLbTitulo& liquidado = b.ListadeBoletos[0];
    EXPECT_EQ(liquidado.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(liquidado.OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
    // The motive field is read in two-digit pairs with zero pairs dropped: "0821480000" gives 08,
    // 21 and 48. An all-zero field keeps a single "00".
    EXPECT_THAT(liquidado.MotivoRejeicaoComando, ElementsAre("00"));
    // The text for 00 depends on the occurrence: 06 gives "Titulo pago com dinheiro", 02
    // "Ocorrencia aceita" and 12 "Sem Motivo".
    EXPECT_THAT(liquidado.DescricaoMotivoRejeicaoComando,
                ElementsAre("00-Titulo pago com dinheiro"));
    EXPECT_EQ(liquidado.NossoNumero(), "00000000123");
    // SeuNumero keeps its 25-character width with trailing blanks, while NumeroDocumento below
    // comes back trimmed to "NF1".
    EXPECT_EQ(liquidado.SeuNumero, "SEU-X" + std::string(20, ' '));
    EXPECT_EQ(liquidado.NumeroDocumento, "NF1");
    EXPECT_EQ(liquidado.DataOcorrencia, Date(2025, 3, 4));
    EXPECT_EQ(liquidado.Vencimento(), Date(2025, 3, 10));
    EXPECT_EQ(liquidado.DataCredito, Date(2025, 3, 6));
    EXPECT_EQ(liquidado.ValorDocumento, Currency::FromCentavos(20000));
    EXPECT_EQ(liquidado.ValorRecebido, Currency::FromCentavos(20150));
    EXPECT_EQ(liquidado.ValorMoraJuros, Currency::FromCentavos(150));
    EXPECT_EQ(liquidado.ValorDespesaCobranca, Currency::FromCentavos(160));

    const TLbTitulo& confirmado = b.ListadeBoletos[1];
    EXPECT_EQ(confirmado.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_THAT(confirmado.DescricaoMotivoRejeicaoComando, ElementsAre("00-Ocorrencia aceita"));
    // The header credit date is not copied to a confirmation.
    EXPECT_FALSE(confirmado.DataCredito.Definida());

    const TLbTitulo& rejeitado = b.ListadeBoletos[2];
    EXPECT_EQ(rejeitado.OcorrenciaOriginal.Descricao(), "03-Entrada Rejeitada");
    EXPECT_THAT(rejeitado.MotivoRejeicaoComando, ElementsAre("08", "21", "48"));
    // The texts for rejected entries carry no code prefix, unlike those for 06 and 10.
    EXPECT_THAT(rejeitado.DescricaoMotivoRejeicaoComando,
                ElementsAre("Nosso numero invalido", "Especie do titulo invalida", "CEP invalido"));

    const TLbTitulo& baixado = b.ListadeBoletos[3];
    EXPECT_EQ(baixado.OcorrenciaOriginal.Tipo, toRetornoBaixadoInstAgencia);
    EXPECT_THAT(baixado.DescricaoMotivoRejeicaoComando, ElementsAre("14-Titulo protestado"));

    const TLbTitulo& protesto = b.ListadeBoletos[4];
    // For occurrence 19 the motive is the single character at 295, not the 319-328 field.
    EXPECT_THAT(protesto.MotivoRejeicaoComando, ElementsAre("A"));
    EXPECT_THAT(protesto.DescricaoMotivoRejeicaoComando, ElementsAre("A - Aceito"));

    // Code 00 of an occurrence without a text of its own.
    EXPECT_THAT(b.ListadeBoletos[5].MotivoRejeicaoComando, ElementsAre("00"));
    EXPECT_THAT(b.ListadeBoletos[5].DescricaoMotivoRejeicaoComando, ElementsAre("Sem Motivo"));

    // An unknown occurrence code falls back; a due date of zeros is not read.
    const TLbTitulo& outro = b.ListadeBoletos[6];
    EXPECT_EQ(outro.OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    EXPECT_EQ(outro.OcorrenciaOriginal.Descricao(), "02-Entrada Confirmada");
    // A due date of zeros leaves Vencimento undefined instead of failing.
    EXPECT_FALSE(outro.Vencimento().Definida());
}

// Each case builds a fresh TLbBoleto set like the fixture's beneficiary, lets preparo change one
// thing, and expects LerRetorno to throw with the given text.
TEST_F(Retorno400Bradesco, Recusas) {
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        std::function<void(TLbBoleto&)> preparo;
        const char* mensagem;
    };
    std::string outraEmpresa = Cabecalho();
    // Index 26 is position 27: the 20-character company code is replaced with one that differs
    // from CodigoCedente.
    outraEmpresa.replace(26, 20, "00000000000009999999");
    std::string truncado = Detalhe("00000000123", "06", "0000000000").substr(0, 300);
    const Caso casos[] = {
        {"motor em outro banco",
         {Cabecalho(), Detalhe("00000000123", "06", "0000000000"), Trailer()},
         [](TLbBoleto& bol) { bol.Banco.SetTipoCobranca(cobItau); },
         "Arquivo de retorno de banco diferente do Cedente"},
        {"agência de outro beneficiário",
         {Cabecalho(), Detalhe("00000000123", "06", "0000000000"), Trailer()},
         [](TLbBoleto& bol) { bol.Cedente.SetAgencia("1468"); },
         "Agencia: 1467 \\ Conta: 0019669 do arquivo não correspondem aos dados do Cedente!"},
        {"código da empresa",
         {outraEmpresa, Detalhe("00000000123", "06", "0000000000"), Trailer()},
         [](TLbBoleto&) {},
         "Código da Empresa do arquivo inválido"},
        {"detalhe truncado",
         {Cabecalho(), Detalhe("00000000123", "06", "0000000000"), truncado, Trailer()},
         [](TLbBoleto&) {},
         "Linha 3 do arquivo de retorno tem 300 caracteres; um registro de detalhe tem 400."},
        {"motivo em branco",
         {Cabecalho(), Detalhe("00000000123", "03", "08  000000"), Trailer()},
         [](TLbBoleto&) {},
         "Linha 2, posições 321-322: o motivo \"  \" não é um número."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TLbBoleto bol;
        // The fixture's clock is shared so only the beneficiary data differs from the fixture.
        bol.Relogio = b.Relogio;
        bol.Banco.SetTipoCobranca(cobBradesco);
        bol.Cedente.CodigoCedente = "4540691";
        bol.Cedente.SetAgencia("1467");
        bol.Cedente.SetConta("19669");
        // preparo runs after the baseline settings so it can override them.
        c.preparo(bol);
        std::string texto;
        for (const std::string& l : c.linhas)
            texto += l + "\r\n";
        std::istringstream in(texto);
        try {
            bol.LerRetorno(in);
            ADD_FAILURE() << "aceito";
        } catch (const EErroLb& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.mensagem));
        }
    }
}

// The reader called directly with a file of another bank names the file and the bank.
TEST_F(Retorno400Bradesco, LeitorRecusaOutroBanco) {
    // The file name is placed directly before the text of the exception message.
    b.NomeArqRetorno = "x.ret";
    // "341" at 77 is a bank code other than 237.
    std::vector<std::string> linhas = {Linha(400, {{1, "02RETORNO"}, {77, "341"}}), Trailer()};
    try {
        b.Banco.LerRetorno400(linhas);
        ADD_FAILURE() << "aceito";
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(), "x.retnão é um arquivo de retorno do Bradesco");
    }
}

// With LeCedenteRetorno the beneficiary comes from the file and nothing is checked.
TEST_F(Retorno400Bradesco, BeneficiarioLidoDoArquivo) {
    // With this flag set, agency 9999 does not cause a refusal and is replaced by 1467 from the
    // file.
    b.LeCedenteRetorno = true;
    b.Cedente.SetAgencia("9999");
    // "11" at positions 2-3 with a CPF at 4 makes the beneficiary a natural person. The default
    // "02" gives pJuridica.
    std::string pf = Detalhe("00000000123", "06", "0000000000", {{2, "11"}, {4, "00012345678909"}});
    Ler({Cabecalho(), pf, Trailer()});
    const TLbCedente& c = b.Cedente;
    EXPECT_EQ(c.TipoInscricao, pFisica);
    EXPECT_EQ(ApenasDigitos(c.CNPJCPF()), "12345678909");
    // The code keeps all 20 characters from 27-46, leading zeros included.
    EXPECT_EQ(c.CodigoCedente, "00000000000004540691");
    EXPECT_EQ(c.Nome, "LUMO COMERCIO LTDA");
    EXPECT_EQ(c.Agencia(), "1467");
    EXPECT_EQ(c.Conta(), "0019669");
    // The account digit comes from 37 of the detail.
    EXPECT_EQ(c.ContaDigito, "P");
    EXPECT_EQ(c.AgenciaDigito, "0");
}

// Real return files of bank 237, with the values their source projects assert.
class Peers400Bradesco : public MotorBradesco {
protected:
    // LerRetorno with no argument reads the file named by NomeArqRetorno, here a path under
    // LUMO_PEERS_DIR.
    void LerArquivo(const std::string& relativo) {
        b.NomeArqRetorno = std::string(LUMO_PEERS_DIR) + "/" + relativo;
        b.LerRetorno();
    }
};

TEST_F(Peers400Bradesco, Brcobranca) {
    LerArquivo("kivanio-brcobranca/CNAB400BRADESCO.RET");
    // The layout is detected from the file.
    EXPECT_EQ(b.LayoutRemessa, c400);
    EXPECT_EQ(b.DataArquivo, Date(2015, 5, 15));
    ASSERT_EQ(b.ListadeBoletos.Count(), 6);
    const TLbTitulo& t = b.ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), "00000000030");
    EXPECT_EQ(t.Vencimento(), Date(2015, 5, 25));
    EXPECT_EQ(t.ValorDocumento, Currency::FromCentavos(145000));
    EXPECT_EQ(t.ValorRecebido, Currency::FromCentavos(145000));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromCentavos(160));
    EXPECT_EQ(t.ValorMoraJuros, Currency());
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_EQ(t.DataOcorrencia, Date(2015, 5, 15));
    EXPECT_EQ(t.DataCredito, Date(2015, 5, 15));
    const TLbTitulo& t2 = b.ListadeBoletos[1];
    EXPECT_EQ(t2.NossoNumero(), "51350000004");
    EXPECT_EQ(t2.ValorDocumento, Currency::FromCentavos(18000));
    // A title without liquidation has a zero received value.
    EXPECT_EQ(t2.ValorRecebido, Currency());
}

TEST_F(Peers400Bradesco, LaravelBoleto) {
    // Code, agency and account are set to the file's values so the checks that Recusas exercises
    // pass.
    b.Cedente.CodigoCedente = "4466911";
    b.Cedente.SetAgencia("1420");
    b.Cedente.SetConta("16910");
    LerArquivo("eduardokum-laravel-boleto/cnab400/bradesco.ret");
    ASSERT_EQ(b.ListadeBoletos.Count(), 7);
    int liquidados = 0;
    // Three occurrence kinds count as liquidation. Six of the seven titles fall under one of them.
    for (int i = 0; i < b.ListadeBoletos.Count(); ++i) {
        const TLbTipoOcorrencia tipo = b.ListadeBoletos[i].OcorrenciaOriginal.Tipo;
        if (tipo == toRetornoLiquidado || tipo == toRetornoLiquidadoEmCartorio ||
            tipo == toRetornoLiquidadoAposBaixaOuNaoRegistro)
            ++liquidados;
    }
    EXPECT_EQ(liquidados, 6);
    const TLbTitulo& t = b.ListadeBoletos[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_EQ(t.NossoNumero(), "00000000009");
    EXPECT_EQ(t.DataOcorrencia, Date(2012, 4, 11));
    EXPECT_EQ(t.Vencimento(), Date(2012, 4, 12));
    EXPECT_EQ(t.ValorDocumento, Currency::FromCentavos(500));
    const TLbTitulo& t2 = b.ListadeBoletos[1];
    EXPECT_EQ(t2.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t2.ValorRecebido, Currency::FromCentavos(500));
    EXPECT_EQ(t2.DataCredito, Date(2012, 4, 13));
    EXPECT_EQ(b.ListadeBoletos[2].OcorrenciaOriginal.Descricao(),
              "17-Liquidação após baixa ou Título não registrado");
}

TEST_F(Peers400Bradesco, RemessaOuCabecalhoSemBrancosRecusados) {
    try {
        // A remittance file read as a return is refused with the CNAB400 message.
        LerArquivo("eduardokum-laravel-boleto/cnab400/remessa.txt");
        ADD_FAILURE() << "remessa aceita como retorno";
    } catch (const EErroLb& e) {
        EXPECT_THAT(e.what(),
                    HasSubstr("Não é um arquivo de Retorno de cobrança com layout CNAB400"));
    }

    // The real file with its header cut where its blanks start (an editor that trims lines).
    std::ifstream f(std::string(LUMO_PEERS_DIR) + "/kivanio-brcobranca/CNAB400BRADESCO.RET",
                    std::ios::binary);
    // Reads the whole file, CRLF endings included.
    std::string texto((std::istreambuf_iterator<char>(f)), {});
    const std::size_t fimCab = texto.find("\r\n");
    // The last non-blank character within the first 394 positions. Erasing from there to the first
    // CRLF removes the header's trailing blanks and its sequence at 395-400, leaving a short
    // header line.
    const std::size_t ultimo = texto.find_last_not_of(' ', 393);
    texto.erase(ultimo + 1, fimCab - ultimo - 1);
    std::istringstream in(texto);
    try {
        b.LerRetorno(in);
        ADD_FAILURE() << "cabeçalho sem brancos aceito";
    } catch (const EErroLb& e) {
        // A header shorter than 400 characters fails layout detection, so the message is the
        // generic one, not the CNAB400 one.
        EXPECT_THAT(e.what(),
                    HasSubstr("Não é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400"));
    }
}

}  // namespace
}  // namespace lumo::teste
