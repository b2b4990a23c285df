// Bank 033 occurrence, instruction and motive tables, both ways, in each layout.

#include <gtest/gtest.h>

#include "santander_fixture.h"

namespace lumo::teste {
namespace {

class OcorrenciasSantander : public MotorSantander {};

// The cases reuse one engine, so b.Banco's conversions follow whatever b.LayoutRemessa holds at
// call time.
TEST_F(OcorrenciasSantander, CodigosDeRetornoNasDuasDirecoes) {
    struct Caso {
        TLbLayoutRemessa layout;
        int codigo;
        TLbTipoOcorrencia tipo;
        const char* codigoDeVolta;
        const char* descricao;
    };
    // The last case is not a round trip: the unknown code 99 reads as toRetornoOutrasOcorrencias,
    // and that type writes back as "02" with the entry-confirmed text.
    const Caso casos[] = {
        {c400, 6, toRetornoLiquidado, "06", "06-Liquidação"},
        {c240, 6, toRetornoLiquidado, "06", "06-Liquidação"},
        // The same code means other things in each layout...
        {c400, 25, toRetornoRecebimentoInstrucaoProtestar, "25", "25-Protestar Título"},
        {c240, 25, toRetornoProtestado, "25", "25-Protestado e Baixado"},
        {c400, 17, toRetornoLiquidadoEmCartorio, "17", "17-Liquidado em Cartório"},
        {c240, 17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17",
         "17-Liq. Após Baixa/Liq.Tít. não Registrado"},
        // ...and one value has a code of its own per layout.
        {c400, 51, toRetornoTituloDDAReconhecidoPagador, "51",
         "51-Título DDA Reconhecido Pelo Sacado"},
        {c240, 35, toRetornoTituloDDAReconhecidoPagador, "35",
         "35-Título DDA Reconhecido Pelo Sacado"},
        {c400, 15, toRetornoProtestado, "15", "15-Confirmação de Protesto"},
        {c400, 38, toRetornoRecebimentoInstrucaoNaoProtestar, "38",
         "38-Recebimento da Instrução Não Protestar"},
        {c400, 99, toRetornoOutrasOcorrencias, "02", "02-Entrada Tít.Confirmada"},
    };
    for (const Caso& c : casos) {
        // The layout is set before each call because the same code, such as 25 or 17, maps to
        // different types per layout.
        b.LayoutRemessa = c.layout;
        TLbBanco& banco = b.Banco;
        EXPECT_EQ(banco.CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
        // The code written back is a two-digit string, so 6 round-trips as "06".
        EXPECT_EQ(banco.TipoOCorrenciaToCod(c.tipo), c.codigoDeVolta) << c.codigo;
        EXPECT_EQ(banco.TipoOcorrenciaToDescricao(c.tipo), c.descricao) << c.codigo;
    }
    // 15 is read as a protest in both layouts, but CNAB 240 writes that value as 25.
    b.LayoutRemessa = c240;
    // In CNAB 240 two codes, 15 and 25, read as toRetornoProtestado, so writing that type back can
    // only give one of them.
    EXPECT_EQ(b.Banco.CodOcorrenciaToTipo(15), toRetornoProtestado);
    EXPECT_EQ(b.Banco.TipoOCorrenciaToCod(toRetornoProtestado), "25");
}

TEST_F(OcorrenciasSantander, InstrucoesDeRemessa) {
    // The instruction table belongs to TLbBancoSantander itself, so the fixture's cast is needed
    // to reach CodigoInstrucao and CodOcorrenciaToTipoRemessa.
    TLbBancoSantander& s = Santander();
    const std::pair<TLbTipoOcorrencia, int> ambos[] = {
        {toRemessaBaixar, 2},
        {toRemessaConcederAbatimento, 4},
        {toRemessaCancelarAbatimento, 5},
        {toRemessaAlterarVencimento, 6},
        {toRemessaAlterarControleParticipante, 7},
        {toRemessaAlterarNumeroControle, 8},
        {toRemessaProtestar, 9},
        {toRemessaCancelarInstrucaoProtesto, 18},
        {toRemessaNaoProtestar, 98},
        {toRemessaRegistrar, 1},
    };
    for (const auto& [tipo, codigo] : ambos) {
        // For this table the boolean flag makes no difference, and reading the code back returns
        // the same type.
        EXPECT_EQ(s.CodigoInstrucao(tipo, true), codigo) << codigo;
        EXPECT_EQ(s.CodigoInstrucao(tipo, false), codigo) << codigo;
        EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(codigo), tipo) << codigo;
    }
    // Only CNAB 240 has these; they are not read back.
    const std::pair<TLbTipoOcorrencia, int> so240[] = {{toRemessaConcederDesconto, 10},
                                                       {toRemessaCancelarDesconto, 11},
                                                       {toRemessaAlterarOutrosDados, 31}};
    for (const auto& [tipo, codigo] : so240) {
        // With the flag true these types collapse to 1, the registration code. Reading 10, 11 or
        // 31 back also yields toRemessaRegistrar.
        EXPECT_EQ(s.CodigoInstrucao(tipo, true), 1) << codigo;
        EXPECT_EQ(s.CodigoInstrucao(tipo, false), codigo) << codigo;
        EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(codigo), toRemessaRegistrar) << codigo;
    }
}

TEST_F(OcorrenciasSantander, MotivosPorLayout) {
    struct Caso {
        TLbLayoutRemessa layout;
        TLbTipoOcorrencia tipo;
        int motivo;
        const char* texto;
    };
    // Fallback texts differ by layout: CNAB 400 pads to three digits ("023 - Outros Motivos"),
    // CNAB 240 to two ("05 - Outros Motivos"). CNAB 240 types that have a list give an empty
    // string for an unlisted motive, as 88 and 10 show.
    const Caso casos[] = {
        // CNAB 400: one list whatever the occurrence, three-digit fallback.
        {c400, toRetornoLiquidado, 1, "001-NOSSO NUMERO NAO NUMERICO"},
        {c400, toRetornoRegistroRecusado, 261, "261-VL.OUTROS INV.P.COD.MORA = 1(D3P)"},
        {c400, toRetornoRegistroRecusado, 23, "023 - Outros Motivos"},
        // CNAB 240: refusals and settlements have lists; the rest fall back to two digits.
        {c240, toRetornoComandoRecusado, 92, "Data de Desconto Inválida"},
        {c240, toRetornoInstrucaoRejeitada, 42, "Codigo para baixa/devolucao invalido"},
        {c240, toRetornoRegistroRecusado, 88, ""},
        {c240, toRetornoLiquidadoPorConta, 9, "09-Pagamento Parcial"},
        {c240, toRetornoLiquidado, 10, ""},
        {c240, toRetornoBaixaAutomatica, 5, "05 - Outros Motivos"},
    };
    for (const Caso& c : casos) {
        b.LayoutRemessa = c.layout;
        // The motive text depends on both the layout and the occurrence type, so all three inputs
        // vary across the cases.
        EXPECT_EQ(b.Banco.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto) << c.motivo;
    }
}

}  // namespace
}  // namespace lumo::teste
