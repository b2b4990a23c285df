/*
 * Drives the two mail windows as a user would, without a real dialog. ApresentadorRoteiro,
 * installed through TrocaApresentador, records each message box instead of showing it. The
 * configuration form is checked for its defaults, its "..." button, saving the settings without
 * the password in the file, and reading them back. The send window is run against a local SMTP
 * test server. Captura writes screenshots to the build directory so the layout can be looked at by
 * eye.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <sstream>

#include "app/apresentadores.h"
#include "app/utilitarios/log.h"
#include "issuing/email/cofre_senha.h"
#include "issuing/email/frm_conf_mail.h"
#include "issuing/email/frm_envia_email.h"
#include "issuing/email/lb_mail.h"
#include "tests/app/aplicacao_qt.h"
#include "tests/issuing/email/conf_servidor.h"

namespace lumo {
namespace {

// Saves what a window shows as <build>/capturas/<nome>.png, for a person to look at.
void Captura(QWidget& janela, const QString& nome) {
    const QString pasta = QStringLiteral(LUMO_BINARY_DIR "/capturas");
    QDir().mkpath(pasta);
    janela.grab().save(pasta + u'/' + nome + QStringLiteral(".png"));
}

QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    // A missing or unreadable file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// No settings file exists yet, so every field must show its default.
TEST(TfrmConfMail, SemArquivoMostraOsPadroesEAplicarGravaSemASenha) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("ConfMail.ini"));
    auto cofre = std::make_shared<TCofreSenha>(TCofreSenha::Modo::SoArquivo,
                                               dir.filePath(QStringLiteral("chave")));
    ApresentadorRoteiro roteiro;
    TrocaApresentador troca(roteiro);
    TfrmConfMail f(nullptr, ini, cofre);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Configurar e-mail"));
    EXPECT_EQ(f.size(), QSize(820, 471));
    EXPECT_EQ(f.edtPort->text(), QStringLiteral("587"));
    EXPECT_EQ(f.edtFromName->text(), QStringLiteral("Nome"));
    EXPECT_TRUE(f.chkTLS->isChecked());
    EXPECT_FALSE(f.chkSSL->isChecked());
    EXPECT_EQ(f.cbbDefaultCharset->currentText(), QStringLiteral("UTF_8"));
    EXPECT_EQ(f.cbbIdeCharSet->currentText(), QStringLiteral("CP1252"));
    // The charset combo lists the same 108 names as NomesCharsetMail.
    EXPECT_EQ(f.cbbIdeCharSet->count(), 108);
    EXPECT_EQ(f.edtPassword->echoMode(), QLineEdit::Password);
    f.chkMostraSenha->setChecked(true);
    EXPECT_EQ(f.edtPassword->echoMode(), QLineEdit::Normal);
    f.chkMostraSenha->setChecked(false);

    // "..." of the attachments appends after a ";".
    QStringList escolhas{QStringLiteral("/img/marca.png"), QStringLiteral("/doc/termos.pdf")};
    // The file picker is replaced by a queue: each click takes the next path, and the second
    // choice is joined to the first with ";".
    f.EscolheArquivo = [&] { return escolhas.takeFirst(); };
    f.findChild<QPushButton*>(QStringLiteral("btnAnexos"))->click();
    f.findChild<QPushButton*>(QStringLiteral("btnAnexos"))->click();
    EXPECT_EQ(f.edtAnexos->text(), QStringLiteral("/img/marca.png;/doc/termos.pdf"));

    f.edtFromName->setText(QStringLiteral("Lumo Comércio"));
    f.edtPassword->setText(QStringLiteral("SenhaDoRelay"));
    Captura(f, QStringLiteral("frm_conf_mail"));
    // One confirmation box is expected, and the window stays open.
    f.btnSalvar->click();
    ASSERT_EQ(roteiro.Chamadas().size(), 1u);
    EXPECT_EQ(roteiro.Chamadas()[0].texto, QStringLiteral("Parâmetros gravados com sucesso !"));
    EXPECT_TRUE(f.isVisible());  // "Aplicar" keeps the window open
    const QByteArray arquivo = Le(ini);
    EXPECT_EQ(arquivo.indexOf("SenhaDoRelay"), -1);
    // One section line plus fourteen key lines. The password goes to the vault, not to the file.
    EXPECT_EQ(arquivo.count('\n'), 15);  // section line and fourteen keys
    EXPECT_NE(arquivo.indexOf("FromName=Lumo Comércio"), -1);

    // A new window reads back what was saved, password included.
    TfrmConfMail outra(nullptr, ini, cofre);
    outra.show();
    // The password typed earlier comes back from the vault.
    EXPECT_EQ(outra.edtPassword->text(), QStringLiteral("SenhaDoRelay"));
    EXPECT_EQ(outra.edtAnexos->text(), QStringLiteral("/img/marca.png;/doc/termos.pdf"));
    outra.btnOK->click();
    EXPECT_FALSE(outra.isVisible());
}

TEST(TfrmEnviaEmail, PrimeiraAtivacaoEnviaEFecha) {
    teste::ServidorSmtp servidor;
    if (!servidor.Erro().isEmpty()) GTEST_FAIL() << servidor.Erro().toStdString();
    QTemporaryDir dir;
    TCofreSenha cofre(TCofreSenha::Modo::SoArquivo, dir.filePath(QStringLiteral("chave")));
    TConfMail c = teste::ConfDoServidor(servidor);
    QString erro;
    ASSERT_TRUE(c.Grava(TConfMail::Caminho(dir.path()), cofre, erro));
    const QString pdf = dir.filePath(QStringLiteral("1_A.pdf"));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4");
    f.close();

    std::ostringstream saida;
    TPainelLogStream painel(saida);
    TLog log(painel);
    TfrmEnviaEmail janela(
        log, cofre, {{"DUP 1", "LOJA A", "a@x.com", pdf}, {"DUP 2", "LOJA A", "a@x.com", pdf}});
    // This must be set before Executa so the settings saved in dir are the ones found.
    janela.Envio().DiretorioAplicacao = dir.path();
    EXPECT_EQ(janela.size(), QSize(527, 97));
    EXPECT_TRUE(janela.windowFlags() & Qt::FramelessWindowHint);
    int maximo = -1;
    // The callback runs during the batch, so the progress bar maximum is read while sending, when
    // it must already equal the entry count.
    janela.Envio().AoEnviar = [&](const TMensagemEmail&, bool, const QString&) {
        maximo = janela.ProgressBar1->maximum();
        Captura(janela, QStringLiteral("frm_envia_email"));
    };
    // Two different documents to the same address make two messages. The window hides itself when
    // the batch ends.
    EXPECT_EQ(janela.Executa(), 2);
    EXPECT_EQ(maximo, 2);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(servidor.Mensagens().size(), 2);
}

}  // namespace
}  // namespace lumo
