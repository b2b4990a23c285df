/*
 * Connects the return-file readers to the engine. TCedenteRetorno copies only the beneficiary
 * fields the file carried, CampoTitulo moves one field between a line and a title property in
 * either direction according to which member or setter it holds, and TArquivoRetorno creates
 * titles and adds rejection motives with the bank's descriptions.
 */
#include "engine/cnab/arquivo_retorno.h"

#include "engine/boleto/banco_class.h"
#include "engine/boleto/boleto.h"
#include "engine/boleto/cedente.h"
#include "engine/boleto/titulo.h"
#include "engine/core/texto.h"

namespace lumo {

void TCedenteRetorno::CopiarPara(TLbCedente& c) const {
    // Fields are copied in a fixed order through setters that may throw, so a refused CNPJ/CPF
    // leaves TipoInscricao and Nome already copied.
    if (TipoInscricao) c.TipoInscricao = *TipoInscricao;
    if (Nome) c.Nome = *Nome;
    if (CNPJCPF) c.SetCNPJCPF(*CNPJCPF);
    if (Agencia) c.SetAgencia(*Agencia);
    if (AgenciaDigito) c.AgenciaDigito = *AgenciaDigito;
    if (Conta) c.SetConta(*Conta);
    if (ContaDigito) c.ContaDigito = *ContaDigito;
    if (CodigoCedente) c.CodigoCedente = *CodigoCedente;
    if (Convenio) c.Convenio = *Convenio;
}

void CampoTitulo::Aplicar(const LeitorRegistro& l, TLbTitulo& t) const {
    switch (destino_) {
        case Destino::Moeda:
            // InteiroDef turns a non-numeric amount into 0 cents; Valor goes through Inteiro and
            // refuses it with the line and positions.
            if (opcoes_ & kValorOuZero)
                t.*moeda_ = Currency::FromCentavos(l.InteiroDef(campo_, 0));
            else
                t.*moeda_ = l.Valor(campo_);
            break;
        case Destino::Data:
            t.*data_ = l.Data(campo_);
            break;
        case Destino::Texto:
            // Direct text members are trimmed unless kBruto asks for the field as it stands.
            t.*texto_ = (opcoes_ & kBruto) ? l.Bruto(campo_) : Aparar(l.Bruto(campo_));
            break;
        case Destino::SetTexto:
            (t.*setTexto_)(opcoes_ & kBruto ? std::string(l.Bruto(campo_)) : l.Texto(campo_));
            break;
        case Destino::SetData:
            (t.*setData_)(l.Data(campo_));
            break;
    }
}

Campo CampoTitulo::Escrita(const TLbTitulo& t) const {
    switch (destino_) {
        case Destino::Moeda:
            // Only the union member matching destino_ is read, as set by the constructor that was
            // used.
            return {campo_, t.*moeda_};
        case Destino::Data:
            return {campo_, t.*data_};
        case Destino::Texto:
            return {campo_, std::string_view(t.*texto_)};
        case Destino::SetTexto:
            // A setter has no getter to call, so the known setters are matched by address to their
            // getters.
            if (setTexto_ == &TLbTitulo::SetNossoNumero) return {campo_, t.NossoNumero()};
            if (setTexto_ == &TLbTitulo::SetCarteira) return {campo_, t.Carteira()};
            break;
        case Destino::SetData:
            if (setData_ == &TLbTitulo::SetVencimento) return {campo_, t.Vencimento()};
            break;
    }
    // Any other setter, or no case matched, leaves the field blank.
    return {campo_.posicao, campo_.largura, kBrancos};
}

TArquivoRetorno::TArquivoRetorno(TLbBancoClass& banco, TLbLayoutRemessa layout)
    : banco_(banco),
      layout_(layout),
      hoje_(banco.Boleto().Relogio().data),
      ano_(Date::Hoje().Ano()) {}

TLbTitulo& TArquivoRetorno::CriarTitulo() {
    return banco_.Boleto().CriarTituloNaLista(hoje_);
}

TLbBoleto& TArquivoRetorno::Boleto() const {
    return banco_.Boleto();
}

void TArquivoRetorno::AdicionarMotivo(TLbTitulo& t, std::string_view codigo,
                                      std::int64_t numero) const {
    t.MotivoRejeicaoComando.emplace_back(codigo);
    t.DescricaoMotivoRejeicaoComando.push_back(
        banco_.CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(numero)));
}

}  // namespace lumo
