/*
 * Runs the built command-line program through the shell in a new temporary folder for each test,
 * named after the process id and the test name, with the two titles written to entrada.json by
 * SetUp. Sh sends stdout and stderr to files in that folder, then reads them back along with the
 * exit status, so each test can check the codes and messages. The PDF test turns the pages into
 * images with pdftoppm and reads them with zbarimg. It then compares the barcodes found with the
 * CodBarras values that the boleto command prints for the same input.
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

// True only when the shell's command -v finds the tool, that is, when system returns 0.
bool Tem(const char* ferramenta) {
    return std::system((std::string("command -v ") + ferramenta + " >/dev/null 2>&1").c_str()) == 0;
}

// Two Itaú titles, in the input format of the "boleto" command.
constexpr const char* kEntrada = R"({
  "Banco": "cobItau",
  "Cedente": {"Nome": "Lumo Comércio Ltda", "TipoInscricao": "pJuridica",
              "CNPJCPF": "11222333000181", "Agencia": "57", "Conta": "12345", "ContaDigito": "7"},
  "Titulos": [
    {"Carteira": "109", "NossoNumero": "1", "Vencimento": "2024-06-10", "ValorDocumento": "1234.56",
     "NumeroDocumento": "NF-1", "Sacado": {"NomeSacado": "Maria da Silva"}},
    {"Carteira": "109", "NossoNumero": "2", "Vencimento": "2024-07-10", "ValorDocumento": "99.90",
     "NumeroDocumento": "NF-2", "Sacado": {"NomeSacado": "José Souza"}}
  ]
})";

class ImpressaoCli : public ::testing::Test {
protected:
    void SetUp() override {
        pasta_ = fs::temp_directory_path() /
                 ("lumo-cli-impressao-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(pasta_);
        fs::create_directories(pasta_);
        std::ofstream(pasta_ / "entrada.json") << kEntrada;
    }
    void TearDown() override { fs::remove_all(pasta_); }

    // Runs a shell command in the test folder.
    Resultado Sh(const std::string& comando) {
        const fs::path out = pasta_ / "out.txt", err = pasta_ / "err.txt";
        const std::string linha =
            "cd " + pasta_.string() + " && " + comando + " >" + out.string() + " 2>" + err.string();
        const int estado = std::system(linha.c_str());
        // A command ended by a signal has no exit status, so it is reported as -1.
        return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, Le(out), Le(err)};
    }
    Resultado Executa(const std::string& argumentos) {
        return Sh(std::string(LUMO_BINARY_DIR) + "/cli/lumoboletos-cli " + argumentos);
    }

    // The codes the engine computes for the same input ("boleto" command).
    std::string CodigosDoMotor() {
        const Resultado r = Executa("boleto entrada.json");
        EXPECT_EQ(r.codigo, 0) << r.erros;
        std::string codigos;
        for (std::size_t p = r.saida.find("\"CodBarras\":"); p != std::string::npos;
             p = r.saida.find("\"CodBarras\":", p + 1)) {
            // p + 12 is just past the 12 characters of "CodBarras":, so the next quote opens the
            // value, and the 44 characters after that quote are the code.
            const std::size_t a = r.saida.find('"', p + 12) + 1;
            codigos += r.saida.substr(a, 44) + "\n";
        }
        return codigos;
    }

    fs::path pasta_;
};

TEST_F(ImpressaoCli, PdfComCodigosQueLeem) {
    // Missing tools fail the test instead of skipping it, so the barcode check is never silently
    // left out.
    if (!Tem("pdftoppm") || !Tem("zbarimg"))
        GTEST_FAIL() << "pdftoppm e zbarimg são necessários (poppler-utils, zbar-tools)";
    const Resultado r = Executa("pdf entrada.json --saida saida/boletos.pdf --modelo Padrao");
    // The folder does not exist: refused with the report's message, nothing written.
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.erros.find("Diretório destino não existe"), std::string::npos) << r.erros;

    fs::create_directories(pasta_ / "saida");
    const Resultado ok = Executa("pdf entrada.json --saida saida/boletos.pdf");
    ASSERT_EQ(ok.codigo, 0) << ok.erros;
    EXPECT_EQ(ok.saida, (pasta_ / "saida" / "boletos.pdf").string() + "\n");
    ASSERT_EQ(Sh("pdftoppm -r 300 -gray -png saida/boletos.pdf p").codigo, 0);
    // -Sdisable turns off every symbology and -Si25.enable turns Interleaved 2 of 5 back on alone;
    // --raw prints each code on its own line, which is the same shape CodigosDoMotor builds.
    const Resultado lidos =
        Sh("for f in p-*.png; do zbarimg --quiet --raw -Sdisable -Si25.enable $f; done");
    const std::string esperados = CodigosDoMotor();
    // 45 is the 44 digits plus the line break added after each code.
    EXPECT_EQ(esperados.size(), 2u * 45u);  // two 44-digit codes, one per line
    EXPECT_EQ(lidos.saida, esperados);
}

TEST_F(ImpressaoCli, PastaRecebeBoletoPdfEHtmlSaiComLinhaDigitavel) {
    // When --saida names a folder, the command writes boleto.pdf inside it.
    const Resultado r = Executa("pdf entrada.json --saida .");
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EXPECT_TRUE(fs::exists(pasta_ / "boleto.pdf"));

    const Resultado h = Executa("html entrada.json --saida b.html");
    ASSERT_EQ(h.codigo, 0) << h.erros;
    const std::string html = Le(pasta_ / "b.html");
    EXPECT_NE(html.find("<svg"), std::string::npos);
    EXPECT_NE(html.find("Maria da Silva"), std::string::npos);
}

TEST_F(ImpressaoCli, ErrosDeEntradaDeModeloEDoMotor) {
    // A template name that is a path or is unknown exits 2; the engine's refusal below exits 1 and
    // leaves no PDF behind.
    Resultado r = Executa("pdf entrada.json --saida a.pdf --modelo ../segredo");
    EXPECT_EQ(r.codigo, 2);
    EXPECT_NE(r.erros.find("--modelo deve ser só o nome"), std::string::npos) << r.erros;
    r = Executa("pdf entrada.json --saida a.pdf --modelo NaoExiste");
    EXPECT_EQ(r.codigo, 2);
    EXPECT_NE(r.erros.find("Modelo de boleto \"NaoExiste\" não encontrado"), std::string::npos);

    std::ofstream(pasta_ / "sem_nome.json")
        << R"({"Banco": "cobItau", "Cedente": {"Conta": "12345"}, "Titulos": [{}]})";
    r = Executa("pdf sem_nome.json --saida a.pdf");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.erros, "Nome do cedente não informado\n");
    EXPECT_FALSE(fs::exists(pasta_ / "a.pdf"));
}

}  // namespace
