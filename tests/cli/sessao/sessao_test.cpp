/*
 * Runs the built CLI's sessao command and checks its output and exit code on SQLite, and on
 * PostgreSQL when LUMO_TEST_POSTGRES is set. It also checks the error paths for a missing suite
 * folder and an unreachable server. Each test gets a temporary folder named after the process and
 * the test, holding an empty suite folder. Executa passes its arguments to the shell unchanged, so
 * each test supplies --suite and --base itself. Results come back through files in that folder.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "tests/cli/arquivos_cli.h"

namespace fs = std::filesystem;
using lumo::teste::Le;

namespace {

struct Resultado {
    int codigo;
    std::string saida;
    std::string erros;
};

class SessaoCli : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name is used as is; these fixture tests are not parameterized.
        pasta_ = fs::temp_directory_path() /
                 ("lumo-cli-sessao-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(pasta_);
        fs::create_directories(pasta_ / "suite");
    }
    void TearDown() override { fs::remove_all(pasta_); }

    // Output and errors go through out.txt and err.txt in the test folder, overwritten by each
    // run.
    Resultado Executa(const std::string& argumentos) {
        const fs::path out = pasta_ / "out.txt", err = pasta_ / "err.txt";
        const std::string comando = std::string(LUMO_BINARY_DIR) + "/cli/lumoboletos-cli " +
                                    argumentos + " >" + out.string() + " 2>" + err.string();
        const int estado = std::system(comando.c_str());
        return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, Le(out), Le(err)};
    }

    fs::path pasta_;
};

// The nine aliases in the order sessao must list them.
const char* const kAliases[] = {"N_VENDAS",  "N_CADASTRO", "N_CTACOR",  "N_CTAREC", "N_CTAPAG",
                                "N_ESTOQUE", "N_ICMS_IPI", "N_CHEQREC", "N_COMPRAS"};

// Each alias must start a line, though not the first line of the output, and be followed by a tab.
// The search resumes one past the previous match, so aliases out of order are not found. On
// failure, ASSERT_NE returns from this helper only; the caller's test is marked failed but keeps
// running.
void EsperaAliasesEmOrdem(const std::string& saida) {
    std::size_t pos = 0;
    for (const char* alias : kAliases) {
        const std::size_t achou = saida.find(std::string("\n") + alias + "\t", pos);
        ASSERT_NE(achou, std::string::npos) << alias << " fora de ordem em:\n" << saida;
        pos = achou + 1;
    }
}

TEST_F(SessaoCli, ListaOsNoveAliasesNaOrdemComOArquivoDeCadaUm) {
    const Resultado r = Executa("--suite " + (pasta_ / "suite").string() + " --base sqlite sessao");
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EsperaAliasesEmOrdem(r.saida);
    // The listing must name the SQLite file of N_CTAREC under the suite's Sistemas/CTAREC folder,
    // and the file must really be created there.
    EXPECT_NE(r.saida.find((pasta_ / "suite/Sistemas/CTAREC/lumo.sqlite").string()),
              std::string::npos);
    EXPECT_TRUE(fs::exists(pasta_ / "suite/Sistemas/CTAREC/lumo.sqlite"));
}

TEST_F(SessaoCli, PastaDaSuiteInexistenteTerminaComMensagemENadaEscrito) {
    const fs::path ausente = pasta_ / "nao-existe";
    const Resultado r = Executa("--suite " + ausente.string() + " sessao");
    EXPECT_NE(r.codigo, 0);
    EXPECT_NE(r.erros.find("Não foi encontrado o diretório"), std::string::npos) << r.erros;
    // The CLI must not create the missing suite folder on its way to failing.
    EXPECT_FALSE(fs::exists(ausente));
}

TEST_F(SessaoCli, PostgreSQLUsaUmEsquemaPorAlias) {
    if (!std::getenv("LUMO_TEST_POSTGRES"))
        GTEST_SKIP() << "*** PostgreSQL não configurado (LUMO_TEST_POSTGRES): teste NÃO executado";
    const Resultado r =
        Executa("--suite " + (pasta_ / "suite").string() + " --base postgresql sessao");
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EsperaAliasesEmOrdem(r.saida);
    // On PostgreSQL, each alias is reported as a schema named after it.
    EXPECT_NE(r.saida.find("esquema \"N_CTAREC\""), std::string::npos) << r.saida;
}

TEST_F(SessaoCli, PostgreSQLInacessivelDaAMensagemDeConexao) {
    // env sets the PostgreSQL host and port for this one child only, aiming the connection at port
    // 1 on the local machine.
    const std::string comando = "env PGHOST=127.0.0.1 PGPORT=1 " + std::string(LUMO_BINARY_DIR) +
                                "/cli/lumoboletos-cli --suite " + (pasta_ / "suite").string() +
                                " --base postgresql sessao >/dev/null 2>" +
                                (pasta_ / "err.txt").string();
    const int estado = std::system(comando.c_str());
    // A crash or signal fails the test here instead of being read as a non-zero exit.
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_NE(WEXITSTATUS(estado), 0);
    EXPECT_NE(Le(pasta_ / "err.txt").find("Não foi possível conectar ao Banco de Dados"),
              std::string::npos);
}

}  // namespace
