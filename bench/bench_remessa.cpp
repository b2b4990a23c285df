// Remittance titles written per second for bank 341, CNAB 400 and CNAB 240: GerarRemessa of
// 10,000 titles to a file, records built, encoded and written as the application does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/boleto/boleto.h"

namespace {

using namespace lumo;

// Titles per file; nosso número, document number and seu número all run from 1 to 10,000.
constexpr int kTitulos = 10000;

void Preencher(TLbBoleto& b, TLbLayoutRemessa layout) {
    b.Banco.SetTipoCobranca(cobItau);
    b.LayoutRemessa = layout;
    // A fixed clock keeps the dates and times written into the file the same on every run.
    b.Relogio = [] { return DataHora{Date(2025, 1, 15), 10, 30, 0, 0}; };
    TLbCedente& c = b.Cedente;
    c.Nome = "Lumo Comércio de Peças Ltda";
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF("11222333000181");
    c.SetAgencia("0057");
    c.SetConta("12345");
    c.ContaDigito = "7";
    for (int i = 0; i < kTitulos; ++i) {
        TLbTitulo& t = b.CriarTituloNaLista();
        t.SetCarteira("109");
        t.SetNossoNumero(std::to_string(i + 1));
        t.NumeroDocumento = "DOC" + std::to_string(i + 1);
        t.SeuNumero = std::to_string(i + 1);
        // Month and day cycle separately, with the day capped at 28 so every date is valid: i = 13
        // gives month 2, day 14.
        t.SetVencimento(Date(2025, 1 + i % 12, 1 + i % 28));
        t.DataDocumento = Date(2024, 12, 1);
        // Values run from 10.00 to 109.99, one centavo apart.
        t.ValorDocumento = Currency::FromCentavos(1000 + i);
        t.Sacado.Pessoa = pFisica;
        t.Sacado.NomeSacado = "Cliente " + std::to_string(i) + " da Conceição";
        t.Sacado.CNPJCPF = "12345678909";
        t.Sacado.Logradouro = "Avenida Brasil";
        t.Sacado.Numero = "100";
        t.Sacado.Bairro = "Jardim América";
        t.Sacado.Cidade = "Campinas";
        t.Sacado.UF = "SP";
        t.Sacado.CEP = "13010000";
    }
}

void BM_Remessa(benchmark::State& state, TLbLayoutRemessa layout) {
    // All output goes under one temporary folder, removed once the loop ends.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "lumo-bench-remessa";
    TLbBoleto b;
    Preencher(b, layout);
    b.DirArqRemessa = dir.string();
    b.NomeArqRemessa = layout == c400 ? "bench400.rem" : "bench240.rem";
    for (auto _ : state) {
        // Each iteration builds and writes the whole remittance again under the same name.
        std::string caminho = b.GerarRemessa(1);
        benchmark::DoNotOptimize(caminho);
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
    std::filesystem::remove_all(dir);
}
// Both layouts get the same 10,000 titles, so their times compare directly.
BENCHMARK_CAPTURE(BM_Remessa, CNAB400_Itau, c400)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Remessa, CNAB240_Itau, c240)->Unit(benchmark::kMillisecond);

}  // namespace
