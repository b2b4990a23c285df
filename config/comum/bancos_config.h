#pragma once

#include <QString>

namespace lumo {

// What the slip engine offers for a bank value (TLbTipoCobranca) stored in CEDENTE and CONFBOL.
struct TBancoOferecido {
    bool oferecido = false;  // a layout class of its own is registered
    QString nome;
    int tamanhoAgencia = 0;
    int tamanhoConta = 0;
    bool cnab400 = false;
    bool cnab240 = false;
};

TBancoOferecido BancoOferecido(int banco);

}  // namespace lumo
