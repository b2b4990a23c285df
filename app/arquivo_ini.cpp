/*
 * Reads and edits INI content as raw bytes. divideLinhas records byte offsets for each line, each
 * line is decoded with the one encoding detected for the whole content, and analisa classifies it.
 * Le, Grava and Remove walk those lines and track whether they are inside the first section with
 * the requested name. Edits splice new bytes between untouched slices of the original, so line
 * breaks, comments and bytes in other encodings survive. The file forms read the whole file, call
 * these functions and write back through GravaArquivoInteiro.
 */
#include "app/arquivo_ini.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <vector>

#include "app/shell.h"

namespace lumo {
namespace {

struct Linha {
    qsizetype inicio;    // first byte of the line
    qsizetype fimTexto;  // end of the text, before "\r\n" or "\n"
    qsizetype fim;       // after the line break
};

// Splits on '\n' only; e.g. "a\r\nb" gives {0,1,3} and {3,4,4}, and empty content gives no lines.
std::vector<Linha> divideLinhas(const QByteArray& c) {
    std::vector<Linha> linhas;
    qsizetype i = 0;
    while (i < c.size()) {
        qsizetype nl = c.indexOf('\n', i);
        const qsizetype fim = nl < 0 ? c.size() : nl + 1;
        qsizetype fimTexto = nl < 0 ? c.size() : nl;
        // A '\r' right before the break, or as the last byte of the content, is left out of the
        // text.
        if (fimTexto > i && c.at(fimTexto - 1) == '\r') --fimTexto;
        linhas.push_back({i, fimTexto, fim});
        i = fim;
    }
    return linhas;
}

// Files written by Windows modules are in the ANSI code page; ours are UTF-8 off Windows.
// A file that is not valid UTF-8 is read as Latin-1 and extended in the same encoding.
struct Codificacao {
    bool utf8 = true;
};

// Empty content decodes without error, so it counts as UTF-8.
Codificacao detecta(const QByteArray& c) {
#ifdef Q_OS_WIN
    Q_UNUSED(c);
    return {false};
#else
    QStringDecoder d(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decodificado = d.decode(c);  // decode() is lazy: convert to see errors
    Q_UNUSED(decodificado);
    return {!d.hasError()};
#endif
}

QString decodifica(QByteArrayView bytes, Codificacao cod) {
#ifdef Q_OS_WIN
    Q_UNUSED(cod);
    return QStringDecoder(QStringConverter::System).decode(bytes);
#else
    return cod.utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
#endif
}

QByteArray codifica(const QString& texto, Codificacao cod) {
#ifdef Q_OS_WIN
    Q_UNUSED(cod);
    return QStringEncoder(QStringConverter::System).encode(texto);
#else
    return cod.utf8 ? texto.toUtf8() : texto.toLatin1();
#endif
}

enum class Tipo { Vazia, Comentario, Secao, Chave, Outra };

struct Analise {
    Tipo tipo = Tipo::Outra;
    QString nome;   // section or key
    QString valor;  // keys only
};

// Example: `  "a b" ` becomes `a b`; a lone `"` or `'x"` stays as it is, because both ends must be
// the same quote.
QString semAspas(QString v) {
    v = v.trimmed();
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
        v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

// A '[' line without ']' takes the rest as the section name; a key splits at the first '=', so a
// value may itself contain '='.
Analise analisa(const QString& linha) {
    const QString t = linha.trimmed();
    if (t.isEmpty()) return {Tipo::Vazia, {}, {}};
    if (t.startsWith(QLatin1Char(';'))) return {Tipo::Comentario, {}, {}};
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype fecha = t.indexOf(QLatin1Char(']'));
        return {Tipo::Secao, (fecha < 0 ? t.mid(1) : t.mid(1, fecha - 1)).trimmed(), {}};
    }
    const qsizetype igual = t.indexOf(QLatin1Char('='));
    if (igual < 0) return {Tipo::Outra, {}, {}};
    return {Tipo::Chave, t.left(igual).trimmed(), semAspas(t.mid(igual + 1))};
}

// Only b is trimmed; callers pass names from analisa, already trimmed, as a.
bool mesmoNome(const QString& a, const QString& b) {
    return a.compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool cabeEmUmaLinha(const QString& s) {
    return !s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r'));
}

}  // namespace

std::optional<QString> ArquivoIni::Le(const QByteArray& conteudo, const QString& secao,
                                      const QString& chave) {
    const Codificacao cod = detecta(conteudo);
    bool naSecao = false;
    bool secaoVista = false;
    for (const Linha& l : divideLinhas(conteudo)) {
        const Analise a = analisa(
            decodifica(QByteArrayView(conteudo).sliced(l.inicio, l.fimTexto - l.inicio), cod));
        if (a.tipo == Tipo::Secao) {
            // Only the first section of a name counts, as on Windows.
            if (naSecao) return std::nullopt;
            // A later section with the same name is skipped because secaoVista stays true.
            naSecao = !secaoVista && mesmoNome(a.nome, secao);
            secaoVista = secaoVista || naSecao;
        } else if (naSecao && a.tipo == Tipo::Chave && mesmoNome(a.nome, chave)) {
            return a.valor;
        }
    }
    return std::nullopt;
}

std::optional<QByteArray> ArquivoIni::Grava(const QByteArray& conteudo, const QString& secao,
                                            const QString& chave, const QString& valor) {
    const QString s = secao.trimmed();
    const QString k = chave.trimmed();
    // Each rejected case would make the written line parse differently: a ']' ends the section
    // name early, '=' splits the key, and a leading ';' or '[' turns the line into a comment or a
    // section.
    if (s.isEmpty() || k.isEmpty() || !cabeEmUmaLinha(s) || !cabeEmUmaLinha(k) ||
        !cabeEmUmaLinha(valor) || s.contains(QLatin1Char(']')) || k.contains(QLatin1Char('=')) ||
        k.startsWith(QLatin1Char(';')) || k.startsWith(QLatin1Char('[')))
        return std::nullopt;

    const Codificacao cod = detecta(conteudo);
    // New lines use CRLF when the content has any CRLF or no LF at all (so empty content gets
    // CRLF); otherwise LF.
    const QByteArray quebra = conteudo.contains("\r\n") || !conteudo.contains('\n')
                                  ? QByteArray("\r\n")
                                  : QByteArray("\n");
    const std::vector<Linha> linhas = divideLinhas(conteudo);

    bool naSecao = false;
    bool achouSecao = false;
    // Blank lines after the section's last key are not counted, so the new key goes before them.
    qsizetype inserirEm = -1;  // after the last non-blank line of the section
    bool inserirPrecisaQuebra = false;
    for (const Linha& l : linhas) {
        const QString texto =
            decodifica(QByteArrayView(conteudo).sliced(l.inicio, l.fimTexto - l.inicio), cod);
        const Analise a = analisa(texto);
        if (a.tipo == Tipo::Secao) {
            if (naSecao) break;
            if (!achouSecao && mesmoNome(a.nome, s)) {
                naSecao = achouSecao = true;
                inserirEm = l.fim;
                // A line with no break is the last of the content; a break is added before
                // appending after it.
                inserirPrecisaQuebra = l.fim == l.fimTexto;
            }
            continue;
        }
        if (!naSecao) continue;
        if (a.tipo == Tipo::Chave && mesmoNome(a.nome, k)) {
            // Keep the key's own spelling and the line's own break.
            const QString nomeOriginal = texto.left(texto.indexOf(QLatin1Char('='))).trimmed();
            QByteArray novo = conteudo.left(l.inicio);
            novo += codifica(nomeOriginal + QLatin1Char('=') + valor, cod);
            // Slicing from fimTexto keeps the old line's break and everything after it.
            novo += conteudo.mid(l.fimTexto);
            return novo;
        }
        if (a.tipo != Tipo::Vazia) {
            inserirEm = l.fim;
            inserirPrecisaQuebra = l.fim == l.fimTexto;
        }
    }

    const QByteArray linhaChave = codifica(k + QLatin1Char('=') + valor, cod) + quebra;
    if (achouSecao) {
        QByteArray novo = conteudo.left(inserirEm);
        if (inserirPrecisaQuebra) novo += quebra;
        novo += linhaChave;
        novo += conteudo.mid(inserirEm);
        return novo;
    }
    // Example: "x=1" with no break and no such section becomes "x=1\r\n[s]\r\nk=v\r\n".
    QByteArray novo = conteudo;
    if (!novo.isEmpty() && !novo.endsWith('\n')) novo += quebra;
    novo += codifica(QLatin1Char('[') + s + QLatin1Char(']'), cod) + quebra;
    novo += linhaChave;
    return novo;
}

QByteArray ArquivoIni::Remove(const QByteArray& conteudo, const QString& secao,
                              const QString& chave) {
    const Codificacao cod = detecta(conteudo);
    QByteArray novo;
    bool naSecao = false;
    bool secaoVista = false;
    for (const Linha& l : divideLinhas(conteudo)) {
        const Analise a = analisa(
            decodifica(QByteArrayView(conteudo).sliced(l.inicio, l.fimTexto - l.inicio), cod));
        if (a.tipo == Tipo::Secao) {
            // Unlike Le, a later section does not end the walk; naSecao just turns false, so keys
            // in later sections, including a repeat of the same name, are kept.
            naSecao = !secaoVista && mesmoNome(a.nome, secao);
            secaoVista = secaoVista || naSecao;
        } else if (naSecao && a.tipo == Tipo::Chave && mesmoNome(a.nome, chave)) {
            continue;
        }
        // Each kept line is copied with its own break.
        novo += QByteArrayView(conteudo).sliced(l.inicio, l.fim - l.inicio);
    }
    return novo;
}

QString ArquivoIni::LeArquivo(const QString& caminho, const QString& secao, const QString& chave) {
    // A FIFO or a device in the file's place would block the read or never end.
    if (!QFileInfo(caminho).isFile()) return {};
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) return {};
    return Le(arquivo.readAll(), secao, chave).value_or(QString());
}

bool ArquivoIni::GravaArquivo(const QString& caminho, const QString& secao, const QString& chave,
                              const QString& valor) {
    QByteArray atual;
    const QFileInfo info(caminho);
    // Refuses directories, devices and symlinks whose target is not a regular file, including
    // dangling ones.
    if ((info.exists() || info.isSymLink()) && !info.isFile()) return false;
    QFile arquivo(caminho);
    // A missing file starts from empty content, so Grava creates the section.
    if (arquivo.exists()) {
        if (!arquivo.open(QIODevice::ReadOnly)) return false;
        atual = arquivo.readAll();
        // A read error stops here, so a partly read file is not written back truncated.
        if (arquivo.error() != QFileDevice::NoError) return false;
        arquivo.close();
    }
    const std::optional<QByteArray> novo = Grava(atual, secao, chave, valor);
    if (!novo) return false;
    return GravaArquivoInteiro(caminho, *novo);
}

}  // namespace lumo
