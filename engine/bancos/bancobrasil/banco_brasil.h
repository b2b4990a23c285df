#pragma once

#include <string>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/identidade_banco.h"

namespace lumo {

// The maximum title number comes from the agreement (CalcularTamMaximoNossoNumero), so the
// identity's is 0.
inline constexpr IdentidadeLayout kIdentidadeBancoBrasil{
    cobBancoDoBrasil, 1, 9, "Banco do Brasil", 4, 12, 2, 0, "123"};

// Bank 001 (Banco do Brasil), layout cobBancoDoBrasil. The size and shape of the title number
// depend on the beneficiary's agreement (Cedente.Convenio, trimmed): up to 4 digits, 5 or 6
// digits, 7 digits, and the 17-digit "free number" of 6-digit agreements (portfolios 16 and 18).
// CNAB 400 (bb_cnab400.cpp) and CNAB 240 (bb_cnab240.cpp) go through the frame of engine/cnab.
class TLbBancoBrasil : public TLbBancoClass {
public:
    explicit TLbBancoBrasil(TLbBanco& banco) : TLbBancoClass(banco, kIdentidadeBancoBrasil) {}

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

    const ocorrencias::OcorrenciasBanco* Ocorrencias() const override;
    const TLayoutCnab400* Cnab400() const override;
    const TLayoutCnab240* Cnab240() const override;
    // A return as the bank would send it, with the positions its layouts read.
    void GerarRetornoSimulado400(TListaRegistros& retorno) override;
    void GerarRetornoSimulado240(TListaRegistros& retorno) override;

    // S segments written to the CNAB 240 remittance in progress (0 outside it).
    int fQtMsg() const;

    // For the layouts: the trimmed agreement; the number the check digit covers (agreement +
    // number, or the 17-digit number itself); whether it is the 17-digit free number.
    std::string Convenio() const;
    std::string NumeroComposto(const TLbTitulo& titulo) const;
    bool NumeroLivre17(const TLbTitulo& titulo) const;
};

namespace bancobrasil {
const TLayoutCnab400& Layout400();
const TLayoutCnab240& Layout240();
}  // namespace bancobrasil

}  // namespace lumo
