#pragma once

#include <string>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/identidade_banco.h"

namespace lumo {

// Digito 10: the bank's code has no check digit of its own; the slip prints "X".
inline constexpr IdentidadeLayout kIdentidadeBancoSicredi{cobSicred, 748, 10,   "Sicredi", 4, 5,
                                                          1,         8,   "AB", "23456789"};

// Bank 748 (Sicredi), layout cobSicred: the title number is the issue year, the generation code
// and a 5-digit sequence ("24/212345-6"). CNAB 400 (records 0, 1, 5E, 6, 9; sicredi_cnab400.cpp)
// and CNAB 240 (one batch of P/Q/R segments, T/U on return; sicredi_cnab240.cpp) through the frame
// of engine/cnab; alphanumeric motive codes with texts per layout (sicredi_ocorrencias.cpp).
class TLbBancoSicredi : public TLbBancoClass {
public:
    explicit TLbBancoSicredi(TLbBanco& banco) : TLbBancoClass(banco, kIdentidadeBancoSicredi) {}

    // Modulus 11 (weights 2..9) over branch + branch digit (2) + beneficiary code (5) + "yy"
    // of DataDocumento + CodigoGeracao + last 5 of the number.
    std::string CalcularDigitoVerificador(TLbTitulo& titulo) override;
    std::string MontarCodigoBarras(TLbTitulo& titulo) override;
    // "yy/Gnnnnn-D".
    std::string MontarCampoNossoNumero(TLbTitulo& titulo) override;
    // Agencia "." AgenciaDigito (2) "." CodigoCedente (5).
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo) override;
    // CNAB 400 writes "B" for the percentage discounts and "A" for the others.
    std::string TipoDescontoToString(TLbTipoDesconto tipo) override;
    // The bank's own name: first 5 of the beneficiary code + month letter (1-9, O, N, D) +
    // day + ".crm"; while that is taken ".rm2" .. ".rm9", then ".rm0". Each name is claimed by
    // creating it (ReservarNomeArquivo). Throws EErroLb when all ten names of the day are taken.
    std::string CalcularNomeArquivoRemessa() override;
    // The bank's texts of a motive code, by the layout of the return read (sicredi_ocorrencias).
    std::string CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo,
                                             const std::string& codMotivo) override;
    using TLbBancoClass::CodMotivoRejeicaoToDescricao;

    const ocorrencias::OcorrenciasBanco* Ocorrencias() const override;
    void GerarRetornoSimulado400(TListaRegistros& retorno) override;
    void GerarRetornoSimulado240(TListaRegistros& retorno) override;
    const TLayoutCnab400* Cnab400() const override;
    const TLayoutCnab240* Cnab240() const override;

private:
    std::string Ano(const TLbTitulo& titulo) const;
    std::string Sequencia5(const TLbTitulo& titulo) const;
};

namespace sicredi {
const TLayoutCnab400& Layout400();
const TLayoutCnab240& Layout240();
}  // namespace sicredi

}  // namespace lumo
