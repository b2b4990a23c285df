/*
 * Builds the normalized name in one pass: each blank, slash or hyphen becomes one underscore, and
 * each dot is dropped.
 */
#include "data/utilitarios/normaliza_nome.h"

namespace lumo {

QString NormalizaNome(const QString& nome) {
    QString r;
    r.reserve(nome.size());
    for (const QChar c : nome) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('/') || c == QLatin1Char('-'))
            r += QLatin1Char('_');
        else if (c != QLatin1Char('.'))
            r += c;
    }
    return r;
}

}  // namespace lumo
