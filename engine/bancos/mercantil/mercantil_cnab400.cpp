// Bank 389, CNAB 400 remittance: header, detail and trailer. The bank sends no return file this
// system reads, and takes no CNAB 240 file.

#include <string_view>

#include "engine/bancos/mercantil/banco_mercantil.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/core/texto.h"
#include "engine/ocorrencias/tabela_ocorrencias.h"

namespace lumo::mercantil {

namespace {

using ocorrencias::kEscrita400;
// Codes the writer puts in the file; none is read back.
constexpr ocorrencias::Instrucao kInstrucoes[] = {
    {2, toRemessaBaixar, kEscrita400},
    {4, toRemessaConcederAbatimento, kEscrita400},
    {5, toRemessaCancelarAbatimento, kEscrita400},
    {6, toRemessaAlterarVencimento, kEscrita400},
    {8, toRemessaAlterarNumeroControle, kEscrita400},
    {9, toRemessaProtestar, kEscrita400},
    {18, toRemessaCancelarInstrucaoProtestoBaixa, kEscrita400},
    {19, toRemessaCancelarInstrucaoProtesto, kEscrita400},
    {31, toRemessaOutrasOcorrencias, kEscrita400},
};
// The array becomes the instruction table, and the static_assert stops the build if that table
// does not pass Valida.
constexpr ocorrencias::TabelaInstrucoes kTabelaInstrucoes(kInstrucoes);
static_assert(kTabelaInstrucoes.Valida());
// The four slots ahead of the instructions are null, so this bundle offers no return occurrence or
// motive lookup, only the codes written on remittance.
constexpr ocorrencias::OcorrenciasBanco kOcorrencias{nullptr, nullptr, nullptr, nullptr,
                                                     &kTabelaInstrucoes};

// Payer inscription type: "01" for a person, "02" for a company, "99" for any other Pessoa value.
std::string_view TipoInscricao(TLbPessoa pessoa) {
    return pessoa == pFisica ? "01" : pessoa == pJuridica ? "02" : "99";
}

class Cnab400 final : public TLayoutCnab400 {
public:
    bool Maiusculas() const override { return true; }

    // Header record: its fields run back to back from position 1 through 394, with the 281 blanks
    // at 101 reaching up to the fixed text at 382.
    void Cabecalho(TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        a.Registro({
            {1, 11, kAlfa, "01REMESSA01"},
            {12, 15, kAlfa, "COBRANCA"},
            {27, 4, kAlfa, Digitos(c.Agencia())},
            {31, 15, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {46, 1, kBrancos},
            {47, 30, kAlfa, c.Nome},
            {77, 3, kNum, 389},
            {80, 15, kAlfa, "BANCO MERCANTIL"},
            {95, 6, kData6, a.Agora().data},
            {101, 281, kBrancos},
            {382, 8, kAlfa, "01600"},
            {390, 5, kNum, a.NumeroRemessa(), "NumeroRemessa"},
        });
    }

    // Detail record of one title, contiguous up to position 394. The instruction at 109 is what
    // CodigoInstrucao gives for the title's original occurrence. The due date at 121 also yields
    // the fine date at 18.
    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        const bool multa = t.PercentualMulta > 0;
        // Branch, modality, portfolio, number and check digit.
        const std::string numero =
            CompletarDireita(c.Agencia(), 4, '0') + a.Banco().MontarCampoNossoNumero(t);
        // The 15 positions at 63 hold the branch, zero-padded on the right to four, and then the
        // 11-digit field. For example, branch "123", modality "22", Carteira "10" and number 42
        // with digit 7 give "1230" + "22" + "10" + "000042" + "7". The address at 275 joins street
        // and number with no separator, so "Rua A" and "10" become "Rua A10".
        a.Registro({
            {1, 1, kNum, 1},
            {2, 3, kNum, multa ? 92 : 0},
            {5, 13, kNum, Centesimos(t.PercentualMulta), "PercentualMulta"},
            // The fine runs from the day after the due date.
            {18, 6, kData6, t.Vencimento() + 1},
            {24, 5, kBrancos},
            {29, 9, kNum, c.CodigoCedente, "CodigoCedente"},
            {38, 25, kAlfa, CompletarEsquerda(t.SeuNumero, 25, '0')},
            {63, 15, kAlfa, numero},
            {78, 5, kBrancos},
            {83, 15, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {98, 10, kValor, t.ValorDocumento, "ValorDocumento"},
            {108, 1, kNum, 1},
            {109, 2, kNum, a.Banco().CodigoInstrucao(t.OcorrenciaOriginal.Tipo, true)},
            {111, 10, kAlfa, t.NumeroDocumento},
            {121, 6, kData6, t.Vencimento()},
            {127, 13, kValor, t.ValorDocumento, "ValorDocumento"},
            {140, 3, kNum, 389},
            {143, 5, kZeros},
            {148, 2, kAlfa, "01"},
            {150, 1, kAlfa, t.Aceite == atSim ? "S" : "N"},
            {151, 6, kData6, t.DataDocumento},
            {157, 2, kAlfa, CompletarDireita(t.Instrucao1, 2, '0')},
            {159, 2, kAlfa, CompletarDireita(t.Instrucao2, 2, '0')},
            {161, 13, kValor, t.ValorMoraJuros, "ValorMoraJuros"},
            // No discount date is zeros, not the first day of the calendar.
            {174, 6, kData6, t.DataDesconto},
            {180, 13, kValor, t.ValorDesconto, "ValorDesconto"},
            {193, 26, kZeros},
            {219, 2, kAlfa, TipoInscricao(s.Pessoa)},
            {221, 14, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
            {235, 40, kAlfa, s.NomeSacado},
            {275, 40, kAlfa, Juntar("", {s.Logradouro, s.Numero})},
            {315, 12, kAlfa, s.Bairro},
            // The CEP's digits: one typed as "01310-100" keeps its last digit.
            {327, 8, kAlfa, CompletarDireita(ApenasDigitos(s.CEP), 8, '0')},
            {335, 15, kAlfa, s.Cidade},
            {350, 2, kAlfa, s.UF},
            {352, 30, kAlfa, s.Avalista()},
            {382, 12, kBrancos},
            {394, 1, kNum, 1},
        });
    }

    // Never called: TLbBancoMercantil refuses a return file before it is read.
    void LerCabecalho(const LeitorRegistro&, TArquivoRetorno&) const override {}
    // Empty list: this layout maps no return field onto a title.
    std::span<const CampoTitulo> Campos(const TArquivoRetorno&) const override { return {}; }
};

// One shared layout object; Layout400 returns a reference to it that lives for the whole run.
const Cnab400 kCnab400;

}  // namespace

// Bundle returned by TLbBancoMercantil::Ocorrencias.
const ocorrencias::OcorrenciasBanco& Ocorrencias() {
    return kOcorrencias;
}

const TLayoutCnab400& Layout400() {
    return kCnab400;
}

}  // namespace lumo::mercantil
