#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

#include "data/modelos/decimal4.h"

namespace lumo {

// A date with the time as fraction: days since 30 December 1899; 0 means no date.
using TDateTime = double;
TDateTime DataParaTDateTime(const QDate& data);  // an invalid date gives 0
TDateTime DataHoraParaTDateTime(const QDateTime& dataHora);
QDate TDateTimeParaData(TDateTime valor);  // 0 gives an invalid (null) date
QDateTime TDateTimeParaDataHora(TDateTime valor);

// The four property types of the model classes.
enum class TipoPropriedade { String, DateTime, Currency, Integer };
// "STRING", "TDATETIME", "CURRENCY", "INTEGER": the names the data-access object dispatches on.
QString NomeTipo(TipoPropriedade tipo);

// A property value of the type the property declares.
using ValorPropriedade = std::variant<QString, TDateTime, Decimal4, qint32>;

// Descriptor of the column behind a property: its name in the table (blanks included), its
// caption (the same) and whether it is part of the key (never, in the model classes).
struct TCampoModel {
    QString Name;
    QString Titulo;
    bool Chave = false;
};

class TClasseBase;

struct InfoPropriedade {
    QString nome;  // the normalised column name
    TipoPropriedade tipo;
    TCampoModel campo;
    ValorPropriedade (*ler)(const TClasseBase&);
    void (*gravar)(TClasseBase&, const ValorPropriedade&);  // value of the property's type
};

struct InfoClasse {
    QString nome;                               // "TREC_DUPLIC"
    std::vector<InfoPropriedade> propriedades;  // in column order
    std::unique_ptr<TClasseBase> (*criar)(const InfoClasse&);
};

// Errors of the class registry and of access by property name.
class ErroModelo : public std::runtime_error {
public:
    explicit ErroModelo(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& Mensagem() const noexcept { return mensagem_; }

private:
    QString mensagem_;
};

// Raised when no class of that name is registered: "Classe TXXX não encontrada".
class ErroClasseNaoEncontrada : public ErroModelo {
public:
    explicit ErroClasseNaoEncontrada(const QString& nomeClasse);
};

// Base of every model class: one property per column, enumerated, read and written by name
// at run time. Property names are matched case-insensitively, like the column names they
// come from. A model object owns nothing but its values.
class TClasseBase {
public:
    virtual ~TClasseBase() = default;

    virtual const InfoClasse& ClassInfo() const = 0;
    const QString& ClassName() const { return ClassInfo().nome; }
    const std::vector<InfoPropriedade>& PropList() const { return ClassInfo().propriedades; }
    QStringList PropNames() const;
    // nullptr when the class has no such property.
    const InfoPropriedade* FindProp(const QString& nome) const;
    // Throws ErroModelo ("Propriedade X não encontrada em TYYY").
    const InfoPropriedade& GetPropInfo(const QString& nome) const;
    // The type name of a property ("STRING", ...). Throws ErroModelo.
    QString PropType(const QString& nome) const;

    // Typed access. Throws ErroModelo for an unknown property or one of another type.
    QString GetStrProp(const QString& nome) const;
    void SetStrProp(const QString& nome, const QString& valor);
    qint32 GetOrdProp(const QString& nome) const;
    void SetOrdProp(const QString& nome, qint32 valor);
    Decimal4 GetCurrProp(const QString& nome) const;
    void SetCurrProp(const QString& nome, Decimal4 valor);
    TDateTime GetDateProp(const QString& nome) const;
    void SetDateProp(const QString& nome, TDateTime valor);

    ValorPropriedade GetProp(const QString& nome) const;
    // Converts the value to the property's type; throws ErroModelo when it cannot.
    void SetProp(const QString& nome, const ValorPropriedade& valor);

    // As a variant: text as QString, Integer as int, Currency as double, dates as QDateTime
    // (null for no date).
    QVariant GetPropValue(const QString& nome) const;
    // Accepts text, numbers, QDate/QDateTime and null (the property's empty value). Numbers
    // given as text use a point or a comma. Throws ErroModelo when the value does not fit.
    void SetPropValue(const QString& nome, const QVariant& valor);

    // Sets every property to its empty value ("" / 0 / no date).
    void Limpa();
};

// The empty value of a property type.
ValorPropriedade ValorVazio(TipoPropriedade tipo);
// Converts a variant to a property type; throws ErroModelo naming the property.
ValorPropriedade ConverteVariant(const QVariant& valor, const InfoPropriedade& propriedade);
QVariant ParaVariant(const ValorPropriedade& valor);

// The process-wide class registry of the model classes, filled on first use with one class per
// catalogued table that has one (`T` + prefix + table).
namespace RegistroClasses {
// nullptr when not registered.
const InfoClasse* GetClass(const QString& nomeClasse);
// Throws ErroClasseNaoEncontrada.
const InfoClasse& FindClass(const QString& nomeClasse);
// A new object of the class with every property empty. Throws ErroClasseNaoEncontrada.
std::unique_ptr<TClasseBase> CriaObjeto(const QString& nomeClasse);
QStringList ClassesRegistradas();
}  // namespace RegistroClasses

}  // namespace lumo
