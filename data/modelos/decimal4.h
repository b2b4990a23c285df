#pragma once

#include <QString>
#include <compare>
#include <cstdint>

namespace lumo {

// An exact decimal with four places: a signed 64-bit count of ten-thousandths. The model
// classes carry money, floating-point columns and numeric counters in it, so that a value read
// from a row and written back is never disturbed by binary floating point.
class Decimal4 {
public:
    constexpr Decimal4() = default;
    static constexpr Decimal4 DeDezMilesimos(std::int64_t bruto) {
        Decimal4 d;
        d.bruto_ = bruto;
        return d;
    }
    static constexpr Decimal4 DeInteiro(std::int64_t valor) {
        return DeDezMilesimos(valor * 10000);
    }
    // Rounded to the nearest ten-thousandth, halves away from zero (as the engines store it).
    static Decimal4 DeDouble(double valor);
    // "1234.5", "-0,25", "12" (point or comma as decimal separator, at most four places).
    // Throws std::invalid_argument on anything else.
    static Decimal4 DeTexto(const QString& texto);

    constexpr std::int64_t DezMilesimos() const { return bruto_; }
    double ToDouble() const { return static_cast<double>(bruto_) / 10000.0; }
    // Plain text with a point and the places needed ("12.5", "-3", "0.0001").
    QString ToString() const;
    constexpr bool EhZero() const { return bruto_ == 0; }

    friend constexpr Decimal4 operator+(Decimal4 a, Decimal4 b) {
        return DeDezMilesimos(a.bruto_ + b.bruto_);
    }
    friend constexpr Decimal4 operator-(Decimal4 a, Decimal4 b) {
        return DeDezMilesimos(a.bruto_ - b.bruto_);
    }
    friend constexpr bool operator==(Decimal4, Decimal4) = default;
    friend constexpr auto operator<=>(Decimal4, Decimal4) = default;

private:
    std::int64_t bruto_ = 0;
};

}  // namespace lumo
