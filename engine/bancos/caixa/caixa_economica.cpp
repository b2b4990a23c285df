/*
 * Builds one title's slip data for this bank. It makes a 17-digit composite number from the
 * portfolio, who sends the slip and the title number, then takes its modulus 11 digit and the
 * beneficiary digit over six code digits. From these it builds the 25-digit free field of the
 * 44-digit barcode. Every digit goes through DigitoModulo11 on the shared Modulo object, which
 * MontarCodigoBarras44 also receives. Occurrence codes and texts come from the caixa tables,
 * picked on each call by the remittance layout.
 */
#include "engine/bancos/caixa/caixa_economica.h"

#include "engine/bancos/caixa/caixa_comum.h"
#include "engine/bancos/caixa/caixa_ocorrencias.h"

#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/boleto/titulo.h"
#include "engine/core/codigo_barras.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

namespace {

// Keeps only the digits of the stored code and passes them, with width 6, to UltimosComZeros. The
// beneficiary digit and the barcode both use this one form, so the two always agree.
std::string CodigoCedente6(const TLbCedente& c) {
    return TLbBancoClass::UltimosComZeros(ApenasDigitos(c.CodigoCedente), 6);
}

}  // namespace

TLbCaixaEconomica::TLbCaixaEconomica(TLbBanco& banco)
    : TLbBancoClass(banco, kIdentidadeCaixaEconomica) {
    OrientacoesBanco.push_back(
        "SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) - Para "
        "pessoas com deficiência auditiva ou de fala: 0800 726 2492 - Ouvidoria: 0800 725 7474 "
        "- caixa.gov.br");
}

std::string TLbCaixaEconomica::LocalPagamento() {
    return "Preferencialmente nas Casas Lotéricas até o valor limite";
}

// Each call resets the shared Modulo and sets its own weights, so no digit inherits settings from
// an earlier calculation. Mapping 10 to 0 keeps the result to one character.
int TLbCaixaEconomica::DigitoModulo11(const std::string& digitos) {
    Modulo.CalculoPadrao();
    Modulo.MultiplicadorInicial = 9;
    Modulo.MultiplicadorFinal = 2;
    Modulo.Documento = digitos;
    Modulo.Calcular();
    const int resto = Modulo.ModuloFinal();
    return resto == 10 ? 0 : resto;
}

// Throws before building anything if the trimmed portfolio is neither "RG" nor "SR". Example:
// portfolio "SR", slip not sent by the bank, number 12345 gives "24" + "000000000012345".
std::string TLbCaixaEconomica::NumeroComposto(const TLbTitulo& titulo) const {
    const std::string_view carteira = Aparar(titulo.Carteira());
    std::string composto;
    if (carteira == "RG")
        composto = "1";
    else if (carteira == "SR")
        composto = "2";
    else
        throw EErroLb("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"");
    composto += titulo.CarteiraEnvio == tceBanco ? "1" : "4";
    return composto + ZerosAEsquerda(titulo.NossoNumero(), 15);
}

std::string TLbCaixaEconomica::CalcularDigitoVerificador(TLbTitulo& titulo) {
    return std::to_string(DigitoModulo11(NumeroComposto(titulo)));
}

std::string TLbCaixaEconomica::CalcularDVCedente(TLbTitulo&) {
    return std::to_string(DigitoModulo11(CodigoCedente6(Cedente())));
}

// With n = "24000000000012345" the field is the six code digits, their digit, "000", "2", "000",
// "4" and "000012345". That makes 24 digits, and their own digit brings the field to 25.
std::string TLbCaixaEconomica::MontarCodigoBarras(TLbTitulo& titulo) {
    const std::string n = NumeroComposto(titulo);
    // The 15-digit number is split around the two modality digits, as the bank lays them out.
    std::string livre = CodigoCedente6(Cedente()) + CalcularDVCedente(titulo) + n.substr(2, 3) +
                        n.substr(0, 1) + n.substr(5, 3) + n.substr(1, 1) + n.substr(8, 9);
    livre += std::to_string(DigitoModulo11(livre));
    return MontarCodigoBarras44(Modulo, InteiroComZeros(Numero, 3) + "9", titulo.Vencimento(),
                                titulo.ValorDocumento, livre);
}

std::string TLbCaixaEconomica::MontarCampoNossoNumero(TLbTitulo& titulo) {
    return NumeroComposto(titulo) + "-" + CalcularDigitoVerificador(titulo);
}

// The printed code is the stored CodigoCedente in full, while its digit covers only the code's
// last six digits.
std::string TLbCaixaEconomica::MontarCampoCodigoCedente(TLbTitulo& titulo) {
    const TLbCedente& c = Cedente();
    return CaracteresADireita(c.Agencia(), 4) + "/" + c.CodigoCedente + "-" +
           CalcularDVCedente(titulo);
}

std::string TLbCaixaEconomica::CodigoLiquidacao_Descricao(int codLiquidacao) const {
    return std::string(caixa::DescricaoLiquidacao(codLiquidacao));
}

// Any layout other than c240 reads the CNAB 400 table. The early return holds back code 17, which
// the CNAB 240 table does map, so that code and its missing text stay consistent.
std::string TLbCaixaEconomica::TipoOCorrenciaToCod(TLbTipoOcorrencia tipo) {
    const bool cnab400 = Boleto().LayoutRemessa != c240;
    if (!cnab400 && tipo == toRetornoLiquidadoAposBaixaOuNaoRegistro) return {};
    return caixa::CodigoOuVazio(*caixa::Ocorrencias().Retorno(cnab400), tipo);
}

std::string TLbCaixaEconomica::TipoOcorrenciaToDescricao(TLbTipoOcorrencia tipo) {
    // 17 has no text either.
    return caixa::TextoOuVazio(*caixa::Ocorrencias().Retorno(Boleto().LayoutRemessa != c240), tipo);
}

std::string TLbCaixaEconomica::TipoOcorrenciaToCodRemessa(TLbTipoOcorrencia tipo) {
    return InteiroComZeros(CodigoInstrucao(tipo, false), 2);
}

const ocorrencias::OcorrenciasBanco* TLbCaixaEconomica::Ocorrencias() const {
    return &caixa::Ocorrencias();
}

const TLayoutCnab400* TLbCaixaEconomica::Cnab400() const {
    return &caixa::Layout400();
}

const TLayoutCnab240* TLbCaixaEconomica::Cnab240() const {
    return &caixa::Layout240();
}

}  // namespace lumo
