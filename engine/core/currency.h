#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumo {

// How a value is brought to fewer decimals. Half-even is the rule for amounts written to bank
// files and barcodes; half-up (away from zero) is the rule for amounts printed for people.
enum class Arredondamento { MeioParaPar, MeioParaCima, Truncar };

// Exact money: a signed 64-bit count of ten-thousandths. No floating point is involved in any
// arithmetic; every step that loses digits names its rounding rule.
class Currency {
public:
    static constexpr std::int64_t kEscala = 10000;

    constexpr Currency() = default;
    static constexpr Currency FromRaw(std::int64_t raw) { return Currency(raw); }
    static constexpr Currency FromInteiro(std::int64_t v) { return Currency(v * kEscala); }
    static constexpr Currency FromCentavos(std::int64_t c) { return Currency(c * 100); }
    // Rounds at the fourth decimal. Only for values that arrive as floating point (percentages).
    // Throws EErroLb for NaN, infinities and values beyond the range.
    static Currency FromDouble(double v, Arredondamento regra = Arredondamento::MeioParaPar);
    // Parses "-1234.5678" or "1234,56": optional sign, digits, one '.' or ',' as decimal
    // separator, no thousands separator. Extra decimals are rounded half-even. Empty on bad text.
    static std::optional<Currency> Parse(std::string_view texto);

    constexpr std::int64_t Raw() const { return raw_; }
    double ToDouble() const { return static_cast<double>(raw_) / kEscala; }
    bool EhZero() const { return raw_ == 0; }

    // The value in cents (times 100, brought to an integer) - the form of bank files.
    std::int64_t Centavos(Arredondamento regra = Arredondamento::MeioParaPar) const;
    // The value kept to `casas` decimals (0..4).
    Currency Arredondar(int casas, Arredondamento regra) const;
    // value * num / den with one rounding at the fourth decimal (128-bit intermediate).
    Currency MulDiv(std::int64_t num, std::int64_t den,
                    Arredondamento regra = Arredondamento::MeioParaPar) const;
    // value * outro, rounded at the fourth decimal.
    Currency Multiplicar(Currency outro, Arredondamento regra = Arredondamento::MeioParaPar) const;

    // Decimal text with `casas` decimals (rounded with `regra`), optional thousands separator.
    std::string Formatar(int casas = 2, char separadorDecimal = '.', char separadorMilhar = 0,
                         Arredondamento regra = Arredondamento::MeioParaCima) const;
    // "R$ 1.234,56": the printed form of the slip texts (Brazilian separators).
    std::string FormatarReais() const;

    friend constexpr Currency operator+(Currency a, Currency b) {
        return Currency(a.raw_ + b.raw_);
    }
    friend constexpr Currency operator-(Currency a, Currency b) {
        return Currency(a.raw_ - b.raw_);
    }
    friend constexpr Currency operator-(Currency a) { return Currency(-a.raw_); }
    friend constexpr Currency operator*(Currency a, std::int64_t n) { return Currency(a.raw_ * n); }
    Currency& operator+=(Currency o) {
        raw_ += o.raw_;
        return *this;
    }
    Currency& operator-=(Currency o) {
        raw_ -= o.raw_;
        return *this;
    }
    friend constexpr auto operator<=>(Currency, Currency) = default;
    friend constexpr bool operator==(Currency, Currency) = default;

private:
    constexpr explicit Currency(std::int64_t raw) : raw_(raw) {}
    std::int64_t raw_ = 0;
};

// num / den rounded to an integer with the given rule (den != 0).
std::int64_t DividirArredondando(std::int64_t num, std::int64_t den, Arredondamento regra);

}  // namespace lumo
