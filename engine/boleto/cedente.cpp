/*
 * Setters for the beneficiary that normalise their input before storing it. Agency and account are
 * zero-filled to the widths the current bank reports, and a CNPJ or CPF is validated and stored
 * formatted. Each setter returns early only when given exactly the stored text.
 */
#include "engine/boleto/cedente.h"

#include "engine/boleto/boleto.h"
#include "engine/core/texto.h"
#include "engine/core/validador.h"

namespace lumo {

namespace {

// Zero-fills a number to the width; keeps text that is no number, 0, or beyond 32 bits.
std::string NormalizarNumero(const std::string& valor, int largura) {
    // The width is read at call time, so changing the bank later does not refill a stored value.
    // For example, "123" with width 4 becomes "0123", while "abc" or "00" parse to 0 and are
    // returned untrimmed.
    const std::int32_t n = TextoParaInteiro32Def(Aparar(valor), 0);
    return n != 0 ? InteiroComZeros(n, largura) : valor;
}

}  // namespace

void TLbCedente::SetAgencia(const std::string& valor) {
    if (valor == agencia_) return;
    agencia_ = NormalizarNumero(valor, lbBoleto_.Banco.TamanhoAgencia());
}

void TLbCedente::SetConta(const std::string& valor) {
    if (valor == conta_) return;
    conta_ = NormalizarNumero(valor, lbBoleto_.Banco.TamanhoConta());
}

void TLbCedente::SetCNPJCPF(const std::string& valor) {
    if (valor == cnpjCpf_) return;
    const std::string digitos = ApenasDigitos(valor);
    // Input with no digits at all clears the document without validating it.
    if (digitos.empty()) {
        cnpjCpf_.clear();
        return;
    }
    TLbValidador v;
    v.IgnorarChar = "./-";
    v.RaiseExcept = true;
    if (TipoInscricao == pJuridica) {
        v.TipoDocto = docCNPJ;
        v.Documento = CaracteresADireita(digitos, 14);
    } else {
        v.TipoDocto = docCPF;
        v.Documento = CaracteresADireita(digitos, 11);
    }
    v.Validar();
    cnpjCpf_ = v.Formatar();
}

}  // namespace lumo
