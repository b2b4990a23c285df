/*
 * Looks up a stored bank value in the slip engine and reports its name, branch and account sizes,
 * whether a layout of its own is registered, and which of CNAB 400 and CNAB 240 that layout's bank
 * class provides.
 */
#include "config/comum/bancos_config.h"

#include "engine/boleto/boleto.h"
#include "engine/boleto/registro_bancos.h"

namespace lumo {

TBancoOferecido BancoOferecido(int banco) {
    TBancoOferecido r;
    // Values outside the enum's range return the default: not offered, no name, sizes 0.
    if (banco <= cobNenhum || banco >= kTipoCobrancaCount) return r;
    const auto tipo = static_cast<TLbTipoCobranca>(banco);
    const IdentidadeLayout* identidade = IdentidadeDoLayout(tipo);
    if (!identidade) return r;
    r.nome = QString::fromUtf8(identidade->nome);
    r.tamanhoAgencia = identidade->tamanhoAgencia;
    r.tamanhoConta = identidade->tamanhoConta;
    r.oferecido = LayoutRegistrado(tipo);
    if (r.oferecido) {
        TLbBoleto boleto;
        boleto.Banco.SetTipoCobranca(tipo);
        r.cnab400 = boleto.Banco.BancoClass().Cnab400() != nullptr;
        r.cnab240 = boleto.Banco.BancoClass().Cnab240() != nullptr;
    }
    return r;
}

}  // namespace lumo
