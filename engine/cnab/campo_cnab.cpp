#include "engine/cnab/campo_cnab.h"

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
    const std::uint64_t abaixoDe20 = (x - 0x20 * kUns) & ~x;
    const std::uint64_t del = x ^ (0x7F * kUns);
    const std::uint64_t igual7F = (del - kUns) & ~del;
    return ((x | abaixoDe20 | igual7F) & kAltos) == 0;
}

// Length of the leading run of printable ASCII in s.
std::size_t PrefixoImprimivel(std::string_view s) {
    std::size_t k = 0;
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

// The characters of a field value, one at a time: the parts of a composed text in order, only
// the digits of a Digitos value. Control characters come out as blanks.
class Caracteres {
public:
    explicit Caracteres(const ValorCampo& v) : digitos_(v.tipo() == ValorCampo::Tipo::Digitos) {
        if (v.tipo() == ValorCampo::Tipo::Composto) {
            partes_ = v.composto()->partes.data();
            n_ = v.composto()->n;
        } else {
            unica_ = v.texto();
            partes_ = &unica_;
            n_ = 1;
        }
    }

    // Next character: its UTF-8 bytes (control characters as one blank) in `bytes`, its code
    // point as the result; false at the end.
    bool Proximo(std::string_view& bytes, char32_t& cp) {
        for (;;) {
            while (parte_ < n_ && pos_ >= partes_[parte_].size()) {
                ++parte_;
                pos_ = 0;
            }
            if (parte_ == n_) return false;
            const std::string_view s = partes_[parte_];
            const std::size_t ini = pos_;
            const auto c = static_cast<unsigned char>(s[pos_]);
            if (c < 0x80) {
                ++pos_;
                cp = c;
            } else {
                cp = LerCodePoint(s, pos_);
            }
            if (digitos_ && (cp < '0' || cp > '9')) continue;
            if (cp < 0x20 || cp == 0x7F) {
                bytes = " ";
                cp = ' ';
            } else {
                bytes = s.substr(ini, pos_ - ini);
            }
            return true;
        }
    }

private:
    std::string_view unica_;
    const std::string_view* partes_;
    std::size_t n_;
    std::size_t parte_ = 0;
    std::size_t pos_ = 0;
    bool digitos_;
};

// The value of 1 to 18 decimal digits (never overflows); false for anything else, which
// then takes the general path with its checks and messages.
bool DigitosCurtos(std::string_view s, std::int64_t& v) {
    if (s.empty() || s.size() > 18) return false;
    std::int64_t r = 0;
    for (const char ch : s) {
        const auto d = static_cast<unsigned>(ch - '0');
        if (d > 9) return false;
        r = r * 10 + static_cast<std::int64_t>(d);
    }
    v = r;
    return true;
}

std::string Posicoes(const CampoCnab& c) {
    return InteiroComZeros(c.posicao, 3) + "-" + InteiroComZeros(c.posicao + c.largura - 1, 3);
}

// a-z upper-cased in place, eight bytes at a time; bytes of 0x80 and above stay.
void MaiusculasAZBytes(char* p, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x;
        std::memcpy(&x, p + i, 8);
        const std::uint64_t h = x & ~kAltos;
        const std::uint64_t desdeA = h + (0x80 - 'a') * kUns;
        const std::uint64_t aposZ = h + (0x80 - 'z' - 1) * kUns;
        const std::uint64_t minuscula = desdeA & ~aposZ & ~x & kAltos;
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
    if (2 * partes.size() > t.partes.size() + 1)
        throw EErroLb("Texto composto de " + std::to_string(partes.size()) +
                      " partes: o máximo é 5");
    for (std::string_view p : partes) {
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
    inicio_ = buf_->size();
    tamanho_ = tamanho;
    caracteres_ = 0;
    contexto_ = contexto;
}

void RegistroCnab::Erro(const CampoCnab& c, const std::string& motivo) const {
    throw EErroLb("Registro CNAB, posição " + Posicoes(c) + ": " + motivo);
}

void RegistroCnab::NaoCabe(const CampoCnab& c, std::string_view valor) const {
    std::string m(contexto_.empty() ? std::string_view("Registro CNAB") : contexto_);
    m += ": ";
    m += c.nome != nullptr ? std::string(c.nome) + " " : std::string("o número ");
    m.append(valor);
    throw EErroLb(m + " não cabe nas " + std::to_string(c.largura) + " posições (" + Posicoes(c) +
                  ") do arquivo do banco.");
}

void RegistroCnab::Texto(const CampoCnab& c, const ValorCampo& v, bool direita, char preenche) {
    const auto largura = static_cast<std::size_t>(c.largura);
    std::string& b = *buf_;
    const bool numero = c.tipo == TipoCampo::Numerico;
    // The usual value: one plain ASCII text, written as it is.
    if (v.tipo() == ValorCampo::Tipo::Texto || v.tipo() == ValorCampo::Tipo::Nenhum) {
        const std::string_view s = v.texto();
        if (PrefixoImprimivel(s) == s.size()) {
            std::string_view escrito = s;
            if (s.size() > largura) {
                if (numero && arquivo_) {
                    // Leading zeros past the width change nothing; any other digit would be lost.
                    const std::string_view sobra = s.substr(0, s.size() - largura);
                    if (sobra.find_first_not_of('0') != std::string_view::npos) NaoCabe(c, s);
                    escrito = s.substr(s.size() - largura);
                } else {
                    escrito = s.substr(0, largura);
                }
            }
            if (direita) b.append(largura - escrito.size(), preenche);
            b.append(escrito);
            if (!direita) b.append(largura - escrito.size(), preenche);
            return;
        }
    }

    // Any other value: counted, then written character by character.
    std::size_t total = 0;
    {
        Caracteres cs(v);
        std::string_view bytes;
        char32_t cp;
        while (cs.Proximo(bytes, cp))
            ++total;
    }
    std::size_t pular = 0;
    if (total > largura) {
        if (numero && arquivo_) pular = total - largura;
        total = largura;
    }
    if (direita) b.append(largura - total, preenche);
    Caracteres cs(v);
    std::string_view bytes;
    char32_t cp;
    std::size_t escritos = 0;
    for (std::size_t i = 0; escritos < total && cs.Proximo(bytes, cp); ++i) {
        if (i < pular) {
            if (cp != '0') {
                std::string todo;
                Caracteres de(v);
                while (de.Proximo(bytes, cp))
                    todo.append(bytes);
                NaoCabe(c, todo);
            }
            continue;
        }
        if (arquivo_) {
            const int w = CodePointParaWin1252(cp);
            b.push_back(w < 0 ? '?' : static_cast<char>(w));
        } else {
            b.append(bytes);
        }
        ++escritos;
    }
    if (!direita) b.append(largura - total, preenche);
}

void RegistroCnab::Numero(const CampoCnab& c, std::string_view digitos) {
    const auto largura = static_cast<std::size_t>(c.largura);
    std::string& b = *buf_;
    if (digitos.size() > largura) {
        if (arquivo_) NaoCabe(c, digitos);
        digitos = digitos.substr(0, largura);
    }
    b.append(largura - digitos.size(), '0');
    b.append(digitos);
}

RegistroCnab& RegistroCnab::Escrever(std::initializer_list<Campo> campos) {
    for (const Campo& c : campos)
        Escrever(c);
    return *this;
}

RegistroCnab& RegistroCnab::Escrever(const Campo& campo) {
    const CampoCnab& c = campo.def;
    const ValorCampo& v = campo.valor;
    using T = ValorCampo::Tipo;
    if (c.posicao != caracteres_ + 1)
        Erro(c, "o campo não segue o anterior (próxima posição " + std::to_string(caracteres_ + 1) +
                    ")");
    if (c.largura <= 0 || caracteres_ + c.largura > tamanho_)
        Erro(c, "largura fora do registro de " + std::to_string(tamanho_) + " posições");

    char num[24];
    switch (c.tipo) {
        case TipoCampo::Brancos:
            buf_->append(static_cast<std::size_t>(c.largura), ' ');
            break;
        case TipoCampo::Zeros:
            buf_->append(static_cast<std::size_t>(c.largura), '0');
            break;
        case TipoCampo::Alfa:
        case TipoCampo::AlfaDireita:
        case TipoCampo::Numerico: {
            if (v.tipo() == T::Inteiro) {
                if (v.inteiro() < 0) Erro(c, "número negativo " + std::to_string(v.inteiro()));
                const auto r = std::to_chars(num, num + sizeof num, v.inteiro());
                const std::string_view s(num, static_cast<std::size_t>(r.ptr - num));
                if (c.tipo == TipoCampo::Numerico) {
                    Numero(c, s);
                } else {
                    Texto(c, ValorCampo(s), c.tipo == TipoCampo::AlfaDireita, ' ');
                }
            } else if (v.tipo() == T::Moeda || v.tipo() == T::Data) {
                Erro(c, "valor de tipo incompatível com o campo");
            } else {
                Texto(c, v, c.tipo != TipoCampo::Alfa, c.tipo == TipoCampo::Numerico ? '0' : ' ');
            }
            break;
        }
        case TipoCampo::Valor: {
            if (v.tipo() != T::Moeda) Erro(c, "o campo de valor requer um valor monetário");
            const Currency valor = Currency::FromRaw(v.inteiro());
            const std::int64_t centavos = valor.Centavos();
            if (centavos < 0) Erro(c, "valor negativo " + valor.Formatar(2));
            const auto r = std::to_chars(num, num + sizeof num, centavos);
            const std::string_view s(num, static_cast<std::size_t>(r.ptr - num));
            if (arquivo_ && s.size() > static_cast<std::size_t>(c.largura))
                NaoCabe(c, valor.Formatar(2, ',', '.'));
            Numero(c, s);
            break;
        }
        case TipoCampo::Data6:
        case TipoCampo::Data8: {
            if (v.tipo() != T::Data) Erro(c, "o campo de data requer uma data");
            const Date d = Date::FromSerial(v.inteiro());
            char txt[8];
            std::size_t n = 0;
            if (d.Definida()) {
                const auto ymd = d.Ymd();
                const int ano = static_cast<int>(ymd.year());
                const auto dois = [&txt, &n](int x) {
                    txt[n++] = static_cast<char>('0' + x / 10 % 10);
                    txt[n++] = static_cast<char>('0' + x % 10);
                };
                dois(static_cast<int>(static_cast<unsigned>(ymd.day())));
                dois(static_cast<int>(static_cast<unsigned>(ymd.month())));
                if (c.tipo == TipoCampo::Data8) dois(ano / 100);
                dois(ano % 100);
            }
            // A date always fits: the year is cut to its last digits by the kind itself.
            const auto largura = static_cast<std::size_t>(c.largura);
            const std::string_view s(txt, n < largura ? n : largura);
            buf_->append(largura - s.size(), '0');
            buf_->append(s);
            break;
        }
    }
    caracteres_ += c.largura;
    return *this;
}

RegistroCnab& RegistroCnab::MaiusculasAZ() {
    MaiusculasAZBytes(buf_->data() + inicio_, buf_->size() - inicio_);
    return *this;
}

std::string_view RegistroCnab::Parcial() const {
    return std::string_view(*buf_).substr(inicio_);
}

std::string RegistroCnab::Texto() {
    if (caracteres_ != tamanho_)
        throw EErroLb("Registro CNAB com " + std::to_string(caracteres_) + " posições, esperadas " +
                      std::to_string(tamanho_));
    std::string r = buf_->substr(inicio_);
    buf_->resize(inicio_);
    return r;
}

void RegistroCnab::AdicionarEm(std::vector<std::string>& lista) {
    lista.push_back(Texto());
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
        extra += static_cast<std::uint32_t>(i - antes - 1);
        const Multibyte m{static_cast<std::uint32_t>(caractere), extra};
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
    if (caractere >= caracteres_) return linha_.size();
    std::uint32_t extra = 0;
    for (std::size_t k = 0; k < nMultibyte_; ++k) {
        const Multibyte& m = k < kInline ? multibyte_[k] : maisMultibyte_[k - kInline];
        if (m.caractere >= caractere) break;
        extra = m.extra;
    }
    return caractere + extra;
}

std::string_view LeitorRegistro::Bruto(const CampoCnab& c) const {
    if (c.posicao < 1 || c.largura <= 0) return {};
    const auto ini = static_cast<std::size_t>(c.posicao - 1);
    if (ini >= caracteres_) return {};
    const std::size_t b0 = Byte(ini);
    const std::size_t b1 = Byte(ini + static_cast<std::size_t>(c.largura));
    return linha_.substr(b0, b1 - b0);
}

std::string LeitorRegistro::Texto(const CampoCnab& c) const {
    return std::string(Aparar(Bruto(c)));
}

std::int64_t LeitorRegistro::Inteiro(const CampoCnab& c) const {
    const std::string_view s = Aparar(Bruto(c));
    if (s.empty()) return 0;
    std::int64_t v = 0;
    if (DigitosCurtos(s, v)) return v;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (!EhNumerico(s) || r.ec != std::errc() || r.ptr != s.data() + s.size()) {
        std::string onde = numeroLinha_ > 0 ? "Linha " + std::to_string(numeroLinha_) + ", " : "";
        throw EErroLb(onde + "posições " + Posicoes(c) + ": \"" + std::string(Bruto(c)) +
                      "\" não é um número válido");
    }
    return v;
}

std::int64_t LeitorRegistro::InteiroDef(const CampoCnab& c, std::int64_t padrao) const {
    const std::string_view s = Aparar(Bruto(c));
    std::int64_t v = 0;
    if (DigitosCurtos(s, v)) return v;
    if (s.empty() || !EhNumerico(s)) return padrao;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return (r.ec == std::errc() && r.ptr == s.data() + s.size()) ? v : padrao;
}

Currency LeitorRegistro::Valor(const CampoCnab& c, int decimais) const {
    const std::int64_t n = Inteiro(c);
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
    const bool curta = c.tipo == TipoCampo::Data6 || (c.tipo != TipoCampo::Data8 && c.largura == 6);
    if (s.size() != (curta ? 6u : 8u) || !EhNumerico(s))
        return TextoParaData(s, curta ? "DDMMYY" : "DDMMYYYY");
    // Fast path of the same rule for the common all-digit field; the century window of a
    // two-digit year takes this year once per reader.
    const auto n = [&s](std::size_t i) { return (s[i] - '0') * 10 + (s[i + 1] - '0'); };
    int ano = curta ? n(4) : n(4) * 100 + n(6);
    if (curta) {
        if (anoReferencia_ == 0) anoReferencia_ = Date::Hoje().Ano();
        const int base = anoReferencia_ - 50;
        ano += (base / 100) * 100;
        if (ano < base) ano += 100;
    }
    const auto d = Date::Criar(ano, n(2), n(0));
    return d ? *d : Date();
}

}  // namespace lumo
