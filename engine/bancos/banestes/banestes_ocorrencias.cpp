/*
 * Compile-time tables for bank 021: return codes mapped to occurrence types and their texts,
 * motive lists grouped by occurrence, and remittance instruction codes. They are bundled into one
 * OcorrenciasBanco that the bank class returns. The two return tables share the code map and
 * texts, and the CNAB 240 one adds four texts. One motive table fills both motive slots of the
 * bundle, so each layout reads motives alike. static_asserts run each table's Valida at build
 * time, and DescricaoMotivo answers motive texts for the bank class.
 */
#include "engine/bancos/banestes/banestes_ocorrencias.h"

namespace lumo::banestes {

namespace {

using ocorrencias::CodigoTexto;
using ocorrencias::CodigoTipo;
using ocorrencias::GrupoMotivos;

// Codes and texts are the bank's own, spelling included.

constexpr CodigoTipo kCodigos[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {9, toRetornoBaixado},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoSegundaViaInstrumentoProtesto},
    {22, toRetornoSegundaViaInstrumentoProtestoCartorio},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoDadosAlterados},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoDadosRejeitados},
    {40, toRetornoAlteracaoSeuNumero},
    {42, toRetornoRecebimentoInstrucaoAlterarDados},
    {43, toRetornoAlterarSacadorAvalista},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
    {98, toRetornoProtestado},
    {99, toRetornoRemessaRejeitada},
};
// One text per code of kCodigos, each starting with its own two-digit code.
constexpr CodigoTexto kTextos[] = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {4, "04-Transferência de Carteira - Entrada"},
    {5, "05-Transferencia Carteira - Baixa"},
    {6, "06-Liquidação"},
    {7, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, "09-Baixa"},
    {11, "11-Título em Carteira(Em Ser)"},
    {12, "12-Confirmação do Recebimento de Instruções de Abatimento"},
    {13, "13-Confirmação do Recebimento de Instrução de Cancelamento de Abatimento"},
    {14, "14-Confirmação do Recebimento de Instrução de Alteração de Vencimento"},
    {17, "17-Liquidação após Baixa ou Liquidação de Título não Registrado"},
    {19, "19-Confirmação de Recebimento de Instrução de Protesto"},
    {20, "20-Confirmação de Recebimento de Instrução de Sustação/Cancelamento de Protesto"},
    {21, "21-Solicitação de Segunda Via de Instrumento de Protesto"},
    {22, "22-Segunda Via de Instrumento de Protesto Emitida pelo Cartório"},
    {23, "23-Remessa a Cartório"},
    {24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, "25-Protestado e Baixado"},
    {26, "26-Instrução Rejeitada"},
    {27, "27-Confirmação do Pedido de Alteração Outros Dados"},
    {28, "28-Débito de Tarifas/Custas"},
    {30, "30-Alteração de Outros Dados Rejeitada"},
    {40, "40-Confirmação da Alteração do Número do Título Dado pelo Cedente"},
    {42, "42-Confirmação da Alteração dos Dados do Sacado"},
    {43, "43-Confirmação da Alteração dos Dados do Sacador Avalista"},
    {51, "51-Título DDA Reconhecido pelo Sacado"},
    {52, "52-Título DDA Não Reconhecido pelo Sacado"},
    {53, "53-Título DDA Recusado pela CIP"},
    {98, "98-Instrução de Protesto Processada"},
    {99, "99-Remessa Rejeitada"},
};

// Descriptions only the CNAB 240 table holds.
constexpr CodigoTexto kTextos240[] = {
    {29, "29-Ocorrência do Sacado"},
    {33, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {35, "35-Confirmação do Cancelamento do Débito Automático Agendado"},
};

// The two tables differ only by kTextos240, whose codes kCodigos never maps to a type.
constexpr ocorrencias::TabelaRetorno kRetorno400({}, kCodigos, {}, kTextos);
constexpr ocorrencias::TabelaRetorno kRetorno240({}, kCodigos, kTextos240, kTextos);

// Motive texts carry no code.
constexpr CodigoTexto kMotivosBaixa[] = {
    {9, "COMANDADA BANCO"},           {10, "COMANDADA CLIENTE ARQUIVO"},
    {11, "COMANDADA CLIENTE ONLINE"}, {12, "DECURSO PRAZO CLIENTE"},
    {13, "DECURSO PRAZO BANCO"},      {14, "PROTESTADO"},
    {15, "TITULO EXCLUIDO"},
};
// Rejection motives numbered 1 to 68 with no gaps.
constexpr CodigoTexto kMotivosRejeicao[] = {
    {1, "CODIGO DO BANCO INVALIDO"},
    {2, "CODIGO DO REGISTRO DETALHE INVALIDO"},
    {3, "CODIGO DE SEGMENTO INVALIDO"},
    {4, "CODIGO DE MOVIMENTO NÃO PERMITIDO PARA CARTEIRA"},
    {5, "CODIGO DE MOVIMENTO INVALIDO"},
    {6, "TIPO/NUMERO DE INCRIÇÃO DO CEDENTE INVALIDO"},
    {7, "AGENCIA/CONTA/DV INVALIDO"},
    {8, "NOSSO NUMERO INVALIDO"},
    {9, "NOSSO NUMERO DUPLICADO"},
    {10, "CARTEIRA INVALIDA"},
    {11, "FORMA DE CADASTRAMENTO DE TITULO INVALIDA"},
    {12, "TIPO DE DOCUMENTO INVALIDO"},
    {13, "IDENTIFICAÇÃO DA EMISSAO DE BOLETA INVALIDA"},
    {14, "IDENTIFICAÇÃO DA DISTRIBUIÇAO DA BOLETA INVALIDA"},
    {15, "CARACTERISTICAS DA COBRANÇA INCOMPATIVEIS"},
    {16, "DATA DE VENCIMENTO INVALIDA"},
    {17, "DATA DE VENCIMENTO ANTERIOR A DATA DE EMISSAO"},
    {18, "VENCIMENTO FORA DO PRAZO DE OPERAÇÃO"},
    {19, "TITULOS A CARGO DE BANCOS CORRESPODENTES COM VENCIMENTO INFERIOR A XX DIAS"},
    {20, "VALOR DO TITULO INVALIDO"},
    {21, "ESPECIE DO TITULO INVALIDO"},
    {22, "ESPECIE DO TITULO NAO PERMITIDO PARA A CARTEIRA"},
    {23, "ACEITE INVALIDO"},
    {24, "DATA DA EMISSÃO INVALIDA"},
    {25, "DATA DA EMISSÃO POSTERIOR A DATA DE ENTRADA"},
    {26, "CODIGO DE JUROS E MORA INVALIDO"},
    {27, "VALOR/TAXA JUROS INVALIDO"},
    {28, "CODIGO DO DESCONTO INVALIDO"},
    {29, "VALOR DO DESCONTO MAIOR OU IGUAL VALOR DO TITULO"},
    {30, "DESCONTO A CONCEDER NAO CONFERE"},
    {31, "CONCESSÃO DE DESCONTO - JA EXISTE DESCONTO ANTERIOR"},
    {32, "VALOR DO IOF INVALIDO"},
    {33, "VALOR DO ABATIMENTO INVALIDO"},
    {34, "VALOR DO ABATIMENTO MAIOR OU IGUAL AO TITULO"},
    {35, "VALOR A CONCEDER NAO CONFERE"},
    {36, "CONCESSÃO DE ABATIMENTO - JA EXISTE ABATIMENTO ANTERIOR"},
    {37, "CODIGO PARA PROTESTO INVALIDO"},
    {38, "PRAZO PARA PROTESTO INVALIDO"},
    {39, "PEDIDO DE PROTESTO NAO PERMITIDO PARA O TITULO"},
    {40, "TITULO COM ORDEM DE PROTESTO EMITIDA"},
    {41, "PEDIDO CANCELAMENTO/SUSTAÇÃO PARA TITULO SEM INSTRUÇÃO DE PROTESTO"},
    {42, "CODIGO PARA BAIXA/DEVOLUÇÃO INVALIDO"},
    {43, "PRAZO PARA BAIXA/DEVOLUÇÃO INVALIDO"},
    {44, "CODIGO DA MOEDA INVALIDO"},
    {45, "NOME DO SACADO NAO INFORMADO"},
    {46, "TIPO/NUMERO DE INSCRIÇÃO DO SACADO INVALIDO"},
    {47, "ENDEREÇO DO SACADO NÃO INFORMADO"},
    {48, "CEP INVALIDO"},
    {49, "CEP SEM PRAÇA DE COBRANÇA (NAO LOCALIZADO)"},
    {50, "CEP REFERENTE A UM BANCO CORRESPODENTE"},
    {51, "CEP INCOMPATIVEL COM A UNIDADE DA FEDERAÇÃO"},
    {52, "UNIDADE DA FEDERAÇÃO INVALIDA"},
    {53, "TIPO/NUMERO INSCRIÇÃO DO SACADOR/AVALISTA INVALIDO"},
    {54, "SACADOR AVALISTA NAO INFORMADO"},
    {55, "NOSSO NUMERO NO BANCO CORRESPODENTE NAO INFORMADO"},
    {56, "CODIGO DO BANCO CORRESPODENTE NAO INFORMADO"},
    {57, "CODIGO DA MULTA INVALIDO"},
    {58, "DATA DA MULTA INVALIDA"},
    {59, "VALOR PERCENTUAL DA MULTA INVALIDA"},
    {60, "MOVIMENTO PARA TITULO NAO CADASTRADO"},
    {61, "ALTERAÇÃO DA AGÊNCIA COBRADORA DV INVALIDO"},
    {62, "TIPO IMPRESSÃO INVALIDA"},
    {63, "ENTRADA TITULO JA CADASTRADO"},
    {64, "NUMERO LINHA INVALIDO"},
    {65, "CODIGO BANCO PARA DEBITO INVALIDO"},
    {66, "AGENCIA / CC /DV PARA DEBITO INVALIDO"},
    {67, "DADOS PARA DEBITO INCOMPATIVEL COM A IDENTIFICACAO DA EMISSAO DO BOLETO"},
    {68, "DEBITO AUTOMATICO AGENDADO"},
};
// Liquidation motives 1 to 8; a code outside the list gets the generic text described in the
// header.
constexpr CodigoTexto kMotivosLiquidacao[] = {
    {1, "POR SALDO"},
    {2, "POR CONTA"},
    {3, "NO PROPRIO BANCO"},
    {4, "COMPENSAÇÃO ELETRONICA"},
    {5, "COMPENSAÇÃO CONVENCIONAL"},
    {6, "POR MEIO ELETRÔNICO"},
    {7, "DEPOIS DE FERIADO LOCAL"},
    {8, "EM CARTÓRIO"},
};
// Fee motives 1 to 20, looked up for kTarifas' occurrence type.
constexpr CodigoTexto kMotivosTarifas[] = {
    {1, "TARIFAS DE EXTRATO DE POSIÇÃO"},
    {2, "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"},
    {3, "TARIFA DE SUSTAÇÃO"},
    {4, "TARIFA DE PROTESTO"},
    {5, "TARIFA DE OUTRAS INSTRUÇOES"},
    {6, "TARIFA DE OUTRAS OCORRENCIAS"},
    {7, "TARIFA DE ENVIO DE DUPLICATA AO SACADO"},
    {8, "CUSTAS DE PROTESTO"},
    {9, "CUSTAS DE SUSTAÇÃO DE PROTESTO"},
    {10, "CUSTAS DE CARTÓRIO DISTRIBUIDOR"},
    {11, "CUSTAS DE EDITAL"},
    {12, "TARIFA SOBRE DEVOLUCAO E TITULO VENCIDO"},
    {13, "TARIFA SOBRE REGISTRO COBRADO NA BAIXA"},
    {14, "TARIFA SOBRE REAPRESENTAÇÃO AUTOMATICA"},
    {15, "TARIFA SOBRE RATEIO DE CRÉDITO"},
    {16, "TARIFA SOBRE INFORMAÇÃO VIA FAX"},
    {17, "TARIFA SOBRE PRORROGAÇÃO DE VENCIMENTO"},
    {18, "TARIFA SOBRE ALTERAÇÃO DE ABATIMENTO/DESCONTO"},
    {19, "TARIFA SOBRE ARQUIVO MENSAL"},
    {20, "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"},
};

constexpr TLbTipoOcorrencia kBaixa[] = {toRetornoBaixado};
// Both types share the rejection list; only toRetornoRegistroRecusado is reached from kCodigos
// (code 3).
constexpr TLbTipoOcorrencia kRejeicao[] = {toRetornoEntradaRejeitadaCarne,
                                           toRetornoRegistroRecusado};
constexpr TLbTipoOcorrencia kLiquidacao[] = {toRetornoLiquidado};
constexpr TLbTipoOcorrencia kTarifas[] = {toRetornoTarifaOcorrencias};
// Only these four occurrence types have a motive list; any other has no group, and DescricaoMotivo
// returns an empty text for it.
constexpr GrupoMotivos kGrupos[] = {
    {kBaixa, kMotivosBaixa},
    {kRejeicao, kMotivosRejeicao},
    {kLiquidacao, kMotivosLiquidacao},
    {kTarifas, kMotivosTarifas},
};
// One instance serves both motive slots of kOcorrencias.
constexpr ocorrencias::TabelaMotivos kMotivos(kGrupos);

// Remittance codes by occurrence type, each marked kEscrita400.
constexpr ocorrencias::Instrucao kInstrucoes[] = {
    {2, toRemessaBaixar, ocorrencias::kEscrita400},
    {4, toRemessaConcederAbatimento, ocorrencias::kEscrita400},
    {5, toRemessaCancelarAbatimento, ocorrencias::kEscrita400},
    {6, toRemessaAlterarVencimento, ocorrencias::kEscrita400},
    {8, toRemessaAlterarNumeroControle, ocorrencias::kEscrita400},
    {9, toRemessaProtestar, ocorrencias::kEscrita400},
    {18, toRemessaCancelarInstrucaoProtesto, ocorrencias::kEscrita400},
    {20, toRemessaCancelarInstrucaoProtestoBaixa, ocorrencias::kEscrita400},
    {31, toRemessaOutrasOcorrencias, ocorrencias::kEscrita400},
};
constexpr ocorrencias::TabelaInstrucoes kTabelaInstrucoes(kInstrucoes);

// A table that Valida rejects stops the build instead of failing at run time.
static_assert(kRetorno400.Valida() && kRetorno240.Valida());
static_assert(kMotivos.Valida() && kTabelaInstrucoes.Valida());

// Order: CNAB 400 return, CNAB 240 return, the motive table twice, then the instructions.
constexpr ocorrencias::OcorrenciasBanco kOcorrencias{&kRetorno400, &kRetorno240, &kMotivos,
                                                     &kMotivos, &kTabelaInstrucoes};

}  // namespace

// A reference to a constant that lasts the whole program.
const ocorrencias::OcorrenciasBanco& Ocorrencias() {
    return kOcorrencias;
}

std::string DescricaoMotivo(TLbTipoOcorrencia tipo, int codigo) {
    // Example: toRetornoLiquidado with code 3 gives "NO PROPRIO BANCO".
    // toRetornoRegistroConfirmado has no group, so any code gives an empty text.
    if (kMotivos.Grupo(tipo) == nullptr) return {};
    return kMotivos.Descricao(tipo, codigo).str();
}

}  // namespace lumo::banestes
