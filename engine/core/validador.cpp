/*
 * Checks CPF and CNPJ numbers. Validar cleans Documento, can zero-fill it, then picks the CPF or
 * CNPJ routine by TipoDocto. That routine recomputes both check digits with modulo_ and compares
 * them with the last two digits typed. Every failure goes through Falhar, and Validar clears
 * msgErro_ and digitoCalculado_ first, so both describe only the latest call. Formatar does not
 * depend on validation.
 */
#include "engine/core/validador.h"

#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

// Example with the default IgnorarChar "./-": "123.456.789-09" becomes "12345678909". Trimming
// happens after removal, so an inner blank stays and later fails the digit check.
std::string TLbValidador::Limpo() const {
    std::string r;
    r.reserve(Documento.size());
    for (char c : Documento) {
        if (IgnorarChar.find(c) != std::string::npos) continue;
        r += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return std::string(Aparar(r));
}

// The message is stored before the throw, so MsgErro holds it even when the caller catches
// EErroLb.
bool TLbValidador::Falhar(std::string msg) {
    msgErro_ = std::move(msg);
    if (RaiseExcept) throw EErroLb(msgErro_);
    return false;
}

bool TLbValidador::Validar() {
    msgErro_.clear();
    digitoCalculado_.clear();
    std::string d = Limpo();
    // Emptiness is judged after cleaning, so text made only of ignored characters such as "..-"
    // counts as empty.
    if (d.empty() && PermiteVazio) return true;
    // Only all-digit text is padded: "123" as a CPF becomes "00000000123".
    if (AjustarTamanho && EhNumerico(d)) d = ZerosAEsquerda(d, TipoDocto == docCPF ? 11 : 14);
    return TipoDocto == docCPF ? ValidarCPF(d) : ValidarCNPJ(d);
}

bool TLbValidador::ValidarCPF(const std::string& d) {
    if (d.size() != 11 || !EhNumerico(d))
        return Falhar("CPF deve ter 11 dígitos. (Apenas números)");
    // Rejects a number made of one repeated digit, such as "11111111111".
    if (d.find_first_not_of(d[0]) == std::string::npos) return Falhar("CPF inválido !");
    modulo_.CalculoPadrao();
    modulo_.MultiplicadorFinal = 11;
    modulo_.Documento = d.substr(0, 9);
    modulo_.Calcular();
    const char d1 = static_cast<char>('0' + modulo_.DigitoFinal());
    // The second digit is computed over the first nine digits plus the computed first digit, not
    // the typed one.
    modulo_.Documento = d.substr(0, 9) + d1;
    modulo_.Calcular();
    const char d2 = static_cast<char>('0' + modulo_.DigitoFinal());
    // Stored before the comparison, so DigitoCalculado also answers after a failure.
    digitoCalculado_ = {d1, d2};
    if (d[9] != d1 || d[10] != d2) {
        std::string msg = "CPF inválido.";
        if (ExibeDigitoCorreto) msg += " Dígito calculado: " + digitoCalculado_;
        return Falhar(msg);
    }
    return true;
}

bool TLbValidador::ValidarCNPJ(const std::string& d) {
    if (d.size() != 14 || !EhNumerico(d))
        return Falhar("CNPJ deve ter 14 dígitos. (Apenas números)");
    if (d == "00000000000000") return Falhar("CNPJ inválido.");
    modulo_.CalculoPadrao();
    modulo_.Documento = d.substr(0, 12);
    modulo_.Calcular();
    const char d1 = static_cast<char>('0' + modulo_.DigitoFinal());
    modulo_.Documento = d.substr(0, 12) + d1;
    modulo_.Calcular();
    const char d2 = static_cast<char>('0' + modulo_.DigitoFinal());
    digitoCalculado_ = {d1, d2};
    if (d[12] != d1 || d[13] != d2) {
        std::string msg = "CNPJ inválido.";
        if (ExibeDigitoCorreto) msg += " Dígito calculado: " + digitoCalculado_;
        return Falhar(msg);
    }
    return true;
}

// Non-digits are dropped and the rest is zero-filled. For example, CPF text "1234567890" gives
// "012.345.678-90".
std::string TLbValidador::Formatar() const {
    const std::string d = ApenasDigitos(Documento);
    if (TipoDocto == docCPF) {
        const std::string z = ZerosAEsquerda(d, 11);
        return z.substr(0, 3) + "." + z.substr(3, 3) + "." + z.substr(6, 3) + "-" + z.substr(9, 2);
    }
    const std::string z = ZerosAEsquerda(d, 14);
    return z.substr(0, 2) + "." + z.substr(2, 3) + "." + z.substr(5, 3) + "/" + z.substr(8, 4) +
           "-" + z.substr(12, 2);
}

}  // namespace lumo
