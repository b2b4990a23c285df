// Bank 422, CNAB 240: segment P of every title, Q and R of registrations; the batch trailer
// counts and totals the titles by kind of collection. T/U segments on return.

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/bancos/safra/banco_safra.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/febraban240.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::safra {

namespace {

using namespace febraban240;

// Kind-of-document code by the trimmed EspecieDoc, or the code itself; any other is refused.
std::string_view Especie240(std::string_view especie) {
    // One row of the table: the abbreviation and the two-digit code the file carries.
    struct Especie {
        std::string_view sigla;
        std::string_view codigo;
    };
    static constexpr Especie kEspecies[] = {{"DM", "02"}, {"DS", "04"}, {"NP", "12"}, {"NR", "13"},
                                            {"RC", "17"}, {"AP", "20"}, {"CH", "97"}, {"ND", "98"}};
    // The trimmed input may match either column: " DM " and "02" both give "02", while lowercase
    // "dm" matches neither and is refused.
    const std::string_view e = Aparar(especie);
    for (const Especie& k : kEspecies)
        if (k.sigla == e || k.codigo == e) return k.codigo;
    throw EErroLb("Espécie de documento informada incorretamente!");
}

// Kind of collection: its code and the trailer column (0-3) its titles are totalled in. The
// kind is the beneficiary's, so every title of a file has the same one.
struct Cobranca {
    // Value written at position 61 of segment P.
    int codigo;
    // Which of the trailer's four count-and-total pairs receives the file's titles.
    int coluna;
};
// Code and column differ: tcVinculada writes code 5 but is totalled in column 1, and tcCaucionada
// writes 3 into column 2.
Cobranca TipoCobranca(TLbCaracTitulo c) {
    switch (c) {
        case tcSimples:
            return {1, 0};
        case tcVinculada:
            return {5, 1};
        case tcCaucionada:
            return {3, 2};
        case tcDescontada:
            return {4, 3};
        default:
            // Every characteristic other than these four is refused, not only the one the message
            // names.
            throw EErroLb(
                "Característica do título Vendor não é aceita pelo Banco Safra no "
                "arquivo CNAB 240.");
    }
}

// The enum's own underlying value is written, so the code in the file follows the enumerators'
// order in TLbTipoDesconto; the other discount kinds throw.
int CodigoDesconto(TLbTipoDesconto d) {
    if (d == tdNaoConcederDesconto || d == tdValorFixoAteDataInformada ||
        d == tdPercentualAteDataInformada)
        return static_cast<int>(d);
    throw EErroLb("Tipo de desconto não aceito pelo Banco Safra no arquivo CNAB 240.");
}

// Person or company type for payer and guarantor: 1, 2, or 9 for any other value.
int TipoPessoa(TLbPessoa p) {
    return p == pFisica ? 1 : p == pJuridica ? 2 : 9;
}

// Protest: an instruction the bank does not know becomes calendar (1) or working days (2);
// without a protest it is "0".
int PrepararProtesto(TLbTitulo& t) {
    // The title itself is changed: Instrucao1 is rewritten here, so this must run before segment P
    // reads it. A protest needs both a defined date and positive days; otherwise the instruction
    // becomes "0" and zero days go out.
    if (t.DataProtesto().Definida() && t.DiasDeProtesto() > 0) {
        static constexpr std::string_view kAceitas[] = {"0", "1", "2", "3", "9"};
        bool aceita = false;
        // Accepted if Instrucao1 equals any listed code. For example, "3" is kept, while "7"
        // becomes "2" when the protest days are not calendar days.
        for (std::string_view k : kAceitas)
            aceita = aceita || t.Instrucao1 == k;
        if (!aceita) t.Instrucao1 = t.TipoDiasProtesto() == diCorridos ? "1" : "2";
        return t.DiasDeProtesto();
    }
    t.Instrucao1 = "0";
    return 0;
}

// A title with only one message line gets an empty second line at segment R position 140.
std::string_view LinhaMensagem(const TLbTitulo& t, std::size_t i) {
    return i < t.Mensagem.size() ? std::string_view(t.Mensagem[i]) : std::string_view();
}

constexpr auto kOuZero = CampoTitulo::kValorOuZero;
// Five two-position motive fields of segment T, positions 214 to 223. They are read on return and
// filled by the simulated return.
constexpr CampoCnab kTMotivos[] = {
    {214, 2, kAlfa}, {216, 2, kAlfa}, {218, 2, kAlfa}, {220, 2, kAlfa}, {222, 2, kAlfa}};
// Segment T fields copied onto a returned title. The title number is read from the nine positions
// at 38, and Carteira and number go through their setters.
constexpr CampoTitulo kCamposT[] = {
    {kTSeuNumero, &TLbTitulo::SeuNumero, CampoTitulo::kBruto},
    {kTNumeroDocumento, &TLbTitulo::NumeroDocumento, CampoTitulo::kBruto},
    {kTCarteira, &TLbTitulo::SetCarteira, CampoTitulo::kBruto},
    {kTValorDocumento, &TLbTitulo::ValorDocumento, kOuZero},
    {{38, 9, kAlfa}, &TLbTitulo::SetNossoNumero, CampoTitulo::kBruto},
    {kTDespesaCobranca, &TLbTitulo::ValorDespesaCobranca, kOuZero},
};
// Segment U values and dates; paid and received values take 15 positions each at 78 and 93.
constexpr CampoTitulo kCamposU[] = {
    {kUMoraJuros, &TLbTitulo::ValorMoraJuros, kOuZero},
    {kUDesconto, &TLbTitulo::ValorDesconto, kOuZero},
    {kUAbatimento, &TLbTitulo::ValorAbatimento, kOuZero},
    {kUIOF, &TLbTitulo::ValorIOF, kOuZero},
    {{78, 15, kValor}, &TLbTitulo::ValorPago, kOuZero},
    {{93, 15, kValor}, &TLbTitulo::ValorRecebido, kOuZero},
    {kUOutrasDespesas, &TLbTitulo::ValorOutrasDespesas, kOuZero},
    {kUOutrosCreditos, &TLbTitulo::ValorOutrosCreditos, kOuZero},
    {kUDataOcorrencia, &TLbTitulo::DataOcorrencia},
    {kUDataCredito, &TLbTitulo::DataCredito},
};

class Cnab240 final : public TLayoutCnab240 {
public:
    // File header. Branch, digit, account and digit sit at 53, 58, 59 and 71, the same positions
    // LerCabecalho reads and the simulated return writes.
    void CabecalhoArquivo(RegistroCnab& r, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const DataHora& agora = a.Agora();
        r.Escrever({
            {9, 9, kBrancos},
            {18, 1, kNum, c.TipoInscricao == pJuridica ? 2 : 1},
            {19, 14, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {33, 20, kNum, Aparar(c.CodigoCedente), "CodigoCedente"},
            {53, 5, kAlfa, Agencia(c)},
            {58, 1, kAlfaDir, c.AgenciaDigito},
            {59, 12, kNum, Aparar(c.Conta()), "Conta"},
            {71, 1, kAlfaDir, c.ContaDigito},
            {72, 1, kBrancos},
            {73, 30, kAlfa, MaiusculasAZ(std::string_view(c.Nome))},
            {103, 30, kAlfa, "BANCO SAFRA S/A"},
            {133, 10, kBrancos},
            {143, 1, kNum, 1},
            {144, 8, kData8, agora.data},
            {152, 2, kNum, agora.hora},
            {154, 2, kNum, agora.minuto},
            {156, 2, kNum, agora.segundo},
            {158, 6, kNum, a.NumeroRemessa(), "NumeroRemessa"},
            {164, 3, kNum, 87},
            {167, 5, kNum, 1600},
            {172, 69, kBrancos},
        });
    }

    // Batch header; position 200 carries the boleto's DataCreditoLanc, not the beneficiary's data.
    void CabecalhoLote(RegistroCnab& r, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        r.Escrever({
            {9, 1, kAlfa, "R"},
            {10, 2, kNum, 1},
            {12, 2, kBrancos},
            {14, 3, kNum, 45},
            {17, 1, kBrancos},
            {18, 1, kNum, c.TipoInscricao == pJuridica ? 2 : 1},
            {19, 15, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {34, 20, kNum, Aparar(c.CodigoCedente), "CodigoCedente"},
            {54, 5, kAlfa, Agencia(c)},
            {59, 1, kAlfaDir, c.AgenciaDigito},
            {60, 12, kNum, Aparar(c.Conta()), "Conta"},
            {72, 1, kAlfaDir, c.ContaDigito},
            {73, 1, kBrancos},
            {74, 30, kAlfa, MaiusculasAZ(std::string_view(c.Nome))},
            {104, 80, kBrancos},
            {184, 8, kNum, a.NumeroRemessa(), "NumeroRemessa"},
            {192, 8, kData8, a.Agora().data},
            {200, 8, kData8, a.Boleto().DataCreditoLanc},
            {208, 33, kBrancos},
        });
    }

    // Every lookup that can throw runs before the first segment is written, so a refused species,
    // collection kind or discount adds nothing to the file. PrepararProtesto also settles
    // Instrucao1 before P is built.
    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        const TLbSacadoAvalista& av = s.SacadoAvalista;
        // Passed to every Segment call, and it decides below whether Q and R follow.
        const int instrucao = a.Banco().CodigoInstrucao(t.OcorrenciaOriginal.Tipo, false);
        const std::string_view especie = Especie240(t.EspecieDoc);
        const int cobranca = TipoCobranca(c.CaracTitulo).codigo;
        const Currency zero;
        const bool mora = t.ValorMoraJuros > zero;
        // A title with no mora code is written with "1", but only when it has a mora value.
        const std::string codigoMora = t.CodigoMora().empty() ? "1" : t.CodigoMora();
        const int desconto = CodigoDesconto(t.TipoDesconto);
        // The discount date goes out only with a positive discount and a defined date; otherwise
        // an empty Date is written.
        const bool dataDesconto = t.ValorDesconto > zero && t.DataDesconto.Definida();
        const int diasProtesto = PrepararProtesto(t);
        // The distance either way from the due date: DataBaixa 30 days after or 5 days before
        // gives 30 or 5.
        const int diasBaixa = t.DataBaixa.Positiva() ? std::abs(t.DataBaixa - t.Vencimento()) : 0;
        const std::string cep = ApenasDigitos(s.CEP);
        const std::string agencia = Agencia(c);
        // The carteira's units digit: the field has one position.
        const std::string carteira = CaracteresADireita(t.Carteira(), 1);

        // The title number appears twice, 20 positions at 38 and 15 at 63. Without mora, position
        // 118 gets "3" and the mora date stays empty.
        a.Segmento('P', instrucao,
                   {
                       {18, 5, kAlfa, agencia},
                       {23, 1, kAlfaDir, c.AgenciaDigito},
                       {24, 12, kNum, Aparar(c.Conta()), "Conta"},
                       {36, 1, kAlfaDir, c.ContaDigito},
                       {37, 1, kBrancos},
                       {38, 20, kAlfa, t.NossoNumero()},
                       {58, 1, kAlfaDir, carteira},
                       {59, 1, kNum, c.TipoCarteira == tctRegistrada ? 1 : 2},
                       {60, 1, kNum, 1},
                       {61, 1, kNum, cobranca},
                       {62, 1, kNum, 2},
                       {63, 15, kAlfa, t.NossoNumero()},
                       {78, 8, kData8, t.Vencimento()},
                       {86, 15, kValor, t.ValorDocumento, "ValorDocumento"},
                       {101, 5, kAlfa, agencia},
                       {106, 1, kBrancos},
                       {107, 2, kAlfa, especie},
                       {109, 1, kAlfa, t.Aceite == atSim ? "A" : "N"},
                       {110, 8, kData8, t.DataDocumento},
                       {118, 1, kAlfa, mora ? std::string_view(codigoMora) : "3"},
                       {119, 8, kData8, mora ? t.DataMoraJuros : Date()},
                       {127, 15, kValor, t.ValorMoraJuros, "ValorMoraJuros"},
                       {142, 1, kNum, desconto},
                       {143, 8, kData8, dataDesconto ? t.DataDesconto : Date()},
                       {151, 15, kValor, t.ValorDesconto, "ValorDesconto"},
                       {166, 15, kValor, t.ValorIOF, "ValorIOF"},
                       {181, 15, kValor, t.ValorAbatimento, "ValorAbatimento"},
                       {196, 25, kAlfa, t.SeuNumero},
                       {221, 1, kAlfaDir, t.Instrucao1},
                       {222, 2, kNum, diasProtesto, "DiasDeProtesto"},
                       {224, 1, kAlfaDir, t.Instrucao2},
                       {225, 3, kNum, diasBaixa, "prazo de baixa"},
                       {228, 2, kNum, 9},
                       {230, 10, kZeros},
                       {240, 1, kBrancos},
                   });
        // Only instruction 1 writes payer and fine segments; every other instruction sends segment
        // P alone.
        if (instrucao != 1) return;

        // The CEP's digits are split five and three: "01310-100" gives "01310" and "100". A
        // four-digit CEP fills only the first field and leaves the suffix empty. Without a
        // guarantor document, the guarantor type is 0.
        a.Segmento('Q', instrucao,
                   {
                       {18, 1, kNum, TipoPessoa(s.Pessoa)},
                       {19, 15, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
                       {34, 40, kAlfa, Aparar(s.NomeSacado)},
                       {74, 40, kAlfa, Juntar(" ", {s.Logradouro, s.Numero, s.Complemento})},
                       {114, 15, kAlfa, Aparar(s.Bairro)},
                       {129, 5, kNum, std::string_view(cep).substr(0, 5), "CEP do sacado"},
                       {134, 3, kNum, cep.size() > 5 ? std::string_view(cep).substr(5, 3) : "",
                        "CEP do sacado"},
                       {137, 15, kAlfa, Aparar(s.Cidade)},
                       {152, 2, kAlfa, s.UF},
                       {154, 1, kNum, av.CNPJCPF.empty() ? 0 : TipoPessoa(av.Pessoa)},
                       {155, 15, kNum, Digitos(av.CNPJCPF), "CNPJCPF do avalista"},
                       {170, 40, kAlfa, av.NomeAvalista},
                       {210, 3, kNum, 422},
                       {213, 20, kAlfa, t.NossoNumero()},
                       {233, 8, kBrancos},
                   });

        const bool multa = t.PercentualMulta > 0;
        // Fine code 0 without a fine, 1 when MultaValorFixo is set, else 2. The amount at 75 is
        // always Centesimos of PercentualMulta.
        a.Segmento('R', instrucao,
                   {
                       {18, 1, kNum, 0},
                       {19, 8, kZeros},
                       {27, 15, kZeros},
                       {42, 24, kBrancos},
                       {66, 1, kNum,
                        !multa             ? 0
                        : t.MultaValorFixo ? 1
                                           : 2},
                       {67, 8, kData8, multa ? t.DataMulta : Date()},
                       {75, 15, kNum, multa ? Centesimos(t.PercentualMulta) : 0, "PercentualMulta"},
                       {90, 10, kBrancos},
                       {100, 40, kAlfa, LinhaMensagem(t, 0)},
                       {140, 40, kAlfa, LinhaMensagem(t, 1)},
                       {180, 61, kBrancos},
                   });
    }

    // Count and total of the file's titles in the column of their kind of collection.
    void TrailerLote(RegistroCnab& r, TArquivoRemessa& a) const override {
        // With no titles the column is -1, so all four pairs are zeros. The collection kind is
        // read from the beneficiary, as in Titulo.
        const int coluna = a.Titulos() > 0 ? TipoCobranca(a.Cedente().CaracTitulo).coluna : -1;
        for (int i = 0; i < 4; ++i) {
            const bool esta = i == coluna;
            // Pair i starts 23 positions after pair i-1: count at 24 + 23i (6), total at 30 + 23i
            // (17). For i = 3 that is 93 and 99, which ends at 115, just before the blanks at 116.
            r.Escrever({{24 + 23 * i, 6, kNum, esta ? a.Titulos() : 0},
                        {30 + 23 * i, 17, kValor, esta ? a.ValorTitulos() : Currency(),
                         "total dos títulos"}});
        }
        r.Escrever({116, 125, kBrancos});
    }

    // Inverse of the file header. The nine-position code at 33 loses its leading zeros:
    // "000012345" gives "12345", and an all-zero code gives an empty one. An inscription type of 1
    // means person; any other value, including an unreadable one, means company.
    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        TCedenteRetorno& c = r.Cedente;
        c.Nome = cab.Texto(kCabNome);
        c.CNPJCPF = c.DocumentoConferido = ApenasDigitos(cab.Bruto(kCabDocumento));
        const std::string convenio = cab.Texto({33, 9, kAlfa});
        const std::size_t inicio = convenio.find_first_not_of('0');
        c.Convenio = inicio == std::string::npos ? std::string() : convenio.substr(inicio);
        c.TipoInscricao = cab.InteiroDef(kCabTipoInscricao, 0) == 1 ? pFisica : pJuridica;
        c.Agencia = cab.Texto({53, 5, kAlfa});
        c.AgenciaDigito = cab.Texto({58, 1, kAlfa});
        c.Conta = cab.Texto({59, 12, kAlfa});
        c.ContaDigito = cab.Texto({71, 1, kAlfa});
    }

    // The last line of a return file is not treated as a record.
    int LinhasFinaisIgnoradas() const override { return 1; }

    std::span<const CampoTitulo> CamposT(const TArquivoRetorno&) const override { return kCamposT; }
    std::span<const CampoTitulo> CamposU(const TArquivoRetorno&) const override { return kCamposU; }

    void LerT(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        // An all-zero due date leaves the title's existing due date untouched.
        if (l.Bruto({74, 8, kAlfa}) != "00000000") t.SetVencimento(l.Data(kTVencimento));
        // Each non-blank motive is added with its raw text and its integer value, 0 when
        // unreadable.
        for (const CampoCnab& campo : kTMotivos)
            if (!Aparar(l.Bruto(campo)).empty())
                r.AdicionarMotivo(t, l.Bruto(campo), l.InteiroDef(campo, 0));
    }

private:
    // The branch, zero-filled on the right or cut to five.
    static std::string Agencia(const TLbCedente& c) {
        // Example: "1234" becomes "12340".
        return CompletarDireita(CopiarCaracteres(c.Agencia(), 1, 5), 5, '0');
    }
};

// One shared layout object; Layout240 returns a reference valid for the whole run.
const Cnab240 kCnab240;

}  // namespace

const TLayoutCnab240& Layout240() {
    return kCnab240;
}

}  // namespace lumo::safra

namespace lumo {

// Builds a return file from the boleto's titles, using the same header positions, T/U field tables
// and motive fields that the reader uses, so that reading it back goes through the same code
// paths.
void TLbBancoSafra::GerarRetornoSimulado240(TListaRegistros& retorno) {
    using namespace safra;
    using namespace febraban240;
    const TLbCedente& c = Boleto().Cedente;
    // Zero-padded on the left to the full 14 digits of the header's document field.
    const std::string documento = CompletarEsquerda(ApenasDigitos(c.CNPJCPF()), 14, '0');
    // The person type is written as 1 and anything else as 2, which LerCabecalho reads back as
    // pFisica and pJuridica.
    RetornoSimulado240(*this, retorno,
                       {{kCabTipoInscricao, c.TipoInscricao == pFisica ? 1 : 2},
                        {kCabDocumento, documento},
                        {33, 9, kAlfa, c.Convenio},
                        {53, 5, kAlfa, c.Agencia()},
                        {58, 1, kAlfa, c.AgenciaDigito},
                        {59, 12, kAlfa, c.Conta()},
                        {71, 1, kAlfa, c.ContaDigito},
                        {kCabNome, c.Nome}},
                       {}, kCnab240.Ocorrencia(), kCamposT, kCamposU,
                       [](const TLbTitulo& t, std::vector<Campo>& segT) {
                           // Segment T also gets the due date and, at each of the five motive
                           // fields, what MotivoOuBrancos gives for that index.
                           segT.push_back({kTVencimento, t.Vencimento()});
                           for (std::size_t k = 0; k < std::size(kTMotivos); ++k)
                               segT.push_back(MotivoOuBrancos(kTMotivos[k], t, k));
                       });
}

}  // namespace lumo
