/*
 * Implements the Banco do Brasil rules that depend on the agreement length: the maximum
 * title-number size, the composite number, the barcode free field and the printed fields.
 * NumeroComposto is the hub: the check digit, the barcode and the title-number field all start
 * from it, and NumeroLivre17 decides when the 17-digit number is used as it stands. The CNAB
 * layouts and occurrence tables come from the bancobrasil namespace.
 */
#include "engine/bancos/bancobrasil/banco_brasil.h"

#include "engine/bancos/bancobrasil/bb_ocorrencias.h"

#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/boleto/titulo.h"
#include "engine/cnab/arquivo_remessa.h"
#include "engine/core/codigo_barras.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

namespace {

int CarteiraNumerica(std::string_view carteira) {
    // A portfolio that is not a number counts as 0, so it matches none of the portfolio tests.
    return static_cast<int>(TextoParaInteiroDef(carteira, 0));
}

}  // namespace

std::string TLbBancoBrasil::Convenio() const {
    return std::string(Aparar(Cedente().Convenio));
}

int TLbBancoBrasil::CalcularTamMaximoNossoNumero(const std::string& carteira,
                                                 const std::string& nossoNumero,
                                                 const std::string& convenio) {
    const std::string conv(Aparar(convenio));
    if (conv.empty())
        throw EErroLb("Banco do Brasil requer que o Convênio do Cedente seja informado.");
    if (Aparar(carteira).empty())
        throw EErroLb(
            "Banco do Brasil requer que a carteira seja informada antes do Nosso Número.");
    const int cart = CarteiraNumerica(carteira);
    const std::size_t tam = conv.size();
    // Example: agreement "123456" and portfolio "18" with a 12-digit number give 17; the same with
    // a 10-digit number falls through to 5.
    if (Aparar(nossoNumero).size() > 10 &&
        ((tam == 6 && (cart == 16 || cart == 18)) || (tam == 7 && cart == 18)))
        return 17;
    if (tam <= 4) return 7;
    if (tam == 5) return 5;
    if (tam == 6) return (cart == 12 || cart == 15 || cart == 17 || cart == 18) ? 5 : 11;
    return 10;
}

bool TLbBancoBrasil::NumeroLivre17(const TLbTitulo& titulo) const {
    const int cart = CarteiraNumerica(titulo.Carteira());
    // Unlike CalcularTamMaximoNossoNumero, only 6-digit agreements qualify here, and the number
    // must be exactly 17 characters.
    return Convenio().size() == 6 && (cart == 16 || cart == 18) &&
           titulo.NossoNumero().size() == 17;
}

std::string TLbBancoBrasil::NumeroComposto(const TLbTitulo& titulo) const {
    const std::string conv = Convenio();
    const std::string& nn = titulo.NossoNumero();
    if (NumeroLivre17(titulo)) return nn;
    // The number is zero-filled to the agreement's maximum, so its digits sit on the right.
    if (conv.size() <= 4) return ZerosAEsquerda(conv, 4) + UltimosComZeros(nn, 7);
    if (conv.size() <= 6) return ZerosAEsquerda(conv, 6) + UltimosComZeros(nn, 5);
    return CompletarEsquerda(conv, 7, '0') + UltimosComZeros(nn, 10);
}

std::string TLbBancoBrasil::CalcularDigitoVerificador(TLbTitulo& titulo) {
    Modulo.CalculoPadrao();
    // Weights 9 down to 2; the settings of the shared Modulo are set afresh on each call.
    Modulo.MultiplicadorInicial = 9;
    Modulo.MultiplicadorFinal = 2;
    Modulo.Documento = NumeroComposto(titulo);
    Modulo.Calcular();
    const int resto = Modulo.ModuloFinal();
    // A remainder of 10 cannot be one digit, so it is written as "X".
    return resto == 10 ? "X" : std::to_string(resto);
}

std::string TLbBancoBrasil::MontarCodigoBarras(TLbTitulo& titulo) {
    const std::string conv = Convenio();
    const std::string& carteira = titulo.Carteira();
    std::string livre;
    // There are three free-field shapes: six zeros, the composite and the portfolio for 7-digit
    // agreements; the agreement, the 17-digit number and "21"; or the composite, the branch, the
    // account and the portfolio.
    if (conv.size() >= 7) {
        livre = "000000" + NumeroComposto(titulo) + carteira;
    } else if (NumeroLivre17(titulo)) {
        livre = conv + titulo.NossoNumero() + "21";
    } else {
        const TLbCedente& c = Cedente();
        livre = NumeroComposto(titulo) + ZerosAEsquerda(ApenasDigitos(c.Agencia()), 4) +
                InteiroComZeros(TextoParaInteiroDef(c.Conta(), 0), 8) + carteira;
    }
    // The first four positions are the bank number padded to 3 digits, followed by "9".
    return MontarCodigoBarras44(Modulo, InteiroComZeros(Numero, 3) + "9", titulo.Vencimento(),
                                titulo.ValorDocumento, livre);
}

std::string TLbBancoBrasil::MontarCampoNossoNumero(TLbTitulo& titulo) {
    const std::string composto = NumeroComposto(titulo);
    // For 7-digit agreements and the 17-digit number, the composite is shown with no "-" or check
    // digit.
    if (Convenio().size() >= 7 || NumeroLivre17(titulo)) return composto;
    return composto + "-" + CalcularDigitoVerificador(titulo);
}

std::string TLbBancoBrasil::MontarCampoCodigoCedente(TLbTitulo&) {
    const TLbCedente& c = Cedente();
    const std::string& conta = c.Conta();
    const std::size_t p = conta.find_first_not_of('0');
    // An account of zeros only leaves nothing between "/" and "-".
    const std::string semZeros = p == std::string::npos ? std::string() : conta.substr(p);
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + semZeros + "-" + c.ContaDigito;
}

std::string TLbBancoBrasil::MontarCampoCarteira(TLbTitulo& titulo) {
    const std::string_view modalidade = Aparar(Cedente().Modalidade);
    // Without a modality, only the portfolio is shown, with no trailing "/".
    if (modalidade.empty()) return titulo.Carteira();
    return titulo.Carteira() + "/" + std::string(modalidade);
}

const ocorrencias::OcorrenciasBanco* TLbBancoBrasil::Ocorrencias() const {
    return &bancobrasil::Ocorrencias();
}

const TLayoutCnab400* TLbBancoBrasil::Cnab400() const {
    return &bancobrasil::Layout400();
}

const TLayoutCnab240* TLbBancoBrasil::Cnab240() const {
    return &bancobrasil::Layout240();
}

int TLbBancoBrasil::fQtMsg() const {
    return RemessaEmCurso() ? RemessaEmCurso()->Segmentos('S') : 0;
}

}  // namespace lumo
