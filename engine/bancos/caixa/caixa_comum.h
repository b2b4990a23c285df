#pragma once

// What the Caixa CNAB 400 and CNAB 240 writers share.

#include "engine/boleto/cedente.h"

namespace lumo::caixa {

// Who issues and sends the slip: 20 the beneficiary, 11 the bank, 41 the bank again, 52 the
// bank without sending it.
constexpr int CodigoEmissao(TLbResponEmissao r) {
    switch (r) {
        case tbBancoEmite:
            return 11;
        case tbBancoReemite:
            return 41;
        case tbBancoNaoReemite:
            return 52;
        default:
            return 20;
    }
}

}  // namespace lumo::caixa
