/*
 * Holds the bank-033 parts of the title logic: the title number's check digit and the barcode
 * built from it, the printed title-number and beneficiary fields, and motive descriptions by
 * layout. It also points the bank to its occurrence tables and its CNAB 400 and CNAB 240 layouts.
 * Several methods share the Modulo object. CopiarCedenteSempre moves a return file's beneficiary
 * data onto the boleto.
 */
#include "engine/bancos/santander/banco_santander.h"

#include "engine/bancos/santander/santander_comum.h"
#include "engine/bancos/santander/santander_ocorrencias.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/core/erro_lb.h"

#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/boleto/titulo.h"
#include "engine/core/codigo_barras.h"
#include "engine/core/texto.h"

namespace lumo {

std::string TLbBancoSantander::CalcularDigitoVerificador(TLbTitulo& titulo) {
    // Modulo is shared with the barcode code, so it is reset to its standard setup before each
    // use; leftover settings from an earlier calculation would otherwise change the digit.
    Modulo.CalculoPadrao();
    Modulo.Documento = titulo.NossoNumero();
    Modulo.Calcular();
    return std::to_string(Modulo.DigitoFinal());
}

std::string TLbBancoSantander::MontarCodigoBarras(TLbTitulo& titulo) {
    const TLbCedente& c = Cedente();
    // The free field is 1 + 7 + 12 + 1 + 1 + 3 = 25 characters. It is built first, so the check
    // digit's use of Modulo is over before MontarCodigoBarras44 receives Modulo.
    const std::string livre =
        "9" + ZerosAEsquerda(c.CodigoCedente, 7) + ZerosAEsquerda(titulo.NossoNumero(), 12) +
        CalcularDigitoVerificador(titulo) + "0" + ZerosAEsquerda(c.Modalidade, 3);
    // Bank 033 with currency 9 is the literal "0339".
    return MontarCodigoBarras44(Modulo, "0339", titulo.Vencimento(), titulo.ValorDocumento, livre);
}

std::string TLbBancoSantander::MontarCampoNossoNumero(TLbTitulo& titulo) {
    // A portfolio that is not numeric reads as 0 and falls to default, which leaves the title
    // unchanged; the switch writes to the title, so the caller sees the new portfolio.
    switch (TextoParaInteiroDef(titulo.Carteira(), 0)) {
        case 4:
            titulo.SetCarteira("102");
            break;
        case 5:
            titulo.SetCarteira("101");
            break;
        case 6:
            titulo.SetCarteira("201");
            break;
        default:
            break;
    }
    // For title number "12345" this gives "000000012345 " followed by its modulus-11 digit.
    return ZerosAEsquerda(titulo.NossoNumero(), 12) + " " + CalcularDigitoVerificador(titulo);
}

std::string TLbBancoSantander::MontarCampoCodigoCedente(TLbTitulo&) {
    const TLbCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.CodigoCedente;
}

namespace santander {

// Copies the return header's beneficiary onto the boleto, with the document held back from the
// copy.
void CopiarCedenteSempre(TArquivoRetorno& r) {
    TLbCedente& c = r.Boleto().Cedente;
    TCedenteRetorno d = r.Cedente;
    // Only the local copy d loses its document, so r.Cedente keeps it; CopiarPara then does not
    // write a document, and it is set apart below.
    d.CNPJCPF.reset();
    d.CopiarPara(c);
    if (!r.Cedente.CNPJCPF) return;
    // A document that SetCNPJCPF refuses with EErroLb is dropped, and the return file is still
    // read instead of being stopped.
    try {
        c.SetCNPJCPF(*r.Cedente.CNPJCPF);
    } catch (const EErroLb&) {
    }
}

}  // namespace santander

std::string TLbBancoSantander::CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int codMotivo) {
    // The third argument is true for any remittance layout other than c240, which selects the
    // single CNAB 400 motive list.
    return santander::DescricaoMotivo(tipo, codMotivo, Boleto().LayoutRemessa != c240);
}

const ocorrencias::OcorrenciasBanco* TLbBancoSantander::Ocorrencias() const {
    return &santander::Ocorrencias();
}

const TLayoutCnab400* TLbBancoSantander::Cnab400() const {
    return &santander::Layout400();
}

const TLayoutCnab240* TLbBancoSantander::Cnab240() const {
    return &santander::Layout240();
}

}  // namespace lumo
