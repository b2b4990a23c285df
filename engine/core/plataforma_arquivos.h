#pragma once

// The operating-system calls behind GravacaoArquivo, kept in one unit so the rest of the engine
// stays portable C++. POSIX systems get exclusive creation that never follows a link, fsync and
// process checks; elsewhere standard C++ stands in (exclusive "x" mode, no stale-file cleanup).

#include <cstddef>
#include <string>

namespace lumo::plataforma {

// An open file created by this process.
class ArquivoExclusivo {
public:
    ArquivoExclusivo() = default;
    ~ArquivoExclusivo();
    ArquivoExclusivo(const ArquivoExclusivo&) = delete;
    ArquivoExclusivo& operator=(const ArquivoExclusivo&) = delete;

    // Creates `caminho` for writing, exclusively and never through a link. False when an entry
    // of that name exists; any other refusal leaves an error code in `erro`.
    bool Criar(const std::string& caminho, int& erro);
    // Each returns 0 or an error code.
    int Escrever(const char* dados, std::size_t tamanho);
    int AjustarPermissoes(unsigned permissoes);  // as std::filesystem::perms
    int Sincronizar();
    int Fechar();

private:
    int fd_ = -1;
    void* fp_ = nullptr;  // the standard C++ fallback's FILE*
};

// "<computer>-<process id>": the owner stamped in temporary names.
const std::string& DonoDesteProcesso();
// Whether a temporary stamped with `dono` belongs to a process of this computer that has ended
// (and can be removed). Owners of other computers are never judged.
bool DonoEncerrado(const std::string& dono);
// A short Portuguese reason for an error code of this unit.
std::string DescreverErro(int erro);

}  // namespace lumo::plataforma
