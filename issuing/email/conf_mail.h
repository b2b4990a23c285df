#pragma once

#include <QString>

namespace lumo {

class TCofreSenha;

// The mail account and message defaults of ConfMail.ini (section "Email"). The password is not
// in the file: "PassCofre" says where TCofreSenha keeps it. A clear "Pass" of an older file is
// read once, moved there and removed from the file.
struct TConfMail {
    QString From;
    QString FromName;
    QString Host;
    QString Port;
    QString User;
    QString Pass;
    bool TLS = true;
    bool SSL = false;
    int DefaultCharset = 27;
    int IdeCharset = 15;
    QString Subject;
    QString Attach;    // full paths separated by ";"
    QString BodyFile;  // a text file whose lines form the message text
    // A PEM certificate the server may present instead of one the system trusts (a test server
    // or a company relay with its own certificate); empty: the system's authorities only.
    QString CertificadoServidor;

    // The defaults of a missing key: the settings window shows "Nome" as the sender's name, the
    // sending uses "Empresa". Both use TLS: a file without the key never sends the password
    // over a plain connection.
    enum class Padroes { Janela, Envio };

    // The settings file of a folder: folder + "ConfMail.ini".
    static QString Caminho(const QString& diretorioAplicacao);

    // Reads the file (a missing file or key gives the default). A password that cannot be read
    // here is left empty and `aviso` says why; a clear "Pass" is migrated (when that fails the
    // file keeps it and `aviso` says why).
    static TConfMail Le(const QString& caminho, Padroes padroes, TCofreSenha& cofre,
                        QString* aviso = nullptr);
    // Writes every key, in the order of the settings window, replacing the file in one step.
    // False with `erro` set when the password could not be stored or the file not written.
    bool Grava(const QString& caminho, TCofreSenha& cofre, QString& erro) const;

    static constexpr char kSecao[] = "Email";
    static constexpr char kSenhaPadrao[] = "Meu_Texto_456";
};

}  // namespace lumo
