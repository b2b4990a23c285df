#pragma once

#include <cstdint>
#include <fstream>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// The lines of a return file, read in blocks: a few hundred kilobytes are held at a time, never
// the whole file, and each line is handed out as a view of UTF-8 text.
//
// Decoding: a UTF-8 or UTF-16 (LE/BE) byte-order mark selects that encoding, anything else is
// Windows-1252, one character per byte. Lines end at CR LF, LF or CR; a final line break ends
// the last line. A line longer than kMaiorLinha bytes is handed out cut at that length (no
// record is anywhere near it, so the reader refuses it by its length) and the rest of it is
// skipped.
class TLinhasRetorno {
public:
    static constexpr std::size_t kMaiorLinha = 65536;

    // The stream from its start.
    explicit TLinhasRetorno(std::istream& stream);
    // The file; throws EErroLb "Não foi possível abrir o arquivo:\r\n" + caminho when it is not a
    // regular file that can be opened.
    explicit TLinhasRetorno(const std::string& caminho);
    // Lines already in memory (UTF-8), as a caller that holds them passes them on.
    explicit TLinhasRetorno(const std::vector<std::string>& linhas);
    ~TLinhasRetorno();
    TLinhasRetorno(const TLinhasRetorno&) = delete;
    TLinhasRetorno& operator=(const TLinhasRetorno&) = delete;

    // True once the first line was read from a source with a UTF-8 or UTF-16 byte-order mark.
    bool Unicode() const { return codificacao_ != Codificacao::Win1252; }
    // Size of the source in bytes when it can tell (a file, a stream that seeks), else -1.
    std::int64_t Tamanho() const { return tamanho_; }
    // Reading past `bytes` throws EErroLb(mensagem): the bound of a source that cannot tell its
    // size beforehand.
    void Limitar(std::int64_t bytes, std::string mensagem);

    // The line `k` places after the last one handed out (0: the next one), without handing it
    // out; false when there is no such line.
    bool Espiar(std::size_t k, std::string_view& linha);
    // Hands out the next line; false at the end.
    bool Proxima(std::string_view& linha);
    // 1-based number of the last line handed out (0 before the first).
    int Numero() const { return numero_; }
    // True when the last line handed out is plain ASCII (one byte a character).
    bool UltimaAscii() const { return ultimaAscii_; }

    // Views last until the next call of Espiar or Proxima.

private:
    enum class Codificacao { Win1252, Utf8, Utf16LE, Utf16BE };
    struct Linha {
        std::size_t inicio;
        std::size_t fim;
    };

    void Iniciar();
    // Reads the next block and appends its text; false at the end of the source.
    bool Ler();
    void LerWin1252();
    std::size_t LerBloco(char* destino);
    void Decodificar(std::string_view bytes, bool fim);
    void DecodificarTexto(std::string_view bytes, bool fim);
    // Splits the complete lines of the text into pendentes_.
    void Dividir();
    bool Garantir(std::size_t n);
    std::string_view Texto(const Linha& l, std::string& conversao, bool& ascii) const;

    std::unique_ptr<std::ifstream> arquivo_;
    std::istream* stream_ = nullptr;
    const std::vector<std::string>* memoria_ = nullptr;
    std::size_t proximaMemoria_ = 0;

    Codificacao codificacao_ = Codificacao::Win1252;
    bool iniciado_ = false;
    bool fimFonte_ = false;
    std::int64_t tamanho_ = -1;
    std::int64_t lidos_ = 0;
    static constexpr std::size_t kPrimeiroBloco = 16 * 1024;
    std::size_t tamanhoBloco_ = kPrimeiroBloco;
    std::int64_t limite_ = -1;
    std::string mensagemLimite_;

    std::string bloco_;         // raw bytes of the block read
    std::string resto_;         // bytes of an incomplete character at the end of the last block
    std::string texto_;         // text not yet handed out (Windows-1252 bytes or UTF-8)
    std::size_t corte_ = 0;     // where the next line to split starts in texto_
    std::size_t asciiAte_ = 0;  // texto_ is plain ASCII up to here
    bool pularResto_ = false;   // inside a line that was cut at kMaiorLinha
    std::vector<Linha> pendentes_;
    std::size_t primeira_ = 0;  // first of pendentes_ not handed out
    std::string conversao_;
    std::string conversaoEspiada_;
    int numero_ = 0;
    bool ultimaAscii_ = false;
};

}  // namespace lumo
