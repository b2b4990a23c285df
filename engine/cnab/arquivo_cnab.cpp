#include "engine/cnab/arquivo_cnab.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/cnab/linhas_retorno.h"
#include "engine/core/arquivos.h"
#include "engine/core/codificacao.h"
#include "engine/core/erro_lb.h"

namespace lumo {

void GravarArquivoRemessa(const std::string& caminho, const std::vector<std::string>& entradas) {
    std::string bytes;
    for (const std::string& e : entradas) {
        AcrescentarWin1252(bytes, e);
        bytes += "\r\n";
    }
    GravarArquivoRemessa(caminho, std::string_view(bytes));
}

void GravarArquivoRemessa(const std::string& caminho, std::string_view bytes) {
    namespace fs = std::filesystem;
    const fs::path destino = CaminhoDeUtf8(caminho);
    fs::path temporario = destino;
    temporario += ".tmp";
    {
        std::ofstream out(temporario, std::ios::binary | std::ios::trunc);
        if (!out) throw EErroLb("Não foi possível criar o arquivo de remessa:\r\n" + caminho);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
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

namespace {

std::vector<std::string> TodasAsLinhas(TLinhasRetorno& fonte) {
    std::vector<std::string> linhas;
    std::string_view l;
    while (fonte.Proxima(l))
        linhas.emplace_back(l);
    return linhas;
}

}  // namespace

std::vector<std::string> CarregarLinhasArquivo(const std::string& caminho) {
    TLinhasRetorno fonte(caminho);
    return TodasAsLinhas(fonte);
}

std::vector<std::string> CarregarLinhas(std::istream& stream) {
    TLinhasRetorno fonte(stream);
    return TodasAsLinhas(fonte);
}

}  // namespace lumo
