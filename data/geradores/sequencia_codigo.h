#pragma once

#include <QString>

namespace lumo {

// Alphanumeric codes of a fixed width W: numeric (W digits) or lettered (one capital letter and
// W-1 digits), so that a text column keeps going after 9999 or 999999. Every numeric code comes
// before every lettered one; numeric codes compare by value, lettered ones by letter and then
// by the value of their digits.

// The successor by `passo`: 0041 -> 0042, 9999 -> A000, A009 -> A010, A999 -> B000, and the
// empty string after Z999 (the sequence is exhausted).
QString IncrementaCodigo(const QString& codigo, int passo, int largura);

// A code is numeric when its first character is a decimal digit.
bool EhNumero(const QString& codigo);
// A letter A-Z or a-z as first character.
bool EhLetra(const QString& codigo);

// <0, 0 or >0 under the order above; lettered codes take their digits from positions 2 to
// `largura`.
int ComparaCodigo(const QString& a, const QString& b, int largura);

}  // namespace lumo
