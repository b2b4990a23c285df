/*
 * Checks the CLI's numero command end to end, once on SQLite and once on PostgreSQL. Each test
 * gets a fresh temporary folder and, on PostgreSQL, a fresh database. Before the test body runs,
 * the CLI itself creates a demo suite. Executa runs the built binary with the base and suite put
 * before the given arguments, and reads back the exit code and both output streams from files in
 * the folder. Numbers drawn by one run are stored in the suite's base, so the order of calls
 * within a test matters.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include "tests/cli/arquivos_cli.h"

namespace fs = std::filesystem;
using lumo::teste::Le;

namespace {

// Outcome of one CLI run: the exit status (-1 when the process did not exit normally) and the full
// text written to standard output and standard error.
struct Resultado {
    int codigo;
    std::string saida;
    std::string erros;
};

// Runs the built CLI on a demo suite of its own, on SQLite or on a database of its own on the
// test PostgreSQL server.
class NumeroCli : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        const std::string nome = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The test name is reduced to letters, digits and underscores. A parameterized name such
        // as DrawsConsecutiveNumbersFromTheConfiguration/sqlite becomes
        // DrawsConsecutiveNumbersFromTheConfiguration_sqlite, so the slash does not open a
        // subfolder.
        std::string limpo;
        for (char c : nome)
            limpo += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        // The process id and the test name keep concurrent test processes and the two parameters
        // apart. Leftovers of an earlier run with the same name are removed before the folder is
        // recreated.
        pasta_ = fs::temp_directory_path() /
                 ("lumo-cli-numero-" + std::to_string(::getpid()) + "-" + limpo);
        fs::remove_all(pasta_);
        fs::create_directories(pasta_ / "suite");
        if (GetParam() == "postgresql") {
            // Skipping here leaves banco_ empty, so TearDown neither restores PGDATABASE nor drops
            // a database.
            if (!std::getenv("LUMO_TEST_POSTGRES"))
                GTEST_SKIP() << "\n*** POSTGRESQL NÃO TESTADO: LUMO_TEST_POSTGRES não definido. "
                                "Rode scripts/test.sh para cobrir o PostgreSQL. ***\n";
            // The database is dropped and recreated so each test starts without counters drawn
            // earlier.
            banco_ = "lumo_cli_numero_" + std::to_string(::getpid());
            ASSERT_EQ(Sistema("psql -q -d postgres -c 'DROP DATABASE IF EXISTS " + banco_ +
                              "' -c 'CREATE DATABASE " + banco_ + "'"),
                      0);
            // The previous PGDATABASE, if any, is kept for TearDown. The CLI started by Executa
            // inherits the new value and so connects to this database.
            anterior_ = std::getenv("PGDATABASE")
                            ? std::optional<std::string>(std::getenv("PGDATABASE"))
                            : std::nullopt;
            ::setenv("PGDATABASE", banco_.c_str(), 1);
        }
        // Every test relies on the demo suite; if creating it fails, the test body does not run.
        ASSERT_EQ(Executa("suite criar --demo").codigo, 0);
    }
    void TearDown() override {
        if (!banco_.empty()) {
            if (anterior_)
                ::setenv("PGDATABASE", anterior_->c_str(), 1);
            else
                ::unsetenv("PGDATABASE");
            // WITH (FORCE) drops the database even while a connection to it remains open. The exit
            // status is ignored here.
            Sistema("psql -q -d postgres -c 'DROP DATABASE IF EXISTS " + banco_ + " WITH (FORCE)'");
        }
        fs::remove_all(pasta_);
    }
    // Runs a shell command with all its output discarded. Returns its exit status, or -1 when it
    // ended by a signal.
    static int Sistema(const std::string& comando) {
        const int estado = std::system((comando + " >/dev/null 2>&1").c_str());
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    }
    // Output and errors go through files in the test folder, each overwritten by the next run. The
    // base and suite options are always put before the given arguments.
    Resultado Executa(const std::string& argumentos) {
        const fs::path out = pasta_ / "out.txt", err = pasta_ / "err.txt";
        const std::string comando = std::string(LUMO_BINARY_DIR) + "/cli/lumoboletos-cli --base " +
                                    GetParam() + " --suite " + (pasta_ / "suite").string() + " " +
                                    argumentos + " >" + out.string() + " 2>" + err.string();
        const int estado = std::system(comando.c_str());
        return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, Le(out), Le(err)};
    }

    fs::path pasta_;
    std::string banco_;
    std::optional<std::string> anterior_;
};

TEST_P(NumeroCli, DrawsConsecutiveNumbersFromTheConfiguration) {
    // The demo suite configures account 0001, type S, with both counters at 1.
    EXPECT_EQ(Executa("numero nosso-numero 0001 S").saida, "1\n");
    // Getting 2 shows the first draw was stored and the counter advanced.
    EXPECT_EQ(Executa("numero nosso-numero 0001 S").saida, "2\n");
    // The remessa counter is separate: it still starts at 1 after two nosso-numero draws.
    EXPECT_EQ(Executa("numero remessa 0001 S").saida, "1\n");
    EXPECT_EQ(Executa("numero remessa 0001 S").saida, "2\n");
    EXPECT_EQ(Executa("numero nosso-numero 0002 S").saida, "1\n");  // per account
}

TEST_P(NumeroCli, AccountWithoutConfigurationDrawsNothing) {
    const Resultado r = Executa("numero nosso-numero 9999 S");
    // Exit code 2 with nothing on standard output: no number is printed when the account has no
    // configuration.
    EXPECT_EQ(r.codigo, 2);
    EXPECT_EQ(r.saida, "");
    EXPECT_NE(r.erros.find("não há configuração de boleto"), std::string::npos) << r.erros;
    EXPECT_NE(Executa("numero remessa 0001").codigo, 0);  // the type is required
}

// The name generator returns the parameter, so test names end in /sqlite or /postgresql; SetUp
// turns that suffix into _sqlite or _postgresql.
INSTANTIATE_TEST_SUITE_P(Bases, NumeroCli, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
