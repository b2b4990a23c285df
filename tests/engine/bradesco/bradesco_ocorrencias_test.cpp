// Occurrence and motive tables of bank 237, through the bank class as the application reads
// them.

#include <gtest/gtest.h>

#include "bradesco_fixture.h"

namespace lumo::teste {
namespace {

// Each test switches LayoutRemessa on the 237 boleto, and the same code or type gives different
// results under the two layouts.
class OcorrenciasBradesco : public MotorBradesco {};

// One row: the layout set before reading, the numeric return code, the type expected from it, and
// the code and description that type converts back to.
struct CasoRetorno {
    TLbLayoutRemessa layout;
    int codigo;
    TLbTipoOcorrencia tipo;
    const char* codigoDeVolta;
    const char* descricao;
};

// Layout-only codes, common codes, a code only the other layout knows and an unknown code.
TEST_F(OcorrenciasBradesco, CodigosDeRetornoNosDoisSentidosPorLayout) {
    // Codes 10 and 48 are known under only one layout and fall to toRetornoOutrasOcorrencias under
    // the other, as does 99 under 400. That type converts back to "02" and "02-Entrada
    // Confirmada", so such a code does not come back as itself.
    const CasoRetorno casos[] = {
        {c400, 2, toRetornoRegistroConfirmado, "02", "02-Entrada Confirmada"},
        {c240, 3, toRetornoRegistroRecusado, "03", "03-Entrada Rejeitada"},
        {c400, 6, toRetornoLiquidado, "06", "06-Liquidação Normal"},
        {c400, 10, toRetornoBaixadoInstAgencia, "10", "10-Baixado Conforme Instruções da Agência"},
        {c240, 10, toRetornoOutrasOcorrencias, "02", "02-Entrada Confirmada"},
        {c400, 25, toRetornoProtestoImediatoFalencia, "25",
         "25-Confirmação Recebimento Instrução de Protesto Falimentar"},
        {c240, 47, toRetornoProtestoImediatoFalencia, "47",
         "47-Instrução para Protesto para Fins Falimentares Confirmada"},
        {c240, 48, toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca, "48",
         "48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança"},
        {c400, 48, toRetornoOutrasOcorrencias, "02", "02-Entrada Confirmada"},
        {c400, 74, toRetornoConfirmacaoPedidoExclNegativacao, "74",
         "74-Confirmação Pedido de Exclusão de Negatativação"},
        {c240, 54, toRetornoBaixaTituloNegativadoSemProtesto, "54",
         "54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto"},
        {c240, 73, toRetornoConfirmacaoRecebPedidoNegativacao, "73",
         "73-Confirmação Recebimento Pedido de Negativação"},
        {c400, 99, toRetornoOutrasOcorrencias, "02", "02-Entrada Confirmada"},
    };
    TLbBanco& banco = b.Banco;
    for (const CasoRetorno& c : casos) {
        // Labels each failure with the row's code and layout.
        SCOPED_TRACE(std::to_string(c.codigo) + (c.layout == c400 ? " / 400" : " / 240"));
        // Set before every lookup, because the conversion reads the boleto's current layout.
        b.LayoutRemessa = c.layout;
        const TLbTipoOcorrencia tipo = banco.CodOcorrenciaToTipo(c.codigo);
        EXPECT_EQ(tipo, c.tipo);
        EXPECT_EQ(banco.TipoOCorrenciaToCod(tipo), c.codigoDeVolta);
        EXPECT_EQ(banco.TipoOcorrenciaToDescricao(tipo), c.descricao);
    }
}

// A value known to one layout only takes the fallback code under the other.
TEST_F(OcorrenciasBradesco, ValorDeUmLayoutLidoSobOutro) {
    // A type known only to 240 gives the fallback "02" under 400. ProtestoImediatoFalencia gives
    // 47 under 240 and 25 under 400.
    const TLbTipoOcorrencia v = toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca;
    b.LayoutRemessa = c400;
    EXPECT_EQ(b.Banco.TipoOCorrenciaToCod(v), "02");
    EXPECT_EQ(b.Banco.TipoOcorrenciaToDescricao(v), "02-Entrada Confirmada");
    b.LayoutRemessa = c240;
    EXPECT_EQ(b.Banco.TipoOCorrenciaToCod(toRetornoProtestoImediatoFalencia), "47");
    b.LayoutRemessa = c400;
    EXPECT_EQ(b.Banco.TipoOCorrenciaToCod(toRetornoProtestoImediatoFalencia), "25");
}

TEST_F(OcorrenciasBradesco, MotivosPorOcorrencia) {
    struct Caso {
        TLbTipoOcorrencia tipo;
        int motivo;
        const char* texto;
    };
    // Motive texts are looked up per occurrence type. A motive missing from a type's table becomes
    // the two-digit code plus " - Outros Motivos", so 1 gives "01 - Outros Motivos". Known texts
    // vary in form: some start with the code and a dash, one with "=", and some carry no code at
    // all.
    const Caso casos[] = {
        {toRetornoLiquidado, 0, "00-Titulo pago com dinheiro"},
        {toRetornoLiquidado, 42, "42-Rateio nao efetuado"},
        {toRetornoRegistroRecusado, 0, "00 - Outros Motivos"},
        {toRetornoRegistroRecusado, 7, "Agencia\\Conta\\Digito invalido"},
        {toRetornoRegistroRecusado, 75,
         "Debito nao agendado - Tipo de numero de inscricao de debitado invalido"},
        {toRetornoRegistroConfirmado, 0, "00-Ocorrencia aceita"},
        {toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},
        {toRetornoBaixaRejeitada, 77,
         "77-Transferencia para desconto nao permitido para a carteira"},
        {toRetornoComandoRecusado, 94, "94-Título Penhorado – Instrução Não Liberada pela Agência"},
        {toRetornoDebitoTarifas, 110, "110-Tarifa reg/pagto Bradesco Expresso"},
        {toRetornoDebitoTarifas, 1, "01 - Outros Motivos"},
        {toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
        {toRetornoEntradaRejeitaCEPIrregular, 48, "48-CEP invalido"},
        {toRetornoTituloEmSer, 5, "05 - Outros Motivos"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(b.Banco.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto)
            << c.tipo << " / " << c.motivo;
}

TEST_F(OcorrenciasBradesco, InstrucoesDeRemessaLidasDeVolta) {
    // Remittance codes read back as instruction types. Code 31 gives toRemessaOutrasOcorrencias,
    // and 70 gives toRemessaRegistrar, the same type as code 1.
    const std::pair<int, TLbTipoOcorrencia> casos[] = {
        {1, toRemessaRegistrar},
        {2, toRemessaBaixar},
        {3, toRemessaProtestoFinsFalimentares},
        {19, toRemessaCancelarInstrucaoProtesto},
        {22, toRemessaTransfCessaoCreditoIDProd10},
        {31, toRemessaOutrasOcorrencias},
        {69, toRemessaCancelarRateioCredito},
        {70, toRemessaRegistrar},
    };
    for (const auto& [codigo, tipo] : casos)
        EXPECT_EQ(b.Banco.CodOcorrenciaToTipoRemessa(codigo), tipo) << codigo;
}

}  // namespace
}  // namespace lumo::teste
