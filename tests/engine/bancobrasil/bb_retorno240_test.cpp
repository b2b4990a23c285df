/*
 * Feeds hand-built CNAB 240 return files to the fixture's Ler and checks what ends up in
 * ListadeBoletos and on the engine. Each helper starts from 240 blanks and places text with Por at
 * the 1-based columns the field comments use. Cabecalho240 builds the file header and Lote240 the
 * lot header. T and U build a title's two detail segments, and Traileres240 builds both trailers.
 * A T segment creates a title and a following U completes its amounts and dates, so line order in
 * each file decides what each title receives.
 */
#include <gtest/gtest.h>

#include "bb_fixture.h"
#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

using teste::Por;
using Retorno240 = teste::MotorBB;

// tipo (column 18) and the 14-digit document (19-32) are what the reader matches against the
// beneficiary. Columns 144-151 carry 15052024 and 158-163 carry 000077, which the first test
// expects as DataArquivo and NumeroArquivo.
std::string Cabecalho240(std::string_view tipo = "2",
                         std::string_view documento = "11222333000181") {
    std::string l(240, ' ');
    l = Por(l, 1, "00100000");
    l = Por(l, 18, tipo);
    l = Por(l, 19, documento);
    l = Por(l, 33, "001234567");
    l = Por(l, 42, "0014");
    l = Por(l, 53, "012345000000123456");
    l = Por(l, 71, "7 LUMO COMERCIO LTDA");
    l = Por(l, 103, "BANCO DO BRASIL");
    l = Por(l, 143, "2150520241030150000770");
    return l;
}

std::string Lote240() {
    return Por(std::string(240, ' '), 1, "00100011T0100020");
}

// Only the fields the tests vary. vencimento defaults to 10/06/2024 and can be set to zeros.
struct SegmentoT {
    std::string_view ocorrencia;
    std::string_view nossoNumero;  // 10 digits after the 7-digit agreement
    std::string_view motivos;      // 214-223
    std::string_view vencimento = "10062024";
};

std::string T(const SegmentoT& s) {
    std::string l(240, ' ');
    // Column 8 holds 3, the detail marker. One test overwrites it with 5 to produce a line the
    // reader skips.
    l = Por(l, 1, "0010001300001T ");
    l = Por(l, 16, s.ocorrencia);
    l = Por(l, 18, "012345000000123456");
    l = Por(l, 38, "1234567");
    l = Por(l, 45, s.nossoNumero);
    l = Por(l, 58, "7NF-77");
    l = Por(l, 74, s.vencimento);
    l = Por(l, 82, "000000000123456");
    l = Por(l, 106, "SEU NUMERO 7");
    l = Por(l, 199, "000000000000250");
    return Por(l, 214, s.motivos);
}

// Amounts are 15 digits with two implied decimals. Columns 18-77 hold mora 8, discount 6,
// abatement 5 and IOF 4 centavos, and 78-92 hold the amount received. Columns 108-137 hold other
// expenses 30 and other credits 9, and 138-153 hold the occurrence date 20/05/2024 and the credit
// date 21/05/2024.
std::string U(std::string_view recebido = "000000000123506") {
    std::string l(240, ' ');
    l = Por(l, 1, "0010001300002U 06");
    l = Por(l, 18, "000000000000008000000000000006000000000000005000000000000004");
    l = Por(l, 78, recebido);
    l = Por(l, 93, "000000000000000");
    l = Por(l, 108, "000000000000030000000000000009");
    return Por(l, 138, "2005202421052024");
}

// Joins the lot trailer and the file trailer with a newline. Callers split them with substr(0,
// 240) and substr(241), which skips the newline.
std::string Traileres240() {
    return Por(std::string(240, ' '), 1, "00100015") + "\n" +
           Por(std::string(240, ' '), 1, "00199999");
}

TEST_F(Retorno240, LeSegmentosTEUComMotivos) {
    b.Cedente.SetAgencia("9999");  // the reader compares only the document
    const std::string traileres = Traileres240();
    const std::string fim1 = traileres.substr(0, 240);
    const std::string fim2 = traileres.substr(241);
    // Five titles result. The leading U finds no title, the line marked 5 at column 8 is skipped,
    // and each remaining T adds one title in file order.
    Ler({
        Cabecalho240(),
        Lote240(),
        U(),  // before any T: nothing to complete
        T({"06", "0000000123", "01        "}),
        U(),
        T({"02", "0000000124", "11        "}),
        T({"03", "0000000125", "080916    "}),
        Por(T({"03", "0000000126", "08        "}), 8, "5"),  // not a segment: skipped
        T({"09", "0000000127", "  14      ", "00000000"}),
        T({"77", "0000000128", "          "}),
        fim1,
        fim2,
    });
    EXPECT_EQ(b.NumeroArquivo, 77);
    EXPECT_EQ(b.DataArquivo, Date(2024, 5, 15));
    // With a 7-digit agreement, the nosso número has room for ten digits.
    EXPECT_EQ(b.Banco.TamanhoMaximoNossoNum(), 10);
    ASSERT_EQ(b.ListadeBoletos.Count(), 5);

    const TLbTitulo& liq = b.ListadeBoletos[0];
    EXPECT_EQ(liq.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(liq.OcorrenciaOriginal.Descricao(), "06 – Liquidação");
    // Motives are read in two-digit pairs from 214-223: "01" gives one entry, "080916" gives
    // three, and a blank pair, as in "  14", yields no entry.
    EXPECT_EQ(liq.DescricaoMotivoRejeicaoComando, std::vector<std::string>{"01-Por saldo"});
    // In this layout, SeuNumero and NumeroDocumento keep their trailing blanks.
    EXPECT_EQ(liq.SeuNumero, "SEU NUMERO 7             ");
    EXPECT_EQ(liq.NumeroDocumento, "NF-77          ");
    EXPECT_EQ(liq.Carteira(), "07");
    EXPECT_EQ(liq.NossoNumero(), "0000000123");
    EXPECT_EQ(liq.Vencimento(), Date(2024, 6, 10));
    EXPECT_EQ(liq.ValorDocumento, Currency::FromCentavos(123456));
    EXPECT_EQ(liq.ValorDespesaCobranca, Currency::FromCentavos(250));
    EXPECT_EQ(liq.ValorMoraJuros, Currency::FromCentavos(8));
    EXPECT_EQ(liq.ValorDesconto, Currency::FromCentavos(6));
    EXPECT_EQ(liq.ValorAbatimento, Currency::FromCentavos(5));
    EXPECT_EQ(liq.ValorIOF, Currency::FromCentavos(4));
    EXPECT_EQ(liq.ValorRecebido, Currency::FromCentavos(123506));
    EXPECT_EQ(liq.ValorOutrasDespesas, Currency::FromCentavos(30));
    EXPECT_EQ(liq.ValorOutrosCreditos, Currency::FromCentavos(9));
    EXPECT_EQ(liq.DataOcorrencia, Date(2024, 5, 20));
    EXPECT_EQ(liq.DataCredito, Date(2024, 5, 21));

    const TLbTitulo& entrada = b.ListadeBoletos[1];
    EXPECT_EQ(entrada.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_EQ(entrada.DescricaoMotivoRejeicaoComando,
              std::vector<std::string>{"11-Por via convencional"});
    // The next line is another T, so this title never receives the U amounts.
    EXPECT_EQ(entrada.ValorRecebido, Currency());  // its U segment never came

    const TLbTitulo& recusa = b.ListadeBoletos[2];
    EXPECT_EQ(recusa.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(recusa.OcorrenciaOriginal.Descricao(), "03 – Entrada Rejeitada");
    // Occurrence 03 maps to toRetornoRegistroRecusado here. The CNAB 400 reader maps 03 to
    // toRetornoComandoRecusado.
    EXPECT_EQ(recusa.MotivoRejeicaoComando, (std::vector<std::string>{"08", "09", "16"}));
    EXPECT_EQ(recusa.DescricaoMotivoRejeicaoComando,
              (std::vector<std::string>{"08-Nosso numero invalido", "09-Nosso numero duplicado",
                                        "16-Data de vencimento invalida"}));

    // A zeroed due date leaves Vencimento as it was (no date for a new title).
    const TLbTitulo& baixa = b.ListadeBoletos[3];
    EXPECT_EQ(baixa.OcorrenciaOriginal.Tipo, toRetornoBaixaAutomatica);
    EXPECT_EQ(baixa.MotivoRejeicaoComando, std::vector<std::string>{"14"});
    EXPECT_EQ(baixa.DescricaoMotivoRejeicaoComando, std::vector<std::string>{"14-Protestado"});
    EXPECT_FALSE(baixa.Vencimento().Definida());

    const TLbTitulo& outra = b.ListadeBoletos[4];
    // The unknown code 77 falls back to toRetornoOutrasOcorrencias and leaves the motive list
    // empty.
    EXPECT_EQ(outra.OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    EXPECT_TRUE(outra.MotivoRejeicaoComando.empty());
}

// The header carries a CPF in 14 positions; it matches the beneficiary's 11 digits.
TEST_F(Retorno240, BeneficiarioPessoaFisica) {
    b.Cedente.TipoInscricao = pFisica;
    // The header's 00012345678909 must match these 11 digits for the file to be accepted at all.
    b.Cedente.SetCNPJCPF("123.456.789-09");
    const std::string traileres = Traileres240();
    Ler({Cabecalho240("1", "00012345678909"), Lote240(), T({"06", "0000000123", "01"}), U(),
         traileres.substr(0, 240), traileres.substr(241)});
    EXPECT_EQ(b.ListadeBoletos.Count(), 1);

    // Clearing Convenio means its value afterwards can only come from the file. The header
    // supplies agreement 1234567 from 33-41, agency 1234 with digit 5 and account 000000123456
    // from 53-70, and the name from column 73.
    b.LeCedenteRetorno = true;
    b.Cedente.Convenio.clear();
    Ler({Cabecalho240("1", "00012345678909"), Lote240(), T({"06", "0000000123", "01"}), U(),
         traileres.substr(0, 240), traileres.substr(241)});
    EXPECT_EQ(b.Cedente.CNPJCPF(), "123.456.789-09");
    EXPECT_EQ(b.Cedente.Convenio, "1234567");
    EXPECT_EQ(b.Cedente.Agencia(), "1234");
    EXPECT_EQ(b.Cedente.AgenciaDigito, "5");
    EXPECT_EQ(b.Cedente.Conta(), "000000123456");
    EXPECT_EQ(b.Cedente.Nome, "LUMO COMERCIO LTDA");
}

// The first three cases go through Ler. The last calls LerRetorno240 directly, and that check's
// message begins with NomeArqRetorno followed immediately by the text.
TEST_F(Retorno240, RecusasComMensagem) {
    const std::string traileres = Traileres240();
    const std::string fim1 = traileres.substr(0, 240);
    const std::string fim2 = traileres.substr(241);
    const std::string t = T({"06", "0000000123", "01"});
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        const char* mensagem;
    };
    // Cases: bank 341 in columns 1-3, a different CNPJ, and a T segment cut to 200 characters. The
    // truncated segment is reported by its line number, 3.
    const Caso casos[] = {
        {"outro banco",
         {Por(Cabecalho240(), 1, "341"), Lote240(), t, U(), fim1, fim2},
         "Arquivo de retorno de banco diferente do Cedente"},
        {"outro documento",
         {Cabecalho240("2", "11444777000161"), Lote240(), t, U(), fim1, fim2},
         "CNPJ\\CPF: 11444777000161 do arquivo não corresponde aos dados do Cedente!"},
        {"segmento truncado",
         {Cabecalho240(), Lote240(), t.substr(0, 200), U(), fim1, fim2},
         "Linha 3 do arquivo de retorno tem 200 caracteres; um registro de detalhe tem 240."},
    };
    for (const Caso& c : casos) {
        try {
            Ler(c.linhas);
            ADD_FAILURE() << c.nome << ": aceito";
        } catch (const EErroLb& e) {
            EXPECT_STREQ(e.what(), c.mensagem) << c.nome;
        }
    }

    b.NomeArqRetorno = "ret.txt";
    // A header and the file trailer are enough to reach the bank check.
    TListaRegistros linhas = {Por(Cabecalho240(), 1, "756"), fim2};
    try {
        b.Banco.LerRetorno240(linhas);
        FAIL() << "banco 756 aceito";
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(), "ret.txtnão é um arquivo de retorno do Banco do Brasil");
    }
}

}  // namespace
}  // namespace lumo
