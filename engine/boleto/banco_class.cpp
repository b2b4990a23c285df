/*
 * Holds the default behaviour shared by every bank layout. Identity fields are copied from an
 * IdentidadeLayout. Occurrence translations look up the tables from Ocorrencias() for the layout
 * in force, and the barcode helpers hand the work to engine/core with the object's Modulo. Retorno
 * and Motivos pick the CNAB 400 or CNAB 240 table from Boleto().LayoutRemessa, and each
 * translation gives a neutral result when no table exists. Operations a layout cannot perform end
 * in RecusarNaoImplementada, which always throws.
 */
#include "engine/boleto/banco_class.h"

#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/boleto/identidade_banco.h"
#include "engine/boleto/titulo.h"
#include "engine/core/codigo_barras.h"
#include "engine/core/erro_lb.h"
#include "engine/ocorrencias/tabela_ocorrencias.h"

namespace lumo {

TLbBancoClass::TLbBancoClass(TLbBanco& owner) : LbBanco(owner) {}

TLbBancoClass::TLbBancoClass(TLbBanco& owner, const IdentidadeLayout& i) : LbBanco(owner) {
    Numero = i.numero;
    Digito = i.digito;
    Nome = i.nome;
    TamanhoAgencia = i.tamanhoAgencia;
    TamanhoConta = i.tamanhoConta;
    TamanhoCarteira = i.tamanhoCarteira;
    TamanhoMaximoNossoNum = i.tamanhoMaximoNossoNum;
    // The two code lists are C strings that may be null; a null one leaves the defaults "12" and
    // "0123456789" in place.
    if (i.codigosMoraAceitos) CodigosMoraAceitos = i.codigosMoraAceitos;
    if (i.codigosGeracaoAceitos) CodigosGeracaoAceitos = i.codigosGeracaoAceitos;
    NumeroCorrespondente = i.numeroCorrespondente;
    LayoutVersaoArquivo = i.layoutVersaoArquivo;
    LayoutVersaoLote = i.layoutVersaoLote;
}

TLbBancoClass::~TLbBancoClass() = default;

TLbBoleto& TLbBancoClass::Boleto() const {
    return LbBanco.LbBoleto();
}

TLbCedente& TLbBancoClass::Cedente() const {
    return LbBanco.LbBoleto().Cedente;
}

std::string TLbBancoClass::LocalPagamento() {
    // Nome is read at call time, so a layout that sets Nome in its constructor gets its own name
    // here.
    return "Pagar preferencialmente nas agencias do " + Nome;
}

std::string TLbBancoClass::GerarFatorVencimento(const Date& vencimento) {
    return lumo::GerarFatorVencimento(vencimento);
}

std::string TLbBancoClass::GerarDVCodigoBarras(const std::string& codigo43) {
    // The same Modulo is used by MontarLinhaDigitavel, so the barcode digit and the typed line
    // share one calculator.
    return CalcularDVGeralCodigoBarras(Modulo, codigo43);
}

std::string TLbBancoClass::CalcularDigitoVerificador(TLbTitulo&) {
    return {};
}

int TLbBancoClass::CalcularTamMaximoNossoNumero(const std::string&, const std::string&,
                                                const std::string&) {
    return TamanhoMaximoNossoNum;
}

std::string TLbBancoClass::TipoDescontoToString(TLbTipoDesconto tipo) {
    // The ordinal becomes one character: an enumerator with value 3 gives "3". This holds only
    // while values stay within 0..9.
    return std::string(1, static_cast<char>('0' + static_cast<int>(tipo)));
}

namespace {

// The tables of the layout in force; null when the bank has none.
const ocorrencias::TabelaRetorno* Retorno(const TLbBancoClass& b) {
    const auto* o = b.Ocorrencias();
    // Every layout other than c240 passes true and so gets the CNAB 400 table, whatever its value.
    return o ? o->Retorno(b.Boleto().LayoutRemessa != c240) : nullptr;
}

const ocorrencias::TabelaMotivos* Motivos(const TLbBancoClass& b) {
    const auto* o = b.Ocorrencias();
    return o ? o->Motivos(b.Boleto().LayoutRemessa != c240) : nullptr;
}

}  // namespace

std::string TLbBancoClass::TipoOcorrenciaToDescricao(TLbTipoOcorrencia tipo) {
    const auto* t = Retorno(*this);
    return t ? std::string(t->Descricao(tipo)) : std::string();
}

TLbTipoOcorrencia TLbBancoClass::CodOcorrenciaToTipo(int codOcorrencia) {
    const auto* t = Retorno(*this);
    // Without tables, every code maps to toRemessaRegistrar.
    return t ? t->Tipo(codOcorrencia) : toRemessaRegistrar;
}

std::string TLbBancoClass::TipoOCorrenciaToCod(TLbTipoOcorrencia tipo) {
    const auto* t = Retorno(*this);
    return t ? t->Codigo(tipo) : std::string();
}

std::string TLbBancoClass::CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int codMotivo) {
    const auto* t = Motivos(*this);
    return t ? t->Descricao(tipo, codMotivo).str() : std::string();
}

// The base ignores both arguments and returns empty text for any text code.
std::string TLbBancoClass::CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia, const std::string&) {
    return {};
}

TLbTipoOcorrencia TLbBancoClass::CodOcorrenciaToTipoRemessa(int codOcorrencia) {
    const auto* o = Ocorrencias();
    // Both the bank's tables and their instruction table must exist; a missing one gives register
    // for any code.
    if (o == nullptr || o->instrucoes == nullptr) return toRemessaRegistrar;
    return o->instrucoes->Tipo(codOcorrencia);
}

int TLbBancoClass::CodigoInstrucao(TLbTipoOcorrencia tipo, bool cnab400) const {
    const auto* o = Ocorrencias();
    // 1 is the register code used when the bank has no instruction table.
    if (o == nullptr || o->instrucoes == nullptr) return 1;
    return o->instrucoes->Codigo(tipo, cnab400);
}

std::string TLbBancoClass::TipoOcorrenciaToCodRemessa(TLbTipoOcorrencia) {
    // The argument is ignored, so the result is "01" for every occurrence.
    return "01";
}

std::string TLbBancoClass::MontarCodigoBarras(TLbTitulo&) {
    return {};
}

std::string TLbBancoClass::MontarCampoNossoNumero(TLbTitulo& titulo) {
    return titulo.NossoNumero();
}

std::string TLbBancoClass::MontarLinhaDigitavel(const std::string& codigoBarras, TLbTitulo&) {
    return lumo::MontarLinhaDigitavel(Modulo, codigoBarras);
}

std::string TLbBancoClass::MontarCampoCodigoCedente(TLbTitulo&) {
    return {};
}

std::string TLbBancoClass::MontarCampoCarteira(TLbTitulo& titulo) {
    return titulo.Carteira();
}

void TLbBancoClass::GerarRetornoSimulado400(TListaRegistros&) {
    RecusarNaoImplementada("GerarRetornoSimulado400");
}

void TLbBancoClass::GerarRetornoSimulado240(TListaRegistros&) {
    RecusarNaoImplementada("GerarRetornoSimulado240");
}

std::string TLbBancoClass::UltimosComZeros(std::string_view s, std::size_t n) {
    // Example: s "123456" with n 4 gives "3456"; s "12" with n 4 gives "0012"; n 0 gives an empty
    // string.
    if (s.size() >= n) return std::string(s.substr(s.size() - n));
    return std::string(n - s.size(), '0') + std::string(s);
}

void TLbBancoClass::RecusarNaoImplementada(std::string_view operacao) const {
    // The message joins the operation and Nome with two fixed help lines separated by CR LF.
    throw EErroLb("Função " + std::string(operacao) + " não implementada  para o banco " + Nome +
                  "\r\nEste layout ainda não oferece essa operação nesta versão do sistema." +
                  "\r\nEscolha outro layout de arquivo ou solicite a implementação ao suporte.");
}

}  // namespace lumo
