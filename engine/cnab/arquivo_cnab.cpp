/*
 * Writes remittance files and reads return files into memory. GravacaoRemessa wraps a
 * GravacaoArquivo and runs each step through NaRemessa, so any ErroGravacao comes out worded for
 * the remittance. GravarArquivoRemessa converts each entry to Windows-1252 with CR LF and gathers
 * about 1 MB before each Escrever, then calls Concluir once at the end. Both loaders drain a
 * TLinhasRetorno into a vector of strings.
 */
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

namespace {

// Runs `f`, a step of the write of `caminho`, with its refusal naming the remittance file.
template <typename F>
void NaRemessa(const std::string& caminho, F&& f) {
    // Only ErroGravacao is caught: its reason and detail are kept and the path and lead text are
    // replaced, while any other exception passes through unchanged.
    try {
        f();
    } catch (const ErroGravacao& e) {
        throw ErroGravacao(e.motivo(), caminho, e.detalhe(),
                           "Não foi possível gravar o arquivo de remessa:");
    }
}

}  // namespace

GravacaoRemessa::GravacaoRemessa(const std::string& caminho, ModoGravacao modo)
    : caminho_(caminho) {
    // The GravacaoArquivo is created inside the wrapper, so a failure to open the target is worded
    // for the remittance like any later write.
    NaRemessa(caminho_, [&] { arquivo_ = std::make_unique<GravacaoArquivo>(caminho_, modo); });
}

GravacaoRemessa::~GravacaoRemessa() = default;

void GravacaoRemessa::Escrever(std::string_view bytes) {
    NaRemessa(caminho_, [&] { arquivo_->Escrever(bytes); });
}

void GravacaoRemessa::Concluir() {
    NaRemessa(caminho_, [&] { arquivo_->Concluir(); });
}

void GravarArquivoRemessa(const std::string& caminho, const std::vector<std::string>& entradas) {
    GravacaoRemessa arquivo(caminho, ModoGravacao::Substituir);
    std::string bloco;
    // Bytes are flushed once the block reaches 1 MiB; the extra reserve gives room for the entry
    // that crosses that mark.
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
    // The remainder is written even when it is empty, and Concluir follows only after every
    // Escrever has succeeded.
    arquivo.Escrever(bloco);
    arquivo.Concluir();
}

namespace {

std::vector<std::string> TodasAsLinhas(TLinhasRetorno& fonte) {
    std::vector<std::string> linhas;
    std::string_view l;
    // Each view handed out by Proxima is copied into a new string as it arrives.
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
