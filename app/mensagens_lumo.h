#pragma once

#include <QColor>
#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

class QLabel;
class QWidget;

namespace lumo {

enum TTipoMensagem { MsAtencao, MsErro, MsInformacao, MsConfirmacao, MsSimples };

enum TBotoesMensagem {
    BtSim,
    BtNao,
    BtOk,
    BtCancelar,
    BtAborte,
    BtRepetir,
    BtIgnorar,
    BtTudo,
    BtTudoNao,
    BtTudoSim,
    BtAjuda
};

inline constexpr int kQuantidadeBotoes = 11;

// Set of buttons; bit n stands for the n-th member of TBotoesMensagem.
class TMsgBotoes {
public:
    constexpr TMsgBotoes() = default;
    constexpr TMsgBotoes(std::initializer_list<TBotoesMensagem> botoes) {
        for (auto b : botoes)
            bits_ |= bit(b);
    }
    static constexpr TMsgBotoes DeBits(std::uint16_t bits) {
        TMsgBotoes s;
        s.bits_ = bits & ((1u << kQuantidadeBotoes) - 1);
        return s;
    }
    constexpr bool Contem(TBotoesMensagem b) const { return (bits_ & bit(b)) != 0; }
    constexpr bool Vazio() const { return bits_ == 0; }
    constexpr std::uint16_t Bits() const { return bits_; }
    constexpr bool operator==(const TMsgBotoes&) const = default;

private:
    static constexpr std::uint16_t bit(TBotoesMensagem b) {
        return static_cast<std::uint16_t>(1u << static_cast<unsigned>(b));
    }
    std::uint16_t bits_ = 0;
};

// Usual dialog result codes.
enum ResultadoModal {
    mrNenhum = 0,
    mrCancelar = 2,
    mrAbortar = 3,
    mrRepetir = 4,
    mrIgnorar = 5,
    mrSim = 6,
    mrNao = 7,
    mrTodos = 8,
    mrNaoParaTodos = 9,
    mrSimParaTodos = 10
};

struct DefinicaoBotao {
    const char* legenda;  // UTF-8, with the mnemonic '&'
    const char* nome;
    int resultado;
    int imagem;
};

// Indexed by the ordinal of TBotoesMensagem.
extern const std::array<DefinicaoBotao, kQuantidadeBotoes> kTabelaBotoes;

struct DefinicaoTipo {
    QColor corInicial;
    const char* figura;  // empty for MsSimples: the picture is cleared
};

// Start colour and picture of a kind; the two system colours are read at call time.
DefinicaoTipo DefinicaoDoTipo(TTipoMensagem tipo);

// Colour of a start->end gradient at `passo` of 100 steps, halves rounded to even.
QColor CorGradiente(const QColor& inicio, const QColor& fim, int passo);

// Default button: BtOk if present, else BtSim if present, else BtRepetir (even when absent).
TBotoesMensagem BotaoPadrao(TMsgBotoes botoes);
// Cancel button (the one Esc presses): BtCancelar if present, else BtNao.
TBotoesMensagem BotaoCancelar(TMsgBotoes botoes);

struct PedidoMensagem {
    QString texto;
    TTipoMensagem tipo = MsSimples;
    TMsgBotoes botoes;
    int ajuda = 0;
};

// Shows one message and returns its modal result. The Qt dialog, a scripted answerer for
// tests and the CLI, and a console writer implement it.
class IApresentadorMensagens {
public:
    virtual ~IApresentadorMensagens() = default;
    virtual int Apresenta(const PedidoMensagem& pedido) = 0;
};

class TBotaoImagem;

// The message dialog and its class-level calls. The calls go through the current presenter
// (the Qt dialog by default when a QApplication exists, the console otherwise).
class TMensagens : public QDialog {
    Q_OBJECT
public:
    explicit TMensagens(QWidget* owner = nullptr);  // CreateMSG
    ~TMensagens() override;

    static void MSG_Atencao(const QString& Texto_Mensagem);
    static void MSG_Erro(const QString& Texto_Mensagem);
    static void MSG_Informacao(const QString& Texto_Mensagem);
    static bool MSG_Confirma();
    static bool MSG_Conf_Geral(const QString& Texto_Mensagem, int Ajuda);
    static int MSG_DLG(const QString& Texto_Mensagem, TTipoMensagem Tipo_Mensagem,
                       TMsgBotoes Botoes, int Ajuda);

    // Replaces the presenter and returns the previous one; nullptr restores the default.
    static IApresentadorMensagens* DefinirApresentador(IApresentadorMensagens* apresentador);
    static IApresentadorMensagens& Apresentador();

    // Builds the dialog for one message, shows it modally and returns the modal result.
    int ExibeMensagem(const QString& texto, TTipoMensagem tipo, TMsgBotoes botoes, int ajuda);
    // Prepares the dialog without showing it (also used by ExibeMensagem).
    void Prepara(const QString& texto, TTipoMensagem tipo, TMsgBotoes botoes, int ajuda);
    void AplicaTipo(TTipoMensagem tipo);

    QColor CorInicial() const { return corInicial_; }
    int ContextoAjuda() const { return ajuda_; }

    static constexpr int kLarguraPadrao = 297;
    static constexpr int kAlturaPadrao = 145;
    static constexpr int kMoldura = 6;
    static constexpr int kAlturaFaixa = 41;

signals:
    void ajudaSolicitada(int contexto);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

public slots:
    void reject() override;

private:
    void criaBotoes(TMsgBotoes botoes);
    void destroiBotoes();
    void posicionaPartes();
    QColor corGradiente(int passo) const;

    QWidget* painel_ = nullptr;
    QWidget* faixaTitulo_ = nullptr;
    QLabel* figura_ = nullptr;
    QWidget* linhaSuperior_ = nullptr;
    QLabel* texto_ = nullptr;
    QWidget* linhaInferior_ = nullptr;
    QWidget* faixaBotoes_ = nullptr;
    std::vector<TBotaoImagem*> botoes_;
    TBotaoImagem* botaoCancelar_ = nullptr;
    QColor corInicial_;
    int ajuda_ = 0;
};

// Shows each message in a TMensagens dialog. The help callback receives the help context
// when BtAjuda is clicked.
class ApresentadorDialogo : public IApresentadorMensagens {
public:
    using FuncaoAjuda = void (*)(int contexto);
    explicit ApresentadorDialogo(FuncaoAjuda ajuda = nullptr) : ajuda_(ajuda) {}
    int Apresenta(const PedidoMensagem& pedido) override;

private:
    FuncaoAjuda ajuda_;
};

// Installs a presenter for the lifetime of the guard and restores the previous one.
class TrocaApresentador {
public:
    explicit TrocaApresentador(IApresentadorMensagens& apresentador)
        : anterior_(TMensagens::DefinirApresentador(&apresentador)) {}
    ~TrocaApresentador() { TMensagens::DefinirApresentador(anterior_); }
    TrocaApresentador(const TrocaApresentador&) = delete;
    TrocaApresentador& operator=(const TrocaApresentador&) = delete;

private:
    IApresentadorMensagens* anterior_;
};

}  // namespace lumo
