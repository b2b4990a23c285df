// A posting killed with SIGKILL at random moments, and two stations posting the same return at
// once: afterwards every title is fully posted or untouched, none twice, and every balance and
// discount batch agrees with its movements and items.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <iostream>

#include "data/db/query.h"
#include "data/schema/ddl.h"
#include "data/schema/demo.h"
#include "returns/comum/registro_banco.h"
#include "tests/data/comum/ambiente_banco.h"
#include "tests/returns/baixa/retorno_simulado.h"

namespace lumo::teste {
namespace {

using retorno::Registro;

// Number of receivables the demo is filled with and the number the child station is told to post;
// Confere also checks only lancamentos 1..kTitulos, so all three must agree.
constexpr int kTitulos = 2000;

// Number of kill rounds, from LUMO_TENTATIVAS_INTERRUPCAO; unset, non-numeric, zero or negative
// values all give 20, since qEnvironmentVariableIntValue yields 0 when it cannot parse.
int Tentativas() {
    const int n = qEnvironmentVariableIntValue("LUMO_TENTATIVAS_INTERRUPCAO");
    return n > 0 ? n : 20;
}

// Each test starts from a fresh schema holding kTitulos demo receivables, once per engine
// parameter.
class Interrupcao : public TesteBanco {
protected:
    void SetUp() override {
        TesteBanco::SetUp();
        // A skipped or failed base setup may leave sessao_ unusable, so the schema and demo are
        // not built on it.
        if (IsSkipped() || HasFatalFailure()) return;
        CriaSchema(*sessao_);
        schema::OpcoesDemo opcoes;
        opcoes.titulos = kTitulos;
        schema::PreencheDemo(*sessao_, opcoes);
    }

    // A workstation posting the return; started and left running.
    std::unique_ptr<QProcess> Estacao() {
        // The station is this same test binary in its --posta-retorno child mode, run as a
        // separate process so it can be killed outright; an empty database name is passed as "-"
        // and mapped back to empty by the child.
        auto p = std::make_unique<QProcess>();
        p->setProgram(QCoreApplication::applicationFilePath());
        p->setArguments({"--posta-retorno",
                         GetParam() == db::Motor::SQLite ? "sqlite" : "postgresql",
                         ambiente_->Raiz(),
                         ambiente_->Banco().isEmpty() ? QStringLiteral("-") : ambiente_->Banco(),
                         QString::number(kTitulos)});
        // The child's stderr goes straight to the test output; stdout stays captured so
        // EsperaLinha can read "POSTANDO".
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start();
        return p;
    }
    // Polls stdout for up to 60 s, consuming lines until one starts with inicio; false if the
    // process exits first or time runs out.
    static bool EsperaLinha(QProcess& p, const QByteArray& inicio) {
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < 60000) {
            while (p.canReadLine())
                if (p.readLine().startsWith(inicio)) return true;
            // Checked only after the buffered lines are drained, so a line written just before
            // exit is still found.
            if (p.state() == QProcess::NotRunning) return false;
            p.waitForReadyRead(100);
        }
        return false;
    }
    // Runs a station to its end; its exit code.
    int PostaAteOFim() {
        auto p = Estacao();
        // Waits up to 5 minutes; 0 is the child's code for a posting that ended ok.
        p->waitForFinished(300000);
        return p->exitCode();
    }

    void Executa(const QString& sql) {
        db::Consulta q(*sessao_, "N_CTAREC");
        q.Add(sql);
        q.ExecSQL();
    }
    // Back to the receivables as the demo wrote them.
    void Desfaz() {
        // Empties every table the posting writes (settlements, apportionments, movements,
        // balances, transfer items and batches), then puts every receivable back to full balance
        // and the demo's type and plan, and clears the customers' delay counters.
        for (const char* t :
             {":N_CTAREC:DUPBAIXA", ":N_CTAREC:DUPRAT", ":N_CTACOR:MOVCONT", ":N_CTACOR:MOVRAT",
              ":N_CTACOR:SALDCONT", ":N_CTAREC:ALTTITI", ":N_CTAREC:ALTTITC"})
            Executa(QStringLiteral("delete from \"%1\"").arg(QLatin1String(t)));
        Executa(
            "update \":N_CTAREC:DUPLIC\" set \"Saldo do Documento\" = \"Valor do Documento\", "
            "\"Tipo do Lancamento\" = 'S', \"Descricao do Lancamento\" = 'COBRANCA SIMPLES', "
            "\"Codigo Plano_Conta\" = '1.1.01.002', \"Descricao Plano_Conta\" = 'VENDAS A PRAZO'");
        Executa(
            "update \":N_CADASTRO:FICHACLI\" set \"Numero de Atrasos\" = null, "
            "\"Maior Atraso\" = null");
    }

    // Checks every invariant; the number of titles posted.
    int Confere(bool completo) {
        // The first checks are global: every account's summed SALDCONT "Entradas" must equal its
        // type "E" movements, and the two hashes must hold the same number of accounts.
        const retorno::AcessoBanco banco(*sessao_);
        QHash<QString, int> baixas, itens;
        for (const Registro& b : banco.Todos("N_CTAREC", "DUPBAIXA", {}))
            ++baixas[b.Texto("Numero do Lancamento")];
        QHash<QString, Currency> entradas, movimentos, valorMovimento;
        for (const Registro& m : banco.Todos("N_CTACOR", "MOVCONT", {})) {
            valorMovimento[m.Texto("Numero do Lancamento")] = m.Dinheiro("Valor");
            if (m.Texto("Tipo Movimento") == "E")
                movimentos[m.Texto("Codigo da Conta")] += m.Dinheiro("Valor");
        }
        for (const Registro& s : banco.Todos("N_CTACOR", "SALDCONT", {}))
            entradas[s.Texto("Codigo da Conta")] += s.Dinheiro("Entradas");
        EXPECT_EQ(entradas.keys().size(), movimentos.keys().size());
        for (auto it = movimentos.cbegin(); it != movimentos.cend(); ++it)
            EXPECT_EQ(entradas.value(it.key()), it.value()) << "conta " << it.key().toStdString();
        // Each transfer batch's "Valor Total" must equal the summed item balances of that batch
        // number, and its "Valor da Operacao" the value of the movement it names; a missing
        // movement reads as zero.
        QHash<int, Currency> somaItens;
        for (const Registro& i : banco.Todos("N_CTAREC", "ALTTITI", {})) {
            ++itens[i.Texto("Numero do Lancamento")];
            somaItens[i.Valor("Numero do Lote").toInt()] += i.Dinheiro("Saldo do Documento");
        }
        for (const Registro& l : banco.Todos("N_CTAREC", "ALTTITC", {})) {
            EXPECT_EQ(l.Dinheiro("Valor Total"),
                      somaItens.value(l.Valor("Numero do Lote").toInt()));
            EXPECT_EQ(valorMovimento.value(l.Texto("Numero do Lancamento")),
                      l.Dinheiro("Valor da Operacao"));
        }
        // Per receivable, a transfer is done when it has exactly one transfer item, and then its
        // type must be "A"; any other is done when it has exactly one settlement, and then its
        // balance must be zero, otherwise its full value.
        int postados = 0;
        for (const Registro& r : banco.Todos("N_CTAREC", "DUPLIC", {})) {
            const QString lanc = r.Texto("Numero do Lancamento");
            const int i = lanc.toInt();
            // Non-numeric lancamentos convert to 0 and are skipped along with those beyond
            // kTitulos.
            if (i < 1 || i > kTitulos) continue;
            bool feito;
            if (TransferenciaSimulada(i)) {
                EXPECT_LE(itens.value(lanc), 1) << lanc.toStdString();
                feito = itens.value(lanc) == 1;
                EXPECT_EQ(r.Texto("Tipo do Lancamento") == "A", feito) << lanc.toStdString();
            } else {
                EXPECT_LE(baixas.value(lanc), 1) << lanc.toStdString();
                feito = baixas.value(lanc) == 1;
                EXPECT_EQ(r.Dinheiro("Saldo do Documento"),
                          feito ? Currency{} : r.Dinheiro("Valor do Documento"))
                    << lanc.toStdString();
            }
            // With completo, a partly posted state fails; without it, any mix of done and
            // untouched titles passes.
            if (completo) {
                EXPECT_TRUE(feito) << lanc.toStdString();
            }
            postados += feito;
        }
        return postados;
    }
};

// A first full run measures the posting time and proves the invariants hold for a complete run;
// each round then resets, kills a station at a random moment, checks the partial state and posts
// again to the end.
TEST_P(Interrupcao, MortaAQualquerMomentoDeixaCadaTituloInteiroOuIntocado) {
    // A full run first: how long a posting takes here, and the invariants of a whole one.
    QElapsedTimer relogio;
    relogio.start();
    ASSERT_EQ(PostaAteOFim(), 0);
    const qint64 inteira = relogio.elapsed();
    ASSERT_EQ(Confere(true), kTitulos);
    std::cout << "[ interrupção ] " << kTitulos << " títulos postados em " << inteira << " ms\n";

    // Fixed seed, so each run of the test kills at the same sequence of delays.
    QRandomGenerator aleatorio(20240214);
    int mortas = 0;
    for (int t = 0; t < Tentativas(); ++t) {
        SCOPED_TRACE(t);
        Desfaz();
        auto estacao = Estacao();
        // The child prints "POSTANDO" only after building the return, so the delay below is
        // measured from the start of the posting itself.
        ASSERT_TRUE(EsperaLinha(*estacao, "POSTANDO"));
        // Delay in [0, max(full time, 50)) ms: a full run of 30 ms still gives 0..49 ms, and the
        // floor keeps the bound above zero.
        QThread::msleep(aleatorio.bounded(static_cast<int>(qMax<qint64>(inteira, 50))));
        estacao->kill();  // SIGKILL
        // Waited for so exitStatus reflects the kill; a station that finished before the kill
        // exits normally and is not counted.
        estacao->waitForFinished(10000);
        if (estacao->exitStatus() == QProcess::CrashExit) ++mortas;
        const int antes = Confere(false);
        // Confere's EXPECTs do not stop the test, so any failure found after the kill ends it
        // here.
        ASSERT_FALSE(HasFailure()) << "depois da morta com " << antes << " títulos postados";
        // Posting again from the partial state must complete the rest without posting any title
        // twice.
        ASSERT_EQ(PostaAteOFim(), 0);
        ASSERT_EQ(Confere(true), kTitulos);
        std::cout << "[ interrupção ] tentativa " << t << ": " << antes
                  << " títulos postados quando morta\n";
    }
    // More than half the rounds must really have killed the station mid-run; with 20 rounds that
    // is at least 11.
    EXPECT_GT(mortas, Tentativas() / 2);
}

// Both stations are started without waiting and post the same return against the same database;
// both must succeed and each title must end posted exactly once.
TEST_P(Interrupcao, DuasEstacoesPostamOMesmoRetornoUmaVez) {
    auto a = Estacao();
    auto b = Estacao();
    ASSERT_TRUE(a->waitForFinished(300000));
    ASSERT_TRUE(b->waitForFinished(300000));
    EXPECT_EQ(a->exitCode(), 0);
    EXPECT_EQ(b->exitCode(), 0);
    EXPECT_EQ(Confere(true), kTitulos);
}

// Every test runs once on SQLite and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Motores, Interrupcao,
                         ::testing::Values(db::Motor::SQLite, db::Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::teste
