/*
 * Builds the standard instruction lines of a slip from a title's protest, rebate, discount,
 * interest, fine and payment-limit data. It appends them in that order to the caller's list and
 * leaves existing entries in place. Nothing is added while ImprimirMensagemPadrao is off.
 */
#include <string>
#include <vector>

#include "engine/boleto/boleto.h"

namespace lumo {

namespace {

std::string Data(const Date& d) {
    return d.Formatar("dd/mm/yyyy");
}

}  // namespace

void TLbBoleto::AdicionarMensagensPadroes(const TLbTitulo& t,
                                          std::vector<std::string>& lista) const {
    if (!ImprimirMensagemPadrao) return;

    if (t.DataProtesto().Definida()) {
        if (t.TipoDiasProtesto() == diUteis) {
            // Working-day protest prints at least the 1st day, so DiasDeProtesto 0 prints "1º".
            const int n = t.DiasDeProtesto() < 1 ? 1 : t.DiasDeProtesto();
            lista.push_back("Protestar no " + std::to_string(n) + "º dia útil após o vencimento");
        } else {
            // Calendar-day protest prints the date difference; for example, due 10/03 and protest
            // 15/03 gives 5 days.
            lista.push_back("Protestar em " + std::to_string(t.DataProtesto() - t.Vencimento()) +
                            " dias corridos após o vencimento");
        }
    }

    if (!t.ValorAbatimento.EhZero()) {
        std::string s = "Conceder abatimento de " + t.ValorAbatimento.FormatarReais();
        if (t.DataAbatimento.Definida()) s += " para pagamento ate " + Data(t.DataAbatimento);
        lista.push_back(s);
    }

    // Shared by both discounts: a dated one is offered until that date, an undated one per day of
    // early payment, and a zero value adds nothing.
    auto desconto = [&lista](Currency valor, const Date& data) {
        if (valor.EhZero()) return;
        if (data.Definida())
            lista.push_back("Conceder desconto de " + valor.FormatarReais() +
                            " para pagamento até " + Data(data));
        else
            lista.push_back("Conceder desconto de " + valor.FormatarReais() +
                            " por dia de antecipaçao");
    };
    desconto(t.ValorDesconto, t.DataDesconto);
    desconto(t.ValorDesconto2, t.DataDesconto2);

    if (!t.ValorMoraJuros.EhZero()) {
        // The printed daily amount comes from the rate; ValorMoraJuros only switches the line on.
        Currency dia = t.ValorDocumento.Multiplicar(t.TaxaMoraJuros).MulDiv(1, 100);
        if (t.CodigoMora() == "2") dia = dia.MulDiv(1, 30);
        std::string s = "Cobrar juros de " + dia.FormatarReais() + " por dia de atraso";
        if (t.DataMoraJuros.Definida()) {
            const Date a =
                t.DataMoraJuros == t.Vencimento() ? t.DataMoraJuros + 1 : t.DataMoraJuros;
            s += " para pagamento a partir de " + Data(a);
        }
        lista.push_back(s);
    }

    if (t.PercentualMulta != 0) {
        const Currency pct = Currency::FromDouble(t.PercentualMulta);
        // With MultaValorFixo, PercentualMulta is taken as an amount; otherwise 2 on 500.00 gives
        // 10.00.
        const Currency multa =
            t.MultaValorFixo ? pct : t.ValorDocumento.Multiplicar(pct).MulDiv(1, 100);
        if (t.DataMulta.Definida()) {
            const Date a = t.DataMulta == t.Vencimento() ? t.DataMulta + 1 : t.DataMulta;
            lista.push_back("Cobrar Multa de " + multa.FormatarReais() + " a partir " + Data(a));
        } else {
            lista.push_back("Cobrar Multa de " + multa.FormatarReais() + " após o vencimento.");
        }
    }

    if (t.DataLimitePagto.Definida()) {
        // A limit after the due date prints the day count, and one on or before it refuses any
        // payment after maturity.
        if (t.DataLimitePagto > t.Vencimento())
            lista.push_back("Não Receber após " +
                            std::to_string(t.DataLimitePagto - t.Vencimento()) + " dias");
        else
            lista.push_back("Não Receber após o Vencimento");
    }
}

}  // namespace lumo
