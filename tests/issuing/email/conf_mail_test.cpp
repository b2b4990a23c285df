/*
 * Tests saving and loading e-mail settings in an INI file whose password goes into a TCofreSenha
 * vault instead of the file. Grava writes the [Email] section with a PassCofre entry;
 * TConfMail::Le reads it back, unlocks the password through the vault and reports failures through
 * an optional warning string. A plain Pass key left in an older file is moved into the vault on
 * reading, and missing or invalid keys take the defaults of the chosen Padroes. Each test works
 * inside its own temporary directory.
 */
#include "issuing/email/conf_mail.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "issuing/email/cofre_senha.h"

namespace lumo {
namespace {

// Empty result when the file cannot be opened, so a missing file reads like an empty one.
QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper ends only this helper on failure, not the calling test.
void Grava(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

class ConfMail : public ::testing::Test {
protected:
    QString Ini() const { return dir.filePath(QStringLiteral("ConfMail.ini")); }
    // Declared before cofre so it exists when cofre's key path is built, since members are
    // initialized in declaration order.
    QTemporaryDir dir;
    // File-only mode keeps the key under u/ inside the temporary directory.
    TCofreSenha cofre{TCofreSenha::Modo::SoArquivo, dir.filePath(QStringLiteral("u/chave"))};
};

TEST_F(ConfMail, GravaELeDeVoltaSemASenhaNoArquivo) {
    TConfMail c;
    c.From = QStringLiteral("cobranca@lumo.com.br");
    c.FromName = QStringLiteral("Lumo Comércio");
    c.Host = QStringLiteral("smtp.lumo.com.br");
    c.Port = QStringLiteral("465");
    c.User = QStringLiteral("cobranca");
    // Quotes, equals sign and semicolon that INI handling could split or strip; the round trip
    // must return the text unchanged.
    c.Pass = QStringLiteral("s3nh@ Secreta=;\"");
    c.TLS = false;
    c.SSL = true;
    c.DefaultCharset = 27;
    c.IdeCharset = 0;
    c.Subject = QStringLiteral("Cobrança ");
    c.Attach = QStringLiteral("/x/marca.png;/x/termos.pdf");
    c.BodyFile = QStringLiteral("/x/corpo.txt");
    c.CertificadoServidor = QStringLiteral("/x/relay.pem");
    QString erro;
    ASSERT_TRUE(c.Grava(Ini(), cofre, erro)) << erro.toStdString();

    const QByteArray arquivo = Le(Ini());
    // Neither the password text nor a plain Pass key may appear in the file.
    EXPECT_EQ(arquivo.indexOf("s3nh@"), -1);
    EXPECT_EQ(arquivo.indexOf("\nPass="), -1);
    // Every key once, in the window's order.
    const QList<QByteArray> linhas = arquivo.trimmed().split('\n');
    QStringList chaves;
    // Skipping the section line, each line's text up to '=' is a key name.
    for (const QByteArray& l : linhas.mid(1))
        chaves << QString::fromUtf8(l.left(l.indexOf('=')));
    EXPECT_EQ(linhas[0].trimmed(), "[Email]");
    EXPECT_EQ(chaves.join(u','), QStringLiteral("From,FromName,Host,Port,User,PassCofre,TLS,SSL,"
                                                "DefaultCharset,IdeCharset,Subject,Attach,"
                                                "BodyFile,CertificadoServidor"));
    EXPECT_NE(arquivo.indexOf("PassCofre=cifrada:"), -1);
    EXPECT_NE(arquivo.indexOf("TLS=0"), -1);
    EXPECT_NE(arquivo.indexOf("SSL=1"), -1);

    QString aviso;
    // Read with the same vault: no warning and the same values back, the password included.
    const TConfMail lida = TConfMail::Le(Ini(), TConfMail::Padroes::Envio, cofre, &aviso);
    EXPECT_TRUE(aviso.isEmpty()) << aviso.toStdString();
    EXPECT_EQ(lida.Pass, c.Pass);
    EXPECT_EQ(lida.FromName, c.FromName);
    EXPECT_EQ(lida.Port, c.Port);
    EXPECT_FALSE(lida.TLS);
    EXPECT_TRUE(lida.SSL);
    EXPECT_EQ(lida.IdeCharset, 0);
    EXPECT_EQ(lida.Attach, c.Attach);
    EXPECT_EQ(lida.CertificadoServidor, c.CertificadoServidor);

    // The key is the user's alone.
    const QFile::Permissions p = QFile(cofre.ArquivoChave()).permissions();
    // No group or other read or write bit on the key file.
    EXPECT_FALSE(p & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther));

    // Another user's key (or none) cannot read it: the password comes back empty, with a reason.
    TCofreSenha outro(TCofreSenha::Modo::SoArquivo, dir.filePath(QStringLiteral("outro/chave")));
    // This vault has no key yet, so the password is left empty and the warning asks for it again.
    const TConfMail estranha = TConfMail::Le(Ini(), TConfMail::Padroes::Envio, outro, &aviso);
    EXPECT_TRUE(estranha.Pass.isEmpty());
    EXPECT_NE(aviso.indexOf(QStringLiteral("informe-a novamente")), -1);
    TConfMail comChave;
    comChave.Pass = QStringLiteral("x");
    QString e2;
    // Saving with outro gives it a key of its own; reading the first file then fails with a
    // different warning naming another user's key.
    ASSERT_TRUE(comChave.Grava(dir.filePath(QStringLiteral("b.ini")), outro, e2));
    const TConfMail cruzada = TConfMail::Le(Ini(), TConfMail::Padroes::Envio, outro, &aviso);
    EXPECT_TRUE(cruzada.Pass.isEmpty());
    EXPECT_NE(aviso.indexOf(QStringLiteral("chave de outro usuário")), -1);
}

TEST_F(ConfMail, SenhaEmClaroDeArquivoAntigoEMigradaERemovida) {
    const QByteArray antigo =
        "; configurado pelo suporte\r\n[Email]\r\nFrom=a@b.com\r\nPass=Velha 123\r\n"
        "Host=smtp.b.com\r\nTLS=1\r\n[Outra]\r\nPass=fica\r\n";
    // Old layout with CRLF endings, a leading comment line and a second section with its own Pass
    // key.
    Grava(Ini(), antigo);
    QString aviso;
    const TConfMail c = TConfMail::Le(Ini(), TConfMail::Padroes::Envio, cofre, &aviso);
    EXPECT_TRUE(aviso.isEmpty()) << aviso.toStdString();
    EXPECT_EQ(c.Pass, QStringLiteral("Velha 123"));
    const QByteArray novo = Le(Ini());
    EXPECT_EQ(novo.indexOf("Velha"), -1);
    // The plain Pass line is removed and PassCofre placed at the end of [Email], after TLS; the
    // other lines keep their text and CRLF endings.
    EXPECT_TRUE(
        novo.startsWith("; configurado pelo suporte\r\n[Email]\r\nFrom=a@b.com\r\n"
                        "Host=smtp.b.com\r\nTLS=1\r\nPassCofre=cifrada:"))
        << novo.toStdString();
    // Pass outside [Email] is left untouched.
    EXPECT_TRUE(novo.endsWith("\r\n[Outra]\r\nPass=fica\r\n"));
    // Read again from where it went.
    EXPECT_EQ(TConfMail::Le(Ini(), TConfMail::Padroes::Envio, cofre).Pass,
              QStringLiteral("Velha 123"));
}

TEST_F(ConfMail, ChavesAusentesOuInvalidasDaoOsPadroes) {
    // With no file, both modes agree on every value but FromName.
    for (auto padroes : {TConfMail::Padroes::Janela, TConfMail::Padroes::Envio}) {
        const TConfMail c = TConfMail::Le(Ini(), padroes, cofre);
        EXPECT_EQ(c.FromName, padroes == TConfMail::Padroes::Janela ? QStringLiteral("Nome")
                                                                    : QStringLiteral("Empresa"));
        EXPECT_EQ(c.Port, QStringLiteral("587"));
        EXPECT_TRUE(c.TLS);
        EXPECT_FALSE(c.SSL);
        EXPECT_EQ(c.DefaultCharset, 27);
        EXPECT_EQ(c.IdeCharset, 15);
        EXPECT_EQ(c.Pass, QStringLiteral("Meu_Texto_456"));
        EXPECT_FALSE(c.Host.isEmpty());
        EXPECT_TRUE(c.Subject.isEmpty() && c.Attach.isEmpty() && c.BodyFile.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(Ini()));  // reading never writes a missing file
    // Lowercase section name and bad values: TLS=2 leaves TLS true, and a non-number or
    // out-of-range charset gives the defaults 27 and 15.
    Grava(Ini(), "[email]\nTLS=2\nSSL=0\nDefaultCharset=abc\nIdeCharset=108\nPassCofre=\n");
    const TConfMail c = TConfMail::Le(Ini(), TConfMail::Padroes::Envio, cofre);
    EXPECT_TRUE(c.TLS);
    EXPECT_FALSE(c.SSL);
    EXPECT_EQ(c.DefaultCharset, 27);
    EXPECT_EQ(c.IdeCharset, 15);
    // An empty PassCofre gives an empty password instead of the default, which shows the lowercase
    // section was read.
    EXPECT_TRUE(c.Pass.isEmpty());
}

// Wherever this machine keeps it (a key store when one runs, else the encrypted value), the
// password comes back and the file never holds it.
TEST_F(ConfMail, CofreAutomaticoGuardaONdeHouver) {
    // Automatic mode may keep the password in a system key store or encrypted in the file; the
    // test checks only that the file never holds it and that it reads back.
    TCofreSenha automatico(TCofreSenha::Modo::Automatico, dir.filePath(QStringLiteral("a/chave")));
    TConfMail c;
    c.Pass = QStringLiteral("automática");
    QString erro;
    ASSERT_TRUE(c.Grava(Ini(), automatico, erro)) << erro.toStdString();
    EXPECT_EQ(Le(Ini()).indexOf(c.Pass.toUtf8()), -1);
    EXPECT_EQ(TConfMail::Le(Ini(), TConfMail::Padroes::Envio, automatico).Pass, c.Pass);
    // Runs after every check, dropping the entry kept for this file path.
    automatico.Esquece(Ini());
}

}  // namespace
}  // namespace lumo
