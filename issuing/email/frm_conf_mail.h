#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace lumo {

class TCofreSenha;
struct TConfMail;

// "Configurar e-mail": edits ConfMail.ini (account, server, logon, message defaults). The
// password goes to TCofreSenha, never into the file.
class TfrmConfMail : public QDialog {
    Q_OBJECT
public:
    // `caminho` empty: ConfMail.ini in the application folder.
    explicit TfrmConfMail(QWidget* parent = nullptr, QString caminho = {},
                          std::shared_ptr<TCofreSenha> cofre = {});
    ~TfrmConfMail() override;

    // Loads the file into the controls (settings-window defaults for missing keys).
    void CarregaConfMail();
    // Saves the controls; false (after the error message) when nothing could be saved.
    bool GravaConfMail();

    // The file chooser of the "..." buttons (tests answer without a dialog).
    std::function<QString()> EscolheArquivo;

    QLineEdit *edtFromName, *edtFrom, *edtPort, *edtHost, *edtUser, *edtPassword, *edSubject,
        *edtAnexos, *edBodyFile, *edtCertificado;
    QCheckBox *chkTLS, *chkSSL, *chkMostraSenha;
    QComboBox *cbbDefaultCharset, *cbbIdeCharSet;
    QPushButton *btnOK, *btnSalvar;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void MontaTela();
    void BtnOKClick();
    void btnSalvarClick();
    QString Escolhe();

    QString caminho_;
    std::shared_ptr<TCofreSenha> cofre_;
    bool carregado_ = false;
};

}  // namespace lumo
