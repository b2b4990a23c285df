/*
 * Turns day counts after a due date into values for a two-digit field, refusing counts above 99.
 */
#include "engine/cnab/prazos.h"

#include <string>

#include "engine/core/erro_lb.h"

namespace lumo {

int DiasCabemNoCampo(const TLbTitulo& titulo, int dias, std::string_view oque) {
    if (dias > 99)
        throw EErroLb("Título " + titulo.NumeroDocumento + ": " + std::string(oque) + " de " +
                      std::to_string(dias) +
                      " dias após o vencimento não cabe no arquivo do banco (máximo 99 dias).");
    return dias < 0 ? 0 : dias;
}

int DiasAposVencimento(const TLbTitulo& titulo, const Date& data, std::string_view oque) {
    // An unset date, or one on or before the due date, gives 0 days rather than an error.
    if (!data.Positiva() || !(data > titulo.Vencimento())) return 0;
    return DiasCabemNoCampo(titulo, static_cast<int>(data - titulo.Vencimento()), oque);
}

}  // namespace lumo
