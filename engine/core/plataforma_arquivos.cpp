/*
 * Creates new files exclusively and takes lock files, with one set of definitions built on POSIX
 * calls and another on standard C++ and C stdio. A lock's file holds an owner stamp
 * "<computer>-<pid>" from DonoDesteProcesso. A refused Travar reads that stamp back through
 * DonoLido so the caller can name the holder, and DonoEncerrado tells from a stamp whether its
 * process on this computer has ended. Methods report errno-style codes, with 0 for success or for
 * a name already taken, and DescreverErro words them in Portuguese.
 */
#include "engine/core/plataforma_arquivos.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#define LUMO_POSIX 1
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "engine/core/arquivos.h"

namespace lumo::plataforma {

namespace {

// Only the characters an owner stamp is made of: a lock file's content is not trusted.
std::string DonoLido(const char* dados, std::size_t tamanho) {
    // At most 80 characters are kept and all others dropped, so a large or binary file yields a
    // short printable owner.
    std::string dono;
    for (std::size_t i = 0; i < tamanho && dono.size() < 80; ++i) {
        const char c = dados[i];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.')
            dono += c;
    }
    return dono;
}

}  // namespace

#ifdef LUMO_POSIX

ArquivoExclusivo::~ArquivoExclusivo() {
    Fechar();
}

bool ArquivoExclusivo::Criar(const std::string& caminho, int& erro) {
    erro = 0;
    // O_EXCL fails on any existing entry, a dangling link included; O_NOFOLLOW guards the
    // systems where that is not enough.
    fd_ = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) return true;
    erro = errno;
    // EEXIST and ELOOP both mean an entry already holds the name; erro stays 0 so the caller can
    // tell a taken name from a system refusal.
    if (erro == EEXIST || erro == ELOOP) erro = 0;  // the name is taken
    return false;
}

int ArquivoExclusivo::Escrever(const char* dados, std::size_t tamanho) {
    // write may take fewer bytes than asked or be interrupted by a signal; the loop resumes after
    // the bytes already written.
    while (tamanho > 0) {
        const ssize_t n = ::write(fd_, dados, tamanho);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        dados += n;
        tamanho -= static_cast<std::size_t>(n);
    }
    return 0;
}

int ArquivoExclusivo::AjustarPermissoes(unsigned permissoes) {
    return ::fchmod(fd_, static_cast<mode_t>(permissoes & 07777)) == 0 ? 0 : errno;
}

int ArquivoExclusivo::Sincronizar() {
    return ::fsync(fd_) == 0 ? 0 : errno;
}

int ArquivoExclusivo::Fechar() {
    // A second call does nothing, so an explicit Fechar followed by the destructor closes the
    // descriptor once.
    if (fd_ < 0) return 0;
    const int r = ::close(fd_);
    fd_ = -1;
    return r == 0 ? 0 : errno;
}

TravaArquivo::~TravaArquivo() {
    Soltar();
}

bool TravaArquivo::Travar(const std::string& caminho, int& erro) {
    erro = 0;
    dono_.clear();
    // A holder that lets go removes the file, and a lock on a removed file guards nothing: the
    // name is opened again until the lock is on the file the name leads to.
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        // After 100 rounds in which the name kept changing under the lock, the attempt gives up
        // with EAGAIN. O_NONBLOCK keeps open from waiting when a FIFO sits at the name.
        constexpr int kModo = O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
        int fd = ::open(caminho.c_str(), O_RDWR | kModo, 0666);
        // A lock file left by another user's run may be read-only to us; flock needs no more.
        if (fd < 0 && errno == EACCES) fd = ::open(caminho.c_str(), O_RDONLY | kModo, 0666);
        if (fd < 0) {
            erro = errno;
            return false;
        }
        struct stat aberto {};
        // Only a regular file is locked; anything else at the name is refused rather than used.
        if (::fstat(fd, &aberto) != 0 || !S_ISREG(aberto.st_mode)) {
            erro = S_ISREG(aberto.st_mode) ? errno : ELOOP;  // a FIFO or device at the name
            ::close(fd);
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Another holder has the lock: erro stays 0, and the holder's stamp is read from the
            // start of the file for Dono().
            if (errno == EWOULDBLOCK) {
                char lido[128];
                const ssize_t n = ::pread(fd, lido, sizeof lido, 0);
                dono_ = DonoLido(lido, n > 0 ? static_cast<std::size_t>(n) : 0);
            } else {
                erro = errno;
            }
            ::close(fd);
            return false;
        }
        struct stat nome {};
        // The locked file must still be the one the name leads to; if a releasing holder unlinked
        // it meanwhile, the descriptor is closed and the name opened again.
        if (::lstat(caminho.c_str(), &nome) == 0 && nome.st_dev == aberto.st_dev &&
            nome.st_ino == aberto.st_ino) {
            // The owner only words the refusal of another run: failing to write it (a read-only
            // lock file) refuses nothing.
            const std::string& eu = DonoDesteProcesso();
            // Truncating first keeps a longer stamp from an earlier holder from leaving bytes
            // after this one.
            const bool escrito = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, eu.data(), eu.size(), 0) ==
                                                                static_cast<ssize_t>(eu.size());
            static_cast<void>(escrito);
            fd_ = fd;
            caminho_ = caminho;
            return true;
        }
        ::close(fd);
    }
    erro = EAGAIN;
    return false;
}

void TravaArquivo::Soltar() {
    if (caminho_.empty()) return;
    // Removed while still held, so a run that opened it meanwhile finds it gone and starts over.
    struct stat aberto {};
    struct stat nome {};
    // The file is unlinked only while the name still leads to the held file, so a file another run
    // has since created under the name is left in place.
    if (::fstat(fd_, &aberto) == 0 && ::lstat(caminho_.c_str(), &nome) == 0 &&
        nome.st_dev == aberto.st_dev && nome.st_ino == aberto.st_ino)
        ::unlink(caminho_.c_str());
    ::close(fd_);
    fd_ = -1;
    caminho_.clear();
}

const std::string& DonoDesteProcesso() {
    static const std::string dono = [] {
        char maquina[256] = {};
        // gethostname may leave a cut name unterminated; the last byte of the zeroed buffer stays
        // NUL.
        if (::gethostname(maquina, sizeof maquina - 1) != 0) maquina[0] = '\0';
        std::string m;
        for (const char* c = maquina; *c; ++c)
            m += (*c == '/' || *c == '\\' || *c == '-') ? '_' : *c;
        return (m.empty() ? std::string("local") : m) + "-" + std::to_string(::getpid());
    }();
    return dono;
}

bool DonoEncerrado(const std::string& dono) {
    const std::string& eu = DonoDesteProcesso();
    const auto hifen = dono.rfind('-');
    if (hifen == std::string::npos || dono == eu) return false;
    // The computer part, hyphen included, must match this process's own, so a stamp from another
    // computer returns false.
    if (dono.compare(0, hifen + 1, eu, 0, eu.rfind('-') + 1) != 0) return false;
    long pid = 0;
    for (std::size_t i = hifen + 1; i < dono.size(); ++i) {
        // Only digits are accepted, and the bound stops the number before it could overflow long.
        if (dono[i] < '0' || dono[i] > '9' || pid > 100000000) return false;
        pid = pid * 10 + (dono[i] - '0');
    }
    if (pid <= 0) return false;
    // Signal 0 only checks that the process exists: ESRCH means there is none with that pid, while
    // EPERM means one exists, so that stamp is not judged ended.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

#else

ArquivoExclusivo::~ArquivoExclusivo() {
    Fechar();
}

bool ArquivoExclusivo::Criar(const std::string& caminho, int& erro) {
    erro = 0;
    std::error_code ec;
    const auto p = CaminhoDeUtf8(caminho);
    // Any existing entry, a link included, counts as a taken name with erro 0; fopen's "x" mode
    // then fails if an entry appears before the file is made.
    if (std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found)
        return false;
    fp_ = std::fopen(p.string().c_str(), "wbx");
    if (fp_) return true;
    // After a failed open, an entry now at the name means a taken name; otherwise the refusal is
    // reported as EACCES.
    erro = std::filesystem::exists(std::filesystem::symlink_status(p, ec)) ? 0 : EACCES;
    return false;
}

int ArquivoExclusivo::Escrever(const char* dados, std::size_t tamanho) {
    return std::fwrite(dados, 1, tamanho, static_cast<std::FILE*>(fp_)) == tamanho ? 0 : EIO;
}

int ArquivoExclusivo::AjustarPermissoes(unsigned) {
    return 0;
}

int ArquivoExclusivo::Sincronizar() {
    // Only the C library's buffer is flushed here; this branch does no file-system sync.
    return std::fflush(static_cast<std::FILE*>(fp_)) == 0 ? 0 : EIO;
}

int ArquivoExclusivo::Fechar() {
    if (!fp_) return 0;
    const int r = std::fclose(static_cast<std::FILE*>(fp_));
    fp_ = nullptr;
    return r == 0 ? 0 : EIO;
}

TravaArquivo::~TravaArquivo() {
    Soltar();
}

bool TravaArquivo::Travar(const std::string& caminho, int& erro) {
    erro = 0;
    dono_.clear();
    ArquivoExclusivo arquivo;
    // The file stays closed while the lock is held: its existence is the lock, and Soltar removes
    // it.
    if (!arquivo.Criar(caminho, erro)) {
        if (erro == 0) {
            char lido[128] = {};
            if (std::FILE* f = std::fopen(CaminhoDeUtf8(caminho).string().c_str(), "rb")) {
                // fread returns the count of bytes read, so a short or empty file yields a shorter
                // or empty owner.
                dono_ = DonoLido(lido, std::fread(lido, 1, sizeof lido, f));
                std::fclose(f);
            }
        }
        return false;
    }
    const std::string& eu = DonoDesteProcesso();
    arquivo.Escrever(eu.data(), eu.size());
    arquivo.Fechar();
    caminho_ = caminho;
    return true;
}

void TravaArquivo::Soltar() {
    if (caminho_.empty()) return;
    std::error_code ec;
    std::filesystem::remove(CaminhoDeUtf8(caminho_), ec);
    caminho_.clear();
}

const std::string& DonoDesteProcesso() {
    // One fixed stamp that DonoEncerrado never judges, so leftovers are never removed in this
    // branch.
    static const std::string dono = "local-0";
    return dono;
}

bool DonoEncerrado(const std::string&) {
    return false;
}

#endif

// Codes not listed, 0 and EAGAIN among them, are worded as "erro do sistema" with the number.
std::string DescreverErro(int erro) {
    switch (erro) {
        case EACCES:
        case EPERM:
            return "permissão negada";
        case ENOSPC:
            return "disco cheio";
        case EROFS:
            return "disco somente para leitura";
        case ENOENT:
            return "pasta inexistente";
        case ENOTDIR:
            return "o caminho passa por algo que não é uma pasta";
        case ENAMETOOLONG:
            return "nome longo demais";
        case EIO:
            return "erro de leitura ou gravação no disco";
        case ELOOP:
            return "há um link ou algo que não é um arquivo comum nesse nome";
#ifdef EDQUOT
        case EDQUOT:
            return "cota de disco esgotada";
#endif
        default:
            return "erro do sistema " + std::to_string(erro);
    }
}

}  // namespace lumo::plataforma
