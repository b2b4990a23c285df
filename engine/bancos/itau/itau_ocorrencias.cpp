/*
 * Maps bank 341's return occurrence codes to occurrence types and texts, the motive codes of
 * selected occurrences to texts, and remittance instruction codes to occurrence types, all as
 * constexpr arrays. The code and text arrays are combined per layout: each TabelaRetorno joins one
 * layout's own codes and texts with the common ones. One TabelaMotivos built from kGrupos and one
 * TabelaInstrucoes serve both layouts. Every table is checked by Valida when compiling, and the
 * OcorrenciasBanco that holds pointers to them is the one object Ocorrencias() hands out.
 */
#include "engine/bancos/itau/itau_ocorrencias.h"

namespace lumo::itau {

namespace {

using ocorrencias::CodigoTexto;
using ocorrencias::CodigoTipo;
using ocorrencias::GrupoMotivos;

// Return codes that only CNAB 400 knows; consulted before the common ones.
constexpr CodigoTipo kCodigos400[] = {
    {7, toRetornoLiquidadoParcialmente},
    {59, toRetornoBaixaCreditoCCAtravesSispag},
    {64, toRetornoEntradaConfirmadaRateioCredito},
    {65, toRetornoChequePendenteCompensacao},
    {69, toRetornoChequeDevolvido},
    {71, toRetornoEntradaRegistradaAguardandoAvaliacao},
    {72, toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp},
    {73, toRetornoConfirmacaoEntradaCobrancaSimples},
    {76, toRetornoChequeCompensado},
};

// Return code that only CNAB 240 knows.
constexpr CodigoTipo kCodigos240[] = {
    {94, toRetornoConfirmaRecebimentoInstrucaoNaoNegativar},
};

// Return codes of both layouts.
constexpr CodigoTipo kCodigosComuns[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoAlteracaoDadosNovaEntrada},
    {5, toRetornoAlteracaoDadosBaixa},
    {6, toRetornoLiquidado},
    {8, toRetornoLiquidadoEmCartorio},
    {9, toRetornoBaixaSimples},
    {10, toRetornoBaixaPorTerSidoLiquidado},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoBaixaRejeitada},
    {16, toRetornoInstrucaoRejeitada},
    {17, toRetornoAlteracaoDadosRejeitados},
    {18, toRetornoCobrancaContratual},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoRecebimentoInstrucaoNaoProtestar},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {25, toRetornoAlegacaoDoSacado},
    {26, toRetornoTarifaAvisoCobranca},
    {27, toRetornoTarifaExtratoPosicao},
    {28, toRetornoTarifaDeRelacaoDasLiquidacoes},
    {29, toRetornoTarifaDeManutencaoDeTitulosVencidos},
    {30, toRetornoDebitoTarifas},
    {32, toRetornoBaixaPorProtesto},
    {33, toRetornoCustasProtesto},
    {34, toRetornoCustasSustacao},
    {35, toRetornoCustasCartorioDistribuidor},
    {36, toRetornoCustasEdital},
    {37, toRetornoTarifaEmissaoBoletoEnvioDuplicata},
    {38, toRetornoTarifaInstrucao},
    {39, toRetornoTarifaOcorrencias},
    {40, toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata},
    {41, toRetornoDebitoMensalTarifasExtradoPosicao},
    {42, toRetornoDebitoMensalTarifasOutrasInstrucoes},
    {43, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos},
    {44, toRetornoDebitoMensalTarifasOutrasOcorrencias},
    {45, toRetornoDebitoMensalTarifasProtestos},
    {46, toRetornoDebitoMensalTarifasSustacaoProtestos},
    {47, toRetornoBaixaTransferenciaParaDesconto},
    {48, toRetornoCustasSustacaoJudicial},
    {51, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira},
    {52, toRetornoTarifaMensalBaixasCarteira},
    {53, toRetornoTarifaMensalBaixasBancosCorrespCarteira},
    {54, toRetornoTarifaMensalLiquidacoesCarteira},
    {55, toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira},
    {56, toRetornoCustasIrregularidade},
    {57, toRetornoInstrucaoCancelada},
    {60, toRetornoEntradaRejeitadaCarne},
    {61, toRetornoTarifaEmissaoAvisoMovimentacaoTitulos},
    {62, toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos},
    {63, toRetornoTituloSustadoJudicialmente},
    {74, toRetornoInstrucaoNegativacaoExpressaRejeitada},
    {75, toRetornoConfRecebimentoInstEntradaNegativacaoExpressa},
    {77, toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa},
    {78, toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa},
    {79, toRetornoNegativacaoExpressaInformacional},
    {80, toRetornoConfEntradaNegativacaoExpressaTarifa},
    {82, toRetornoConfCancelamentoNegativacaoExpressaTarifa},
    {83, toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa},
    {85, toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica},
    {86, toRetornoTarifaEmailCobrancaAtivaEletronica},
    {87, toRetornoTarifaSMSCobrancaAtivaEletronica},
    {88, toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica},
    {89, toRetornoTarifaMensalEmailCobrancaAtivaEletronica},
    {90, toRetornoTarifaMensalSMSCobrancaAtivaEletronica},
    {91, toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa},
    {92, toRetornoTarifaMensalCancelamentoNegativacaoExpressa},
    {93, toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao},
};

// CNAB 400 texts of its own codes: these use a dash where the common 07 has a hyphen.
constexpr CodigoTexto kTextos400[] = {
    {7, "07-Liquidação Parcial – Cobrança Inteligente"},
    {59, "59-Baixa Por Crédito em C/C Através do Sispag"},
    {64, "64-Entrada Confirmada com Rateio de Crédito"},
    {65, "65-Pagamento com Cheque – Aguardando Compensação"},
    {69, "69-Cheque Devolvido"},
    {71, "71-Entrada Registrada Aguardando Avaliação"},
    {72, "72-Baixa Por Crédito em C/C Através do Sispag Sem Título Correspondente"},
    {73,
     "73-Confirmação de Entrada na Cobrança Simples – Entrada não Aceita na Cobrança Contratual"},
    {76, "76-Cheque Compensado"},
};

// Texts for CNAB 240's own codes. 94 is the only entry here, matching the one code in kCodigos240.
// Code 7 has a common text but no entry in kCodigos240 or kCodigosComuns, so for CNAB 240 these
// tables give it no occurrence type.
constexpr CodigoTexto kTextos240[] = {
    {94, "94-Confirma Recebimento de Instrução de não Negativar"},
};

// 07 has a text here although no common code gives it; kept as the bank has it.
constexpr CodigoTexto kTextosComuns[] = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {4, "04-Alteração de Dados - Nova Entrada ou Alteração/Exclusão de Dados Acatada"},
    {5, "05-Alteração de Dados - Baixa"},
    {6, "06-Liquidação Normal"},
    {7, "07-Liquidação Parcial - Cobrança Inteligente"},
    {8, "08-Liquidação em Cartório"},
    {9, "09-Baixa Simples"},
    {10, "10-Baixa por ter sido Liquidado"},
    {11, "11-Em Ser"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Vencimento Alterado"},
    {15, "15-Baixas Rejeitadas"},
    {16, "16-Instruções Rejeitadas"},
    {17, "17-Alteração/Exclusão de Dados Rejeitados"},
    {18, "18-Cobrança Contratual - Instruções/Alterações Rejeitadas/Pendentes"},
    {19, "19-Confirma Recebimento de Instrução de Protesto"},
    {20, "20-Confirma Recebimento de Instrução de Sustação de Protesto/Tarifa"},
    {21, "21-Confirma Recebimento de Instrução de não Protestar"},
    {23, "23-Título Enviado A Cartório/Tarifa"},
    {24, "24-Instrução de Protesto Rejeitada / Sustada / Pendente"},
    {25, "25-Alegações do Pagador"},
    {26, "26-Tarifa de Aviso de Cobrança"},
    {27, "27-Tarifa de Extrato Posição"},
    {28, "28-Tarifa de Relação das Liquidações"},
    {29, "29-Tarifa de Manutenção de Títulos Vencidos"},
    {30, "30-Débito Mensal de Tarifas"},
    {32, "32-Baixa por ter sido Protestado"},
    {33, "33-Custas de Protesto"},
    {34, "34-Custas de Sustação"},
    {35, "35-Custas de Cartório Distribuidor"},
    {36, "36-Custas de Edital"},
    {37, "37-Tarifa de Emissão de Boleto/Tarifa de Envio de Duplicata"},
    {38, "38-Tarifa de Instrução"},
    {39, "39-Tarifa de Ocorrências"},
    {40, "40-Tarifa Mensal de Emissão de Boleto/Tarifa Mensal de Envio De Duplicata"},
    {41, "41-Débito Mensal de Tarifas - Extrato de Posição"},
    {42, "42-Débito Mensal de Tarifas - Outras Instruções"},
    {43, "43-Débito Mensal de Tarifas - Manutenção de Títulos Vencidos"},
    {44, "44-Débito Mensal de Tarifas - Outras Ocorrências"},
    {45, "45-Débito Mensal de Tarifas - Protesto"},
    {46, "46-Débito Mensal de Tarifas - Sustação de Protesto"},
    {47, "47-Baixa com Transferência para Desconto"},
    {48, "48-Custas de Sustação Judicial"},
    {51, "51-Tarifa Mensal Referente a Entradas Bancos Correspondentes na Carteira"},
    {52, "52-Tarifa Mensal Baixas na Carteira"},
    {53, "53-Tarifa Mensal Baixas em Bancos Correspondentes na Carteira"},
    {54, "54-Tarifa Mensal de Liquidações na Carteira"},
    {55, "55-Tarifa Mensal de Liquidações em Bancos Correspondentes na Carteira"},
    {56, "56-Custas de Irregularidade"},
    {57, "57-Instrução Cancelada"},
    {60, "60-Entrada Rejeitada Carnê"},
    {61, "61-Tarifa Emissão Aviso de Movimentação de Títulos"},
    {62, "62-Débito Mensal de Tarifa - Aviso de Movimentação de Títulos"},
    {63, "63-Título Sustado Judicialmente"},
    {74, "74-Instrução de Negativação Expressa Rejeitada"},
    {75, "75-Confirmação de Recebimento de Instrução de Entrada em Negativação Expressa"},
    {77,
     "77-Confirmação de Recebimento de Instrução de Exclusão de Entrada em Negativação Expressa"},
    {78, "78-Confirmação de Recebimento de Instrução de Cancelamento de Negativação Expressa"},
    {79, "79-Negativação Expressa Informacional"},
    {80, "80-Confirmação de Entrada em Negativação Expressa – Tarifa"},
    {82, "82-Confirmação do Cancelamento de Negativação Expressa – Tarifa"},
    {83, "83-Confirmação de Exclusão de Entrada em Negativação Expressa Por Liquidação – Tarifa"},
    {85, "85-Tarifa Por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica"},
    {86, "86-Tarifa Email Cobrança Ativa Eletrônica"},
    {87, "87-Tarifa SMS Cobrança Ativa Eletrônica"},
    {88, "88-Tarifa Mensal Por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica"},
    {89, "89-Tarifa Mensal Email Cobrança Ativa Eletrônica"},
    {90, "90-Tarifa Mensal SMS Cobrança Ativa Eletrônica"},
    {91, "91-Tarifa Mensal de Exclusão de Entrada de Negativação Expressa"},
    {92, "92-Tarifa Mensal de Cancelamento de Negativação Expressa"},
    {93, "93-Tarifa Mensal de Exclusão de Negativação Expressa Por Liquidação"},
};

// The occurrence types that select the group paired with this array in kGrupos. Here there is only
// the pagador's allegation, return code 25.
constexpr TLbTipoOcorrencia kOcorrAlegacao[] = {toRetornoAlegacaoDoSacado};

// Four-digit motive codes, matching MotivoDeQuatroDigitos in the CNAB 400 reader, which takes this
// occurrence's motive from positions 302-305. A value of 1339 there selects "NÃO RECEBEU A
// MERCADORIA". Texts such as 1461 end with a colon; no date or amount is attached to them in this
// table.
constexpr CodigoTexto kMotivosAlegacao[] = {
    {1313, "SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA"},
    {1321, "SOLICITA A DISPENSA DOS JUROS DE MORA"},
    {1339, "NÃO RECEBEU A MERCADORIA"},
    {1347, "A MERCADORIA CHEGOU ATRASADA"},
    {1354, "A MERCADORIA CHEGOU AVARIADA"},
    {1362, "A MERCADORIA CHEGOU INCOMPLETA"},
    {1370, "A MERCADORIA NÃO CONFERE COM O PEDIDO"},
    {1388, "A MERCADORIA ESTÁ À DISPOSIÇÃO"},
    {1396, "DEVOLVEU A MERCADORIA"},
    {1404, "NÃO RECEBEU A FATURA"},
    {1412, "A FATURA ESTÁ EM DESACORDO COM A NOTA FISCAL"},
    {1420, "O PEDIDO DE COMPRA FOI CANCELADO"},
    {1438, "A DUPLICATA FOI CANCELADA"},
    {1446, "QUE NADA DEVE OU COMPROU"},
    {1453, "QUE MANTÉM ENTENDIMENTOS COM O SACADOR"},
    {1461, "QUE PAGARÁ O TÍTULO EM:"},
    {1479, "QUE PAGOU O TÍTULO DIRETAMENTE AO CEDENTE EM:"},
    {1487, "QUE PAGARÁ O TÍTULO DIRETAMENTE AO CEDENTE EM:"},
    {1495, "QUE O VENCIMENTO CORRETO É:"},
    {1503, "QUE TEM DESCONTO OU ABATIMENTO DE:"},
    {1719, "SACADO NÃO FOI LOCALIZADO; CONFIRMAR ENDEREÇO"},
    {1727, "SACADO ESTÁ EM REGIME DE CONCORDATA"},
    {1735, "SACADO ESTÁ EM REGIME DE FALÊNCIA"},
    {1750, "SACADO SE RECUSA A PAGAR JUROS BANCÁRIOS"},
    {1768, "SACADO SE RECUSA A PAGAR COMISSÃO DE PERMANÊNCIA"},
    {1776, "NÃO FOI POSSÍVEL A ENTREGA DO BLOQUETO AO SACADO"},
    {1784, "BLOQUETO NÃO ENTREGUE, MUDOU-SE/DESCONHECIDO"},
    {1792, "BLOQUETO NÃO ENTREGUE, CEP ERRADO/INCOMPLETO"},
    {1800, "BLOQUETO NÃO ENTREGUE, NÚMERO NÃO EXISTE/ENDEREÇO INCOMPLETO"},
    {1818, "BLOQUETO NÃO RETIRADO PELO SACADO. REENVIADO PELO CORREIO"},
    {1826, "ENDEREÇO DE E-MAIL INVÁLIDO. BLOQUETO ENVIADO PELO CORREIO"},
};

// Selected by return code 17, the rejected data change.
constexpr TLbTipoOcorrencia kOcorrAlteracaoRejeitada[] = {toRetornoAlteracaoDadosRejeitados};

// Two-digit codes, which the CNAB 400 reader takes from the four slots at 378-385, so one title
// may carry up to four of them. For example, slots "05110000" give 5 (due date) and 11 (CEP), and
// the two zero slots are skipped.
constexpr CodigoTexto kMotivosAlteracaoRejeitada[] = {
    {2, "AGÊNCIA COBRADORA INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {4, "SIGLA DO ESTADO INVÁLIDA"},
    {5, "DATA DE VENCIMENTO INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {6, "VALOR DO TÍTULO COM OUTRA ALTERAÇÃO SIMULTÂNEA"},
    {8, "NOME DO SACADO COM O MESMO CONTEÚDO"},
    {9, "AGÊNCIA/CONTA INCORRETA"},
    {11, "CEP INVÁLIDO"},
    {13, "SEU NÚMERO COM O MESMO CONTEÚDO"},
    {16, "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADA"},
    {21, "AGÊNCIA COBRADORA NÃO CONSTA NO CADASTRO DE DEPOSITÁRIA OU EM ENCERRAMENTO"},
    {53, "INSTRUÇÃO COM O MESMO CONTEÚDO"},
    {54, "DATA VENCIMENTO PARA BANCOS CORRESPONDENTES INFERIOR AO ACEITO PELO BANCO"},
    {55, "ALTERAÇÕES IGUAIS PARA O MESMO CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)"},
    {56, "CGC/CPF INVÁLIDO NÃO NUMÉRICO OU ZERADO"},
    {57, "PRAZO DE VENCIMENTO INFERIOR A 15 DIAS"},
    {60, "VALOR DE IOF - ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE N.S. - MOEDA VARIÁVEL"},
    {61, "TÍTULO JÁ BAIXADO OU LIQUIDADO OU NÃO EXISTE TÍTULO CORRESPONDENTE NO SISTEMA"},
    {66, "ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE NOTAS DE SEGUROS - MOEDA VARIÁVEL"},
    {81, "ALTERAÇÃO BLOQUEADA - TÍTULO COM PROTESTO"},
};

// Selected by return code 15, the rejected write-off.
constexpr TLbTipoOcorrencia kOcorrBaixaRejeitada[] = {toRetornoBaixaRejeitada};

// Two-digit codes. Codes 4, 5 and 6 also appear in kMotivosAlteracaoRejeitada, and 4 and 5 in
// kMotivosEntradaRejeitada, each time with other texts. A motive code therefore has a meaning only
// together with the occurrence type that selects its group.
constexpr CodigoTexto kMotivosBaixaRejeitada[] = {
    {1, "CARTEIRA/Nº NÚMERO NÃO NUMÉRICO"},
    {4, "NOSSO NÚMERO EM DUPLICIDADE NUM MESMO MOVIMENTO"},
    {5, "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"},
    {6, "SOLICITAÇÃO DE BAIXA PARA TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {7, "COBRANÇA PRAZO CURTO - SOLICITAÇÃO DE BAIXA P/ TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {8, "SOLICITAÇÃO DE BAIXA PARA TÍTULO EM FLOATING"},
};

// Selected by return code 69, which only kCodigos400 lists, so no CNAB 240 code in these tables
// leads to this group.
constexpr TLbTipoOcorrencia kOcorrChequeDevolvido[] = {toRetornoChequeDevolvido};

// Two-digit codes read like the other two-digit groups. Each text ends with whether the cheque may
// be presented again, so that answer comes from the text alone; no separate field holds it.
constexpr CodigoTexto kMotivosChequeDevolvido[] = {
    {11, "CHEQUE SEM FUNDOS - PRIMEIRA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {12, "CHEQUE SEM FUNDOS - SEGUNDA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO "},
    {13, "CONTA ENCERRADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {14, "PRÁTICA ESPÚRIA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {20,
     "FOLHA DE CHEQUE CANCELADA POR SOLICITAÇÃO DO CORRENTISTA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {21,
     "CONTRA-ORDEM (OU REVOGAÇÃO) OU OPOSIÇÃO (OU SUSTAÇÃO) AO PAGAMENTO PELO EMITENTE OU PELO "
     "PORTADOR - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {22, "DIVERGÊNCIA OU INSUFICIÊNCIA DE ASSINATURAb - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {23,
     "CHEQUES EMITIDOS POR ENTIDADES E ÓRGÃOS DA ADMINISTRAÇÃO PÚBLICA FEDERAL DIRETA E INDIRETA, "
     "EM DESACORDO COM OS REQUISITOS CONSTANTES DO ARTIGO 74, § 2º, DO DECRETO-LEI Nº 200, DE "
     "25.02.1967. - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {24,
     "BLOQUEIO JUDICIAL OU DETERMINAÇÃO DO BANCO CENTRAL DO BRASIL - PASSÍVEL DE REAPRESENTAÇÃO: "
     "SIM"},
    {25, "CANCELAMENTO DE TALONÁRIO PELO BANCO SACADO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {28,
     "CONTRA-ORDEM (OU REVOGAÇÃO) OU OPOSIÇÃO (OU SUSTAÇÃO) AO PAGAMENTO OCASIONADA POR FURTO OU "
     "ROUBO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {29,
     "CHEQUE BLOQUEADO POR FALTA DE CONFIRMAÇÃO DO RECEBIMENTO DO TALONÁRIO PELO CORRENTISTA - "
     "PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {30, "FURTO OU ROUBO DE MALOTES - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {31,
     "ERRO FORMAL (SEM DATA DE EMISSÃO, COM O MÊS GRAFADO NUMERICAMENTE, AUSÊNCIA DE ASSINATURA, "
     "NÃO-REGISTRO DO VALOR POR EXTENSO) - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {32,
     "AUSÊNCIA OU IRREGULARIDADE NA APLICAÇÃO DO CARIMBO DE COMPENSAÇÃO - PASSÍVEL DE "
     "REAPRESENTAÇÃO: SIM"},
    {33, "DIVERGÊNCIA DE ENDOSSO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {34,
     "CHEQUE APRESENTADO POR ESTABELECIMENTO BANCÁRIO QUE NÃO O INDICADO NO CRUZAMENTO EM PRETO, "
     "SEM O ENDOSSO-MANDATO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {35,
     "CHEQUE FRAUDADO, EMITIDO SEM PRÉVIO CONTROLE OU RESPONSABILIDADE DO ESTABELECIMENTO BANCÁRIO "
     "(\"CHEQUE UNIVERSAL\"), OU AINDA COM ADULTERAÇÃO DA PRAÇA SACADA - PASSÍVEL DE "
     "REAPRESENTAÇÃO: NÃO"},
    {36, "CHEQUE EMITIDO COM MAIS DE UM ENDOSSO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {40, "MOEDA INVÁLIDA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {41, "CHEQUE APRESENTADO A BANCO QUE NÃO O SACADO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {42,
     "CHEQUE NÃO-COMPENSÁVEL NA SESSÃO OU SISTEMA DE COMPENSAÇÃO EM QUE FOI APRESENTADO - PASSÍVEL "
     "DE REAPRESENTAÇÃO: SIM"},
    {43,
     "CHEQUE, DEVOLVIDO ANTERIORMENTE PELOS MOTIVOS 21, 22, 23, 24, 31 OU 34, NÃO-PASSÍVEL DE "
     "REAPRESENTAÇÃO EM VIRTUDE DE PERSISTIR O MOTIVO DA DEVOLUÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: "
     "NÃO"},
    {44, "CHEQUE PRESCRITO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {45,
     "CHEQUE EMITIDO POR ENTIDADE OBRIGADA A REALIZAR MOVIMENTAÇÃO E UTILIZAÇÃO DE RECURSOS "
     "FINANCEIROS DO TESOURO NACIONAL MEDIANTE ORDEM BANCÁRIA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {48,
     "CHEQUE DE VALOR SUPERIOR AO ESTABELECIDO, EMITIDO SEM A IDENTIFICAÇÃO DO BENEFICIÁRIO, "
     "DEVENDO SER DEVOLVIDO A QUALQUER TEMPO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {49,
     "REMESSA NULA, CARACTERIZADA PELA REAPRESENTAÇÃO DE CHEQUE DEVOLVIDO PELOS MOTIVOS 12, 13, "
     "14, 20, 25, 28, 30, 35, 43, 44 E 45, PODENDO A SUA DEVOLUÇÃO OCORRER A QUALQUER TEMPO - "
     "PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
};

// Selected by return code 18, contractual collection with instructions rejected or pending.
constexpr TLbTipoOcorrencia kOcorrCobrancaContratual[] = {toRetornoCobrancaContratual};

// Code 16 has almost the same text as 16 in kMotivosAlteracaoRejeitada. Each group keeps its own
// copy, and a copy is found only under its own occurrence type.
constexpr CodigoTexto kMotivosCobrancaContratual[] = {
    {16, "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS"},
    {40, "NÃO APROVADA DEVIDO AO IMPACTO NA ELEGIBILIDADE DE GARANTIAS"},
    {41, "AUTOMATICAMENTE REJEITADA"},
    {42, "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"},
};

// Two types share one motive table: the rejected entry of return code 03 and the carnê rejection
// of code 60. A motive such as 15 reads the same under either of them.
constexpr TLbTipoOcorrencia kOcorrEntradaRejeitada[] = {toRetornoEntradaRejeitadaCarne,
                                                        toRetornoRegistroRecusado};

// Each text names the field first, then a dash and the reason. The codes run from 3 to 99 with
// gaps, and a code absent here, such as 1 or 2, has no text under a rejected entry even though
// other groups define it.
constexpr CodigoTexto kMotivosEntradaRejeitada[] = {
    {3, "AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
    {4, "ESTADO -SIGLA DO ESTADO INVÁLIDA"},
    {5, "DATA VENCIMENTO -PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO"},
    {7, "VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00"},
    {8, "NOME DO SACADO -NÃO INFORMADO OU DESLOCADO"},
    {9, "AGENCIA/CONTA -AGÊNCIA ENCERRADA"},
    {10, "LOGRADOURO -NÃO INFORMADO OU DESLOCADO"},
    {11, "CEP -CEP NÃO NUMÉRICO"},
    {12, "SACADOR / AVALISTA -NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"},
    {13, "ESTADO/CEP -CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
    {14, "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
    {15, "NOSSO NÚMERO -NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
    {18, "DATA DE ENTRADA -DATA DE ENTRADA INVÁLIDA PARA OPERAR COM ESTA CARTEIRA"},
    {19, "OCORRÊNCIA -OCORRÊNCIA INVÁLIDA"},
    {21,
     "AG. COBRADORA - CARTEIRA NÃO ACEITA DEPOSITÁRIA CORRESPONDENTE/ESTADO DA AGÊNCIA DIFERENTE "
     "DO ESTADO DO SACADO/AG. COBRADORA NÃO CONSTA NO CADASTRO OU ENCERRANDO"},
    {22, "CARTEIRA -CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR FAIXA LIVRE)"},
    {26, "AGÊNCIA/CONTA -AGÊNCIA/CONTA NÃO LIBERADA PARA OPERAR COM COBRANÇA"},
    {27, "CNPJ INAPTO -CNPJ DO CEDENTE INAPTO"},
    {29, "CÓDIGO EMPRESA -CATEGORIA DA CONTA INVÁLIDA"},
    {30, "ENTRADA BLOQUEADA -ENTRADAS BLOQUEADAS, CONTA SUSPENSA EM COBRANÇA"},
    {31, "AGÊNCIA/CONTA -CONTA NÃO TEM PERMISSÃO PARA PROTESTAR (CONTATE SEU GERENTE)"},
    {35, "VALOR DO IOF -IOF MAIOR QUE 5%"},
    {36, "QTDADE DE MOEDA -QUANTIDADE DE MOEDA INCOMPATÍVEL COM VALOR DO TÍTULO"},
    {37, "CNPJ/CPF DO SACADO -NÃO NUMÉRICO OU IGUAL A ZEROS"},
    {42, "NOSSO NÚMERO -NOSSO NÚMERO FORA DE FAIXA"},
    {52, "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE"},
    {53, "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE - COBRANÇA MENSAGEM"},
    {54, "DATA DE VENCTO -BANCO CORRESPONDENTE - TÍTULO COM VENCIMENTO INFERIOR A 15 DIAS"},
    {55, "DEP/BCO CORRESP -CEP NÃO PERTENCE À DEPOSITÁRIA INFORMADA"},
    {56, "DT VENCTO/BCO CORRESP -VENCTO SUPERIOR A 180 DIAS DA DATA DE ENTRADA"},
    {57, "DATA DE VENCTO -CEP SÓ DEPOSITÁRIA BCO DO BRASIL COM VENCTO INFERIOR A 8 DIAS"},
    {60, "ABATIMENTO -VALOR DO ABATIMENTO INVÁLIDO"},
    {61, "JUROS DE MORA -JUROS DE MORA MAIOR QUE O PERMITIDO"},
    {63, "DESCONTO DE ANTECIPAÇÃO -VALOR DA IMPORTÂNCIA POR DIA DE DESCONTO (IDD) NÃO PERMITIDO"},
    {64, "DATA DE EMISSÃO -DATA DE EMISSÃO DO TÍTULO INVÁLIDA"},
    {65, "TAXA FINANCTO -TAXA INVÁLIDA (VENDOR)"},
    {66, "DATA DE VENCTO -INVALIDA/FORA DE PRAZO DE OPERAÇÃO (MÍNIMO OU MÁXIMO)"},
    {67, "VALOR/QTIDADE -VALOR DO TÍTULO/QUANTIDADE DE MOEDA INVÁLIDO"},
    {68, "CARTEIRA -CARTEIRA INVÁLIDA"},
    {69, "CARTEIRA -CARTEIRA INVÁLIDA PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {70, "AGÊNCIA/CONTA -CEDENTE NÃO CADASTRADO PARA FAZER RATEIO DE CRÉDITO"},
    {78, "AGÊNCIA/CONTA -DUPLICIDADE DE AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO DE CRÉDITO"},
    {80,
     "AGÊNCIA/CONTA -QUANTIDADE DE CONTAS BENEFICIÁRIAS DO RATEIO MAIOR DO QUE O PERMITIDO (MÁXIMO "
     "DE 30 CONTAS POR TÍTULO)"},
    {81, "AGÊNCIA/CONTA -CONTA PARA RATEIO DE CRÉDITO INVÁLIDA / NÃO PERTENCE AO ITAÚ"},
    {82,
     "DESCONTO/ABATI-MENTO -DESCONTO/ABATIMENTO NÃO PERMITIDO PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {83, "VALOR DO TÍTULO -VALOR DO TÍTULO MENOR QUE A SOMA DOS VALORES ESTIPULADOS PARA RATEIO"},
    {84,
     "AGÊNCIA/CONTA -AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO É A CENTRALIZADORA DE CRÉDITO DO "
     "CEDENTE"},
    {85, "AGÊNCIA/CONTA -AGÊNCIA/CONTA DO CEDENTE É CONTRATUAL / RATEIO DE CRÉDITO NÃO PERMITIDO"},
    {86,
     "TIPO DE VALOR -CÓDIGO DO TIPO DE VALOR INVÁLIDO / NÃO PREVISTO PARA TÍTULOS COM RATEIO DE "
     "CRÉDITO"},
    {87,
     "AGÊNCIA/CONTA -REGISTRO TIPO 4 SEM INFORMAÇÃO DE AGÊNCIAS/CONTAS BENEFICIÁRIAS DO RATEIO"},
    {90, "NRO DA LINHA -COBRANÇA MENSAGEM - NÚMERO DA LINHA DA MENSAGEM INVÁLIDO"},
    {91, "DAC -DAC AGÊNCIA / CONTA CORRENTE INVÁLIDO"},
    {92, "DAC -DAC AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO INVÁLIDO"},
    {93, "ESTADO -SIGLA ESTADO INVÁLIDA"},
    {94, "ESTADO -SIGLA ESTADA INCOMPATÍVEL COM CEP DO SACADO"},
    {95, "CEP -CEP DO SACADO NÃO NUMÉRICO OU INVÁLIDO"},
    {96, "ENDEREÇO -ENDEREÇO / NOME / CIDADE SACADO INVÁLIDO"},
    {97,
     "SEM MENSAGEM -COBRANÇA MENSAGEM SEM MENSAGEM (SÓ DE CAMPOS FIXOS), PORÉM COM REGISTRO DO "
     "TIPO 7 OU 8"},
    {98,
     "FLASH INVÁLIDO -REGISTRO MENSAGEM SEM FLASH CADASTRADO OU FLASH INFORMADO DIFERENTE DO "
     "CADASTRADO"},
    {99,
     "FLASH INVÁLIDO -CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM "
     "CORRESPONDENTE"},
};

// Selected by return code 57, one of the three types MotivoDeQuatroDigitos accepts, so its motive
// comes from 302-305 in CNAB 400.
constexpr TLbTipoOcorrencia kOcorrInstrucaoCancelada[] = {toRetornoInstrucaoCancelada};

// Four-digit codes like the allegation group. Only 1156 and 2261 have a text, and any other
// four-digit value under code 57 has none here.
constexpr CodigoTexto kMotivosInstrucaoCancelada[] = {
    {1156, "NÃO PROTESTAR"},
    {2261, "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"},
};

// Selected by return code 24, the third type that takes a four-digit motive.
constexpr TLbTipoOcorrencia kOcorrProtestoRejeitado[] = {
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente};

// Four-digit codes read from 302-305 in CNAB 400. For example, 3327 there gives "CEP DO SACADO
// INCORRETO". The codes rise from 1610 to 3483 with gaps.
constexpr CodigoTexto kMotivosProtestoRejeitado[] = {
    {1610, "DOCUMENTAÇÃO SOLICITADA AO CEDENTE"},
    {3111, "SUSTAÇÃO SOLICITADA AG. CEDENTE"},
    {3228, "ATOS DA CORREGEDORIA ESTADUAL"},
    {3244, "PROTESTO SUSTADO / CEDENTE NÃO ENTREGOU A DOCUMENTAÇÃO"},
    {3269, "DATA DE EMISSÃO DO TÍTULO INVÁLIDA/IRREGULAR"},
    {3301, "CGC/CPF DO SACADO INVÁLIDO/INCORRETO"},
    {3319, "SACADOR/AVALISTA E PESSOA FÍSICA"},
    {3327, "CEP DO SACADO INCORRETO"},
    {3335, "DEPOSITÁRIA INCOMPATÍVEL COM CEP DO SACADO"},
    {3343, "CGC/CPF SACADOR INVALIDO/INCORRETO"},
    {3350, "ENDEREÇO DO SACADO INSUFICIENTE"},
    {3368, "PRAÇA PAGTO INCOMPATÍVEL COM ENDEREÇO"},
    {3376, "FALTA NÚMERO/ESPÉCIE DO TÍTULO"},
    {3384, "TÍTULO ACEITO S/ ASSINATURA DO SACADOR"},
    {3392, "TÍTULO ACEITO S/ ENDOSSO CEDENTE OU IRREGULAR"},
    {3400, "TÍTULO SEM LOCAL OU DATA DE EMISSÃO"},
    {3418, "TÍTULO ACEITO COM VALOR EXTENSO DIFERENTE DO NUMÉRICO"},
    {3426, "TÍTULO ACEITO DEFINIR ESPÉCIE DA DUPLICATA"},
    {3434, "DATA EMISSÃO POSTERIOR AO VENCIMENTO"},
    {3442, "TÍTULO ACEITO DOCUMENTO NÃO PROSTESTÁVEL"},
    {3459, "TÍTULO ACEITO EXTENSO VENCIMENTO IRREGULAR"},
    {3467, "TÍTULO ACEITO FALTA NOME FAVORECIDO"},
    {3475, "TÍTULO ACEITO FALTA PRAÇA DE PAGAMENTO"},
    {3483, "TÍTULO ACEITO FALTA CPF ASSINANTE CHEQUE"},
};

// Selected by return code 16, the rejected instruction.
constexpr TLbTipoOcorrencia kOcorrInstrucaoRejeitada[] = {toRetornoInstrucaoRejeitada};

// Two-digit codes. Codes 26 and 27 carry the same text, and each is found under its own code.
constexpr CodigoTexto kMotivosInstrucaoRejeitada[] = {
    {1, "INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE"},
    {6, "NOSSO NÚMERO IGUAL A ZEROS"},
    {9, "CGC/CPF DO SACADOR/AVALISTA INVÁLIDO"},
    {10, "VALOR DO ABATIMENTO IGUAL OU MAIOR QUE O VALOR DO TÍTULO"},
    {14, "REGISTRO EM DUPLICIDADE"},
    {15, "CGC/CPF INFORMADO SEM NOME DO SACADOR/AVALISTA"},
    {21, "TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {22, "TÍTULO BAIXADO OU LIQUIDADO"},
    {23, "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
    {24, "INSTRUÇÃO INCOMPATÍVEL - EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
    {25, "INSTRUÇÃO INCOMPATÍVEL - NÃO EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
    {26, "INSTRUÇÃO NÃO ACEITA POR NÃO TER SIDO EMITIDA A ORDEM DE PROTESTO AO CARTÓRIO"},
    {27, "INSTRUÇÃO NÃO ACEITA POR NÃO TER SIDO EMITIDA A ORDEM DE PROTESTO AO CARTÓRIO"},
    {28, "JÁ EXISTE UMA MESMA INSTRUÇÃO CADASTRADA ANTERIORMENTE PARA O TÍTULO"},
    {29,
     "VALOR LÍQUIDO + VALOR DO ABATIMENTO DIFERENTE DO VALOR DO TÍTULO REGISTRADO, OU VALORDO "
     "ABATIMENTO MAIOR QUE 90% DO VALOR DO TÍTULO"},
    {30, "EXISTE UMA INSTRUÇÃO DE NÃO PROTESTAR ATIVA PARA O TÍTULO"},
    {31, "EXISTE UMA OCORRÊNCIA DO SACADO QUE BLOQUEIA A INSTRUÇÃO"},
    {32, "DEPOSITÁRIA DO TÍTULO = 9999 OU CARTEIRA NÃO ACEITA PROTESTO"},
    {33, "ALTERAÇÃO DE VENCIMENTO IGUAL À REGISTRADA NO SISTEMA OU QUE TORNA O TÍTULO VENCIDO"},
    {34, "INSTRUÇÃO DE EMISSÃO DE AVISO DE COBRANÇA PARA TÍTULO VENCIDO ANTES DO VENCIMENTO"},
    {35, "SOLICITAÇÃO DE CANCELAMENTO DE INSTRUÇÃO INEXISTENTE"},
    {36, "TÍTULO SOFRENDO ALTERAÇÃO DE CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)"},
    {37, "INSTRUÇÃO NÃO PERMITIDA PARA A CARTEIRA"},
};

// Selected by return code 02, the confirmed entry.
constexpr TLbTipoOcorrencia kOcorrRegistroConfirmado[] = {toRetornoRegistroConfirmado};

// The only motive text for a confirmed entry. Any other code under occurrence 02 has no text in
// these tables.
constexpr CodigoTexto kMotivosRegistroConfirmado[] = {
    {1, "CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"},
};

// Ten groups, each pairing the occurrence types that select it with its motive texts. No type
// appears in two groups, and eleven types have a group in all. Types without a group, such as
// toRetornoLiquidado, have no motive texts in these tables.
constexpr GrupoMotivos kGrupos[] = {
    {kOcorrAlegacao, kMotivosAlegacao},
    {kOcorrAlteracaoRejeitada, kMotivosAlteracaoRejeitada},
    {kOcorrBaixaRejeitada, kMotivosBaixaRejeitada},
    {kOcorrChequeDevolvido, kMotivosChequeDevolvido},
    {kOcorrCobrancaContratual, kMotivosCobrancaContratual},
    {kOcorrEntradaRejeitada, kMotivosEntradaRejeitada},
    {kOcorrInstrucaoCancelada, kMotivosInstrucaoCancelada},
    {kOcorrProtestoRejeitado, kMotivosProtestoRejeitado},
    {kOcorrInstrucaoRejeitada, kMotivosInstrucaoRejeitada},
    {kOcorrRegistroConfirmado, kMotivosRegistroConfirmado},
};

// Remittance instruction codes: written by the CNAB 400 and CNAB 240 writers and read back.
// Codes 10, 18 and 37 stand for one value when written and another when read back.
using ocorrencias::kEmTudo;
using ocorrencias::kEscrita240;
using ocorrencias::kEscrita400;
using ocorrencias::kLeitura;
// Each entry gives a code, a type and the directions it serves. Codes 2, 4, 5 and 6 are marked
// kEmTudo, and 10 and 18 are the only other codes with kEscrita240. Most of the rest carry
// kEscrita400 | kLeitura, and 30 is marked only for reading. For example, a CNAB 400 remittance
// with toRemessaNaoProtestar writes 10, and the entry marked for reading 10 is
// toRemessaCancelarInstrucaoProtesto.
constexpr ocorrencias::Instrucao kInstrucoes[] = {
    {2, toRemessaBaixar, kEmTudo},
    {4, toRemessaConcederAbatimento, kEmTudo},
    {5, toRemessaCancelarAbatimento, kEmTudo},
    {6, toRemessaAlterarVencimento, kEmTudo},
    {7, toRemessaAlterarUsoEmpresa, kEscrita400 | kLeitura},
    {8, toRemessaAlterarSeuNumero, kEscrita400 | kLeitura},
    {9, toRemessaProtestar, kEscrita400 | kLeitura},
    {10, toRemessaNaoProtestar, kEscrita400},
    {10, toRemessaCancelarInstrucaoProtesto, kEscrita240 | kLeitura},
    {11, toRemessaProtestoFinsFalimentares, kEscrita400 | kLeitura},
    {18, toRemessaSustarProtesto, kEscrita400 | kEscrita240},
    {18, toRemessaCancelarInstrucaoProtestoBaixa, kLeitura},
    {30, toRemessaExcluirSacadorAvalista, kLeitura},
    {31, toRemessaOutrasAlteracoes, kEscrita400 | kLeitura},
    {34, toRemessaBaixaporPagtoDiretoCedente, kEscrita400 | kLeitura},
    {35, toRemessaCancelarInstrucao, kEscrita400 | kLeitura},
    {37, toRemessaAlterarVencSustarProtesto, kEscrita400},
    {37, toRemessaAlterarVencimentoSustarProtesto, kLeitura},
    {38, toRemessaCedenteDiscordaSacado, kEscrita400 | kLeitura},
    {47, toRemessaCedenteSolicitaDispensaJuros, kEscrita400 | kLeitura},
};

// Pairs the CNAB 400 own arrays with the common ones. Code 07 is listed as a code only in
// kCodigos400, while its text appears in both kTextos400 and kTextosComuns.
constexpr ocorrencias::TabelaRetorno kRetorno400(kCodigos400, kCodigosComuns, kTextos400,
                                                 kTextosComuns);
// Uses the same common arrays as kRetorno400, plus the CNAB 240 code 94 and its text. The two
// return tables differ only in their own arrays.
constexpr ocorrencias::TabelaRetorno kRetorno240(kCodigos240, kCodigosComuns, kTextos240,
                                                 kTextosComuns);
// One motive table built from the ten groups of kGrupos.
constexpr ocorrencias::TabelaMotivos kMotivos(kGrupos);
// Built from kInstrucoes, where codes 10, 18 and 37 each appear twice, with direction flags that
// do not overlap.
constexpr ocorrencias::TabelaInstrucoes kTabelaInstrucoes(kInstrucoes);

// Valida runs while compiling, so a return table it rejects stops the build instead of failing at
// run time.
static_assert(kRetorno400.Valida() && kRetorno240.Valida());
// The motive and instruction tables are checked the same way.
static_assert(kMotivos.Valida() && kTabelaInstrucoes.Valida());

// kMotivos fills two slots, so both layouts look motives up in the same groups. The object holds
// only pointers to the static tables above.
constexpr ocorrencias::OcorrenciasBanco kOcorrencias{&kRetorno400, &kRetorno240, &kMotivos,
                                                     &kMotivos, &kTabelaInstrucoes};

}  // namespace

// Returns the single static object, which lives for the whole program; callers share it and never
// own it.
const ocorrencias::OcorrenciasBanco& Ocorrencias() {
    return kOcorrencias;
}

}  // namespace lumo::itau
