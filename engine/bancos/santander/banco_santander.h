#pragma once

#include <string>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/identidade_banco.h"

namespace lumo {

inline constexpr IdentidadeLayout kIdentidadeBancoSantander{cobSantander, 33, 7, "Santander", 4,
                                                            11,           3,  12};

// Bank 033 (Santander), layout cobSantander: 12-digit title number with one check digit;
// CNAB 400 (records 0, 1, 2 and 9; santander_cnab400.cpp) and CNAB 240 (one batch of P/Q/R/S
// segments, T/U on return; santander_cnab240.cpp) through the frame of engine/cnab.
class TLbBancoSantander : public TLbBancoClass {
public:
    explicit TLbBancoSantander(TLbBanco& banco) : TLbBancoClass(banco, kIdentidadeBancoSantander) {}

    // Modulus 11, weights 2..9 from the right, over the title number.
    std::string CalcularDigitoVerificador(TLbTitulo& titulo) override;
    // Free field "9" + beneficiary code (7) + number and digit (13) + "0" + modality (3).
    std::string MontarCodigoBarras(TLbTitulo& titulo) override;
    // "000000012345 6". Portfolios 4, 5 and 6 (the codes the CNAB files use) are first turned
    // back into the printed portfolios 102, 101 and 201 on the title.
    std::string MontarCampoNossoNumero(TLbTitulo& titulo) override;
    // Agencia "-" AgenciaDigito "/" CodigoCedente.
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo) override;

    // CNAB 400 has one motive list for every occurrence, with three-digit codes; CNAB 240 lists
    // rejection and settlement motives (see santander_ocorrencias.h).
    std::string CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int codMotivo) override;

    const ocorrencias::OcorrenciasBanco* Ocorrencias() const override;
    void GerarRetornoSimulado400(TListaRegistros& retorno) override;
    void GerarRetornoSimulado240(TListaRegistros& retorno) override;
    const TLayoutCnab400* Cnab400() const override;
    const TLayoutCnab240* Cnab240() const override;
};

namespace santander {
const TLayoutCnab400& Layout400();
const TLayoutCnab240& Layout240();
}  // namespace santander

}  // namespace lumo
