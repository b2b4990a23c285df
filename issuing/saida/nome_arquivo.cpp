/*
 * Turns free text into a file name in one pass: characters are dropped or replaced, runs of dots
 * collapsed, the ends trimmed, the length capped and device names guarded. NomePdfIndividual
 * builds the per-title PDF name on top of it.
 */
#include "issuing/saida/nome_arquivo.h"

#include <QRegularExpression>

namespace lumo {

namespace {

constexpr qsizetype kTamanhoMaximo = 150;

bool Reservado(const QString& nome) {
    static const QRegularExpression kDispositivo(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"),
        QRegularExpression::CaseInsensitiveOption);
    // Only the part before the first dot counts, trimmed, so "con.txt" or "Nul " match and get the
    // "_" prefix.
    return kDispositivo.match(nome.section(u'.', 0, 0).trimmed()).hasMatch();
}

}  // namespace

QString NomeArquivoSeguro(const QString& nome) {
    static const QString kTrocados = QStringLiteral("/\\:*?\"<>|");
    QString s;
    s.reserve(nome.size());
    for (QChar c : nome) {
        const QChar::Category cat = c.category();
        if (cat == QChar::Other_Control || cat == QChar::Other_Format) continue;
        // A dot is skipped when the last kept character is already a dot, so "a...b" becomes
        // "a.b".
        if (kTrocados.contains(c))
            s += u'-';
        else if (c == u'.' && s.endsWith(u'.'))
            continue;
        else
            s += c;
    }
    auto apara = [](QString& t) {
        while (!t.isEmpty() && (t.front() == u'.' || t.front().isSpace()))
            t.remove(0, 1);
        while (!t.isEmpty() && (t.back() == u'.' || t.back().isSpace()))
            t.chop(1);
    };
    apara(s);
    if (s.size() > kTamanhoMaximo) {
        // Never cut a character in two.
        qsizetype n = kTamanhoMaximo;
        // When a surrogate pair straddles the limit, its high half at index 149 goes too, leaving
        // 149 characters; trimming runs again because the cut may end in a blank or a dot.
        if (s.at(n - 1).isHighSurrogate()) --n;
        s.truncate(n);
        apara(s);
    }
    if (s.isEmpty()) return QStringLiteral("_");
    if (Reservado(s)) s.prepend(u'_');
    return s;
}

QString NomePdfIndividual(const QString& numeroDocumento, const QString& nomeFantasia) {
    QString documento = numeroDocumento;
    documento.replace(u'/', u'-');
    return NomeArquivoSeguro(documento + u'_' + nomeFantasia) + QStringLiteral(".pdf");
}

}  // namespace lumo
