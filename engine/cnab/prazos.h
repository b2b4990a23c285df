#pragma once

#include <string_view>

#include "engine/boleto/titulo.h"

namespace lumo {

// Remittance files carry the days from the due date to a protest or write-off in two digits.
// A longer count cut to its leftmost digits would have the bank act on another day (120 -> 12),
// so more than 99 days is refused, naming the title and `oque` ("o prazo de protesto").

// `dias` when it fits (negative counts as 0); throws EErroLb above 99.
int DiasCabemNoCampo(const TLbTitulo& titulo, int dias, std::string_view oque);
// Whole days from Vencimento to `data` when `data` is set and later; 0 otherwise; same limit.
int DiasAposVencimento(const TLbTitulo& titulo, const Date& data, std::string_view oque);

}  // namespace lumo
