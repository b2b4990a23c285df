/*
 * Money is stored as whole ten-thousandths in raw_. Every rounding goes through Dividir128, which
 * keeps products in 128 bits until the division, so raw_ × num cannot overflow first. The rounding
 * rules are truncation, half to even and half away from zero. These are used by parsing, cent
 * conversion, scaling and formatting.
 */
#include "engine/core/currency.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/erro_lb.h"

namespace lumo {

namespace {

__extension__ typedef __int128 Int128;

// Division truncates toward zero and the remainder has the sign of num; twice the remainder is
// compared with den. For 25/10, half-even gives 2 and MeioParaCima gives 3. For -25/10,
// MeioParaCima gives -3, away from zero.
Int128 Dividir128(Int128 num, Int128 den, Arredondamento regra) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    Int128 q = num / den;
    const Int128 r = num % den;  // sign of num
    if (r == 0 || regra == Arredondamento::Truncar) return q;
    const Int128 dobro = (r < 0 ? -r : r) * 2;
    const int sinal = num < 0 ? -1 : 1;
    bool afastar = false;
    if (dobro > den) {
        afastar = true;
    } else if (dobro == den) {
        afastar = regra == Arredondamento::MeioParaCima || (q % 2 != 0);
    }
    if (afastar) q += sinal;
    return q;
}

}  // namespace

std::int64_t DividirArredondando(std::int64_t num, std::int64_t den, Arredondamento regra) {
    return static_cast<std::int64_t>(Dividir128(num, den, regra));
}

Currency Currency::FromDouble(double v, Arredondamento regra) {
    const double escalado = v * static_cast<double>(kEscala);
    // Past 2^63 ten-thousandths (or NaN) the conversion to an integer is undefined.
    if (!std::isfinite(escalado) || std::fabs(escalado) >= 9.2e18)
        throw EErroLb("Valor fora do limite");
    double inteiro = 0;
    const double frac = std::modf(escalado, &inteiro);
    auto raw = static_cast<std::int64_t>(inteiro);
    const double af = std::fabs(frac);
    // Values such as 2.675 arrive as 26749.999...; treat what is within 1e-6 of a half as a half.
    const bool meio = std::fabs(af - 0.5) < 1e-6;
    const int sinal = escalado < 0 ? -1 : 1;
    // Truncar still counts a fraction within 1e-6 of a whole as that whole, so 26749.9999999
    // becomes 26750.
    if (regra == Arredondamento::Truncar) {
        if (af > 1 - 1e-6) raw += sinal;
    } else if (meio) {
        // An exact half, as 1234.5, gives 1234 under half-even and 1235 under MeioParaCima.
        if (regra == Arredondamento::MeioParaCima || (raw % 2 != 0)) raw += sinal;
    } else if (af > 0.5) {
        raw += sinal;
    }
    return Currency(raw);
}

// Parse accepts one separator, '.' or ',', with no thousands grouping, so "1.234,56" is refused.
// "12,3" gives raw 120000 + 3000 = 123000. A lone sign, a lone separator or blank text gives
// nullopt.
std::optional<Currency> Currency::Parse(std::string_view t) {
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    if (t.empty()) return std::nullopt;
    bool negativo = false;
    if (t.front() == '-' || t.front() == '+') {
        negativo = t.front() == '-';
        t.remove_prefix(1);
    }
    Int128 inteiro = 0;
    Int128 frac = 0;
    int casas = 0;
    bool separador = false;
    bool algum = false;
    for (char c : t) {
        if (c == '.' || c == ',') {
            if (separador) return std::nullopt;
            separador = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        algum = true;
        if (!separador) {
            inteiro = inteiro * 10 + (c - '0');
            // Bounds the integer part so that inteiro × kEscala fits in int64.
            if (inteiro > Int128(INT64_MAX) / kEscala) return std::nullopt;
        } else if (casas < 30) {
            frac = frac * 10 + (c - '0');
            ++casas;
        }
    }
    if (!algum) return std::nullopt;
    Int128 raw = inteiro * kEscala;
    if (casas <= 4) {
        Int128 f = frac;
        for (int i = casas; i < 4; ++i)
            f *= 10;
        raw += f;
    } else {
        Int128 den = 1;
        for (int i = 4; i < casas; ++i)
            den *= 10;
        // Digits past the fourth are rounded half-even: "0,00005" gives 5/10, a half, and rounds
        // to even 0.
        raw += Dividir128(frac, den, Arredondamento::MeioParaPar);
    }
    if (negativo) raw = -raw;
    return Currency(static_cast<std::int64_t>(raw));
}

// raw 12350 (1.235) gives 124 cents under half-even, because 123 is odd.
std::int64_t Currency::Centavos(Arredondamento regra) const {
    return static_cast<std::int64_t>(Dividir128(raw_, 100, regra));
}

// Rounds to `casas` decimals and scales back, so casas 2 turns raw 12350 into 12400 under
// half-even. A negative `casas` counts as 0, and 4 or more leaves the value unchanged.
Currency Currency::Arredondar(int casas, Arredondamento regra) const {
    if (casas >= 4) return *this;
    if (casas < 0) casas = 0;
    std::int64_t den = 1;
    for (int i = casas; i < 4; ++i)
        den *= 10;
    return Currency(static_cast<std::int64_t>(Dividir128(raw_, den, regra)) * den);
}

Currency Currency::MulDiv(std::int64_t num, std::int64_t den, Arredondamento regra) const {
    if (den == 0) throw EErroLb("Divisão por zero em valor monetário");
    return Currency(static_cast<std::int64_t>(Dividir128(Int128(raw_) * num, den, regra)));
}

// Both operands carry the scale, so the product is divided once by kEscala: 1.5 × 2.0 gives 15000
// × 20000 / 10000 = 30000, which is 3.0.
Currency Currency::Multiplicar(Currency outro, Arredondamento regra) const {
    return Currency(
        static_cast<std::int64_t>(Dividir128(Int128(raw_) * outro.raw_, kEscala, regra)));
}

std::string Currency::Formatar(int casas, char separadorDecimal, char separadorMilhar,
                               Arredondamento regra) const {
    if (casas < 0) casas = 0;
    if (casas > 4) casas = 4;
    // Rounding first makes the fraction exact at `casas` digits, so the divisions below drop only
    // zeros.
    const Currency r = Arredondar(casas, regra);
    const bool negativo = r.raw_ < 0;
    // Work on the magnitude; INT64_MIN cannot occur after rounding a realistic amount.
    const std::uint64_t mag = negativo ? static_cast<std::uint64_t>(-(r.raw_ + 1)) + 1
                                       : static_cast<std::uint64_t>(r.raw_);
    const std::uint64_t inteiro = mag / kEscala;
    std::uint64_t frac = mag % kEscala;
    for (int i = casas; i < 4; ++i)
        frac /= 10;

    std::string digitos = std::to_string(inteiro);
    std::string out;
    if (negativo) out += '-';
    if (separadorMilhar) {
        const std::size_t n = digitos.size();
        for (std::size_t i = 0; i < n; ++i) {
            // A separator goes before each digit that has a multiple of three digits left to its
            // right: "1234567" gives 1.234.567. A zero separadorMilhar leaves the digits
            // ungrouped.
            if (i > 0 && (n - i) % 3 == 0) out += separadorMilhar;
            out += digitos[i];
        }
    } else {
        out += digitos;
    }
    if (casas > 0) {
        out += separadorDecimal;
        std::string f = std::to_string(frac);
        // Pads the fraction on the left: frac 5 with casas 2 prints "05".
        out.append(static_cast<std::size_t>(casas) - f.size(), '0');
        out += f;
    }
    return out;
}

std::string Currency::FormatarReais() const {
    // Rounds half away from zero, and the minus sign goes before the symbol: -1234.5 prints "-R$
    // 1.234,50".
    std::string s = Formatar(2, ',', '.', Arredondamento::MeioParaCima);
    if (!s.empty() && s.front() == '-') return "-R$ " + s.substr(1);
    return "R$ " + s;
}

}  // namespace lumo
