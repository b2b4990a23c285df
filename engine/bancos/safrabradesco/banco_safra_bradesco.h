#pragma once

#include <string>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/identidade_banco.h"

namespace lumo {

inline constexpr IdentidadeLayout kIdentidadeBancoSafraBradesco{
    cobSafraBradesco, 422, 2, "Banco Safra", 4, 7, 2, 9, nullptr, nullptr, 237};

// Bank 422 slips collected through bank 237, layout cobSafraBradesco: the title number is the
// current year followed by a 9-digit number, under Bradesco's free field and check digit.
class TLbBancoSafraBradesco : public TLbBancoClass {
public:
    explicit TLbBancoSafraBradesco(TLbBanco& banco)
        : TLbBancoClass(banco, kIdentidadeBancoSafraBradesco) {}

    // Modulus 11, weights 2..7, over Carteira + "yy" of today + number; remainder 1 gives "P".
    std::string CalcularDigitoVerificador(TLbTitulo& titulo) override;
    // Free field branch (4) + Carteira (2) + "yy" + number (9) + last 7 of the account + "0".
    std::string MontarCodigoBarras(TLbTitulo& titulo) override;
    // "09/24 000012345-P".
    std::string MontarCampoNossoNumero(TLbTitulo& titulo) override;
    // Agencia "-" AgenciaDigito "/" Conta "-" ContaDigito.
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo) override;

    const ocorrencias::OcorrenciasBanco* Ocorrencias() const override;
    // The motive texts carry their code and do not depend on the occurrence.
    std::string CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int codMotivo) override;
    // CNAB 400 only (safra_bradesco_cnab400.cpp); its return files carry code 237.
    void GerarRetornoSimulado400(TListaRegistros& retorno) override;
    const TLayoutCnab400* Cnab400() const override;

private:
    // The year of the engine's clock: the number belongs to the year it is issued in.
    std::string AnoAtual() const;
};

namespace safrabradesco {
const TLayoutCnab400& Layout400();
}  // namespace safrabradesco

}  // namespace lumo
