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

// An exclusive advisory lock on a small file of its own, held until Soltar or the end of the
// process (the system lets go of the lock of a process that dies). On POSIX systems the file is
// opened or created without following a link and locked with flock; elsewhere it is created
// exclusively, so a lock left by a crashed process stays until someone removes its file.
class TravaArquivo {
public:
    TravaArquivo() = default;
    ~TravaArquivo();
    TravaArquivo(const TravaArquivo&) = delete;
    TravaArquivo& operator=(const TravaArquivo&) = delete;

    // Takes the lock of `caminho` without waiting and writes this process's owner into it.
    // False when another holder has it (`erro` 0, Dono() the holder's owner when it could be
    // read) or when the system refused (`erro`: ELOOP for a link or anything but a regular file
    // at that name).
    bool Travar(const std::string& caminho, int& erro);
    // The owner read from the file of a lock another holder has; may be empty.
    const std::string& Dono() const { return dono_; }
    // Removes the file and lets go of the lock; nothing when not held.
    void Soltar();

private:
    std::string caminho_;  // empty when not held
    std::string dono_;
    int fd_ = -1;
};

// "<computer>-<process id>": the owner stamped in temporary names.
const std::string& DonoDesteProcesso();
// Whether a temporary stamped with `dono` belongs to a process of this computer that has ended
// (and can be removed). Owners of other computers are never judged.
bool DonoEncerrado(const std::string& dono);
// A short Portuguese reason for an error code of this unit.
std::string DescreverErro(int erro);

}  // namespace lumo::plataforma
