/*
 * Builds the login dialog and relays its events to TControleLogin through the shared TTelaLogin
 * state. The widgets write their values into tela_, the controller decides, and Mostra copies
 * tela_ back to the widgets. On first show the controller's Inicia fills the screen state. Leaving
 * the badge field calls SaiDoUsuario, and Ok or Enter in the password field calls Confirma, whose
 * result accepts, refocuses the password or stays. The checando_ flag stops a badge check from
 * starting while Inicia or another badge check is running.
 */
#include "app/login/frm_login.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/modulos/dm_boletos.h"
#include "app/shell.h"
#include "app/utilitarios/combobox_lumo.h"
#include "app/utilitarios/formularios.h"

namespace lumo {

namespace {

// A padlock, when the installation has no Imagens/Lock.png.
QPixmap Cadeado() {
    // Drawn on a transparent 72x88 pixmap: a grey shackle arc and two short legs over a blue
    // rounded body with a white keyhole.
    QPixmap figura(72, 88);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 8));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, so 180*16 draws the upper half of the ellipse,
    // starting at three o'clock.
    p.drawArc(QRectF(16, 6, 40, 48), 0, 180 * 16);
    p.drawLine(QPointF(16, 30), QPointF(16, 40));
    p.drawLine(QPointF(56, 30), QPointF(56, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 192));
    p.drawRoundedRect(QRectF(6, 38, 60, 46), 6, 6);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(30, 52, 12, 12));
    p.drawRect(QRectF(33, 60, 6, 14));
    return figura;
}

}  // namespace

// Delegates to the other constructor with the global data module, which is dereferenced here and
// so must be non-null when the dialog is created.
TfrmLogin::TfrmLogin(QWidget* parent) : TfrmLogin(*Dm_Boletos, parent) {}

TfrmLogin::TfrmLogin(TDm_Boletos& dm, QWidget* parent)
    : QDialog(parent), controle_(std::make_unique<TControleLogin>(dm)) {
    Monta();
    // The combo wrapper is created after Monta because cxCbEmpresas exists only once Monta has
    // built it.
    combo_ = std::make_unique<TComboBoxLumo>(cxCbEmpresas, dm.Sessao());
    // Each company choice goes to the controller, which updates tela_; only the company code field
    // is refreshed here, not the whole form.
    connect(cxCbEmpresas, &QComboBox::currentIndexChanged, this, [this](int indice) {
        controle_->EmpresaEscolhida(tela_, indice);
        cxedt_Empresa_Codigo->setText(tela_.EmpresaCodigo);
    });
    // Listens to application-wide focus changes rather than the field's own focus-out, so the
    // widget receiving focus is known; only moves from the badge field to a widget inside this
    // dialog start the check.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antigo, QWidget* novo) {
        if (antigo == cxedt_UsuCodigo && novo && isAncestorOf(novo)) UsuarioSaiu(novo);
    });
    connect(cxbtn_Ok, &QPushButton::clicked, this, &TfrmLogin::cxbtn_OkClick);
    connect(cxbtn_Sair, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmLogin::~TfrmLogin() = default;

void TfrmLogin::Monta() {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login do Sistema"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    imagem = new QLabel(this);
    const QString arquivo = DiretorioAplicacao() + QStringLiteral("Imagens/Lock.png");
    imagem->setPixmap(QFile::exists(arquivo) ? QPixmap(arquivo) : Cadeado());
    imagem->setAlignment(Qt::AlignCenter);
    imagem->setMinimumWidth(96);

    cxedt_Empresa_Codigo = new QLineEdit(this);
    cxedt_Empresa_Codigo->setObjectName(QStringLiteral("cxedt_Empresa_Codigo"));
    // Badge and company code take at most 4 characters and the password 6; the company code is
    // display-only and is filled from the combo.
    cxedt_Empresa_Codigo->setMaxLength(4);
    cxedt_Empresa_Codigo->setEnabled(false);
    cxedt_Empresa_Codigo->setFixedWidth(56);
    cxCbEmpresas = new QComboBox(this);
    cxCbEmpresas->setObjectName(QStringLiteral("cxCbEmpresas"));
    cxCbEmpresas->setMinimumWidth(300);
    cxedt_UsuCodigo = new QLineEdit(this);
    cxedt_UsuCodigo->setObjectName(QStringLiteral("cxedt_UsuCodigo"));
    cxedt_UsuCodigo->setMaxLength(4);
    cxedt_UsuCodigo->setFixedWidth(56);
    cxedt_Usuario = new QLineEdit(this);
    cxedt_Usuario->setObjectName(QStringLiteral("cxedt_Usuario"));
    cxedt_Usuario->setReadOnly(true);
    cxedt_Usuario->setEnabled(false);
    cxedt_Senha = new QLineEdit(this);
    cxedt_Senha->setObjectName(QStringLiteral("cxedt_Senha"));
    cxedt_Senha->setEchoMode(QLineEdit::Password);
    cxedt_Senha->setMaxLength(6);
    cxedt_Senha->setFixedWidth(120);
    cxbtn_Ok = new QPushButton(QStringLiteral("&Ok"), this);
    cxbtn_Ok->setObjectName(QStringLiteral("cxbtn_Ok"));
    cxbtn_Sair = new QPushButton(QStringLiteral("&Sair"), this);
    cxbtn_Sair->setObjectName(QStringLiteral("cxbtn_Sair"));
    for (QPushButton* b : {cxbtn_Ok, cxbtn_Sair}) {
        // autoDefault off keeps Enter from pressing a focused button; what Enter does is decided
        // in keyPressEvent.
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
    }

    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Empresa"), this), 0, 0);
    auto* empresa = new QHBoxLayout;
    empresa->addWidget(cxedt_Empresa_Codigo);
    empresa->addWidget(cxCbEmpresas, 1);
    campos->addLayout(empresa, 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Usuário"), this), 1, 0);
    auto* usuario = new QHBoxLayout;
    usuario->addWidget(cxedt_UsuCodigo);
    usuario->addWidget(cxedt_Usuario, 1);
    campos->addLayout(usuario, 1, 1);
    campos->addWidget(new QLabel(QStringLiteral("Senha"), this), 2, 0);
    auto* senha = new QHBoxLayout;
    senha->addWidget(cxedt_Senha);
    senha->addStretch(1);
    campos->addLayout(senha, 2, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cxbtn_Ok);
    botoes->addWidget(cxbtn_Sair);

    auto* direita = new QVBoxLayout;
    direita->addLayout(campos);
    direita->addStretch(1);
    direita->addLayout(botoes);
    auto* geral = new QHBoxLayout(this);
    geral->addWidget(imagem);
    geral->addLayout(direita, 1);
    // SetFixedSize fixes the dialog at the layout's size hint, so it cannot be resized.
    geral->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(cxCbEmpresas, cxedt_UsuCodigo);
    setTabOrder(cxedt_UsuCodigo, cxedt_Senha);
    setTabOrder(cxedt_Senha, cxbtn_Ok);
    setTabOrder(cxbtn_Ok, cxbtn_Sair);
}

void TfrmLogin::Mostra() {
    // Blocks the combo's signals while it is refilled, so clearing, re-adding items and setting
    // the index do not call EmpresaEscolhida again.
    QSignalBlocker bloqueio(cxCbEmpresas);
    cxedt_UsuCodigo->setText(tela_.UsuCodigo);
    cxedt_Usuario->setText(tela_.Usuario);
    cxedt_Empresa_Codigo->setText(tela_.EmpresaCodigo);
    combo_->Clear();
    for (qsizetype i = 0; i < tela_.EmpresasItens.size(); ++i)
        combo_->Adiciona(tela_.EmpresasItens.at(i), tela_.EmpresasValues.value(i));
    combo_->SetIndexItem(tela_.EmpresaIndice);
}

void TfrmLogin::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // showEvent runs on every show; the flag limits initialisation to the first one.
    if (mostrado_) return;
    mostrado_ = true;
    cxedt_Senha->setFocus();
    // checando_ is raised around Inicia so a focus change it causes does not run UsuarioSaiu
    // before tela_ is filled.
    checando_ = true;
    controle_->Inicia(tela_);
    checando_ = false;
    Mostra();
}

void TfrmLogin::UsuarioSaiu(QWidget* novoFoco) {
    // Skipped during another check and when focus goes to Sair, so the user can leave without a
    // valid badge.
    if (checando_ || novoFoco == cxbtn_Sair) return;
    checando_ = true;
    tela_.UsuCodigo = cxedt_UsuCodigo->text();
    // The controller reads UsuCodigo from tela_ and may update the other fields that Mostra shows.
    // On rejection, setFocus back to the badge field fires focusChanged again, so the flag stays
    // raised until after it.
    const bool aceito = controle_->SaiDoUsuario(tela_);
    Mostra();
    if (!aceito) cxedt_UsuCodigo->setFocus();
    checando_ = false;
}

void TfrmLogin::cxbtn_OkClick() {
    // Copies the visible fields into tela_ before confirming; the password is passed to Confirma
    // as a separate argument.
    tela_.UsuCodigo = cxedt_UsuCodigo->text();
    tela_.Usuario = cxedt_Usuario->text();
    tela_.EmpresaCodigo = cxedt_Empresa_Codigo->text();
    switch (controle_->Confirma(tela_, cxedt_Senha->text())) {
        case TControleLogin::TResultado::Aceito:
            accept();
            return;
        case TControleLogin::TResultado::FocoSenha:
            cxedt_Senha->setFocus();
            cxedt_Senha->selectAll();
            return;
        case TControleLogin::TResultado::Fica:
            return;
    }
}

// Enter in the password field confirms directly; other keys go to NavegaTeclado, and a key it sets
// to 0 is not passed to QDialog.
void TfrmLogin::keyPressEvent(QKeyEvent* evento) {
    const int tecla = evento->key();
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && focusWidget() == cxedt_Senha) {
        cxbtn_OkClick();
        return;
    }
    int chave = tecla;
    NavegaTeclado(this, chave);
    if (chave == 0) return;
    QDialog::keyPressEvent(evento);
}

}  // namespace lumo
