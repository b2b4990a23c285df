/*
 * Runs lumoboletos-cli as a separate process on SQLite and on PostgreSQL, against two suites in a
 * temporary folder named after the process id. Suite a is created as a demo and exported; suite b
 * starts empty and imports that export. The test checks that an invalid import writes nothing and
 * exits with 1. After fixing suite a through direct SQL, it checks a full round trip, an
 * update-by-id reimport and the exit code 2 for a missing file.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/comum/ambiente_banco.h"
#include "data/db/query.h"
#include "data/db/sessao.h"
#include "tests/cli/arquivos_cli.h"

namespace fs = std::filesystem;

namespace lumo::teste {
namespace {

// Two suites on the parameter's engine: the demo one the installer exports from and an empty one
// a new station imports into.
class ConfigCli : public ::testing::TestWithParam<db::Motor> {
protected:
    // The process id in the folder keeps concurrent runs apart; remove_all clears leftovers from
    // an earlier run with the same id. PostgreSQL cases are skipped unless LUMO_TEST_POSTGRES is
    // set. When they run, each test drops and recreates both databases through psql, and ASSERT
    // stops the test if that fails.
    void SetUp() override {
        pasta_ = fs::temp_directory_path() / ("lumo-cli-config-" + std::to_string(::getpid()));
        fs::remove_all(pasta_);
        if (Postgres()) {
            if (!std::getenv("LUMO_TEST_POSTGRES"))
                GTEST_SKIP()
                    << "\n*** POSTGRESQL NÃO TESTADO: LUMO_TEST_POSTGRES não definido. ***\n";
            for (const char* s : {"a", "b"}) {
                const std::string banco = Banco(s);
                ASSERT_EQ(Sistema("psql -q -d postgres -c 'DROP DATABASE IF EXISTS " + banco +
                                  " WITH (FORCE)' -c 'CREATE DATABASE " + banco + "'"),
                          0);
            }
        }
        for (const char* s : {"a", "b"})
            fs::create_directories(pasta_ / s);
    }
    // Cleanup ignores psql's exit code, so a database already gone does not fail the test.
    void TearDown() override {
        if (Postgres())
            for (const char* s : {"a", "b"})
                Sistema("psql -q -d postgres -c 'DROP DATABASE IF EXISTS " + Banco(s) +
                        " WITH (FORCE)'");
        fs::remove_all(pasta_);
    }
    bool Postgres() const { return GetParam() == db::Motor::PostgreSQL; }
    // Builds the database name from the process id and suite, for example lumo_cli_config_4242_a
    // for process 4242 and suite "a".
    std::string Banco(const std::string& suite) const {
        return "lumo_cli_config_" + std::to_string(::getpid()) + "_" + suite;
    }
    // Runs the command on a suite; exit code, standard output and error.
    std::tuple<int, std::string, std::string> Executa(const std::string& suite,
                                                      const std::string& argumentos) {
        std::string c = std::string(LUMO_BINARY_DIR) + "/cli/lumoboletos-cli --base " +
                        (Postgres() ? "postgresql" : "sqlite") + " --suite " +
                        (pasta_ / suite).string() + " " + argumentos;
        // Setting PGDATABASE as a prefix applies it only to this one command, selecting the
        // suite's database for libpq.
        if (Postgres()) c = "PGDATABASE=" + Banco(suite) + " " + c;
        const fs::path out = pasta_ / "out.txt", err = pasta_ / "err.txt";
        // Output goes to out.txt and err.txt, which every call overwrites, then both files are
        // read back. The exit code is -1 when the process did not exit normally.
        const int estado = std::system((c + " >" + out.string() + " 2>" + err.string()).c_str());
        return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, Le(out), Le(err)};
    }
    // Opens its own session on the suite, runs one statement and closes the session again.
    void Sql(const std::string& suite, const QString& sql) {
        auto sessao =
            Ambiente::SessaoEm(GetParam(), QString::fromStdString((pasta_ / suite).string()),
                               QString::fromStdString(Postgres() ? Banco(suite) : ""));
        db::Consulta q(*sessao, QStringLiteral("N_CTAREC"));
        q.Add(sql);
        q.ExecSQL();
        sessao->Close();
    }
    fs::path pasta_;
};

TEST_P(ConfigCli, ExportaEImportaNumaSuiteNovaTudoOuNada) {
    ASSERT_EQ(std::get<0>(Executa("a", "suite criar --demo --titulos 5")), 0);
    ASSERT_EQ(std::get<0>(Executa("b", "suite criar")), 0);
    const std::string a = (pasta_ / "a.json").string(), b = (pasta_ / "b.json").string();

    // The demo's Banco do Brasil configuration lacks the modality its editor asks for, its Itaú
    // beneficiary the branch digit.
    ASSERT_EQ(std::get<0>(Executa("a", "config exportar " + a)), 0);
    auto [codigo, saida, erros] = Executa("b", "config importar " + a);
    // Exit code 1 means the import was refused for invalid data, and the message names the array
    // index and Id_Confbol.
    EXPECT_EQ(codigo, 1);
    EXPECT_NE(erros.find("Configuracoes[2] (Id_Confbol 3): Informe a Modalidade"),
              std::string::npos)
        << erros;
    EXPECT_NE(erros.find("Nada foi gravado."), std::string::npos);
    ASSERT_EQ(std::get<0>(Executa("b", "config exportar " + b)), 0);
    // Suite b's own export has no Cedentes, showing the valid parts of the refused import were not
    // written either.
    EXPECT_TRUE(nlohmann::json::parse(Le(b))["Cedentes"].empty());

    // Fixes both faults the import reported. It also sets a remittance number of 8 and layout 240,
    // so the comparison below checks how those values are stored.
    Sql("a", QStringLiteral("update \":N_CTAREC:CEDENTE\" set \"AgenciaDigito\" = '0'"));
    Sql("a",
        QStringLiteral("update \":N_CTAREC:CONFBOL\" set \"Modalidade\" = '17', "
                       "\"Proximo Numero Remessa\" = 8, \"Layout\" = 240 where \"Banco\" = 1"));
    ASSERT_EQ(std::get<0>(Executa("a", "config exportar " + a)), 0);
    std::tie(codigo, saida, erros) = Executa("b", "config importar " + a);
    ASSERT_EQ(codigo, 0) << erros;
    nlohmann::json esperado = nlohmann::json::parse(Le(a));
    const std::string cedentes = std::to_string(esperado["Cedentes"].size());
    const std::string configuracoes = std::to_string(esperado["Configuracoes"].size());
    EXPECT_NE(saida.find("Cedentes: " + cedentes + " incluídos, 0 alterados"), std::string::npos)
        << saida;
    ASSERT_EQ(std::get<0>(Executa("b", "config exportar " + b)), 0);
    // A new station starts its remittance numbering at 1; an unset layout is stored as 400.
    for (auto& c : esperado["Configuracoes"]) {
        c["Proximo_Numero_Remessa"] = 1;
        if (c["Layout"] == 0) c["Layout"] = 400;
    }
    EXPECT_EQ(nlohmann::json::parse(Le(b)), esperado);

    // Again, changed: rows are updated by id and keep their stored counters.
    nlohmann::json mudado = nlohmann::json::parse(Le(a));
    mudado["Cedentes"][0]["Nome"] = "outro nome";
    mudado["Configuracoes"][0]["Proximo_Nosso_Numero"] = 500;
    { std::ofstream(a) << mudado.dump(); }
    std::tie(codigo, saida, erros) = Executa("b", "config importar " + a);
    ASSERT_EQ(codigo, 0) << erros;
    EXPECT_NE(saida.find("Configurações: 0 incluídas, " + configuracoes + " alteradas"),
              std::string::npos)
        << saida;
    ASSERT_EQ(std::get<0>(Executa("b", "config exportar " + b)), 0);
    const nlohmann::json depois = nlohmann::json::parse(Le(b));
    // The name comes back in upper case, and Proximo_Nosso_Numero stays 1 despite the 500 in the
    // file, because stored counters are not overwritten.
    EXPECT_EQ(depois["Cedentes"][0]["Nome"], "OUTRO NOME");
    EXPECT_EQ(depois["Configuracoes"][0]["Proximo_Nosso_Numero"], 1);

    // A missing input file ends with exit code 2, not 1.
    EXPECT_EQ(std::get<0>(Executa("b", "config importar " + (pasta_ / "nao-existe.json").string())),
              2);
}

// Every test in the suite runs once per engine.
INSTANTIATE_TEST_SUITE_P(Motores, ConfigCli,
                         ::testing::Values(db::Motor::SQLite, db::Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::teste
