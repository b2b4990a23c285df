#pragma once

// The bracket scan that finds where a JSON object or list ends without parsing it: only quotes,
// backslashes inside texts and brackets outside texts matter. The input's titles pass through it
// twice (to find the list, then each title), so it classifies 64 bytes at a time where the
// processor allows; both forms give the same answer for any bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumo::cli {

struct EstadoVarredura {
    int nivel = 0;          // brackets open
    bool texto = false;     // inside a text
    bool escape = false;    // after a backslash inside a text
    bool suspeito = false;  // a raw control character was seen inside a text
};

constexpr std::size_t kSemFim = std::string_view::npos;

// Byte by byte from `b[i]`: the offset past the bracket that brings the level back to 0, or
// kSemFim when the bytes end first.
inline std::size_t VarrerBytes(std::string_view b, std::size_t i, EstadoVarredura& e) {
    for (; i < b.size(); ++i) {
        const char c = b[i];
        if (e.texto) {
            if (e.escape)
                e.escape = false;
            else if (c == '\\')
                e.escape = true;
            else if (c == '"')
                e.texto = false;
            else if (static_cast<unsigned char>(c) < 0x20)
                e.suspeito = true;
        } else if (c == '"') {
            e.texto = true;
        } else if (c == '{' || c == '[') {
            ++e.nivel;
        } else if ((c == '}' || c == ']') && --e.nivel == 0) {
            return i + 1;
        }
    }
    return kSemFim;
}

#if defined(__SSE2__)
namespace detalhe {

struct Mascaras {
    std::uint64_t aspas = 0, barras = 0, abre = 0, fecha = 0, controle = 0;
};

inline std::uint64_t Bits(__m128i m, int k) {
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m))) << (16 * k);
}

// One bit per byte of p[0..63] for each kind of byte.
inline Mascaras Classificar(const char* p) {
    const __m128i aspas = _mm_set1_epi8('"'), barra = _mm_set1_epi8('\\');
    // '[' and '{' differ only in bit 0x20, as do ']' and '}'.
    const __m128i bit20 = _mm_set1_epi8(0x20), abre = _mm_set1_epi8('{'),
                  fecha = _mm_set1_epi8('}');
    const __m128i limite = _mm_set1_epi8(0x1F);
    Mascaras m;
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const __m128i minusc = _mm_or_si128(v, bit20);
        m.aspas |= Bits(_mm_cmpeq_epi8(v, aspas), k);
        m.barras |= Bits(_mm_cmpeq_epi8(v, barra), k);
        m.abre |= Bits(_mm_cmpeq_epi8(minusc, abre), k);
        m.fecha |= Bits(_mm_cmpeq_epi8(minusc, fecha), k);
        m.controle |= Bits(_mm_cmpeq_epi8(_mm_min_epu8(v, limite), v), k);  // v <= 0x1F
    }
    return m;
}

// Bit i set when an odd number of bits 0..i are set.
inline std::uint64_t XorPrefixo(std::uint64_t x) {
    x ^= x << 1;
    x ^= x << 2;
    x ^= x << 4;
    x ^= x << 8;
    x ^= x << 16;
    x ^= x << 32;
    return x;
}

}  // namespace detalhe
#endif

// VarrerBytes (same result and state), 64 bytes at a time where the processor allows: a block with
// a backslash, or entered right after one, goes byte by byte.
inline std::size_t Varrer(std::string_view b, EstadoVarredura& e) {
    std::size_t i = 0;
#if defined(__SSE2__)
    while (b.size() - i >= 64) {
        const detalhe::Mascaras m = detalhe::Classificar(b.data() + i);
        if (m.barras != 0 || e.escape) {
            const std::size_t fim = VarrerBytes(b.substr(0, i + 64), i, e);
            if (fim != kSemFim) return fim;
            i += 64;
            continue;
        }
        // A quote opening a text counts as inside it, the one closing it as outside.
        const std::uint64_t dentro = detalhe::XorPrefixo(m.aspas) ^ (e.texto ? ~0ULL : 0ULL);
        std::uint64_t colchetes = (m.abre | m.fecha) & ~dentro;
        std::uint64_t validos = ~0ULL;  // the bytes of this block that belong to the scan
        std::size_t fim = kSemFim;
        while (colchetes != 0) {
            const int k = __builtin_ctzll(colchetes);
            if ((m.abre >> k) & 1U) {
                ++e.nivel;
            } else if (--e.nivel == 0) {
                fim = i + static_cast<std::size_t>(k) + 1;
                validos = (2ULL << k) - 1;  // 0 - 1 for k = 63: all of them
                break;
            }
            colchetes &= colchetes - 1;
        }
        if (m.controle & dentro & validos) e.suspeito = true;
        if (fim != kSemFim) {
            e.texto = false;
            return fim;
        }
        e.texto = (dentro >> 63) != 0;
        i += 64;
    }
#endif
    return VarrerBytes(b, i, e);
}

}  // namespace lumo::cli
