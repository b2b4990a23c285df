#pragma once

#include <string>

#include "engine/boleto/banco_class.h"

namespace lumo {

// Bank 237 (Bradesco), layout cobBradesco: 11-digit title number under a 2-digit portfolio.
class TLbBancoBradesco : public TLbBancoClass {
public:
    explicit TLbBancoBradesco(TLbBanco& banco);

    // Modulus 11, weights 2..7 from the right, over Carteira + number; remainder 1 gives "P".
    std::string CalcularDigitoVerificador(TLbTitulo& titulo) override;
    // Free field branch (4) + Carteira (2) + number (11) + last 7 of the account + "0".
    std::string MontarCodigoBarras(TLbTitulo& titulo) override;
    // "09/00000012345-P".
    std::string MontarCampoNossoNumero(TLbTitulo& titulo) override;
    // Agencia "-" AgenciaDigito "/" Conta "-" ContaDigito.
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo) override;
};

}  // namespace lumo
