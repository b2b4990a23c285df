#pragma once

#include <string>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/identidade_banco.h"
#include "engine/core/currency.h"

namespace lumo {

inline constexpr IdentidadeLayout kIdentidadeItau{cobItau, 341, 7, "Banco Itau", 4, 5, 3, 8};

// Bank 341 (Itaú), layout cobItau: title number with its DAC, barcode free field, CNAB 400
// (records 0, 1, 2, 5, 61/62, 9; itau_cnab400.cpp) and CNAB 240 (one batch of P/Q/R segments,
// T/U on return; itau_cnab240.cpp) through the frame of engine/cnab.
class TLbBancoItau : public TLbBancoClass {
public:
    explicit TLbBancoItau(TLbBanco& banco) : TLbBancoClass(banco, kIdentidadeItau) {}

    // One digit, modulus 10 (weights 2, 1 from the right) over Carteira + number for the
    // portfolios that carry no branch and account, else over branch + account + Carteira +
    // number.
    std::string CalcularDigitoVerificador(TLbTitulo& titulo) override;
    // Throws EErroLb when the free field cannot have 25 digits (a portfolio or account that is
    // not numeric or too long) or the value does not fit the barcode.
    std::string MontarCodigoBarras(TLbTitulo& titulo) override;
    // "109/12345678-5".
    std::string MontarCampoNossoNumero(TLbTitulo& titulo) override;
    // "0057/12345-6".
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo) override;
    // The bank's motives are numeric: a text code is described by its number.
    using TLbBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo,
                                             const std::string& codMotivo) override;

    const ocorrencias::OcorrenciasBanco* Ocorrencias() const override;
    const TLayoutCnab400* Cnab400() const override;
    const TLayoutCnab240* Cnab240() const override;
    // A return as the bank would send it, with the positions its layouts read.
    void GerarRetornoSimulado400(TListaRegistros& retorno) override;
    void GerarRetornoSimulado240(TListaRegistros& retorno) override;

    // CNAB 240: segments written to the batch and the sum of the titles' values, while a
    // remittance is written (0 outside it); the occurrence code of the last title written.
    int fQtRegLote() const;
    Currency fValorTotalDocs() const;
    std::string fTipoOcorrenciaRemessa;
};

namespace itau {
const TLayoutCnab400& Layout400();
const TLayoutCnab240& Layout240();
}  // namespace itau

}  // namespace lumo
