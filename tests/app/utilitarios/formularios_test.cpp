/*
 * Tests the form helpers: MostraModal creates a form, shows it modally and frees it; CampoDoEditor
 * reads the field property from editor widgets; NavegaTeclado moves focus on Enter and Esc;
 * ControleAtivoEh matches the focused control or its containers by name. The global roteiro tells
 * each FormTeste how to behave and counts destructions, so one table of cases covers accept,
 * reject, a self-deleting form, a failure while creating and a failure while showing. Messages go
 * to an ApresentadorRoteiro swapped in for each case.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

#include "app/aplicacao_qt.h"
#include "app/apresentadores.h"
#include "app/utilitarios/formularios.h"

namespace lumo {
namespace {

// What the next FormTeste does; counts the forms destroyed.
struct Roteiro {
    // FechaSozinho sets WA_DeleteOnClose on the dialog, and that case still expects exactly one
    // destruction.
    enum Acao { Aceita, Cancela, FalhaAoCriar, FalhaAoMostrar, FechaSozinho } acao = Aceita;
    std::string erro;
    int destruidos = 0;
};
// Global so that the constructor, exec and destructor of FormTeste all see the case in force; each
// case resets it.
Roteiro roteiro;

class FormTeste : public QDialog {
public:
    explicit FormTeste(QWidget* parent) : QDialog(parent) {
        // Thrown before the dialog exists, so no destruction is counted.
        if (roteiro.acao == Roteiro::FalhaAoCriar) throw std::runtime_error(roteiro.erro);
        if (roteiro.acao == Roteiro::FechaSozinho) setAttribute(Qt::WA_DeleteOnClose);
    }
    ~FormTeste() override { ++roteiro.destruidos; }
    int exec() override {
        // Thrown from exec after construction, so the form exists and is still expected to be
        // freed.
        if (roteiro.acao == Roteiro::FalhaAoMostrar) throw std::runtime_error(roteiro.erro);
        return QDialog::exec();
    }
};

TEST(MostraModal, DevolveOResultadoMostraOErroESempreLiberaOForm) {
    const struct {
        Roteiro::Acao acao;
        const char* erro;
        bool aceito;
        int destruidos;
        const char* mensagem;  // nullptr: no message
    } casos[] = {
        {Roteiro::Aceita, "", true, 1, nullptr},
        {Roteiro::Cancela, "", false, 1, nullptr},
        {Roteiro::FechaSozinho, "", true, 1, nullptr},
        {Roteiro::FalhaAoCriar, "Sem acesso ao cadastro", false, 0, "Sem acesso ao cadastro"},
        {Roteiro::FalhaAoMostrar, "Conta inexistente", false, 1, "Conta inexistente"},
        {Roteiro::FalhaAoMostrar, "", false, 1, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.acao));
        // Reset as a whole, which also sets destruidos back to 0 for this case.
        roteiro = Roteiro{c.acao, c.erro, 0};
        ApresentadorRoteiro mensagens;
        TrocaApresentador troca(mensagens);
        // QuandoModal answers the next modal dialog, so exec returns without user input.
        if (c.acao == Roteiro::Aceita || c.acao == Roteiro::FechaSozinho)
            teste::QuandoModal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
        if (c.acao == Roteiro::Cancela)
            teste::QuandoModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        auto* form = reinterpret_cast<FormTeste*>(0x1);  // a stale value is overwritten
        EXPECT_EQ(MostraModal(form), c.aceito);
        // The pointer comes back null whatever the outcome.
        EXPECT_EQ(form, nullptr);
        EXPECT_EQ(roteiro.destruidos, c.destruidos);
        if (c.mensagem) {
            ASSERT_EQ(mensagens.Chamadas().size(), 1u);
            EXPECT_EQ(mensagens.Chamadas()[0].texto, c.mensagem);
            EXPECT_EQ(mensagens.Chamadas()[0].tipo, MsErro);
        } else {
            // An empty error text, as in the last case, shows no message.
            EXPECT_TRUE(mensagens.Chamadas().empty());
        }
    }
}

TEST(CampoDoEditor, SoEditoresDizemOCampo) {
    QWidget dono;
    auto* radios = new QGroupBox(&dono);
    new QRadioButton("Sim", radios);
    const struct {
        QWidget* controle;
        const char* campo;
    } casos[] = {
        {new QLineEdit(&dono), "Nome"}, {new QComboBox(&dono), "Nome"},
        {new QSpinBox(&dono), "Nome"},  {new QDateEdit(&dono), "Nome"},
        {new QCheckBox(&dono), "Nome"}, {radios, "Nome"},
        {new QLabel(&dono), "Nome"},    {new QPlainTextEdit(&dono), "Nome"},
        {new QPushButton(&dono), ""},   {new QGroupBox(&dono), ""},
        {new QWidget(&dono), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.controle->metaObject()->className());
        // Every control gets the property; only editors and a group box holding radio buttons
        // report it, while a button, an empty group box and a plain widget give an empty string.
        c.controle->setProperty(kPropriedadeCampo, QStringLiteral("Nome"));
        EXPECT_EQ(CampoDoEditor(c.controle), c.campo);
    }
    // An editor without the property and a null pointer both give an empty string.
    EXPECT_EQ(CampoDoEditor(new QLineEdit(&dono)), "");
    EXPECT_EQ(CampoDoEditor(nullptr), "");
}

class FormNavegacao : public ::testing::Test {
protected:
    void SetUp() override {
        // The tab order is code, combo, name, then the OK button.
        auto* layout = new QVBoxLayout(&form_);
        for (QWidget* w :
             std::initializer_list<QWidget*>{codigo_ = new QLineEdit, combo_ = new QComboBox,
             nome_ = new QLineEdit, ok_ = new QPushButton("OK")})
            layout->addWidget(w);
        combo_->addItems({"A", "B"});
        QObject::connect(ok_, &QPushButton::clicked, [this] { ++cliques_; });
        form_.show();
        // Focus only moves inside the active window, so setup waits for activation.
        QApplication::setActiveWindow(&form_);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form_));
    }

    // NavegaTeclado may change key: a returned 0 means it handled the key, and an unchanged code
    // means it let the key pass.
    int Tecla(int key) {
        NavegaTeclado(&form_, key);
        return key;
    }

    QWidget form_;
    QLineEdit* codigo_ = nullptr;
    QComboBox* combo_ = nullptr;
    QLineEdit* nome_ = nullptr;
    QPushButton* ok_ = nullptr;
    int cliques_ = 0;
};

TEST_F(FormNavegacao, EnterAvancaEscVoltaEBotaoEClicado) {
    codigo_->setFocus();
    // Return and Enter both move focus to the next control.
    EXPECT_EQ(Tecla(Qt::Key_Return), 0);
    EXPECT_EQ(form_.focusWidget(), combo_);
    EXPECT_EQ(Tecla(Qt::Key_Enter), 0);
    EXPECT_EQ(form_.focusWidget(), nome_);
    EXPECT_EQ(Tecla(Qt::Key_Escape), 0);
    EXPECT_EQ(form_.focusWidget(), combo_);
    // An ordinary key passes through unchanged and leaves focus where it is.
    EXPECT_EQ(Tecla(Qt::Key_A), Qt::Key_A);
    EXPECT_EQ(form_.focusWidget(), combo_);

    ok_->setFocus();
    // Return on a button clicks it and keeps the focus there.
    EXPECT_EQ(Tecla(Qt::Key_Return), 0);
    EXPECT_EQ(cliques_, 1);
    EXPECT_EQ(form_.focusWidget(), ok_);
    // Esc on a button goes back like anywhere else.
    EXPECT_EQ(Tecla(Qt::Key_Escape), 0);
    EXPECT_EQ(form_.focusWidget(), nome_);
    EXPECT_EQ(cliques_, 1);
}

TEST_F(FormNavegacao, ListaAbertaDoComboFicaComATecla) {
    combo_->setFocus();
    combo_->showPopup();
    ASSERT_TRUE(combo_->view()->isVisible());
    // While the list is open, the combo keeps Return and Esc for itself.
    EXPECT_EQ(Tecla(Qt::Key_Return), Qt::Key_Return);
    EXPECT_EQ(Tecla(Qt::Key_Escape), Qt::Key_Escape);
    combo_->hidePopup();
    // Once the list is closed, Return advances again.
    EXPECT_EQ(Tecla(Qt::Key_Return), 0);
    EXPECT_EQ(form_.focusWidget(), nome_);
}

TEST(ControleAtivoEh, ComparaOControleComFocoESeusConteineres) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* primeiro = new QLineEdit;  // created first, same class as the focused control
    primeiro->setObjectName("edtCodigo");
    auto* abas = new QTabWidget;
    abas->setObjectName("pgcDados");
    auto* pagina = new QWidget;
    pagina->setObjectName("tabGeral");
    auto* grupo = new QGroupBox(pagina);
    grupo->setObjectName("grpCliente");
    auto* nome = new QLineEdit(grupo);
    nome->setObjectName("edtNome");
    new QVBoxLayout(grupo);
    grupo->layout()->addWidget(nome);
    abas->addTab(pagina, "Geral");
    layout->addWidget(primeiro);
    layout->addWidget(abas);
    form.show();
    QApplication::setActiveWindow(&form);

    EXPECT_FALSE(ControleAtivoEh(&form, "edtNome"));  // nothing focused yet
    nome->setFocus();
    ASSERT_EQ(form.focusWidget(), nome);
    // Names are matched case-insensitively against the focused control's name and class and
    // against its group box; the page, the tab widget, the class QWidget and an empty name do not
    // match.
    const struct {
        const char* nome;
        bool esperado;
    } casos[] = {
        {"edtNome", true},     {"EDTNOME", true},    {"QLineEdit", true}, {"grpCliente", true},
        {"qgroupbox", true},   {"edtCodigo", false}, {"pgcDados", false}, {"tabGeral", false},
        {"QTabWidget", false}, {"", false},          {"QWidget", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ControleAtivoEh(&form, c.nome), c.esperado);
    }
}

}  // namespace
}  // namespace lumo
