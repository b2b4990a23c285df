/*
 * Formats CNAB fields into fixed-width Windows-1252 records and reads fields back out of return
 * lines. RegistroCnab writes either in place in a file's shared buffer, where Iniciar has
 * pre-filled the record with blanks and room for CR LF and fields must follow one another, or into
 * its own UTF-8 string, formatting each field in a scratch buffer and converting it. Formatar
 * picks the rule by field type and hands text to Texto, which tries plain ASCII copies before
 * counting characters through Fonte. LeitorRegistro maps character positions of a UTF-8 line to
 * bytes and parses integers, amounts and dates with fast paths for all-digit fields.
 */
#include "engine/cnab/campo_cnab.h"

#include <bit>
#include <charconv>
#include <cstring>

#include "engine/core/codificacao.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

namespace {

constexpr std::uint64_t kUns = 0x0101010101010101ULL;
constexpr std::uint64_t kAltos = 0x8080808080808080ULL;

// True when the eight bytes are printable ASCII (0x20..0x7E): copied as they are.
inline bool AsciiImprimivel(std::uint64_t x) {
    // A byte below 0x20 whose high bit is clear gets its high bit set here; a borrow can only
    // carry into bytes above one already flagged, so the answer stays right.
    const std::uint64_t abaixoDe20 = (x - 0x20 * kUns) & ~x;
    const std::uint64_t del = x ^ (0x7F * kUns);
    // del is zero exactly where a byte is 0x7F, and subtracting one from a zero byte sets its high
    // bit.
    const std::uint64_t igual7F = (del - kUns) & ~del;
    // x itself contributes the flag of every byte of 0x80 or above.
    return ((x | abaixoDe20 | igual7F) & kAltos) == 0;
}

// Length of the leading run of printable ASCII in s.
std::size_t PrefixoImprimivel(std::string_view s) {
    std::size_t k = 0;
    // A failing block stops the loop at its start; the byte loop then finds the exact first
    // non-printable byte inside it.
    for (; k + 8 <= s.size(); k += 8) {
        std::uint64_t bloco;
        std::memcpy(&bloco, s.data() + k, 8);
        if (!AsciiImprimivel(bloco)) break;
    }
    while (k < s.size()) {
        const auto c = static_cast<unsigned char>(s[k]);
        if (c < 0x20 || c >= 0x7F) break;
        ++k;
    }
    return k;
}

// The Windows-1252 byte of the character at s[i] (moving i past it): printable ASCII as it is,
// control characters as a blank, other characters by the code page ('?' outside it).
inline char ByteWin1252(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        // Control characters become blanks so they cannot break the fixed-width line.
        return c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c);
    }
    // LerCodePoint moves i past the whole sequence; a negative result means the character has no
    // Windows-1252 byte.
    const int b = CodePointParaWin1252(LerCodePoint(s, i));
    return b < 0 ? '?' : static_cast<char>(b);
}

// The characters of a text value (one text, the parts of a composed one, the digits of a
// Digitos one), counted and written as Windows-1252, one byte each.
class Fonte {
public:
    // partes_ may point at this object's own unica_, so a copy would still point at the original's
    // member.
    explicit Fonte(const ValorCampo& v) : digitos_(v.tipo() == ValorCampo::Tipo::Digitos) {
        if (v.tipo() == ValorCampo::Tipo::Composto) {
            partes_ = v.composto()->partes.data();
            n_ = v.composto()->n;
        } else {
            unica_ = v.texto();
            partes_ = &unica_;
            n_ = 1;
        }
    }

    // Characters in all.
    std::size_t Contar() const {
        std::size_t total = 0;
        for (std::size_t p = 0; p < n_; ++p) {
            const std::string_view s = partes_[p];
            if (digitos_) {
                for (const char c : s)
                    total += c >= '0' && c <= '9' ? 1 : 0;
                continue;
            }
            // Each non-ASCII character counts once, as ByteWin1252 writes one byte for it.
            std::size_t i = PrefixoImprimivel(s);
            total += i;
            while (i < s.size()) {
                if (static_cast<unsigned char>(s[i]) < 0x80)
                    ++i;
                else
                    LerCodePoint(s, i);
                ++total;
            }
        }
        return total;
    }

    // Writes at most `max` characters to o from the character `pular` on; the skipped ones go
    // to `pulado` one at a time. Returns the characters written.
    template <class Pulado>
    std::size_t Escrever(char* o, std::size_t pular, std::size_t max, Pulado&& pulado) const {
        std::size_t escritos = 0;
        for (std::size_t p = 0; p < n_ && escritos < max; ++p) {
            const std::string_view s = partes_[p];
            std::size_t i = 0;
            while (i < s.size() && escritos < max) {
                // The bulk copy is used only when nothing is left to skip and non-digits need not
                // be filtered.
                if (pular == 0 && !digitos_) {
                    // A run of printable ASCII is copied as it is.
                    const std::size_t falta = max - escritos;
                    const std::size_t run =
                        PrefixoImprimivel(s.substr(i, s.size() - i < falta ? s.size() - i : falta));
                    if (run > 0) {
                        std::memcpy(o + escritos, s.data() + i, run);
                        escritos += run;
                        i += run;
                        continue;
                    }
                }
                const char b = ByteWin1252(s, i);
                // Non-digits of a Digitos value are dropped without using a place or a skip.
                if (digitos_ && (b < '0' || b > '9')) continue;
                if (pular > 0) {
                    // Skipped characters are reported so the caller can refuse losing a non-zero
                    // digit.
                    pulado(b);
                    --pular;
                    continue;
                }
                o[escritos++] = b;
            }
        }
        return escritos;
    }

private:
    std::string_view unica_;
    const std::string_view* partes_;
    std::size_t n_;
    bool digitos_;
};

// The decimal digits of v >= 0 into buf (20 bytes); returns their count.
inline std::size_t Decimal(std::int64_t v, char* buf) {
    // Twenty bytes hold any int64 in decimal, sign included.
    const auto r = std::to_chars(buf, buf + 20, v);
    return static_cast<std::size_t>(r.ptr - buf);
}

// Cents of an amount, half to even, without the 128-bit path for the usual non-negative value.
inline std::int64_t Centavos(Currency v) {
    const std::int64_t raw = v.Raw();
    // A negative amount takes Currency's own rounding; the callers then refuse it.
    if (raw < 0) return v.Centavos();
    std::int64_t q = raw / 100;
    const std::int64_t r = raw % 100;
    // Raw holds four decimals: raw 12350 gives 123 rest 50, odd, so 124 cents; raw 12250 stays
    // 122.
    if (r > 50 || (r == 50 && (q & 1) != 0)) ++q;
    return q;
}

// The value of 1 to 18 decimal digits (never overflows); false for anything else, which
// then takes the general path with its checks and messages. Digits are read eight at a time in
// one little-endian word.
static_assert(std::endian::native == std::endian::little);
bool DigitosCurtos(std::string_view s, std::int64_t& v) {
    // Eighteen digits stay below the int64 limit, so no overflow check is needed.
    if (s.empty() || s.size() > 18) return false;
    std::int64_t r = 0;
    // Eight digits at a time: checked and combined in one 64-bit word.
    while (s.size() >= 8) {
        std::uint64_t x;
        std::memcpy(&x, s.data(), 8);
        // The first test requires each high nibble to be 3; the second requires the low nibble to
        // be at most 9, since adding 6 carries into the high nibble only for larger ones.
        if ((x & 0xF0F0F0F0F0F0F0F0ULL) != 0x3030303030303030ULL ||
            ((x + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) != 0x3030303030303030ULL)
            return false;
        x -= 0x3030303030303030ULL;
        // Little-endian puts the first digit in the low byte: for "12345678" this step makes lanes
        // 12, 34, 56, 78, the next 1234 and 5678, the last 12345678.
        x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FFULL;
        x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFFULL;
        x = (x * 10000 + (x >> 32)) & 0xFFFFFFFFULL;
        // With at most eighteen digits this runs twice and the tail adds two more.
        r = r * 100000000 + static_cast<std::int64_t>(x);
        s.remove_prefix(8);
    }
    for (const char ch : s) {
        // Characters below '0' wrap to large unsigned values, so one comparison rejects both
        // sides.
        const auto d = static_cast<unsigned>(ch - '0');
        if (d > 9) return false;
        r = r * 10 + static_cast<std::int64_t>(d);
    }
    v = r;
    return true;
}

// Aparar, inlined for the readers' hot path: blanks, tabs, CR and LF off both ends.
inline std::string_view Aparado(std::string_view s) {
    const auto branco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && branco(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && branco(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string Posicoes(const CampoCnab& c) {
    // Example: position 18, width 10 gives "018-027".
    return InteiroComZeros(c.posicao, 3) + "-" + InteiroComZeros(c.posicao + c.largura - 1, 3);
}

// a-z upper-cased in place, eight bytes at a time; bytes of 0x80 and above stay.
void MaiusculasAZBytes(char* p, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x;
        std::memcpy(&x, p + i, 8);
        // With the high bit cleared, neither sum below leaves its byte, so no carry reaches a
        // neighbour.
        const std::uint64_t h = x & ~kAltos;
        const std::uint64_t desdeA = h + (0x80 - 'a') * kUns;
        const std::uint64_t aposZ = h + (0x80 - 'z' - 1) * kUns;
        // A lowercase byte is one whose sum passed 0x80 from 'a' but not from past 'z', with its
        // own high bit clear in x.
        const std::uint64_t minuscula = desdeA & ~aposZ & ~x & kAltos;
        // Shifting the flag 0x80 right by two gives 0x20, the case bit, which the XOR clears.
        x ^= minuscula >> 2;
        std::memcpy(p + i, &x, 8);
    }
    for (; i < n; ++i)
        if (p[i] >= 'a' && p[i] <= 'z') p[i] = static_cast<char>(p[i] - 'a' + 'A');
}

}  // namespace

std::int64_t Centesimos(double valor) {
    return Currency::FromDouble(valor).Centavos();
}

TextoComposto Juntar(std::string_view separador, std::initializer_list<std::string_view> partes) {
    TextoComposto t;
    // k parts take 2k-1 slots with a separator between each two; a count needing more slots than
    // partes holds is refused.
    if (2 * partes.size() > t.partes.size() + 1)
        throw EErroLb("Texto composto de " + std::to_string(partes.size()) +
                      " partes: o máximo é 5");
    for (std::string_view p : partes) {
        // The separator goes only between parts, never before the first or after the last.
        if (t.n > 0) t.partes[t.n++] = separador;
        t.partes[t.n++] = p;
    }
    return t;
}

RegistroCnab::RegistroCnab(int tamanho) : buf_(&proprio_), tamanho_(tamanho) {
    proprio_.reserve(static_cast<std::size_t>(tamanho) + 32);
}

RegistroCnab::RegistroCnab(std::string& destino, int tamanho)
    : buf_(&destino), tamanho_(tamanho), arquivo_(true) {}

void RegistroCnab::Iniciar(int tamanho, std::string_view contexto) {
    // Records are appended one after another, so inicio_ is the current end of the buffer.
    inicio_ = buf_->size();
    tamanho_ = tamanho;
    caracteres_ = 0;
    contexto_ = contexto;
    // The record and its CR LF, written in place over blanks: blank fields and the padding of
    // left-aligned texts need no writing.
    buf_->resize(inicio_ + static_cast<std::size_t>(tamanho) + 2, ' ');
}

void RegistroCnab::TerminarLinha() {
    // Uses the two bytes Iniciar reserved after the record's width.
    char* fim = buf_->data() + inicio_ + static_cast<std::size_t>(tamanho_);
    fim[0] = '\r';
    fim[1] = '\n';
}

void RegistroCnab::Erro(const CampoCnab& c, const std::string& motivo) const {
    throw EErroLb("Registro CNAB, posição " + Posicoes(c) + ": " + motivo);
}

void RegistroCnab::NaoCabe(const CampoCnab& c, std::string_view valor) const {
    // Example: with context "Título X", movement code 123 in a two-digit field reads "Título X:
    // código de movimento 123 não cabe nas 2 posições (016-017) do arquivo do banco."
    std::string m(contexto_.empty() ? std::string_view("Registro CNAB") : contexto_);
    m += ": ";
    // A field without a name is reported as "o número".
    m += c.nome != nullptr ? std::string(c.nome) + " " : std::string("o número ");
    m.append(valor);
    throw EErroLb(m + " não cabe nas " + std::to_string(c.largura) + " posições (" + Posicoes(c) +
                  ") do arquivo do banco.");
}

namespace {

// Field contents are short: plain loops beat the library calls' overhead.
inline void Encher(char* o, std::size_t n, char c) {
    for (std::size_t i = 0; i < n; ++i)
        o[i] = c;
}
inline void Copiar(char* o, const char* s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        o[i] = s[i];
}
// Copies n bytes while they are printable ASCII, eight at a time; false at the first other
// byte.
inline bool CopiarImprimivel(char* o, const char* s, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x;
        std::memcpy(&x, s + i, 8);
        if (!AsciiImprimivel(x)) return false;
        std::memcpy(o + i, &x, 8);
    }
    for (; i < n; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // One unsigned comparison rejects bytes below 0x20 and above 0x7E.
        if (c - 0x20u > 0x5Eu) return false;
        o[i] = static_cast<char>(c);
    }
    return true;
}

// n characters of src right-aligned in w (n <= w), `preenche` on the left.
inline void Direita(char* o, std::size_t w, const char* src, std::size_t n, char preenche) {
    // n must not exceed w, or the fill length would wrap around.
    Encher(o, w - n, preenche);
    Copiar(o + (w - n), src, n);
}

}  // namespace

void RegistroCnab::Texto(const CampoCnab& c, const ValorCampo& v, char* o) const {
    const auto w = static_cast<std::size_t>(c.largura);
    const bool numero = c.tipo == TipoCampo::Numerico;
    // Numerico and AlfaDireita align right; only Numerico pads with zeros.
    const bool direita = c.tipo != TipoCampo::Alfa;
    const char preenche = numero ? '0' : ' ';

    // The usual values - one text of printable ASCII, or the digits of one - copied as they
    // are. `o` holds blanks already.
    std::string_view s;
    bool rapido = false;
    char digitos[64];
    if (v.tipo() == ValorCampo::Tipo::Texto || v.tipo() == ValorCampo::Tipo::Nenhum) {
        s = v.texto();
        rapido = true;
    } else if (v.tipo() == ValorCampo::Tipo::Digitos && v.texto().size() <= sizeof digitos) {
        std::size_t n = 0;
        for (const char ch : v.texto())
            if (ch >= '0' && ch <= '9') digitos[n++] = ch;
        s = std::string_view(digitos, n);
        rapido = true;
    } else if (v.tipo() == ValorCampo::Tipo::Composto && !direita) {
        const TextoComposto& t = *v.composto();
        std::size_t n = 0;
        bool simples = true;
        // Left-aligned parts are copied in order and cut at the width; the rest is blank already.
        for (std::size_t p = 0; p < t.n && n < w && simples; ++p) {
            const std::string_view parte = t.partes[p];
            const std::size_t k = parte.size() < w - n ? parte.size() : w - n;
            simples = CopiarImprimivel(o + n, parte.data(), k);
            n += k;
        }
        // On a non-printable byte the partly copied field is rewritten by the general path below.
        if (simples) return;
    }
    if (rapido) {
        if (!direita) {
            // A left-aligned text longer than the field keeps its first w characters without
            // error.
            if (CopiarImprimivel(o, s.data(), s.size() < w ? s.size() : w)) return;
        } else if (s.size() <= w) {
            if (CopiarImprimivel(o + (w - s.size()), s.data(), s.size())) {
                // AlfaDireita keeps the blanks already in `o` on the left.
                if (numero) Encher(o, w - s.size(), '0');
                return;
            }
        } else if (PrefixoImprimivel(s) == s.size()) {
            // Example, width 5: "0001234" becomes "01234"; "1001234" is refused because the
            // dropped "10" is not all zeros.
            if (numero && arquivo_) {
                // Leading zeros past the width change nothing; any other digit would be lost.
                if (s.substr(0, s.size() - w).find_first_not_of('0') != std::string_view::npos)
                    NaoCabe(c, s);
                Copiar(o, s.data() + (s.size() - w), w);
            } else {
                // Outside a file, or for non-numeric fields, a too-long text keeps its leftmost w
                // characters.
                Copiar(o, s.data(), w);
            }
            return;
        }
    }

    // Anything else: counted, then written character by character.
    const Fonte fonte(v);
    const std::size_t total = fonte.Contar();
    const auto nada = [](char) {};
    if (!direita) {
        const std::size_t n = fonte.Escrever(o, 0, w, nada);
        Encher(o + n, w - n, ' ');
        return;
    }
    std::size_t pular = 0;
    std::size_t n = total;
    if (total > w) {
        // Only a numeric field in a file drops leading characters; every other overlong value
        // keeps its first w.
        if (numero && arquivo_) pular = total - w;
        n = w;
    }
    Encher(o, w - n, preenche);
    fonte.Escrever(o + (w - n), pular, n, [&](char b) {
        // A skipped zero loses nothing; any other character rebuilds the whole text to report it
        // as UTF-8.
        if (b == '0') return;
        std::string todo(total, ' ');
        fonte.Escrever(todo.data(), 0, total, nada);
        NaoCabe(c, Win1252ParaUtf8(todo));
    });
}

void RegistroCnab::Formatar(const CampoCnab& c, const ValorCampo& v, char* o) const {
    using T = ValorCampo::Tipo;
    const auto w = static_cast<std::size_t>(c.largura);
    char num[24];
    switch (c.tipo) {
        case TipoCampo::Brancos:
            // Iniciar and the scratch buffer both start blank, so nothing is written.
            return;  // `o` holds blanks already

        case TipoCampo::Zeros:
            Encher(o, w, '0');
            return;
        case TipoCampo::Valor: {
            if (v.tipo() != T::Moeda) Erro(c, "o campo de valor requer um valor monetário");
            // A Moeda value carries Currency's raw units in its integer.
            const Currency valor = Currency::FromRaw(v.inteiro());
            const std::int64_t centavos = Centavos(valor);
            if (centavos < 0) Erro(c, "valor negativo " + valor.Formatar(2));
            const std::size_t n = Decimal(centavos, num);
            if (n > w) {
                // Outside a file the amount is cut to its first w digits instead of refused.
                if (arquivo_) NaoCabe(c, valor.Formatar(2, ',', '.'));
                Copiar(o, num, w);
                return;
            }
            Direita(o, w, num, n, '0');
            return;
        }
        case TipoCampo::Data6:
        case TipoCampo::Data8: {
            if (v.tipo() != T::Data) Erro(c, "o campo de data requer uma data");
            const Date d = Date::FromSerial(v.inteiro());
            std::size_t n = 0;
            // An undefined date writes no digits, so the field becomes all zeros; a defined one is
            // DDMMYY or DDMMYYYY.
            if (d.Definida()) {
                const auto ymd = d.Ymd();
                const int ano = static_cast<int>(ymd.year());
                const auto dois = [&num, &n](int x) {
                    num[n++] = static_cast<char>('0' + x / 10 % 10);
                    num[n++] = static_cast<char>('0' + x % 10);
                };
                dois(static_cast<int>(static_cast<unsigned>(ymd.day())));
                dois(static_cast<int>(static_cast<unsigned>(ymd.month())));
                if (c.tipo == TipoCampo::Data8) dois(ano / 100);
                dois(ano % 100);
            }
            // A date always fits: a narrower field keeps its first digits.
            Direita(o, w, num, n < w ? n : w, '0');
            return;
        }
        case TipoCampo::Alfa:
        case TipoCampo::AlfaDireita:
        case TipoCampo::Numerico:
            break;
    }
    // An amount or a date needs a field of its own type and is refused in a text or number field.
    if (v.tipo() == T::Moeda || v.tipo() == T::Data)
        Erro(c, "valor de tipo incompatível com o campo");
    if (v.tipo() != T::Inteiro) {
        Texto(c, v, o);
        return;
    }
    if (v.inteiro() < 0) Erro(c, "número negativo " + std::to_string(v.inteiro()));
    std::size_t n = Decimal(v.inteiro(), num);
    if (n > w) {
        // Only a Numerico field in a file refuses; Alfa and AlfaDireita keep the first w digits.
        if (arquivo_ && c.tipo == TipoCampo::Numerico) NaoCabe(c, std::string_view(num, n));
        n = w;
    }
    if (c.tipo == TipoCampo::Alfa) {
        Copiar(o, num, n);
    } else {
        Direita(o, w, num, n, c.tipo == TipoCampo::Numerico ? '0' : ' ');
    }
}

RegistroCnab& RegistroCnab::Escrever(std::initializer_list<Campo> campos) {
    // On its own the record goes through the checked single-field path, which converts each field
    // to UTF-8.
    if (!arquivo_) {
        for (const Campo& c : campos)
            Escrever(c);
        return *this;
    }
    // In a file: one loop over the table, the plain cases written here.
    char* const base = buf_->data() + inicio_;
    int escritos = caracteres_;
    for (const Campo& campo : campos) {
        const CampoCnab& c = campo.def;
        // Any field out of order or out of the record goes to the checked path, which always
        // throws here; caracteres_ is synced first so its message shows the right next position.
        if (c.posicao != escritos + 1 || c.largura <= 0 || escritos + c.largura > tamanho_) {
            caracteres_ = escritos;
            Escrever(campo);  // throws the layout error
        }
        char* const o = base + escritos;
        const auto w = static_cast<std::size_t>(c.largura);
        const ValorCampo& v = campo.valor;
        switch (c.tipo) {
            case TipoCampo::Brancos:
                break;
            case TipoCampo::Zeros:
                Encher(o, w, '0');
                break;
            case TipoCampo::Alfa:
                // Plain ASCII text is copied straight into the pre-blanked field.
                if (v.tipo() == ValorCampo::Tipo::Texto) {
                    const std::string_view s = v.texto();
                    if (CopiarImprimivel(o, s.data(), s.size() < w ? s.size() : w)) break;
                }
                Formatar(c, v, o);
                break;
            default:
                Formatar(c, v, o);
                break;
        }
        escritos += c.largura;
    }
    caracteres_ = escritos;
    return *this;
}

// No range check and no move of caracteres_: a value 7 in width 3 writes "007", and a larger one
// keeps its low digits.
void RegistroCnab::EscreverDigitos(int posicao, int largura, std::int64_t valor) {
    char* o = buf_->data() + inicio_ + static_cast<std::size_t>(posicao - 1);
    for (int i = largura - 1; i >= 0; --i) {
        o[i] = static_cast<char>('0' + valor % 10);
        valor /= 10;
    }
}

RegistroCnab& RegistroCnab::Escrever(const Campo& campo) {
    const CampoCnab& c = campo.def;
    // Fields must arrive in order and touch: each starts right after the previous one.
    if (c.posicao != caracteres_ + 1)
        Erro(c, "o campo não segue o anterior (próxima posição " + std::to_string(caracteres_ + 1) +
                    ")");
    if (c.largura <= 0 || caracteres_ + c.largura > tamanho_)
        Erro(c, "largura fora do registro de " + std::to_string(tamanho_) + " posições");
    if (arquivo_) {
        Formatar(c, campo.valor, buf_->data() + inicio_ + static_cast<std::size_t>(caracteres_));
    } else {
        // On its own the record is UTF-8: the field is formatted as in a file, then converted.
        campo_.assign(static_cast<std::size_t>(c.largura), ' ');
        Formatar(c, campo.valor, campo_.data());
        proprio_.append(Win1252ParaUtf8(campo_));
    }
    caracteres_ += c.largura;
    return *this;
}

RegistroCnab& RegistroCnab::MaiusculasAZ() {
    const std::size_t fim =
        arquivo_ ? inicio_ + static_cast<std::size_t>(caracteres_) : buf_->size();
    MaiusculasAZBytes(buf_->data() + inicio_, fim - inicio_);
    return *this;
}

std::string_view RegistroCnab::Parcial() const {
    const std::string_view tudo(*buf_);
    // In file mode the written fields only; on its own everything from the record's start.
    return arquivo_ ? tudo.substr(inicio_, static_cast<std::size_t>(caracteres_))
                    : tudo.substr(inicio_);
}

std::string RegistroCnab::Texto() {
    // Only a full-width record can be taken.
    if (caracteres_ != tamanho_)
        throw EErroLb("Registro CNAB com " + std::to_string(caracteres_) + " posições, esperadas " +
                      std::to_string(tamanho_));
    std::string r = buf_->substr(inicio_);
    // Takes the record out of the buffer, leaving it as it was before Iniciar.
    buf_->resize(inicio_);
    return r;
}

void RegistroCnab::AdicionarEm(std::vector<std::string>& lista) {
    lista.push_back(Texto());
}

LeitorRegistro::LeitorRegistro(std::string_view linha, int numeroLinha, bool ascii)
    : linha_(linha), numeroLinha_(numeroLinha), caracteres_(linha.size()) {
    // With `ascii` the caller promises one byte per character and the multibyte scan is skipped.
    if (!ascii) *this = LeitorRegistro(linha, numeroLinha);
}

LeitorRegistro::LeitorRegistro(std::string_view linha, int numeroLinha)
    : linha_(linha), numeroLinha_(numeroLinha) {
    const std::size_t n = linha.size();
    std::size_t i = 0;
    std::size_t caractere = 0;
    std::uint32_t extra = 0;
    while (i < n) {
        // ASCII runs eight bytes at a time: return lines are almost always plain ASCII.
        const std::size_t inicio = i;
        while (i + 8 <= n) {
            std::uint64_t bloco;
            std::memcpy(&bloco, linha.data() + i, 8);
            if (bloco & 0x8080808080808080ULL) break;
            i += 8;
        }
        while (i < n && static_cast<unsigned char>(linha[i]) < 0x80)
            ++i;
        caractere += i - inicio;
        if (i == n) break;
        const std::size_t antes = i;
        LerCodePoint(linha, i);
        // extra is the running count of bytes beyond one per character; example: a two-byte
        // character at index 3 is stored as {3, 1}, so character 5 starts at byte 6.
        extra += static_cast<std::uint32_t>(i - antes - 1);
        const Multibyte m{static_cast<std::uint32_t>(caractere), extra};
        // The first kInline entries are held inline and the rest in the vector, in increasing
        // character order.
        if (nMultibyte_ < kInline)
            multibyte_[nMultibyte_] = m;
        else
            maisMultibyte_.push_back(m);
        ++nMultibyte_;
        ++caractere;
    }
    caracteres_ = caractere;
}

std::size_t LeitorRegistro::Tamanho() const {
    return caracteres_;
}

std::size_t LeitorRegistro::Byte(std::size_t caractere) const {
    // A position at or past the end maps to the line's end.
    if (caractere >= caracteres_) return linha_.size();
    std::uint32_t extra = 0;
    for (std::size_t k = 0; k < nMultibyte_; ++k) {
        const Multibyte& m = k < kInline ? multibyte_[k] : maisMultibyte_[k - kInline];
        // The last multibyte character before the position gives the offset of the bytes ahead of
        // it.
        if (m.caractere >= caractere) break;
        extra = m.extra;
    }
    return caractere + extra;
}

std::string_view LeitorRegistro::Bruto(const CampoCnab& c) const {
    if (c.posicao < 1 || c.largura <= 0) return {};
    const auto ini = static_cast<std::size_t>(c.posicao - 1);
    // A field starting past the line's end reads as empty; one running past it is cut at the end.
    if (ini >= caracteres_) return {};
    // One byte a character: the usual line.
    if (nMultibyte_ == 0) return linha_.substr(ini, static_cast<std::size_t>(c.largura));
    const std::size_t b0 = Byte(ini);
    const std::size_t b1 = Byte(ini + static_cast<std::size_t>(c.largura));
    return linha_.substr(b0, b1 - b0);
}

std::string LeitorRegistro::Texto(const CampoCnab& c) const {
    return std::string(Aparado(Bruto(c)));
}

std::int64_t LeitorRegistro::Inteiro(const CampoCnab& c) const {
    std::int64_t v = 0;
    const std::string_view bruto = Bruto(c);
    // A raw all-digit field is taken at once; otherwise it is trimmed and parsed again.
    if (DigitosCurtos(bruto, v)) return v;  // the usual field: digits only
    const std::string_view s = Aparado(bruto);
    // A blank field reads 0.
    if (s.empty()) return 0;
    if (DigitosCurtos(s, v)) return v;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The message names the line only when the reader was given a line number.
    if (!EhNumerico(s) || r.ec != std::errc() || r.ptr != s.data() + s.size()) {
        std::string onde = numeroLinha_ > 0 ? "Linha " + std::to_string(numeroLinha_) + ", " : "";
        throw EErroLb(onde + "posições " + Posicoes(c) + ": \"" + std::string(Bruto(c)) +
                      "\" não é um número válido");
    }
    return v;
}

std::int64_t LeitorRegistro::InteiroDef(const CampoCnab& c, std::int64_t padrao) const {
    std::int64_t v = 0;
    const std::string_view bruto = Bruto(c);
    if (DigitosCurtos(bruto, v)) return v;
    const std::string_view s = Aparado(bruto);
    if (DigitosCurtos(s, v)) return v;
    // Same steps as Inteiro, but a blank or invalid field yields `padrao` instead of throwing.
    if (s.empty() || !EhNumerico(s)) return padrao;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return (r.ec == std::errc() && r.ptr == s.data() + s.size()) ? v : padrao;
}

Currency LeitorRegistro::Valor(const CampoCnab& c, int decimais) const {
    const std::int64_t n = Inteiro(c);
    // Currency holds four decimals: with 2 decimals "12345" becomes raw 1234500, that is 123.45;
    // more than four decimals divide with half-to-even rounding.
    if (decimais <= 4) {
        std::int64_t f = 1;
        for (int i = decimais; i < 4; ++i)
            f *= 10;
        return Currency::FromRaw(n * f);
    }
    std::int64_t d = 1;
    for (int i = 4; i < decimais; ++i)
        d *= 10;
    return Currency::FromRaw(DividirArredondando(n, d, Arredondamento::MeioParaPar));
}

Date LeitorRegistro::Data(const CampoCnab& c) const {
    const std::string_view s = Bruto(c);
    // Without a date type, a six-character field is read as a two-digit year.
    const bool curta = c.tipo == TipoCampo::Data6 || (c.tipo != TipoCampo::Data8 && c.largura == 6);
    // A field of the wrong length or with non-digits goes to the general parser with its pattern.
    if (s.size() != (curta ? 6u : 8u) || !EhNumerico(s))
        return TextoParaData(s, curta ? "DDMMYY" : "DDMMYYYY");
    // Fast path of the same rule for the common all-digit field; the century window of a
    // two-digit year takes this year once per reader.
    const auto n = [&s](std::size_t i) { return (s[i] - '0') * 10 + (s[i + 1] - '0'); };
    int ano = curta ? n(4) : n(4) * 100 + n(6);
    if (curta) {
        // This year is read once and kept for the reader's later dates.
        if (anoReferencia_ == 0) anoReferencia_ = Date::Hoje().Ano();
        const int base = anoReferencia_ - 50;
        ano += (base / 100) * 100;
        // Example, reference year 2040: the base is 1990, so "95" gives 1995 and "10" gives 1910,
        // below the base, so 2010.
        if (ano < base) ano += 100;
    }
    const auto d = Date::Criar(ano, n(2), n(0));
    // An impossible day or month yields an undefined Date rather than an error.
    return d ? *d : Date();
}

}  // namespace lumo
