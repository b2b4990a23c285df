/*
 * Maps the return occurrence codes, their texts, the motive texts and the remittance instruction
 * codes for this bank, and packs them into one constant OcorrenciasBanco that Ocorrencias() hands
 * out. The code-to-type list, the text list and the instruction list are wrapped into ocorrencias
 * table objects. Those objects and the motive list are checked at compile time, so a malformed
 * entry stops the build rather than failing while a file is read. DescricaoMotivo reads only the
 * motive list, so a motive's text is the same under every occurrence, and a code not in the list
 * still gets a three-digit description.
 */
#include "engine/bancos/safrabradesco/safra_bradesco_ocorrencias.h"

#include "engine/core/texto.h"

namespace lumo::safrabradesco {

namespace {

using ocorrencias::CodigoTexto;
using ocorrencias::CodigoTipo;

// Return occurrence codes in ascending order, each paired with the occurrence type it is read as;
// kRetorno uses this list as its code-to-type table.
constexpr CodigoTipo kCodigos[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {7, toRetornoLiquidadoParcialmente},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoInstAgencia},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoBaixadoFrancoPagamento},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {40, toRetornoBaixaPorProtesto},
    {41, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {42, toRetornoRetiradoDeCartorio},
    {43, toRetornoDespesasProtesto},
};

// Holds the same nineteen codes as kCodigos, in the same order, with the text shown for each;
// every text begins with its code in two digits, so 2 shows as "02-Entrada Confirmada".
constexpr CodigoTexto kTextos[] = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {6, "06-Liquidacao Normal"},
    {7, "07-Liquidacao Parcial"},
    {9, "09-Baixado Automaticamente"},
    {10, "10-Baixado Conforme Instrucoes"},
    {11, "11-Titulos em Ser (Para Arquivo Mensal)"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Vencimento Alterado"},
    {15, "15-Liquidacao em Cartorio"},
    {16, "16-Baixado por Entrega Franco de Pagamento"},
    {19, "19-Confirmacao de Instrucao de Protesto"},
    {20, "20-Confirmacao de Instrucao de Sustacao de Protesto"},
    {23, "23-Titulo Enviado a Cartorio"},
    {40, "40-Baixa de Titulo Protestado"},
    {41, "41-Liquidacao de Titulo Baixado"},
    {42, "42-Titulo Retirado do Cartorio"},
    {43, "43-Despesa de Cartorio"},
};

// The motive texts name their code: the occurrence does not change them.
constexpr CodigoTexto kMotivos[] = {
    {1, "001-Moeda Invalida"},
    {2, "002-Moeda Invalida Para Carteira"},
    {3, "003-Carteira Tres Invalida Para Tipo de Moeda"},
    {4, "004-Tipo de IOF Invalido Para Cobranca de Seguros"},
    {5, "005-Tipo de IOF Invalido Para Valor de IOF (Seguros)"},
    {6, "006-Valor de IOF Invalido (Seguros)"},
    {7, "007-CEP Nao Corresponde UF"},
    {8, "008-Valor Juros ao Dia Maior que 5% do Valor do Titulo"},
    {9, "009-Uso Exclusivo Nao Numerico Para Cobranca Express"},
    {10, "010-Seu Numero - Nao Numerico Para Cheque"},
    {11, "011-Nosso Numero Fora da Faixa"},
    {12, "012-CEP de Cidade Inexistente"},
    {13, "013-CEP Fora de Faixa da Cidade"},
    {14, "014-UF Invalida Para CEP da Cidade"},
    {15, "015-CEP Zerado"},
    {16, "016-CEP Nao Consta na Tabela Safra"},
    {17, "017-CEP Nao Consta na Tabela Banco Correspondente"},
    {18, "018-Dados do Cheque Nao Numerico"},
    {19, "019-Protesto Impraticavel"},
    {20, "020-Primeira Instrucao de Cobranca Invalida"},
    {21, "021-Segunda Instrucao de Cobranca Invalida"},
    {22, "022-Segunda Instr. (10) e Terceira Instr. Invalida"},
    {23, "023-Terceira Instrucao de Cobranca Invalida"},
    {24, "024-Digito Verificador C1 Invalido"},
    {25, "025-Digito Verificador C2 Invalido"},
    {26, "026-Codigo de Operacao/Ocorrencia Invalido"},
    {27, "027-Operacao Invalida Para o Cliente"},
    {28, "028-Nosso Numero Nao Numerico ou Zerado"},
    {29, "029-Nosso Numero Com Digito de Controle Errado"},
    {30, "030-Valor do Abatimento Nao Numerico ou Zerado"},
    {31, "031-Seu Numero em Branco"},
    {32, "032-Codigo da Carteira Invalido"},
    {33, "033-Digito Verificador C3 Invalido"},
    {34, "034-Codigo do Titulo Invalido"},
    {35, "035-Data de Movimento Invalida"},
    {36, "036-Data de Emissao Invalida"},
    {37, "037-Data de Vencimento Invalida"},
    {38, "038-Depositaria Invalida"},
    {39, "039-Depositaria Invalida Para o Cliente"},
    {40, "040-Depositaria Nao Cadastrada no Banco"},
    {41, "041-Codigo de Aceite Invalido"},
    {42, "042-Especie de Titulo Invalido"},
    {43, "043-Instrucao de Cobranca Invalida"},
    {44, "044-Valor do Titulo Nao Numerico ou Zerado"},
    {45, "045-Data de Operacao Invalida"},
    {46, "046-Valor de Juros Nao Numerico ou Zerado"},
    {47, "047-Data Limite Para Desconto Invalida"},
    {48, "048-Valor do Desconto Invalido"},
    {49, "049-Valor IOF Nao Numerico ou Zerado (Seguros)"},
    {50, "050-Abatimento Com Valor Para Operacao \"01\" (Entrada de Título)"},
    {51, "051-Codigo de Inscricao do Sacado Invalido"},
    {52, "052-Codigo de Inscricao / Numero de Inscricao do Sacado Invalido"},
    {53, "053-Numero de Inscricao do Sacado Nao Numerico ou Digito Errado"},
    {54, "054-Nome do Sacado em Branco"},
    {55, "055-Endereco do Sacado em Branco"},
    {56, "056-Cliente Nao Recadastrado"},
    {57,
     "057-Cliente Bloqueado (Quando Operacao de Desconto e Cliente Sem Numero de Bordero "
     "Disponivel)"},
    {58, "058-Processo de Cartorio Invalido"},
    {59, "059-Estado do Sacado Invalido"},
    {60, "060-CEP / Endereco Divergem do Correio"},
    {61, "061-Instrucao Agendada Para Agencia"},
    {62, "062-Operacao Invalida Para a Carteira"},
    {63, "063-Carteira Invalida Para Cobranca Direta"},
    {64, "064-Titulo Inexistente (TFC)"},
    {65, "065-Operacao / Titulo Ja Existente"},
    {66, "066-Titulo Ja Existe (TFC)"},
    {67, "067-Data de Vencimento Invalida Para Protesto"},
    {68, "068-CEP do Sacado Nao Consta na Tabela"},
    {69, "069-Praca Nao Atendida Pelo Servico Cartorio"},
    {70, "070-Agencia Invalida"},
    {71, "071-Cliente Nao Cadastrado"},
    {72, "072-Titulo Ja Existe (COB)"},
    {73, "073-Taxa Operacao Nao Numerica ou Zerada (VENDOR)"},
    {74, "074-Titulo Fora de Sequencia"},
    {75, "075-Taxa de Operacao Zerada (VENDOR)"},
    {76, "076-Equalizacao Nao Numerica ou Invalida (VENDOR)"},
    {77, "077-Taxa Negociada Nao Numerica ou Zerada (VENDOR)"},
    {78, "078-Titulo Inexistente (COB)"},
    {79, "079-Operacao Nao Concluida"},
    {80, "080-Titulo Ja Baixado"},
    {81, "081-Titulo Nao Descontado"},
    {82, "082-Intervalo Entre Data de Operacao e Data Vcto Menor Que Um Dia"},
    {83, "083-Prorrogacao / Alteracao de Vencimento Invalida"},
    {84, "084-Movimento Igual ao Cadastro de Existencia do Cob"},
    {85, "085-Codigo Operacao Com PCB Invalido (Operacao Invalida Para Carteira)"},
    {86, "086-Abatimento Maior Que Valor do Titulo"},
    {87, "087-Alteracao de Cartorio Invalida"},
    {88, "088-Titulo Recusado Como Garantia (Sacado / Novo / Exclusivo Alcada Comite)"},
    {89, "089-Alteracao de Data de Protesto Invalida"},
    {90, "090-Modalidade de Vendor Invalido"},
    {91, "091-PCB Cto Invalida"},
    {92, "092-Data de Operacao Cto Invalida"},
    {93, "093-Baixa de Titulo de Outra Agencia"},
    {94, "094-Entrada Titulo Cobranca Direta Invalida"},
    {95, "095-Baixa Titulo Cobranca Direta Invalida"},
    {96, "096-Valor do Titulo Invalido"},
    {97, "097-Moeda Invalida Para Banco Correspondente"},
    {98, "098-PCB do TFC Divergem da PCB do COB"},
    {99, "099-Inclusao de Terceira Moeda Invalida"},
    {115, "115-Especie Doc Invalido Para Modal/Ramo de Atividade (Reservador Cto)"},
};
// The build stops unless ocorrencias::CodigosOrdenados accepts kMotivos, so a new motive goes in
// code order; for example 115 is placed after 99.
static_assert(ocorrencias::CodigosOrdenados(std::span<const CodigoTexto>(kMotivos)));

// 16 and 31 are written but never read back from a remittance.
using ocorrencias::kEscrita400;
using ocorrencias::kLeitura;
// Both flags are set bitwise, so an instruction with kUso is written into a CNAB 400 remittance
// and also recognised when a remittance is read.
constexpr std::uint8_t kUso = kEscrita400 | kLeitura;
// Maps remittance instruction codes to instruction types. Each entry carries the flags that say
// where the code is used; 16 and 31 carry only kEscrita400.
constexpr ocorrencias::Instrucao kInstrucoes[] = {
    {2, toRemessaBaixar, kUso},
    {4, toRemessaConcederAbatimento, kUso},
    {5, toRemessaCancelarAbatimento, kUso},
    {6, toRemessaAlterarVencimento, kUso},
    {7, toRemessaAlterarUsoEmpresa, kUso},
    {8, toRemessaAlterarSeuNumero, kUso},
    {9, toRemessaProtestar, kUso},
    {10, toRemessaNaoProtestar, kUso},
    {11, toRemessaDispensarJuros, kUso},
    {16, toRemessaCobrarJurosMora, kEscrita400},
    {31, toRemessaAlterarValorTitulo, kEscrita400},
};

// The second and fourth arguments are empty, so this return table has only the code-to-type list
// and the text list.
constexpr ocorrencias::TabelaRetorno kRetorno(kCodigos, {}, kTextos, {});
constexpr ocorrencias::TabelaInstrucoes kTabelaInstrucoes(kInstrucoes);
// Valida() on both tables runs at compile time; an entry either table rejects stops the build.
static_assert(kRetorno.Valida() && kTabelaInstrucoes.Valida());

// Only the first and fifth slots are filled; the other three are null for this bank.
constexpr ocorrencias::OcorrenciasBanco kOcorrencias{&kRetorno, nullptr, nullptr, nullptr,
                                                     &kTabelaInstrucoes};

}  // namespace

// Returns a reference to the namespace-scope constant, which lives for the whole program, so
// callers may keep the reference.
const ocorrencias::OcorrenciasBanco& Ocorrencias() {
    return kOcorrencias;
}

// Looks the code up in kMotivos alone, so the occurrence has no effect on the result. For 20 it
// returns "020-Primeira Instrucao de Cobranca Invalida" exactly as stored.
std::string DescricaoMotivo(int codigo) {
    if (const auto* m = ocorrencias::ProcuraCodigo(std::span<const CodigoTexto>(kMotivos), codigo))
        return std::string(m->texto);
    // On a miss the code is zero-filled to three digits and kOutrosMotivos is appended, so 100
    // gives "100" followed by that suffix.
    return InteiroComZeros(codigo, 3) + std::string(ocorrencias::kOutrosMotivos);
}

}  // namespace lumo::safrabradesco
