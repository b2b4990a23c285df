#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "report/dataset.h"

namespace lumo::report {

// A display format compiled once from the template text. Dates take "dd", "mm", "yyyy", "yy",
// "hh", "nn", "ss" (Brazilian order by default: "dd/mm/yyyy"); numbers take "#,##0.00" style
// patterns printed with "." for thousands and "," for decimals, with any literal prefix/suffix
// ("R$ #,##0.00"); "choice:0=S;1=N" prints a label per value (codes such as acceptance are stored
// as numbers). The default format prints dates dd/mm/yyyy and decimals #,##0.00.
class DisplayFormat {
public:
    DisplayFormat() = default;
    // Throws ReportError when the pattern is neither a date nor a number pattern.
    static DisplayFormat compile(const QString& pattern, bool blankZero = false);

    QString format(const Value& value) const;
    const QString& pattern() const { return pattern_; }

private:
    QString formatDate(const QDateTime& dt) const;
    QString formatNumber(std::int64_t tenThousandths) const;

    enum class Kind { Default, Date, Number, Choice };
    Kind kind_ = Kind::Default;
    QString pattern_;
    bool blankZero_ = false;
    // Number pattern parts.
    QString prefix_, suffix_;
    int decimals_ = 2;
    int minIntegerDigits_ = 1;
    bool grouping_ = true;
    std::vector<std::pair<QString, QString>> choices_;
};

}  // namespace lumo::report
