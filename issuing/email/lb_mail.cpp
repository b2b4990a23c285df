/*
 * Sends one SMTP message through libcurl's easy and MIME APIs, after checking the account, the
 * addresses and the attached files. Send runs Valida, then Transmite, and passes any text either
 * returns to Falha, which calls OnMailException and throws EErroMail unless the handler clears its
 * flag. Transmite builds the headers and the MIME tree anew for every attempt and holds them in a
 * Listas that frees them when the attempt ends. One curl handle, created on first use in Conexao,
 * lives as long as the sender, so a reset between messages keeps its connection. Header texts pass
 * through the helpers here, which turn control characters into blanks before anything reaches a
 * header line.
 */
#include "issuing/email/lb_mail.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <QUuid>

#include <algorithm>

#include <mutex>

namespace lumo {

namespace {

// curl_global_init must run once per process before any handle exists; call_once makes the first
// Conexao do it, even when senders are built on several threads.
void IniciaCurl() {
    static std::once_flag feito;
    std::call_once(feito, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Owned curl lists and MIME trees of one attempt.
struct Listas {
    curl_slist* cabecalhos = nullptr;
    curl_slist* destinatarios = nullptr;
    curl_mime* mime = nullptr;
    // Frees all three when the attempt's scope ends, whether it ends in success, an early return
    // or the next retry; both free calls accept null, so parts never built cost nothing.
    ~Listas() {
        curl_slist_free_all(cabecalhos);
        curl_slist_free_all(destinatarios);
        curl_mime_free(mime);
    }
};

// curl_slist_append copies the text, so the temporary QByteArray may go away right after the call.
curl_slist* Acrescenta(curl_slist* lista, const QByteArray& linha) {
    return curl_slist_append(lista, linha.constData());
}

// Also true for an empty text, so an empty name takes the plain path. Example: "Ana" is true,
// while "Ana" followed by "ç" or by a tab is false.
bool SoAsciiVisivel(const QString& s) {
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

// Replaces C0 controls and DEL with blanks, so a CR or LF can never end a header line early;
// characters above 0x7E stay for the encoders.
QString SemControles(const QString& texto) {
    QString s = texto;
    for (QChar& c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
    return s;
}

// A display name: quoted when ASCII, encoded words otherwise.
QByteArray Frase(const QString& nome) {
    // Example: Ana "Lu" becomes "Ana \"Lu\"" with backslash escapes, while "João" goes out as
    // encoded words, without quotes.
    const QString s = SemControles(nome).trimmed();
    if (!SoAsciiVisivel(s)) return CodificaCabecalhoMail(s);
    QByteArray q = s.toLatin1();
    q.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + q + '"';
}

QByteArray Endereco(const QString& endereco) {
    return '<' + endereco.toUtf8() + '>';
}

// Decides by the lowercase extension alone, so "Boleto.PDF" gives application/pdf, and an unknown
// or missing extension gives application/octet-stream. MontaMime also checks the "image/" prefix
// of this result to decide which inline parts go into the related part.
QByteArray TipoDoArquivo(const QString& arquivo) {
    const QString ext = QFileInfo(arquivo).suffix().toLower();
    if (ext == u"pdf") return "application/pdf";
    if (ext == u"png") return "image/png";
    if (ext == u"jpg" || ext == u"jpeg") return "image/jpeg";
    if (ext == u"gif") return "image/gif";
    if (ext == u"html" || ext == u"htm") return "text/html";
    if (ext == u"txt") return "text/plain";
    return "application/octet-stream";
}

// Content-Disposition with the file name: plain when ASCII, else RFC 2231 (and the encoded
// word in the type's "name" that older readers look at).
QByteArray Disposicao(TDisposicaoAnexo disposicao, const QString& nome) {
    // Example: with Anexo, "boleto.pdf" gives Content-Disposition: attachment;
    // filename="boleto.pdf", while "relatório.pdf" gives filename*=UTF-8''relat%C3%B3rio.pdf, with
    // every byte that is not alphanumeric or one of "-._~" percent-encoded.
    QByteArray linha = disposicao == TDisposicaoAnexo::Inline ? "Content-Disposition: inline"
                                                              : "Content-Disposition: attachment";
    const QString limpo = SemControles(nome);
    if (!SoAsciiVisivel(limpo))
        return linha + "; filename*=UTF-8''" + limpo.toUtf8().toPercentEncoding();
    QByteArray ascii = limpo.toLatin1();
    ascii.replace('\\', "\\\\").replace('"', "\\\"");
    return linha + "; filename=\"" + ascii + '"';
}

// Only a name that is not plain ASCII adds the name parameter: "boleto.pdf" gives just
// application/pdf, while "relatório.pdf" gives application/pdf; name="=?UTF-8?B?...?=".
QByteArray TipoComNome(const QString& arquivo) {
    const QString nome = SemControles(QFileInfo(arquivo).fileName());
    if (SoAsciiVisivel(nome)) return TipoDoArquivo(arquivo);
    return TipoDoArquivo(arquivo) + "; name=\"" + CodificaCabecalhoMail(nome) + '"';
}

// The description becomes the ID that an HTML body reaches as "cid:" plus the same text; angle
// brackets are dropped so they cannot close the ID early. Example: "logo<1>" gives "Content-ID:
// <logo1>".
QByteArray ContentId(const QString& descricao) {
    QString s = SemControles(descricao);
    s.remove(u'<').remove(u'>');
    return "Content-ID: <" + s.toUtf8() + '>';
}

}  // namespace

// The position of each name is its stored ordinal, so kCharsetCP1252 (15) and kCharsetUTF_8 (27)
// point at CP1252 and UTF_8 here; inserting or reordering names would shift every stored setting.
// The list is built once, on the first call.
const QStringList& NomesCharsetMail() {
    static const QStringList nomes =
        QStringLiteral(
            "ISO_8859_1 ISO_8859_2 ISO_8859_3 ISO_8859_4 ISO_8859_5 ISO_8859_6 ISO_8859_7 "
            "ISO_8859_8 "
            "ISO_8859_9 ISO_8859_10 ISO_8859_13 ISO_8859_14 ISO_8859_15 CP1250 CP1251 CP1252 "
            "CP1253 "
            "CP1254 CP1255 CP1256 CP1257 CP1258 KOI8_R CP895 CP852 UCS_2 UCS_4 UTF_8 UTF_7 "
            "UTF_7mod "
            "UCS_2LE UCS_4LE UTF_16 UTF_16LE UTF_32 UTF_32LE C99 JAVA ISO_8859_16 KOI8_U KOI8_RU "
            "CP862 CP866 MAC MACCE MACICE MACCRO MACRO MACCYR MACUK MACGR MACTU MACHEB MACAR MACTH "
            "ROMAN8 NEXTSTEP ARMASCII GEORGIAN_AC GEORGIAN_PS KOI8_T MULELAO CP1133 TIS620 CP874 "
            "VISCII TCVN ISO_IR_14 JIS_X0201 JIS_X0208 JIS_X0212 GB1988_80 GB2312_80 ISO_IR_165 "
            "ISO_IR_149 EUC_JP SHIFT_JIS CP932 ISO_2022_JP ISO_2022_JP1 ISO_2022_JP2 GB2312 CP936 "
            "GB18030 ISO_2022_CN ISO_2022_CNE HZ EUC_TW BIG5 CP950 BIG5_HKSCS EUC_KR CP949 CP1361 "
            "ISO_2022_KR CP737 CP775 CP853 CP855 CP857 CP858 CP860 CP861 CP863 CP864 CP865 CP869 "
            "CP1125")
            .split(u' ');
    return nomes;
}

bool EnderecoEmailValido(const QString& endereco) {
    static const QString kProibidos = QStringLiteral("<>()[],;:\\\"");
    // indexOf gives -1 when there is no "@", which the <= 0 test rejects along with a leading "@".
    const qsizetype arroba = endereco.indexOf(u'@');
    if (arroba <= 0 || arroba != endereco.lastIndexOf(u'@') || arroba == endereco.size() - 1)
        return false;
    for (QChar c : endereco)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F || kProibidos.contains(c)) return false;
    const QString dominio = endereco.mid(arroba + 1);
    return !dominio.startsWith(u'.') && !dominio.endsWith(u'.') && !dominio.contains(u"..");
}

QByteArray CodificaCabecalhoMail(const QString& texto) {
    const QString s = SemControles(texto);
    // When any character is not plain ASCII, the whole value is encoded, not only the words that
    // hold such characters.
    if (SoAsciiVisivel(s)) return s.toLatin1();
    // Words of at most 45 bytes (60 in base64) that never split a character.
    QByteArray saida;
    QByteArray pedaco;
    // Emits the pending bytes as one encoded word, separated from the previous word by a blank,
    // and starts a new chunk.
    auto fecha = [&] {
        if (pedaco.isEmpty()) return;
        if (!saida.isEmpty()) saida += ' ';
        saida += "=?UTF-8?B?" + pedaco.toBase64() + "?=";
        pedaco.clear();
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A surrogate pair is taken as one character, so its four UTF-8 bytes never straddle two
        // words; a lone high surrogate at the end is taken alone.
        const qsizetype n = (s[i].isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
        const QByteArray c = s.mid(i, n).toUtf8();
        // Example: thirty "ç" characters of two bytes each reach 44 bytes after 22 characters; the
        // 23rd would make 46, so the first word closes with 22 characters and the second holds the
        // other 8 (16 bytes).
        if (pedaco.size() + c.size() > 45) fecha();
        pedaco += c;
        i += n - 1;
    }
    fecha();
    return saida;
}

struct TLbMail::Conexao {
    CURL* curl = nullptr;
    // curl writes its detailed error text here through CURLOPT_ERRORBUFFER, which needs at least
    // CURL_ERROR_SIZE bytes for as long as the handle uses it; Conexao keeps the buffer for the
    // sender's whole life.
    char erro[CURL_ERROR_SIZE] = {};
    QByteArray ultimaResposta;  // the server's last reply line
    Conexao() {
        IniciaCurl();
        // curl_easy_init may return null; Transmite checks c.curl and reports that case as a text.
        curl = curl_easy_init();
    }
    ~Conexao() { curl_easy_cleanup(curl); }
};

namespace {

// Keeps the server's replies only: what the client sends carries the AUTH credentials. The
// first refusal (a 4xx or 5xx reply) is the one worth reporting; later lines are the goodbye.
int Depuracao(CURL*, curl_infotype tipo, char* dados, size_t tamanho, void* usuario) {
    // Only lines received from the server (CURLINFO_HEADER_IN) are considered, so outgoing data,
    // including the AUTH exchange, is never stored. Returning 0 is what curl expects from a debug
    // callback.
    if (tipo != CURLINFO_HEADER_IN) return 0;
    const QByteArray linha = QByteArray(dados, static_cast<qsizetype>(tamanho)).trimmed();
    auto* guardada = static_cast<QByteArray*>(usuario);
    // Once a reply starting with "4" or "5" is stored, later lines no longer replace it. Example:
    // "550 5.1.1 user unknown" followed by "221 Bye" leaves the 550 line.
    const bool recusaGuardada = guardada->startsWith('4') || guardada->startsWith('5');
    if (!linha.isEmpty() && !recusaGuardada) *guardada = linha;
    return 0;
}

}  // namespace

TLbMail::TLbMail() = default;
TLbMail::~TLbMail() = default;

// Host, Port, the credentials, the charsets and the open connection stay, so the same sender can
// go on to the next message.
void TLbMail::Clear() {
    IsHTML = false;
    Subject.clear();
    Body.clear();
    ReadingConfirmation = false;
    destinatarios_.clear();
    anexos_.clear();
}

void TLbMail::AddAddress(const QString& endereco) {
    static const QRegularExpression kSeparadores(QStringLiteral("[;,]"));
    for (const QString& parte : endereco.split(kSeparadores, Qt::SkipEmptyParts)) {
        const QString e = parte.trimmed();
        if (!e.isEmpty()) destinatarios_.append(e);
    }
}

void TLbMail::AddAttachment(const QString& arquivo, const QString& descricao,
                            TDisposicaoAnexo disposicao) {
    // The file is checked only when Valida runs, and curl reads it only while the message is being
    // sent.
    anexos_.append({arquivo, descricao, disposicao});
}

// Returns the first problem found as a Portuguese text, or an empty string when the message can
// go; the checks run in the order host, port, sender, recipients, attachments, certificate.
QString TLbMail::Valida() const {
    const QString host = Host.trimmed();
    if (host.isEmpty()) return QStringLiteral("Servidor SMTP não informado");
    // The name goes into the URL curl parses: nothing that could change its other parts.
    for (QChar c : host)
        if (c.unicode() <= 0x20 || QStringLiteral("/\\@?#%<>\"").contains(c))
            return QStringLiteral("Servidor SMTP inválido: \"%1\"").arg(Host);
    bool ok = false;
    // Example: "587" passes, while "0", "70000" and "587a" fail.
    const int porta = Port.trimmed().toInt(&ok);
    if (!ok || porta < 1 || porta > 65535)
        return QStringLiteral("Porta SMTP inválida: \"%1\"").arg(Port);
    if (!EnderecoEmailValido(From.trimmed()))
        return QStringLiteral("Endereço do remetente inválido: \"%1\"").arg(From);
    if (destinatarios_.isEmpty()) return QStringLiteral("Nenhum destinatário informado");
    for (const QString& d : destinatarios_)
        if (!EnderecoEmailValido(d))
            return QStringLiteral("Endereço de e-mail inválido: \"%1\"").arg(d);
    for (const Anexo& a : anexos_) {
        const QFileInfo info(a.arquivo);
        if (!info.isFile() || !info.isReadable())
            return QStringLiteral("Arquivo anexo não encontrado: %1").arg(a.arquivo);
    }
    // A blank CertificadoServidor means the system's authorities are used; a named file must
    // exist, though curl judges its content only during the TLS handshake.
    if (!CertificadoServidor.trimmed().isEmpty() && !QFileInfo(CertificadoServidor).isFile())
        return QStringLiteral("Certificado do servidor SMTP não encontrado: %1")
            .arg(CertificadoServidor);
    return {};
}

bool TLbMail::Falha(const QString& erro) {
    // levantar starts true, so without a handler, or when the handler leaves it set, EErroMail is
    // thrown and the false return is not reached.
    bool levantar = true;
    if (OnMailException) OnMailException(*this, erro, levantar);
    if (levantar) throw EErroMail(erro);
    return false;
}

bool TLbMail::Send() {
    // A validation failure never opens a connection; texts from validation and from transmission
    // end in Falha the same way.
    const QString invalido = Valida();
    if (!invalido.isEmpty()) return Falha(invalido);
    const QString erro = Transmite();
    if (!erro.isEmpty()) return Falha(erro);
    return true;
}

namespace {

// The MIME tree: the body (with the pictures it shows in a multipart/related part) followed by
// the files. Returns false when curl refused a part.
struct Parte {
    QString arquivo;
    QString descricao;
    TDisposicaoAnexo disposicao;
};

bool AdicionaArquivo(curl_mime* mime, const Parte& a) {
    curl_mimepart* p = curl_mime_addpart(mime);
    // The path is recorded and the file's contents are read during the transfer.
    if (curl_mime_filedata(p, QFile::encodeName(a.arquivo).constData()) != CURLE_OK) return false;
    curl_mime_type(p, TipoComNome(a.arquivo).constData());
    curl_mime_encoder(p, "base64");
    curl_slist* cab = nullptr;
    cab = Acrescenta(cab, Disposicao(a.disposicao, QFileInfo(a.arquivo).fileName()));
    cab = Acrescenta(cab, ContentId(a.descricao));
    // The last argument gives ownership of the list to the part, which frees it along with the
    // tree.
    curl_mime_headers(p, cab, 1);
    return true;
}

// Example: an inline "logo.png" and an attached "boleto.pdf" give a top level of
// [multipart/related: body, logo.png] followed by boleto.pdf. Without inline pictures the body is
// the first part of the top level itself. An inline file that is not an image, such as a PDF, goes
// among the files and keeps its inline disposition.
bool MontaMime(CURL* curl, curl_mime* mime, const QByteArray& corpo, bool html,
               const QList<Parte>& anexos) {
    QList<Parte> figuras, arquivos;
    for (const Parte& a : anexos)
        (a.disposicao == TDisposicaoAnexo::Inline && TipoDoArquivo(a.arquivo).startsWith("image/")
             ? figuras
             : arquivos)
            .append(a);

    curl_mime* destino = mime;
    if (!figuras.isEmpty()) {
        curl_mime* relacionado = curl_mime_init(curl);
        curl_mimepart* p = curl_mime_addpart(mime);
        // Attaching the related tree to its part ties its lifetime to the top-level tree, which
        // Listas frees.
        curl_mime_subparts(p, relacionado);
        curl_mime_type(p, "multipart/related");
        destino = relacionado;
    }
    curl_mimepart* texto = curl_mime_addpart(destino);
    curl_mime_data(texto, corpo.constData(), static_cast<size_t>(corpo.size()));
    curl_mime_type(texto, html ? "text/html; charset=UTF-8" : "text/plain; charset=UTF-8");
    curl_mime_encoder(texto, "quoted-printable");
    for (const Parte& f : figuras)
        if (!AdicionaArquivo(destino, f)) return false;
    for (const Parte& a : arquivos)
        if (!AdicionaArquivo(mime, a)) return false;
    return true;
}

// Decides whether another attempt may help. A 5xx reply is final and a 4xx reply is temporary;
// with no such reply, only failures to resolve, connect, send, receive or complete the TLS
// handshake, a time-out or an empty answer are retried. Example: CURLE_LOGIN_DENIED with reply 535
// stops at once.
bool Passageira(CURLcode rc, long resposta) {
    if (resposta >= 500) return false;
    if (resposta >= 400) return true;
    switch (rc) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_SSL_CONNECT_ERROR:
            return true;
        default:
            return false;
    }
}

}  // namespace

QString TLbMail::Transmite() {
    // The handle is created on the first send and then kept, so later messages reuse its
    // connection.
    if (!conexao_) conexao_ = std::make_unique<Conexao>();
    Conexao& c = *conexao_;
    if (!c.curl) return QStringLiteral("Não foi possível iniciar o envio de e-mail (libcurl)");

    const QString host = Host.trimmed();
    const QString porta = Port.trimmed();
    const QString servidor = host + u':' + porta;
    const QByteArray nomeHost = host.contains(u':') ? '[' + host.toUtf8() + ']' : host.toUtf8();
    const QByteArray url = (SetSSL ? QByteArray("smtps://") : QByteArray("smtp://")) + nomeHost +
                           ':' + porta.toLatin1();

    const QString de = From.trimmed();
    QByteArray corpo;
    // Every line of Body ends in CRLF, the last one included, before the quoted-printable
    // encoding.
    for (const QString& linha : Body)
        corpo += linha.toUtf8() + "\r\n";
    QList<Parte> anexos;
    for (const Anexo& a : anexos_)
        anexos.append({a.arquivo, a.descricao, a.disposicao});
    // The Message-ID takes the domain of From, the text after its single "@" that Valida required.
    const QByteArray dominio = de.mid(de.indexOf(u'@') + 1).toUtf8();
    // Rounds the millisecond limit up to whole seconds for the options that take seconds: 30000
    // gives 30, 1500 gives 2, and 0 or a negative value gives 1.
    const long segundos = std::max(1, (TempoLimiteMs + 999) / 1000);

    QString erro;
    // An Attempts value below 1 still gives one try.
    const int tentativas = std::max(1, Attempts);
    for (int tentativa = 1; tentativa <= tentativas; ++tentativa) {
        if (tentativa > 1 && EsperaEntreTentativasMs > 0)
            QThread::msleep(static_cast<unsigned long>(EsperaEntreTentativasMs));
        CURL* curl = c.curl;
        // A reset keeps the open connection for the next message.
        curl_easy_reset(curl);
        // Clearing the buffer and the saved reply makes a failure report this attempt's text, not
        // an earlier one.
        c.erro[0] = '\0';
        c.ultimaResposta.clear();
        Listas l;

        QByteArray remetente = Endereco(de);
        if (!FromName.trimmed().isEmpty()) remetente = Frase(FromName) + ' ' + remetente;
        QList<QByteArray> para;
        for (const QString& d : destinatarios_) {
            l.destinatarios = Acrescenta(l.destinatarios, Endereco(d));
            para.append(Endereco(d));
        }
        l.cabecalhos = Acrescenta(
            l.cabecalhos,
            "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
        l.cabecalhos = Acrescenta(l.cabecalhos, "From: " + remetente);
        l.cabecalhos = Acrescenta(l.cabecalhos, "To: " + para.join(", "));
        l.cabecalhos = Acrescenta(l.cabecalhos, "Subject: " + CodificaCabecalhoMail(Subject));
        l.cabecalhos = Acrescenta(
            l.cabecalhos, "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) +
                              '@' + dominio + '>');
        if (ReadingConfirmation)
            l.cabecalhos = Acrescenta(l.cabecalhos, "Disposition-Notification-To: " + Endereco(de));
        // The tree is built again on each attempt because the previous iteration's Listas has
        // already freed its tree.
        l.mime = curl_mime_init(curl);
        // A failure to prepare the parts returns at once, without using the remaining attempts.
        if (!MontaMime(curl, l.mime, corpo, IsHTML, anexos))
            return QStringLiteral("Não foi possível preparar os anexos do e-mail");

        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, c.erro);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // SetSSL and SetTLS both require TLS for the whole session: with smtps the connection is
        // encrypted from the start, and with smtp curl must upgrade through STARTTLS or fail with
        // CURLE_USE_SSL_FAILED.
        curl_easy_setopt(curl, CURLOPT_USE_SSL,
                         (SetSSL || SetTLS) ? static_cast<long>(CURLUSESSL_ALL)
                                            : static_cast<long>(CURLUSESSL_NONE));
        // Peer and host name checks are always on; CAINFO changes only which authorities are
        // trusted.
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        const QByteArray certificado = QFile::encodeName(CertificadoServidor.trimmed());
        if (!certificado.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, certificado.constData());
        const QByteArray usuario = Username.toUtf8();
        const QByteArray senha = Password.toUtf8();
        // Without a user name no credentials are set, so curl does not attempt AUTH.
        if (!usuario.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, senha.constData());
        }
        const QByteArray deSmtp = Endereco(de);
        curl_easy_setopt(curl, CURLOPT_MAIL_FROM, deSmtp.constData());
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, l.destinatarios);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, l.cabecalhos);
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, l.mime);
        // Connecting is limited in milliseconds, while each server reply and an upload slower than
        // 1 byte per second are limited to the rounded seconds.
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(TempoLimiteMs));
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, segundos);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, segundos);
        // curl calls the debug function only when VERBOSE is on; it receives &c.ultimaResposta as
        // its user pointer.
        curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Depuracao);
        curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &c.ultimaResposta);
        curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);

        const CURLcode rc = curl_easy_perform(curl);
        if (rc == CURLE_OK) return {};
        long resposta = 0;
        // The last SMTP reply code, or 0 when none came, in which case Passageira decides by rc
        // alone.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &resposta);

        const QString detalhe = QString::fromUtf8(c.erro[0] ? c.erro : curl_easy_strerror(rc));
        const QString resp = QString::fromUtf8(c.ultimaResposta);
        switch (rc) {
            case CURLE_LOGIN_DENIED:
                erro = QStringLiteral("O servidor SMTP %1 recusou o usuário ou a senha (%2)")
                           .arg(servidor, resp);
                break;
            case CURLE_PEER_FAILED_VERIFICATION:
            case CURLE_SSL_CACERT_BADFILE:
            case CURLE_SSL_CERTPROBLEM:
            case CURLE_SSL_ISSUER_ERROR:
                erro = QStringLiteral(
                           "O certificado do servidor SMTP %1 não foi aceito (%2). Um servidor "
                           "com certificado próprio deve ser informado em Configurar e-mail.")
                           .arg(servidor, detalhe);
                break;
            case CURLE_USE_SSL_FAILED:
                erro =
                    QStringLiteral("O servidor SMTP %1 não oferece TLS (STARTTLS)").arg(servidor);
                break;
            case CURLE_COULDNT_RESOLVE_HOST:
                erro = QStringLiteral("Servidor SMTP não encontrado: %1").arg(host);
                break;
            case CURLE_COULDNT_CONNECT:
                erro = QStringLiteral("Não foi possível conectar ao servidor SMTP %1 (%2)")
                           .arg(servidor, detalhe);
                break;
            case CURLE_OPERATION_TIMEDOUT:
                erro = QStringLiteral("O servidor SMTP %1 não respondeu em %2 s")
                           .arg(servidor)
                           .arg(segundos);
                break;
            default:
                // For other codes, curl's error text names the SMTP command that was refused: a
                // text starting with "RCPT" points to the recipient, one with "MAIL" to the
                // sender, and any other 4xx or 5xx reply to the message.
                if (resposta >= 400 && detalhe.startsWith(u"RCPT"))
                    erro = QStringLiteral("O servidor SMTP %1 recusou o destinatário (%2)")
                               .arg(servidor, resp);
                else if (resposta >= 400 && detalhe.startsWith(u"MAIL"))
                    erro = QStringLiteral("O servidor SMTP %1 recusou o remetente (%2)")
                               .arg(servidor, resp);
                else if (resposta >= 400)
                    erro = QStringLiteral("O servidor SMTP %1 recusou a mensagem (%2)")
                               .arg(servidor, resp);
                else
                    erro = QStringLiteral("Falha no envio pelo servidor SMTP %1: %2")
                               .arg(servidor, detalhe);
        }
        // erro holds the text of the latest attempt; a final failure leaves the loop early, and
        // when every attempt fails the last text is returned.
        if (!Passageira(rc, resposta)) break;
    }
    return erro;
}

}  // namespace lumo
