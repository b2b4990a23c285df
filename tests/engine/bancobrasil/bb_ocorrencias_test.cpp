/*
 * Checks the bank 001 occurrence tables through the bank selector b.Banco, setting b.LayoutRemessa
 * before each lookup because the CNAB 400 and CNAB 240 tables differ. Return codes are turned into
 * occurrence types and then back into a two-digit code and a description. Codes outside a table
 * fall to toRetornoOutrasOcorrencias. Reject-reason texts are looked up by layout, type and
 * reason. Remittance instructions are checked both as incoming codes and as the codes the writer
 * emits for each layout.
 */
#include <gtest/gtest.h>

#include "bb_fixture.h"
#include "engine/core/texto.h"

namespace lumo {
namespace {

using Ocorrencias = teste::MotorBB;

// codigoDeVolta and descricao are what the resulting type maps back to; they differ from codigo
// when the code falls outside the table.
struct CasoRetorno {
    TLbLayoutRemessa layout;
    int codigo;
    TLbTipoOcorrencia tipo;
    const char* codigoDeVolta;
    const char* descricao;
};

// Both directions through the bank selector, as the return window uses them.
TEST_F(Ocorrencias, CodigosDeRetornoNosDoisSentidosPorLayout) {
    // Worked row: in c400, code 50 is not in the table, so it gives toRetornoOutrasOcorrencias,
    // which maps back to "02" and to the text of 02. In c240, 50 is a real entry while 7 and 0
    // fall back.
    const CasoRetorno casos[] = {
        {c400, 2, toRetornoRegistroConfirmado, "02", "02-Confirmação de Entrada de Título"},
        {c400, 3, toRetornoComandoRecusado, "03", "03-Comando recusado"},
        {c400, 7, toRetornoLiquidadoPorConta, "07", "07-Liquidação por Conta"},
        {c400, 8, toRetornoLiquidadoSaldoRestante, "08", "08-Liquidação por Saldo"},
        {c400, 9, toRetornoBaixaAutomatica, "09", "09-Baixa de Título"},
        {c400, 24, toRetornoProtestoSustado, "24", "24-Sustar Protesto"},
        {c400, 46, toRetornoChequePendenteCompensacao, "46",
         "46-Título pago com cheque, aguardando compensação"},
        {c400, 97, toRetornoDespesasSustacaoProtesto, "97", "97-Despesas de Sustação de Protesto"},
        {c400, 98, toRetornoDebitoCustasAntecipadas, "98", "98-Débito de Custas Antecipadas"},
        // Outside the table: the fallback value, described by code 02.
        {c400, 50, toRetornoOutrasOcorrencias, "02", "02-Confirmação de Entrada de Título"},
        {c240, 2, toRetornoRegistroConfirmado, "02", "02 – Entrada confirmada"},
        {c240, 3, toRetornoRegistroRecusado, "03", "03 – Entrada Rejeitada"},
        {c240, 9, toRetornoBaixaAutomatica, "09", "09 – Baixa"},
        {c240, 17, toRetornoLiquidadoSemRegistro, "17",
         "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
        {c240, 50, toRetornoChequePendenteCompensacao, "50",
         "50 – Título pago com cheque pendente de compensação"},
        {c240, 7, toRetornoOutrasOcorrencias, "02", "02 – Entrada confirmada"},
        {c240, 0, toRetornoOutrasOcorrencias, "02", "02 – Entrada confirmada"},
    };
    for (const CasoRetorno& c : casos) {
        // Set on every row, because the same selector answers from the table of the current
        // layout.
        b.LayoutRemessa = c.layout;
        SCOPED_TRACE(std::to_string(c.layout) + "/" + std::to_string(c.codigo));
        EXPECT_EQ(b.Banco.CodOcorrenciaToTipo(c.codigo), c.tipo);
        EXPECT_EQ(b.Banco.TipoOCorrenciaToCod(c.tipo), c.codigoDeVolta);
        EXPECT_EQ(b.Banco.TipoOcorrenciaToDescricao(c.tipo), c.descricao);
    }
}

// Every code of each table gives a value that leads back to it and a text that starts with it.
TEST_F(Ocorrencias, TabelasDeRetornoSaoInversiveis) {
    for (const TLbLayoutRemessa layout : {c400, c240}) {
        b.LayoutRemessa = layout;
        int encontrados = 0;
        // Every code from 0 to 99 is tried. Codes that give the fallback type are skipped, so the
        // fallback's own mapping back to 02 is left to the previous test.
        for (int cod = 0; cod <= 99; ++cod) {
            const TLbTipoOcorrencia tipo = b.Banco.CodOcorrenciaToTipo(cod);
            if (tipo == toRetornoOutrasOcorrencias) continue;
            ++encontrados;
            // Zero-pads to two digits, so 7 becomes "07", which matches both the code text and the
            // description prefix.
            const std::string doisDigitos = (cod < 10 ? "0" : "") + std::to_string(cod);
            EXPECT_EQ(b.Banco.TipoOCorrenciaToCod(tipo), doisDigitos);
            EXPECT_EQ(b.Banco.TipoOcorrenciaToDescricao(tipo).substr(0, 2), doisDigitos);
        }
        // Pins the table sizes at 37 codes for CNAB 400 and 24 for CNAB 240, so adding or removing
        // an entry changes these numbers.
        EXPECT_EQ(encontrados, layout == c400 ? 37 : 24);
    }
}

struct CasoMotivo {
    TLbLayoutRemessa layout;
    TLbTipoOcorrencia tipo;
    int motivo;
    const char* texto;
};

TEST_F(Ocorrencias, MotivosPorOcorrenciaELayout) {
    // Texts are compared exactly, including the dash after 73 and the trailing blank after 29. A
    // reason with no text of its own gives "NN - Outros Motivos" with the number padded: c400
    // reason 78 gives "78 - Outros Motivos". Compare c400 reason 99, which has its own "99-Outros
    // motivos" entry.
    const CasoMotivo casos[] = {
        {c400, toRetornoComandoRecusado, 1, "01-Identificação inválida"},
        {c400, toRetornoComandoRecusado, 66,
         "66-Número do documento do sacado (CNPJ/CPF) inválido"},
        {c400, toRetornoComandoRecusado, 67, "67-Título/carne rejeitado"},
        {c400, toRetornoComandoRecusado, 73, "73–Numero do controle do participante inválido"},
        {c400, toRetornoComandoRecusado, 99, "99-Outros motivos"},
        {c400, toRetornoLiquidadoPorConta, 9, "09-Liquidação em cartório"},
        {c400, toRetornoTituloPagoEmCheque, 0,
         "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
        {c400, toRetornoCustasProtesto, 5, "05 - Outros Motivos"},
        {c400, toRetornoComandoRecusado, 78, "78 - Outros Motivos"},
        // CNAB 240: the second stage wins over the first where it has a text.
        {c240, toRetornoBaixaAutomatica, 14, "14-Protestado"},
        {c240, toRetornoBaixaAutomatica, 10, "10-Comandada cliente arquivo"},
        {c240, toRetornoBaixaSolicitada, 99, "99 - Outros Motivos"},
        {c240, toRetornoBaixaSolicitada, 90, "90-Baixa automática"},
        {c240, toRetornoRegistroConfirmado, 11, "11-Por via convencional"},
        {c240, toRetornoRegistroRecusado, 29,
         "29-Valor do desconto maior ou igual ao valor do titulo "},
        {c240, toRetornoRegistroRecusado, 88, "88-Arquivo em duplicidade"},
        {c240, toRetornoDebitoTarifas, 20,
         "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
        {c240, toRetornoLiquidado, 30, "30-Liquidação no Guichê de Caixa em cheque"},
        {c240, toRetornoComandoRecusado, 1, "01 - Outros Motivos"},
    };
    for (const CasoMotivo& c : casos) {
        b.LayoutRemessa = c.layout;
        EXPECT_EQ(b.Banco.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto)
            << c.layout << "/" << c.tipo << "/" << c.motivo;
    }
}

TEST_F(Ocorrencias, InstrucoesDeRemessa) {
    // Code 31 gives toRemessaOutrasOcorrencias rather than registration, while 1, 3 and 99 all
    // give toRemessaRegistrar.
    const std::pair<int, TLbTipoOcorrencia> casos[] = {
        {2, toRemessaBaixar},
        {7, toRemessaAlterarControleParticipante},
        {10, toRemessaCancelarInstrucaoProtestoBaixa},
        {12, toRemessaAlterarNomeEnderecoSacado},
        {31, toRemessaOutrasOcorrencias},
        {40, toRemessaAlterarModalidade},
        {1, toRemessaRegistrar},
        {3, toRemessaRegistrar},
        {99, toRemessaRegistrar},
    };
    for (const auto& [codigo, tipo] : casos)
        EXPECT_EQ(b.Banco.CodOcorrenciaToTipoRemessa(codigo), tipo) << codigo;

    // The writers' own codes: the two layouts disagree on 07, 08 and 31.
    struct {
        TLbBanco& banco;
        // The bool picks the layout, true for CNAB 400 and false for CNAB 240, and InteiroComZeros
        // pads the writer's code to two digits.
        std::string CodigoInstrucao400(TLbTipoOcorrencia t) const {
            return InteiroComZeros(banco.BancoClass().CodigoInstrucao(t, true), 2);
        }
        std::string CodigoInstrucao240(TLbTipoOcorrencia t) const {
            return InteiroComZeros(banco.BancoClass().CodigoInstrucao(t, false), 2);
        }
    } bancobrasil{b.Banco};
    EXPECT_EQ(bancobrasil.CodigoInstrucao400(toRemessaCancelarInstrucaoProtesto), "10");
    EXPECT_EQ(bancobrasil.CodigoInstrucao400(toRemessaConcederDesconto), "01");
    // Granting a discount is "01" in CNAB 400 but "07" in CNAB 240, and the P segment of the 240
    // writer test carries the same 07.
    EXPECT_EQ(bancobrasil.CodigoInstrucao240(toRemessaConcederDesconto), "07");
    EXPECT_EQ(bancobrasil.CodigoInstrucao240(toRemessaCancelarDesconto), "08");
    EXPECT_EQ(bancobrasil.CodigoInstrucao400(toRemessaCancelarDesconto), "32");
    EXPECT_EQ(bancobrasil.CodigoInstrucao240(toRemessaDispensarJuros), "31");
    EXPECT_EQ(bancobrasil.CodigoInstrucao240(toRemessaAlterarModalidade), "01");
    // The selector's remittance code for toRemessaBaixar is "01", while the incoming code that
    // maps to it in CodOcorrenciaToTipoRemessa is 2.
    EXPECT_EQ(b.Banco.TipoOcorrenciaToCodRemessa(toRemessaBaixar), "01");
}

}  // namespace
}  // namespace lumo
