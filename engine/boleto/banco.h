#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/boleto/banco_class.h"

namespace lumo {

class TLbBoleto;

// Bank selector: holds the bank object of the current TipoCobranca and forwards to it.
class TLbBanco {
public:
    // Throws EErroLb("Aowner deve ser do tipo TLbBoleto") without an owner.
    explicit TLbBanco(TLbBoleto* owner);
    ~TLbBanco();
    TLbBanco(const TLbBanco&) = delete;
    TLbBanco& operator=(const TLbBanco&) = delete;

    TLbBoleto& LbBoleto() const { return *lbBoleto_; }

    TLbTipoCobranca TipoCobranca() const { return tipoCobranca_; }
    // Swaps the bank object (nothing happens for the same value). A LocalPagamento that still
    // holds the outgoing bank's default text is cleared, so the new default shows; a text set
    // by the user survives. Values set on the old bank object are discarded.
    void SetTipoCobranca(TLbTipoCobranca tipo);
    TLbBancoClass& BancoClass() const { return *bancoClass_; }
    // Selects `tipo` served by an object of the caller's factory instead of the registered
    // class (tests, tools); the LocalPagamento rule of SetTipoCobranca applies.
    void UsarBancoClass(TLbTipoCobranca tipo, std::unique_ptr<TLbBancoClass> (*fabrica)(TLbBanco&));

    int Numero() const { return bancoClass_->Numero; }
    int Digito() const { return bancoClass_->Digito; }
    const std::string& Nome() const { return bancoClass_->Nome; }
    int NumeroCorrespondente() const { return bancoClass_->NumeroCorrespondente; }
    int TamanhoAgencia() const { return bancoClass_->TamanhoAgencia; }
    int TamanhoConta() const { return bancoClass_->TamanhoConta; }
    int TamanhoCarteira() const { return bancoClass_->TamanhoCarteira; }
    const std::string& CodigosMoraAceitos() const { return bancoClass_->CodigosMoraAceitos; }
    const std::string& CodigosGeracaoAceitos() const { return bancoClass_->CodigosGeracaoAceitos; }
    int TamanhoMaximoNossoNum() const { return bancoClass_->TamanhoMaximoNossoNum; }
    void SetTamanhoMaximoNossoNum(int v) { bancoClass_->TamanhoMaximoNossoNum = v; }
    int LayoutVersaoArquivo() const { return bancoClass_->LayoutVersaoArquivo; }
    void SetLayoutVersaoArquivo(int v) { bancoClass_->LayoutVersaoArquivo = v; }
    int LayoutVersaoLote() const { return bancoClass_->LayoutVersaoLote; }
    void SetLayoutVersaoLote(int v) { bancoClass_->LayoutVersaoLote = v; }
    const std::vector<std::string>& OrientacoesBanco() const {
        return bancoClass_->OrientacoesBanco;
    }
    void SetOrientacoesBanco(const std::vector<std::string>& linhas) {
        bancoClass_->OrientacoesBanco = linhas;
    }

    // The user's text, or (when none) the bank object's default, which is then kept.
    const std::string& LocalPagamento();
    // Stores the text without trailing blanks.
    void SetLocalPagamento(const std::string& texto);

    // Forwarders to the bank object.
    std::string CalcularDigitoVerificador(TLbTitulo& titulo);
    int CalcularTamMaximoNossoNumero(const std::string& carteira,
                                     const std::string& nossoNumero = "",
                                     const std::string& convenio = "");
    std::string TipoOcorrenciaToDescricao(TLbTipoOcorrencia tipo);
    TLbTipoOcorrencia CodOcorrenciaToTipo(int codOcorrencia);
    std::string TipoOCorrenciaToCod(TLbTipoOcorrencia tipo);
    std::string CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int codMotivo);
    TLbTipoOcorrencia CodOcorrenciaToTipoRemessa(int codOcorrencia);
    std::string TipoOcorrenciaToCodRemessa(TLbTipoOcorrencia tipo);
    std::string MontarCodigoBarras(TLbTitulo& titulo);
    std::string MontarCampoNossoNumero(TLbTitulo& titulo);
    std::string MontarLinhaDigitavel(const std::string& codigoBarras, TLbTitulo& titulo);
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo);
    std::string MontarCampoCarteira(TLbTitulo& titulo);
    void GerarRegistroHeader400(TArquivoRemessa& remessa);
    void GerarRegistroTransacao400(TLbTitulo& titulo, TArquivoRemessa& remessa);
    void GerarRegistroTrailler400(TArquivoRemessa& remessa);
    void GerarRegistroHeader240(TArquivoRemessa& remessa);
    void GerarRegistroTransacao240(TLbTitulo& titulo, TArquivoRemessa& remessa);
    void GerarRegistroTrailler240(TArquivoRemessa& remessa);
    void LerRetorno400(TLinhasRetorno& retorno);
    void LerRetorno240(TLinhasRetorno& retorno);
    // The same over lines already in memory.
    void LerRetorno400(const TListaRegistros& retorno);
    void LerRetorno240(const TListaRegistros& retorno);
    void GerarRetornoSimulado400(TListaRegistros& retorno);
    void GerarRetornoSimulado240(TListaRegistros& retorno);
    std::string CalcularNomeArquivoRemessa();
    bool ValidarDadosRetorno(const std::string& agencia, const std::string& contaCedente,
                             const std::string& cnpjCpf = "", bool validaCodCedente = false);

private:
    void Trocar(TLbTipoCobranca tipo, std::unique_ptr<TLbBancoClass> novo);

    TLbBoleto* lbBoleto_;
    TLbTipoCobranca tipoCobranca_ = cobNenhum;
    std::unique_ptr<TLbBancoClass> bancoClass_;
    std::string localPagamento_;
};

}  // namespace lumo
