/*
 * Turns a file, a stream or a vector of strings into lines handed out one at a time. Iniciar reads
 * the first block and picks the encoding from a byte-order mark. Each later block is decoded (or,
 * for Windows-1252, read straight into texto_), appended to texto_ and split by Dividir into
 * ranges in pendentes_. Garantir drives this on demand for Espiar and Proxima, and drops the text
 * of lines already handed out before it reads on, so texto_ keeps only what is still to come. A
 * vector source skips all of this and indexes the vector.
 */
#include "engine/cnab/linhas_retorno.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/arquivos.h"
#include "engine/core/codificacao.h"
#include "engine/core/erro_lb.h"

namespace lumo {

namespace {

// Blocks grow from kPrimeiroBloco (16 KiB) to 256 KiB: a small file costs a small buffer.
constexpr std::size_t kBloco = 256 * 1024;

// ORs eight bytes at a time into one word and tests the top bit of every byte once, at the end:
// any byte of 0x80 or more gives false, and an empty view counts as ASCII.
bool Ascii(std::string_view s) {
    std::uint64_t ou = 0;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t bloco;
        std::memcpy(&bloco, s.data() + i, 8);
        ou |= bloco;
    }
    for (; i < s.size(); ++i)
        ou |= static_cast<unsigned char>(s[i]);
    return (ou & 0x8080808080808080ULL) == 0;
}

// Where an incomplete UTF-8 character at the end of `s` starts (s.size() when there is none).
std::size_t FimUtf8Completo(std::string_view s) {
    const std::size_t n = s.size();
    // Looks back at most three bytes, past continuation bytes (10xxxxxx), to the last lead byte;
    // if fewer bytes follow it than its lead announces, the character is cut. Example: a view
    // ending E2 82 finds E2 at k=2, which needs 3, so the result is n-2.
    for (std::size_t k = 1; k <= 3 && k <= n; ++k) {
        const auto b = static_cast<unsigned char>(s[n - k]);
        if ((b & 0xC0) == 0x80) continue;
        std::size_t precisa = 1;
        if ((b & 0xE0) == 0xC0)
            precisa = 2;
        else if ((b & 0xF0) == 0xE0)
            precisa = 3;
        else if ((b & 0xF8) == 0xF0)
            precisa = 4;
        return k < precisa ? n - k : n;
    }
    return n;
}

}  // namespace

// Seeks to the start, measures the size as the distance from there to the end, then seeks back; a
// stream that cannot report positions or cannot seek back gets -1.
TLinhasRetorno::TLinhasRetorno(std::istream& stream) : stream_(&stream) {
    stream.clear();
    stream.seekg(0);
    if (std::streambuf* sb = stream.rdbuf(); sb != nullptr && stream) {
        using pos = std::streambuf::pos_type;
        const pos ini = sb->pubseekoff(0, std::ios::cur, std::ios::in);
        const pos fim = sb->pubseekoff(0, std::ios::end, std::ios::in);
        if (ini != pos(-1) && fim != pos(-1) && fim >= ini) tamanho_ = fim - ini;
        if (ini == pos(-1) || sb->pubseekpos(ini, std::ios::in) != ini) tamanho_ = -1;
    }
}

TLinhasRetorno::TLinhasRetorno(const std::string& caminho) {
    const auto p = CaminhoDeUtf8(caminho);
    std::error_code ec;
    // A folder opens as a stream on some systems and then reports a nonsense size.
    if (!std::filesystem::is_regular_file(p, ec))
        throw EErroLb("Não foi possível abrir o arquivo:\r\n" + caminho);
    // A failure of file_size is caught through ec together with the open, and both give the same
    // message.
    const auto tamanho = std::filesystem::file_size(p, ec);
    arquivo_ = std::make_unique<std::ifstream>(p, std::ios::binary);
    if (!*arquivo_ || ec) throw EErroLb("Não foi possível abrir o arquivo:\r\n" + caminho);
    stream_ = arquivo_.get();
    tamanho_ = static_cast<std::int64_t>(tamanho);
    // A read error or a passed limit then names this path, unless Limitar replaces the message.
    mensagemLimite_ = "Não foi possível ler o arquivo:\r\n" + caminho;
}

// Each line counts two bytes more, as if it ended with CR LF.
TLinhasRetorno::TLinhasRetorno(const std::vector<std::string>& linhas) : memoria_(&linhas) {
    std::int64_t n = 0;
    for (const std::string& l : linhas)
        n += static_cast<std::int64_t>(l.size()) + 2;
    tamanho_ = n;
}

TLinhasRetorno::~TLinhasRetorno() = default;

void TLinhasRetorno::Limitar(std::int64_t bytes, std::string mensagem) {
    limite_ = bytes;
    mensagemLimite_ = std::move(mensagem);
}

// Runs once, on the first Garantir. The byte-order mark is looked for in the first block only and
// is dropped from the text; without one the encoding stays Windows-1252. Example: EF BB BF 41
// gives Utf8 and the text "A".
void TLinhasRetorno::Iniciar() {
    iniciado_ = true;
    if (memoria_ != nullptr) return;
    if (!Ler()) return;
    const auto u = [this](std::size_t i) { return static_cast<unsigned char>(bloco_[i]); };
    std::string_view corpo = bloco_;
    if (bloco_.size() >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF) {
        codificacao_ = Codificacao::Utf8;
        corpo.remove_prefix(3);
    } else if (bloco_.size() >= 2 && u(0) == 0xFF && u(1) == 0xFE) {
        codificacao_ = Codificacao::Utf16LE;
        corpo.remove_prefix(2);
    } else if (bloco_.size() >= 2 && u(0) == 0xFE && u(1) == 0xFF) {
        codificacao_ = Codificacao::Utf16BE;
        corpo.remove_prefix(2);
    }
    Decodificar(corpo, fimFonte_);
}

// The requested size doubles on each call: 16, 32, 64, 128 KiB, then 256 KiB from there on. A
// short read or eof marks the end of the source; a stream error or a count past limite_ throws
// EErroLb.
std::size_t TLinhasRetorno::LerBloco(char* destino) {
    const std::size_t pedido = tamanhoBloco_;
    tamanhoBloco_ = std::min(kBloco, tamanhoBloco_ * 2);
    stream_->read(destino, static_cast<std::streamsize>(pedido));
    const std::streamsize n = stream_->gcount();
    if (stream_->bad())
        throw EErroLb(mensagemLimite_.empty() ? "Não foi possível ler o arquivo."
                                              : mensagemLimite_);
    if (static_cast<std::size_t>(n) < pedido || stream_->eof()) fimFonte_ = true;
    lidos_ += n;
    if (limite_ >= 0 && lidos_ > limite_) throw EErroLb(mensagemLimite_);
    return static_cast<std::size_t>(n > 0 ? n : 0);
}

// At the end the block is emptied, so a later Decodificar of it adds only what resto_ still holds.
bool TLinhasRetorno::Ler() {
    if (fimFonte_ || stream_ == nullptr) {
        fimFonte_ = true;
        bloco_.clear();
        return false;
    }
    bloco_.resize(tamanhoBloco_);
    bloco_.resize(LerBloco(bloco_.data()));
    return !bloco_.empty() || !fimFonte_;
}

// Windows-1252 text is read straight behind what is held: no copy of the block.
void TLinhasRetorno::LerWin1252() {
    if (fimFonte_ || stream_ == nullptr) {
        fimFonte_ = true;
        return;
    }
    const std::size_t antes = texto_.size();
    texto_.resize(antes + tamanhoBloco_);
    texto_.resize(antes + LerBloco(texto_.data() + antes));
    // asciiAte_ moves on only while every byte before it was ASCII; once a non-ASCII byte is seen,
    // later lines are checked one by one in Texto.
    if (asciiAte_ == antes && Ascii(std::string_view(texto_).substr(antes)))
        asciiAte_ = texto_.size();
}

void TLinhasRetorno::Decodificar(std::string_view bytes, bool fim) {
    const std::size_t antes = texto_.size();
    DecodificarTexto(bytes, fim);
    // Lines of a block known to be ASCII need no check of their own.
    if (asciiAte_ == antes && Ascii(std::string_view(texto_).substr(antes)))
        asciiAte_ = texto_.size();
}

// Windows-1252 bytes are kept as they are and converted line by line in Texto; UTF-8 and UTF-16
// become UTF-8 here. The bytes of a character split across two blocks wait in resto_ and go in
// front of the next block.
void TLinhasRetorno::DecodificarTexto(std::string_view bytes, bool fim) {
    if (codificacao_ == Codificacao::Win1252) {
        texto_.append(bytes);
        return;
    }
    std::string dados;
    if (!resto_.empty()) {
        dados = std::move(resto_);
        dados.append(bytes);
        resto_.clear();
        bytes = dados;
    }
    if (codificacao_ == Codificacao::Utf8) {
        // Re-encoded so that invalid sequences become U+FFFD instead of travelling on.
        const std::size_t completo = fim ? bytes.size() : FimUtf8Completo(bytes);
        const std::string_view corpo = bytes.substr(0, completo);
        // An all-ASCII body is already valid UTF-8, so it is copied without decoding.
        if (Ascii(corpo)) {
            texto_.append(corpo);
        } else {
            for (std::size_t i = 0; i < corpo.size();)
                AcrescentarUtf8(texto_, LerCodePoint(corpo, i));
        }
        resto_.assign(bytes.substr(completo));
        return;
    }
    // Each UTF-16 unit is two bytes, in the byte order the mark gave.
    const bool le = codificacao_ == Codificacao::Utf16LE;
    const auto b = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const auto unidade = [&](std::size_t i) -> char32_t {
        return le ? (b(i) | (b(i + 1) << 8)) : ((b(i) << 8) | b(i + 1));
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t u = unidade(i);
        // A high surrogate followed by a low one makes one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. A high surrogate followed by anything else becomes
        // U+FFFD, and the unit after it is read again on its own; a lone low surrogate also
        // becomes U+FFFD.
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 3 < bytes.size()) {
                const char32_t v = unidade(i + 2);
                if (v >= 0xDC00 && v <= 0xDFFF) {
                    u = 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
                    i += 2;
                } else {
                    u = 0xFFFD;
                }
            } else if (!fim) {
                break;  // its pair may come with the next block
            } else {
                u = 0xFFFD;
            }
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            u = 0xFFFD;
        }
        AcrescentarUtf8(texto_, u);
    }
    // An odd byte or a high surrogate still waiting for its pair is kept for the next block.
    if (!fim) resto_.assign(bytes.substr(i));
}

// Example: with the source ended, "AB\r\nC\nD" gives the ranges of AB, C and D, and corte_ reaches
// the end of the text.
void TLinhasRetorno::Dividir() {
    const char* const t = texto_.data();
    const std::size_t n = texto_.size();
    const auto proxima = [t, n](char c, std::size_t de) {
        const void* p = std::memchr(t + de, c, n - de);
        return p ? static_cast<std::size_t>(static_cast<const char*>(p) - t) : n;
    };
    // The next CR and the next LF are kept until passed, so a file of only CRs or only LFs is
    // searched once, not once per line.
    std::size_t cr = proxima('\r', corte_);
    std::size_t lf = proxima('\n', corte_);
    while (corte_ < n) {
        if (cr < corte_) cr = proxima('\r', corte_);
        if (lf < corte_) lf = proxima('\n', corte_);
        const std::size_t fim = cr < lf ? cr : lf;
        if (fim == n) {
            // No line end yet: a line far longer than any record is cut and its rest skipped.
            if (!pularResto_ && n - corte_ > kMaiorLinha) {
                pendentes_.push_back({corte_, corte_ + kMaiorLinha});
                pularResto_ = true;
            }
            if (pularResto_) corte_ = n;
            // Once the source has ended, the last line needs no break: the rest of the text
            // becomes one more line.
            if (fimFonte_ && corte_ < n) {
                pendentes_.push_back({corte_, n});
                corte_ = n;
            }
            return;
        }
        // A CR at the end of the text may be the first half of a CR LF.
        if (t[fim] == '\r' && fim + 1 == n && !fimFonte_) return;
        // The break that ends a cut line closes only its skipped rest, so no second line is made
        // from it.
        if (pularResto_)
            pularResto_ = false;
        else
            pendentes_.push_back({corte_, fim - corte_ > kMaiorLinha ? corte_ + kMaiorLinha : fim});
        // CR LF is passed as one break, so "A\r\nB" gives two lines and no empty line between
        // them.
        corte_ = fim + ((t[fim] == '\r' && fim + 1 < n && t[fim + 1] == '\n') ? 2 : 1);
    }
}

// Makes sure n lines past primeira_ are split, reading blocks until they are there or the source
// ends; false when the source holds fewer.
bool TLinhasRetorno::Garantir(std::size_t n) {
    if (!iniciado_) {
        Iniciar();
        if (memoria_ == nullptr) Dividir();
    }
    if (memoria_ != nullptr) return proximaMemoria_ + n <= memoria_->size();
    while (pendentes_.size() - primeira_ < n) {
        // The source is done and no bytes wait in resto_, so one last split takes a final line
        // that has no break.
        if (fimFonte_ && resto_.empty()) {
            Dividir();
            return pendentes_.size() - primeira_ >= n;
        }
        // Drops what was handed out before reading on.
        const std::size_t desde =
            primeira_ < pendentes_.size() ? pendentes_[primeira_].inicio : corte_;
        pendentes_.erase(pendentes_.begin(),
                         pendentes_.begin() + static_cast<std::ptrdiff_t>(primeira_));
        primeira_ = 0;
        for (Linha& l : pendentes_) {
            l.inicio -= desde;
            l.fim -= desde;
        }
        // The ranges and every offset into texto_ move down by what is erased, so views handed out
        // earlier no longer point at their lines.
        texto_.erase(0, desde);
        corte_ -= desde;
        // When the cut passes asciiAte_, it restarts at 0 and is pushed on over the ASCII bytes
        // that remain.
        asciiAte_ = asciiAte_ >= desde ? asciiAte_ - desde : 0;
        while (asciiAte_ < texto_.size() && static_cast<unsigned char>(texto_[asciiAte_]) < 0x80)
            ++asciiAte_;
        // Windows-1252 needs no decoding, so its blocks are read into texto_ itself.
        if (codificacao_ == Codificacao::Win1252) {
            LerWin1252();
        } else {
            Ler();
            Decodificar(bloco_, fimFonte_);
        }
        Dividir();
    }
    return true;
}

// Lines inside asciiAte_ skip the byte check. A non-ASCII Windows-1252 line is converted into
// `conversao`, which then backs the view; UTF-8 text is handed out from texto_ as it is.
std::string_view TLinhasRetorno::Texto(const Linha& l, std::string& conversao, bool& ascii) const {
    const std::string_view s(texto_.data() + l.inicio, l.fim - l.inicio);
    ascii = l.fim <= asciiAte_ || Ascii(s);
    if (ascii || codificacao_ != Codificacao::Win1252) return s;
    conversao = Win1252ParaUtf8(s);
    return conversao;
}

// A peek uses its own conversion buffer, so it does not overwrite the converted text of the last
// line Proxima handed out.
bool TLinhasRetorno::Espiar(std::size_t k, std::string_view& linha) {
    if (!Garantir(k + 1)) return false;
    if (memoria_ != nullptr) {
        linha = (*memoria_)[proximaMemoria_ + k];
        return true;
    }
    bool ascii = false;
    linha = Texto(pendentes_[primeira_ + k], conversaoEspiada_, ascii);
    return true;
}

bool TLinhasRetorno::Proxima(std::string_view& linha) {
    if (!Garantir(1)) return false;
    ++numero_;
    if (memoria_ != nullptr) {
        linha = (*memoria_)[proximaMemoria_++];
        // Lines from memory have no ASCII bound, so each one is checked.
        ultimaAscii_ = Ascii(linha);
        return true;
    }
    linha = Texto(pendentes_[primeira_++], conversao_, ultimaAscii_);
    return true;
}

}  // namespace lumo
