#pragma once

#include <string>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/identidade_banco.h"

namespace lumo {

inline constexpr IdentidadeLayout kIdentidadeCaixaEconomicaSICOB{
    cobCaixaSicob, 104, 0, "Caixa Economica Federal", 5, 8, 0, 0};

// Bank 104 in its SICOB form, layout cobCaixaSicob. The title number is a composite of the
// portfolio's prefix and the typed number: "82" + 8 digits for "SR" ("8" + 14 digits for an
// electronic portfolio under an agreement starting with 870), 10 digits for "CS", "9" + 9
// digits for any other portfolio.
class TLbCaixaEconomicaSICOB : public TLbBancoClass {
public:
    explicit TLbCaixaEconomicaSICOB(TLbBanco& banco);

    std::string LocalPagamento() override;
    // Modulus 11 with weights 9..2 from the right over the composite; the remainder is the
    // digit, 10 gives 0.
    std::string CalcularDigitoVerificador(TLbTitulo& titulo) override;
    // 15 for "SR" under an agreement starting with 870, 10 for "CR", else the typed length.
    int CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                     const std::string& convenio) override;
    std::string MontarCodigoBarras(TLbTitulo& titulo) override;
    // The composite "-" digit.
    std::string MontarCampoNossoNumero(TLbTitulo& titulo) override;
    // "1234.870.12345678-9": branch, the beneficiary code in two groups and its digit.
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo) override;

    // Modulus 11 (weights 2..9) over branch + last 11 of the beneficiary code, or over its
    // last 8 alone.
    std::string CalcularDVCedente(TLbTitulo& titulo, bool usaAgencia);

private:
    std::string NumeroComposto(const TLbTitulo& titulo) const;
    bool Eletronica870() const;
};

}  // namespace lumo
