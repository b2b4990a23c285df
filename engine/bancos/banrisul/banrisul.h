#pragma once

#include <string>
#include <string_view>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/identidade_banco.h"

namespace lumo {

inline constexpr IdentidadeLayout kIdentidadeBanrisul{cobBanrisul, 41, 8, "Banrisul", 4,
                                                      7,           1,  8, "01"};

// Bank 041 (Banrisul), layout cobBanrisul. The title number carries the two "ASBACE" digits
// (modulus 10, then modulus 11 with a correction) instead of a single check digit, so
// CalcularDigitoVerificador keeps the base answer. CNAB 400 (banrisul_cnab400.cpp) and CNAB 240
// (P/Q segments, R only with a fine; banrisul_cnab240.cpp) through the frame of engine/cnab.
class TLbBanrisul : public TLbBancoClass {
public:
    explicit TLbBanrisul(TLbBanco& banco);

    // Free field: "1" when the bank issues the slip (else "2") + "1" + branch + beneficiary
    // code (7) + number (8) + "40" + the two digits over these 23.
    std::string MontarCodigoBarras(TLbTitulo& titulo) override;
    // "00012345.67".
    std::string MontarCampoNossoNumero(TLbTitulo& titulo) override;
    // "0100-1/123456.7.89" (the branch digit only when there is one).
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo) override;

    // The two digits: modulus 10 (weights 2, 1 from the right) and modulus 11 (weights 2..7
    // from the right) over the digits and the first one; a remainder of 1 moves the first
    // digit up by one (9 becomes 0) and computes again.
    std::string CalculaDigitosChaveASBACE(const std::string& digitos);

    const ocorrencias::OcorrenciasBanco* Ocorrencias() const override;
    void GerarRetornoSimulado400(TListaRegistros& retorno) override;
    void GerarRetornoSimulado240(TListaRegistros& retorno) override;
    const TLayoutCnab400* Cnab400() const override;
    const TLayoutCnab240* Cnab240() const override;
    // Motive codes are two characters, letters included ("AA", "A4").
    using TLbBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo,
                                             const std::string& codMotivo) override;
};

namespace banrisul {
const TLayoutCnab400& Layout400();
const TLayoutCnab240& Layout240();
// The motive's text for the occurrence, for return readers that keep the code as read.
void AdicionarMotivo(TLbBancoClass& banco, TLbTitulo& t, std::string_view par);
}  // namespace banrisul

}  // namespace lumo
