// How GerarRemessa puts its file on disk: never through a link planted in the folder, never
// over a device, FIFO or folder, keeping an existing file's permissions, and never losing a file
// when several runs write into one folder at the same time.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/boleto/boleto.h"
#include "engine/cnab/arquivo_remessa.h"
#include "engine/cnab/remessa_fluxo.h"
#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

namespace fs = std::filesystem;

// One 400-character record per entry; the writers' content does not matter here.
class BancoGravacao : public TLbBancoClass {
public:
    explicit BancoGravacao(TLbBanco& b) : TLbBancoClass(b) {
        Numero = 422;
        Nome = "Banco Gravacao";
        TamanhoConta = 7;
    }
    void GerarRegistroHeader400(TArquivoRemessa& a) override { a.Registro({{1, 394, kBrancos}}); }
    void GerarRegistroTransacao400(TLbTitulo& t, TArquivoRemessa& a) override {
        if (t.NumeroDocumento == "FALHA") throw EErroLb("Título recusado pelo banco");
        a.Registro({{1, 1, kNum, 1}, {2, 393, kBrancos}});
    }
    void GerarRegistroTrailler400(TArquivoRemessa& a) override {
        a.Registro({{1, 1, kNum, 9}, {2, 393, kBrancos}});
    }
};

std::string Ler(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Gravar(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string Mensagem(TLbBoleto& b) {
    try {
        b.GerarRemessa(1);
    } catch (const EErroLb& e) {
        return e.what();
    }
    return "(sem erro)";
}

class GravacaoRemessa : public ::testing::Test {
protected:
    GravacaoRemessa() {
        raiz = fs::temp_directory_path() /
               ("lumo_gravacao_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(raiz);
        dir = raiz / "remessas";
        fs::create_directories(dir);
        Preparar(b);
    }
    ~GravacaoRemessa() override { fs::remove_all(raiz); }

    void Preparar(TLbBoleto& boleto) {
        boleto.Relogio = [] { return DataHora{Date(2025, 3, 10), 8, 30, 0, 0}; };
        boleto.Banco.UsarBancoClass(cobSafraBradesco, [](TLbBanco& banco) {
            return std::unique_ptr<TLbBancoClass>(std::make_unique<BancoGravacao>(banco));
        });
        boleto.Cedente.Nome = "Padaria Ação Ltda";
        boleto.Cedente.SetAgencia("57");
        boleto.Cedente.AgenciaDigito = "1";
        boleto.Cedente.SetConta("12345");
        boleto.Cedente.ContaDigito = "0";
        boleto.DirArqRemessa = dir.string();
        TLbTitulo& t = boleto.CriarTituloNaLista();
        t.NumeroDocumento = "1";
        t.ValorDocumento = Currency::Parse("10.00").value();
        t.SetVencimento(Date(2025, 3, 15));
    }

    // Entries of the folder that are not `dir` itself.
    std::set<std::string> Conteudo(const fs::path& pasta) const {
        std::set<std::string> nomes;
        for (const auto& e : fs::directory_iterator(pasta))
            nomes.insert(e.path().filename().string());
        return nomes;
    }

    fs::path raiz, dir;
    TLbBoleto b;
};

// A link planted at the temporary name the writer once used, and one at the target's own name
// pointing outside: the other user's file stays as it was.
TEST_F(GravacaoRemessa, LinkPlantadoNaPastaNuncaESeguido) {
    const fs::path vitima = raiz / "vitima.txt";
    Gravar(vitima, "de outro usuario");
    fs::create_symlink(vitima, dir / "existente.rem.tmp");
    b.NomeArqRemessa = "existente.rem";
    EXPECT_EQ(fs::path(b.GerarRemessa(1)), dir / "existente.rem");
    EXPECT_EQ(Ler(vitima), "de outro usuario");
    EXPECT_EQ(Ler(dir / "existente.rem").size(), 3u * 402u);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "existente.rem.tmp")));
    EXPECT_EQ(Conteudo(dir), (std::set<std::string>{"existente.rem", "existente.rem.tmp"}));

    // A default name whose first candidate is a planted link takes the next one.
    b.NomeArqRemessa.clear();
    fs::create_symlink(vitima, dir / "cb100301.rem");
    EXPECT_EQ(fs::path(b.GerarRemessa(2)), dir / "cb100302.rem");
    EXPECT_EQ(Ler(vitima), "de outro usuario");
}

TEST_F(GravacaoRemessa, DestinoQueNaoEArquivoComumERecusadoIntacto) {
    ASSERT_EQ(::mkfifo((dir / "fifo.rem").c_str(), 0644), 0);
    fs::create_directory(dir / "pasta.rem");
    fs::create_directory_symlink(dir / "pasta.rem", dir / "link.rem");
    fs::create_symlink(dir / "nada", dir / "quebrado.rem");
    struct Caso {
        const char* nome;
        const char* motivo;
    };
    for (const Caso& c : {Caso{"fifo.rem", "não é um arquivo comum"}, Caso{"pasta.rem", "pasta"},
                          Caso{"link.rem", "link que não leva a um arquivo comum"},
                          Caso{"quebrado.rem", "link que não leva a um arquivo comum"}}) {
        b.NomeArqRemessa = c.nome;
        const std::string m = Mensagem(b);
        EXPECT_NE(m.find("Não foi possível gravar o arquivo de remessa:"), std::string::npos) << m;
        EXPECT_NE(m.find(c.motivo), std::string::npos) << c.nome << ": " << m;
    }
    EXPECT_EQ(fs::status(dir / "fifo.rem").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_empty(dir / "pasta.rem"));
    EXPECT_EQ(Conteudo(dir),
              (std::set<std::string>{"fifo.rem", "pasta.rem", "link.rem", "quebrado.rem"}));
}

TEST_F(GravacaoRemessa, ArquivoSubstituidoGuardaSuasPermissoes) {
    Gravar(dir / "velho.rem", "anterior");
    fs::permissions(dir / "velho.rem",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    b.NomeArqRemessa = "velho.rem";
    b.GerarRemessa(1);
    EXPECT_EQ(Ler(dir / "velho.rem").size(), 3u * 402u);
    EXPECT_EQ(fs::status(dir / "velho.rem").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Eight runs without a name, into one folder, from the same instant: eight files, eight names.
TEST_F(GravacaoRemessa, ExecucoesSimultaneasNuncaPerdemArquivo) {
    constexpr int kProcessos = 8;
    int largada[2], nomes[2];
    ASSERT_EQ(::pipe(largada), 0);
    ASSERT_EQ(::pipe(nomes), 0);
    for (int i = 0; i < kProcessos; ++i) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(largada[1]);
            char c;
            if (::read(largada[0], &c, 1) != 1) ::_exit(2);
            std::string linha;
            try {
                linha = b.GerarRemessa(i + 1);
            } catch (const std::exception& e) {
                linha = std::string("ERRO ") + e.what();
            }
            linha += '\n';
            const bool ok =
                ::write(nomes[1], linha.data(), linha.size()) == static_cast<ssize_t>(linha.size());
            ::_exit(ok ? 0 : 3);
        }
    }
    ::close(largada[0]);
    ::close(nomes[1]);
    const std::string sinais(kProcessos, 'x');
    ASSERT_EQ(::write(largada[1], sinais.data(), sinais.size()), kProcessos);
    ::close(largada[1]);
    for (int i = 0; i < kProcessos; ++i) {
        int estado = 0;
        ::wait(&estado);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    }
    std::string saida;
    char buf[4096];
    for (ssize_t n; (n = ::read(nomes[0], buf, sizeof buf)) > 0;)
        saida.append(buf, static_cast<std::size_t>(n));
    ::close(nomes[0]);

    std::set<std::string> caminhos;
    std::istringstream linhas(saida);
    for (std::string l; std::getline(linhas, l);) {
        EXPECT_EQ(l.find("ERRO"), std::string::npos) << l;
        caminhos.insert(l);
    }
    EXPECT_EQ(caminhos.size(), static_cast<std::size_t>(kProcessos)) << saida;
    EXPECT_EQ(Conteudo(dir).size(), static_cast<std::size_t>(kProcessos));
    for (const std::string& c : caminhos)
        EXPECT_EQ(Ler(c).size(), 3u * 402u) << c;
}

// A run killed while writing leaves its temporary, stamped with this computer and its process;
// the next run into that folder removes it. A temporary of a live process stays.
TEST_F(GravacaoRemessa, TemporarioDeExecucaoMortaRemovidoNaProxima) {
    char maquina[HOST_NAME_MAX + 1] = {};
    ASSERT_EQ(::gethostname(maquina, sizeof maquina - 1), 0);
    std::string host;
    for (const char* c = maquina; *c; ++c)
        host += (*c == '-' || *c == '/') ? '_' : *c;
    const pid_t morto = ::fork();
    if (morto == 0) ::_exit(0);
    ::waitpid(morto, nullptr, 0);
    const std::string abandonado =
        ".cb100301.rem.~lumo-" + host + "-" + std::to_string(morto) + "-1.tmp";
    const std::string vivo =
        ".cb100301.rem.~lumo-" + host + "-" + std::to_string(::getppid()) + "-1.tmp";
    Gravar(dir / abandonado, "metade");
    Gravar(dir / vivo, "em andamento");
    EXPECT_EQ(fs::path(b.GerarRemessa(1)), dir / "cb100301.rem");
    EXPECT_EQ(Conteudo(dir), (std::set<std::string>{"cb100301.rem", vivo}));
}

// A default name taken by a run whose title failed is removed at once and goes to the next run.
TEST_F(GravacaoRemessa, NomePadraoDeExecucaoQueFalhouVoltaParaAProxima) {
    b.CriarTituloNaLista().NumeroDocumento = "FALHA";
    EXPECT_EQ(Mensagem(b), "Título recusado pelo banco");
    // The claim is given back at once: no empty file under a name the bank could be sent.
    EXPECT_TRUE(Conteudo(dir).empty());
    TLbBoleto outro;
    Preparar(outro);
    EXPECT_EQ(fs::path(outro.GerarRemessa(1)), dir / "cb100301.rem");
    EXPECT_EQ(Conteudo(dir), (std::set<std::string>{"cb100301.rem"}));
}

// Streamed, the records reach the disk a block at a time in a temporary beside the target, and
// the finished file is the one GerarRemessa writes (its record numbers run on across blocks). A
// title refused after blocks were written leaves the folder as it was: the earlier file under a
// given name untouched, no claimed default name, no temporary, no lock.
TEST_F(GravacaoRemessa, EmFluxoGravaEmBlocosENadaFicaQuandoUmTituloFalha) {
    constexpr int kTitulos = 6000;  // about 2.4 MB of records
    const auto preencher = [](TLbTitulo& t, int i) {
        t.NumeroDocumento = std::to_string(i);
        t.ValorDocumento = Currency::Parse("10.00").value();
        t.SetVencimento(Date(2025, 3, 15));
    };
    b.ListadeBoletos.Clear();
    for (int i = 0; i < kTitulos; ++i)
        preencher(b.CriarTituloNaLista(), i);
    b.NomeArqRemessa = "lista.rem";
    const std::string lista = Ler(b.GerarRemessa(1));
    ASSERT_EQ(lista.size(), (kTitulos + 2u) * 402u);
    Gravar(dir / "fluxo.rem", "anterior");

    for (const char* nome : {"fluxo.rem", ""}) {
        for (const bool falha : {true, false}) {
            SCOPED_TRACE(std::string(nome) + (falha ? " falha" : " conclui"));
            const std::set<std::string> antes = Conteudo(dir);
            const std::string fluxoAntes = Ler(dir / "fluxo.rem");
            b.ListadeBoletos.Clear();
            b.NomeArqRemessa = nome;
            std::string caminho;
            {
                TRemessaEmFluxo fluxo(b, 1);
                for (int i = 0; i < kTitulos; ++i) {
                    preencher(fluxo.NovoTitulo(), i);
                    fluxo.EscreverTitulo();
                }
                std::uintmax_t emDisco = 0;
                for (const auto& e : fs::directory_iterator(dir))
                    if (e.path().filename().string().find(".~lumo-") != std::string::npos)
                        emDisco = e.file_size();
                EXPECT_GE(emDisco, std::uintmax_t{2} << 20);
                EXPECT_EQ(emDisco % 402, 0u);
                if (falha) {
                    fluxo.NovoTitulo().NumeroDocumento = "FALHA";
                    EXPECT_THROW(fluxo.EscreverTitulo(), EErroLb);
                } else {
                    caminho = fluxo.Concluir();
                }
            }
            if (falha) {
                EXPECT_EQ(Conteudo(dir), antes);
                EXPECT_TRUE(Ler(dir / "fluxo.rem") == fluxoAntes);
            } else {
                EXPECT_TRUE(Ler(caminho) == lista) << caminho;
                EXPECT_EQ(Conteudo(dir).size(), antes.size() + (*nome ? 0 : 1));
            }
        }
    }
}

}  // namespace
}  // namespace lumo
