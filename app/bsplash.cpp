/*
 * Builds the splash as a fixed-size frameless window centred on its screen. A picture label covers
 * the whole window and a version label sits in the bottom-right corner. MostraAberturaDurante
 * keeps the splash up while the main window is created.
 */
#include "app/bsplash.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

#include "app/figuras.h"
#include "app/shell.h"

#include <chrono>
#include <thread>

namespace lumo {

TfrmBSplash::TfrmBSplash(QWidget* pai)
    : QWidget(pai, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmBSplash"));
    setFixedSize(kLargura, kAltura);

    imagem_ = new QLabel(this);
    imagem_->setObjectName(QStringLiteral("imgAbertura"));
    imagem_->setGeometry(0, 0, kLargura, kAltura);
    imagem_->setPixmap(FiguraAbertura());

    lblVersao_ = new QLabel(this);
    lblVersao_->setObjectName(QStringLiteral("lblVersao"));
    lblVersao_->setText(QStringLiteral("Versão ") + VersaoArquivo());
    lblVersao_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblVersao_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Placed at 284,243 with a size of 200 by 22, the label leaves 10 px to the right edge and 8
    // px below.
    lblVersao_->setGeometry(kLargura - 210, kAltura - 30, 200, 22);

    if (QScreen* tela = screen()) move(tela->geometry().center() - rect().center());
}

void MostraAberturaDurante(const std::function<void()>& criaPrincipal, int pausaMs) {
    QApplication::setApplicationDisplayName(QStringLiteral("Lumo Boletos"));
    TfrmBSplash splash;
    splash.show();
    // repaint() draws at once, so the splash shows before criaPrincipal runs, without waiting for
    // an event loop turn.
    splash.repaint();
    if (criaPrincipal) criaPrincipal();
    std::this_thread::sleep_for(std::chrono::milliseconds(pausaMs));
    splash.repaint();
    splash.close();
}

}  // namespace lumo
