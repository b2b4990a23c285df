/*
 * Banrisul's bank class: barcode, title number field, beneficiary code field and motive texts,
 * with its occurrence tables and both CNAB layouts delegated to the banrisul namespace. The
 * barcode's free field is a 23-digit key plus two check digits. The slip's title number takes the
 * same two digits over its eight digits alone. The check digits reconfigure the shared Modulo for
 * each call. AdicionarMotivo stores each return motive pair next to its description, so both lists
 * stay aligned by index.
 */
#include "engine/bancos/banrisul/banrisul.h"

#include "engine/bancos/banrisul/banrisul_ocorrencias.h"
#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/boleto/titulo.h"
#include "engine/core/codigo_barras.h"
#include "engine/core/texto.h"

namespace lumo {

TLbBanrisul::TLbBanrisul(TLbBanco& banco) : TLbBancoClass(banco, kIdentidadeBanrisul) {
    // Added once per bank object, at construction.
    OrientacoesBanco.push_back("SAC BANRISUL: 0800 646 1515 - Ouvidoria BANRISUL: 0800 644 2200");
}

std::string TLbBanrisul::CalculaDigitosChaveASBACE(const std::string& digitos) {
    // First digit: modulus 10 with multipliers set between 1 and 2, starting at 2.
    Modulo.FormulaDigito = frModulo10;
    Modulo.MultiplicadorInicial = 1;
    Modulo.MultiplicadorFinal = 2;
    Modulo.MultiplicadorAtual = 2;
    Modulo.Documento = digitos;
    Modulo.Calcular();
    int primeiro = Modulo.DigitoFinal();

    // The second digit is reset to the standard calculation with multipliers capped at 7.
    Modulo.CalculoPadrao();
    Modulo.MultiplicadorFinal = 7;
    for (;;) {
        Modulo.Documento = digitos + std::to_string(primeiro);
        Modulo.Calcular();
        if (Modulo.ModuloFinal() != 1) break;
        // Remainder 1 has no second digit: the first one moves up and the sum is taken again.
        primeiro = (primeiro + 1) % 10;
    }
    const int resto = Modulo.ModuloFinal();
    // Remainder 0 gives 0; otherwise the digit is 11 minus the remainder, and remainder 1 never
    // reaches here.
    return std::to_string(primeiro) + std::to_string(resto == 0 ? 0 : 11 - resto);
}

std::string TLbBanrisul::MontarCodigoBarras(TLbTitulo& titulo) {
    const TLbCedente& c = Cedente();
    // "1" unless the client issues, then "2". Then "1", agency 4, beneficiary code 7, number 8 and
    // "40": 23 digits, 25 with the pair.
    const std::string chave = std::string(c.ResponEmissao != tbCliEmite ? "1" : "2") + "1" +
                              ZerosAEsquerda(ApenasDigitos(c.Agencia()), 4) +
                              ZerosAEsquerda(ApenasDigitos(c.CodigoCedente), 7) +
                              ZerosAEsquerda(titulo.NossoNumero(), 8) + "40";
    return MontarCodigoBarras44(Modulo, InteiroComZeros(Numero, 3) + "9", titulo.Vencimento(),
                                titulo.ValorDocumento, chave + CalculaDigitosChaveASBACE(chave));
}

std::string TLbBanrisul::MontarCampoNossoNumero(TLbTitulo& titulo) {
    const std::string numero = ZerosAEsquerda(titulo.NossoNumero(), 8);
    return numero + "." + CalculaDigitosChaveASBACE(numero);
}

std::string TLbBanrisul::MontarCampoCodigoCedente(TLbTitulo&) {
    const TLbCedente& c = Cedente();
    // Example: agency "123", digit "4", code "123456789" give "0123-4/123456.7.89"; a blank agency
    // digit drops the "-4".
    std::string r = ZerosAEsquerda(c.Agencia(), 4);
    if (!Aparar(c.AgenciaDigito).empty()) r += "-" + c.AgenciaDigito;
    const std::string& cod = c.CodigoCedente;
    return r + "/" + CopiarCaracteres(cod, 1, 6) + "." + CopiarCaracteres(cod, 7, 1) + "." +
           CopiarCaracteres(cod, 8, 2);
}

const ocorrencias::OcorrenciasBanco* TLbBanrisul::Ocorrencias() const {
    return &banrisul::Ocorrencias();
}

const TLayoutCnab400* TLbBanrisul::Cnab400() const {
    return &banrisul::Layout400();
}

const TLayoutCnab240* TLbBanrisul::Cnab240() const {
    return &banrisul::Layout240();
}

std::string TLbBanrisul::CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo,
                                                      const std::string& codMotivo) {
    // Text from the CNAB 400 motive table, looked up by the code as text.
    return banrisul::Ocorrencias().motivos400->Descricao(tipo, std::string_view(codMotivo)).str();
}

void banrisul::AdicionarMotivo(TLbBancoClass& banco, TLbTitulo& t, std::string_view par) {
    // The raw pair is kept, but the description uses the trimmed pair. Pushing both lists on each
    // call keeps their indexes paired.
    t.MotivoRejeicaoComando.emplace_back(par);
    t.DescricaoMotivoRejeicaoComando.push_back(
        banco.CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, std::string(Aparar(par))));
}

}  // namespace lumo
