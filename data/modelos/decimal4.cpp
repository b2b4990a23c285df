/*
 * Parses and formats Decimal4 values. DeDouble rounds a double to ten-thousandths. DeTexto reads
 * signed decimal text digit by digit with no floating point at all. ToString writes back the
 * shortest exact text.
 */
#include "data/modelos/decimal4.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace lumo {

Decimal4 Decimal4::DeDouble(double valor) {
    // std::round rounds halves away from zero. For example, 1.23456 scales to 12345.6 and becomes
    // 12346.
    const double escalado = std::round(valor * 10000.0);
    if (!std::isfinite(escalado) ||
        std::fabs(escalado) >= static_cast<double>(std::numeric_limits<std::int64_t>::max()))
        throw std::invalid_argument("valor numérico fora do intervalo");
    return DeDezMilesimos(static_cast<std::int64_t>(escalado));
}

Decimal4 Decimal4::DeTexto(const QString& texto) {
    const QString t = texto.trimmed();
    auto invalido = [&] {
        return std::invalid_argument(
            QStringLiteral("valor numérico inválido: \"%1\"").arg(texto).toStdString());
    };
    if (t.isEmpty()) throw invalido();
    qsizetype i = 0;
    bool negativo = false;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negativo = t[0] == QLatin1Char('-');
        ++i;
    }
    std::int64_t inteiro = 0;
    int digitos = 0;
    for (; i < t.size() && t[i].isDigit(); ++i, ++digitos) {
        // This bound keeps inteiro at or below 922337203685469. Then inteiro*10000 plus a fraction
        // of at most 9999 stays under the int64 maximum.
        if (inteiro > (std::numeric_limits<std::int64_t>::max() / 10000 - 9) / 10) throw invalido();
        inteiro = inteiro * 10 + t[i].digitValue();
    }
    std::int64_t fracao = 0;
    int casas = 0;
    if (i < t.size() && (t[i] == QLatin1Char('.') || t[i] == QLatin1Char(','))) {
        for (++i; i < t.size() && t[i].isDigit(); ++i, ++casas, ++digitos) {
            // A fifth fractional digit throws instead of rounding. So "1.23456" is refused here,
            // although DeDouble would round it.
            if (casas == 4) throw invalido();
            fracao = fracao * 10 + t[i].digitValue();
        }
    }
    // Rejects trailing characters and text with no digit at all, such as "-", "," or "1.2x". "5."
    // and ".5" pass, because a digit on either side counts.
    if (i != t.size() || digitos == 0) throw invalido();
    // Pads the fraction to four places. ",25" reads fracao 25, which becomes 2500, so "-0,25"
    // yields -2500.
    for (int c = casas; c < 4; ++c)
        fracao *= 10;
    const std::int64_t bruto = inteiro * 10000 + fracao;
    return DeDezMilesimos(negativo ? -bruto : bruto);
}

QString Decimal4::ToString() const {
    const bool negativo = bruto_ < 0;
    // Unsigned arithmetic keeps the most negative value representable.
    const std::uint64_t abs =
        negativo ? 0 - static_cast<std::uint64_t>(bruto_) : static_cast<std::uint64_t>(bruto_);
    QString s = QString::number(abs / 10000);
    std::uint64_t fracao = abs % 10000;
    // Trailing zeros are chopped. -2500 gives integer part 0 and fraction "2500" cut to "25", so
    // the result is "-0.25". Whole values such as 30000 print as "3" with no point.
    if (fracao != 0) {
        QString f = QStringLiteral("%1").arg(fracao, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return negativo ? QLatin1Char('-') + s : s;
}

}  // namespace lumo
