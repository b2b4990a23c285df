/*
 * Reads and writes the e-mail settings kept in one section of ConfMail.ini in the application
 * folder. Le fills every field from the file or from a default, and resolves the password through
 * TCofreSenha. A file that still holds a clear password has it moved into the vault and is
 * rewritten with only the vault value. Grava stores the password first, then rewrites each key of
 * the section inside the file's existing content, leaving other sections and keys in place. The
 * whole file is written at once.
 */
#include "issuing/email/conf_mail.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include "app/arquivo_ini.h"
#include "app/shell.h"
#include "issuing/email/cofre_senha.h"
#include "issuing/email/lb_mail.h"

namespace lumo {

namespace {

const QString kSecao = QString::fromLatin1(TConfMail::kSecao);
const QString kPass = QStringLiteral("Pass");
const QString kPassCofre = QStringLiteral("PassCofre");
const QString kEnderecoExemplo = QStringLiteral("email@empresa.com.br");
const QString kServidorExemplo = QStringLiteral("smtp.empresa.com.br");

QByteArray LeConteudo(const QString& caminho) {
    // A FIFO or a device in the file's place would block the read.
    if (!QFileInfo(caminho).isFile()) return {};
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::optional<int> Inteiro(const std::optional<QString>& v) {
    if (!v) return std::nullopt;
    bool ok = false;
    // Surrounding blanks are ignored. Text that is not a whole integer counts as absent, so the
    // default applies.
    const int n = v->trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

QString TConfMail::Caminho(const QString& diretorioAplicacao) {
    return QDir(diretorioAplicacao).filePath(QStringLiteral("ConfMail.ini"));
}

TConfMail TConfMail::Le(const QString& caminho, Padroes padroes, TCofreSenha& cofre,
                        QString* aviso) {
    QByteArray conteudo = LeConteudo(caminho);
    auto le = [&](const QString& chave) { return ArquivoIni::Le(conteudo, kSecao, chave); };
    auto texto = [&](const char* chave, const QString& padrao) {
        return le(QLatin1String(chave)).value_or(padrao);
    };
    auto logico = [&](const char* chave, bool padrao) {
        const std::optional<int> n = Inteiro(le(QLatin1String(chave)));
        // Any nonzero integer is true, so "2" reads as true and "sim" falls back to the default.
        return n ? *n != 0 : padrao;
    };
    auto charset = [&](const char* chave, int padrao) {
        const std::optional<int> n = Inteiro(le(QLatin1String(chave)));
        // An index outside the list of charset names falls back to the default instead of being
        // kept.
        return n && *n >= 0 && *n < NomesCharsetMail().size() ? *n : padrao;
    };

    TConfMail c;
    c.From = texto("From", kEnderecoExemplo);
    // Only the sender-name default depends on the caller's mode.
    c.FromName = texto("FromName", padroes == Padroes::Janela ? QStringLiteral("Nome")
                                                              : QStringLiteral("Empresa"));
    c.Host = texto("Host", kServidorExemplo);
    c.Port = texto("Port", QStringLiteral("587"));
    c.User = texto("User", kEnderecoExemplo);
    c.TLS = logico("TLS", true);
    c.SSL = logico("SSL", false);
    c.DefaultCharset = charset("DefaultCharset", kCharsetUTF_8);
    c.IdeCharset = charset("IdeCharset", kCharsetCP1252);
    c.Subject = texto("Subject", {});
    c.Attach = texto("Attach", {});
    c.BodyFile = texto("BodyFile", {});
    c.CertificadoServidor = texto("CertificadoServidor", {});

    QString erro;
    // PassCofre wins when both keys exist. An empty PassCofre means no password. A value the vault
    // cannot read gives an empty password, with the reason passed out in aviso.
    if (const std::optional<QString> guardada = le(kPassCofre)) {
        c.Pass = guardada->isEmpty() ? QString()
                                     : cofre.Le(caminho, *guardada, erro).value_or(QString());
    } else if (const std::optional<QString> clara = le(kPass)) {
        // An older file: the password moves out of it now.
        c.Pass = *clara;
        // Pass is removed and PassCofre written only when the vault accepts the password. If the
        // vault refuses, the file keeps its clear password and erro says why.
        const std::optional<QString> valor = cofre.Guarda(caminho, c.Pass, erro);
        if (valor) {
            std::optional<QByteArray> novo = ArquivoIni::Grava(
                ArquivoIni::Remove(conteudo, kSecao, kPass), kSecao, kPassCofre, *valor);
            // If the rewrite fails, the clear password stays in the file, but it is still returned
            // for this run.
            if (!novo || !GravaArquivoInteiro(caminho, *novo))
                erro =
                    QStringLiteral("Não foi possível retirar a senha em claro de %1").arg(caminho);
        }
    } else {
        c.Pass = QString::fromLatin1(kSenhaPadrao);
    }
    // aviso is written even when empty, so any older message the caller held is cleared.
    if (aviso) *aviso = erro;
    return c;
}

bool TConfMail::Grava(const QString& caminho, TCofreSenha& cofre, QString& erro) const {
    // An empty password is written as an empty PassCofre without touching the vault, and Le reads
    // that back as no password.
    const std::optional<QString> senha =
        Pass.isEmpty() ? std::optional<QString>(QString()) : cofre.Guarda(caminho, Pass, erro);
    if (!senha) return false;
    // Checked first because LeConteudo returns empty for an unreadable file; writing after that
    // would drop the file's other sections and keys.
    if (QFile::exists(caminho) && !QFile(caminho).open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("Não foi possível ler %1").arg(caminho);
        return false;
    }
    // Any clear Pass left by an older file is removed whatever the new password is.
    QByteArray conteudo = ArquivoIni::Remove(LeConteudo(caminho), kSecao, kPass);
    const auto n = [](int v) { return QString::number(v); };
    const std::pair<const char*, QString> chaves[] = {
        {"From", From},
        {"FromName", FromName},
        {"Host", Host},
        {"Port", Port},
        {"User", User},
        {"PassCofre", *senha},
        {"TLS", n(TLS ? 1 : 0)},
        {"SSL", n(SSL ? 1 : 0)},
        {"DefaultCharset", n(DefaultCharset)},
        {"IdeCharset", n(IdeCharset)},
        {"Subject", Subject},
        {"Attach", Attach},
        {"BodyFile", BodyFile},
        {"CertificadoServidor", CertificadoServidor},
    };
    for (const auto& [chave, valor] : chaves) {
        // Keys are written one by one into the running content. The loop stops at the first value
        // that cannot sit on one line, with nothing written to disk.
        const std::optional<QByteArray> novo =
            ArquivoIni::Grava(conteudo, kSecao, QLatin1String(chave), valor);
        if (!novo) {
            erro = QStringLiteral("Valor de \"%1\" inválido: use uma só linha")
                       .arg(QLatin1String(chave));
            return false;
        }
        conteudo = *novo;
    }
    QString motivo;
    // The file is replaced only after every key has been accepted.
    if (!GravaArquivoInteiro(caminho, conteudo, &motivo)) {
        erro = QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, motivo);
        return false;
    }
    return true;
}

}  // namespace lumo
