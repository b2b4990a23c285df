/*
 * Turns an even-length digit string into Interleaved 2 of 5 bar positions. After validation it
 * writes a start pattern, then five bar widths and five space widths per digit pair, where the
 * first digit sets the bars and the second the spaces, and finally a stop pattern.
 */
#include "report/i2of5.h"

#include "report/report_error.h"

namespace lumo::report {

namespace {

// Wide (1) / narrow (0) pattern of the five elements of each digit.
constexpr char kPatterns[10][6] = {"00110", "10001", "01001", "11000", "00101",
                                   "10100", "01100", "00011", "10010", "01010"};

}  // namespace

BarcodeBars encodeI2of5(const QString& digits, double narrow, double ratio) {
    bool ok = !digits.isEmpty() && digits.size() % 2 == 0;
    for (QChar c : digits)
        ok = ok && c >= u'0' && c <= u'9';
    if (!ok)
        throw ReportError(
            QStringLiteral("Código de barras \"%1\" inválido: o padrão Intercalado 2 de 5 "
                           "exige uma quantidade par de dígitos.")
                .arg(digits));
    const double wide = narrow * ratio;
    BarcodeBars out;
    // Each digit pair gives five bars, plus two start bars and two stop bars, so "12" needs
    // exactly 9.
    out.bars.reserve(static_cast<std::size_t>(digits.size()) * 5 / 2 + 4);
    double x = 0;
    auto bar = [&](double w) {
        out.bars.push_back(Bar{x, w});
        x += w;
    };
    bar(narrow);
    x += narrow;
    bar(narrow);
    x += narrow;
    // With narrow 1 and ratio 2, "12" ends its pair at x=18, and the stop pattern brings the width
    // to 22.
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const char* b = kPatterns[digits[i].digitValue()];
        const char* s = kPatterns[digits[i + 1].digitValue()];
        for (int k = 0; k < 5; ++k) {
            bar(b[k] == '1' ? wide : narrow);
            x += s[k] == '1' ? wide : narrow;
        }
    }
    bar(wide);
    x += narrow;
    bar(narrow);
    out.width = x;
    return out;
}

}  // namespace lumo::report
