#pragma once

#include <string>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/identidade_banco.h"

namespace lumo {

inline constexpr IdentidadeLayout kIdentidadeBancoHSBC{cobHSBC, 399, 9, "HSBC", 4, 5, 3, 13};

// Bank 399 (HSBC), layout cobHSBC. Two families of portfolios: the registered "CSB" (or 1),
// with a 5-digit number under the agreement's range, and the unregistered "CNR" (or 2), with
// a 13-digit number whose three check characters also cover the due date and the
// beneficiary code.
class TLbBancoHSBC : public TLbBancoClass {
public:
    explicit TLbBancoHSBC(TLbBanco& banco) : TLbBancoClass(banco, kIdentidadeBancoHSBC) {}

    // Three characters: a modulus-11 digit of the 13-digit number, "4", and a modulus-11
    // digit of (number + digit + "4") + due date "ddmmyy" + beneficiary code, added as numbers.
    std::string CalcularDigitoVerificador(TLbTitulo& titulo) override;
    // 5 for CSB and 1, else 13; TamanhoMaximoNossoNum follows the last portfolio asked about.
    // Throws EErroLb for an empty portfolio.
    int CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                     const std::string& convenio) override;
    // Throws "Carteira Inválida..." for portfolios other than CSB, CNR, 1 and 2.
    std::string MontarCodigoBarras(TLbTitulo& titulo) override;
    // CNR: "0000000012345-X4Y"; CSB: the 10 digits of agreement range and number plus a digit.
    std::string MontarCampoNossoNumero(TLbTitulo& titulo) override;
    // Agencia "-" CodigoCedente; CodigoCedente alone for CSB and 1.
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo) override;

    const ocorrencias::OcorrenciasBanco* Ocorrencias() const override;
    // CNAB 400 remittance and return (hsbc_cnab400.cpp); CNAB 240 return only (hsbc_cnab240.cpp).
    void GerarRetornoSimulado400(TListaRegistros& retorno) override;
    const TLayoutCnab400* Cnab400() const override;
    const TLayoutCnab240* Cnab240() const override;
    // The bank takes no CNAB 240 remittance: refused before anything is written.
    void GerarRegistroHeader240(TArquivoRemessa& remessa) override;

    // The registered portfolios: "CSB" or 1.
    static bool Registrada(std::string_view carteira);
    static bool NaoRegistrada(std::string_view carteira);

private:
    // The 10 digits of a CSB number and its modulus-11 digit (weights 2..7).
    std::string NumeroCSB(const TLbTitulo& titulo);
};

namespace hsbc {
const TLayoutCnab400& Layout400();
const TLayoutCnab240& Layout240();
// The title number of a return line into the title, whose portfolio is already read. A
// registered title comes back as its printed number - agreement range, number, check digit -
// of which the title's own number is the five digits before the check digit; any other number
// is taken as it stands.
void LerNossoNumero(std::string_view lido, TLbTitulo& t);
}  // namespace hsbc

}  // namespace lumo
