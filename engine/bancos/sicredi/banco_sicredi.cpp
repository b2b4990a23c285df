/*
 * Implements bank 748's title numbering, slip fields, discount codes and remittance file names,
 * and hands motive texts, occurrence tables and both CNAB layouts to the sicredi namespace. The
 * title number is built from the document's two-digit year, the generation code and a five-digit
 * sequence. Its check digit is a modulus over the branch, the branch digit and the beneficiary
 * code followed by that number. The barcode's free field embeds the finished title number, so it
 * repeats that modulus computation. All of these share the one Modulo member, which each
 * computation resets before setting its input.
 */
#include "engine/bancos/sicredi/banco_sicredi.h"

#include "engine/bancos/sicredi/sicredi_ocorrencias.h"
#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/boleto/titulo.h"
#include "engine/core/arquivos.h"
#include "engine/core/codigo_barras.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

std::string TLbBancoSicredi::Ano(const TLbTitulo& titulo) const {
    // A title without a document date gets year "00".
    return titulo.DataDocumento.Vazia() ? "00" : titulo.DataDocumento.Formatar("yy");
}

std::string TLbBancoSicredi::Sequencia5(const TLbTitulo& titulo) const {
    return UltimosComZeros(ApenasDigitos(titulo.NossoNumero()), 5);
}

std::string TLbBancoSicredi::CalcularDigitoVerificador(TLbTitulo& titulo) {
    const TLbCedente& c = Cedente();
    // Modulo is shared by every computation here, so it must be reset before a new Documento is
    // set.
    Modulo.CalculoPadrao();
    Modulo.Documento = c.Agencia() + ZerosAEsquerda(c.AgenciaDigito, 2) +
                       ZerosAEsquerda(c.CodigoCedente, 5) + Ano(titulo) + titulo.CodigoGeracao() +
                       Sequencia5(titulo);
    Modulo.Calcular();
    return std::to_string(Modulo.DigitoFinal());
}

std::string TLbBancoSicredi::MontarCampoNossoNumero(TLbTitulo& titulo) {
    // The digit is computed again on each call. For example, year "24", generation "2", sequence
    // "12345" and digit 6 give "24/212345-6".
    return Ano(titulo) + "/" + titulo.CodigoGeracao() + Sequencia5(titulo) + "-" +
           CalcularDigitoVerificador(titulo);
}

std::string TLbBancoSicredi::MontarCodigoBarras(TLbTitulo& titulo) {
    const TLbCedente& c = Cedente();
    const std::string_view modalidade = Aparar(c.Modalidade);
    // The title number is built first, since it runs Modulo itself, and only then is Modulo reset
    // for the free field. Its '/' and '-' are dropped. An empty modality counts as "1".
    std::string livre =
        (modalidade.empty() ? std::string("1") : std::string(modalidade.substr(0, 1))) + "1" +
        ApenasDigitos(MontarCampoNossoNumero(titulo)) + ZerosAEsquerda(c.Agencia(), 4) +
        ZerosAEsquerda(c.AgenciaDigito, 2) + ZerosAEsquerda(c.CodigoCedente, 5) + "10";
    Modulo.CalculoPadrao();
    Modulo.Documento = livre;
    Modulo.Calcular();
    livre += std::to_string(Modulo.DigitoFinal());
    // The bank number is padded to three digits and followed by currency code "9".
    return MontarCodigoBarras44(Modulo, InteiroComZeros(Numero, 3) + "9", titulo.Vencimento(),
                                titulo.ValorDocumento, livre);
}

std::string TLbBancoSicredi::MontarCampoCodigoCedente(TLbTitulo&) {
    const TLbCedente& c = Cedente();
    return c.Agencia() + "." + ZerosAEsquerda(c.AgenciaDigito, 2) + "." +
           ZerosAEsquerda(c.CodigoCedente, 5);
}

std::string TLbBancoSicredi::TipoDescontoToString(TLbTipoDesconto tipo) {
    // CNAB 240 uses the base class codes.
    if (Boleto().LayoutRemessa == c240) return TLbBancoClass::TipoDescontoToString(tipo);
    const bool percentual = tipo == tdPercentualAteDataInformada ||
                            tipo == tdPercentualSobreValorNominalDiaCorrido ||
                            tipo == tdPercentualSobreValorNominalDiaUtil;
    return percentual ? "B" : "A";
}

std::string TLbBancoSicredi::CalcularNomeArquivoRemessa() {
    const TLbBoleto& b = Boleto();
    // A configured name is used as it stands, and no reservation is made.
    if (!b.NomeArqRemessa.empty()) return JuntarCaminho(b.DirArqRemessa, b.NomeArqRemessa);
    const Date hoje = b.Relogio().data;
    // Months 10 to 12 are the letters O, N and D. For example, the 5th of December gives month "D"
    // and day "05" after the five code characters.
    static constexpr char kMeses[] = "123456789OND";
    const std::string base = CopiarCaracteres(Cedente().CodigoCedente, 1, 5) +
                             kMeses[hoje.Mes() - 1] + hoje.Formatar("dd");
    // The bank accepts ten files a day: ".crm", then ".rm2" to ".rm9", then ".rm0".
    static constexpr const char* kExtensoes[] = {".crm", ".rm2", ".rm3", ".rm4", ".rm5",
                                                 ".rm6", ".rm7", ".rm8", ".rm9", ".rm0"};
    // Each name is claimed by creating it, so two runs writing into one folder at once never
    // take the same name. A claim left by an earlier failed run of this process is given back.
    LiberarNomesPendentes(b.DirArqRemessa);
    // The first name whose reservation succeeds is returned. The order follows the bank's sequence
    // of ten.
    for (const char* extensao : kExtensoes) {
        std::string caminho = JuntarCaminho(b.DirArqRemessa, base + extensao);
        if (ReservarNomeArquivo(caminho)) return caminho;
    }
    throw EErroLb("Número máximo de 10 arquivos de remessa alcançado");
}

std::string TLbBancoSicredi::CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo,
                                                          const std::string& codMotivo) {
    // The texts are chosen by the remittance layout set on the slip.
    return sicredi::DescricaoMotivo(Boleto().LayoutRemessa, tipo, codMotivo);
}

const ocorrencias::OcorrenciasBanco* TLbBancoSicredi::Ocorrencias() const {
    return &sicredi::Ocorrencias();
}

const TLayoutCnab400* TLbBancoSicredi::Cnab400() const {
    return &sicredi::Layout400();
}

const TLayoutCnab240* TLbBancoSicredi::Cnab240() const {
    return &sicredi::Layout240();
}

}  // namespace lumo
