/*
 * Tests the Itau layout: its registration and fixed sizes, the DAC of the nosso número, and the
 * printed cedente and nosso número fields. It also covers the barcode and typed line, the length
 * checks, and the occurrence and rejection tables for CNAB 400 and 240. Every test runs on the
 * MotorItau fixture, whose engine is already set to this bank with branch 0057 and account
 * 12345-7, as the expected strings show. Each test adds titles to that engine's list as it goes.
 */
#include "engine/bancos/itau/banco_itau.h"

#include <gtest/gtest.h>

#include "engine/boleto/registro_bancos.h"
#include "engine/core/erro_lb.h"
#include "itau_fixture.h"

namespace lumo {
namespace {

using teste::MotorItau;
using BancoItau = MotorItau;

TEST_F(BancoItau, RegistradoComIdentidadeETamanhos) {
    EXPECT_TRUE(LayoutRegistrado(cobItau));
    // These widths fix the shape of the fields checked below: nosso número up to 8 digits, branch
    // 4, account 5 and portfolio 3.
    TLbBancoItau& i = Itau();
    EXPECT_EQ(i.Numero, 341);
    EXPECT_EQ(i.Digito, 7);
    EXPECT_EQ(i.Nome, "Banco Itau");
    EXPECT_EQ(i.TamanhoMaximoNossoNum, 8);
    EXPECT_EQ(i.TamanhoAgencia, 4);
    EXPECT_EQ(i.TamanhoConta, 5);
    EXPECT_EQ(i.TamanhoCarteira, 3);
    EXPECT_EQ(i.CodigosMoraAceitos, "12");
    EXPECT_EQ(i.NumeroCorrespondente, 0);
    EXPECT_EQ(b.Banco.LocalPagamento(), "Pagar preferencialmente nas agencias do Banco Itau");
    EXPECT_EQ(b.Cedente.Agencia(), "0057");
}

// Hand-worked DAC of portfolio 109, number 12345678, branch 0057, account 12345: the digits
// 0057 12345 109 12345678 weighted 2, 1, 2, ... from the right, two-digit products reduced to
// the sum of their digits: 8x2=16->7, 7, 6x2=12->3, 5, 8, 3, 4, 1, 9x2=18->9, 0, 2, 5, 8, 3,
// 4, 1, 7x2=14->5, 5, 0, 0 = 80; 80 mod 10 = 0, so the DAC is 0. Portfolio 112 is one of the
// portfolios without branch and account: 112 12345678 gives 45, so 10 - 5 = 5.
TEST_F(BancoItau, DacCobreAgenciaContaSalvoNasCarteirasEspeciais) {
    struct Caso {
        const char* carteira;
        const char* nossoNumero;
        const char* dac;
        const char* impresso;
    } casos[] = {
        {"109", "12345678", "0", "109/12345678-0"},
        {"112", "12345678", "5", "112/12345678-5"},
        // Every one of the 18 portfolios ignores branch and account.
        {"104", "12345678", "2", "104/12345678-2"},
        {"212", "12345678", "3", "212/12345678-3"},
        {"168", "12345678", "7", "168/12345678-7"},
        // Other portfolios include them; a short number is zero-filled first.
        {"175", "123", "9", "175/00000123-9"},
    };
    // Each case adds a new title to the same engine, so no two cases share a title.
    for (const auto& c : casos) {
        TLbTitulo& t = b.CriarTituloNaLista();
        t.SetCarteira(c.carteira);
        t.SetNossoNumero(c.nossoNumero);
        EXPECT_EQ(b.Banco.CalcularDigitoVerificador(t), c.dac) << c.carteira;
        EXPECT_EQ(b.Banco.MontarCampoNossoNumero(t), c.impresso) << c.carteira;
    }
}

TEST_F(BancoItau, DacDependeDaContaSoForaDasCarteirasEspeciais) {
    // The account's last digit sits 12th from the right with weight 1. Changing 12345 to 12346
    // raises the sum from 80 to 81; 81 mod 10 = 1 and 10 - 1 = 9. Portfolio 112 leaves the account
    // out, so its DAC stays 5.
    TLbTitulo& geral = NovoTitulo("12345678", "109");
    TLbTitulo& especial = NovoTitulo("12345678", "112");
    EXPECT_EQ(b.Banco.CalcularDigitoVerificador(geral), "0");
    b.Cedente.SetConta("12346");
    EXPECT_EQ(b.Banco.CalcularDigitoVerificador(geral), "9");
    EXPECT_EQ(b.Banco.CalcularDigitoVerificador(especial), "5");
}

TEST_F(BancoItau, CodigoCedenteImpresso) {
    TLbTitulo& t = NovoTitulo("1");
    // Printed as branch/account-account digit.
    EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(t), "0057/12345-7");
}

// Expected values worked out from the bank's rules: DAC as above, free field = portfolio +
// number + DAC + 0057 12345 7 + 000, factor 9712 for 10/05/2024 (8712 days after 03/07/2000),
// general digit modulus 11 over the other 43 digits; the portfolio alternates between the
// two DAC formulas while the general digit runs through 1 to 9.
TEST_F(BancoItau, SlipsDeOuroComDigitoGeralDe1a9) {
    struct Caso {
        const char* carteira;
        const char* nossoNumero;
        std::int64_t centavos;
        const char* dac;
        const char* codigo;
        const char* linha;
    } casos[] = {
        {"112", "00001001", 8007, "0", "34191971200000080071120000100100057123457000",
         "34191.12002 00100.100056 71234.570001 1 97120000008007"},
        {"109", "00001021", 8147, "3", "34192971200000081471090000102130057123457000",
         "34191.09008 00102.130051 71234.570001 2 97120000008147"},
        {"112", "00001000", 8000, "2", "34193971200000080001120000100020057123457000",
         "34191.12002 00100.020056 71234.570001 3 97120000008000"},
        {"109", "00001005", 8035, "6", "34194971200000080351090000100560057123457000",
         "34191.09008 00100.560051 71234.570001 4 97120000008035"},
        {"112", "00001006", 8042, "9", "34195971200000080421120000100690057123457000",
         "34191.12002 00100.690056 71234.570001 5 97120000008042"},
        {"109", "00001020", 8140, "5", "34196971200000081401090000102050057123457000",
         "34191.09008 00102.050051 71234.570001 6 97120000008140"},
        {"112", "00001035", 8245, "8", "34197971200000082451120000103580057123457000",
         "34191.12002 00103.580056 71234.570001 7 97120000008245"},
        {"109", "00001004", 8028, "9", "34198971200000080281090000100490057123457000",
         "34191.09008 00100.490051 71234.570001 8 97120000008028"},
        {"112", "00001005", 8035, "1", "34199971200000080351120000100510057123457000",
         "34191.12002 00100.510056 71234.570001 9 97120000008035"},
        {"109", "12345678", 123456, "0", "34195971200001234561091234567800057123457000",
         "34191.09123 34567.800056 71234.570001 5 97120000123456"},
    };
    // The free field is 3 + 8 + 1 + 4 + 5 + 1 + 3 = 25 digits. The 44-digit code carries the
    // general digit in its fifth position, and the typed line repeats it as its fourth
    // space-separated group.
    for (const auto& c : casos) {
        TLbTitulo& t = b.CriarTituloNaLista();
        t.SetCarteira(c.carteira);
        t.SetNossoNumero(c.nossoNumero);
        t.SetVencimento(Date(2024, 5, 10));
        t.ValorDocumento = Currency::FromCentavos(c.centavos);
        EXPECT_EQ(b.Banco.CalcularDigitoVerificador(t), c.dac) << c.nossoNumero;
        const std::string codigo = b.Banco.MontarCodigoBarras(t);
        EXPECT_EQ(codigo, c.codigo) << c.nossoNumero;
        EXPECT_EQ(b.Banco.MontarLinhaDigitavel(codigo, t), c.linha) << c.nossoNumero;
    }
}

TEST_F(BancoItau, CodigoDeBarrasRecusaCampoLivreQueNaoTem25Digitos) {
    TLbTitulo& t = NovoTitulo("123");
    // Without the account digit the free field has 24 digits, one short of 25, and the barcode is
    // refused with EErroLb.
    b.Cedente.ContaDigito = "";
    EXPECT_THROW(b.Banco.MontarCodigoBarras(t), EErroLb);
    b.Cedente.ContaDigito = "7";
    // A two-letter portfolio in place of three digits also yields a free field that is not 25
    // digits, and it is refused the same way.
    t.SetCarteira("RG");
    EXPECT_THROW(b.Banco.MontarCodigoBarras(t), EErroLb);
}

TEST_F(BancoItau, NossoNumeroDeNoveDigitosRecusado) {
    TLbTitulo& t = b.CriarTituloNaLista();
    // Nine digits exceed the limit of 8. The catch checks the exact message and rethrows, so
    // EXPECT_THROW still sees the EErroLb.
    EXPECT_THROW(
        {
            try {
                t.SetNossoNumero("123456789");
            } catch (const EErroLb& e) {
                EXPECT_STREQ(e.what(), "Tamanho Máximo do Nosso Número é: 8");
                throw;
            }
        },
        EErroLb);
}

// The translations follow the layout in force at the moment they are asked.
TEST_F(BancoItau, OcorrenciasSeguemOLayoutAtual) {
    // The same numeric codes translate differently per layout, so LayoutRemessa must be set before
    // translating. Under c400, code 7 is partial settlement and 94 maps to
    // toRetornoOutrasOcorrencias.
    b.LayoutRemessa = c400;
    EXPECT_EQ(b.Banco.CodOcorrenciaToTipo(7), toRetornoLiquidadoParcialmente);
    EXPECT_EQ(b.Banco.TipoOcorrenciaToDescricao(toRetornoLiquidadoParcialmente),
              "07-Liquidação Parcial – Cobrança Inteligente");
    EXPECT_EQ(b.Banco.TipoOCorrenciaToCod(toRetornoLiquidadoParcialmente), "07");
    EXPECT_EQ(b.Banco.CodOcorrenciaToTipo(94), toRetornoOutrasOcorrencias);

    b.LayoutRemessa = c240;
    // Under c240, code 7 maps to toRetornoOutrasOcorrencias, whose description in this layout is
    // "02-Entrada Confirmada", and 94 becomes the do-not-negativate confirmation.
    EXPECT_EQ(b.Banco.CodOcorrenciaToTipo(7), toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.Banco.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias),
              "02-Entrada Confirmada");
    EXPECT_EQ(b.Banco.CodOcorrenciaToTipo(94), toRetornoConfirmaRecebimentoInstrucaoNaoNegativar);

    EXPECT_EQ(b.Banco.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 14),
              "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA");
    EXPECT_EQ(b.Banco.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 1),
              "01 - Outros Motivos");
    // The string overload is reached through the base class reference: "1313" under an alegação
    // gives its own text, while "A1" gives "00 - Outros Motivos" where the int overload gave "01 -
    // Outros Motivos" for code 1.
    TLbBancoClass& banco = b.Banco.BancoClass();
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoAlegacaoDoSacado, std::string("1313")),
              "SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA");
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, std::string("A1")),
              "00 - Outros Motivos");
    // Remittance code 18 maps to the cancel-protest-or-write-off instruction, and 99 maps to
    // toRemessaRegistrar.
    EXPECT_EQ(b.Banco.CodOcorrenciaToTipoRemessa(18), toRemessaCancelarInstrucaoProtestoBaixa);
    EXPECT_EQ(b.Banco.CodOcorrenciaToTipoRemessa(99), toRemessaRegistrar);
    EXPECT_EQ(b.Banco.TipoOcorrenciaToCodRemessa(toRemessaBaixar), "01");
}

}  // namespace
}  // namespace lumo
