/*
 * Implements a title's rules. The occurrence texts are resolved by the current bank, and the
 * constructors seed defaults from the engine. The setters normalise or reject values against the
 * bank's limits. The due date, protest date, protest days and day type are reconciled by
 * AjustarProtesto after each change to any of them.
 */
#include "engine/boleto/titulo.h"

#include "engine/boleto/boleto.h"
#include "engine/core/dias_uteis.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

std::string TLbOcorrencia::Descricao() const {
    return titulo_.LbBoleto().Banco.TipoOcorrenciaToDescricao(Tipo);
}

std::string TLbOcorrencia::CodigoBanco() const {
    if (Tipo == toRetornoOutrasOcorrencias && !CodigoArquivo.empty()) return CodigoArquivo;
    return titulo_.LbBoleto().Banco.TipoOCorrenciaToCod(Tipo);
}

TLbTitulo::TLbTitulo(TLbBoleto& owner) : TLbTitulo(owner, owner.Relogio().data) {}

TLbTitulo::TLbTitulo(TLbBoleto& owner, const Date& processamento)
    : OcorrenciaOriginal(*this), lbBoleto_(owner) {
    LocalPagamento = owner.Banco.LocalPagamento();
    DataProcessamento = processamento;
    // Any issuing responsibility other than the client's makes the bank the sender of the slip.
    CarteiraEnvio = owner.Cedente.ResponEmissao != tbCliEmite ? tceBanco : tceCedente;
    CaracTitulo = owner.Cedente.CaracTitulo;
}

void TLbTitulo::AjustarProtesto() {
    lumo::AjustarProtesto(vencimento_, dataProtesto_, diasDeProtesto_,
                          tipoDiasProtesto_ == diUteis);
}

void TLbTitulo::SetVencimento(const Date& d) {
    if (d == vencimento_) return;
    vencimento_ = d;
    AjustarProtesto();
}

void TLbTitulo::SetDataProtesto(const Date& d) {
    if (d == dataProtesto_) return;
    // Clearing the date must not turn "no date" into the first working day of 1900.
    dataProtesto_ = (tipoDiasProtesto_ == diUteis && d.Definida()) ? AvancarDiasUteis(d, 0) : d;
    // Zeroing the day count leaves the new date as the only protest input; SetDiasDeProtesto
    // clears the date the same way.
    diasDeProtesto_ = 0;
    AjustarProtesto();
}

void TLbTitulo::SetDiasDeProtesto(int dias) {
    if (dias == diasDeProtesto_) return;
    diasDeProtesto_ = dias;
    dataProtesto_ = Date();
    AjustarProtesto();
}

void TLbTitulo::SetTipoDiasProtesto(TLbTipoDiasIntrucao tipo) {
    if (tipo == tipoDiasProtesto_) return;
    tipoDiasProtesto_ = tipo;
    // A day count that is set survives the switch, and its date is cleared so it is worked out
    // under the new day type.
    if (diasDeProtesto_ > 0) dataProtesto_ = Date();
    AjustarProtesto();
}

void TLbTitulo::SetNossoNumero(const std::string& valor) {
    const std::string digitos = ApenasDigitos(valor);
    // The maximum depends on portfolio, digits and convenio. For example, with maximum 8, "12-3"
    // stores "00000123" and nine digits throw.
    const int maximo = lbBoleto_.Banco.CalcularTamMaximoNossoNumero(carteira_, digitos,
                                                                    lbBoleto_.Cedente.Convenio);
    if (static_cast<int>(Aparar(digitos).size()) > maximo)
        throw EErroLb("Tamanho Máximo do Nosso Número é: " + std::to_string(maximo));
    nossoNumero_ = CompletarEsquerda(digitos, maximo, '0');
}

void TLbTitulo::SetCarteira(const std::string& valor) {
    if (valor == carteira_) return;
    const std::int32_t n = TextoParaInteiro32Def(Aparar(valor), 0);
    const int largura = lbBoleto_.Banco.TamanhoCarteira();
    // A bank without a fixed portfolio width keeps the number as typed instead of erasing it.
    carteira_ = (n > 0 && largura > 0) ? InteiroComZeros(n, largura) : valor;
}

void TLbTitulo::SetCodigoMora(const std::string& valor) {
    if (valor == codigoMora_) return;
    // An empty code is refused explicitly. Any substring is accepted, so with the list "12" the
    // codes "1", "2" and "12" all pass.
    if (valor.empty() || lbBoleto_.Banco.CodigosMoraAceitos().find(valor) == std::string::npos)
        throw EErroLb("Código de Mora/Juros informado não é permitido para este banco!");
    codigoMora_ = valor;
}

void TLbTitulo::SetCodigoGeracao(const std::string& valor) {
    if (valor == codigoGeracao_) return;
    if (valor.empty() || lbBoleto_.Banco.CodigosGeracaoAceitos().find(valor) == std::string::npos)
        throw EErroLb("Código de Geração Inválido!");
    codigoGeracao_ = valor;
}

void TLbTitulo::SetParcela(int valor) {
    const TLbBoletoFCClass* fc = lbBoleto_.LbBoletoFC();
    // Checked only while the linked printer uses lCarne. The total starts at 0, so it must be set
    // before the instalment or SetParcela(1) throws.
    if (fc && fc->LayOut() == lCarne && valor > totalParcelas_)
        throw EErroLb("Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê");
    parcela_ = valor;
}

void TLbTitulo::SetTotalParcelas(int valor) {
    const TLbBoletoFCClass* fc = lbBoleto_.LbBoletoFC();
    if (fc && fc->LayOut() == lCarne && valor < parcela_)
        throw EErroLb(
            "Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê");
    totalParcelas_ = valor;
}

}  // namespace lumo
