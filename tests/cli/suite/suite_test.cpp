/*
 * Runs the lumoboletos-cli binary through the shell against a temporary suite folder and checks
 * its exit code, standard output and standard error. SuiteCli creates and removes that folder
 * around each test, and Executa builds the command with both streams redirected to files.
 * Contagens pulls the per-table row counts out of the demo report. SuiteBases repeats its checks
 * on SQLite and, only when LUMO_TEST_POSTGRES is set, on a fresh PostgreSQL database named after
 * the process id, with PGDATABASE pointed at it for the duration of the test and restored
 * afterwards.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include "tests/cli/arquivos_cli.h"

namespace fs = std::filesystem;
using lumo::teste::Le;

namespace {

// Outcome of one CLI run: codigo is the exit status, or -1 when the process did not exit normally;
// saida and erros are what it wrote to stdout and stderr.
struct Resultado {
    int codigo;
    std::string saida;
    std::string erros;
};

// "  N_CTAREC:DUPLIC\t300" lines of the demo report.
std::map<std::string, int> Contagens(const std::string& saida) {
    std::map<std::string, int> r;
    // A line counts only with exactly two leading spaces, a key N_<letters>:<name>, a tab and
    // digits. For example "  N_CTAREC:DUPLIC\t300" gives r["N_CTAREC:DUPLIC"] = 300. A line
    // holding the bare key does not match, so a run that only creates tables yields an empty map.
    static const std::regex linha(R"(^  (N_[A-Z_]+:[A-Z_0-9]+)\t(\d+)$)");
    std::istringstream in(saida);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        // A key that appears twice keeps the count from its last line.
        if (std::regex_match(l, m, linha)) r[m[1]] = std::stoi(m[2]);
    }
    return r;
}

class SuiteCli : public ::testing::Test {
protected:
    void SetUp() override {
        // The pid and the test name keep runs in different processes and different tests in
        // separate folders. A leftover folder with the same name is removed before the suite
        // subfolder is created.
        pasta_ = fs::temp_directory_path() /
                 ("lumo-cli-suite-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(pasta_);
        fs::create_directories(pasta_ / "suite");
    }
    void TearDown() override { fs::remove_all(pasta_); }

    Resultado Executa(const std::string& argumentos) {
        const fs::path out = pasta_ / "out.txt", err = pasta_ / "err.txt";
        // The arguments are pasted into the shell command unquoted. Output goes to files inside
        // the test folder so it can be read back after std::system returns.
        const std::string comando = std::string(LUMO_BINARY_DIR) + "/cli/lumoboletos-cli --suite " +
                                    (pasta_ / "suite").string() + " " + argumentos + " >" +
                                    out.string() + " 2>" + err.string();
        const int estado = std::system(comando.c_str());
        // A run ended by a signal reports -1 rather than a status decoded from a non-normal exit.
        return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, Le(out), Le(err)};
    }

    // The first run must print the seeded counts and also a line ending right after
    // N_CTAREC:DUPLIC, apart from the tab-separated count line. The second run must create no
    // tables, report that the suite already has data and print no counts, so the demo is never
    // written twice.
    void DemoDuasVezes(const std::string& base) {
        const Resultado primeira = Executa("--base " + base + " suite criar --demo");
        ASSERT_EQ(primeira.codigo, 0) << primeira.erros;
        const auto contagens = Contagens(primeira.saida);
        EXPECT_EQ(contagens.at("N_CTAREC:DUPLIC"), 300) << primeira.saida;
        EXPECT_EQ(contagens.at("N_CTAREC:CONFBOL"), 14);  // one per demo bank account
        EXPECT_EQ(contagens.at("N_CADASTRO:USUARIOS"), 2);
        EXPECT_NE(primeira.saida.find("N_CTAREC:DUPLIC\n"), std::string::npos);

        const Resultado segunda = Executa("--base " + base + " suite criar --demo");
        ASSERT_EQ(segunda.codigo, 0) << segunda.erros;
        EXPECT_NE(segunda.saida.find("Tabelas criadas: 0"), std::string::npos) << segunda.saida;
        EXPECT_NE(segunda.saida.find("a suíte já tem dados"), std::string::npos);
        EXPECT_TRUE(Contagens(segunda.saida).empty());
        // No password appears in what the command prints.
        EXPECT_EQ(primeira.saida.find("super"), std::string::npos);
    }

    fs::path pasta_;
};

TEST_F(SuiteCli, DemoNoSQLiteDuasVezesNaoDuplica) {
    DemoDuasVezes("sqlite");
    EXPECT_TRUE(fs::exists(pasta_ / "suite/Sistemas/CTAREC/lumo.sqlite"));
    EXPECT_TRUE(fs::exists(pasta_ / "suite/Sistemas/CADASTRO/lumo.sqlite"));
}

TEST_F(SuiteCli, DemoNoPostgreSQLDuasVezesNaoDuplica) {
    if (!std::getenv("LUMO_TEST_POSTGRES"))
        GTEST_SKIP() << "\n*** POSTGRESQL NÃO TESTADO: LUMO_TEST_POSTGRES não definido. ***\n";
    // A database of its own, so other tests on the same server never meet these schemas.
    const std::string banco = "lumo_cli_suite_" + std::to_string(::getpid());
    // The database is created before Restaura exists, so a failed createdb leaves nothing to drop.
    ASSERT_EQ(std::system(("createdb " + banco).c_str()), 0);
    struct Restaura {
        std::string banco;
        std::optional<std::string> anterior;
        // Runs on any exit from the test body. It puts back the earlier PGDATABASE, or unsets it
        // if there was none, then force-drops the database.
        ~Restaura() {
            if (anterior)
                ::setenv("PGDATABASE", anterior->c_str(), 1);
            else
                ::unsetenv("PGDATABASE");
            std::system(("dropdb --force " + banco).c_str());
        }
    } restaura{banco, std::getenv("PGDATABASE")
                          ? std::optional<std::string>(std::getenv("PGDATABASE"))
                          : std::nullopt};
    ::setenv("PGDATABASE", banco.c_str(), 1);
    // The CLI started by std::system inherits the environment, so it connects to the database
    // named in PGDATABASE.
    DemoDuasVezes("postgresql");
}

// Without --demo the table list is still printed, but there are no counts and no mention of
// demonstration data.
TEST_F(SuiteCli, SemDemoSoCriaAsTabelas) {
    const Resultado r = Executa("--base sqlite suite criar");
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EXPECT_NE(r.saida.find("N_CTAREC:DUPLIC"), std::string::npos);
    EXPECT_TRUE(Contagens(r.saida).empty());
    EXPECT_EQ(r.saida.find("demonstração"), std::string::npos);
}

// The same checks on SQLite and on a database of its own on the test PostgreSQL server.
class SuiteBases : public SuiteCli, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        SuiteCli::SetUp();
        // SQLite needs only the folder prepared by SuiteCli::SetUp.
        if (GetParam() != "postgresql") return;
        if (!std::getenv("LUMO_TEST_POSTGRES"))
            GTEST_SKIP() << "\n*** POSTGRESQL NÃO TESTADO: LUMO_TEST_POSTGRES não definido. ***\n";
        banco_ = "lumo_cli_suite_" + std::to_string(::getpid());
        // Clears a database left behind by an earlier run that had the same pid, so createdb does
        // not fail on an existing name.
        std::system(("dropdb --if-exists --force " + banco_ + " 2>/dev/null").c_str());
        ASSERT_EQ(std::system(("createdb " + banco_).c_str()), 0);
        if (const char* a = std::getenv("PGDATABASE")) anterior_ = a;
        ::setenv("PGDATABASE", banco_.c_str(), 1);
    }
    void TearDown() override {
        // banco_ stays empty for SQLite and for skipped runs, so only a database this fixture
        // created is dropped.
        if (!banco_.empty()) {
            if (anterior_)
                ::setenv("PGDATABASE", anterior_->c_str(), 1);
            else
                ::unsetenv("PGDATABASE");
            std::system(("dropdb --force " + banco_).c_str());
        }
        SuiteCli::TearDown();
    }
    Resultado Em(const std::string& argumentos) {
        return Executa("--base " + GetParam() + " " + argumentos);
    }

    std::string banco_;
    std::optional<std::string> anterior_;
};

// Four stations starting on a new suite at once: all succeed, one fills the demo data.
TEST_P(SuiteBases, QuatroEstacoesCriandoASuiteJuntasTodasConseguem) {
    // Each of the four copies runs in a background subshell that writes its output to out<i> and
    // its exit code to rc<i>.
    const std::string cli = std::string(LUMO_BINARY_DIR) + "/cli/lumoboletos-cli --base " +
                            GetParam() + " --suite " + (pasta_ / "suite").string() +
                            " suite criar --demo";
    std::string comando;
    for (int i = 0; i < 4; ++i)
        comando += "(" + cli + " >" + (pasta_ / ("out" + std::to_string(i))).string() +
                   " 2>&1; echo $? >" + (pasta_ / ("rc" + std::to_string(i))).string() + ") & ";
    // The shell's own status comes from wait. The exit code of each copy is checked separately
    // through its rc file.
    ASSERT_EQ(std::system((comando + "wait").c_str()), 0);
    int gravaram = 0;
    for (int i = 0; i < 4; ++i) {
        const std::string saida = Le(pasta_ / ("out" + std::to_string(i)));
        EXPECT_EQ(Le(pasta_ / ("rc" + std::to_string(i))), "0\n") << saida;
        // Adds one for each run that reports having written demo data; exactly one may do so.
        gravaram += saida.find("Dados de demonstração gravados") != std::string::npos;
    }
    EXPECT_EQ(gravaram, 1);
    // A later command on the same suite must print exactly "1".
    const Resultado numero = Em("numero nosso-numero 0001 S");
    EXPECT_EQ(numero.saida, "1\n") << numero.erros;
}

// The Senha column holds the 6-character digest: a longer password is refused before anything
// is written, with the option named.
TEST_P(SuiteBases, SenhaLongaDemaisERecusadaSemGravarNada) {
    // A 200-character supervisor password must end with exit code 2, an error naming the option,
    // and nothing on stdout.
    const Resultado r = Em("suite criar --demo --senha-supervisor " + std::string(200, 'a'));
    EXPECT_EQ(r.codigo, 2) << r.erros;
    EXPECT_NE(r.erros.find("--senha-supervisor: a senha deve ter no máximo 6 caracteres"),
              std::string::npos)
        << r.erros;
    EXPECT_EQ(r.saida, "");
    // The suite must still be empty after the refusal, so this demo run, with a 6-character
    // password, writes its data.
    const Resultado depois = Em("suite criar --demo --senha-usuario 123456");
    ASSERT_EQ(depois.codigo, 0) << depois.erros;
    EXPECT_NE(depois.saida.find("Dados de demonstração gravados"), std::string::npos);
}

// Tests are named after the parameter, e.g. .../sqlite and .../postgresql.
INSTANTIATE_TEST_SUITE_P(Bases, SuiteBases, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
