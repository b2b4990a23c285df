// The output half of engine_json.h: streamed JSON and the title records.
#include <algorithm>
#include <charconv>
#include <variant>

#include "cli/engine_json.h"
#include "engine/boleto/boleto.h"
#include "engine/impressao/dados_impressao.h"

namespace lumo::cli {

SaidaJson::SaidaJson(std::FILE* destino) : destino_(destino) {
    buf_.reserve(1 << 17);
}

// What is still buffered is dropped: output cut short by an error is not completed.
SaidaJson::~SaidaJson() = default;

void SaidaJson::Descarregar(bool sempre) {
    if (buf_.empty() || (!sempre && buf_.size() < (1 << 16))) return;
    const std::size_t escrito = std::fwrite(buf_.data(), 1, buf_.size(), destino_);
    const bool falhou = escrito != buf_.size();
    buf_.clear();
    if (falhou) throw std::runtime_error("Não foi possível escrever a saída");
}

void SaidaJson::Concluir() {
    if (vazio_.empty()) buf_ += '\n';
    Descarregar(true);
    if (std::fflush(destino_) != 0 || std::ferror(destino_))
        throw std::runtime_error("Não foi possível escrever a saída");
}

void SaidaJson::Separar() {
    if (aposChave_) {
        aposChave_ = false;
        return;
    }
    if (vazio_.empty()) return;
    if (!vazio_.back()) buf_ += ',';
    vazio_.back() = false;
    if (vazio_.size() == 1) buf_ += '\n';
}

void SaidaJson::AbrirObjeto() {
    Separar();
    buf_ += '{';
    vazio_.push_back(true);
}

void SaidaJson::FecharObjeto() {
    vazio_.pop_back();
    buf_ += '}';
    if (vazio_.size() == 1) Descarregar(false);
}

void SaidaJson::AbrirLista() {
    Separar();
    buf_ += '[';
    vazio_.push_back(true);
}

void SaidaJson::FecharLista() {
    const bool tinhaItens = !vazio_.back();
    vazio_.pop_back();
    if (vazio_.empty() && tinhaItens) buf_ += '\n';
    buf_ += ']';
}

void SaidaJson::Chave(std::string_view chave) {
    Separar();
    buf_ += '"';
    buf_ += chave;
    buf_ += "\":";
    aposChave_ = true;
}

void SaidaJson::Texto(std::string_view s) {
    Separar();
    buf_ += '"';
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        buf_.append(s.data() + inicio, i - inicio);
        switch (c) {
            case '"':
                buf_ += "\\\"";
                break;
            case '\\':
                buf_ += "\\\\";
                break;
            case '\n':
                buf_ += "\\n";
                break;
            case '\r':
                buf_ += "\\r";
                break;
            case '\t':
                buf_ += "\\t";
                break;
            default: {
                static const char kHex[] = "0123456789abcdef";
                buf_ += "\\u00";
                buf_ += kHex[c >> 4];
                buf_ += kHex[c & 15];
            }
        }
        inicio = i + 1;
    }
    buf_.append(s.data() + inicio, s.size() - inicio);
    buf_ += '"';
}

void SaidaJson::Inteiro(std::int64_t v) {
    Separar();
    char tmp[24];
    const auto r = std::to_chars(tmp, tmp + sizeof tmp, v);
    buf_.append(tmp, r.ptr);
}

void SaidaJson::Real(double v) {
    Separar();
    char tmp[32];
    const auto r = std::to_chars(tmp, tmp + sizeof tmp, v);
    buf_.append(tmp, r.ptr);
}

void SaidaJson::Booleano(bool v) {
    Separar();
    buf_ += v ? "true" : "false";
}

void SaidaJson::Nulo() {
    Separar();
    buf_ += "null";
}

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
    char tmp[16];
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
    buf_.append(tmp, 12);
}

void SaidaJson::Valor(Currency v) {
    Separar();
    const std::int64_t raw = v.Raw();
    std::uint64_t abs =
        raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    char tmp[32];
    char* p = tmp;
    *p++ = '"';
    if (raw < 0) *p++ = '-';
    p = std::to_chars(p, tmp + sizeof tmp, abs / Currency::kEscala).ptr;
    std::uint64_t frac = abs % Currency::kEscala;
    int casas = 4;
    while (casas > 2 && frac % 10 == 0) {
        frac /= 10;
        --casas;
    }
    *p++ = '.';
    for (int i = casas - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + frac % 10);
        frac /= 10;
    }
    p += casas;
    *p++ = '"';
    buf_.append(tmp, p);
}

void SaidaJson::Textos(const std::vector<std::string>& linhas) {
    AbrirLista();
    for (const std::string& l : linhas)
        Texto(l);
    FecharLista();
}

void EscreverTituloImpressao(SaidaJson& s, TLbTitulo& t) {
    // The printer's own record, so the command and the slip templates can never disagree.
    thread_local ConjuntoImpressao conjunto = MontarConjuntoTitulo();
    conjunto.registros.clear();
    AdicionarTitulo(conjunto, t);
    const std::vector<CampoImpressao>& campos = *conjunto.campos;
    const std::vector<ValorImpressao>& valores = conjunto.registros.front();
    s.AbrirObjeto();
    for (std::size_t i = 0; i < campos.size(); ++i) {
        s.Chave(campos[i].nome);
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
