/*
 * Bank-specific parts of TLbBancoob. The title number's check digit is computed from agency,
 * beneficiary code and number, and that digit feeds both the bar code's free field and the printed
 * number. The bar code is assembled from portfolio, agency, modality, code, number and
 * installment, then passed to MontarCodigoBarras44. Layouts and occurrence tables come from the
 * bancoob namespace, and motive texts are looked up only for occurrence types that have a CNAB 240
 * motive group.
 */
#include "engine/bancos/bancoob/bancoob.h"

#include <algorithm>

#include "engine/bancos/bancoob/bancoob_ocorrencias.h"
#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/boleto/titulo.h"
#include "engine/core/codigo_barras.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

std::string TLbBancoob::CalcularDigitoVerificador(TLbTitulo& titulo) {
    static constexpr std::string_view kPesos = "319731973197319731973";
    const TLbCedente& c = Cedente();
    // The padded parts give 4 + 10 + 7 = 21 digits, one per weight. The loop stops at whichever of
    // the two ends first.
    const std::string digitos = ZerosAEsquerda(ApenasDigitos(c.Agencia()), 4) +
                                ZerosAEsquerda(ApenasDigitos(c.CodigoCedente), 10) +
                                ZerosAEsquerda(titulo.NossoNumero(), 7);
    int soma = 0;
    for (std::size_t i = 0; i < kPesos.size() && i < digitos.size(); ++i)
        soma += (digitos[i] - '0') * (kPesos[i] - '0');
    // Remainders 0 and 1 give 11 and 10, which become "0". For example, a sum of 105 leaves
    // remainder 6, so the digit is 5.
    const int digito = 11 - soma % 11;
    return std::to_string(digito > 9 ? 0 : digito);
}

std::string TLbBancoob::MontarCodigoBarras(TLbTitulo& titulo) {
    const int carteira = static_cast<int>(TextoParaInteiroDef(titulo.Carteira(), 0));
    // A portfolio that is not a number reads 0 and is refused along with any other value.
    if (carteira != 1 && carteira != 3 && carteira != 4)
        throw EErroLb("Carteira Inválida.\r\nUtilize \"1\" ou \"3\".");
    const TLbCedente& c = Cedente();
    const std::string numero =
        ZerosAEsquerda(titulo.NossoNumero(), 7) + CalcularDigitoVerificador(titulo);
    // The free field is portfolio, agency (4), modality (2), code (7), the 7-digit number plus its
    // digit (8), and the installment in 3 digits, where 0 is raised to "001".
    const std::string livre =
        std::to_string(carteira) + ZerosAEsquerda(ApenasDigitos(c.Agencia()), 4) +
        ZerosAEsquerda(c.Modalidade, 2) + ZerosAEsquerda(ApenasDigitos(c.CodigoCedente), 7) +
        numero.substr(0, 8) + InteiroComZeros(std::max(titulo.Parcela(), 1), 3);
    // The bank code is zero-padded to 3 and followed by "9".
    return MontarCodigoBarras44(Modulo, InteiroComZeros(Numero, 3) + "9", titulo.Vencimento(),
                                titulo.ValorDocumento, livre);
}

std::string TLbBancoob::MontarCampoNossoNumero(TLbTitulo& titulo) {
    return titulo.NossoNumero() + "-" + CalcularDigitoVerificador(titulo);
}

std::string TLbBancoob::MontarCampoCodigoCedente(TLbTitulo&) {
    const TLbCedente& c = Cedente();
    const std::size_t tam = ContarCaracteres(c.CodigoCedente);
    if (tam == 0) return c.Agencia() + "/";
    // The code's last character is set apart after a hyphen; an empty code leaves just the agency
    // and "/".
    return c.Agencia() + "/" + CopiarCaracteres(c.CodigoCedente, 1, tam - 1) + "-" +
           CaracteresADireita(c.CodigoCedente, 1);
}

const ocorrencias::OcorrenciasBanco* TLbBancoob::Ocorrencias() const {
    return &bancoob::Ocorrencias();
}

const TLayoutCnab400* TLbBancoob::Cnab400() const {
    return &bancoob::Layout400();
}

const TLayoutCnab240* TLbBancoob::Cnab240() const {
    return &bancoob::Layout240();
}

std::string TLbBancoob::TipoOCorrenciaToCod(TLbTipoOcorrencia tipo) {
    return bancoob::CodigosDeOcorrencia().Codigo(tipo);
}

std::string TLbBancoob::TipoOcorrenciaToDescricao(TLbTipoOcorrencia tipo) {
    return std::string(bancoob::CodigosDeOcorrencia().Descricao(tipo));
}

std::string TLbBancoob::CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int codMotivo) {
    // Types without a CNAB 240 motive group get an empty text instead of the base lookup.
    if (bancoob::Ocorrencias().motivos240->Grupo(tipo) == nullptr) return {};
    return TLbBancoClass::CodMotivoRejeicaoToDescricao(tipo, codMotivo);
}

}  // namespace lumo
