#pragma once

#include <deque>
#include <iosfwd>
#include <vector>

#include "app/mensagens_lumo.h"

namespace lumo {

// Records every message and answers from a queue of modal results, for tests and scripted runs.
// With the queue empty it answers `respostaPadrao` (2, as if the dialog were closed).
class ApresentadorRoteiro : public IApresentadorMensagens {
public:
    ApresentadorRoteiro() = default;
    ApresentadorRoteiro(std::initializer_list<int> respostas) : respostas_(respostas) {}

    void Responde(int resultado) { respostas_.push_back(resultado); }
    int Apresenta(const PedidoMensagem& pedido) override;

    const std::vector<PedidoMensagem>& Chamadas() const { return chamadas_; }
    std::size_t RespostasPendentes() const { return respostas_.size(); }

    int respostaPadrao = mrCancelar;

private:
    std::deque<int> respostas_;
    std::vector<PedidoMensagem> chamadas_;
};

// Writes each message to a stream (standard error by default) for runs without a display.
// It cannot ask: it answers as Esc would, with the cancel button's result when the set has
// one, else 2.
class ApresentadorConsole : public IApresentadorMensagens {
public:
    ApresentadorConsole();
    explicit ApresentadorConsole(std::ostream& saida) : saida_(&saida) {}
    int Apresenta(const PedidoMensagem& pedido) override;

private:
    std::ostream* saida_;
};

// The Portuguese name of a kind, as the console shows it ("Erro", "Atenção", ...).
QString NomeDoTipo(TTipoMensagem tipo);

}  // namespace lumo
