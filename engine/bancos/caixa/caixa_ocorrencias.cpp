/*
 * Keeps this bank's occurrence data as constexpr arrays. For each return layout there is a
 * code-to-type table and a code-to-text table, plus motive tables grouped by the occurrence types
 * that carry them and the remittance instruction codes of both layouts. The arrays are wrapped in
 * table objects, checked by static_assert at compile time, and gathered into one OcorrenciasBanco
 * that Ocorrencias() returns. DescricaoLiquidacao does not use that object and reads the
 * settlement motives directly. Every object has static storage, so the returned references,
 * pointers and views stay valid for the whole run.
 */
#include "engine/bancos/caixa/caixa_ocorrencias.h"

namespace lumo::caixa {

namespace {

using ocorrencias::CodigoTexto;
using ocorrencias::CodigoTipo;
using ocorrencias::GrupoMotivos;

// The two layouts share no code: each has its own table, and a code outside it is no
// occurrence at all (toTipoOcorrenciaNenhum, no code back, no text).
constexpr CodigoTipo kCodigos400[] = {
    {1, toRetornoRegistroConfirmado},
    {2, toRetornoBaixaManualConfirmada},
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
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoEncaminhadoACartorio},
    {27, toRetornoProtestoSustado},
    {28, toRetornoEstornoProtesto},
    {29, toRetornoProtestoOuSustacaoEstornado},
    {30, toRetornoRecebimentoInstrucaoAlterarDados},
    {31, toRetornoTarifaDeManutencaoDeTitulosVencidos},
    {32, toRetornoOutrasTarifasAlteracao},
    {33, toRetornoEstornoBaixaLiquidacao},
    {34, toRetornoDebitoTarifas},
    {99, toRetornoRegistroRecusado},
};

// Each text repeats its two-digit code before a dash. The codes match kCodigos400 entry for entry,
// so every CNAB 400 code that has a type also has a text.
constexpr CodigoTexto kTextos400[] = {
    {1, "01-Entrada Confirmada"},
    {2, "02-Baixa Manual Confirmada"},
    {3, "03-Abatimento Concedido"},
    {4, "04-Abatimento Cancelado"},
    {5, "05-Vencimento Alterado"},
    {6, "06-Uso da Empresa Alterado"},
    {7, "07-Prazo de Protesto Alterado"},
    {8, "08-Prazo de Devolução Alterado"},
    {9, "09-Alteração Confirmada"},
    {10, "10-Alteração com Reemissão de Bloqueto Confirmada"},
    {11, "11-Alteração da Opção de Protesto para Devolução Confirmada"},
    {12, "12-Alteração da Opção de Devolução para Protesto Confirmada"},
    {20, "20-Em Ser"},
    {21, "21-Liquidação"},
    {22, "22-Liquidação em Cartório"},
    {23, "23-Baixa por Devolução"},
    {25, "25-Baixa por Protesto"},
    {26, "26-Título Enviado para Cartório"},
    {27, "27-Sustação de Protesto"},
    {28, "28-Estorno de Protesto"},
    {29, "29-Estorno de Sustação de Protesto"},
    {30, "30-Alteração de Título"},
    {31, "31-Tarifa sobre Título Vencido"},
    {32, "32-Outras Tarifas de Alteração"},
    {33, "33-Estorno de Baixa / Liquidação"},
    {34, "34-Tarifas Diversas"},
    {99, "99-Rejeição do Título"},
};

// 17 has no text of its own.
constexpr CodigoTipo kCodigos240[] = {
    {1, toRetornoSolicitacaoImpressaoTituloConfirmada},
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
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
    {35, toRetornoConfirmacaoInclusaoBancoSacado},
    {36, toRetornoConfirmacaoAlteracaoBancoSacado},
    {37, toRetornoConfirmacaoExclusaoBancoSacado},
    {38, toRetornoEmissaoBloquetoBancoSacado},
    {39, toRetornoManutencaoSacadoRejeitada},
    {40, toRetornoEntradaTituloBancoSacadoRejeitada},
    {41, toRetornoManutencaoBancoSacadoRejeitada},
    {44, toRetornoBaixaOuLiquidacaoEstornada},
    {45, toRetornoRecebimentoInstrucaoAlterarDados},
    {46, toRetornoLiquidadoOnLine},
    {47, toRetornoEstornoLiquidacaoOnLine},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
    {61, toRetornoConfirmacaoAlteracaoValorNominal},
    {62, toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo},
};

// Holds the same codes as kCodigos240 except 17. That code maps to a type, but there is no text
// for it here.
constexpr CodigoTexto kTextos240[] = {
    {1, "01-Solicitação de Impressão de Títulos Confirmada"},
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {4, "04-Transferência de Carteira/Entrada"},
    {5, "05-Transferência de Carteira/Baixa"},
    {6, "06-Liquidação"},
    {7, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, "09-Baixa"},
    {12, "12-Confirmação Recebimento Instrução de Abatimento"},
    {13, "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
    {19, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23-Remessa a Cartório"},
    {24, "24-Retirada de Cartório"},
    {25, "25-Protestado e Baixado (Baixa por ter sido protestado)"},
    {26, "26-Instrução Rejeitada"},
    {27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, "28-Débito de Tarifas/Custas"},
    {30, "30-Alteração de Dados Rejeitada"},
    {35, "35-Confirmação de Inclusão Banco de Sacado"},
    {36, "36-Confirmação de Alteração Banco de Sacado"},
    {37, "37-Confirmação de Exclusão Banco de Sacado"},
    {38, "38-Emissão de Bloquetos de Banco de Sacado"},
    {39, "39-Manutenção de Sacado Rejeitada"},
    {40, "40-Entrada de Título via Banco de Sacado Rejeitada"},
    {41, "41-Manutenção de Banco de Sacado Rejeitada"},
    {44, "44-Estorno de Baixa / Liquidação"},
    {45, "45-Alteração de Dados"},
    {46, "46-Liquidação On-line"},
    {47, "47-Estorno de Liquidação On-line"},
    {51, "51-Título DDA Reconhecido pelo Sacado"},
    {52, "52-Título DDA Não Reconhecido pelo Sacado"},
    {53, "53-Título DDA Recusado pela CIP"},
    {61, "61-Confirmação de Alteração do Valor Nominal do Título"},
    {62, "62-Confirmação de Alteração do Valor/Percentual Mínimo/Máximo"},
};

// The occurrence types whose motives are read from kMotivosRecusa. The list includes a confirmed
// registration as well as rejected ones. It also includes types that only the CNAB 240 table
// produces, such as toRetornoInstrucaoRejeitada (code 26) and
// toRetornoAlteracaoOutrosDadosRejeitada (code 30).
constexpr TLbTipoOcorrencia kOcorrRecusa[] = {
    toRetornoAlteracaoOutrosDadosRejeitada, toRetornoInstrucaoRejeitada,
    toRetornoRegistroConfirmado, toRetornoRegistroRecusado};
// Codes run without a gap from 01 to 99. Text 60 contains CR LF pairs, so it prints on three
// lines.
constexpr CodigoTexto kMotivosRecusa[] = {
    {1, "01-Código do Banco Inválido"},
    {2, "02-Código do Registro Inválido"},
    {3, "03-Código do Segmento Inválido"},
    {4, "04-Código do Movimento não Permitido p/ Carteira"},
    {5, "05-Código do Movimento Inválido"},
    {6, "06-Tipo Número Inscrição Cedente Inválido"},
    {7, "07-Agencia/Conta/DV Inválidos"},
    {8, "08-Nosso Número Inválido"},
    {9, "09-Nosso Número Duplicado"},
    {10, "10-Carteira Inválida"},
    {11, "11-Data de Geração Inválida"},
    {12, "12-Tipo de Documento Inválido"},
    {13, "13-Identif. Da Emissão do Bloqueto Inválida"},
    {14, "14-Identif. Da Distribuição do Bloqueto Inválida"},
    {15, "15-Características Cobrança Incompatíveis"},
    {16, "16-Data de Vencimento Inválida"},
    {17, "17-Data de Vencimento Anterior a Data de Emissão"},
    {18, "18-Vencimento fora do prazo de operação"},
    {19, "19-Título a Cargo de Bco Correspondentes c/ Vencto Inferior a XX Dias"},
    {20, "20-Valor do Título Inválido"},
    {21, "21-Espécie do Título Inválida"},
    {22, "22-Espécie do Título Não Permitida para a Carteira"},
    {23, "23-Aceite Inválido"},
    {24, "24-Data da Emissão Inválida"},
    {25, "25-Data da Emissão Posterior a Data de Entrada"},
    {26, "26-Código de Juros de Mora Inválido"},
    {27, "27-Valor/Taxa de Juros de Mora Inválido"},
    {28, "28-Código do Desconto Inválido"},
    {29, "29-Valor do Desconto Maior ou Igual ao Valor do Título"},
    {30, "30-Desconto a Conceder Não Confere"},
    {31, "31-Concessão de Desconto - Já Existe Desconto Anterior"},
    {32, "32-Valor do IOF Inválido"},
    {33, "33-Valor do Abatimento Inválido"},
    {34, "34-Valor do Abatimento Maior ou Igual ao Valor do Título"},
    {35, "35-Valor Abatimento a Conceder Não Confere"},
    {36, "36-Concessão de Abatimento - Já Existe Abatimento Anterior"},
    {37, "37-Código para Protesto Inválido"},
    {38, "38-Prazo para Protesto Inválido"},
    {39, "39-Pedido de Protesto Não Permitido para o Título"},
    {40, "40-Título com Ordem de Protesto Emitida"},
    {41, "41-Pedido Cancelamento/Sustação p/ Títulos sem Instrução Protesto"},
    {42, "42-Código para Baixa/Devolução Inválido"},
    {43, "43-Prazo para Baixa/Devolução Inválido"},
    {44, "44-Código da Moeda Inválido"},
    {45, "45-Nome do Sacado Não Informado"},
    {46, "46-Tipo/Número de Inscrição do Sacado Inválidos"},
    {47, "47-Endereço do Sacado Não Informado"},
    {48, "48-CEP Inválido"},
    {49, "49-CEP Sem Praça de Cobrança (Não Localizado)"},
    {50, "50-CEP Referente a um Banco Correspondente"},
    {51, "51-CEP incompatível com a Unidade da Federação"},
    {52, "52-Unidade da Federação Inválida"},
    {53, "53-Tipo/Número de Inscrição do Sacador/Avalista Inválidos"},
    {54, "54-Sacador/Avalista Não Informado"},
    {55, "55-Nosso número no Banco Correspondente Não Informado"},
    {56, "56-Código do Banco Correspondente Não Informado"},
    {57, "57-Código da Multa Inválido"},
    {58, "58-Data da Multa Inválida"},
    {59, "59-Valor/Percentual da Multa Inválido"},
    {60,
     "60-Movimento para Título Não Cadastrado. Erro genérico para as situações:\r\n\"Cedente não "
     "cadastrado\" ou\r\n\"Agência Cedente não cadastrada ou desativada\""},
    {61, "61-Alteração da Agência Cobradora/DV Inválida"},
    {62, "62-Tipo de Impressão Inválido"},
    {63, "63-Entrada para Título já Cadastrado"},
    {64, "64-Entrada Inválida para Cobrança Caucionada"},
    {65, "65-CEP do Sacado não encontrado"},
    {66, "66-Agencia Cobradora não encontrada"},
    {67, "67-Agencia Cedente não encontrada"},
    {68, "68-Movimentação inválida para título"},
    {69, "69-Alteração de dados inválida"},
    {70, "70-Apelido do cliente não cadastrado"},
    {71, "71-Erro na composição do arquivo"},
    {72, "72-Lote de serviço inválido"},
    {73, "73-Código do Cedente inválido"},
    {74, "74-Cedente não pertencente a Cobrança Eletrônica"},
    {75, "75-Nome da Empresa inválido"},
    {76, "76-Nome do Banco inválido"},
    {77, "77-Código da Remessa inválido"},
    {78, "78-Data/Hora Geração do arquivo inválida"},
    {79, "79-Número Sequencial do arquivo inválido"},
    {80, "80-Versão do Lay out do arquivo inválido"},
    {81, "81-Literal REMESSA-TESTE - Válido só p/ fase testes"},
    {82, "82-Literal REMESSA-TESTE - Obrigatório p/ fase testes"},
    {83, "83-Tp Número Inscrição Empresa inválido"},
    {84, "84-Tipo de Operação inválido"},
    {85, "85-Tipo de serviço inválido"},
    {86, "86-Forma de lançamento inválido"},
    {87, "87-Número da remessa inválido"},
    {88, "88-Número da remessa menor/igual remessa anterior"},
    {89, "89-Lote de serviço divergente"},
    {90, "90-Número sequencial do registro inválido"},
    {91, "91-Erro seq de segmento do registro detalhe"},
    {92, "92-Cod movto divergente entre grupo de segm"},
    {93, "93-Qtde registros no lote inválido"},
    {94, "94-Qtde registros no lote divergente"},
    {95, "95-Qtde lotes no arquivo inválido"},
    {96, "96-Qtde lotes no arquivo divergente"},
    {97, "97-Qtde registros no arquivo inválido"},
    {98, "98-Qtde registros no arquivo divergente"},
    {99, "99-Código de DDD inválido"},
};

// How a title was settled or written off.
constexpr TLbTipoOcorrencia kOcorrLiquidacao[] = {toRetornoBaixado, toRetornoLiquidado};
// Codes 02 to 14, with no 01. Both settled and written-off titles read this table, so it mixes
// payment channels such as 04 with write-off causes such as 12 and 13. DescricaoLiquidacao cuts
// off the first three characters of these texts, so every entry must keep its "NN-" prefix.
constexpr CodigoTexto kMotivosLiquidacao[] = {
    {2, "02-Casa Lotérica"},
    {3, "03-Agências CAIXA"},
    {4, "04-Compensação Eletrônica"},
    {5, "05-Compensação Convencional"},
    {6, "06-Internet Banking"},
    {7, "07-Correspondente Bancário"},
    {8, "08-Em Cartório"},
    {9, "09-Comandada Banco"},
    {10, "10-Comandada Cliente via Arquivo"},
    {11, "11-Comandada Cliente On-line"},
    {12, "12-Decurso Prazo - Cliente"},
    {13, "13-Decurso Prazo - Banco"},
    {14, "14-Protestado"},
};

// Only the tariff-debit type reads kMotivosTarifas, and both return tables map a code to it: 34 in
// CNAB 400 and 28 in CNAB 240.
constexpr TLbTipoOcorrencia kOcorrTarifas[] = {toRetornoDebitoTarifas};
// Codes 01 to 21, then only 31, 42 and 45. Any other tariff motive code has no entry here.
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
    {12, "12-Redisponibilização de Arquivo Retorno Eletrônico"},
    {13, "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {14, "14-Tarifa Sobre Reapresentação Automática"},
    {15, "15-Banco de Sacados"},
    {16, "16-Tarifa Sobre Informações Via Fax"},
    {17, "17-Entrega Aviso Disp Bloqueto via e-amail ao sacado (s/ emissão Bloqueto)"},
    {18, "18-Emissão de Bloqueto Pré-impresso CAIXA matricial"},
    {19, "19-Emissão de Bloqueto Pré-impresso CAIXA A4"},
    {20, "20-Emissão de Bloqueto Padrão CAIXA"},
    {21, "21-Emissão de Bloqueto/Carnê"},
    {31, "31-Emissão de Aviso de Vencido"},
    {42, "42-Alteração cadastral de dados do título - sem emissão de aviso"},
    {45, "45-Emissão de 2ª via de Bloqueto Cobrança Registrada"},
};

// Pairs each type list with its motive table. No type appears in two lists, so each type reaches
// at most one motive table. A type in none of the lists, such as toRetornoBaixaPorProtesto, has no
// motives here.
constexpr GrupoMotivos kGrupos[] = {
    {kOcorrRecusa, kMotivosRecusa},
    {kOcorrLiquidacao, kMotivosLiquidacao},
    {kOcorrTarifas, kMotivosTarifas},
};

// Remittance instruction codes: CNAB 400 and CNAB 240 number them differently; the CNAB 240
// codes are the ones read back.
using ocorrencias::kEmTudo;
using ocorrencias::kEscrita240;
using ocorrencias::kEscrita400;
using ocorrencias::kLeitura;
// Each row holds a code, a type and the directions it serves. Codes 03 to 12 mean different things
// in each layout; for example, toRemessaConcederAbatimento is written as 03 in CNAB 400 and 04 in
// CNAB 240. No code repeats among the rows marked kLeitura, so a code read back maps to a single
// type: 04 reads as toRemessaConcederAbatimento, never as the CNAB 400 cancellation. Code 02,
// marked kEmTudo, is the only row shared by both layouts.
constexpr ocorrencias::Instrucao kInstrucoes[] = {
    {2, toRemessaBaixar, kEmTudo},
    {3, toRemessaConcederAbatimento, kEscrita400},
    {4, toRemessaCancelarAbatimento, kEscrita400},
    {4, toRemessaConcederAbatimento, kEscrita240 | kLeitura},
    {5, toRemessaAlterarVencimento, kEscrita400},
    {5, toRemessaCancelarAbatimento, kEscrita240 | kLeitura},
    {6, toRemessaAlterarUsoEmpresa, kEscrita400},
    {6, toRemessaAlterarVencimento, kEscrita240 | kLeitura},
    {7, toRemessaAlterarPrazoProtesto, kEscrita400},
    {7, toRemessaConcederDesconto, kEscrita240 | kLeitura},
    {8, toRemessaAlterarPrazoDevolucao, kEscrita400},
    {8, toRemessaCancelarDesconto, kEscrita240 | kLeitura},
    {9, toRemessaAlterarOutrosDados, kEscrita400},
    {9, toRemessaProtestar, kEscrita240 | kLeitura},
    {10, toRemessaAlterarDadosEmissaoBloqueto, kEscrita400},
    {10, toRemessaCancelarInstrucaoProtestoBaixa, kEscrita240 | kLeitura},
    {11, toRemessaAlterarProtestoDevolucao, kEscrita400},
    {11, toRemessaCancelarInstrucaoProtesto, kEscrita240 | kLeitura},
    {12, toRemessaAlterarDevolucaoProtesto, kEscrita400},
    {13, toRemessaDispensarJuros, kEscrita240 | kLeitura},
    {31, toRemessaAlterarNomeEnderecoSacado, kEscrita240 | kLeitura},
};

// Default code 0 is in neither table: the bank class turns it into "no code".
constexpr ocorrencias::TabelaRetorno kRetorno400(kCodigos400, {}, kTextos400, {},
                                                 toTipoOcorrenciaNenhum, 0);
// Built like kRetorno400 but from the CNAB 240 pair, with the same default type and default code
// 0. A returned code absent from kCodigos240, such as 10 or 99, therefore gives
// toTipoOcorrenciaNenhum.
constexpr ocorrencias::TabelaRetorno kRetorno240(kCodigos240, {}, kTextos240, {},
                                                 toTipoOcorrenciaNenhum, 0);
// A single motive table, built from the three groups, serves both layouts.
constexpr ocorrencias::TabelaMotivos kMotivos(kGrupos);
// Wraps kInstrucoes; the flags on each row decide which layout writes a code and which codes are
// read back.
constexpr ocorrencias::TabelaInstrucoes kTabelaInstrucoes(kInstrucoes);

// Valida() is evaluated at compile time here, so a table that fails its check stops the build
// instead of showing up while a file is processed.
static_assert(kRetorno400.Valida() && kRetorno240.Valida());
// The motive table and the instruction table go through the same compile-time check as the two
// return tables.
static_assert(kMotivos.Valida() && kTabelaInstrucoes.Valida());

// Holds the two return tables, an empty third slot, the motive table and the instruction table.
// Each pointer refers to an object in this file with static storage.
constexpr ocorrencias::OcorrenciasBanco kOcorrencias{&kRetorno400, &kRetorno240, nullptr, &kMotivos,
                                                     &kTabelaInstrucoes};

}  // namespace

// Returns the same object on every call. Callers can keep the reference or take its address
// without copying, as TLbCaixaEconomica::Ocorrencias does.
const ocorrencias::OcorrenciasBanco& Ocorrencias() {
    return kOcorrencias;
}

// Looks the code up in kMotivosLiquidacao and drops its "NN-" prefix. Example: 4 gives
// "Compensação Eletrônica", while 1 or 15, which are not in the table, give an empty view.
std::string_view DescricaoLiquidacao(int codigo) {
    // The same texts as the settlement motives, without their codes.
    const CodigoTexto* m = ocorrencias::ProcuraCodigo<CodigoTexto>(kMotivosLiquidacao, codigo);
    // substr(3) stays in range because every text is longer than its three-character prefix. The
    // view points into the static table, so it outlives the call.
    return m != nullptr ? m->texto.substr(3) : std::string_view();
}

}  // namespace lumo::caixa
