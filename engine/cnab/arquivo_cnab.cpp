#include "engine/cnab/arquivo_cnab.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/arquivos.h"
#include "engine/core/codificacao.h"
#include "engine/core/erro_lb.h"

namespace lumo {

namespace {

// True when no byte of s is 0x80 or above.
bool Ascii(const char* s, std::size_t n) {
    std::uint64_t ou = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t bloco;
        std::memcpy(&bloco, s + i, 8);
        ou |= bloco;
    }
    for (; i < n; ++i)
        ou |= static_cast<unsigned char>(s[i]);
    return (ou & 0x8080808080808080ULL) == 0;
}

std::vector<std::string> Decodificar(const std::string& bytes) {
    const auto u = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const bool bom =
        (bytes.size() >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF) ||
        (bytes.size() >= 2 && ((u(0) == 0xFF && u(1) == 0xFE) || (u(0) == 0xFE && u(1) == 0xFF)));
    if (bom) return DividirLinhas(DecodificarArquivoTexto(bytes));
    // Windows-1252: the line ends are found with memchr, each kind once over the file (the
    // next CR and the next LF are kept until passed, so a file of only CRs or only LFs is not
    // searched again per line); a plain ASCII line is copied once, straight from the bytes.
    // Splits exactly as DividirLinhas does.
    std::vector<std::string> linhas;
    const char* const t = bytes.data();
    const std::size_t n = bytes.size();
    const auto proxima = [t, n](char c, std::size_t de) {
        const void* p = std::memchr(t + de, c, n - de);
        return p ? static_cast<std::size_t>(static_cast<const char*>(p) - t) : n;
    };
    std::size_t cr = proxima('\r', 0);
    std::size_t lf = proxima('\n', 0);
    std::size_t inicio = 0;
    while (inicio < n) {
        if (cr < inicio) cr = proxima('\r', inicio);
        if (lf < inicio) lf = proxima('\n', inicio);
        const std::size_t fim = cr < lf ? cr : lf;
        const std::string_view linha(t + inicio, fim - inicio);
        // Sized from the first line only when it looks like a record: a short first line would
        // reserve for millions of lines.
        if (linhas.empty() && fim < n && fim - inicio >= 200)
            linhas.reserve(n / (fim - inicio + 2) + 1);
        if (Ascii(linha.data(), linha.size()))
            linhas.emplace_back(linha);
        else
            linhas.push_back(Win1252ParaUtf8(linha));
        if (fim == n) break;
        inicio = fim + ((t[fim] == '\r' && fim + 1 < n && t[fim + 1] == '\n') ? 2 : 1);
    }
    return linhas;
}

}  // namespace

void GravarArquivoRemessa(const std::string& caminho, const std::vector<std::string>& entradas) {
    try {
        GravacaoArquivo arquivo(caminho);
        std::string bloco;
        constexpr std::size_t kBloco = 1 << 20;
        bloco.reserve(kBloco + 4096);
        for (const std::string& e : entradas) {
            AcrescentarWin1252(bloco, e);
            bloco += "\r\n";
            if (bloco.size() >= kBloco) {
                arquivo.Escrever(bloco);
                bloco.clear();
            }
        }
        arquivo.Escrever(bloco);
        arquivo.Concluir();
    } catch (const ErroGravacao& e) {
        throw ErroGravacao(e.motivo(), caminho, e.detalhe(),
                           "Não foi possível gravar o arquivo de remessa:");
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
    return Decodificar(bytes);
}

std::vector<std::string> CarregarLinhas(std::istream& stream) {
    stream.clear();
    stream.seekg(0);
    std::string bytes;
    // A stream that tells its size is read in one block; whatever it holds past that size, or
    // all of a stream that cannot seek, is read character by character.
    if (std::streambuf* sb = stream.rdbuf(); sb != nullptr && stream) {
        using pos = std::streambuf::pos_type;
        const pos ini = sb->pubseekoff(0, std::ios::cur, std::ios::in);
        const pos fim = sb->pubseekoff(0, std::ios::end, std::ios::in);
        if (ini != pos(-1) && fim != pos(-1) && fim >= ini &&
            sb->pubseekpos(ini, std::ios::in) == ini) {
            bytes.resize(static_cast<std::size_t>(fim - ini));
            const std::streamsize lidos =
                sb->sgetn(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            bytes.resize(static_cast<std::size_t>(lidos > 0 ? lidos : 0));
        }
    }
    bytes.append(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return Decodificar(bytes);
}

}  // namespace lumo
