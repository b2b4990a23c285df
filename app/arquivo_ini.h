#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace lumo {

// Windows-style settings files, read and written the way the suite's other modules expect:
// section and key names ignore case and surrounding blanks, the first match wins, lines that
// start with ';' are comments, a value loses its surrounding blanks and one pair of matching
// quotes. A write changes only the one line it writes (or adds one line, or a section at the
// end); every other byte of the file stays as it was.
class ArquivoIni {
public:
    // The value, or nullopt when the section or key is missing.
    static std::optional<QString> Le(const QByteArray& conteudo, const QString& secao,
                                     const QString& chave);
    // The new content, or nullopt when a name or the value cannot be stored on one line
    // (a line break, or '=' / ']' in a name, would change other keys of the file).
    static std::optional<QByteArray> Grava(const QByteArray& conteudo, const QString& secao,
                                           const QString& chave, const QString& valor);

    // The content without any line of `chave` in the section `secao` (a key written twice goes
    // entirely); every other byte stays.
    static QByteArray Remove(const QByteArray& conteudo, const QString& secao,
                             const QString& chave);

    // File forms. A missing or unreadable file reads as empty. Writing creates the file when
    // missing, never replaces a file it could not read, and replaces the file in one step.
    static QString LeArquivo(const QString& caminho, const QString& secao, const QString& chave);
    static bool GravaArquivo(const QString& caminho, const QString& secao, const QString& chave,
                             const QString& valor);
};

}  // namespace lumo
