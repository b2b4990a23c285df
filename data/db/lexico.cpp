/*
 * Splits SQL into a flat list of tokens in one left-to-right pass. At each position the first
 * character chooses the token kind, an inner loop consumes its run, and emite records the raw
 * slice from the token's start to the current position, plus an optional value. Every character
 * lands in exactly one token, so the raw slices rejoin to the input.
 */
#include "data/db/lexico.h"

#include "data/db/erros.h"

namespace lumo::db {

namespace {

bool InicioPalavra(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

bool ParteDePalavra(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

}  // namespace

QVector<Token> Tokeniza(const QString& sql) {
    QVector<Token> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Must be called only after i has moved past the token, since the raw text is sql.mid(inicio,
    // i - inicio).
    auto emite = [&](TipoToken tipo, qsizetype inicio, QString valor = {}) {
        tokens.append({tipo, sql.mid(inicio, i - inicio), std::move(valor)});
    };
    while (i < n) {
        const qsizetype inicio = i;
        const QChar c = sql[i];
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            emite(TipoToken::Espaco, inicio);
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // The line comment stops before the '\n', which then starts the next whitespace token;
            // a comment at the end of the text runs to n.
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            emite(TipoToken::Comentario, inicio);
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            // There is no nesting: the first closing marker ends the comment, and i = fim + 2
            // steps past it.
            const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
            if (fim < 0)
                throw ErroBanco(QStringLiteral("Instrução SQL com comentário não fechado"));
            i = fim + 2;
            emite(TipoToken::Comentario, inicio);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote inside stands for one quote character.
            QString valor;
            ++i;
            bool fechado = false;
            while (i < n) {
                // For example, 'it''s' yields the value it's, while the raw text keeps both
                // quotes.
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        valor.append(c);
                        i += 2;
                        continue;
                    }
                    ++i;
                    fechado = true;
                    break;
                }
                valor.append(sql[i++]);
            }
            if (!fechado)
                throw ErroBanco(QStringLiteral("Instrução SQL com aspas não fechadas: %1")
                                    .arg(sql.mid(inicio, 40)));
            // Double quotes yield a Nome whose value is the identifier with its quotes removed.
            emite(c == QLatin1Char('\'') ? TipoToken::Texto : TipoToken::Nome, inicio, valor);
        } else if (c == QLatin1Char(':') && i + 1 < n && InicioPalavra(sql[i + 1]) &&
                   (i == 0 || sql[i - 1] != QLatin1Char(':'))) {
            // A colon starts a parameter only before a letter or '_' and never right after another
            // colon, so x::int stays symbols plus a word. For example, :aCod, yields a parameter
            // with the value aCod, followed by a symbol.
            ++i;
            while (i < n && ParteDePalavra(sql[i]))
                ++i;
            emite(TipoToken::Parametro, inicio, sql.mid(inicio + 1, i - inicio - 1));
        } else if (InicioPalavra(c)) {
            while (i < n && ParteDePalavra(sql[i]))
                ++i;
            emite(TipoToken::Palavra, inicio, sql.mid(inicio, i - inicio));
        } else if (c.isDigit()) {
            // Digits and dots are taken together, so 1.2.3 is one Numero; a leading minus is
            // emitted as a separate Simbolo.
            while (i < n && (sql[i].isDigit() || sql[i] == QLatin1Char('.')))
                ++i;
            emite(TipoToken::Numero, inicio);
        } else {
            // Any other character is a one-character Simbolo, so <> becomes two tokens.
            ++i;
            emite(TipoToken::Simbolo, inicio);
        }
    }
    return tokens;
}

}  // namespace lumo::db
