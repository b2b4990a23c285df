/*
 * Splits a text object's template text into literal segments and field-reference segments in one
 * left-to-right scan, so rendering only has to join literals and look up values. A bracket opens a
 * reference only when an identifier and a dot follow it; any other bracket stays in the literal
 * text. Literal characters pile up in a buffer, which becomes one segment just before each
 * reference and once more at the end.
 */
#include "report/template.h"

#include "report/report_error.h"

namespace lumo::report {

namespace {

// Letters here are Unicode letters, so accented dataset names are accepted; a digit may follow the
// first character but cannot start the name.
bool isIdentStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool isIdent(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

}  // namespace

Expression Expression::parse(const QString& text, int line) {
    Expression e;
    QString literal;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Returns the error instead of throwing it, so each call site reads "throw fail(...)".
    auto fail = [&](const QString& why) {
        return ReportError(QStringLiteral("Modelo de relatório inválido (linha %1): %2 em \"%3\".")
                               .arg(line)
                               .arg(why, text));
    };
    while (i < n) {
        // Only "[Ident." opens a reference, so ordinary brackets in labels stay literal.
        qsizetype j = i + 1;
        // Example: "Total: [Conta."Valor Pago"]" yields the literal "Total: " and then the
        // reference with dataset "Conta" and field "Valor Pago"; a quoted name may hold spaces or
        // "]".
        if (text[i] == u'[' && j < n && isIdentStart(text[j])) {
            while (j < n && isIdent(text[j]))
                ++j;
            // Without the dot, as in "[abc]", only "[" goes into the literal and the scan goes on
            // from the next character.
            if (j < n && text[j] == u'.') {
                Segment ref;
                ref.dataset = text.mid(i + 1, j - i - 1);
                ++j;
                if (j < n && text[j] == u'"') {
                    const qsizetype close = text.indexOf(u'"', j + 1);
                    if (close < 0) throw fail(QStringLiteral("aspas sem fechamento"));
                    ref.field = text.mid(j + 1, close - j - 1);
                    j = close + 1;
                } else {
                    const qsizetype start = j;
                    while (j < n && isIdent(text[j]))
                        ++j;
                    ref.field = text.mid(start, j - start);
                }
                if (j >= n || text[j] != u']')
                    throw fail(QStringLiteral("referência de campo sem \"]\""));
                // Catches "[Conta.]" and "[Conta."  "]", whose field name would be empty or blank.
                if (ref.field.trimmed().isEmpty())
                    throw fail(QStringLiteral("referência sem nome de campo"));
                if (!literal.isEmpty()) e.segments.push_back(Segment{literal, {}, {}});
                literal.clear();
                e.segments.push_back(std::move(ref));
                i = j + 1;
                continue;
            }
        }
        literal += text[i++];
    }
    if (!literal.isEmpty()) e.segments.push_back(Segment{literal, {}, {}});
    return e;
}

}  // namespace lumo::report
