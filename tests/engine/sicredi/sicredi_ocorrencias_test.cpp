// Bank 748 occurrence tables in both layouts, remittance instructions, and the motive texts of
// both layouts in one table.

#include <gtest/gtest.h>

#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"
#include "sicredi_fixture.h"

namespace lumo::teste {
namespace {

// Fixture over the bank 748 engine whose only addition is short access to the bank object, so each
// check reads the tables of whatever layout b.LayoutRemessa holds at that moment.
class OcorrenciasSicredi : public MotorSicredi {
protected:
    // Called afresh at every check, after b.LayoutRemessa is set, so no reference is held across a
    // layout change inside the loops below.
    TLbBancoClass& Banco() { return b.Banco.BancoClass(); }
};

// The same code means different things in the two layouts; the common codes mean the same.
TEST_F(OcorrenciasSicredi, CodigosDeRetornoNasDuasDirecoes) {
    struct Caso {
        TLbLayoutRemessa layout;
        int codigo;
        TLbTipoOcorrencia tipo;
        const char* descricao;
    };
    // Each row is checked three ways: bank code to kind, kind back to the code padded to two
    // digits (6 gives "06"), and kind to its text. Codes 24 and 27 appear in both layouts with
    // different kinds, while 06 gives the same kind and text in both.
    const Caso kCasos[] = {
        {c400, 24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada Por Cep Irregular"},
        {c240, 24, toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
        {c400, 34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção em Carteira"},
        {c400, 27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
        {c240, 27, toRetornoAlteracaoUsoCedente,
         "27-Confirmação do Pedido de Alteração de Outros Dados"},
        {c240, 36, toRetornoBaixaRejeitada, "36-Baixa Rejeitada"},
        {c240, 52, toRetornoTituloDDANaoReconhecidoPagador,
         "52-Título Dda não Reconhecido Pelo Pagador"},
        {c400, 6, toRetornoLiquidado, "06-Liquidação"},
        {c240, 6, toRetornoLiquidado, "06-Liquidação"},
        {c240, 28, toRetornoDebitoTarifas, "28-Débito de Tarifas Custas"},
        {c400, 30, toRetornoAlteracaoDadosRejeitados, "30-Alteração Rejeitada"},
    };
    for (const Caso& c : kCasos) {
        // The layout must be set before the lookups, since the same code resolves to different
        // kinds per layout.
        b.LayoutRemessa = c.layout;
        EXPECT_EQ(Banco().CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
        EXPECT_EQ(Banco().TipoOCorrenciaToCod(c.tipo), InteiroComZeros(c.codigo, 2)) << c.codigo;
        EXPECT_EQ(Banco().TipoOcorrenciaToDescricao(c.tipo), c.descricao) << c.codigo;
    }
    // Codes outside the rows: in CNAB 400, 7 falls to other occurrences and the DDA-recognized
    // kind is written as "02"; in CNAB 240, 7 is a discount instruction.
    b.LayoutRemessa = c400;
    EXPECT_EQ(Banco().CodOcorrenciaToTipo(7), toRetornoOutrasOcorrencias);
    EXPECT_EQ(Banco().TipoOCorrenciaToCod(toRetornoTituloDDAReconhecidoPagador), "02");
    b.LayoutRemessa = c240;
    EXPECT_EQ(Banco().CodOcorrenciaToTipo(7), toRetornoRecebimentoInstrucaoConcederDesconto);
}

TEST_F(OcorrenciasSicredi, InstrucoesDeRemessa) {
    struct Caso {
        int codigo;
        TLbTipoOcorrencia tipo;
    };
    // Remittance codes checked in both directions, with code 1 (register) last.
    const Caso kCasos[] = {{2, toRemessaBaixar},
                           {4, toRemessaConcederAbatimento},
                           {5, toRemessaCancelarAbatimento},
                           {6, toRemessaAlterarVencimento},
                           {9, toRemessaProtestar},
                           {18, toRemessaCancelarInstrucaoProtestoBaixa},
                           {19, toRemessaCancelarInstrucaoProtesto},
                           {31, toRemessaOutrasOcorrencias},
                           {1, toRemessaRegistrar}};
    for (const Caso& c : kCasos) {
        EXPECT_EQ(Banco().CodOcorrenciaToTipoRemessa(c.codigo), c.tipo) << c.codigo;
        // With the second argument true the instruction code is the occurrence code itself; with
        // false every kind in the table gives 1.
        EXPECT_EQ(Banco().CodigoInstrucao(c.tipo, true), c.codigo) << c.codigo;
        EXPECT_EQ(Banco().CodigoInstrucao(c.tipo, false), 1) << c.codigo;
    }
    // Code 3 is not in the table and still maps to registration, so the mapping is not one-to-one:
    // registration gives back 1, not 3.
    EXPECT_EQ(Banco().CodOcorrenciaToTipoRemessa(3), toRemessaRegistrar);
}

// Motive texts: numbers compared as numbers, letters exactly; each layout's fallbacks; groups
// that need a number refuse anything else.
TEST_F(OcorrenciasSicredi, TextosDosMotivosNasDuasCamadas) {
    struct Caso {
        TLbLayoutRemessa layout;
        TLbTipoOcorrencia tipo;
        const char* codigo;
        const char* texto;  // null: the code is refused
    };
    // Rows show the matching rules: "7" finds "07" because numeric codes compare by value; "A4"
    // matches but "a4" yields an empty text rather than an error; an unlisted number such as 65 or
    // 05 falls to the group's "Outros motivos" line; a letter code in CNAB 240 liquidation or
    // blanks in the fee or CNAB 400 liquidation groups throw. The same code can read differently
    // by kind, as 09 under write-off and liquidation, or C6 whose capital letter changes.
    const Caso kCasos[] = {
        {c240, toRetornoRegistroRecusado, "48", "48 - CEP inválido"},
        {c240, toRetornoRegistroRecusado, "7", "07 - Agência/Conta/DV inválido"},
        {c240, toRetornoRegistroRecusado, "A4", "A4 - Sacado DDA"},
        {c240, toRetornoRegistroRecusado, "a4", ""},
        {c240, toRetornoRegistroRecusado, "65", "65 - Outros motivos"},
        {c240, toRetornoInstrucaoRejeitada, "A6",
         "A6 -  Código do Convenente Inválido ou Encerrado"},
        {c240, toRetornoBaixado, "09", "09 - Comandada banco"},
        {c240, toRetornoLiquidado, "09", "09 - Outros motivos"},
        {c240, toRetornoLiquidado, "31", "31 - Liquidação em banco correspondente"},
        {c240, toRetornoLiquidado, "X0", nullptr},
        {c240, toRetornoDebitoTarifas, "20",
         "20 - Tarifa sobre emissão de bloqueto pré-emitido pelo banco"},
        {c240, toRetornoDebitoTarifas, "  ", nullptr},
        {c240, toRetornoProtestado, "X0", "X0 - Outros motivos"},
        {c400, toRetornoLiquidado, "X0", "X0-Pago com cheque"},
        {c400, toRetornoLiquidado, "C6", "C6-Título já Liquidado"},
        {c400, toRetornoLiquidadoAposBaixaOuNaoRegistro, "C6", "C6-Título já liquidado"},
        {c400, toRetornoLiquidado, "00", "00-Ocorrência aceita, liquidação normal"},
        {c400, toRetornoLiquidado, "  ", nullptr},
        {c400, toRetornoRegistroConfirmado, "00", "00-Ocorrência aceita, entrada confirmada"},
        {c400, toRetornoRegistroConfirmado, "05", "05 - Outros Motivos"},
        {c400, toRetornoBaixadoInstAgencia, "14", "14-Titulo protestado"},
        {c400, toRetornoInstrucaoRejeitada, "A3",
         "A3-Cooperativa/agência depositária divergente: atualiza o cadastro de praças da "
         "Coop./agência beneficiária"},
        {c400, toRetornoRegistroRecusado, "A3",
         "A3-Agência depositária divergente: atualiza o cadastro de praças da agência cedente"},
        {c400, toRetornoRegistroRecusado, "47", "47-Endereco do sacado não informado"},
        {c400, toRetornoAlteracaoDadosRejeitados, "15",
         "15-Agência\\Carteira\\Conta\\nosso número inválidos"},
        {c400, toRetornoBaixaRejeitada, "ZZ", "ZZ - Outros Motivos"},
        {c400, toRetornoBaixaRejeitada, "07", "07-Agência\\Conta\\dígito inválidos"},
        {c400, toRetornoDebitoTarifas, "F5", "F5-Tarifa de entrada na rede SICREDI"},
        {c400, toRetornoEntradaEmCartorio, "12", "12 - Outros Motivos"},
        {c400, toRetornoEntradaRejeitaCEPIrregular, "48", "48-CEP irregular"},
        {c400, toRetornoOcorrenciasDoSacado, "M2", "M2-Não reconhecimento da dívida pelo sacado"},
        {c400, toRetornoRecebimentoInstrucaoProtestar, "D", "D-Desprezado"},
        {c400, toRetornoProtestado, "3", "03 - Motivos não identificados"},
    };
    for (const Caso& c : kCasos) {
        b.LayoutRemessa = c.layout;
        // A null text marks a code the group refuses, so the call must throw EErroLb instead of
        // returning a fallback text.
        if (c.texto == nullptr) {
            EXPECT_THROW(Banco().CodMotivoRejeicaoToDescricao(c.tipo, std::string(c.codigo)),
                         EErroLb)
                << c.codigo;
        } else {
            // The failure message names the layout as well as the code, since the same code
            // appears under both layouts.
            EXPECT_EQ(Banco().CodMotivoRejeicaoToDescricao(c.tipo, std::string(c.codigo)), c.texto)
                << (c.layout == c240 ? "240 " : "400 ") << c.codigo;
        }
    }
}

}  // namespace
}  // namespace lumo::teste
