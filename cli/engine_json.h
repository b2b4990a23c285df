#pragma once

// JSON in and out of the engine for the command line: the input file (bank, layout,
// beneficiary, titles) and the streamed output of titles.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/currency.h"
#include "engine/core/data.h"

namespace lumo {
class TLbBoleto;
class TLbTitulo;
}  // namespace lumo

namespace lumo::cli {

// A fault of the input itself (unreadable file, not JSON, unknown property, wrong value). The
// message is Portuguese and says where the fault is ("Titulos[2].Vencimento: ...").
class ErroEntrada : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value as read, before it is converted for its property.
struct ValorJson {
    enum class Tipo : std::uint8_t { Nulo, Texto, Inteiro, Numero, Booleano, Lista };
    Tipo tipo = Tipo::Nulo;
    bool booleano = false;
    std::int64_t inteiro = 0;
    // The text, or the literal of a number, so that amounts never pass through a double.
    std::string texto;
    std::vector<std::string> lista;
};

// The properties of one object as (index in its table, value), in file order. Names are
// resolved while reading, so an unknown property fails before the engine sees anything.
using Propriedades = std::vector<std::pair<int, ValorJson>>;

struct EntradaEngine {
    Propriedades boleto;   // Banco, LayoutRemessa, Homologacao, ImprimirMensagemPadrao
    Propriedades cedente;  // the properties of TLbCedente
    std::vector<Propriedades> titulos;
};

// The largest input held in memory whole: about 280,000 titles. A larger one is refused before
// it is read, unless its titles are streamed (the rest of it must still fit).
constexpr std::uintmax_t kTamanhoMaximoEntrada = std::uintmax_t{128} << 20;

// Reads and checks the input file, all titles kept. Without `comTitulos` the "Titulos" list is
// skipped unread (the return command only needs the bank and the beneficiary). Throws
// ErroEntrada.
EntradaEngine LerEntrada(const std::string& caminho, bool comTitulos = true);
// The same over a text in memory; `origem` names it in messages.
EntradaEngine LerEntradaTexto(std::string_view json, const std::string& origem,
                              bool comTitulos = true);

// What a command does with the input as it is read: the bank, layout, switches and
// beneficiary once (`entrada.titulos` empty), then each title in file order.
class ConsumidorEntrada {
public:
    virtual ~ConsumidorEntrada() = default;
    virtual void Configuracao(const EntradaEngine& entrada) = 0;
    virtual void Titulo(Propriedades& titulo, std::size_t indice) = 0;
};

// Reads the input in flat memory: everything but the titles first, wherever it stands in the
// file, then each title handed over as soon as it is read. A fault of a later title, or of the
// JSON after it, is found only after the earlier titles were handed over.
// With `emParalelo`, a long input's titles are consumed on a second thread while the next ones
// are read (for consumers that do more per title than reading it takes); the consumer still
// sees them one at a time, in file order, and its first failure stops the reading.
void LerEntrada(const std::string& caminho, ConsumidorEntrada& consumidor, bool emParalelo = false);
void LerEntradaTexto(std::string_view json, const std::string& origem,
                     ConsumidorEntrada& consumidor);

// Selects the bank, then sets the layout, the switches and the beneficiary in the order the
// engine needs (TipoInscricao before CNPJCPF, the bank before Agencia and Conta). A missing
// "Banco" throws ErroEntrada; an engine refusal throws EErroLb naming the property.
void AplicarConfiguracao(const EntradaEngine& entrada, TLbBoleto& boleto);
// Fills a title created by the engine (Carteira before NossoNumero, Vencimento before the
// protest fields...). `indice` only names the title in messages.
void AplicarTitulo(const Propriedades& propriedades, TLbTitulo& titulo, std::size_t indice);

// Streams JSON to a C file through a buffer: nothing is built per title besides the text.
// Arrays at the top level put each element on its own line.
class SaidaJson {
public:
    explicit SaidaJson(std::FILE* destino);
    ~SaidaJson();
    SaidaJson(const SaidaJson&) = delete;
    SaidaJson& operator=(const SaidaJson&) = delete;

    void AbrirObjeto();
    void FecharObjeto();
    void AbrirLista();
    void FecharLista();
    void Chave(std::string_view chave);
    void Texto(std::string_view s);
    void Inteiro(std::int64_t v);
    void Real(double v);
    void Booleano(bool v);
    void Nulo();
    // "yyyy-mm-dd", or null for no date.
    void Data(const Date& d);
    // Decimal text with two decimals, or up to four when the value has them ("1234.56").
    void Valor(Currency v);
    void Textos(const std::vector<std::string>& linhas);

    // A value by its type: text, number, date, amount, flag or list of lines.
    template <class T>
    void Escrever(const T& v);
    template <class T>
    void Campo(std::string_view chave, const T& v) {
        Chave(chave);
        Escrever(v);
    }

    // Writes out the buffer; throws ErroEntrada when the output cannot be written.
    void Concluir();

    // A key written ahead as `"Nome":`, for names written over and over.
    void ChavePronta(std::string_view chaveComAspas);

private:
    void Separar();
    void Abrir(std::string_view abre);
    void Descarregar(bool sempre);
    // Room for `n` more bytes; where they go. Avancar(p) takes them up to `p`.
    char* Reservar(std::size_t n) {
        if (buf_.size() - usado_ < n) Crescer(n);
        return buf_.data() + usado_;
    }
    void Avancar(const char* p) { usado_ = static_cast<std::size_t>(p - buf_.data()); }
    void Crescer(std::size_t n);
    void Acrescentar(std::string_view s) {
        char* p = Reservar(s.size());
        std::memcpy(p, s.data(), s.size());
        usado_ += s.size();
    }

    std::FILE* destino_;
    std::string buf_;  // its size is the room; the first usado_ bytes are the text
    std::size_t usado_ = 0;
    // One bit per open container, innermost at the bottom: nothing written in it yet.
    std::uint64_t vazio_ = 0;
    int abertos_ = 0;
    bool aposChave_ = false;
};

template <class T>
void SaidaJson::Escrever(const T& v) {
    if constexpr (std::is_same_v<T, Date>)
        Data(v);
    else if constexpr (std::is_same_v<T, Currency>)
        Valor(v);
    else if constexpr (std::is_same_v<T, bool>)
        Booleano(v);
    else if constexpr (std::is_same_v<T, double>)
        Real(v);
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        Inteiro(static_cast<std::int64_t>(v));
    else if constexpr (std::is_same_v<T, std::vector<std::string>>)
        Textos(v);
    else
        Texto(v);
}

// One title as the slip templates see it: the record of the "Titulo" dataset (field names,
// kinds and values of the print data), flat.
void EscreverTituloImpressao(SaidaJson& saida, TLbTitulo& titulo);
// One returned title: occurrence (name, bank code, text), motives, numbers, amounts, dates,
// settlement and payer, under the engine's property names.
void EscreverTituloRetorno(SaidaJson& saida, const TLbTitulo& titulo);

// Name of an enumeration value as the engine names it ("cobItau", "c240"); for the messages
// and documentation of the commands.
std::string NomeTipoCobranca(int tipo);

}  // namespace lumo::cli
