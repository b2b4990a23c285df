#pragma once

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

}  // namespace lumo
