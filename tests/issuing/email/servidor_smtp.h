#pragma once

// A real SMTP server for the mail tests: tests/issuing/email/servidor_smtp.py (aiosmtpd) on
// 127.0.0.1 with STARTTLS (or implicit TLS) and AUTH, under a certificate made here with openssl
// for 127.0.0.1. Started by the constructor, stopped by the destructor.

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace lumo::teste {

inline QString Python3() {
    // Debian's interpreter carries python3-aiosmtpd; a python3 first on PATH may not.
    const QString debian =
        QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return debian.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : debian;
}

// A self-signed certificate for 127.0.0.1 and localhost, made once per test program.
struct CertificadoTeste {
    QTemporaryDir dir;
    QString cert, chave, erro;
    CertificadoTeste() {
        cert = dir.filePath(QStringLiteral("servidor.pem"));
        chave = dir.filePath(QStringLiteral("servidor.key"));
        QProcess p;
        p.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                 QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                 QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                 QStringLiteral("-keyout"), chave, QStringLiteral("-out"), cert,
                 QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                 QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                 QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            erro = QStringLiteral("openssl não gerou o certificado: ") +
                   QString::fromLocal8Bit(p.readAllStandardError());
    }
    static const CertificadoTeste& Unico() {
        static const CertificadoTeste c;
        return c;
    }
};

class ServidorSmtp {
public:
    struct Opcoes {
        bool implicito = false;
        QString recusa;       // addresses containing this text are refused with 550
        int temporarias = 0;  // the first RCPT commands answered 451
    };
    static constexpr char kUsuario[] = "lumo";
    static constexpr char kSenha[] = "segredo";

    // `implicito`: TLS from the first byte; `recusa`: addresses containing it are refused with
    // 550; `temporarias`: the first RCPT commands are answered 451.
    explicit ServidorSmtp(bool implicito = false, const QString& recusa = {}, int temporarias = 0) {
        const CertificadoTeste& c = CertificadoTeste::Unico();
        if (!c.erro.isEmpty()) {
            erro_ = c.erro;
            return;
        }
        pasta_ = dir_.filePath(QStringLiteral("mensagens"));
        QDir().mkpath(pasta_);
        QStringList args{QStringLiteral(LUMO_SOURCE_DIR "/tests/issuing/email/servidor_smtp.py"),
                         QStringLiteral("--pasta"),
                         pasta_,
                         QStringLiteral("--cert"),
                         c.cert,
                         QStringLiteral("--chave"),
                         c.chave,
                         QStringLiteral("--usuario"),
                         QLatin1String(kUsuario),
                         QStringLiteral("--senha"),
                         QLatin1String(kSenha)};
        if (implicito) args << QStringLiteral("--implicito");
        if (!recusa.isEmpty()) args << QStringLiteral("--recusa") << recusa;
        if (temporarias > 0)
            args << QStringLiteral("--temporarias") << QString::number(temporarias);
        processo_.setProcessChannelMode(QProcess::SeparateChannels);
        processo_.start(Python3(), args);
        if (!processo_.waitForStarted(10000)) {
            erro_ = QStringLiteral("python3 não iniciou");
            return;
        }
        while (!processo_.canReadLine() && processo_.waitForReadyRead(20000)) {
        }
        const QByteArray linha = processo_.readLine().trimmed();
        if (!linha.startsWith("PRONTO ")) {
            erro_ = QStringLiteral("servidor SMTP de teste não subiu (python3-aiosmtpd): ") +
                    QString::fromLocal8Bit(linha + processo_.readAllStandardError());
            return;
        }
        porta_ = linha.mid(7).toInt();
    }
    ~ServidorSmtp() {
        if (processo_.state() == QProcess::NotRunning) return;
        processo_.closeWriteChannel();  // the server stops when its input ends
        if (!processo_.waitForFinished(5000)) {
            processo_.kill();
            processo_.waitForFinished(2000);
        }
    }
    ServidorSmtp(const ServidorSmtp&) = delete;
    ServidorSmtp& operator=(const ServidorSmtp&) = delete;

    const QString& Erro() const { return erro_; }
    int Porta() const { return porta_; }
    static QString Certificado() { return CertificadoTeste::Unico().cert; }

    // The accepted messages in order: envelope, decoded headers, body, attachments (see the
    // script).
    QList<QJsonObject> Mensagens() const {
        QList<QJsonObject> lista;
        const QStringList nomes =
            QDir(pasta_).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        for (const QString& n : nomes) {
            QFile f(QDir(pasta_).filePath(n));
            if (f.open(QIODevice::ReadOnly))
                lista.append(QJsonDocument::fromJson(f.readAll()).object());
        }
        return lista;
    }
    // The raw bytes of message n (1-based) as received.
    QByteArray Bruta(int n) const {
        QFile f(QDir(pasta_).filePath(QStringLiteral("%1.eml").arg(n, 4, 10, QLatin1Char('0'))));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
    QString pasta_;
    QProcess processo_;
    QString erro_;
    int porta_ = 0;
};

}  // namespace lumo::teste
