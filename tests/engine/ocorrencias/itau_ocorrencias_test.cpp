/*
 * Checks how the engine set to cobItau turns occurrence codes into values and texts, where the
 * answer depends on the layout in LayoutRemessa. Each free helper builds a fresh Motor, sets the
 * bank and layout, and forwards one query to its Banco, so no state carries from one call to the
 * next. The tests cover return codes per layout, the round trip from value to code and text,
 * rejection motives chosen by occurrence, and remittance instruction codes. The motive and
 * remittance helpers use CNAB 400 in every call.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/boleto/boleto.h"

namespace lumo::itau {
namespace {

// The bank's occurrence operations under one layout, as a return of that layout reads them.
struct Motor {
    // The flag picks c400 or c240, and that choice decides which of the bank's own code tables
    // answer the queries below.
    explicit Motor(bool cnab400) {
        b.Banco.SetTipoCobranca(cobItau);
        b.LayoutRemessa = cnab400 ? c400 : c240;
    }
    TLbBoleto b;
};

TLbTipoOcorrencia CodOcorrenciaToTipo(int cod, bool cnab400) {
    return Motor(cnab400).b.Banco.CodOcorrenciaToTipo(cod);
}
std::string TipoOCorrenciaToCod(TLbTipoOcorrencia tipo, bool cnab400) {
    return Motor(cnab400).b.Banco.TipoOCorrenciaToCod(tipo);
}
std::string TipoOcorrenciaToDescricao(TLbTipoOcorrencia tipo, bool cnab400) {
    return Motor(cnab400).b.Banco.TipoOcorrenciaToDescricao(tipo);
}
// Motive texts are asked under CNAB 400 only; the occurrence value chooses which list the motive
// number is looked up in.
std::string CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int motivo) {
    return Motor(true).b.Banco.CodMotivoRejeicaoToDescricao(tipo, motivo);
}
TLbTipoOcorrencia CodOcorrenciaToTipoRemessa(int cod) {
    return Motor(true).b.Banco.CodOcorrenciaToTipoRemessa(cod);
}
std::string TipoOcorrenciaToCodRemessa(TLbTipoOcorrencia tipo) {
    return Motor(true).b.Banco.TipoOcorrenciaToCodRemessa(tipo);
}

// A code the bank defines for one layout only reads as toRetornoOutrasOcorrencias under the other
// layout. Here 7 through 76 exist only in CNAB 400 and 94 only in CNAB 240. Codes 6 and 93 mean
// the same in both, and 1, 22, 0, -2 and 102 are unknown to both.
TEST(ItauOcorrencias, CodigosPropriosDeCadaLayout) {
    struct Caso {
        int codigo;
        TLbTipoOcorrencia em400;
        TLbTipoOcorrencia em240;
    } casos[] = {
        {7, toRetornoLiquidadoParcialmente, toRetornoOutrasOcorrencias},
        {59, toRetornoBaixaCreditoCCAtravesSispag, toRetornoOutrasOcorrencias},
        {64, toRetornoEntradaConfirmadaRateioCredito, toRetornoOutrasOcorrencias},
        {65, toRetornoChequePendenteCompensacao, toRetornoOutrasOcorrencias},
        {69, toRetornoChequeDevolvido, toRetornoOutrasOcorrencias},
        {71, toRetornoEntradaRegistradaAguardandoAvaliacao, toRetornoOutrasOcorrencias},
        {72, toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp, toRetornoOutrasOcorrencias},
        {73, toRetornoConfirmacaoEntradaCobrancaSimples, toRetornoOutrasOcorrencias},
        {76, toRetornoChequeCompensado, toRetornoOutrasOcorrencias},
        {94, toRetornoOutrasOcorrencias, toRetornoConfirmaRecebimentoInstrucaoNaoNegativar},
        {6, toRetornoLiquidado, toRetornoLiquidado},
        {93, toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao,
         toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao},
        {1, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias},
        {22, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias},
        {0, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias},
        {-2, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias},
        {102, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(CodOcorrenciaToTipo(c.codigo, true), c.em400) << c.codigo;
        EXPECT_EQ(CodOcorrenciaToTipo(c.codigo, false), c.em240) << c.codigo;
    }
}

// The reverse lookups also follow the layout. Under CNAB 400, code 7 reads as partial liquidation,
// and both its code and its text start with 07. Under CNAB 240 the same value has no code, so it
// reports the fallback 02.
TEST(ItauOcorrencias, Codigo07e94DependemDoLayoutTambemNaVolta) {
    EXPECT_EQ(TipoOcorrenciaToDescricao(CodOcorrenciaToTipo(7, true), true),
              "07-Liquidação Parcial – Cobrança Inteligente");
    EXPECT_EQ(TipoOCorrenciaToCod(toRetornoLiquidadoParcialmente, true), "07");
    // Unknown to CNAB 240: read as "other", which every unknown value reports as code 02.
    EXPECT_EQ(TipoOcorrenciaToDescricao(CodOcorrenciaToTipo(7, false), false),
              "02-Entrada Confirmada");
    EXPECT_EQ(TipoOCorrenciaToCod(toRetornoLiquidadoParcialmente, false), "02");

    // Code 94 is the mirror case: it is known only to CNAB 240, so under CNAB 400 its value also
    // falls back to 02.
    EXPECT_EQ(TipoOCorrenciaToCod(toRetornoConfirmaRecebimentoInstrucaoNaoNegativar, false), "94");
    EXPECT_EQ(TipoOcorrenciaToDescricao(toRetornoConfirmaRecebimentoInstrucaoNaoNegativar, false),
              "94-Confirma Recebimento de Instrução de não Negativar");
    EXPECT_EQ(TipoOCorrenciaToCod(toRetornoConfirmaRecebimentoInstrucaoNaoNegativar, true), "02");
}

// Descriptions are compared byte for byte, so en dashes, accents and capital letters must match.
// The last three rows show that values with no code in the layout, remittance values and
// toTipoOcorrenciaNenhum included, describe as code 02.
TEST(ItauOcorrencias, TextosComoOBancoEscreve) {
    struct Caso {
        TLbTipoOcorrencia tipo;
        bool cnab400;
        std::string_view texto;
    } casos[] = {
        {toRetornoRegistroConfirmado, false, "02-Entrada Confirmada"},
        {toRetornoAlteracaoDadosNovaEntrada, true,
         "04-Alteração de Dados - Nova Entrada ou Alteração/Exclusão de Dados Acatada"},
        {toRetornoConfirmacaoEntradaCobrancaSimples, true,
         "73-Confirmação de Entrada na Cobrança Simples – Entrada não Aceita na Cobrança "
         "Contratual"},
        {toRetornoConfEntradaNegativacaoExpressaTarifa, false,
         "80-Confirmação de Entrada em Negativação Expressa – Tarifa"},
        {toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica, true,
         "85-Tarifa Por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica"},
        {toRetornoOutrasOcorrencias, true, "02-Entrada Confirmada"},
        {toRemessaBaixar, false, "02-Entrada Confirmada"},
        {toTipoOcorrenciaNenhum, true, "02-Entrada Confirmada"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TipoOcorrenciaToDescricao(c.tipo, c.cnab400), c.texto)
            << TipoOcorrenciaNome(c.tipo);
}

// Every code either round-trips through its value and back, with a text that starts with it,
// or is unknown; and every value gets a two-digit code, a round trip or the "02" fallback.
TEST(ItauOcorrencias, IdaEVoltaSobreTodosOsCodigosEValores) {
    // Both layouts are swept: first every code from 0 to 99, then every enumerator.
    for (bool cnab400 : {true, false}) {
        // Counts the codes that map to a value of their own. The totals, 81 under CNAB 400 and 73
        // under CNAB 240, catch a table row that was added or lost.
        int conhecidos = 0;
        for (int codigo = 0; codigo <= 99; ++codigo) {
            const auto tipo = CodOcorrenciaToTipo(codigo, cnab400);
            // Codes that read as toRetornoOutrasOcorrencias are skipped, because that value's own
            // code is the fallback and not the code that was read.
            if (tipo == toRetornoOutrasOcorrencias) continue;
            ++conhecidos;
            // Pads to two digits, e.g. 7 becomes "07" while 45 stays "45", to match what
            // TipoOCorrenciaToCod returns.
            const std::string doisDigitos = (codigo < 10 ? "0" : "") + std::to_string(codigo);
            EXPECT_EQ(TipoOCorrenciaToCod(tipo, cnab400), doisDigitos) << cnab400;
            EXPECT_EQ(TipoOcorrenciaToDescricao(tipo, cnab400).substr(0, 3), doisDigitos + "-")
                << cnab400;
        }
        EXPECT_EQ(conhecidos, cnab400 ? 81 : 73);

        // Every enumerator from 0 up to kTipoOcorrenciaCount - 1 is checked, including remittance
        // values and ones the layout lacks. Each must still get a two-character code and a
        // non-empty text.
        for (int o = 0; o < kTipoOcorrenciaCount; ++o) {
            const auto tipo = static_cast<TLbTipoOcorrencia>(o);
            const std::string codigo = TipoOCorrenciaToCod(tipo, cnab400);
            ASSERT_EQ(codigo.size(), 2u) << TipoOcorrenciaNome(tipo);
            // A code of "02" is not looked up again, because every value without a code also
            // reports 02 and code 2 maps back to only one of them.
            if (codigo != "02") {
                // The ASSERT above ends the test before std::stoi sees a code that is not two
                // characters long.
                EXPECT_EQ(CodOcorrenciaToTipo(std::stoi(codigo), cnab400), tipo)
                    << TipoOcorrenciaNome(tipo);
            }
            EXPECT_FALSE(TipoOcorrenciaToDescricao(tipo, cnab400).empty())
                << TipoOcorrenciaNome(tipo);
        }
    }
}

// The same motive number means different things under different occurrences: motive 14 has a text
// for a refused registration but falls to "14 - Outros Motivos" for a confirmed one. Unlisted
// motives keep all their digits and are padded to at least two, e.g. 5 becomes "05".
TEST(ItauOcorrencias, MotivosPorOcorrencia) {
    struct Caso {
        TLbTipoOcorrencia tipo;
        int motivo;
        std::string_view texto;
    } casos[] = {
        {toRetornoRegistroRecusado, 14,
         "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
        {toRetornoEntradaRejeitadaCarne, 14,
         "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
        {toRetornoRegistroRecusado, 1, "01 - Outros Motivos"},
        {toRetornoRegistroConfirmado, 1, "CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"},
        {toRetornoRegistroConfirmado, 14, "14 - Outros Motivos"},
        // Allegations and protest motives are four-digit codes.
        {toRetornoAlegacaoDoSacado, 1313, "SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA"},
        {toRetornoAlegacaoDoSacado, 1826,
         "ENDEREÇO DE E-MAIL INVÁLIDO. BLOQUETO ENVIADO PELO CORREIO"},
        {toRetornoAlegacaoDoSacado, 13, "13 - Outros Motivos"},
        {toRetornoAlegacaoDoSacado, 1314, "1314 - Outros Motivos"},
        {toRetornoInstrucaoCancelada, 2261, "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"},
        {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3483,
         "TÍTULO ACEITO FALTA CPF ASSINANTE CHEQUE"},
        // Two codes sharing one text.
        {toRetornoInstrucaoRejeitada, 26,
         "INSTRUÇÃO NÃO ACEITA POR NÃO TER SIDO EMITIDA A ORDEM DE PROTESTO AO CARTÓRIO"},
        {toRetornoInstrucaoRejeitada, 27,
         "INSTRUÇÃO NÃO ACEITA POR NÃO TER SIDO EMITIDA A ORDEM DE PROTESTO AO CARTÓRIO"},
        // Odd spellings and blanks stay as the bank has them.
        {toRetornoChequeDevolvido, 12,
         "CHEQUE SEM FUNDOS - SEGUNDA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO "},
        {toRetornoChequeDevolvido, 22,
         "DIVERGÊNCIA OU INSUFICIÊNCIA DE ASSINATURAb - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
        {toRetornoChequeDevolvido, 35,
         "CHEQUE FRAUDADO, EMITIDO SEM PRÉVIO CONTROLE OU RESPONSABILIDADE DO ESTABELECIMENTO "
         "BANCÁRIO (\"CHEQUE UNIVERSAL\"), OU AINDA COM ADULTERAÇÃO DA PRAÇA SACADA - PASSÍVEL "
         "DE REAPRESENTAÇÃO: NÃO"},
        {toRetornoCobrancaContratual, 42,
         "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"},
        {toRetornoBaixaRejeitada, 1, "CARTEIRA/Nº NÚMERO NÃO NUMÉRICO"},
        {toRetornoAlteracaoDadosRejeitados, 81, "ALTERAÇÃO BLOQUEADA - TÍTULO COM PROTESTO"},
        {toRetornoLiquidado, 5, "05 - Outros Motivos"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto)
            << TipoOcorrenciaNome(c.tipo) << " " << c.motivo;
}

// Remittance codes outside the bank's instruction list, such as 1, 3 and 99, read as
// toRemessaRegistrar, while listed codes map to their own values.
TEST(ItauOcorrencias, InstrucoesDeRemessa) {
    struct Caso {
        int codigo;
        TLbTipoOcorrencia tipo;
    } casos[] = {
        {2, toRemessaBaixar},
        {7, toRemessaAlterarUsoEmpresa},
        {10, toRemessaCancelarInstrucaoProtesto},
        {18, toRemessaCancelarInstrucaoProtestoBaixa},
        {37, toRemessaAlterarVencimentoSustarProtesto},
        {47, toRemessaCedenteSolicitaDispensaJuros},
        {1, toRemessaRegistrar},
        {3, toRemessaRegistrar},
        {99, toRemessaRegistrar},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CodOcorrenciaToTipoRemessa(c.codigo), c.tipo) << c.codigo;
    // The bank keeps the base answer on the way back.
    EXPECT_EQ(TipoOcorrenciaToCodRemessa(toRemessaBaixar), "01");
}

}  // namespace
}  // namespace lumo::itau
