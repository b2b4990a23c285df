/*
 * Holds this bank's occurrence tables for both return layouts: code-to-type and code-to-text pairs
 * for CNAB 400 and CNAB 240, motive groups shared by both, and remittance instruction codes whose
 * flags say which writer or reader uses each. The arrays are wrapped in TabelaRetorno,
 * TabelaMotivos and TabelaInstrucoes, each passed through Valida in a static_assert, and gathered
 * into one OcorrenciasBanco that Ocorrencias() returns. Everything is constexpr, so nothing here
 * changes at run time.
 */
#include "engine/bancos/caixasicob/sicob_ocorrencias.h"

namespace lumo::sicob {

namespace {

using ocorrencias::CodigoTexto;
using ocorrencias::CodigoTipo;
using ocorrencias::GrupoMotivos;

// Each layout has its own table; a code outside it is no occurrence (toTipoOcorrenciaNenhum,
// no code back, no text).
constexpr CodigoTipo kCodigos400[] = {
    {1, toRetornoRegistroConfirmado},
    {2, toRetornoBaixado},
    {3, toRetornoAbatimentoConcedido},
    {4, toRetornoAbatimentoCancelado},
    {5, toRetornoVencimentoAlterado},
    {6, toRetornoAlteracaoUsoCedente},
    {7, toRetornoPrazoProtestoAlterado},
    {8, toRetornoPrazoDevolucaoAlterado},
    {9, toRetornoDadosAlterados},
    {10, toRetornoAlteracaoReemissaoBloquetoConfirmada},
    {11, toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada},
    {12, toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada},
    {20, toRetornoTituloEmSer},
    {21, toRetornoLiquidado},
    {22, toRetornoLiquidadoEmCartorio},
    {23, toRetornoBaixadoPorDevolucao},
    {24, toRetornoBaixadoFrancoPagamento},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoEncaminhadoACartorio},
    {27, toRetornoProtestoSustado},
    {28, toRetornoEstornoProtesto},
    {29, toRetornoProtestoOuSustacaoEstornado},
    {30, toRetornoRecebimentoInstrucaoAlterarDados},
    {31, toRetornoTarifaDeManutencaoDeTitulosVencidos},
    {32, toRetornoOutrasTarifasAlteracao},
    {33, toRetornoEstornoBaixaLiquidacao},
    {34, toRetornoTransferenciaCarteiraEntrada},
    {35, toRetornoTransferenciaCarteiraBaixa},
    {99, toRetornoRegistroRecusado},
};

// These are the same 29 codes as kCodigos400, and each text starts with its two-digit code. Codes
// 13 to 19 and 36 to 98 have no entry, so they get no text.
constexpr CodigoTexto kTextos400[] = {
    {1, "01-Entrada Confirmada"},
    {2, "02-Baixa Confirmada"},
    {3, "03-Abatimento Concedido"},
    {4, "04-Abatimento Cancelado"},
    {5, "05-Vencimento Alterado"},
    {6, "06-Uso da Empresa Alterado"},
    {7, "07-Prazo de Protesto Alterado"},
    {8, "08-Prazo de Devolução Alterado"},
    {9, "09-Alteração Confirmada"},
    {10, "10-Alteração com Reemissão de Bloqueto Confirmada"},
    {11, "11-Alteração da Opção de Protesto para Devolução"},
    {12, "12-Alteração da Opção de Devolução para Protesto"},
    {20, "20-Em Ser"},
    {21, "21-Liquidação"},
    {22, "22-Liquidação em Cartório"},
    {23, "23-Baixa por Devolução"},
    {24, "24-Baixa por Franco Pagamento"},
    {25, "25-Baixa por Protesto"},
    {26, "26-Título Enviado para Cartório"},
    {27, "27-Sustação de Protesto"},
    {28, "28-Estorno de Protesto"},
    {29, "29-Estorno de Sustação de Protesto"},
    {30, "30-Alteração de Título"},
    {31, "31-Tarifa sobre Título Vencido"},
    {32, "32-Outras Tarifas de Alteração"},
    {33, "33-Estorno de Baixa / Liquidação"},
    {34, "34-Transferência de Carteira/Entrada"},
    {35, "35-Transferência de Carteira/Baixa"},
    {99, "99-Rejeição do Título"},
};

// The same number means different things in each layout: 2 is a confirmed entry here but a
// write-off in CNAB 400, and 9 is a write-off here but a data change there.
constexpr CodigoTipo kCodigos240[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixado},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoOutrosDadosRejeitada},
    {36, toRetornoConfirmacaoEmailSMS},
    {37, toRetornoEmailSMSRejeitado},
    {43, toRetornoEstornoProtesto},
    {44, toRetornoEstornoBaixaLiquidacao},
    {45, toRetornoRecebimentoInstrucaoAlterarDados},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
};

// These are the same 27 codes as kCodigos240, each repeated at the start of its text.
constexpr CodigoTexto kTextos240[] = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {4, "04-Transferência de Carteira/Entrada"},
    {5, "05-Transferência de Carteira/Baixa"},
    {6, "06-Liquidação"},
    {9, "09-Baixa"},
    {12, "12-Confirmação Recebimento Instrução de Abatimento"},
    {13, "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
    {17, "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23-Remessa a Cartório"},
    {24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, "25-Protestado e Baixado"},
    {26, "26-Instrução Rejeitada"},
    {27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, "28-Débito de Tarifas/Custas"},
    {30, "30-Alteração de Dados Rejeitada"},
    {36, "36-Confirmação de envio de e-mail/SMS"},
    {37, "37-Envio de e-mail/SMS rejeitado"},
    {43, "43-Estorno de Protesto/Sustação"},
    {44, "44-Estorno de Baixa/Liquidação"},
    {45, "45-Alteração de Dados"},
    {51, "51-Título DDA reconhecido pelo sacado"},
    {52, "52-Título DDA não reconhecido pelo sacado"},
    {53, "53-Título DDA recusado pela CIP"},
};

// Motives: the same groups in both layouts.
constexpr TLbTipoOcorrencia kOcorrRecusa[] = {
    toRetornoAlteracaoOutrosDadosRejeitada, toRetornoInstrucaoRejeitada,
    toRetornoRegistroConfirmado, toRetornoRegistroRecusado};
// Used when the occurrence's type is in kOcorrRecusa. That list includes
// toRetornoRegistroConfirmado, so a confirmed entry (400 code 1, 240 code 2) also takes its
// motives from here. Unlisted codes such as 17 to 19 have no text, and entry 60 holds CR-LF breaks
// inside its text.
constexpr CodigoTexto kMotivosRecusa[] = {
    {1, "01-Código do banco inválido"},
    {2, "02-Código do registro inválido."},
    {3, "03-Código do segmento inválido."},
    {4, "04-Transferência de Carteira/Entrada."},
    {5, "05-Código de movimento inválido."},
    {6, "06-Tipo/número de inscrição do cedente inválido."},
    {7, "07-Agência/Conta/DV inválido."},
    {8, "08-Nosso número inválido."},
    {9, "09-Nosso número duplicado."},
    {10, "10-Carteira inválida."},
    {11, "11-Forma de cadastramento do título inválido."},
    {12, "12-Tipo de documento inválido."},
    {13, "13-Identificação da emissão do bloqueto inválida."},
    {14, "14-Identificação da distribuição do bloqueto inválida."},
    {15, "15-Características da cobrança incompatíveis."},
    {16, "16-Data de vencimento inválida."},
    {20, "20-Valor do título inválido."},
    {21, "21-Espécie do título inválida."},
    {23, "23-Aceite inválido."},
    {24, "24-Data da emissão inválida."},
    {26, "26-Código de juros de mora inválido."},
    {27, "27-Valor/Taxa de juros de mora inválido."},
    {28, "28-Código do desconto inválido."},
    {29, "29-Valor do desconto maior ou igual ao valor do título."},
    {30, "30-Desconto a conceder não confere."},
    {32, "32-Valor do IOF inválido."},
    {33, "33-Valor do abatimento inválido."},
    {37, "37-Código para protesto inválido."},
    {38, "38-Prazo para protesto inválido."},
    {40, "40-Título com ordem de protesto emitida."},
    {42, "42-Código para baixa/devolução inválido."},
    {43, "43-Prazo para baixa/devolução inválido."},
    {44, "44-Código da moeda inválido."},
    {45, "45-Nome do sacado não informado."},
    {46, "46-Tipo/número de inscrição do sacado inválido."},
    {47, "47-Endereço do sacado não informado."},
    {48, "48-CEP inválido."},
    {49, "49-CEP sem praça de cobrança (não localizado)."},
    {52, "52-Unidade da federação inválida."},
    {53, "53-Tipo/número de inscrição do sacador/avalista inválido."},
    {57, "57-Código da multa inválido."},
    {58, "58-Data da multa inválida."},
    {59, "59-Valor/Percentual da multa inválido."},
    {60,
     "60-Movimento para título não cadastrado. Erro genérico para as situações:\r\n“Cedente não "
     "cadastrado” ou\r\n“Agência Cedente não cadastrada ou desativada”."},
    {61, "61-Agência cobradora inválida."},
    {62, "62-Tipo de impressão inválido."},
    {63, "63-Entrada para título já cadastrado."},
    {68, "68-Movimentação inválida para o título."},
    {69, "69-Alteração de dados inválida."},
    {70, "70-Apelido do cliente não cadastrado."},
    {71, "71-Erro na composição do arquivo."},
    {72, "72-Lote de serviço inválido."},
    {73, "73-Código do cedente inválido."},
    {74, "74-Cedente não pertence a cobrança eletrônica/apelido não confere com cedente."},
    {75, "75-Nome da empresa inválido."},
    {76, "76-Nome do banco inválido."},
    {77, "77-Código da remessa inválido"},
    {78, "78-Data/Hora de geração do arquivo inválida."},
    {79, "79-Número seqüencial do arquivo inválido."},
    {80, "80-Número da versão do Layout do arquivo/lote inválido."},
    {81, "81-Literal ‘REMESSA-TESTE’ válida somente para fase de testes."},
    {82, "82-Literal ‘REMESSA-TESTE’ obrigatório para fase de testes."},
    {83, "83-Tipo/número de inscrição da empresa inválido."},
    {84, "84-Tipo de operação inválido."},
    {85, "85-Tipo de serviço inválido."},
    {86, "86-Forma de lançamento inválido."},
    {87, "87-Número da remessa inválido."},
    {88, "88-Número da remessa menor/igual que da remessa anterior."},
    {89, "89-Lote de serviço divergente."},
    {90, "90-Número seqüencial do registro inválido."},
    {91, "91-Erro na seqüência de segmento do registro detalhe."},
    {92, "92-Código de movimento divergente entre grupo de segmentos."},
    {93, "93-Quantidade de registros no lote inválido."},
    {94, "94-Quantidade de registros no lote divergente."},
    {95, "95-Quantidade de lotes do arquivo inválido."},
    {96, "96-Quantidade de lotes no arquivo divergente."},
    {97, "97-Quantidade de registros no arquivo inválido."},
    {98, "98-Quantidade de registros no arquivo divergente."},
};

// These types come from 400 code 2 or 240 code 9 (write-off), 400 code 21 or 240 code 6
// (liquidation), and 240 code 17.
constexpr TLbTipoOcorrencia kOcorrLiquidacao[] = {toRetornoBaixado, toRetornoLiquidado,
                                                  toRetornoLiquidadoAposBaixaOuNaoRegistro};
// Only codes 2 to 10 are listed, so a motive 1 under these types has no text.
constexpr CodigoTexto kMotivosLiquidacao[] = {
    {2, "02-Casas Lotéricas."},
    {3, "03-Liquidação no próprio Banco."},
    {4, "04-Compensação Eletrônica."},
    {5, "05-Compensação Convencional."},
    {6, "06-Outros Canais."},
    {7, "07-Correspondente Não Bancário."},
    {8, "08-Em Cartório."},
    {9, "09-Comandada Banco."},
    {10, "10-Comandada Cliente Arquivo."},
};

// Only kCodigos240 maps a code to this type: 28.
constexpr TLbTipoOcorrencia kOcorrTarifas[] = {toRetornoDebitoTarifas};
// Motives 1 to 11.
constexpr CodigoTexto kMotivosTarifas[] = {
    {1, "01-Tarifa de Extrato de Posição"},
    {2, "02-Tarifa de Manutenção de Título Vencido"},
    {3, "03-Tarifa de Sustação"},
    {4, "04-Tarifa de Protesto"},
    {5, "05-Tarifa de Outras Instruções"},
    {6, "06-Tarifa de Outras Ocorrências"},
    {7, "07-Tarifa de Envio de Duplicata ao Sacado"},
    {8, "08-Custas de Protesto"},
    {9, "09-Custas de Sustação de Protesto"},
    {10, "10-Custas de Cartório Distribuidor"},
    {11, "11-Custas de Edital"},
};

// No type sits in two groups, so each occurrence picks exactly one table. The same motive code
// reads differently by group: 02 is an invalid record code under refusal, a lottery-outlet payment
// under liquidation, and an overdue-title fee under fees.
constexpr GrupoMotivos kGrupos[] = {
    {kOcorrRecusa, kMotivosRecusa},
    {kOcorrLiquidacao, kMotivosLiquidacao},
    {kOcorrTarifas, kMotivosTarifas},
};

// Remittance instruction codes: the two writers number some instructions differently; the
// CNAB 400 codes are the ones read back.
using ocorrencias::kEmTudo;
using ocorrencias::kEscrita240;
using ocorrencias::kEscrita400;
using ocorrencias::kLeitura;
// A code may appear twice with disjoint flags: 7 means AlterarControleParticipante for the 400
// writer and for reading, but ConcederDesconto for the 240 writer, so reading 7 gives the 400
// meaning. A type may appear twice too: DispensarJuros goes out as 11 in 400 and 31 in 240, and
// CancelarDesconto as 32 and 8. Both code-10 types carry kEscrita400, but only
// CancelarInstrucaoProtestoBaixa has kLeitura, so reading 10 yields it. Codes 2, 4, 5, 6 and 9
// mean the same everywhere.
constexpr ocorrencias::Instrucao kInstrucoes[] = {
    {2, toRemessaBaixar, kEmTudo},
    {4, toRemessaConcederAbatimento, kEmTudo},
    {5, toRemessaCancelarAbatimento, kEmTudo},
    {6, toRemessaAlterarVencimento, kEmTudo},
    {7, toRemessaAlterarControleParticipante, kEscrita400 | kLeitura},
    {7, toRemessaConcederDesconto, kEscrita240},
    {8, toRemessaAlterarNumeroControle, kEscrita400 | kLeitura},
    {8, toRemessaCancelarDesconto, kEscrita240},
    {9, toRemessaProtestar, kEmTudo},
    {10, toRemessaCancelarInstrucaoProtestoBaixa, kEscrita400 | kLeitura},
    {10, toRemessaCancelarInstrucaoProtesto, kEscrita400 | kEscrita240},
    {11, toRemessaDispensarJuros, kEscrita400 | kLeitura},
    {12, toRemessaAlterarNomeEnderecoSacado, kEscrita400 | kLeitura},
    {31, toRemessaOutrasOcorrencias, kEscrita400 | kLeitura},
    {31, toRemessaDispensarJuros, kEscrita240},
    {32, toRemessaCancelarDesconto, kEscrita400 | kLeitura},
};

// Default code 0 is in neither table: the bank class turns it into "no code".
constexpr ocorrencias::TabelaRetorno kRetorno400(kCodigos400, {}, kTextos400, {},
                                                 toTipoOcorrenciaNenhum, 0);
// Built like kRetorno400 but from the CNAB 240 arrays, with the same fallback type and code.
constexpr ocorrencias::TabelaRetorno kRetorno240(kCodigos240, {}, kTextos240, {},
                                                 toTipoOcorrenciaNenhum, 0);
// One motive table serves both layouts, and kOcorrencias points to it twice.
constexpr ocorrencias::TabelaMotivos kMotivos(kGrupos);
// Wraps kInstrucoes, whose flags keep apart the CNAB 400 writer, the CNAB 240 writer and reading.
constexpr ocorrencias::TabelaInstrucoes kTabelaInstrucoes(kInstrucoes);

// Valida runs at compile time. A table it rejects stops the build, so any edited array must still
// pass it.
static_assert(kRetorno400.Valida() && kRetorno240.Valida());
static_assert(kMotivos.Valida() && kTabelaInstrucoes.Valida());

// Order: the CNAB 400 return table, the CNAB 240 one, the shared motive table in two slots, then
// the instructions.
constexpr ocorrencias::OcorrenciasBanco kOcorrencias{&kRetorno400, &kRetorno240, &kMotivos,
                                                     &kMotivos, &kTabelaInstrucoes};

}  // namespace

// Returns a reference to a constexpr object that lasts for the whole program, so callers may keep
// it.
const ocorrencias::OcorrenciasBanco& Ocorrencias() {
    return kOcorrencias;
}

}  // namespace lumo::sicob
