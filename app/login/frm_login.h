#pragma once

#include <QDialog>

#include <memory>

#include "app/login/controle_login.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lumo {

class TComboBoxLumo;
class TDm_Boletos;

// "Login do Sistema": company, badge and password. The rules are TControleLogin's; the dialog
// copies its fields to and from TTelaLogin and moves the focus.
class TfrmLogin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLogin(QWidget* parent = nullptr);
    TfrmLogin(TDm_Boletos& dm, QWidget* parent);
    ~TfrmLogin() override;

    TControleLogin& Controle() { return *controle_; }

    QLineEdit* cxedt_Empresa_Codigo = nullptr;
    QComboBox* cxCbEmpresas = nullptr;
    QLineEdit* cxedt_UsuCodigo = nullptr;
    QLineEdit* cxedt_Usuario = nullptr;
    QLineEdit* cxedt_Senha = nullptr;
    QPushButton* cxbtn_Ok = nullptr;
    QPushButton* cxbtn_Sair = nullptr;
    QLabel* imagem = nullptr;

public slots:
    void cxbtn_OkClick();

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Monta();
    void Mostra();
    void UsuarioSaiu(QWidget* novoFoco);

    std::unique_ptr<TControleLogin> controle_;
    std::unique_ptr<TComboBoxLumo> combo_;
    TTelaLogin tela_;
    bool mostrado_ = false;
    bool checando_ = false;
};

}  // namespace lumo
