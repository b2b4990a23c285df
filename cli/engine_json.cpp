/*
 * Reads the slip engine's JSON input into lists of (table row, raw value) pairs for the boleto,
 * the beneficiary and each title, and later converts and applies them to engine objects in table
 * order. The bytes come from a Fonte, either a text or a file read in 1 MiB blocks.
 * LocalizarTitulos finds the top-level "Titulos" list, and the rest of the input is parsed first
 * by nlohmann's SAX parser into LeitorEntrada. Each title is then cut out by ElementosLista and
 * read by LeitorSimd, which falls back to nlohmann when it cannot. Finished titles go one by one
 * to a ConsumidorEntrada, optionally through ConsumidorParalelo on a worker thread, and Converter
 * and Aplicar check each value's form only when it is applied.
 */
#include "cli/engine_json.h"
#include "cli/varredura_json.h"

#include <simdjson.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/boleto/boleto.h"
#include "engine/core/arquivos.h"
#include "engine/core/erro_lb.h"

namespace lumo::cli {

namespace {

// The names of an enum's values, by value. Either an array with its count, or, when nomeDe is set,
// a function that names each value; NomeEnum picks whichever is present.
struct NomesEnum {
    const char* const* nomes;
    int quantidade;
    const char* (*nomeDe)(int);  // for the occurrence types, whose names the engine keeps
};

// The count is taken from the array's own size, so a list and its count cannot disagree.
template <std::size_t N>
constexpr NomesEnum Nomes(const char* const (&n)[N]) {
    return {n, static_cast<int>(N), nullptr};
}

// A name's position is the enum value it stands for: Converter finds the index of the name, and
// the setter casts that index to TLbTipoCobranca. Reordering this list therefore maps names to
// other values.
const char* const kCobranca[] = {"cobNenhum",
                                 "cobBancoDoBrasil",
                                 "cobSantander",
                                 "cobCaixaEconomica",
                                 "cobCaixaSicob",
                                 "cobBradesco",
                                 "cobItau",
                                 "cobBancoMercantil",
                                 "cobSicred",
                                 "cobBancoob",
                                 "cobBanrisul",
                                 "cobCrediSIS",
                                 "cobBanestes",
                                 "cobHSBC",
                                 "cobBancoDoNordeste",
                                 "cobBRB",
                                 "cobBicBanco",
                                 "cobBradescoSICOOB",
                                 "cobBancoSafra",
                                 "cobSafraBradesco",
                                 "cobBancoCECRED",
                                 "cobBancoDaAmazonia",
                                 "cobBancoDoBrasilSICOOB",
                                 "cobUniprime",
                                 "cobUnicredRS",
                                 "cobBanese"};
// Only the count is checked against the engine's enum, not the order.
static_assert(std::size(kCobranca) == kTipoCobrancaCount);
// As with kCobranca, each of these lists is cast by position into the matching engine enum in the
// tables below.
const char* const kLayout[] = {"c400", "c240"};
const char* const kTipoCarteira[] = {"tctSimples", "tctRegistrada", "tctEletronica"};
const char* const kResponEmissao[] = {"tbCliEmite", "tbBancoEmite", "tbBancoReemite",
                                      "tbBancoNaoReemite"};
const char* const kCaracTitulo[] = {"tcSimples", "tcVinculada", "tcCaucionada", "tcDescontada",
                                    "tcVendor"};
const char* const kPessoa[] = {"pFisica", "pJuridica", "pOutras"};
// The beneficiary is a person or a company only.
const char* const kPessoaCedente[] = {"pFisica", "pJuridica"};
const char* const kAceite[] = {"atSim", "atNao"};
const char* const kCarteiraEnvio[] = {"tceCedente", "tceBanco"};
const char* const kCodigoDesconto[] = {"cdSemDesconto", "cdValorFixo"};
const char* const kCodigoJuros[] = {"cjValorDia", "cjTaxaMensal", "cjIsento"};
const char* const kCodigoMulta[] = {"cmValorFixo", "cmPercentual"};
const char* const kCodigoNegativacao[] = {"cnNenhum",         "cnProtestarCorrido",
                                          "cnProtestarUteis", "cnNaoProtestar",
                                          "cnNegativar",      "cnNaoNegativar"};
const char* const kTipoDesconto[] = {"tdNaoConcederDesconto",
                                     "tdValorFixoAteDataInformada",
                                     "tdPercentualAteDataInformada",
                                     "tdValorAntecipacaoDiaCorrido",
                                     "tdValorAntecipacaoDiaUtil",
                                     "tdPercentualSobreValorNominalDiaCorrido",
                                     "tdPercentualSobreValorNominalDiaUtil",
                                     "tdCancelamentoDesconto"};
const char* const kTipoDias[] = {"diCorridos", "diUteis"};
const char* const kTipoImpressao[] = {"tipCarne", "tipNormal"};

constexpr NomesEnum kNCobranca = Nomes(kCobranca);
constexpr NomesEnum kNLayout = Nomes(kLayout);
constexpr NomesEnum kNTipoCarteira = Nomes(kTipoCarteira);
constexpr NomesEnum kNResponEmissao = Nomes(kResponEmissao);
constexpr NomesEnum kNCaracTitulo = Nomes(kCaracTitulo);
constexpr NomesEnum kNPessoa = Nomes(kPessoa);
constexpr NomesEnum kNPessoaCedente = Nomes(kPessoaCedente);
constexpr NomesEnum kNAceite = Nomes(kAceite);
constexpr NomesEnum kNCarteiraEnvio = Nomes(kCarteiraEnvio);
constexpr NomesEnum kNCodigoDesconto = Nomes(kCodigoDesconto);
constexpr NomesEnum kNCodigoJuros = Nomes(kCodigoJuros);
constexpr NomesEnum kNCodigoMulta = Nomes(kCodigoMulta);
constexpr NomesEnum kNCodigoNegativacao = Nomes(kCodigoNegativacao);
constexpr NomesEnum kNTipoDesconto = Nomes(kTipoDesconto);
constexpr NomesEnum kNTipoDias = Nomes(kTipoDias);
constexpr NomesEnum kNTipoImpressao = Nomes(kTipoImpressao);
// No array: the names come from the engine through TipoOcorrenciaNome, for kTipoOcorrenciaCount
// values.
constexpr NomesEnum kNOcorrencia = {
    nullptr, kTipoOcorrenciaCount,
    [](int i) { return TipoOcorrenciaNome(static_cast<TLbTipoOcorrencia>(i)); }};

// No bounds check here. Callers keep i within [0, quantidade): EscreverEnum clamps, and Converter
// and ListaNomes loop over the count.
const char* NomeEnum(const NomesEnum& n, int i) {
    return n.nomeDe ? n.nomeDe(i) : n.nomes[i];
}

// How a property's value is checked and converted (Converter), and which JSON shape the reader
// accepts. Objeto, Lista and ListaObjetos are the compound forms, which take a bracketed value or
// null.
enum class Forma : std::uint8_t {
    Texto,
    Inteiro,
    Decimal,
    Real,
    Data,
    Booleano,
    Enum,
    Lista,
    Objeto,
    ListaObjetos
};

// A value converted for its property.
struct Convertido {
    std::string_view texto;
    std::int64_t inteiro = 0;
    Currency valor;
    Date data;
    bool booleano = false;
    double real = 0;
    const std::vector<std::string>* lista = nullptr;
};

// One row of a property table. The row's index is what the reader stores with each value. aplicar
// is null for the Objeto and ListaObjetos rows, which only open nested input, and for output-only
// rows.
template <class Alvo>
struct Propriedade {
    std::string_view nome;  // nested properties as "Sacado.NomeSacado"
    Forma forma;
    const NomesEnum* nomes;
    void (*aplicar)(Alvo&, const Convertido&);
    // The value as the commands print it back; null where no output shows the property. A row
    // with a writer and no setter is output only: the reader does not accept it.
    void (*escrever)(SaidaJson&, const Alvo&) = nullptr;
};

// Out-of-range values are clamped to the nearest name. With the three names of kNPessoa, a value
// of 7 writes the name at index 2, and -1 writes the one at index 0.
void EscreverEnum(SaidaJson& s, const NomesEnum& n, int valor) {
    s.Texto(NomeEnum(n, std::clamp(valor, 0, n.quantidade - 1)));
}

using C = Convertido;
using F = Forma;

// Rows are in the order the engine needs them set: a setter that reads another property
// comes after it.
const Propriedade<TLbBoleto> kBoleto[] = {
    {"Banco", F::Enum, &kNCobranca,
     [](TLbBoleto& b, const C& v) {
         // "Banco" must stay row 0: AplicarConfiguracao tells whether the input gave a bank by
         // looking for index 0 among the boleto's values.
         b.Banco.SetTipoCobranca(static_cast<TLbTipoCobranca>(v.inteiro));
     }},
    {"LayoutRemessa", F::Enum, &kNLayout,
     [](TLbBoleto& b, const C& v) { b.LayoutRemessa = static_cast<TLbLayoutRemessa>(v.inteiro); }},
    {"Homologacao", F::Booleano, nullptr,
     [](TLbBoleto& b, const C& v) { b.Homologacao = v.booleano; }},
    {"ImprimirMensagemPadrao", F::Booleano, nullptr,
     [](TLbBoleto& b, const C& v) { b.ImprimirMensagemPadrao = v.booleano; }},
    {"Cedente", F::Objeto, nullptr, nullptr},
    {"Titulos", F::ListaObjetos, nullptr, nullptr},
};

// Indices here are rows of this table. The reader keeps the beneficiary's values apart from the
// boleto's, with their own repeated-name marks.
const Propriedade<TLbCedente> kCedente[] = {
    {"Nome", F::Texto, nullptr, [](TLbCedente& c, const C& v) { c.Nome = v.texto; }},
    {"CodigoCedente", F::Texto, nullptr,
     [](TLbCedente& c, const C& v) { c.CodigoCedente = v.texto; }},
    {"CodigoTransmissao", F::Texto, nullptr,
     [](TLbCedente& c, const C& v) { c.CodigoTransmissao = v.texto; }},
    {"Agencia", F::Texto, nullptr,
     [](TLbCedente& c, const C& v) { c.SetAgencia(std::string(v.texto)); }},
    {"AgenciaDigito", F::Texto, nullptr,
     [](TLbCedente& c, const C& v) { c.AgenciaDigito = v.texto; }},
    {"Conta", F::Texto, nullptr,
     [](TLbCedente& c, const C& v) { c.SetConta(std::string(v.texto)); }},
    {"ContaDigito", F::Texto, nullptr, [](TLbCedente& c, const C& v) { c.ContaDigito = v.texto; }},
    {"Modalidade", F::Texto, nullptr, [](TLbCedente& c, const C& v) { c.Modalidade = v.texto; }},
    {"Convenio", F::Texto, nullptr, [](TLbCedente& c, const C& v) { c.Convenio = v.texto; }},
    {"TipoCarteira", F::Enum, &kNTipoCarteira,
     [](TLbCedente& c, const C& v) { c.TipoCarteira = static_cast<TLbTipoCarteira>(v.inteiro); }},
    {"ResponEmissao", F::Enum, &kNResponEmissao,
     [](TLbCedente& c, const C& v) { c.ResponEmissao = static_cast<TLbResponEmissao>(v.inteiro); }},
    {"CaracTitulo", F::Enum, &kNCaracTitulo,
     [](TLbCedente& c, const C& v) { c.CaracTitulo = static_cast<TLbCaracTitulo>(v.inteiro); }},
    {"TipoInscricao", F::Enum, &kNPessoaCedente,
     [](TLbCedente& c, const C& v) { c.TipoInscricao = static_cast<TLbPessoa>(v.inteiro); }},
    {"CNPJCPF", F::Texto, nullptr,
     [](TLbCedente& c, const C& v) { c.SetCNPJCPF(std::string(v.texto)); }},
    {"Logradouro", F::Texto, nullptr, [](TLbCedente& c, const C& v) { c.Logradouro = v.texto; }},
    {"NumeroRes", F::Texto, nullptr, [](TLbCedente& c, const C& v) { c.NumeroRes = v.texto; }},
    {"Complemento", F::Texto, nullptr, [](TLbCedente& c, const C& v) { c.Complemento = v.texto; }},
    {"Bairro", F::Texto, nullptr, [](TLbCedente& c, const C& v) { c.Bairro = v.texto; }},
    {"Cidade", F::Texto, nullptr, [](TLbCedente& c, const C& v) { c.Cidade = v.texto; }},
    {"UF", F::Texto, nullptr, [](TLbCedente& c, const C& v) { c.UF = v.texto; }},
    {"CEP", F::Texto, nullptr, [](TLbCedente& c, const C& v) { c.CEP = v.texto; }},
    {"Telefone", F::Texto, nullptr, [](TLbCedente& c, const C& v) { c.Telefone = v.texto; }},
};

using T = TLbTitulo;

// An empty list when no list is in hand; otherwise a copy of the texts read.
std::vector<std::string> Copia(const C& v) {
    return v.lista ? *v.lista : std::vector<std::string>{};
}

// Nested input is flattened into this one table under dotted names: "Sacado" opens an object whose
// keys are looked up as "Sacado.<key>". The rows with writers are what EscreverTituloRetorno can
// print.
const Propriedade<TLbTitulo> kTitulo[] = {
    {"LocalPagamento", F::Texto, nullptr, [](T& t, const C& v) { t.LocalPagamento = v.texto; }},
    {"Vencimento", F::Data, nullptr, [](T& t, const C& v) { t.SetVencimento(v.data); },
     [](SaidaJson& s, const T& t) { s.Escrever(t.Vencimento()); }},
    {"DataDocumento", F::Data, nullptr, [](T& t, const C& v) { t.DataDocumento = v.data; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.DataDocumento); }},
    {"NumeroDocumento", F::Texto, nullptr, [](T& t, const C& v) { t.NumeroDocumento = v.texto; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.NumeroDocumento); }},
    {"EspecieDoc", F::Texto, nullptr, [](T& t, const C& v) { t.EspecieDoc = v.texto; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.EspecieDoc); }},
    {"Aceite", F::Enum, &kNAceite,
     [](T& t, const C& v) { t.Aceite = static_cast<TLbAceiteTitulo>(v.inteiro); }},
    {"DataProcessamento", F::Data, nullptr, [](T& t, const C& v) { t.DataProcessamento = v.data; }},
    {"Carteira", F::Texto, nullptr, [](T& t, const C& v) { t.SetCarteira(std::string(v.texto)); },
     [](SaidaJson& s, const T& t) { s.Escrever(t.Carteira()); }},
    {"NossoNumero", F::Texto, nullptr,
     [](T& t, const C& v) { t.SetNossoNumero(std::string(v.texto)); },
     [](SaidaJson& s, const T& t) { s.Escrever(t.NossoNumero()); }},
    {"UsoBanco", F::Texto, nullptr, [](T& t, const C& v) { t.UsoBanco = v.texto; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.UsoBanco); }},
    {"CarteiraEnvio", F::Enum, &kNCarteiraEnvio,
     [](T& t, const C& v) { t.CarteiraEnvio = static_cast<TLbCarteiraEnvio>(v.inteiro); }},
    {"CodigoDesconto", F::Enum, &kNCodigoDesconto,
     [](T& t, const C& v) { t.CodigoDesconto = static_cast<TLbCodigoDesconto>(v.inteiro); }},
    {"CodigoMoraJuros", F::Enum, &kNCodigoJuros,
     [](T& t, const C& v) { t.CodigoMoraJuros = static_cast<TLbCodigoJuros>(v.inteiro); }},
    {"CodigoMulta", F::Enum, &kNCodigoMulta,
     [](T& t, const C& v) { t.CodigoMulta = static_cast<TLbCodigoMulta>(v.inteiro); }},
    {"CodigoNegativacao", F::Enum, &kNCodigoNegativacao,
     [](T& t, const C& v) { t.CodigoNegativacao = static_cast<TLbCodigoNegativacao>(v.inteiro); }},
    {"EspecieMod", F::Texto, nullptr, [](T& t, const C& v) { t.EspecieMod = v.texto; }},
    {"ContaTitulo", F::Texto, nullptr, [](T& t, const C& v) { t.ContaTitulo = v.texto; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.ContaTitulo); }},
    {"ValorDocumento", F::Decimal, nullptr, [](T& t, const C& v) { t.ValorDocumento = v.valor; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.ValorDocumento); }},
    {"Mensagem", F::Lista, nullptr, [](T& t, const C& v) { t.Mensagem = Copia(v); },
     [](SaidaJson& s, const T& t) { s.Escrever(t.Mensagem); }},
    {"Informativo", F::Lista, nullptr, [](T& t, const C& v) { t.Informativo = Copia(v); },
     [](SaidaJson& s, const T& t) { s.Escrever(t.Informativo); }},
    {"Instrucoes", F::Lista, nullptr, [](T& t, const C& v) { t.Instrucoes = Copia(v); }},
    {"Instrucao1", F::Texto, nullptr, [](T& t, const C& v) { t.Instrucao1 = v.texto; }},
    {"Instrucao2", F::Texto, nullptr, [](T& t, const C& v) { t.Instrucao2 = v.texto; }},
    {"Instrucao3", F::Texto, nullptr, [](T& t, const C& v) { t.Instrucao3 = v.texto; }},
    {"Sacado", F::Objeto, nullptr, nullptr},
    {"Sacado.Pessoa", F::Enum, &kNPessoa,
     [](T& t, const C& v) { t.Sacado.Pessoa = static_cast<TLbPessoa>(v.inteiro); },
     [](SaidaJson& s, const T& t) { EscreverEnum(s, kNPessoa, t.Sacado.Pessoa); }},
    {"Sacado.NomeSacado", F::Texto, nullptr,
     [](T& t, const C& v) { t.Sacado.NomeSacado = v.texto; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.Sacado.NomeSacado); }},
    {"Sacado.CNPJCPF", F::Texto, nullptr, [](T& t, const C& v) { t.Sacado.CNPJCPF = v.texto; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.Sacado.CNPJCPF); }},
    {"Sacado.Logradouro", F::Texto, nullptr,
     [](T& t, const C& v) { t.Sacado.Logradouro = v.texto; }},
    {"Sacado.Numero", F::Texto, nullptr, [](T& t, const C& v) { t.Sacado.Numero = v.texto; }},
    {"Sacado.Complemento", F::Texto, nullptr,
     [](T& t, const C& v) { t.Sacado.Complemento = v.texto; }},
    {"Sacado.Bairro", F::Texto, nullptr, [](T& t, const C& v) { t.Sacado.Bairro = v.texto; }},
    {"Sacado.Cidade", F::Texto, nullptr, [](T& t, const C& v) { t.Sacado.Cidade = v.texto; }},
    {"Sacado.UF", F::Texto, nullptr, [](T& t, const C& v) { t.Sacado.UF = v.texto; }},
    {"Sacado.CEP", F::Texto, nullptr, [](T& t, const C& v) { t.Sacado.CEP = v.texto; }},
    {"Sacado.Email", F::Texto, nullptr, [](T& t, const C& v) { t.Sacado.Email = v.texto; }},
    {"Sacado.Fone", F::Texto, nullptr, [](T& t, const C& v) { t.Sacado.Fone = v.texto; }},
    {"Sacado.Avalista", F::Texto, nullptr,
     [](T& t, const C& v) { t.Sacado.SetAvalista(std::string(v.texto)); }},
    {"Sacado.SacadoAvalista", F::Objeto, nullptr, nullptr},
    {"Sacado.SacadoAvalista.Pessoa", F::Enum, &kNPessoa,
     [](T& t, const C& v) { t.Sacado.SacadoAvalista.Pessoa = static_cast<TLbPessoa>(v.inteiro); }},
    {"Sacado.SacadoAvalista.NomeAvalista", F::Texto, nullptr,
     [](T& t, const C& v) { t.Sacado.SacadoAvalista.NomeAvalista = v.texto; }},
    {"Sacado.SacadoAvalista.CNPJCPF", F::Texto, nullptr,
     [](T& t, const C& v) { t.Sacado.SacadoAvalista.CNPJCPF = v.texto; }},
    {"Sacado.SacadoAvalista.Logradouro", F::Texto, nullptr,
     [](T& t, const C& v) { t.Sacado.SacadoAvalista.Logradouro = v.texto; }},
    {"Sacado.SacadoAvalista.Numero", F::Texto, nullptr,
     [](T& t, const C& v) { t.Sacado.SacadoAvalista.Numero = v.texto; }},
    {"Sacado.SacadoAvalista.Complemento", F::Texto, nullptr,
     [](T& t, const C& v) { t.Sacado.SacadoAvalista.Complemento = v.texto; }},
    {"Sacado.SacadoAvalista.Bairro", F::Texto, nullptr,
     [](T& t, const C& v) { t.Sacado.SacadoAvalista.Bairro = v.texto; }},
    {"Sacado.SacadoAvalista.Cidade", F::Texto, nullptr,
     [](T& t, const C& v) { t.Sacado.SacadoAvalista.Cidade = v.texto; }},
    {"Sacado.SacadoAvalista.UF", F::Texto, nullptr,
     [](T& t, const C& v) { t.Sacado.SacadoAvalista.UF = v.texto; }},
    {"Sacado.SacadoAvalista.CEP", F::Texto, nullptr,
     [](T& t, const C& v) { t.Sacado.SacadoAvalista.CEP = v.texto; }},
    {"Sacado.SacadoAvalista.Email", F::Texto, nullptr,
     [](T& t, const C& v) { t.Sacado.SacadoAvalista.Email = v.texto; }},
    {"Sacado.SacadoAvalista.Fone", F::Texto, nullptr,
     [](T& t, const C& v) { t.Sacado.SacadoAvalista.Fone = v.texto; }},
    {"Sacado.SacadoAvalista.InscricaoNr", F::Texto, nullptr,
     [](T& t, const C& v) { t.Sacado.SacadoAvalista.InscricaoNr = v.texto; }},
    // The total first: under a booklet layout the instalment is checked against it.
    {"TotalParcelas", F::Inteiro, nullptr,
     [](T& t, const C& v) { t.SetTotalParcelas(static_cast<int>(v.inteiro)); }},
    {"Parcela", F::Inteiro, nullptr,
     [](T& t, const C& v) { t.SetParcela(static_cast<int>(v.inteiro)); }},
    {"CodigoLiquidacao", F::Texto, nullptr, [](T& t, const C& v) { t.CodigoLiquidacao = v.texto; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.CodigoLiquidacao); }},
    {"CodigoLiquidacaoDescricao", F::Texto, nullptr,
     [](T& t, const C& v) { t.CodigoLiquidacaoDescricao = v.texto; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.CodigoLiquidacaoDescricao); }},
    {"OcorrenciaOriginal", F::Objeto, nullptr, nullptr},
    {"OcorrenciaOriginal.Tipo", F::Enum, &kNOcorrencia,
     [](T& t, const C& v) {
         // The two rows after this one have a writer and no setter. The catalogue leaves them out
         // of its index, so an input that names them fails as an unknown property.
         t.OcorrenciaOriginal.Tipo = static_cast<TLbTipoOcorrencia>(v.inteiro);
     },
     [](SaidaJson& s, const T& t) { EscreverEnum(s, kNOcorrencia, t.OcorrenciaOriginal.Tipo); }},
    {"OcorrenciaOriginal.CodigoBanco", F::Texto, nullptr, nullptr,
     [](SaidaJson& s, const T& t) { s.Escrever(t.OcorrenciaOriginal.CodigoBanco()); }},
    {"OcorrenciaOriginal.Descricao", F::Texto, nullptr, nullptr,
     [](SaidaJson& s, const T& t) { s.Escrever(t.OcorrenciaOriginal.Descricao()); }},
    {"TipoDesconto", F::Enum, &kNTipoDesconto,
     [](T& t, const C& v) { t.TipoDesconto = static_cast<TLbTipoDesconto>(v.inteiro); }},
    {"TipoDesconto2", F::Enum, &kNTipoDesconto,
     [](T& t, const C& v) { t.TipoDesconto2 = static_cast<TLbTipoDesconto>(v.inteiro); }},
    {"TaxaMoraJuros", F::Decimal, nullptr, [](T& t, const C& v) { t.TaxaMoraJuros = v.valor; }},
    {"Decimais", F::Decimal, nullptr, [](T& t, const C& v) { t.Decimais = v.valor; }},
    {"MotivoRejeicaoComando", F::Lista, nullptr,
     [](T& t, const C& v) { t.MotivoRejeicaoComando = Copia(v); },
     [](SaidaJson& s, const T& t) { s.Escrever(t.MotivoRejeicaoComando); }},
    {"DescricaoMotivoRejeicaoComando", F::Lista, nullptr,
     [](T& t, const C& v) { t.DescricaoMotivoRejeicaoComando = Copia(v); },
     [](SaidaJson& s, const T& t) { s.Escrever(t.DescricaoMotivoRejeicaoComando); }},
    {"DataOcorrencia", F::Data, nullptr, [](T& t, const C& v) { t.DataOcorrencia = v.data; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.DataOcorrencia); }},
    {"DataCredito", F::Data, nullptr, [](T& t, const C& v) { t.DataCredito = v.data; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.DataCredito); }},
    {"DataAbatimento", F::Data, nullptr, [](T& t, const C& v) { t.DataAbatimento = v.data; }},
    {"DataDesconto", F::Data, nullptr, [](T& t, const C& v) { t.DataDesconto = v.data; }},
    {"DataDesconto2", F::Data, nullptr, [](T& t, const C& v) { t.DataDesconto2 = v.data; }},
    {"DataMoraJuros", F::Data, nullptr, [](T& t, const C& v) { t.DataMoraJuros = v.data; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.DataMoraJuros); }},
    {"DataMulta", F::Data, nullptr, [](T& t, const C& v) { t.DataMulta = v.data; }},
    {"DataBaixa", F::Data, nullptr, [](T& t, const C& v) { t.DataBaixa = v.data; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.DataBaixa); }},
    {"DataLimitePagto", F::Data, nullptr, [](T& t, const C& v) { t.DataLimitePagto = v.data; }},
    // After Vencimento: each of these recomputes the other from the due date.
    {"TipoDiasProtesto", F::Enum, &kNTipoDias,
     [](T& t, const C& v) { t.SetTipoDiasProtesto(static_cast<TLbTipoDiasIntrucao>(v.inteiro)); }},
    {"DataProtesto", F::Data, nullptr, [](T& t, const C& v) { t.SetDataProtesto(v.data); },
     [](SaidaJson& s, const T& t) { s.Escrever(t.DataProtesto()); }},
    {"DiasDeProtesto", F::Inteiro, nullptr,
     [](T& t, const C& v) { t.SetDiasDeProtesto(static_cast<int>(v.inteiro)); }},
    {"ValorDespesaCobranca", F::Decimal, nullptr,
     [](T& t, const C& v) { t.ValorDespesaCobranca = v.valor; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.ValorDespesaCobranca); }},
    {"ValorAbatimento", F::Decimal, nullptr, [](T& t, const C& v) { t.ValorAbatimento = v.valor; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.ValorAbatimento); }},
    {"ValorDesconto", F::Decimal, nullptr, [](T& t, const C& v) { t.ValorDesconto = v.valor; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.ValorDesconto); }},
    {"ValorDesconto2", F::Decimal, nullptr, [](T& t, const C& v) { t.ValorDesconto2 = v.valor; }},
    {"ValorMoraJuros", F::Decimal, nullptr, [](T& t, const C& v) { t.ValorMoraJuros = v.valor; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.ValorMoraJuros); }},
    {"ValorIOF", F::Decimal, nullptr, [](T& t, const C& v) { t.ValorIOF = v.valor; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.ValorIOF); }},
    {"ValorOutrasDespesas", F::Decimal, nullptr,
     [](T& t, const C& v) { t.ValorOutrasDespesas = v.valor; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.ValorOutrasDespesas); }},
    {"ValorOutrosCreditos", F::Decimal, nullptr,
     [](T& t, const C& v) { t.ValorOutrosCreditos = v.valor; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.ValorOutrosCreditos); }},
    {"ValorPago", F::Decimal, nullptr, [](T& t, const C& v) { t.ValorPago = v.valor; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.ValorPago); }},
    {"ValorRecebido", F::Decimal, nullptr, [](T& t, const C& v) { t.ValorRecebido = v.valor; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.ValorRecebido); }},
    {"Referencia", F::Texto, nullptr, [](T& t, const C& v) { t.Referencia = v.texto; }},
    {"Versao", F::Texto, nullptr, [](T& t, const C& v) { t.Versao = v.texto; }},
    {"TextoLivre", F::Texto, nullptr, [](T& t, const C& v) { t.TextoLivre = v.texto; }},
    {"SeuNumero", F::Texto, nullptr, [](T& t, const C& v) { t.SeuNumero = v.texto; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.SeuNumero); }},
    {"PercentualMulta", F::Real, nullptr, [](T& t, const C& v) { t.PercentualMulta = v.real; }},
    {"MultaValorFixo", F::Booleano, nullptr,
     [](T& t, const C& v) { t.MultaValorFixo = v.booleano; }},
    {"ValorDescontoAntDia", F::Decimal, nullptr,
     [](T& t, const C& v) { t.ValorDescontoAntDia = v.valor; }},
    {"CodigoMora", F::Texto, nullptr,
     [](T& t, const C& v) { t.SetCodigoMora(std::string(v.texto)); }},
    {"TipoImpressao", F::Enum, &kNTipoImpressao,
     [](T& t, const C& v) { t.TipoImpressao = static_cast<TLbTipoImpressao>(v.inteiro); }},
    {"CodigoGeracao", F::Texto, nullptr,
     [](T& t, const C& v) { t.SetCodigoGeracao(std::string(v.texto)); }},
    {"Liquidacao", F::Objeto, nullptr, nullptr},
    {"Liquidacao.Banco", F::Inteiro, nullptr,
     [](T& t, const C& v) { t.Liquidacao.Banco = static_cast<int>(v.inteiro); },
     [](SaidaJson& s, const T& t) { s.Escrever(t.Liquidacao.Banco); }},
    {"Liquidacao.Agencia", F::Texto, nullptr,
     [](T& t, const C& v) { t.Liquidacao.Agencia = v.texto; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.Liquidacao.Agencia); }},
    {"Liquidacao.Origem", F::Texto, nullptr,
     [](T& t, const C& v) { t.Liquidacao.Origem = v.texto; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.Liquidacao.Origem); }},
    {"Liquidacao.FormaPagto", F::Texto, nullptr,
     [](T& t, const C& v) { t.Liquidacao.FormaPagto = v.texto; },
     [](SaidaJson& s, const T& t) { s.Escrever(t.Liquidacao.FormaPagto); }},
    {"CaracTitulo", F::Enum, &kNCaracTitulo,
     [](T& t, const C& v) { t.CaracTitulo = static_cast<TLbCaracTitulo>(v.inteiro); }},
};

// Names and forms of a table, indexed for the reader by length and first letter: a title's
// names are looked up some twenty times per title, and this costs a few comparisons.
class Catalogo {
public:
    // What the reader needs of a row: its name and its form.
    struct Item {
        std::string_view nome;
        Forma forma;
    };

    // Each row goes into itens_ at its own index. Rows that can be looked up also go into the
    // bucket for their name's length; for example, "Sacado.CEP" goes into bucket 10. Output-only
    // rows are kept out of the index. A name of 64 bytes or more throws the first time the
    // catalogue is built.
    template <class Alvo, std::size_t N>
    explicit Catalogo(const Propriedade<Alvo> (&tabela)[N]) {
        itens_.reserve(N);
        for (std::size_t i = 0; i < N; ++i) {
            itens_.push_back({tabela[i].nome, tabela[i].forma});
            const bool soSaida = !tabela[i].aplicar && tabela[i].forma != Forma::Objeto &&
                                 tabela[i].forma != Forma::ListaObjetos;
            const std::string_view nome = tabela[i].nome;
            if (soSaida || nome.empty()) continue;
            if (nome.size() >= indice_.size())
                throw std::logic_error("Nome de propriedade longo demais: " + std::string(nome));
            indice_[nome.size()].push_back({nome, static_cast<int>(i)});
        }
    }
    // The row's index in the table, or -1. Only names of the same length are compared, and the
    // first byte is tested before the whole name, so most candidates are dismissed after one
    // comparison.
    int Procurar(std::string_view nome) const {
        if (nome.empty() || nome.size() >= indice_.size()) return -1;
        for (const Entrada& e : indice_[nome.size()])
            if (e.nome[0] == nome[0] && e.nome == nome) return e.indice;
        return -1;
    }
    // No bounds check: i comes from Procurar or from a stored row index.
    const Item& operator[](int i) const { return itens_[static_cast<std::size_t>(i)]; }
    std::size_t Tamanho() const { return itens_.size(); }

private:
    struct Entrada {
        std::string_view nome;
        int indice;
    };
    std::vector<Item> itens_;
    std::array<std::vector<Entrada>, 64> indice_;  // by the name's length
};

// Each catalogue is built once, on first call, even when several threads ask; it is never changed
// afterwards.
const Catalogo& CatalogoBoleto() {
    static const Catalogo c(kBoleto);
    return c;
}
const Catalogo& CatalogoCedente() {
    static const Catalogo c(kCedente);
    return c;
}
const Catalogo& CatalogoTitulo() {
    static const Catalogo c(kTitulo);
    return c;
}

// The input's bytes by ranges: a text in memory, or a file read a block at a time so that a long
// input never sits in memory whole.
class Fonte {
public:
    // Sources are used only through this interface: by Trecho, Copiar and the reading functions.
    virtual ~Fonte() = default;
    // The total number of bytes; reads never go past it.
    virtual std::size_t Tamanho() const = 0;
    // At least one byte from `pos` on (pos < Tamanho()) and at most `n`; valid until the next call.
    virtual std::string_view Bloco(std::size_t pos, std::size_t n) = 0;
};

// Holds only a view: the caller keeps the text alive while reading.
class FonteTexto : public Fonte {
public:
    explicit FonteTexto(std::string_view texto) : texto_(texto) {}
    std::size_t Tamanho() const override { return texto_.size(); }
    std::string_view Bloco(std::size_t pos, std::size_t n) override {
        return texto_.substr(pos, n);
    }

private:
    std::string_view texto_;
};

// Reads the file through one 1 MiB buffer. The size is the one the caller checked beforehand and
// is not measured again.
class FonteArquivo : public Fonte {
public:
    FonteArquivo(const std::filesystem::path& p, std::size_t tamanho, const std::string& nome)
        : in_(p, std::ios::binary), tamanho_(tamanho), nome_(nome), buf_(1 << 20) {
        if (!in_) throw ErroEntrada("Arquivo de entrada não encontrado ou ilegível: " + nome);
    }
    std::size_t Tamanho() const override { return tamanho_; }
    std::string_view Bloco(std::size_t pos, std::size_t n) override {
        // The request is capped by the buffer and by the bytes left. For example, at pos 3,000,000
        // of a 3,500,000-byte file, a request for everything left gets min(n, 1,048,576, 500,000),
        // which is 500,000 bytes.
        n = std::min({n, buf_.size(), tamanho_ - pos});
        // A seek happens only when the read does not continue the previous one, so sequential
        // walks never seek.
        if (pos != lido_) in_.seekg(static_cast<std::streamoff>(pos));
        in_.read(buf_.data(), static_cast<std::streamsize>(n));
        // A file that changed meanwhile is read only up to the size checked, and a shorter one
        // is an error rather than a cut-off input.
        if (in_.gcount() != static_cast<std::streamsize>(n))
            throw ErroEntrada("Arquivo de entrada ilegível: " + nome_);
        lido_ = pos + n;
        return {buf_.data(), n};
    }

private:
    std::ifstream in_;
    std::size_t tamanho_;
    std::string nome_;
    // Reused for every block, which is why a returned view lasts only until the next call.
    std::vector<char> buf_;
    std::size_t lido_ = 0;
};

// A range of a source walked byte by byte, for the parser and the scan below.
class Trecho {
public:
    // Loads the first block at once. An empty range is at its end from the start.
    Trecho(Fonte& f, std::size_t inicio, std::size_t fim) : f_(f), pos_(inicio), fim_(fim) {
        Carregar();
    }
    // The end is reached when Carregar finds nothing left and leaves p_ equal to e_.
    bool Fim() const { return p_ == e_; }
    // Only valid while Fim() is false.
    char Atual() const { return *p_; }
    // Stepping off the block's last byte moves pos_ by the block's size and loads the next one.
    void Avancar() {
        if (++p_ == e_) {
            pos_ += bloco_;
            Carregar();
        }
    }
    // Absolute offset in the source, block start plus the distance into the block.
    std::size_t Posicao() const { return pos_ + static_cast<std::size_t>(p_ - inicioBloco_); }
    // The bytes in hand from the current one on (empty at the end), and a jump over `n` of them.
    std::string_view Resto() const { return {p_, static_cast<std::size_t>(e_ - p_)}; }
    // n must not exceed Resto().size(). Landing exactly on the block's end loads the next block,
    // as Avancar does.
    void Pular(std::size_t n) {
        p_ += n;
        if (p_ == e_) {
            pos_ += bloco_;
            Carregar();
        }
    }

    // What nlohmann's iterator adapter needs: compare with the end, read, advance.
    class Iterador {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = char;
        using difference_type = std::ptrdiff_t;
        using pointer = const char*;
        using reference = const char&;
        // Single-pass iterator sharing the Trecho's position: advancing one copy advances all of
        // them.
        explicit Iterador(Trecho* t) : t_(t) {}
        char operator*() const { return t_->Atual(); }
        Iterador& operator++() {
            t_->Avancar();
            return *this;
        }
        // Only "ended or not" is compared. That is enough for the parser, which only compares with
        // end(), the null iterator.
        bool operator==(const Iterador& o) const { return Terminado() == o.Terminado(); }
        bool operator!=(const Iterador& o) const { return !(*this == o); }

    private:
        bool Terminado() const { return t_ == nullptr || t_->Fim(); }
        Trecho* t_;
    };
    Iterador begin() { return Iterador(this); }
    static Iterador end() { return Iterador(nullptr); }

private:
    // Past fim_ the view is empty and its pointers null, which makes Fim() true. Before fim_,
    // Bloco returns at least one byte, so a walk never stalls on an empty block.
    void Carregar() {
        const std::string_view b = pos_ < fim_ ? f_.Bloco(pos_, fim_ - pos_) : std::string_view();
        inicioBloco_ = p_ = b.data();
        e_ = b.data() + b.size();
        bloco_ = b.size();
    }

    Fonte& f_;
    std::size_t pos_;  // of the block in hand
    std::size_t fim_;
    std::size_t bloco_ = 0;
    const char* inicioBloco_ = nullptr;
    const char* p_ = nullptr;
    const char* e_ = nullptr;
};

// Loops because a block may be shorter than asked: FonteArquivo caps each one at 1 MiB, so 2.5 MiB
// takes three calls.
std::string Copiar(Fonte& f, std::size_t inicio, std::size_t fim) {
    std::string s;
    s.reserve(fim - inicio);
    while (inicio < fim) {
        const std::string_view b = f.Bloco(inicio, fim - inicio);
        s.append(b);
        inicio += b.size();
    }
    return s;
}

// Line and column (1-based) of a byte offset, for parse errors.
std::string Posicao(Fonte& fonte, std::size_t offset) {
    // Walks the source from the start up to the offset, counting newlines; this runs only when
    // reporting an error. The offset is clamped to the size first.
    offset = std::min(offset, fonte.Tamanho());
    std::size_t linha = 1, inicioLinha = 0;
    for (Trecho t(fonte, 0, offset); !t.Fim(); t.Avancar()) {
        if (t.Atual() == '\n') {
            ++linha;
            inicioLinha = t.Posicao() + 1;
        }
    }
    return "linha " + std::to_string(linha) + ", coluna " + std::to_string(offset - inicioLinha);
}

// Past the object or list whose opening bracket is in hand, a block at a time (only quotes and
// brackets matter); false at the end of the input. `copia` receives its bytes; `suspeito` tells
// of a raw control character inside a text.
bool PassarComposto(Trecho& t, std::string* copia, bool& suspeito) {
    EstadoVarredura e;
    while (!t.Fim()) {
        const std::string_view b = t.Resto();
        const std::size_t fim = Varrer(b, e);
        const std::size_t i = fim == kSemFim ? b.size() : fim;
        // With copia set, the element's bytes are appended as they are passed, without a second
        // read of the source.
        if (copia != nullptr) copia->append(b.data(), i);
        t.Pular(i);
        if (fim != kSemFim) {
            suspeito = suspeito || e.suspeito;
            return true;
        }
    }
    suspeito = suspeito || e.suspeito;
    return false;
}

// Where the top-level "Titulos" list lies, [inicio, fim), found by a scan that only matches
// quotes and brackets, so the titles can be read after everything else in the file. Nothing
// when the input is not shaped so (no such list, a name written with escapes, a cut-off
// file): the whole input is then read first, and the parser reports any fault.
std::optional<std::pair<std::size_t, std::size_t>> LocalizarTitulos(Fonte& fonte) {
    Trecho t(fonte, 0, fonte.Tamanho());
    const auto espacos = [&] {
        while (!t.Fim() &&
               (t.Atual() == ' ' || t.Atual() == '\n' || t.Atual() == '\r' || t.Atual() == '\t'))
            t.Avancar();
    };
    // Past a string whose opening quote is in hand; false at the end of the input.
    const auto texto = [&](std::string* conteudo) {
        // Keys keep at most 16 bytes, enough to compare with "Titulos". A backslash is kept in the
        // key, so an escaped name never matches, and the escaped byte is skipped so an escaped
        // quote does not end the text.
        t.Avancar();
        while (!t.Fim() && t.Atual() != '"') {
            if (t.Atual() == '\\') {
                if (conteudo) conteudo->push_back('\\');
                t.Avancar();
                if (t.Fim()) return false;
            }
            if (conteudo && conteudo->size() < 16) conteudo->push_back(t.Atual());
            t.Avancar();
        }
        if (t.Fim()) return false;
        t.Avancar();
        return true;
    };
    // Past a value; a scalar ends at the next separator, closing bracket or blank.
    const auto valor = [&] {
        // Strings, objects and lists are passed by their own rules; anything else is a scalar.
        if (t.Atual() == '"') return texto(nullptr);
        if (t.Atual() == '[' || t.Atual() == '{') {
            bool suspeito = false;
            return PassarComposto(t, nullptr, suspeito);
        }
        while (!t.Fim()) {
            const char c = t.Atual();
            if (c == ',' || c == ']' || c == '}' || c == ' ' || c == '\n' || c == '\r' || c == '\t')
                return true;
            t.Avancar();
        }
        return true;
    };
    espacos();
    // The input must begin with an object; anything else goes to the full parser, which words the
    // fault.
    if (t.Fim() || t.Atual() != '{') return std::nullopt;
    t.Avancar();
    for (;;) {
        espacos();
        if (t.Fim() || t.Atual() != '"') return std::nullopt;
        std::string chave;
        if (!texto(&chave)) return std::nullopt;
        espacos();
        if (t.Fim() || t.Atual() != ':') return std::nullopt;
        t.Avancar();
        espacos();
        if (t.Fim()) return std::nullopt;
        // A "Titulos" key whose value is not a list is passed like any other value, and the scan
        // goes on.
        if (chave == "Titulos" && t.Atual() == '[') {
            const std::size_t inicio = t.Posicao();
            if (!valor()) return std::nullopt;
            // Any later "Titulos" key stays in the rest of the input. There the reader reports it
            // as repeated, because the "[]" put in place of the first one already marked the name.
            return std::make_pair(inicio, t.Posicao());
        }
        if (!valor()) return std::nullopt;
        espacos();
        // Reaching the closing brace without having found the list also ends here, with nothing,
        // and the whole input is then read in one pass.
        if (t.Fim() || t.Atual() != ',') return std::nullopt;
        t.Avancar();
    }
}

// Event reader over nlohmann's SAX interface: resolves every name against its table and keeps
// the values, without building a document tree.
class LeitorEntrada {
public:
    using json = nlohmann::json;

    // With comTitulos false, the titles list is passed over unread. With no consumer, titles
    // accumulate in entrada_.titulos; with one, each title is handed over when its object closes.
    LeitorEntrada(EntradaEngine& entrada, bool comTitulos, ConsumidorEntrada* consumidor = nullptr)
        : entrada_(entrada), comTitulos_(comTitulos), consumidor_(consumidor) {
        // One mark per row. Zero means "seen in no object", since object ids start at 1.
        marcas_[0].assign(CatalogoBoleto().Tamanho(), 0);
        marcas_[1].assign(CatalogoCedente().Tamanho(), 0);
        marcas_[2].assign(CatalogoTitulo().Tamanho(), 0);
    }

    bool null() { return Escalar(ValorJson{}); }
    bool boolean(bool b) {
        ValorJson v;
        v.tipo = ValorJson::Tipo::Booleano;
        v.booleano = b;
        return Escalar(std::move(v));
    }
    // The digits are kept too, so that a text property given an integer receives those digits; for
    // example, CEP 1234567 becomes "1234567".
    bool number_integer(json::number_integer_t n) {
        ValorJson v;
        v.tipo = ValorJson::Tipo::Inteiro;
        v.inteiro = n;
        v.texto = std::to_string(n);
        return Escalar(std::move(v));
    }
    // Above INT64_MAX only the digits are kept, as a plain number. An integer property then fails
    // in Converter, and a text or decimal property reads the digits.
    bool number_unsigned(json::number_unsigned_t n) {
        ValorJson v;
        v.tipo = ValorJson::Tipo::Numero;
        v.texto = std::to_string(n);
        if (n <= static_cast<json::number_unsigned_t>(INT64_MAX)) {
            v.tipo = ValorJson::Tipo::Inteiro;
            v.inteiro = static_cast<std::int64_t>(n);
        }
        return Escalar(std::move(v));
    }
    // The parsed double is ignored, and the literal is kept so that amounts go through
    // Currency::Parse from the text as written; "10.10" stays "10.10".
    bool number_float(json::number_float_t, const json::string_t& literal) {
        ValorJson v;
        v.tipo = ValorJson::Tipo::Numero;
        v.texto = literal;
        return Escalar(std::move(v));
    }
    bool string(json::string_t& s) { return Texto(std::move(s)); }
    // A text; a view is copied once, into the value kept.
    template <class S>
    bool Texto(S&& s) {
        ValorJson v;
        v.tipo = ValorJson::Tipo::Texto;
        v.texto = std::forward<S>(s);
        return Escalar(std::move(v));
    }
    bool binary(json::binary_t&) { return false; }

    // The depth check comes before the push. AbrirObjeto either pushes a level or throws, so the
    // id lands on the new object. Ids grow for the whole reading, so marks left by earlier objects
    // never match.
    bool start_object(std::size_t) {
        Aprofundar();
        AbrirObjeto();
        niveis_.back().id = ++objetos_;
        return true;
    }

    // Chooses the new level from the enclosing one and from the key just read: the top-level
    // object becomes the boleto, an element of the titles list becomes a new title, and an Objeto
    // row opens the beneficiary or a nested part of a title.
    void AbrirObjeto() {
        Nivel& n = Topo();
        switch (n.tipo) {
            case Ctx::Raiz:
                niveis_.push_back({Ctx::Boleto, {}, &CatalogoBoleto(), &entrada_.boleto});
                return;
            case Ctx::Ignorar:
                niveis_.push_back({Ctx::Ignorar, {}, nullptr, nullptr});
                return;
            case Ctx::Titulos:
                // The room of the title before is reused: a title has some twenty values.
                entrada_.titulos.push_back(std::move(livre_));
                // The storage reused from livre_ may still hold the values of the previous title.
                entrada_.titulos.back().clear();
                ++titulos_;
                niveis_.push_back({Ctx::Titulo, {}, &CatalogoTitulo(), &entrada_.titulos.back()});
                return;
            case Ctx::Lista:
                // Falhar never returns, so no case falls through into the next.
                Falhar(Local(n.chave) + ": esperado um texto, encontrado um objeto");
            default:
                break;
        }
        // In the boleto the only Objeto row is "Cedente", so any object there opens the
        // beneficiary. The beneficiary table has no Objeto row, so an object inside it is refused
        // here.
        const Catalogo::Item& item = (*n.catalogo)[n.pendente];
        if (item.forma != Forma::Objeto)
            Falhar(Local(n.chave) + ": esperado " + Descrever(item.forma) +
                   ", encontrado um objeto");
        if (n.tipo == Ctx::Boleto) {
            niveis_.push_back({Ctx::Cedente, {}, &CatalogoCedente(), &entrada_.cedente});
        } else {
            // For example, inside a title, "Sacado" gives the prefix "Sacado.", and
            // "SacadoAvalista" inside it gives "Sacado.SacadoAvalista.". The props pointer is
            // shared, so nested values land in the same title's list.
            std::string prefixo = n.prefixo;
            prefixo.append(n.chave).push_back('.');
            Propriedades* p = n.props;
            niveis_.push_back({Ctx::Titulo, std::move(prefixo), &CatalogoTitulo(), p});
        }
    }

    bool key(json::string_t& k) { return Chave(k); }
    // Prefixed names are looked up whole. For example, the key "CEP" inside "Sacado" is looked up
    // as "Sacado.CEP". Unknown names fail here, at the key, and the value that follows is stored
    // under pendente.
    bool Chave(std::string_view k) {
        Nivel& n = Topo();
        if (n.tipo == Ctx::Ignorar) return true;
        n.chave.assign(k);
        if (n.prefixo.empty()) {
            n.pendente = n.catalogo->Procurar(n.chave);
        } else {
            nomeCompleto_.assign(n.prefixo).append(n.chave);
            n.pendente = n.catalogo->Procurar(nomeCompleto_);
        }
        if (n.pendente < 0) Falhar("Propriedade desconhecida \"" + n.chave + "\"" + Onde());
        // A name given twice would leave it to the order of the file which value counts.
        std::uint32_t& marca = Marcas(n.catalogo)[static_cast<std::size_t>(n.pendente)];
        if (marca == n.id) Falhar("Propriedade repetida \"" + n.chave + "\"" + Onde());
        marca = n.id;
        return true;
    }

    bool end_object() {
        // Only the end of a title's own object hands it over; the end of "Sacado" inside it does
        // not.
        const bool fimTitulo = Topo().tipo == Ctx::Titulo && Topo().prefixo.empty();
        niveis_.pop_back();
        if (fimTitulo && consumidor_ != nullptr) Entregar();
        return true;
    }

    // Reads a text holding only the "Titulos" list, as if it stood in the top-level object.
    void DentroDeTitulos() {
        // Pretends the boleto's "Titulos" key was just read, so that the next start_array opens
        // the titles list and each element read alone becomes one title. No mark is set, because
        // Chave is not called.
        niveis_.push_back({Ctx::Boleto, {}, &CatalogoBoleto(), &entrada_.boleto});
        Topo().chave = "Titulos";
        Topo().pendente = CatalogoBoleto().Procurar("Titulos");
    }

    // Whether the last error came from the consumer (its message already names its place).
    bool ConsumidorFalhou() const { return consumidorFalhou_; }

    // The cases are checked from the enclosing level outward: an ignored level ignores everything,
    // and the top level, the titles list and text lists refuse a nested list.
    bool start_array(std::size_t) {
        Aprofundar();
        Nivel& n = Topo();
        if (n.tipo == Ctx::Ignorar) {
            niveis_.push_back({Ctx::Ignorar, {}, nullptr, nullptr});
            return true;
        }
        if (n.tipo == Ctx::Raiz) Falhar("A entrada deve ser um objeto JSON, não uma lista");
        if (n.tipo == Ctx::Titulos) Falhar(LocalTitulo() + ": esperado um objeto, não uma lista");
        if (n.tipo == Ctx::Lista) Falhar(Local(n.chave) + ": esperado um texto, não uma lista");
        const Catalogo::Item& item = (*n.catalogo)[n.pendente];
        if (item.forma == Forma::ListaObjetos) {
            // Skipped titles still go through the events, with their depth checked, but nothing is
            // stored.
            niveis_.push_back({comTitulos_ ? Ctx::Titulos : Ctx::Ignorar, {}, nullptr, nullptr});
            return true;
        }
        if (item.forma != Forma::Lista)
            Falhar(Local(n.chave) + ": esperado " + Descrever(item.forma) +
                   ", encontrado uma lista");
        // An empty list value is stored first, and Escalar appends each text to it through
        // props->back(). That works only because a text list admits no nested value that could
        // store something in between.
        ValorJson v;
        v.tipo = ValorJson::Tipo::Lista;
        n.props->emplace_back(n.pendente, std::move(v));
        Nivel lista{Ctx::Lista, {}, nullptr, n.props};
        lista.chave = n.chave;
        niveis_.push_back(std::move(lista));
        return true;
    }

    // Closes a text list, the titles list or an ignored list alike.
    bool end_array() {
        niveis_.pop_back();
        return true;
    }

    // Records the offset and stops the parse: sax_parse then returns false, and Analisar turns the
    // offset into line and column.
    bool parse_error(std::size_t posicao, const std::string&, const nlohmann::detail::exception&) {
        erroSintaxe_ = posicao;
        return false;
    }

    std::size_t ErroSintaxe() const { return erroSintaxe_; }

private:
    enum class Ctx : std::uint8_t { Raiz, Boleto, Cedente, Titulos, Titulo, Lista, Ignorar };
    struct Nivel {
        Nivel(Ctx t, std::string p, const Catalogo* c, Propriedades* ps)
            : tipo(t), prefixo(std::move(p)), catalogo(c), props(ps) {}
        // What this level is: decides how keys, values and nested brackets are treated.
        Ctx tipo;
        std::string prefixo;  // "Sacado." inside a title's payer
        const Catalogo* catalogo;
        Propriedades* props;
        std::string chave;     // last key read at this level
        int pendente = -1;     // its index in the catalogue
        std::uint32_t id = 0;  // this object, for the repeated-name check
    };

    Nivel& Topo() { return niveis_.back(); }

    // The input nests a few levels; a file of brackets only would otherwise cost memory per
    // byte even where its values are skipped.
    void Aprofundar() const {
        if (niveis_.size() > 32) Falhar("JSON aninhado demais (mais de 32 níveis)");
    }

    std::vector<std::uint32_t>& Marcas(const Catalogo* c) {
        // Chooses by the catalogue's address, which is the same static object for every level.
        return marcas_[c == boleto_ ? 0 : c == cedente_ ? 1 : 2];
    }

    // " em Titulos[2].Sacado" for messages; empty at the top level.
    std::string Onde() const {
        // Local("") ends with a dot, as in "Titulos[2].Sacado.", or is empty at the top level.
        // Dropping the dot gives " em Titulos[2].Sacado".
        std::string onde = Local("");
        if (!onde.empty()) onde.pop_back();  // the trailing '.'
        return onde.empty() ? std::string() : " em " + onde;
    }

    [[noreturn]] static void Falhar(const std::string& mensagem) { throw ErroEntrada(mensagem); }

    static std::string Descrever(Forma f) {
        switch (f) {
            case Forma::Objeto:
                return "um objeto";
            case Forma::Lista:
                return "uma lista de textos";
            case Forma::ListaObjetos:
                return "uma lista de objetos";
            default:
                return "um valor simples";
        }
    }

    // Used while no title of this element is open yet, so titulos_ is the index the element would
    // take; after two titles, a bare number in the list is reported as Titulos[2].
    std::string LocalTitulo() const { return "Titulos[" + std::to_string(titulos_) + "]"; }

    // "Titulos[3].Sacado.CEP", "Cedente.Agencia", "Banco": the key `chave` of the innermost
    // object being read.
    std::string Local(const std::string& chave) const {
        for (auto n = niveis_.rbegin(); n != niveis_.rend(); ++n) {
            if (n->tipo == Ctx::Titulo)
                return "Titulos[" + std::to_string(titulos_ - 1) + "]." + n->prefixo + chave;
            if (n->tipo == Ctx::Cedente) return "Cedente." + chave;
        }
        return chave;
    }

    // Values are stored unconverted: form and range are checked in Converter when the values are
    // applied. Here only the compound shapes are enforced.
    bool Escalar(ValorJson v) {
        Nivel& n = Topo();
        switch (n.tipo) {
            case Ctx::Ignorar:
                return true;
            case Ctx::Raiz:
                Falhar("A entrada deve ser um objeto JSON");
            case Ctx::Titulos:
                Falhar(LocalTitulo() + ": esperado um objeto");
            case Ctx::Lista:
                // Integers are accepted in text lists as their digits, so ["a", 12] keeps "a" and
                // "12".
                if (v.tipo != ValorJson::Tipo::Texto && v.tipo != ValorJson::Tipo::Inteiro)
                    Falhar(Local(n.chave) + ": a lista deve conter apenas textos");
                n.props->back().second.lista.push_back(std::move(v.texto));
                return true;
            default:
                break;
        }
        const Catalogo::Item& item = (*n.catalogo)[n.pendente];
        if (item.forma == Forma::Objeto || item.forma == Forma::Lista ||
            item.forma == Forma::ListaObjetos) {
            // A null compound value is the same as an absent one: nothing is stored.
            if (v.tipo == ValorJson::Tipo::Nulo) return true;  // null: nothing given
            Falhar(Local(n.chave) + ": esperado " + Descrever(item.forma));
        }
        n.props->emplace_back(n.pendente, std::move(v));
        return true;
    }

public:
    // For titles read whole by the fast reader, which hands over only titles whose every name is
    // known and given once, with values of the right kind (anything else is read again through
    // the events above, which word the fault). A title's property by its full name
    // ("Sacado.CEP"); -1 when unknown.
    int ProcurarTitulo(std::string_view nome) const { return titulo_->Procurar(nome); }
    Forma FormaTitulo(int indice) const { return (*titulo_)[indice].forma; }
    // Shares the counter with start_object, so ids stay unique across the fast path and the
    // events.
    std::uint32_t NovoObjeto() { return ++objetos_; }
    // False when the name was already given in this object.
    bool MarcarTitulo(int indice, std::uint32_t objeto) {
        std::uint32_t& marca = marcas_[2][static_cast<std::size_t>(indice)];
        if (marca == objeto) return false;
        marca = objeto;
        return true;
    }
    // The values of the title being read (empty at first), then the title handed over.
    Propriedades& Rascunho() {
        livre_.clear();
        return livre_;
    }
    // Needs a consumer, since Entregar calls it; LerEmFluxo always gives one.
    void EntregarRascunho() {
        entrada_.titulos.push_back(std::move(livre_));
        ++titulos_;
        Entregar();
    }

private:
    // A title read whole goes to the consumer and is dropped, so memory stays flat.
    void Entregar() {
        // The flag lets the callers rethrow the consumer's error without adding the input's name
        // to it.
        try {
            consumidor_->Titulo(entrada_.titulos.back(), titulos_ - 1);
        } catch (...) {
            consumidorFalhou_ = true;
            throw;
        }
        // Whatever storage the consumer left in the title becomes the next draft.
        // ConsumidorParalelo swaps in the storage of a title it already used.
        livre_ = std::move(entrada_.titulos.back());
        entrada_.titulos.pop_back();
    }

    EntradaEngine& entrada_;
    bool comTitulos_;
    ConsumidorEntrada* consumidor_;
    bool consumidorFalhou_ = false;
    std::size_t titulos_ = 0;  // titles begun so far, for messages
    // The top level is always at the bottom of the stack, so Topo() always has a level to return.
    std::vector<Nivel> niveis_{Nivel{Ctx::Raiz, {}, nullptr, nullptr}};
    std::string nomeCompleto_;
    std::size_t erroSintaxe_ = std::string::npos;
    // Per catalogue (boleto, beneficiary, title): the object in which each name was last seen.
    std::vector<std::uint32_t> marcas_[3];
    const Catalogo* const boleto_ = &CatalogoBoleto();
    const Catalogo* const cedente_ = &CatalogoCedente();
    const Catalogo* const titulo_ = &CatalogoTitulo();
    std::uint32_t objetos_ = 0;
    // The title being filled by the fast path, and the storage reused by the next title.
    Propriedades livre_;  // the room of the last title handed over
};

// Where a property sits, for messages; built only when one is needed.
struct Onde {
    std::string_view raiz;  // "", "Cedente", "Titulos"
    std::size_t indice = 0;

    // {"Titulos", 3}.Nome("Sacado.CEP") gives "Titulos[3].Sacado.CEP", {"Cedente"} gives
    // "Cedente.Agencia", and {} gives the bare name, such as "Banco".
    std::string Nome(std::string_view propriedade) const {
        std::string s(raiz);
        if (raiz == "Titulos") s += "[" + std::to_string(indice) + "]";
        if (!s.empty()) s += '.';
        s += propriedade;
        return s;
    }
};

std::string ListaNomes(const NomesEnum& n) {
    // Long lists are only described by their range. kCobranca, with 26 names, is still listed in
    // full.
    if (n.quantidade > 30)
        return "o nome do tipo ou seu número (0 a " + std::to_string(n.quantidade - 1) + ")";
    std::string s = "um de ";
    for (int i = 0; i < n.quantidade; ++i) {
        if (i) s += ", ";
        s += NomeEnum(n, i);
    }
    s += " (ou seu número)";
    return s;
}

// "yyyy-mm-dd" with digits only (no sign). 1899-12-30 is refused: the engine's day count 0,
// which means "no date", so the file would say a date and the slip would show none.
bool LerData(std::string_view s, Date& d) {
    // Fixed positions: the dashes at 4 and 7, and only digits elsewhere, so signs, spaces and
    // shorter fields are refused before any number is read.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    int partes[3] = {0, 0, 0};
    const std::size_t inicio[3] = {0, 5, 8}, tamanho[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        const char* p = s.data() + inicio[i];
        for (std::size_t k = 0; k < tamanho[i]; ++k)
            if (p[k] < '0' || p[k] > '9') return false;
        // Cannot fail: the bytes were checked to be digits, and four of them fit an int.
        std::from_chars(p, p + tamanho[i], partes[i]);
    }
    const auto data = Date::Criar(partes[0], partes[1], partes[2]);
    // Criar refuses impossible dates, and Vazia() refuses the engine's "no date" day.
    if (!data || data->Vazia()) return false;
    d = *data;
    return true;
}

template <class Alvo>
Convertido Converter(const ValorJson& v, const Propriedade<Alvo>& p, const Onde& onde) {
    using Tipo = ValorJson::Tipo;
    Convertido c;
    // For most forms a null leaves the default: an empty text, zero, false, an empty date. An Enum
    // is the exception: a null matches no name and is refused.
    const bool nulo = v.tipo == Tipo::Nulo;
    auto falhar = [&](const std::string& problema) -> void {
        throw ErroEntrada(onde.Nome(p.nome) + ": " + problema);
    };
    switch (p.forma) {
        // Integers pass as their digits; booleans and decimal literals are refused. The result is
        // a view into v.texto.
        case Forma::Texto:
            if (!nulo && v.tipo != Tipo::Texto && v.tipo != Tipo::Inteiro)
                falhar("esperado um texto");
            c.texto = v.texto;
            break;
        // Either a JSON integer or a text of digits only; "12" gives 12, "12a" fails, and "1.0" as
        // a number fails too.
        case Forma::Inteiro:
            if (nulo) break;
            if (v.tipo == Tipo::Inteiro) {
                c.inteiro = v.inteiro;
            } else {
                const char* fim = v.texto.data() + v.texto.size();
                const auto r = std::from_chars(v.texto.data(), fim, c.inteiro);
                if (v.tipo != Tipo::Texto || r.ec != std::errc() || r.ptr != fim)
                    falhar("esperado um número inteiro");
            }
            // The setters cast to int, so values outside 32 bits are refused here rather than cut.
            if (c.inteiro < INT32_MIN || c.inteiro > INT32_MAX) falhar("número fora do limite");
            break;
        case Forma::Decimal: {
            if (nulo) break;
            // Parsed from the literal text, never through a double. Integers work through their
            // digits; a boolean, whose text is empty, is refused explicitly.
            const auto valor = v.tipo == Tipo::Booleano ? std::nullopt : Currency::Parse(v.texto);
            if (!valor)
                falhar("valor decimal inválido \"" + v.texto + "\" (use texto como \"1234.56\")");
            c.valor = *valor;
            break;
        }
        case Forma::Real: {
            if (nulo) break;
            const char* fim = v.texto.data() + v.texto.size();
            // A text such as "5.5" is accepted as well as a number, since both keep their text.
            // Infinite or out-of-range results are refused.
            const auto r = std::from_chars(v.texto.data(), fim, c.real);
            if (v.tipo == Tipo::Booleano || r.ec != std::errc() || r.ptr != fim ||
                !std::isfinite(c.real))
                falhar("número inválido \"" + v.texto + "\"");
            // The one such property is a percentage.
            if (c.real < 0 || c.real > 100)
                falhar("percentual fora do limite \"" + v.texto + "\" (use de 0 a 100)");
            break;
        }
        case Forma::Data:
            // Null or "" means no date, and leaves the default.
            if (nulo || (v.tipo == Tipo::Texto && v.texto.empty())) break;
            if (v.tipo == Tipo::Texto && v.texto == "1899-12-30")
                falhar(
                    "a data 1899-12-30 é a que o sistema guarda como \"sem data\"; para "
                    "nenhuma data use null ou \"\"");
            if (v.tipo != Tipo::Texto || !LerData(v.texto, c.data))
                falhar("data inválida \"" + v.texto + "\" (use aaaa-mm-dd)");
            break;
        case Forma::Booleano:
            if (!nulo && v.tipo != Tipo::Booleano) falhar("esperado true ou false");
            // Null gives false.
            c.booleano = v.booleano;
            break;
        case Forma::Enum: {
            const NomesEnum& n = *p.nomes;
            c.inteiro = -1;
            // By index or by exact, case-sensitive name. For kNAceite, "atNao" or 1 gives 1, while
            // 2 or "atnao" is refused, with the valid names listed.
            if (v.tipo == Tipo::Inteiro) {
                if (v.inteiro >= 0 && v.inteiro < n.quantidade) c.inteiro = v.inteiro;
            } else if (v.tipo == Tipo::Texto) {
                for (int i = 0; i < n.quantidade; ++i)
                    if (v.texto == NomeEnum(n, i)) c.inteiro = i;
            }
            if (c.inteiro < 0)
                falhar("valor inválido " +
                       (v.tipo == Tipo::Texto ? "\"" + v.texto + "\"" : v.texto) + "; use " +
                       ListaNomes(n));
            break;
        }
        case Forma::Lista:
            // Points into the stored value, which Aplicar keeps alive while the setter copies it.
            c.lista = &v.lista;
            break;
        case Forma::Objeto:
        case Forma::ListaObjetos:
            break;
    }
    return c;
}

// Sets the properties in the order of the table (file order among repeats of one name), so
// the input's own order never matters.
template <class Alvo, std::size_t N>
void Aplicar(const Propriedade<Alvo> (&tabela)[N], const Propriedades& props, Alvo& alvo,
             const Onde& onde) {
    // Reused across calls so no title allocates here; thread_local gives each thread (the reader's
    // or the consumer's) its own.
    thread_local std::vector<const std::pair<int, ValorJson>*> ordem;
    ordem.clear();
    for (const auto& p : props)
        ordem.push_back(&p);
    // Stable, without the temporary buffer std::stable_sort takes: a few dozen values at most.
    for (std::size_t i = 1; i < ordem.size(); ++i)
        for (std::size_t j = i; j > 0 && ordem[j - 1]->first > ordem[j]->first; --j)
            std::swap(ordem[j - 1], ordem[j]);
    for (const auto* p : ordem) {
        const Propriedade<Alvo>& prop = tabela[p->first];
        // Rows without a setter are skipped.
        if (!prop.aplicar) continue;
        // Type and range faults surface here, at apply time, named with the place from onde.
        const Convertido c = Converter(p->second, prop, onde);
        try {
            prop.aplicar(alvo, c);
        } catch (const EErroLb& e) {
            // Engine errors are thrown again with the property's place in front.
            throw EErroLb(onde.Nome(prop.nome) + ": " + e.what());
        }
    }
}

// What a returned title prints, in this order, by the names of the title table; "A.B" writes
// B inside the object A (one level).
constexpr std::string_view kSaidaRetorno[] = {"OcorrenciaOriginal.Tipo",
                                              "OcorrenciaOriginal.CodigoBanco",
                                              "OcorrenciaOriginal.Descricao",
                                              "MotivoRejeicaoComando",
                                              "DescricaoMotivoRejeicaoComando",
                                              "NossoNumero",
                                              "SeuNumero",
                                              "NumeroDocumento",
                                              "Carteira",
                                              "ContaTitulo",
                                              "EspecieDoc",
                                              "UsoBanco",
                                              "Vencimento",
                                              "DataDocumento",
                                              "DataOcorrencia",
                                              "DataCredito",
                                              "DataBaixa",
                                              "DataMoraJuros",
                                              "DataProtesto",
                                              "ValorDocumento",
                                              "ValorPago",
                                              "ValorRecebido",
                                              "ValorDespesaCobranca",
                                              "ValorAbatimento",
                                              "ValorDesconto",
                                              "ValorMoraJuros",
                                              "ValorIOF",
                                              "ValorOutrasDespesas",
                                              "ValorOutrosCreditos",
                                              "CodigoLiquidacao",
                                              "CodigoLiquidacaoDescricao",
                                              "Liquidacao.Banco",
                                              "Liquidacao.Agencia",
                                              "Liquidacao.Origem",
                                              "Liquidacao.FormaPagto",
                                              "Sacado.Pessoa",
                                              "Sacado.NomeSacado",
                                              "Sacado.CNPJCPF",
                                              "Informativo",
                                              "Mensagem"};

// The rows of `tabela` named by `nomes`, looked up once; a name without a writer is a
// programming error, caught on the first use.
template <class Alvo, std::size_t N, std::size_t M>
std::vector<const Propriedade<Alvo>*> Linhas(const Propriedade<Alvo> (&tabela)[N],
                                             const std::string_view (&nomes)[M]) {
    std::vector<const Propriedade<Alvo>*> linhas;
    for (std::string_view nome : nomes) {
        // A linear search, done once per list, since the caller keeps the result in a static.
        const auto it = std::find_if(std::begin(tabela), std::end(tabela),
                                     [nome](const auto& p) { return p.nome == nome; });
        // Two dots are refused because EscreverLinhas nests only one level.
        if (it == std::end(tabela) || !it->escrever ||
            std::count(nome.begin(), nome.end(), '.') > 1)
            throw std::logic_error("Propriedade de saída inválida: " + std::string(nome));
        linhas.push_back(&*it);
    }
    return linhas;
}

template <class Alvo>
void EscreverLinhas(SaidaJson& s, const std::vector<const Propriedade<Alvo>*>& linhas,
                    const Alvo& alvo) {
    // Consecutive names with the same prefix share one nested object. For example,
    // "Liquidacao.Banco" followed by "Liquidacao.Agencia" gives "Liquidacao": {"Banco": …,
    // "Agencia": …}. Names of one parent must be adjacent in the list, or the parent is opened
    // twice.
    s.AbrirObjeto();
    std::string_view aberto;  // the nested object being written, if any
    for (const Propriedade<Alvo>* p : linhas) {
        const std::size_t ponto = p->nome.find('.');
        const std::string_view pai =
            ponto == std::string_view::npos ? std::string_view() : p->nome.substr(0, ponto);
        // A change of parent closes the open nested object before opening the next one, if any.
        if (pai != aberto) {
            if (!aberto.empty()) s.FecharObjeto();
            if (!pai.empty()) {
                s.Chave(pai);
                s.AbrirObjeto();
            }
            aberto = pai;
        }
        s.Chave(ponto == std::string_view::npos ? p->nome : p->nome.substr(ponto + 1));
        p->escrever(s, alvo);
    }
    if (!aberto.empty()) s.FecharObjeto();
    // Closes the title's own object.
    s.FecharObjeto();
}

}  // namespace

namespace {

// The elements of the "Titulos" list, one at a time, each copied whole (objects only). A fault
// of shape -- an element that is no object, a missing comma, a list cut off -- throws its
// offset; the caller then lets the full parser name the fault.
class ElementosLista {
public:
    // The offset where the list stopped having the expected shape.
    struct Falha {
        std::size_t posicao;
    };

    // inicio is the opening bracket found by LocalizarTitulos, and fim lies just past the closing
    // one.
    ElementosLista(Fonte& f, std::size_t inicio, std::size_t fim) : t_(f, inicio, fim) {
        t_.Avancar();  // the opening bracket, found by the scan
    }

    // The next element into `elemento` (its start in `inicio`); false past the closing bracket.
    // `suspeito` tells of a raw control character inside a text, which the fast parser lets
    // through and the full one refuses.
    bool Proximo(std::string& elemento, std::size_t& inicio, bool& suspeito) {
        Espacos();
        if (t_.Fim()) throw Falha{t_.Posicao()};
        // After an element, only a comma or the closing bracket may follow.
        if (!primeiro_) {
            if (t_.Atual() == ']') return Fechar();
            if (t_.Atual() != ',') throw Falha{t_.Posicao()};
            t_.Avancar();
            Espacos();
        } else {
            primeiro_ = false;
            // The first element may be the closing bracket itself, for an empty list.
            if (!t_.Fim() && t_.Atual() == ']') return Fechar();
        }
        // Only objects are taken; any other element is a Falha, and the full parser words it.
        if (t_.Fim() || t_.Atual() != '{') throw Falha{t_.Posicao()};
        inicio = t_.Posicao();
        elemento.clear();
        suspeito = false;
        // An element cut off at the end of the range is a Falha too.
        if (PassarComposto(t_, &elemento, suspeito)) return true;
        throw Falha{t_.Posicao()};
    }

private:
    void Espacos() {
        while (!t_.Fim() && (t_.Atual() == ' ' || t_.Atual() == '\n' || t_.Atual() == '\r' ||
                             t_.Atual() == '\t'))
            t_.Avancar();
    }
    // The closing bracket must be the last byte of the range. Anything after it means the walk and
    // the earlier scan disagree, which is a Falha.
    bool Fechar() {
        t_.Avancar();
        if (!t_.Fim()) throw Falha{t_.Posicao()};  // the list closed before its end
        return false;
    }

    Trecho t_;
    bool primeiro_ = true;
};

// One title read by simdjson into events for LeitorEntrada, the same events nlohmann's parser
// sends. Texts are views into the parser's buffer, valid until the next title.
class LeitorSimd {
public:
    // False when simdjson refuses the element: the caller reads it with the full parser,
    // whose messages say where the fault is.
    bool Ler(std::string& elemento, LeitorEntrada& leitor) {
        // simdjson needs SIMDJSON_PADDING bytes of capacity past the data; the size and the
        // capacity are passed apart.
        const std::size_t tamanho = elemento.size();
        elemento.reserve(tamanho + simdjson::SIMDJSON_PADDING);
        simdjson::ondemand::document doc;
        simdjson::ondemand::object objeto;
        if (parser_.iterate(elemento.data(), tamanho, elemento.capacity()).get(doc) ||
            doc.get_object().get(objeto))
            return false;
        // Most titles: straight into the title's values.
        nome_.clear();
        // The fast path stores values straight into the reader's draft and fails at anything that
        // needs an error message or a kept literal.
        if (Direto(objeto, leitor.Rascunho(), leitor, 0)) {
            leitor.EntregarRascunho();
            return true;
        }
        // Second pass over the same buffer, since the on-demand document is forward-only. The
        // events are all collected before any is delivered, so a simdjson error mid-element never
        // leaves the reader with half a title. A partial draft from the first pass is cleared when
        // the replayed title opens.
        eventos_.clear();
        if (parser_.iterate(elemento.data(), tamanho, elemento.capacity()).get(doc) ||
            doc.get_object().get(objeto) || Objeto(objeto))
            return false;
        for (const Evento& e : eventos_)
            Entregar(e, leitor);
        return true;
    }

private:
    // texto is a view into the parser's buffer or into the element, and is used only before the
    // next iterate.
    struct Evento {
        enum class Tipo : std::uint8_t {
            AbreObjeto,
            FechaObjeto,
            AbreLista,
            FechaLista,
            Chave,
            Texto,
            Inteiro,
            SemSinal,
            Real,
            Booleano,
            Nulo
        };
        Tipo tipo;
        std::string_view texto{};
        std::int64_t inteiro = 0;
    };
    using T = Evento::Tipo;

    // Records the object's events depth-first and stops at the first simdjson error, which Ler
    // treats as a refusal.
    simdjson::error_code Objeto(simdjson::ondemand::object objeto) {
        eventos_.push_back({T::AbreObjeto});
        for (auto campo : objeto) {
            std::string_view chave;
            simdjson::ondemand::value v;
            if (const auto e = campo.unescaped_key().get(chave)) return e;
            eventos_.push_back({T::Chave, chave});
            if (const auto e = campo.value().get(v)) return e;
            if (const auto e = Valor(v)) return e;
        }
        eventos_.push_back({T::FechaObjeto});
        return simdjson::SUCCESS;
    }

    simdjson::error_code Valor(simdjson::ondemand::value v) {
        using simdjson::ondemand::json_type;
        json_type tipo;
        if (const auto e = v.type().get(tipo)) return e;
        switch (tipo) {
            case json_type::object: {
                simdjson::ondemand::object o;
                if (const auto e = v.get_object().get(o)) return e;
                return Objeto(o);
            }
            case json_type::array: {
                simdjson::ondemand::array a;
                if (const auto e = v.get_array().get(a)) return e;
                eventos_.push_back({T::AbreLista});
                for (auto item : a) {
                    simdjson::ondemand::value x;
                    if (const auto e = item.get(x)) return e;
                    if (const auto e = Valor(x)) return e;
                }
                eventos_.push_back({T::FechaLista});
                return simdjson::SUCCESS;
            }
            case json_type::string: {
                std::string_view s;
                if (const auto e = v.get_string().get(s)) return e;
                eventos_.push_back({T::Texto, s});
                return simdjson::SUCCESS;
            }
            case json_type::number: {
                // The literal as written: amounts are read from it, never through a double.
                std::string_view literal = v.raw_json_token();
                while (!literal.empty() && (literal.back() == ' ' || literal.back() == '\n' ||
                                            literal.back() == '\r' || literal.back() == '\t'))
                    literal.remove_suffix(1);
                simdjson::ondemand::number n;
                if (const auto e = v.get_number().get(n)) return e;
                // Only signed integers keep their value. Large unsigned ones and decimals keep
                // only their literal, so amounts are read from the text.
                switch (n.get_number_type()) {
                    case simdjson::ondemand::number_type::signed_integer:
                        eventos_.push_back({T::Inteiro, literal, n.get_int64()});
                        break;
                    case simdjson::ondemand::number_type::unsigned_integer:
                        eventos_.push_back({T::SemSinal, literal});
                        break;
                    default:
                        eventos_.push_back({T::Real, literal});
                }
                return simdjson::SUCCESS;
            }
            case json_type::boolean: {
                bool b;
                if (const auto e = v.get_bool().get(b)) return e;
                eventos_.push_back({T::Booleano, {}, b ? 1 : 0});
                return simdjson::SUCCESS;
            }
            case json_type::null:
                // Guards against a token that looked like null but is not exactly that literal.
                if (!v.is_null()) return simdjson::INCORRECT_TYPE;
                eventos_.push_back({T::Nulo});
                return simdjson::SUCCESS;
        }
        return simdjson::INCORRECT_TYPE;
    }

    // Replays the events as the calls nlohmann's parser would make, so LeitorEntrada words every
    // fault the same way on both paths.
    void Entregar(const Evento& e, LeitorEntrada& l) {
        switch (e.tipo) {
            case T::AbreObjeto:
                l.start_object(0);
                break;
            case T::FechaObjeto:
                l.end_object();
                break;
            case T::AbreLista:
                l.start_array(0);
                break;
            case T::FechaLista:
                l.end_array();
                break;
            case T::Chave:
                l.Chave(e.texto);
                break;
            case T::Texto:
                l.Texto(e.texto);
                break;
            case T::Inteiro:
                l.number_integer(e.inteiro);
                break;
            case T::SemSinal: {
                std::uint64_t n = 0;
                // Cannot fail: simdjson already classed the literal as an unsigned integer.
                std::from_chars(e.texto.data(), e.texto.data() + e.texto.size(), n);
                l.number_unsigned(n);
                break;
            }
            case T::Real:
                // number_float takes a string reference, so the view is copied into a reused
                // string. The reader ignores the double, which is why 0 is passed.
                texto_.assign(e.texto);
                l.number_float(0, texto_);
                break;
            case T::Booleano:
                l.boolean(e.inteiro != 0);
                break;
            case T::Nulo:
                l.null();
                break;
        }
    }

    // The title's object (or, at `nivel` > 0, an object inside it, `nome_` holding its prefix
    // "Sacado.") into `props`; false at anything the events must word.
    bool Direto(simdjson::ondemand::object objeto, Propriedades& props, LeitorEntrada& l,
                int nivel) {
        using simdjson::ondemand::json_type;
        // Every nested object gets its own id, for the repeated-name marks.
        const std::uint32_t id = l.NovoObjeto();
        // The prefix length in force for this object; each key is appended after it.
        const std::size_t prefixo = nome_.size();
        for (auto campo : objeto) {
            std::string_view chave;
            simdjson::ondemand::value v;
            json_type tipo;
            if (campo.unescaped_key().get(chave) || campo.value().get(v) || v.type().get(tipo))
                return false;
            nome_.resize(prefixo);
            nome_.append(chave);
            const int i = l.ProcurarTitulo(nome_);
            // An unknown or repeated name is left to the events, which word the fault.
            if (i < 0 || !l.MarcarTitulo(i, id)) return false;
            const Forma forma = l.FormaTitulo(i);
            const bool composto =
                forma == Forma::Objeto || forma == Forma::Lista || forma == Forma::ListaObjetos;
            ValorJson valor;
            switch (tipo) {
                case json_type::object: {
                    simdjson::ondemand::object o;
                    // Nesting is capped at four levels here, and deeper input is refused to the
                    // events path.
                    if (forma != Forma::Objeto || nivel >= 4 || v.get_object().get(o)) return false;
                    // The dot becomes part of the prefix for the nested object; the next key's
                    // resize trims it away.
                    nome_.push_back('.');
                    if (!Direto(o, props, l, nivel + 1)) return false;
                    continue;
                }
                case json_type::array: {
                    simdjson::ondemand::array a;
                    if (forma != Forma::Lista || v.get_array().get(a)) return false;
                    valor.tipo = ValorJson::Tipo::Lista;
                    // Items are texts or 64-bit integers; anything else goes to the events path.
                    for (auto item : a) {
                        simdjson::ondemand::value x;
                        json_type t;
                        std::string_view texto;
                        std::int64_t n;
                        if (item.get(x) || x.type().get(t)) return false;
                        if (t == json_type::string && !x.get_string().get(texto))
                            valor.lista.emplace_back(texto);
                        else if (t == json_type::number && !x.get_int64().get(n))
                            valor.lista.push_back(std::to_string(n));
                        else
                            return false;
                    }
                    break;
                }
                case json_type::string: {
                    std::string_view texto;
                    if (composto || v.get_string().get(texto)) return false;
                    valor.tipo = ValorJson::Tipo::Texto;
                    valor.texto.assign(texto);
                    break;
                }
                case json_type::number: {
                    simdjson::ondemand::number n;
                    // Only signed integers pass. Decimals and large unsigned literals go to the
                    // events path, so that amounts keep their literal.
                    if (composto || v.get_number().get(n) ||
                        n.get_number_type() != simdjson::ondemand::number_type::signed_integer)
                        return false;  // amounts keep their literal: read by the events
                    valor.tipo = ValorJson::Tipo::Inteiro;
                    valor.inteiro = n.get_int64();
                    valor.texto = std::to_string(valor.inteiro);
                    break;
                }
                case json_type::boolean:
                    if (composto || v.get_bool().get(valor.booleano)) return false;
                    valor.tipo = ValorJson::Tipo::Booleano;
                    break;
                case json_type::null:
                    if (!v.is_null()) return false;
                    // A null compound value is the same as an absent one, as in Escalar.
                    if (composto) continue;  // nothing given
                    break;
                default:
                    return false;
            }
            // Values are stored unconverted, as the events path stores them; the same checks run
            // in Converter later.
            props.emplace_back(i, std::move(valor));
        }
        return true;
    }

    simdjson::ondemand::parser parser_;
    std::string nome_;
    std::vector<Evento> eventos_;
    std::string texto_;
};

}  // namespace

namespace {

// Parses `texto` (a whole input, or only its titles with `soTitulos`) through `leitor`.
// `posicaoNaFonte` maps a parser offset back to the source's for the error message.
template <class Entrada, class Mapa>
void Analisar(LeitorEntrada& leitor, Entrada inicio, Entrada fim, Fonte& fonte,
              const std::string& origem, Mapa&& posicaoNaFonte) {
    bool ok;
    try {
        // sax_parse walks the iterators and calls back into the reader for every value and
        // bracket.
        ok = nlohmann::json::sax_parse(std::move(inicio), std::move(fim), &leitor);
    } catch (const ErroEntrada& e) {
        // An error from the consumer keeps its own message; reader errors get the input's name in
        // front.
        if (leitor.ConsumidorFalhou()) throw;
        throw ErroEntrada(origem + ": " + e.what());
    }
    // A syntax error is located by its offset, mapped back into the source.
    if (!ok)
        throw ErroEntrada(origem + ": JSON inválido (" +
                          Posicao(fonte, posicaoNaFonte(leitor.ErroSintaxe())) + ")");
}

// The whole input first, then every title: memory grows with the input.
void LerTudo(Fonte& fonte, const std::string& origem, bool comTitulos,
             ConsumidorEntrada& consumidor) {
    // The whole input is parsed into memory, so size is refused before reading.
    if (fonte.Tamanho() > kTamanhoMaximoEntrada)
        throw ErroEntrada("Arquivo de entrada maior que o limite de " +
                          std::to_string(kTamanhoMaximoEntrada >> 20) + " MB: " + origem);
    EntradaEngine entrada;
    LeitorEntrada leitor(entrada, comTitulos);
    Trecho t(fonte, 0, fonte.Tamanho());
    // The parser reads the source directly, so offsets need no mapping.
    Analisar(leitor, t.begin(), Trecho::end(), fonte, origem, [](std::size_t p) { return p; });
    consumidor.Configuracao(entrada);
    for (std::size_t i = 0; i < entrada.titulos.size(); ++i) {
        consumidor.Titulo(entrada.titulos[i], i);
        // Each title's memory is freed once consumed, while the later titles are still waiting.
        Propriedades().swap(entrada.titulos[i]);
    }
}

// A fault of shape in the titles, found after the titles before it were handed over: the whole
// input is read again by nlohmann's parser, the titles dropped, for the message of the first
// fault in file order.
[[noreturn]] void NomearFalha(Fonte& fonte, const std::string& origem, std::size_t posicao) {
    // Drops every title, so the re-read only looks for the first fault.
    class Descarte : public ConsumidorEntrada {
        void Configuracao(const EntradaEngine&) override {}
        void Titulo(Propriedades&, std::size_t) override {}
    } descarte;
    EntradaEngine entrada;
    LeitorEntrada leitor(entrada, true, &descarte);
    Trecho t(fonte, 0, fonte.Tamanho());
    // If this parse finds a fault, Analisar throws its message. If not, the fault was one only the
    // element walk sees, and the message below uses the walk's offset.
    Analisar(leitor, t.begin(), Trecho::end(), fonte, origem, [](std::size_t p) { return p; });
    throw ErroEntrada(origem + ": JSON inválido (" + Posicao(fonte, posicao) + ")");
}

// Hands the titles to a consumer on a second thread, in file order, while the reader goes on
// with the next ones: on a long input reading takes about a third of a slip run. Titles travel
// in batches (a few hundred wait at most, so memory stays flat); the consumer stops at its first
// failure, which the reader then receives on its next title, as if the consumer ran in line.
class ConsumidorParalelo : public ConsumidorEntrada {
public:
    // The worker starts in the member initialisers; trabalhador_ is declared last, so everything
    // it uses already exists.
    explicit ConsumidorParalelo(ConsumidorEntrada& destino)
        : destino_(destino), trabalhador_([this] { Trabalhar(); }) {}
    // parar_ makes the worker return without draining the queue. Draining happens only through
    // Concluir.
    ~ConsumidorParalelo() override {
        {
            std::lock_guard<std::mutex> trava(m_);
            parar_ = true;
        }
        cv_.notify_all();
        if (trabalhador_.joinable()) trabalhador_.join();
    }
    ConsumidorParalelo(const ConsumidorParalelo&) = delete;
    ConsumidorParalelo& operator=(const ConsumidorParalelo&) = delete;

    void Configuracao(const EntradaEngine&) override {}
    // Runs on the reader's thread. A failure already recorded by the worker is thrown here, at the
    // reader's next title.
    void Titulo(Propriedades& titulo, std::size_t indice) override {
        if (falhou_.load(std::memory_order_acquire)) std::rethrow_exception(falha_);
        if (lote_.n == lote_.itens.size()) lote_.itens.emplace_back();
        Item& item = lote_.itens[lote_.n++];
        // The slot's storage, left by a title already consumed, goes back to the reader.
        item.titulo.swap(titulo);  // the reader gets the room of a title already consumed
        item.indice = indice;
        if (lote_.n == kPorLote) Enviar();
    }
    // Every title handed over is consumed; the consumer's failure, if any, is thrown. Also
    // after a failure of the reader: a failure of the consumer came first in the file and is
    // thrown instead of the reader's.
    void Concluir() {
        Encerrar();
        if (falha_) std::rethrow_exception(falha_);
    }

private:
    // At most four full batches wait in the queue, plus one being filled and one being consumed: 6
    // × 64 = 384 titles at most in flight.
    static constexpr std::size_t kPorLote = 64, kLotesNaFila = 4;
    struct Item {
        Propriedades titulo;
        std::size_t indice = 0;
    };
    struct Lote {
        std::vector<Item> itens;
        std::size_t n = 0;
    };

    void Enviar() {
        std::unique_lock<std::mutex> trava(m_);
        // The reader blocks while the queue is full, unless the worker has failed.
        cv_.wait(trava, [this] { return cheios_.size() < kLotesNaFila || falhou_.load(); });
        if (falhou_.load()) {
            // After a failure the batch is dropped, since its titles will never be consumed.
            lote_.n = 0;
            trava.unlock();
            std::rethrow_exception(falha_);
        }
        cheios_.push_back(std::move(lote_));
        // Reuses a batch the worker has emptied, with its items' storage, when there is one.
        if (vazios_.empty()) {
            lote_ = Lote{};
        } else {
            lote_ = std::move(vazios_.back());
            vazios_.pop_back();
        }
        lote_.n = 0;
        trava.unlock();
        cv_.notify_all();
    }

    // Callable twice: after the first join the thread is no longer joinable. A partial batch is
    // queued unless the worker failed, and fim_ lets the worker drain the queue and return.
    void Encerrar() {
        if (!trabalhador_.joinable()) return;
        {
            std::lock_guard<std::mutex> trava(m_);
            if (lote_.n > 0 && !falhou_.load()) {
                cheios_.push_back(std::move(lote_));
                lote_ = Lote{};
            }
            fim_ = true;
        }
        cv_.notify_all();
        trabalhador_.join();
    }

    void Trabalhar() {
        for (;;) {
            Lote lote;
            {
                std::unique_lock<std::mutex> trava(m_);
                cv_.wait(trava, [this] { return parar_ || fim_ || !cheios_.empty(); });
                // parar_ returns at once. fim_ returns only once the queue is empty, so every
                // batch sent is consumed.
                if (parar_ || cheios_.empty()) return;
                lote = std::move(cheios_.front());
                cheios_.pop_front();
            }
            // Wakes the reader if it was waiting for room in the queue.
            cv_.notify_all();
            // After the first failure the rest of the batch is skipped, so nothing later in the
            // file is consumed.
            for (std::size_t k = 0; k < lote.n && !falhou_.load(); ++k) {
                try {
                    destino_.Titulo(lote.itens[k].titulo, lote.itens[k].indice);
                } catch (...) {
                    falha_ = std::current_exception();
                    // falha_ is written before the release store, so a reader that sees falhou_
                    // through its acquire load also sees the exception.
                    falhou_.store(true, std::memory_order_release);
                }
            }
            {
                std::lock_guard<std::mutex> trava(m_);
                // Returned with its n unchanged; Enviar sets n to zero when it picks the batch up
                // again.
                vazios_.push_back(std::move(lote));
            }
            cv_.notify_all();
        }
    }

    ConsumidorEntrada& destino_;
    Lote lote_;  // being filled by the reader
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<Lote> cheios_;
    std::vector<Lote> vazios_;
    bool fim_ = false, parar_ = false;
    std::exception_ptr falha_;  // written once, before falhou_
    std::atomic<bool> falhou_{false};
    std::thread trabalhador_;  // last: starts when the rest is ready
};

// Titles lists from this size on (some 700 titles) are consumed on a second thread.
constexpr std::size_t kEntradaParalela = 64 << 10;

// Everything but the titles first (the file's order of names does not matter), then the
// titles one at a time: each goes to the consumer as soon as it is read and is dropped.
void LerEmFluxo(Fonte& fonte, const std::string& origem, ConsumidorEntrada& consumidor,
                bool paralelo = false) {
    // Without a list in the expected shape, the input is read whole in one pass instead.
    const auto titulos = LocalizarTitulos(fonte);
    if (!titulos) {
        LerTudo(fonte, origem, true, consumidor);
        return;
    }
    const auto [inicio, fim] = *titulos;
    // The file without its titles: the list stands there empty.
    std::string resto = Copiar(fonte, 0, inicio);
    resto += "[]";
    // The limit applies to everything but the titles list; the final size is computed before the
    // tail is appended.
    if (fonte.Tamanho() - fim + resto.size() > kTamanhoMaximoEntrada)
        throw ErroEntrada("Arquivo de entrada maior que o limite de " +
                          std::to_string(kTamanhoMaximoEntrada >> 20) + " MB: " + origem);
    resto += Copiar(fonte, fim, fonte.Tamanho());
    EntradaEngine entrada;
    {
        LeitorEntrada leitor(entrada, true);
        Analisar(leitor, resto.cbegin(), resto.cend(), fonte, origem,
                 [inicio = inicio, fim = fim](std::size_t p) {
                     // Offsets in the rest map back to the source around the two bytes of "[]".
                     // For example, with inicio 100 and fim 5000, offset 50 stays 50, offset 101
                     // maps to 100, and offset 110 maps to 110 - 100 - 2 + 5000 = 5008.
                     return p < inicio ? p : p < inicio + 2 ? inicio : p - inicio - 2 + fim;
                 });
    }
    // The consumer receives the boleto and the beneficiary before any title.
    consumidor.Configuracao(entrada);
    std::optional<ConsumidorParalelo> emParalelo;
    // The worker thread is used only when asked for, and only for titles lists of at least 64 KiB.
    if (paralelo && fim - inicio >= kEntradaParalela) emParalelo.emplace(consumidor);
    LeitorEntrada leitor(entrada, true, emParalelo ? &*emParalelo : &consumidor);
    // Puts the reader inside the titles list, so that each element read alone opens one title.
    leitor.DentroDeTitulos();
    leitor.start_array(0);
    // Each title through simdjson; one it refuses, or one with a raw control character in a
    // text, through nlohmann's parser, which names the fault and its place.
    ElementosLista elementos(fonte, inicio, fim);
    // Reused across calls on the same thread, which keeps the parser's buffers.
    thread_local LeitorSimd simd;
    thread_local std::string elemento;
    std::size_t posicao = 0;
    bool suspeito = false;
    try {
        while (elementos.Proximo(elemento, posicao, suspeito)) {
            bool lido;
            try {
                // A text holding a raw control character skips simdjson, which would let it
                // through, so that nlohmann's parser refuses it.
                lido = !suspeito && simd.Ler(elemento, leitor);
            } catch (const ErroEntrada& e) {
                if (leitor.ConsumidorFalhou()) throw;
                throw ErroEntrada(origem + ": " + e.what());
            }
            // Offsets within the element are shifted by its start to point into the source.
            if (!lido)
                Analisar(leitor, elemento.cbegin(), elemento.cend(), fonte, origem,
                         [posicao](std::size_t p) { return p + posicao; });
        }
    } catch (const ElementosLista::Falha& f) {
        // The consumer is finished first: an earlier failure of its own is thrown instead of the
        // reader's fault.
        if (emParalelo) emParalelo->Concluir();
        NomearFalha(fonte, origem, f.posicao);
    } catch (...) {
        // The same on any other error, so the worker is never left running.
        if (emParalelo) emParalelo->Concluir();
        throw;
    }
    if (emParalelo) emParalelo->Concluir();
}

// Collects the titles, for the callers that need them all at once.
class Colecao : public ConsumidorEntrada {
public:
    // Gathers everything the streaming readers hand over into one EntradaEngine.
    explicit Colecao(EntradaEngine& entrada) : entrada_(entrada) {}
    void Configuracao(const EntradaEngine& e) override {
        entrada_.boleto = e.boleto;
        entrada_.cedente = e.cedente;
    }
    void Titulo(Propriedades& titulo, std::size_t) override {
        // The reader keeps its storage no longer; the moved-from title is what it reuses next.
        entrada_.titulos.push_back(std::move(titulo));
    }

private:
    EntradaEngine& entrada_;
};

// A regular file of the input, checked before reading: a folder, a device or a FIFO has no
// size to trust.
std::uintmax_t ConferirArquivo(const std::string& caminho) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With the error code, an unreadable path gives a status that does not exist, and the first
    // check reports it.
    const fs::file_status estado = fs::status(CaminhoDeUtf8(caminho), ec);
    if (!fs::exists(estado))
        throw ErroEntrada("Arquivo de entrada não encontrado ou ilegível: " + caminho);
    if (!fs::is_regular_file(estado))
        throw ErroEntrada("A entrada não é um arquivo comum (pasta, dispositivo ou FIFO): " +
                          caminho);
    const std::uintmax_t tamanho = fs::file_size(CaminhoDeUtf8(caminho), ec);
    if (ec) throw ErroEntrada("Arquivo de entrada ilegível: " + caminho);
    return tamanho;
}

}  // namespace

// The input is parsed whole in memory; with comTitulos false the titles list is passed over
// unread.
EntradaEngine LerEntradaTexto(std::string_view json, const std::string& origem, bool comTitulos) {
    EntradaEngine entrada;
    Colecao colecao(entrada);
    FonteTexto fonte(json);
    LerTudo(fonte, origem, comTitulos, colecao);
    return entrada;
}

// Streams the titles of a text in memory, on the caller's thread.
void LerEntradaTexto(std::string_view json, const std::string& origem,
                     ConsumidorEntrada& consumidor) {
    FonteTexto fonte(json);
    LerEmFluxo(fonte, origem, consumidor);
}

EntradaEngine LerEntrada(const std::string& caminho, bool comTitulos) {
    const std::uintmax_t tamanho = ConferirArquivo(caminho);
    // Refused before reading: a file past the limit would take the memory of the whole machine.
    if (tamanho > kTamanhoMaximoEntrada)
        throw ErroEntrada("Arquivo de entrada maior que o limite de " +
                          std::to_string(kTamanhoMaximoEntrada >> 20) + " MB: " + caminho);
    std::ifstream in(CaminhoDeUtf8(caminho), std::ios::binary);
    if (!in) throw ErroEntrada("Arquivo de entrada não encontrado ou ilegível: " + caminho);
    // The whole file is read into one string, then parsed as text.
    std::string texto(static_cast<std::size_t>(tamanho), '\0');
    in.read(texto.data(), static_cast<std::streamsize>(texto.size()));
    // A file that grew meanwhile is read only up to the size checked.
    if (in.gcount() != static_cast<std::streamsize>(texto.size()))
        throw ErroEntrada("Arquivo de entrada ilegível: " + caminho);
    return LerEntradaTexto(texto, caminho, comTitulos);
}

// Reads the file in blocks. Only the part outside the titles list is held whole, or the whole
// input when the list is not found.
void LerEntrada(const std::string& caminho, ConsumidorEntrada& consumidor, bool emParalelo) {
    const std::uintmax_t tamanho = ConferirArquivo(caminho);
    FonteArquivo fonte(CaminhoDeUtf8(caminho), static_cast<std::size_t>(tamanho), caminho);
    LerEmFluxo(fonte, caminho, consumidor, emParalelo);
}

void AplicarConfiguracao(const EntradaEngine& entrada, TLbBoleto& boleto) {
    // Row 0 of kBoleto is "Banco".
    const bool temBanco = std::any_of(entrada.boleto.begin(), entrada.boleto.end(),
                                      [](const auto& p) { return p.first == 0; });
    if (!temBanco)
        throw ErroEntrada(
            "A entrada não informa o \"Banco\" (o tipo de cobrança, como \"cobItau\", ou seu "
            "número)");
    // The boleto first, so the bank is set before the beneficiary's values.
    Aplicar(kBoleto, entrada.boleto, boleto, Onde{});
    Aplicar(kCedente, entrada.cedente, boleto.Cedente, Onde{"Cedente"});
}

void AplicarTitulo(const Propriedades& propriedades, TLbTitulo& titulo, std::size_t indice) {
    // indice only names the title in messages.
    Aplicar(kTitulo, propriedades, titulo, Onde{"Titulos", indice});
}

void EscreverTituloRetorno(SaidaJson& saida, const TLbTitulo& titulo) {
    // Built on first call; a listed name without a writer throws logic_error there.
    static const auto linhas = Linhas(kTitulo, kSaidaRetorno);
    EscreverLinhas(saida, linhas, titulo);
}

std::string NomeTipoCobranca(int tipo) {
    // An empty text outside the range of the list.
    return tipo >= 0 && tipo < kTipoCobrancaCount ? kCobranca[tipo] : "";
}

}  // namespace lumo::cli
