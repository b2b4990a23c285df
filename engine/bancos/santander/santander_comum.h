#pragma once

// What the Santander CNAB 400 and CNAB 240 readers share.

#include "engine/cnab/arquivo_retorno.h"
#include "engine/cnab/campo_cnab.h"
#include "engine/core/currency.h"

namespace lumo::santander {

// An amount in cents; 0 when the field is not a number.
inline Currency ValorOuZero(const LeitorRegistro& l, const CampoCnab& campo) {
    return Currency::FromCentavos(l.InteiroDef(campo, 0));
}

// The beneficiary the file describes replaces the configured one whatever LeCedenteRetorno
// says (the check before it has passed, or was turned off). A document the setter refuses (a
// file of zeros) leaves the configured one.
void CopiarCedenteSempre(TArquivoRetorno& r);

}  // namespace lumo::santander
