#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <stdexcept>

#include "engine/core/data.h"

namespace lumo {

// A refusal of an issuing routine, with its Portuguese message (UTF-8 in what()): a title that
// cannot become a slip, a row held by another station, a file that cannot be named or written.
class ErroEmissao : public std::runtime_error {
public:
    explicit ErroEmissao(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& Mensagem() const noexcept { return mensagem_; }

private:
    QString mensagem_;
};

// "Título do lançamento 000012 (documento 000004/1): " -- how a refusal names its title.
inline QString IdentificaTitulo(const QString& lancamento, const QString& documento) {
    return QStringLiteral("Título do lançamento %1 (documento %2): ").arg(lancamento, documento);
}

// A date of a data set (QDate, QDateTime or null) as the engine's date (no date for null).
inline Date DataDoMotor(const QVariant& valor) {
    const QDate d = valor.toDate();
    if (!d.isValid()) return Date();
    return Date::FromSerial(QDate(1899, 12, 30).daysTo(d));
}

}  // namespace lumo
