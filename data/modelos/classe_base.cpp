/*
 * Supports model-class properties. TDateTime values count days from kDiaZero, with the time of day
 * as the fraction. ConverteVariant turns a QVariant into whichever of the four ValorPropriedade
 * alternatives a property declares, and ParaVariant goes back the other way. The TClasseBase
 * accessors find a property by name in PropList and read or write it through its ler and gravar
 * functions. The typed getters and setters demand the exact alternative, while SetProp and
 * SetPropValue convert their input. Failures throw ErroModelo naming the property.
 */
#include "data/modelos/classe_base.h"

#include <cmath>

namespace lumo {

namespace {

const QDate kDiaZero(1899, 12, 30);

// Maps the alternative actually held, by variant index, to its type name for the mismatch message:
// 0 is QString, 1 TDateTime, 2 Decimal4 and anything else qint32.
QString NomeTipoCpp(const ValorPropriedade& v) {
    switch (v.index()) {
        case 0:
            return QStringLiteral("STRING");
        case 1:
            return QStringLiteral("TDATETIME");
        case 2:
            return QStringLiteral("CURRENCY");
        default:
            return QStringLiteral("INTEGER");
    }
}

[[noreturn]] void ValorInvalido(const InfoPropriedade& p, const QString& valor) {
    throw ErroModelo(QStringLiteral("Valor inválido para a propriedade %1 (%2): \"%3\"")
                         .arg(p.nome, NomeTipo(p.tipo), valor));
}

}  // namespace

TDateTime DataParaTDateTime(const QDate& data) {
    // An invalid date maps to 0.0, the same value as kDiaZero itself. TDateTimeParaData(0.0)
    // therefore gives an invalid date, not kDiaZero.
    return data.isValid() ? static_cast<TDateTime>(kDiaZero.daysTo(data)) : 0.0;
}

TDateTime DataHoraParaTDateTime(const QDateTime& dataHora) {
    if (!dataHora.isValid()) return 0.0;
    const double dias = static_cast<double>(kDiaZero.daysTo(dataHora.date()));
    // The fraction is milliseconds over a full day, so 06:00 gives 0.25.
    const double fracao = dataHora.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the zero day the fraction still counts forward from midnight.
    return dias < 0 ? dias - fracao : dias + fracao;
}

QDate TDateTimeParaData(TDateTime valor) {
    if (valor == 0.0) return {};
    // trunc rounds toward zero, so -1.25 lands on day -1, matching the encoding above.
    return kDiaZero.addDays(static_cast<qint64>(std::trunc(valor)));
}

QDateTime TDateTimeParaDataHora(TDateTime valor) {
    if (valor == 0.0) return {};
    const double dias = std::trunc(valor);
    // Taking the absolute value reads negative values the same way they are encoded. For example,
    // -1.25 gives day -1 at 06:00, and 2.5 gives day 2 at 12:00.
    const double fracao = std::fabs(valor - dias);
    const int ms = static_cast<int>(std::llround(fracao * 86400000.0));
    return QDateTime(kDiaZero.addDays(static_cast<qint64>(dias)), QTime(0, 0))
        .addMSecs(qMin(ms, 86399999));
}

QString NomeTipo(TipoPropriedade tipo) {
    switch (tipo) {
        case TipoPropriedade::String:
            return QStringLiteral("STRING");
        case TipoPropriedade::DateTime:
            return QStringLiteral("TDATETIME");
        case TipoPropriedade::Currency:
            return QStringLiteral("CURRENCY");
        case TipoPropriedade::Integer:
            return QStringLiteral("INTEGER");
    }
    return {};
}

ErroClasseNaoEncontrada::ErroClasseNaoEncontrada(const QString& nomeClasse)
    : ErroModelo(QStringLiteral("Classe %1 não encontrada").arg(nomeClasse)) {}

ValorPropriedade ValorVazio(TipoPropriedade tipo) {
    switch (tipo) {
        case TipoPropriedade::String:
            return QString();
        case TipoPropriedade::DateTime:
            return TDateTime{0.0};
        case TipoPropriedade::Currency:
            return Decimal4{};
        case TipoPropriedade::Integer:
            return qint32{0};
    }
    return QString();
}

ValorPropriedade ConverteVariant(const QVariant& valor, const InfoPropriedade& p) {
    // A null or invalid variant gives the empty value of the property's kind, not an error.
    if (valor.isNull() || !valor.isValid()) return ValorVazio(p.tipo);
    const int id = valor.metaType().id();
    const bool texto = id == QMetaType::QString || id == QMetaType::QByteArray;
    switch (p.tipo) {
        case TipoPropriedade::String:
            if (id == QMetaType::QDate)
                return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
            return valor.toString();
        case TipoPropriedade::Integer: {
            // Blank text gives 0. Text may use a decimal comma, so "12,0" gives 12. Fractional
            // values such as "12,5" are rejected, as are values outside the 32-bit range.
            if (texto && valor.toString().trimmed().isEmpty()) return qint32{0};
            bool ok = false;
            const double d = texto ? valor.toString()
                                         .trimmed()
                                         .replace(QLatin1Char(','), QLatin1Char('.'))
                                         .toDouble(&ok)
                                   : valor.toDouble(&ok);
            if (!ok || d != std::trunc(d) || d < -2147483648.0 || d > 2147483647.0)
                ValorInvalido(p, valor.toString());
            return static_cast<qint32>(d);
        }
        case TipoPropriedade::Currency:
            try {
                if (texto) {
                    if (valor.toString().trimmed().isEmpty()) return Decimal4{};
                    return Decimal4::DeTexto(valor.toString());
                }
                // Integer types convert exactly. Other non-text values go through double.
                if (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt ||
                    id == QMetaType::Short)
                    return Decimal4::DeInteiro(valor.toLongLong());
                bool ok = false;
                const double d = valor.toDouble(&ok);
                if (!ok) ValorInvalido(p, valor.toString());
                return Decimal4::DeDouble(d);
            } catch (const std::invalid_argument&) {
                // ValorInvalido never returns, so control does not continue into the DateTime
                // case. This also turns the parse failures of Decimal4 into ErroModelo.
                ValorInvalido(p, valor.toString());
            }
        case TipoPropriedade::DateTime: {
            if (id == QMetaType::QDate) return DataParaTDateTime(valor.toDate());
            if (id == QMetaType::QDateTime) return DataHoraParaTDateTime(valor.toDateTime());
            if (texto) {
                const QString s = valor.toString().trimmed();
                if (s.isEmpty()) return TDateTime{0.0};
                // The three date formats are tried in this order, then ISO date-time. Text that
                // matches none of them throws.
                for (const char* f : {"yyyy-MM-dd", "dd/MM/yyyy", "dd.MM.yyyy"}) {
                    const QDate d = QDate::fromString(s, QLatin1String(f));
                    if (d.isValid()) return DataParaTDateTime(d);
                }
                const QDateTime dh = QDateTime::fromString(s, Qt::ISODate);
                if (dh.isValid()) return DataHoraParaTDateTime(dh);
                ValorInvalido(p, s);
            }
            // Values that are neither text nor a date are taken as a raw day count.
            bool ok = false;
            const double d = valor.toDouble(&ok);
            if (!ok) ValorInvalido(p, valor.toString());
            return d;
        }
    }
    // Reached only when p.tipo holds a value outside the enumerators.
    ValorInvalido(p, valor.toString());
}

QVariant ParaVariant(const ValorPropriedade& valor) {
    switch (valor.index()) {
        case 0:
            return std::get<QString>(valor);
        case 1: {
            const TDateTime d = std::get<TDateTime>(valor);
            // 0.0 becomes a null QDateTime, which ConverteVariant maps back to 0.0, so an empty
            // date round-trips.
            return d == 0.0 ? QVariant(QMetaType(QMetaType::QDateTime))
                            : QVariant(TDateTimeParaDataHora(d));
        }
        case 2:
            // Currency leaves as double, so converting a Decimal4 to another kind passes through
            // double.
            return std::get<Decimal4>(valor).ToDouble();
        default:
            return std::get<qint32>(valor);
    }
}

QStringList TClasseBase::PropNames() const {
    QStringList nomes;
    for (const InfoPropriedade& p : PropList())
        nomes.append(p.nome);
    return nomes;
}

const InfoPropriedade* TClasseBase::FindProp(const QString& nome) const {
    for (const InfoPropriedade& p : PropList())
        if (p.nome.compare(nome, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

const InfoPropriedade& TClasseBase::GetPropInfo(const QString& nome) const {
    const InfoPropriedade* p = FindProp(nome);
    if (!p)
        throw ErroModelo(
            QStringLiteral("Propriedade %1 não encontrada em %2").arg(nome, ClassName()));
    return *p;
}

QString TClasseBase::PropType(const QString& nome) const {
    return NomeTipo(GetPropInfo(nome).tipo);
}

ValorPropriedade TClasseBase::GetProp(const QString& nome) const {
    return GetPropInfo(nome).ler(*this);
}

void TClasseBase::SetProp(const QString& nome, const ValorPropriedade& valor) {
    const InfoPropriedade& p = GetPropInfo(nome);
    // A value already of the property's kind is stored as it is. Otherwise it passes through
    // QVariant and ConverteVariant, so qint32 5 stored into a String property becomes "5", and the
    // text "12" stored into an Integer property becomes 12.
    if (valor.index() == ValorVazio(p.tipo).index()) {
        p.gravar(*this, valor);
        return;
    }
    p.gravar(*this, ConverteVariant(ParaVariant(valor), p));
}

namespace {

// Returns the held alternative without any conversion. A mismatch throws, naming the type actually
// held.
template <typename T>
T LeTipado(const TClasseBase& o, const QString& nome) {
    const ValorPropriedade v = o.GetProp(nome);
    if (const T* t = std::get_if<T>(&v)) return *t;
    throw ErroModelo(QStringLiteral("A propriedade %1 de %2 é do tipo %3")
                         .arg(nome, o.ClassName(), NomeTipoCpp(v)));
}

template <typename T>
void GravaTipado(TClasseBase& o, const QString& nome, const T& valor) {
    const InfoPropriedade& p = o.GetPropInfo(nome);
    // Unlike SetProp, this neither converts nor accepts another alternative: the value's
    // alternative must equal the property's kind.
    if (ValorVazio(p.tipo).index() != ValorPropriedade(valor).index())
        throw ErroModelo(QStringLiteral("A propriedade %1 de %2 é do tipo %3")
                             .arg(nome, o.ClassName(), NomeTipo(p.tipo)));
    p.gravar(o, valor);
}

}  // namespace

QString TClasseBase::GetStrProp(const QString& nome) const {
    return LeTipado<QString>(*this, nome);
}
void TClasseBase::SetStrProp(const QString& nome, const QString& valor) {
    GravaTipado(*this, nome, valor);
}
qint32 TClasseBase::GetOrdProp(const QString& nome) const {
    return LeTipado<qint32>(*this, nome);
}
void TClasseBase::SetOrdProp(const QString& nome, qint32 valor) {
    GravaTipado(*this, nome, valor);
}
Decimal4 TClasseBase::GetCurrProp(const QString& nome) const {
    return LeTipado<Decimal4>(*this, nome);
}
void TClasseBase::SetCurrProp(const QString& nome, Decimal4 valor) {
    GravaTipado(*this, nome, valor);
}
TDateTime TClasseBase::GetDateProp(const QString& nome) const {
    return LeTipado<TDateTime>(*this, nome);
}
void TClasseBase::SetDateProp(const QString& nome, TDateTime valor) {
    GravaTipado(*this, nome, valor);
}

QVariant TClasseBase::GetPropValue(const QString& nome) const {
    return ParaVariant(GetProp(nome));
}

void TClasseBase::SetPropValue(const QString& nome, const QVariant& valor) {
    const InfoPropriedade& p = GetPropInfo(nome);
    // Every value goes through ConverteVariant, so text is parsed and blank input becomes the
    // empty value of the kind.
    p.gravar(*this, ConverteVariant(valor, p));
}

// Each property gets its kind's empty value: empty text, 0.0, a zero Decimal4 or 0.
void TClasseBase::Limpa() {
    for (const InfoPropriedade& p : PropList())
        p.gravar(*this, ValorVazio(p.tipo));
}

}  // namespace lumo
