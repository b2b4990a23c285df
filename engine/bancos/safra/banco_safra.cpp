#include "engine/bancos/safra/banco_safra.h"

#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/boleto/titulo.h"
#include "engine/core/codigo_barras.h"
#include "engine/core/texto.h"

namespace lumo {

namespace {

std::string Agencia4(const TLbCedente& c) {
    return TLbBancoClass::UltimosComZeros(ApenasDigitos(c.Agencia()), 4);
}

}  // namespace

std::string TLbBancoSafra::CalcularDigitoVerificador(TLbTitulo& titulo) {
    Modulo.CalculoPadrao();
    Modulo.Documento = titulo.NossoNumero();
    Modulo.Calcular();
    return Modulo.ModuloFinal() == 0 ? "1" : std::to_string(Modulo.DigitoFinal());
}

std::string TLbBancoSafra::MontarCodigoBarras(TLbTitulo& titulo) {
    const TLbCedente& c = Cedente();
    const std::string livre = "7" + Agencia4(c) + ZerosAEsquerda(c.AgenciaDigito, 1) +
                              ZerosAEsquerda(ApenasDigitos(c.Conta()), 8) +
                              ZerosAEsquerda(c.ContaDigito, 1) +
                              ZerosAEsquerda(titulo.NossoNumero(), 9) + "2";
    return MontarCodigoBarras44(Modulo, InteiroComZeros(Numero, 3) + "9", titulo.Vencimento(),
                                titulo.ValorDocumento, livre);
}

std::string TLbBancoSafra::MontarCampoNossoNumero(TLbTitulo& titulo) {
    return ZerosAEsquerda(titulo.NossoNumero(), 9);
}

std::string TLbBancoSafra::MontarCampoCodigoCedente(TLbTitulo&) {
    const TLbCedente& c = Cedente();
    return Agencia4(c) + c.AgenciaDigito + " / " + ZerosAEsquerda(ApenasDigitos(c.Conta()), 8) +
           c.ContaDigito;
}

}  // namespace lumo
