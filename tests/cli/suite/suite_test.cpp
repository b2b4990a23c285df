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

namespace fs = std::filesystem;

namespace {

struct Resultado {
    int codigo;
    std::string saida;
    std::string erros;
};

std::string Le(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// "  N_CTAREC:DUPLIC\t300" lines of the demo report.
std::map<std::string, int> Contagens(const std::string& saida) {
    std::map<std::string, int> r;
    static const std::regex linha(R"(^  (N_[A-Z_]+:[A-Z_0-9]+)\t(\d+)$)");
    std::istringstream in(saida);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (std::regex_match(l, m, linha)) r[m[1]] = std::stoi(m[2]);
    }
    return r;
}

class SuiteCli : public ::testing::Test {
protected:
    void SetUp() override {
        pasta_ = fs::temp_directory_path() /
                 ("lumo-cli-suite-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(pasta_);
        fs::create_directories(pasta_ / "suite");
    }
    void TearDown() override { fs::remove_all(pasta_); }

    Resultado Executa(const std::string& argumentos) {
        const fs::path out = pasta_ / "out.txt", err = pasta_ / "err.txt";
        const std::string comando = std::string(LUMO_BINARY_DIR) + "/cli/lumoboletos-cli --suite " +
                                    (pasta_ / "suite").string() + " " + argumentos + " >" +
                                    out.string() + " 2>" + err.string();
        const int estado = std::system(comando.c_str());
        return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, Le(out), Le(err)};
    }

    void DemoDuasVezes(const std::string& base) {
        const Resultado primeira = Executa("--base " + base + " suite criar --demo");
        ASSERT_EQ(primeira.codigo, 0) << primeira.erros;
        const auto contagens = Contagens(primeira.saida);
        EXPECT_EQ(contagens.at("N_CTAREC:DUPLIC"), 300) << primeira.saida;
        EXPECT_EQ(contagens.at("N_CTAREC:CONFBOL"), 5);  // one per demo bank account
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
    ASSERT_EQ(std::system(("createdb " + banco).c_str()), 0);
    struct Restaura {
        std::string banco;
        std::optional<std::string> anterior;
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
    DemoDuasVezes("postgresql");
}

TEST_F(SuiteCli, SemDemoSoCriaAsTabelas) {
    const Resultado r = Executa("--base sqlite suite criar");
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EXPECT_NE(r.saida.find("N_CTAREC:DUPLIC"), std::string::npos);
    EXPECT_TRUE(Contagens(r.saida).empty());
    EXPECT_EQ(r.saida.find("demonstração"), std::string::npos);
}

}  // namespace
