/*
 * Turns a list of slips into e-mail messages and sends them through TLbMail. EnviaEmails reads the
 * settings and the body file, groups the slips with AgrupaEnvioEmail and, for each group, fills
 * the public fields AddressEmail, edtAnexos, edtMSG and edSubject. EnviaMensagem then reads those
 * fields, builds the HTML body and the attachment list with CorpoHtml, and sends. Send errors
 * reach LbMail1MailException through the callback set in the constructor, which counts them in
 * MailErro and keeps ultimoErro_ for the AoEnviar hook of the same message.
 */
#include "issuing/email/envia_email.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

#include "app/utilitarios/log.h"
#include "issuing/comum/progresso.h"
#include "issuing/email/cofre_senha.h"
#include "issuing/email/lb_mail.h"

namespace lumo {

namespace {

const QString kQuebra = QStringLiteral("<br />\r\n");

// Body files come from Windows editors as often as from others: UTF-8 when the bytes are valid
// UTF-8, else Windows-1252.
QString DecodificaTexto(const QByteArray& bytes) {
    // Stateless, so hasError reflects only this buffer; a single invalid byte sends the whole text
    // to Windows-1252.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (!utf8.hasError()) return texto;
    QStringDecoder cp1252("windows-1252");
    // When no Windows-1252 codec is available, the bytes are read as Latin-1, which maps each byte
    // to one character.
    return cp1252.isValid() ? QString(cp1252.decode(bytes)) : QString::fromLatin1(bytes);
}

// Wraps a value in single quotes, doubling any quote inside: a'b gives 'a''b'.
QString Aspas(const QString& s) {
    QString q = s;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

}  // namespace

QString TItemEnvioEmail::Linha() const {
    QString linha = documento + u'|' + nome + u'|' + email + u'|' + arquivo;
    return linha.replace(u' ', u'*');
}

QList<TMensagemEmail> AgrupaEnvioEmail(TListaEnvioEmail lista) {
    // The sort is stable, so slips with equal lines keep their list order, and so do the files
    // within a message.
    std::stable_sort(lista.begin(), lista.end(),
                     [](const TItemEnvioEmail& a, const TItemEnvioEmail& b) {
                         return a.Linha().compare(b.Linha(), Qt::CaseInsensitive) < 0;
                     });
    QList<TMensagemEmail> grupos;
    QString documentoAnterior, emailAnterior;
    for (const TItemEnvioEmail& item : lista) {
        // The isEmpty test starts the first group even when its label and address are empty. The
        // sort ignores case but this test does not, so "A@x" and "a@x" end up adjacent yet in two
        // messages.
        if (grupos.isEmpty() || item.documento != documentoAnterior || item.email != emailAnterior)
            grupos.append({item.documento, item.nome, item.email, {item.arquivo}});
        else
            grupos.last().arquivos.append(item.arquivo);
        documentoAnterior = item.documento;
        emailAnterior = item.email;
    }
    return grupos;
}

TEnviaEmails::TEnviaEmails(TLog& log, TCofreSenha& cofre)
    : log_(log), cofre_(cofre), mail_(std::make_unique<TLbMail>()) {
    // mail_ belongs to this object, so the callback cannot run after the `this` it captures is
    // gone.
    mail_->OnMailException = [this](TLbMail&, const QString& erro, bool& levantar) {
        LbMail1MailException(erro, levantar);
    };
}

TEnviaEmails::~TEnviaEmails() = default;

void TEnviaEmails::LeConfMail() {
    CaminhoINI = TConfMail::Caminho(DiretorioAplicacao);
    QString aviso;
    Conf = TConfMail::Le(CaminhoINI, TConfMail::Padroes::Envio, cofre_, &aviso);
    if (!aviso.isEmpty()) log_.Texto().Erro(aviso);
}

QString TEnviaEmails::ContaAssunto(const QString& assunto) {
    const QString separador = QStringLiteral(" - ");
    const qsizetype p = assunto.indexOf(separador);
    if (p < 0) return assunto;
    bool ok = false;
    // Leading blanks are skipped, as the number was always read.
    const int n = assunto.mid(p + separador.size(), 5).trimmed().toInt(&ok);
    // Example: "Boletos - 7" gives "Boletos - 8"; "Boletos - 1234567" reads only "12345" and gives
    // "Boletos - 12346"; "Boletos - 7 de 9" reads "7 de", which is no number, and gives "Boletos -
    // 1".
    return assunto.left(p + separador.size()) + QString::number((ok ? n : 0) + 1);
}

QString TEnviaEmails::TextoMensagem(const QString& documento, const QString& sMensagem,
                                    const QString& codigoCliente) {
    const QString linha = QStringLiteral("Envio de Boleto(s) referente(s) ao documento ") +
                          documento.toHtmlEscaped() + kQuebra;
    // For "0358" the result is text, break, document line; otherwise it is document line, an extra
    // break, then text. An empty text gives just the document line either way.
    if (codigoCliente == u"0358")
        return (sMensagem.isEmpty() ? QString() : sMensagem + kQuebra) + linha;
    return sMensagem.isEmpty() ? linha : linha + kQuebra + sMensagem;
}

QStringList TEnviaEmails::CorpoHtml(const QString& edtMSG, const QString& anexos,
                                    QList<Anexo>* lista) {
    QStringList corpo;
    corpo << QStringLiteral(
                 "<html><head><meta http-equiv=\"content-type\" content=\"text/html; "
                 "charset=UTF-8\">") +
                 edtMSG + QStringLiteral("</head>")
          << QStringLiteral("<body text=\"#000000\" bgcolor=\"#FFFFFF\">");
    for (const QString& entrada : anexos.split(u';')) {
        // An empty entry (a ";" left at the end of the setting) names no file.
        if (entrada.trimmed().isEmpty()) continue;
        // The test is case-sensitive on the last four characters, so "logo.PNG" or "foto.jpeg" go
        // out as ordinary attachments.
        const QString fim = entrada.right(4);
        const bool figura = fim == u".jpg" || fim == u".png" || fim == u".gif";
        const QString nome = QFileInfo(entrada).fileName();
        if (figura) {
            // The file name without its extension is both content id and description:
            // "C:/x/logo.png" gives "cid:logo".
            const QString radical = nome.left(nome.size() - 4);
            corpo << QStringLiteral("<p><img src=") + Aspas(QStringLiteral("cid:") + radical) +
                         QStringLiteral("></p>");
            if (lista) lista->append({entrada, radical, true});
        } else if (lista) {
            lista->append({entrada, nome, false});
        }
        corpo << QStringLiteral("</body></html>");
    }
    return corpo;
}

void TEnviaEmails::ConfiguraRemetente() {
    TLbMail& m = *mail_;
    m.From = Conf.From;
    m.FromName = Conf.FromName;
    m.Host = Conf.Host;
    m.Username = Conf.User;
    m.Password = Conf.Pass;
    m.Port = Conf.Port;
    m.SetTLS = Conf.TLS;
    m.SetSSL = Conf.SSL;
    m.DefaultCharset = Conf.DefaultCharset;
    m.IDECharset = Conf.IdeCharset;
    m.CertificadoServidor = Conf.CertificadoServidor;
    m.AddAddress(AddressEmail);
    m.Subject = edSubject;
    m.ReadingConfirmation = true;
}

bool TEnviaEmails::EnviaMensagem() {
    // Applies to the subject EnviaEmails just built: with Conf.Subject "Aviso - " the subject
    // becomes "Aviso - 1", and the document text after it is dropped.
    edSubject = ContaAssunto(edSubject);
    TLbMail& m = *mail_;
    m.Clear();
    m.IsHTML = true;
    m.Subject = edSubject;
    ConfiguraRemetente();
    // With no attachment entries, no body is built here.
    if (!edtAnexos.isEmpty()) {
        QList<Anexo> anexos;
        m.Body = CorpoHtml(edtMSG, edtAnexos, &anexos);
        for (const Anexo& a : anexos)
            // Pictures stay inside the message for the body's "cid:" references; the slips are
            // files the customer saves and pays from.
            m.AddAttachment(a.arquivo, a.descricao,
                            a.figura ? TDisposicaoAnexo::Inline : TDisposicaoAnexo::Anexo);
    }
    // Cleared just before Send; the handler sets it during Send, so afterwards it holds only this
    // message's error.
    ultimoErro_.clear();
    return m.Send();
}

void TEnviaEmails::LbMail1MailException(const QString& erro, bool& levantar) {
    if (MostraErro) MostraErro(erro);
    // False tells TLbMail not to raise the error, so Send returns and the run moves on to the next
    // group.
    levantar = false;
    ++MailErro;
    ultimoErro_ = erro;
    log_.Texto().Erro(QStringLiteral("*** Erro ao Enviar o e-mail: ") + erro);
    log_.Texto().Erro(QStringLiteral("Verificar com suporte Lumo Sistemas."));
    log_.Texto().Erro(QStringLiteral("*** Envio de e-mail abortado! ***"));
}

int TEnviaEmails::EnviaEmails(const TListaEnvioEmail& lista) {
    LeConfMail();
    sMensagem.clear();
    if (!Conf.BodyFile.isEmpty()) {
        QFile arquivo(Conf.BodyFile);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw ErroEnvioEmail(QStringLiteral("Não foi possível ler o arquivo de mensagem %1: %2")
                                     .arg(Conf.BodyFile, arquivo.errorString()));
        QString texto = DecodificaTexto(arquivo.readAll());
        // Line ends are made uniform and one final line end is dropped, so "a\r\nb\r\n" gives the
        // lines a and b, each followed by kQuebra.
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (texto.endsWith(u'\n')) texto.chop(1);
        // A file holding only a line end still gives one empty line (one break); an empty file
        // gives no text.
        if (!texto.isEmpty() || arquivo.size() > 0)
            for (const QString& linha : texto.split(u'\n'))
                sMensagem += linha + kQuebra;
    }
    // Reset only after the body file is read, so a throw above leaves the previous run's count.
    MailErro = 0;
    const QList<TMensagemEmail> grupos = AgrupaEnvioEmail(lista);

    TTexto& t = log_.Texto();
    t.Simples(QStringLiteral(" "));
    t.Simples(QStringLiteral("***** Iniciando envio de e-mails *****"));
    TOcupado cursor(Ocupado);
    if (ProgressoMaximo) ProgressoMaximo(static_cast<int>(grupos.size()));
    if (ProgressoPosicao) ProgressoPosicao(0);

    int enviados = 0;
    int feitos = 0;
    for (const TMensagemEmail& g : grupos) {
        t.Simples(g.nome + QStringLiteral(" - ") + g.email);
        AddressEmail = g.email;
        const QString arquivos = g.arquivos.join(u';');
        // Attachments from the settings come before the group's PDFs, so their pictures head the
        // body.
        edtAnexos = Conf.Attach.isEmpty() ? arquivos : Conf.Attach + u';' + arquivos;
        edtMSG = TextoMensagem(g.documento, sMensagem, CodigoCliente);
        edSubject =
            Conf.Subject + QStringLiteral("Boleto(s) referente(s) ao documento ") + g.documento;
        const bool enviado = EnviaMensagem();
        if (enviado) {
            ++enviados;
            t.Simples(QStringLiteral("***** Enviado! ***** "));
            t.Simples(QStringLiteral(" "));
        }
        // The error is passed only for a failed message; a failure that never reached the handler
        // gives an empty one.
        if (AoEnviar) AoEnviar(g, enviado, enviado ? QString() : ultimoErro_);
        if (ProgressoPosicao) ProgressoPosicao(++feitos);
    }
    t.Simples(QString(28, u'-'));
    t.Simples(QStringLiteral("***** Fim do envio ***** "));
    t.Simples(QString());
    if (ProgressoPosicao) ProgressoPosicao(0);
    if (MailErro > 0) t.Erro(QStringLiteral("E-mails com erro: ") + QString::number(MailErro));
    return enviados;
}

}  // namespace lumo
