#pragma once

#include <string>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/identidade_banco.h"

namespace lumo {

inline constexpr IdentidadeLayout kIdentidadeBancoSafra{
    cobBancoSafra, 422, 7, "Banco Safra", 5, 8, 2, 9};

// Bank 422 (Banco Safra), layout cobBancoSafra: 9-digit title number, printed without its digit;
// CNAB 400 (safra_cnab400.cpp) and CNAB 240 (P, and Q/R for registrations; safra_cnab240.cpp)
// through the frame of engine/cnab.
class TLbBancoSafra : public TLbBancoClass {
public:
    explicit TLbBancoSafra(TLbBanco& banco) : TLbBancoClass(banco, kIdentidadeBancoSafra) {}

    // Modulus 11, weights 2..9, over the number; remainder 0 gives "1".
    std::string CalcularDigitoVerificador(TLbTitulo& titulo) override;
    // Free field "7" + branch (4) + branch digit + account (8) + account digit + number (9) + "2".
    std::string MontarCodigoBarras(TLbTitulo& titulo) override;
    // The 9-digit number.
    std::string MontarCampoNossoNumero(TLbTitulo& titulo) override;
    // "12345 / 12345678X": branch (4) and digit, account (8) and digit.
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo) override;

    const ocorrencias::OcorrenciasBanco* Ocorrencias() const override;
    void GerarRetornoSimulado400(TListaRegistros& retorno) override;
    void GerarRetornoSimulado240(TListaRegistros& retorno) override;
    const TLayoutCnab400* Cnab400() const override;
    const TLayoutCnab240* Cnab240() const override;
    // Only a refused entry has motives; an unknown one reads "NNN - Outros Motivos".
    using TLbBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int codMotivo) override;
};

namespace safra {
const TLayoutCnab400& Layout400();
const TLayoutCnab240& Layout240();
}  // namespace safra

}  // namespace lumo
