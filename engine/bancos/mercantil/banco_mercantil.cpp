/*
 * Builds bank 389's title data: a check digit over branch, modality, Carteira and six-digit
 * number, and a barcode whose free field repeats that number with its digit. It also builds the
 * printed title and beneficiary fields. The modality comes from the beneficiary or defaults to
 * "22". The shared Modulo is reset for each digit and then handed to the barcode assembly. The
 * occurrence bundle and CNAB 400 layout are passed on, and a return file is refused.
 */
#include "engine/bancos/mercantil/banco_mercantil.h"

#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/boleto/titulo.h"
#include "engine/core/codigo_barras.h"
#include "engine/core/texto.h"

namespace lumo {

std::string TLbBancoMercantil::Modalidade() const {
    const std::string_view m = Aparar(Cedente().Modalidade);
    // A blank modality, or one of one or three characters, falls back to the default.
    return ContarCaracteres(m) == 2 ? std::string(m) : "22";
}

std::string TLbBancoMercantil::CalcularDigitoVerificador(TLbTitulo& titulo) {
    Modulo.CalculoPadrao();
    Modulo.Documento = Cedente().Agencia() + Modalidade() + titulo.Carteira() +
                       ZerosAEsquerda(titulo.NossoNumero(), 6);
    Modulo.Calcular();
    return std::to_string(Modulo.DigitoFinal());
}

std::string TLbBancoMercantil::NumeroComDigito(TLbTitulo& titulo) {
    return ZerosAEsquerda(titulo.NossoNumero(), 6) + CalcularDigitoVerificador(titulo);
}

std::string TLbBancoMercantil::MontarCodigoBarras(TLbTitulo& titulo) {
    const TLbCedente& c = Cedente();
    // With a two-digit Carteira the parts add up to 4 + 2 + 2 + 7 + 9 + 1 = 25 digits; a code of
    // "12345" becomes "123450000".
    const std::string livre = ZerosAEsquerda(c.Agencia(), 4) + Modalidade() +
                              ZerosAEsquerda(titulo.Carteira(), 2) + NumeroComDigito(titulo) +
                              CompletarDireita(Aparar(c.CodigoCedente), 9, '0') +
                              (titulo.ValorDesconto > Currency() ? "2" : "0");
    return MontarCodigoBarras44(Modulo, InteiroComZeros(Numero, 3) + "9", titulo.Vencimento(),
                                titulo.ValorDocumento, livre);
}

std::string TLbBancoMercantil::MontarCampoNossoNumero(TLbTitulo& titulo) {
    return Modalidade() + titulo.Carteira() + NumeroComDigito(titulo);
}

std::string TLbBancoMercantil::MontarCampoCodigoCedente(TLbTitulo&) {
    const TLbCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.CodigoCedente;
}

const ocorrencias::OcorrenciasBanco* TLbBancoMercantil::Ocorrencias() const {
    return &mercantil::Ocorrencias();
}

const TLayoutCnab400* TLbBancoMercantil::Cnab400() const {
    return &mercantil::Layout400();
}

void TLbBancoMercantil::LerRetorno400(TLinhasRetorno&) {
    RecusarNaoImplementada("LerRetorno400");
}

}  // namespace lumo
