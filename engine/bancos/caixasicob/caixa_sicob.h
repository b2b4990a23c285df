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
// digits for any other portfolio. CNAB 400 (records 0, 1 or 7, 9; sicob_cnab400.cpp) and CNAB 240
// (P/Q/R segments, T/U on return; sicob_cnab240.cpp) through the frame of engine/cnab.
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
    // Modulus 11 (weights 2..9) over Agencia as stored and the last 8 characters of the
    // beneficiary code zero-filled to 8 (short) or 12 (long); "0" for a two-digit result.
    std::string DigitoAgenciaCodigo(bool longo);
    // The portfolio prefix and the number.
    std::string NumeroComposto(const TLbTitulo& titulo) const;

    // A value outside the layout's table has no code and no text.
    std::string TipoOCorrenciaToCod(TLbTipoOcorrencia tipo) override;
    std::string TipoOcorrenciaToDescricao(TLbTipoOcorrencia tipo) override;

    const ocorrencias::OcorrenciasBanco* Ocorrencias() const override;
    void GerarRetornoSimulado400(TListaRegistros& retorno) override;
    void GerarRetornoSimulado240(TListaRegistros& retorno) override;
    const TLayoutCnab400* Cnab400() const override;
    const TLayoutCnab240* Cnab240() const override;

private:
    bool Eletronica870() const;
};

namespace sicob {
const TLayoutCnab400& Layout400();
const TLayoutCnab240& Layout240();
}  // namespace sicob

}  // namespace lumo
