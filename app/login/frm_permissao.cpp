/*
 * Builds the supervisor permission dialog and runs its Ok action. The typed badge and password go
 * to TControlePermissao::Confere. A granted result accepts the dialog; any other result marks the
 * named field with the result's text through a TValida. Cancelar rejects.
 */
#include "app/login/frm_permissao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/utilitarios/formularios.h"
#include "app/utilitarios/valida.h"

namespace lumo {

TfrmPermissao::TfrmPermissao(QWidget* parent, db::Sessao& sessao)
    : QDialog(parent), controle_(sessao) {
    setObjectName(QStringLiteral("frmPermissao"));
    setWindowTitle(QStringLiteral("Permissão por usuário"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    edtUsuario = new QLineEdit(this);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    // Same length limits as the login dialog: 4 characters for the badge, 6 for the password.
    edtUsuario->setMaxLength(4);
    edtUsuario->setFixedWidth(70);
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->setMaxLength(6);
    edtSenha->setFixedWidth(120);
    cxBtnOk = new QPushButton(QStringLiteral("&Ok"), this);
    cxBtnOk->setObjectName(QStringLiteral("cxBtnOk"));
    cxBtnCancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    cxBtnCancela->setObjectName(QStringLiteral("cxBtnCancela"));
    for (QPushButton* b : {cxBtnOk, cxBtnCancela}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
    }

    auto* campos = new QGridLayout;
    // Room on the right of each field for the validator's mark.
    campos->setColumnMinimumWidth(2, 24);
    campos->addWidget(new QLabel(QStringLiteral("Código do Usuário"), this), 0, 0);
    campos->addWidget(edtUsuario, 0, 1, Qt::AlignLeft);
    campos->addWidget(new QLabel(QStringLiteral("Senha"), this), 1, 0);
    campos->addWidget(edtSenha, 1, 1, Qt::AlignLeft);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cxBtnOk);
    botoes->addWidget(cxBtnCancela);
    auto* geral = new QVBoxLayout(this);
    geral->addLayout(campos);
    geral->addSpacing(8);
    geral->addLayout(botoes);
    geral->setSizeConstraint(QLayout::SetFixedSize);

    // The validator is parented to the dialog, so Qt deletes it with the dialog; valida_ is a
    // QPointer and becomes null if the validator is destroyed first.
    valida_ = new TValida(this);
    connect(cxBtnOk, &QPushButton::clicked, this, &TfrmPermissao::cxBtnOkClick);
    connect(cxBtnCancela, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmPermissao::~TfrmPermissao() = default;

void TfrmPermissao::cxBtnOkClick() {
    // Each click discards the previous validator and its marks and starts a fresh one, so only
    // this attempt's field ends up marked.
    delete valida_.data();
    valida_ = new TValida(this);
    const TControlePermissao::TResultado r =
        controle_.Confere(edtUsuario->text(), edtSenha->text());
    // Acceptance closes the dialog at once, with no mark set on the fresh validator.
    if (r.Concedida) {
        accept();
        return;
    }
    // TCampo::Nenhum marks nothing; for wrong credentials or a missing permission, the error
    // dialog has already been shown inside Confere.
    if (r.Campo == TControlePermissao::TCampo::Senha)
        valida_->Controller(edtSenha, r.Marca);
    else if (r.Campo == TControlePermissao::TCampo::Usuario)
        valida_->Controller(edtUsuario, r.Marca);
}

void TfrmPermissao::keyPressEvent(QKeyEvent* evento) {
    // Keys are offered to NavegaTeclado first; a key it sets to 0 counts as consumed and skips
    // QDialog's own handling.
    int chave = evento->key();
    NavegaTeclado(this, chave);
    if (chave == 0) return;
    QDialog::keyPressEvent(evento);
}

}  // namespace lumo
