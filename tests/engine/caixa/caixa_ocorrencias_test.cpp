// Bank 104 occurrence, instruction and motive tables, both ways, in each layout.

#include <gtest/gtest.h>

#include "caixa_fixture.h"

namespace lumo::teste {
namespace {

// Groups the bank 104 table tests under the MotorCaixa fixture.
class OcorrenciasCaixa : public MotorCaixa {};

TEST_F(OcorrenciasCaixa, CodigosDeRetornoNasDuasDirecoes) {
    struct Caso {
        TLbLayoutRemessa layout;
        int codigo;
        TLbTipoOcorrencia tipo;
        const char* codigoDeVolta;
        const char* descricao;
    };
    const Caso casos[] = {
        {c400, 21, toRetornoLiquidado, "21", "21-Liquidação"},
        {c240, 6, toRetornoLiquidado, "06", "06-Liquidação"},
        {c400, 2, toRetornoBaixaManualConfirmada, "02", "02-Baixa Manual Confirmada"},
        {c240, 2, toRetornoRegistroConfirmado, "02", "02-Entrada Confirmada"},
        {c240, 62, toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo, "62",
         "62-Confirmação de Alteração do Valor/Percentual Mínimo/Máximo"},
        // 17 is read, but has neither a code back nor a text.
        {c240, 17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "", ""},
        // Outside the tables: no occurrence, no code, no text.
        {c400, 13, toTipoOcorrenciaNenhum, "", ""},
        {c240, 99, toTipoOcorrenciaNenhum, "", ""},
    };
    for (const Caso& c : casos) {
        // The layout selects the table: code 2 reads as BaixaManualConfirmada under c400 and
        // RegistroConfirmado under c240.
        b.LayoutRemessa = c.layout;
        EXPECT_EQ(b.Banco.CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
        // The code back is two digits, so 6 becomes "06".
        EXPECT_EQ(b.Banco.TipoOCorrenciaToCod(c.tipo), c.codigoDeVolta) << c.codigo;
        EXPECT_EQ(b.Banco.TipoOcorrenciaToDescricao(c.tipo), c.descricao) << c.codigo;
    }
    // A CNAB 240 value CNAB 400 does not know has no code there.
    b.LayoutRemessa = c400;
    // A type known only to CNAB 240 yields an empty code under c400.
    EXPECT_EQ(b.Banco.TipoOCorrenciaToCod(toRetornoTituloDDARecusadoCIP), "");
}

TEST_F(OcorrenciasCaixa, InstrucoesDeRemessa) {
    TLbCaixaEconomica& cx = Caixa();
    // The two writers number the same instruction differently; CNAB 240's are read back.
    const std::tuple<TLbTipoOcorrencia, int, int> casos[] = {
        {toRemessaBaixar, 2, 2},
        {toRemessaConcederAbatimento, 3, 4},
        {toRemessaCancelarAbatimento, 4, 5},
        {toRemessaAlterarVencimento, 5, 6},
        {toRemessaAlterarUsoEmpresa, 6, 1},
        {toRemessaConcederDesconto, 1, 7},
        {toRemessaAlterarDevolucaoProtesto, 12, 1},
        {toRemessaAlterarNomeEnderecoSacado, 1, 31},
        {toRemessaRegistrar, 1, 1},
    };
    // The bound names c400 and c240 hide the layout enumerators of the same names inside this
    // loop.
    for (const auto& [tipo, c400, c240] : casos) {
        EXPECT_EQ(cx.CodigoInstrucao(tipo, true), c400) << tipo;
        EXPECT_EQ(cx.CodigoInstrucao(tipo, false), c240) << tipo;
        // In CNAB 240, code 1 stands for several instructions here, so it cannot be read back to
        // one type and those rows skip the round trip.
        if (c240 != 1) {
            EXPECT_EQ(cx.CodOcorrenciaToTipoRemessa(c240), tipo) << tipo;
            EXPECT_EQ(cx.TipoOcorrenciaToCodRemessa(tipo),
                      (c240 < 10 ? "0" : "") + std::to_string(c240));
        }
    }
    // Reading 12 gives toRemessaRegistrar.
    EXPECT_EQ(cx.CodOcorrenciaToTipoRemessa(12), toRemessaRegistrar);
}

TEST_F(OcorrenciasCaixa, MotivosPorOcorrencia) {
    // The motive tables are read under CNAB 240.
    b.LayoutRemessa = c240;
    struct Caso {
        TLbTipoOcorrencia tipo;
        int motivo;
        const char* texto;
    };
    const Caso casos[] = {
        {toRetornoInstrucaoRejeitada, 42, "42-Código para Baixa/Devolução Inválido"},
        {toRetornoRegistroRecusado, 60,
         "60-Movimento para Título Não Cadastrado. Erro genérico para as situações:\r\n"
         "\"Cedente não cadastrado\" ou\r\n\"Agência Cedente não cadastrada ou desativada\""},
        {toRetornoLiquidado, 14, "14-Protestado"},
        {toRetornoDebitoTarifas, 45, "45-Emissão de 2ª via de Bloqueto Cobrança Registrada"},
        {toRetornoDebitoTarifas, 22, "22 - Outros Motivos"},
        {toRetornoBaixaPorProtesto, 1, "01 - Outros Motivos"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(b.Banco.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto) << c.motivo;
    EXPECT_EQ(Caixa().CodigoLiquidacao_Descricao(3), "Agências CAIXA");
    // A liquidation code outside the table gives an empty text.
    EXPECT_EQ(Caixa().CodigoLiquidacao_Descricao(15), "");
}

}  // namespace
}  // namespace lumo::teste
