/*
 * Tests TLog, the framed text log, through two panes. TPainelLogStream writes each line to an
 * ostream; TPainelLogRichText is a read-only text widget with colours and clickable links. Every
 * line the log writes is kept in LtLog() and also sent to the pane, and both keep only the newest
 * 101 lines. Salvar writes the list under <base>/Logs, with a file name taken from the current
 * second. TLogDadosAplicacao sends the data layer's errors into a log and its warnings to the
 * message presenter.
 */
#include "app/utilitarios/log.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>

#include <functional>
#include <sstream>

#include "app/aplicacao_qt.h"
#include "app/apresentadores.h"
#include "app/utilitarios/log_dados_aplicacao.h"

// Readable failures: gtest finds this through the argument's (global) namespace.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace lumo {
namespace {

QString Espacos(int n) {
    return QString(n, QLatin1Char(' '));
}

// `inicio` closed by "|" at column 81, the frame of the default width 80.
QString Moldura(const QString& inicio) {
    return inicio + Espacos(80 - static_cast<int>(inicio.size())) + QLatin1Char('|');
}

// The full-width rule: '|', 79 dashes and '|', 81 characters, the same length as a Moldura line.
const QString kLinha = QLatin1Char('|') + QString(79, QLatin1Char('-')) + QLatin1Char('|');

// One row of the table below: a description for SCOPED_TRACE, the calls made on a new log, and the
// list lines they must produce.
struct CasoLinhas {
    const char* descricao;
    std::function<void(TLog&)> escreve;
    QStringList esperado;
};

// Every case writes to a new log and a new stream pane, so the list and the stream must hold
// exactly that case's lines. The stream gets them joined by \n, with a final \n.
TEST(TLog, WritesEachLineShapeToTheListAndTheStreamPane) {
    // Longer than the 80 columns; its case expects the text kept whole, with no padding.
    const QString longo(100, QLatin1Char('x'));
    // Centred lines split the free space evenly. "abc" gets 38 + 3 + 38 = 79 inside the frame,
    // "Remessa" gets 36 + 7 + 36, and the wait notice 16 + 47 + 16. An underline has as many
    // dashes as the text has characters. Branco and NumeroRegistros are unframed, while Espaco is
    // a framed blank line.
    const CasoLinhas casos[] = {
        {"simples",
         [](TLog& l) { l.Texto().Simples(QStringLiteral("abc")); },
         {QStringLiteral("|abc") + Espacos(76) + QStringLiteral("|")}},
        {"simples longo demais",
         [&](TLog& l) { l.Texto().Simples(longo); },
         {QLatin1Char('|') + longo + QLatin1Char('|')}},
        {"centralizado",
         [](TLog& l) { l.Texto().Centralizado(QStringLiteral("abc")); },
         {QLatin1Char('|') + Espacos(38) + QStringLiteral("abc") + Espacos(38) + QLatin1Char('|')}},
        {"sublinhado",
         [](TLog& l) { l.Texto().Sublinhado(QStringLiteral("Título")); },
         {Moldura(QStringLiteral("|Título")), Moldura(QStringLiteral("|------"))}},
        {"linha", [](TLog& l) { l.Linha(); }, {kLinha}},
        {"espaço", [](TLog& l) { l.Espaco(); }, {Moldura(QStringLiteral("|"))}},
        {"branco", [](TLog& l) { l.Branco(); }, {QString()}},
        {"cabeçalho",
         [](TLog& l) { l.Cabecalho(QStringLiteral("Remessa"), false); },
         {QString(), kLinha,
          QLatin1Char('|') + Espacos(36) + QStringLiteral("Remessa") + Espacos(36) +
              QLatin1Char('|'),
          kLinha}},
        {"cabeçalho com aguarde",
         [](TLog& l) { l.Cabecalho(QStringLiteral("Remessa"), true); },
         {QString(), kLinha,
          QLatin1Char('|') + Espacos(36) + QStringLiteral("Remessa") + Espacos(36) +
              QLatin1Char('|'),
          QLatin1Char('|') + Espacos(16) +
              QStringLiteral("Aguarde essa operação pode levar alguns minutos") + Espacos(16) +
              QLatin1Char('|'),
          kLinha}},
        {"número de registros",
         [](TLog& l) { l.NumeroRegistros(12); },
         {QStringLiteral("Número de registros: 12")}},
        {"rodapé",
         [](TLog& l) { l.Rodape(7, QTime(0, 1, 5)); },
         {QStringLiteral("|Número de registros: 0007 - Tempo gasto: 00:01:05") + Espacos(30) +
              QLatin1Char('|'),
          kLinha, QString()}},
        {"ok",
         [](TLog& l) { l.Texto().Ok(QStringLiteral("Remessa gerada")); },
         {Moldura(QStringLiteral("|Ok     : Remessa gerada com sucesso "))}},
        {"erro",
         [](TLog& l) { l.Texto().Erro(QStringLiteral("falhou")); },
         {Moldura(QStringLiteral("|Erro   : falhou "))}},
        {"atenção",
         [](TLog& l) { l.Texto().Atencao(QStringLiteral("confira")); },
         {Moldura(QStringLiteral("|Atenção: confira "))}},
        {"colorido",
         [](TLog& l) {
             // The colours do not show in the plain line: the parts are joined by single spaces
             // and followed by one more.
             l.Texto().Colorido({QStringLiteral("A"), QStringLiteral("BB")}, {Qt::red});
         },
         {Moldura(QStringLiteral("|A BB "))}},
        {"link",
         [](TLog& l) { l.Texto().Link(QStringLiteral("/srv/Remessa/341/1234")); },
         {Moldura(QStringLiteral("|/srv/Remessa/341/1234"))}},
        {"largura 20 vale para Texto e Linha",
         [](TLog& l) {
             // The width set here applies to both Texto and Linha. "|ab" plus 17 spaces plus '|'
             // is 21 characters, and so is the rule of 19 dashes.
             l.SetMaxLargura(20);
             l.Texto().Simples(QStringLiteral("ab"));
             l.Linha();
         },
         {QStringLiteral("|ab") + Espacos(17) + QLatin1Char('|'),
          QLatin1Char('|') + QString(19, QLatin1Char('-')) + QLatin1Char('|')}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descricao);
        std::ostringstream saida;
        TPainelLogStream painel(saida);
        TLog log(painel);
        c.escreve(log);
        EXPECT_EQ(log.LtLog(), c.esperado);
        EXPECT_EQ(QString::fromStdString(saida.str()), c.esperado.join(QLatin1Char('\n')) + '\n');
    }
}

// The footer text is 50 characters, so 30 spaces put the closing '|' at index 80.
TEST(TLog, RodapeClosesTheFrameAtColumn81) {
    std::ostringstream saida;
    TPainelLogStream painel(saida);
    TLog log(painel);
    log.Rodape(7, QTime(0, 1, 5));
    const QString linha = log.LtLog().first();
    ASSERT_EQ(linha.size(), 81);
    EXPECT_EQ(linha.at(80), QLatin1Char('|'));
    EXPECT_TRUE(
        linha.startsWith(QStringLiteral("|Número de registros: 0007 - Tempo gasto: 00:01:05 ")));
}

TEST(TLog, KeepsTheNewest101LinesAfter150Errors) {
    std::ostringstream saida;
    TPainelLogStream painel(saida);
    TLog log(painel);
    for (int i = 0; i < 150; ++i)
        log.Texto().Erro(QStringLiteral("linha %1").arg(i));
    ASSERT_EQ(log.LtLog().size(), 101);
    EXPECT_TRUE(log.LtLog().first().startsWith(QStringLiteral("|Erro   : linha 49 ")));
    EXPECT_TRUE(log.LtLog().last().startsWith(QStringLiteral("|Erro   : linha 149 ")));
}

// Salvar names the file after the current second. antes is moved back one second and then down to
// a whole second, because the name drops milliseconds. Each list item is written as UTF-8 followed
// by CRLF, so the blank line adds the second \r\n.
TEST(TLog, SalvarWritesTheListAsUtf8WithCrLfUnderLogs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::ostringstream saida;
    TPainelLogStream painel(saida);
    TLog log(painel);
    log.SetDiretorioBase(dir.path());
    log.Texto().Simples(QStringLiteral("Ação"));
    log.Branco();

    const QDateTime antes = QDateTime::currentDateTime().addMSecs(-1000);
    const QString arquivo = log.Salvar();
    const QDateTime depois = QDateTime::currentDateTime();

    // Either separator is accepted around Logs, and the name must be exactly 14 digits.
    const QRegularExpression padrao(QStringLiteral("[/\\\\]Logs[/\\\\](\\d{14})\\.txt$"));
    const auto casa = padrao.match(arquivo);
    ASSERT_TRUE(casa.hasMatch()) << arquivo.toStdString();
    EXPECT_TRUE(arquivo.startsWith(dir.path()));
    const QDateTime quando =
        QDateTime::fromString(casa.captured(1), QStringLiteral("ddMMyyyyhhmmss"));
    EXPECT_GE(quando, antes.addMSecs(-antes.time().msec()));
    EXPECT_LE(quando, depois);

    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(),
              (Moldura(QStringLiteral("|Ação")) + QStringLiteral("\r\n\r\n")).toUtf8());
}

// Another station saving in the same second into a shared folder: neither log replaces the
// other.
TEST(TLog, SalvarNeverReplacesALogOfTheSameSecond) {
    // Files for now, now+1 s and now+2 s are made first. The save then lands on a taken name even
    // if the clock ticks during the test. The saved name must carry the -2 suffix, and the other
    // files must keep their content.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Logs")));
    const QDateTime agora = QDateTime::currentDateTime();
    QStringList outros;
    for (int s = 0; s < 3; ++s) {
        outros << dir.filePath(QStringLiteral("Logs/") +
                               agora.addSecs(s).toString(QStringLiteral("ddMMyyyyhhmmss")) +
                               QStringLiteral(".txt"));
        QFile f(outros.last());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("outra estacao");
    }
    std::ostringstream saida;
    TPainelLogStream painel(saida);
    TLog log(painel);
    log.SetDiretorioBase(dir.path());
    log.Texto().Simples(QStringLiteral("Remessa"));
    const QString arquivo = log.Salvar();
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_FALSE(outros.contains(arquivo)) << arquivo.toStdString();
    EXPECT_TRUE(arquivo.endsWith(QStringLiteral("-2.txt"))) << arquivo.toStdString();
    for (const QString& o : outros) {
        QFile f(o);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "outra estacao");
    }
}

// "comum" is a plain file, so no folder can be made under comum/sub. Salvar then returns an empty
// string, shows one error naming the folder, and leaves the list as it was.
TEST(TLog, SalvarReportsAFolderThatCannotBeCreatedAndReturnsEmpty) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile arquivoComum(dir.filePath(QStringLiteral("comum")));
    ASSERT_TRUE(arquivoComum.open(QIODevice::WriteOnly));
    arquivoComum.close();

    std::ostringstream saida;
    TPainelLogStream painel(saida);
    TLog log(painel);
    log.SetDiretorioBase(dir.filePath(QStringLiteral("comum/sub")));
    log.Texto().Ok(QStringLiteral("Remessa gerada"));
    const QStringList antes = log.LtLog();

    // The scripted presenter must be in place before Salvar, because the error goes through it
    // rather than into the log.
    ApresentadorRoteiro roteiro;
    TrocaApresentador troca(roteiro);
    EXPECT_EQ(log.Salvar(), QString());
    ASSERT_EQ(roteiro.Chamadas().size(), 1u);
    EXPECT_EQ(roteiro.Chamadas()[0].tipo, MsErro);
    EXPECT_TRUE(roteiro.Chamadas()[0].texto.startsWith(
        QStringLiteral("Não foi possível criar a pasta de logs")));
    EXPECT_TRUE(roteiro.Chamadas()[0].texto.contains(dir.filePath(QStringLiteral("comum/sub"))));
    EXPECT_EQ(log.LtLog(), antes);
}

// The colour and anchor of the run of block `linha` that holds `trecho`.
QTextFragment Fragmento(const QTextDocument& doc, int linha, const QString& trecho) {
    // Returns the first fragment of the block whose text contains trecho, or a default fragment
    // when there is none.
    const QTextBlock bloco = doc.findBlockByNumber(linha);
    for (auto it = bloco.begin(); !it.atEnd(); ++it)
        if (it.fragment().text().contains(trecho)) return it.fragment();
    return {};
}

// In the rich pane each list line is one block. Its colour comes from the kind of line, and links
// become anchors.
TEST(TPainelLogRichText, ShowsColouredLinesAndClickableLinks) {
    TPainelLogRichText painel;
    QList<QUrl> abertos;
    // Clicks are sent to this opener, so the test sees the URL without anything being opened.
    painel.DefineAbridor([&](const QUrl& url) { abertos << url; });
    TLog log(painel);
    log.Texto().Simples(QStringLiteral("Início"));
    log.Texto().Erro(QStringLiteral("falhou"));
    log.Texto().Link(QStringLiteral("/srv/Remessa/341"));
    log.Linha();

    EXPECT_TRUE(painel.isReadOnly());
    EXPECT_EQ(painel.font().family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(painel.font().bold());
    EXPECT_EQ(painel.font().pointSize(), 11);
    EXPECT_EQ(painel.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(painel.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // Four lines make four blocks. The last is the Linha rule, which the pane draws with '+'
    // corners, while the list holds '|' corners.
    ASSERT_EQ(painel.Linhas(), 4);
    const QTextDocument& doc = *painel.document();
    EXPECT_EQ(doc.findBlockByNumber(0).text(), Moldura(QStringLiteral("|Início")));
    EXPECT_EQ(Fragmento(doc, 0, QStringLiteral("Início")).charFormat().foreground().color(),
              TLog::kCorPadraoInicial);
    EXPECT_EQ(
        Fragmento(doc, 1, QStringLiteral("Erro   : falhou")).charFormat().foreground().color(),
        QColor(255, 0, 0));

    const QTextCharFormat link = Fragmento(doc, 2, QStringLiteral("/srv/Remessa/341")).charFormat();
    ASSERT_TRUE(link.isAnchor());
    // A local path becomes a file URL as the anchor target.
    EXPECT_EQ(QUrl(link.anchorHref()), QUrl::fromLocalFile(QStringLiteral("/srv/Remessa/341")));
    EXPECT_EQ(doc.findBlockByNumber(3).text(),
              QLatin1Char('+') + QString(79, QLatin1Char('-')) + QLatin1Char('+'));

    // Emitting anchorClicked directly calls the opener once with that URL.
    emit painel.anchorClicked(QUrl(link.anchorHref()));
    EXPECT_EQ(abertos, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/srv/Remessa/341"))});
    // An address that is already a URL passes through unchanged.
    EXPECT_EQ(TPainelLogRichText::UrlDoEndereco(QStringLiteral("https://www.exemplo.com.br/a")),
              QUrl(QStringLiteral("https://www.exemplo.com.br/a")));

    // Web addresses inside ordinary lines are links too; the list keeps the plain text.
    log.Texto().Simples(QStringLiteral("Manual em https://exemplo.com.br/ajuda ou www.lumo.com"));
    const QTextCharFormat web =
        Fragmento(doc, 4, QStringLiteral("https://exemplo.com.br/ajuda")).charFormat();
    ASSERT_TRUE(web.isAnchor());
    EXPECT_EQ(web.anchorHref(), QStringLiteral("https://exemplo.com.br/ajuda"));
    EXPECT_EQ(Fragmento(doc, 4, QStringLiteral("www.lumo.com")).charFormat().anchorHref(),
              QStringLiteral("http://www.lumo.com"));
    EXPECT_FALSE(Fragmento(doc, 4, QStringLiteral(" ou ")).charFormat().isAnchor());
    EXPECT_EQ(doc.findBlockByNumber(4).text(), log.LtLog()[4]);

    // A text with a line break stays one line of the pane, as it is one item of the list.
    log.Texto().Ok(QStringLiteral("Uma cópia do arquivo foi salva em\r\n/srv/PDFs/1.pdf"));
    // The text with CRLF is one item and one block, so both counts go from 5 to 6.
    EXPECT_EQ(painel.Linhas(), 6);
    EXPECT_EQ(log.LtLog().size(), 6);

    // The new size applies to the pane at once, and the new default colour to lines written
    // afterwards.
    log.SetFontSize(14);
    log.SetCorPadrao(QColor(10, 20, 30));
    log.Texto().Simples(QStringLiteral("depois"));
    EXPECT_EQ(painel.font().pointSize(), 14);
    EXPECT_EQ(Fragmento(doc, 6, QStringLiteral("depois")).charFormat().foreground().color(),
              QColor(10, 20, 30));

    // Clear empties both the list and the pane.
    log.Clear();
    EXPECT_EQ(painel.Linhas(), 0);
    EXPECT_TRUE(log.LtLog().isEmpty());
}

// With 151 lines and a limit of 101, "primeira" and errors 0 to 48 are dropped. The block that is
// now first is still red, so trimming keeps the formatting of the remaining lines.
TEST(TPainelLogRichText, KeepsAtMost101BlocksAndTheirColours) {
    TPainelLogRichText painel;
    TLog log(painel);
    log.Texto().Simples(QStringLiteral("primeira"));
    for (int i = 0; i < 150; ++i)
        log.Texto().Erro(QStringLiteral("linha %1").arg(i));
    ASSERT_EQ(painel.Linhas(), 101);
    EXPECT_EQ(painel.document()->blockCount(), 101);
    EXPECT_TRUE(
        painel.document()->firstBlock().text().startsWith(QStringLiteral("|Erro   : linha 49 ")));
    EXPECT_EQ(Fragmento(*painel.document(), 0, QStringLiteral("linha 49"))
                  .charFormat()
                  .foreground()
                  .color(),
              QColor(255, 0, 0));
    EXPECT_EQ(log.LtLog().size(), 101);
}

// The bridge is installed as the default data log. Erro becomes a log line, while Atencao goes
// only to the presenter, as MsAtencao.
TEST(TLogDadosAplicacao, ErrosDosDadosVaoAoLogEAvisosAoDialogo) {
    std::ostringstream saida;
    TPainelLogStream painel(saida);
    TLog log(painel);
    TLogDadosAplicacao ponte(log);
    DefineLogDadosPadrao(&ponte);
    ApresentadorRoteiro roteiro;
    TrocaApresentador troca(roteiro);
    LogDadosPadrao().Erro(QStringLiteral("Falha ao gravar DUPLIC"));
    LogDadosPadrao().Atencao(QStringLiteral("Fim dos códigos disponíveis!"));
    // Unset before any ASSERT can return, so the default never points at the local bridge once the
    // test ends.
    DefineLogDadosPadrao(nullptr);
    ASSERT_EQ(log.LtLog().size(), 1);
    EXPECT_TRUE(log.LtLog()[0].startsWith(QStringLiteral("|Erro   : Falha ao gravar DUPLIC")));
    ASSERT_EQ(roteiro.Chamadas().size(), 1u);
    EXPECT_EQ(roteiro.Chamadas()[0].tipo, MsAtencao);
    EXPECT_EQ(roteiro.Chamadas()[0].texto, QStringLiteral("Fim dos códigos disponíveis!"));
}

}  // namespace
}  // namespace lumo
