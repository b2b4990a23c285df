/*
 * Maps the Sicredi return occurrence codes of the CNAB 400 and CNAB 240 layouts to occurrence
 * types and texts, lists the remittance instructions, and turns a return motive code into a
 * readable description. Layout-specific code and text lists are paired with one common list in a
 * TabelaRetorno per layout, and these, with the instruction table, are bundled in one
 * OcorrenciasBanco that Ocorrencias() hands out. For motives, DescricaoMotivo picks the layout's
 * group list, finds the group that holds the occurrence type, tries the group's letter codes, then
 * parses a number and looks it up in the group's ordered numeric table. Failing that, it returns
 * an "outros" text, an empty text or an exception, as the group says. Every table is constexpr and
 * checked by static_asserts at compile time, so there is no mutable state and no required call
 * order.
 */
#include "engine/bancos/sicredi/sicredi_ocorrencias.h"

#include <optional>
#include <span>

#include "engine/core/erro_lb.h"

namespace lumo::sicredi {

namespace {

using ocorrencias::CodigoTexto;
using ocorrencias::CodigoTipo;
using ocorrencias::MotivoLetra;

// Return occurrences. Codes and texts are the bank's own, spelling included.

constexpr CodigoTipo kCodigos400[] = {
    {10, toRetornoBaixadoInstAgencia},
    {15, toRetornoLiquidadoEmCartorio},
    {24, toRetornoEntradaRejeitaCEPIrregular},
    {27, toRetornoBaixaRejeitada},
    {29, toRetornoRejeicaoSacado},
    {32, toRetornoInstrucaoRejeitada},
    {33, toRetornoAlteracaoDadosNovaEntrada},
    {34, toRetornoRetiradoDeCartorio},
    {35, toRetornoAceiteSacado},
};

// Lists the same codes, in the same order, as kCodigos400; each text repeats its zero-padded code
// as a prefix, so a caller can show it without formatting the number itself.
constexpr CodigoTexto kTextos400[] = {
    {10, "10-Baixado Conforme Instruções da Cooperativa de Crédito"},
    {15, "15-Liquidação em Cartório"},
    {24, "24-Entrada Rejeitada Por Cep Irregular"},
    {27, "27-Baixa Rejeitada"},
    {29, "29-Rejeição do Pagador"},
    {32, "32-Instrução Rejeitada"},
    {33, "33-Confirmação de Pedido de Alteração de Outros Dados"},
    {34, "34-Retirado de Cartório e Manutenção em Carteira"},
    {35, "35-Aceite do Pagador"},
};

// The same number can mean different things per layout: 24 here is a withdrawal from the notary
// while in CNAB 400 it is a rejection for an irregular CEP, and a rejected write-off is 36 here
// but 27 in CNAB 400. This is why each layout has its own list on top of kCodigosComuns.
constexpr CodigoTipo kCodigos240[] = {
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoAlteracaoUsoCedente},
    {36, toRetornoBaixaRejeitada},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
};

// Parallel to kCodigos240, code for code and in the same order.
constexpr CodigoTexto kTextos240[] = {
    {7, "07-Confirmação do Recebimento da Instrução de desconto"},
    {8, "08-Confirmação do Recebimento do Cancelamento do desconto"},
    {24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, "25-Protestado e Baixado"},
    {26, "26-Instrução Rejeitada"},
    {27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {36, "36-Baixa Rejeitada"},
    {51, "51-Título Dda Reconhecido Pelo Pagador"},
    {52, "52-Título Dda não Reconhecido Pelo Pagador"},
};

// Given to both layouts' TabelaRetorno objects as their second code list. None of these numbers
// appears in kCodigos400 or kCodigos240, so each code has one entry across the two lists a table
// receives.
constexpr CodigoTipo kCodigosComuns[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixado},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEntradaEmCartorio},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoDadosRejeitados},
};

// Texts for kCodigosComuns, in the same code order, shared by both layouts.
constexpr CodigoTexto kTextosComuns[] = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {6, "06-Liquidação"},
    {9, "09-Baixa"},
    {12, "12-Confirmação do Recebimento Instrução de Abatimento"},
    {13, "13-Confirmação do Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14-Confirmação do Recebimento Instrução Alteração de Vencimento"},
    {17, "17-Liquidação após Baixa ou Liquidação Título não Registrado"},
    {19, "19-Confirmação do Recebimento Instrução de Protesto"},
    {20, "20-Confirmação do Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23-Entrada de Título em Cartório"},
    {28, "28-Débito de Tarifas Custas"},
    {30, "30-Alteração Rejeitada"},
};

// Combines the CNAB 400 specific codes and texts with the common ones; all four arrays have static
// storage, so the table only views them.
constexpr ocorrencias::TabelaRetorno kRetorno400(kCodigos400, kCodigosComuns, kTextos400,
                                                 kTextosComuns);
// Same pairing for CNAB 240, reusing the same common arrays as kRetorno400.
constexpr ocorrencias::TabelaRetorno kRetorno240(kCodigos240, kCodigosComuns, kTextos240,
                                                 kTextosComuns);

// The CNAB 400 writer's instructions; the CNAB 240 writer sends every title as a registration.
constexpr ocorrencias::Instrucao kInstrucoes[] = {
    {2, toRemessaBaixar, ocorrencias::kEscrita400 | ocorrencias::kLeitura},
    {4, toRemessaConcederAbatimento, ocorrencias::kEscrita400 | ocorrencias::kLeitura},
    {5, toRemessaCancelarAbatimento, ocorrencias::kEscrita400 | ocorrencias::kLeitura},
    {6, toRemessaAlterarVencimento, ocorrencias::kEscrita400 | ocorrencias::kLeitura},
    {9, toRemessaProtestar, ocorrencias::kEscrita400 | ocorrencias::kLeitura},
    {18, toRemessaCancelarInstrucaoProtestoBaixa, ocorrencias::kEscrita400 | ocorrencias::kLeitura},
    {19, toRemessaCancelarInstrucaoProtesto, ocorrencias::kEscrita400 | ocorrencias::kLeitura},
    {31, toRemessaOutrasOcorrencias, ocorrencias::kEscrita400 | ocorrencias::kLeitura},
};
// Wraps kInstrucoes. Every entry carries both the CNAB 400 writing flag and the reading flag, so
// each of the eight instructions is available for writing CNAB 400 files and for reading.
constexpr ocorrencias::TabelaInstrucoes kTabelaInstrucoes(kInstrucoes);

// Evaluated during compilation: an edit to any of these tables that makes Valida return false
// stops the build instead of surfacing when a file is processed.
static_assert(kRetorno400.Valida() && kRetorno240.Valida() && kTabelaInstrucoes.Valida());

// Holds the CNAB 400 and CNAB 240 return tables, two empty slots and the instruction table. As a
// namespace-scope constexpr object it lives for the whole program, so Ocorrencias can return a
// reference to it.
constexpr ocorrencias::OcorrenciasBanco kOcorrencias{&kRetorno400, &kRetorno240, nullptr, nullptr,
                                                     &kTabelaInstrucoes};

// ---- Motive texts ----

constexpr CodigoTexto kN240Rejeicoes[] = {
    {1, "01 - Código do banco inválido"},
    {2, "02 - Código do registro detalhe inválido"},
    {3, "03 - Código do segmento inválido"},
    {4, "04 - Código de movimento não permitido para carteira"},
    {5, "05 - Código de movimento inválido"},
    {6, "06 - Tipo/Número de inscrição do cedente inválidos"},
    {7, "07 - Agência/Conta/DV inválido"},
    {8, "08 - Nosso número inválido"},
    {9, "09 - Nosso número duplicado"},
    {10, "10 - Carteira inválida"},
    {11, "11 - Forma de cadastramento do título inválido"},
    {12, "12 - Tipo de documento inválido"},
    {13, "13 - Identificação da emissão do bloqueto inválida"},
    {14, "14 - Identificação da distribuição do bloqueto inválida"},
    {15, "15 - Características da cobrança incompatíveis"},
    {16, "16 - Data de vencimento inválida"},
    {17, "17 - Data de vencimento anterior à data de emissão"},
    {18, "18 - Vencimento fora do prazo de operação"},
    {19, "19 - Título a cargo de bancos correspondentes com vencimento inferior a XX dias"},
    {20, "20 - Valor do título inválido"},
    {21, "21 - Espécie do título inválida"},
    {22, "22 - Espécie do título não permitida para a carteira"},
    {23, "23 - Aceite inválido"},
    {24, "24 - Data da emissão inválida"},
    {25, "25 - Data da emissão posterior a data de entrada"},
    {26, "26 - Código de juros de mora inválido"},
    {27, "27 - Valor/Taxa de juros de mora inválido"},
    {28, "28 - Código do desconto inválido"},
    {29, "29 - Valor do desconto maior ou igual ao valor do título"},
    {30, "30 - Desconto a conceder não confere"},
    {31, "31 - Concessão de desconto - já existe desconto anterior"},
    {32, "32 - Valor do IOF inválido"},
    {33, "33 - Valor do abatimento inválido"},
    {34, "34 - Valor do abatimento maior ou igual ao valor do título"},
    {35, "35 - Valor a conceder não confere"},
    {36, "36 - Concessão de abatimento - já existe abatimento aAnterior"},
    {37, "37 - Código para protesto inválido"},
    {38, "38 - Prazo para protesto inválido"},
    {39, "39 - Pedido de protesto não permitido para o título"},
    {40, "40 - Título com ordem de protesto emitida"},
    {41, "41 - Pedido de cancelamento/sustação para títulos sem instrução de protesto"},
    {42, "42 - Código para baixa/devolução inválido"},
    {43, "43 - Prazo para baixa/devolução inválido"},
    {44, "44 - Código da moeda inválido"},
    {45, "45 - Nome do sacado não informado"},
    {46, "46 - Tipo/Número de inscrição do sacado inválidos"},
    {47, "47 - Endereço do sacado não informado"},
    {48, "48 - CEP inválido"},
    {49, "49 - CEP sem praça de cobrança (Não localizado)"},
    {50, "50 - CEP referente a um banco correspondente"},
    {51, "51 - CEP incompatível com a Unidade da Federação"},
    {52, "52 - Unidade da Federação inválida"},
    {53, "53 - Tipo/Número de inscrição do sacador/avalista inválidos"},
    {54, "54 - Sacador/Avalista não informado"},
    {55, "55 - Nosso número no banco correspondente não informado"},
    {56, "56 - Código do banco correspondente não informado"},
    {57, "57 - Código da multa inválido"},
    {58, "58 - Data da multa inválida"},
    {59, "59 - Valor/Percentual da multa inválido"},
    {60, "60 - Movimento para título não cadastrado"},
    {61, "61 - Alteração da agência cobradora/DV inválida"},
    {62, "62 - Tipo de impressão inválido"},
    {63, "63 - Entrada para título já cadastrado"},
    {64, "64 - Número da linha inválido"},
    {79, "79 - Data juros de mora inválido"},
    {80, "80 - Data do desconto inválida"},
    {84, "84 - Número autorização inexistente"},
    {85, "85 - Título com pagamento vinculado"},
    {86, "86 - Seu Número inválido"},
    {87, "87 - e-mail/SMS enviado"},
    {88, "88 - e-mail Lido"},
    {89, "89 - e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto"},
    {90, "90 - e-mail devolvido - caixa postal cheia "},
    {91, "91 - e-mail/número do celular do sacado não informado"},
    {92, "92 - Sacado optante por Bloqueto Eletrônico - e-mail não enviado"},
    {93, "93 - Código para emissão de bloqueto não permite envio de e-mail "},
    {94, "94 - Código da Carteira inválido para envio e-mail"},
    {95, "95 - Contrato não permite o envio de e-mail"},
    {96, "96 - Número de contrato inválido"},
    {97,
     "97 - Rejeição da alteração do prazo limite de recebimento (a data deve ser informada no "
     "campo 28.3.p)"},
    {98, "98 - Rejeição de dispensa de prazo limite de recebimento"},
    {99, "99 - Rejeição da alteração do número do título dado pelo cedente"},
};
// Letter motives for the first CNAB 240 group. DescricaoMotivo compares them to the whole code
// string before it tries to parse a number.
constexpr MotivoLetra kL240Rejeicoes[] = {
    {"A1", "A1 - Rejeição da alteração do número controle do participante"},
    {"A2", "A2 - Rejeição da alteração dos dados do sacado"},
    {"A3", "A3 - Rejeição da alteração dos dados do sacador/avalista"},
    {"A4", "A4 - Sacado DDA"},
    {"A5", "A5 - Registro Rejeitado – Título já Liquidado"},
    {"A6", "A6 -  Código do Convenente Inválido ou Encerrado"},
    {"A7", "A7 -  Título já se encontra na situação Pretendida"},
    {"A8", "A8 -  Valor do Abatimento inválido para cancelamento"},
};
// Numeric motives for write-offs. Codes must stay ascending, because the Ordenados static_assert
// rejects any group whose numeric table is out of order.
constexpr CodigoTexto kN240Baixa[] = {
    {1, "01 - Por saldo"},
    {2, "02 - Por conta"},
    {3, "03 - Liquidação no guichê de caixa em dinheiro"},
    {4, "04 - Compensação eletrônica"},
    {5, "05 - Compensação convencional"},
    {6, "06 - Por meio eletrônico"},
    {7, "07 - Após feriado local"},
    {8, "08 - Em cartório"},
    {9, "09 - Comandada banco"},
    {10, "10 - Comandada cliente arquivo"},
    {11, "11 - Comandada cliente on-line"},
    {12, "12 - Decurso prazo - cliente"},
    {13, "13 - Decurso prazo - banco"},
    {14, "14 - Protestado"},
    {15, "15 - Título excluído"},
    {30, "30 - Liquidação no guichê de caixa em cheque"},
    {31, "31 - Liquidação em banco correspondente"},
};
// The same texts as kN240Baixa for codes 1 to 8, 30 and 31. Codes 9 to 15 exist only for
// write-offs, so "09" on a liquidation falls through to "09 - Outros motivos".
constexpr CodigoTexto kN240Liquidacao[] = {
    {1, "01 - Por saldo"},
    {2, "02 - Por conta"},
    {3, "03 - Liquidação no guichê de caixa em dinheiro"},
    {4, "04 - Compensação eletrônica"},
    {5, "05 - Compensação convencional"},
    {6, "06 - Por meio eletrônico"},
    {7, "07 - Após feriado local"},
    {8, "08 - Em cartório"},
    {30, "30 - Liquidação no guichê de caixa em cheque"},
    {31, "31 - Liquidação em banco correspondente"},
};
// Codes 7 and 14 to 16 are absent, so, for example, motive "14" on a tariff debit yields "14 -
// Outros motivos". The group that uses this table is set to Erro, so a non-numeric code throws.
constexpr CodigoTexto kN240Tarifas[] = {
    {1, "01 - Tarifa de extrato de posição"},
    {2, "02 - Tarifa de manutenção de título vencido"},
    {3, "03 - Tarifa de sustação"},
    {4, "04 - Tarifa de protesto"},
    {5, "05 - Tarifa de outras instruções"},
    {6, "06 - Tarifa de outras ocorrências"},
    {8, "08 - Custas de protesto"},
    {9, "09 - Custas de sustação de protesto"},
    {10, "10 - Custas de cartório distribuidor"},
    {11, "11 - Custas de edital"},
    {12, "12 - Tarifa sobre devolução de título vencido"},
    {13, "13 - Tarifa sobre registro cobrada na baixa/liquidação"},
    {17, "17 - Tarifa sobre prorrogação de vencimento"},
    {18, "18 - Tarifa sobre alteração de abatimento/desconto"},
    {19, "19 - Tarifa sobre arquivo mensal (Em ser)"},
    {20, "20 - Tarifa sobre emissão de bloqueto pré-emitido pelo banco"},
};
// Only 00 and 14 have texts of their own; any other number on this occurrence yields the
// two-character code followed by " - Outros Motivos".
constexpr CodigoTexto kN400BaixadoAgencia[] = {
    {0, "00-Ocorrência aceita, baixado cfe. instruções na agência"},
    {14, "14-Titulo protestado"},
};
// Paired with kL400AlteracaoRejeitada in one group. A code that is neither one of those letters
// nor a whole number makes DescricaoMotivo throw.
constexpr CodigoTexto kN400AlteracaoRejeitada[] = {
    {1, "01-Código do Banco inválido"},
    {5, "05-Código da ocorrência não numérico"},
    {8, "08-Nosso número inválido"},
    {15, "15-Agência\\Carteira\\Conta\\nosso número inválidos"},
    {28, "28-Não implementado"},
    {29, "29-Valor do desconto maior/igual ao valor do título"},
    {33, "33-Valor do abatimento inválido"},
    {34, "34-Valor do abatimento maior/igual ao valor do título"},
    {38, "38-Prazo para protesto inválido"},
    {39, "39-Pedido de protesto não permitido para o título"},
    {40, "40-Título com ordem de protesto emitido"},
    {60, "60-Movimento para título não cadastrado"},
};
// Letter codes are matched exactly, including case: "c5" misses this table, fails to parse as a
// number and so raises the group's error.
constexpr MotivoLetra kL400AlteracaoRejeitada[] = {
    {"C5", "C5-Título rejeitado pela centralizadora"},
    {"C6", "C6-Título já liquidado"},
    {"C7", "C7-Título já baixado"},
};
// Ascending order is required here as in every numeric table; 00 is the accepted case, and the
// other entries are reasons for the rejection.
constexpr CodigoTexto kN400BaixaRejeitada[] = {
    {0, "00-Ocorrência aceita, baixa rejeitada"},
    {7, "07-Agência\\Conta\\dígito inválidos"},
    {8, "08-Nosso número inválido"},
    {10, "10-Carteira inválida"},
    {15, "15-Agência\\Carteira\\Conta\\nosso número inválidos"},
    {40, "40-Título com ordem de protesto emitida"},
    {60, "60-Movimento para título não cadastrado"},
};
// Not in alphabetical order (C6 precedes C5). That is harmless, because letter tables are scanned
// one entry at a time and are never checked for order.
constexpr MotivoLetra kL400BaixaRejeitada[] = {
    {"A1", "A1-Praça do sacado não cadastrada"},
    {"C6", "C6-Título já liquidado"},
    {"C5", "C5-Título rejeitado pela centralizadora"},
    {"C7", "C7-Título já baixado"},
};
// Only three numeric tariff codes; the rest of this occurrence's motives are letter codes in
// kL400Tarifas.
constexpr CodigoTexto kN400Tarifas[] = {
    {3, "03-Tarifa de sustação"},
    {4, "04-Tarifa de protesto"},
    {8, "08-Tarifa de custas de protesto"},
};
// Letter tariffs for CNAB 400. Entries such as B2 and E1 still return their text as listed,
// because matching depends only on the code.
constexpr MotivoLetra kL400Tarifas[] = {
    {"A9", "A9-Tarifa de manutenção de título vencido"},
    {"B1", "B1-Tarifa de baixa da carteira"},
    {"B2", "B2-Não implementado"},
    {"B3", "B3-Tarifa de registro de entrada do título"},
    {"E1", "E1-Não implementado"},
    {"F5", "F5-Tarifa de entrada na rede SICREDI"},
};
// The notary-entry group has no numeric table, so any numeric motive on it goes straight to the
// "Outros Motivos" text, and a non-matching letter code does the same because the group is set to
// Outros.
constexpr MotivoLetra kL400EntradaCartorio[] = {
    {"G2", "G2-Título aceito: sem a assinatura do sacado"},
    {"G3", "G3-Título aceito: rasurado ou rasgado"},
    {"G4", "G4-Título aceito: falta título(agência cedente deverá enviá-lo)"},
    {"G6", "G6-Título aceito: sem endosso ou cedente irregular"},
    {"G7", "G7-Título aceito: valor por extenso diferente do valor numérico"},
};
// One entry: motive 48 gives its text, and any other number gives "NN - Outros Motivos".
constexpr CodigoTexto kN400Cep[] = {
    {48, "48-CEP irregular"},
};
// Numeric reasons for a rejected instruction, ascending by code as the Ordenados check requires.
constexpr CodigoTexto kN400InstrucaoRejeitada[] = {
    {1, "01-Código do Banco inválido"},
    {2, "02-Código do registro detalhe inválido"},
    {3, "03-Código da ocorrência inválido"},
    {4, "04-Código de ocorrência não permitida para a carteira"},
    {5, "05-Código de ocorrência não numérico"},
    {7, "07-Agência\\Conta\\dígito inválidos"},
    {8, "08-Nosso número inválido"},
    {10, "10-Carteira inválida"},
    {15, "15-Agência\\Carteira\\Conta\\nosso número inválidos"},
    {16, "16-Data de vencimento inválida"},
    {17, "17-Data de vencimento anterior à data de emissão"},
    {21, "21-Espécie do título inválida"},
    {22, "22-Espécie não permitida para a carteira"},
    {24, "24-Data de emissão inválida"},
    {29, "29-Valor do desconto maior/igual ao valor do título"},
    {31, "31-Concessão de desconto - existe desconto anterior"},
    {33, "33-Valor do abatimento inválido"},
    {34, "34-Valor do abatimento maior/igual ao valor do título"},
    {36, "36-Concessão de abatimento - existe abatimento anterior"},
    {38, "38-Prazo para protesto inválido"},
    {39, "39-Pedido de protesto não permitido para o título"},
    {40, "40-Título com ordem de protesto emitido"},
    {41, "41-Pedido cancelamento/sustação sem instrução de protesto"},
    {45, "45-Nome do sacado inválido"},
    {46, "46-Tipo/número de inscrição do sacado inválidos"},
    {47, "47-Endereço do sacado não informado"},
    {60, "60-Movimento para título não cadastrado"},
};
// Unordered; later entries such as A3, C8 and D1 are still found, because the scan covers the
// whole table.
constexpr MotivoLetra kL400InstrucaoRejeitada[] = {
    {"A1", "A1-Praça do sacado não cadastrada"},
    {"A2", "A2-Tipo de cobrança do título divergente com a praça do sacado"},
    {"A4", "A4-Cedente não cadastrado ou possui CNPJ/CPF inválido"},
    {"A5", "A5-Sacado não cadastrado"},
    {"A6", "A6-Data da instrução/ocorrência inválida"},
    {"B4", "B4-Tipo de moeda inválido"},
    {"B5", "B5-Tipo de desconto/juros inválido"},
    {"B6", "B6-Mensagem padrão não cadastrada"},
    {"B7", "B7-Seu número inválido"},
    {"B8", "B8-Percentual de multa inválido"},
    {"B9", "B9-Valor ou percentual de juros inválido"},
    {"C4", "C4-Título ainda não foi confirmado pela centralizadora"},
    {"C5", "C5-Título rejeitado pela centralizadora"},
    {"C6", "C6-Título já liquidado"},
    {"C7", "C7-Título já baixado"},
    {"D2", "D2-Espécie de documento não permite protesto de título"},
    {"F3", "F3-Instrução inválida, este título está caucionado/descontado"},
    {"F7", "F7-Falta de comprovante de prestação de serviço"},
    {"F8", "F8-Nome do cedente incompleto/incorreto"},
    {"F9", "F9-CNPJ/CPF incompatível com o nome do sacado/sacador avalista"},
    {"G1", "G1-CNPJ/CPF do sacador incompatível com a espécie"},
    {"G5", "G5-Praça de pagamento incompatível com o endereço"},
    {"G8", "G8-Saldo maior que o valor do título"},
    {"G9", "G9-Tipo de endosso inválido"},
    {"H1", "H1-Nome do sacador incompleto/incorreto"},
    {"L3", "L3-Apresentante não aceita publicação de edital"},
    {"L4", "L4-Dados do sacado em branco ou inválido"},
    {"J8", "J8-Erro de preenchimento do título"},
    {"I9", "I9-Não previsto no manual"},
    {"K9", "K9-Título de outra jurisdição territorial"},
    {"A3",
     "A3-Cooperativa/agência depositária divergente: atualiza o cadastro de praças da "
     "Coop./agência beneficiária"},
    {"C8", "C8-Existe mesma instrução pendente de confirmação para este título"},
    {"C9", "C9-Instrução prévia de concessão de abatimento não existe ou não confirmada"},
    {"J3", "J3-Rua/Número inexistente no endereço"},
    {"D1", "D1-Título dentro do prazo de vencimento (em dia)"},
    {"K1", "K1-Título apresentado em duplicidade"},
    {"G4", "G4-Título aceito: Falta título (cooperativa/ag. beneficiária deverá enviá-lo)"},
};
// Motive 0 is the only number with its own text; "00", "0" and " 0" all parse to 0 and reach it.
constexpr CodigoTexto kN400Liquidado[] = {
    {0, "00-Ocorrência aceita, liquidação normal"},
};
// Payment-path letters for a settled title; the whole code string must match, so two-character
// codes such as "XA" are compared as typed.
constexpr MotivoLetra kL400Liquidado[] = {
    {"A8", "A8-Recebimento da liquidação fora da rede Sicredi - via compensação eletrônica"},
    {"C7", "C7-Título já baixado"},
    {"H5", "H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - Via compensação"},
    {"H6", "H6-Recebimento de liquidação fora da rede Sicredi - VLB Superior - Via compensação"},
    {"H8", "H8-Recebimento de liquidação fora da rede Sicredi - Contingência Via Compe"},
    {"X1", "X1-Regularização centralizadora - Rede Sicredi"},
    {"X2", "X2-Regularização centralizadora - Compensação"},
    {"X3", "X3-Regularização centralizadora - Banco correspondente"},
    {"X4", "X4-Regularização centralizadora - VLB Inferior - via Compensação"},
    {"X5", "X5-Regularização centralizadora - VLB Superior - via Compensação"},
    {"X0", "X0-Pago com cheque"},
    {"X6", "X6-Pago com cheque - bloqueado 24 horas"},
    {"X7", "X7-Pago com cheque - bloqueado 48 horas"},
    {"X8", "X8-Pago com cheque - bloqueado 72 horas"},
    {"X9", "X9-Pago com cheque - bloqueado 96 horas"},
    {"XA", "XA-Pago com cheque - bloqueado 120 horas"},
    {"XB", "XB-Pago com cheque - bloqueado 144 horas"},
    {"C6", "C6-Título já Liquidado"},
};
// As with kN400Liquidado, only zero has a numeric text for settlement after write-off.
constexpr CodigoTexto kN400LiquidadoAposBaixa[] = {
    {0, "00-Ocorrência aceita, liquidação após baixa"},
};
// The letter codes overlap kL400Liquidado, but each group searches only its own table, so the
// texts can differ in case between the two occurrences.
constexpr MotivoLetra kL400LiquidadoAposBaixa[] = {
    {"A8", "A8-Recebimento da liquidação fora da rede Sicredi - via compensação eletrônica"},
    {"C6", "C6-Título já liquidado"},
    {"H5", "H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - via compensação"},
    {"H6", "H6-Recebimento de liquidação fora da rede Sicredi - VLB Superior - via compensação"},
    {"H8", "H8-Recebimento de liquidação fora da rede Sicredi - Contingência via compe"},
    {"C7", "C7-Título já baixado"},
};
// A single letter motive; the group falls back to "Outros Motivos" for anything else, including
// numbers.
constexpr MotivoLetra kL400Sacado[] = {
    {"M2", "M2-Não reconhecimento da dívida pelo sacado"},
};
// One-character codes: only the exact strings "A" and "D" match. "A " with a trailing blank
// matches neither and does not parse as a number, so it yields the group's "Outros Motivos" text.
constexpr MotivoLetra kL400Protesto[] = {
    {"A", "A-Aceito"},
    {"D", "D-Desprezado"},
};
// Numeric reasons for a refused registration; ascending order is enforced at compile time.
constexpr CodigoTexto kN400Recusado[] = {
    {2, "02-Código do registro detalhe inválido"},
    {3, "03-Código da ocorrência inválido"},
    {4, "04-Código da ocorrência não permitida para a carteira"},
    {5, "05-Código de ocorrência não numérico"},
    {8, "08-Nosso número inválido"},
    {9, "09-Nosso número duplicado"},
    {10, "10-Carteira inválida"},
    {16, "16-Data de vencimento inválida"},
    {18, "18-Vencimento fora do prazo de operação"},
    {20, "20-Valor do título inválido"},
    {21, "21-Espécie do título inválida"},
    {22, "22-Espécie não permitida para a carteira"},
    {24, "24-Data de emissão inválida"},
    {38, "38-Prazo para protesto inválido"},
    {44, "44-Agência cedente não prevista"},
    {45, "45-Nome do sacado inválido"},
    {46, "46-Tipo/número de inscrição do sacado inválidos"},
    {47, "47-Endereco do sacado não informado"},
    {48, "48-CEP inválido"},
    {49, "49-Número de Inscrição do sacador/avalista inválido"},
    {50, "50-Sacador/avalista não informado"},
    {63, "63-Entrada para título já cadastrado"},
};
// Largest letter table; scanned in order, first exact match wins.
constexpr MotivoLetra kL400Recusado[] = {
    {"A1", "A1-Praça do sacado não cadastrada"},
    {"A2", "A2-Tipo de cobrança do título divergente com a praça do sacado"},
    {"A3", "A3-Agência depositária divergente: atualiza o cadastro de praças da agência cedente"},
    {"B4", "B4-Tipo de moeda inválido"},
    {"B5", "B5-Tipo de desconto/juros inválido"},
    {"B6", "B6-Mensagem padrão não cadastrada"},
    {"B7", "B7-Seu número inválido"},
    {"B8", "B8-Percentual de multa inválido"},
    {"B9", "B9-Valor ou percentual de juros inválido"},
    {"C5", "C5-Título rejeitado pela centralizadora"},
    {"C6", "C6-Título já liquidado"},
    {"D5", "D5-Quantidade inválida no pedido de bloquetos pré-impressos da cobrança sem registro"},
    {"D7", "D7-Cidade ou Estado do sacado não informado"},
    {"F6", "F6-Nosso número/Número da parcela fora de sequência - total de parcelas inválido"},
    {"H7", "H7-Espécie de documento necessita cedente ou avalista PJ"},
    {"H9", "H9-Dados do título não conferem com disquete"},
    {"I1", "I1-Sacado e sacador avalista são a mesma pessoa"},
    {"I2", "I2-Aguardar um dia útil após o vencimento para protestar"},
    {"I3", "I3-Data do vencimento rasurada"},
    {"I4", "I4-Vencimento - extenso não confere com número"},
    {"I5", "I5-Falta data de vencimento no título"},
    {"I6", "I6-DM/DMI sem comprovante autenticado ou declaração"},
    {"I7", "I7-Comprovante ilegível para conferência e microfilmagem"},
    {"I8", "I8-Nome solicitado não confere com emitente ou sacado"},
    {"I9", "I9-Confirmar se são 2 emitentes. Se sim, indicar os dados dos 2"},
    {"J1", "J1-Endereço do sacado igual ao do sacador ou do portador"},
    {"J2", "J2-Endereço do apresentante incompleto ou não informado"},
    {"J3", "J3-Rua/número inexistente no endereço"},
    {"J4", "J4-Falta endossodo favorecido para o apresentante"},
    {"J5", "J5-Data da emissão rasurada"},
    {"J6", "J6-Falta assinatura do sacador do título"},
    {"J7", "J7-Nome do apresentante não informado/incompleto/incorreto"},
    {"J8", "J8-Erro de preenchimento do título"},
    {"J9", "J9-Título com direito de regresso vencido"},
    {"K1", "K1-Título apresentado em duplicidade"},
    {"K2", "K2-Título ja protestado"},
    {"K3", "K3-Letra de cambio vencida - falta aceite do sacado"},
    {"K4", "K4-Falta declaração do saldo assinada no título"},
    {"K5", "K5-Contrato de cambio - Falta conta gráfica"},
    {"K6", "K6-Ausência do documento físico"},
    {"K7", "K7-Sacado falecido"},
    {"K8", "K8-Sacado apresentou quitação do título"},
    {"K9", "K9-Título de outra jurisdição territorial"},
    {"L1", "L1-Título com emissão anterior a concordata do sacado"},
    {"L2", "L2-Sacado consta na lista de falência"},
    {"L3", "L3-Apresentante não aceita publicação de edital"},
    {"L4", "L4-Dados do sacado em branco ou inválido"},
    {"C4", "C4-Título ainda não foi confirmado pela centralizadora"},
    {"C7", "C7-Título já baixado"},
    {"C8", "C8-Existe mesma instrução pendente de confirmação para este título"},
    {"C9", "C9-Instrução prévia de concessão de abatimento não existe ou não confirmada"},
};

// CNAB 400: occurrences whose only motive with a text of its own is 00.
constexpr CodigoTexto kN400AbatimentoCancelado[] = {
    {0, "00-Ocorrência aceita, abatimento cancelado"}};
// As with the table above, any number other than zero gives "NN - Outros Motivos", and a
// non-numeric code throws, since the group is set to Erro.
constexpr CodigoTexto kN400AbatimentoConcedido[] = {
    {0, "00-Ocorrência aceita, abatimento concedido"}};
// Zero only; for example, motive "05" yields "05 - Outros Motivos".
constexpr CodigoTexto kN400BaixadoViaArquivo[] = {
    {0, "00-Ocorrência aceita, baixado automaticamente via arquivo"}};
// Zero only, for settlement at the notary.
constexpr CodigoTexto kN400LiquidadoEmCartorio[] = {
    {0, "00-Ocorrência aceita, liquidação em cartório"}};
// Zero only, for a stop-protest instruction.
constexpr CodigoTexto kN400SustarProtesto[] = {{0, "00-Ocorrência aceita, sustação de protesto"}};
// Zero only, for a confirmed entry.
constexpr CodigoTexto kN400Confirmado[] = {{0, "00-Ocorrência aceita, entrada confirmada"}};
// Zero only, for a changed due date.
constexpr CodigoTexto kN400VencimentoAlterado[] = {
    {0, "00-Ocorrência aceita, vencimento alterado"}};

// What a code that is neither one of the group's letter codes nor a number gives.
enum class SemNumero : std::uint8_t {
    TextoVazio,  // an empty text
    Outros,      // the group's fallback text
    Erro,        // the group needs a number: the code is refused
};

// Ties one or more occurrence types to the motive tables that describe them, and to what happens
// when a code is neither a known letter code nor a number.
struct Grupo {
    // Several types may share one group, as the first CNAB 240 group does for four types. GrupoDe
    // returns the first group that lists a type, so if a type appears in two groups, the later one
    // is never used.
    std::span<const TLbTipoOcorrencia> ocorrencias;
    // Ascending by code and possibly empty; only this table is checked by Ordenados.
    std::span<const CodigoTexto> numeros;
    // Searched before the number is parsed, by exact string equality; may be empty and in any
    // order.
    std::span<const MotivoLetra> letras;
    // Used only after both the letter search and the number parse have failed.
    SemNumero semNumero;
};

// Each distinct list of types instantiates its own static constexpr array, so a Grupo's span can
// view it without a separate named array for each group.
template <TLbTipoOcorrencia... T>
constexpr TLbTipoOcorrencia kTipos[] = {T...};

// Types absent from every group here make DescricaoMotivo return "NN - Outros motivos". Only the
// first group returns an empty text for a non-numeric code that matches none of its letters.
constexpr Grupo kGrupos240[] = {
    {kTipos<toRetornoAlteracaoDadosRejeitados, toRetornoInstrucaoRejeitada,
            toRetornoRegistroConfirmado, toRetornoRegistroRecusado>,
     kN240Rejeicoes, kL240Rejeicoes, SemNumero::TextoVazio},
    {kTipos<toRetornoBaixado>, kN240Baixa, {}, SemNumero::Erro},
    {kTipos<toRetornoLiquidado, toRetornoLiquidadoAposBaixaOuNaoRegistro>,
     kN240Liquidacao,
     {},
     SemNumero::Erro},
    {kTipos<toRetornoDebitoTarifas>, kN240Tarifas, {}, SemNumero::Erro},
};

// Types absent from these groups give "NN - Motivos não identificados" instead. The groups set to
// Outros are those that rely on letter codes or have no numeric table.
constexpr Grupo kGrupos400[] = {
    {kTipos<toRetornoAbatimentoCancelado>, kN400AbatimentoCancelado, {}, SemNumero::Erro},
    {kTipos<toRetornoAbatimentoConcedido>, kN400AbatimentoConcedido, {}, SemNumero::Erro},
    {kTipos<toRetornoBaixadoViaArquivo>, kN400BaixadoViaArquivo, {}, SemNumero::Erro},
    {kTipos<toRetornoLiquidadoEmCartorio>, kN400LiquidadoEmCartorio, {}, SemNumero::Erro},
    {kTipos<toRetornoRecebimentoInstrucaoSustarProtesto>, kN400SustarProtesto, {}, SemNumero::Erro},
    {kTipos<toRetornoRegistroConfirmado>, kN400Confirmado, {}, SemNumero::Erro},
    {kTipos<toRetornoVencimentoAlterado>, kN400VencimentoAlterado, {}, SemNumero::Erro},
    {kTipos<toRetornoBaixadoInstAgencia>, kN400BaixadoAgencia, {}, SemNumero::Erro},
    {kTipos<toRetornoAlteracaoDadosRejeitados>, kN400AlteracaoRejeitada, kL400AlteracaoRejeitada,
     SemNumero::Erro},
    {kTipos<toRetornoBaixaRejeitada>, kN400BaixaRejeitada, kL400BaixaRejeitada, SemNumero::Outros},
    {kTipos<toRetornoDebitoTarifas>, kN400Tarifas, kL400Tarifas, SemNumero::Erro},
    {kTipos<toRetornoEntradaEmCartorio>, {}, kL400EntradaCartorio, SemNumero::Outros},
    {kTipos<toRetornoEntradaRejeitaCEPIrregular>, kN400Cep, {}, SemNumero::Erro},
    {kTipos<toRetornoInstrucaoRejeitada>, kN400InstrucaoRejeitada, kL400InstrucaoRejeitada,
     SemNumero::Erro},
    {kTipos<toRetornoLiquidado>, kN400Liquidado, kL400Liquidado, SemNumero::Erro},
    {kTipos<toRetornoLiquidadoAposBaixaOuNaoRegistro>, kN400LiquidadoAposBaixa,
     kL400LiquidadoAposBaixa, SemNumero::Erro},
    {kTipos<toRetornoOcorrenciasDoSacado>, {}, kL400Sacado, SemNumero::Outros},
    {kTipos<toRetornoRecebimentoInstrucaoProtestar>, {}, kL400Protesto, SemNumero::Outros},
    {kTipos<toRetornoRegistroRecusado>, kN400Recusado, kL400Recusado, SemNumero::Erro},
};

// Checks only the numeric tables; letter tables are searched in full and need no order.
constexpr bool Ordenados(std::span<const Grupo> grupos) {
    for (const Grupo& g : grupos)
        if (!ocorrencias::CodigosOrdenados(g.numeros)) return false;
    return true;
}
// Makes an out-of-order numeric table a compile error rather than a lookup that fails to find a
// code at run time.
static_assert(Ordenados(kGrupos240) && Ordenados(kGrupos400));

// Linear scan over groups and then over their types; returns the first group containing the type,
// or nullptr, which the caller must handle.
const Grupo* GrupoDe(std::span<const Grupo> grupos, TLbTipoOcorrencia tipo) {
    for (const Grupo& g : grupos)
        for (const TLbTipoOcorrencia t : g.ocorrencias)
            if (t == tipo) return &g;
    return nullptr;
}

// A whole number as the motive fields carry it: leading blanks, an optional sign and digits, and
// nothing after them.
std::optional<int> Inteiro(std::string_view s) {
    // Leading blanks are skipped, but trailing ones are not: "7 " returns nullopt, while "  7"
    // returns 7.
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negativo = false;
    // At most one sign is taken; "+-3" fails on the second sign as a non-digit.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativo = s[i++] == '-';
    // Rejects an empty string, blanks only, or a lone sign, so a motive field of spaces is not
    // read as zero.
    if (i == s.size()) return std::nullopt;
    // Accumulated as long long with the guard below, so the int cast at the end never overflows.
    long long n = 0;
    for (; i < s.size(); ++i) {
        // The guard runs before each multiplication: any value up to 100000000 may take one more
        // digit, giving at most 1000000009, which fits in an int. Leading zeros keep n small, so
        // "0000000007" is still accepted, while "9999999999" fails on its tenth digit.
        if (s[i] < '0' || s[i] > '9' || n > 100000000) return std::nullopt;
        n = n * 10 + (s[i] - '0');
    }
    // A negative result such as "-3" is returned as -3; no numeric table lists negative codes, so
    // it ends at the "outros" text.
    return static_cast<int>(negativo ? -n : n);
}

// The code zero-filled on the left to two characters, or its first two.
std::string DoisCaracteres(std::string_view codigo) {
    // Longer codes are cut, not rejected: "123" becomes "12", and "A12" becomes "A1".
    if (codigo.size() >= 2) return std::string(codigo.substr(0, 2));
    // Shorter codes are zero-filled: "7" becomes "07", and an empty code becomes "00".
    return std::string(2 - codigo.size(), '0') + std::string(codigo);
}

}  // namespace

// Returns the shared static bundle; the reference stays valid for the life of the program.
const ocorrencias::OcorrenciasBanco& Ocorrencias() {
    return kOcorrencias;
}

// Resolves in this order: group for the type, exact letter code, parsed number in the numeric
// table, then the fallback.
std::string DescricaoMotivo(TLbLayoutRemessa layout, TLbTipoOcorrencia tipo,
                            std::string_view codigo) {
    // Every layout other than c240 is handled with the CNAB 400 tables.
    const bool cnab240 = layout == c240;
    // Built before any lookup, since several paths return it; the two layouts differ only in the
    // capital M.
    const std::string outros =
        DoisCaracteres(codigo) + (cnab240 ? " - Outros motivos" : " - Outros Motivos");
    // The explicit span is needed because the two arrays have different types and sizes, and the
    // conditional operator needs a common type.
    const Grupo* g = GrupoDe(cnab240 ? std::span<const Grupo>(kGrupos240) : kGrupos400, tipo);
    // An unknown type is not an error: CNAB 240 gives the "outros" text, and CNAB 400 gives a "não
    // identificados" text with the same two-character prefix.
    if (g == nullptr)
        return cnab240 ? outros : DoisCaracteres(codigo) + " - Motivos não identificados";
    // Letters come first, so on a CNAB 400 refused registration "A1" returns its letter text, and
    // the number parse is never attempted.
    for (const MotivoLetra& m : g->letras)
        if (m.codigo == codigo) return std::string(m.texto);
    // Only reached when no letter code matched the whole string.
    const std::optional<int> numero = Inteiro(codigo);
    if (!numero) {
        // Every enumerator returns or throws, so execution continues past the switch only when a
        // number was parsed.
        switch (g->semNumero) {
            case SemNumero::TextoVazio:
                return {};
            case SemNumero::Outros:
                return outros;
            case SemNumero::Erro:
                // The exception message quotes the raw code, so a caller can report the exact
                // field, for example "ZZ" on a CNAB 400 settlement.
                throw EErroLb("Motivo \"" + std::string(codigo) +
                              "\" não é um número inteiro válido");
        }
    }
    // ProcuraCodigo yields a null pointer when the number is absent from the group's table, which
    // leads to the fallback below.
    if (const CodigoTexto* m = ocorrencias::ProcuraCodigo(g->numeros, *numero))
        return std::string(m->texto);
    // For example, CNAB 400 rejected write-off with "99" gives "99 - Outros Motivos", and "123"
    // gives "12 - Outros Motivos", because the prefix is cut to two characters.
    return outros;
}

}  // namespace lumo::sicredi
