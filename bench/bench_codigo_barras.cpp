// Barcodes and digitable lines per second for bank 341: the 44 digits through the bank's free
// field and DAC, then the 47-digit line, as the slip print data builds them for each title.
#include <benchmark/benchmark.h>

#include "engine/boleto/boleto.h"
#include "engine/core/codigo_barras.h"

namespace {

using namespace lumo;

void PrepararItau(TLbBoleto& b) {
    b.Banco.SetTipoCobranca(cobItau);
    b.Cedente.Nome = "Lumo Comercio";
    b.Cedente.SetAgencia("0057");
    b.Cedente.SetConta("12345");
    b.Cedente.ContaDigito = "7";
}

void BM_CodigoBarrasELinhaItau(benchmark::State& state) {
    TLbBoleto b;
    PrepararItau(b);
    TLbTitulo& t = b.CriarTituloNaLista();
    t.SetCarteira("109");
    t.SetNossoNumero("12345678");
    t.SetVencimento(Date(2025, 7, 10));
    std::int64_t centavos = 100;
    for (auto _ : state) {
        // A new value each time, so no two barcodes are alike.
        t.ValorDocumento = Currency::FromCentavos(++centavos);
        const std::string codigo = b.Banco.MontarCodigoBarras(t);
        std::string linha = b.Banco.MontarLinhaDigitavel(codigo, t);
        benchmark::DoNotOptimize(linha);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CodigoBarrasELinhaItau);

// The bank-independent frame alone: 44 digits from a ready free field, then the line.
void BM_CodigoBarras44ELinha(benchmark::State& state) {
    TLbCalcDigito modulo;
    const Date vencimento(2025, 7, 10);
    std::int64_t centavos = 100;
    for (auto _ : state) {
        const std::string codigo =
            MontarCodigoBarras44(modulo, "3419", vencimento, Currency::FromCentavos(++centavos),
                                 "1091234567820057123457000");
        std::string linha = MontarLinhaDigitavel(modulo, codigo);
        benchmark::DoNotOptimize(linha);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CodigoBarras44ELinha);

}  // namespace
