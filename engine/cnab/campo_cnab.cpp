#include "engine/cnab/campo_cnab.h"

#include <charconv>
#include <cstring>

#include "engine/core/codificacao.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

namespace {

// Bytes of the first `n` characters of s; `contados` receives how many there were.
std::size_t Prefixo(std::string_view s, std::size_t n, std::size_t& contados) {
    // Fields are almost always plain ASCII: then characters are bytes.
    const std::size_t m = s.size() < n ? s.size() : n;
    std::size_t k = 0;
    for (; k + 8 <= m; k += 8) {
        std::uint64_t bloco;
        std::memcpy(&bloco, s.data() + k, 8);
        if (bloco & 0x8080808080808080ULL) break;
    }
    while (k < m && static_cast<unsigned char>(s[k]) < 0x80)
        ++k;
    if (k == m) {
        contados = m;
        return m;
    }
    std::size_t i = 0;
    contados = 0;
    while (i < s.size() && contados < n) {
        if (static_cast<unsigned char>(s[i]) < 0x80)
            ++i;
        else
            LerCodePoint(s, i);
        ++contados;
    }
    return i;
}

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

}  // namespace

RegistroCnab::RegistroCnab(int tamanho) : tamanho_(tamanho) {
    buf_.reserve(static_cast<std::size_t>(tamanho) + 32);
}

void RegistroCnab::Erro(const CampoCnab& c, const std::string& motivo) const {
    throw EErroLb("Registro CNAB, posição " + Posicoes(c) + ": " + motivo);
}

void RegistroCnab::Texto(std::string_view s, int largura, bool direita, char preenche) {
    std::size_t contados = 0;
    const std::size_t bytes = Prefixo(s, static_cast<std::size_t>(largura), contados);
    const std::size_t falta = static_cast<std::size_t>(largura) - contados;
    if (direita) buf_.append(falta, preenche);
    buf_.append(s.data(), bytes);
    if (!direita) buf_.append(falta, preenche);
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
            buf_.append(static_cast<std::size_t>(c.largura), ' ');
            break;
        case TipoCampo::Zeros:
            buf_.append(static_cast<std::size_t>(c.largura), '0');
            break;
        case TipoCampo::Alfa:
        case TipoCampo::AlfaDireita:
        case TipoCampo::Numerico: {
            std::string_view s;
            if (v.tipo() == T::Texto || v.tipo() == T::Nenhum) {
                s = v.texto();
            } else if (v.tipo() == T::Inteiro) {
                if (v.inteiro() < 0) Erro(c, "número negativo " + std::to_string(v.inteiro()));
                const auto r = std::to_chars(num, num + sizeof num, v.inteiro());
                s = std::string_view(num, static_cast<std::size_t>(r.ptr - num));
            } else {
                Erro(c, "valor de tipo incompatível com o campo");
            }
            const bool direita = c.tipo != TipoCampo::Alfa;
            Texto(s, c.largura, direita, c.tipo == TipoCampo::Numerico ? '0' : ' ');
            break;
        }
        case TipoCampo::Valor: {
            if (v.tipo() != T::Moeda) Erro(c, "o campo de valor requer um valor monetário");
            const std::int64_t centavos = Currency::FromRaw(v.inteiro()).Centavos();
            if (centavos < 0)
                Erro(c, "valor negativo " + Currency::FromRaw(v.inteiro()).Formatar(2));
            const auto r = std::to_chars(num, num + sizeof num, centavos);
            Texto(std::string_view(num, static_cast<std::size_t>(r.ptr - num)), c.largura, true,
                  '0');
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
            Texto(std::string_view(txt, n), c.largura, true, '0');
            break;
        }
    }
    caracteres_ += c.largura;
    return *this;
}

RegistroCnab& RegistroCnab::MaiusculasAZ() {
    lumo::MaiusculasAZ(buf_);
    return *this;
}

std::string RegistroCnab::Texto() {
    if (caracteres_ != tamanho_)
        throw EErroLb("Registro CNAB com " + std::to_string(caracteres_) + " posições, esperadas " +
                      std::to_string(tamanho_));
    return std::move(buf_);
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
