/*
 * Counts and steps over weekday dates for due and protest dates. AjustarProtesto uses the count or
 * the step to fill in whichever of the protest date and the protest days is missing.
 */
#include "engine/core/dias_uteis.h"

#include <cstdlib>

namespace lumo {

bool EhDiaUtil(const Date& d) {
    const int w = d.DiaDaSemana();
    return w >= 1 && w <= 5;
}

int ContarDiasUteis(const Date& inicio, const Date& fim) {
    if (!inicio.Positiva()) return 0;
    int n = 0;
    // Counting starts the day after inicio, so Friday to the next Monday counts 1 (only Monday); a
    // fim on or before inicio counts 0.
    for (Date d = inicio + 1; d <= fim; d = d + 1)
        if (EhDiaUtil(d)) ++n;
    return n;
}

Date AvancarDiasUteis(const Date& d, int n) {
    Date r = d;
    if (n == 0) {
        while (!EhDiaUtil(r))
            r = r + 1;
        return r;
    }
    const int passo = n > 0 ? 1 : -1;
    // Each step ends on a working day: from a Friday, n = 1 gives Monday and n = -1 gives
    // Thursday.
    for (int i = 0; i < std::abs(n); ++i) {
        r = r + passo;
        while (!EhDiaUtil(r))
            r = r + passo;
    }
    return r;
}

void AjustarProtesto(const Date& vencimento, Date& dataProtesto, int& diasDeProtesto,
                     bool diasUteis) {
    if (!vencimento.Positiva()) return;
    if (dataProtesto.Positiva()) {
        diasDeProtesto = diasUteis ? ContarDiasUteis(vencimento, dataProtesto)
                                   : static_cast<int>(std::llabs(dataProtesto - vencimento));
    } else if (diasDeProtesto > 0) {
        dataProtesto =
            diasUteis ? AvancarDiasUteis(vencimento, diasDeProtesto) : vencimento + diasDeProtesto;
    }
}

}  // namespace lumo
