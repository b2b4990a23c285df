/*
 * Bank 021's title check digits, the barcode built around the ASBACE key, and the slip's number
 * and beneficiary fields, plus the bank's occurrence tables and CNAB 400 layout handed to the base
 * class. The title check digits go through the shared Modulo object, resetting it with
 * CalculoPadrao first. The key is summed by two local helpers. MontarCodigoBarras stores the key
 * it builds in chaveASBACE_, so ChaveASBACE returns the key of the last barcode built and stays
 * empty until one is.
 */
#include "engine/bancos/banestes/banco_banestes.h"

#include "engine/bancos/banestes/banestes_ocorrencias.h"
#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/boleto/titulo.h"
#include "engine/core/codigo_barras.h"
#include "engine/core/texto.h"

namespace lumo {

namespace {

// Modulus 10 with weights 2, 1, 2... from the leftmost digit; products above 9 lose 9.
int DigitoModulo10DaEsquerda(std::string_view digitos) {
    // Example "12": 1×2 + 2×1 = 4, digit 10 − 4 = 6; a product of 14 counts as 5; a sum that is a
    // multiple of 10 gives 0.
    int soma = 0;
    for (std::size_t i = 0; i < digitos.size(); ++i) {
        int p = (digitos[i] - '0') * (i % 2 == 0 ? 2 : 1);
        soma += p > 9 ? p - 9 : p;
    }
    return soma % 10 == 0 ? 0 : 10 - soma % 10;
}

// Sum mod 11 with weights 7, 6, 5, 4, 3, 2, 7... from the leftmost digit.
int RestoModulo11DaEsquerda(std::string_view digitos) {
    // Weights repeat every six digits (index 6 is weight 7 again). Example "123": 7 + 12 + 15 =
    // 34, remainder 1.
    int soma = 0;
    for (std::size_t i = 0; i < digitos.size(); ++i)
        soma += (digitos[i] - '0') * (7 - static_cast<int>(i % 6));
    return soma % 11;
}

}  // namespace

// Both passes sum the 8-digit zero-filled number, so "123" and "00000123" give the same digits.
// The second pass also sums the first digit, nine digits in all.
std::string TLbBancoBanestes::CalcularDigitoVerificador(TLbTitulo& titulo) {
    const std::string numero = ZerosAEsquerda(titulo.NossoNumero(), 8);
    Modulo.CalculoPadrao();
    Modulo.MultiplicadorFinal = 13;
    Modulo.Documento = numero;
    Modulo.Calcular();
    const std::string primeiro = std::to_string(Modulo.DigitoFinal());
    Modulo.Documento = numero + primeiro;
    Modulo.Calcular();
    return primeiro + std::to_string(Modulo.DigitoFinal());
}

// 8 + 11 + 1 + 3 = 23 digits before the check pair, 25 after it. Only the first character of a
// longer modality is used.
std::string TLbBancoBanestes::CalcularChaveASBACE(TLbTitulo& titulo) {
    const TLbCedente& c = Cedente();
    const std::string_view modalidade = Aparar(c.Modalidade);
    const std::string chave =
        ZerosAEsquerda(titulo.NossoNumero(), 8) + ZerosAEsquerda(ApenasDigitos(c.Conta()), 11) +
        (modalidade.empty() ? std::string("4") : std::string(modalidade.substr(0, 1))) + "021";
    int primeiro = DigitoModulo10DaEsquerda(chave);
    int resto = RestoModulo11DaEsquerda(chave + std::to_string(primeiro));
    // The first digit sits at index 23, weight 2. Adding 1 turns remainder 1 into 3, and wrapping
    // 9 to 0 (minus 18) turns it into 5, so the loop runs at most once.
    while (resto == 1) {
        primeiro = (primeiro + 1) % 10;
        resto = RestoModulo11DaEsquerda(chave + std::to_string(primeiro));
    }
    // Here the remainder is 0 or 2..10, so the second digit is 0 or 1..9, never 10.
    return chave + std::to_string(primeiro) + std::to_string(resto == 0 ? 0 : 11 - resto);
}

std::string TLbBancoBanestes::MontarCodigoBarras(TLbTitulo& titulo) {
    // Stored before building, so ChaveASBACE matches the barcode returned.
    chaveASBACE_ = CalcularChaveASBACE(titulo);
    // The prefix is the bank number zero-filled to three digits followed by "9".
    return MontarCodigoBarras44(Modulo, InteiroComZeros(Numero, 3) + "9", titulo.Vencimento(),
                                titulo.ValorDocumento, chaveASBACE_);
}

std::string TLbBancoBanestes::MontarCampoNossoNumero(TLbTitulo& titulo) {
    // The shown number is zero-filled to 8, the same form CalcularDigitoVerificador sums.
    return ZerosAEsquerda(titulo.NossoNumero(), 8) + "-" + CalcularDigitoVerificador(titulo);
}

std::string TLbBancoBanestes::MontarCampoCodigoCedente(TLbTitulo&) {
    const TLbCedente& c = Cedente();
    return c.Agencia() + "/" + c.Conta();
}

std::string TLbBancoBanestes::CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int codMotivo) {
    return banestes::DescricaoMotivo(tipo, codMotivo);
}

const ocorrencias::OcorrenciasBanco* TLbBancoBanestes::Ocorrencias() const {
    return &banestes::Ocorrencias();
}

const TLayoutCnab400* TLbBancoBanestes::Cnab400() const {
    return &banestes::Layout400();
}

}  // namespace lumo
