#pragma once

#include <functional>

namespace lumo {

// Progress of a long loop, as the main window shows it on its status bar: a maximum, the
// position after each row, and back to zero at the end. The window's implementation also lets
// pending window messages run at each step; the CLI draws a line on a terminal.
class IProgresso {
public:
    virtual ~IProgresso() = default;
    virtual void Inicia(int maximo) = 0;
    virtual void Posicao(int valor) = 0;
    // Back to 0; also runs after an error.
    virtual void Termina() = 0;
};

// For callers that show no progress.
class TProgressoNulo : public IProgresso {
public:
    void Inicia(int) override {}
    void Posicao(int) override {}
    void Termina() override {}
};

// Inicia on construction, Termina when the scope ends (also on an error).
class TEtapaProgresso {
public:
    TEtapaProgresso(IProgresso& progresso, int maximo) : progresso_(progresso) {
        progresso_.Inicia(maximo);
    }
    ~TEtapaProgresso() { progresso_.Termina(); }
    TEtapaProgresso(const TEtapaProgresso&) = delete;
    TEtapaProgresso& operator=(const TEtapaProgresso&) = delete;
    void Posicao(int valor) { progresso_.Posicao(valor); }

private:
    IProgresso& progresso_;
};

// A routine's hourglass hook (the window's cursor, a disabled window): on for the scope, off
// when it ends, also on an error. An empty hook does nothing.
class TOcupado {
public:
    explicit TOcupado(const std::function<void(bool)>& ocupado) : ocupado_(ocupado) {
        if (ocupado_) ocupado_(true);
    }
    ~TOcupado() {
        if (ocupado_) ocupado_(false);
    }
    TOcupado(const TOcupado&) = delete;
    TOcupado& operator=(const TOcupado&) = delete;

private:
    const std::function<void(bool)>& ocupado_;
};

}  // namespace lumo
