#include "engine/core/arquivos.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/plataforma_arquivos.h"

namespace lumo {
namespace {

namespace fs = std::filesystem;

std::string Ler(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Arquivos : public ::testing::Test {
protected:
    Arquivos() {
        dir = fs::temp_directory_path() /
              ("lumo_arquivos_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Arquivos() override { fs::remove_all(dir); }

    std::string Caminho(const char* nome) const { return (dir / nome).string(); }
    std::size_t Entradas() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }

    fs::path dir;
};

ErroGravacao::Motivo MotivoDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const ErroGravacao& e) {
        return e.motivo();
    }
    ADD_FAILURE() << "nenhum erro";
    return ErroGravacao::Motivo::Sistema;
}

TEST_F(Arquivos, NomeNovoRecusaQualquerEntradaExistenteSemTocarNela) {
    std::ofstream(dir / "a.txt") << "primeiro";
    fs::create_symlink(dir / "nao-existe", dir / "quebrado.txt");
    for (const char* nome : {"a.txt", "quebrado.txt"})
        EXPECT_EQ(
            MotivoDe([&] { GravarArquivo(Caminho(nome), "segundo", ModoGravacao::NomeNovo); }),
            ErroGravacao::Motivo::Existe)
            << nome;
    EXPECT_EQ(Ler(dir / "a.txt"), "primeiro");
    EXPECT_FALSE(fs::exists(dir / "nao-existe"));
    GravarArquivo(Caminho("b.txt"), "novo", ModoGravacao::NomeNovo);
    EXPECT_EQ(Ler(dir / "b.txt"), "novo");
    EXPECT_EQ(Entradas(), 3u);
}

// Abandoned before Concluir: no temporary, and the claimed name is free again.
TEST_F(Arquivos, GravacaoNaoConcluidaNaoDeixaNada) {
    {
        GravacaoArquivo g(Caminho("c.txt"), ModoGravacao::NomeNovo);
        g.Escrever("metade");
        EXPECT_TRUE(fs::exists(dir / "c.txt"));  // claimed at once
    }
    EXPECT_EQ(Entradas(), 0u);
    {
        std::ofstream(dir / "d.txt") << "antigo";
        GravacaoArquivo g(Caminho("d.txt"));
        g.Escrever("novo");
    }
    EXPECT_EQ(Ler(dir / "d.txt"), "antigo");
    EXPECT_EQ(Entradas(), 1u);
}

// A link to a regular file is written through: the file it points at changes, the link stays.
TEST_F(Arquivos, LinkParaArquivoComumEGravadoAtraves) {
    fs::create_directory(dir / "real");
    std::ofstream(dir / "real" / "Balcao.ini") << "[A]";
    fs::create_symlink(dir / "real" / "Balcao.ini", dir / "Balcao.ini");
    GravarArquivo(Caminho("Balcao.ini"), "[B]");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "Balcao.ini")));
    EXPECT_EQ(Ler(dir / "real" / "Balcao.ini"), "[B]");
}

TEST_F(Arquivos, ReservaLiberadaSoSeAindaVazia) {
    EXPECT_TRUE(ReservarNomeArquivo(Caminho("r1.rem")));
    EXPECT_FALSE(ReservarNomeArquivo(Caminho("r1.rem")));
    EXPECT_TRUE(ReservarNomeArquivo(Caminho("r2.rem")));
    std::ofstream(dir / "r2.rem") << "preenchido por outro";
    LiberarNomesPendentes(dir.string() + "/");
    EXPECT_FALSE(fs::exists(dir / "r1.rem"));
    EXPECT_EQ(Ler(dir / "r2.rem"), "preenchido por outro");

    // A claim filled by a write is no longer pending.
    ASSERT_TRUE(ReservarNomeArquivo(Caminho("r3.rem")));
    GravarArquivo(Caminho("r3.rem"), "");
    LiberarNomeArquivo(Caminho("r3.rem"));
    EXPECT_TRUE(fs::exists(dir / "r3.rem"));

    EXPECT_EQ(MotivoDe([&] { ReservarNomeArquivo((dir / "nao" / "x.rem").string()); }),
              ErroGravacao::Motivo::Sistema);
}

// A file written elsewhere takes the place of this process's own empty claim, and only of that.
TEST_F(Arquivos, ArquivoProntoOcupaSoAReservaPropriaAindaVazia) {
    const auto pronto = [&](const char* nome) {
        std::ofstream(dir / nome) << "conteudo";
        return Caminho(nome);
    };
    ASSERT_TRUE(ReservarNomeArquivo(Caminho("a.rem")));
    EXPECT_TRUE(OcuparNomeReservado(pronto("a.tmp"), Caminho("a.rem")));
    EXPECT_EQ(Ler(dir / "a.rem"), "conteudo");
    EXPECT_FALSE(fs::exists(dir / "a.tmp"));
    LiberarNomesPendentes(dir.string());  // filled: no longer given back
    EXPECT_EQ(Ler(dir / "a.rem"), "conteudo");

    std::ofstream(dir / "alheio.rem") << "de outra estacao";
    EXPECT_FALSE(OcuparNomeReservado(pronto("b.tmp"), Caminho("alheio.rem")));
    ASSERT_TRUE(ReservarNomeArquivo(Caminho("c.rem")));
    std::ofstream(dir / "c.rem") << "substituido";
    EXPECT_FALSE(OcuparNomeReservado(Caminho("b.tmp"), Caminho("c.rem")));
    EXPECT_EQ(Ler(dir / "alheio.rem"), "de outra estacao");
    EXPECT_EQ(Ler(dir / "c.rem"), "substituido");
    EXPECT_EQ(Ler(dir / "b.tmp"), "conteudo");
}

// One writer of a target at a time: a second, while the first writes, is refused before it
// touches anything, naming who holds it; once the first has finished or given up, the target is
// replaced whole again, and neither the lock nor a temporary is left behind.
TEST_F(Arquivos, SubstituirSozinhoRecusaOutroGravadorEnquantoOPrimeiroGrava) {
    std::ofstream(dir / "r.rem") << "antigo";
    {
        GravacaoArquivo primeiro(Caminho("r.rem"), ModoGravacao::SubstituirSozinho);
        primeiro.Escrever("primeiro");
        try {
            GravacaoArquivo segundo(Caminho("r.rem"), ModoGravacao::SubstituirSozinho);
            ADD_FAILURE() << "segundo gravador aceito";
        } catch (const ErroGravacao& e) {
            EXPECT_EQ(e.motivo(), ErroGravacao::Motivo::EmUso);
            EXPECT_EQ(e.what(), "Não foi possível gravar o arquivo:\r\n" + Caminho("r.rem") +
                                    "\r\noutra execução (" + plataforma::DonoDesteProcesso() +
                                    ") está gravando esse arquivo agora; tente de novo quando "
                                    "ela terminar");
        }
        EXPECT_EQ(Ler(dir / "r.rem"), "antigo");
        primeiro.Concluir();
    }
    EXPECT_EQ(Ler(dir / "r.rem"), "primeiro");
    {
        GravacaoArquivo abandonado(Caminho("r.rem"), ModoGravacao::SubstituirSozinho);
        abandonado.Escrever("metade");
    }
    GravarArquivo(Caminho("r.rem"), "terceiro", ModoGravacao::SubstituirSozinho);
    EXPECT_EQ(Ler(dir / "r.rem"), "terceiro");
    EXPECT_EQ(Entradas(), 1u);
}

// The lock file of a run that was killed holds nothing back; a link planted at the lock's name
// is refused without touching what it points at.
TEST_F(Arquivos, TravaDeExecucaoMortaLiberadaELinkNoLugarDaTravaRecusado) {
    std::ofstream(dir / ".a.rem.~lumo.lock") << "outra_maquina-4242";
    GravarArquivo(Caminho("a.rem"), "novo", ModoGravacao::SubstituirSozinho);
    EXPECT_EQ(Ler(dir / "a.rem"), "novo");
    EXPECT_EQ(Entradas(), 1u);

    std::ofstream(dir / "vitima.txt") << "de outro usuario";
    fs::create_symlink(dir / "vitima.txt", dir / ".b.rem.~lumo.lock");
    EXPECT_EQ(
        MotivoDe([&] { GravarArquivo(Caminho("b.rem"), "novo", ModoGravacao::SubstituirSozinho); }),
        ErroGravacao::Motivo::NaoRegular);
    EXPECT_EQ(Ler(dir / "vitima.txt"), "de outro usuario");
    EXPECT_FALSE(fs::exists(dir / "b.rem"));
}

}  // namespace
}  // namespace lumo
