#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/erro_lb.h"

namespace lumo {

namespace plataforma {
class ArquivoExclusivo;
class TravaArquivo;
}  // namespace plataforma

// Paths travel through the engine as UTF-8 text; these turn them into filesystem paths and back,
// so that accented folder names work on every platform.
std::filesystem::path CaminhoDeUtf8(std::string_view caminho);
std::string CaminhoParaUtf8(const std::filesystem::path& caminho);

// True when an entry (file or folder) of that name exists; "." and ".." entries do not count.
bool ArquivoExiste(std::string_view caminho);
bool DiretorioExiste(std::string_view caminho);
// `dir` joined to `nome` with the platform's separator (no doubled separator).
std::string JuntarCaminho(std::string_view dir, std::string_view nome);

// Why a file was not written; what() is the Portuguese message, naming the file.
class ErroGravacao : public EErroLb {
public:
    enum class Motivo {
        Existe,      // the name had to be new and an entry of that name is there
        NaoRegular,  // the target is a folder, device, FIFO, socket or a link to one of them
        Sistema,     // the system refused (permission, disk full, missing folder...)
        EmUso,       // another writer holds the target (ModoGravacao::SubstituirSozinho)
    };
    // what() is titulo + "\r\n" + caminho + "\r\n" + detalhe.
    ErroGravacao(Motivo motivo, const std::string& caminho, std::string detalhe,
                 const std::string& titulo = "Não foi possível gravar o arquivo:");
    Motivo motivo() const { return motivo_; }
    // The reason alone ("já existe um arquivo com esse nome"), for callers that word their own.
    const std::string& detalhe() const { return detalhe_; }

private:
    Motivo motivo_;
    std::string detalhe_;
};

enum class ModoGravacao {
    // An existing regular file of that name is replaced (its permissions are kept). A link to a
    // regular file is written through: the file it points at is replaced, the link stays.
    Substituir,
    // The name must be new: it is claimed at once (created empty, exclusively) and any entry of
    // that name already there refuses the write with ErroGravacao::Motivo::Existe.
    NomeNovo,
    // As Substituir, with one writer of a target at a time: a lock beside it
    // (".<name>.~lumo.lock", removed at the end) is taken before anything is written, and a
    // second writer of the same target - this process or another - is refused with
    // ErroGravacao::Motivo::EmUso meanwhile. The lock of a process that died is free again.
    SubstituirSozinho,
};

// Writes one file whole or not at all. The bytes go to a temporary file created exclusively
// (never through a link) in the target's folder, named ".<name>.~lumo-<host>-<pid>-<n>.tmp";
// Concluir flushes it to disk and gives it the target's name in one rename, so a reader sees the
// old file or the new one, never a mix. A target that exists and is not a regular file is
// refused before anything is written. Temporaries left by dead processes of this computer in
// that folder are removed on the way. Without Concluir (an error, an exception) the destructor
// removes the temporary, and a name claimed by NomeNovo is given back.
class GravacaoArquivo {
public:
    // Throws ErroGravacao.
    explicit GravacaoArquivo(std::string caminho, ModoGravacao modo = ModoGravacao::Substituir);
    ~GravacaoArquivo();
    GravacaoArquivo(const GravacaoArquivo&) = delete;
    GravacaoArquivo& operator=(const GravacaoArquivo&) = delete;

    // Throws ErroGravacao (disk full, I/O error).
    void Escrever(std::string_view bytes);
    // Throws ErroGravacao; the target is then unchanged.
    void Concluir();
    const std::string& Caminho() const { return caminho_; }

private:
    void Descartar() noexcept;

    std::string caminho_;     // as given
    std::string destino_;     // what the rename replaces (a link's target when writing through)
    std::string temporario_;  // empty once renamed or removed
    std::unique_ptr<plataforma::ArquivoExclusivo> arquivo_;
    std::unique_ptr<plataforma::TravaArquivo> trava_;  // SubstituirSozinho
    bool reservou_ = false;
};

// The whole content at once, under the same rules. Throws ErroGravacao.
void GravarArquivo(const std::string& caminho, std::string_view conteudo,
                   ModoGravacao modo = ModoGravacao::Substituir);

// Claims a new name for a file that is written later: creates `caminho` empty and exclusively
// (never through a link). False when an entry of that name exists; throws ErroGravacao when the
// system refuses otherwise. The claim is filled by the next GravacaoArquivo of that path in this
// process. A claim never filled is removed by LiberarNomeArquivo, by LiberarNomesPendentes, or
// when the process ends normally; a process killed in between leaves the empty file.
bool ReservarNomeArquivo(const std::string& caminho);
// Removes the empty file of an unfilled claim of this process; anything else is left alone.
void LiberarNomeArquivo(const std::string& caminho);
// Gives back every unfilled claim of this process in `pasta`.
void LiberarNomesPendentes(std::string_view pasta);
// Moves the finished file `arquivo` onto `caminho` when `caminho` is an unfilled claim of this
// process that is still the empty file it created; the claim is then filled. False, with nothing
// moved, otherwise (not our claim, replaced meanwhile, or the system refused the move).
bool OcuparNomeReservado(const std::string& arquivo, const std::string& caminho);

}  // namespace lumo
