/*
 * TLbBanco keeps exactly one bank object, chosen by the charging type, and passes every bank
 * operation straight to it. The constructor installs a base TLbBancoClass, so the forwarders
 * always have an object to call, even before any type is chosen. SetTipoCobranca and
 * UsarBancoClass both replace the object through Trocar, which also keeps localPagamento_ in step
 * with the bank that is current. LocalPagamento fills its cache from the bank object on first use.
 * The return readers that take lines held in memory wrap them in a TLinhasRetorno before
 * forwarding.
 */
#include "engine/boleto/banco.h"

#include "engine/cnab/linhas_retorno.h"

#include "engine/boleto/registro_bancos.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

// The owner is checked before anything is built. The base object then answers with default
// identity (Numero 0, Nome "Não definido") while tipoCobranca_ is still cobNenhum.
TLbBanco::TLbBanco(TLbBoleto* owner) : lbBoleto_(owner) {
    if (!owner) throw EErroLb("Aowner deve ser do tipo TLbBoleto");
    bancoClass_ = std::make_unique<TLbBancoClass>(*this);
}

TLbBanco::~TLbBanco() = default;

void TLbBanco::SetTipoCobranca(TLbTipoCobranca tipo) {
    // Returning early keeps the current object, so values set on it (TamanhoMaximoNossoNum, layout
    // versions, OrientacoesBanco) are not lost when the same type is set again.
    if (tipo == tipoCobranca_) return;
    Trocar(tipo, CriarBancoClass(tipo, *this));
}

void TLbBanco::UsarBancoClass(TLbTipoCobranca tipo,
                              std::unique_ptr<TLbBancoClass> (*fabrica)(TLbBanco&)) {
    Trocar(tipo, fabrica(*this));
}

void TLbBanco::Trocar(TLbTipoCobranca tipo, std::unique_ptr<TLbBancoClass> novo) {
    // The new object is built before anything changes: a failing constructor leaves the
    // selector as it was.
    if (localPagamento_ == bancoClass_->LocalPagamento()) localPagamento_.clear();
    // The default-text check above has to run before this assignment, because only the outgoing
    // object can give its own default. For example, a cached "Pagar preferencialmente nas agencias
    // do X" is cleared when X leaves, and the next LocalPagamento() returns the new bank's text.
    bancoClass_ = std::move(novo);
    tipoCobranca_ = tipo;
}

const std::string& TLbBanco::LocalPagamento() {
    // An empty string means "not set". The default is stored once it is computed, which is what
    // lets Trocar later recognise it as the outgoing bank's text rather than the user's.
    if (localPagamento_.empty()) localPagamento_ = bancoClass_->LocalPagamento();
    return localPagamento_;
}

void TLbBanco::SetLocalPagamento(const std::string& texto) {
    // A text made only of blanks becomes empty, so LocalPagamento falls back to the bank's default
    // again.
    localPagamento_ = std::string(AparaDireita(texto));
}

// Each forwarder calls whatever object is current at the moment of the call, so results change as
// soon as SetTipoCobranca swaps the bank.
std::string TLbBanco::CalcularDigitoVerificador(TLbTitulo& t) {
    return bancoClass_->CalcularDigitoVerificador(t);
}
int TLbBanco::CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nn,
                                           const std::string& convenio) {
    return bancoClass_->CalcularTamMaximoNossoNumero(carteira, nn, convenio);
}
std::string TLbBanco::TipoOcorrenciaToDescricao(TLbTipoOcorrencia tipo) {
    return bancoClass_->TipoOcorrenciaToDescricao(tipo);
}
TLbTipoOcorrencia TLbBanco::CodOcorrenciaToTipo(int cod) {
    return bancoClass_->CodOcorrenciaToTipo(cod);
}
std::string TLbBanco::TipoOCorrenciaToCod(TLbTipoOcorrencia tipo) {
    return bancoClass_->TipoOCorrenciaToCod(tipo);
}
std::string TLbBanco::CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int cod) {
    return bancoClass_->CodMotivoRejeicaoToDescricao(tipo, cod);
}
TLbTipoOcorrencia TLbBanco::CodOcorrenciaToTipoRemessa(int cod) {
    return bancoClass_->CodOcorrenciaToTipoRemessa(cod);
}
std::string TLbBanco::TipoOcorrenciaToCodRemessa(TLbTipoOcorrencia tipo) {
    return bancoClass_->TipoOcorrenciaToCodRemessa(tipo);
}
std::string TLbBanco::MontarCodigoBarras(TLbTitulo& t) {
    return bancoClass_->MontarCodigoBarras(t);
}
std::string TLbBanco::MontarCampoNossoNumero(TLbTitulo& t) {
    return bancoClass_->MontarCampoNossoNumero(t);
}
std::string TLbBanco::MontarLinhaDigitavel(const std::string& cb, TLbTitulo& t) {
    return bancoClass_->MontarLinhaDigitavel(cb, t);
}
std::string TLbBanco::MontarCampoCodigoCedente(TLbTitulo& t) {
    return bancoClass_->MontarCampoCodigoCedente(t);
}
std::string TLbBanco::MontarCampoCarteira(TLbTitulo& t) {
    return bancoClass_->MontarCampoCarteira(t);
}
void TLbBanco::GerarRegistroHeader400(TArquivoRemessa& r) {
    bancoClass_->GerarRegistroHeader400(r);
}
void TLbBanco::GerarRegistroTransacao400(TLbTitulo& t, TArquivoRemessa& r) {
    bancoClass_->GerarRegistroTransacao400(t, r);
}
void TLbBanco::GerarRegistroTrailler400(TArquivoRemessa& r) {
    bancoClass_->GerarRegistroTrailler400(r);
}
void TLbBanco::GerarRegistroHeader240(TArquivoRemessa& r) {
    bancoClass_->GerarRegistroHeader240(r);
}
void TLbBanco::GerarRegistroTransacao240(TLbTitulo& t, TArquivoRemessa& r) {
    bancoClass_->GerarRegistroTransacao240(t, r);
}
void TLbBanco::GerarRegistroTrailler240(TArquivoRemessa& r) {
    bancoClass_->GerarRegistroTrailler240(r);
}
void TLbBanco::LerRetorno400(TLinhasRetorno& r) {
    bancoClass_->LerRetorno400(r);
}
void TLbBanco::LerRetorno240(TLinhasRetorno& r) {
    bancoClass_->LerRetorno240(r);
}
void TLbBanco::LerRetorno400(const TListaRegistros& r) {
    // The TLinhasRetorno is a local that reads the caller's vector and lasts only for this call.
    TLinhasRetorno linhas(r);
    bancoClass_->LerRetorno400(linhas);
}
void TLbBanco::LerRetorno240(const TListaRegistros& r) {
    TLinhasRetorno linhas(r);
    bancoClass_->LerRetorno240(linhas);
}
void TLbBanco::GerarRetornoSimulado400(TListaRegistros& r) {
    bancoClass_->GerarRetornoSimulado400(r);
}
void TLbBanco::GerarRetornoSimulado240(TListaRegistros& r) {
    bancoClass_->GerarRetornoSimulado240(r);
}
std::string TLbBanco::CalcularNomeArquivoRemessa() {
    return bancoClass_->CalcularNomeArquivoRemessa();
}
bool TLbBanco::ValidarDadosRetorno(const std::string& agencia, const std::string& conta,
                                   const std::string& cnpjCpf, bool validaCodCedente) {
    return bancoClass_->ValidarDadosRetorno(agencia, conta, cnpjCpf, validaCodCedente);
}

}  // namespace lumo
