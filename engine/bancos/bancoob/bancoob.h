#pragma once

#include <string>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/identidade_banco.h"

namespace lumo {

inline constexpr IdentidadeLayout kIdentidadeBancoob{cobBancoob, 756,     0, "SICOOB", 4, 12, 1, 7,
                                                     "012",      nullptr, 0, 81,       40};

// Bank 756 (SICOOB), layout cobBancoob: 7-digit title number whose check digit also covers
// the cooperative's branch and the beneficiary code.
class TLbBancoob : public TLbBancoClass {
public:
    explicit TLbBancoob(TLbBanco& banco) : TLbBancoClass(banco, kIdentidadeBancoob) {}

    // Branch (4) + beneficiary code (10) + number (7), each digit times the weight at its
    // position in "319731973197319731973"; 11 - (sum mod 11), 0 above 9.
    std::string CalcularDigitoVerificador(TLbTitulo& titulo) override;
    // Free field Carteira + branch + modality + beneficiary code (7) + number and digit +
    // instalment (3, at least 1). Throws "Carteira Inválida..." for portfolios other than 1, 3
    // and 4.
    std::string MontarCodigoBarras(TLbTitulo& titulo) override;
    // Number "-" digit.
    std::string MontarCampoNossoNumero(TLbTitulo& titulo) override;
    // Agencia "/" CodigoCedente with its last character after a dash.
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo) override;
};

}  // namespace lumo
