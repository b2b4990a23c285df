// Bank 104, CNAB 240: the headers, the P/Q/R/S segments of a title and the batch trailer's
// totals; T/U/W segments on return.

#include <string>
#include <string_view>
#include <vector>

#include "engine/bancos/caixa/caixa_comum.h"
#include "engine/bancos/caixa/caixa_economica.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/texto.h"

namespace lumo::caixa {

namespace {

// Kind-of-document code, EspecieDoc in any letter case (not trimmed); 99 for any other kind.
int CodigoEspecie240(std::string_view especie) {
    // The code is the position in this array plus one: "CH" is 1, "DMI" is 3, "CPR" is 25.
    // Inserting or reordering entries shifts every later code.
    static constexpr std::string_view kEspecies[] = {
        "CH", "DM", "DMI", "DS", "DSI", "DR", "LC", "NCC", "NCE", "NCI", "NCR", "NP", "NPR",
        "TM", "TS", "NS",  "RC", "FAT", "ND", "AP", "ME",  "PC",  "NF",  "DD",  "CPR"};
    const std::string maiusculas = MaiusculasAZ(especie);
    // A linear search where the first match wins. For example, "dmi" becomes "DMI" and returns 3.
    for (std::size_t i = 0; i < std::size(kEspecies); ++i)
        if (kEspecies[i] == maiusculas) return static_cast<int>(i + 1);
    return 99;
}

// A one-character digit field: "0" when empty.
std::string_view UmDigito(std::string_view s) {
    // Only the first character is kept, so a two-character digit such as "12" is written as "1".
    return s.empty() ? std::string_view("0") : s.substr(0, 1);
}

std::string_view Linha(const std::vector<std::string>& mensagem, std::size_t i) {
    return i < mensagem.size() ? std::string_view(mensagem[i]) : std::string_view();
}

// Return file header.
constexpr CampoCnab kRetDocumento{19, 14, kAlfa};
// LerCabecalho reads these header columns and GerarRetornoSimulado240 writes them, so a simulated
// return reads back through the same positions.
constexpr CampoCnab kRetAgencia{53, 5, kAlfa};
constexpr CampoCnab kRetConta{59, 5, kAlfa};
constexpr CampoCnab kRetContaDigito{64, 1, kAlfa};
constexpr CampoCnab kRetNome{73, 30, kAlfa};
// Batch header.
constexpr CampoCnab kLoteTipoInscricao{18, 1, kAlfa};
// Both fields end at column 33: the CNPJ takes 15 columns from 19 and the CPF 11 from 23. The
// reader picks one by inscription type.
constexpr CampoCnab kLoteCnpj{19, 15, kAlfa};
constexpr CampoCnab kLoteCpf{23, 11, kAlfa};
// The remittance batch header writes the remittance date at 192 and zeros at 200. A return file's
// batch header carries its file and credit dates there.
constexpr CampoCnab kLoteDataArquivo{192, 8, kData8};
constexpr CampoCnab kLoteDataCredito{200, 8, kData8};

// Segment T.
constexpr CampoCnab kTOcorrencia{16, 2, kNum};
// On return a 0 here is taken as bank 104 itself.
constexpr CampoCnab kTBancoRecebedor{97, 3, kNum};
constexpr CampoCnab kTAgenciaRecebedora{100, 5, kAlfa};
constexpr CampoCnab kTNomeSacado{149, 40, kAlfa};
// Holds a liquidation code or a rejection motive, depending on the occurrence in columns 16-17.
// LerT decides which.
constexpr CampoCnab kTCodigo{214, 2, kAlfa};
// LerT maps 1 to "Dinheiro", 2 to "Cheque" and anything else to an empty text.
constexpr CampoCnab kTFormaPagto{216, 2, kNum};
// Segment U: dates only when their day and month are not zeros.
constexpr CampoCnab kUDataOcorrencia{138, 8, kData8};
// Read only when LeitorRegistro::Data returns a defined date; otherwise the title keeps its
// earlier value.
constexpr CampoCnab kUDataCredito{146, 8, kData8};
// Segment W.
constexpr CampoCnab kWMotivo{29, 2, kNum};

// Values under this flag are stored as zero when the field is not a usable amount.
constexpr auto kOuZero = CampoTitulo::kValorOuZero;
// One table serves two readers: the T-line reader through CamposT and GerarRetornoSimulado240,
// which writes a T line from the same columns.
constexpr CampoTitulo kCamposT[] = {
    {{106, 25, kAlfa}, &TLbTitulo::SeuNumero},
    {{59, 11, kAlfa}, &TLbTitulo::NumeroDocumento, CampoTitulo::kBruto},
    {{74, 8, kData8}, &TLbTitulo::SetVencimento},
    {{82, 15, kValor}, &TLbTitulo::ValorDocumento, kOuZero},
    {{199, 15, kValor}, &TLbTitulo::ValorDespesaCobranca, kOuZero},
    {{40, 2, kAlfa}, &TLbTitulo::SetCarteira, CampoTitulo::kBruto},
    {{42, 15, kAlfa}, &TLbTitulo::SetNossoNumero, CampoTitulo::kBruto},
};

// The bank's own U: the amount paid at 78 and the amount credited at 93.
constexpr CampoTitulo kCamposU[] = {
    {{18, 15, kValor}, &TLbTitulo::ValorMoraJuros, kOuZero},
    {{33, 15, kValor}, &TLbTitulo::ValorDesconto, kOuZero},
    {{48, 15, kValor}, &TLbTitulo::ValorAbatimento, kOuZero},
    {{63, 15, kValor}, &TLbTitulo::ValorIOF, kOuZero},
    {{78, 15, kValor}, &TLbTitulo::ValorPago, kOuZero},
    {{93, 15, kValor}, &TLbTitulo::ValorRecebido, kOuZero},
    {{108, 15, kValor}, &TLbTitulo::ValorOutrasDespesas, kOuZero},
    {{123, 15, kValor}, &TLbTitulo::ValorOutrosCreditos, kOuZero},
};

// Stateless: each hook reads only its arguments and the constant tables above. One instance,
// kCnab240, serves every file.
class Cnab240 final : public TLayoutCnab240 {
public:
    // Column 18 holds 1 for pFisica and 2 for any other inscription type. Column 192 tells a test
    // remittance (Homologacao) from a production one.
    void CabecalhoArquivo(RegistroCnab& r, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const DataHora& agora = a.Agora();
        r.Escrever({
            {9, 9, kBrancos},
            {18, 1, kNum, c.TipoInscricao == pFisica ? 1 : 2},
            {19, 14, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {33, 20, kZeros},
            {53, 5, kNum, Digitos(c.Agencia()), "Agencia"},
            {58, 1, kAlfa, UmDigito(c.AgenciaDigito)},
            {59, 6, kNum, Digitos(c.CodigoCedente), "CodigoCedente"},
            {65, 7, kZeros},
            {72, 1, kNum, 0},
            {73, 30, kAlfa, c.Nome},
            {103, 30, kAlfa, "CAIXA ECONOMICA FEDERAL"},
            {133, 10, kBrancos},
            {143, 1, kNum, 1},
            {144, 8, kData8, agora.data},
            {152, 2, kNum, agora.hora},
            {154, 2, kNum, agora.minuto},
            {156, 2, kNum, agora.segundo},
            {158, 6, kNum, a.NumeroRemessa(), "NumeroRemessa"},
            {164, 3, kNum, a.Banco().LayoutVersaoArquivo, "LayoutVersaoArquivo"},
            {167, 5, kZeros},
            {172, 20, kBrancos},
            {192, 20, kAlfa, a.Boleto().Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO"},
            {212, 29, kBrancos},
        });
    }

    // The beneficiary's agency, code and name sit one column to the right of the file header.
    // Column 184 repeats the remittance number.
    void CabecalhoLote(RegistroCnab& r, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        r.Escrever({
            {9, 1, kAlfa, "R"},
            {10, 2, kNum, 1},
            {12, 2, kZeros},
            {14, 3, kNum, a.Banco().LayoutVersaoLote, "LayoutVersaoLote"},
            {17, 1, kBrancos},
            {18, 1, kNum, c.TipoInscricao == pFisica ? 1 : 2},
            {19, 15, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {34, 6, kNum, Digitos(c.CodigoCedente), "CodigoCedente"},
            {40, 14, kZeros},
            {54, 5, kNum, Digitos(c.Agencia()), "Agencia"},
            {59, 1, kAlfa, UmDigito(c.AgenciaDigito)},
            {60, 6, kNum, Digitos(c.CodigoCedente), "CodigoCedente"},
            {66, 7, kZeros},
            {73, 1, kNum, 0},
            {74, 30, kAlfa, c.Nome},
            {104, 80, kBrancos},
            {184, 8, kNum, a.NumeroRemessa(), "NumeroRemessa"},
            {192, 8, kData8, a.Agora().data},
            {200, 8, kZeros},
            {208, 33, kBrancos},
        });
    }

    // Segments P, Q and R, and S when the title has messages.
    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        const TLbSacadoAvalista& av = s.SacadoAvalista;
        // Assumes the remittance's bank object is a TLbCaixaEconomica; the cast is not checked.
        auto& banco = static_cast<TLbCaixaEconomica&>(a.Banco());
        const Currency zero;
        const Date venc = t.Vencimento();
        // The same instruction code goes into every segment of this title. The CNAB 400 writer
        // passes true where this passes false.
        const int instrucao = banco.CodigoInstrucao(t.OcorrenciaOriginal.Tipo, false);

        // The first two characters of the composed number are the modality, written at column 41.
        // The rest is the number written at 43. A title with a blank NossoNumero writes 15 zeros
        // instead.
        const std::string composto = banco.NumeroComposto(t);
        const std::string numero = Aparar(t.NossoNumero()).empty()
                                       ? std::string(15, '0')
                                       : std::string(std::string_view(composto).substr(2));
        // The code is trimmed, then completed with '0' to six characters by CompletarDireita.
        const std::string codigoCedente =
            CompletarDireita(std::string(Aparar(c.CodigoCedente)), 6, '0');
        const bool temMora = t.ValorMoraJuros > zero;
        // The title's own CodigoMora wins, first character only. Otherwise it is "1" when there is
        // interest and "3" when there is none.
        const std::string codigoMora =
            t.CodigoMora().empty() ? (temMora ? "1" : "3") : t.CodigoMora().substr(0, 1);
        const bool temDesconto = t.ValorDesconto > zero;
        // A protest needs both a defined date and a positive day count. Column 221 then gets 1 and
        // 222 the days; otherwise 3 and 0.
        const bool temProtesto = t.DataProtesto().Definida() && t.DiasDeProtesto() > 0;
        // The write-off term is counted in days after the due date. A due date on the 1st with
        // DataBaixa on the 31st writes 30 at column 225.
        const bool temBaixa = t.DataBaixa.Definida() && t.DataBaixa > venc;
        // Column 224 gets 2 when a protest date falls after the due date and there is no
        // write-off, and 1 otherwise.
        const bool protestoSemBaixa =
            t.DataProtesto().Definida() && t.DataProtesto() > venc && !temBaixa;

        a.Segmento('P', instrucao,
                   {
                       {18, 5, kNum, Digitos(c.Agencia()), "Agencia"},
                       {23, 1, kAlfa, UmDigito(c.AgenciaDigito)},
                       {24, 6, kAlfa, codigoCedente},
                       {30, 11, kZeros},
                       {41, 2, kAlfa, std::string_view(composto).substr(0, 2)},
                       {43, 15, kNum, numero, "NossoNumero"},
                       {58, 2, kNum, 11},
                       {60, 1, kNum, 2},
                       {61, 2, kNum, CodigoEmissao(c.ResponEmissao)},
                       {63, 11, kAlfa, t.NumeroDocumento},
                       {74, 4, kBrancos},
                       {78, 8, kData8, venc},
                       {86, 15, kValor, t.ValorDocumento, "ValorDocumento"},
                       {101, 5, kZeros},
                       {106, 1, kNum, 0},
                       {107, 2, kNum, CodigoEspecie240(t.EspecieDoc)},
                       {109, 1, kAlfa, t.Aceite == atSim ? "A" : "N"},
                       {110, 8, kData8, t.DataDocumento},
                       {118, 1, kAlfa, codigoMora},
                       {119, 8, kData8, temMora ? t.DataMoraJuros : Date()},
                       {127, 15, kValor, temMora ? t.ValorMoraJuros : zero, "ValorMoraJuros"},
                       {142, 1, kNum, temDesconto ? 1 : 0},
                       {143, 8, kData8,
                        temDesconto && t.DataDesconto.Positiva() ? t.DataDesconto : Date()},
                       {151, 15, kValor, temDesconto ? t.ValorDesconto : zero, "ValorDesconto"},
                       {166, 15, kValor, t.ValorIOF, "ValorIOF"},
                       {181, 15, kValor, t.ValorAbatimento, "ValorAbatimento"},
                       {196, 25, kAlfa, t.SeuNumero.empty() ? t.NumeroDocumento : t.SeuNumero},
                       {221, 1, kNum, temProtesto ? 1 : 3},
                       {222, 2, kNum, temProtesto ? t.DiasDeProtesto() : 0, "DiasDeProtesto"},
                       {224, 1, kNum, protestoSemBaixa ? 2 : 1},
                       {225, 3, kNum, temBaixa ? t.DataBaixa - venc : 0, "prazo de baixa"},
                       {228, 2, kNum, 9},
                       {230, 10, kZeros},
                       {240, 1, kBrancos},
                   });

        // Column 154 is 0 when there is no guarantor name, otherwise 2 for a company and 1 for a
        // person.
        a.Segmento(
            'Q', instrucao,
            {
                {18, 1, kNum, s.Pessoa == pJuridica ? 2 : 1},
                {19, 15, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
                {34, 40, kAlfa, s.NomeSacado},
                {74, 40, kAlfa, Juntar(" ", {s.Logradouro, s.Numero, s.Complemento})},
                {114, 15, kAlfa, s.Bairro},
                {129, 8, kNum, Digitos(s.CEP), "CEP do sacado"},
                {137, 15, kAlfa, s.Cidade},
                {152, 2, kAlfa, s.UF},
                {154, 1, kNum, av.NomeAvalista.empty() ? 0 : (av.Pessoa == pJuridica ? 2 : 1)},
                {155, 15, kNum, Digitos(av.CNPJCPF), "CNPJCPF do sacador avalista"},
                {170, 40, kAlfa, av.NomeAvalista},
                {210, 3, kAlfa, banco.LayoutVersaoArquivo == 50 ? "   " : "000"},
                {213, 28, kBrancos},
            });

        // Column 66 is 0 without a fine, 1 for a fixed amount (MultaValorFixo) and 2 for a
        // percentage.
        const bool temMulta = t.PercentualMulta > 0;
        // Without a positive DataMulta, the fine starts the day after the due date.
        const Date dataMulta = t.DataMulta.Positiva() ? t.DataMulta : venc + 1;
        a.Segmento(
            'R', instrucao,
            {
                {18, 1, kNum, 0},
                {19, 8, kZeros},
                {27, 15, kZeros},
                {42, 1, kNum, 0},
                {43, 8, kZeros},
                {51, 15, kZeros},
                {66, 1, kNum, !temMulta ? 0 : (t.MultaValorFixo ? 1 : 2)},
                {67, 8, kData8, temMulta ? dataMulta : Date()},
                {75, 15, kNum, temMulta ? Centesimos(t.PercentualMulta) : 0, "PercentualMulta"},
                {90, 90, kBrancos},
                {180, 50, kAlfa, s.Email},
                {230, 11, kBrancos},
            });

        const std::vector<std::string>& msg = t.Mensagem;
        // A title without messages gets no S segment.
        if (msg.empty()) return;
        // One or two lines form a type 2 S segment. The lines are joined with " / " into the
        // 140-column text, so ["A", "B"] becomes "A / B".
        if (msg.size() <= 2) {
            const TextoComposto texto =
                msg.size() == 1 ? Juntar("", {msg[0]}) : Juntar(" / ", {msg[0], msg[1]});
            a.Segmento('S', instrucao,
                       {{18, 1, kNum, 2},
                        {19, 2, kZeros},
                        {21, 140, kAlfa, texto},
                        {161, 2, kZeros},
                        {163, 78, kBrancos}});
        } else {
            a.Segmento('S', instrucao,
                       {{18, 1, kNum, 3},
                        {19, 40, kAlfa, Linha(msg, 2)},
                        {59, 40, kAlfa, Linha(msg, 3)},
                        {99, 40, kAlfa, Linha(msg, 4)},
                        {139, 40, kAlfa, Linha(msg, 5)},
                        {179, 40, kAlfa, Linha(msg, 6)},
                        {219, 22, kBrancos}});
        }
    }

    // Titles and the sum of their values.
    void TrailerLote(RegistroCnab& r, TArquivoRemessa& a) const override {
        // Only the title count and the sum of their values are filled; the other total fields of
        // the trailer are zeros.
        r.Escrever({
            {24, 6, kNum, a.Titulos()},
            {30, 17, kValor, a.ValorTitulos(), "total do lote"},
            {47, 6, kZeros},
            {53, 17, kZeros},
            {70, 6, kZeros},
            {76, 17, kZeros},
            {93, 148, kBrancos},
        });
    }
    void TrailerArquivo(RegistroCnab& r, TArquivoRemessa&) const override {
        // This hook writes only columns 30 to 240, as blanks.
        r.Escrever({30, 211, kBrancos});
    }

    // The return header has no agency digit, so it is set to "0". The code to check is the account
    // plus its digit: "12345" and "6" give "123456".
    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        TCedenteRetorno& c = r.Cedente;
        c.Nome = cab.Texto(kRetNome);
        c.Agencia = c.AgenciaConferida = cab.Texto(kRetAgencia);
        c.AgenciaDigito = "0";
        c.Conta = cab.Texto(kRetConta);
        // The digit is kept raw, not trimmed.
        c.ContaDigito = std::string(cab.Bruto(kRetContaDigito));
        c.CodigoCedente = c.ContaConferida = *c.Conta + *c.ContaDigito;
        c.CNPJCPF = c.DocumentoConferido = cab.Texto(kRetDocumento);
        c.ValidaCodCedente = true;
    }

    // With false, the inscription type is copied only when LeCedenteRetorno is set, together with
    // the rest of the beneficiary.
    void CopiarCedente(TArquivoRetorno& r) const override { CopiarCedenteDoArquivo(r, false); }

    // The batch header has the file's dates, the document and the inscription type.
    CedenteNoDetalhe OndeCedenteNoDetalhe() const override {
        // The batch header is the file's second line, and LerCedenteDoDetalhe reads the
        // beneficiary from it.
        return CedenteNoDetalhe::SegundaLinha;
    }
    void LerCedenteDoDetalhe(const LeitorRegistro& lote, TArquivoRetorno& r) const override {
        // Only a batch-header record (a "1" at column 8) is read; any other line is left alone.
        if (lote.Bruto({8, 1, kAlfa}) != "1") return;
        TLbBoleto& b = r.Boleto();
        if (const Date d = lote.Data(kLoteDataArquivo); d.Definida()) b.DataArquivo = d;
        if (const Date d = lote.Data(kLoteDataCredito); d.Definida()) b.DataCreditoLanc = d;
        TCedenteRetorno& c = r.Cedente;
        // The field is chosen by the configured beneficiary's inscription type, not the file's.
        // The file's type is read only afterwards, at 330.
        const bool juridica = b.Cedente.TipoInscricao == pJuridica;
        // Keeps the last 14 characters for a CNPJ or the last 11 for a CPF, then trims them.
        c.CNPJCPF = c.DocumentoConferido = std::string(Aparar(
            CaracteresADireita(lote.Bruto(juridica ? kLoteCnpj : kLoteCpf), juridica ? 14 : 11)));
        // "1" in column 18 means a person; any other value is read as a company.
        c.TipoInscricao = lote.Bruto(kLoteTipoInscricao) == "1" ? pFisica : pJuridica;
    }

    // The last line is the file trailer.
    int LinhasFinaisIgnoradas() const override { return 1; }

    std::span<const CampoTitulo> CamposT(const TArquivoRetorno&) const override { return kCamposT; }
    std::span<const CampoTitulo> CamposU(const TArquivoRetorno&) const override { return kCamposU; }

    void LerT(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        t.Sacado.NomeSacado = l.Texto(kTNomeSacado);
        // A missing or unreadable occurrence reads as 0 and falls into neither branch.
        const std::int64_t ocorrencia = l.InteiroDef(kTOcorrencia, 0);
        // Occurrences 6, 9 and 17 take column 214 as the liquidation code and look up its
        // description in the bank's table.
        if (ocorrencia == 6 || ocorrencia == 9 || ocorrencia == 17) {
            t.CodigoLiquidacao = std::string(l.Bruto(kTCodigo));
            t.CodigoLiquidacaoDescricao =
                static_cast<const TLbCaixaEconomica&>(r.Banco()).CodigoLiquidacao_Descricao(
                    static_cast<int>(l.InteiroDef(kTCodigo, 0)));
            const std::int64_t forma = l.InteiroDef(kTFormaPagto, 0);
            t.Liquidacao.FormaPagto = forma == 1 ? "Dinheiro" : forma == 2 ? "Cheque" : "";
        } else if (ocorrencia == 2 || ocorrencia == 3 || ocorrencia == 26 || ocorrencia == 30) {
            const std::int64_t motivo = l.InteiroDef(kTCodigo, 0);
            if (motivo != 0) r.AdicionarMotivo(t, std::to_string(motivo), motivo);
        }
        const std::int64_t banco = l.InteiroDef(kTBancoRecebedor, -1);
        // A 0 becomes 104; the default -1 from InteiroDef is kept as it is.
        t.Liquidacao.Banco = banco == 0 ? 104 : static_cast<int>(banco);
        t.Liquidacao.Agencia = std::string(l.Bruto(kTAgenciaRecebedora));
        // The origin is cleared, since this layout carries none.
        t.Liquidacao.Origem.clear();
    }

    void LerU(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno&) const override {
        if (const Date d = l.Data(kUDataOcorrencia); d.Definida()) t.DataOcorrencia = d;
        if (const Date d = l.Data(kUDataCredito); d.Definida()) t.DataCredito = d;
    }

    // W: one motive, described under the W line's own occurrence.
    void LerSegmento(char segmento, const LeitorRegistro& l, TLbTitulo& t,
                     TArquivoRetorno& r) const override {
        // Segments other than W are ignored; T and U have their own hooks.
        if (segmento != 'W') return;
        // The raw two characters are stored as the motive code; the number only selects the
        // description.
        const std::int64_t motivo = l.Inteiro(kWMotivo);
        // The occurrence is read from columns 16-17 of the W line itself, not from its T line, and
        // chooses the motive table.
        const TLbTipoOcorrencia tipo =
            r.Banco().CodOcorrenciaToTipo(static_cast<int>(l.InteiroDef(kTOcorrencia, 0)));
        t.MotivoRejeicaoComando.emplace_back(l.Bruto(kWMotivo));
        t.DescricaoMotivoRejeicaoComando.push_back(
            r.Banco().CodMotivoRejeicaoToDescricao(tipo, static_cast<int>(motivo)));
    }
};

// The single instance that Layout240 returns; it lives for the whole program.
const Cnab240 kCnab240;

}  // namespace

const TLayoutCnab240& Layout240() {
    return kCnab240;
}

}  // namespace lumo::caixa

namespace lumo {

// A return file is built from the boleto's own beneficiary and titles through the reader's field
// tables. Reading it back therefore yields the same data.
void TLbCaixaEconomica::GerarRetornoSimulado240(TListaRegistros& retorno) {
    using namespace caixa;
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    // The document is padded to 15 digits: CPF 12345678901 gives "000012345678901". The header
    // gets the last 14 characters, "00012345678901", and the batch gets all 15. The reader's CPF
    // field at column 23 then finds "12345678901".
    const std::string documento = CompletarEsquerda(ApenasDigitos(c.CNPJCPF()), 15, '0');
    const std::string agencia = CompletarEsquerda(ApenasDigitos(c.Agencia()), 5, '0');
    RetornoSimulado240(
        *this, retorno,
        {{kRetDocumento, std::string_view(documento).substr(1)},
         {kRetAgencia, agencia},
         {kRetConta, c.Conta()},
         {kRetContaDigito, c.ContaDigito},
         {kRetNome, c.Nome}},
        {{kLoteTipoInscricao, c.TipoInscricao == pFisica ? "1" : "2"},
         {kLoteCnpj, documento},
         {kLoteDataArquivo, b.DataArquivo},
         {kLoteDataCredito, b.DataCreditoLanc}},
        kTOcorrencia, kCamposT, kCamposU,
        [](const TLbTitulo& t, std::vector<Campo>& segT) {
            // Each T line gets bank 104 and the title's motive, or blanks, at column 214.
            segT.insert(segT.end(), {{kTBancoRecebedor, 104}, MotivoOuBrancos(kTCodigo, t, 0)});
        },
        [](const TLbTitulo& t, std::vector<Campo>& segU) {
            // The U line carries the occurrence and credit dates that LerU reads back.
            segU.insert(segU.end(),
                        {{kUDataOcorrencia, t.DataOcorrencia}, {kUDataCredito, t.DataCredito}});
        });
}

}  // namespace lumo
