// Bank 104 SICOB, CNAB 240: the headers and the P/Q/R segments of a title; T/U on return.

#include <string>
#include <string_view>

#include "engine/bancos/caixa/caixa_comum.h"
#include "engine/bancos/caixasicob/caixa_sicob.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/febraban240.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/cnab/prazos.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::sicob {

namespace {

using namespace febraban240;

// Kind-of-document code, EspecieDoc compared exactly (letter case counts, not trimmed); 99 for
// any other kind.
int CodigoEspecie240(std::string_view especie) {
    // The code is the position in this table plus one: "CH" gives 1, "DM" 2, "DMI" 3 and "PC", the
    // 22nd, gives 22. Every result fits the two-digit field at 107.
    static constexpr std::string_view kEspecies[] = {
        "CH", "DM",  "DMI", "DS", "DSI", "DR", "LC",  "NCC", "NCE", "NCI", "NCR",
        "NP", "NPR", "TM",  "TS", "NS",  "RC", "FAT", "ND",  "AP",  "ME",  "PC"};
    for (std::size_t i = 0; i < std::size(kEspecies); ++i)
        if (kEspecies[i] == especie) return static_cast<int>(i + 1);
    // Reached for an empty kind, a lowercase one such as "dm", or one with spaces around it.
    return 99;
}

// Gives the payer and guarantor type for segment Q: pFisica is 1, pJuridica 2, any other value 9.
// The headers use their own test, where anything but pFisica writes 2.
int TipoPessoa(TLbPessoa p) {
    return p == pFisica ? 1 : p == pJuridica ? 2 : 9;
}

// Takes the first character, so "12" gives "1". An empty digit gives "0", so the one-character
// field is never blank.
std::string_view UmDigito(std::string_view s) {
    return s.empty() ? std::string_view("0") : s.substr(0, 1);
}

// The beneficiary's keys the headers and segment P carry.
struct Chaves {
    std::string agencia4;        // last 4 digits of the branch
    std::string codigo11;        // the code left-aligned, zeros on the right, 11 characters
    std::string codigo12;        // its last 8 characters zero-filled to 12
    std::string dvComAgencia;    // CalcularDVCedente with the branch
    std::string dvSemAgencia;    // ...without it
    std::string dvAgenciaCurto;  // branch-and-code digit, short form
};
Chaves ChavesDoCedente(TArquivoRemessa& a) {
    // static_cast does no check, so the layout needs a file whose Banco() really is a
    // TLbCaixaEconomicaSICOB.
    auto& banco = static_cast<TLbCaixaEconomicaSICOB&>(a.Banco());
    const TLbCedente& c = a.Cedente();
    TLbTitulo& primeiro = a.Boleto().ListadeBoletos[0];
    // Each header computes these keys from the beneficiary and the first title of ListadeBoletos,
    // so the list needs at least one title before a header is written. Example: branch "123-4"
    // keeps its last four characters "23-4", drops the dash to "234" and pads to "0234". Code
    // "123456" becomes "12345600000" and "000000123456".
    return {CompletarEsquerda(ApenasDigitos(CaracteresADireita(c.Agencia(), 4)), 4, '0'),
            CompletarDireita(c.CodigoCedente, 11, '0').substr(0, 11),
            CompletarEsquerda(CaracteresADireita(c.CodigoCedente, 8), 12, '0'),
            banco.CalcularDVCedente(primeiro, true),
            banco.CalcularDVCedente(primeiro, false),
            banco.DigitoAgenciaCodigo(false)};
}

// Return file header and batch header.
constexpr CampoCnab kRetAgencia{53, 5, kAlfa};
// Each constant is a start position and a width. The simulated return writes through the same
// constants that LerCabecalho reads back, so the two cannot drift apart.
constexpr CampoCnab kRetConta{63, 8, kAlfa};
constexpr CampoCnab kRetContaDigito{72, 1, kAlfa};
constexpr CampoCnab kLoteTipoInscricao{18, 1, kNum};
constexpr CampoCnab kLoteCnpj{19, 15, kAlfa};
// The CPF is the tail of the same inscription field: 23+11 and 19+15 both end at 33, so the CPF is
// the last 11 of those 15 characters.
constexpr CampoCnab kLoteCpf{23, 11, kAlfa};
constexpr CampoCnab kLoteDataCredito{200, 8, kData8};
// Segment T.
constexpr CampoCnab kTMotivo{214, 2, kAlfa};

constexpr auto kOuZero = CampoTitulo::kValorOuZero;
// LerT reads through this table, via CamposT, and GerarRetornoSimulado240 writes through it, so
// the simulated T segment and the reader agree on every position listed.
constexpr CampoTitulo kCamposT[] = {
    {{59, 11, kAlfa}, &TLbTitulo::SeuNumero, CampoTitulo::kBruto},
    {{106, 25, kAlfa}, &TLbTitulo::NumeroDocumento, CampoTitulo::kBruto},
    // Without a portfolio the number's length is its own: all ten characters are kept.
    {{47, 10, kAlfa}, &TLbTitulo::SetNossoNumero, CampoTitulo::kBruto},
    {{74, 8, kData8}, &TLbTitulo::SetVencimento},
    {{82, 15, kValor}, &TLbTitulo::ValorDocumento, kOuZero},
    {{199, 15, kValor}, &TLbTitulo::ValorDespesaCobranca, kOuZero},
};

// When writing, the overrides give the file header, the batch header, P, Q and R per title, and
// both trailers. When reading a return, they read the headers and the T segment. The class holds
// no state, so one const instance serves every file.
class Cnab240 final : public TLayoutCnab240 {
public:
    void CabecalhoArquivo(RegistroCnab& r, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const DataHora& agora = a.Agora();
        const Chaves k = ChavesDoCedente(a);
        // Inscription at 18 is 1 only for pFisica. The document at 19 is zero-padded on the right,
        // so "123" becomes "12300000000000". The literal at 192 follows Homologacao.
        r.Escrever({
            {9, 9, kBrancos},
            {18, 1, kNum, c.TipoInscricao == pFisica ? 1 : 2},
            // Left-aligned here, right-aligned in the batch header: the bank reads each so.
            {19, 14, kAlfa, CompletarDireita(ApenasDigitos(c.CNPJCPF()), 14, '0')},
            {33, 4, kNum, k.agencia4},
            {37, 11, kAlfa, k.codigo11},
            {48, 1, kAlfa, k.dvComAgencia},
            {49, 4, kBrancos},
            {53, 5, kNum, Digitos(c.Agencia()), "Agencia"},
            {58, 1, kAlfa, UmDigito(c.AgenciaDigito)},
            {59, 12, kNum, k.codigo12},
            {71, 1, kAlfa, k.dvSemAgencia},
            {72, 1, kAlfa, k.dvAgenciaCurto},
            {73, 30, kAlfa, c.Nome},
            {103, 40, kAlfa, "CAIXA ECONOMICA FEDERAL"},
            {143, 1, kNum, 1},
            {144, 8, kData8, agora.data},
            {152, 2, kNum, agora.hora},
            {154, 2, kNum, agora.minuto},
            {156, 2, kNum, agora.segundo},
            {158, 6, kNum, a.NumeroRemessa(), "NumeroRemessa"},
            {164, 3, kNum, "030"},
            {167, 5, kZeros},
            {172, 20, kBrancos},
            {192, 20, kAlfa, a.Boleto().Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO"},
            {212, 29, kBrancos},
        });
    }

    // Uses the same keys as the file header, shifted one position right (branch at 34 and 54
    // instead of 33 and 53). The document here goes in a 15-position numeric field.
    void CabecalhoLote(RegistroCnab& r, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const Chaves k = ChavesDoCedente(a);
        r.Escrever({
            {9, 1, kAlfa, "R"},
            {10, 2, kNum, 1},
            {12, 2, kZeros},
            {14, 3, kNum, "020"},
            {17, 1, kBrancos},
            {18, 1, kNum, c.TipoInscricao == pFisica ? 1 : 2},
            {19, 15, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {34, 4, kNum, k.agencia4},
            {38, 11, kAlfa, k.codigo11},
            {49, 1, kAlfa, k.dvComAgencia},
            {50, 4, kBrancos},
            {54, 5, kNum, Digitos(c.Agencia()), "Agencia"},
            {59, 1, kAlfa, UmDigito(c.AgenciaDigito)},
            {60, 12, kNum, k.codigo12},
            {72, 1, kAlfa, k.dvSemAgencia},
            {73, 1, kAlfa, k.dvAgenciaCurto},
            {74, 30, kAlfa, c.Nome},
            {104, 80, kBrancos},
            {184, 8, kNum, a.NumeroRemessa(), "NumeroRemessa"},
            {192, 8, kData8, a.Agora().data},
            {200, 8, kZeros},
            {208, 33, kBrancos},
        });
    }

    // Segments P, Q and R.
    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        const TLbSacadoAvalista& av = s.SacadoAvalista;
        auto& banco = static_cast<TLbCaixaEconomicaSICOB&>(a.Banco());
        const Currency zero;
        const Date venc = t.Vencimento();
        // One movement code is passed to all three Segmento calls, so P, Q and R carry the same
        // code. The flag is false here and true in the CNAB 400 writer.
        const int instrucao = banco.CodigoInstrucao(t.OcorrenciaOriginal.Tipo, false);

        // The number and its digit: 16 characters for an agreement 870 do not fit; refused,
        // not cut.
        std::string numero = banco.NumeroComposto(t) + banco.CalcularDigitoVerificador(t);
        // The check runs before any segment is written, so a refused title leaves no partial P, Q
        // or R. A 10-character number plus its digit makes 11 and passes; one more character is
        // refused.
        if (numero.size() > 11)
            throw EErroLb("Título " + t.NumeroDocumento + ": o Nosso Número " + numero +
                          " não cabe nas 11 posições (047-057) do arquivo CNAB 240.");
        // The day after due is the default start when DataMoraJuros is not positive.
        const Date diaSeguinte = venc + 1;
        // Segment P's interest date and segment R's fine date both use this, so they start on the
        // same day.
        const Date dataJuros = t.DataMoraJuros.Positiva() ? t.DataMoraJuros : diaSeguinte;
        const bool temMora = t.ValorMoraJuros > zero;
        const bool temMulta = t.PercentualMulta > 0;
        const bool temDesconto = t.ValorDesconto > zero;
        // Zero days writes code 3 at 221 with 00 days. A positive count writes code 1 with that
        // count.
        const int diasProtesto = DiasAposVencimento(t, t.DataProtesto(), "o prazo de protesto");
        // A write-off date on or before the due date counts as none. Example: due on day 10 and
        // DataBaixa on day 40 writes code 1 and 30 days at 225. Otherwise the code is 2 and the
        // days 0.
        const bool temBaixa = t.DataBaixa.Definida() && t.DataBaixa > venc;
        // SeuNumero is used unless it is blank after trimming, in which case NumeroDocumento is
        // used. A non-blank SeuNumero goes out as stored, untrimmed.
        const std::string_view referencia =
            Aparar(t.SeuNumero).empty() ? std::string_view(t.NumeroDocumento) : t.SeuNumero;

        // The interest value at 127 and the discount value at 151 are written whatever the flags
        // say. Only their codes and dates follow temMora and temDesconto. The discount date is
        // also left empty when DataDesconto is not positive.
        a.Segmento(
            'P', instrucao,
            {
                {18, 5, kNum, Digitos(c.Agencia()), "Agencia"},
                {23, 1, kAlfa, UmDigito(c.AgenciaDigito)},
                {24, 12, kNum, CompletarEsquerda(CaracteresADireita(c.CodigoCedente, 8), 12, '0')},
                {36, 1, kAlfa, banco.CalcularDVCedente(t, false)},
                {37, 1, kAlfa, banco.DigitoAgenciaCodigo(true)},
                {38, 9, kBrancos},
                {47, 11, kNum, numero, "NossoNumero"},
                {58, 2, kNum, 11},
                {60, 1, kNum, 2},
                {61, 2, kNum, caixa::CodigoEmissao(c.ResponEmissao, 22)},
                {63, 11, kAlfa, t.NumeroDocumento},
                {74, 4, kBrancos},
                {78, 8, kData8, venc},
                {86, 15, kValor, t.ValorDocumento, "ValorDocumento"},
                {101, 5, kZeros},
                {106, 1, kNum, 0},
                {107, 2, kNum, CodigoEspecie240(t.EspecieDoc)},
                {109, 1, kAlfa, t.Aceite == atSim ? "A" : "N"},
                {110, 8, kData8, t.DataDocumento},
                {118, 1, kNum, temMora ? 1 : 0},
                {119, 8, kData8, temMora ? dataJuros : Date()},
                {127, 15, kValor, t.ValorMoraJuros, "ValorMoraJuros"},
                {142, 1, kNum, temDesconto ? 1 : 0},
                {143, 8, kData8,
                 temDesconto && t.DataDesconto.Positiva() ? t.DataDesconto : Date()},
                {151, 15, kValor, t.ValorDesconto, "ValorDesconto"},
                {166, 15, kValor, t.ValorIOF, "ValorIOF"},
                {181, 15, kValor, t.ValorAbatimento, "ValorAbatimento"},
                {196, 25, kAlfa, referencia},
                {221, 1, kNum, diasProtesto > 0 ? 1 : 3},
                {222, 2, kNum, diasProtesto},
                {224, 1, kNum, temBaixa ? 1 : 2},
                {225, 3, kNum, temBaixa ? t.DataBaixa - venc : 0, "prazo de baixa"},
                {228, 2, kNum, 9},
                {230, 11, kBrancos},
            });

        // The address joins Logradouro, Numero and Complemento with single spaces. The guarantor's
        // fields are written even when it is empty; its type then comes from TipoPessoa.
        a.Segmento('Q', instrucao,
                   {
                       {18, 1, kNum, TipoPessoa(s.Pessoa)},
                       {19, 15, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
                       {34, 40, kAlfa, s.NomeSacado},
                       {74, 40, kAlfa, Juntar(" ", {s.Logradouro, s.Numero, s.Complemento})},
                       {114, 15, kAlfa, s.Bairro},
                       {129, 8, kNum, Digitos(s.CEP), "CEP do sacado"},
                       {137, 15, kAlfa, s.Cidade},
                       {152, 2, kAlfa, s.UF},
                       {154, 1, kNum, TipoPessoa(av.Pessoa)},
                       {155, 15, kNum, Digitos(av.CNPJCPF), "CNPJCPF do sacador avalista"},
                       {170, 40, kAlfa, av.NomeAvalista},
                       {210, 31, kBrancos},
                   });

        // With PercentualMulta positive: code 2, start date dataJuros, and the percentage through
        // Centesimos. Otherwise: code 0, an empty date and 0.
        a.Segmento(
            'R', instrucao,
            {
                {18, 48, kBrancos},
                {66, 1, kNum, temMulta ? 2 : 0},
                {67, 8, kData8, temMulta ? dataJuros : Date()},
                {75, 15, kNum, temMulta ? Centesimos(t.PercentualMulta) : 0, "PercentualMulta"},
                {90, 151, kBrancos},
            });
    }

    // Writes only fixed zeros and blanks from 24 on; nothing here depends on the file.
    void TrailerLote(RegistroCnab& r, TArquivoRemessa&) const override {
        r.Escrever({
            {24, 6, kZeros},
            {30, 17, kZeros},
            {47, 23, kBrancos},
            {70, 6, kZeros},
            {76, 17, kZeros},
            {93, 148, kBrancos},
        });
    }
    void TrailerArquivo(RegistroCnab& r, TArquivoRemessa&) const override {
        r.Escrever({30, 211, kBrancos});
    }

    // Branch and account are copied to their checked fields as read. No branch digit is read, so
    // it is set to "0". The account digit is kept raw.
    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        TCedenteRetorno& c = r.Cedente;
        c.Nome = cab.Texto(kCabNome);
        c.Agencia = c.AgenciaConferida = cab.Texto(kRetAgencia);
        c.AgenciaDigito = "0";
        c.Conta = c.ContaConferida = cab.Texto(kRetConta);
        c.ContaDigito = std::string(cab.Bruto(kRetContaDigito));
    }

    // The batch header: the credit date, the inscription type and the document.
    CedenteNoDetalhe OndeCedenteNoDetalhe() const override {
        return CedenteNoDetalhe::SegundaLinha;
    }
    void LerCedenteDoDetalhe(const LeitorRegistro& lote, TArquivoRetorno& r) const override {
        // Any other character at position 8 leaves the boleto and the beneficiary untouched.
        if (lote.Bruto({8, 1, kAlfa}) != "1") return;
        TLbBoleto& b = r.Boleto();
        // An undefined date keeps the credit date already held.
        if (const Date d = lote.Data(kLoteDataCredito); d.Definida()) b.DataCreditoLanc = d;
        TCedenteRetorno& c = r.Cedente;
        // A missing type defaults to 0, so it counts as pJuridica, as does every value but 1.
        const bool fisica = lote.InteiroDef(kLoteTipoInscricao, 0) == 1;
        c.TipoInscricao = fisica ? pFisica : pJuridica;
        // A CPF reads 23-33 and keeps all 11. A CNPJ reads 19-33 and keeps the last 14 of its 15.
        // The trimmed result fills both the document and its checked copy.
        c.CNPJCPF = c.DocumentoConferido = std::string(Aparar(
            CaracteresADireita(lote.Bruto(fisica ? kLoteCpf : kLoteCnpj), fisica ? 11 : 14)));
    }

    // The inscription type always; the rest with LeCedenteRetorno.
    void CopiarCedente(TArquivoRetorno& r) const override {
        caixa::CopiarCedenteDoArquivo(r, true);
    }

    // The last line is the file trailer.
    int LinhasFinaisIgnoradas() const override { return 1; }

    std::span<const CampoTitulo> CamposT(const TArquivoRetorno&) const override { return kCamposT; }
    std::span<const CampoTitulo> CamposU(const TArquivoRetorno&) const override {
        return kCamposUValorOuZero;
    }

    // Resets the bank's TamanhoMaximoNossoNum from this title's portfolio and the configured
    // Convenio, so the value left in force comes from the last title read.
    void LerT(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        TLbBancoClass& banco = r.Banco();
        banco.TamanhoMaximoNossoNum =
            banco.CalcularTamMaximoNossoNumero(t.Carteira(), "", r.Boleto().Cedente.Convenio);
        // Reads 214-215. "00" after trimming means no motive. Anything else, a blank pair
        // included, is added with its numeric value, 0 when it does not parse.
        const std::string_view motivo = l.Bruto(kTMotivo);
        if (Aparar(motivo) != "00") r.AdicionarMotivo(t, motivo, l.InteiroDef(kTMotivo, 0));
    }
};

const Cnab240 kCnab240;

}  // namespace

const TLayoutCnab240& Layout240() {
    return kCnab240;
}

}  // namespace lumo::sicob

namespace lumo {

// Builds a return from this bank's own boleto. The document is padded to 15 digits, so a CPF lands
// in the last 11, where kLoteCpf reads it. The branch is padded to 5, so "1234" becomes "01234".
void TLbCaixaEconomicaSICOB::GerarRetornoSimulado240(TListaRegistros& retorno) {
    using namespace sicob;
    using namespace febraban240;
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    const std::string documento = CompletarEsquerda(ApenasDigitos(c.CNPJCPF()), 15, '0');
    const std::string agencia = CompletarEsquerda(ApenasDigitos(c.Agencia()), 5, '0');
    RetornoSimulado240(*this, retorno,
                       {{kRetAgencia, agencia},
                        {kRetConta, c.Conta()},
                        {kRetContaDigito, c.ContaDigito},
                        {kCabNome, c.Nome}},
                       {{kLoteTipoInscricao, c.TipoInscricao == pFisica ? 1 : 2},
                        {kLoteCnpj, documento},
                        {kLoteDataCredito, b.DataCreditoLanc}},
                       kCnab240.Ocorrencia(), kCamposT, kCamposUValorOuZero,
                       [](const TLbTitulo& t, std::vector<Campo>& segT) {
                           // Each simulated T segment gets the title's motive at 214, or blanks.
                           segT.push_back(MotivoOuBrancos(kTMotivo, t, 0));
                       });
}

}  // namespace lumo
