/*
 * Maps column type declarations to TipoCampo, turns raw driver values into the QVariant type each
 * TipoCampo uses, and implements Campo's typed accessors and checked SetValue plus Parametro's
 * type inference. ConverteLido is the conversion point: an empty Campo and every value given to
 * SetValue go through it, so a field holds either a value of its type or a null.
 */
#include "data/db/campo.h"

#include <QRegularExpression>

#include "data/db/erros.h"

namespace lumo::db {

// Substring tests on the uppercased text run in a set order and the first hit wins: "BIGINT" and
// "SMALLINT" are tested before "INT", and "TIMESTAMP"/"DATETIME" before "DATE" and "TIME", which
// both occur in "DATETIME".
TipoCampo TipoPorDeclaracao(const QString& declarado, int tamanhoDeclarado, int* tamanho) {
    const QString t = declarado.trimmed().toUpper();
    int n = tamanhoDeclarado;
    // Static, so it is compiled once; it takes the first number after "(", so "NUMERIC(10,2)"
    // yields 10.
    static const QRegularExpression comTamanho(QStringLiteral("\\(\\s*(\\d+)"));
    // A size given by the caller wins over one parsed from the text.
    if (n <= 0) {
        const auto m = comTamanho.match(t);
        if (m.hasMatch()) n = m.captured(1).toInt();
    }
    auto devolve = [&](TipoCampo tipo, int tam = 0) {
        // The size is written only when a pointer is given; every type but Texto reports 0.
        if (tamanho) *tamanho = tam;
        return tipo;
    };
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
        t.contains(QLatin1String("TEXT")) || t == QLatin1String("STRING"))
        return n > 0 && !t.contains(QLatin1String("TEXT")) ? devolve(TipoCampo::Texto, n)
                                                           : devolve(TipoCampo::Memo);
    if (t.contains(QLatin1String("BOOL"))) return devolve(TipoCampo::Logico);
    // Tested before "INT", so "INTEGER AUTOINCREMENT" becomes AutoIncremento, not Inteiro32.
    if (t.contains(QLatin1String("SERIAL")) || t.contains(QLatin1String("AUTOINC")))
        return devolve(TipoCampo::AutoIncremento);
    if (t.contains(QLatin1String("SMALLINT")) || t.contains(QLatin1String("INT2")))
        return devolve(TipoCampo::Inteiro16);
    if (t.contains(QLatin1String("BIGINT")) || t.contains(QLatin1String("INT8")))
        return devolve(TipoCampo::Inteiro64);
    if (t.contains(QLatin1String("INT"))) return devolve(TipoCampo::Inteiro32);
    if (t.contains(QLatin1String("TIMESTAMP")) || t.contains(QLatin1String("DATETIME")))
        return devolve(TipoCampo::DataHora);
    if (t.contains(QLatin1String("DATE"))) return devolve(TipoCampo::Data);
    if (t.contains(QLatin1String("TIME"))) return devolve(TipoCampo::Hora);
    if (t.contains(QLatin1String("MONEY")) || t.contains(QLatin1String("CURRENCY")))
        return devolve(TipoCampo::Moeda);
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
        t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("NUMERIC")) ||
        t.contains(QLatin1String("DECIMAL")))
        return devolve(TipoCampo::Flutuante);
    if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("BYTEA")) ||
        t.contains(QLatin1String("BINARY")))
        return devolve(TipoCampo::Binario);
    return devolve(TipoCampo::Desconhecido);
}

namespace {

QDateTime LeDataHora(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    // The formats are tried in order and the first valid parse wins; they are read as local time.
    for (const char* formato : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss",
                                "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss.zzz",
                                "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd", "dd.MM.yyyy", "dd/MM/yyyy"}) {
        const QDateTime d = QDateTime::fromString(s, QLatin1String(formato));
        if (d.isValid()) return d;
    }
    // The last try may still be invalid, and callers check isValid.
    return QDateTime::fromString(s, Qt::ISODateWithMs);
}

}  // namespace

QVariant ConverteLido(const QVariant& bruto, TipoCampo tipo) {
    // Text and date types get a null of their own type; the others get an untyped null.
    if (bruto.isNull()) {
        switch (tipo) {
            case TipoCampo::Texto:
            case TipoCampo::Memo:
                return QVariant(QMetaType(QMetaType::QString));
            case TipoCampo::Data:
                return QVariant(QMetaType(QMetaType::QDate));
            case TipoCampo::DataHora:
                return QVariant(QMetaType(QMetaType::QDateTime));
            default:
                return QVariant();
        }
    }
    switch (tipo) {
        case TipoCampo::Texto:
        case TipoCampo::Memo:
            return bruto.toString();
        case TipoCampo::Inteiro16:
        case TipoCampo::Inteiro32:
            return bruto.toInt();
        case TipoCampo::Inteiro64:
        case TipoCampo::AutoIncremento:
            return bruto.toLongLong();
        case TipoCampo::Flutuante:
        case TipoCampo::Moeda:
            return bruto.toDouble();
        case TipoCampo::Logico:
            if (bruto.metaType().id() == QMetaType::QString) {
                const QString s = bruto.toString().trimmed().toUpper();
                // Text is trimmed and uppercased: " t " gives true, while any other text, such as
                // "S", gives false.
                return s == QLatin1String("1") || s == QLatin1String("T") ||
                       s == QLatin1String("TRUE");
            }
            return bruto.toBool();
        case TipoCampo::Data: {
            if (bruto.metaType().id() == QMetaType::QDate) return bruto.toDate();
            // SQLite keeps dates as ISO text: read it as a date, without building a date-time in
            // the local time zone (the zone lookup costs more than the rest of a row).
            if (bruto.metaType().id() == QMetaType::QString) {
                const QDate d = QDate::fromString(bruto.toString().trimmed(), Qt::ISODate);
                if (d.isValid()) return d;
            }
            const QDateTime d = LeDataHora(bruto);
            // Unparseable input becomes a null QDate, which SetValue then rejects.
            return d.isValid() ? QVariant(d.date()) : QVariant(QMetaType(QMetaType::QDate));
        }
        case TipoCampo::DataHora: {
            const QDateTime d = LeDataHora(bruto);
            return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDateTime));
        }
        case TipoCampo::Hora: {
            if (bruto.metaType().id() == QMetaType::QTime) return bruto.toTime();
            const QString s = bruto.toString().trimmed();
            QTime h = QTime::fromString(s, QStringLiteral("HH:mm:ss.zzz"));
            // Tried with milliseconds first, then without; if both fail the QTime is invalid.
            if (!h.isValid()) h = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
            return h;
        }
        case TipoCampo::Binario:
            return bruto.toByteArray();
        case TipoCampo::Desconhecido:
            break;
    }
    // Desconhecido keeps the raw value unchanged.
    return bruto;
}

Campo::Campo(QString nome, TipoCampo tipo, int tamanho)
    : nome_(std::move(nome)), tipo_(tipo), tamanho_(tamanho), valor_(ConverteLido({}, tipo)) {}

QString Campo::AsString() const {
    // Null gives an empty string; dates come out as dd/MM/yyyy and date-times with HH:mm:ss added.
    if (valor_.isNull()) return QString();
    switch (valor_.metaType().id()) {
        case QMetaType::QDate:
            return valor_.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        case QMetaType::QDateTime:
            return valor_.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        default:
            return valor_.toString();
    }
}

int Campo::AsInteger() const {
    // Null reads as 0 here, in AsLargeInt and AsFloat, and as false in AsBoolean.
    return valor_.isNull() ? 0 : valor_.toInt();
}

qint64 Campo::AsLargeInt() const {
    return valor_.isNull() ? 0 : valor_.toLongLong();
}

double Campo::AsFloat() const {
    return valor_.isNull() ? 0.0 : valor_.toDouble();
}

QDate Campo::AsDate() const {
    // A date-time value yields just its date; a null yields an invalid QDate.
    if (valor_.metaType().id() == QMetaType::QDateTime) return valor_.toDateTime().date();
    return valor_.toDate();
}

QDateTime Campo::AsDateTime() const {
    if (valor_.metaType().id() == QMetaType::QDate) return valor_.toDate().startOfDay();
    return valor_.toDateTime();
}

bool Campo::AsBoolean() const {
    return !valor_.isNull() && valor_.toBool();
}

void Campo::SetValue(const QVariant& valor) {
    // gravavel_ must be set before any write; otherwise nothing changes and ErroBanco is thrown.
    if (!gravavel_)
        throw ErroBanco(QStringLiteral("O campo '%1' não pode ser alterado: a tabela não está em "
                                       "edição nem em inclusão")
                            .arg(nome_));
    if (valor.isNull()) {
        valor_ = ConverteLido({}, tipo_);
        return;
    }
    const QVariant convertido = ConverteLido(valor, tipo_);
    // Non-text types reject input whose conversion comes back null; text types accept any value.
    if (tipo_ != TipoCampo::Texto && tipo_ != TipoCampo::Memo && tipo_ != TipoCampo::Desconhecido &&
        convertido.isNull())
        throw ErroBanco(
            QStringLiteral("Valor '%1' inválido para o campo '%2'").arg(valor.toString(), nome_));
    // A text column keeps as many characters as it holds, as the suite's tables always did
    // (the access log writes "hh:mm:ss" into a five-character column on purpose).
    if (tipo_ == TipoCampo::Texto && tamanho_ > 0 && convertido.toString().size() > tamanho_) {
        // Example: tamanho_ 5 and "12:34:56" store "12:34".
        valor_ = convertido.toString().left(tamanho_);
        return;
    }
    valor_ = convertido;
}

void Parametro::SetValue(const QVariant& valor, TipoCampo tipo) {
    // An explicit type is kept as given, even if it does not match the value; a value type not in
    // this switch stays Desconhecido.
    if (tipo == TipoCampo::Desconhecido) {
        switch (valor.metaType().id()) {
            case QMetaType::QString:
                tipo = TipoCampo::Texto;
                break;
            case QMetaType::Int:
            case QMetaType::Short:
                tipo = TipoCampo::Inteiro32;
                break;
            case QMetaType::LongLong:
                tipo = TipoCampo::Inteiro64;
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                tipo = TipoCampo::Flutuante;
                break;
            case QMetaType::QDate:
                tipo = TipoCampo::Data;
                break;
            case QMetaType::QDateTime:
                tipo = TipoCampo::DataHora;
                break;
            case QMetaType::Bool:
                tipo = TipoCampo::Logico;
                break;
            default:
                break;
        }
    }
    // Define stores the value unconverted and sets definido_, so even a null value counts as set.
    Define(valor, tipo);
}

void Parametro::Define(const QVariant& valor, TipoCampo tipo) {
    valor_ = valor;
    tipo_ = tipo;
    definido_ = true;
}

}  // namespace lumo::db
