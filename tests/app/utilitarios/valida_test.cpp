/*
 * Tests TValida, which marks a control as invalid by adding a QLabel named "sinalErro" to its
 * window. The first test covers the mark's placement beside the control, its tooltip, focus
 * handling, repeat marks, blinking and removal when the validator is destroyed. The second test
 * feeds one field of each type through Campo and expects it to return whether the value counts as
 * filled, leaving exactly one mark when it does not.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <memory>

#include "app/aplicacao_qt.h"
#include "app/utilitarios/valida.h"
#include "data/cds/client_data_set.h"

namespace lumo {
namespace {

class TValidaTeste : public ::testing::Test {
protected:
    // Both line edits are children of janela_, which owns and frees them. The window is shown,
    // activated and focused on nome_ so that later focus moves are visible through focusWidget().
    void SetUp() override {
        janela_.resize(300, 120);
        nome_ = new QLineEdit(&janela_);
        nome_->setGeometry(10, 10, 120, 22);
        cidade_ = new QLineEdit(&janela_);
        cidade_->setGeometry(10, 50, 120, 30);
        janela_.show();
        QApplication::setActiveWindow(&janela_);
        nome_->setFocus();
    }

    // Searches the real widget tree rather than Marcas(), so a label left behind or created twice
    // shows up here even if the validator's own list disagrees.
    QList<QLabel*> Sinais() const {
        return janela_.findChildren<QLabel*>(QStringLiteral("sinalErro"));
    }

    QWidget janela_;
    QLineEdit* nome_ = nullptr;
    QLineEdit* cidade_ = nullptr;
};

TEST_F(TValidaTeste, MarcaAoLadoDoControleComADicaEMoveOFoco) {
    auto valida = std::make_unique<TValida>();
    valida->Controller(cidade_, "Informe a cidade");

    ASSERT_EQ(valida->Marcas().size(), 1);
    QLabel* sinal = valida->Marcas()[0].sinal;
    ASSERT_TRUE(sinal);
    EXPECT_EQ(sinal->parentWidget(), &janela_);
    EXPECT_EQ(sinal->toolTip(), "Informe a cidade");
    // right() is x + width - 1, so right() + 1 is the first pixel past the control. For cidade_ at
    // x 10, width 120: right() is 129 and the mark starts at 130 + kAfastamento.
    EXPECT_EQ(sinal->x(), cidade_->geometry().right() + 1 + TValida::kAfastamento);
    // The centres must match. cidade_ sits at y 50 with height 30, so the mark's centre must be at
    // 65 whatever its own height.
    EXPECT_EQ(sinal->y() + sinal->height() / 2, cidade_->y() + cidade_->height() / 2);
    EXPECT_FALSE(sinal->pixmap().isNull());
    EXPECT_EQ(janela_.focusWidget(), cidade_);

    // Marked again: one mark with the new message. It follows the control when it moves.
    valida->Controller(cidade_, "Cidade sem UF");
    // Counting through the widget tree proves the second call reused the existing label instead of
    // adding one.
    ASSERT_EQ(Sinais().size(), 1);
    EXPECT_EQ(Sinais()[0]->toolTip(), "Cidade sem UF");
    cidade_->move(40, 80);
    // The same sinal pointer is checked after the move, so the original label must have been
    // repositioned rather than replaced.
    EXPECT_EQ(sinal->x(), cidade_->geometry().right() + 1 + TValida::kAfastamento);

    // After blinking the mark stays lit.
    QTest::qWait(1800);
    EXPECT_TRUE(sinal->isVisible());

    // A disabled control is marked but cannot take the focus.
    nome_->setFocus();
    auto* bloqueado = new QLineEdit(&janela_);
    bloqueado->setGeometry(150, 10, 80, 22);
    bloqueado->setEnabled(false);
    bloqueado->show();
    valida->Controller(bloqueado, "Campo bloqueado");
    EXPECT_EQ(Sinais().size(), 2);
    EXPECT_EQ(janela_.focusWidget(), nome_);

    // Recreating the validator clears every mark.
    valida = std::make_unique<TValida>();
    EXPECT_TRUE(Sinais().isEmpty());
    EXPECT_TRUE(valida->Marcas().isEmpty());
}

TEST_F(TValidaTeste, CampoMarcaSoQuandoOValorEstaVazioParaOTipo) {
    TClientDataSet cds;
    cds.AddFieldDef("Texto", TFieldType::ftString, 20);
    cds.AddFieldDef("Inteiro", TFieldType::ftInteger);
    cds.AddFieldDef("Valor", TFieldType::ftFloat);
    cds.AddFieldDef("Data", TFieldType::ftDate);
    cds.CreateDataSet();
    cds.Open();
    const struct {
        const char* campo;
        QVariant valor;
        bool preenchido;
    } casos[] = {
        {"Texto", QVariant(), false},
        {"Texto", "", false},
        {"Texto", "   ", false},
        {"Texto", "SAO PAULO", true},
        {"Inteiro", QVariant(), false},
        {"Inteiro", 0, false},
        {"Inteiro", -3, false},
        {"Inteiro", 1, true},
        {"Valor", 0.0, false},
        {"Valor", -0.01, false},
        {"Valor", 0.01, true},
        {"Data", QVariant(), false},
        {"Data", QDate(1899, 12, 30), false},
        {"Data", QDate(2026, 1, 31), true},
    };
    // Each case posts a fresh record and uses a fresh TValida, so Marcas() counts only the mark
    // from this one Campo call.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " = " + c.valor.toString().toStdString());
        cds.Append();
        cds.FieldByName(c.campo).SetValue(c.valor);
        cds.Post();
        TValida valida;
        // nome_ is only the control the mark is placed beside. The result depends on the field's
        // value.
        EXPECT_EQ(valida.Campo(nome_, cds.FieldByName(c.campo), "Obrigatório"), c.preenchido);
        EXPECT_EQ(valida.Marcas().size(), c.preenchido ? 0 : 1);
    }
}

}  // namespace
}  // namespace lumo
