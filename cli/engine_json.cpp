#include "cli/engine_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/boleto/boleto.h"
#include "engine/core/erro_lb.h"

namespace lumo::cli {

namespace {

// ---- Enumeration names, in ordinal order -------------------------------------------------

struct NomesEnum {
    const char* const* nomes;
    int quantidade;
    const char* (*nomeDe)(int);  // for the occurrence types, whose names the engine keeps
};

template <std::size_t N>
constexpr NomesEnum Nomes(const char* const (&n)[N]) {
    return {n, static_cast<int>(N), nullptr};
}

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
static_assert(std::size(kCobranca) == kTipoCobrancaCount);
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
constexpr NomesEnum kNOcorrencia = {
    nullptr, kTipoOcorrenciaCount,
    [](int i) { return TipoOcorrenciaNome(static_cast<TLbTipoOcorrencia>(i)); }};

const char* NomeEnum(const NomesEnum& n, int i) {
    return n.nomeDe ? n.nomeDe(i) : n.nomes[i];
}

// ---- Property tables ---------------------------------------------------------------------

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

template <class Alvo>
struct Propriedade {
    std::string_view nome;  // nested properties as "Sacado.NomeSacado"
    Forma forma;
    const NomesEnum* nomes;
    void (*aplicar)(Alvo&, const Convertido&);
};

using C = Convertido;
using F = Forma;

// Rows are in the order the engine needs them set: a setter that reads another property
// comes after it.
const Propriedade<TLbBoleto> kBoleto[] = {
    {"Banco", F::Enum, &kNCobranca,
     [](TLbBoleto& b, const C& v) {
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

std::vector<std::string> Copia(const C& v) {
    return v.lista ? *v.lista : std::vector<std::string>{};
}

const Propriedade<TLbTitulo> kTitulo[] = {
    {"LocalPagamento", F::Texto, nullptr, [](T& t, const C& v) { t.LocalPagamento = v.texto; }},
    {"Vencimento", F::Data, nullptr, [](T& t, const C& v) { t.SetVencimento(v.data); }},
    {"DataDocumento", F::Data, nullptr, [](T& t, const C& v) { t.DataDocumento = v.data; }},
    {"NumeroDocumento", F::Texto, nullptr, [](T& t, const C& v) { t.NumeroDocumento = v.texto; }},
    {"EspecieDoc", F::Texto, nullptr, [](T& t, const C& v) { t.EspecieDoc = v.texto; }},
    {"Aceite", F::Enum, &kNAceite,
     [](T& t, const C& v) { t.Aceite = static_cast<TLbAceiteTitulo>(v.inteiro); }},
    {"DataProcessamento", F::Data, nullptr, [](T& t, const C& v) { t.DataProcessamento = v.data; }},
    {"Carteira", F::Texto, nullptr, [](T& t, const C& v) { t.SetCarteira(std::string(v.texto)); }},
    {"NossoNumero", F::Texto, nullptr,
     [](T& t, const C& v) { t.SetNossoNumero(std::string(v.texto)); }},
    {"UsoBanco", F::Texto, nullptr, [](T& t, const C& v) { t.UsoBanco = v.texto; }},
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
    {"ContaTitulo", F::Texto, nullptr, [](T& t, const C& v) { t.ContaTitulo = v.texto; }},
    {"ValorDocumento", F::Decimal, nullptr, [](T& t, const C& v) { t.ValorDocumento = v.valor; }},
    {"Mensagem", F::Lista, nullptr, [](T& t, const C& v) { t.Mensagem = Copia(v); }},
    {"Informativo", F::Lista, nullptr, [](T& t, const C& v) { t.Informativo = Copia(v); }},
    {"Instrucoes", F::Lista, nullptr, [](T& t, const C& v) { t.Instrucoes = Copia(v); }},
    {"Instrucao1", F::Texto, nullptr, [](T& t, const C& v) { t.Instrucao1 = v.texto; }},
    {"Instrucao2", F::Texto, nullptr, [](T& t, const C& v) { t.Instrucao2 = v.texto; }},
    {"Instrucao3", F::Texto, nullptr, [](T& t, const C& v) { t.Instrucao3 = v.texto; }},
    {"Sacado", F::Objeto, nullptr, nullptr},
    {"Sacado.Pessoa", F::Enum, &kNPessoa,
     [](T& t, const C& v) { t.Sacado.Pessoa = static_cast<TLbPessoa>(v.inteiro); }},
    {"Sacado.NomeSacado", F::Texto, nullptr,
     [](T& t, const C& v) { t.Sacado.NomeSacado = v.texto; }},
    {"Sacado.CNPJCPF", F::Texto, nullptr, [](T& t, const C& v) { t.Sacado.CNPJCPF = v.texto; }},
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
    {"CodigoLiquidacao", F::Texto, nullptr, [](T& t, const C& v) { t.CodigoLiquidacao = v.texto; }},
    {"CodigoLiquidacaoDescricao", F::Texto, nullptr,
     [](T& t, const C& v) { t.CodigoLiquidacaoDescricao = v.texto; }},
    {"OcorrenciaOriginal", F::Objeto, nullptr, nullptr},
    {"OcorrenciaOriginal.Tipo", F::Enum, &kNOcorrencia,
     [](T& t,
        const C& v) { t.OcorrenciaOriginal.Tipo = static_cast<TLbTipoOcorrencia>(v.inteiro); }},
    {"TipoDesconto", F::Enum, &kNTipoDesconto,
     [](T& t, const C& v) { t.TipoDesconto = static_cast<TLbTipoDesconto>(v.inteiro); }},
    {"TipoDesconto2", F::Enum, &kNTipoDesconto,
     [](T& t, const C& v) { t.TipoDesconto2 = static_cast<TLbTipoDesconto>(v.inteiro); }},
    {"TaxaMoraJuros", F::Decimal, nullptr, [](T& t, const C& v) { t.TaxaMoraJuros = v.valor; }},
    {"Decimais", F::Decimal, nullptr, [](T& t, const C& v) { t.Decimais = v.valor; }},
    {"MotivoRejeicaoComando", F::Lista, nullptr,
     [](T& t, const C& v) { t.MotivoRejeicaoComando = Copia(v); }},
    {"DescricaoMotivoRejeicaoComando", F::Lista, nullptr,
     [](T& t, const C& v) { t.DescricaoMotivoRejeicaoComando = Copia(v); }},
    {"DataOcorrencia", F::Data, nullptr, [](T& t, const C& v) { t.DataOcorrencia = v.data; }},
    {"DataCredito", F::Data, nullptr, [](T& t, const C& v) { t.DataCredito = v.data; }},
    {"DataAbatimento", F::Data, nullptr, [](T& t, const C& v) { t.DataAbatimento = v.data; }},
    {"DataDesconto", F::Data, nullptr, [](T& t, const C& v) { t.DataDesconto = v.data; }},
    {"DataDesconto2", F::Data, nullptr, [](T& t, const C& v) { t.DataDesconto2 = v.data; }},
    {"DataMoraJuros", F::Data, nullptr, [](T& t, const C& v) { t.DataMoraJuros = v.data; }},
    {"DataMulta", F::Data, nullptr, [](T& t, const C& v) { t.DataMulta = v.data; }},
    {"DataBaixa", F::Data, nullptr, [](T& t, const C& v) { t.DataBaixa = v.data; }},
    {"DataLimitePagto", F::Data, nullptr, [](T& t, const C& v) { t.DataLimitePagto = v.data; }},
    // After Vencimento: each of these recomputes the other from the due date.
    {"TipoDiasProtesto", F::Enum, &kNTipoDias,
     [](T& t, const C& v) { t.SetTipoDiasProtesto(static_cast<TLbTipoDiasIntrucao>(v.inteiro)); }},
    {"DataProtesto", F::Data, nullptr, [](T& t, const C& v) { t.SetDataProtesto(v.data); }},
    {"DiasDeProtesto", F::Inteiro, nullptr,
     [](T& t, const C& v) { t.SetDiasDeProtesto(static_cast<int>(v.inteiro)); }},
    {"ValorDespesaCobranca", F::Decimal, nullptr,
     [](T& t, const C& v) { t.ValorDespesaCobranca = v.valor; }},
    {"ValorAbatimento", F::Decimal, nullptr, [](T& t, const C& v) { t.ValorAbatimento = v.valor; }},
    {"ValorDesconto", F::Decimal, nullptr, [](T& t, const C& v) { t.ValorDesconto = v.valor; }},
    {"ValorDesconto2", F::Decimal, nullptr, [](T& t, const C& v) { t.ValorDesconto2 = v.valor; }},
    {"ValorMoraJuros", F::Decimal, nullptr, [](T& t, const C& v) { t.ValorMoraJuros = v.valor; }},
    {"ValorIOF", F::Decimal, nullptr, [](T& t, const C& v) { t.ValorIOF = v.valor; }},
    {"ValorOutrasDespesas", F::Decimal, nullptr,
     [](T& t, const C& v) { t.ValorOutrasDespesas = v.valor; }},
    {"ValorOutrosCreditos", F::Decimal, nullptr,
     [](T& t, const C& v) { t.ValorOutrosCreditos = v.valor; }},
    {"ValorPago", F::Decimal, nullptr, [](T& t, const C& v) { t.ValorPago = v.valor; }},
    {"ValorRecebido", F::Decimal, nullptr, [](T& t, const C& v) { t.ValorRecebido = v.valor; }},
    {"Referencia", F::Texto, nullptr, [](T& t, const C& v) { t.Referencia = v.texto; }},
    {"Versao", F::Texto, nullptr, [](T& t, const C& v) { t.Versao = v.texto; }},
    {"TextoLivre", F::Texto, nullptr, [](T& t, const C& v) { t.TextoLivre = v.texto; }},
    {"SeuNumero", F::Texto, nullptr, [](T& t, const C& v) { t.SeuNumero = v.texto; }},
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
     [](T& t, const C& v) { t.Liquidacao.Banco = static_cast<int>(v.inteiro); }},
    {"Liquidacao.Agencia", F::Texto, nullptr,
     [](T& t, const C& v) { t.Liquidacao.Agencia = v.texto; }},
    {"Liquidacao.Origem", F::Texto, nullptr,
     [](T& t, const C& v) { t.Liquidacao.Origem = v.texto; }},
    {"Liquidacao.FormaPagto", F::Texto, nullptr,
     [](T& t, const C& v) { t.Liquidacao.FormaPagto = v.texto; }},
    {"CaracTitulo", F::Enum, &kNCaracTitulo,
     [](T& t, const C& v) { t.CaracTitulo = static_cast<TLbCaracTitulo>(v.inteiro); }},
};

// Names and forms of a table, with a hash index for the reader.
class Catalogo {
public:
    struct Item {
        std::string_view nome;
        Forma forma;
    };

    template <class Alvo, std::size_t N>
    explicit Catalogo(const Propriedade<Alvo> (&tabela)[N]) {
        itens_.reserve(N);
        for (std::size_t i = 0; i < N; ++i) {
            itens_.push_back({tabela[i].nome, tabela[i].forma});
            indice_.emplace(tabela[i].nome, static_cast<int>(i));
        }
    }
    int Procurar(std::string_view nome) const {
        const auto it = indice_.find(nome);
        return it == indice_.end() ? -1 : it->second;
    }
    const Item& operator[](int i) const { return itens_[static_cast<std::size_t>(i)]; }

private:
    std::vector<Item> itens_;
    std::unordered_map<std::string_view, int> indice_;
};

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

// ---- Reading -----------------------------------------------------------------------------

// Line and column (1-based) of a byte offset, for parse errors.
std::string Posicao(std::string_view texto, std::size_t offset) {
    offset = std::min(offset, texto.size());
    std::size_t linha = 1, inicioLinha = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (texto[i] == '\n') {
            ++linha;
            inicioLinha = i + 1;
        }
    }
    return "linha " + std::to_string(linha) + ", coluna " + std::to_string(offset - inicioLinha);
}

// Event reader over nlohmann's SAX interface: resolves every name against its table and keeps
// the values, without building a document tree.
class LeitorEntrada {
public:
    using json = nlohmann::json;

    LeitorEntrada(EntradaEngine& entrada, bool comTitulos)
        : entrada_(entrada), comTitulos_(comTitulos) {}

    bool null() { return Escalar(ValorJson{}); }
    bool boolean(bool b) {
        ValorJson v;
        v.tipo = ValorJson::Tipo::Booleano;
        v.booleano = b;
        return Escalar(std::move(v));
    }
    bool number_integer(json::number_integer_t n) {
        ValorJson v;
        v.tipo = ValorJson::Tipo::Inteiro;
        v.inteiro = n;
        v.texto = std::to_string(n);
        return Escalar(std::move(v));
    }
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
    bool number_float(json::number_float_t, const json::string_t& literal) {
        ValorJson v;
        v.tipo = ValorJson::Tipo::Numero;
        v.texto = literal;
        return Escalar(std::move(v));
    }
    bool string(json::string_t& s) {
        ValorJson v;
        v.tipo = ValorJson::Tipo::Texto;
        v.texto = std::move(s);
        return Escalar(std::move(v));
    }
    bool binary(json::binary_t&) { return false; }

    bool start_object(std::size_t) {
        Nivel& n = Topo();
        switch (n.tipo) {
            case Ctx::Raiz:
                niveis_.push_back({Ctx::Boleto, {}, &CatalogoBoleto(), &entrada_.boleto});
                return true;
            case Ctx::Ignorar:
                niveis_.push_back({Ctx::Ignorar, {}, nullptr, nullptr});
                return true;
            case Ctx::Titulos:
                entrada_.titulos.emplace_back();
                niveis_.push_back({Ctx::Titulo, {}, &CatalogoTitulo(), &entrada_.titulos.back()});
                return true;
            case Ctx::Lista:
                Falhar(Local(n.chave) + ": esperado um texto, encontrado um objeto");
            default:
                break;
        }
        const Catalogo::Item& item = (*n.catalogo)[n.pendente];
        if (item.forma != Forma::Objeto)
            Falhar(Local(n.chave) + ": esperado " + Descrever(item.forma) +
                   ", encontrado um objeto");
        if (n.tipo == Ctx::Boleto) {
            niveis_.push_back({Ctx::Cedente, {}, &CatalogoCedente(), &entrada_.cedente});
        } else {
            std::string prefixo = n.prefixo;
            prefixo.append(n.chave).push_back('.');
            Propriedades* p = n.props;
            niveis_.push_back({Ctx::Titulo, std::move(prefixo), &CatalogoTitulo(), p});
        }
        return true;
    }

    bool key(json::string_t& k) {
        Nivel& n = Topo();
        if (n.tipo == Ctx::Ignorar) return true;
        n.chave = std::move(k);
        if (n.prefixo.empty()) {
            n.pendente = n.catalogo->Procurar(n.chave);
        } else {
            nomeCompleto_.assign(n.prefixo).append(n.chave);
            n.pendente = n.catalogo->Procurar(nomeCompleto_);
        }
        if (n.pendente < 0) {
            std::string onde = Local("");
            if (!onde.empty()) onde.pop_back();  // the trailing '.'
            Falhar("Propriedade desconhecida \"" + n.chave + "\"" +
                   (onde.empty() ? std::string() : " em " + onde));
        }
        return true;
    }

    bool end_object() {
        niveis_.pop_back();
        return true;
    }

    bool start_array(std::size_t) {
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
            niveis_.push_back({comTitulos_ ? Ctx::Titulos : Ctx::Ignorar, {}, nullptr, nullptr});
            return true;
        }
        if (item.forma != Forma::Lista)
            Falhar(Local(n.chave) + ": esperado " + Descrever(item.forma) +
                   ", encontrado uma lista");
        ValorJson v;
        v.tipo = ValorJson::Tipo::Lista;
        n.props->emplace_back(n.pendente, std::move(v));
        Nivel lista{Ctx::Lista, {}, nullptr, n.props};
        lista.chave = n.chave;
        niveis_.push_back(std::move(lista));
        return true;
    }

    bool end_array() {
        niveis_.pop_back();
        return true;
    }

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
        Ctx tipo;
        std::string prefixo;  // "Sacado." inside a title's payer
        const Catalogo* catalogo;
        Propriedades* props;
        std::string chave;  // last key read at this level
        int pendente = -1;  // its index in the catalogue
    };

    Nivel& Topo() { return niveis_.back(); }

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

    std::string LocalTitulo() const {
        return "Titulos[" + std::to_string(entrada_.titulos.size()) + "]";
    }

    // "Titulos[3].Sacado.CEP", "Cedente.Agencia", "Banco": the key `chave` of the innermost
    // object being read.
    std::string Local(const std::string& chave) const {
        for (auto n = niveis_.rbegin(); n != niveis_.rend(); ++n) {
            if (n->tipo == Ctx::Titulo)
                return "Titulos[" + std::to_string(entrada_.titulos.size() - 1) + "]." +
                       n->prefixo + chave;
            if (n->tipo == Ctx::Cedente) return "Cedente." + chave;
        }
        return chave;
    }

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
            if (v.tipo == ValorJson::Tipo::Nulo) return true;  // null: nothing given
            Falhar(Local(n.chave) + ": esperado " + Descrever(item.forma));
        }
        n.props->emplace_back(n.pendente, std::move(v));
        return true;
    }

    EntradaEngine& entrada_;
    bool comTitulos_;
    std::vector<Nivel> niveis_{Nivel{Ctx::Raiz, {}, nullptr, nullptr}};
    std::string nomeCompleto_;
    std::size_t erroSintaxe_ = std::string::npos;
};

// ---- Conversion and application ----------------------------------------------------------

// Where a property sits, for messages; built only when one is needed.
struct Onde {
    std::string_view raiz;  // "", "Cedente", "Titulos"
    std::size_t indice = 0;

    std::string Nome(std::string_view propriedade) const {
        std::string s(raiz);
        if (raiz == "Titulos") s += "[" + std::to_string(indice) + "]";
        if (!s.empty()) s += '.';
        s += propriedade;
        return s;
    }
};

std::string ListaNomes(const NomesEnum& n) {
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

bool LerData(std::string_view s, Date& d) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    int partes[3] = {0, 0, 0};
    const std::size_t inicio[3] = {0, 5, 8}, tamanho[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        const char* p = s.data() + inicio[i];
        const auto r = std::from_chars(p, p + tamanho[i], partes[i]);
        if (r.ec != std::errc() || r.ptr != p + tamanho[i]) return false;
    }
    const auto data = Date::Criar(partes[0], partes[1], partes[2]);
    if (!data) return false;
    d = *data;
    return true;
}

template <class Alvo>
Convertido Converter(const ValorJson& v, const Propriedade<Alvo>& p, const Onde& onde) {
    using Tipo = ValorJson::Tipo;
    Convertido c;
    const bool nulo = v.tipo == Tipo::Nulo;
    auto falhar = [&](const std::string& problema) -> void {
        throw ErroEntrada(onde.Nome(p.nome) + ": " + problema);
    };
    switch (p.forma) {
        case Forma::Texto:
            if (!nulo && v.tipo != Tipo::Texto && v.tipo != Tipo::Inteiro)
                falhar("esperado um texto");
            c.texto = v.texto;
            break;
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
            if (c.inteiro < INT32_MIN || c.inteiro > INT32_MAX) falhar("número fora do limite");
            break;
        case Forma::Decimal: {
            if (nulo) break;
            const auto valor = v.tipo == Tipo::Booleano ? std::nullopt : Currency::Parse(v.texto);
            if (!valor)
                falhar("valor decimal inválido \"" + v.texto + "\" (use texto como \"1234.56\")");
            c.valor = *valor;
            break;
        }
        case Forma::Real: {
            if (nulo) break;
            const char* fim = v.texto.data() + v.texto.size();
            const auto r = std::from_chars(v.texto.data(), fim, c.real);
            if (v.tipo == Tipo::Booleano || r.ec != std::errc() || r.ptr != fim)
                falhar("número inválido \"" + v.texto + "\"");
            break;
        }
        case Forma::Data:
            if (nulo || (v.tipo == Tipo::Texto && v.texto.empty())) break;
            if (v.tipo != Tipo::Texto || !LerData(v.texto, c.data))
                falhar("data inválida \"" + v.texto + "\" (use aaaa-mm-dd)");
            break;
        case Forma::Booleano:
            if (!nulo && v.tipo != Tipo::Booleano) falhar("esperado true ou false");
            c.booleano = v.booleano;
            break;
        case Forma::Enum: {
            const NomesEnum& n = *p.nomes;
            c.inteiro = -1;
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
    thread_local std::vector<const std::pair<int, ValorJson>*> ordem;
    ordem.clear();
    for (const auto& p : props)
        ordem.push_back(&p);
    std::stable_sort(ordem.begin(), ordem.end(),
                     [](const auto* a, const auto* b) { return a->first < b->first; });
    for (const auto* p : ordem) {
        const Propriedade<Alvo>& prop = tabela[p->first];
        if (!prop.aplicar) continue;
        const Convertido c = Converter(p->second, prop, onde);
        try {
            prop.aplicar(alvo, c);
        } catch (const EErroLb& e) {
            throw EErroLb(onde.Nome(prop.nome) + ": " + e.what());
        }
    }
}

}  // namespace

EntradaEngine LerEntradaTexto(std::string_view json, const std::string& origem, bool comTitulos) {
    EntradaEngine entrada;
    LeitorEntrada leitor(entrada, comTitulos);
    bool ok;
    try {
        ok = nlohmann::json::sax_parse(json.begin(), json.end(), &leitor);
    } catch (const ErroEntrada& e) {
        throw ErroEntrada(origem + ": " + e.what());
    }
    if (!ok) {
        throw ErroEntrada(origem + ": JSON inválido (" + Posicao(json, leitor.ErroSintaxe()) + ")");
    }
    return entrada;
}

EntradaEngine LerEntrada(const std::string& caminho, bool comTitulos) {
    std::ifstream in(caminho, std::ios::binary);
    if (!in) throw ErroEntrada("Arquivo de entrada não encontrado ou ilegível: " + caminho);
    std::string texto;
    in.seekg(0, std::ios::end);
    const auto tamanho = in.tellg();
    if (tamanho < 0) throw ErroEntrada("Arquivo de entrada ilegível: " + caminho);
    texto.resize(static_cast<std::size_t>(tamanho));
    in.seekg(0);
    in.read(texto.data(), static_cast<std::streamsize>(texto.size()));
    if (!in) throw ErroEntrada("Arquivo de entrada ilegível: " + caminho);
    return LerEntradaTexto(texto, caminho, comTitulos);
}

void AplicarConfiguracao(const EntradaEngine& entrada, TLbBoleto& boleto) {
    const bool temBanco = std::any_of(entrada.boleto.begin(), entrada.boleto.end(),
                                      [](const auto& p) { return p.first == 0; });
    if (!temBanco)
        throw ErroEntrada(
            "A entrada não informa o \"Banco\" (o tipo de cobrança, como \"cobItau\", ou seu "
            "número)");
    Aplicar(kBoleto, entrada.boleto, boleto, Onde{});
    Aplicar(kCedente, entrada.cedente, boleto.Cedente, Onde{"Cedente"});
}

void AplicarTitulo(const Propriedades& propriedades, TLbTitulo& titulo, std::size_t indice) {
    Aplicar(kTitulo, propriedades, titulo, Onde{"Titulos", indice});
}

std::string NomeTipoCobranca(int tipo) {
    return tipo >= 0 && tipo < kTipoCobrancaCount ? kCobranca[tipo] : "";
}

// ---- Output ------------------------------------------------------------------------------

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

// ---- Titles ------------------------------------------------------------------------------

void EscreverTituloImpressao(SaidaJson& s, TLbTitulo& t) {
    TLbBoleto& b = t.LbBoleto();
    TLbBanco& banco = b.Banco;
    const std::string codigoBarras = banco.MontarCodigoBarras(t);

    s.AbrirObjeto();
    s.Campo("NossoNum", banco.MontarCampoNossoNumero(t));
    s.Campo("CodCedente", banco.MontarCampoCodigoCedente(t));
    s.Campo("CodBarras", codigoBarras);
    s.Campo("LinhaDigitavel", banco.MontarLinhaDigitavel(codigoBarras, t));
    const TLbPessoa inscricao = b.Cedente.TipoInscricao;
    s.Campo("TipoDoc", inscricao == pFisica     ? "CPF: "
                       : inscricao == pJuridica ? "CNPJ: "
                                                : "DOC.: ");
    s.Campo("Vencimento", t.Vencimento());
    s.Campo("DataDocumento", t.DataDocumento);
    s.Campo("DataProcessamento", t.DataProcessamento);
    s.Campo("NumeroDocumento", t.NumeroDocumento);
    s.Campo("TotalParcelas", t.TotalParcelas());
    s.Campo("Parcela", t.Parcela());
    s.Campo("EspecieDoc", t.EspecieDoc);
    s.Campo("EspecieMod", t.EspecieMod);
    s.Campo("Aceite", t.Aceite);
    s.Campo("NossoNumero", t.NossoNumero());
    s.Campo("Carteira", banco.MontarCampoCarteira(t));
    s.Campo("ValorDocumento", t.ValorDocumento);
    s.Campo("ValorMoraJuros", t.ValorMoraJuros);
    s.Campo("ValorDesconto", t.ValorDesconto);
    s.Campo("ValorAbatimento", t.ValorAbatimento);
    s.Campo("LocalPagamento", t.LocalPagamento);
    s.Campo("DataMoraJuros", t.DataMoraJuros);
    s.Campo("DataDesconto", t.DataDesconto);
    s.Campo("DataAbatimento", t.DataAbatimento);
    s.Campo("DataProtesto", t.DataProtesto());
    s.Campo("DataCredito", t.DataCredito);
    s.Campo("PercentualMulta", t.PercentualMulta);
    std::vector<std::string> linhas = t.Mensagem;
    b.AdicionarMensagensPadroes(t, linhas);
    std::string mensagem;
    for (const std::string& l : linhas)
        mensagem.append(l).append("\r\n");
    s.Campo("Mensagem", mensagem);
    s.Campo("OcorrenciaOriginal", t.OcorrenciaOriginal.Tipo);
    s.Campo("Instrucao1", t.Instrucao1);
    s.Campo("Instrucao2", t.Instrucao2);
    s.Campo("TextoLivre", t.TextoLivre);
    // The ASBACE key belongs to bank 021's layout, which is not offered yet.
    s.Campo("Asbace", "");
    s.Campo("OcorrenciaDescricao", banco.TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo));
    s.Campo("ValorOutrasDespesas", t.ValorOutrasDespesas);
    s.Campo("ValorRecebido", t.ValorRecebido);
    s.Campo("ValorIOF", t.ValorIOF);
    s.Campo("ValorDespesaCobranca", t.ValorDespesaCobranca);
    s.Campo("ValorOutrosCreditos", t.ValorOutrosCreditos);
    s.Campo("Sacado_NomeSacado", t.Sacado.NomeSacado);
    s.Campo("Sacado_CNPJCPF", t.Sacado.CNPJCPF);
    s.Campo("Sacado_Logradouro", t.Sacado.Logradouro);
    s.Campo("Sacado_Complemento", t.Sacado.Complemento);
    s.Campo("Sacado_Numero", t.Sacado.Numero);
    s.Campo("Sacado_Bairro", t.Sacado.Bairro);
    s.Campo("Sacado_Cidade", t.Sacado.Cidade);
    s.Campo("Sacado_UF", t.Sacado.UF);
    s.Campo("Sacado_CEP", t.Sacado.CEP);
    s.Campo("Sacado_Avalista", t.Sacado.Avalista());
    s.Campo("Sacado_Avalista_CNPJCPF", t.Sacado.SacadoAvalista.CNPJCPF);
    s.Campo("Sacado_Fone", t.Sacado.Fone);
    s.FecharObjeto();
}

void EscreverTituloRetorno(SaidaJson& s, TLbTitulo& t) {
    s.AbrirObjeto();
    s.Chave("OcorrenciaOriginal");
    s.AbrirObjeto();
    s.Campo("Tipo", TipoOcorrenciaNome(t.OcorrenciaOriginal.Tipo));
    s.Campo("CodigoBanco", t.OcorrenciaOriginal.CodigoBanco());
    s.Campo("Descricao", t.OcorrenciaOriginal.Descricao());
    s.FecharObjeto();
    s.Campo("MotivoRejeicaoComando", t.MotivoRejeicaoComando);
    s.Campo("DescricaoMotivoRejeicaoComando", t.DescricaoMotivoRejeicaoComando);
    s.Campo("NossoNumero", t.NossoNumero());
    s.Campo("SeuNumero", t.SeuNumero);
    s.Campo("NumeroDocumento", t.NumeroDocumento);
    s.Campo("Carteira", t.Carteira());
    s.Campo("ContaTitulo", t.ContaTitulo);
    s.Campo("EspecieDoc", t.EspecieDoc);
    s.Campo("UsoBanco", t.UsoBanco);
    s.Campo("Vencimento", t.Vencimento());
    s.Campo("DataDocumento", t.DataDocumento);
    s.Campo("DataOcorrencia", t.DataOcorrencia);
    s.Campo("DataCredito", t.DataCredito);
    s.Campo("DataBaixa", t.DataBaixa);
    s.Campo("DataMoraJuros", t.DataMoraJuros);
    s.Campo("DataProtesto", t.DataProtesto());
    s.Campo("ValorDocumento", t.ValorDocumento);
    s.Campo("ValorPago", t.ValorPago);
    s.Campo("ValorRecebido", t.ValorRecebido);
    s.Campo("ValorDespesaCobranca", t.ValorDespesaCobranca);
    s.Campo("ValorAbatimento", t.ValorAbatimento);
    s.Campo("ValorDesconto", t.ValorDesconto);
    s.Campo("ValorMoraJuros", t.ValorMoraJuros);
    s.Campo("ValorIOF", t.ValorIOF);
    s.Campo("ValorOutrasDespesas", t.ValorOutrasDespesas);
    s.Campo("ValorOutrosCreditos", t.ValorOutrosCreditos);
    s.Campo("CodigoLiquidacao", t.CodigoLiquidacao);
    s.Campo("CodigoLiquidacaoDescricao", t.CodigoLiquidacaoDescricao);
    s.Chave("Liquidacao");
    s.AbrirObjeto();
    s.Campo("Banco", t.Liquidacao.Banco);
    s.Campo("Agencia", t.Liquidacao.Agencia);
    s.Campo("Origem", t.Liquidacao.Origem);
    s.Campo("FormaPagto", t.Liquidacao.FormaPagto);
    s.FecharObjeto();
    s.Chave("Sacado");
    s.AbrirObjeto();
    s.Campo("Pessoa", kPessoa[std::clamp<int>(t.Sacado.Pessoa, 0, 2)]);
    s.Campo("NomeSacado", t.Sacado.NomeSacado);
    s.Campo("CNPJCPF", t.Sacado.CNPJCPF);
    s.FecharObjeto();
    s.Campo("Informativo", t.Informativo);
    s.Campo("Mensagem", t.Mensagem);
    s.FecharObjeto();
}

}  // namespace lumo::cli
