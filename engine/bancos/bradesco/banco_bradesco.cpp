/*
 * Builds Bradesco's slip fields: a check digit over the wallet plus the title number, the
 * barcode's free field, and the display strings. The occurrence table and both CNAB layouts come
 * from the bradesco namespace. MontarCampoNossoNumero depends on CalcularDigitoVerificador, and
 * both that method and MontarCodigoBarras use the shared Modulo object.
 */
#include "engine/bancos/bradesco/banco_bradesco.h"

#include "engine/bancos/bradesco/bradesco_ocorrencias.h"

#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/boleto/titulo.h"
#include "engine/core/codigo_barras.h"
#include "engine/core/texto.h"

namespace lumo {

// Modulo is shared state, so it is reset on every call. A final modulus of 1 yields the letter "P"
// instead of a digit.
std::string TLbBancoBradesco::CalcularDigitoVerificador(TLbTitulo& titulo) {
    Modulo.CalculoPadrao();
    Modulo.MultiplicadorFinal = 7;
    Modulo.Documento = titulo.Carteira() + titulo.NossoNumero();
    Modulo.Calcular();
    return Modulo.ModuloFinal() == 1 ? "P" : std::to_string(Modulo.DigitoFinal());
}

std::string TLbBancoBradesco::MontarCodigoBarras(TLbTitulo& titulo) {
    const TLbCedente& c = Cedente();
    // 4 branch digits, 2 wallet digits, 11 title-number digits, the account's last 7 digits and a
    // trailing "0" make 25 digits.
    const std::string livre = ZerosAEsquerda(ApenasDigitos(c.Agencia()), 4) +
                              ZerosAEsquerda(titulo.Carteira(), 2) +
                              ZerosAEsquerda(titulo.NossoNumero(), 11) +
                              UltimosComZeros(ApenasDigitos(c.Conta()), 7) + "0";
    return MontarCodigoBarras44(Modulo, InteiroComZeros(Numero, 3) + "9", titulo.Vencimento(),
                                titulo.ValorDocumento, livre);
}

std::string TLbBancoBradesco::MontarCampoNossoNumero(TLbTitulo& titulo) {
    return titulo.Carteira() + "/" + titulo.NossoNumero() + "-" + CalcularDigitoVerificador(titulo);
}

std::string TLbBancoBradesco::MontarCampoCodigoCedente(TLbTitulo&) {
    const TLbCedente& c = Cedente();
    // Branch, its digit, account and its digit, with no padding.
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

const ocorrencias::OcorrenciasBanco* TLbBancoBradesco::Ocorrencias() const {
    return &bradesco::Ocorrencias();
}

const TLayoutCnab400* TLbBancoBradesco::Cnab400() const {
    return &bradesco::Layout400();
}

const TLayoutCnab240* TLbBancoBradesco::Cnab240() const {
    return &bradesco::Layout240();
}

}  // namespace lumo
