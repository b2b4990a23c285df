#pragma once

// The data a slip template reads: the datasets "Banco" (one record), "Cedente" (one record) and
// "Titulo" (one record per title, in list order), with their field names, kinds and sizes. They
// are the contract with the templates, so the names and values here must not drift. Plain C++:
// the report side converts them to its own datasets.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/currency.h"
#include "engine/core/data.h"

namespace lumo {

class TLbBoleto;
class TLbTitulo;

enum class TipoCampoImpressao { Texto, Memo, Inteiro, Decimal, DataHora, Real };

struct CampoImpressao {
    const char* nome;
    TipoCampoImpressao tipo;
    // Declared width of a text (characters); 0 for the other kinds. Values are never cut to it:
    // a long instruction list must reach the slip whole.
    int tamanho;
};

// Texto and Memo hold std::string, Inteiro std::int64_t, Decimal Currency, DataHora Date (an
// empty Date is "no date"), Real double.
using ValorImpressao = std::variant<std::string, std::int64_t, Currency, Date, double>;

struct ConjuntoImpressao {
    std::string nome;
    const std::vector<CampoImpressao>* campos = nullptr;
    // One value per field, in the order of `campos`.
    std::vector<std::vector<ValorImpressao>> registros;

    // Index of a field (exact name); -1 when absent.
    int IndiceCampo(std::string_view campo) const;
    // Throws std::out_of_range for an unknown field or record.
    const ValorImpressao& Valor(int registro, std::string_view campo) const;
    // Shortcuts for tests and tools; throw std::bad_variant_access for another kind.
    const std::string& Texto(int registro, std::string_view campo) const;
    std::int64_t Inteiro(int registro, std::string_view campo) const;
};

struct DadosImpressao {
    ConjuntoImpressao Banco;
    ConjuntoImpressao Cedente;
    ConjuntoImpressao Titulo;
};

const std::vector<CampoImpressao>& CamposBanco();
const std::vector<CampoImpressao>& CamposCedente();
const std::vector<CampoImpressao>& CamposTitulo();

// "Banco" of the engine's current bank; `dirLogo` fills its DirLogo field.
ConjuntoImpressao MontarConjuntoBanco(TLbBoleto& boleto, const std::string& dirLogo);
// "Cedente"; CodigoCedente is the printed beneficiary code of the first title (empty without
// titles).
ConjuntoImpressao MontarConjuntoCedente(TLbBoleto& boleto);
// Appends the record of one title to a "Titulo" set (created with MontarConjuntoTitulo). Builds
// the barcode and the digitable line through the bank, and stores the line in the title
// (DefinirLinhaDigitada). Bank errors propagate.
ConjuntoImpressao MontarConjuntoTitulo();
void AdicionarTitulo(ConjuntoImpressao& titulos, TLbTitulo& titulo);
// The same record written over `registro` (one record of a "Titulo" set, or empty), for callers
// that print one title at a time. On a bank error `registro` is left as it was.
void PreencherTitulo(std::vector<ValorImpressao>& registro, TLbTitulo& titulo);

// The three sets for every title of the engine.
DadosImpressao MontarDadosImpressao(TLbBoleto& boleto, const std::string& dirLogo);

}  // namespace lumo
