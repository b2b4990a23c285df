#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

#include "issuing/email/conf_mail.h"

namespace lumo {

class TCofreSenha;
class TLbMail;
class TLog;

// One slip of the e-mail work list: the document label, the customer's trade name, the address
// (one or several separated by ";" or ","), the slip's PDF.
struct TItemEnvioEmail {
    QString documento;
    QString nome;
    QString email;
    QString arquivo;
    // The line as the work list is known to the users: the four fields joined by "|", every
    // blank turned into "*". It is the sort key of the run; the fields themselves are kept
    // apart, so a "|" or "*" in a customer's name cannot move an address or a path.
    QString Linha() const;
};
using TListaEnvioEmail = QList<TItemEnvioEmail>;

// One message of a run: the slips of one document label for one address.
struct TMensagemEmail {
    QString documento;
    QString nome;  // of the group's first slip
    QString email;
    QStringList arquivos;
};

// Sorts the list by its lines ignoring case and joins slips that follow one another with the
// same label and the same address (exact comparison) into one message.
QList<TMensagemEmail> AgrupaEnvioEmail(TListaEnvioEmail lista);

// The sending run behind TfrmEnviaEmail (EnviaEmails): reads ConfMail.ini, builds one HTML
// message per group with its PDFs, sends it through TLbMail and reports every step in the log.
// A failed message is counted and the run goes on.
class TEnviaEmails {
public:
    TEnviaEmails(TLog& log, TCofreSenha& cofre);
    ~TEnviaEmails();
    TEnviaEmails(const TEnviaEmails&) = delete;
    TEnviaEmails& operator=(const TEnviaEmails&) = delete;

    // The folder that holds ConfMail.ini (the application folder).
    QString DiretorioAplicacao;
    // Installation code: "0358" puts the body file's text before the document line.
    QString CodigoCliente;

    // Hooks of the window (all optional): the progress bar, which also lets pending window
    // messages run; the hourglass; the message box of a failed message; the result of each
    // message (the CLI prints a line per message).
    std::function<void(int maximo)> ProgressoMaximo;
    std::function<void(int posicao)> ProgressoPosicao;
    std::function<void(bool ocupado)> Ocupado;
    std::function<void(const QString& erro)> MostraErro;
    std::function<void(const TMensagemEmail& mensagem, bool enviado, const QString& erro)> AoEnviar;

    // Reads the settings (sending defaults). A password that cannot be read is reported as an
    // error line of the log.
    void LeConfMail();
    // The whole run over `lista`; returns the number of messages sent. MailErro counts the
    // failed ones. A body file that cannot be read throws ErroEnvioEmail before anything is
    // sent.
    int EnviaEmails(const TListaEnvioEmail& lista);

    // The state of the message being built, as the window keeps it.
    int MailErro = 0;
    QString AddressEmail;
    QString sMensagem;
    QString CaminhoINI;
    QString edtAnexos;
    QString edSubject;
    QString edtMSG;
    TConfMail Conf;

    // The sender (tests shorten its waits).
    TLbMail& LbMail1() { return *mail_; }

    // The subject counter: a subject holding " - " keeps its text up to and including the first
    // " - " followed by one more than the number in the next five characters (0 when they are
    // no number); the rest is dropped.
    static QString ContaAssunto(const QString& assunto);
    // The message text for a label and the body file's text.
    static QString TextoMensagem(const QString& documento, const QString& sMensagem,
                                 const QString& codigoCliente);
    // The HTML body lines for a message text and its attachments (";"-separated), and the
    // attachments in order as (file, description, picture?).
    struct Anexo {
        QString arquivo;
        QString descricao;
        bool figura;
    };
    static QStringList CorpoHtml(const QString& edtMSG, const QString& anexos,
                                 QList<Anexo>* lista = nullptr);

private:
    bool EnviaMensagem();
    void ConfiguraRemetente();
    void LbMail1MailException(const QString& erro, bool& levantar);

    TLog& log_;
    TCofreSenha& cofre_;
    std::unique_ptr<TLbMail> mail_;
    QString ultimoErro_;
};

// A failure of the run itself (the body file), with its Portuguese message.
class ErroEnvioEmail : public std::runtime_error {
public:
    explicit ErroEnvioEmail(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

}  // namespace lumo
