/*
 * Pads, cuts and copies UTF-8 text by character count rather than byte count, strips it to
 * printable ASCII, and parses integers and dates from text. BytesDeCaracteres and ContarCaracteres
 * step over one byte for ASCII and let LerCodePoint step over a whole multi-byte character, so a
 * cut never splits a character. Aparar removes spaces, tabs, CR and LF from both ends, and runs
 * before the numeric parsers and the zero padding.
 */
#include "engine/core/texto.h"

#include <charconv>
#include <limits>
#include <vector>

#include "engine/core/codificacao.h"

namespace lumo {

namespace {

// Byte length of the first n characters of s; `contados` gets how many characters that is.
std::size_t BytesDeCaracteres(std::string_view s, std::size_t n, std::size_t& contados) {
    // Stops at the end of s when it holds fewer than n characters, leaving contados below n; the
    // callers pad by the difference.
    std::size_t i = 0;
    contados = 0;
    while (i < s.size() && contados < n) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
        } else {
            LerCodePoint(s, i);
        }
        ++contados;
    }
    return i;
}

// Maps a Windows-1252 byte of the upper range to a single ASCII character; bytes outside the
// listed cases are returned unchanged.
char TrocaAcento(unsigned char b) {
    if (b >= 0xC0 && b <= 0xC6) return 'A';
    if (b == 0xC7) return 'C';
    if (b >= 0xC8 && b <= 0xCB) return 'E';
    if (b >= 0xCC && b <= 0xCF) return 'I';
    if (b == 0xD0) return 'D';
    if (b == 0xD1) return 'N';
    if (b >= 0xD2 && b <= 0xD6) return 'O';
    if (b == 0xD7) return 'x';
    if (b == 0xD8 || b == 0xF8) return '0';
    if (b >= 0xD9 && b <= 0xDC) return 'U';
    if (b == 0xDD) return 'Y';
    if (b == 0xDE || b == 0xFE) return 'b';
    if (b == 0xDF) return 'B';
    if (b >= 0xE0 && b <= 0xE6) return 'a';
    if (b == 0xE7) return 'c';
    if (b >= 0xE8 && b <= 0xEB) return 'e';
    if (b >= 0xEC && b <= 0xEF) return 'i';
    if (b == 0xF1) return 'n';
    if (b == 0xF0 || (b >= 0xF2 && b <= 0xF6)) return 'o';
    if (b == 0xF7) return '/';
    if (b >= 0xF9 && b <= 0xFC) return 'u';
    if (b == 0xFD || b == 0xFF) return 'y';
    return static_cast<char>(b);
}

bool EhBranco(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string CompletarDireita(std::string_view s, int n, char c) {
    if (n <= 0) return {};
    std::size_t contados = 0;
    // Longer text is cut to n characters and shorter text padded after it: "ção" with n = 5 gives
    // "ção" and two fill characters.
    const std::size_t bytes = BytesDeCaracteres(s, static_cast<std::size_t>(n), contados);
    std::string r(s.substr(0, bytes));
    r.append(static_cast<std::size_t>(n) - contados, c);
    return r;
}

std::string CompletarEsquerda(std::string_view s, int n, char c) {
    if (n <= 0) return {};
    std::size_t contados = 0;
    const std::size_t bytes = BytesDeCaracteres(s, static_cast<std::size_t>(n), contados);
    std::string r(static_cast<std::size_t>(n) - contados, c);
    r.append(s.substr(0, bytes));
    return r;
}

std::string ZerosAEsquerda(std::string_view s, int n) {
    // Blanks are trimmed first, so " 42 " with n = 5 gives "00042"; text longer than n keeps its
    // first n characters.
    return CompletarEsquerda(Aparar(s), n, '0');
}

std::string InteiroComZeros(std::int64_t v, int n) {
    // 24 bytes hold any int64 in decimal (at most 20 characters), so to_chars has room for every
    // value.
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return ZerosAEsquerda(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)), n);
}

std::string Espacos(int n) {
    return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string();
}

std::string ApenasDigitos(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

std::string ApenasLetrasDigitos(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (char c : s)
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) r += c;
    return r;
}

bool EhNumerico(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string TextoSemAcentos(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        // Characters with no Windows-1252 byte become '?'. Anything still outside printable ASCII
        // after TrocaAcento, other than backspace, LF and CR, becomes a space, so each input
        // character yields exactly one output byte.
        const int b = CodePointParaWin1252(LerCodePoint(s, i));
        const char c = b < 0 ? '?' : TrocaAcento(static_cast<unsigned char>(b));
        const auto u = static_cast<unsigned char>(c);
        const bool mantem = c == '\b' || c == '\n' || c == '\r' || (u >= 32 && u <= 126);
        r += mantem ? c : ' ';
    }
    return r;
}

Date TextoParaData(std::string_view s, std::string_view ordem, Date padrao, int anoReferencia) {
    s = Aparar(s);
    if (s.empty()) return padrao;
    int dia = -1, mes = -1, ano = -1;
    int digitosAno = 0;
    auto ler = [](std::string_view t, int& v) {
        if (!EhNumerico(t) || t.size() > 4) return false;
        v = static_cast<int>(TextoParaInteiroDef(t, -1));
        return true;
    };
    // A '/' in ordem selects split mode: text and order are both split on '/', each must have
    // exactly three parts, and each order part is read by its first letter.
    if (ordem.find('/') != std::string_view::npos) {
        std::vector<std::string_view> partes, ordens;
        auto dividir = [](std::string_view t, std::vector<std::string_view>& out) {
            std::size_t ini = 0;
            for (std::size_t i = 0; i <= t.size(); ++i) {
                if (i == t.size() || t[i] == '/') {
                    out.push_back(t.substr(ini, i - ini));
                    ini = i + 1;
                }
            }
        };
        dividir(s, partes);
        dividir(ordem, ordens);
        if (partes.size() != 3 || ordens.size() != 3) return padrao;
        for (std::size_t k = 0; k < 3; ++k) {
            // | 0x20 lowers ASCII letters, so "DD/MM/YYYY" reads like "dd/mm/yyyy".
            const char letra = static_cast<char>(ordens[k].empty() ? 0 : (ordens[k][0] | 0x20));
            int v = 0;
            if (!ler(partes[k], v)) return padrao;
            if (letra == 'd')
                dia = v;
            else if (letra == 'm')
                mes = v;
            else if (letra == 'y') {
                ano = v;
                digitosAno = static_cast<int>(partes[k].size());
            } else
                return padrao;
        }
    } else {
        // Fixed mode pairs each character with the letter at the same position: "150324" with
        // "ddmmyy" gives day "15", month "03" and year "24"; positions under other letters are
        // skipped.
        if (s.size() != ordem.size()) return padrao;
        std::string d, m, y;
        for (std::size_t k = 0; k < ordem.size(); ++k) {
            const char letra = static_cast<char>(ordem[k] | 0x20);
            if (letra == 'd')
                d += s[k];
            else if (letra == 'm')
                m += s[k];
            else if (letra == 'y')
                y += s[k];
        }
        // An empty field fails EhNumerico, so an order with no y letter returns padrao, and so
        // does any field of more than four digits.
        if (!ler(d, dia) || !ler(m, mes) || !ler(y, ano)) return padrao;
        digitosAno = static_cast<int>(y.size());
    }
    // A year of at most two digits lands in the hundred years starting 50 before the reference.
    // With 2024 the base is 1974: "24" gives 1924, which is below 1974, so it becomes 2024, while
    // "80" gives 1980.
    if (digitosAno <= 2) {
        const int ref = anoReferencia > 0 ? anoReferencia : Date::Hoje().Ano();
        const int base = ref - 50;
        int candidato = (base / 100) * 100 + ano;
        if (candidato < base) candidato += 100;
        ano = candidato;
    }
    // Impossible days such as 31/02 fall back to padrao rather than throwing.
    const auto d = Date::Criar(ano, mes, dia);
    return d ? *d : padrao;
}

std::string_view Aparar(std::string_view s) {
    while (!s.empty() && EhBranco(s.front()))
        s.remove_prefix(1);
    return AparaDireita(s);
}

std::string_view AparaDireita(std::string_view s) {
    while (!s.empty() && EhBranco(s.back()))
        s.remove_suffix(1);
    return s;
}

// Only ASCII a-z change; the UTF-8 bytes of accented letters pass through untouched.
void MaiusculasAZ(std::string& s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

std::string MaiusculasAZ(std::string_view s) {
    std::string r(s);
    MaiusculasAZ(r);
    return r;
}

std::int64_t TextoParaInteiroDef(std::string_view s, std::int64_t padrao) {
    s = Aparar(s);
    // from_chars takes a '-' but not a '+', so a leading plus is dropped here. The whole trimmed
    // text must be consumed, so "12a" or an out-of-range value gives padrao.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return padrao;
    std::int64_t v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return padrao;
    return v;
}

std::int32_t TextoParaInteiro32Def(std::string_view s, std::int32_t padrao) {
    // int64 min serves as a failure mark because it lies below the int32 range, so a failed parse
    // and an out-of-range value both give padrao.
    const std::int64_t v = TextoParaInteiroDef(s, std::numeric_limits<std::int64_t>::min());
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return padrao;
    return static_cast<std::int32_t>(v);
}

std::size_t ContarCaracteres(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
        } else {
            LerCodePoint(s, i);
        }
    }
    return n;
}

std::string CopiarCaracteres(std::string_view s, std::size_t inicio, std::size_t n) {
    // inicio counts from 1, and 0 is read as 1. A start past the last character gives empty text;
    // "abcdef" from 2 for 3 gives "bcd".
    if (inicio < 1) inicio = 1;
    std::size_t contados = 0;
    const std::size_t ini = BytesDeCaracteres(s, inicio - 1, contados);
    if (contados < inicio - 1) return {};
    const std::string_view resto = s.substr(ini);
    return std::string(resto.substr(0, BytesDeCaracteres(resto, n, contados)));
}

std::string CaracteresADireita(std::string_view s, std::size_t n) {
    const std::size_t total = ContarCaracteres(s);
    // Otherwise the copy starts at character total - n + 1: "abcdef" with n = 2 starts at 5 and
    // gives "ef".
    if (total <= n) return std::string(s);
    return CopiarCaracteres(s, total - n + 1, n);
}

}  // namespace lumo
