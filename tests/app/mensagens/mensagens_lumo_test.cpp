/*
 * Tests the suite's message boxes: the colour-gradient and button-set helpers, the class-level
 * TMensagens calls routed through a swappable presenter, the console presenter, and the real
 * dialog's layout, colours, buttons and keys. TrocaApresentador installs a presenter for its scope
 * and puts the previous one back. This lets a scripted ApresentadorRoteiro record each call and
 * answer from a queue. Dialog tests either only call Prepara and inspect the widgets, or show the
 * dialog modally and let QuandoModal act on it once it is open.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <sstream>

#include "app/aplicacao_qt.h"
#include "app/apresentadores.h"
#include "app/mensagens_lumo.h"

namespace lumo {
namespace {

using teste::QuandoModal;

// Finds a dialog button by object name, such as "Ok" or "Tudo_Nao"; null when the button set did
// not create it.
QPushButton* botao(QWidget* dlg, const char* nome) {
    return dlg->findChild<QPushButton*>(QString::fromLatin1(nome));
}

// The window background colour the widget was painted with.
QColor fundo(QWidget* w) {
    return w->palette().color(QPalette::Window);
}

// CorGradiente moves each channel passo percent of the way toward the end colour and rounds halves
// to the even neighbour. For example, 210 + 45·10/100 = 214.5 gives 214, and 255·0.1 = 25.5 gives
// 26. Passo 0 keeps the start colour; 100 reaches white.
TEST(CorGradiente, ArredondaMetadesParaOPar) {
    struct Caso {
        QColor inicio;
        int passo;
        QColor esperado;
    };
    const Caso casos[] = {
        {QColor(210, 0, 0), 10, QColor(214, 26, 26)},       // 214.5 -> 214, 25.5 -> 26
        {QColor(255, 128, 64), 10, QColor(255, 141, 83)},   // 140.7, 83.1
        {QColor(255, 128, 64), 80, QColor(255, 230, 217)},  // 229.6, 216.8
        {QColor(0, 128, 0), 50, QColor(128, 192, 128)},     // 127.5 -> 128, 191.5 -> 192
        {QColor(3, 3, 3), 0, QColor(3, 3, 3)},
        {QColor(3, 3, 3), 100, QColor(255, 255, 255)},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(CorGradiente(c.inicio, Qt::white, c.passo), c.esperado)
            << c.inicio.name().toStdString() << " passo " << c.passo;
    }
}

// Each button is one bit at its enum position, BtNao bit 1 and BtAjuda bit 10, so the set is 2 +
// 1024 = 1026; DeBits rebuilds the same set, and an empty set is Vazio.
TEST(TMsgBotoes, BitNMarcaONesimoBotao) {
    const TMsgBotoes s{BtNao, BtAjuda};
    EXPECT_EQ(s.Bits(), (1u << 1) | (1u << 10));
    EXPECT_EQ(TMsgBotoes::DeBits(s.Bits()), s);
    EXPECT_TRUE(TMsgBotoes{}.Vazio());
}

// The script answers mrSim, mrNao, mrSim, 9 in order. Confirma takes mrSim and returns true,
// Conf_Geral takes mrNao, MSG_Erro takes the third answer, MSG_DLG returns the raw 9, and the next
// Confirma finds the queue empty. Every call is recorded with its text, kind, buttons and help
// context, seven calls in all.
TEST(ChamadasDeClasse, PassamTipoBotoesAjudaEInterpretamOResultado) {
    ApresentadorRoteiro roteiro{mrSim, mrNao, mrSim, 9};
    TrocaApresentador troca(roteiro);

    EXPECT_TRUE(TMensagens::MSG_Confirma());
    EXPECT_FALSE(TMensagens::MSG_Conf_Geral(QStringLiteral("Excluir o lote?"), 42));
    TMensagens::MSG_Erro(QStringLiteral("Falhou"));  // consumes 6: one-button calls ignore it
    EXPECT_EQ(TMensagens::MSG_DLG(QStringLiteral("x"), MsSimples, {BtTudoNao, BtTudoSim}, 7), 9);
    EXPECT_FALSE(TMensagens::MSG_Confirma());  // queue empty: answered as a closed dialog
    TMensagens::MSG_Atencao(QStringLiteral("a"));
    TMensagens::MSG_Informacao(QStringLiteral("i"));

    const auto& c = roteiro.Chamadas();
    ASSERT_EQ(c.size(), 7u);
    // Confirma uses the fixed text "Confirma ?" with Sim and Não, while MSG_Erro offers only Ok.
    EXPECT_EQ(c[0].texto, QStringLiteral("Confirma ?"));
    EXPECT_EQ(c[0].tipo, MsConfirmacao);
    EXPECT_EQ(c[0].botoes, (TMsgBotoes{BtSim, BtNao}));
    EXPECT_EQ(c[1].ajuda, 42);
    EXPECT_EQ(c[2].tipo, MsErro);
    EXPECT_EQ(c[2].botoes, TMsgBotoes{BtOk});
    EXPECT_EQ(c[3].ajuda, 7);
    EXPECT_EQ(c[5].tipo, MsAtencao);
    EXPECT_EQ(c[6].tipo, MsInformacao);
}

// Leaving the inner block restores the outer presenter, so "fora" reaches externo and not interno.
TEST(TrocaApresentador, RestauraOAnteriorAoSairDoEscopo) {
    ApresentadorRoteiro externo, interno;
    TrocaApresentador a(externo);
    {
        TrocaApresentador b(interno);
        TMensagens::MSG_Erro(QStringLiteral("dentro"));
    }
    TMensagens::MSG_Erro(QStringLiteral("fora"));
    ASSERT_EQ(interno.Chamadas().size(), 1u);
    ASSERT_EQ(externo.Chamadas().size(), 1u);
    EXPECT_EQ(externo.Chamadas()[0].texto, QStringLiteral("fora"));
}

// The console presenter writes "[Kind] text" for each call, turning \r\n into a newline, and
// answers every question as if Esc were pressed: Conf_Geral gives false, and Ok with Cancelar
// gives mrCancelar.
TEST(ApresentadorConsole, EscreveTipoETextoERespondeComoEsc) {
    std::ostringstream saida;
    ApresentadorConsole console(saida);
    TrocaApresentador troca(console);
    TMensagens::MSG_Erro(QStringLiteral("Não foi possível\r\nconectar"));
    EXPECT_FALSE(TMensagens::MSG_Conf_Geral(QStringLiteral("Gravar?"), 0));
    EXPECT_EQ(TMensagens::MSG_DLG(QStringLiteral("?"), MsAtencao, {BtOk, BtCancelar}, 0),
              mrCancelar);
    EXPECT_EQ(saida.str(),
              "[Erro] Não foi possível\nconectar\n[Confirmação] Gravar?\n[Atenção] ?\n");
}

// The dialog itself, prepared but not shown.
TEST(DialogoMensagens, TextoCurtoDa297Por145ELongoAumenta) {
    // A short text keeps the base size of 297 by 145 and a frameless window titled "Mensagens".
    TMensagens curto;
    curto.Prepara(QStringLiteral("Confirma ?"), MsConfirmacao, {BtSim, BtNao}, 0);
    EXPECT_EQ(curto.size(), QSize(297, 145));
    EXPECT_EQ(curto.windowTitle(), QStringLiteral("Mensagens"));
    EXPECT_TRUE(curto.windowFlags() & Qt::FramelessWindowHint);

    // Two lines of 40 M's are wider than the base text area. The expected size is the text's
    // bounding box, measured with the label's own font, plus 46 in width (297 − 251) and 118 in
    // height (145 − 27).
    const QString linha = QString(40, QLatin1Char('M'));
    TMensagens longo;
    longo.Prepara(linha + QStringLiteral("\r\n") + linha, MsErro, {BtOk}, 0);
    auto* texto = longo.findChild<QLabel*>(QStringLiteral("Texto"));
    ASSERT_NE(texto, nullptr);
    const QFontMetrics fm(texto->font());
    const QRect r =
        fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft, linha + "\n" + linha);
    ASSERT_GT(r.width(), 261);
    ASSERT_GT(r.height(), 30);
    EXPECT_EQ(longo.size(), QSize(r.width() + 297 - 251, r.height() + 145 - 27));
    // The label uses a 16-pixel bold Courier New and shows \r\n as \n.
    EXPECT_EQ(texto->font().pixelSize(), 16);
    EXPECT_TRUE(texto->font().bold());
    EXPECT_EQ(texto->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(texto->text(), linha + "\n" + linha);

    // The buttons are centred on the widened dialog.
    auto* ok = botao(&longo, "Ok");
    ASSERT_NE(ok, nullptr);
    // Ok is centred in the width left after two 12-pixel margins and its own 75 pixels; at the
    // base width this gives (297 − 99) / 2 = 99.
    EXPECT_EQ(ok->x(), (longo.width() - 12 - 12 - 75) / 2);
}

// Each kind has a start colour. The dialog background is 10 percent of the way to white, the text
// label and buttons 80 percent. The picture sits at the top right, 12 pixels in, 43 by 41, and
// only MsSimples has none.
TEST(DialogoMensagens, CoresEFiguraPorTipo) {
    struct Caso {
        TTipoMensagem tipo;
        QColor inicio;
        bool temFigura;
    };
    const Caso casos[] = {
        {MsAtencao, QColor(255, 128, 64), true},
        {MsErro, QColor(210, 0, 0), true},
        {MsInformacao, QColor(0, 128, 0), true},
        {MsConfirmacao, DefinicaoDoTipo(MsConfirmacao).corInicial, true},
        {MsSimples, DefinicaoDoTipo(MsSimples).corInicial, false},
    };
    for (const Caso& c : casos) {
        TMensagens d;
        d.Prepara(QStringLiteral("x"), c.tipo, {BtOk}, 0);
        SCOPED_TRACE(int(c.tipo));
        EXPECT_EQ(d.CorInicial(), c.inicio);
        EXPECT_EQ(fundo(&d), CorGradiente(c.inicio, Qt::white, 10));
        EXPECT_EQ(fundo(d.findChild<QLabel*>(QStringLiteral("Texto"))),
                  CorGradiente(c.inicio, Qt::white, 80));
        EXPECT_EQ(botao(&d, "Ok")->palette().color(QPalette::Button),
                  CorGradiente(c.inicio, Qt::white, 80));
        auto* figura = d.findChild<QLabel*>(QStringLiteral("Figura"));
        EXPECT_EQ(figura->pixmap().isNull(), !c.temFigura);
        EXPECT_EQ(figura->geometry(), QRect(297 - 12 - 43, 0, 43, 41));
    }

    // A kind outside the table keeps the colour and picture already applied.
    TMensagens d;
    d.AplicaTipo(MsErro);
    d.AplicaTipo(static_cast<TTipoMensagem>(7));
    EXPECT_EQ(d.CorInicial(), QColor(210, 0, 0));
    EXPECT_FALSE(d.findChild<QLabel*>(QStringLiteral("Figura"))->pixmap().isNull());
}

// Each case lists the default button, the button Esc presses, and each button's x. Buttons are 75
// wide, 25 high and 8 from the top, spaced 79 apart (59, 138; 20, 99, 178) and centred like a lone
// Ok at 99. Ajuda is 30 wide at x 0. Ok, Sim and Repetir become the default; Abortar with Ignorar
// has no default.
TEST(DialogoMensagens, BotoesPadraoCancelarEPosicoes) {
    struct Caso {
        TMsgBotoes botoes;
        const char* padrao;    // nullptr: none
        const char* cancelar;  // the button Esc presses, nullptr: none
        std::vector<std::pair<const char*, int>> esquerdas;
    };
    const Caso casos[] = {
        {{BtOk}, "Ok", nullptr, {{"Ok", 99}}},
        {{BtSim, BtNao}, "Sim", "Nao", {{"Sim", 59}, {"Nao", 138}}},
        {{BtOk, BtCancelar, BtSim}, "Ok", "Cancelar", {{"Sim", 20}, {"Ok", 99}, {"Cancelar", 178}}},
        {{BtRepetir, BtIgnorar}, "Repetir", nullptr, {{"Repetir", 59}, {"Ignorar", 138}}},
        {{BtAborte, BtIgnorar}, nullptr, nullptr, {{"Abortar", 59}, {"Ignorar", 138}}},
        {{BtAjuda}, nullptr, nullptr, {{"Ajuda", 0}}},
        {{BtOk, BtAjuda}, "Ok", nullptr, {{"Ok", 99}, {"Ajuda", 0}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botoes.Bits());
        TMensagens d;
        d.Prepara(QStringLiteral("x"), MsConfirmacao, c.botoes, 0);
        const auto todos = d.findChildren<QPushButton*>();
        EXPECT_EQ(todos.size(), qsizetype(c.esquerdas.size()));
        for (const auto& [nome, esquerda] : c.esquerdas) {
            QPushButton* b = botao(&d, nome);
            ASSERT_NE(b, nullptr) << nome;
            EXPECT_EQ(b->x(), esquerda) << nome;
            EXPECT_EQ(b->y(), 8) << nome;
            EXPECT_EQ(b->width(), std::string(nome) == "Ajuda" ? 30 : 75) << nome;
            EXPECT_EQ(b->height(), 25) << nome;
            EXPECT_EQ(b->isDefault(), c.padrao && std::string(nome) == c.padrao) << nome;
        }
        if (c.cancelar) {
            // Esc presses the cancel button, which returns its own result.
            const int esperado = std::string(c.cancelar) == "Nao" ? mrNao : mrCancelar;
            // QuandoModal acts on the dialog once exec has opened it.
            QuandoModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
            EXPECT_EQ(d.exec(), esperado);
        }
    }
}

TEST(DialogoMensagens, SemBotoesNaoCriaNenhum) {
    TMensagens d;
    // An empty button set is accepted and yields a dialog with no buttons at all.
    d.Prepara(QStringLiteral("x"), MsSimples, {}, 0);
    EXPECT_TRUE(d.findChildren<QPushButton*>().isEmpty());
}

TEST(DialogoMensagens, LegendasDaTabela) {
    TMensagens d;
    d.Prepara(QStringLiteral("x"), MsSimples, TMsgBotoes::DeBits(0x7FF), 0);
    EXPECT_EQ(botao(&d, "Nao")->text(), QStringLiteral("&Não"));
    EXPECT_EQ(botao(&d, "Tudo_Nao")->text(), QStringLiteral("T&udo Não"));
    EXPECT_EQ(botao(&d, "Tudo_Sim")->text(), QStringLiteral("Tu&do Sim"));
    EXPECT_TRUE(botao(&d, "Ajuda")->text().isEmpty());
    EXPECT_FALSE(botao(&d, "Todos")->icon().isNull());
}

// Shown modally through the class-level calls, closed from a timer.
class DialogoModal : public ::testing::Test {
protected:
    ApresentadorDialogo dialogo_;
    // Installs the real dialog presenter for each test; it is declared after dialogo_, so it is
    // built after it and destroyed before it.
    TrocaApresentador troca_{dialogo_};
};

// Sim returns true and Não false; Esc presses Não (mrNao), Return presses the default Sim, and
// closing the window counts as a refusal.
TEST_F(DialogoModal, ConfirmacaoSimNaoEsc) {
    QuandoModal([](QWidget* w) { botao(w, "Sim")->click(); });
    EXPECT_TRUE(TMensagens::MSG_Conf_Geral(QStringLiteral("Gravar?"), 0));

    QuandoModal([](QWidget* w) { botao(w, "Nao")->click(); });
    EXPECT_FALSE(TMensagens::MSG_Confirma());

    QuandoModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(TMensagens::MSG_DLG(QStringLiteral("?"), MsConfirmacao, {BtSim, BtNao}, 0), mrNao);

    QuandoModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    EXPECT_EQ(TMensagens::MSG_DLG(QStringLiteral("?"), MsConfirmacao, {BtSim, BtNao}, 0), mrSim);

    QuandoModal([](QWidget* w) { static_cast<QDialog*>(w)->close(); });
    EXPECT_FALSE(TMensagens::MSG_Confirma());
}

// A lone Ok answers mrCancelar however it is triggered: a mouse press alone, with no release,
// closes the dialog, as do Esc on the dialog or on the button and the Alt+O accelerator.
TEST_F(DialogoModal, BotaoOkFechaComResultado2) {
    const std::function<void(QWidget*)> formas[] = {
        [](QWidget* w) { QTest::mousePress(botao(w, "Ok"), Qt::LeftButton); },
        [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); },
        [](QWidget* w) { QTest::keyClick(botao(w, "Ok"), Qt::Key_Escape); },
        [](QWidget* w) { QTest::keyClick(w, Qt::Key_O, Qt::AltModifier); },
    };
    int i = 0;
    for (const auto& forma : formas) {
        QuandoModal(forma);
        EXPECT_EQ(TMensagens::MSG_DLG(QStringLiteral("Aviso"), MsAtencao, {BtOk}, 0), mrCancelar)
            << "forma " << i++;
    }
    QuandoModal([](QWidget* w) { QTest::mousePress(botao(w, "Ok"), Qt::LeftButton); });
    TMensagens::MSG_Informacao(QStringLiteral("fim"));  // returns once the OK button closed it
}

// Ajuda emits ajudaSolicitada with the call's help context, 315 here, and leaves the dialog open
// until Ok is pressed.
TEST_F(DialogoModal, AjudaInformaOContextoSemFechar) {
    TMensagens d;
    QSignalSpy pedidos(&d, &TMensagens::ajudaSolicitada);
    QuandoModal([](QWidget* w) {
        botao(w, "Ajuda")->click();
        QTest::mousePress(botao(w, "Ok"), Qt::LeftButton);
    });
    EXPECT_EQ(d.ExibeMensagem(QStringLiteral("x"), MsInformacao, {BtOk, BtAjuda}, 315), mrCancelar);
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0][0].toInt(), 315);
    EXPECT_TRUE(d.findChildren<QPushButton*>().isEmpty());  // buttons freed after the call
}

}  // namespace
}  // namespace lumo
