#pragma once

#include <string>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/identidade_banco.h"

namespace lumo {

inline constexpr IdentidadeLayout kIdentidadeBancoob{cobBancoob, 756,     0, "SICOOB", 4, 12, 1, 7,
                                                     "012",      nullptr, 0, 81,       40};

// Bank 756 (SICOOB), layout cobBancoob: 7-digit title number whose check digit also covers
// the cooperative's branch and the beneficiary code; CNAB 400 (bancoob_cnab400.cpp) and CNAB 240
// (one batch of P/Q/R/S segments, T/U/W on return; bancoob_cnab240.cpp) through the frame of
// engine/cnab.
class TLbBancoob : public TLbBancoClass {
public:
    explicit TLbBancoob(TLbBanco& banco) : TLbBancoClass(banco, kIdentidadeBancoob) {}

    // Branch (4) + beneficiary code (10) + number (7), each digit times the weight at its
    // position in "319731973197319731973"; 11 - (sum mod 11), 0 above 9.
    std::string CalcularDigitoVerificador(TLbTitulo& titulo) override;
    // Free field Carteira + branch + modality + beneficiary code (7) + number and digit +
    // instalment (3, at least 1). Throws "Carteira Inválida..." for portfolios other than 1, 3
    // and 4.
    std::string MontarCodigoBarras(TLbTitulo& titulo) override;
    // Number "-" digit.
    std::string MontarCampoNossoNumero(TLbTitulo& titulo) override;
    // Agencia "/" CodigoCedente with its last character after a dash.
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo) override;

    const ocorrencias::OcorrenciasBanco* Ocorrencias() const override;
    void GerarRetornoSimulado400(TListaRegistros& retorno) override;
    void GerarRetornoSimulado240(TListaRegistros& retorno) override;
    const TLayoutCnab400* Cnab400() const override;
    const TLayoutCnab240* Cnab240() const override;
    // The code written for an occurrence and its text come from the bank's own list, which is
    // not the inverse of the codes it reads.
    std::string TipoOCorrenciaToCod(TLbTipoOcorrencia tipo) override;
    std::string TipoOcorrenciaToDescricao(TLbTipoOcorrencia tipo) override;
    // An occurrence without a motive list describes no motive (empty text).
    using TLbBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int codMotivo) override;
};

namespace bancoob {
const TLayoutCnab400& Layout400();
const TLayoutCnab240& Layout240();
}  // namespace bancoob

}  // namespace lumo
