#pragma once

#include <QDialog>

#include <exception>

#include "issuing/email/envia_email.h"

class QLabel;
class QProgressBar;

namespace lumo {

// The small window of one sending run: "Enviando e-mail..." and a progress bar, without border
// or caption. Its first activation runs the sending (TEnviaEmails) to the end and closes it.
class TfrmEnviaEmail : public QDialog {
    Q_OBJECT
public:
    TfrmEnviaEmail(TLog& log, TCofreSenha& cofre, TListaEnvioEmail lista,
                   QWidget* parent = nullptr);
    ~TfrmEnviaEmail() override;

    TEnviaEmails& Envio() { return envio_; }
    // Shows the window modally; its first activation sends. Returns the messages sent; an error
    // of the run itself (the body file) is thrown once the window has closed.
    int Executa();

    QLabel* lblEnviando;
    QProgressBar* ProgressBar1;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void FormActivate();

    TEnviaEmails envio_;
    TListaEnvioEmail lista_;
    bool ativado_ = false;
    int enviados_ = 0;
    std::exception_ptr erro_;
};

}  // namespace lumo
