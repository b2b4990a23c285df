/*
 * Converts text between UTF-8, Windows-1252 and BOM-marked UTF-16. Only the bytes 0x80..0x9F go
 * through the kAlto table; every other Windows-1252 byte equals its code point. LerCodePoint and
 * AcrescentarUtf8 are the UTF-8 decoder and encoder that the other conversions are built on.
 * DecodificarArquivoTexto chooses the decoding from the leading bytes. DividirLinhas then splits
 * the decoded text into lines.
 */
#include "engine/core/codificacao.h"

#include <cstring>

namespace lumo {

namespace {

// Code points of the bytes 0x80..0x9F; the five unassigned bytes map to the same C1 control,
// as the system's own conversion does.
constexpr char32_t kAlto[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Lets a BOM-marked body with no byte of 0x80 or above be returned without re-encoding.
bool TudoAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

char32_t Win1252ParaCodePoint(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) return kAlto[b - 0x80];
    return b;
}

// Code points below 0x80 and in 0xA0..0xFF map to themselves. Others are searched in the table, so
// U+20AC gives 0x80. U+0080 itself is not in the table and gives -1.
int CodePointParaWin1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kAlto[i] == cp) return 0x80 + i;
    return -1;
}

// The lead byte sets how many continuation bytes follow. A continuation byte or 0xF8..0xFF found
// here reads as U+FFFD and advances one byte.
char32_t LerCodePoint(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // i + extra is the index of the last continuation byte, so a sequence cut off by the end of
    // the text reads as U+FFFD.
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        // Only the lead byte is consumed, so the byte that broke the sequence is read again as a
        // character of its own.
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// U+00E9 encodes as 0xC0|3 = C3, then 0x80|0x29 = A9.
void AcrescentarUtf8(std::string& d, char32_t cp) {
    if (cp < 0x80) {
        d += static_cast<char>(cp);
    } else if (cp < 0x800) {
        d += static_cast<char>(0xC0 | (cp >> 6));
        d += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        d += static_cast<char>(0xE0 | (cp >> 12));
        d += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        d += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        d += static_cast<char>(0xF0 | (cp >> 18));
        d += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        d += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        d += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AcrescentarWin1252(std::string& destino, std::string_view utf8) {
    // Copies ASCII runs in bulk; only the rare accented letter goes through decoding.
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    while (i < n) {
        std::size_t j = i;
        // Checks eight bytes at a time; the mask catches a high bit in any of them.
        while (j + 8 <= n) {
            std::uint64_t bloco;
            std::memcpy(&bloco, utf8.data() + j, 8);
            if (bloco & 0x8080808080808080ULL) break;
            j += 8;
        }
        while (j < n && static_cast<unsigned char>(utf8[j]) < 0x80)
            ++j;
        destino.append(utf8.data() + i, j - i);
        if (j == n) break;
        // U+FFFD from invalid UTF-8 has no Windows-1252 byte, so it also becomes '?'.
        const int b = CodePointParaWin1252(LerCodePoint(utf8, j));
        destino += b < 0 ? '?' : static_cast<char>(b);
        i = j;
    }
}

std::string Utf8ParaWin1252(std::string_view utf8) {
    std::string r;
    r.reserve(utf8.size());
    AcrescentarWin1252(r, utf8);
    return r;
}

std::string Win1252ParaUtf8(std::string_view ansi) {
    std::string r;
    // Each byte 0x80 or above grows to two or three UTF-8 bytes; 0x80 becomes U+20AC, which takes
    // three.
    r.reserve(ansi.size() + ansi.size() / 16);
    std::size_t i = 0;
    const std::size_t n = ansi.size();
    while (i < n) {
        std::size_t j = i;
        while (j < n && static_cast<unsigned char>(ansi[j]) < 0x80)
            ++j;
        r.append(ansi.data() + i, j - i);
        if (j == n) break;
        AcrescentarUtf8(r, Win1252ParaCodePoint(static_cast<unsigned char>(ansi[j])));
        i = j + 1;
    }
    return r;
}

std::string DecodificarArquivoTexto(std::string_view b) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(b[i]); };
    // EF BB BF marks UTF-8; it is dropped, and the rest is decoded and re-encoded.
    if (b.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
        // Re-encode so that invalid sequences become U+FFFD instead of travelling on.
        std::string_view corpo = b.substr(3);
        if (TudoAscii(corpo)) return std::string(corpo);
        std::string r;
        r.reserve(corpo.size());
        for (std::size_t i = 0; i < corpo.size();)
            AcrescentarUtf8(r, LerCodePoint(corpo, i));
        return r;
    }
    // FF FE means little-endian and FE FF big-endian. The two BOM bytes are skipped, and a final
    // odd byte is ignored.
    if (b.size() >= 2 &&
        ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
        const bool le = byte(0) == 0xFF;
        std::string r;
        r.reserve(b.size() / 2);
        for (std::size_t i = 2; i + 1 < b.size(); i += 2) {
            char32_t u = le ? (byte(i) | (byte(i + 1) << 8)) : ((byte(i) << 8) | byte(i + 1));
            // A high surrogate followed by a low one combines: D83D DE00 gives 0x10000 + (0x3D <<
            // 10) + 0x200 = 0x1F600. A high surrogate with no low partner becomes U+FFFD, and the
            // unit after it is read on its own.
            if (u >= 0xD800 && u <= 0xDBFF && i + 3 < b.size()) {
                const char32_t v =
                    le ? (byte(i + 2) | (byte(i + 3) << 8)) : ((byte(i + 2) << 8) | byte(i + 3));
                if (v >= 0xDC00 && v <= 0xDFFF) {
                    u = 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
                    i += 2;
                } else {
                    u = 0xFFFD;
                }
            } else if (u >= 0xD800 && u <= 0xDFFF) {
                u = 0xFFFD;
            }
            AcrescentarUtf8(r, u);
        }
        return r;
    }
    // Without a BOM the bytes are taken as Windows-1252, so UTF-8 without a BOM would be read
    // wrongly.
    return Win1252ParaUtf8(b);
}

std::vector<std::string> DividirLinhas(std::string_view t) {
    std::vector<std::string> linhas;
    const std::size_t n = t.size();
    std::size_t inicio = 0;
    while (inicio < n) {
        std::size_t fim = inicio;
        while (fim < n && t[fim] != '\r' && t[fim] != '\n')
            ++fim;
        if (fim == n) {
            linhas.emplace_back(t.substr(inicio));
            break;
        }
        // Reserves for lines as long as the first one: "a\r\nb" reserves 5/3+1 = 2.
        if (linhas.empty()) linhas.reserve(n / (fim - inicio + 2) + 1);
        linhas.emplace_back(t.substr(inicio, fim - inicio));
        // CR LF counts as one break; a lone CR or LF counts as one too. A text that ends in a
        // break stops the loop here, so no empty last line is added.
        inicio = fim + ((t[fim] == '\r' && fim + 1 < n && t[fim + 1] == '\n') ? 2 : 1);
    }
    return linhas;
}

}  // namespace lumo
