#include "engine/core/calc_digito.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

struct Caso {
    const char* documento;
    int inicial, final_, atual;
    TLbCalcDigFormula formula;
    int soma, modulo, digito;
};

// Sums worked by hand from the weights each row names.
const Caso kCasos[] = {
    // Weights 2,3,4,5 from the right: 4*2+3*3+2*4+1*5 = 30; 30 mod 11 = 8; 11-8 = 3.
    {"1234", 2, 9, 0, frModulo11, 30, 8, 3},
    // Weights wrap after 9: "1000000000": the 1 has weight 2 again at position 9 -> 1*3 = 3.
    {"1000000000", 2, 9, 0, frModulo11, 3, 3, 8},
    // Remainders 0 and 1 give digit 0.
    {"11", 2, 9, 0, frModulo11, 5, 5, 6},
    {"0", 2, 9, 0, frModulo11, 0, 0, 0},
    {"5", 2, 9, 0, frModulo11, 10, 10, 1},
    {"6", 2, 9, 0, frModulo11, 12, 1, 0},
    // Weights 9,8,...,2 then 9 again: "11111111" -> 9+8+7+6+5+4+3+2 = 44; 44 mod 11 = 0.
    {"11111111", 9, 2, 0, frModulo11, 44, 0, 0},
    {"111111111", 9, 2, 0, frModulo11, 53, 9, 2},
    // Modulus 10, weights 2,1,2,1 from the right; 9*2 = 18 -> 1+8 = 9.
    {"99", 1, 2, 2, frModulo10, 18, 8, 2},
    {"0000", 1, 2, 2, frModulo10, 0, 0, 0},
    // A non-digit counts as 0.
    {"1A1", 1, 2, 2, frModulo10, 4, 4, 6},
    // PIS uses modulus 11.
    {"1234", 2, 9, 0, frModulo10PIS, 30, 8, 3},
    // MultiplicadorAtual outside the range is ignored: start at 2.
    {"1234", 2, 9, 12, frModulo11, 30, 8, 3},
    // MultiplicadorAtual inside the range starts the walk: 5,6,7,8 -> 4*5+3*6+2*7+1*8 = 60.
    {"1234", 2, 9, 5, frModulo11, 60, 5, 6},
};

TEST(TLbCalcDigito, TabelaDeCasosPorFormula) {
    TLbCalcDigito m;
    for (const Caso& c : kCasos) {
        m.Documento = c.documento;
        m.MultiplicadorInicial = c.inicial;
        m.MultiplicadorFinal = c.final_;
        m.MultiplicadorAtual = c.atual;
        m.FormulaDigito = c.formula;
        m.Calcular();
        EXPECT_EQ(m.SomaDigitos(), c.soma) << c.documento;
        EXPECT_EQ(m.ModuloFinal(), c.modulo) << c.documento;
        EXPECT_EQ(m.DigitoFinal(), c.digito) << c.documento;
    }
}

TEST(TLbCalcDigito, GuardaMultiplicadoresEntreChamadasECalculoPadraoRestaura) {
    TLbCalcDigito m;
    m.FormulaDigito = frModulo10;
    m.MultiplicadorInicial = 1;
    m.MultiplicadorFinal = 2;
    m.MultiplicadorAtual = 2;
    m.Documento = "99";
    m.Calcular();
    m.Calcular();  // same settings, same result: the walk does not move MultiplicadorAtual
    EXPECT_EQ(m.DigitoFinal(), 2);
    EXPECT_EQ(m.MultiplicadorAtual, 2);
    m.CalculoPadrao();
    EXPECT_EQ(m.MultiplicadorInicial, 2);
    EXPECT_EQ(m.MultiplicadorFinal, 9);
    EXPECT_EQ(m.MultiplicadorAtual, 0);
    EXPECT_EQ(m.FormulaDigito, frModulo11);
}

// A product of three digits adds its first two digits (weights above 11 only).
TEST(TLbCalcDigito, ProdutoDeTresDigitosSomaOsDoisPrimeiros) {
    TLbCalcDigito m;
    m.FormulaDigito = frModulo10;
    m.MultiplicadorInicial = 12;
    m.MultiplicadorFinal = 12;
    m.Documento = "9";  // 108 -> 1 + 0
    m.Calcular();
    EXPECT_EQ(m.SomaDigitos(), 1);
}

}  // namespace
}  // namespace lumo
