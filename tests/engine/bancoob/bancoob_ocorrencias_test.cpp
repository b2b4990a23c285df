// Bank 756 occurrence, description, motive and instruction tables, both ways.

#include <gtest/gtest.h>

#include "bancoob_fixture.h"

namespace lumo {
namespace {

using Ocorrencias = teste::MotorBancoob;

// The code written back is a list of its own: it is not the inverse of the codes read.
TEST_F(Ocorrencias, CodigosLidosEEscritos) {
    TLbBanco& banco = b.Banco;
    struct Caso {
        int lido;
        TLbTipoOcorrencia tipo;
        const char* escrito;
        const char* descricao;
    };
    // Read code, type it maps to, code written back for that type, and that code's description.
    // Codes 20, 28, 98 and 16 all come back as 02, and 21 comes back as 19, so a read-then-write
    // round trip can change the code.
    const Caso casos[] = {
        {2, toRetornoRegistroConfirmado, "02", "02-CONFIRMAÇ+O ENTRADA T-TULO"},
        {6, toRetornoLiquidado, "06", "06-LIQUIDAÇ+O NORMAL"},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto, "02", "02-CONFIRMAÇ+O ENTRADA T-TULO"},
        {21, toRetornoRecebimentoInstrucaoProtestar, "19", "19-CONFIRMAÇ+O INSTRUÇ+O PROTESTO"},
        {28, toRetornoDebitoTarifas, "02", "02-CONFIRMAÇ+O ENTRADA T-TULO"},
        {98, toRetornoProtestado, "02", "02-CONFIRMAÇ+O ENTRADA T-TULO"},
        {99, toRetornoRegistroRecusado, "03", "03-COMANDO RECUSADO"},
        {16, toRetornoOutrasOcorrencias, "02", "02-CONFIRMAÇ+O ENTRADA T-TULO"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(banco.CodOcorrenciaToTipo(c.lido), c.tipo) << c.lido;
        EXPECT_EQ(banco.TipoOCorrenciaToCod(c.tipo), c.escrito) << c.lido;
        EXPECT_EQ(banco.TipoOcorrenciaToDescricao(c.tipo), c.descricao) << c.lido;
    }
    // Written codes of occurrences the reader never gives.
    EXPECT_EQ(banco.TipoOCorrenciaToCod(toRetornoDebitoEmConta), "20");
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoDebitoEmConta), "20-D+BITO EM CONTA");
    EXPECT_EQ(banco.TipoOCorrenciaToCod(toRetornoBaixaTransferenciaParaDesconto), "07");
    // This type is written as 07 but has an empty description.
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoBaixaTransferenciaParaDesconto), "");
}

TEST_F(Ocorrencias, MotivosPorOcorrencia) {
    TLbBanco& banco = b.Banco;
    // Motive text depends on the occurrence: code 37 reads differently under a refused
    // registration than under a portfolio transfer.
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 37),
              "ódigo para Protesto Inválido");
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 205),
              "Valor Mínimo/Percentual Inválido");
    // A code missing from the occurrence's list comes back as the code followed by " - Outros
    // Motivos", as 90 and 16 show.
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, 90),
              "90 - Outros Motivos");
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoTransferenciaCarteira, 37),
              "Liquidado por meio de Central de Atendimento (Telefone)");
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 16), "16 - Outros Motivos");
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 8), "Custas de Protesto");
    // An occurrence without a list describes no motive.
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoVencimentoAlterado, 1), "");
}

// CNAB 400 writes the codes it reads back; CNAB 240 has its own for discounts and protests.
TEST_F(Ocorrencias, InstrucoesDeRemessa) {
    struct Caso {
        TLbTipoOcorrencia tipo;
        int cnab400;
        int cnab240;
    };
    // In CodigoInstrucao, true selects the CNAB 400 code and false the CNAB 240 code. In each
    // layout, types without a code of their own share 1 with toRemessaRegistrar.
    const Caso casos[] = {
        {toRemessaBaixar, 2, 2},
        {toRemessaConcederDesconto, 1, 7},
        {toRemessaAlterarNumeroControle, 8, 1},
        {toRemessaCancelarDesconto, 1, 8},
        {toRemessaDispensarJuros, 11, 1},
        {toRemessaCancelarInstrucaoProtesto, 1, 11},
        {toRemessaAlterarDadosPagador, 12, 1},
        {toRemessaBaixaporPagtoDiretoCedente, 34, 1},
        {toRemessaRegistrar, 1, 1},
    };
    TLbBancoClass& banco = b.Banco.BancoClass();
    for (const Caso& c : casos) {
        EXPECT_EQ(banco.CodigoInstrucao(c.tipo, true), c.cnab400) << c.tipo;
        EXPECT_EQ(banco.CodigoInstrucao(c.tipo, false), c.cnab240) << c.tipo;
    }
    // Reading CNAB 400 codes back, 11 and 34 return their own types. 7, a code that appears only
    // in the CNAB 240 column, yields toRemessaRegistrar.
    EXPECT_EQ(b.Banco.CodOcorrenciaToTipoRemessa(11), toRemessaDispensarJuros);
    EXPECT_EQ(b.Banco.CodOcorrenciaToTipoRemessa(34), toRemessaBaixaporPagtoDiretoCedente);
    EXPECT_EQ(b.Banco.CodOcorrenciaToTipoRemessa(7), toRemessaRegistrar);
}

}  // namespace
}  // namespace lumo
