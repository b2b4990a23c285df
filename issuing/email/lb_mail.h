#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

namespace lumo {

// A failure of the mail sender, with its Portuguese text (UTF-8 in what()).
class EErroMail : public std::runtime_error {
public:
    explicit EErroMail(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& Mensagem() const noexcept { return mensagem_; }

private:
    QString mensagem_;
};

// The charsets of the settings file, in the order of their stored ordinals (108 names).
const QStringList& NomesCharsetMail();
inline constexpr int kCharsetUTF_8 = 27;
inline constexpr int kCharsetCP1252 = 15;

// How an attachment is shown: inside the message (pictures the HTML body refers to as
// "cid:" + description) or as a file to open.
enum class TDisposicaoAnexo { Inline, Anexo };

// The SMTP mail sender over libcurl (SMTP and its MIME API): one HTML or plain message with
// attachments to one or more recipients, through STARTTLS ("TLS"), implicit TLS ("SSL") or a
// plain connection, with AUTH when a user is given. The server's certificate is always
// verified, against the system's authorities or, when CertificadoServidor names a PEM file,
// against that certificate alone (a test server or a company relay with its own certificate).
//
// Texts are UTF-8 on the wire: headers as encoded words where they are not plain ASCII, the body
// quoted-printable. The connection is kept between messages of one sender.
class TLbMail {
public:
    TLbMail();
    ~TLbMail();
    TLbMail(const TLbMail&) = delete;
    TLbMail& operator=(const TLbMail&) = delete;

    // Account and connection.
    QString From;
    QString FromName;
    QString Host;
    QString Port = QStringLiteral("587");
    QString Username;
    QString Password;
    bool SetTLS = false;  // STARTTLS on the plain port, required
    bool SetSSL = false;  // TLS from the first byte ("smtps"); wins over SetTLS
    // Stored ordinals of NomesCharsetMail. The message is always written in UTF-8, the charset
    // its HTML head declares; other values are kept for the settings window.
    int DefaultCharset = kCharsetUTF_8;
    int IDECharset = kCharsetCP1252;
    QString CertificadoServidor;
    // Attempts per message for failures that may pass (no connection, a time-out, a 4xx reply);
    // a 5xx reply (login or address refused) is final at once.
    int Attempts = 3;
    // Longest wait for each step: connecting, every reply of the server, a stalled upload.
    int TempoLimiteMs = 30000;
    int EsperaEntreTentativasMs = 1000;

    // The message.
    bool IsHTML = false;
    QString Subject;
    QStringList Body;
    // Asks the recipient's program for a reading confirmation to From.
    bool ReadingConfirmation = false;

    // Empties recipients, subject, body, attachments and the message switches; the account
    // stays.
    void Clear();
    // One recipient; an entry holding several addresses separated by ";" or "," adds each.
    void AddAddress(const QString& endereco);
    void AddAttachment(const QString& arquivo, const QString& descricao,
                       TDisposicaoAnexo disposicao = TDisposicaoAnexo::Inline);

    // Sends the message and waits for the server; true when the server accepted it. A failure
    // goes to OnMailException with its text; when the handler clears `levantar` Send returns
    // false, otherwise (also without a handler) it throws EErroMail with the same text. The
    // password never appears in a text.
    bool Send();
    std::function<void(TLbMail& remetente, const QString& erro, bool& levantar)> OnMailException;

    // The recipients and attachments as given (after splitting).
    const QStringList& Destinatarios() const { return destinatarios_; }
    int QuantidadeAnexos() const { return static_cast<int>(anexos_.size()); }

private:
    struct Anexo {
        QString arquivo;
        QString descricao;
        TDisposicaoAnexo disposicao;
    };
    struct Conexao;

    QString Valida() const;
    QString Transmite();
    bool Falha(const QString& erro);

    QStringList destinatarios_;
    QList<Anexo> anexos_;
    std::unique_ptr<Conexao> conexao_;
};

// Whether a text is one plain address: one "@" with text on both sides, no blanks, no control
// characters and none of the characters that delimit addresses in headers or SMTP commands.
bool EnderecoEmailValido(const QString& endereco);

// A header value in UTF-8 encoded words ("=?UTF-8?B?...?=") when it is not plain ASCII; control
// characters become blanks, so a value never starts a new header.
QByteArray CodificaCabecalhoMail(const QString& texto);

}  // namespace lumo
