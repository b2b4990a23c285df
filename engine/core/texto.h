#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/data.h"

namespace lumo {

// Text routines of the bank layouts. Texts are UTF-8; widths and positions count characters,
// not bytes, so an accented letter takes one column as it does in the Windows-1252 file.

// s followed by c up to n characters; when s has n or more characters, its leftmost n.
std::string CompletarDireita(std::string_view s, int n, char c = ' ');
// c repeated before s up to n characters; when s has n or more characters, its leftmost n
// (not the rightmost: a too-long number keeps its leading digits).
std::string CompletarEsquerda(std::string_view s, int n, char c = ' ');
// CompletarEsquerda of the trimmed s with '0'.
std::string ZerosAEsquerda(std::string_view s, int n);
// ZerosAEsquerda of the decimal text of v.
std::string InteiroComZeros(std::int64_t v, int n);
std::string Espacos(int n);
// The characters '0'..'9' of s, in order.
std::string ApenasDigitos(std::string_view s);
// The ASCII letters and digits of s, in order.
std::string ApenasLetrasDigitos(std::string_view s);
// s is not empty and all its characters are '0'..'9'.
bool EhNumerico(std::string_view s);
// s in Windows-1252 with accented letters replaced by plain ones; every other character
// outside codes 32-126 (except backspace, LF and CR) becomes a blank. The result is ASCII.
std::string TextoSemAcentos(std::string_view s);

// Reads a date written in the order of `ordem` ("DD/MM/YY", "DD/MM/YYYY", "DDMMYY",
// "YYYYMMDD"...). With '/' in the order the text is split at '/'; without, the letters give
// the positions. Empty or unreadable text gives `padrao`. A two-digit year lands within 50
// years of `anoReferencia` (0 = this year): [ano-50, ano+49].
Date TextoParaData(std::string_view s, std::string_view ordem, Date padrao = Date(),
                   int anoReferencia = 0);

// Blanks (and tabs, CR, LF) removed from both ends / from the right.
std::string_view Aparar(std::string_view s);
std::string_view AparaDireita(std::string_view s);
// Letters a-z upper-cased; every other byte (accented letters included) left as it is.
std::string MaiusculasAZ(std::string_view s);
void MaiusculasAZ(std::string& s);
// The trimmed text read as a 64-bit integer (optional sign, digits), else `padrao`.
std::int64_t TextoParaInteiroDef(std::string_view s, std::int64_t padrao);
// The same, limited to the 32-bit range the stored settings use.
std::int32_t TextoParaInteiro32Def(std::string_view s, std::int32_t padrao);

// Character-based helpers for UTF-8 text.
std::size_t ContarCaracteres(std::string_view s);
// Up to n characters starting at the 1-based character `inicio` (empty when past the end).
std::string CopiarCaracteres(std::string_view s, std::size_t inicio, std::size_t n);
// The rightmost n characters (all of s when shorter).
std::string CaracteresADireita(std::string_view s, std::size_t n);

}  // namespace lumo
