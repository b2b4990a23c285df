#include "engine/boleto/banco_class.h"

#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/boleto/titulo.h"
#include "engine/core/codigo_barras.h"
#include "engine/core/erro_lb.h"

namespace lumo {

TLbBancoClass::TLbBancoClass(TLbBanco& owner) : LbBanco(owner) {}

TLbBancoClass::~TLbBancoClass() = default;

TLbBoleto& TLbBancoClass::Boleto() const {
    return LbBanco.LbBoleto();
}

TLbCedente& TLbBancoClass::Cedente() const {
    return LbBanco.LbBoleto().Cedente;
}

std::string TLbBancoClass::LocalPagamento() {
    return "Pagar preferencialmente nas agencias do " + Nome;
}

std::string TLbBancoClass::GerarFatorVencimento(const Date& vencimento) {
    return lumo::GerarFatorVencimento(vencimento);
}

std::string TLbBancoClass::GerarDVCodigoBarras(const std::string& codigo43) {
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
    return std::string(1, static_cast<char>('0' + static_cast<int>(tipo)));
}

std::string TLbBancoClass::TipoOcorrenciaToDescricao(TLbTipoOcorrencia) {
    return {};
}

TLbTipoOcorrencia TLbBancoClass::CodOcorrenciaToTipo(int) {
    return toRemessaRegistrar;
}

std::string TLbBancoClass::TipoOCorrenciaToCod(TLbTipoOcorrencia) {
    return {};
}

std::string TLbBancoClass::CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia, int) {
    return {};
}

std::string TLbBancoClass::CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia, const std::string&) {
    return {};
}

TLbTipoOcorrencia TLbBancoClass::CodOcorrenciaToTipoRemessa(int) {
    return toRemessaRegistrar;
}

std::string TLbBancoClass::TipoOcorrenciaToCodRemessa(TLbTipoOcorrencia) {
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

void TLbBancoClass::GerarRegistroHeader400(int, TListaRegistros&) {
    RecusarNaoImplementada("GerarRemessa400");
}

std::string TLbBancoClass::GerarRegistroHeader240(int) {
    RecusarNaoImplementada("GerarRemessa240");
}

void TLbBancoClass::GerarRegistroTransacao400(TLbTitulo&, TListaRegistros&) {}

std::string TLbBancoClass::GerarRegistroTransacao240(TLbTitulo&) {
    return {};
}

void TLbBancoClass::GerarRegistroTrailler400(TListaRegistros&) {}

std::string TLbBancoClass::GerarRegistroTrailler240(TListaRegistros&) {
    return {};
}

void TLbBancoClass::LerRetorno400(TListaRegistros&) {
    RecusarNaoImplementada("LerRetorno400");
}

void TLbBancoClass::LerRetorno240(TListaRegistros&) {
    RecusarNaoImplementada("LerRetorno240");
}

void TLbBancoClass::GerarRetornoSimulado400(TListaRegistros&) {
    RecusarNaoImplementada("GerarRetornoSimulado400");
}

void TLbBancoClass::GerarRetornoSimulado240(TListaRegistros&) {
    RecusarNaoImplementada("GerarRetornoSimulado240");
}

std::string TLbBancoClass::UltimosComZeros(std::string_view s, std::size_t n) {
    if (s.size() >= n) return std::string(s.substr(s.size() - n));
    return std::string(n - s.size(), '0') + std::string(s);
}

void TLbBancoClass::RecusarNaoImplementada(std::string_view operacao) const {
    throw EErroLb("Função " + std::string(operacao) + " não implementada  para o banco " + Nome +
                  "\r\nEste layout ainda não oferece essa operação nesta versão do sistema." +
                  "\r\nEscolha outro layout de arquivo ou solicite a implementação ao suporte.");
}

}  // namespace lumo
