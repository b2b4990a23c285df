#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// Writes the entries in Windows-1252, each followed by CR LF (the last one too), no BOM.
// The file appears whole or not at all: it is written beside the target and then renamed over
// it. Throws EErroLb when the file cannot be written.
void GravarArquivoRemessa(const std::string& caminho, const std::vector<std::string>& entradas);
// The same for the file's bytes as they go to disk (records already encoded and ended).
void GravarArquivoRemessa(const std::string& caminho, std::string_view bytes);

// All the lines of a return file (BOM-marked UTF-8/UTF-16, else Windows-1252), as UTF-8, for
// callers that want them in memory; LerRetorno reads through TLinhasRetorno instead.
// Throws EErroLb when the file cannot be opened or read.
std::vector<std::string> CarregarLinhasArquivo(const std::string& caminho);
// The same from a stream, read from its start.
std::vector<std::string> CarregarLinhas(std::istream& stream);

}  // namespace lumo
