#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// The one place where text changes encoding. Inside the engine text is UTF-8; bank files are
// Windows-1252 on disk, and return files may also arrive as BOM-marked UTF-8 or UTF-16.

// Appends the Windows-1252 bytes of a UTF-8 text. Characters outside the code page become '?',
// as the system's own ANSI conversion does; invalid UTF-8 bytes become '?' too.
void AcrescentarWin1252(std::string& destino, std::string_view utf8);
std::string Utf8ParaWin1252(std::string_view utf8);
std::string Win1252ParaUtf8(std::string_view ansi);

// The Windows-1252 byte of a code point, or -1 when the code page lacks it.
int CodePointParaWin1252(char32_t cp);
char32_t Win1252ParaCodePoint(unsigned char b);

// Decodes a whole text file: UTF-8 BOM, UTF-16 LE/BE BOM, otherwise Windows-1252.
std::string DecodificarArquivoTexto(std::string_view bytes);

// Splits at CR LF, LF or CR. A final line break ends the last line (no empty line after it);
// an empty text has no lines.
std::vector<std::string> DividirLinhas(std::string_view texto);

// Reads one code point of UTF-8 at `i` and moves `i` past it. An invalid byte reads as U+FFFD
// and counts as one character, so that counting never stalls on bad input.
char32_t LerCodePoint(std::string_view s, std::size_t& i);
void AcrescentarUtf8(std::string& destino, char32_t cp);

}  // namespace lumo
