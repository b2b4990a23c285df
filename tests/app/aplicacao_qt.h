#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

namespace lumo::teste {

// One QApplication for the whole test program (widgets need it; tests run offscreen).
class AmbienteQt : public ::testing::Environment {
public:
    void SetUp() override {
        if (!QApplication::instance()) app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char nome_[16] = "lumo_app_tests";
    char* argv_[2] = {nome_, nullptr};
    std::unique_ptr<QApplication> app_;
};

inline ::testing::Environment* const kAmbienteQt =
    ::testing::AddGlobalTestEnvironment(new AmbienteQt);

// Runs `acao` on the modal widget once it is up, from inside its event loop. A modal window
// still open after 5 s is closed with result -1, so a broken test fails instead of hanging.
inline void QuandoModal(std::function<void(QWidget*)> acao, int tentativas = 500) {
    QTimer::singleShot(10, [acao = std::move(acao), tentativas]() mutable {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->isVisible()) {
            QPointer<QWidget> alvo(w);
            acao(w);
            QTimer::singleShot(5000, [alvo] {
                auto* d = qobject_cast<QDialog*>(alvo.data());
                if (d && d->isVisible()) d->done(-1);
            });
            return;
        }
        if (tentativas > 0) QuandoModal(std::move(acao), tentativas - 1);
    });
}

}  // namespace lumo::teste
