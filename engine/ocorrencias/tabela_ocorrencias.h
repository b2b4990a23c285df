#pragma once

// Table shape shared by the bank layouts for their occurrence and motive codes.
//
// A layout declares constant tables (sorted by code) and wraps them in the constexpr classes
// below; the classes give the lookups with the fallbacks every layout shares. Nothing here
// allocates: table texts come back as views of static storage, and the one built text (the
// "NN - Outros Motivos" fallback) lives inside a small value object.
//
// Typical use in a layout's .cpp:
//
//   constexpr CodigoTipo kCodigos400[] = {{7, toRetornoLiquidadoParcialmente}, ...};
//   constexpr CodigoTipo kCodigosComuns[] = {{2, toRetornoRegistroConfirmado}, ...};
//   constexpr CodigoTexto kTextosComuns[] = {{2, "02-Entrada Confirmada"}, ...};
//   constexpr TabelaRetorno kRetorno400(kCodigos400, kCodigosComuns, kTextos400, kTextosComuns);
//   static_assert(kRetorno400.Valida());

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/boleto/tipo_ocorrencia.h"

namespace lumo::ocorrencias {

// One code of a bank and the value it stands for.
struct CodigoTipo {
    int codigo;
    TLbTipoOcorrencia tipo;
};

// One code of a bank and its text, exactly as the bank writes it.
struct CodigoTexto {
    int codigo;
    std::string_view texto;
};

// An alphanumeric motive code ("A4", "C5"), compared exactly, letter case included.
struct MotivoLetra {
    std::string_view codigo;
    std::string_view texto;
};

// True when the codes are strictly increasing (sorted, no repeats): the lookups search them.
template <class Item>
constexpr bool CodigosOrdenados(std::span<const Item> itens) {
    for (std::size_t i = 1; i < itens.size(); ++i)
        if (!(itens[i - 1].codigo < itens[i].codigo)) return false;
    return true;
}

// Binary search of a code in a sorted table; null when absent.
template <class Item>
constexpr const Item* ProcuraCodigo(std::span<const Item> itens, int codigo) {
    std::size_t baixo = 0;
    std::size_t alto = itens.size();
    while (baixo < alto) {
        const std::size_t meio = baixo + (alto - baixo) / 2;
        if (itens[meio].codigo < codigo)
            baixo = meio + 1;
        else
            alto = meio;
    }
    return (baixo < itens.size() && itens[baixo].codigo == codigo) ? &itens[baixo] : nullptr;
}

// The code as text with at least two digits ("05", "1313"). Longer codes keep every digit:
// cutting them to two would show an unknown four-digit motive as some other two-digit one.
std::string CodigoDoisDigitos(long long codigo);

// A motive text: either a view of a table text or the built fallback "<code> - <suffix>".
// Compares and converts like a string view; copying it is cheap and never allocates.
class TextoMotivo {
public:
    constexpr TextoMotivo() = default;
    constexpr explicit TextoMotivo(std::string_view daTabela) : tabela_(daTabela) {}

    // "<code with at least two digits><sufixo>", e.g. (5, " - Outros Motivos") gives
    // "05 - Outros Motivos". A suffix too long for the inner buffer is cut.
    static TextoMotivo Outros(long long codigo, std::string_view sufixo);

    std::string_view view() const noexcept {
        return proprio_ ? std::string_view(buf_.data(), tamanho_) : tabela_;
    }
    operator std::string_view() const noexcept { return view(); }
    std::string str() const { return std::string(view()); }
    bool empty() const noexcept { return view().empty(); }

    friend bool operator==(const TextoMotivo& a, std::string_view b) { return a.view() == b; }

private:
    std::string_view tabela_;
    std::array<char, 80> buf_{};
    std::uint8_t tamanho_ = 0;
    bool proprio_ = false;
};

inline constexpr std::string_view kOutrosMotivos = " - Outros Motivos";

// Return occurrences of one layout: code -> value, value -> code, code -> text.
// Two layers of each: the layout's own codes (consulted first; may be empty) and the codes the
// layout shares with its sibling layout. The inverse is built at compile time from the same
// layers in the same order, so it is exact where the forward table is one-to-one and otherwise
// keeps the first code (layout layer first, then table order) for a value.
class TabelaRetorno {
public:
    constexpr TabelaRetorno(std::span<const CodigoTipo> codigosLayout,
                            std::span<const CodigoTipo> codigosComuns,
                            std::span<const CodigoTexto> textosLayout,
                            std::span<const CodigoTexto> textosComuns,
                            TLbTipoOcorrencia tipoPadrao = toRetornoOutrasOcorrencias,
                            int codigoPadrao = 2)
        : codigosLayout_(codigosLayout),
          codigosComuns_(codigosComuns),
          textosLayout_(textosLayout),
          textosComuns_(textosComuns),
          tipoPadrao_(tipoPadrao),
          codigoPadrao_(codigoPadrao) {
        inverso_.fill(-1);
        Inverte(codigosComuns_);
        Inverte(codigosLayout_);  // written last so that the layout's own code wins
    }

    // Both layers sorted by code, codes within 0..32767, a default code in 0..99.
    constexpr bool Valida() const {
        auto faixa = [](std::span<const CodigoTipo> t) {
            for (const auto& i : t)
                if (i.codigo < 0 || i.codigo > 32767) return false;
            return true;
        };
        return CodigosOrdenados(codigosLayout_) && CodigosOrdenados(codigosComuns_) &&
               CodigosOrdenados(textosLayout_) && CodigosOrdenados(textosComuns_) &&
               faixa(codigosLayout_) && faixa(codigosComuns_) && codigoPadrao_ >= 0 &&
               codigoPadrao_ <= 99;
    }

    // CodOcorrenciaToTipo: layout layer, then common layer, then the default value.
    constexpr TLbTipoOcorrencia Tipo(int codigo) const {
        if (const auto* i = ProcuraCodigo(codigosLayout_, codigo)) return i->tipo;
        if (const auto* i = ProcuraCodigo(codigosComuns_, codigo)) return i->tipo;
        return tipoPadrao_;
    }

    // The inverse as a number; the default code (2) for a value in neither layer.
    constexpr int CodigoNumerico(TLbTipoOcorrencia tipo) const {
        const int o = static_cast<int>(tipo);
        if (o < 0 || o >= kTipoOcorrenciaCount || inverso_[o] < 0) return codigoPadrao_;
        return inverso_[o];
    }

    // TipoOCorrenciaToCod: the inverse as two-digit text ("02" outside the tables).
    std::string Codigo(TLbTipoOcorrencia tipo) const;

    // Text of a code: layout layer, then common layer; empty when the code has none.
    constexpr std::string_view TextoDoCodigo(int codigo) const {
        if (const auto* i = ProcuraCodigo(textosLayout_, codigo)) return i->texto;
        if (const auto* i = ProcuraCodigo(textosComuns_, codigo)) return i->texto;
        return {};
    }

    // TipoOcorrenciaToDescricao: the text of the value's code. A value outside the tables
    // takes the default code and so that code's text.
    constexpr std::string_view Descricao(TLbTipoOcorrencia tipo) const {
        return TextoDoCodigo(CodigoNumerico(tipo));
    }

private:
    constexpr void Inverte(std::span<const CodigoTipo> camada) {
        // Reverse order so that the first entry of a value wins within the layer.
        for (auto i = camada.rbegin(); i != camada.rend(); ++i) {
            const int o = static_cast<int>(i->tipo);
            if (o >= 0 && o < kTipoOcorrenciaCount)
                inverso_[o] = static_cast<std::int16_t>(i->codigo);
        }
    }

    std::span<const CodigoTipo> codigosLayout_;
    std::span<const CodigoTipo> codigosComuns_;
    std::span<const CodigoTexto> textosLayout_;
    std::span<const CodigoTexto> textosComuns_;
    TLbTipoOcorrencia tipoPadrao_;
    int codigoPadrao_;
    std::array<std::int16_t, kTipoOcorrenciaCount> inverso_{};
};

// Motive table shared by one or more occurrences. Numeric codes sorted; the alphanumeric codes
// are tried first by the string form only.
struct GrupoMotivos {
    std::span<const TLbTipoOcorrencia> ocorrencias;
    std::span<const CodigoTexto> motivos;
    std::span<const MotivoLetra> letras = {};
};

// The integer read from a motive code as a bank writes it: blanks around it allowed, an
// optional sign, digits only; `padrao` when it is not a whole number or does not fit an int.
int LeInteiro(std::string_view codigo, int padrao = 0);

// CodMotivoRejeicaoToDescricao: the occurrence selects a group, the motive code its text; a code
// outside the group, and any code of an occurrence without a group, gives the code with at
// least two digits followed by the suffix (" - Outros Motivos" unless the layout says
// otherwise). An occurrence listed in two groups uses the first.
//
// A layout whose motives come in two stages names the first stage `antes`: a text found there
// replaces this table's (its fallback is never used).
class TabelaMotivos {
public:
    constexpr explicit TabelaMotivos(std::span<const GrupoMotivos> grupos,
                                     std::string_view sufixoOutros = kOutrosMotivos,
                                     const TabelaMotivos* antes = nullptr)
        : grupos_(grupos), sufixo_(sufixoOutros), antes_(antes) {}

    constexpr bool Valida() const {
        for (const auto& g : grupos_)
            if (!CodigosOrdenados(g.motivos)) return false;
        return true;
    }

    // The group of an occurrence; null when it has none.
    constexpr const GrupoMotivos* Grupo(TLbTipoOcorrencia tipo) const {
        for (const auto& g : grupos_)
            for (auto t : g.ocorrencias)
                if (t == tipo) return &g;
        return nullptr;
    }

    // The table text of a numeric motive; empty when the pair is not in the table.
    constexpr std::string_view Procura(TLbTipoOcorrencia tipo, int codigo) const {
        if (const auto* g = Grupo(tipo))
            if (const auto* m = ProcuraCodigo(g->motivos, codigo)) return m->texto;
        return {};
    }

    // The table text of an alphanumeric motive (exact match); empty when absent.
    constexpr std::string_view ProcuraLetra(TLbTipoOcorrencia tipo, std::string_view codigo) const {
        if (const auto* g = Grupo(tipo))
            for (const auto& m : g->letras)
                if (m.codigo == codigo) return m.texto;
        return {};
    }

    // Integer form.
    TextoMotivo Descricao(TLbTipoOcorrencia tipo, int codigo) const;

    // String form: an alphanumeric code of the group first, then the code read as an integer
    // (0 when it is not a number), with the integer form's fallback.
    TextoMotivo Descricao(TLbTipoOcorrencia tipo, std::string_view codigo) const;

private:
    std::span<const GrupoMotivos> grupos_;
    std::string_view sufixo_;
    const TabelaMotivos* antes_;
};

// Remittance instruction codes of a bank, in one list: each code, the value it stands for, and
// where it is used - written by the CNAB 400 writer, by the CNAB 240 writer, and read back by
// CodOcorrenciaToTipoRemessa. A bank whose lists disagree shows it here, entry by entry.
inline constexpr std::uint8_t kEscrita400 = 1;
inline constexpr std::uint8_t kEscrita240 = 2;
inline constexpr std::uint8_t kLeitura = 4;
inline constexpr std::uint8_t kEmTudo = kEscrita400 | kEscrita240 | kLeitura;

struct Instrucao {
    int codigo;
    TLbTipoOcorrencia tipo;
    std::uint8_t uso;
};

class TabelaInstrucoes {
public:
    constexpr explicit TabelaInstrucoes(std::span<const Instrucao> itens) : itens_(itens) {
        escrita400_.fill(-1);
        escrita240_.fill(-1);
        // Reverse order so that the first entry of a value wins.
        for (auto i = itens.rbegin(); i != itens.rend(); ++i) {
            const int o = static_cast<int>(i->tipo);
            if (o < 0 || o >= kTipoOcorrenciaCount) continue;
            if (i->uso & kEscrita400) escrita400_[o] = static_cast<std::int16_t>(i->codigo);
            if (i->uso & kEscrita240) escrita240_[o] = static_cast<std::int16_t>(i->codigo);
        }
    }

    // Codes within 0..99; a code read back stands for one value only.
    constexpr bool Valida() const {
        for (std::size_t i = 0; i < itens_.size(); ++i) {
            if (itens_[i].codigo < 0 || itens_[i].codigo > 99 || itens_[i].uso == 0) return false;
            for (std::size_t j = i + 1; j < itens_.size(); ++j)
                if ((itens_[i].uso & itens_[j].uso & kLeitura) &&
                    itens_[i].codigo == itens_[j].codigo)
                    return false;
        }
        return true;
    }

    // The code a layout's writer puts in the file for a value; 1 (register) for any other.
    constexpr int Codigo(TLbTipoOcorrencia tipo, bool cnab400) const {
        const int o = static_cast<int>(tipo);
        if (o < 0 || o >= kTipoOcorrenciaCount) return 1;
        const int c = cnab400 ? escrita400_[o] : escrita240_[o];
        return c < 0 ? 1 : c;
    }

    // CodOcorrenciaToTipoRemessa: `toRemessaRegistrar` for a code not read back.
    constexpr TLbTipoOcorrencia Tipo(int codigo) const {
        for (const Instrucao& i : itens_)
            if ((i.uso & kLeitura) && i.codigo == codigo) return i.tipo;
        return toRemessaRegistrar;
    }

private:
    std::span<const Instrucao> itens_;
    std::array<std::int16_t, kTipoOcorrenciaCount> escrita400_{};
    std::array<std::int16_t, kTipoOcorrenciaCount> escrita240_{};
};

// Everything a bank says about occurrences, in one bundle: the return tables of each layout,
// the motive texts, and the remittance instruction codes. The bank class hands it to the base
// operations (CodOcorrenciaToTipo, TipoOcorrenciaToDescricao...), which pick the tables of the
// layout in force. A layout without tables of its own uses the other layout's.
struct OcorrenciasBanco {
    const TabelaRetorno* retorno400 = nullptr;
    const TabelaRetorno* retorno240 = nullptr;
    const TabelaMotivos* motivos400 = nullptr;
    const TabelaMotivos* motivos240 = nullptr;
    const TabelaInstrucoes* instrucoes = nullptr;

    constexpr const TabelaRetorno* Retorno(bool cnab400) const {
        return (cnab400 && retorno400) || !retorno240 ? retorno400 : retorno240;
    }
    constexpr const TabelaMotivos* Motivos(bool cnab400) const {
        return (cnab400 && motivos400) || !motivos240 ? motivos400 : motivos240;
    }
};

}  // namespace lumo::ocorrencias
