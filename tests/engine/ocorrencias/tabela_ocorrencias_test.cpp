/*
 * Exercises the generic lookup tables with small made-up data. TabelaRetorno maps return codes to
 * occurrence values and texts, searching a layout layer before a common layer. TabelaMotivos turns
 * a motive code into text for the groups of occurrences that share it, and TabelaInstrucoes maps
 * remittance codes with a flag for each use. TextoMotivo and LeInteiro format and parse the codes.
 * The tables are constexpr and their Valida is checked with static_assert, so a table out of order
 * here stops the build.
 */
#include "engine/ocorrencias/tabela_ocorrencias.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace lumo::ocorrencias {
namespace {

// A made-up bank whose layout layer reuses a common code and a common value, so that the
// order of the layers shows.
constexpr CodigoTipo kProprios[] = {{6, toRetornoLiquidadoParcialmente}, {9, toRetornoLiquidado}};
// Code 6 and value toRetornoLiquidado appear in both layers, and code 7 is common only.
// toRetornoBaixaSimples sits twice in this layer, under 8 and under 10; a value repeated within
// one layer still passes Valida.
constexpr CodigoTipo kComuns[] = {
    {2, toRetornoRegistroConfirmado}, {6, toRetornoLiquidado},     {7, toRetornoLiquidado},
    {8, toRetornoBaixaSimples},       {10, toRetornoBaixaSimples},
};
constexpr CodigoTexto kTextosProprios[] = {{6, "06-Próprio"}};
constexpr CodigoTexto kTextosComuns[] = {{2, "02-Entrada"}, {6, "06-Comum"}, {8, "08-Baixa"}};
// The arguments go in this order: layout codes, common codes, layout texts, common texts.
constexpr TabelaRetorno kTabela(kProprios, kComuns, kTextosProprios, kTextosComuns);
static_assert(kTabela.Valida());

// Tipo(6) takes the layout's partial liquidation over the common toRetornoLiquidado. Codes 7 and 2
// exist only in the common layer and are found there.
TEST(TabelaRetorno, CamadaDoLayoutVemAntesDaComumNosDoisSentidos) {
    EXPECT_EQ(kTabela.Tipo(6), toRetornoLiquidadoParcialmente);
    EXPECT_EQ(kTabela.Tipo(7), toRetornoLiquidado);
    EXPECT_EQ(kTabela.Tipo(2), toRetornoRegistroConfirmado);
    // The value sits in both layers: its layout code wins.
    EXPECT_EQ(kTabela.Codigo(toRetornoLiquidado), "09");
    // Twice in one layer: the first code wins.
    EXPECT_EQ(kTabela.Codigo(toRetornoBaixaSimples), "08");
    // Descricao goes from the value to code 06 and then to its text, where the layout's
    // "06-Próprio" wins over the common "06-Comum". TextoDoCodigo looks a code up directly, here
    // in the common texts.
    EXPECT_EQ(kTabela.Descricao(toRetornoLiquidadoParcialmente), "06-Próprio");
    EXPECT_EQ(kTabela.TextoDoCodigo(8), "08-Baixa");
}

TEST(TabelaRetorno, ForaDaTabelaCaiNoPadraoENoTextoDoCodigo02) {
    // Codes absent from both layers, the int extremes included, read as
    // toRetornoOutrasOcorrencias.
    for (int codigo : {0, 1, 3, 99, 100, -1, INT_MAX, INT_MIN})
        EXPECT_EQ(kTabela.Tipo(codigo), toRetornoOutrasOcorrencias) << codigo;
    // Values with no code, out-of-range casts such as -1 and 282 included, take code 02 and
    // therefore the text listed for 02.
    for (auto tipo : {toRetornoOutrasOcorrencias, toRemessaRegistrar, toTipoOcorrenciaNenhum,
                      static_cast<TLbTipoOcorrencia>(-1), static_cast<TLbTipoOcorrencia>(282)}) {
        EXPECT_EQ(kTabela.Codigo(tipo), "02");
        EXPECT_EQ(kTabela.Descricao(tipo), "02-Entrada");
    }
    // A value whose code has no text describes as empty.
    EXPECT_EQ(kTabela.Descricao(toRetornoLiquidado), "");
}

// Codes must be ascending with no repeats in every table, text tables included. Tables that are
// all empty are valid.
TEST(TabelaRetorno, ValidaRecusaCodigosForaDeOrdemOuRepetidos) {
    static constexpr CodigoTipo desordem[] = {{3, toRetornoLiquidado}, {2, toRetornoBaixado}};
    static constexpr CodigoTipo repetido[] = {{2, toRetornoLiquidado}, {2, toRetornoBaixado}};
    static constexpr CodigoTexto textos[] = {{5, "05"}, {4, "04"}};
    static_assert(!TabelaRetorno(desordem, {}, {}, {}).Valida());
    static_assert(!TabelaRetorno({}, repetido, {}, {}).Valida());
    static_assert(!TabelaRetorno({}, {}, {}, textos).Valida());
    static_assert(TabelaRetorno({}, {}, {}, {}).Valida());
}

// Both occurrence values share one group, so they share its numeric motives and its letter codes.
constexpr TLbTipoOcorrencia kRecusas[] = {toRetornoRegistroRecusado, toRetornoInstrucaoRejeitada};
constexpr CodigoTexto kMotivosRecusa[] = {{7, "07-Agência inválida"}, {1313, "PRORROGAÇÃO"}};
constexpr MotivoLetra kLetrasRecusa[] = {{"A4", "A4-Sacado DDA"}, {"07", "07-Por letra"}};
constexpr GrupoMotivos kGrupos[] = {{kRecusas, kMotivosRecusa, kLetrasRecusa}};
constexpr TabelaMotivos kMotivos(kGrupos);
static_assert(kMotivos.Valida());

// An unlisted number, negative ones included, becomes that number padded to two digits followed by
// kOutrosMotivos. An occurrence outside every group gets this fallback for any motive.
TEST(TabelaMotivos, FormaInteira) {
    struct Caso {
        TLbTipoOcorrencia tipo;
        int codigo;
        std::string esperado;
    } casos[] = {
        {toRetornoRegistroRecusado, 7, "07-Agência inválida"},
        {toRetornoInstrucaoRejeitada, 7, "07-Agência inválida"},  // shared group
        {toRetornoRegistroRecusado, 1313, "PRORROGAÇÃO"},
        {toRetornoRegistroRecusado, 5, "05 - Outros Motivos"},
        {toRetornoRegistroRecusado, 0, "00 - Outros Motivos"},
        {toRetornoLiquidado, 7, "07 - Outros Motivos"},  // occurrence without a group
        // Unknown four-digit motives keep all their digits.
        {toRetornoRegistroRecusado, 1314, "1314 - Outros Motivos"},
        {toRetornoRegistroRecusado, -3, "-3 - Outros Motivos"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(kMotivos.Descricao(c.tipo, c.codigo).view(), c.esperado)
            << TipoOcorrenciaNome(c.tipo) << " " << c.codigo;
}

// The text form tries the letter table first, matching exactly and with case counting, so "07"
// finds its letter entry even though 7 is also a numeric motive. Otherwise it reads the text as an
// integer, allowing surrounding spaces, and text that does not parse counts as motive 0.
TEST(TabelaMotivos, FormaTextoTentaLetrasExatasEDepoisOInteiro) {
    struct Caso {
        std::string_view codigo;
        std::string esperado;
    } casos[] = {
        {"A4", "A4-Sacado DDA"},
        {"a4", "00 - Outros Motivos"},  // letter case counts; not a
                                        // number either
        {"07", "07-Por letra"},         // a listed code is taken as written
        {"7", "07-Agência inválida"},
        {" 7 ", "07-Agência inválida"},
        {"1313", "PRORROGAÇÃO"},
        {"X0", "00 - Outros Motivos"},
        {"  ", "00 - Outros Motivos"},
        {"", "00 - Outros Motivos"},
        {"99", "99 - Outros Motivos"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(kMotivos.Descricao(toRetornoRegistroRecusado, c.codigo).view(), c.esperado)
            << "'" << c.codigo << "'";
    // The letter table belongs to the group, so an occurrence outside the group falls back even
    // for "A4".
    EXPECT_EQ(kMotivos.Descricao(toRetornoLiquidado, "A4").view(), "00 - Outros Motivos");
}

// The optional second argument replaces kOutrosMotivos as the suffix written after the padded
// number.
TEST(TabelaMotivos, SufixoDoLayout) {
    constexpr TabelaMotivos outra(kGrupos, " - Motivos não identificados");
    EXPECT_EQ(outra.Descricao(toRetornoBaixado, 3).view(), "03 - Motivos não identificados");
}

// The copy must keep its own text: the original is reassigned and then destroyed before the copy
// is read, and view() and str() must agree.
TEST(TextoMotivo, CopiaContinuaValidaDepoisQueOOriginalSai) {
    TextoMotivo copia;
    {
        TextoMotivo original = TextoMotivo::Outros(42, kOutrosMotivos);
        copia = original;
        original = TextoMotivo::Outros(7, " - x");
    }
    EXPECT_EQ(copia.view(), "42 - Outros Motivos");
    EXPECT_EQ(copia.str(), "42 - Outros Motivos");
}

// LLONG_MIN takes 20 characters. The 200-character suffix is cut so the whole text stays within
// 80, with nothing but suffix characters after the digits.
TEST(TextoMotivo, CodigoExtremoESufixoLongoCabemNoBuffer) {
    const std::string longo(200, 'x');
    const auto t = TextoMotivo::Outros(LLONG_MIN, longo);
    EXPECT_EQ(t.view().substr(0, 20), "-9223372036854775808");
    EXPECT_LE(t.view().size(), 80u);
    EXPECT_EQ(t.view().find_first_not_of('x', 20), std::string_view::npos);
}

// LeInteiro returns the default, here -1, for empty or blank text, letters, inner spaces, a
// doubled or lone sign, and values beyond int such as 99999999999. Surrounding spaces and one
// leading sign are accepted.
TEST(LeInteiro, SoNumerosInteiros) {
    struct Caso {
        std::string_view texto;
        int esperado;
    } casos[] = {
        {"12", 12},  {"007", 7},          {" 3 ", 3}, {"-4", -4}, {"+5", 5},
        {"", -1},    {"  ", -1},          {"A4", -1}, {"4A", -1}, {"1 2", -1},
        {"+-5", -1}, {"99999999999", -1}, {"+", -1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LeInteiro(c.texto, -1), c.esperado) << c.texto;
}

TEST(TabelaInstrucoes, CodigoParaValorEVolta) {
    // Each entry is {code, value, uses}. Code 10 is written for toRemessaNaoProtestar under
    // kEscrita400 only and is read back as toRemessaCancelarInstrucaoProtesto; the table still
    // validates with that repeated code.
    static constexpr Instrucao codigos[] = {{2, toRemessaBaixar, kEmTudo},
                                            {9, toRemessaProtestar, kEmTudo},
                                            {10, toRemessaNaoProtestar, kEscrita400},
                                            {10, toRemessaCancelarInstrucaoProtesto, kLeitura}};
    constexpr TabelaInstrucoes remessa(codigos);
    static_assert(remessa.Valida());
    EXPECT_EQ(remessa.Tipo(9), toRemessaProtestar);
    // Unlisted codes read as toRemessaRegistrar, and a value with no code for writing gets 1,
    // shown as "01".
    EXPECT_EQ(remessa.Tipo(1), toRemessaRegistrar);
    EXPECT_EQ(remessa.Tipo(3), toRemessaRegistrar);
    EXPECT_EQ(CodigoDoisDigitos(remessa.Codigo(toRemessaBaixar, true)), "02");
    EXPECT_EQ(CodigoDoisDigitos(remessa.Codigo(toRemessaSustarProtesto, true)), "01");
    // Each use of a code on its own: written by one layout only, read back as another value.
    EXPECT_EQ(remessa.Codigo(toRemessaNaoProtestar, true), 10);
    // With false the kEscrita400 entry is not used, so the value falls back to 1. A read-only
    // kLeitura entry likewise supplies no code for writing.
    EXPECT_EQ(remessa.Codigo(toRemessaNaoProtestar, false), 1);
    EXPECT_EQ(remessa.Tipo(10), toRemessaCancelarInstrucaoProtesto);
    EXPECT_EQ(remessa.Codigo(toRemessaCancelarInstrucaoProtesto, true), 1);
}

}  // namespace
}  // namespace lumo::ocorrencias
