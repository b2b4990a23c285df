/*
 * Reads and writes files under UTF-8 paths, and replaces a file only as a whole. GravacaoArquivo
 * writes into a temporary file in the target's folder, named with this process's owner mark.
 * Concluir syncs, closes and renames that temporary over the target, while Descartar, which the
 * destructor also runs, removes it. A name can be claimed ahead of time by creating it empty;
 * claims live in a process-wide set under absolute, normalized keys, and giving one back removes
 * the file only while it is still empty and regular. NomeNovo mode claims the name first, and
 * SubstituirSozinho takes a lock file so that only one writer replaces the target at a time.
 */
#include "engine/core/arquivos.h"

#include <atomic>
#include <cerrno>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/core/plataforma_arquivos.h"

namespace lumo {

namespace fs = std::filesystem;

// The bytes are taken as UTF-8 exactly as they are, with no conversion from a local code page.
std::filesystem::path CaminhoDeUtf8(std::string_view caminho) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(caminho.data()), caminho.size()));
}

std::string CaminhoParaUtf8(const std::filesystem::path& caminho) {
    const std::u8string u = caminho.u8string();
    return std::string(reinterpret_cast<const char*>(u.data()), u.size());
}

// A file name containing ".." anywhere, or equal to ".", counts as absent, as does any error while
// checking.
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

// By the rules of path joining, an absolute nome replaces dir.
std::string JuntarCaminho(std::string_view dir, std::string_view nome) {
    return CaminhoParaUtf8(CaminhoDeUtf8(dir) / CaminhoDeUtf8(nome));
}

ErroGravacao::ErroGravacao(Motivo motivo, const std::string& caminho, std::string detalhe,
                           const std::string& titulo)
    : EErroLb(titulo + "\r\n" + caminho + "\r\n" + detalhe),
      motivo_(motivo),
      detalhe_(std::move(detalhe)) {}

namespace {

constexpr std::string_view kMarca = ".~lumo-";
constexpr std::string_view kSufixo = ".tmp";

[[noreturn]] void FalhaSistema(const std::string& caminho, int erro) {
    throw ErroGravacao(ErroGravacao::Motivo::Sistema, caminho, plataforma::DescreverErro(erro));
}

// Claims are keyed by the absolute, lexically normalized path, so "a/../b.txt" and "b.txt" meet
// under the same working folder; links are not resolved. If making the path absolute fails, the
// path as given is normalized instead.
std::string Chave(const std::string& caminho) {
    std::error_code ec;
    const fs::path absoluto = fs::absolute(CaminhoDeUtf8(caminho), ec);
    return CaminhoParaUtf8((ec ? CaminhoDeUtf8(caminho) : absoluto).lexically_normal());
}

bool VazioERegular(const fs::path& p) {
    std::error_code ec;
    // symlink_status keeps a link from counting, even one that leads to an empty file; an error
    // from file_size makes the answer false.
    return fs::symlink_status(p, ec).type() == fs::file_type::regular &&
           fs::file_size(p, ec) == 0 && !ec;
}

// The names this process claimed and has not filled yet. At a normal exit the empty files of
// the claims still open are removed.
class Reservas {
public:
    // The set is a function-local static, so this runs at a normal exit and removes the files of
    // claims still pending.
    ~Reservas() {
        for (const std::string& c : chaves_)
            Remover(c);
    }
    void Incluir(const std::string& chave) {
        std::lock_guard<std::mutex> trava(m_);
        chaves_.insert(chave);
    }
    bool Contem(const std::string& chave) {
        std::lock_guard<std::mutex> trava(m_);
        return chaves_.count(chave) > 0;
    }
    // True when the claim was there.
    bool Retirar(const std::string& chave) {
        std::lock_guard<std::mutex> trava(m_);
        return chaves_.erase(chave) > 0;
    }
    void Liberar(const std::string& chave) {
        if (Retirar(chave)) Remover(chave);
    }
    void LiberarNaPasta(const fs::path& pasta) {
        // Keys leave the set under the lock, and their files are removed after the lock is
        // released.
        std::set<std::string> achadas;
        {
            std::lock_guard<std::mutex> trava(m_);
            for (auto it = chaves_.begin(); it != chaves_.end();) {
                if (CaminhoDeUtf8(*it).parent_path() == pasta) {
                    achadas.insert(*it);
                    it = chaves_.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (const std::string& c : achadas)
            Remover(c);
    }

private:
    // Only the empty file the claim created: whatever replaced it stays.
    static void Remover(const std::string& chave) {
        const fs::path p = CaminhoDeUtf8(chave);
        std::error_code ec;
        if (VazioERegular(p)) fs::remove(p, ec);
    }

    std::mutex m_;
    std::set<std::string> chaves_;
};

Reservas& TodasReservas() {
    static Reservas reservas;
    return reservas;
}

// Removes the temporaries that processes of this computer left in `pasta` when they died.
void LimparTemporariosAbandonados(const fs::path& pasta) {
    std::error_code ec;
    for (fs::directory_iterator it(pasta, fs::directory_options::skip_permission_denied, ec), fim;
         !ec && it != fim; it.increment(ec)) {
        const std::string nome = CaminhoParaUtf8(it->path().filename());
        // Only names that end in ".tmp", have text before it and contain the mark are considered:
        // for ".rem.txt.~lumo-h-42-7.tmp" the text between mark and suffix is "h-42-7" and the
        // owner is "h-42". An error on the folder ends the scan quietly.
        if (nome.size() <= kSufixo.size() || !nome.ends_with(kSufixo)) continue;
        const auto marca = nome.rfind(kMarca);
        if (marca == std::string::npos) continue;
        // "<host>-<pid>-<n>" between the mark and the suffix; the owner is "<host>-<pid>".
        std::string dono = nome.substr(marca + kMarca.size(),
                                       nome.size() - kSufixo.size() - marca - kMarca.size());
        const auto n = dono.rfind('-');
        if (n == std::string::npos) continue;
        dono.resize(n);
        // A temporary whose owner is still running is left alone.
        if (!plataforma::DonoEncerrado(dono)) continue;
        std::error_code ignorado;
        fs::remove(it->path(), ignorado);
    }
}

// The target's name cut to keep the names made from it within common limits.
std::string NomeCurto(const fs::path& destino) {
    std::string base = CaminhoParaUtf8(destino.filename());
    if (base.size() > 100) {
        std::size_t corte = 100;
        // Moves the cut back over UTF-8 continuation bytes (10xxxxxx), so the kept part, at most
        // 100 bytes, never ends inside a character.
        while (corte > 0 && (static_cast<unsigned char>(base[corte]) & 0xC0) == 0x80)
            --corte;
        base.resize(corte);
    }
    return base;
}

// ".<name>.~lumo-<owner>-<n>.tmp".
std::string NomeTemporario(const fs::path& destino, unsigned long sequencia) {
    return "." + NomeCurto(destino) + std::string(kMarca) + plataforma::DonoDesteProcesso() + "-" +
           std::to_string(sequencia) + std::string(kSufixo);
}

// Takes the lock of the one writer of `destino`: ".<name>.~lumo.lock" in `pasta`.
void Travar(plataforma::TravaArquivo& trava, const fs::path& pasta, const fs::path& destino,
            const std::string& caminho) {
    const std::string arquivo =
        CaminhoParaUtf8(pasta / CaminhoDeUtf8("." + NomeCurto(destino) + ".~lumo.lock"));
    int erro = 0;
    if (trava.Travar(arquivo, erro)) return;
    // ELOOP is reported as a lock path that is not a regular file; erro 0 with a failed lock means
    // another writer holds it, named when the platform knows who.
    if (erro == ELOOP)
        throw ErroGravacao(ErroGravacao::Motivo::NaoRegular, caminho,
                           "a trava " + arquivo + " não é um arquivo comum");
    if (erro != 0) FalhaSistema(caminho, erro);
    const std::string quem = trava.Dono().empty() ? "" : " (" + trava.Dono() + ")";
    throw ErroGravacao(ErroGravacao::Motivo::EmUso, caminho,
                       "outra execução" + quem +
                           " está gravando esse arquivo agora; tente de novo quando ela terminar");
}

// Atomic, so threads of this process never build the same temporary name.
std::atomic<unsigned long> g_sequencia{0};

}  // namespace

GravacaoArquivo::GravacaoArquivo(std::string caminho, ModoGravacao modo)
    : caminho_(std::move(caminho)), arquivo_(std::make_unique<plataforma::ArquivoExclusivo>()) {
    const fs::path alvo = CaminhoDeUtf8(caminho_);
    // An empty path, or one that ends in a separator, has no file name to write.
    if (caminho_.empty() || !alvo.has_filename())
        throw ErroGravacao(ErroGravacao::Motivo::NaoRegular, caminho_,
                           "o caminho não termina em um nome de arquivo");
    if (modo == ModoGravacao::NomeNovo) {
        // The claim comes first, so a second NomeNovo writer of the same name fails with Existe.
        if (!ReservarNomeArquivo(caminho_))
            throw ErroGravacao(ErroGravacao::Motivo::Existe, caminho_,
                               "já existe um arquivo com esse nome");
        reservou_ = true;
    }
    try {
        std::error_code ec;
        fs::path destino = alvo;
        const fs::file_status proprio = fs::symlink_status(alvo, ec);
        if (fs::is_symlink(proprio)) {
            if (!fs::is_regular_file(fs::status(alvo, ec)))
                throw ErroGravacao(ErroGravacao::Motivo::NaoRegular, caminho_,
                                   "o destino é um link que não leva a um arquivo comum");
            // For a link to a regular file, the link's target is replaced and not the link itself:
            // destino is the resolved path.
            destino = fs::canonical(alvo, ec);
            if (ec) FalhaSistema(caminho_, ec.value());
        } else if (fs::is_directory(proprio)) {
            throw ErroGravacao(ErroGravacao::Motivo::NaoRegular, caminho_, "o destino é uma pasta");
        } else if (fs::exists(proprio) && !fs::is_regular_file(proprio)) {
            throw ErroGravacao(ErroGravacao::Motivo::NaoRegular, caminho_,
                               "o destino não é um arquivo comum (dispositivo, FIFO ou socket)");
        }
        destino_ = CaminhoParaUtf8(destino);
        const fs::file_status atual = fs::status(destino, ec);
        const bool existe = fs::is_regular_file(atual);

        fs::path pasta = destino.parent_path();
        if (pasta.empty()) pasta = ".";
        if (modo == ModoGravacao::SubstituirSozinho) {
            trava_ = std::make_unique<plataforma::TravaArquivo>();
            Travar(*trava_, pasta, destino, caminho_);
        }
        // Stale temporaries are cleaned from the folder where the new one goes.
        LimparTemporariosAbandonados(pasta);
        for (int tentativa = 0;; ++tentativa) {
            // The temporary sits in the destination's own folder, so the final rename stays within
            // one file system.
            const fs::path temp = pasta / CaminhoDeUtf8(NomeTemporario(destino, ++g_sequencia));
            int erro = 0;
            if (arquivo_->Criar(CaminhoParaUtf8(temp), erro)) {
                temporario_ = CaminhoParaUtf8(temp);
                break;
            }
            // Creation failing with erro 0 means the name already exists; after 1001 tries this is
            // reported as EEXIST.
            if (erro != 0) FalhaSistema(caminho_, erro);
            // A leftover of an earlier process that had this id: take the next name.
            if (tentativa >= 1000) FalhaSistema(caminho_, EEXIST);
        }
        // Replacing a regular file keeps its permissions; a claimed name is the empty placeholder
        // this call just created, so its permissions are not copied.
        if (existe && !reservou_) {
            const int erro =
                arquivo_->AjustarPermissoes(static_cast<unsigned>(atual.permissions()));
            if (erro != 0) FalhaSistema(caminho_, erro);
        }
    } catch (...) {
        // Any failure removes the temporary, gives back the claim and releases the lock before
        // rethrowing.
        Descartar();
        throw;
    }
}

GravacaoArquivo::~GravacaoArquivo() {
    Descartar();
}

void GravacaoArquivo::Escrever(std::string_view bytes) {
    if (temporario_.empty())
        throw ErroGravacao(ErroGravacao::Motivo::Sistema, caminho_, "arquivo já concluído");
    if (const int erro = arquivo_->Escrever(bytes.data(), bytes.size()))
        FalhaSistema(caminho_, erro);
}

void GravacaoArquivo::Concluir() {
    if (temporario_.empty())
        throw ErroGravacao(ErroGravacao::Motivo::Sistema, caminho_, "arquivo já concluído");
    // Sync comes before close, and close before rename, so the name never points at data not yet
    // on disk.
    if (const int erro = arquivo_->Sincronizar()) FalhaSistema(caminho_, erro);
    if (const int erro = arquivo_->Fechar()) FalhaSistema(caminho_, erro);
    const fs::path destino = CaminhoDeUtf8(destino_);
    std::error_code ec;
    // Checked again: the folder may have changed while the file was being written.
    const fs::file_status agora = fs::symlink_status(destino, ec);
    if (fs::exists(agora) && !fs::is_regular_file(agora))
        throw ErroGravacao(ErroGravacao::Motivo::NaoRegular, caminho_,
                           "o destino deixou de ser um arquivo comum");
    // rename replaces an existing target in one step; when it fails the temporary stays in place
    // for Descartar to remove.
    fs::rename(CaminhoDeUtf8(temporario_), destino, ec);
    if (ec) FalhaSistema(caminho_, ec.value());
    temporario_.clear();
    // Retirar rather than Liberar: the claim is dropped without removing the file, which now holds
    // the content, and reservou_ is cleared so the destructor's Descartar gives nothing back.
    TodasReservas().Retirar(Chave(caminho_));
    reservou_ = false;
    if (trava_) trava_->Soltar();
}

void GravacaoArquivo::Descartar() noexcept {
    // After Concluir, temporario_ is empty and reservou_ false, so only Fechar and Soltar still
    // act here.
    arquivo_->Fechar();
    if (!temporario_.empty()) {
        std::error_code ec;
        fs::remove(CaminhoDeUtf8(temporario_), ec);
        temporario_.clear();
    }
    if (reservou_) {
        try {
            LiberarNomeArquivo(caminho_);
        } catch (...) {
            // an unfilled claim that could not be given back is removed at exit
        }
        reservou_ = false;
    }
    if (trava_) trava_->Soltar();
}

// The file appears with all of conteudo or, when any step throws, not at all, because the
// destructor cleans up.
void GravarArquivo(const std::string& caminho, std::string_view conteudo, ModoGravacao modo) {
    GravacaoArquivo arquivo(caminho, modo);
    arquivo.Escrever(conteudo);
    arquivo.Concluir();
}

bool ReservarNomeArquivo(const std::string& caminho) {
    plataforma::ArquivoExclusivo arquivo;
    int erro = 0;
    // Exclusive creation returns false when the name already exists (erro 0), and any other error
    // throws; the empty file stays as the placeholder.
    if (!arquivo.Criar(caminho, erro)) {
        if (erro != 0) FalhaSistema(caminho, erro);
        return false;
    }
    arquivo.Fechar();
    TodasReservas().Incluir(Chave(caminho));
    return true;
}

void LiberarNomeArquivo(const std::string& caminho) {
    TodasReservas().Liberar(Chave(caminho));
}

bool OcuparNomeReservado(const std::string& arquivo, const std::string& caminho) {
    const std::string chave = Chave(caminho);
    // Only a claim this process still holds, whose file is still empty and regular, is taken;
    // otherwise arquivo stays where it is and false is returned. When the rename fails, the claim
    // is kept.
    if (!TodasReservas().Contem(chave) || !VazioERegular(CaminhoDeUtf8(chave))) return false;
    std::error_code ec;
    fs::rename(CaminhoDeUtf8(arquivo), CaminhoDeUtf8(chave), ec);
    if (ec) return false;
    TodasReservas().Retirar(chave);
    return true;
}

void LiberarNomesPendentes(std::string_view pasta) {
    // The folder goes through Chave so that it matches the parent paths of the stored keys.
    fs::path p = CaminhoDeUtf8(Chave(std::string(pasta)));
    if (!p.has_filename()) p = p.parent_path();  // "dir/" names the same folder as "dir"
    TodasReservas().LiberarNaPasta(p);
}

}  // namespace lumo
