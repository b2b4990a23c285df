/*
 * Builds the "Configurar e-mail" dialog and moves ConfMail.ini between the file and its controls.
 * MontaTela creates and lays out the controls and wires the buttons. The file is loaded on the
 * first showEvent through TConfMail::Le with the window's defaults, and saved by GravaConfMail
 * through TConfMail::Grava, which hands the password to cofre_. OK saves and closes only when
 * saving succeeded; Aplicar saves and keeps the window open. The charset numbers of the file are
 * positions in the NomesCharsetMail lists.
 */
#include "issuing/email/frm_conf_mail.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/mensagens_lumo.h"
#include "app/shell.h"
#include "issuing/email/cofre_senha.h"
#include "issuing/email/conf_mail.h"
#include "issuing/email/lb_mail.h"

namespace lumo {

namespace {

// A group box whose font is set passes that font to its children; the style sheet puts the normal
// weight back on them.
QGroupBox* Grupo(const QString& titulo, QWidget* pai) {
    auto* g = new QGroupBox(titulo, pai);
    QFont f = g->font();
    f.setBold(true);
    g->setFont(f);
    // The title is bold, the controls inside are not.
    g->setStyleSheet(QStringLiteral("QGroupBox > * { font-weight: normal; }"));
    return g;
}

// Each control gets an object name, so it can be looked up with findChild under that name.
QLineEdit* Edit(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

}  // namespace

TfrmConfMail::TfrmConfMail(QWidget* parent, QString caminho, std::shared_ptr<TCofreSenha> cofre)
    : QDialog(parent),
      caminho_(caminho.isEmpty() ? TConfMail::Caminho(DiretorioAplicacao()) : std::move(caminho)),
      cofre_(cofre ? std::move(cofre) : std::make_shared<TCofreSenha>()) {
    MontaTela();
    // FormCreate: the charset lists, first entry selected.
    cbbDefaultCharset->addItems(NomesCharsetMail());
    cbbIdeCharSet->addItems(NomesCharsetMail());
    cbbDefaultCharset->setCurrentIndex(0);
    cbbIdeCharSet->setCurrentIndex(0);
}

TfrmConfMail::~TfrmConfMail() = default;

void TfrmConfMail::MontaTela() {
    setObjectName(QStringLiteral("frmConfMail"));
    setWindowTitle(QStringLiteral("Configurar e-mail"));
    setFixedSize(820, 471);

    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("<b>Configurações de Email</b><br>Todas estas "
                                             "informações são necessárias para que a conta de "
                                             "email funcione. "),
                              this);
    raiz->addWidget(titulo);

    edtFromName = Edit(this, "edtFromName");
    edtFrom = Edit(this, "edtFrom");
    chkTLS = new QCheckBox(QStringLiteral("TLS"), this);
    chkTLS->setObjectName(QStringLiteral("chkTLS"));
    chkSSL = new QCheckBox(QStringLiteral("SSL"), this);
    chkSSL->setObjectName(QStringLiteral("chkSSL"));
    edtPort = Edit(this, "edtPort");
    // 587 shows only until CarregaConfMail replaces it with the file's port or its default.
    edtPort->setText(QStringLiteral("587"));
    edtHost = Edit(this, "edtHost");
    cbbDefaultCharset = new QComboBox(this);
    cbbDefaultCharset->setObjectName(QStringLiteral("cbbDefaultCharset"));
    cbbIdeCharSet = new QComboBox(this);
    cbbIdeCharSet->setObjectName(QStringLiteral("cbbIdeCharSet"));
    edtCertificado = Edit(this, "edtCertificado");
    edtCertificado->setToolTip(
        QStringLiteral("Certificado (PEM) próprio do servidor, quando ele não usa um "
                       "certificado reconhecido pelo sistema"));
    edtUser = Edit(this, "edtUser");
    edtPassword = Edit(this, "edtPassword");
    edtPassword->setEchoMode(QLineEdit::Password);
    chkMostraSenha = new QCheckBox(QStringLiteral("Mostrar?"), this);
    chkMostraSenha->setObjectName(QStringLiteral("chkMostraSenha"));
    edSubject = Edit(this, "edSubject");
    edtAnexos = Edit(this, "edtAnexos");
    edBodyFile = Edit(this, "edBodyFile");

    auto botaoArquivo = [this](const char* nome) {
        auto* b = new QPushButton(QStringLiteral("..."), this);
        b->setObjectName(QLatin1String(nome));
        b->setFixedWidth(32);
        return b;
    };
    QPushButton* btnAnexos = botaoArquivo("btnAnexos");
    QPushButton* btnBodyFile = botaoArquivo("btnBodyFile");
    QPushButton* btnCertificado = botaoArquivo("btnCertificado");

    auto linha = [](QGridLayout* g, int r, const QString& rotulo, QWidget* w,
                    QWidget* extra = nullptr) {
        // The label is created without a parent; adding it to the grid gives it one.
        g->addWidget(new QLabel(rotulo), r, 0);
        // Without an extra widget the field spans columns 1 and 2, so its right edge lines up with
        // the rows that have a button.
        g->addWidget(w, r, 1, 1, extra ? 1 : 2);
        if (extra) g->addWidget(extra, r, 2);
    };

    auto* colunas = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    auto* direita = new QVBoxLayout;

    QGroupBox* usuario = Grupo(QStringLiteral("Informações do Usuário"), this);
    auto* gu = new QGridLayout(usuario);
    linha(gu, 0, QStringLiteral("Nome: "), edtFromName);
    linha(gu, 1, QStringLiteral("Endereço de email:"), edtFrom);
    esquerda->addWidget(usuario);

    QGroupBox* servidor = Grupo(QStringLiteral("Informações do Servidor"), this);
    auto* gs = new QGridLayout(servidor);
    auto* tipos = new QWidget(servidor);
    auto* lt = new QHBoxLayout(tipos);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->addWidget(chkTLS);
    lt->addWidget(chkSSL);
    lt->addStretch();
    linha(gs, 0, QStringLiteral("Tipo Autenticação:"), tipos);
    linha(gs, 1, QStringLiteral("Porta:"), edtPort);
    linha(gs, 2, QStringLiteral("Servidor de saída de emails (SMTP):"), edtHost);
    linha(gs, 3, QStringLiteral("Default Charset:"), cbbDefaultCharset);
    linha(gs, 4, QStringLiteral("IDE Charset:"), cbbIdeCharSet);
    linha(gs, 5, QStringLiteral("Certificado do servidor:"), edtCertificado, btnCertificado);
    esquerda->addWidget(servidor);
    esquerda->addStretch();

    QGroupBox* logon = Grupo(QStringLiteral("Informações de Logon"), this);
    auto* gl = new QGridLayout(logon);
    linha(gl, 0, QStringLiteral("Nome de Usuário:"), edtUser);
    linha(gl, 1, QStringLiteral("Senha:"), edtPassword, chkMostraSenha);
    direita->addWidget(logon);

    QGroupBox* padrao = Grupo(QStringLiteral("Informações Padrão para Mensagens"), this);
    auto* gp = new QGridLayout(padrao);
    linha(gp, 0, QStringLiteral("Assunto:"), edSubject);
    linha(gp, 1, QStringLiteral("Anexos:"), edtAnexos, btnAnexos);
    linha(gp, 2, QStringLiteral("Mensagem:"), edBodyFile, btnBodyFile);
    direita->addWidget(padrao);
    direita->addStretch();

    colunas->addLayout(esquerda, 1);
    colunas->addLayout(direita, 1);
    raiz->addLayout(colunas, 1);

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("BtnOK"));
    btnSalvar = new QPushButton(QStringLiteral("&Aplicar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnSalvar);
    raiz->addLayout(botoes);

    connect(btnOK, &QPushButton::clicked, this, &TfrmConfMail::BtnOKClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmConfMail::btnSalvarClick);
    connect(chkMostraSenha, &QCheckBox::toggled, this, [this](bool mostra) {
        // Only the display changes; toggling saves nothing.
        edtPassword->setEchoMode(mostra ? QLineEdit::Normal : QLineEdit::Password);
    });
    connect(btnAnexos, &QPushButton::clicked, this, [this] {
        const QString arquivo = Escolhe();
        if (arquivo.isEmpty()) return;
        // Picked files are appended with ";", the separator CorpoHtml splits the attachment
        // setting on.
        edtAnexos->setText(edtAnexos->text().isEmpty() ? arquivo
                                                       : edtAnexos->text() + u';' + arquivo);
    });
    connect(btnBodyFile, &QPushButton::clicked, this, [this] {
        const QString arquivo = Escolhe();
        if (!arquivo.isEmpty()) edBodyFile->setText(arquivo);
    });
    connect(btnCertificado, &QPushButton::clicked, this, [this] {
        const QString arquivo = Escolhe();
        if (!arquivo.isEmpty()) edtCertificado->setText(arquivo);
    });
}

QString TfrmConfMail::Escolhe() {
    // When set, the hook replaces the file dialog; an empty answer, as from a cancelled dialog,
    // leaves the field unchanged.
    if (EscolheArquivo) return EscolheArquivo();
    return QFileDialog::getOpenFileName(this, QStringLiteral("Seleciona arquivo"));
}

void TfrmConfMail::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Loading waits for the first show and happens once, so showing the window again after a hide
    // keeps unsaved edits.
    if (!carregado_) {
        carregado_ = true;
        CarregaConfMail();
    }
}

void TfrmConfMail::CarregaConfMail() {
    QString aviso;
    const TConfMail c = TConfMail::Le(caminho_, TConfMail::Padroes::Janela, *cofre_, &aviso);
    edtFrom->setText(c.From);
    edtFromName->setText(c.FromName);
    edtHost->setText(c.Host);
    edtPort->setText(c.Port);
    edtUser->setText(c.User);
    edtPassword->setText(c.Pass);
    chkTLS->setChecked(c.TLS);
    chkSSL->setChecked(c.SSL);
    // The saved numbers are used as positions in the charset lists.
    cbbDefaultCharset->setCurrentIndex(c.DefaultCharset);
    cbbIdeCharSet->setCurrentIndex(c.IdeCharset);
    edSubject->setText(c.Subject);
    edtAnexos->setText(c.Attach);
    edBodyFile->setText(c.BodyFile);
    edtCertificado->setText(c.CertificadoServidor);
    // The warning comes after the controls are filled, so the window already shows what could be
    // read; the password field is then empty.
    if (!aviso.isEmpty()) TMensagens::MSG_Atencao(aviso);
}

bool TfrmConfMail::GravaConfMail() {
    TConfMail c;
    c.From = edtFrom->text();
    c.FromName = edtFromName->text();
    c.Host = edtHost->text();
    c.Port = edtPort->text();
    c.User = edtUser->text();
    c.Pass = edtPassword->text();
    c.TLS = chkTLS->isChecked();
    c.SSL = chkSSL->isChecked();
    // A combo with no selection has index -1, which is saved as 0.
    c.DefaultCharset = std::max(0, cbbDefaultCharset->currentIndex());
    c.IdeCharset = std::max(0, cbbIdeCharSet->currentIndex());
    c.Subject = edSubject->text();
    c.Attach = edtAnexos->text();
    c.BodyFile = edBodyFile->text();
    // Only the certificate path is trimmed; blanks around the other fields are saved as typed.
    c.CertificadoServidor = edtCertificado->text().trimmed();
    QString erro;
    // Grava stores the password in cofre_ and writes the file; on failure the message is shown
    // here and no success message follows.
    if (!c.Grava(caminho_, *cofre_, erro)) {
        TMensagens::MSG_Erro(erro);
        return false;
    }
    TMensagens::MSG_DLG(QStringLiteral("Parâmetros gravados com sucesso !"), MsSimples,
                        TMsgBotoes{BtOk}, 0);
    return true;
}

void TfrmConfMail::BtnOKClick() {
    // accept runs only after a successful save, so a failed save leaves the window open for
    // correction.
    if (GravaConfMail()) accept();
}

void TfrmConfMail::btnSalvarClick() {
    // The result is not needed here: the error or success message has already been shown.
    GravaConfMail();
}

}  // namespace lumo
