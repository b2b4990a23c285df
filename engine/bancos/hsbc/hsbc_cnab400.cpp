// Bank 399, CNAB 400: remittance header, detail and trailer, and the return of both
// collections - registered ("COBRANCA" in the header) and unregistered ("COBRANCA CNR").

#include <algorithm>
#include <string_view>

#include "engine/bancos/bradesco/banco_bradesco.h"
#include "engine/bancos/hsbc/banco_hsbc.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/cnab/prazos.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::hsbc {

namespace {

// Kind-of-document code: the trimmed EspecieDoc compared exactly; any other kind is written
// as typed (the field cuts or fills it to two characters).
std::string_view CodigoEspecie(std::string_view especie) {
    struct Par {
        std::string_view especie;
        std::string_view codigo;
    };
    static constexpr Par kEspecies[] = {{"DP", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                                        {"SD", "08"}, {"CE", "09"}, {"DS", "10"}, {"PD", "98"}};
    const std::string_view aparada = Aparar(especie);
    for (const Par& p : kEspecies)
        if (p.especie == aparada) return p.codigo;
    // Returns the untrimmed argument, which is a view into the caller's string, so that string
    // must outlive the result; in Titulo it is t.EspecieDoc.
    return especie;
}

std::string_view TipoInscricao(TLbPessoa pessoa) {
    // Any person kind other than pFisica and pJuridica is written as "99".
    return pessoa == pFisica ? "01" : pessoa == pJuridica ? "02" : "99";
}

// The account as the bank numbers it: its digits followed by the check digit.
std::string ContaComDigito(const TLbCedente& c) {
    // "12.345" with digit "6" gives "123456". The check digit is only trimmed, not filtered to
    // digits.
    std::string conta = ApenasDigitos(c.Conta());
    conta.append(Aparar(c.ContaDigito));
    return conta;
}

// Days from the due date to `data` for a three-digit field; none before the due date.
int DiasDesdeVencimento(const TLbTitulo& t, const Date& data) {
    // A date that is not Positiva gives 0. A title due on the 10th with a date on the 15th gives
    // 5.
    if (!data.Positiva()) return 0;
    return std::max(0, static_cast<int>(data - t.Vencimento()));
}

// Positions 206-218: the rebate of a rebate instruction, else the fine the first instruction
// asks for, in the form that instruction gives it; zeros when there is neither.
void AbatimentoOuMulta(RegistroCnab& r, const TLbTitulo& t, int ocorrencia) {
    // Instrucao1 is compared trimmed but not padded, so "5" or "015" matches no fine code. Each
    // branch fills exactly positions 206-218: 13, 6+4+3, 10+3, 6+4+3 or 13 positions.
    const std::string_view i1 = Aparar(t.Instrucao1);
    const bool multa = t.PercentualMulta > 0;
    // The rebate wins for occurrence 4 or 5 when the rebate is positive. Otherwise a fine needs
    // both a positive percentage and one of the six instruction codes.
    if ((ocorrencia == 4 || ocorrencia == 5) && t.ValorAbatimento > Currency()) {
        r.Escrever({206, 13, kValor, t.ValorAbatimento, "ValorAbatimento"});
    } else if (multa && (i1 == "15" || i1 == "16")) {
        r.Escrever({{206, 6, kData6, t.DataMoraJuros},
                    {212, 4, kNum, Centesimos(t.PercentualMulta), "PercentualMulta"},
                    {216, 3, kBrancos}});
    } else if (multa && (i1 == "22" || i1 == "24")) {
        // The fine as an amount: percentage of the value, in cents, rounded once.
        const std::int64_t centavos =
            t.ValorDocumento.MulDiv(Currency::FromDouble(t.PercentualMulta).Raw(), 100000000).Raw();
        // Written as a bare 10-digit number, not as a kValor field.
        r.Escrever({206, 10, kNum, centavos, "PercentualMulta"});
        // Instruction 22 counts the days to DataMoraJuros; instruction 24 always writes 000.
        r.Escrever({216, 3, kNum, i1 == "22" ? DiasDesdeVencimento(t, t.DataMoraJuros) : 0,
                    "DataMoraJuros"});
    } else if (multa && (i1 == "73" || i1 == "74")) {
        r.Escrever({{206, 6, kBrancos},
                    {212, 4, kNum, Centesimos(t.PercentualMulta), "PercentualMulta"},
                    {216, 3, kNum, DiasDesdeVencimento(t, t.DataMoraJuros), "DataMoraJuros"}});
    } else {
        // Also reached when a fine is set but instruction 1 is none of the six codes.
        r.Escrever({206, 13, kZeros});
    }
}

// Return header.
constexpr CampoCnab kRetServico{12, 15, kAlfa};
constexpr CampoCnab kRetAgencia{28, 4, kAlfa};
constexpr CampoCnab kRetConta{38, 5, kAlfa};
constexpr CampoCnab kRetContaDigito{43, 2, kAlfa};
constexpr CampoCnab kRetNome{47, 30, kAlfa};
constexpr CampoCnab kRetDataArquivo{95, 6, kData6};
constexpr CampoCnab kRetCodigoCedente{109, 11, kAlfa};
constexpr CampoCnab kRetDataCreditoLanc{120, 6, kData6};
constexpr CampoCnab kRetNumeroArquivo{389, 5, kNum};

// Return detail.
constexpr CampoCnab kRetTipoInscricao{2, 2, kNum};
constexpr CampoCnab kRetCnpj{4, 14, kAlfa};
// Starts three positions into the CNPJ's 14, so a CPF is their last 11.
constexpr CampoCnab kRetCpf{7, 11, kAlfa};
constexpr CampoCnab kRetOcorrencia{109, 2, kNum};
constexpr CampoCnab kRetNossoNumero{127, 11, kAlfa};
// The CNR number sits at 63 in 13 positions, while the registered one sits at 127 in 11.
constexpr CampoCnab kRetNossoNumeroCNR{63, 13, kAlfa};

// Header says which collection the file reports; the detail fields that differ follow it.
constexpr int kRegistrada = 0;
constexpr int kCNR = 1;

constexpr auto kOuZero = CampoTitulo::kValorOuZero;
constexpr auto kBruto = CampoTitulo::kBruto;
// Read for both collections and written back by the simulated return. Position 117 also begins the
// CNR SeuNumero, so for CNR files those six characters land in both fields.
constexpr CampoTitulo kCamposDetalhe[] = {
    {{117, 10, kAlfa}, &TLbTitulo::NumeroDocumento, kBruto},
    {{111, 6, kData6}, &TLbTitulo::DataOcorrencia},
    {{147, 6, kData6}, &TLbTitulo::SetVencimento},
    {{153, 13, kValor}, &TLbTitulo::ValorDocumento, kOuZero},
    {{176, 13, kValor}, &TLbTitulo::ValorDespesaCobranca, kOuZero},
    {{228, 13, kValor}, &TLbTitulo::ValorAbatimento, kOuZero},
    {{241, 13, kValor}, &TLbTitulo::ValorDesconto, kOuZero},
    {{254, 13, kValor}, &TLbTitulo::ValorRecebido, kOuZero},
    {{267, 13, kValor}, &TLbTitulo::ValorMoraJuros, kOuZero},
    {{108, 1, kAlfa}, &TLbTitulo::SetCarteira, kBruto},
};
// The registered SeuNumero comes back at 38-62, the same positions where the remittance detail
// writes it.
constexpr CampoTitulo kCamposRegistrada[] = {
    {{38, 25, kAlfa}, &TLbTitulo::SeuNumero, kBruto},
};
// Unregistered titles carry the payer's reference in the document number's place and the
// day the amount is credited.
constexpr CampoTitulo kCamposCNR[] = {
    {{117, 6, kAlfa}, &TLbTitulo::SeuNumero, kBruto},
    {{83, 6, kData6}, &TLbTitulo::DataCredito},
};

class Cnab400 final : public TLayoutCnab400 {
public:
    bool Maiusculas() const override { return true; }

    // The branch digits appear twice, at 28-31 and 34-37, with 55 between them; then come the
    // account and check digit together in 7 positions.
    void Cabecalho(TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        a.Registro({
            {1, 11, kAlfa, "01REMESSA01"},
            {12, 15, kAlfa, "COBRANCA"},
            {27, 1, kNum, 0},
            {28, 4, kNum, Digitos(c.Agencia()), "Agencia"},
            {32, 2, kNum, 55},
            {34, 4, kNum, Digitos(c.Agencia()), "Agencia"},
            {38, 7, kNum, ContaComDigito(c), "Conta"},
            {45, 2, kBrancos},
            {47, 30, kAlfa, c.Nome},
            {77, 3, kNum, 399},
            {80, 15, kAlfa, "HSBC"},
            {95, 6, kData6, a.Agora().data},
            {101, 5, kAlfa, "01600"},
            {106, 3, kAlfa, "BPI"},
            {109, 2, kBrancos},
            {111, 7, kAlfa, "LANCV08"},
            {118, 277, kBrancos},
        });
    }

    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        // Only registered titles go to the bank: the unregistered number with its three check
        // characters has no room in positions 63-73.
        if (!TLbBancoHSBC::Registrada(t.Carteira()))
            throw EErroLb("Título " + t.NumeroDocumento + ": a carteira \"" + t.Carteira() +
                          "\" não é registrada; só títulos da carteira CSB (ou 1) vão no "
                          "arquivo de remessa do HSBC.");
        // For a CSB title, MontarCampoNossoNumero returns NumeroCSB's 11 characters, which fill
        // positions 63-73 exactly.
        const std::string numero = ApenasDigitos(a.Banco().MontarCampoNossoNumero(t));
        // This code is written at 109 and also chooses the branch taken in AbatimentoOuMulta.
        const int ocorrencia = a.Banco().CodigoInstrucao(t.OcorrenciaOriginal.Tipo, true);
        // A discount date before 1 January 2000 is dropped. The same date and discount value are
        // written three times, at 74/80, 91/97 and 174/180.
        const Date desconto = t.DataDesconto >= Date(2000, 1, 1) ? t.DataDesconto : Date();
        const std::string conta = ContaComDigito(c);
        const std::string cep = ApenasDigitos(s.CEP);
        // Two spaces when there is no protest date. Otherwise it holds the days from the due date
        // to the protest, passed through DiasCabemNoCampo, in two digits: due on the 10th with
        // protest on the 15th gives "05".
        std::string protesto = "  ";
        if (!t.DataProtesto().Vazia())
            protesto = InteiroComZeros(
                DiasCabemNoCampo(t, static_cast<int>(t.DataProtesto() - t.Vencimento()),
                                 "o prazo de protesto"),
                2);

        // The line is filled in order: positions 1-205 here, 206-218 in AbatimentoOuMulta and
        // 219-394 below, and only then is Fechar called.
        RegistroCnab& r = a.Registro();
        r.Escrever({
            {1, 3, kAlfa, "102"},
            {4, 14, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {18, 1, kNum, 0},
            {19, 4, kNum, Digitos(c.Agencia()), "Agencia"},
            {23, 2, kNum, 55},
            {25, 4, kNum, Digitos(c.Agencia()), "Agencia"},
            {29, 7, kNum, conta, "Conta"},
            {36, 2, kBrancos},
            {38, 25, kAlfa, t.SeuNumero},
            {63, 11, kNum, numero, "NossoNumero"},
            {74, 6, kData6, desconto},
            {80, 11, kValor, t.ValorDesconto, "ValorDesconto"},
            {91, 6, kData6, desconto},
            {97, 11, kValor, t.ValorDesconto, "ValorDesconto"},
            {108, 1, kNum, 1},
            {109, 2, kNum, ocorrencia},
            {111, 10, kAlfa, t.NumeroDocumento},
            {121, 6, kData6, t.Vencimento()},
            {127, 13, kValor, t.ValorDocumento, "ValorDocumento"},
            {140, 3, kNum, 399},
            {143, 5, kZeros},
            {148, 2, kAlfa, CodigoEspecie(t.EspecieDoc)},
            {150, 1, kAlfa, "N"},
            {151, 6, kData6, t.DataDocumento},
            {157, 2, kAlfa, ZerosAEsquerda(t.Instrucao1, 2)},
            {159, 2, kAlfa, ZerosAEsquerda(t.Instrucao2, 2)},
            {161, 13, kValor, t.ValorMoraJuros, "ValorMoraJuros"},
            {174, 6, kData6, desconto},
            {180, 13, kValor, t.ValorDesconto, "ValorDesconto"},
            {193, 13, kValor, t.ValorIOF, "ValorIOF"},
        });
        AbatimentoOuMulta(r, t, ocorrencia);
        r.Escrever({
            {219, 2, kAlfa, TipoInscricao(s.Pessoa)},
            {221, 14, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
            {235, 40, kAlfa, s.NomeSacado},
            {275, 38, kAlfa, Juntar("", {s.Logradouro, s.Numero, s.Complemento})},
            {313, 2, kBrancos},
            {315, 12, kAlfa, s.Bairro},
            // The CEP's digits: one typed as "01310-100" keeps its last digit.
            {327, 5, kNum, cep.substr(0, 5), "CEP"},
            {332, 3, kNum, cep.size() > 5 ? cep.substr(5, 3) : std::string(), "CEP"},
            {335, 15, kAlfa, s.Cidade},
            {350, 2, kAlfa, s.UF},
            {352, 39, kAlfa, s.Avalista()},
            {391, 1, kAlfa, c.ResponEmissao != tbCliEmite ? "S" : " "},
            {392, 2, kAlfa, protesto},
            {394, 1, kNum, 9},
        });
        a.Fechar();
    }

    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        TLbBoleto& b = r.Boleto();
        // Only a service name read as "COBRANCA CNR" selects the unregistered variant; any other
        // text counts as registered. Only a registered file has its credit date at 120 read.
        r.Variante = cab.Texto(kRetServico) == "COBRANCA CNR" ? kCNR : kRegistrada;
        b.NumeroArquivo = static_cast<int>(cab.InteiroDef(kRetNumeroArquivo, 0));
        b.DataArquivo = cab.Data(kRetDataArquivo);
        if (r.Variante == kRegistrada) b.DataCreditoLanc = cab.Data(kRetDataCreditoLanc);
        TCedenteRetorno& c = r.Cedente;
        c.Nome = cab.Texto(kRetNome);
        c.CodigoCedente = std::string(cab.Bruto(kRetCodigoCedente));
        c.Agencia = cab.Texto(kRetAgencia);
        // No branch digit is read from this header, so it is set empty.
        c.AgenciaDigito = "";
        c.Conta = cab.Texto(kRetConta);
        c.ContaDigito = std::string(cab.Bruto(kRetContaDigito));
    }

    // The beneficiary's document is on the line after the header.
    CedenteNoDetalhe OndeCedenteNoDetalhe() const override {
        return CedenteNoDetalhe::SegundaLinha;
    }
    void LerCedenteDoDetalhe(const LeitorRegistro& l, TArquivoRetorno& r) const override {
        const std::int64_t tipo = l.InteiroDef(kRetTipoInscricao, 0);
        // Type 11 reads the CPF and type 14 the CNPJ. Any other code gives pJuridica with an empty
        // document, which ConferirCedente then skips.
        r.Cedente.TipoInscricao = tipo == 11 ? pFisica : pJuridica;
        r.Cedente.DocumentoConferido = tipo == 11   ? l.Texto(kRetCpf)
                                       : tipo == 14 ? l.Texto(kRetCnpj)
                                                    : std::string();
    }

    // Document, beneficiary code, branch and account, each with its own message.
    void ConferirCedente(TArquivoRetorno& r) const override {
        const TLbBoleto& b = r.Boleto();
        // Nothing is checked when the boleto takes its beneficiary from the file.
        if (b.LeCedenteRetorno) return;
        const TLbCedente& c = b.Cedente;
        const TCedenteRetorno& f = r.Cedente;
        // The checks run in this order, and the first mismatch throws: document, code, branch,
        // account.
        if (!f.DocumentoConferido.empty() && f.DocumentoConferido != ApenasDigitos(c.CNPJCPF()))
            throw EErroLb("CNPJ\\CPF do arquivo inválido");
        const std::string codigo = ApenasDigitos(c.CodigoCedente);
        // The code is compared as integers, so "000012345" equals "12345". A non-numeric file code
        // reads as -1 and never equals the configured digits, which are at least 0. In the
        // message, "Informado" shows the configured value and "Esperado" shows the file's.
        if (TextoParaInteiroDef(*f.CodigoCedente, -1) != TextoParaInteiroDef(codigo, 0))
            throw EErroLb("Cedente do arquivo inválido\r\rInformado = " + codigo +
                          "\rEsperado = " + *f.CodigoCedente);
        const std::string agencia = ApenasDigitos(c.Agencia());
        // The branch is compared as text, so file "0123" against configured "123" fails.
        if (*f.Agencia != agencia)
            throw EErroLb("Agencia do arquivo inválido\r\rInformado = " + agencia +
                          "\rEsperado = " + *f.Agencia);
        const std::int64_t conta = TextoParaInteiroDef(c.Conta(), 0);
        const std::int64_t contaArquivo = TextoParaInteiroDef(*f.Conta, -1);
        // Compared as integers, so leading zeros in either account make no difference.
        if (contaArquivo != conta)
            throw EErroLb("Conta do arquivo inválido\r\rInformado = " + std::to_string(conta) +
                          "\rEsperado = " + std::to_string(contaArquivo));
    }

    // Whatever LeCedenteRetorno says, the beneficiary takes the file's name, branch and
    // account, and its document unless the file is of unregistered titles.
    void CopiarCedente(TArquivoRetorno& r) const override {
        TCedenteRetorno copia = r.Cedente;
        // The code is reset so the copy never carries the file's beneficiary code.
        copia.CodigoCedente.reset();
        // A CNR file leaves the document out. A registered file copies DocumentoConferido, which
        // is empty when the type code was neither 11 nor 14.
        if (r.Variante == kCNR)
            copia.CNPJCPF.reset();
        else
            copia.CNPJCPF = copia.DocumentoConferido;
        copia.CopiarPara(r.Boleto().Cedente);
    }

    // The last line is the trailer.
    int LinhasFinaisIgnoradas() const override { return 1; }

    std::span<const CampoTitulo> Campos(const TArquivoRetorno&) const override {
        return kCamposDetalhe;
    }

    void LerTitulo(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        // The variant's own fields are read first, then the number from 63 for CNR or from 127 for
        // registered titles.
        const bool cnr = r.Variante == kCNR;
        for (const CampoTitulo& c : cnr ? std::span<const CampoTitulo>(kCamposCNR)
                                        : std::span<const CampoTitulo>(kCamposRegistrada))
            c.Aplicar(l, t);
        LerNossoNumero(l.Bruto(cnr ? kRetNossoNumeroCNR : kRetNossoNumero), t);
        // IOF, other expenses and other credits are zeroed for every title.
        t.ValorIOF = Currency();
        t.ValorOutrasDespesas = Currency();
        t.ValorOutrosCreditos = Currency();
        // An occurrence that is not a number is refused; blanks read as 00.
        l.Inteiro(kRetOcorrencia);
        bradesco::LerMotivos400(l, t, r, true);
    }
};

// One instance serves every file, and Layout400 returns it.
const Cnab400 kCnab400;

}  // namespace

const TLayoutCnab400& Layout400() {
    return kCnab400;
}

}  // namespace lumo::hsbc

namespace lumo {

// The simulated header always says "COBRANCA", so the file reads back as registered, and its
// fields are the ones LerCabecalho reads. Each detail gets the type code 11 or 14 that
// LerCedenteDoDetalhe expects, the document in the matching field, the stored number at 127, and
// the registered SeuNumero.
void TLbBancoHSBC::GerarRetornoSimulado400(TListaRegistros& retorno) {
    using namespace hsbc;
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    const bool fisica = c.TipoInscricao == pFisica;
    // Zero-padded to 14 digits before it goes into either document field.
    const std::string documento = CompletarEsquerda(ApenasDigitos(c.CNPJCPF()), 14, '0');
    RetornoSimulado400(*this, retorno,
                       {{kRetServico, "COBRANCA"},
                        {kRetAgencia, c.Agencia()},
                        {kRetConta, c.Conta()},
                        {kRetContaDigito, c.ContaDigito},
                        {kRetNome, c.Nome},
                        {kRetDataArquivo, b.DataArquivo},
                        {kRetCodigoCedente, c.CodigoCedente},
                        {kRetDataCreditoLanc, b.DataCreditoLanc},
                        {kRetNumeroArquivo, b.NumeroArquivo}},
                       kRetOcorrencia, kCamposDetalhe,
                       [&](const TLbTitulo& t, std::vector<Campo>& d) {
                           d.insert(d.end(), {{kRetTipoInscricao, fisica ? 11 : 14},
                                              {fisica ? kRetCpf : kRetCnpj, documento},
                                              {kRetNossoNumero, t.NossoNumero()}});
                           CamposDoTitulo(kCamposRegistrada, t, d);
                       });
}

}  // namespace lumo
