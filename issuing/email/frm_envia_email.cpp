#include "issuing/email/frm_envia_email.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/mensagens_lumo.h"

namespace lumo {

TfrmEnviaEmail::TfrmEnviaEmail(TLog& log, TCofreSenha& cofre, TListaEnvioEmail lista,
                               QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog),
      envio_(log, cofre),
      lista_(std::move(lista)) {
    setObjectName(QStringLiteral("frmEnviaEmail"));
    setFixedSize(527, 97);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lblEnviando = new QLabel(QStringLiteral("Enviando e-mail..."), this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    layout->addWidget(lblEnviando);
    layout->addWidget(ProgressBar1);

    // Between messages the window repaints, so bar and log move while the run goes on.
    envio_.ProgressoMaximo = [this](int maximo) {
        ProgressBar1->setMaximum(std::max(1, maximo));
        QApplication::processEvents();
    };
    envio_.ProgressoPosicao = [this](int posicao) {
        ProgressBar1->setValue(posicao);
        QApplication::processEvents();
    };
    envio_.Ocupado = [](bool ocupado) {
        if (ocupado)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    envio_.MostraErro = [](const QString& erro) {
        TMensagens::MSG_DLG(erro, MsSimples, TMsgBotoes{BtOk}, 0);
    };
}

TfrmEnviaEmail::~TfrmEnviaEmail() = default;

void TfrmEnviaEmail::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (ativado_) return;
    ativado_ = true;
    // The run starts once the window is on screen; it sends once per window.
    QTimer::singleShot(0, this, &TfrmEnviaEmail::FormActivate);
}

int TfrmEnviaEmail::Executa() {
    exec();
    if (erro_) std::rethrow_exception(erro_);
    return enviados_;
}

void TfrmEnviaEmail::FormActivate() {
    // Nothing may leave through the event loop: the error waits for Executa.
    try {
        enviados_ = envio_.EnviaEmails(lista_);
    } catch (...) {
        erro_ = std::current_exception();
    }
    accept();
}

}  // namespace lumo
