#pragma once

#include <string>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/identidade_banco.h"

namespace lumo {

inline constexpr IdentidadeLayout kIdentidadeBancoBanestes{cobBanestes, 21, 3, "Banestes",
                                                           3,           11, 2, 8};

// Bank 021 (Banestes), layout cobBanestes: 8-digit title number with two check digits; the
// barcode's free field is the 25-digit "ASBACE" key, which the slip also prints. CNAB 400 only
// (records 0, 1, 9; banestes_cnab400.cpp) through the frame of engine/cnab.
class TLbBancoBanestes : public TLbBancoClass {
public:
    explicit TLbBancoBanestes(TLbBanco& banco) : TLbBancoClass(banco, kIdentidadeBancoBanestes) {}

    // Two digits, modulus 11 with weights 2..13 from the right: over the number, then over
    // the number and the first digit.
    std::string CalcularDigitoVerificador(TLbTitulo& titulo) override;
    // The free field is the ASBACE key, kept in ChaveASBACE.
    std::string MontarCodigoBarras(TLbTitulo& titulo) override;
    // "00012345-67".
    std::string MontarCampoNossoNumero(TLbTitulo& titulo) override;
    // Agencia "/" Conta.
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo) override;

    // Number (8) + Conta (11) + modality ("4" when empty) + "021" and two digits: modulus 10
    // (weights 2, 1 from the left) and modulus 11 (weights 7..2 from the left, a remainder of 1
    // moves the first digit up and computes again).
    std::string CalcularChaveASBACE(TLbTitulo& titulo);
    // Motive texts of four occurrences; an empty text for any other occurrence.
    std::string CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int codMotivo) override;
    using TLbBancoClass::CodMotivoRejeicaoToDescricao;

    const ocorrencias::OcorrenciasBanco* Ocorrencias() const override;
    void GerarRetornoSimulado400(TListaRegistros& retorno) override;
    const TLayoutCnab400* Cnab400() const override;

    // The key of the last barcode built, for the slip print data.
    const std::string& ChaveASBACE() const { return chaveASBACE_; }

private:
    std::string chaveASBACE_;
};

namespace banestes {
const TLayoutCnab400& Layout400();
}  // namespace banestes

}  // namespace lumo
