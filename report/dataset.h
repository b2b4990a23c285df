#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

namespace lumo::report {

enum class FieldType { Text, Integer, Decimal, Date, Float };

// Exact decimal amount in ten-thousandths (the engine's Currency scale): no binary floating point
// ever touches money on its way to the page.
struct Decimal {
    std::int64_t tenThousandths = 0;
    // Parses "1234.56", "-0,5" or "1234" (dot or comma as decimal separator, up to 4 decimals).
    // Throws ReportError on anything else.
    static Decimal parse(const QString& text);
    bool operator==(const Decimal&) const = default;
};

// One cell: null, text, integer, exact decimal, date-time or floating point.
class Value {
public:
    Value() = default;
    Value(const QString& text) : v_(text) {}
    Value(const char* text) : v_(QString::fromUtf8(text)) {}
    Value(std::int64_t integer) : v_(integer) {}
    Value(int integer) : v_(std::int64_t{integer}) {}
    Value(Decimal decimal) : v_(decimal) {}
    Value(const QDate& date) : v_(QDateTime(date, QTime(0, 0))) {}
    Value(const QDateTime& dateTime) : v_(dateTime) {}
    Value(double number) : v_(number) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    const QString* text() const { return std::get_if<QString>(&v_); }
    const std::int64_t* integer() const { return std::get_if<std::int64_t>(&v_); }
    const Decimal* decimal() const { return std::get_if<Decimal>(&v_); }
    const QDateTime* dateTime() const { return std::get_if<QDateTime>(&v_); }
    const double* number() const { return std::get_if<double>(&v_); }

private:
    std::variant<std::monostate, QString, std::int64_t, Decimal, QDateTime, double> v_;
};

struct Field {
    QString name;
    FieldType type = FieldType::Text;
};

// A minimal in-memory dataset: a name the templates bind to, typed fields and records of values.
// It knows nothing of the engine, so the print-data layer fills it and the renderer only reads it.
class Dataset {
public:
    Dataset(QString name, std::vector<Field> fields);

    const QString& name() const { return name_; }
    const std::vector<Field>& fields() const { return fields_; }
    // Index of a field, compared without case as templates are written by hand; -1 when absent.
    int fieldIndex(const QString& name) const;

    int recordCount() const { return static_cast<int>(records_.size()); }
    void clear() { records_.clear(); }
    // Appends a record of nulls and returns its index.
    int append();
    // Sets a value, checking the field exists and the value suits its type (an integer is accepted
    // by a decimal or float field). Throws ReportError otherwise.
    void set(int record, const QString& field, const Value& value);
    void set(int record, int field, const Value& value);
    const Value& value(int record, int field) const { return records_[record][field]; }

private:
    QString name_;
    std::vector<Field> fields_;
    std::vector<std::vector<Value>> records_;
};

// The datasets handed to one rendering, looked up by name (without case).
class DatasetList {
public:
    Dataset& add(Dataset dataset);
    const Dataset* find(const QString& name) const;
    Dataset* find(const QString& name);
    const std::vector<Dataset>& all() const { return sets_; }

private:
    std::vector<Dataset> sets_;
};

}  // namespace lumo::report
