// Bank 341, CNAB 240: the headers, the P/Q/R segments of a title and the batch trailer's totals;
// T/U segments on return.

#include "engine/bancos/itau/banco_itau.h"
#include "engine/bancos/itau/itau_comum.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/febraban240.h"
#include "engine/cnab/prazos.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/texto.h"

namespace lumo::itau {

namespace {

using namespace febraban240;

// Maps the negativation choice to the one-digit code written at position 221 of segment P. Any
// value not listed is written as "0".
std::string_view CodigoNegativacao(TLbCodigoNegativacao c) {
    switch (c) {
        case cnProtestarCorrido:
            return "1";
        case cnProtestarUteis:
            return "2";
        case cnNaoProtestar:
            return "3";
        case cnNegativar:
            return "7";
        case cnNaoNegativar:
            return "8";
        default:
            return "0";
    }
}

// Return file header.
constexpr CampoCnab kRetAgencia{53, 5, kAlfa};
// Return file header positions. Position 71 is read first and 72 only as a fallback in
// LerCabecalho.
constexpr CampoCnab kRetAgenciaDigito{58, 1, kAlfa};
constexpr CampoCnab kRetConta{59, 12, kAlfa};
constexpr CampoCnab kRetContaDigito{71, 1, kAlfa};
constexpr CampoCnab kRetDac{72, 1, kAlfa};

// Four two-character motive slots in segment T, at 214 to 221. LerT reads them and the simulated
// return writes them, so both use the same positions.
constexpr CampoCnab kTMotivos[] = {
    {214, 2, kAlfa}, {216, 2, kAlfa}, {218, 2, kAlfa}, {220, 2, kAlfa}};

// The number is read raw (kBruto), so its digits are kept as they are in the file.
constexpr CampoTitulo kCamposT[] = {
    {{38, 3, kAlfa}, &TLbTitulo::SetCarteira},
    {{41, 8, kNum}, &TLbTitulo::SetNossoNumero, CampoTitulo::kBruto},
    // The document number; the title's own number has no room of its own here.
    {{59, 10, kAlfa}, &TLbTitulo::NumeroDocumento},
    {{74, 8, kData8}, &TLbTitulo::SetVencimento},
    {{82, 15, kValor}, &TLbTitulo::ValorDocumento},
    {{199, 15, kValor}, &TLbTitulo::ValorDespesaCobranca},
};

// Segment U amounts and the occurrence and credit dates read into the title.
constexpr CampoTitulo kCamposU[] = {
    {{18, 15, kValor}, &TLbTitulo::ValorMoraJuros},
    {{33, 15, kValor}, &TLbTitulo::ValorDesconto},
    {{48, 15, kValor}, &TLbTitulo::ValorAbatimento},
    {{63, 15, kValor}, &TLbTitulo::ValorIOF},
    {{78, 15, kValor}, &TLbTitulo::ValorRecebido},
    {{108, 15, kValor}, &TLbTitulo::ValorOutrosCreditos},
    {{138, 8, kData8}, &TLbTitulo::DataOcorrencia},
    {{146, 8, kData8}, &TLbTitulo::DataCredito},
};

// Any type other than physical is written as "2". TipoInscricao240 writes "9" for an unknown type
// instead.
std::string_view Inscricao(const TLbCedente& c) {
    return c.TipoInscricao == pFisica ? "1" : "2";
}

// Stateless layout hooks that the CNAB 240 frame calls. The one instance is kCnab240.
class Cnab240 final : public TLayoutCnab240 {
public:
    // Writes the branch as four digits after a zero and the account as five digits after seven
    // zeros, with the account digit at 72. Generation time is written as hhnnss from the same
    // Agora() that supplies the date.
    void CabecalhoArquivo(RegistroCnab& r, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const std::string hora = a.Agora().Formatar("hhnnss");
        r.Escrever({
            {9, 9, kBrancos},
            {18, 1, kNum, Inscricao(c)},
            {19, 14, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {33, 20, kBrancos},
            {53, 1, kZeros},
            {54, 4, kNum, Digitos(c.Agencia()), "Agencia"},
            {58, 1, kBrancos},
            {59, 7, kZeros},
            {66, 5, kNum, Digitos(c.Conta()), "Conta"},
            {71, 1, kBrancos},
            {72, 1, kNum, c.ContaDigito, "ContaDigito"},
            {73, 30, kAlfa, c.Nome},
            {103, 30, kAlfa, "BANCO ITAU SA"},
            {133, 10, kBrancos},
            {143, 1, kNum, 1},
            {144, 8, kData8, a.Agora().data},
            {152, 6, kNum, hora},
            {158, 6, kZeros},
            {164, 3, kNum, "040"},
            {167, 5, kZeros},
            {172, 54, kBrancos},
            {226, 3, kZeros},
            {229, 12, kBrancos},
        });
    }

    // Writes the same cedente fields as the file header, one position further right each: branch
    // at 55, account at 67, digit at 73.
    void CabecalhoLote(RegistroCnab& r, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        r.Escrever({
            {9, 1, kAlfa, "R"},
            {10, 2, kNum, 1},
            {12, 2, kZeros},
            {14, 3, kNum, "030"},
            {17, 1, kBrancos},
            {18, 1, kNum, Inscricao(c)},
            {19, 15, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {34, 20, kBrancos},
            {54, 1, kZeros},
            {55, 4, kNum, Digitos(c.Agencia()), "Agencia"},
            {59, 1, kBrancos},
            {60, 7, kZeros},
            {67, 5, kNum, Digitos(c.Conta()), "Conta"},
            {72, 1, kBrancos},
            {73, 1, kAlfa, c.ContaDigito},
            {74, 30, kAlfa, c.Nome},
            {104, 80, kBrancos},
            {184, 8, kZeros},
            {192, 8, kData8, a.Agora().data},
            {200, 8, kZeros},
            {208, 33, kBrancos},
        });
    }

    // P and Q, and R for a registration (instructions that change a registered title carry no
    // fine).
    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        const TLbSacadoAvalista& av = s.SacadoAvalista;
        // Looks up the instruction code for the title's original occurrence type. The same code
        // selects segment R below and is stored after the segments.
        const int codigo = a.Banco().CodigoInstrucao(t.OcorrenciaOriginal.Tipo, false);
        const bool comMora = t.ValorMoraJuros > Currency();
        const bool comDesconto = t.ValorDesconto > Currency();
        const bool comMulta = t.PercentualMulta > 0;
        // Protest days are written only when the protest date is positive and later than the due
        // date. Otherwise the field is 0.
        const bool protesto = t.DataProtesto().Positiva() && t.DataProtesto() > t.Vencimento();
        // With a due date on the 10th and a write-off date 40 days later, diasBaixa is 40 and
        // position 224 gets 1. DiasCabemNoCampo is given the field's description for each count it
        // checks.
        const bool baixa = t.DataBaixa.Definida() && t.DataBaixa > t.Vencimento();
        const int diasProtesto =
            protesto ? DiasCabemNoCampo(t, t.DiasDeProtesto(), "o prazo de protesto") : 0;
        const int diasBaixa =
            baixa ? DiasCabemNoCampo(t, static_cast<int>(t.DataBaixa - t.Vencimento()),
                                     "o prazo de baixa")
                  : 0;
        // Uses the same check digit as the barcode and the printed title number.
        const std::string dac = a.Banco().CalcularDigitoVerificador(t);

        // Interest and discount dates are written only when the matching amount is above zero and
        // the date is positive. Otherwise a zero date is written with the zero amount.
        a.Segmento(
            'P', codigo,
            {
                {18, 1, kZeros},
                {19, 4, kNum, Digitos(c.Agencia()), "Agencia"},
                {23, 1, kBrancos},
                {24, 7, kZeros},
                {31, 5, kNum, Digitos(c.Conta()), "Conta"},
                {36, 1, kBrancos},
                {37, 1, kAlfa, c.ContaDigito},
                {38, 3, kAlfaDir, t.Carteira()},
                {41, 8, kNum, t.NossoNumero(), "NossoNumero"},
                {49, 1, kNum, dac},
                {50, 8, kBrancos},
                {58, 5, kZeros},
                {63, 10, kAlfa, t.NumeroDocumento},
                {73, 5, kBrancos},
                {78, 8, kData8, t.Vencimento()},
                {86, 15, kValor, t.ValorDocumento, "ValorDocumento"},
                {101, 5, kZeros},
                {106, 1, kZeros},
                {107, 2, kAlfa, CodigoEspecie240(t.EspecieDoc)},
                {109, 1, kAlfa, t.Aceite == atSim ? "A" : "N"},
                {110, 8, kData8, t.DataDocumento},
                {118, 1, kZeros},
                {119, 8, kData8, comMora && t.DataMoraJuros.Positiva() ? t.DataMoraJuros : Date()},
                {127, 15, kValor, comMora ? t.ValorMoraJuros : Currency(), "ValorMoraJuros"},
                {142, 1, kZeros},
                {143, 8, kData8,
                 comDesconto && t.DataDesconto.Positiva() ? t.DataDesconto : Date()},
                {151, 15, kValor, comDesconto ? t.ValorDesconto : Currency(), "ValorDesconto"},
                {166, 15, kValor, t.ValorIOF, "ValorIOF"},
                {181, 15, kValor, t.ValorAbatimento, "ValorAbatimento"},
                {196, 25, kAlfa, t.SeuNumero},
                {221, 1, kNum, CodigoNegativacao(t.CodigoNegativacao)},
                {222, 2, kNum, diasProtesto},
                {224, 1, kNum, baixa ? 1 : 0},
                {225, 2, kNum, diasBaixa},
                {227, 13, kZeros},
                {240, 1, kBrancos},
            });

        // Street, number and complement are joined with single spaces into the 40-character
        // address field.
        const TextoComposto endereco = Juntar(" ", {s.Logradouro, s.Numero, s.Complemento});
        // The guarantor type is "0" when the guarantor has no document, otherwise 1, 2 or 9 from
        // TipoInscricao240.
        a.Segmento('Q', codigo,
                   {
                       {18, 1, kNum, TipoInscricao240(s.Pessoa)},
                       {19, 15, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
                       {34, 30, kAlfa, s.NomeSacado},
                       {64, 10, kBrancos},
                       {74, 40, kAlfa, endereco},
                       {114, 15, kAlfa, s.Bairro},
                       {129, 8, kNum, Digitos(s.CEP), "CEP do sacado"},
                       {137, 15, kAlfa, s.Cidade},
                       {152, 2, kAlfa, s.UF},
                       {154, 1, kNum, av.CNPJCPF.empty() ? "0" : TipoInscricao240(av.Pessoa)},
                       {155, 15, kNum, Digitos(av.CNPJCPF), "CNPJCPF do avalista"},
                       {170, 30, kAlfa, av.NomeAvalista},
                       {200, 10, kBrancos},
                       {210, 3, kZeros},
                       {213, 28, kBrancos},
                   });

        // Segment R goes out only for instruction code 1. The fine type is 0 with no fine, 1 for a
        // fixed value and 2 for a percentage; a 2.5 percent fine is written as 250 hundredths.
        if (codigo == 1) {
            a.Segmento(
                'R', codigo,
                {
                    {18, 1, kZeros},
                    {19, 8, kZeros},
                    {27, 15, kZeros},
                    {42, 1, kZeros},
                    {43, 8, kZeros},
                    {51, 15, kZeros},
                    {66, 1, kNum,
                     !comMulta          ? "0"
                     : t.MultaValorFixo ? "1"
                                        : "2"},
                    {67, 8, kData8, comMulta ? t.DataMulta : Date()},
                    {75, 15, kNum, comMulta ? Centesimos(t.PercentualMulta) : 0, "PercentualMulta"},
                    {90, 10, kBrancos},
                    {100, 40, kBrancos},
                    {140, 60, kBrancos},
                    {200, 8, kZeros},
                    {208, 8, kZeros},
                    {216, 1, kBrancos},
                    {217, 12, kZeros},
                    {229, 2, kBrancos},
                    {231, 1, kZeros},
                    {232, 9, kBrancos},
                });
        }
        // Overwritten for each title, so once the remittance is finished it holds the last title's
        // code, two digits wide (2 becomes "02").
        static_cast<TLbBancoItau&>(a.Banco()).fTipoOcorrenciaRemessa = InteiroComZeros(codigo, 2);
    }

    // Records in the batch come from the frame; the titles field holds the segment count.
    void TrailerLote(RegistroCnab& r, TArquivoRemessa& a) const override {
        // DetalhesLote and ValorTitulos are the same figures that fQtRegLote and fValorTotalDocs
        // report.
        r.Escrever({
            {24, 6, kNum, a.DetalhesLote()},
            {30, 17, kValor, a.ValorTitulos(), "total dos títulos"},
            {47, 6, kZeros},
            {53, 17, kZeros},
            {70, 46, kZeros},
            {116, 8, kZeros},
            {124, 117, kBrancos},
        });
    }

    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        TCedenteRetorno& c = r.Cedente;
        c.DocumentoConferido = ApenasDigitos(cab.Bruto(kCabDocumento));
        // Any type other than "1" is read as a legal entity.
        c.TipoInscricao = cab.Bruto(kCabTipoInscricao) == "1" ? pFisica : pJuridica;
        c.Nome = cab.Texto(kCabNome);
        c.CNPJCPF = c.DocumentoConferido;
        c.Agencia = cab.Texto(kRetAgencia);
        c.AgenciaDigito = cab.Texto(kRetAgenciaDigito);
        c.Conta = cab.Texto(kRetConta);
        // The bank leaves 71 blank and writes the account's DAC at 72.
        c.ContaDigito = cab.Texto(kRetContaDigito);
        // Reads the fallback at 72 only when 71 is blank.
        if (c.ContaDigito->empty()) c.ContaDigito = cab.Texto(kRetDac);
    }

    // Limits the title number to eight digits before any title is read.
    void InicioDaLeitura(TArquivoRetorno& r) const override { r.Banco().TamanhoMaximoNossoNum = 8; }

    std::span<const CampoTitulo> CamposT(const TArquivoRetorno&) const override { return kCamposT; }
    std::span<const CampoTitulo> CamposU(const TArquivoRetorno&) const override { return kCamposU; }

    // SeuNumero copies whatever NumeroDocumento holds at this point. A motive slot that is blank
    // or "00" is skipped; each other slot adds its raw code and its integer value, with 0 when the
    // value does not parse.
    void LerT(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        t.SeuNumero = t.NumeroDocumento;
        for (const CampoCnab& campo : kTMotivos) {
            const std::string_view cod = l.Bruto(campo);
            if (Aparar(cod).empty() || cod == "00") continue;
            r.AdicionarMotivo(t, cod, l.InteiroDef(campo, 0));
        }
    }
};

// The single instance that Layout240 returns and the simulated return takes its occurrence from.
const Cnab240 kCnab240;

}  // namespace

const TLayoutCnab240& Layout240() {
    return kCnab240;
}

}  // namespace lumo::itau

namespace lumo {

// Pads each header field to its read width: document to 14, branch to 5 and account to 12 digits,
// so branch "0057" becomes "00057". The lambda fills the four motive slots of each T segment by
// index, in the same order LerT reads them.
void TLbBancoItau::GerarRetornoSimulado240(TListaRegistros& retorno) {
    using namespace itau;
    using namespace febraban240;
    const TLbCedente& c = Boleto().Cedente;
    const std::string documento = CompletarEsquerda(ApenasDigitos(c.CNPJCPF()), 14, '0');
    const std::string agencia = CompletarEsquerda(ApenasDigitos(c.Agencia()), 5, '0');
    const std::string conta = CompletarEsquerda(ApenasDigitos(c.Conta()), 12, '0');
    RetornoSimulado240(*this, retorno,
                       {{kCabTipoInscricao, Inscricao(c)},
                        {kCabDocumento, documento},
                        {kRetAgencia, agencia},
                        {kRetConta, conta},
                        {kRetContaDigito, c.ContaDigito},
                        {kCabNome, c.Nome}},
                       {}, kCnab240.Ocorrencia(), kCamposT, kCamposU,
                       [](const TLbTitulo& t, std::vector<Campo>& segT) {
                           for (std::size_t k = 0; k < std::size(kTMotivos); ++k)
                               segT.push_back(MotivoOuBrancos(kTMotivos[k], t, k));
                       });
}

}  // namespace lumo
