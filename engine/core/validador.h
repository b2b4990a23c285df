#pragma once

#include <string>

#include "engine/core/calc_digito.h"

namespace lumo {

enum TLbValTipoDocto : int { docCPF, docCNPJ };

// CPF/CNPJ validator. Validar drops the IgnorarChar characters, upper-cases and trims, then
// checks size and check digits; the first failure is kept in MsgErro and, with RaiseExcept,
// raised as EErroLb.
class TLbValidador {
public:
    TLbValTipoDocto TipoDocto = docCPF;
    std::string Documento;
    std::string IgnorarChar = "./-";
    bool RaiseExcept = false;
    // Zero-fills a shorter number to 11/14 digits before checking.
    bool AjustarTamanho = false;
    bool PermiteVazio = false;
    // Adds the expected check digits to the message of a wrong one.
    bool ExibeDigitoCorreto = false;

    bool Validar();
    // "999.999.999-99" or "99.999.999/9999-99" of the digits, zero-filled to 11/14.
    std::string Formatar() const;

    const std::string& MsgErro() const { return msgErro_; }
    const std::string& DigitoCalculado() const { return digitoCalculado_; }

private:
    bool Falhar(std::string msg);
    std::string Limpo() const;
    bool ValidarCPF(const std::string& d);
    bool ValidarCNPJ(const std::string& d);

    TLbCalcDigito modulo_;
    std::string msgErro_;
    std::string digitoCalculado_;
};

}  // namespace lumo
