/*
 * Formats and looks up occurrence and reason codes. Codes are written at least two digits wide. A
 * reason text comes first from the optional table antes_, then from the group of the occurrence
 * type. Failing both, it becomes the code followed by sufixo_, written into TextoMotivo's own
 * buffer.
 */
#include "engine/ocorrencias/tabela_ocorrencias.h"

#include <algorithm>
#include <charconv>

namespace lumo::ocorrencias {

namespace {

// Writes the code with at least two digits into `saida`; returns the number of chars written.
std::size_t EscreveCodigo(long long codigo, char* saida, std::size_t tamanho) {
    char digitos[24];
    auto [fim, erro] = std::to_chars(digitos, digitos + sizeof digitos, codigo);
    (void)erro;  // 24 chars always hold a 64-bit integer
    std::size_t n = static_cast<std::size_t>(fim - digitos);
    std::size_t escrito = 0;
    // Only a single character gets a leading '0': 5 gives "05", while -5 stays "-5" and 123 stays
    // "123". Output stops at tamanho.
    if (n < 2 && escrito < tamanho) saida[escrito++] = '0';
    for (std::size_t i = 0; i < n && escrito < tamanho; ++i)
        saida[escrito++] = digitos[i];
    return escrito;
}

}  // namespace

std::string CodigoDoisDigitos(long long codigo) {
    char buf[24];
    return std::string(buf, EscreveCodigo(codigo, buf, sizeof buf));
}

TextoMotivo TextoMotivo::Outros(long long codigo, std::string_view sufixo) {
    TextoMotivo t;
    t.proprio_ = true;
    std::size_t n = EscreveCodigo(codigo, t.buf_.data(), t.buf_.size());
    // The code goes first, and the suffix is cut to the room left in buf_.
    const std::size_t resto = std::min(sufixo.size(), t.buf_.size() - n);
    std::copy_n(sufixo.data(), resto, t.buf_.data() + n);
    t.tamanho_ = static_cast<std::uint8_t>(n + resto);
    return t;
}

std::string TabelaRetorno::Codigo(TLbTipoOcorrencia tipo) const {
    return CodigoDoisDigitos(CodigoNumerico(tipo));
}

int LeInteiro(std::string_view codigo, int padrao) {
    const auto inicio = codigo.find_first_not_of(' ');
    if (inicio == std::string_view::npos) return padrao;
    codigo = codigo.substr(inicio, codigo.find_last_not_of(' ') - inicio + 1);
    // std::from_chars rejects a leading '+', so it is dropped: " +07 " gives 7. "+-3" keeps its
    // '+' and fails.
    if (codigo.size() > 1 && codigo.front() == '+' && codigo[1] != '-') codigo.remove_prefix(1);
    int valor = 0;
    const auto [fim, erro] = std::from_chars(codigo.data(), codigo.data() + codigo.size(), valor);
    // Trailing characters, as in "12a", or a value beyond int give padrao.
    if (erro != std::errc{} || fim != codigo.data() + codigo.size()) return padrao;
    return valor;
}

TextoMotivo TabelaMotivos::Descricao(TLbTipoOcorrencia tipo, int codigo) const {
    // An empty text from antes_ means no entry, and the search falls through to the group.
    if (antes_ != nullptr)
        if (const std::string_view t = antes_->Procura(tipo, codigo); !t.empty())
            return TextoMotivo(t);
    if (const auto* g = Grupo(tipo))
        if (const auto* m = ProcuraCodigo(g->motivos, codigo)) return TextoMotivo(m->texto);
    return TextoMotivo::Outros(codigo, sufixo_);
}

TextoMotivo TabelaMotivos::Descricao(TLbTipoOcorrencia tipo, std::string_view codigo) const {
    // Letter codes are matched exactly, and antes_ is not consulted for them. Unmatched text is
    // then read as a number, and unreadable text looks up reason 0.
    if (const auto* g = Grupo(tipo))
        for (const auto& m : g->letras)
            if (m.codigo == codigo) return TextoMotivo(m.texto);
    return Descricao(tipo, LeInteiro(codigo, 0));
}

}  // namespace lumo::ocorrencias
