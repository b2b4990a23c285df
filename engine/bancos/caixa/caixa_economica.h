#pragma once

#include <string>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/identidade_banco.h"

namespace lumo {

inline constexpr IdentidadeLayout kIdentidadeCaixaEconomica{cobCaixaEconomica,
                                                            104,
                                                            0,
                                                            "Caixa Economica Federal",
                                                            5,
                                                            10,
                                                            2,
                                                            15,
                                                            nullptr,
                                                            nullptr,
                                                            0,
                                                            50,
                                                            30};

// Bank 104 (Caixa Econômica Federal), layout cobCaixaEconomica: the 17-digit title number is a
// two-digit modality (1/2 for portfolio "RG"/"SR", then 1 when the bank sends the slip, else 4)
// followed by the 15-digit number. Every operation that builds the number throws
// "Carteira Inválida..." for any other portfolio.
class TLbCaixaEconomica : public TLbBancoClass {
public:
    explicit TLbCaixaEconomica(TLbBanco& banco);

    std::string LocalPagamento() override;
    // Modulus 11 with weights 9..2 from the right over the 17 digits; the remainder is the
    // digit, 10 gives 0.
    std::string CalcularDigitoVerificador(TLbTitulo& titulo) override;
    std::string MontarCodigoBarras(TLbTitulo& titulo) override;
    // "14000000000012345-6".
    std::string MontarCampoNossoNumero(TLbTitulo& titulo) override;
    // Last 4 of Agencia "/" CodigoCedente "-" its digit.
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo) override;

    // Check digit of the beneficiary code, over its last 6 digits.
    std::string CalcularDVCedente(TLbTitulo& titulo);

private:
    std::string NumeroComposto(const TLbTitulo& titulo) const;
    int DigitoModulo11(const std::string& digitos);
};

}  // namespace lumo
