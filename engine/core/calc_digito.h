#pragma once

#include <string>

namespace lumo {

enum TLbCalcDigFormula : int { frModulo11, frModulo10PIS, frModulo10 };

// Modulus 10/11 check-digit calculator. Banks set Documento and the multipliers, call
// Calcular and read DigitoFinal or ModuloFinal by their own rule. The multipliers are kept
// between calls: every user sets them (or calls CalculoPadrao) first.
class TLbCalcDigito {
public:
    std::string Documento;
    int MultiplicadorInicial = 2;
    int MultiplicadorFinal = 9;
    int MultiplicadorAtual = 0;
    TLbCalcDigFormula FormulaDigito = frModulo11;

    // Multipliers 2..9, MultiplicadorAtual 0, modulus 11.
    void CalculoPadrao();
    void Calcular();

    int DigitoFinal() const { return digitoFinal_; }
    int SomaDigitos() const { return somaDigitos_; }
    int ModuloFinal() const { return moduloFinal_; }

private:
    int digitoFinal_ = 0;
    int somaDigitos_ = 0;
    int moduloFinal_ = 0;
};

}  // namespace lumo
