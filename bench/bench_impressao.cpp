// Slips rendered to PDF per second through the slip printer: one file of 1,000 slips, from the
// engine's titles through the print datasets to the PDF, as GerarPDF runs in the application.
// The template is loaded once (ModoThread), as in a batch run.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include "engine/boleto/boleto.h"
#include "issuing/impressao/boleto_fr.h"
#include "report/slip_fixture.h"

namespace {

using namespace lumo;

constexpr int kSlips = 1000;

void Preencher(TLbBoleto& b) {
    b.Banco.SetTipoCobranca(cobItau);
    TLbCedente& c = b.Cedente;
    c.Nome = "Lumo Comércio Ltda";
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF("11222333000181");
    c.SetAgencia("57");
    c.SetConta("12345");
    c.ContaDigito = "7";
    for (int i = 0; i < kSlips; ++i) {
        TLbTitulo& t = b.CriarTituloNaLista();
        t.SetCarteira("109");
        t.SetNossoNumero(std::to_string(10000 + i));
        t.SetVencimento(Date(2024, 6, 10) + i % 300);
        t.DataDocumento = Date(2024, 5, 2);
        t.ValorDocumento = Currency::FromCentavos(12345 + i * 101);
        t.NumeroDocumento = "NF-" + std::to_string(i);
        t.Mensagem = {"Referente ao pedido " + std::to_string(i)};
        t.ValorAbatimento = Currency::FromCentavos(i % 7 == 0 ? 500 : 0);
        t.Sacado.NomeSacado = "Cliente número " + std::to_string(i);
        t.Sacado.CNPJCPF = "123.456.789-09";
        t.Sacado.Logradouro = "Avenida Brasil";
        t.Sacado.Numero = "1000";
        t.Sacado.Cidade = "Curitiba";
        t.Sacado.UF = "PR";
        t.Sacado.CEP = "80000000";
    }
}

void BM_GerarPdf1000Boletos(benchmark::State& state) {
    report::testing::ensureGuiApp();
    TLbBoleto boleto;
    Preencher(boleto);
    TLbBoletoFCFR fc;
    fc.FastReportFile = report::testing::defaultTemplatePath().toStdString();
    fc.ModoThread = true;
    fc.SoftwareHouse = "LumoBoletos";
    const QString arquivo = QDir::temp().filePath("bench_impressao.pdf");
    fc.SetNomeArquivo(arquivo.toStdString());
    boleto.SetLbBoletoFC(&fc);
    for (auto _ : state)
        boleto.GerarPDF();
    state.SetItemsProcessed(state.iterations() * kSlips);
    QFile::remove(arquivo);
}

BENCHMARK(BM_GerarPdf1000Boletos)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
