// The output half of engine_json.h: streamed JSON and the title records.
#include <algorithm>
#include <array>
#include <charconv>
#include <variant>

#include "cli/engine_json.h"
#include "engine/boleto/boleto.h"
#include "engine/impressao/dados_impressao.h"

namespace lumo::cli {

// The buffer starts at 131072 bytes, twice the 65536 bytes at which Descarregar(false) writes, so
// the buffer can cross that threshold without growing.
SaidaJson::SaidaJson(std::FILE* destino) : destino_(destino) {
    buf_.resize(1 << 17);
}

// What is still buffered is dropped: output cut short by an error is not completed.
SaidaJson::~SaidaJson() = default;

// The buffer doubles, or grows to exactly usado_ + n when that is larger, so a single call always
// leaves room for n more bytes. For example, with 131072 bytes, 131000 used and n = 200, the new
// size is 262144.
void SaidaJson::Crescer(std::size_t n) {
    buf_.resize(std::max(buf_.size() * 2, usado_ + n));
}

// With sempre false, nothing is written until 65536 bytes are buffered. usado_ is reset before the
// check, so after a failed or short write those bytes are dropped rather than retried, and the
// exception is thrown.
void SaidaJson::Descarregar(bool sempre) {
    if (usado_ == 0 || (!sempre && usado_ < (1 << 16))) return;
    const std::size_t escrito = std::fwrite(buf_.data(), 1, usado_, destino_);
    const bool falhou = escrito != usado_;
    usado_ = 0;
    if (falhou) throw std::runtime_error("Não foi possível escrever a saída");
}

// The trailing newline is added only when every bracket is closed. fflush can fail, and ferror
// also catches an error flag left by any earlier fwrite; both report as the same exception.
void SaidaJson::Concluir() {
    if (abertos_ == 0) Acrescentar("\n");
    Descarregar(true);
    if (std::fflush(destino_) != 0 || std::ferror(destino_))
        throw std::runtime_error("Não foi possível escrever a saída");
}

// This runs before every key, value and opening bracket. Right after a key nothing is written,
// because the colon separates. At the top level nothing is written either. Bit 0 of vazio_ marks a
// container that has no item yet, so the first item gets no comma and then clears the bit. Items
// of the outermost container each start a line, e.g. "[\n{...},\n{...}\n]". Two bytes are reserved
// for the comma and the newline.
void SaidaJson::Separar() {
    if (aposChave_) {
        aposChave_ = false;
        return;
    }
    if (abertos_ == 0) return;
    char* p = Reservar(2);
    if (!(vazio_ & 1U)) *p++ = ',';
    vazio_ &= ~std::uint64_t{1};
    if (abertos_ == 1) *p++ = '\n';
    Avancar(p);
}

namespace {

// 64 is the number of bits in vazio_, which holds one bit per open container.
constexpr int kMaisAbertos = 64;

}  // namespace

// The depth check comes after the separator but before the bracket is written. A new container
// pushes a set bit, meaning it is still empty.
void SaidaJson::Abrir(std::string_view abre) {
    Separar();
    if (abertos_ == kMaisAbertos) throw std::logic_error("Saída JSON aninhada demais");
    Acrescentar(abre);
    vazio_ = (vazio_ << 1) | 1U;
    ++abertos_;
}

void SaidaJson::AbrirObjeto() {
    Abrir("{");
}

// When this close brings the depth back to 1, an item of the outermost container has just ended.
// Only at that point can the buffer be written out, so large outputs are flushed between whole
// top-level items.
void SaidaJson::FecharObjeto() {
    vazio_ >>= 1;
    --abertos_;
    Acrescentar("}");
    if (abertos_ == 1) Descarregar(false);
}

void SaidaJson::AbrirLista() {
    Abrir("[");
}

// Whether the list had items is read before its bit is popped. Only a non-empty outermost list
// puts its bracket on a line of its own, matching the newline Separar wrote before each item. An
// empty one stays "[]".
void SaidaJson::FecharLista() {
    const bool tinhaItens = !(vazio_ & 1U);
    vazio_ >>= 1;
    --abertos_;
    Acrescentar(abertos_ == 0 && tinhaItens ? "\n]" : "]");
}

// Three extra bytes hold the two quotes and the colon. The key is copied as it is, without
// escaping. aposChave_ stops the next value's Separar from writing a comma.
void SaidaJson::Chave(std::string_view chave) {
    Separar();
    char* p = Reservar(chave.size() + 3);
    *p++ = '"';
    std::memcpy(p, chave.data(), chave.size());
    p += chave.size();
    *p++ = '"';
    *p++ = ':';
    Avancar(p);
    aposChave_ = true;
}

// chaveComAspas must already carry its quotes and colon, as the strings built in
// EscreverTituloImpressao do.
void SaidaJson::ChavePronta(std::string_view chaveComAspas) {
    Separar();
    Acrescentar(chaveComAspas);
    aposChave_ = true;
}

namespace {

// Bytes a JSON text cannot hold as they are: the quote, the backslash and control characters.
constexpr auto kEscapar = [] {
    // The table is indexed by unsigned byte. Bytes 0x80 and above are not marked, so multi-byte
    // UTF-8 sequences are copied unchanged.
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c)
        t[static_cast<std::size_t>(c)] = true;
    t['"'] = t['\\'] = true;
    return t;
}();

}  // namespace

// Reserving the worst case up front lets the loop write without bounds checks. Each run of plain
// bytes is copied with one memcpy, and then a single byte is escaped.
void SaidaJson::Texto(std::string_view s) {
    Separar();
    // Six bytes at most per byte (\u00XX) and the quotes.
    char* p = Reservar(6 * s.size() + 2);
    *p++ = '"';
    const char* q = s.data();
    const char* const fim = q + s.size();
    while (q < fim) {
        const char* r = q;
        while (r < fim && !kEscapar[static_cast<unsigned char>(*r)])
            ++r;
        std::memcpy(p, q, static_cast<std::size_t>(r - q));
        p += r - q;
        if (r == fim) break;
        const unsigned char c = static_cast<unsigned char>(*r);
        *p++ = '\\';
        switch (c) {
            case '"':
            case '\\':
                *p++ = static_cast<char>(c);
                break;
            case '\n':
                *p++ = 'n';
                break;
            case '\r':
                *p++ = 'r';
                break;
            case '\t':
                *p++ = 't';
                break;
            default: {
                static const char kHex[] = "0123456789abcdef";
                std::memcpy(p, "u00", 3);
                p[3] = kHex[c >> 4];
                p[4] = kHex[c & 15];
                p += 5;
            }
        }
        q = r + 1;
    }
    *p++ = '"';
    Avancar(p);
}

void SaidaJson::Inteiro(std::int64_t v) {
    Separar();
    // 24 bytes hold the longest int64 text, "-9223372036854775808", which is 20 characters.
    char* p = Reservar(24);
    Avancar(std::to_chars(p, p + 24, v).ptr);
}

void SaidaJson::Real(double v) {
    Separar();
    char* p = Reservar(32);
    Avancar(std::to_chars(p, p + 32, v).ptr);
}

void SaidaJson::Booleano(bool v) {
    Separar();
    Acrescentar(v ? "true" : "false");
}

void SaidaJson::Nulo() {
    Separar();
    Acrescentar("null");
}

// An undefined date is written as null. Otherwise each digit is taken by division into a quoted
// YYYY-MM-DD, so month 3 becomes "03".
void SaidaJson::Data(const Date& d) {
    if (!d.Definida()) {
        Nulo();
        return;
    }
    Separar();
    const auto ymd = d.Ymd();
    const int ano = static_cast<int>(ymd.year());
    const unsigned mes = static_cast<unsigned>(ymd.month());
    const unsigned dia = static_cast<unsigned>(ymd.day());
    char* tmp = Reservar(12);
    tmp[0] = '"';
    tmp[1] = static_cast<char>('0' + ano / 1000 % 10);
    tmp[2] = static_cast<char>('0' + ano / 100 % 10);
    tmp[3] = static_cast<char>('0' + ano / 10 % 10);
    tmp[4] = static_cast<char>('0' + ano % 10);
    tmp[5] = '-';
    tmp[6] = static_cast<char>('0' + mes / 10);
    tmp[7] = static_cast<char>('0' + mes % 10);
    tmp[8] = '-';
    tmp[9] = static_cast<char>('0' + dia / 10);
    tmp[10] = static_cast<char>('0' + dia % 10);
    tmp[11] = '"';
    Avancar(tmp + 12);
}

// Money is written as a quoted text, not a JSON number. The absolute value is taken in unsigned
// arithmetic, so the most negative raw value does not overflow. The fraction starts with four
// digits, and trailing zeros are dropped down to two: a fraction part of 1500 becomes .15, and 0
// becomes .00.
void SaidaJson::Valor(Currency v) {
    Separar();
    const std::int64_t raw = v.Raw();
    std::uint64_t abs =
        raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    char* const tmp = Reservar(32);
    char* p = tmp;
    *p++ = '"';
    if (raw < 0) *p++ = '-';
    p = std::to_chars(p, tmp + 32, abs / Currency::kEscala).ptr;
    std::uint64_t frac = abs % Currency::kEscala;
    int casas = 4;
    while (casas > 2 && frac % 10 == 0) {
        frac /= 10;
        --casas;
    }
    *p++ = '.';
    // Digits are filled from the right, so leading zeros of the fraction are kept: frac 5 with two
    // places writes "05".
    for (int i = casas - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + frac % 10);
        frac /= 10;
    }
    p += casas;
    *p++ = '"';
    Avancar(p);
}

void SaidaJson::Textos(const std::vector<std::string>& linhas) {
    AbrirLista();
    for (const std::string& l : linhas)
        Texto(l);
    FecharLista();
}

// valores and chaves are per-thread and reused across calls; chaves is built only once. The loop
// pairs chaves[i] with valores[i], so it relies on PreencherTitulo filling values in the order of
// CamposTitulo. Any variant alternative that is not text, integer, Currency or Date goes to Real.
void EscreverTituloImpressao(SaidaJson& s, TLbTitulo& t) {
    // The printer's own record, so the command and the slip templates can never disagree.
    thread_local std::vector<ValorImpressao> valores;
    PreencherTitulo(valores, t);
    // `"Nome":` of every field, written once.
    thread_local const std::vector<std::string> chaves = [] {
        std::vector<std::string> c;
        for (const CampoImpressao& campo : CamposTitulo())
            c.push_back("\"" + std::string(campo.nome) + "\":");
        return c;
    }();
    s.AbrirObjeto();
    for (std::size_t i = 0; i < chaves.size(); ++i) {
        s.ChavePronta(chaves[i]);
        std::visit(
            [&s](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>)
                    s.Texto(v);
                else if constexpr (std::is_same_v<V, std::int64_t>)
                    s.Inteiro(v);
                else if constexpr (std::is_same_v<V, Currency>)
                    s.Valor(v);
                else if constexpr (std::is_same_v<V, Date>)
                    s.Data(v);
                else
                    s.Real(v);
            },
            valores[i]);
    }
    s.FecharObjeto();
}

}  // namespace lumo::cli
