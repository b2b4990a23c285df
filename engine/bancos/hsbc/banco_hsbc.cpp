/*
 * Builds the bank 399 parts of a title: the maximum number length, the check characters, the
 * barcode free field, the printed number and beneficiary code fields, and the number read back
 * from a return line. Registrada and NaoRegistrada pick every branch; in this file only
 * MontarCodigoBarras refuses a portfolio that is neither, and the others send it down the
 * unregistered path. All these methods share one Modulo, and each calls CalculoPadrao on it before
 * setting its own Documento.
 */
#include "engine/bancos/hsbc/banco_hsbc.h"

#include "engine/bancos/hsbc/hsbc_ocorrencias.h"

#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/boleto/titulo.h"
#include "engine/core/codigo_barras.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

namespace {

constexpr int kTamanhoCNR = kIdentidadeBancoHSBC.tamanhoMaximoNossoNum;
constexpr int kTamanhoCSB = 5;

}  // namespace

// The portfolio is trimmed first. "CSB" must match exactly, in capitals, and any text that
// TextoParaInteiroDef reads as 1, such as "01", also counts; non-numeric text falls to the default
// 0 and never matches.
bool TLbBancoHSBC::Registrada(std::string_view carteira) {
    const std::string_view c = Aparar(carteira);
    return c == "CSB" || TextoParaInteiroDef(c, 0) == 1;
}

bool TLbBancoHSBC::NaoRegistrada(std::string_view carteira) {
    const std::string_view c = Aparar(carteira);
    return c == "CNR" || TextoParaInteiroDef(c, 0) == 2;
}

int TLbBancoHSBC::CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string&,
                                               const std::string&) {
    if (Aparar(carteira).empty())
        throw EErroLb("Banco HSBC requer que a carteira seja informada antes do Nosso Número.");
    // The maximum follows the portfolio of each title: a CSB title must not leave the bank
    // refusing the 13-digit numbers of the CNR titles after it.
    TamanhoMaximoNossoNum = Registrada(carteira) ? kTamanhoCSB : kTamanhoCNR;
    return TamanhoMaximoNossoNum;
}

// For number "12345", numero is "0000000012345", and base is numero plus its digit d1 and "4",
// which is 15 digits and fits in int64. A due date of 25/12/24 adds 251224, and the beneficiary
// code is added as an integer; a missing date adds 0. The digit d2 is taken over that sum, and
// substr(13) leaves only d1, "4" and d2.
std::string TLbBancoHSBC::CalcularDigitoVerificador(TLbTitulo& titulo) {
    const std::string numero = UltimosComZeros(ApenasDigitos(titulo.NossoNumero()), 13);
    Modulo.CalculoPadrao();
    Modulo.Documento = numero;
    Modulo.Calcular();
    const std::string base = numero + std::to_string(Modulo.DigitoFinal()) + "4";
    const std::int64_t vencimento =
        titulo.Vencimento().Vazia()
            ? 0
            : TextoParaInteiroDef(titulo.Vencimento().Formatar("ddmmyy"), 0);
    const std::int64_t soma = TextoParaInteiroDef(base, 0) + vencimento +
                              TextoParaInteiroDef(Aparar(Cedente().CodigoCedente), 0);
    Modulo.CalculoPadrao();
    Modulo.Documento = std::to_string(soma);
    Modulo.Calcular();
    return base.substr(13) + std::to_string(Modulo.DigitoFinal());
}

// The length test is on the stored text, not its digits. "45" with agreement "123" gives
// "0012300045". A stored "1234-5" has six characters, so it yields "0000012345" with no agreement
// range. The weights for this digit run up to 7.
std::string TLbBancoHSBC::NumeroCSB(const TLbTitulo& titulo) {
    const std::string& nn = titulo.NossoNumero();
    const std::string digitos = nn.size() > 5 ? UltimosComZeros(ApenasDigitos(nn), 10)
                                              : ZerosAEsquerda(Cedente().Convenio, 5) +
                                                    UltimosComZeros(ApenasDigitos(nn), 5);
    Modulo.CalculoPadrao();
    Modulo.MultiplicadorFinal = 7;
    Modulo.Documento = digitos;
    Modulo.Calcular();
    return digitos + std::to_string(Modulo.DigitoFinal());
}

std::string TLbBancoHSBC::MontarCodigoBarras(TLbTitulo& titulo) {
    const std::string& carteira = titulo.Carteira();
    const TLbCedente& c = Cedente();
    std::string livre;
    if (NaoRegistrada(carteira)) {
        const Date& v = titulo.Vencimento();
        std::string data = "0000";
        if (v.Definida()) {
            // 1 January counts as day 1, so 10 February 2024 gives "041" + "4". An undefined due
            // date leaves "0000".
            const int diaDoAno = static_cast<int>(v - Date(v.Ano(), 1, 1)) + 1;
            data = InteiroComZeros(diaDoAno, 3) + std::to_string(v.Ano() % 10);
        }
        // 7 + 13 + 4 + 1 characters make the 25-character free field.
        livre = ZerosAEsquerda(c.CodigoCedente, 7) +
                UltimosComZeros(ApenasDigitos(titulo.NossoNumero()), 13) + data + "2";
    } else if (Registrada(carteira)) {
        // 11 + 4 + 5 + 2 + 2 + 1 characters make 25, as in the CNR branch.
        livre = UltimosComZeros(NumeroCSB(titulo), 11) +
                ZerosAEsquerda(ApenasDigitos(c.Agencia()), 4) +
                ZerosAEsquerda(ApenasDigitos(c.Conta()), 5) + ZerosAEsquerda(c.ContaDigito, 2) +
                "00" + "1";
    } else {
        throw EErroLb("Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\"");
    }
    return MontarCodigoBarras44(Modulo, InteiroComZeros(Numero, 3) + "9", titulo.Vencimento(),
                                titulo.ValorDocumento, livre);
}

std::string TLbBancoHSBC::MontarCampoNossoNumero(TLbTitulo& titulo) {
    if (Registrada(titulo.Carteira())) return NumeroCSB(titulo);
    return titulo.NossoNumero() + "-" + CalcularDigitoVerificador(titulo);
}

std::string TLbBancoHSBC::MontarCampoCodigoCedente(TLbTitulo& titulo) {
    const TLbCedente& c = Cedente();
    if (Registrada(titulo.Carteira())) return c.CodigoCedente;
    return c.Agencia() + "-" + c.CodigoCedente;
}

const ocorrencias::OcorrenciasBanco* TLbBancoHSBC::Ocorrencias() const {
    return &hsbc::Ocorrencias();
}

const TLayoutCnab400* TLbBancoHSBC::Cnab400() const {
    return &hsbc::Layout400();
}

const TLayoutCnab240* TLbBancoHSBC::Cnab240() const {
    return &hsbc::Layout240();
}

void TLbBancoHSBC::GerarRegistroHeader240(TArquivoRemessa&) {
    RecusarNaoImplementada("GerarRemessa240");
}

// Drops the final check digit and keeps the five digits before it, so "00123000456" gives "00045".
// A number of five digits or fewer, or a title of any other portfolio, keeps the text exactly as
// read.
void hsbc::LerNossoNumero(std::string_view lido, TLbTitulo& t) {
    const std::string digitos = ApenasDigitos(lido);
    if (TLbBancoHSBC::Registrada(t.Carteira()) && digitos.size() > kTamanhoCSB)
        t.SetNossoNumero(digitos.substr(digitos.size() - kTamanhoCSB - 1, kTamanhoCSB));
    else
        t.SetNossoNumero(std::string(lido));
}

}  // namespace lumo
