#pragma once

#include <QString>
#include <QVector>

namespace lumo::db {

enum class TipoToken {
    Espaco,
    Comentario,
    Palavra,  // identifier or keyword, unquoted
    Numero,
    Texto,      // 'single-quoted literal'
    Nome,       // "double-quoted identifier"
    Parametro,  // :name
    Simbolo,
};

struct Token {
    TipoToken tipo;
    QString bruto;  // exactly as written
    QString
        valor;  // content of a quoted token without quotes and doubled quotes; name of a parameter
};

// Splits a statement into tokens; concatenating `bruto` gives the text back unchanged.
// Throws ErroBanco on a quote that is never closed.
QVector<Token> Tokeniza(const QString& sql);

}  // namespace lumo::db
