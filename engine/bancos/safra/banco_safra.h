#pragma once

#include <string>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/identidade_banco.h"

namespace lumo {

inline constexpr IdentidadeLayout kIdentidadeBancoSafra{
    cobBancoSafra, 422, 7, "Banco Safra", 5, 8, 2, 9};

// Bank 422 (Banco Safra), layout cobBancoSafra: 9-digit title number, printed without its digit.
class TLbBancoSafra : public TLbBancoClass {
public:
    explicit TLbBancoSafra(TLbBanco& banco) : TLbBancoClass(banco, kIdentidadeBancoSafra) {}

    // Modulus 11, weights 2..9, over the number; remainder 0 gives "1".
    std::string CalcularDigitoVerificador(TLbTitulo& titulo) override;
    // Free field "7" + branch (4) + branch digit + account (8) + account digit + number (9) + "2".
    std::string MontarCodigoBarras(TLbTitulo& titulo) override;
    // The 9-digit number.
    std::string MontarCampoNossoNumero(TLbTitulo& titulo) override;
    // "12345 / 12345678X": branch (4) and digit, account (8) and digit.
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo) override;
};

}  // namespace lumo
