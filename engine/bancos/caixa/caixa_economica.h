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
// "Carteira Inválida..." for any other portfolio. CNAB 400 (records 0, 1 or 7, 2, 9;
// caixa_cnab400.cpp) and CNAB 240 (P/Q/R/S segments, T/U/W on return; caixa_cnab240.cpp)
// through the frame of engine/cnab.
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
    // How a settled title was paid, by the code of the return ("Agências CAIXA" for 3); empty
    // for an unknown code.
    std::string CodigoLiquidacao_Descricao(int codLiquidacao) const;
    // The modality (two digits) followed by the 15-digit number.
    std::string NumeroComposto(const TLbTitulo& titulo) const;

    // A value outside the layout's table has no code and no text (17 in CNAB 240 neither).
    std::string TipoOCorrenciaToCod(TLbTipoOcorrencia tipo) override;
    std::string TipoOcorrenciaToDescricao(TLbTipoOcorrencia tipo) override;
    // The CNAB 240 instruction code.
    std::string TipoOcorrenciaToCodRemessa(TLbTipoOcorrencia tipo) override;

    const ocorrencias::OcorrenciasBanco* Ocorrencias() const override;
    void GerarRetornoSimulado400(TListaRegistros& retorno) override;
    void GerarRetornoSimulado240(TListaRegistros& retorno) override;
    const TLayoutCnab400* Cnab400() const override;
    const TLayoutCnab240* Cnab240() const override;

private:
    int DigitoModulo11(const std::string& digitos);
};

namespace caixa {
const TLayoutCnab400& Layout400();
const TLayoutCnab240& Layout240();
}  // namespace caixa

}  // namespace lumo
