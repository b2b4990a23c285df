// Posting a return of 10,000 payments (settlements, transfers, partial and late payments) on a
// demo suite, on SQLite and on PostgreSQL (PostgreSQL when LUMO_TEST_POSTGRES and libpq's PG*
// variables name a server). Suite creation and the load are outside the timed part.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <sstream>

#include "app/apresentadores.h"
#include "app/utilitarios/log.h"
#include "data/schema/ddl.h"
#include "data/schema/demo.h"
#include "data/utilitarios/sys.h"
#include "returns/baixa/processa_retorno.h"
#include "tests/returns/baixa/retorno_simulado.h"

namespace {

using namespace lumo;

// Sets both the demo titles and the simulated return size; the items processed are counted from
// it.
constexpr int kTitulos = 10000;

// Each alias points under Sistemas to the alias minus its first two characters, e.g. N_CTAREC to
// Sistemas/CTAREC. Only PostgreSQL gets a database name.
std::unique_ptr<db::Sessao> Sessao(db::Motor motor, const QString& raiz, const QString& banco) {
    db::ConfiguracaoBanco c;
    c.tipo = motor;
    if (motor == db::Motor::PostgreSQL) c.nome = banco;
    auto s = std::make_unique<db::Sessao>(c);
    s->SetConfigModeSessionOnly();
    s->SetNetFileDir(raiz);
    for (const char* alias :
         {"N_CADASTRO", "N_CTAREC", "N_CTACOR", "N_CTAPAG", "N_ESTOQUE", "N_VENDAS"})
        s->AddStandardAlias(
            QLatin1String(alias),
            QDir(raiz).filePath(QStringLiteral("Sistemas/") + QLatin1String(alias + 2)),
            QStringLiteral("PARADOX"));
    s->Open();
    return s;
}

// One named QPSQL connection is reused across iterations and opened again when closed; nothing is
// set on it here, so libpq's defaults and PG* variables decide the server.
QSqlDatabase Admin() {
    QSqlDatabase db = QSqlDatabase::contains("bench_admin")
                          ? QSqlDatabase::database("bench_admin", false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), "bench_admin");
    if (!db.isOpen()) db.open();
    return db;
}

void BM_Baixa10000(benchmark::State& state) {
    const auto motor = state.range(0) == 0 ? db::Motor::SQLite : db::Motor::PostgreSQL;
    // Argument 1 selects PostgreSQL; without LUMO_TEST_POSTGRES that case is skipped instead of
    // failing.
    if (motor == db::Motor::PostgreSQL && qEnvironmentVariableIsEmpty("LUMO_TEST_POSTGRES")) {
        state.SkipWithError("PostgreSQL: LUMO_TEST_POSTGRES não definido");
        return;
    }
    // Every prompt gets mrSim while troca lives, so no dialog stops the run.
    ApresentadorRoteiro roteiro;
    roteiro.respostaPadrao = mrSim;
    TrocaApresentador troca(roteiro);
    for (auto _ : state) {
        // Only processa.Executa is timed: folder, database, schema, demo data and simulated return
        // are all built while timing is paused.
        state.PauseTiming();
        QTemporaryDir raiz;
        QString banco;
        if (motor == db::Motor::PostgreSQL) {
            // A new name each iteration, so a database left by an earlier run cannot clash.
            banco = "lumo_bench_" + QUuid::createUuid().toString(QUuid::Id128).left(12);
            QSqlQuery(Admin()).exec("CREATE DATABASE \"" + banco + "\"");
        }
        {
            auto sessao = Sessao(motor, raiz.path(), banco);
            CriaSchema(*sessao);
            schema::OpcoesDemo opcoes;
            opcoes.titulos = kTitulos;
            schema::PreencheDemo(*sessao, opcoes);
            TLbBoleto boleto;
            retorno::TImportaRetorno importa(*sessao, boleto);
            teste::MontaRetornoSimulado(*sessao, boleto, importa, kTitulos);
            // The log goes to a string so that a failed run can report its text as the skip
            // reason.
            std::ostringstream texto;
            TPainelLogStream painel(texto);
            TLog log(painel);
            retorno::TProcessaRetorno processa(*sessao, boleto, &log);
            processa.PedeConfirmacao = false;
            state.ResumeTiming();
            if (!processa.Executa(importa.Processamento()))
                state.SkipWithError(texto.str().c_str());
            state.PauseTiming();
            // The session closes inside this scope, before the DROP below; WITH (FORCE) also ends
            // any connection still open to that database.
            sessao->Close();
        }
        if (!banco.isEmpty())
            QSqlQuery(Admin()).exec("DROP DATABASE IF EXISTS \"" + banco + "\" WITH (FORCE)");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
}

// One iteration per argument, 0 for SQLite and 1 for PostgreSQL, reported in wall-clock
// milliseconds.
BENCHMARK(BM_Baixa10000)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"postgres"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The application object must exist before any Qt SQL connection is made.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
