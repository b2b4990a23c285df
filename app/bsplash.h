#pragma once

#include <QWidget>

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

}  // namespace lumo
