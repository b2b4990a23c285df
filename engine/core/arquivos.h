#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace lumo {

// Paths travel through the engine as UTF-8 text; these turn them into filesystem paths and back,
// so that accented folder names work on every platform.
std::filesystem::path CaminhoDeUtf8(std::string_view caminho);
std::string CaminhoParaUtf8(const std::filesystem::path& caminho);

// True when an entry (file or folder) of that name exists; "." and ".." entries do not count.
bool ArquivoExiste(std::string_view caminho);
bool DiretorioExiste(std::string_view caminho);
// `dir` joined to `nome` with the platform's separator (no doubled separator).
std::string JuntarCaminho(std::string_view dir, std::string_view nome);

}  // namespace lumo
