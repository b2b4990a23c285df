/*
 * Builds a boxed text log and keeps it in two places: as plain lines in a string list, and on an
 * IPainelLog pane that shows it. TTexto and TLog send every line through their Grava, which
 * appends the plain text to the shared ltLog_ and hands the coloured runs to the pane. TTexto's
 * line writers, except Centralizado and the underline of Sublinhado, first trim the list and the
 * pane to its height limit. The rich-text pane shows each line as one document block and turns web
 * addresses into clickable links, while the stream pane prints only the plain text. Salvar writes
 * the collected lines to a timestamped file in a Logs folder.
 */
#include "app/utilitarios/log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <iostream>

#include "app/mensagens_lumo.h"
#include "app/shell.h"
#include "data/utilitarios/formata_campo.h"

namespace lumo {

namespace {

// The closing "|" right-aligned in `largura` characters (just "|" when there is no room).
QString Fecho(qsizetype largura) {
    // A width of 5 gives four spaces and "|"; a width of 0 or less gives just "|".
    return QString(std::max<qsizetype>(largura - 1, 0), QLatin1Char(' ')) + QLatin1Char('|');
}

// A line's plain text is its runs joined in order.
QString Concatena(const std::vector<TrechoLog>& trechos) {
    QString r;
    for (const auto& t : trechos)
        r += t.texto;
    return r;
}

// Splits the web addresses out of a run so that the pane shows them as links, as it always
// did with addresses written into ordinary lines.
std::vector<TrechoLog> ComEnderecos(const TrechoLog& trecho) {
    static const QRegularExpression endereco(QStringLiteral("(?:https?://|www\\.)[^\\s|\"<>]+"),
                                             QRegularExpression::CaseInsensitiveOption);
    // A run that is already a link is kept whole and never scanned.
    if (!trecho.endereco.isEmpty()) return {trecho};
    std::vector<TrechoLog> partes;
    qsizetype inicio = 0;
    for (auto it = endereco.globalMatch(trecho.texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Text before each address becomes a plain run in the same colour.
        if (m.capturedStart() > inicio)
            partes.push_back(
                {trecho.texto.mid(inicio, m.capturedStart() - inicio), trecho.cor, {}});
        QString alvo = m.captured();
        if (alvo.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
            alvo.prepend(QLatin1String("http://"));
        partes.push_back({m.captured(), trecho.cor, alvo});
        inicio = m.capturedEnd();
    }
    // When nothing matched, the run comes back unchanged.
    if (inicio == 0) return {trecho};
    if (inicio < trecho.texto.size()) partes.push_back({trecho.texto.mid(inicio), trecho.cor, {}});
    return partes;
}

}  // namespace

// --- stream pane ---

TPainelLogStream::TPainelLogStream() : saida_(&std::cerr) {}

// Colours and links are ignored; each call writes one plain line and flushes it.
void TPainelLogStream::Escreve(const std::vector<TrechoLog>&, const QString& simples) {
    *saida_ << simples.toStdString() << '\n' << std::flush;
}

// --- rich-text pane ---

TPainelLogRichText::TPainelLogRichText(QWidget* parent)
    : QTextBrowser(parent),
      abridor_([](const QUrl& url) { QDesktopServices::openUrl(url); }),
      corPadrao_(palette().color(QPalette::Text)) {
    QFont fonte(QStringLiteral("Courier New"));
    fonte.setStyleHint(QFont::TypeWriter);  // a monospaced stand-in where it is missing
    fonte.setBold(true);
    fonte.setPointSize(11);
    setFont(fonte);
    setReadOnly(true);
    setOpenLinks(false);  // a click opens the address outside; the pane never navigates
    setLineWrapMode(QTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PreparaDocumento();
    // Clicks go to abridor_, which opens the address with the desktop services; an empty abridor_
    // ignores the click.
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (abridor_) abridor_(url);
    });
}

void TPainelLogRichText::PreparaDocumento() {
    // A log only grows: an undo history would keep every dropped line alive.
    document()->setUndoRedoEnabled(false);
}

QUrl TPainelLogRichText::UrlDoEndereco(const QString& endereco) {
    if (endereco.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        endereco.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return QUrl(endereco);
    // Anything without an http or https scheme is treated as a local path, so a file name written
    // with Link opens as a file.
    return QUrl::fromLocalFile(endereco);
}

void TPainelLogRichText::Escreve(const std::vector<TrechoLog>& trechos, const QString&) {
    QTextCursor cursor(document());
    // New text always goes at the end, wherever the user's cursor or selection is in the pane.
    cursor.movePosition(QTextCursor::End);
    // A new block starts only after the first line, so the document never begins with an empty
    // block; temLinha_ tells an empty document apart from one holding a single empty line.
    if (temLinha_) cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    temLinha_ = true;
    std::vector<TrechoLog> runs;
    for (const auto& t : trechos)
        for (TrechoLog& parte : ComEnderecos(t))
            runs.push_back(std::move(parte));
    for (const auto& t : runs) {
        QTextCharFormat formato;
        // A run with an invalid colour uses the pane's default colour.
        formato.setForeground(t.cor.isValid() ? t.cor : corPadrao_);
        if (!t.endereco.isEmpty()) {
            formato.setAnchor(true);
            formato.setAnchorHref(UrlDoEndereco(t.endereco).toString());
            formato.setFontUnderline(true);
        }
        // Line breaks inside a text stay inside its line, so one line stays one block.
        QString texto = t.texto;
        // CRLF is replaced first so that it becomes one separator, not two.
        texto.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
        texto.replace(QLatin1Char('\n'), QChar::LineSeparator);
        texto.replace(QLatin1Char('\r'), QChar::LineSeparator);
        cursor.insertText(texto, formato);
    }
    // Scrolls to the bottom after every line so the newest line stays in view.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    QCoreApplication::processEvents();  // long runs write from the UI thread: let it repaint
}

int TPainelLogRichText::Linhas() const {
    // An empty document still has one block, so the count stays 0 until the first line is written.
    return temLinha_ ? document()->blockCount() : 0;
}

void TPainelLogRichText::MantemUltimas(int maximo) {
    const int linhas = Linhas();
    if (linhas <= maximo) return;
    if (maximo <= 0) {
        Limpa();
        return;
    }
    // With 105 lines and maximo 100, block 5 is the first kept, and blocks 0 to 4 go in a single
    // removal that runs up to its start.
    const QTextBlock primeiroMantido = document()->findBlockByNumber(linhas - maximo);
    QTextCursor cursor(document());
    cursor.setPosition(0);
    cursor.setPosition(primeiroMantido.position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void TPainelLogRichText::Limpa() {
    clear();
    PreparaDocumento();
    // Reset so that the next line opens the document without a leading break.
    temLinha_ = false;
}

void TPainelLogRichText::DefineCorPadrao(const QColor& cor) {
    corPadrao_ = cor;
    QPalette p = palette();
    // The widget's text colour follows the same colour as corPadrao_.
    p.setColor(QPalette::Text, cor);
    setPalette(p);
}

void TPainelLogRichText::DefineTamanhoFonte(int pontos) {
    // Sizes of zero or less are ignored and the current font is kept.
    if (pontos <= 0) return;
    QFont fonte = font();
    fonte.setPointSize(pontos);
    setFont(fonte);
}

// --- TTexto ---

const QColor TTexto::kCorAtencao(255, 128, 64);
const QColor TTexto::kCorErro(255, 0, 0);
const QColor TTexto::kCorOk(0, 128, 0);

TTexto::TTexto(IPainelLog& painel, QStringList& ltLog, int maxLargura, int maxAltura,
               const QColor& corPadrao)
    : painel_(painel),
      ltLog_(ltLog),
      maxLargura_(maxLargura),
      maxAltura_(maxAltura),
      corPadrao_(corPadrao) {}

void TTexto::Corta() {
    // A negative height counts as 0, which empties both the list and the pane. With 100, the list
    // holds 100 lines before the new one, so it peaks at 101.
    const int manter = std::max(maxAltura_, 0);
    if (ltLog_.size() > manter) ltLog_.remove(0, ltLog_.size() - manter);
    painel_.MantemUltimas(manter);
}

void TTexto::Grava(const std::vector<TrechoLog>& trechos) {
    const QString simples = Concatena(trechos);
    ltLog_.append(simples);
    painel_.Escreve(trechos, simples);
}

void TTexto::Simples(const QString& v) {
    Corta();
    // With width 80 and a 10-character v, the line is "|", v, 69 spaces and "|", 81 characters in
    // all.
    Grava({{QLatin1Char('|') + v + Fecho(maxLargura_ - v.size()), corPadrao_, {}}});
}

void TTexto::Centralizado(const QString& v) {
    Grava({{QLatin1Char('|') + FormataCampo(v, maxLargura_ - 1, QStringLiteral("C")) +
                QLatin1Char('|'),
            corPadrao_,
            {}}});
}

void TTexto::Sublinhado(const QString& v) {
    Simples(v);
    // One dash per character of v, so the underline sits exactly under the text of the line above.
    Grava({{QLatin1Char('|') + QString(v.size(), QLatin1Char('-')) + Fecho(maxLargura_ - v.size()),
            corPadrao_,
            {}}});
}

void TTexto::Atencao(const QString& v) {
    // The labels are padded so that the Atenção, Erro and Ok messages all begin at the same
    // column.
    Colorido({QStringLiteral("Atenção: ") + v}, {kCorAtencao});
}

void TTexto::Erro(const QString& v) {
    Colorido({QStringLiteral("Erro   : ") + v}, {kCorErro});
}

void TTexto::Ok(const QString& v) {
    Colorido({QStringLiteral("Ok     : ") + v + QStringLiteral(" com sucesso")}, {kCorOk});
}

void TTexto::Link(const QString& v) {
    Corta();
    // Three runs, so only v becomes a link; the bars around it are plain text in the default
    // colour.
    Grava({{QStringLiteral("|"), corPadrao_, {}},
           {v, corPadrao_, v},
           {Fecho(maxLargura_ - v.size()), corPadrao_, {}}});
}

void TTexto::Colorido(const QStringList& textos, const QList<QColor>& cores) {
    Corta();
    std::vector<TrechoLog> trechos{{QStringLiteral("|"), corPadrao_, {}}};
    qsizetype escrito = 1;
    for (qsizetype i = 0; i < textos.size(); ++i) {
        // A text without a colour, or with an invalid one, uses the default colour.
        const QColor cor = i < cores.size() && cores[i].isValid() ? cores[i] : corPadrao_;
        trechos.push_back({textos[i] + QLatin1Char(' '), cor, {}});
        // Each text is followed by one space, which is counted in the width.
        escrito += textos[i].size() + 1;
    }
    // With width 80 and one 12-character text, escrito is 14 and Fecho(67) closes the line at 81
    // characters, the same as Simples.
    trechos.push_back({Fecho(maxLargura_ + 1 - escrito), corPadrao_, {}});
    Grava(trechos);
}

// --- TLog ---

const QColor TLog::kCorPadraoInicial(0, 128, 192);

TLog::TLog(IPainelLog& painel)
    : painel_(painel),
      texto_(std::make_unique<TTexto>(painel, ltLog_, 80, 100, kCorPadraoInicial)) {
    // The pane gets the starting colour and font size at once, before any line is written.
    painel_.DefineCorPadrao(kCorPadraoInicial);
    painel_.DefineTamanhoFonte(fontSize_);
}

void TLog::SetCorPadrao(const QColor& cor) {
    texto_->SetCorPadrao(cor);
    painel_.DefineCorPadrao(cor);
}

void TLog::SetFontSize(int pontos) {
    fontSize_ = pontos;
    painel_.DefineTamanhoFonte(pontos);
}

void TLog::Grava(const std::vector<TrechoLog>& trechos, const QString& simples) {
    ltLog_.append(simples);
    painel_.Escreve(trechos, simples);
}

void TLog::Clear() {
    ltLog_.clear();
    painel_.Limpa();
}

void TLog::Linha() {
    // At width 80 there are 79 dashes. The pane shows the line with "+" corners, while the saved
    // text closes it with "|".
    const QString tracos(std::max(MaxLargura() - 1, 0), QLatin1Char('-'));
    Grava({{QLatin1Char('+') + tracos + QLatin1Char('+'), CorPadrao(), {}}},
          QLatin1Char('|') + tracos + QLatin1Char('|'));
}

void TLog::Espaco() {
    const QString linha = QLatin1Char('|') + Fecho(MaxLargura());
    Grava({{linha, CorPadrao(), {}}}, linha);
}

void TLog::Branco() {
    // An empty run list: the pane gets an empty line and the list an empty string.
    Grava({}, QString());
}

void TLog::Cabecalho(const QString& texto, bool msgAguarde) {
    Branco();
    Linha();
    const auto centrada = [this](const QString& v) {
        const QString linha = QLatin1Char('|') +
                              FormataCampo(v, MaxLargura() - 1, QStringLiteral("C")) +
                              QLatin1Char('|');
        Grava({{linha, CorPadrao(), {}}}, linha);
    };
    centrada(texto);
    if (msgAguarde) centrada(QStringLiteral("Aguarde essa operação pode levar alguns minutos"));
    Linha();
}

void TLog::NumeroRegistros(int n) {
    const QString linha = QStringLiteral("Número de registros: ") + QString::number(n);
    Grava({{linha, CorPadrao(), {}}}, linha);
}

void TLog::Rodape(int numeroRegistros, const QTime& tempo) {
    const QString texto = QStringLiteral("|Número de registros: ") +
                          FormataCampo(QString::number(numeroRegistros), 4, QStringLiteral("N")) +
                          QStringLiteral(" - Tempo gasto: ") +
                          tempo.toString(QStringLiteral("hh:mm:ss"));
    // Padded to MaxLargura()+1 characters like the other boxed lines; a longer text just gets "|"
    // appended.
    const QString linha = texto + Fecho(MaxLargura() + 1 - texto.size());
    Grava({{linha, CorPadrao(), {}}}, linha);
    Linha();
    Branco();
}

QString TLog::Salvar() {
    // The base folder is the application's folder unless a base was set, and a set base gets a
    // trailing separator.
    const QString base =
        diretorioBase_.isEmpty() ? DiretorioAplicacao() : ComSeparadorFinal(diretorioBase_);
    const QString pasta = base + QStringLiteral("Logs");
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(pasta)) {
        TMensagens::MSG_Erro(
            QStringLiteral("Não foi possível criar a pasta de logs \"%1\"").arg(pasta));
        return QString();
    }
    QByteArray dados;
    for (const QString& linha : ltLog_)
        dados += linha.toUtf8() + "\r\n";
    // Written beside and renamed into place, so a failed save leaves no half-written log. Two
    // saves in the same second (two stations sharing the folder) must not replace each other:
    // the later one takes "-2", "-3"...
    const QString inicio = pasta + QDir::separator() +
                           QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss"));
    QString arquivo = inicio + QStringLiteral(".txt");
    QString erro;
    for (int n = 2; !GravaArquivoInteiro(arquivo, dados, &erro, true); ++n) {
        // A failed write while the file exists means the name is taken, so the next suffix is
        // tried. A failure with no such file, or after "-99", shows the last error and gives "".
        if (!QFileInfo::exists(arquivo) || n > 99) {
            TMensagens::MSG_Erro(
                QStringLiteral("Não foi possível gravar o log no arquivo \"%1\"\r\n%2")
                    .arg(arquivo, erro));
            return QString();
        }
        arquivo = inicio + QStringLiteral("-%1.txt").arg(n);
    }
    // The path of the file actually written, suffix included.
    return arquivo;
}

}  // namespace lumo
