/*
 * Exercises TLbMail end to end against a local SMTP test server with a certificate made for it.
 * Conta points an instance at that server, trusts its certificate, removes the pause between
 * retries and caps waits at 10 s. The tests cover delivery over STARTTLS and implicit TLS, and
 * reuse of one sender after Clear. They cover reporting each failure exactly once, through
 * OnMailException or as an EErroMail throw, and retries after 451 replies. The free helpers for
 * header encoding, address checks and charset names are also checked.
 */
#include "issuing/email/lb_mail.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include "tests/issuing/email/servidor_smtp.h"

namespace lumo {
namespace {

using teste::ServidorSmtp;

std::string S(const QJsonValue& v) {
    return v.toString().toStdString();
}

QString Grava(const QTemporaryDir& dir, const QString& nome, const QByteArray& dados) {
    const QString caminho = dir.filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
    return caminho;
}

QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The account of the test server, trusting its certificate.
void Conta(TLbMail& m, const ServidorSmtp& s, bool implicito = false) {
    m.Host = QStringLiteral("127.0.0.1");
    m.Port = QString::number(s.Porta());
    m.From = QStringLiteral("cobranca@lumo.com.br");
    m.Username = QLatin1String(ServidorSmtp::kUsuario);
    m.Password = QLatin1String(ServidorSmtp::kSenha);
    m.SetTLS = !implicito;
    m.SetSSL = implicito;
    m.CertificadoServidor = ServidorSmtp::Certificado();
    m.EsperaEntreTentativasMs = 0;
    m.TempoLimiteMs = 10000;
}

// GTEST_FAIL returns from the enclosing function, so this macro only stops a test when it is used
// directly in the test body.
#define EXIGE_SERVIDOR(s) \
    if (!(s).Erro().isEmpty()) GTEST_FAIL() << (s).Erro().toStdString()

// One message through STARTTLS with AUTH: UTF-8 headers and body, an inline picture the body
// shows, a PDF as a file, two recipients from one entry, the reading confirmation.
TEST(TLbMail, EntregaMensagemHtmlComAnexosPorStartTls) {
    ServidorSmtp s;
    EXIGE_SERVIDOR(s);
    QTemporaryDir dir;
    const QByteArray png = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5Erk"
        "Jggg==");
    QByteArray pdf("%PDF-1.4\n");
    // Since 7 and 256 share no factor, every 256 consecutive values of i*7 hit all byte values,
    // including NUL, CR and LF.
    for (int i = 0; i < 4000; ++i)
        pdf += static_cast<char>(i * 7);  // binary content must survive base64 both ways
    const QString arqPng = Grava(dir, QStringLiteral("marca.png"), png);
    const QString arqPdf = Grava(dir, QStringLiteral("123-1_JOSÉ DA SILVA.pdf"), pdf);

    TLbMail m;
    Conta(m, s);
    m.FromName = QStringLiteral("Lumo Comércio");
    // One entry separated by "; " yields two RCPT recipients.
    m.AddAddress(QStringLiteral("joao@cliente.com.br; financeiro@cliente.com.br"));
    m.Subject = QStringLiteral("Cobrança – boleto nº 1");
    m.IsHTML = true;
    m.ReadingConfirmation = true;
    m.Body << QStringLiteral("<html><body>Olá, João! Ação: pagar até 10/07.")
           << QStringLiteral("<p><img src='cid:marca'></p></body></html>");
    // The content id "marca" matches the cid:marca reference in the body.
    m.AddAttachment(arqPng, QStringLiteral("marca"), TDisposicaoAnexo::Inline);
    m.AddAttachment(arqPdf, QStringLiteral("123-1_JOSÉ DA SILVA.pdf"), TDisposicaoAnexo::Anexo);
    ASSERT_TRUE(m.Send());

    const QList<QJsonObject> msgs = s.Mensagens();
    ASSERT_EQ(msgs.size(), 1);
    const QJsonObject& r = msgs[0];
    EXPECT_TRUE(r["tls"].toBool());
    EXPECT_EQ(S(r["usuario"]), "lumo");
    EXPECT_EQ(S(r["mail_from"]), "cobranca@lumo.com.br");
    EXPECT_EQ(r["rcpt_tos"].toArray().size(), 2);
    EXPECT_EQ(S(r["rcpt_tos"].toArray()[1]), "financeiro@cliente.com.br");
    EXPECT_EQ(S(r["subject"]), "Cobrança – boleto nº 1");
    EXPECT_EQ(S(r["from"]), "Lumo Comércio <cobranca@lumo.com.br>");
    EXPECT_EQ(S(r["disposition_notification_to"]), "<cobranca@lumo.com.br>");
    EXPECT_EQ(S(r["corpo_tipo"]), "text/html");
    EXPECT_NE(r["corpo"].toString().indexOf(QStringLiteral("Olá, João! Ação")), -1);
    const QJsonArray anexos = r["anexos"].toArray();
    ASSERT_EQ(anexos.size(), 2);
    const QJsonObject a0 = anexos[0].toObject(), a1 = anexos[1].toObject();
    EXPECT_EQ(S(a0["tipo"]), "image/png");
    EXPECT_EQ(S(a0["disposicao"]), "inline");
    EXPECT_EQ(S(a0["content_id"]), "<marca>");
    EXPECT_EQ(Le(a0["arquivo"].toString()), png);
    EXPECT_EQ(S(a1["nome"]), "123-1_JOSÉ DA SILVA.pdf");
    EXPECT_EQ(S(a1["tipo"]), "application/pdf");
    EXPECT_EQ(S(a1["disposicao"]), "attachment");
    EXPECT_EQ(Le(a1["arquivo"].toString()), pdf);
    // The password never travels in a header or the body.
    EXPECT_EQ(s.Bruta(1).indexOf(ServidorSmtp::kSenha), -1);

    // The same sender keeps working for the next message (connection reused or reopened).
    m.Clear();
    m.AddAddress(QStringLiteral("outro@cliente.com.br"));
    m.Subject = QStringLiteral("Segunda");
    m.Body << QStringLiteral("texto simples");
    ASSERT_TRUE(m.Send());
    ASSERT_EQ(s.Mensagens().size(), 2);
    EXPECT_EQ(S(s.Mensagens()[1]["corpo_tipo"]), "text/plain");
}

TEST(TLbMail, EntregaPorTlsImplicito) {
    ServidorSmtp s(true);
    EXIGE_SERVIDOR(s);
    TLbMail m;
    Conta(m, s, true);
    m.AddAddress(QStringLiteral("joao@cliente.com.br"));
    m.Subject = QStringLiteral("Implícito");
    m.Body << QStringLiteral("ok");
    ASSERT_TRUE(m.Send());
    ASSERT_EQ(s.Mensagens().size(), 1);
    EXPECT_TRUE(s.Mensagens()[0]["tls"].toBool());
}

// Every failure reaches the error event once with a readable text; with the "raise" flag
// cleared Send answers false, and nothing is delivered.
TEST(TLbMail, FalhasChegamAoEventoComTextoLegivel) {
    ServidorSmtp s(false, QStringLiteral("recusado"));
    EXIGE_SERVIDOR(s);
    QTemporaryDir dir;
    // The temporary server stops when this scope ends, leaving a port number with nothing
    // listening on it.
    int portaFechada = 0;
    {
        ServidorSmtp temporario;
        EXIGE_SERVIDOR(temporario);
        portaFechada = temporario.Porta();
    }
    struct Caso {
        const char* nome;
        std::function<void(TLbMail&)> prepara;
        const char* trecho;
    };
    const Caso casos[] = {
        {"senha errada", [](TLbMail& m) { m.Password = QStringLiteral("errada"); },
         "recusou o usuário ou a senha"},
        {"servidor fora do ar", [&](TLbMail& m) { m.Port = QString::number(portaFechada); },
         "Não foi possível conectar ao servidor SMTP 127.0.0.1:"},
        {"destinatário recusado",
         [](TLbMail& m) {
             m.Clear();
             m.AddAddress(QStringLiteral("recusado@cliente.com.br"));
         },
         "recusou o destinatário (550 5.1.1"},
        {"anexo ausente",
         [&](TLbMail& m) {
             m.AddAttachment(dir.filePath(QStringLiteral("nao-existe.pdf")), QStringLiteral("x"));
         },
         "Arquivo anexo não encontrado: "},
        {"certificado não confiável", [](TLbMail& m) { m.CertificadoServidor.clear(); },
         "O certificado do servidor SMTP 127.0.0.1:"},
        {"comando escondido no endereço",
         [](TLbMail& m) {
             m.Clear();
             // A CR LF inside the address must be refused by validation before any SMTP command is
             // sent.
             m.AddAddress(QStringLiteral("a@b.com>\r\nRCPT TO:<c@d.com"));
         },
         "Endereço de e-mail inválido"},
        {"servidor com barra", [](TLbMail& m) { m.Host = QStringLiteral("127.0.0.1/x"); },
         "Servidor SMTP inválido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TLbMail m;
        Conta(m, s);
        m.AddAddress(QStringLiteral("joao@cliente.com.br"));
        m.Subject = QStringLiteral("x");
        m.Body << QStringLiteral("x");
        c.prepara(m);
        QStringList erros;
        // Clearing levantar makes Send return false instead of throwing.
        m.OnMailException = [&](TLbMail&, const QString& erro, bool& levantar) {
            erros << erro;
            levantar = false;
        };
        EXPECT_FALSE(m.Send());
        // Exactly one report per failure, with the expected fragment and never the password.
        ASSERT_EQ(erros.size(), 1);
        EXPECT_NE(erros[0].indexOf(QString::fromUtf8(c.trecho)), -1) << erros[0].toStdString();
        EXPECT_EQ(erros[0].indexOf(QLatin1String(ServidorSmtp::kSenha)), -1);
    }
    // None of the failing cases may deliver anything.
    EXPECT_TRUE(s.Mensagens().isEmpty());

    // Without a handler the failure is thrown.
    TLbMail m;
    Conta(m, s);
    m.Password = QStringLiteral("errada");
    m.AddAddress(QStringLiteral("joao@cliente.com.br"));
    // With no OnMailException handler set, the failure is thrown as EErroMail.
    EXPECT_THROW(m.Send(), EErroMail);
}

// A 4xx reply is tried again up to Attempts times; the third attempt gets through.
TEST(TLbMail, RespostaTemporariaETentadaDeNovo) {
    // The server answers the first `temporarias` RCPT commands with 451. With 2, the third attempt
    // is delivered. With 3, every attempt is answered 451, Send fails, and the reported error
    // carries "451".
    for (int temporarias : {2, 3}) {
        SCOPED_TRACE(temporarias);
        ServidorSmtp s(false, {}, temporarias);
        EXIGE_SERVIDOR(s);
        TLbMail m;
        Conta(m, s);
        m.AddAddress(QStringLiteral("joao@cliente.com.br"));
        m.Body << QStringLiteral("x");
        QString erro;
        m.OnMailException = [&](TLbMail&, const QString& e, bool& levantar) {
            erro = e;
            levantar = false;
        };
        EXPECT_EQ(m.Send(), temporarias < 3);
        EXPECT_EQ(s.Mensagens().size(), temporarias < 3 ? 1 : 0);
        if (temporarias == 3) {
            EXPECT_NE(erro.indexOf(QStringLiteral("451")), -1);
        }
    }
}

TEST(TLbMail, CabecalhosEEnderecos) {
    EXPECT_EQ(CodificaCabecalhoMail(QStringLiteral("Boleto 123")), QByteArray("Boleto 123"));
    // CR and LF are each replaced by a space, so no extra header can be started.
    EXPECT_EQ(CodificaCabecalhoMail(QStringLiteral("a\r\nBcc: x@y")), QByteArray("a  Bcc: x@y"));
    // Long texts become several words, none longer than the limit, none splitting a character.
    const QByteArray longo = CodificaCabecalhoMail(QString(40, QChar(0x00E7)));
    for (const QByteArray& w : longo.split(' ')) {
        EXPECT_TRUE(w.startsWith("=?UTF-8?B?") && w.endsWith("?="));
        EXPECT_LE(w.size(), 75);
        EXPECT_EQ(QByteArray::fromBase64(w.mid(10, w.size() - 12)).size() % 2, 0);
    }
    for (const char* bom : {"a@b.com", "joao.silva+boleto@cliente.com.br"})
        EXPECT_TRUE(EnderecoEmailValido(QString::fromUtf8(bom))) << bom;
    // Rejected cases include empty input, a missing or doubled "@", an empty local or domain part,
    // spaces, empty domain labels, angle brackets and lists.
    for (const char* ruim : {"", "sem-arroba", "@b.com", "a@", "a@@b.com", "a b@c.com", "a@b..com",
                             "a@.b.com", "<a@b.com>", "a@b.com,c@d.com"})
        EXPECT_FALSE(EnderecoEmailValido(QString::fromUtf8(ruim))) << ruim;
    // The charset constants index into this 108-name list.
    EXPECT_EQ(NomesCharsetMail().size(), 108);
    EXPECT_EQ(NomesCharsetMail()[kCharsetUTF_8], QStringLiteral("UTF_8"));
    EXPECT_EQ(NomesCharsetMail()[kCharsetCP1252], QStringLiteral("CP1252"));
}

}  // namespace
}  // namespace lumo
