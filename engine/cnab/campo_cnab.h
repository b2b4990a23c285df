#pragma once

// Record fields of CNAB files: a record is written and read as a table of
// {position, width, kind, value} in the order of the bank's manual.
//
//   RegistroCnab r(400);
//   r.Escrever({
//       {1, 1, kNum, 1},                                  // record type
//       {2, 2, kNum, tipoInscricao},
//       {4, 14, kNum, Digitos(cedente.CNPJCPF())},
//       {18, 30, kAlfa, cedente.Nome},
//       {48, 13, kValor, titulo.ValorDocumento, "ValorDocumento"},
//       {61, 6, kData6, titulo.Vencimento()},
//       {67, 334, kBrancos},
//   });
//   std::string linha = r.Texto();
//
// A field shared by writer and reader is declared once, e.g.
//   constexpr CampoCnab kNossoNumero{63, 8, kNum, "NossoNumero"};
// and used as r.Escrever({kNossoNumero, titulo.NossoNumero()}) and leitor.Texto(kNossoNumero).
//
// Values are UTF-8; widths and positions count characters (one byte each in the file). Remittance
// files are written through TArquivoRemessa, whose records go straight into the file's buffer.

#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/currency.h"
#include "engine/core/data.h"

namespace lumo {

enum class TipoCampo : std::uint8_t {
    Numerico,     // right-aligned, '0'-filled
    Alfa,         // left-aligned, blank-filled; a longer value keeps its leftmost characters
    AlfaDireita,  // right-aligned, blank-filled
    Valor,        // Currency as cents (half-even), '0'-filled
    Data6,        // "ddmmyy"; no date is "000000"
    Data8,        // "ddmmyyyy"; no date is "00000000"
    Brancos,      // blanks; any value is ignored
    Zeros,        // zeros; any value is ignored
};

inline constexpr TipoCampo kNum = TipoCampo::Numerico;
inline constexpr TipoCampo kAlfa = TipoCampo::Alfa;
inline constexpr TipoCampo kAlfaDir = TipoCampo::AlfaDireita;
inline constexpr TipoCampo kValor = TipoCampo::Valor;
inline constexpr TipoCampo kData6 = TipoCampo::Data6;
inline constexpr TipoCampo kData8 = TipoCampo::Data8;
inline constexpr TipoCampo kBrancos = TipoCampo::Brancos;
inline constexpr TipoCampo kZeros = TipoCampo::Zeros;

// Where a field lives: 1-based position, width, kind, and the name a refusal shows (the title
// property it carries, "NumeroRemessa"...); unnamed fields are shown by their positions.
struct CampoCnab {
    std::int16_t posicao;
    std::int16_t largura;
    TipoCampo tipo;
    const char* nome = nullptr;
};

// Text written one part after another, as one value: the payer's address is street, number and
// complement joined by blanks without building a string. Views only; at most five parts
// (Juntar throws for more).
struct TextoComposto {
    std::array<std::string_view, 10> partes{};
    std::size_t n = 0;
};
// `separador` between the parts: Juntar(" ", {s.Logradouro, s.Numero, s.Complemento}).
TextoComposto Juntar(std::string_view separador, std::initializer_list<std::string_view> partes);

// The value of a field, by reference: the text it views must outlive the write.
class ValorCampo {
public:
    enum class Tipo : std::uint8_t { Nenhum, Texto, Digitos, Composto, Inteiro, Moeda, Data };

    constexpr ValorCampo() : texto_{} {}
    constexpr ValorCampo(const char* s) : tipo_(Tipo::Texto), texto_{s} {}
    constexpr ValorCampo(std::string_view s) : tipo_(Tipo::Texto), texto_{s} {}
    ValorCampo(const std::string& s) : tipo_(Tipo::Texto), texto_{s} {}
    constexpr ValorCampo(const TextoComposto& t) : tipo_(Tipo::Composto), composto_(&t) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) constexpr ValorCampo(T v)
        : tipo_(Tipo::Inteiro), inteiro_(static_cast<std::int64_t>(v)) {}
    constexpr ValorCampo(Currency v) : tipo_(Tipo::Moeda), inteiro_(v.Raw()) {}
    constexpr ValorCampo(Date d) : tipo_(Tipo::Data), inteiro_(d.Serial()) {}

    // Only the digits of `s` ("123.456.789-09" writes 12345678909), without a copy.
    static constexpr ValorCampo ApenasDigitos(std::string_view s) {
        ValorCampo v(s);
        v.tipo_ = Tipo::Digitos;
        return v;
    }

    constexpr Tipo tipo() const { return tipo_; }
    // The text of Texto and Digitos values; the parts of Composto; the number of Inteiro,
    // Moeda (raw ten-thousandths) and Data (serial) values.
    constexpr std::string_view texto() const { return texto_; }
    constexpr const TextoComposto* composto() const { return composto_; }
    constexpr std::int64_t inteiro() const { return inteiro_; }

private:
    Tipo tipo_ = Tipo::Nenhum;
    union {
        std::string_view texto_;
        const TextoComposto* composto_;
        std::int64_t inteiro_;
    };
};

// Shorthand for ValorCampo::ApenasDigitos.
constexpr ValorCampo Digitos(std::string_view s) {
    return ValorCampo::ApenasDigitos(s);
}

// A percentage (or fixed amount) that a title holds as floating point, times 100 and rounded
// half to even on its decimal digits: the form of the banks' fine fields (1.015 % writes 102).
std::int64_t Centesimos(double valor);

struct Campo {
    constexpr Campo(int posicao, int largura, TipoCampo tipo, ValorCampo valor = {},
                    const char* nome = nullptr)
        : def{static_cast<std::int16_t>(posicao), static_cast<std::int16_t>(largura), tipo, nome},
          valor(valor) {}
    constexpr Campo(const CampoCnab& d, ValorCampo valor = {}) : def(d), valor(valor) {}
    CampoCnab def;
    ValorCampo valor;
};

// Builds one fixed-width record. Fields must follow each other without gaps or overlaps; a table
// that does not is a layout error and throws EErroLb naming the position, as do a value of the
// wrong kind, a negative number or amount, and a record of the wrong size. Control characters
// (line breaks, tabs...) in a text are written as blanks, so a value can never split a record.
//
// On its own a record is UTF-8 text (Texto()); inside a remittance file (TArquivoRemessa) it is
// written in Windows-1252 straight into the file's buffer, and a number wider than its field is
// refused, naming the field and the title, instead of losing digits.
class RegistroCnab {
public:
    explicit RegistroCnab(int tamanho);
    RegistroCnab(const RegistroCnab&) = delete;
    RegistroCnab& operator=(const RegistroCnab&) = delete;

    RegistroCnab& Escrever(std::initializer_list<Campo> campos);
    RegistroCnab& Escrever(const Campo& campo);
    // Upper-cases a-z in what was written so far (accented letters stay as they are).
    RegistroCnab& MaiusculasAZ();

    // Position of the next field (characters written + 1).
    int Proxima() const { return caracteres_ + 1; }
    int Tamanho() const { return tamanho_; }
    // Hands out the finished record (the builder is spent); throws unless exactly `tamanho`
    // characters were written.
    std::string Texto();
    // What was written so far.
    std::string_view Parcial() const;
    // Texto() appended to the list.
    void AdicionarEm(std::vector<std::string>& lista);

private:
    friend class TArquivoRemessa;
    // A record of the file: written in Windows-1252 at the end of `destino`, numbers checked.
    RegistroCnab(std::string& destino, int tamanho);
    void Iniciar(int tamanho, std::string_view contexto);

    [[noreturn]] void Erro(const CampoCnab& c, const std::string& motivo) const;
    [[noreturn]] void NaoCabe(const CampoCnab& c, std::string_view valor) const;
    // Writes the field's `largura` bytes (Windows-1252) at o.
    void Formatar(const CampoCnab& c, const ValorCampo& v, char* o) const;
    void Texto(const CampoCnab& c, const ValorCampo& v, char* o) const;
    // In a file: the CR LF after the record.
    void TerminarLinha();
    // In a file: a number the frame checked, zero-filled, over positions already counted.
    void EscreverDigitos(int posicao, int largura, std::int64_t valor);
    void Avancar(int caracteres) { caracteres_ += caracteres; }

    std::string proprio_;
    std::string campo_;  // a field of a record on its own, before it becomes UTF-8
    std::string* buf_;
    std::size_t inicio_ = 0;
    int tamanho_;
    int caracteres_ = 0;
    bool arquivo_ = false;       // Windows-1252 into a file, numbers refused when too wide
    std::string_view contexto_;  // "Título NF-1": who a refusal names
};

// Reads the fields of one line of a return file. Lines shorter than a field read what is
// there (a field past the end reads as blank). Numbers: blanks read as 0; any other character
// in a numeric field throws EErroLb naming the line and positions - never undefined behaviour.
class LeitorRegistro {
public:
    explicit LeitorRegistro(std::string_view linha, int numeroLinha = 0);
    // A line the caller knows to be plain ASCII is not scanned for multi-byte characters.
    LeitorRegistro(std::string_view linha, int numeroLinha, bool ascii);

    // The characters of the field as they are.
    std::string_view Bruto(const CampoCnab& c) const;
    // Trimmed of blanks at both ends.
    std::string Texto(const CampoCnab& c) const;
    std::int64_t Inteiro(const CampoCnab& c) const;
    // The number, or `padrao` when the field is not a number.
    std::int64_t InteiroDef(const CampoCnab& c, std::int64_t padrao) const;
    // The number divided by 10^decimais (2: cents).
    Currency Valor(const CampoCnab& c, int decimais = 2) const;
    // "ddmmyy" (Data6 or width 6) or "ddmmyyyy"; zeros, blanks or an impossible day read as
    // no date.
    Date Data(const CampoCnab& c) const;

    std::size_t Tamanho() const;
    int NumeroLinha() const { return numeroLinha_; }
    // The year two-digit years are read around (this year unless set; a file reader reads the
    // clock once for all its lines).
    void SetAnoReferencia(int ano) const { anoReferencia_ = ano; }
    std::string_view Linha() const { return linha_; }

private:
    // Byte position of the character at a 0-based character index.
    std::size_t Byte(std::size_t caractere) const;

    // Multi-byte characters of the line: character index and the extra bytes up to and
    // including it. ASCII lines (the usual case) have none, and positions are byte offsets.
    struct Multibyte {
        std::uint32_t caractere;
        std::uint32_t extra;
    };
    static constexpr std::size_t kInline = 32;

    std::string_view linha_;
    int numeroLinha_;
    std::size_t caracteres_ = 0;
    std::size_t nMultibyte_ = 0;
    Multibyte multibyte_[kInline];
    std::vector<Multibyte> maisMultibyte_;  // only past kInline accented characters
    mutable int anoReferencia_ = 0;         // this year, read once for two-digit years
};

}  // namespace lumo
