/*
 * Bank class for bank 422 slips collected through bank 237. The check digit, the barcode free
 * field and the printed title number all include AnoAtual, the two-digit year of the engine's
 * clock, so the same title computed in another year gives other values. Occurrence tables, motive
 * texts and the CNAB 400 layout come from the safrabradesco namespace.
 */
#include "engine/bancos/safrabradesco/banco_safra_bradesco.h"

#include "engine/bancos/safrabradesco/safra_bradesco_ocorrencias.h"

#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/boleto/titulo.h"
#include "engine/core/codigo_barras.h"
#include "engine/core/texto.h"

namespace lumo {

std::string TLbBancoSafraBradesco::AnoAtual() const {
    return Boleto().Relogio().data.Formatar("yy");
}

std::string TLbBancoSafraBradesco::CalcularDigitoVerificador(TLbTitulo& titulo) {
    Modulo.CalculoPadrao();
    // Set after CalculoPadrao, so that call cannot replace it.
    Modulo.MultiplicadorFinal = 7;
    Modulo.Documento = titulo.Carteira() + AnoAtual() + titulo.NossoNumero();
    Modulo.Calcular();
    return Modulo.ModuloFinal() == 1 ? "P" : std::to_string(Modulo.DigitoFinal());
}

std::string TLbBancoSafraBradesco::MontarCodigoBarras(TLbTitulo& titulo) {
    const TLbCedente& c = Cedente();
    // 4 + 2 + 2 + 9 + 7 + 1 = 25 characters; agency and account are reduced to digits first.
    const std::string livre = ZerosAEsquerda(ApenasDigitos(c.Agencia()), 4) +
                              ZerosAEsquerda(titulo.Carteira(), 2) + AnoAtual() +
                              ZerosAEsquerda(titulo.NossoNumero(), 9) +
                              UltimosComZeros(ApenasDigitos(c.Conta()), 7) + "0";
    // The bank prefix is Numero as three digits followed by "9".
    return MontarCodigoBarras44(Modulo, InteiroComZeros(Numero, 3) + "9", titulo.Vencimento(),
                                titulo.ValorDocumento, livre);
}

std::string TLbBancoSafraBradesco::MontarCampoNossoNumero(TLbTitulo& titulo) {
    return titulo.Carteira() + "/" + AnoAtual() + " " + titulo.NossoNumero() + "-" +
           CalcularDigitoVerificador(titulo);
}

std::string TLbBancoSafraBradesco::MontarCampoCodigoCedente(TLbTitulo&) {
    const TLbCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

const ocorrencias::OcorrenciasBanco* TLbBancoSafraBradesco::Ocorrencias() const {
    return &safrabradesco::Ocorrencias();
}

std::string TLbBancoSafraBradesco::CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia, int codMotivo) {
    return safrabradesco::DescricaoMotivo(codMotivo);
}

const TLayoutCnab400* TLbBancoSafraBradesco::Cnab400() const {
    return &safrabradesco::Layout400();
}

}  // namespace lumo
