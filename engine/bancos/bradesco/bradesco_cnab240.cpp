// Bank 237, CNAB 240: the headers and the P/Q/R segments of a title; T/U segments on return.

#include <string_view>

#include "engine/bancos/bradesco/banco_bradesco.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/febraban240.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::bradesco {

namespace {

using namespace febraban240;

// Kind-of-document code, EspecieDoc in any letter case; "99" for any other kind.
int CodigoEspecie240(std::string_view especie) {
    // The code is the table index plus one: "CH" is 1, "DM" is 2 and "CPR" is 25. Inserting or
    // reordering entries shifts every code after that point.
    static constexpr std::string_view kEspecies[] = {
        "CH", "DM", "DMI", "DS", "DSI", "DR", "LC", "NCC", "NCE", "NCI", "NCR", "NP", "NPR",
        "TM", "TS", "NS",  "RC", "FAT", "ND", "AP", "ME",  "PC",  "NF",  "DD",  "CPR"};
    // The text is upper-cased before the exact comparison, so "dm" and "Dm" both give 2.
    const std::string maiusculas = MaiusculasAZ(especie);
    for (std::size_t i = 0; i < std::size(kEspecies); ++i)
        if (kEspecies[i] == maiusculas) return static_cast<int>(i + 1);
    // Empty text, or any kind not in the table, falls through to 99.
    return 99;
}

// This code is written at both 61 and 62 of segment P. Any responsibility value other than the
// three listed gives 2.
int CodigoEmissao(TLbResponEmissao r) {
    switch (r) {
        case tbBancoEmite:
            return 1;
        case tbBancoReemite:
            return 4;
        case tbBancoNaoReemite:
            return 5;
        default:
            return 2;
    }
}

// ContaDigito holds the account digit, or that digit followed by the branch-and-account one.
std::string_view DigitoConta(const TLbCedente& c) {
    // DigitoConta returns the next-to-last character when ContaDigito has two or more, otherwise
    // the whole value. For example, "5" gives "5", "53" gives "5" and "" gives "". The file header
    // writes it at 71 and the batch header at 72.
    const std::string_view cd = c.ContaDigito;
    return cd.size() >= 2 ? cd.substr(cd.size() - 2, 1) : cd;
}
// SegundoDigito returns the last character only when ContaDigito has at least two. For example,
// "53" gives "3", while "5" gives an empty view, so position 73 of the batch header is left blank.
std::string_view SegundoDigito(const TLbCedente& c) {
    const std::string_view cd = c.ContaDigito;
    return cd.size() >= 2 ? cd.substr(cd.size() - 1) : std::string_view();
}

// Return fields.
constexpr CampoCnab kRetConvenio{33, 20, kAlfa};
// The five motive pairs of segment T are kept as raw text. LerT reads them and the simulated
// return writes them, so both sides use the same positions.
constexpr CampoCnab kRetMotivos[] = {
    {214, 2, kAlfa}, {216, 2, kAlfa}, {218, 2, kAlfa}, {220, 2, kAlfa}, {222, 2, kAlfa}};

// Amounts that are not a number read as 0, as the bank's reader has always taken them.
constexpr auto kOuZero = CampoTitulo::kValorOuZero;
// These are the segment T fields the frame copies into each title. The title number is read raw
// from 38 over 11 characters. Amounts that are not numbers read as zero.
constexpr CampoTitulo kCamposT[] = {
    {kTSeuNumero, &TLbTitulo::SeuNumero, CampoTitulo::kBruto},
    {kTNumeroDocumento, &TLbTitulo::NumeroDocumento, CampoTitulo::kBruto},
    {kTCarteira, &TLbTitulo::SetCarteira, CampoTitulo::kBruto},
    {kTVencimento, &TLbTitulo::SetVencimento},
    {kTValorDocumento, &TLbTitulo::ValorDocumento, kOuZero},
    {{38, 11, kAlfa}, &TLbTitulo::SetNossoNumero, CampoTitulo::kBruto},
    {kTDespesaCobranca, &TLbTitulo::ValorDespesaCobranca, kOuZero},
};

// These are the hooks the CNAB 240 frame calls: the two headers, one Titulo per title (segments P,
// Q and R), and on return the header, the beneficiary copy and segment T's motives.
class Cnab240 final : public TLayoutCnab240 {
public:
    // The whole header uses one Agora() snapshot, so the date at 144 and the hour, minute and
    // second at 152-157 cannot straddle a second. The document and agency go through Digitos. The
    // account digit comes from DigitoConta.
    void CabecalhoArquivo(RegistroCnab& r, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const DataHora& agora = a.Agora();
        r.Escrever({
            {9, 9, kBrancos},
            {18, 1, kNum, c.TipoInscricao == pFisica ? 1 : 2},
            {19, 14, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {33, 20, kNum, c.Convenio, "Convenio"},
            {53, 5, kNum, Digitos(c.Agencia()), "Agencia"},
            {58, 1, kAlfa, c.AgenciaDigito},
            {59, 12, kNum, c.Conta(), "Conta"},
            {71, 1, kAlfa, DigitoConta(c)},
            {72, 1, kBrancos},
            {73, 30, kAlfa, c.Nome},
            {103, 30, kAlfa, "BRADESCO"},
            {133, 10, kBrancos},
            {143, 1, kNum, 1},
            {144, 8, kData8, agora.data},
            {152, 2, kNum, agora.hora},
            {154, 2, kNum, agora.minuto},
            {156, 2, kNum, agora.segundo},
            {158, 6, kNum, a.NumeroRemessa(), "NumeroRemessa"},
            {164, 3, kNum, "084"},
            {167, 5, kNum, "06250"},
            {172, 20, kBrancos},
            {192, 20, kAlfa, "REMESSA-PRODUCAO"},
            {212, 29, kBrancos},
        });
    }

    // Compared with the file header, the document here is 15 wide at 19 and the agreement starts
    // at 34. Both account digits are written, at 72 and 73. Only AgenciaDigito passes through
    // Digitos; Agencia() is given as it is.
    void CabecalhoLote(RegistroCnab& r, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        r.Escrever({
            {9, 1, kAlfa, "R"},
            {10, 2, kNum, 1},
            {12, 2, kBrancos},
            {14, 3, kNum, "042"},
            {17, 1, kBrancos},
            {18, 1, kNum, c.TipoInscricao == pFisica ? 1 : 2},
            {19, 15, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {34, 20, kNum, c.Convenio, "Convenio"},
            {54, 5, kNum, c.Agencia(), "Agencia"},
            {59, 1, kNum, Digitos(c.AgenciaDigito)},
            {60, 12, kNum, c.Conta(), "Conta"},
            {72, 1, kNum, DigitoConta(c)},
            {73, 1, kAlfa, SegundoDigito(c)},
            {74, 30, kAlfa, c.Nome},
            {104, 80, kBrancos},
            {184, 8, kNum, a.NumeroRemessa(), "NumeroRemessa"},
            {192, 8, kData8, a.Agora().data},
            {200, 8, kZeros},
            {208, 33, kBrancos},
        });
    }

    // All flags and derived values are computed once. Then segments P, Q and R are emitted in that
    // order, all with the same instruction code. The false argument selects the CNAB 240 mapping
    // of CodigoInstrucao.
    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        const int instrucao = a.Banco().CodigoInstrucao(t.OcorrenciaOriginal.Tipo, false);
        const int emissao = CodigoEmissao(c.ResponEmissao);
        const Date venc = t.Vencimento();
        // A default Currency is both the threshold that decides mora and discount and the amount
        // written when either is absent.
        const Currency zero;
        const bool temMora = t.ValorMoraJuros > zero;
        const bool temDesconto = t.ValorDesconto > zero;
        const bool temMulta = t.PercentualMulta > 0;
        // When DataMoraJuros is not positive, the fine starts the day after the due date. For
        // example, a due date of 10/03 gives a fine date of 11/03.
        const Date dataMulta = t.DataMoraJuros.Positiva() ? t.DataMoraJuros : venc + 1;
        const bool temProtesto = t.DataProtesto().Definida() && t.DiasDeProtesto() > 0;
        // The protest code is 3 when there is no protest, 1 for calendar days and 2 for any other
        // kind of day count. A protest needs a defined date and more than zero days.
        const int codigoProtesto = !temProtesto ? 3 : (t.TipoDiasProtesto() == diCorridos ? 1 : 2);
        // A write-off counts only when its date falls after the due date. The term at 225 is then
        // that difference in days: a write-off 40 days after the due date writes 040. Otherwise
        // the code is 2 and the term 0.
        const bool temBaixa = t.DataBaixa.Definida() && t.DataBaixa > venc;
        // The reference at 196 falls back to NumeroDocumento when SeuNumero is empty.
        const std::string_view referencia = t.SeuNumero.empty() ? t.NumeroDocumento : t.SeuNumero;
        // The CEP is reduced to digits and split 5 + 3 in segment Q: "01310-100" becomes "01310"
        // at 129 and "100" at 134. A CEP of five digits or fewer leaves the suffix blank.
        const std::string cep = ApenasDigitos(s.CEP);
        const TextoComposto endereco = Juntar(" ", {s.Logradouro, s.Numero, s.Complemento});
        // The first character of ContaDigito is used here. For one or two characters this equals
        // DigitoConta.
        const std::string_view contaDigito = std::string_view(c.ContaDigito).substr(0, 1);
        // The check digit is computed by the bank object, and can be "P" (see
        // CalcularDigitoVerificador), so position 57 is alphanumeric.
        const std::string dac = a.Banco().CalcularDigitoVerificador(t);

        // At 58, the characteristic enum is shifted by one. At 118, mora is code 1 with a value
        // and 3 without one. The discount date is written only for a discount with a positive
        // date; otherwise an empty Date is written.
        a.Segmento('P', instrucao,
                   {
                       {18, 5, kNum, Digitos(c.Agencia()), "Agencia"},
                       {23, 1, kNum, c.AgenciaDigito},
                       {24, 12, kNum, c.Conta(), "Conta"},
                       {36, 1, kNum, contaDigito},
                       {37, 1, kBrancos},
                       {38, 3, kNum, t.Carteira(), "Carteira"},
                       {41, 5, kZeros},
                       {46, 11, kNum, t.NossoNumero(), "NossoNumero"},
                       {57, 1, kAlfa, dac},
                       {58, 1, kNum, static_cast<int>(t.CaracTitulo) + 1},
                       {59, 1, kNum, 1},
                       {60, 1, kNum, 1},
                       {61, 1, kNum, emissao},
                       {62, 1, kNum, emissao},
                       {63, 15, kAlfa, t.NumeroDocumento},
                       {78, 8, kData8, venc},
                       {86, 15, kValor, t.ValorDocumento, "ValorDocumento"},
                       {101, 5, kZeros},
                       {106, 1, kNum, 0},
                       {107, 2, kNum, CodigoEspecie240(t.EspecieDoc)},
                       {109, 1, kAlfa, t.Aceite == atSim ? "A" : "N"},
                       {110, 8, kData8, t.DataDocumento},
                       {118, 1, kNum, temMora ? 1 : 3},
                       {119, 8, kData8, temMora ? t.DataMoraJuros : Date()},
                       {127, 15, kValor, temMora ? t.ValorMoraJuros : zero, "ValorMoraJuros"},
                       {142, 1, kNum, temDesconto ? 1 : 0},
                       {143, 8, kData8,
                        temDesconto && t.DataDesconto.Positiva() ? t.DataDesconto : Date()},
                       {151, 15, kValor, temDesconto ? t.ValorDesconto : zero, "ValorDesconto"},
                       {166, 15, kValor, t.ValorIOF, "ValorIOF"},
                       {181, 15, kValor, t.ValorAbatimento, "ValorAbatimento"},
                       {196, 25, kAlfa, referencia},
                       {221, 1, kNum, codigoProtesto},
                       {222, 2, kNum, temProtesto ? t.DiasDeProtesto() : 0, "DiasDeProtesto"},
                       {224, 1, kNum, temBaixa ? 1 : 2},
                       {225, 3, kNum, temBaixa ? t.DataBaixa - venc : 0, "prazo de baixa"},
                       {228, 2, kNum, 9},
                       {230, 10, kZeros},
                       {240, 1, kBrancos},
                   });

        // Only pJuridica gives type 2; any other value of Pessoa is written as 1.
        a.Segmento('Q', instrucao,
                   {
                       {18, 1, kNum, s.Pessoa == pJuridica ? 2 : 1},
                       {19, 15, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
                       {34, 40, kAlfa, s.NomeSacado},
                       {74, 40, kAlfa, endereco},
                       {114, 15, kAlfa, s.Bairro},
                       {129, 5, kNum, std::string_view(cep).substr(0, 5)},
                       {134, 3, kAlfa, cep.size() > 5 ? std::string_view(cep).substr(5, 3) : ""},
                       {137, 15, kAlfa, s.Cidade},
                       {152, 2, kAlfa, s.UF},
                       {154, 1, kNum, 0},
                       {155, 15, kZeros},
                       {170, 40, kBrancos},
                       {210, 3, kZeros},
                       {213, 20, kZeros},
                       {233, 8, kBrancos},
                   });

        // Only the fine block carries data. Code 2 marks a percentage, and the rate goes in
        // hundredths, so 2.5 % is written as 250. The date comes from dataMulta above.
        a.Segmento(
            'R', instrucao,
            {
                {18, 1, kNum, 0},
                {19, 8, kZeros},
                {27, 15, kZeros},
                {42, 1, kNum, 0},
                {43, 8, kZeros},
                {51, 15, kZeros},
                {66, 1, kNum, temMulta ? 2 : 0},
                {67, 8, kData8, temMulta ? dataMulta : Date()},
                {75, 15, kNum, temMulta ? Centesimos(t.PercentualMulta) : 0, "PercentualMulta"},
                {90, 110, kBrancos},
                {200, 8, kZeros},
                {208, 3, kZeros},
                {211, 5, kZeros},
                {216, 1, kBrancos},
                {217, 12, kZeros},
                {229, 12, kBrancos},
            });
    }

    // DocumentoConferido receives the same digits as CNPJCPF. Type 1 reads as pFisica; anything
    // else, including an unreadable field that defaults to 0, reads as pJuridica. Because the type
    // is always set, CopiarCedente can dereference it.
    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        TCedenteRetorno& c = r.Cedente;
        c.Nome = cab.Texto(kCabNome);
        c.CNPJCPF = c.DocumentoConferido = ApenasDigitos(cab.Bruto(kCabDocumento));
        c.Convenio = cab.Texto(kRetConvenio);
        c.TipoInscricao = cab.InteiroDef(kCabTipoInscricao, 0) == 1 ? pFisica : pJuridica;
    }

    // With LeCedenteRetorno the name, document and agreement; the inscription type always,
    // after them.
    void CopiarCedente(TArquivoRetorno& r) const override {
        TLbCedente& c = r.Boleto().Cedente;
        if (r.Boleto().LeCedenteRetorno) {
            // The type is cleared on a copy, so r.Cedente keeps the value that the last line
            // dereferences.
            TCedenteRetorno d = r.Cedente;
            d.TipoInscricao.reset();
            d.CopiarPara(c);
        }
        c.TipoInscricao = *r.Cedente.TipoInscricao;
    }

    // The last line is the file trailer.
    int LinhasFinaisIgnoradas() const override { return 1; }

    // Neither span depends on the file. Segment U uses the shared list with non-numeric amounts
    // read as zero.
    std::span<const CampoTitulo> CamposT(const TArquivoRetorno&) const override { return kCamposT; }
    std::span<const CampoTitulo> CamposU(const TArquivoRetorno&) const override {
        return kCamposUValorOuZero;
    }

    // Pairs that are blank after trimming are skipped. A non-numeric pair is still added, with its
    // raw text and code 0.
    void LerT(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        for (const CampoCnab& campo : kRetMotivos) {
            const std::string_view par = l.Bruto(campo);
            if (!Aparar(par).empty()) r.AdicionarMotivo(t, par, l.InteiroDef(campo, 0));
        }
    }
};

// There is one instance with static lifetime. Layout240 hands out a reference to it.
const Cnab240 kCnab240;

}  // namespace

const TLayoutCnab240& Layout240() {
    return kCnab240;
}

}  // namespace lumo::bradesco

namespace lumo {

// The header values are written at the same fields LerCabecalho reads. The document is zero-filled
// to 14 digits, so an 11-digit CPF gains three leading zeros. Segment T gets its five motive pairs
// through the callback.
void TLbBancoBradesco::GerarRetornoSimulado240(TListaRegistros& retorno) {
    using namespace bradesco;
    const TLbCedente& c = Boleto().Cedente;
    const std::string documento = CompletarEsquerda(ApenasDigitos(c.CNPJCPF()), 14, '0');
    RetornoSimulado240(*this, retorno,
                       {{kCabTipoInscricao, c.TipoInscricao == pFisica ? "1" : "2"},
                        {kCabDocumento, documento},
                        {kRetConvenio, c.Convenio},
                        {kCabNome, c.Nome}},
                       {}, kCnab240.Ocorrencia(), kCamposT, kCamposUValorOuZero,
                       [](const TLbTitulo& t, std::vector<Campo>& segT) {
                           // k picks the title's k-th motive, or blanks when there is none.
                           for (std::size_t k = 0; k < std::size(kRetMotivos); ++k)
                               segT.push_back(MotivoOuBrancos(kRetMotivos[k], t, k));
                       });
}

}  // namespace lumo
