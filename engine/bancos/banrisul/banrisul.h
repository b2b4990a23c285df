#pragma once

#include <string>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/identidade_banco.h"

namespace lumo {

inline constexpr IdentidadeLayout kIdentidadeBanrisul{cobBanrisul, 41, 8, "Banrisul", 4,
                                                      7,           1,  8, "01"};

// Bank 041 (Banrisul), layout cobBanrisul. The title number carries the two "ASBACE" digits
// (modulus 10, then modulus 11 with a correction) instead of a single check digit, so
// CalcularDigitoVerificador keeps the base answer.
class TLbBanrisul : public TLbBancoClass {
public:
    explicit TLbBanrisul(TLbBanco& banco);

    // Free field: "1" when the bank issues the slip (else "2") + "1" + branch + beneficiary
    // code (7) + number (8) + "40" + the two digits over these 23.
    std::string MontarCodigoBarras(TLbTitulo& titulo) override;
    // "00012345.67".
    std::string MontarCampoNossoNumero(TLbTitulo& titulo) override;
    // "0100-1/123456.7.89" (the branch digit only when there is one).
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo) override;

    // The two digits: modulus 10 (weights 2, 1 from the right) and modulus 11 (weights 2..7
    // from the right) over the digits and the first one; a remainder of 1 moves the first
    // digit up by one (9 becomes 0) and computes again.
    std::string CalculaDigitosChaveASBACE(const std::string& digitos);
};

}  // namespace lumo
