/*
 * Computes a weighted check digit over Documento, read from its last character to its first, with
 * weights that step from MultiplicadorInicial towards MultiplicadorFinal and then start again.
 * CalculoPadrao resets the settings to weights 2..9 and modulus 11. Calcular fills the sum,
 * remainder and digit that the getters return. Any formula other than frModulo10 is reduced modulo
 * 11.
 */
#include "engine/core/calc_digito.h"

namespace lumo {

void TLbCalcDigito::CalculoPadrao() {
    MultiplicadorInicial = 2;
    MultiplicadorFinal = 9;
    MultiplicadorAtual = 0;
    FormulaDigito = frModulo11;
}

void TLbCalcDigito::Calcular() {
    somaDigitos_ = 0;
    digitoFinal_ = 0;
    moduloFinal_ = 0;
    int m = MultiplicadorInicial;
    // A starting weight outside Inicial..Final falls back to MultiplicadorInicial. When the range
    // descends, no value passes this test, so the first weight is always MultiplicadorInicial.
    if (MultiplicadorAtual >= MultiplicadorInicial && MultiplicadorAtual <= MultiplicadorFinal)
        m = MultiplicadorAtual;
    const bool descendo = MultiplicadorFinal < MultiplicadorInicial;

    const int passo = descendo ? -1 : 1;
    const bool modulo10 = FormulaDigito == frModulo10;
    for (auto it = Documento.rbegin(); it != Documento.rend(); ++it) {
        const char c = *it;
        // A character that is not a digit weighs as zero but still moves the weight on.
        const int digito = (c >= '0' && c <= '9') ? c - '0' : 0;
        int p = m * digito;
        // Modulus 10 replaces a product above 9 by the sum of its digits: 7×2=14 gives 1+4=5. For
        // 100 and up only the two leading digits count: 123 gives primeiro 1, divisor 100, and
        // (123/10)%10=2, so 3.
        if (modulo10 && p > 9) {
            if (p < 100) {
                p = p / 10 + p % 10;
            } else {
                // The sum of the first two decimal digits of the product.
                int primeiro = p;
                int divisor = 1;
                while (primeiro >= 10) {
                    primeiro /= 10;
                    divisor *= 10;
                }
                p = primeiro + (p / (divisor / 10)) % 10;
            }
        }
        somaDigitos_ += p;

        m += passo;
        // Weights 1..2 starting at 2 run 2,1,2,1… from the right.
        if (descendo ? m < MultiplicadorFinal : m > MultiplicadorFinal) m = MultiplicadorInicial;
    }

    // A modulus 10 remainder of 7 gives digit 3. In modulus 11, remainders 0 and 1 give 0, and
    // remainder 4 gives 7.
    if (FormulaDigito == frModulo10) {
        moduloFinal_ = somaDigitos_ % 10;
        digitoFinal_ = moduloFinal_ == 0 ? 0 : 10 - moduloFinal_;
    } else {
        moduloFinal_ = somaDigitos_ % 11;
        digitoFinal_ = moduloFinal_ < 2 ? 0 : 11 - moduloFinal_;
    }
}

}  // namespace lumo
