/*
 * Implements the fixed-width code sequence. Classification looks only at the first character.
 * IncrementaCodigo steps numeric codes by value and, from all nines, rolls into lettered codes.
 * ComparaCodigo orders codes the same way the stepping produces them.
 */
#include "data/geradores/sequencia_codigo.h"

namespace lumo {

namespace {

qint64 ValorDigitos(const QString& texto) {
    return texto.trimmed().toLongLong();  // not a number: 0, as the suite reads it
}

}  // namespace

bool EhNumero(const QString& codigo) {
    return !codigo.isEmpty() && codigo[0] >= QLatin1Char('0') && codigo[0] <= QLatin1Char('9');
}

bool EhLetra(const QString& codigo) {
    if (codigo.isEmpty()) return false;
    const QChar c = codigo[0];
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

QString IncrementaCodigo(const QString& codigo, int passo, int largura) {
    const QString noves(largura - 1, QLatin1Char('9'));
    // An empty code counts as numeric with value 0, so a step of 1 at width 6 gives 000001.
    if (EhNumero(codigo) || codigo.isEmpty()) {
        // Only the code made entirely of nines rolls over to the first lettered code, as 9999 does
        // to A000.
        if (codigo == QString(largura, QLatin1Char('9')))
            return QLatin1Char('A') + QString(largura - 1, QLatin1Char('0'));
        return QString::number(ValorDigitos(codigo) + passo)
            .rightJustified(largura, QLatin1Char('0'));
    }
    const QChar letra = codigo[0];
    // The digits are characters 2 to largura. For example, A009 reads 009, adds 1 and gives A010.
    const QString digitos = codigo.mid(1, largura - 1);
    if (digitos != noves)
        return letra + QString::number(ValorDigitos(digitos) + passo)
                           .rightJustified(largura - 1, QLatin1Char('0'));
    // Z or z with all nines ends the sequence. Any other letter advances its character code by
    // passo, so A999 gives B000.
    if (letra.toUpper() == QLatin1Char('Z')) return {};
    return QChar(letra.unicode() + passo) + QString(largura - 1, QLatin1Char('0'));
}

int ComparaCodigo(const QString& a, const QString& b, int largura) {
    const bool na = EhNumero(a), nb = EhNumero(b);
    if (na != nb) return na ? -1 : 1;
    auto compara = [](qint64 x, qint64 y) { return x < y ? -1 : (x > y ? 1 : 0); };
    if (na) return compara(ValorDigitos(a), ValorDigitos(b));
    const QChar la = a.isEmpty() ? QChar() : a[0];
    const QChar lb = b.isEmpty() ? QChar() : b[0];
    // Letters compare by UTF-16 value, so lowercase letters rank after uppercase ones. An empty
    // code carries a null character and ranks before any letter.
    if (la != lb) return la < lb ? -1 : 1;
    return compara(ValorDigitos(a.mid(1, largura - 1)), ValorDigitos(b.mid(1, largura - 1)));
}

}  // namespace lumo
