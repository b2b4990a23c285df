#!/usr/bin/python3
"""A real SMTP server for the mail tests (aiosmtpd) on 127.0.0.1.

STARTTLS on the plain port (or TLS from the first byte with --implicito), AUTH required after
TLS. Every accepted message is saved as NNNN.eml with NNNN.json beside it: the envelope, the
decoded headers, the HTML/text body and the attachments (each saved as NNNN-k-<name>).
Prints "PRONTO <porta>" once it accepts connections and runs until stdin closes or it is killed.
"""

import argparse
import json
import os
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult
from email import policy
from email.parser import BytesParser


def porta_livre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Guarda:
    def __init__(self, pasta, recusa, temporarias):
        self.pasta = pasta
        self.recusa = recusa
        self.temporarias = temporarias
        self.n = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.temporarias > 0:
            self.temporarias -= 1
            return "451 4.3.0 tente mais tarde"
        if self.recusa and self.recusa in address:
            return "550 5.1.1 <%s>: destinatario recusado" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.n += 1
        base = os.path.join(self.pasta, "%04d" % self.n)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        msg = BytesParser(policy=policy.default).parsebytes(envelope.original_content)
        usuario = None
        if session.authenticated:
            usuario = getattr(session.auth_data, "login", b"").decode()
        info = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "usuario": usuario,
            "tls": server.transport.get_extra_info("ssl_object") is not None,
            "subject": str(msg["subject"]),
            "from": str(msg["from"]),
            "to": str(msg["to"]),
            "disposition_notification_to": str(msg.get("Disposition-Notification-To", "")),
            "content_type": msg.get_content_type(),
            "corpo": "",
            "corpo_tipo": "",
            "anexos": [],
        }
        k = 0
        for parte in msg.walk():
            if parte.is_multipart():
                continue
            disp = parte.get_content_disposition()
            nome = parte.get_filename()
            if nome is None and disp is None and parte.get_content_maintype() == "text":
                info["corpo"] = parte.get_content()
                info["corpo_tipo"] = parte.get_content_type()
                info["corpo_charset"] = parte.get_content_charset()
                continue
            k += 1
            caminho = "%s-%d-%s" % (base, k, os.path.basename(nome or "anexo"))
            with open(caminho, "wb") as f:
                f.write(parte.get_payload(decode=True))
            info["anexos"].append({
                "nome": nome,
                "tipo": parte.get_content_type(),
                "disposicao": disp,
                "content_id": parte.get("Content-ID", ""),
                "arquivo": caminho,
            })
        with open(base + ".json", "w", encoding="utf-8") as f:
            json.dump(info, f, ensure_ascii=False)
        return "250 Message accepted for delivery"


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--pasta", required=True)
    a.add_argument("--cert", required=True)
    a.add_argument("--chave", required=True)
    a.add_argument("--usuario", default="lumo")
    a.add_argument("--senha", default="segredo")
    a.add_argument("--recusa", default="")
    a.add_argument("--temporarias", type=int, default=0,
                   help="answers 451 to this many RCPT commands first")
    a.add_argument("--implicito", action="store_true")
    a.add_argument("--porta", type=int, default=0)
    args = a.parse_args()

    contexto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    contexto.load_cert_chain(args.cert, args.chave)

    def autentica(server, session, envelope, mechanism, auth_data):
        ok = (auth_data.login.decode() == args.usuario
              and auth_data.password.decode() == args.senha)
        if not ok:
            return AuthResult(success=False, handled=False)
        return AuthResult(success=True, auth_data=auth_data)

    porta = args.porta or porta_livre()
    guarda = Guarda(args.pasta, args.recusa, args.temporarias)
    comum = dict(authenticator=autentica, auth_required=True)
    if args.implicito:
        # The whole connection is TLS; aiosmtpd only tracks STARTTLS for auth_require_tls.
        ctl = Controller(guarda, hostname="127.0.0.1", port=porta, ssl_context=contexto,
                         auth_require_tls=False, **comum)
    else:
        ctl = Controller(guarda, hostname="127.0.0.1", port=porta, tls_context=contexto,
                         require_starttls=True, auth_require_tls=True, **comum)
    ctl.start()
    print("PRONTO %d" % porta, flush=True)
    try:
        sys.stdin.read()
    finally:
        ctl.stop()


if __name__ == "__main__":
    main()
