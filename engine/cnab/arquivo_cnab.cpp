#include "engine/cnab/arquivo_cnab.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "engine/core/arquivos.h"
#include "engine/core/codificacao.h"
#include "engine/core/erro_lb.h"

namespace lumo {

namespace {

std::vector<std::string> Decodificar(std::string bytes) {
    const auto u = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const bool bom =
        (bytes.size() >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF) ||
        (bytes.size() >= 2 && ((u(0) == 0xFF && u(1) == 0xFE) || (u(0) == 0xFE && u(1) == 0xFF)));
    if (bom) return DividirLinhas(DecodificarArquivoTexto(bytes));
    // Windows-1252: split first and convert only the lines that need it, so a large file is
    // not copied whole once more.
    std::vector<std::string> linhas = DividirLinhas(bytes);
    for (std::string& l : linhas) {
        for (unsigned char c : l) {
            if (c >= 0x80) {
                l = Win1252ParaUtf8(l);
                break;
            }
        }
    }
    return linhas;
}

}  // namespace

void GravarArquivoRemessa(const std::string& caminho, const std::vector<std::string>& entradas) {
    namespace fs = std::filesystem;
    const fs::path destino = CaminhoDeUtf8(caminho);
    fs::path temporario = destino;
    temporario += ".tmp";
    {
        std::ofstream out(temporario, std::ios::binary | std::ios::trunc);
        if (!out) throw EErroLb("Não foi possível criar o arquivo de remessa:\r\n" + caminho);
        std::string bloco;
        constexpr std::size_t kBloco = 1 << 20;
        bloco.reserve(kBloco + 4096);
        for (const std::string& e : entradas) {
            AcrescentarWin1252(bloco, e);
            bloco += "\r\n";
            if (bloco.size() >= kBloco) {
                out.write(bloco.data(), static_cast<std::streamsize>(bloco.size()));
                bloco.clear();
            }
        }
        out.write(bloco.data(), static_cast<std::streamsize>(bloco.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(temporario, ec);
            throw EErroLb("Não foi possível gravar o arquivo de remessa:\r\n" + caminho);
        }
    }
    std::error_code ec;
    fs::rename(temporario, destino, ec);
    if (ec) {
        std::error_code ec2;
        fs::remove(temporario, ec2);
        throw EErroLb("Não foi possível gravar o arquivo de remessa:\r\n" + caminho);
    }
}

std::vector<std::string> CarregarLinhasArquivo(const std::string& caminho) {
    const auto p = CaminhoDeUtf8(caminho);
    std::error_code ec;
    // A folder opens as a stream on some systems and then reports a nonsense size.
    if (!std::filesystem::is_regular_file(p, ec))
        throw EErroLb("Não foi possível abrir o arquivo:\r\n" + caminho);
    std::ifstream in(p, std::ios::binary);
    if (!in) throw EErroLb("Não foi possível abrir o arquivo:\r\n" + caminho);
    std::string bytes;
    in.seekg(0, std::ios::end);
    const auto tamanho = in.tellg();
    if (tamanho < 0) throw EErroLb("Não foi possível ler o arquivo:\r\n" + caminho);
    if (tamanho > 0) {
        bytes.resize(static_cast<std::size_t>(tamanho));
        in.seekg(0);
        in.read(bytes.data(), tamanho);
    }
    if (in.bad() || (tamanho > 0 && in.gcount() != tamanho))
        throw EErroLb("Não foi possível ler o arquivo:\r\n" + caminho);
    return Decodificar(std::move(bytes));
}

std::vector<std::string> CarregarLinhas(std::istream& stream) {
    stream.clear();
    stream.seekg(0);
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return Decodificar(std::move(bytes));
}

}  // namespace lumo
