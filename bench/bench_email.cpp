// Messages per second through the mail run: 100 messages, each with its slip PDF, through
// TEnviaEmails (grouping, HTML body, TLbMail over STARTTLS with AUTH) to the aiosmtpd test server
// on 127.0.0.1, which parses and stores every message.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <sstream>

#include "app/utilitarios/log.h"
#include "engine/boleto/boleto.h"
#include "issuing/email/cofre_senha.h"
#include "issuing/email/envia_email.h"
#include "issuing/impressao/boleto_fr.h"
#include "report/slip_fixture.h"
#include "tests/issuing/email/conf_servidor.h"

namespace {

using namespace lumo;

// The list holds this many distinct recipients sharing one PDF, and the run must report exactly
// this many sent.
constexpr int kMensagens = 100;

// One real slip PDF (Itaú, portfolio 109), as the e-mail run attaches it.
QString PdfDeUmBoleto(const QString& arquivo) {
    // Rendered once, before the timed loop, so PDF generation is not measured; the path comes back
    // unchanged and serves as every attachment.
    TLbBoleto b;
    b.Banco.SetTipoCobranca(cobItau);
    b.Cedente.Nome = "Lumo Comércio Ltda";
    b.Cedente.TipoInscricao = pJuridica;
    b.Cedente.SetCNPJCPF("11222333000181");
    b.Cedente.SetAgencia("57");
    b.Cedente.SetConta("12345");
    b.Cedente.ContaDigito = "7";
    TLbTitulo& t = b.CriarTituloNaLista();
    t.SetCarteira("109");
    t.SetNossoNumero("12345678");
    t.SetVencimento(Date(2024, 7, 10));
    t.ValorDocumento = Currency::FromCentavos(123456);
    t.NumeroDocumento = "NF-1";
    t.Sacado.NomeSacado = "Cliente";
    TLbBoletoFCFR fc;
    fc.FastReportFile = report::testing::defaultTemplatePath().toStdString();
    fc.SetNomeArquivo(arquivo.toStdString());
    b.SetLbBoletoFC(&fc);
    b.GerarPDF();
    return arquivo;
}

void BM_Envia100Mensagens(benchmark::State& state) {
    // The PDF render needs the GUI application that the report fixture provides.
    report::testing::ensureGuiApp();
    teste::ServidorSmtp servidor;
    // A server that failed to start skips the benchmark, with its error as the reason.
    if (!servidor.Erro().isEmpty()) {
        state.SkipWithError(servidor.Erro().toStdString().c_str());
        return;
    }
    QTemporaryDir dir;
    const QString pdf = PdfDeUmBoleto(dir.filePath(QStringLiteral("1_CLIENTE.pdf")));
    // The password key file and the mail settings both live in the temporary folder, which
    // DiretorioAplicacao later points the sender at.
    TCofreSenha cofre(TCofreSenha::Modo::SoArquivo, dir.filePath(QStringLiteral("chave")));
    TConfMail c = teste::ConfDoServidor(servidor);
    QString erro;
    if (!c.Grava(TConfMail::Caminho(dir.path()), cofre, erro)) {
        state.SkipWithError(erro.toStdString().c_str());
        return;
    }
    TListaEnvioEmail lista;
    // Each entry is a duplicate label, a client name, its own address and the shared PDF.
    for (int i = 0; i < kMensagens; ++i)
        lista.append({QStringLiteral("DUP %1").arg(i), QStringLiteral("CLIENTE %1").arg(i),
                      QStringLiteral("cliente%1@exemplo.com.br").arg(i), pdf});
    std::ostringstream saida;
    TPainelLogStream painel(saida);
    TLog log(painel);
    int enviados = 0;
    for (auto _ : state) {
        // A new sender each iteration, so nothing carries over between runs; only the last
        // iteration's count is checked after the loop.
        TEnviaEmails envio(log, cofre);
        envio.DiretorioAplicacao = dir.path();
        enviados = envio.EnviaEmails(lista);
    }
    if (enviados != kMensagens) state.SkipWithError("nem todas as mensagens foram aceitas");
    state.SetItemsProcessed(state.iterations() * kMensagens);
}

// Three iterations of 100 messages each, on wall-clock time so the waits on the server are
// counted.
BENCHMARK(BM_Envia100Mensagens)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
