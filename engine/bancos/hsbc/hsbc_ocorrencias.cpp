#include "engine/bancos/hsbc/hsbc_ocorrencias.h"

#include "engine/bancos/bradesco/bradesco_ocorrencias.h"

namespace lumo::hsbc {

namespace {

using ocorrencias::CodigoTexto;
using ocorrencias::CodigoTipo;

// Return codes as the bank sends them. Several codes share a value; written back, a value takes
// its first code here (06 for a liquidation, 03 for a rejection).
constexpr CodigoTipo kCodigos[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixadoViaArquivo},
    {10, toRetornoBaixadoInstAgencia},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoLiquidado},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {18, toRetornoAcertoDepositaria},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoAcertoControleParticipante},
    {22, toRetornoRecebimentoInstrucaoAlterarDados},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoEntradaRejeitaCEPIrregular},
    {27, toRetornoBaixaRejeitada},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoOutrosDadosRejeitada},
    {31, toRetornoLiquidadoPorConta},
    {32, toRetornoComandoRecusado},
    {33, toRetornoRecebimentoInstrucaoAlterarDados},
    {34, toRetornoRetiradoDeCartorio},
    {35, toRetornoDesagendamentoDebitoAutomatico},
    {38, toRetornoLiquidadoSemRegistro},
    {99, toRetornoRegistroRecusado},
};

// A value the bank never sends but that has a code of its own when written: a title paid by
// cheque is read back as a plain liquidation (code 16 above).
constexpr CodigoTipo kSoEscrita[] = {
    {16, toRetornoTituloPagoEmCheque},
};

constexpr CodigoTexto kTextos[] = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {6, "06-Liquidação normal"},
    {9, "09-Baixado Automaticamente via Arquivo"},
    {10, "10-Baixado conforme instruções da Agência"},
    {11, "11-Em Ser - Arquivo de Títulos pendentes"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Vencimento Alterado"},
    {15, "15-Liquidação em Cartório"},
    {16, "16-Titulo Pago em Cheque - Vinculado"},
    {17, "17-Liquidação após baixa ou Título não registrado"},
    {18, "18-Acerto de Depositária"},
    {19, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, "21-Acerto do Controle do Participante"},
    {22, "22-Titulo com Pagamento Cancelado"},
    {23, "23-Entrada do Título em Cartório"},
    {24, "24-Entrada rejeitada por CEP Irregular"},
    {27, "27-Baixa Rejeitada"},
    {28, "28-Débito de tarifas/custas"},
    {29, "29-Ocorrências do Sacado"},
    {30, "30-Alteração de Outros Dados Rejeitados"},
    {31, "31-Liquidação normal em Cheque/Compensação/Banco Correspondente"},
    {32, "32-Instrução Rejeitada"},
    // A title withdrawn from the notary is read as such; described as an entry it would be
    // taken for a confirmation.
    {34, "34-Retirado de Cartório"},
    {35, "35-Desagendamento do débito automático"},
    {38, "38-Liquidação de título não registrado - em dinheiro"},
};

using ocorrencias::kEscrita400;
using ocorrencias::kLeitura;
constexpr std::uint8_t kUso = kEscrita400 | kLeitura;
constexpr ocorrencias::Instrucao kInstrucoes[] = {
    {2, toRemessaBaixar, kUso},
    {4, toRemessaConcederAbatimento, kUso},
    {5, toRemessaCancelarAbatimento, kUso},
    {6, toRemessaAlterarVencimento, kUso},
    {8, toRemessaAlterarNumeroControle, kUso},
    {9, toRemessaProtestar, kUso},
    {18, toRemessaCancelarInstrucaoProtestoBaixa, kUso},
    {19, toRemessaCancelarInstrucaoProtesto, kUso},
    {31, toRemessaOutrasOcorrencias, kUso},
};

// The sent codes are consulted first; the written-only layer adds the cheque value's code.
constexpr ocorrencias::TabelaRetorno kRetorno(kCodigos, kSoEscrita, kTextos, {});
constexpr ocorrencias::TabelaInstrucoes kTabelaInstrucoes(kInstrucoes);
static_assert(kRetorno.Valida() && kTabelaInstrucoes.Valida());

}  // namespace

const ocorrencias::OcorrenciasBanco& Ocorrencias() {
    static const ocorrencias::OcorrenciasBanco kOcorrencias{
        &kRetorno, &kRetorno, &bradesco::Motivos(), &bradesco::Motivos(), &kTabelaInstrucoes};
    return kOcorrencias;
}

}  // namespace lumo::hsbc
