#pragma once

// Pieces that the CNAB 400 and CNAB 240 units of bank 001 share (internal to the layout).

#include <cstdint>
#include <string_view>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/tipos.h"
#include "engine/cnab/campo_cnab.h"
#include "engine/core/currency.h"
#include "engine/core/erro_lb.h"

namespace lumo::bancobrasil {

// Payer inscription type of the CNAB 400 detail: "01" pFisica, "02" pJuridica, "00" otherwise.
inline std::string_view TipoInscricaoSacado400(TLbPessoa pessoa) {
    return pessoa == pFisica ? "01" : pessoa == pJuridica ? "02" : "00";
}

// A fine percentage (or fixed amount) times 100, rounded half to even.
inline std::int64_t Centesimos(double valor) {
    return Currency::FromDouble(valor).Centavos();
}

// An amount in cents; 0 when the field is not a number, as the bank's readers have always
// taken it.
inline Currency ValorDef(const LeitorRegistro& l, const CampoCnab& c) {
    return Currency::FromCentavos(l.InteiroDef(c, 0));
}

// A detail shorter than its record lost fields: refuse it instead of reading blanks as zeros.
inline void ExigirTamanho(const LeitorRegistro& l, std::size_t tamanho) {
    if (l.Tamanho() < tamanho)
        throw EErroLb("Linha " + std::to_string(l.NumeroLinha()) + " do arquivo de retorno tem " +
                      std::to_string(l.Tamanho()) + " caracteres; um registro de detalhe tem " +
                      std::to_string(tamanho) + ".");
}

// Sets the bank's TamanhoMaximoNossoNum for a return reading and leaves it at 10 when the
// reading ends, also by an error.
class TamanhoLeitura {
public:
    TamanhoLeitura(TLbBancoClass& banco, int tamanho) : banco_(banco) {
        banco_.TamanhoMaximoNossoNum = tamanho;
    }
    ~TamanhoLeitura() { banco_.TamanhoMaximoNossoNum = 10; }
    TamanhoLeitura(const TamanhoLeitura&) = delete;
    TamanhoLeitura& operator=(const TamanhoLeitura&) = delete;

private:
    TLbBancoClass& banco_;
};

}  // namespace lumo::bancobrasil
