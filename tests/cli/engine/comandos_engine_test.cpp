// The engine commands of lumoboletos-cli, run as a process: boleto, remessa and retorno on
// bank 341, and their error paths with the exit codes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>
#include "tests/cli/arquivos_cli.h"

namespace fs = std::filesystem;
using lumo::teste::Le;
using nlohmann::json;

namespace {

struct Resultado {
    int codigo;
    std::string saida;
    std::string erros;
};

std::vector<std::string> Linhas(const fs::path& arquivo) {
    std::vector<std::string> linhas;
    std::istringstream in(Le(arquivo));
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        linhas.push_back(l);
    }
    return linhas;
}

// The beneficiary of brcobranca's Itaú return sample (tests/fixtures/peers), so one input
// serves the remittance and the return of the same account.
json Cedente() {
    return {{"Nome", "Pluto Alto Elentas Ltda ME"},
            {"TipoInscricao", "pJuridica"},
            {"CNPJCPF", "16733872000107"},
            {"Agencia", "0730"},
            {"Conta", "03511"},
            {"ContaDigito", "0"}};
}

// A bank 341 input of `n` titles (NossoNumero 1 to n): one detail record each.
std::string EntradaItau(int n) {
    std::string s = R"({"Banco": "cobItau", "LayoutRemessa": "c400", "Cedente": )" +
                    Cedente().dump() + R"(, "Titulos": [)";
    for (int i = 1; i <= n; ++i) {
        const json t = {{"Carteira", "109"},
                        {"NossoNumero", std::to_string(i)},
                        {"Vencimento", "2025-03-10"},
                        {"ValorDocumento", "10.00"},
                        {"NumeroDocumento", "NF" + std::to_string(i)},
                        {"Sacado", {{"NomeSacado", "Cliente"}, {"CNPJCPF", "12345678909"}}}};
        s += (i > 1 ? "," : "") + t.dump();
    }
    return s + "]}";
}

std::set<std::string> Nomes(const fs::path& pasta) {
    std::set<std::string> nomes;
    for (const auto& e : fs::directory_iterator(pasta))
        nomes.insert(e.path().filename().string());
    return nomes;
}

class ComandosEngine : public ::testing::Test {
protected:
    void SetUp() override {
        pasta_ = fs::temp_directory_path() /
                 ("lumo-cli-engine-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(pasta_);
        fs::create_directories(pasta_);
    }
    void TearDown() override { fs::remove_all(pasta_); }

    fs::path Escreve(const std::string& nome, const std::string& conteudo) {
        const fs::path p = pasta_ / nome;
        std::ofstream(p, std::ios::binary) << conteudo;
        return p;
    }

    Resultado Executa(const std::string& argumentos) {
        const fs::path out = pasta_ / "out.txt", err = pasta_ / "err.txt";
        const std::string comando = std::string(LUMO_BINARY_DIR) + "/cli/lumoboletos-cli " +
                                    argumentos + " >" + out.string() + " 2>" + err.string();
        const int estado = std::system(comando.c_str());
        return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, Le(out), Le(err)};
    }

    fs::path pasta_;
};

// The golden slips of tests/engine/itau (branch 0057, account 12345-7, due 10/05/2024).
// The input deliberately lists Titulos before Banco and NossoNumero before Carteira: the
// command must set them in the order the engine needs, whatever the file's order.
TEST_F(ComandosEngine, BoletoItauDaOsNumerosDeOuroDoMotor) {
    const fs::path entrada = Escreve("entrada.json", R"({
      "Titulos": [
        {"NossoNumero": "12345678", "Carteira": "109", "Vencimento": "2024-05-10",
         "ValorDocumento": "1234.56", "NumeroDocumento": "NF-1",
         "Sacado": {"NomeSacado": "Maria da Conceição", "CNPJCPF": "123.456.789-09"}},
        {"NossoNumero": "00001001", "Carteira": "112", "Vencimento": "2024-05-10",
         "ValorDocumento": 80.07, "LocalPagamento": "Em qualquer banco"}
      ],
      "Banco": "cobItau",
      "Cedente": {"Nome": "Lumo Comercio Ltda", "CNPJCPF": "11222333000181",
                  "TipoInscricao": "pJuridica", "Agencia": "57", "Conta": "12345",
                  "ContaDigito": "7"}
    })");
    const Resultado r = Executa("boleto " + entrada.string());
    ASSERT_EQ(r.codigo, 0) << r.erros;
    const json saida = json::parse(r.saida);
    ASSERT_EQ(saida.size(), 2u);

    const json& a = saida[0];
    EXPECT_EQ(a["CodBarras"], "34195971200001234561091234567800057123457000");
    EXPECT_EQ(a["LinhaDigitavel"], "34191.09123 34567.800056 71234.570001 5 97120000123456");
    EXPECT_EQ(a["NossoNum"], "109/12345678-0");
    EXPECT_EQ(a["CodCedente"], "0057/12345-7");
    EXPECT_EQ(a["NossoNumero"], "12345678");
    EXPECT_EQ(a["Carteira"], "109");
    EXPECT_EQ(a["Vencimento"], "2024-05-10");
    EXPECT_EQ(a["ValorDocumento"], "1234.56");
    EXPECT_EQ(a["TipoDoc"], "CNPJ: ");
    EXPECT_EQ(a["Sacado_NomeSacado"], "Maria da Conceição");
    EXPECT_EQ(a["DataMoraJuros"], nullptr);
    EXPECT_FALSE(a["LocalPagamento"].get<std::string>().empty());

    // An amount written as a JSON number is read from its text, never through a double.
    const json& b = saida[1];
    EXPECT_EQ(b["CodBarras"], "34191971200000080071120000100100057123457000");
    EXPECT_EQ(b["LinhaDigitavel"], "34191.12002 00100.100056 71234.570001 1 97120000008007");
    EXPECT_EQ(b["ValorDocumento"], "80.07");
    EXPECT_EQ(b["LocalPagamento"], "Em qualquer banco");
}

// remessa writes the file of the input's titles; a return of the same account that echoes
// them (the brcobranca sample's records, carrying our numbers and values) reads back through
// retorno --entrada with the same input.
TEST_F(ComandosEngine, RemessaERetornoDoMesmoCedente) {
    json titulos = json::array();
    const std::vector<std::pair<std::string, std::string>> dados = {
        {"101", "150.00"}, {"102", "2500.35"}, {"103", "0.99"}};
    for (const auto& [nosso, valor] : dados)
        titulos.push_back(
            {{"Carteira", "109"},
             {"NossoNumero", nosso},
             {"Vencimento", "2025-03-10"},
             {"ValorDocumento", valor},
             {"NumeroDocumento", "NF" + nosso},
             {"Sacado", {{"NomeSacado", "Cliente " + nosso}, {"CNPJCPF", "12345678909"}}}});
    const json entrada = {{"Banco", "cobItau"},
                          {"LayoutRemessa", "c400"},
                          {"Cedente", Cedente()},
                          {"Titulos", titulos}};
    const fs::path arqEntrada = Escreve("entrada.json", entrada.dump());

    const fs::path dir = pasta_ / "remessa" / "341";
    const Resultado rem = Executa("remessa " + arqEntrada.string() + " --dir " + dir.string() +
                                  " --numero 7 --nome CB0001.REM");
    ASSERT_EQ(rem.codigo, 0) << rem.erros;
    EXPECT_EQ(rem.saida, (dir / "CB0001.REM").string() + "\n");
    const std::vector<std::string> remessa = Linhas(dir / "CB0001.REM");
    ASSERT_EQ(remessa.size(), 5u);
    EXPECT_EQ(remessa[0].substr(0, 9), "01REMESSA");
    EXPECT_EQ(remessa[0].substr(76, 3), "341");

    // The bank's answer: the sample's header, detail and trailer around our titles.
    const std::vector<std::string> peer =
        Linhas(fs::path(LUMO_PEERS_DIR) / "kivanio-brcobranca/CNAB400ITAU.RET");
    std::string retorno = peer.front() + "\r\n";
    for (std::size_t i = 1; i + 1 < remessa.size(); ++i) {
        std::string d = peer[1];
        d.replace(62, 8, remessa[i].substr(62, 8));      // nosso número
        d.replace(152, 13, remessa[i].substr(126, 13));  // valor do título
        d.replace(394, 6, "00000" + std::to_string(i + 1));
        retorno += d + "\r\n";
    }
    retorno += peer.back() + "\r\n";
    const fs::path arqRetorno = Escreve("retorno.ret", retorno);

    const Resultado ret =
        Executa("retorno " + arqRetorno.string() + " --entrada " + arqEntrada.string());
    ASSERT_EQ(ret.codigo, 0) << ret.erros;
    const json lidos = json::parse(ret.saida);
    ASSERT_EQ(lidos.size(), dados.size());
    for (std::size_t i = 0; i < dados.size(); ++i) {
        EXPECT_EQ(lidos[i]["NossoNumero"], "00000" + dados[i].first);
        EXPECT_EQ(lidos[i]["ValorDocumento"], dados[i].second);
    }
    const json& t = lidos[0];
    EXPECT_EQ(t["OcorrenciaOriginal"]["Tipo"], "toRetornoLiquidado");
    EXPECT_EQ(t["OcorrenciaOriginal"]["CodigoBanco"], "06");
    EXPECT_FALSE(t["OcorrenciaOriginal"]["Descricao"].get<std::string>().empty());
    EXPECT_EQ(t["ValorRecebido"], "37.90");
    EXPECT_EQ(t["DataOcorrencia"], "2013-05-20");
    EXPECT_EQ(t["DataCredito"], "2013-05-21");
    EXPECT_TRUE(t["MotivoRejeicaoComando"].is_array());
}

TEST_F(ComandosEngine, RetornoLeCedenteDoArquivoSemEntrada) {
    const Resultado r = Executa("retorno --ler-cedente " + std::string(LUMO_PEERS_DIR) +
                                "/kivanio-brcobranca/CNAB400ITAU.RET");
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EXPECT_EQ(json::parse(r.saida).size(), 52u);
}

// Long inputs stream: a title refused in the middle stops the run with the titles before it
// printed whole, in order, and the list left open, so the cut-off output cannot pass for a
// complete one. 3,000 slips and return details are far more than the output buffer holds.
TEST_F(ComandosEngine, TituloRecusadoNoMeioDeEntradaLongaDeixaListaAberta) {
    constexpr int kTitulos = 3000, kRecusado = 2000;
    // One title per line: title i is on line i + 2.
    const auto entrada = [&](const std::string& nome, const std::string& recusado) {
        std::string s =
            R"({"Banco": "cobItau", "Cedente": )" + Cedente().dump() + R"(, "Titulos": [)";
        for (int i = 0; i < kTitulos; ++i) {
            const json t = {{"Carteira", "109"},
                            {"NossoNumero", std::to_string(i + 1)},
                            {"Vencimento", "2024-05-10"},
                            {"ValorDocumento", "10.00"}};
            s += (i ? ",\n" : "\n") + (i == kRecusado ? recusado : t.dump());
        }
        return Escreve(nome, s + "\n]}").string();
    };

    const std::vector<std::string> peer =
        Linhas(fs::path(LUMO_PEERS_DIR) / "kivanio-brcobranca/CNAB400ITAU.RET");
    std::string retorno = peer.front() + "\r\n";
    for (int i = 0; i < kTitulos; ++i) {
        std::string d = peer[1];
        d.replace(62, 8,
                  (std::ostringstream() << std::setw(8) << std::setfill('0') << i + 1).str());
        retorno += (i == kRecusado ? d.substr(0, 390) : d) + "\r\n";  // a cut line
    }
    retorno += peer.back() + "\r\n";

    struct Caso {
        std::string argumentos;
        int codigo;
        std::string mensagem;
    };
    const Caso casos[] = {
        {"boleto " + entrada("motor.json", R"({"Carteira": "109", "NossoNumero": "123456789"})"), 1,
         "Titulos[2000].NossoNumero: Tamanho Máximo do Nosso Número é: 8"},
        {"boleto " + entrada("nome.json", R"({"Carteira": "109", "Vencimentoo": "2024-05-10"})"), 2,
         "Propriedade desconhecida \"Vencimentoo\" em Titulos[2000]"},
        {"boleto " + entrada("sintaxe.json", R"({"Carteira": "109" "NossoNumero": "1"})"), 2,
         "JSON inválido (linha 2002, "},
        {"retorno --ler-cedente " + Escreve("retorno.ret", retorno).string(), 1,
         "Linha 2002 do arquivo de retorno tem 390 caracteres"},
    };
    for (const Caso& c : casos) {
        const Resultado r = Executa(c.argumentos);
        EXPECT_EQ(r.codigo, c.codigo) << c.argumentos << ": " << r.erros;
        EXPECT_NE(r.erros.find(c.mensagem), std::string::npos) << r.erros;
        std::istringstream in(r.saida);
        std::string linha;
        ASSERT_TRUE(std::getline(in, linha)) << c.argumentos;
        EXPECT_EQ(linha, "[");
        int impressos = 0;
        for (; std::getline(in, linha); ++impressos) {
            if (linha.back() == ',') linha.pop_back();
            const json t = json::parse(linha);  // each printed title is whole
            const std::string nosso = t["NossoNumero"];
            EXPECT_EQ(std::stoi(nosso), impressos + 1) << "titles out of order";
        }
        EXPECT_GT(impressos, 0) << c.argumentos << ": nothing was streamed";
        EXPECT_LE(impressos, kRecusado) << c.argumentos << ": printed past the refused title";
        EXPECT_NE(r.saida.back(), ']') << c.argumentos;
    }
}

// Banks 756, 041 and 422 through the same commands: each writes its file in the layout asked
// for, and the real Banrisul return reads with the beneficiary taken from the file.
TEST_F(ComandosEngine, RemessaDosBancos756041e422) {
    struct Caso {
        const char* banco;
        const char* layout;
        json cedente;
        const char* carteira;
        std::size_t linhas;
        const char* codigo;
    };
    const json base = {{"Nome", "Lumo Comercio Ltda"},
                       {"TipoInscricao", "pJuridica"},
                       {"CNPJCPF", "11222333000181"}};
    const auto cedente = [&base](json extra) {
        json c = base;
        c.update(extra);
        return c;
    };
    const Caso casos[] = {
        {"cobBancoob", "c240",
         cedente({{"Agencia", "3039"},
                  {"AgenciaDigito", "0"},
                  {"Conta", "48981"},
                  {"ContaDigito", "6"},
                  {"CodigoCedente", "489816"}}),
         "1", 8, "756"},
        {"cobBanrisul", "c400",
         cedente({{"Agencia", "1102"},
                  {"Conta", "9000150"},
                  {"ContaDigito", "4"},
                  {"CodigoCedente", "900015046"}}),
         "1", 3, "041"},
        {"cobBancoSafra", "c240",
         cedente({{"Agencia", "1234"},
                  {"AgenciaDigito", "5"},
                  {"Conta", "1234567"},
                  {"ContaDigito", "8"},
                  {"CodigoCedente", "12345678"}}),
         "01", 7, "422"},
    };
    for (const Caso& c : casos) {
        const json entrada = {
            {"Banco", c.banco},
            {"LayoutRemessa", c.layout},
            {"Cedente", c.cedente},
            {"Titulos",
             {{{"Carteira", c.carteira},
               {"NossoNumero", "83"},
               {"Vencimento", "2025-03-10"},
               {"ValorDocumento", "150.00"},
               {"NumeroDocumento", "NF83"},
               {"Sacado", {{"NomeSacado", "Cliente"}, {"CNPJCPF", "12345678909"}}}}}}};
        const fs::path arq = Escreve(std::string(c.banco) + ".json", entrada.dump());
        const fs::path dir = pasta_ / c.codigo;
        const Resultado r =
            Executa("remessa " + arq.string() + " --dir " + dir.string() + " --nome R.REM");
        ASSERT_EQ(r.codigo, 0) << c.banco << ": " << r.erros;
        const std::vector<std::string> linhas = Linhas(dir / "R.REM");
        ASSERT_EQ(linhas.size(), c.linhas) << c.banco;
        const std::size_t onde = std::string(c.layout) == "c400" ? 76 : 0;
        EXPECT_EQ(linhas[0].substr(onde, 3), c.codigo) << c.banco;
    }

    const Resultado r = Executa("retorno --ler-cedente " + std::string(LUMO_PEERS_DIR) +
                                "/kivanio-brcobranca/CNAB400BANRISUL.RET");
    ASSERT_EQ(r.codigo, 0) << r.erros;
    const json lidos = json::parse(r.saida);
    ASSERT_EQ(lidos.size(), 1u);
    EXPECT_EQ(lidos[0]["ValorDocumento"], "1450.00");
    EXPECT_EQ(lidos[0]["OcorrenciaOriginal"]["Tipo"], "toRetornoLiquidado");
}

// A finished file of the --nome asked for is replaced whole by the next run, which keeps its
// permissions and leaves nothing else in the folder.
TEST_F(ComandosEngine, RemessaComMesmoNomeSubstituiArquivoConcluido) {
    const fs::path dir = pasta_ / "rem";
    const std::string tres = Escreve("tres.json", EntradaItau(3)).string();
    const std::string um = Escreve("um.json", EntradaItau(1)).string();
    const std::string opcoes = " --dir " + dir.string() + " --nome R.REM";
    ASSERT_EQ(Executa("remessa " + tres + opcoes).codigo, 0);
    ASSERT_EQ(Linhas(dir / "R.REM").size(), 5u);
    const auto permissoes = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(dir / "R.REM", permissoes);

    const Resultado r = Executa("remessa " + um + opcoes);
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EXPECT_EQ(r.saida, (dir / "R.REM").string() + "\n");
    EXPECT_EQ(Linhas(dir / "R.REM").size(), 3u);
    EXPECT_EQ(fs::status(dir / "R.REM").permissions(), permissoes);
    EXPECT_EQ(Nomes(dir), std::set<std::string>{"R.REM"});
}

// Two runs writing one --nome at once: while the first writes, the second is refused before it
// writes anything, and the first's file comes out whole. The first run is frozen once it holds
// the lock beside the name, so that the two surely overlap.
TEST_F(ComandosEngine, RemessaComMesmoNomeRecusadaEnquantoOutraExecucaoGrava) {
    constexpr int kTitulos = 30000;
    const fs::path dir = pasta_ / "rem";
    fs::create_directories(dir);
    const std::string longa = Escreve("longa.json", EntradaItau(kTitulos)).string();
    const std::string curta = Escreve("curta.json", EntradaItau(1)).string();
    const std::string cli = std::string(LUMO_BINARY_DIR) + "/cli/lumoboletos-cli";
    const pid_t primeira = ::fork();
    ASSERT_GE(primeira, 0);
    if (primeira == 0) {
        const int nulo = ::open("/dev/null", O_WRONLY);
        ::dup2(nulo, 1);
        ::dup2(nulo, 2);
        ::execl(cli.c_str(), cli.c_str(), "remessa", longa.c_str(), "--dir", dir.c_str(), "--nome",
                "R.REM", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The lock holds its owner once taken.
    const fs::path trava = dir / ".R.REM.~lumo.lock";
    const auto travada = [&] {
        std::error_code ec;
        return fs::file_size(trava, ec) > 0 && !ec;
    };
    for (int i = 0; i < 20000 && !travada(); ++i)
        ::usleep(500);
    ::kill(primeira, SIGSTOP);
    const bool emCurso = travada();
    const Resultado segunda =
        Executa("remessa " + curta + " --dir " + dir.string() + " --nome R.REM");
    const std::set<std::string> durante = Nomes(dir);
    ::kill(primeira, SIGCONT);
    int estado = 0;
    ASSERT_EQ(::waitpid(primeira, &estado, 0), primeira);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);

    if (emCurso) {
        EXPECT_EQ(segunda.codigo, 1) << segunda.erros;
        EXPECT_NE(segunda.erros.find("Não foi possível gravar o arquivo de remessa:\r\n" +
                                     (dir / "R.REM").string() + "\r\noutra execução ("),
                  std::string::npos)
            << segunda.erros;
        EXPECT_NE(segunda.erros.find("está gravando esse arquivo agora"), std::string::npos);
        EXPECT_EQ(durante.count("R.REM"), 0u) << "the refused run wrote the file";
        EXPECT_EQ(Linhas(dir / "R.REM").size(), kTitulos + 2u);
    } else {
        // Only on a machine too loaded to catch the first run at work: it had finished, and the
        // second replaced its file as a later run does.
        EXPECT_EQ(segunda.codigo, 0) << segunda.erros;
        EXPECT_EQ(Linhas(dir / "R.REM").size(), 3u);
    }
    EXPECT_EQ(Nomes(dir), std::set<std::string>{"R.REM"});
}

// Exit code 2: the input itself is at fault; 1: the engine refused. The message always names
// what is wrong, in Portuguese, and nothing goes to standard output.
// Titles of the plain kinds are read straight into their values, the others through the full
// reader's events; both must give the same slip. The second title differs only by an amount
// written as a JSON number, which only the events read.
TEST_F(ComandosEngine, TituloLidoDiretoIgualAoLidoPorEventos) {
    const std::string comum = R"("NossoNumero": "777", "Carteira": "109", "Aceite": 1,
        "Vencimento": "2025-03-10", "DataDocumento": null, "TotalParcelas": 3, "Parcela": 2,
        "NumeroDocumento": "NF\u00e7\"7\"", "Mensagem": ["linha \\ um", 42, ""],
        "Instrucoes": [], "OcorrenciaOriginal": null,
        "Sacado": {"NomeSacado": "Jos\u00e9", "CNPJCPF": "12345678909", "Pessoa": "pFisica",
                   "SacadoAvalista": {"NomeAvalista": "Ana", "CNPJCPF": "52998224725"}})";
    const fs::path entrada = Escreve(
        "entrada.json", R"({"Banco": "cobItau", "Cedente": )" + Cedente().dump() +
                            R"(, "Titulos": [{)" + comum + R"(, "ValorDocumento": "80.07"}, {)" +
                            comum + R"(, "ValorDocumento": 80.07}]})");
    const Resultado r = Executa("boleto " + entrada.string());
    ASSERT_EQ(r.codigo, 0) << r.erros;
    const json saida = json::parse(r.saida);
    ASSERT_EQ(saida.size(), 2u);
    EXPECT_EQ(saida[0], saida[1]);
    EXPECT_EQ(saida[0]["NumeroDocumento"], "NFç\"7\"");
    EXPECT_EQ(saida[0]["Sacado_Avalista"], "Ana");
    EXPECT_EQ(saida[0]["Parcela"], 2);
    EXPECT_NE(saida[0]["Mensagem"].get<std::string>().find("linha \\ um\r\n42\r\n"),
              std::string::npos);
}

TEST_F(ComandosEngine, ErrosTerminamComMensagemECodigo) {
    const std::string cedente = Cedente().dump();
    const std::string peer = std::string(LUMO_PEERS_DIR) + "/kivanio-brcobranca/CNAB400ITAU.RET";
    // "@" in the arguments stands for the input file.
    struct Caso {
        const char* nome;
        std::string entrada;
        std::string argumentos;
        int codigo;
        const char* mensagem;
    } casos[] = {
        {"JSON malformado", "{\"Banco\": \"cobItau\",\n \"Titulos\": [}", "boleto @", 2,
         "JSON inválido (linha 2"},
        {"propriedade desconhecida",
         R"({"Banco": "cobItau", "Cedente": )" + cedente +
             R"(, "Titulos": [{"Sacado": {"Nme": "x"}}]})",
         "boleto @", 2, "Propriedade desconhecida \"Nme\" em Titulos[0].Sacado"},
        {"banco desconhecido", R"({"Banco": "cobXpto"})", "boleto @", 2,
         "Banco: valor inválido \"cobXpto\""},
        {"data inválida",
         R"({"Banco": 6, "Cedente": )" + cedente +
             R"(, "Titulos": [{"Vencimento": "10/05/2024"}]})",
         "boleto @", 2, "Titulos[0].Vencimento: data inválida \"10/05/2024\" (use aaaa-mm-dd)"},
        {"valor por double",
         R"({"Banco": 6, "Cedente": )" + cedente + R"(, "Titulos": [{"ValorDocumento": 1e3}]})",
         "boleto @", 2, "Titulos[0].ValorDocumento: valor decimal inválido \"1e3\""},
        {"sem banco", R"({"Cedente": )" + cedente + "}", "boleto @", 2, "não informa o \"Banco\""},
        {"arquivo ausente", "", "boleto nao-existe.json", 2, "Arquivo de entrada não encontrado"},
        {"erro do motor no título",
         R"({"Banco": "cobItau", "Cedente": )" + cedente +
             R"(, "Titulos": [{"Carteira": "109", "NossoNumero": "123456789"}]})",
         "boleto @", 1, "Titulos[0].NossoNumero: Tamanho Máximo do Nosso Número é: 8"},
        {"CNPJ inválido", R"({"Banco": "cobItau", "Cedente": {"CNPJCPF": "11222333000182"}})",
         "boleto @", 1, "Cedente.CNPJCPF: "},
        {"remessa sem títulos", R"({"Banco": "cobItau", "Cedente": )" + cedente + "}",
         "remessa @ --dir " + (pasta_ / "r").string(), 1, "Lista de Boletos está vazia"},
        {"nome com pasta", R"({"Banco": "cobItau"})", "remessa @ --dir . --nome ../x.rem", 2,
         "sem pasta"},
        {"retorno de outra conta",
         R"({"Banco": "cobItau", "Cedente": {"Agencia": "0057", "Conta": "12345",
             "ContaDigito": "7", "CNPJCPF": "16733872000107"}})",
         "retorno " + peer + " --entrada @", 1, "não correspondem aos dados do Cedente!"},
        {"retorno ausente", "", "retorno nao-existe.ret --ler-cedente", 1,
         "Arquivo não encontrado:"},
    };
    for (const Caso& c : casos) {
        std::string argumentos = c.argumentos;
        if (const auto arroba = argumentos.find('@'); arroba != std::string::npos)
            argumentos.replace(arroba, 1, Escreve("entrada.json", c.entrada).string());
        const Resultado r = Executa(argumentos);
        EXPECT_EQ(r.codigo, c.codigo) << c.nome << ": " << r.erros;
        EXPECT_NE(r.erros.find(c.mensagem), std::string::npos) << c.nome << ": " << r.erros;
        EXPECT_EQ(r.saida, "") << c.nome;
    }
}

}  // namespace
