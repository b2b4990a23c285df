#pragma once

#include <string>

#include "engine/boleto/banco_class.h"

namespace lumo {

// Bank 001 (Banco do Brasil), layout cobBancoDoBrasil. The size and shape of the title number
// depend on the beneficiary's agreement (Cedente.Convenio, trimmed): up to 4 digits, 5 or 6
// digits, 7 digits, and the 17-digit "free number" of 6-digit agreements (portfolios 16 and 18).
class TLbBancoBrasil : public TLbBancoClass {
public:
    explicit TLbBancoBrasil(TLbBanco& banco);

    // Modulus 11 with weights 9..2 from the right over the composite number; the remainder
    // itself is the digit, "X" for 10.
    std::string CalcularDigitoVerificador(TLbTitulo& titulo) override;
    // 17 for a number longer than 10 digits under a 6-digit agreement with portfolio 16 or 18
    // or a 7-digit agreement with portfolio 18; else 7, 5, 5 or 11, 10 by agreement length.
    // Throws EErroLb without an agreement or without a portfolio.
    int CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                     const std::string& convenio) override;
    std::string MontarCodigoBarras(TLbTitulo& titulo) override;
    // The composite number, with "-" and the digit except for 7-digit agreements and the
    // 17-digit number.
    std::string MontarCampoNossoNumero(TLbTitulo& titulo) override;
    // "1234-5/123456-7": the account without its leading zeros.
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo) override;
    // Carteira "/" Modalidade when the beneficiary has a modality.
    std::string MontarCampoCarteira(TLbTitulo& titulo) override;

private:
    std::string Convenio() const;
    // The number the check digit covers: agreement + number, or the 17-digit number itself.
    std::string NumeroComposto(const TLbTitulo& titulo) const;
    bool NumeroLivre17(const TLbTitulo& titulo) const;
};

}  // namespace lumo
