#pragma once

#include "data/dao/log_dados.h"

namespace lumo {

class TLog;

// Hooks the data layer to the application: its error lines go to the application log, its
// warnings to the attention dialog. Install it with DefineLogDadosPadrao while the log lives.
class TLogDadosAplicacao : public ILogDados {
public:
    explicit TLogDadosAplicacao(TLog& log) : log_(log) {}
    void Erro(const QString& texto) override;
    void Atencao(const QString& texto) override;

private:
    TLog& log_;
};

}  // namespace lumo
