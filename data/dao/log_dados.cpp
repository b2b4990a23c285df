/*
 * Holds the swappable data-layer log: a file-local pointer that DefineLogDadosPadrao sets and
 * LogDadosPadrao returns, else a TLogStream on std::cerr built on first call.
 */
#include "data/dao/log_dados.h"

#include <iostream>

namespace lumo {

namespace {
ILogDados* logPadrao = nullptr;
}

void TLogStream::Erro(const QString& texto) {
    saida_ << "Erro   : " << texto.toStdString() << std::endl;
}

void TLogStream::Atencao(const QString& texto) {
    saida_ << "Atenção: " << texto.toStdString() << std::endl;
}

ILogDados& LogDadosPadrao() {
    static TLogStream erroPadrao(std::cerr);
    return logPadrao ? *logPadrao : erroPadrao;
}

void DefineLogDadosPadrao(ILogDados* log) {
    logPadrao = log;
}

}  // namespace lumo
