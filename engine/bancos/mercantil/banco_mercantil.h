#pragma once

#include <string>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/identidade_banco.h"

namespace lumo {

inline constexpr IdentidadeLayout kIdentidadeBancoMercantil{
    cobBancoMercantil, 389, 1, "Banco Mercantil", 4, 10, 2, 6};

// Bank 389 (Banco Mercantil), layout cobBancoMercantil: a 6-digit title number printed with
// the branch's modality and the portfolio.
class TLbBancoMercantil : public TLbBancoClass {
public:
    explicit TLbBancoMercantil(TLbBanco& banco) : TLbBancoClass(banco, kIdentidadeBancoMercantil) {}

    // Modulus 11, weights 2..9, over branch + modality + Carteira + number (6).
    std::string CalcularDigitoVerificador(TLbTitulo& titulo) override;
    // Free field branch + modality + Carteira + number + digit + beneficiary code (9) +
    // "2" when the title grants a discount, else "0".
    std::string MontarCodigoBarras(TLbTitulo& titulo) override;
    // Modality + Carteira + number + digit (11 digits).
    std::string MontarCampoNossoNumero(TLbTitulo& titulo) override;
    // Agencia "-" AgenciaDigito "/" CodigoCedente.
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo) override;

    // Only the codes the remittance writes: the bank has no return tables here.
    const ocorrencias::OcorrenciasBanco* Ocorrencias() const override;
    // CNAB 400 remittance only (mercantil_cnab400.cpp).
    const TLayoutCnab400* Cnab400() const override;
    // No return file of this bank is read: refused as not offered.
    void LerRetorno400(TLinhasRetorno& retorno) override;

private:
    // Cedente.Modalidade when it has exactly two characters, else "22".
    std::string Modalidade() const;
    std::string NumeroComDigito(TLbTitulo& titulo);
};

namespace mercantil {
const ocorrencias::OcorrenciasBanco& Ocorrencias();
const TLayoutCnab400& Layout400();
}  // namespace mercantil

}  // namespace lumo
