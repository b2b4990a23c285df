#include "engine/bancos/santander/banco_santander.h"

#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/boleto/titulo.h"
#include "engine/core/codigo_barras.h"
#include "engine/core/texto.h"

namespace lumo {

std::string TLbBancoSantander::CalcularDigitoVerificador(TLbTitulo& titulo) {
    Modulo.CalculoPadrao();
    Modulo.Documento = titulo.NossoNumero();
    Modulo.Calcular();
    return std::to_string(Modulo.DigitoFinal());
}

std::string TLbBancoSantander::MontarCodigoBarras(TLbTitulo& titulo) {
    const TLbCedente& c = Cedente();
    const std::string livre =
        "9" + ZerosAEsquerda(c.CodigoCedente, 7) + ZerosAEsquerda(titulo.NossoNumero(), 12) +
        CalcularDigitoVerificador(titulo) + "0" + ZerosAEsquerda(c.Modalidade, 3);
    // Bank 033 with currency 9 is the literal "0339".
    return MontarCodigoBarras44(Modulo, "0339", titulo.Vencimento(), titulo.ValorDocumento, livre);
}

std::string TLbBancoSantander::MontarCampoNossoNumero(TLbTitulo& titulo) {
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
    return ZerosAEsquerda(titulo.NossoNumero(), 12) + " " + CalcularDigitoVerificador(titulo);
}

std::string TLbBancoSantander::MontarCampoCodigoCedente(TLbTitulo&) {
    const TLbCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.CodigoCedente;
}

}  // namespace lumo
