/*
 * Checks the e-mail batch logic of TEnviaEmails in two ways. Pure helpers are called directly: the
 * subject counter, the message text, the HTML body with its attachment list, and the grouping of
 * entries into messages. The fixture runs whole batches against a live local SMTP test server that
 * refuses any address containing "recusado". Each fixture test must call Configura before
 * EnviaEmails, so that the settings file and its password exist in the temporary directory that
 * SetUp gives the sender as its application directory. Error boxes and per-message results are
 * caught through the sender's callbacks, and the log is written to an in-memory stream.
 */
#include "issuing/email/envia_email.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <sstream>

#include "app/utilitarios/log.h"
#include "issuing/email/cofre_senha.h"
#include "issuing/email/lb_mail.h"
#include "tests/issuing/email/conf_servidor.h"

namespace lumo {
namespace {

using teste::ServidorSmtp;

std::string S(const QString& s) {
    return s.toStdString();
}

// A subject of the form "Aviso - <digits>" is read as a counter and comes back incremented, with
// the rest of the text dropped: "00041Boleto..." gives 42, and spaces around the digits are
// tolerated. If no number follows, the counter restarts at 1. Any other subject comes back
// unchanged.
TEST(EnviaEmails, AssuntoComContador) {
    struct Caso {
        const char* assunto;
        const char* esperado;
    } casos[] = {
        {"Boleto(s) referente(s) ao documento DUP 123-1",
         "Boleto(s) referente(s) ao documento DUP 123-1"},
        {"Aviso - 00041Boleto(s) referente(s) ao documento NF 1", "Aviso - 42"},
        {"Aviso -  0041 ", "Aviso - 42"},
        {"Aviso - abcdeBoleto", "Aviso - 1"},
        {"CobrançaBoleto(s) referente(s) ao documento DUP 123-1",
         "CobrançaBoleto(s) referente(s) ao documento DUP 123-1"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(S(TEnviaEmails::ContaAssunto(QString::fromUtf8(c.assunto))), c.esperado);
}

// The third argument picks the layout. "0001" puts the introduction line and a blank line before
// the body file. "0358" puts the body file first, then a break and the introduction. The document
// name is HTML-escaped, so "<1>" comes out as "&lt;1&gt;".
TEST(EnviaEmails, TextoDaMensagemECorpoHtml) {
    const QString corpoArquivo =
        QStringLiteral("Prezado cliente,<br />\r\nSegue boleto.<br />\r\n");
    EXPECT_EQ(TEnviaEmails::TextoMensagem(QStringLiteral("NF 4567"), corpoArquivo, "0001"),
              QStringLiteral("Envio de Boleto(s) referente(s) ao documento NF 4567<br />\r\n"
                             "<br />\r\n") +
                  corpoArquivo);
    EXPECT_EQ(TEnviaEmails::TextoMensagem(QStringLiteral("NF 4567"), corpoArquivo, "0358"),
              corpoArquivo + QStringLiteral("<br />\r\nEnvio de Boleto(s) referente(s) ao "
                                            "documento NF 4567<br />\r\n"));
    EXPECT_EQ(
        TEnviaEmails::TextoMensagem(QStringLiteral("NF <1>"), {}, "0358"),
        QStringLiteral("Envio de Boleto(s) referente(s) ao documento NF &lt;1&gt;<br />\r\n"));

    // A logo and two slips: the image line, then one closing line per attachment.
    QList<TEnviaEmails::Anexo> anexos;
    // Entries are split on ";" and a trailing empty entry is ignored. Each entry adds one closing
    // line, preceded by an img line when it is a picture. Here that makes 2 header lines, 1 img
    // line for marca.png and 3 closing lines, which is 6 in all.
    const QStringList corpo = TEnviaEmails::CorpoHtml(
        QStringLiteral("MSG"), QStringLiteral("/img/marca.png;/pdf/1_A B.pdf;/pdf/2_C'D.pdf;"),
        &anexos);
    ASSERT_EQ(corpo.size(), 6);
    EXPECT_EQ(corpo[0], QStringLiteral("<html><head><meta http-equiv=\"content-type\" "
                                       "content=\"text/html; charset=UTF-8\">MSG</head>"));
    EXPECT_EQ(corpo[1], QStringLiteral("<body text=\"#000000\" bgcolor=\"#FFFFFF\">"));
    EXPECT_EQ(corpo[2], QStringLiteral("<p><img src='cid:marca'></p>"));
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(corpo[i], QStringLiteral("</body></html>"));
    ASSERT_EQ(anexos.size(), 3);
    // A picture's description is its base name without the extension. A file keeps its full name,
    // and a quote in it is not doubled.
    EXPECT_TRUE(anexos[0].figura);
    EXPECT_EQ(anexos[0].descricao, QStringLiteral("marca"));
    EXPECT_EQ(anexos[2].descricao, QStringLiteral("2_C'D.pdf"));
    // Only lower-case extensions make a picture; a quote in the name is doubled.
    const QStringList outro =
        TEnviaEmails::CorpoHtml({}, QStringLiteral("/img/MARCA.PNG;/img/o'k.gif"));
    // 2 header lines, a closing line for MARCA.PNG (not treated as a picture), then the img line
    // and the closing line for o'k.gif, which is 5. The attachment list is optional here.
    ASSERT_EQ(outro.size(), 5);
    EXPECT_EQ(outro[2], QStringLiteral("</body></html>"));
    EXPECT_EQ(outro[3], QStringLiteral("<p><img src='cid:o''k'></p>"));
}

// Entries that share a document and an address become one message with their files sorted.
// Messages are ordered by document with case ignored, then by address.
TEST(EnviaEmails, AgrupaPorDocumentoEEndereco) {
    const TListaEnvioEmail lista{
        {"NF 4567", "LOJA B", "b@x.com", "/p/2.pdf"},  {"NF 4567", "LOJA B", "b@x.com", "/p/1.pdf"},
        {"nf 100", "LOJA A", "a@x.com", "/p/3.pdf"},   {"NF 4568", "LOJA B", "b@x.com", "/p/4.pdf"},
        {"NF 4567", "LOJA|C*", "c@x.com", "/p/5.pdf"},
    };
    const QList<TMensagemEmail> g = AgrupaEnvioEmail(lista);
    ASSERT_EQ(g.size(), 4);
    EXPECT_EQ(g[0].documento, QStringLiteral("nf 100"));  // case ignored in the order
    EXPECT_EQ(g[1].email, QStringLiteral("b@x.com"));
    EXPECT_EQ(g[1].arquivos, QStringList({"/p/1.pdf", "/p/2.pdf"}));
    EXPECT_EQ(g[2].nome, QStringLiteral("LOJA|C*"));  // a "|" in a name moves nothing
    EXPECT_EQ(g[2].email, QStringLiteral("c@x.com"));
    EXPECT_EQ(g[3].documento, QStringLiteral("NF 4568"));
    // Linha joins the fields with "|" and replaces spaces with "*".
    EXPECT_EQ(lista[0].Linha(), QStringLiteral("NF*4567|LOJA*B|b@x.com|/p/2.pdf"));
}

class EnvioComServidor : public ::testing::Test {
protected:
    void SetUp() override {
        if (!servidor.Erro().isEmpty()) GTEST_FAIL() << S(servidor.Erro());
        log.SetMaxAltura(10000);
        envio.DiretorioAplicacao = dir.path();
        // Every error box is recorded so that tests can count them, and each result is recorded as
        // "<address> ok" or "<address> falhou" in call order.
        envio.MostraErro = [this](const QString& e) { caixas << e; };
        envio.AoEnviar = [this](const TMensagemEmail& m, bool ok, const QString&) {
            resultados << (m.email + (ok ? QStringLiteral(" ok") : QStringLiteral(" falhou")));
        };
        // No pause between retries, so a refused address does not slow the test.
        envio.LbMail1().EsperaEntreTentativasMs = 0;
    }
    void Configura(const QString& subject, const QString& bodyFile) {
        TConfMail c = ConfDoServidor(servidor);
        c.FromName = QStringLiteral("Lumo");
        c.Subject = subject;
        c.BodyFile = bodyFile;
        QString erro;
        // ASSERT inside a helper only leaves the helper, so a failed save still lets the calling
        // test go on.
        ASSERT_TRUE(c.Grava(TConfMail::Caminho(dir.path()), cofre, erro)) << S(erro);
    }
    QString Arquivo(const QString& nome, const QByteArray& dados) {
        const QString caminho = dir.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
        return caminho;
    }
    QString Log() const { return log.LtLog().join(u'\n'); }

    // Members are built in declaration order: cofre needs dir, painel needs saida, log needs
    // painel, and envio needs log and cofre. Reordering them would hand a constructor an object
    // that does not exist yet.
    ServidorSmtp servidor{false, QStringLiteral("recusado")};
    QTemporaryDir dir;
    TCofreSenha cofre{TCofreSenha::Modo::SoArquivo, dir.filePath(QStringLiteral("chave"))};
    std::ostringstream saida;
    TPainelLogStream painel{saida};
    TLog log{painel};
    TEnviaEmails envio{log, cofre};
    QStringList caixas, resultados;
};

// A failure on the second of three messages: one box, three error lines, the third still goes
// out, the count at the end. Subjects and the body file's lines are as configured.
TEST_F(EnvioComServidor, FalhaNoMeioNaoParaARodada) {
    // The subject's trailing space is not kept: the delivered subject is "CobrançaBoleto...".
    Configura(QStringLiteral("Cobrança "),
              Arquivo(QStringLiteral("corpo.txt"), "Prezado cliente,\r\nSegue boleto.\r\n"));
    const QString a = Arquivo(QStringLiteral("1_A.pdf"), "%PDF-a");
    const QString b = Arquivo(QStringLiteral("2_B.pdf"), "%PDF-b");
    const QString c = Arquivo(QStringLiteral("3_C.pdf"), "%PDF-c");
    const int enviados = envio.EnviaEmails({{"DUP 1", "LOJA A", "a@x.com", a},
                                            {"DUP 2", "LOJA B", "recusado@x.com", b},
                                            {"DUP 3", "LOJA C", "c@x.com", c}});
    // The refusal of the second message neither stops the batch nor counts as sent: 3 entries, 1
    // failure, 2 sent.
    EXPECT_EQ(enviados, 2);
    EXPECT_EQ(envio.MailErro, 1);
    EXPECT_EQ(caixas.size(), 1);
    EXPECT_EQ(resultados, QStringList({"a@x.com ok", "recusado@x.com falhou", "c@x.com ok"}));
    const QList<QJsonObject> msgs = servidor.Mensagens();
    ASSERT_EQ(msgs.size(), 2);
    EXPECT_EQ(msgs[1]["subject"].toString(),
              QStringLiteral("CobrançaBoleto(s) referente(s) ao documento DUP 3"));
    const QString corpo = msgs[1]["corpo"].toString();
    EXPECT_NE(corpo.indexOf(QStringLiteral("Envio de Boleto(s) referente(s) ao documento DUP 3"
                                           "<br />\r\n<br />\r\nPrezado cliente,<br />\r\nSegue "
                                           "boleto.<br />")),
              -1)
        << S(corpo);
    EXPECT_EQ(msgs[1]["anexos"].toArray()[0].toObject()["nome"].toString(),
              QStringLiteral("3_C.pdf"));

    // The log must show the start marker, then the error, then the end marker, with the error
    // count after the end.
    const QString l = Log();
    const qsizetype inicio = l.indexOf(QStringLiteral("***** Iniciando envio de e-mails *****"));
    const qsizetype erro =
        l.indexOf(QStringLiteral("*** Erro ao Enviar o e-mail: O servidor SMTP"));
    const qsizetype fim = l.indexOf(QStringLiteral("***** Fim do envio ***** "));
    EXPECT_TRUE(inicio >= 0 && erro > inicio && fim > erro) << S(l);
    EXPECT_NE(l.indexOf(QStringLiteral("Verificar com suporte Lumo Sistemas.")), -1);
    EXPECT_NE(l.indexOf(QStringLiteral("*** Envio de e-mail abortado! ***")), -1);
    EXPECT_NE(l.indexOf(QStringLiteral("LOJA C - c@x.com")), -1);
    EXPECT_EQ(l.count(QStringLiteral("***** Enviado! *****")), 2);
    EXPECT_GT(l.indexOf(QStringLiteral("E-mails com erro: 1")), fim);
    // The account password must never reach the log.
    EXPECT_EQ(l.indexOf(QLatin1String(ServidorSmtp::kSenha)), -1);
}

TEST_F(EnvioComServidor, ListaVaziaSoEscreveInicioEFim) {
    Configura({}, {});
    EXPECT_EQ(envio.EnviaEmails({}), 0);
    EXPECT_NE(Log().indexOf(QStringLiteral("***** Fim do envio *****")), -1);
    // With nothing sent, no error-count line is written.
    EXPECT_EQ(Log().indexOf(QStringLiteral("E-mails com erro")), -1);
    EXPECT_TRUE(servidor.Mensagens().isEmpty());
}

TEST_F(EnvioComServidor, ArquivoDeMensagemIlegivelParaAntesDeEnviar) {
    Configura({}, dir.filePath(QStringLiteral("nao-existe.txt")));
    const QString a = Arquivo(QStringLiteral("1_A.pdf"), "%PDF-a");
    // An unreadable body file aborts the whole batch with ErroEnvioEmail before anything reaches
    // the server.
    EXPECT_THROW(envio.EnviaEmails({{"DUP 1", "LOJA A", "a@x.com", a}}), ErroEnvioEmail);
    EXPECT_TRUE(servidor.Mensagens().isEmpty());
}

}  // namespace
}  // namespace lumo
