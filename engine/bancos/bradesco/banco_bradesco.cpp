#include "engine/bancos/bradesco/banco_bradesco.h"

#include "engine/bancos/bradesco/bradesco_ocorrencias.h"

#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/boleto/titulo.h"
#include "engine/core/codigo_barras.h"
#include "engine/core/texto.h"

namespace lumo {

TLbBancoBradesco::TLbBancoBradesco(TLbBanco& banco) : TLbBancoClass(banco) {
    Numero = 237;
    Digito = 2;
    Nome = "Bradesco";
    TamanhoMaximoNossoNum = 11;
    TamanhoAgencia = 4;
    TamanhoConta = 7;
    TamanhoCarteira = 2;
}

std::string TLbBancoBradesco::CalcularDigitoVerificador(TLbTitulo& titulo) {
    Modulo.CalculoPadrao();
    Modulo.MultiplicadorFinal = 7;
    Modulo.Documento = titulo.Carteira() + titulo.NossoNumero();
    Modulo.Calcular();
    return Modulo.ModuloFinal() == 1 ? "P" : std::to_string(Modulo.DigitoFinal());
}

std::string TLbBancoBradesco::MontarCodigoBarras(TLbTitulo& titulo) {
    const TLbCedente& c = Cedente();
    const std::string livre = ZerosAEsquerda(ApenasDigitos(c.Agencia()), 4) +
                              ZerosAEsquerda(titulo.Carteira(), 2) +
                              ZerosAEsquerda(titulo.NossoNumero(), 11) +
                              UltimosComZeros(ApenasDigitos(c.Conta()), 7) + "0";
    return MontarCodigoBarras44(Modulo, InteiroComZeros(Numero, 3) + "9", titulo.Vencimento(),
                                titulo.ValorDocumento, livre);
}

std::string TLbBancoBradesco::MontarCampoNossoNumero(TLbTitulo& titulo) {
    return titulo.Carteira() + "/" + titulo.NossoNumero() + "-" + CalcularDigitoVerificador(titulo);
}

std::string TLbBancoBradesco::MontarCampoCodigoCedente(TLbTitulo&) {
    const TLbCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

std::string TLbBancoBradesco::TipoOcorrenciaToDescricao(TLbTipoOcorrencia tipo) {
    return std::string(bradesco::TipoOcorrenciaToDescricao(tipo, Boleto().LayoutRemessa != c240));
}

TLbTipoOcorrencia TLbBancoBradesco::CodOcorrenciaToTipo(int codOcorrencia) {
    return bradesco::CodOcorrenciaToTipo(codOcorrencia, Boleto().LayoutRemessa != c240);
}

std::string TLbBancoBradesco::TipoOCorrenciaToCod(TLbTipoOcorrencia tipo) {
    return bradesco::TipoOCorrenciaToCod(tipo, Boleto().LayoutRemessa != c240);
}

std::string TLbBancoBradesco::CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int codMotivo) {
    return bradesco::CodMotivoRejeicaoToDescricao(tipo, codMotivo).str();
}

TLbTipoOcorrencia TLbBancoBradesco::CodOcorrenciaToTipoRemessa(int codOcorrencia) {
    return bradesco::CodOcorrenciaToTipoRemessa(codOcorrencia);
}

}  // namespace lumo
