#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace lumo {

// Splash window shown while the main window is built: borderless, always on top, centred,
// 494 by 273, a picture and the version.
class TfrmBSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmBSplash(QWidget* pai = nullptr);

    QLabel* lblVersao() const { return lblVersao_; }

    static constexpr int kLargura = 494;
    static constexpr int kAltura = 273;

private:
    QLabel* imagem_ = nullptr;
    QLabel* lblVersao_ = nullptr;
};

// The start-up's hand-over to the main window: titles the application "Lumo Boletos", shows
// and paints the splash, runs `criaPrincipal`, waits `pausaMs`, paints again and closes it.
void MostraAberturaDurante(const std::function<void()>& criaPrincipal, int pausaMs = 1000);

}  // namespace lumo
