#pragma once

#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/arquivos.h"

namespace lumo {

// A remittance file written in pieces, whole or not at all (GravacaoArquivo: a temporary beside
// the target, renamed over it by Concluir, removed when Concluir is never reached). Every
// refusal is an ErroGravacao worded for the remittance ("Não foi possível gravar o arquivo de
// remessa:", the path, the reason).
class GravacaoRemessa {
public:
    GravacaoRemessa(const std::string& caminho, ModoGravacao modo);
    ~GravacaoRemessa();
    GravacaoRemessa(const GravacaoRemessa&) = delete;
    GravacaoRemessa& operator=(const GravacaoRemessa&) = delete;

    void Escrever(std::string_view bytes);
    void Concluir();

private:
    std::string caminho_;
    std::unique_ptr<GravacaoArquivo> arquivo_;
};

// Writes the entries in Windows-1252, each followed by CR LF (the last one too), no BOM.
// The file appears whole or not at all: it is written beside the target and then renamed over
// it. Throws EErroLb when the file cannot be written.
void GravarArquivoRemessa(const std::string& caminho, const std::vector<std::string>& entradas);

// All the lines of a return file (BOM-marked UTF-8/UTF-16, else Windows-1252), as UTF-8, for
// callers that want them in memory; LerRetorno reads through TLinhasRetorno instead.
// Throws EErroLb when the file cannot be opened or read.
std::vector<std::string> CarregarLinhasArquivo(const std::string& caminho);
// The same from a stream, read from its start.
std::vector<std::string> CarregarLinhas(std::istream& stream);

}  // namespace lumo
