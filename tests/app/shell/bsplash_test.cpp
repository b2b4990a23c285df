/*
 * Checks the splash form: its fixed size matches its opening image, it is frameless and stays on
 * top, it shows the version label, and it sits at the centre of its screen. A second test checks
 * that MostraAberturaDurante keeps the splash visible while the given callback runs, sets the
 * application's display name, and leaves no splash among the top-level widgets afterwards.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QScreen>

#include "app/aplicacao_qt.h"
#include "app/bsplash.h"

namespace lumo {
namespace {

TEST(TfrmBSplash, SemBordaSempreNoTopoCentradaComVersao) {
    TfrmBSplash splash;
    EXPECT_EQ(splash.size(), QSize(494, 273));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(splash.lblVersao()->text(), QStringLiteral("Versão 1.0.0.0"));
    auto* imagem = splash.findChild<QLabel*>(QStringLiteral("imgAbertura"));
    ASSERT_NE(imagem, nullptr);
    EXPECT_EQ(imagem->pixmap().size(), QSize(494, 273));
    ASSERT_NE(splash.screen(), nullptr);
    EXPECT_EQ(splash.geometry().center(), splash.screen()->geometry().center());
}

TEST(TfrmBSplash, FicaVisivelEnquantoAPrincipalECriada) {
    bool visivel = false;
    MostraAberturaDurante(
        [&] {
            // The callback runs while the splash should be up and records whether the splash is
            // visible.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<TfrmBSplash*>(w)) visivel = w->isVisible();
        },
        0);
    EXPECT_TRUE(visivel);
    EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Lumo Boletos"));
    // After MostraAberturaDurante returns, no top-level widget is a splash.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TfrmBSplash*>(w));
}

}  // namespace
}  // namespace lumo
