#pragma once

#include <QStringList>

#include "data/dao/log_dados.h"

namespace lumo::teste {

// Keeps what the data layer reports, for the tests to read.
struct LogMemoria : ILogDados {
    QStringList erros;
    QStringList avisos;
    void Erro(const QString& texto) override { erros << texto; }
    void Atencao(const QString& texto) override { avisos << texto; }
};

}  // namespace lumo::teste
