/*
 * Compiles a display pattern into one of four kinds and turns cell values into text with it.
 * compile sorts the pattern into a choice list, a number or a date, and precomputes the number
 * parts. format dispatches on the value's type and the kind. When the kind does not suit the
 * value, it falls back to static default date and number formats. Decimals, doubles and integers
 * under a number kind all go through formatNumber as a count of ten-thousandths, so they round the
 * same way.
 */
#include "report/display_format.h"

#include <cmath>

#include "report/report_error.h"

namespace lumo::report {

namespace {

bool isNumberPatternChar(QChar c) {
    return c == u'#' || c == u'0' || c == u',' || c == u'.';
}

// Function-local statics are compiled once, on first use, and shared by every fallback.
const DisplayFormat& defaultNumberFormat() {
    static const DisplayFormat f = DisplayFormat::compile(QStringLiteral("#,##0.00"));
    return f;
}

const DisplayFormat& defaultDateFormat() {
    static const DisplayFormat f = DisplayFormat::compile(QStringLiteral("dd/mm/yyyy"));
    return f;
}

QString pad(int value, int width) {
    return QString::number(value).rightJustified(width, u'0');
}

}  // namespace

DisplayFormat DisplayFormat::compile(const QString& pattern, bool blankZero) {
    DisplayFormat f;
    f.pattern_ = pattern;
    f.blankZero_ = blankZero;
    // An empty pattern keeps Kind::Default, which prints dates as dd/mm/yyyy and numbers as
    // #,##0.00.
    if (pattern.isEmpty()) return f;
    if (pattern.startsWith(QLatin1String("choice:"))) {
        f.kind_ = Kind::Choice;
        // Each item "key=label" splits at its first '='. The key is trimmed and the label is kept
        // as written. An item with no key or no '=' throws.
        for (const QString& item : pattern.mid(7).split(u';')) {
            const qsizetype eq = item.indexOf(u'=');
            if (eq <= 0)
                throw ReportError(
                    QStringLiteral("Formato de exibição \"%1\" inválido.").arg(pattern));
            f.choices_.emplace_back(item.left(eq).trimmed(), item.mid(eq + 1));
        }
        return f;
    }
    // The first '#' or '0' starts the numeric body; a pattern with neither must be a date.
    const qsizetype first = [&] {
        for (qsizetype i = 0; i < pattern.size(); ++i)
            if (pattern[i] == u'#' || pattern[i] == u'0') return i;
        return qsizetype{-1};
    }();
    if (first < 0) {
        const QString lower = pattern.toLower();
        // This only checks that some date or time token is present; formatDate copies every other
        // character literally.
        if (!lower.contains(QLatin1String("dd")) && !lower.contains(QLatin1String("mm")) &&
            !lower.contains(QLatin1String("yy")) && !lower.contains(QLatin1String("hh")))
            throw ReportError(QStringLiteral("Formato de exibição \"%1\" inválido.").arg(pattern));
        f.kind_ = Kind::Date;
        return f;
    }
    // The body is the unbroken run of '#', '0', ',' and '.'. Example: "R$ #,##0.00 un" gives
    // prefix "R$ ", body "#,##0.00" and suffix " un".
    qsizetype end = first;
    while (end < pattern.size() && isNumberPatternChar(pattern[end]))
        ++end;
    f.kind_ = Kind::Number;
    f.prefix_ = pattern.left(first);
    f.suffix_ = pattern.mid(end);
    const QString body = pattern.mid(first, end - first);
    const qsizetype dot = body.indexOf(u'.');
    const QString intPart = dot < 0 ? body : body.left(dot);
    // For "#,##0.00" the dot sits at 5 in an 8-character body, so decimals is 2; the one '0'
    // before the dot sets minIntegerDigits to 1.
    f.decimals_ = dot < 0 ? 0 : static_cast<int>(body.size() - dot - 1);
    // More than four decimals would go finer than the ten-thousandths scale, and a ',' after the
    // dot is not a grouping mark.
    if (f.decimals_ > 4 || (dot >= 0 && body.mid(dot + 1).contains(u',')) || body.count(u'.') > 1)
        throw ReportError(QStringLiteral("Formato de exibição \"%1\" inválido.").arg(pattern));
    f.grouping_ = intPart.contains(u',');
    f.minIntegerDigits_ = static_cast<int>(intPart.count(u'0'));
    return f;
}

QString DisplayFormat::format(const Value& value) const {
    if (value.isNull()) return {};
    if (kind_ == Kind::Choice) {
        // The key is the text, an integer as plain digits, or otherwise the value through a
        // default format, so a decimal 1 becomes "1,00" and must be written that way in the
        // pattern.
        const QString key = value.text()      ? *value.text()
                            : value.integer() ? QString::number(*value.integer())
                                              : DisplayFormat().format(value);
        for (const auto& [from, to] : choices_)
            if (from == key) return to;
        return key;
    }
    if (const QString* t = value.text()) return *t;
    if (const QDateTime* dt = value.dateTime()) {
        // A date of zero days (30/12/1899) or an invalid one means "no date" in the stored data.
        if (!dt->isValid() || dt->date() == QDate(1899, 12, 30)) return {};
        return kind_ == Kind::Date ? formatDate(*dt) : defaultDateFormat().formatDate(*dt);
    }
    std::int64_t units = 0;
    if (const Decimal* d = value.decimal()) {
        units = d->tenThousandths;
    } else if (const double* n = value.number()) {
        // Beyond the exact range there is nothing sensible to group; print it plainly.
        if (!std::isfinite(*n) || std::fabs(*n) >= 9.0e14) return QString::number(*n, 'g', 15);
        // Rounds to the nearest ten-thousandth; below the 9e14 bound the product stays within
        // int64.
        units = static_cast<std::int64_t>(std::llround(*n * 10000.0));
    } else if (const std::int64_t* i = value.integer()) {
        // Under the default or date kind an integer prints as plain digits with no grouping or
        // decimals; only a number kind sends it through the pattern.
        if (kind_ != Kind::Number) return (blankZero_ && *i == 0) ? QString() : QString::number(*i);
        units = *i * 10000;
    }
    // blankZero is tested after conversion, so a double that rounds to zero ten-thousandths also
    // prints blank.
    if (blankZero_ && units == 0) return {};
    return kind_ == Kind::Number ? formatNumber(units) : defaultNumberFormat().formatNumber(units);
}

QString DisplayFormat::formatDate(const QDateTime& dt) const {
    // The default kind borrows the default date pattern, so its dates print dd/mm/yyyy.
    const QString& p = kind_ == Kind::Date ? pattern_ : defaultDateFormat().pattern_;
    QString out;
    out.reserve(p.size() + 2);
    const QDate d = dt.date();
    const QTime t = dt.time();
    for (qsizetype i = 0; i < p.size();) {
        // Counts how many characters from i on equal c, ignoring case, which is the token's
        // length.
        auto run = [&](QChar c) {
            qsizetype n = 0;
            while (i + n < p.size() && p[i + n].toLower() == c)
                ++n;
            return n;
        };
        const QChar c = p[i].toLower();
        const qsizetype n =
            (c == u'd' || c == u'm' || c == u'y' || c == u'h' || c == u'n' || c == u's') ? run(c)
                                                                                         : 0;
        // Any character that is not a token letter is copied literally.
        if (n == 0) {
            out += p[i++];
            continue;
        }
        if (c == u'd') out += pad(d.day(), n >= 2 ? 2 : 1);
        if (c == u'm') out += pad(d.month(), n >= 2 ? 2 : 1);
        // Any y run shorter than four prints two digits, so year 1987 with "yy" or "y" prints
        // "87".
        if (c == u'y') out += n >= 4 ? pad(d.year(), 4) : pad(d.year() % 100, 2);
        if (c == u'h') out += pad(t.hour(), n >= 2 ? 2 : 1);
        // 'n' is minutes and 'm' is always the month, so "hh:mm" prints the month after the hour.
        if (c == u'n') out += pad(t.minute(), n >= 2 ? 2 : 1);
        if (c == u's') out += pad(t.second(), n >= 2 ? 2 : 1);
        i += n;
    }
    return out;
}

QString DisplayFormat::formatNumber(std::int64_t units) const {
    const bool negative = units < 0;
    // Work on the magnitude in unsigned arithmetic so INT64_MIN cannot overflow.
    std::uint64_t mag =
        negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    std::uint64_t scale = 1;
    // scale drops the unwanted decimals. With two decimals it is 100, so 123456 ten-thousandths
    // (12.3456) plus 50, divided by 100, gives 1235, that is 12.35.
    for (int i = decimals_; i < 4; ++i)
        scale *= 10;
    // Half away from zero, as printed amounts are expected to round.
    mag = (mag + scale / 2) / scale;
    std::uint64_t fracScale = 1;
    for (int i = 0; i < decimals_; ++i)
        fracScale *= 10;
    // Example: mag 1235 with fracScale 100 splits into integer 12 and fraction 35.
    const std::uint64_t intPart = mag / fracScale;
    const std::uint64_t fracPart = mag % fracScale;

    QString digits = QString::number(intPart);
    // A pattern with no '0' before the separator prints ",50" instead of "0,50".
    if (intPart == 0 && minIntegerDigits_ == 0) digits.clear();
    if (digits.size() < minIntegerDigits_) digits = digits.rightJustified(minIntegerDigits_, u'0');
    QString out;
    out.reserve(digits.size() + digits.size() / 3 + decimals_ + 2);
    // The sign is dropped when the value rounds to zero, and it comes before the prefix: "-R$
    // 1,00".
    if (negative && mag != 0) out += u'-';
    out += prefix_;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A dot goes before each digit whose remaining count is a multiple of three, so "1234567"
        // becomes "1.234.567".
        if (grouping_ && i > 0 && (digits.size() - i) % 3 == 0) out += u'.';
        out += digits[i];
    }
    if (decimals_ > 0) {
        out += u',';
        out += QString::number(fracPart).rightJustified(decimals_, u'0');
    }
    out += suffix_;
    return out;
}

}  // namespace lumo::report
