/*
 * Feeds hand-built CNAB 400 return files to Ler and checks the titles and beneficiary data the
 * bank 001 reader produces. Cabecalho400 places the short agreement at 41-46, the long one at
 * 150-156 and the agency at 27-30. Detalhe7 and Trailer400 build the other lines, each with its
 * sequence number at 395-400. Long-agreement files carry type 7 details; the short-agreement test
 * reads a type 1 detail and ignores a type 7 one. The refusal tests expect EErroLb with exact
 * messages, both through Ler and when LerRetorno400 is called on its own.
 */
#include <gtest/gtest.h>

#include "bb_fixture.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {
namespace {

using teste::Por;
using Retorno400 = teste::MotorBB;

// Columns 95-100 hold 150524 and 101-107 hold 0000077, which become DataArquivo 15/05/2024 and
// NumeroArquivo 77. Columns 32-39 and 40 hold account 00123456 and its digit 7.
std::string Cabecalho400(std::string_view convenioCurto = "000000",
                         std::string_view convenioLongo = "1234567",
                         std::string_view agencia = "1234") {
    std::string l(400, ' ');
    l = Por(l, 1, "02RETORNO01COBRANCA");
    l = Por(l, 27, agencia);
    l = Por(l, 31, "5");
    l = Por(l, 32, "00123456");
    l = Por(l, 40, "7");
    l = Por(l, 41, convenioCurto);
    l = Por(l, 47, "LUMO COMERCIO LTDA");
    l = Por(l, 77, "001BANCO DO BRASIL");
    l = Por(l, 95, "1505240000077");
    l = Por(l, 150, convenioLongo);
    return Por(l, 395, "000001");
}

// The parts that vary per line. Every other field in Detalhe7 is fixed.
struct Detalhe {
    std::string_view ocorrencia;
    std::string_view motivo;
    std::string_view nossoNumero;  // 10 digits after the agreement (type 7)
    std::string_view valorRecebido;
};

// A type 7 detail with every amount distinct, so a swapped field shows.
std::string Detalhe7(const Detalhe& d, int sequencia) {
    // Starting from '0' makes every unset numeric field zero. Columns 293-394 are then blanked.
    std::string l(400, '0');
    l = Por(l, 1, "7021122233300018112340012345671234567");
    l = Por(l, 39, "SEU NUMERO 1             ");
    // The nosso número is the 7-digit agreement at 64-70 followed by ten digits at 71-80.
    l = Por(l, 64, "1234567");
    l = Por(l, 71, d.nossoNumero);
    l = Por(l, 87, d.motivo);
    l = Por(l, 107, "17");
    l = Por(l, 109, d.ocorrencia);
    // Dates are DDMMYY: the occurrence date at 111-116, the due date at 147-152 and the credit
    // date at 176-181.
    l = Por(l, 111, "200524");
    l = Por(l, 117, "NF-123    ");
    l = Por(l, 147, "100624");
    l = Por(l, 153, "0000000123456");
    l = Por(l, 176, "210524");
    l = Por(l, 182, "0000250");
    l = Por(l, 189, "0000000000030");
    l = Por(l, 215, "0000000000004");
    l = Por(l, 228, "0000000000005");
    l = Por(l, 241, "0000000000006");
    l = Por(l, 254, d.valorRecebido);
    l = Por(l, 267, "0000000000008");
    l = Por(l, 280, "0000000000009");
    l = Por(l, 293, std::string(102, ' '));
    // Pads the sequence to six digits for values 1 to 99: 2 gives 000002 and 12 gives 000012.
    return Por(l, 395, (sequencia < 10 ? "00000" : "0000") + std::to_string(sequencia));
}

std::string Trailer400(int sequencia) {
    std::string l = Por(std::string(400, ' '), 1, "9201001");
    // Five zeros of padding give six digits only for a single-digit sequence.
    return Por(l, 395, "00000" + std::to_string(sequencia));
}

TEST_F(Retorno400, ConvenioLongoLeOcorrenciasMotivosValoresEDatas) {
    // One detail per occurrence shape: 06 with motive 01, 02 with 00, 03 with 21, 09 with a blank
    // motive, and the unknown code 55.
    Ler({
        Cabecalho400(),
        Detalhe7({"06", "01", "0000000123", "0000000123506"}, 2),
        Detalhe7({"02", "00", "0000000124", "0000000000000"}, 3),
        Detalhe7({"03", "21", "0000000125", "0000000000000"}, 4),
        Detalhe7({"09", "  ", "0000000126", "0000000000000"}, 5),
        Detalhe7({"55", "00", "0000000127", "0000000000000"}, 6),
        Trailer400(7),
    });
    EXPECT_EQ(b.NumeroArquivo, 77);
    EXPECT_EQ(b.DataArquivo, Date(2024, 5, 15));
    EXPECT_EQ(b.Banco.TamanhoMaximoNossoNum(), 10);
    ASSERT_EQ(b.ListadeBoletos.Count(), 5);

    const TLbTitulo& liq = b.ListadeBoletos[0];
    EXPECT_EQ(liq.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(liq.OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
    // For 06, the liquidation code and its description are filled in too. The entry confirmation
    // below leaves CodigoLiquidacao empty.
    EXPECT_EQ(liq.CodigoLiquidacao, "06");
    EXPECT_EQ(liq.CodigoLiquidacaoDescricao, "06-Liquidação Normal");
    EXPECT_EQ(liq.MotivoRejeicaoComando, std::vector<std::string>{"01"});
    EXPECT_EQ(liq.DescricaoMotivoRejeicaoComando, std::vector<std::string>{"01-Liquidação normal"});
    EXPECT_EQ(liq.SeuNumero, "SEU NUMERO 1             ");
    // In this layout, NumeroDocumento comes back trimmed to NF-123 while SeuNumero keeps its
    // padding.
    EXPECT_EQ(liq.NumeroDocumento, "NF-123");
    EXPECT_EQ(liq.Carteira(), "17");
    EXPECT_EQ(liq.NossoNumero(), "0000000123");
    EXPECT_EQ(liq.DataOcorrencia, Date(2024, 5, 20));
    EXPECT_EQ(liq.Vencimento(), Date(2024, 6, 10));
    EXPECT_EQ(liq.DataCredito, Date(2024, 5, 21));
    EXPECT_EQ(liq.ValorDocumento, Currency::FromCentavos(123456));
    EXPECT_EQ(liq.ValorDespesaCobranca, Currency::FromCentavos(250));
    EXPECT_EQ(liq.ValorOutrasDespesas, Currency::FromCentavos(30));
    EXPECT_EQ(liq.ValorIOF, Currency::FromCentavos(4));
    EXPECT_EQ(liq.ValorAbatimento, Currency::FromCentavos(5));
    EXPECT_EQ(liq.ValorDesconto, Currency::FromCentavos(6));
    EXPECT_EQ(liq.ValorRecebido, Currency::FromCentavos(123506));
    EXPECT_EQ(liq.ValorMoraJuros, Currency::FromCentavos(8));
    EXPECT_EQ(liq.ValorOutrosCreditos, Currency::FromCentavos(9));

    const TLbTitulo& entrada = b.ListadeBoletos[1];
    EXPECT_EQ(entrada.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_EQ(entrada.OcorrenciaOriginal.Descricao(), "02-Confirmação de Entrada de Título");
    EXPECT_EQ(entrada.CodigoLiquidacao, "");
    EXPECT_EQ(entrada.DescricaoMotivoRejeicaoComando,
              std::vector<std::string>{"00 - Outros Motivos"});

    const TLbTitulo& recusa = b.ListadeBoletos[2];
    EXPECT_EQ(recusa.OcorrenciaOriginal.Tipo, toRetornoComandoRecusado);
    EXPECT_EQ(recusa.DescricaoMotivoRejeicaoComando,
              std::vector<std::string>{"21-Carteira inválida"});

    const TLbTitulo& baixa = b.ListadeBoletos[3];
    EXPECT_EQ(baixa.OcorrenciaOriginal.Tipo, toRetornoBaixaAutomatica);
    EXPECT_EQ(baixa.OcorrenciaOriginal.Descricao(), "09-Baixa de Título");
    // The blank motive is stored as its two blanks. The CNAB 240 reader drops a blank pair.
    EXPECT_EQ(baixa.MotivoRejeicaoComando, std::vector<std::string>{"  "});

    // An unknown code: the fallback value and no motive (only codes 02-10 carry one).
    const TLbTitulo& outra = b.ListadeBoletos[4];
    EXPECT_EQ(outra.OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    EXPECT_TRUE(outra.MotivoRejeicaoComando.empty());
}

// A short agreement reads type 1 details: of the composite number at 063-073 the title keeps
// the digits after the agreement (portfolio 17 admits 5), the motive sits at 081-082.
TEST_F(Retorno400, ConvenioCurtoLeDetalheTipo1) {
    // The composite 12345654321 minus the 6-digit agreement leaves 54321, the five digits
    // portfolio 17 allows.
    b.Cedente.Convenio = "123456";
    std::string d(400, '0');
    d = Por(d, 1, "1");
    d = Por(d, 38, "SEU                      ");
    d = Por(d, 63, "12345654321");
    d = Por(d, 81, "05");
    d = Por(d, 107, "17");
    d = Por(d, 109, "03");
    d = Por(d, 117, "DOC       ");
    d = Por(d, 395, "000002");
    const std::string detalhe7 = Por(d, 1, "7");  // skipped by the short reader
    // The header has the short agreement and a zeroed long one. The type 7 line adds no title, so
    // the count is 1.
    Ler({Cabecalho400("123456", "0000000"), d, detalhe7, Trailer400(3)});
    ASSERT_EQ(b.ListadeBoletos.Count(), 1);
    const TLbTitulo& t = b.ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), "54321");
    EXPECT_EQ(t.SeuNumero, "SEU                      ");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando,
              std::vector<std::string>{"05-Espécie de título inválida para carteira"});

    // A motive pair that is not a number refuses the file.
    const std::string ruim = Por(d, 81, "AB");
    try {
        Ler({Cabecalho400("123456", "0000000"), ruim, Trailer400(3)});
        FAIL() << "motivo não numérico aceito";
    } catch (const EErroLb& e) {
        // Only the location part of the message is checked.
        EXPECT_NE(std::string(e.what()).find("Linha 2, posições 081-082"), std::string::npos)
            << e.what();
    }
}

TEST_F(Retorno400, LeCedenteRetornoPreencheOBeneficiario) {
    // The header overwrites the beneficiary: agency 9999 becomes 1234, and the empty agreement
    // becomes 1234567 from 150-156, also copied into CodigoCedente. Account 00123456 comes back
    // padded to 12 digits.
    b.LeCedenteRetorno = true;
    b.Cedente.Convenio.clear();
    b.Cedente.SetAgencia("9999");
    Ler({Cabecalho400(), Detalhe7({"06", "01", "0000000123", "0000000123456"}, 2), Trailer400(3)});
    const TLbCedente& c = b.Cedente;
    EXPECT_EQ(c.Convenio, "1234567");
    EXPECT_EQ(c.CodigoCedente, "1234567");
    EXPECT_EQ(c.Nome, "LUMO COMERCIO LTDA");
    EXPECT_EQ(c.Agencia(), "1234");
    EXPECT_EQ(c.AgenciaDigito, "5");
    EXPECT_EQ(c.Conta(), "000000123456");
    EXPECT_EQ(c.ContaDigito, "7");
    EXPECT_EQ(b.ListadeBoletos.Count(), 1);
}

// leitorRodou is true for the cases refused after the header was accepted; only those also check
// the nosso número size of 10.
struct CasoRecusa {
    const char* nome;
    std::vector<std::string> linhas;
    const char* mensagem;
    bool leitorRodou;
};

TEST_F(Retorno400, RecusasComMensagem) {
    const std::string detalhe = Detalhe7({"06", "01", "0000000123", "0000000123456"}, 2);
    // The agency case reports the 8-digit account from 32-39. A header cut to 394 columns and
    // right-trimmed is not recognized as CNAB 240 or 400 at all.
    const CasoRecusa casos[] = {
        {"outro banco",
         {Por(Cabecalho400(), 77, "341"), detalhe, Trailer400(3)},
         "Arquivo de retorno de banco diferente do Cedente",
         false},
        {"outra agência",
         {Cabecalho400("000000", "1234567", "4321"), detalhe, Trailer400(3)},
         "Agencia: 4321 \\ Conta: 00123456 do arquivo não correspondem aos dados do Cedente!",
         true},
        {"detalhe truncado",
         {Cabecalho400(), detalhe.substr(0, 300), Trailer400(3)},
         "Linha 2 do arquivo de retorno tem 300 caracteres; um registro de detalhe tem 400.",
         true},
        {"cabeçalho sem brancos finais",
         {std::string(AparaDireita(Cabecalho400().substr(0, 394))), detalhe, Trailer400(3)},
         "\r\nNão é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400",
         false},
    };
    for (const CasoRecusa& c : casos) {
        try {
            Ler(c.linhas);
            ADD_FAILURE() << c.nome << ": aceito";
        } catch (const EErroLb& e) {
            EXPECT_STREQ(e.what(), c.mensagem) << c.nome;
        }
        if (c.leitorRodou) {
            EXPECT_EQ(b.Banco.TamanhoMaximoNossoNum(), 10) << c.nome;
        }
    }

    // The layout's own check, for a caller that skips the frame.
    b.NomeArqRetorno = "cb1505.ret";
    // Bank 237 at 77-79, read directly through LerRetorno400. The message begins with
    // NomeArqRetorno.
    TListaRegistros linhas = {Por(Cabecalho400(), 77, "237"), detalhe, Trailer400(3)};
    try {
        b.Banco.LerRetorno400(linhas);
        FAIL() << "banco 237 aceito";
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(), "cb1505.retnão é um arquivo de retorno do Banco do Brasil");
    }
}

// A bank 001 file offered to an engine set to another bank: refused, or (when the file may
// set the beneficiary) read after switching to bank 001.
TEST_F(Retorno400, ArquivoDoBancoDoBrasilComMotorEmOutroBanco) {
    const std::vector<std::string> linhas = {
        Cabecalho400(), Detalhe7({"06", "01", "0000000123", "0000000123456"}, 2), Trailer400(3)};
    // With LeCedenteRetorno off, a file from another bank is refused and the engine keeps the bank
    // it was set to.
    b.Banco.SetTipoCobranca(cobItau);
    try {
        Ler(linhas);
        FAIL() << "arquivo do banco 001 aceito pelo banco 341";
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(), "Arquivo de retorno de banco diferente do Cedente");
    }
    EXPECT_EQ(b.Banco.TipoCobranca(), cobItau);

    // With LeCedenteRetorno on, the engine switches to bank 001 before reading, and the agreement
    // comes from the file.
    b.LeCedenteRetorno = true;
    Ler(linhas);
    EXPECT_EQ(b.Banco.TipoCobranca(), cobBancoDoBrasil);
    EXPECT_EQ(b.Cedente.Convenio, "1234567");
    ASSERT_EQ(b.ListadeBoletos.Count(), 1);
    EXPECT_EQ(b.ListadeBoletos[0].OcorrenciaOriginal.Tipo, toRetornoLiquidado);
}

}  // namespace
}  // namespace lumo
