/*
 * Maps title species to Itaú's CNAB 400 and 240 codes and back, gives the payer inscription type
 * codes, and implements the Itaú bank class on top of them. The class computes the title number
 * check digit through the shared Modulo object, and that digit feeds both the printed title number
 * field and the barcode free field. The remaining methods hand the frame this bank's occurrence
 * tables and layouts, and report the batch count and value total of the remittance being written.
 */
#include "engine/bancos/itau/banco_itau.h"

#include <algorithm>
#include <array>

#include "engine/bancos/itau/itau_comum.h"
#include "engine/bancos/itau/itau_ocorrencias.h"
#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/boleto/titulo.h"
#include "engine/cnab/arquivo_remessa.h"
#include "engine/core/codigo_barras.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

namespace itau {

namespace {

// Pairs a species abbreviation with its two-digit code. Both views point at string literals, so
// the tables below can be constexpr.
struct Especie {
    std::string_view sigla;
    std::string_view codigo;
};

constexpr Especie kEspecies400[] = {
    {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"ME", "04"}, {"RC", "05"},
    {"CT", "06"}, {"CS", "07"}, {"DS", "08"}, {"LC", "09"}, {"ND", "13"},
    {"DD", "15"}, {"EC", "16"}, {"PS", "17"}, {"DV", "99"},
};

// The 240 table spells some species with three letters (CTR, CSG, CPS) and adds BDP, so one
// species can have a different abbreviation in each layout.
constexpr Especie kEspecies240[] = {
    {"DM", "01"},  {"NP", "02"},  {"NS", "03"},  {"ME", "04"},  {"RC", "05"},
    {"CTR", "06"}, {"CSG", "07"}, {"DS", "08"},  {"LC", "09"},  {"ND", "13"},
    {"DD", "15"},  {"EC", "16"},  {"CPS", "17"}, {"BDP", "18"}, {"DV", "99"},
};

// Uppercases only ASCII 'a'..'z' by subtracting 32, so accented or other bytes must match exactly;
// views of different length never match.
bool IguaisSemCaixa(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto maiuscula = [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
               return maiuscula(x) == maiuscula(y);
           });
}

}  // namespace

// Trims the input, then compares case-sensitively, so " DM " gives "01" but "dm" falls through to
// "00".
std::string_view CodigoEspecie400(std::string_view especie) {
    const std::string_view s = Aparar(especie);
    for (const Especie& e : kEspecies400)
        if (e.sigla == s) return e.codigo;
    return "00";
}

// Compares without trimming but ignoring case, so "dm" gives "01". An unknown species gives "99",
// the same code as DV.
std::string_view CodigoEspecie240(std::string_view especie) {
    for (const Especie& e : kEspecies240)
        if (IguaisSemCaixa(e.sigla, especie)) return e.codigo;
    return "99";
}

// Compares by numeric value rather than text, so "13" and "013" both parse to 13 and give "ND".
// Text that does not parse becomes -1, which matches no entry and yields "DV".
std::string EspecieRetorno400(std::string_view codigo) {
    if (Aparar(codigo).empty()) return "99";
    const std::int64_t n = TextoParaInteiroDef(codigo, -1);
    for (const Especie& e : kEspecies400)
        if ((e.codigo[0] - '0') * 10 + (e.codigo[1] - '0') == n) return std::string(e.sigla);
    return "DV";
}

// Any person type other than physical or legal is written as "99".
std::string_view TipoInscricao400(TLbPessoa pessoa) {
    return pessoa == pFisica ? "01" : pessoa == pJuridica ? "02" : "99";
}

std::string_view TipoInscricao240(TLbPessoa pessoa) {
    return pessoa == pFisica ? "1" : pessoa == pJuridica ? "2" : "9";
}

}  // namespace itau

namespace {

// Portfolios whose title number check digit covers only portfolio and number.
constexpr std::array<std::string_view, 18> kCarteirasSemConta = {
    "116", "117", "119", "134", "135", "136", "104", "147", "105",
    "112", "212", "166", "113", "126", "131", "145", "150", "168",
};

}  // namespace

// Modulo is a member reused across calls, so its document is cleared before the digits are
// appended in order. For example, branch 0057, account 12345, portfolio 109 and number 12345678
// give "005712345109" + "12345678". A portfolio in kCarteirasSemConta drops the branch and
// account. DigitoFinal % 10 keeps the result to a single character.
std::string TLbBancoItau::CalcularDigitoVerificador(TLbTitulo& titulo) {
    const std::string nn = CompletarEsquerda(titulo.NossoNumero(), 8, '0');
    const std::string& carteira = titulo.Carteira();
    // Exact string comparison, so a portfolio with padding or spaces is not treated as one without
    // an account.
    const bool semConta = std::find(kCarteirasSemConta.begin(), kCarteirasSemConta.end(),
                                    carteira) != kCarteirasSemConta.end();
    Modulo.Documento.clear();
    if (!semConta) Modulo.Documento.append(Cedente().Agencia()).append(Cedente().Conta());
    Modulo.Documento.append(carteira).append(nn);
    Modulo.FormulaDigito = frModulo10;
    Modulo.MultiplicadorInicial = 1;
    Modulo.MultiplicadorFinal = 2;
    Modulo.MultiplicadorAtual = 2;
    Modulo.Calcular();
    return std::string(1, static_cast<char>('0' + Modulo.DigitoFinal() % 10));
}

// Pads the number to eight digits before appending the check digit, e.g. "109/00012345-" followed
// by the digit.
std::string TLbBancoItau::MontarCampoNossoNumero(TLbTitulo& titulo) {
    return titulo.Carteira() + "/" + CompletarEsquerda(titulo.NossoNumero(), 8, '0') + "-" +
           CalcularDigitoVerificador(titulo);
}

std::string TLbBancoItau::MontarCampoCodigoCedente(TLbTitulo&) {
    const TLbCedente& c = Cedente();
    return c.Agencia() + "/" + c.Conta() + "-" + c.ContaDigito;
}

// Builds the free field from 3 portfolio digits, 8 number digits, the check digit, the branch,
// account and account digit with non-digits removed, and "000". Branch, account and digit must
// therefore total 10 digits: 0057 + 12345 + 6 gives 3+8+1+10+3 = 25.
std::string TLbBancoItau::MontarCodigoBarras(TLbTitulo& titulo) {
    const TLbCedente& c = Cedente();
    const std::string dac = CalcularDigitoVerificador(titulo);
    const std::string campoLivre = titulo.Carteira() +
                                   CompletarEsquerda(titulo.NossoNumero(), 8, '0') + dac +
                                   ApenasDigitos(c.Agencia() + c.Conta() + c.ContaDigito) + "000";
    if (campoLivre.size() != 25 || !EhNumerico(campoLivre))
        throw EErroLb("Código de barras do título " + titulo.NossoNumero() +
                      ": carteira, agência, conta e dígito devem formar 25 dígitos no campo "
                      "livre (3 + 8 + 1 + 4 + 5 + 1 + 3), obtido \"" +
                      campoLivre + "\"");
    // "3419" is bank 341 followed by currency code 9.
    return MontarCodigoBarras44(Modulo, "3419", titulo.Vencimento(), titulo.ValorDocumento,
                                campoLivre);
}

std::string TLbBancoItau::CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo,
                                                       const std::string& codMotivo) {
    // Always looks the code up in the CNAB 400 motive table, whichever layout the return used.
    return itau::Ocorrencias().motivos400->Descricao(tipo, codMotivo).str();
}

const ocorrencias::OcorrenciasBanco* TLbBancoItau::Ocorrencias() const {
    return &itau::Ocorrencias();
}

const TLayoutCnab400* TLbBancoItau::Cnab400() const {
    return &itau::Layout400();
}

const TLayoutCnab240* TLbBancoItau::Cnab240() const {
    return &itau::Layout240();
}

// Both totals fall back to zero when no remittance is being written.
int TLbBancoItau::fQtRegLote() const {
    return RemessaEmCurso() ? RemessaEmCurso()->DetalhesLote() : 0;
}

Currency TLbBancoItau::fValorTotalDocs() const {
    return RemessaEmCurso() ? RemessaEmCurso()->ValorTitulos() : Currency();
}

}  // namespace lumo
