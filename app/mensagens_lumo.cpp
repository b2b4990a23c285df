/*
 * Implements the suite's message box and the static helpers that route messages through a
 * replaceable presenter. Each MSG_* call builds a PedidoMensagem and hands it to the current
 * presenter. That is the one set with DefinirApresentador, or else a dialog presenter when a
 * QApplication exists and a console one otherwise. The dialog presenter creates a frameless
 * TMensagens; Prepara sets its text, colours, picture and size, then builds and centres the
 * buttons. ExibeMensagem then beeps, runs the dialog modally and returns the result of the button
 * that closed it.
 */
#include "app/mensagens_lumo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "app/apresentadores.h"
#include "app/figuras.h"
#include "app/plataforma.h"

namespace lumo {

// Indexed by TBotoesMensagem: criaBotoes casts each enum position to an index into this table, so
// the rows must stay in enum order. Each row gives the caption with its accelerator, the object
// name and the modal result.
const std::array<DefinicaoBotao, kQuantidadeBotoes> kTabelaBotoes{{
    {"&Sim", "Sim", mrSim, 0},
    {"&Não", "Nao", mrNao, 1},
    {"&Ok", "Ok", mrNenhum, 2},
    {"&Cancelar", "Cancelar", mrCancelar, 3},
    {"&Abortar", "Abortar", mrAbortar, 4},
    {"&Repetir", "Repetir", mrRepetir, 5},
    {"&Ignorar", "Ignorar", mrIgnorar, 6},
    {"&Todos", "Todos", mrTodos, 7},
    {"T&udo Não", "Tudo_Nao", mrNaoParaTodos, 8},
    {"Tu&do Sim", "Tudo_Sim", mrSimParaTodos, 9},
    {"", "Ajuda", mrNenhum, 10},
}};

// Gives each kind its starting colour and picture name. Only a value outside the enum reaches the
// final return, whose null picture name makes AplicaTipo keep the current colour and picture.
DefinicaoTipo DefinicaoDoTipo(TTipoMensagem tipo) {
    switch (tipo) {
        case MsAtencao:
            return {QColor(255, 128, 64), "ATENCAO"};
        case MsErro:
            return {QColor(210, 0, 0), "ERRO"};
        case MsInformacao:
            return {QColor(0, 128, 0), "INFORMA"};
        case MsConfirmacao:
            return {plataforma::CorAreaDeTrabalho(), "CONFIRMA"};
        case MsSimples:
            return {plataforma::CorSombra3D(), ""};
    }
    return {QColor(), nullptr};
}

namespace {

constexpr int kPassosGradiente = 100;

// start*100 + passo*(fim-start), divided by 100 with halves to even; exact in integers.
int canalGradiente(int inicio, int fim, int passo) {
    // Example: from 200 to 255 at step 10 gives 20000 + 550 = 20550, quotient 205, remainder 50;
    // an exact half on an odd quotient rounds up to 206.
    const int numerador = inicio * kPassosGradiente + passo * (fim - inicio);
    int quociente = numerador / kPassosGradiente;
    int resto = numerador % kPassosGradiente;
    // C++ division truncates toward zero, so a negative numerator is floored here before rounding;
    // with channels in 0..255 this happens only for a step outside 0..100.
    if (resto < 0) {
        resto += kPassosGradiente;
        --quociente;
    }
    if (resto * 2 > kPassosGradiente || (resto * 2 == kPassosGradiente && (quociente % 2) != 0))
        ++quociente;
    // The clamp keeps results from out-of-range steps inside a colour channel.
    return std::clamp(quociente, 0, 255);
}

IApresentadorMensagens* g_apresentador = nullptr;

// Both presenters are static and live for the whole run; the choice is made on each call, so it
// follows whether a QApplication, not just a QCoreApplication, exists at that moment.
IApresentadorMensagens& apresentadorPadrao() {
    static ApresentadorDialogo dialogo;
    static ApresentadorConsole console;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return dialogo;
    return console;
}

int mostra(const QString& texto, TTipoMensagem tipo, TMsgBotoes botoes, int ajuda) {
    return TMensagens::Apresentador().Apresenta(PedidoMensagem{texto, tipo, botoes, ajuda});
}

// Horizontal gradient from the kind's colour to white.
class FaixaGradiente : public QWidget {
public:
    explicit FaixaGradiente(QWidget* pai) : QWidget(pai) {}
    void DefineCor(const QColor& cor) {
        cor_ = cor;
        update();
    }

protected:
    // Repaints the whole strip on each paint, so resizing needs nothing extra; DefineCor calls
    // update to trigger a repaint.
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        QLinearGradient gradiente(0, 0, width(), 0);
        gradiente.setColorAt(0, cor_);
        gradiente.setColorAt(1, Qt::white);
        g.fillRect(rect(), gradiente);
    }

private:
    QColor cor_ = Qt::gray;
};

void pinta(QWidget* w, const QColor& cor, QPalette::ColorRole papel = QPalette::Window) {
    QPalette p = w->palette();
    p.setColor(papel, cor);
    w->setPalette(p);
    // autoFillBackground is needed for the palette's background colour to be painted behind a
    // plain widget or label.
    w->setAutoFillBackground(true);
}

QString textoExibido(QString texto) {
    // CRLF is replaced before lone CR so that one break does not become two; texts such as the
    // permission message use \r\n.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

}  // namespace

// Blends each channel separately; step 0 gives inicio and step 100 gives fim, since the numerator
// then becomes exactly 100*fim.
QColor CorGradiente(const QColor& inicio, const QColor& fim, int passo) {
    return QColor(canalGradiente(inicio.red(), fim.red(), passo),
                  canalGradiente(inicio.green(), fim.green(), passo),
                  canalGradiente(inicio.blue(), fim.blue(), passo));
}

// Default button: Ok when present, else Sim, else Repetir; criaBotoes uses it only if that button
// is actually created.
TBotoesMensagem BotaoPadrao(TMsgBotoes botoes) {
    if (botoes.Contem(BtOk)) return BtOk;
    if (botoes.Contem(BtSim)) return BtSim;
    return BtRepetir;
}

// Cancelar when present, else Não; if neither is created, botaoCancelar_ stays null and Esc goes
// on to QDialog, whose reject gives mrCancelar.
TBotoesMensagem BotaoCancelar(TMsgBotoes botoes) {
    return botoes.Contem(BtCancelar) ? BtCancelar : BtNao;
}

// Image button of the dialog. The OK button closes the dialog on mouse-down, Esc and Alt+O,
// since its own modal result (0) would not.
class TBotaoImagem : public QPushButton {
public:
    TBotaoImagem(const DefinicaoBotao& def, QWidget* pai)
        : QPushButton(QString::fromUtf8(def.legenda), pai), resultado(def.resultado) {
        setObjectName(QString::fromUtf8(def.nome));
    }
    int resultado;
    std::function<void()> fecha;  // set only on the OK button

protected:
    // The press is not passed on, so the dialog closes on mouse-down and QPushButton emits no
    // clicked signal.
    void mousePressEvent(QMouseEvent* e) override {
        if (fecha) {
            fecha();
            return;
        }
        QPushButton::mousePressEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        const bool altO = e->key() == Qt::Key_O && (e->modifiers() & Qt::AltModifier);
        if (fecha && (e->key() == Qt::Key_Escape || altO)) {
            fecha();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
};

// Builds the parts once; posicionaPartes lays them out from the current size and runs again on
// every resize and after AplicaTipo.
TMensagens::TMensagens(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("Mensagens"));
    setAttribute(Qt::WA_DeleteOnClose, false);  // the caller owns the dialog
    pinta(this, Qt::white);
    resize(kLarguraPadrao, kAlturaPadrao);

    painel_ = new QWidget(this);
    auto* faixaTitulo = new FaixaGradiente(painel_);
    faixaTitulo_ = faixaTitulo;
    // The picture is a child of the title strip, placed at its right end by posicionaPartes.
    figura_ = new QLabel(faixaTitulo_);
    figura_->setObjectName(QStringLiteral("Figura"));
    figura_->setAlignment(Qt::AlignCenter);
    linhaSuperior_ = new QWidget(painel_);
    texto_ = new QLabel(painel_);
    texto_->setObjectName(QStringLiteral("Texto"));
    texto_->setAlignment(Qt::AlignCenter);
    QFont fonte(QStringLiteral("Courier New"));
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setPixelSize(16);
    fonte.setBold(true);
    texto_->setFont(fonte);
    linhaInferior_ = new QWidget(painel_);
    faixaBotoes_ = new FaixaGradiente(painel_);
    faixaBotoes_->setObjectName(QStringLiteral("FaixaBotoes"));

    // A grey start colour until AplicaTipo picks the kind's colour.
    corInicial_ = plataforma::CorSombra3D();
    posicionaPartes();
}

TMensagens::~TMensagens() {
    destroiBotoes();
}

QColor TMensagens::corGradiente(int passo) const {
    return CorGradiente(corInicial_, Qt::white, passo);
}

void TMensagens::AplicaTipo(TTipoMensagem tipo) {
    const DefinicaoTipo def = DefinicaoDoTipo(tipo);
    if (def.figura) {
        corInicial_ = def.corInicial;
        const QPixmap figura = FiguraDoTipo(QString::fromLatin1(def.figura));
        if (figura.isNull()) {
            figura_->clear();
        } else {
            figura_->setPixmap(
                figura.scaled(43, 41, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    }

    // Measures the text unwrapped inside a huge rectangle, so the window grows to fit the widest
    // line and the full height. Example: text 80 pixels high gives 80 + kAlturaPadrao - 27; text
    // at most 30 high keeps kAlturaPadrao.
    const QFontMetrics medidas(texto_->font());
    const QRect areaTexto = medidas.boundingRect(QRect(0, 0, 100000, 100000),
                                                 Qt::AlignLeft | Qt::AlignTop, texto_->text());
    const int altura =
        areaTexto.height() > 30 ? areaTexto.height() + kAlturaPadrao - 27 : kAlturaPadrao;
    const int largura =
        areaTexto.width() > 261 ? areaTexto.width() + kLarguraPadrao - 251 : kLarguraPadrao;
    setFixedSize(largura, altura);

    // These casts hold because the constructor creates both strips as FaixaGradiente.
    static_cast<FaixaGradiente*>(faixaTitulo_)->DefineCor(corInicial_);
    static_cast<FaixaGradiente*>(faixaBotoes_)->DefineCor(corInicial_);
    // Step 10 stays close to the kind's colour; step 80, used for the text area, is close to
    // white.
    pinta(this, corGradiente(10));
    pinta(painel_, corGradiente(10));
    pinta(texto_, corGradiente(80));
    pinta(linhaSuperior_, corInicial_);
    pinta(linhaInferior_, corInicial_);
    posicionaPartes();
}

// Everything sits inside a kMoldura border. The title strip is at the top with a 1-pixel line
// under it, then the text, then another line and the button strip at the bottom. Each strip is
// kAlturaFaixa high.
void TMensagens::posicionaPartes() {
    const int w = width() - 2 * kMoldura;
    const int h = height() - 2 * kMoldura;
    painel_->setGeometry(kMoldura, kMoldura, w, h);
    faixaTitulo_->setGeometry(0, 0, w, kAlturaFaixa);
    figura_->setGeometry(w - 43, 0, 43, 41);
    linhaSuperior_->setGeometry(0, kAlturaFaixa, w, 1);
    texto_->setGeometry(0, kAlturaFaixa + 1, w, h - 2 * kAlturaFaixa - 2);
    linhaInferior_->setGeometry(0, h - kAlturaFaixa - 1, w, 1);
    faixaBotoes_->setGeometry(0, h - kAlturaFaixa, w, kAlturaFaixa);
}

void TMensagens::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    posicionaPartes();
}

void TMensagens::Prepara(const QString& texto, TTipoMensagem tipo, TMsgBotoes botoes, int ajuda) {
    // The text is set before AplicaTipo, which measures it to size the window. The buttons come
    // after sizing because criaBotoes centres them on the panel's width.
    texto_->setText(textoExibido(texto));
    AplicaTipo(tipo);
    ajuda_ = ajuda;
    criaBotoes(botoes);
    // Centred on the screen only after the size has been fixed.
    if (QScreen* tela = screen()) move(tela->geometry().center() - rect().center());
}

void TMensagens::criaBotoes(TMsgBotoes botoes) {
    destroiBotoes();
    // Example: two buttons take 2*75 + 4 = 154 pixels and start at (panel width - 2*kMoldura -
    // 154)/2.
    constexpr int kLargura = 75, kAltura = 25, kEspaco = 4;
    int quantos = 0;
    for (int i = 0; i < kQuantidadeBotoes; ++i) {
        const auto b = static_cast<TBotoesMensagem>(i);
        // The help button is left out of the width count because it is placed at the left edge,
        // not in the centred row.
        if (b != BtAjuda && botoes.Contem(b)) ++quantos;
    }
    const int total = quantos > 0 ? quantos * kLargura + (quantos - 1) * kEspaco : 0;
    int esquerda = (painel_->width() - 2 * kMoldura - total) / 2;
    const int topo = (kAlturaFaixa - kAltura) / 2;
    const TBotoesMensagem padrao = BotaoPadrao(botoes);
    const TBotoesMensagem cancelar = BotaoCancelar(botoes);
    TBotaoImagem* focado = nullptr;

    for (int i = 0; i < kQuantidadeBotoes; ++i) {
        const auto b = static_cast<TBotoesMensagem>(i);
        if (!botoes.Contem(b)) continue;
        const DefinicaoBotao& def = kTabelaBotoes[std::size_t(i)];
        auto* botao = new TBotaoImagem(def, faixaBotoes_);
        botao->setIcon(QIcon(FiguraDoBotao(def.imagem)));
        pinta(botao, corGradiente(80), QPalette::Button);
        botao->setAutoDefault(false);
        botao->setDefault(b == padrao);
        if (b == padrao) focado = botao;
        if (b == cancelar) botaoCancelar_ = botao;
        botao->setGeometry(esquerda, topo, kLargura, kAltura);
        esquerda += kLargura + kEspaco;

        if (b == BtOk) {
            // Ok ends with mrCancelar both through its press and key handler and through its click
            // signal, the same result that Esc and reject give.
            botao->fecha = [this] { done(mrCancelar); };
            connect(botao, &QPushButton::clicked, this, [this] { done(mrCancelar); });
        } else if (b == BtAjuda) {
            botao->setGeometry(0, topo, 30, kAltura);
            connect(botao, &QPushButton::clicked, this, [this] { emit ajudaSolicitada(ajuda_); });
        } else {
            connect(botao, &QPushButton::clicked, this, [this, r = def.resultado] { done(r); });
        }
        botao->show();
        botoes_.push_back(botao);
    }
    // When the default button is not in the set, the first button created takes the focus.
    if (!focado && !botoes_.empty()) focado = botoes_.front();
    if (focado) focado->setFocus();
}

void TMensagens::destroiBotoes() {
    // Buttons are deleted at once, and botaoCancelar_ is cleared with them so that Esc cannot
    // click a deleted button.
    for (auto* b : botoes_)
        delete b;
    botoes_.clear();
    botaoCancelar_ = nullptr;
}

void TMensagens::keyPressEvent(QKeyEvent* evento) {
    // Plain Esc clicks the cancel button, so it returns that button's result, for example mrNao
    // when only Não is present.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier &&
        botaoCancelar_) {
        botaoCancelar_->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Any other way of closing gives the usual cancel result.
void TMensagens::reject() {
    done(mrCancelar);
}

int TMensagens::ExibeMensagem(const QString& texto, TTipoMensagem tipo, TMsgBotoes botoes,
                              int ajuda) {
    Prepara(texto, tipo, botoes, ajuda);
    // The beep comes before exec, which blocks until a button ends the dialog; the buttons are
    // removed afterwards.
    plataforma::Bipe(1000, 200);
    const int resultado = exec();
    destroiBotoes();
    return resultado;
}

void TMensagens::MSG_Atencao(const QString& Texto_Mensagem) {
    mostra(Texto_Mensagem, MsAtencao, {BtOk}, 0);
}

void TMensagens::MSG_Erro(const QString& Texto_Mensagem) {
    mostra(Texto_Mensagem, MsErro, {BtOk}, 0);
}

void TMensagens::MSG_Informacao(const QString& Texto_Mensagem) {
    mostra(Texto_Mensagem, MsInformacao, {BtOk}, 0);
}

// True only when Sim was pressed; Não, Esc or closing the dialog give false.
bool TMensagens::MSG_Confirma() {
    return mostra(QStringLiteral("Confirma ?"), MsConfirmacao, {BtSim, BtNao}, 0) == mrSim;
}

bool TMensagens::MSG_Conf_Geral(const QString& Texto_Mensagem, int Ajuda) {
    return mostra(Texto_Mensagem, MsConfirmacao, {BtSim, BtNao}, Ajuda) == mrSim;
}

int TMensagens::MSG_DLG(const QString& Texto_Mensagem, TTipoMensagem Tipo_Mensagem,
                        TMsgBotoes Botoes, int Ajuda) {
    return mostra(Texto_Mensagem, Tipo_Mensagem, Botoes, Ajuda);
}

// Returns the previous presenter so a caller can restore it; passing nullptr falls back to the
// default choice in Apresentador.
IApresentadorMensagens* TMensagens::DefinirApresentador(IApresentadorMensagens* apresentador) {
    IApresentadorMensagens* anterior = g_apresentador;
    g_apresentador = apresentador;
    return anterior;
}

IApresentadorMensagens& TMensagens::Apresentador() {
    return g_apresentador ? *g_apresentador : apresentadorPadrao();
}

int ApresentadorDialogo::Apresenta(const PedidoMensagem& pedido) {
    TMensagens dialogo;
    // The help signal is connected only when a help handler is set; otherwise the help button's
    // signal reaches no handler.
    if (ajuda_) QObject::connect(&dialogo, &TMensagens::ajudaSolicitada, ajuda_);
    // Each message gets a fresh dialog, destroyed when this returns.
    return dialogo.ExibeMensagem(pedido.texto, pedido.tipo, pedido.botoes, pedido.ajuda);
}

}  // namespace lumo
