#pragma once

// The mail settings that reach the test SMTP server: its port, login and certificate.

#include "issuing/email/conf_mail.h"
#include "tests/issuing/email/servidor_smtp.h"

namespace lumo::teste {

inline TConfMail ConfDoServidor(const ServidorSmtp& servidor) {
    TConfMail c;
    c.From = QStringLiteral("cobranca@lumo.com.br");
    c.Host = QStringLiteral("127.0.0.1");
    c.Port = QString::number(servidor.Porta());
    c.User = QLatin1String(ServidorSmtp::kUsuario);
    c.Pass = QLatin1String(ServidorSmtp::kSenha);
    c.CertificadoServidor = ServidorSmtp::Certificado();
    return c;
}

}  // namespace lumo::teste
