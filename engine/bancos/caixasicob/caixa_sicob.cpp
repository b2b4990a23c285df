/*
 * Builds one title's SICOB slip data: a composite number prefixed by portfolio, its modulus 11
 * digit, the beneficiary digits and the printed fields. It also builds a 25-digit barcode free
 * field whose layout depends on the composite's length. Every digit resets and reuses the shared
 * Modulo object, which MontarCodigoBarras44 also receives. Occurrence codes and texts come from
 * the sicob tables through the caixa helpers, picked by the remittance layout.
 */
#include "engine/bancos/caixasicob/caixa_sicob.h"

#include "engine/bancos/caixa/caixa_comum.h"
#include "engine/bancos/caixasicob/sicob_ocorrencias.h"

#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/boleto/titulo.h"
#include "engine/core/codigo_barras.h"
#include "engine/core/texto.h"

namespace lumo {

namespace {

// Trims first, so leading blanks in the stored agreement do not hide an "870" start.
bool Convenio870(std::string_view convenio) {
    return Aparar(convenio).starts_with("870");
}

}  // namespace

TLbCaixaEconomicaSICOB::TLbCaixaEconomicaSICOB(TLbBanco& banco)
    : TLbBancoClass(banco, kIdentidadeCaixaEconomicaSICOB) {
    OrientacoesBanco.push_back(
        "SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) - Para "
        "pessoas com deficiência auditiva ou de fala: 0800 726 2492 - Ouvidoria: 0800 725 7474 "
        "- caixa.gov.br");
}

std::string TLbCaixaEconomicaSICOB::LocalPagamento() {
    return "Preferencialmente nas Casas Lotéricas até o valor limite";
}

// Checks only the agreement and the portfolio. NumeroComposto also needs an electronic portfolio
// before it keeps 14 digits of an "SR" number; otherwise it keeps the last 8.
int TLbCaixaEconomicaSICOB::CalcularTamMaximoNossoNumero(const std::string& carteira,
                                                         const std::string& nossoNumero,
                                                         const std::string& convenio) {
    const std::string_view cart = Aparar(carteira);
    if (cart == "SR" && Convenio870(convenio)) return 15;
    if (cart == "CR") return 10;
    return static_cast<int>(Aparar(nossoNumero).size());
}

bool TLbCaixaEconomicaSICOB::Eletronica870() const {
    return Convenio870(Cedente().Convenio) && Cedente().TipoCarteira == tctEletronica;
}

// Every branch yields 10 characters except the electronic 870 "SR" branch, which yields 15, and
// MontarCodigoBarras picks its field layout from that length. Example: typed "123" gives
// "800000000000123" or "8200000123" for "SR", "0000000123" for "CS", and "9000000123" for other
// portfolios.
std::string TLbCaixaEconomicaSICOB::NumeroComposto(const TLbTitulo& titulo) const {
    const std::string digitos = ApenasDigitos(titulo.NossoNumero());
    const std::string_view carteira = Aparar(titulo.Carteira());
    // A short number is zero-filled: a blank would leave the barcode without its 25 digits.
    if (carteira == "SR")
        return Eletronica870() ? "8" + UltimosComZeros(digitos, 14)
                               : "82" + UltimosComZeros(digitos, 8);
    if (carteira == "CS") return UltimosComZeros(digitos, 10);
    return "9" + UltimosComZeros(digitos, 9);
}

// Unlike the beneficiary digits, this sets its own weights after CalculoPadrao and reads
// ModuloFinal instead of DigitoFinal.
std::string TLbCaixaEconomicaSICOB::CalcularDigitoVerificador(TLbTitulo& titulo) {
    Modulo.CalculoPadrao();
    Modulo.MultiplicadorInicial = 9;
    Modulo.MultiplicadorFinal = 2;
    Modulo.Documento = NumeroComposto(titulo);
    Modulo.Calcular();
    const int resto = Modulo.ModuloFinal();
    return std::to_string(resto == 10 ? 0 : resto);
}

// The titulo is not read. With usaAgencia the input is 15 characters (4 + 11), otherwise 8. A
// result above 9 prints as "0".
std::string TLbCaixaEconomicaSICOB::CalcularDVCedente(TLbTitulo&, bool usaAgencia) {
    const TLbCedente& c = Cedente();
    Modulo.CalculoPadrao();
    Modulo.Documento =
        usaAgencia ? CaracteresADireita(c.Agencia(), 4) + CaracteresADireita(c.CodigoCedente, 11)
                   : CaracteresADireita(c.CodigoCedente, 8);
    Modulo.Calcular();
    const int d = Modulo.DigitoFinal();
    return d > 9 ? "0" : std::to_string(d);
}

// A 15-character composite gives the last 5 code digits, 4 agency digits, "87" and the composite
// without its leading "8" (14 digits), 25 in all. Any other composite (10 digits) is followed by
// the 4 agency digits and the 11 code digits, also 25.
std::string TLbCaixaEconomicaSICOB::MontarCodigoBarras(TLbTitulo& titulo) {
    const TLbCedente& c = Cedente();
    const std::string composto = NumeroComposto(titulo);
    const std::string agencia = UltimosComZeros(ApenasDigitos(c.Agencia()), 4);
    const std::string codigo = UltimosComZeros(ApenasDigitos(c.CodigoCedente), 11);
    const std::string livre = composto.size() == 15
                                  ? codigo.substr(6) + agencia + "87" + composto.substr(1)
                                  : composto + agencia + codigo;
    return MontarCodigoBarras44(Modulo, InteiroComZeros(Numero, 3) + "9", titulo.Vencimento(),
                                titulo.ValorDocumento, livre);
}

std::string TLbCaixaEconomicaSICOB::MontarCampoNossoNumero(TLbTitulo& titulo) {
    return NumeroComposto(titulo) + "-" + CalcularDigitoVerificador(titulo);
}

std::string TLbCaixaEconomicaSICOB::MontarCampoCodigoCedente(TLbTitulo& titulo) {
    const TLbCedente& c = Cedente();
    const std::size_t tam = ContarCaracteres(c.CodigoCedente);
    // The 3 characters that start 11 from the end (the first ones of a shorter code).
    const std::size_t inicio = tam > 10 ? tam - 10 : 1;
    // For an 11-character code "87012345678" this prints the last 4 agency characters,
    // ".870.12345678-" and the digit taken over the agency plus the code's last 11 characters.
    return CaracteresADireita(c.Agencia(), 4) + "." + CopiarCaracteres(c.CodigoCedente, inicio, 3) +
           "." + CaracteresADireita(c.CodigoCedente, 8) + "-" + CalcularDVCedente(titulo, true);
}

// Example: agency "1234" with code "12345678" gives "123412345678" in the short form or
// "1234000012345678" in the long one. The padding moves the agency digits to other weights.
std::string TLbCaixaEconomicaSICOB::DigitoAgenciaCodigo(bool longo) {
    const TLbCedente& c = Cedente();
    Modulo.CalculoPadrao();
    Modulo.Documento = c.Agencia() + CompletarEsquerda(CaracteresADireita(c.CodigoCedente, 8),
                                                       longo ? 12 : 8, '0');
    Modulo.Calcular();
    const int d = Modulo.DigitoFinal();
    return d > 9 ? "0" : std::to_string(d);
}

// Unlike the TLbCaixaEconomica version, no type is held back, so every type in the chosen table
// yields its code.
std::string TLbCaixaEconomicaSICOB::TipoOCorrenciaToCod(TLbTipoOcorrencia tipo) {
    return caixa::CodigoOuVazio(*sicob::Ocorrencias().Retorno(Boleto().LayoutRemessa != c240),
                                tipo);
}

std::string TLbCaixaEconomicaSICOB::TipoOcorrenciaToDescricao(TLbTipoOcorrencia tipo) {
    return caixa::TextoOuVazio(*sicob::Ocorrencias().Retorno(Boleto().LayoutRemessa != c240), tipo);
}

const ocorrencias::OcorrenciasBanco* TLbCaixaEconomicaSICOB::Ocorrencias() const {
    return &sicob::Ocorrencias();
}

const TLayoutCnab400* TLbCaixaEconomicaSICOB::Cnab400() const {
    return &sicob::Layout400();
}

const TLayoutCnab240* TLbCaixaEconomicaSICOB::Cnab240() const {
    return &sicob::Layout240();
}

}  // namespace lumo
