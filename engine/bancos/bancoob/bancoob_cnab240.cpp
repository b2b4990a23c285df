// Bank 756, CNAB 240: the headers and the P/Q/R/S segments of a title; T/U/W segments on return.

#include <string>
#include <string_view>

#include "engine/bancos/bancoob/bancoob.h"
#include "engine/bancos/bancoob/bancoob_comum.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/febraban240.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::bancoob {

namespace {

using namespace febraban240;

// Kind-of-document code, EspecieDoc compared exactly ("dm" is no kind); "99" for any other.
int CodigoEspecie240(std::string_view especie) {
    // Each entry pairs an abbreviation with its two-digit code; the lookup compares the whole
    // abbreviation, so "DM" matches only "DM" and never "DMI".
    struct Especie {
        std::string_view sigla;
        int codigo;
    };
    static constexpr Especie kEspecies[] = {
        {"CH", 1},  {"DM", 2},  {"DMI", 3},  {"DS", 4},   {"DSI", 5}, {"DR", 6},   {"LC", 7},
        {"NCC", 8}, {"NCE", 9}, {"NCI", 10}, {"NCR", 11}, {"NP", 12}, {"NPR", 13}, {"TM", 14},
        {"TS", 15}, {"NS", 16}, {"RC", 17},  {"FAT", 18}, {"ND", 19}, {"AP", 20},  {"ME", 21},
        {"PC", 22}, {"NF", 23}, {"DD", 24},  {"BDP", 32}};
    // Linear scan in table order; the first exact match wins. EspecieDoc is not trimmed or
    // upper-cased first, so " DM" or "dm" falls through to 99.
    for (const Especie& e : kEspecies)
        if (e.sigla == especie) return e.codigo;
    return 99;
}

// Maps who issues the slip to the one-digit code written at position 61 of segment P; every value
// not listed, including the client-issues case, gives 2.
int CodigoEmissao(TLbResponEmissao r) {
    switch (r) {
        case tbBancoEmite:
            return 1;
        case tbBancoReemite:
            return 3;
        case tbBancoNaoReemite:
            return 4;
        default:
            return 2;
    }
}

// Person type for the payer and the guarantor in segment Q: pFisica 1, pJuridica 2, anything else
// 9.
int TipoPessoa(TLbPessoa p) {
    return p == pFisica ? 1 : p == pJuridica ? 2 : 9;
}

// Every line of Mensagem in one text, without line breaks.
std::string MensagemSemQuebras(const TLbTitulo& t) {
    // Line breaks are dropped and nothing is put in their place, so the lines "AB\r\n" and "CD"
    // become "ABCD". Segment S then cuts this text into 40-character pieces.
    std::string texto;
    for (const std::string& linha : t.Mensagem)
        for (const char ch : linha)
            if (ch != '\r' && ch != '\n') texto += ch;
    return texto;
}

// The line of Mensagem at `i`, or nothing.
std::string_view LinhaMensagem(const TLbTitulo& t, std::size_t i) {
    return i < t.Mensagem.size() ? std::string_view(t.Mensagem[i]) : std::string_view();
}

// Return fields.
constexpr CampoCnab kCabAgencia{53, 5, kAlfa};
// The return header is read at 53 with five characters. The remittance writes a 0 at 53 and the
// branch at 54-57, so branch "3069" comes back as "03069"; ConferirCedente compares it as a
// number.
constexpr CampoCnab kCabConta{59, 12, kAlfa};
constexpr CampoCnab kCabContaDigito{71, 1, kAlfa};
// Eight-digit credit date in the batch header. LerCedenteDoDetalhe reads it and the simulated
// return writes it.
constexpr CampoCnab kLoteDataCredito{200, 8, kData8};
// Five two-character motive fields at 214-223. The first one is also the settlement code in
// kCamposT, which is why the simulated return fills only the last four.
constexpr CampoCnab kTMotivos[] = {
    {214, 2, kAlfa}, {216, 2, kAlfa}, {218, 2, kAlfa}, {220, 2, kAlfa}, {222, 2, kAlfa}};

constexpr auto kOuZero = CampoTitulo::kValorOuZero;
// Segment T fields the shared reader copies into the title. The number is read from the seven
// characters at 40 and the settlement code from 214.
constexpr CampoTitulo kCamposT[] = {
    {kTSeuNumero, &TLbTitulo::SeuNumero},
    {kTNumeroDocumento, &TLbTitulo::NumeroDocumento, CampoTitulo::kBruto},
    {kTVencimento, &TLbTitulo::SetVencimento},
    {kTValorDocumento, &TLbTitulo::ValorDocumento, kOuZero},
    {kTDespesaCobranca, &TLbTitulo::ValorDespesaCobranca, kOuZero},
    {{40, 7, kAlfa}, &TLbTitulo::SetNossoNumero, CampoTitulo::kBruto},
    {kTCarteira, &TLbTitulo::SetCarteira, CampoTitulo::kBruto},
    {{214, 2, kAlfa}, &TLbTitulo::CodigoLiquidacao, CampoTitulo::kBruto},
};

// The amount paid and the amount received sit one field apart from the standard positions.
constexpr CampoTitulo kCamposU[] = {
    {{78, 15, kValor}, &TLbTitulo::ValorPago, kOuZero},
    {kUMoraJuros, &TLbTitulo::ValorMoraJuros, kOuZero},
    {kUDesconto, &TLbTitulo::ValorDesconto, kOuZero},
    {kUAbatimento, &TLbTitulo::ValorAbatimento, kOuZero},
    {kUIOF, &TLbTitulo::ValorIOF, kOuZero},
    {{93, 15, kValor}, &TLbTitulo::ValorRecebido, kOuZero},
    {kUOutrasDespesas, &TLbTitulo::ValorOutrasDespesas, kOuZero},
    {kUOutrosCreditos, &TLbTitulo::ValorOutrosCreditos, kOuZero},
};

// Returned through Layout240 and used both to write the remittance and to read the return.
class Cnab240 final : public TLayoutCnab240 {
public:
    void CabecalhoArquivo(RegistroCnab& r, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const DataHora& agora = a.Agora();
        // Batch and file numbering are written at 158 and 184 from the same NumeroRemessa, and the
        // file header stamps date, hour, minute and second from a single Agora value.
        r.Escrever({
            {9, 9, kBrancos},
            {18, 1, kNum, c.TipoInscricao == pFisica ? 1 : 2},
            {19, 14, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {33, 20, kBrancos},
            {53, 1, kNum, 0},
            {54, 4, kNum, Digitos(c.Agencia()), "Agencia"},
            {58, 1, kAlfa, DigitoOuZero(c.AgenciaDigito)},
            {59, 12, kNum, Digitos(c.Conta()), "Conta"},
            {71, 1, kAlfa, DigitoOuZero(c.ContaDigito)},
            {72, 1, kNum, 0},
            {73, 30, kAlfa, c.Nome},
            {103, 30, kAlfa, "SICOOB"},
            {133, 10, kBrancos},
            {143, 1, kNum, 1},
            {144, 8, kData8, agora.data},
            {152, 2, kNum, agora.hora},
            {154, 2, kNum, agora.minuto},
            {156, 2, kNum, agora.segundo},
            {158, 6, kNum, a.NumeroRemessa(), "NumeroRemessa"},
            {164, 3, kNum, a.Banco().LayoutVersaoArquivo, "LayoutVersaoArquivo"},
            {167, 5, kZeros},
            {172, 69, kBrancos},
        });
    }

    void CabecalhoLote(RegistroCnab& r, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        r.Escrever({
            {9, 1, kAlfa, "R"},
            {10, 2, kNum, 1},
            {12, 2, kBrancos},
            {14, 3, kNum, a.Banco().LayoutVersaoLote, "LayoutVersaoLote"},
            {17, 1, kBrancos},
            {18, 1, kNum, c.TipoInscricao == pFisica ? 1 : 2},
            {19, 15, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {34, 20, kBrancos},
            {54, 1, kNum, 0},
            {55, 4, kNum, Digitos(c.Agencia()), "Agencia"},
            {59, 1, kAlfa, DigitoOuZero(c.AgenciaDigito)},
            {60, 12, kNum, Digitos(c.Conta()), "Conta"},
            {72, 1, kAlfa, DigitoOuZero(c.ContaDigito)},
            {73, 1, kBrancos},
            {74, 30, kAlfa, c.Nome},
            {104, 80, kBrancos},
            {184, 8, kNum, a.NumeroRemessa(), "NumeroRemessa"},
            {192, 8, kData8, a.Agora().data},
            {200, 8, kZeros},
            {208, 33, kBrancos},
        });
    }

    // Each title produces four segments in the fixed order P, Q, R, S. All four use the same
    // instruction code, taken from the title's original occurrence.
    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        const TLbSacadoAvalista& av = s.SacadoAvalista;
        TLbBancoClass& banco = a.Banco();
        const int instrucao = banco.CodigoInstrucao(t.OcorrenciaOriginal.Tipo, false);
        // A default-built Currency serves as the threshold in every "greater than zero" test
        // below.
        const Currency zero;

        // An all-zero number goes as it is; any other with its check digit.
        const std::string numero = SoZeros(t.NossoNumero())
                                       ? t.NossoNumero()
                                       : t.NossoNumero() + banco.CalcularDigitoVerificador(t);

        // Interest by its code; any code but 1 and 2 writes none and is set to "0".
        const std::string& codigoMora = t.CodigoMora();
        // Only the exact texts "1" and "2" count. " 1" or "01" fall into the else case and the
        // code is overwritten.
        const bool moraValor = codigoMora == "1";
        const bool moraTaxa = codigoMora == "2";
        // The reset stays on the title after the remittance. With code "3", position 118 is
        // written as "0" and no date or amount is sent.
        if (!moraValor && !moraTaxa) t.SetCodigoMora("0");
        // The interest date needs a positive ValorMoraJuros even when the code is "2" (rate). So a
        // rate with a zero amount is sent with no date.
        const bool dataMora =
            (moraValor || moraTaxa) && t.ValorMoraJuros > zero && t.DataMoraJuros.Definida();
        // With code 1 the field carries the amount and with code 2 the rate, both through the same
        // 15-digit value field at 127. Otherwise it stays at the default.
        Currency mora;
        if (moraValor && t.ValorMoraJuros > zero) mora = t.ValorMoraJuros;
        if (moraTaxa && t.TaxaMoraJuros > zero) mora = t.TaxaMoraJuros;

        // A discount date goes out only with a positive value and a defined date. ValorDesconto
        // itself is written at 151 either way.
        const bool desconto = t.ValorDesconto > zero && t.DataDesconto.Definida();
        const bool desconto2 = t.ValorDesconto2 > zero && t.DataDesconto2.Definida();
        // When there is a fine, segment R writes DataMoraJuros as its date, because the title has
        // no separate fine date.
        const bool multa = t.PercentualMulta > 0;
        const std::string codigoDesconto = banco.TipoDescontoToString(t.TipoDesconto);
        const std::string codigoDesconto2 = banco.TipoDescontoToString(t.TipoDesconto2);
        const std::string mensagem = MensagemSemQuebras(t);
        // Piece i holds characters 40*i to 40*i+39 of the joined message. For a 95-character text,
        // pieces 0 and 1 are full, piece 2 has 15 characters, and pieces 3 and 4 are empty.
        // Anything past 200 characters is never sent.
        const auto pedaco = [&mensagem](std::size_t i) {
            return i * 40 < mensagem.size() ? std::string_view(mensagem).substr(i * 40, 40)
                                            : std::string_view();
        };
        // A blank modality becomes "02". Any other value is kept as given and trimmed when written
        // at 50.
        const std::string_view modalidade =
            Aparar(c.Modalidade).empty() ? std::string_view("02") : std::string_view(c.Modalidade);
        // Only the first character of Carteira is written at 58. An empty Carteira gives an empty
        // view, not an error.
        const std::string_view carteira = std::string_view(t.Carteira()).substr(0, 1);

        // A Parcela of 0 is written as 1. The protest field holds 1 when a protest date is defined
        // and 3 otherwise, followed by the protest days.
        a.Segmento('P', instrucao,
                   {
                       {18, 1, kNum, 0},
                       {19, 4, kNum, Digitos(c.Agencia()), "Agencia"},
                       {23, 1, kAlfa, DigitoOuZero(c.AgenciaDigito)},
                       {24, 12, kNum, Digitos(c.Conta()), "Conta"},
                       {36, 1, kAlfa, DigitoOuZero(c.ContaDigito)},
                       {37, 1, kBrancos},
                       {38, 10, kNum, numero, "NossoNumero"},
                       {48, 2, kNum, t.Parcela() == 0 ? 1 : t.Parcela(), "Parcela"},
                       {50, 2, kNum, Aparar(modalidade), "Modalidade"},
                       {52, 1, kNum, 4},
                       {53, 5, kBrancos},
                       {58, 1, kAlfa, carteira},
                       {59, 1, kNum, 0},
                       {60, 1, kBrancos},
                       {61, 1, kNum, CodigoEmissao(c.ResponEmissao)},
                       {62, 1, kNum, t.CarteiraEnvio == tceBanco ? 1 : 2},
                       {63, 15, kAlfa, t.NumeroDocumento},
                       {78, 8, kData8, t.Vencimento()},
                       {86, 15, kValor, t.ValorDocumento, "ValorDocumento"},
                       {101, 5, kZeros},
                       {106, 1, kBrancos},
                       {107, 2, kNum, CodigoEspecie240(t.EspecieDoc)},
                       {109, 1, kAlfa, t.Aceite == atSim ? "A" : "N"},
                       {110, 8, kData8, t.DataDocumento},
                       {118, 1, kAlfa, DigitoOuZero(t.CodigoMora())},
                       {119, 8, kData8, dataMora ? t.DataMoraJuros : Date()},
                       {127, 15, kValor, mora, "ValorMoraJuros"},
                       {142, 1, kAlfa, codigoDesconto},
                       {143, 8, kData8, desconto ? t.DataDesconto : Date()},
                       {151, 15, kValor, t.ValorDesconto, "ValorDesconto"},
                       {166, 15, kValor, t.ValorIOF, "ValorIOF"},
                       {181, 15, kValor, t.ValorAbatimento, "ValorAbatimento"},
                       {196, 25, kAlfa, t.SeuNumero},
                       {221, 1, kNum, t.DataProtesto().Definida() ? 1 : 3},
                       {222, 2, kNum, t.DiasDeProtesto(), "DiasDeProtesto"},
                       {224, 1, kNum, 0},
                       {225, 3, kBrancos},
                       {228, 2, kNum, 9},
                       {230, 10, kZeros},
                       {240, 1, kBrancos},
                   });

        // When the guarantor has no document, the guarantor type is 0 instead of TipoPessoa, and
        // the document is written as the digits of an empty text.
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
                       {154, 1, kNum, av.CNPJCPF.empty() ? 0 : TipoPessoa(av.Pessoa)},
                       {155, 15, kNum, Digitos(av.CNPJCPF), "CNPJCPF do avalista"},
                       {170, 30, kAlfa, av.NomeAvalista},
                       {200, 10, kBrancos},
                       {210, 3, kZeros},
                       {213, 28, kBrancos},
                   });

        // Carries the second discount, the fine as a percentage passed through Centesimos, and the
        // first two Mensagem lines at 100 and 140. Those same lines also reach segment S through
        // the joined text.
        a.Segmento('R', instrucao,
                   {
                       {18, 1, kAlfa, codigoDesconto2},
                       {19, 8, kData8, desconto2 ? t.DataDesconto2 : Date()},
                       {27, 15, kValor, t.ValorDesconto2 > zero ? t.ValorDesconto2 : zero,
                        "ValorDesconto2"},
                       {42, 1, kNum, 0},
                       {43, 8, kZeros},
                       {51, 15, kZeros},
                       {66, 1, kNum, multa ? 2 : 0},
                       {67, 8, kData8, multa ? t.DataMoraJuros : Date()},
                       {75, 15, kNum, multa ? Centesimos(t.PercentualMulta) : 0, "PercentualMulta"},
                       {90, 10, kBrancos},
                       {100, 40, kAlfa, LinhaMensagem(t, 0)},
                       {140, 40, kAlfa, LinhaMensagem(t, 1)},
                       {180, 20, kBrancos},
                       {200, 8, kZeros},
                       {208, 3, kZeros},
                       {211, 5, kZeros},
                       {216, 1, kBrancos},
                       {217, 12, kZeros},
                       {229, 2, kBrancos},
                       {231, 1, kNum, 0},
                       {232, 9, kBrancos},
                   });

        // Five 40-character pieces of the joined message, filled in order from pedaco(0) to
        // pedaco(4).
        a.Segmento('S', instrucao,
                   {
                       {18, 1, kNum, 3},
                       {19, 40, kAlfa, pedaco(0)},
                       {59, 40, kAlfa, pedaco(1)},
                       {99, 40, kAlfa, pedaco(2)},
                       {139, 40, kAlfa, pedaco(3)},
                       {179, 40, kAlfa, pedaco(4)},
                       {219, 22, kBrancos},
                   });
    }

    void TrailerLote(RegistroCnab& r, TArquivoRemessa& a) const override {
        // The batch trailer counts titles through a.Titulos().
        r.Escrever({{24, 6, kNum, a.Titulos()}, {30, 86, kZeros}, {116, 125, kBrancos}});
    }

    // Fills the fields ConferirCedente dereferences, so this has to run before the check.
    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        TCedenteRetorno& c = r.Cedente;
        c.Nome = cab.Texto(kCabNome);
        c.Agencia = cab.Texto(kCabAgencia);
        c.Conta = cab.Texto(kCabConta);
        c.ContaDigito = cab.Texto(kCabContaDigito);
    }

    // The batch header carries the inscription type, the document and the credit date.
    CedenteNoDetalhe OndeCedenteNoDetalhe() const override {
        // SegundaLinha makes the frame hand the batch header to LerCedenteDoDetalhe.
        return CedenteNoDetalhe::SegundaLinha;
    }
    // The inscription type starts from the configuration. Only with LeCedenteRetorno is it read
    // from the file, where 1 means pFisica and any other value, including a missing one, means
    // pJuridica.
    void LerCedenteDoDetalhe(const LeitorRegistro& lote, TArquivoRetorno& r) const override {
        TLbBoleto& b = r.Boleto();
        TCedenteRetorno& c = r.Cedente;
        TLbPessoaCedente tipo = b.Cedente.TipoInscricao;
        if (b.LeCedenteRetorno) {
            tipo = lote.InteiroDef(kCabTipoInscricao, 0) == 1 ? pFisica : pJuridica;
            c.TipoInscricao = tipo;
        }
        // Only the first six of the eight date digits are tested. An all-zero date leaves
        // DataCreditoLanc unchanged.
        if (lote.InteiroDef({200, 6, kNum}, 0) != 0)
            b.DataCreditoLanc = lote.Data(kLoteDataCredito);
        // Both windows end at position 33. For a company, 15 characters at 19 keep the right 14.
        // For a person, 11 characters at 23 are kept whole, which suits the 15-digit zero-padded
        // document written by the simulated return.
        const std::string documento =
            tipo == pJuridica ? lote.Texto({19, 15, kAlfa}) : lote.Texto({23, 11, kAlfa});
        c.CNPJCPF = CaracteresADireita(documento, tipo == pJuridica ? 14 : 11);
    }

    // The reader checks document, branch and account itself, each with its own message.
    void ConferirCedente(TArquivoRetorno& r) const override {
        const TLbBoleto& b = r.Boleto();
        // When the beneficiary is read from the file there is nothing to compare against, so the
        // check is skipped.
        if (b.LeCedenteRetorno) return;
        const TLbCedente& cfg = b.Cedente;
        const TCedenteRetorno& c = r.Cedente;
        // A missing document counts as empty text and is compared with the digits of the
        // configured document, so any difference throws.
        if (c.CNPJCPF.value_or("") != ApenasDigitos(cfg.CNPJCPF()))
            throw EErroLb("CNPJ\\CPF do arquivo inválido");
        const std::string agencia = ApenasDigitos(cfg.Agencia());
        // Non-numeric or empty text gives -1, and the configured side defaults to -2. Two
        // unreadable values therefore never match, and any negative value throws.
        const std::int64_t agenciaArquivo = EhNumerico(*c.Agencia) && !c.Agencia->empty()
                                                ? TextoParaInteiroDef(*c.Agencia, -1)
                                                : -1;
        if (agenciaArquivo < 0 || agenciaArquivo != TextoParaInteiroDef(agencia, -2))
            throw EErroLb("Agencia do arquivo " + *c.Agencia + " inválida, config " + agencia);
        const std::string conta = ApenasDigitos(cfg.Conta()) + cfg.ContaDigito;
        // The account is compared as text: the file's account plus digit against the configured
        // digits plus ContaDigito.
        if (*c.Conta + *c.ContaDigito != conta)
            throw EErroLb("Conta do arquivo " + *c.Conta + " inválida, config " + conta);
    }

    // With LeCedenteRetorno: name, document, branch (digit "0"), account and digit, and the
    // account with its digit as the beneficiary code.
    void CopiarCedente(TArquivoRetorno& r) const override {
        TLbCedente& cfg = r.Boleto().Cedente;
        if (r.Boleto().LeCedenteRetorno) {
            // Works on a copy, so r.Cedente keeps what the file said. For example, account
            // "000000012345" with digit "6" becomes CodigoCedente "0000000123456".
            TCedenteRetorno c = r.Cedente;
            c.AgenciaDigito = "0";
            c.CodigoCedente = *c.Conta + *c.ContaDigito;
            c.CopiarPara(cfg);
        }
    }

    // One line at the end of the file is not read as a title.
    int LinhasFinaisIgnoradas() const override { return 1; }

    std::span<const CampoTitulo> CamposT(const TArquivoRetorno&) const override { return kCamposT; }
    std::span<const CampoTitulo> CamposU(const TArquivoRetorno&) const override { return kCamposU; }

    void LerT(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        // Each nonzero motive is added with its raw two characters, so the settlement code at 214,
        // when nonzero, is also recorded as a motive.
        for (const CampoCnab& campo : kTMotivos) {
            const std::int64_t n = l.InteiroDef(campo, 0);
            if (n != 0) r.AdicionarMotivo(t, l.Bruto(campo), n);
        }
    }

    // The dates only when the bank filled them.
    void LerU(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno&) const override {
        // As with the credit date, only the first six digits are tested, so an empty or zero date
        // leaves the title's value unchanged.
        if (l.InteiroDef({138, 6, kNum}, 0) != 0) t.DataOcorrencia = l.Data(kUDataOcorrencia);
        if (l.InteiroDef({146, 6, kNum}, 0) != 0) t.DataCredito = l.Data(kUDataCredito);
    }

    // Segment W: one more motive, described for the W line's own occurrence.
    void LerSegmento(char segmento, const LeitorRegistro& l, TLbTitulo& t,
                     TArquivoRetorno& r) const override {
        // Other extra segments are ignored.
        if (segmento != 'W') return;
        TLbBancoClass& banco = r.Banco();
        // The W line's own occurrence code is used, so the motive is described against that
        // occurrence and not the one from segment T.
        const TLbTipoOcorrencia tipo =
            banco.CodOcorrenciaToTipo(static_cast<int>(l.InteiroDef(Ocorrencia(), 0)));
        const CampoCnab campo{29, 2, kNum};
        const auto n = static_cast<int>(l.Inteiro(campo));
        // The raw text and its description are appended together, keeping both lists the same
        // length.
        t.MotivoRejeicaoComando.emplace_back(l.Bruto(campo));
        t.DescricaoMotivoRejeicaoComando.push_back(banco.CodMotivoRejeicaoToDescricao(tipo, n));
    }
};

// A single stateless instance that Layout240 returns.
const Cnab240 kCnab240;

}  // namespace

const TLayoutCnab240& Layout240() {
    return kCnab240;
}

}  // namespace lumo::bancoob

namespace lumo {

void TLbBancoob::GerarRetornoSimulado240(TListaRegistros& retorno) {
    using namespace bancoob;
    using namespace febraban240;
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    // Zero-padded to 15 digits, matching the 15-character window LerCedenteDoDetalhe reads at 19.
    const std::string documento = CompletarEsquerda(ApenasDigitos(c.CNPJCPF()), 15, '0');
    // Writes the header and batch fields that LerCabecalho and LerCedenteDoDetalhe read back, with
    // the 1/2 inscription type they expect, and uses the same T and U tables as the reader.
    RetornoSimulado240(
        *this, retorno,
        {{kCabAgencia, c.Agencia()},
         {kCabConta, c.Conta()},
         {kCabContaDigito, c.ContaDigito},
         {kCabNome, c.Nome}},
        {{kCabTipoInscricao, c.TipoInscricao == pFisica ? 1 : 2},
         {19, 15, kAlfa, documento},
         {kLoteDataCredito, b.DataCreditoLanc}},
        kCnab240.Ocorrencia(), kCamposT, kCamposU,
        [](const TLbTitulo& t, std::vector<Campo>& segT) {
            // 214-215 is also the settlement code: the motives start after it.
            for (std::size_t k = 1; k < std::size(kTMotivos); ++k)
                segT.push_back(MotivoOuBrancos(kTMotivos[k], t, k - 1));
        },
        [](const TLbTitulo& t, std::vector<Campo>& segU) {
            // Adds the two dates LerU reads. A zero date is skipped on reading.
            segU.insert(segU.end(),
                        {{kUDataOcorrencia, t.DataOcorrencia}, {kUDataCredito, t.DataCredito}});
        });
}

}  // namespace lumo
