#pragma once

// What the bank layout tests share: checking fields of a written file by position, and turning
// a written file or a list of lines into what the writers and readers see.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/boleto/boleto.h"

namespace lumo::teste {

// A line of `tamanho` blanks with texts placed at 1-based positions.
struct Trecho {
    int posicao;
    std::string_view texto;
};

inline std::string Linha(int tamanho, std::initializer_list<Trecho> trechos) {
    std::string l(static_cast<std::size_t>(tamanho), ' ');
    for (const Trecho& t : trechos)
        l.replace(static_cast<std::size_t>(t.posicao - 1), t.texto.size(), t.texto);
    return l.substr(0, static_cast<std::size_t>(tamanho));
}

// One expected field: line (1-based), position (1-based), width, text.
struct CampoEsperado {
    int linha;
    int posicao;
    int largura;
    std::string_view esperado;
};

inline void ConferirCampos(const std::vector<std::string>& linhas,
                           std::initializer_list<CampoEsperado> campos) {
    for (const CampoEsperado& c : campos) {
        ASSERT_LE(static_cast<std::size_t>(c.linha), linhas.size()) << "linha " << c.linha;
        const std::string& l = linhas[static_cast<std::size_t>(c.linha - 1)];
        ASSERT_LE(static_cast<std::size_t>(c.posicao + c.largura - 1), l.size())
            << "linha " << c.linha << " posição " << c.posicao;
        EXPECT_EQ(
            l.substr(static_cast<std::size_t>(c.posicao - 1), static_cast<std::size_t>(c.largura)),
            c.esperado)
            << "linha " << c.linha << ", posições " << c.posicao << "-"
            << c.posicao + c.largura - 1;
    }
}

// The lines of a written remittance as the bytes of the file (Windows-1252, one byte per
// position); every record must end in CR LF, which is checked and removed.
inline std::vector<std::string> LinhasDoArquivo(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), {});
    EXPECT_TRUE(bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n");
    std::vector<std::string> linhas;
    std::size_t ini = 0;
    while (ini < bytes.size()) {
        const std::size_t fim = bytes.find("\r\n", ini);
        linhas.push_back(bytes.substr(ini, fim - ini));
        ini = fim + 2;
    }
    return linhas;
}

// `texto` with `valor` written over the 1-based positions from `posicao`.
inline std::string Por(std::string texto, int posicao, std::string_view valor) {
    texto.replace(static_cast<std::size_t>(posicao - 1), valor.size(), valor);
    return texto;
}

// Reads a return file given as its lines joined by "\r\n".
inline void LerLinhas(TLbBoleto& b, const std::vector<std::string>& linhas) {
    std::string texto;
    for (const std::string& l : linhas)
        texto += l + "\r\n";
    std::istringstream in(texto);
    b.LerRetorno(in);
}

// The payer the bank tests write on every title.
inline void PreencheSacadoPadrao(TLbTitulo& t) {
    t.Sacado.Pessoa = pFisica;
    t.Sacado.NomeSacado = "Maria da Silva";
    t.Sacado.CNPJCPF = "123.456.789-09";
    t.Sacado.Logradouro = "Rua das Flores";
    t.Sacado.Numero = "100";
    t.Sacado.Complemento = "ap 3";
    t.Sacado.Bairro = "Centro";
    t.Sacado.CEP = "01310-100";
    t.Sacado.Cidade = "Sao Paulo";
    t.Sacado.UF = "SP";
}

// Base of the bank fixtures: an engine on one layout and a folder of the test's own for the
// remittances it writes.
class MotorBancoTeste : public ::testing::Test {
protected:
    MotorBancoTeste(TLbTipoCobranca tipo, const std::string& prefixoPasta) {
        b.Banco.SetTipoCobranca(tipo);
        dir = std::filesystem::temp_directory_path() /
              (prefixoPasta + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    ~MotorBancoTeste() override { std::filesystem::remove_all(dir); }

    // Writes the remittance under `nome` and returns its lines as the bytes of the file, CR LF
    // checked and removed.
    std::vector<std::string> GerarArquivo(TLbLayoutRemessa layout, const std::string& nome,
                                          int numeroRemessa) {
        b.LayoutRemessa = layout;
        b.DirArqRemessa = dir.string();
        b.NomeArqRemessa = nome;
        return LinhasDoArquivo(b.GerarRemessa(numeroRemessa));
    }

    // Reads a return file given as its lines joined by "\r\n".
    void Ler(const std::vector<std::string>& linhas) { LerLinhas(b, linhas); }

    TLbBoleto b;
    std::filesystem::path dir;
};

}  // namespace lumo::teste
