/*
 * Parses decimal text into ten-thousandths, finds fields and datasets by name without case, and
 * stores typed values in records. Dataset::set by name resolves the index through fieldIndex and
 * then calls the index overload. That overload checks bounds and type and widens integers before
 * storing. DatasetList::add replaces a dataset of the same name instead of keeping two.
 */
#include "report/dataset.h"

#include "report/report_error.h"

namespace lumo::report {

Decimal Decimal::parse(const QString& text) {
    const QString t = text.trimmed();
    auto invalid = [&] {
        return ReportError(QStringLiteral("Valor decimal \"%1\" inválido.").arg(text));
    };
    if (t.isEmpty()) throw invalid();
    qsizetype i = 0;
    bool negative = false;
    // The sign is optional and the loop starts after it, so "-" alone ends with digits == 0 and is
    // rejected.
    if (t[0] == u'-' || t[0] == u'+') {
        negative = t[0] == u'-';
        ++i;
    }
    std::int64_t units = 0;
    int digits = 0;
    // -1 means no separator seen yet; a second separator then fails the isDigit test and throws.
    int decimals = -1;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if ((c == u'.' || c == u',') && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (!c.isDigit()) throw invalid();
        // A fifth decimal digit is rejected, not rounded.
        if (decimals >= 4) throw invalid();
        // Digits on both sides of the separator count, so the cap of 18 applies to the whole
        // number.
        if (++digits > 18) throw invalid();
        units = units * 10 + c.digitValue();
        if (decimals >= 0) ++decimals;
    }
    if (digits == 0) throw invalid();
    // Fills the missing decimals up to four: "12,5" gives units 125 with decimals 1, and three
    // multiplications give 125000, that is 12.5000.
    for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d)
        units *= 10;
    return Decimal{negative ? -units : units};
}

Dataset::Dataset(QString name, std::vector<Field> fields)
    : name_(std::move(name)), fields_(std::move(fields)) {}

int Dataset::fieldIndex(const QString& name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

int Dataset::append() {
    // The new record holds one null Value per field, so later set calls only replace cells.
    records_.emplace_back(fields_.size());
    return recordCount() - 1;
}

void Dataset::set(int record, const QString& field, const Value& value) {
    const int index = fieldIndex(field);
    if (index < 0)
        throw ReportError(QStringLiteral("Campo \"%1\" não existe no conjunto de dados \"%2\".")
                              .arg(field, name_));
    set(record, index, value);
}

void Dataset::set(int record, int field, const Value& value) {
    if (record < 0 || record >= recordCount() || field < 0 ||
        field >= static_cast<int>(fields_.size()))
        throw ReportError(
            QStringLiteral("Registro %1 ou campo %2 fora do conjunto de dados \"%3\".")
                .arg(record)
                .arg(field)
                .arg(name_));
    // Null fits every field type; otherwise the switch accepts only the alternatives listed for
    // the field's type.
    bool fits = value.isNull();
    switch (fields_[field].type) {
        case FieldType::Text:
            fits = fits || value.text();
            break;
        case FieldType::Integer:
            fits = fits || value.integer();
            break;
        case FieldType::Decimal:
            fits = fits || value.decimal() || value.integer();
            break;
        case FieldType::Date:
            fits = fits || value.dateTime();
            break;
        case FieldType::Float:
            fits = fits || value.number() || value.integer();
            break;
    }
    if (!fits)
        throw ReportError(
            QStringLiteral(
                "Valor incompatível com o tipo do campo \"%1\" do conjunto de dados \"%2\".")
                .arg(fields_[field].name, name_));
    // Integers are widened as they are stored, so readers of a decimal field find a Decimal and of
    // a float field a double: 7 into a decimal field becomes 70000 ten-thousandths.
    if (fields_[field].type == FieldType::Decimal && value.integer())
        records_[record][field] = Value(Decimal{*value.integer() * 10000});
    else if (fields_[field].type == FieldType::Float && value.integer())
        records_[record][field] = Value(static_cast<double>(*value.integer()));
    else
        records_[record][field] = value;
}

Dataset& DatasetList::add(Dataset dataset) {
    // A name equal without case replaces the stored dataset in place; the returned reference
    // points into sets_ and a later push_back may invalidate it.
    if (Dataset* existing = find(dataset.name())) {
        *existing = std::move(dataset);
        return *existing;
    }
    sets_.push_back(std::move(dataset));
    return sets_.back();
}

const Dataset* DatasetList::find(const QString& name) const {
    for (const Dataset& d : sets_)
        if (d.name().compare(name, Qt::CaseInsensitive) == 0) return &d;
    return nullptr;
}

Dataset* DatasetList::find(const QString& name) {
    for (Dataset& d : sets_)
        if (d.name().compare(name, Qt::CaseInsensitive) == 0) return &d;
    return nullptr;
}

}  // namespace lumo::report
