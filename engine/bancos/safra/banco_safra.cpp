/*
 * Builds bank 422's title data: a modulus check digit over the title number, the barcode free
 * field, and the printed title number and beneficiary fields. One helper reduces the branch to
 * four digits for both the barcode and the beneficiary field. The shared Modulo is restored to its
 * standard settings before each digit and is then passed to the barcode assembly. Refusal motives
 * are described through the CNAB 400 motive table.
 */
#include "engine/bancos/safra/banco_safra.h"

#include "engine/bancos/safra/safra_ocorrencias.h"
#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/boleto/titulo.h"
#include "engine/core/codigo_barras.h"
#include "engine/core/texto.h"

namespace lumo {

namespace {

// Separators typed in the branch are stripped before it is fitted to four positions.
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
    // Parts add up to 1 + 4 + 1 + 8 + 1 + 9 + 1 = 25 digits; the account loses any non-digits
    // before it is zero-padded to eight.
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

const ocorrencias::OcorrenciasBanco* TLbBancoSafra::Ocorrencias() const {
    return &safra::Ocorrencias();
}

const TLayoutCnab400* TLbBancoSafra::Cnab400() const {
    return &safra::Layout400();
}

const TLayoutCnab240* TLbBancoSafra::Cnab240() const {
    return &safra::Layout240();
}

// Any other occurrence type gives an empty text. A refused entry with a code of 7 that is missing
// from the table reads "007 - Outros Motivos". The CNAB 400 table is consulted whatever the file's
// layout.
std::string TLbBancoSafra::CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int codMotivo) {
    if (tipo != toRetornoRegistroRecusado) return {};
    const std::string_view texto = safra::Ocorrencias().motivos400->Procura(tipo, codMotivo);
    if (!texto.empty()) return std::string(texto);
    return InteiroComZeros(codMotivo, 3) + " - Outros Motivos";
}

}  // namespace lumo
