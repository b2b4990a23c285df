// lumoboletos-cli against careless and hostile input: each row is one run -- its arguments
// (and the input file it writes first, if any), the exit code, a piece of the message on
// standard error, and the files that must not exist afterwards. Rows run in order in one folder.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "tests/cli/arquivos_cli.h"

namespace fs = std::filesystem;
using lumo::teste::Le;

namespace {

// A valid input of bank 341 (the engine's golden slip), with `titulo` spliced into its title
// and `topo` into the top level.
std::string Entrada(const std::string& titulo = "", const std::string& topo = "",
                    const std::string& nossoNumero = "12345678") {
    // Raw-string pieces are joined around the three arguments. topo lands right after the opening
    // brace and titulo right after ValorDocumento, so a non-empty piece must end with a comma to
    // keep the JSON valid.
    return R"({)" + topo + R"("Banco": "cobItau", "LayoutRemessa": "c400",
      "Cedente": {"Nome": "Lumo Comercio Ltda", "TipoInscricao": "pJuridica",
                  "CNPJCPF": "11222333000181", "Agencia": "57", "Conta": "12345",
                  "ContaDigito": "7"},
      "Titulos": [{"Carteira": "109", "NossoNumero": ")" +
           nossoNumero + R"(", "NumeroDocumento": "NF-1",
                   "Vencimento": "2024-05-10", "ValorDocumento": "1234.56",)" +
           titulo + R"( "Sacado": {"NomeSacado": "Maria da Silva", "CNPJCPF": "12345678909"}}]})";
}

// One row of the table: what to write, how to call the CLI, and what must hold afterwards.
struct Caso {
    const char* nome;
    std::string entrada;     // written to entrada.json before the run when not empty
    std::string argumentos;  // after the program's name, in the shell
    // Exit status expected from the CLI; Executa compares it exactly.
    int codigo;
    std::string trecho;                 // part of standard error
    std::vector<std::string> ausentes;  // relative to the folder
};

// A single test runs every row against one shared folder, so a row can depend on files left by the
// rows before it.
class RobustezCli : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the process id names the folder, as this fixture has one test.
        pasta_ = fs::temp_directory_path() / ("lumo-cli-robustez-" + std::to_string(::getpid()));
        fs::remove_all(pasta_);
        fs::create_directories(pasta_ / "pasta");
        fs::create_directories(pasta_ / "suite");
        // A well-formed input used by the rows that test options and outputs, not parsing.
        std::ofstream(pasta_ / "ok.json") << Entrada();
        // Sparse: 300 MB on paper, nothing on disk.
        std::ofstream(pasta_ / "grande.json") << "{";
        // 300 << 20 is 314,572,800 bytes; the file is a brace followed by zero bytes, extended
        // without being written.
        fs::resize_file(pasta_ / "grande.json", std::uintmax_t{300} << 20);
        // An Itaú return header, then 2 GB of nothing: refused by its size, never read.
        std::ofstream(pasta_ / "grande.ret", std::ios::binary)
            << "02RETORNO" << std::string(67, ' ') << "341" << std::string(321, ' ') << "\r\n";
        // 2 << 30 is 2,147,483,648 bytes. Only the header line written above has content.
        fs::resize_file(pasta_ / "grande.ret", std::uintmax_t{2} << 30);
        // A named pipe as an output target; no reader is ever attached, so a CLI that opened it
        // for writing could block.
        ASSERT_EQ(::mkfifo((pasta_ / "fifo.html").c_str(), 0644), 0);
        // The return sample of Itaú with a NUL in the header's account.
        std::string retorno = Le(fs::path(LUMO_PEERS_DIR) / "kivanio-brcobranca/CNAB400ITAU.RET");
        // Guarantees that index 34 exists and that the sample is longer than one header line.
        ASSERT_GT(retorno.size(), 400u);
        // Overwrites one byte inside the header with NUL; the file is otherwise the unchanged
        // sample.
        retorno[34] = '\0';
        std::ofstream(pasta_ / "nul.ret", std::ios::binary) << retorno;
    }
    void TearDown() override { fs::remove_all(pasta_); }

    void Executa(const Caso& c) {
        // Rows with an empty entrada reuse whatever entrada.json an earlier row left.
        if (!c.entrada.empty()) std::ofstream(pasta_ / "entrada.json") << c.entrada;
        // The command changes into the folder so that relative names in the arguments and in
        // ausentes resolve there. Standard input comes from /dev/null, so the CLI cannot wait on
        // the terminal.
        const std::string comando = "cd " + pasta_.string() + " && " +
                                    std::string(LUMO_BINARY_DIR) + "/cli/lumoboletos-cli " +
                                    c.argumentos + " >out.txt 2>err.txt </dev/null";
        const int estado = std::system(comando.c_str());
        const int codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
        const std::string erros = Le(pasta_ / "err.txt");
        EXPECT_EQ(codigo, c.codigo) << c.nome << ": " << erros;
        // An empty trecho always matches, because find of an empty string returns 0.
        EXPECT_NE(erros.find(c.trecho), std::string::npos) << c.nome << ": " << erros;
        // Rejects any message that contains "std::" on standard error.
        EXPECT_EQ(erros.find("std::"), std::string::npos) << c.nome << ": " << erros;
        // symlink_status makes a dangling symbolic link count as present too.
        for (const std::string& a : c.ausentes)
            EXPECT_FALSE(fs::exists(fs::symlink_status(pasta_ / a))) << c.nome << ": " << a;
    }

    fs::path pasta_;
};

TEST_F(RobustezCli, CadaEntradaRuimTemSeuCodigoEMensagem) {
    const std::time_t agora = std::time(nullptr);
    char ddmm[8];
    // Today's day and month as four digits, in local time.
    std::strftime(ddmm, sizeof ddmm, "%d%m", std::localtime(&agora));
    // The file name the remessa command is expected to choose without --nome. For example, on 10
    // May it is rem/cb100501.rem. The "título recusado" row requires that no such file appears.
    const std::string padrao = std::string("rem/cb") + ddmm + "01.rem";
    // Cedente data, with no titles, that differs from the account in nul.ret's header, so the
    // return is refused on the account check.
    const std::string outraConta = R"({"Banco": "cobItau", "Cedente": {"Agencia": "0057",
        "Conta": "12345", "ContaDigito": "7", "CNPJCPF": "16733872000107"}})";
    // clang-format off
    const Caso casos[] = {
        // Input files
        {"pasta como entrada", "", "boleto pasta", 2, "não é um arquivo comum", {}},
        {"entrada grande demais", "", "boleto grande.json", 2, "maior que o limite de 128 MB", {}},
        {"nome repetido no topo", Entrada("", R"("Banco": "cobBradesco", )"),
         "boleto entrada.json", 2, "Propriedade repetida \"Banco\"", {}},
        {"nome repetido no título", Entrada(R"( "NossoNumero": "00000001",)"),
         "remessa entrada.json --dir rem", 2, "Propriedade repetida \"NossoNumero\" em Titulos[0]",
         {"rem"}},
        {"multa NaN", Entrada(R"( "PercentualMulta": "nan",)"), "boleto entrada.json", 2,
         "Titulos[0].PercentualMulta: número inválido \"nan\"", {}},
        {"multa -inf", Entrada(R"( "PercentualMulta": "-inf",)"), "boleto entrada.json", 2,
         "Titulos[0].PercentualMulta: número inválido", {}},
        {"multa negativa", Entrada(R"( "PercentualMulta": -5,)"), "boleto entrada.json", 2,
         "Titulos[0].PercentualMulta: percentual fora do limite", {}},
        {"multa enorme", Entrada(R"( "PercentualMulta": 1e300,)"),
         "remessa entrada.json --dir rem", 2, "Titulos[0].PercentualMulta: percentual fora do limite",
         {"rem"}},
        {"ano negativo", Entrada(R"( "DataDocumento": "-001-05-10",)"), "boleto entrada.json", 2,
         "Titulos[0].DataDocumento: data inválida", {}},
        {"data que significa sem data", Entrada(R"( "DataDocumento": "1899-12-30",)"),
         "boleto entrada.json", 2, "\"sem data\"", {}},
        {"aninhamento sem fim", "{\"Banco\": 6, \"Titulos\": " + std::string(5000, '['),
         "retorno nul.ret --entrada entrada.json", 2, "aninhado demais", {}},
        // Options
        {"sem comando", "", "", 2, "Falta o comando", {}},
        {"banco desconhecido no retorno", "", "retorno importar entrada.json --banco cobXyz", 2,
         "--banco: banco desconhecido \"cobXyz\"", {}},
        {"opção desconhecida", "", "remessa ok.json --dir rem --nomee x.rem", 2,
         "Argumento não reconhecido", {"rem"}},
        {"opção obrigatória ausente", "", "remessa ok.json", 2,
         "Falta a opção ou o argumento obrigatório --dir", {}},
        {"número inválido", "", "remessa ok.json --dir rem --numero abc", 2,
         "Valor inválido para --numero", {"rem"}},
        {"base desconhecida", "", "--base oracle sessao", 2, "Valor inválido para --base", {}},
        {"saída vazia", "", "pdf ok.json --saida ''", 2, "--saida deve nomear o arquivo", {}},
        {"nome com quebra de linha", "", "remessa ok.json --dir rem --nome \"$(printf 'a\\nb.rem')\"",
         2, "caracteres de controle", {"rem/a\nb.rem", "rem/a"}},
        {"suíte inexistente", "", "--suite nao-ha numero nosso-numero 0001 S", 2, "nao-ha", {}},
        // Files that are there already
        {"saída num FIFO", "", "html ok.json --saida fifo.html", 1, "não é um arquivo comum", {}},
        {"primeira remessa com nome", "", "remessa ok.json --dir rem2 --nome CB01.REM", 0, "", {}},
        {"mesmo nome outra vez", "", "remessa ok.json --dir rem2 --nome CB01.REM", 0, "",
         {"rem2/.CB01.REM.~lumo.lock"}},
        {"título recusado", Entrada("", "", "123456789"), "remessa entrada.json --dir rem", 1,
         "Tamanho Máximo do Nosso Número", {padrao}},
        // What the cause of a failure was
        {"PostgreSQL inacessível", "", "--base postgresql --suite suite numero nosso-numero 0001 S",
         1, "Causa: ", {}},
        {"retorno grande demais", "", "retorno grande.ret --ler-cedente", 1,
         "Arquivo de retorno grande demais: um arquivo CNAB400 tem no máximo 500.000 registros", {}},
        {"NUL num valor do retorno", outraConta, "retorno nul.ret --entrada entrada.json", 1,
         "Conta: 03\\011 do arquivo não correspondem aos dados do Cedente!", {}},
    };
    // clang-format on
    ::setenv("PGHOST", (pasta_ / "sem-servidor").c_str(), 1);
    ::setenv("PGPORT", "1", 1);
    ::setenv("PGCONNECT_TIMEOUT", "2", 1);
    // Rows run in order and share state: "mesmo nome outra vez" reuses rem2 written by the row
    // before it. The PG variables set above point at an empty socket folder in the test directory
    // and a two-second timeout. Every child inherits them, so the PostgreSQL rows fail to connect
    // quickly.
    for (const Caso& c : casos)
        Executa(c);
    // The FIFO row must leave the pipe in place, not replaced by a regular file.
    EXPECT_EQ(fs::status(pasta_ / "fifo.html").type(), fs::file_type::fifo);
    // After both runs named CB01.REM, the file in rem2 must be exactly 3 × 402 bytes.
    EXPECT_EQ(Le(pasta_ / "rem2" / "CB01.REM").size(), 3u * 402u);
}

}  // namespace
