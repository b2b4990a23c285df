#include "engine/core/arquivos.h"

#include <system_error>

namespace lumo {

std::filesystem::path CaminhoDeUtf8(std::string_view caminho) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(caminho.data()), caminho.size()));
}

std::string CaminhoParaUtf8(const std::filesystem::path& caminho) {
    const std::u8string u = caminho.u8string();
    return std::string(reinterpret_cast<const char*>(u.data()), u.size());
}

bool ArquivoExiste(std::string_view caminho) {
    if (caminho.empty()) return false;
    const auto p = CaminhoDeUtf8(caminho);
    const std::string nome = CaminhoParaUtf8(p.filename());
    if (nome.find("..") != std::string::npos || nome == ".") return false;
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

bool DiretorioExiste(std::string_view caminho) {
    if (caminho.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_directory(CaminhoDeUtf8(caminho), ec);
}

std::string JuntarCaminho(std::string_view dir, std::string_view nome) {
    return CaminhoParaUtf8(CaminhoDeUtf8(dir) / CaminhoDeUtf8(nome));
}

}  // namespace lumo
