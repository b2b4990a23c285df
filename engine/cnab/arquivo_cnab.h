#pragma once

#include <istream>
#include <string>
#include <vector>

namespace lumo {

// Writes the entries in Windows-1252, each followed by CR LF (the last one too), no BOM.
// The file appears whole or not at all: it is written beside the target and then renamed over
// it. Throws EErroLb when the file cannot be written.
void GravarArquivoRemessa(const std::string& caminho, const std::vector<std::string>& entradas);

// The lines of a return file (BOM-marked UTF-8/UTF-16, else Windows-1252), as UTF-8.
// Throws EErroLb when the file cannot be opened or read.
std::vector<std::string> CarregarLinhasArquivo(const std::string& caminho);
// The same from a stream, read from its start.
std::vector<std::string> CarregarLinhas(std::istream& stream);

}  // namespace lumo
