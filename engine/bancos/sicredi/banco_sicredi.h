#pragma once

#include <string>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/identidade_banco.h"

namespace lumo {

// Digito 10: the bank's code has no check digit of its own; the slip prints "X".
inline constexpr IdentidadeLayout kIdentidadeBancoSicredi{cobSicred, 748, 10,   "Sicredi", 4, 5,
                                                          1,         8,   "AB", "23456789"};

// Bank 748 (Sicredi), layout cobSicred: the title number is the issue year, the generation code
// and a 5-digit sequence ("24/212345-6").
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
    // day + ".crm"; while that exists ".rm2" .. ".rm9", then ".rm0". Throws EErroLb when all
    // ten names of the day exist.
    std::string CalcularNomeArquivoRemessa() override;

private:
    std::string Ano(const TLbTitulo& titulo) const;
    std::string Sequencia5(const TLbTitulo& titulo) const;
};

}  // namespace lumo
