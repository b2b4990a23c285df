#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

#include "app/login/controle_permissao.h"

class QLineEdit;
class QPushButton;

namespace lumo {

class TValida;

// "Permissão por usuário": a supervisor's badge and password before a sensitive routine. Shown
// through MostraModal, which answers true only when a supervisor was accepted.
class TfrmPermissao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPermissao(QWidget* parent = nullptr, db::Sessao& sessao = db::Sessao::Padrao());
    ~TfrmPermissao() override;

    TControlePermissao& Controle() { return controle_; }
    TValida* Valida() const { return valida_; }

    QLineEdit* edtUsuario = nullptr;
    QLineEdit* edtSenha = nullptr;
    QPushButton* cxBtnOk = nullptr;
    QPushButton* cxBtnCancela = nullptr;

public slots:
    void cxBtnOkClick();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    TControlePermissao controle_;
    QPointer<TValida> valida_;
};

}  // namespace lumo
