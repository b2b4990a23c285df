// Bank 033, CNAB 240: the headers and the P/Q/R/S segments of a title; T/U segments on return.

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bancos/santander/banco_santander.h"
#include "engine/bancos/santander/santander_comum.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/febraban240.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/cnab/prazos.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::santander {

namespace {

using namespace febraban240;

// Kind-of-document code: the letters (trimmed, compared exactly) or the code itself.
std::string_view CodigoEspecie240(std::string_view especie) {
    struct Par {
        std::string_view especie;
        std::string_view codigo;
    };
    static constexpr Par kEspecies[] = {{"DM", "02"}, {"DS", "04"}, {"NP", "12"}, {"NR", "13"},
                                        {"RC", "17"}, {"AP", "20"}, {"CH", "97"}, {"ND", "98"}};
    // Because of the trim, " NP " matches "NP" and gives "12"; a code such as "12" is accepted as
    // it stands.
    const std::string_view aparada = Aparar(especie);
    for (const Par& p : kEspecies)
        if (p.especie == aparada || p.codigo == aparada) return p.codigo;
    // Any other value, an empty one included, ends the remittance with this error.
    throw EErroLb("Espécie de documento informada incorretamente!");
}

// Kind of collection (position 58). A vendor title has no code in this layout.
int CodigoCobranca(const TLbTitulo& t, TLbCaracTitulo carac) {
    // Only these four characteristics have a code; any other, vendor included, throws with the
    // document number.
    switch (carac) {
        case tcSimples:
            return 1;
        case tcVinculada:
            return 5;
        case tcCaucionada:
            return 3;
        case tcDescontada:
            return 4;
        default:
            throw EErroLb("Título " + t.NumeroDocumento +
                          ": a característica do título do cedente não tem código no arquivo "
                          "CNAB 240 do Santander.");
    }
}

int CodigoDesconto(const TLbTitulo& t) {
    // Only these three discount types have a code; any other ends the remittance for this title.
    switch (t.TipoDesconto) {
        case tdNaoConcederDesconto:
            return 0;
        case tdValorFixoAteDataInformada:
            return 1;
        case tdPercentualAteDataInformada:
            return 2;
        default:
            throw EErroLb("Título " + t.NumeroDocumento +
                          ": o tipo de desconto não tem código no arquivo CNAB 240 do Santander.");
    }
}

int TipoInscricao(TLbPessoa pessoa) {
    // Gives 1 for a natural person, 2 for a legal person and 9 for anything else.
    return pessoa == pFisica ? 1 : pessoa == pJuridica ? 2 : 9;
}

// The protest and write-off instructions, trimmed and defaulted on the title itself, and their
// days after the due date. Refused codes end the remittance.
struct Prazos {
    int diasProtesto = 0;
    int diasBaixa = 0;
};
// Writes the trimmed and defaulted codes back into the title, because segment P takes Instrucao1
// and Instrucao2 straight from it at 221 and 224.
Prazos InstrucoesDeProtestoEBaixa(TLbTitulo& t) {
    t.Instrucao1 = Aparar(t.Instrucao1);
    t.Instrucao2 = Aparar(t.Instrucao2);
    Prazos p;
    // Protest applies only with a set protest date later than the due date. Otherwise the code
    // becomes "0" and diasProtesto stays 0, whatever the caller had given.
    if (t.DataProtesto().Positiva() && t.DataProtesto() > t.Vencimento()) {
        if (t.Instrucao1.empty()) t.Instrucao1 = "1";
        // An empty protest code has just become "1", so it passes; any code outside 0, 1, 2, 3 and
        // 9 throws.
        static constexpr std::string_view kProtesto[] = {"0", "1", "2", "3", "9"};
        if (std::find(std::begin(kProtesto), std::end(kProtesto), t.Instrucao1) ==
            std::end(kProtesto))
            throw EErroLb("Código de protesto informado incorretamente!");
        p.diasProtesto = DiasAposVencimento(t, t.DataProtesto(), "o prazo de protesto");
    } else {
        t.Instrucao1 = "0";
    }
    // An empty write-off code defaults to "2"; only "1", "2" and "3" are then accepted.
    if (t.Instrucao2.empty()) t.Instrucao2 = "2";
    if (t.Instrucao2 != "1" && t.Instrucao2 != "2" && t.Instrucao2 != "3")
        throw EErroLb("Código de Baixa/Devolução informado incorretamente!");
    // The write-off days are worked out whatever write-off code was chosen.
    p.diasBaixa = DiasAposVencimento(t, t.DataBaixa, "o prazo de baixa");
    return p;
}

// Interest: code, and the amount (code 1) or the rate times Decimais (code 2).
struct Juros {
    // Code 3 with value 0 is what remains when CodigoMora is neither "1" nor "2".
    int codigo = 3;
    std::int64_t valor = 0;
};
Juros JurosDoTitulo(const TLbTitulo& t) {
    const Currency zero;
    Juros j;
    if (t.CodigoMora() == "1") {
        j.codigo = 1;
        // Code 1 carries the amount in cents; a zero or negative amount leaves 0.
        if (t.ValorMoraJuros > zero) j.valor = t.ValorMoraJuros.Centavos();
    } else if (t.CodigoMora() == "2") {
        j.codigo = 2;
        // Code 2: the rate times Decimais is rounded to no decimals with ties to even (2.5 becomes
        // 2, 3.5 becomes 4) before Raw() is divided by 10000.
        if (t.TaxaMoraJuros > zero)
            j.valor = t.TaxaMoraJuros.Multiplicar(t.Decimais)
                          .Arredondar(0, Arredondamento::MeioParaPar)
                          .Raw() /
                      10000;
    }
    return j;
}

std::string_view Linha(const std::vector<std::string>& mensagem, std::size_t i) {
    // An index past the end gives an empty view, so message lines the title lacks are written as
    // blanks.
    return i < mensagem.size() ? std::string_view(mensagem[i]) : std::string_view();
}

// Return file header.
constexpr CampoCnab kRetTipoInscricao{17, 1, kNum};
// The 11-character CPF at 22 ends at 32, where the 14-character CNPJ at 19 also ends, so both read
// the same right-hand end of the header.
constexpr CampoCnab kRetCnpj{19, 14, kAlfa};
constexpr CampoCnab kRetCpf{22, 11, kAlfa};
constexpr CampoCnab kRetAgencia{33, 4, kAlfa};
constexpr CampoCnab kRetAgenciaDigito{37, 1, kAlfa};
constexpr CampoCnab kRetConta{38, 9, kAlfa};
constexpr CampoCnab kRetContaDigito{47, 1, kAlfa};
constexpr CampoCnab kRetCodigoCedente{53, 9, kAlfa};

// Segment T.
constexpr CampoCnab kTOcorrencia{16, 2, kAlfa};
// The type decides which document field LerT reads; CPF at 133 and CNPJ at 129 both end at
// position 143.
constexpr CampoCnab kTTipoSacado{128, 1, kAlfa};
constexpr CampoCnab kTCnpjSacado{129, 15, kAlfa};
constexpr CampoCnab kTCpfSacado{133, 11, kAlfa};
constexpr CampoCnab kTNomeSacado{144, 40, kAlfa};
constexpr CampoCnab kTContaTitulo{184, 9, kAlfa};
constexpr CampoCnab kTContaTituloDigito{193, 1, kAlfa};
// Five two-digit motive fields side by side, positions 209 to 218.
constexpr CampoCnab kTMotivos[] = {
    {209, 2, kNum}, {211, 2, kNum}, {213, 2, kNum}, {215, 2, kNum}, {217, 2, kNum}};

constexpr auto kOuZero = CampoTitulo::kValorOuZero;
// The title number at 41 is 13 characters, check digit included, which is why InicioDaLeitura
// raises the limit to 13.
constexpr CampoTitulo kCamposT[] = {
    {{41, 13, kAlfa}, &TLbTitulo::SetNossoNumero, CampoTitulo::kBruto},
    {{101, 25, kAlfa}, &TLbTitulo::SeuNumero},
    {{55, 15, kAlfa}, &TLbTitulo::NumeroDocumento},
    {{54, 1, kAlfa}, &TLbTitulo::SetCarteira, CampoTitulo::kBruto},
    {{70, 8, kData8}, &TLbTitulo::SetVencimento},
    {{78, 15, kValor}, &TLbTitulo::ValorDocumento, kOuZero},
    {{194, 15, kValor}, &TLbTitulo::ValorDespesaCobranca, kOuZero},
};

// The occurrence of a T segment by its code, and whether its motives are read. The bank's
// other codes are not occurrences of this layout: they keep the code as read (Outras).
struct OcorrenciaT {
    // Compared with the two raw characters at position 16 of the T segment.
    std::string_view codigo;
    // Any other value here overrides the type set from the bank's table.
    TLbTipoOcorrencia tipo;  // toRetornoOutrasOcorrencias: the bank's table for the code
    // Whether LerT reads the five motive fields for this code.
    bool motivos;
};
// Searched one by one by LerT; a code not listed sets Outras, and its motive fields are not read.
constexpr OcorrenciaT kOcorrenciasT[] = {
    {"02", toRetornoOutrasOcorrencias, false},
    {"03", toRetornoRegistroRecusado, true},
    {"04", toRetornoTransferenciaCarteiraEntrada, false},
    {"05", toRetornoTransferenciaCarteiraBaixa, false},
    {"06", toRetornoOutrasOcorrencias, true},
    {"09", toRetornoOutrasOcorrencias, true},
    {"11", toRetornoOutrasOcorrencias, false},
    {"12", toRetornoOutrasOcorrencias, false},
    {"13", toRetornoOutrasOcorrencias, false},
    {"14", toRetornoOutrasOcorrencias, false},
    {"17", toRetornoLiquidadoAposBaixaOuNaoRegistro, true},
    {"19", toRetornoRecebimentoInstrucaoProtestar, false},
    {"20", toRetornoRecebimentoInstrucaoSustarProtesto, false},
    {"23", toRetornoEntradaEmCartorio, false},
    {"24", toRetornoRetiradoDeCartorio, false},
    {"25", toRetornoBaixaPorProtesto, false},
    {"26", toRetornoInstrucaoRejeitada, true},
    {"27", toRetornoAlteracaoUsoCedente, false},
    {"28", toRetornoDebitoTarifas, false},
    {"29", toRetornoOcorrenciasDoSacado, false},
    {"30", toRetornoAlteracaoDadosRejeitados, true},
    {"32", toRetornoIOFInvalido, false},
    {"51", toRetornoTituloDDAReconhecidoPagador, false},
    {"52", toRetornoTituloDDANaoReconhecidoPagador, false},
    {"53", toRetornoTituloDDARecusadoCIP, false},
};

class Cnab240 final : public TLayoutCnab240 {
public:
    void CabecalhoArquivo(RegistroCnab& r, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        // The inscription type here is 1 for a natural person and 2 for anything else, unlike
        // TipoInscricao, which gives 9.
        r.Escrever({
            {9, 8, kBrancos},
            {17, 1, kNum, c.TipoInscricao == pFisica ? 1 : 2},
            {18, 15, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {33, 15, kAlfaDir, c.CodigoTransmissao},
            {48, 25, kBrancos},
            {73, 30, kAlfa, c.Nome},
            {103, 30, kAlfa, "BANCO SANTANDER"},
            {133, 10, kBrancos},
            {143, 1, kNum, 1},
            {144, 8, kData8, a.Agora().data},
            {152, 6, kBrancos},
            {158, 6, kNum, a.NumeroRemessa(), "NumeroRemessa"},
            {164, 3, kNum, "040"},
            {167, 74, kBrancos},
        });
        // Called once, after every field of the header is written.
        r.MaiusculasAZ();
    }

    void CabecalhoLote(RegistroCnab& r, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        r.Escrever({
            {9, 1, kAlfa, "R"},
            {10, 2, kNum, 1},
            {12, 2, kBrancos},
            {14, 3, kNum, "030"},
            {17, 1, kBrancos},
            {18, 1, kNum, c.TipoInscricao == pFisica ? 1 : 2},
            {19, 15, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {34, 20, kBrancos},
            {54, 15, kAlfaDir, c.CodigoTransmissao},
            {69, 5, kBrancos},
            {74, 30, kAlfa, c.Nome},
            {104, 80, kBrancos},
            {184, 8, kNum, a.NumeroRemessa(), "NumeroRemessa"},
            {192, 8, kData8, a.Agora().data},
            {200, 41, kBrancos},
        });
        // As with the file header, applied after all batch-header fields are written.
        r.MaiusculasAZ();
    }

    // Segment P; Q, R and S for a registration.
    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        const TLbSacadoAvalista& av = s.SacadoAvalista;
        const Currency zero;
        // The bank's instruction code for the title's original occurrence; only code 1 goes past
        // segment P.
        const int instrucao = a.Banco().CodigoInstrucao(t.OcorrenciaOriginal.Tipo, false);
        const Date venc = t.Vencimento();

        // The agency's digits and its check digit go together into the five-digit field at 18.
        const std::string agencia = ApenasDigitos(c.Agencia()) + c.AgenciaDigito;
        // An account of fewer than nine digits is zero-filled on the left.
        const std::string conta =
            CompletarEsquerda(CaracteresADireita(ApenasDigitos(c.Conta()), 9), 9, '0');
        const std::string contaDigito = ApenasDigitos(c.ContaDigito);
        // Calls the bank's virtual method; for Santander that is the modulus-11 digit over the
        // title number.
        const std::string digito = a.Banco().CalcularDigitoVerificador(t);
        // Every step that can throw runs before the first Segmento call: kind of collection, kind
        // of document, discount and protest or write-off codes.
        const int cobranca = CodigoCobranca(t, c.CaracTitulo);
        const std::string_view especie = CodigoEspecie240(t.EspecieDoc);
        const Juros juros = JurosDoTitulo(t);
        // Decides whether position 119 carries the due date or an empty date.
        const bool dataJuros = t.ValorMoraJuros > zero && t.DataMoraJuros.Definida();
        const int desconto = CodigoDesconto(t);
        const bool dataDesconto = t.ValorDesconto > zero && t.DataDesconto.Definida();
        // Must run before segment P is built, because it rewrites Instrucao1 and Instrucao2, which
        // the segment writes.
        const Prazos prazos = InstrucoesDeProtestoEBaixa(t);

        a.Segmento('P', instrucao,
                   {
                       {18, 5, kNum, agencia, "Agencia"},
                       {23, 9, kNum, conta},
                       {32, 1, kAlfa, std::string_view(contaDigito).substr(0, 1)},
                       {33, 9, kNum, conta},
                       {42, 1, kAlfa, std::string_view(contaDigito).substr(0, 1)},
                       {43, 2, kBrancos},
                       {45, 12, kNum, t.NossoNumero(), "NossoNumero"},
                       {57, 1, kAlfa, digito},
                       {58, 1, kNum, cobranca},
                       {59, 1, kNum, c.TipoCarteira == tctRegistrada ? 1 : 2},
                       {60, 1, kNum, 1},
                       {61, 2, kBrancos},
                       {63, 15, kAlfa, t.NumeroDocumento},
                       {78, 8, kData8, venc},
                       {86, 15, kValor, t.ValorDocumento, "ValorDocumento"},
                       {101, 5, kZeros},
                       {106, 1, kBrancos},
                       {107, 2, kAlfa, especie},
                       {109, 1, kAlfa, t.Aceite == atSim ? "A" : "N"},
                       {110, 8, kData8, t.DataDocumento},
                       {118, 1, kNum, juros.codigo},
                       {119, 8, kData8, dataJuros ? venc : Date()},
                       {127, 15, kNum, juros.valor, "juros"},
                       {142, 1, kNum, desconto},
                       {143, 8, kData8, dataDesconto ? t.DataDesconto : Date()},
                       {151, 15, kValor, t.ValorDesconto, "ValorDesconto"},
                       {166, 15, kValor, t.ValorIOF, "ValorIOF"},
                       {181, 15, kValor, t.ValorAbatimento, "ValorAbatimento"},
                       {196, 25, kAlfa, t.SeuNumero},
                       {221, 1, kAlfa, t.Instrucao1},
                       {222, 2, kNum, prazos.diasProtesto},
                       {224, 1, kAlfa, t.Instrucao2},
                       {225, 1, kNum, 0},
                       {226, 2, kNum, prazos.diasBaixa},
                       {228, 2, kZeros},
                       {230, 11, kBrancos},
                   });
        // Instructions other than 1 send segment P only.
        if (instrucao != 1) return;

        // A CEP of "01310-100" becomes "01310100", split as "01310" and "100".
        const std::string cep = ApenasDigitos(s.CEP);
        const std::string_view cepv = cep;
        a.Segmento('Q', instrucao,
                   {
                       {18, 1, kNum, TipoInscricao(s.Pessoa)},
                       {19, 15, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
                       {34, 40, kAlfa, Aparar(s.NomeSacado)},
                       {74, 40, kAlfa, Juntar(" ", {s.Logradouro, s.Numero, s.Complemento})},
                       {114, 15, kAlfa, Aparar(s.Bairro)},
                       {129, 5, kNum, cepv.substr(0, 5)},
                       {134, 3, kNum, cepv.substr(std::min<std::size_t>(5, cepv.size()), 3)},
                       {137, 15, kAlfa, Aparar(s.Cidade)},
                       {152, 2, kAlfa, s.UF},
                       {154, 1, kNum, av.CNPJCPF.empty() ? 0 : TipoInscricao(av.Pessoa)},
                       {155, 15, kNum, Digitos(av.CNPJCPF), "CNPJCPF do sacador avalista"},
                       {170, 40, kAlfa, av.NomeAvalista},
                       {210, 12, kZeros},
                       {222, 19, kBrancos},
                   });

        // The fine code is 1 for a fixed value and 2 otherwise, written only when the percentage
        // is positive; with no fine the code, date and amount are all zero.
        const bool multa = t.PercentualMulta > 0;
        a.Segmento('R', instrucao,
                   {
                       {18, 1, kNum, 0},
                       {19, 8, kZeros},
                       {27, 15, kZeros},
                       {42, 24, kBrancos},
                       {66, 1, kNum, multa ? (t.MultaValorFixo ? 1 : 2) : 0},
                       {67, 8, kData8, multa ? venc : Date()},
                       {75, 15, kNum, multa ? Centesimos(t.PercentualMulta) : 0, "PercentualMulta"},
                       {90, 10, kBrancos},
                       {100, 40, kAlfa, Linha(t.Mensagem, 0)},
                       {140, 40, kAlfa, Linha(t.Mensagem, 1)},
                       {180, 61, kBrancos},
                   });

        a.Segmento('S', instrucao,
                   {
                       {18, 1, kNum, 2},
                       {19, 40, kAlfa, Linha(t.Mensagem, 2)},
                       {59, 40, kAlfa, Linha(t.Mensagem, 3)},
                       {99, 40, kAlfa, Linha(t.Mensagem, 4)},
                       {139, 40, kAlfa, Linha(t.Mensagem, 5)},
                       {179, 40, kAlfa, Linha(t.Mensagem, 6)},
                       {219, 22, kBrancos},
                   });
    }

    // After the frame's counts: blanks.
    void TrailerLote(RegistroCnab& r, TArquivoRemessa&) const override {
        // Blank from position 24 to the end of the 240-byte record.
        r.Escrever({24, 217, kBrancos});
    }
    void TrailerArquivo(RegistroCnab& r, TArquivoRemessa&) const override {
        // Blank from position 30 to the end of the record.
        r.Escrever({30, 211, kBrancos});
    }

    std::string MensagemOutroBanco(const TArquivoRetorno& r) const override {
        return r.Boleto().NomeArqRetorno + "não é um arquivo de retorno do banco\r\n" +
               r.Banco().Nome;
    }

    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        TCedenteRetorno& c = r.Cedente;
        // Only a 1 reads as a natural person; any other value, or an unreadable one taken as 0,
        // reads as a legal person.
        const bool fisica = cab.InteiroDef(kRetTipoInscricao, 0) == 1;
        c.TipoInscricao = fisica ? pFisica : pJuridica;
        // The raw document goes into both CNPJCPF and DocumentoConferido, from the CPF or the CNPJ
        // field by inscription type.
        c.CNPJCPF = c.DocumentoConferido = std::string(cab.Bruto(fisica ? kRetCpf : kRetCnpj));
        c.Nome = cab.Texto(kCabNome);
        c.CodigoCedente = std::string(cab.Bruto(kRetCodigoCedente));
        c.Agencia = c.AgenciaConferida = std::string(cab.Bruto(kRetAgencia));
        c.AgenciaDigito = std::string(cab.Bruto(kRetAgenciaDigito));
        // The account's digits are zero-filled to eleven, so "123456789" becomes "00123456789".
        c.Conta = c.ContaConferida =
            CompletarEsquerda(ApenasDigitos(cab.Bruto(kRetConta)), 11, '0');
        c.ContaDigito = std::string(cab.Bruto(kRetContaDigito));
    }

    void CopiarCedente(TArquivoRetorno& r) const override { CopiarCedenteSempre(r); }

    // The title number is read with its check digit.
    void InicioDaLeitura(TArquivoRetorno& r) const override {
        // Allows the 13-character title number at position 41 to be stored with its check digit
        // while the file is read.
        r.Banco().TamanhoMaximoNossoNum = 13;
    }
    // Sets the limit back to the 12 digits that remittance and printing use.
    void FimDaLeitura(TArquivoRetorno& r) const override { r.Banco().TamanhoMaximoNossoNum = 12; }

    // The last line is the file trailer.
    int LinhasFinaisIgnoradas() const override { return 1; }

    std::span<const CampoTitulo> CamposT(const TArquivoRetorno&) const override { return kCamposT; }
    std::span<const CampoTitulo> CamposU(const TArquivoRetorno&) const override {
        return kCamposUValorOuZero;
    }

    void LerT(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        // "1" reads as a natural person with the CPF field; any other value reads as a legal
        // person with the CNPJ field.
        if (l.Bruto(kTTipoSacado) == "1") {
            t.Sacado.Pessoa = pFisica;
            t.Sacado.CNPJCPF = l.Texto(kTCpfSacado);
        } else {
            t.Sacado.Pessoa = pJuridica;
            t.Sacado.CNPJCPF = l.Texto(kTCnpjSacado);
        }
        t.Sacado.NomeSacado = l.Texto(kTNomeSacado);
        // Stored as account "-" digit, both taken raw.
        t.ContaTitulo =
            std::string(l.Bruto(kTContaTitulo)) + "-" + std::string(l.Bruto(kTContaTituloDigito));

        const std::string_view codigo = l.Bruto(kTOcorrencia);
        const OcorrenciaT* o = nullptr;
        // No break: every entry is compared, and the last match would win, though the codes in the
        // table are unique.
        for (const OcorrenciaT& k : kOcorrenciasT)
            if (k.codigo == codigo) o = &k;
        // An unlisted code is forced to Outras, and its motives are not read.
        if (o == nullptr) {
            t.OcorrenciaOriginal.Tipo = toRetornoOutrasOcorrencias;
            return;
        }
        // The frame has set the bank's table value; some codes mean another thing here.
        if (o->tipo != toRetornoOutrasOcorrencias) t.OcorrenciaOriginal.Tipo = o->tipo;
        if (!o->motivos) return;
        // Motive fields that are zero, or unreadable (taken as 0), are skipped; the rest are added
        // with their raw text and their number.
        for (const CampoCnab& campo : kTMotivos) {
            const std::int64_t n = l.InteiroDef(campo, 0);
            if (n > 0) r.AdicionarMotivo(t, l.Bruto(campo), n);
        }
    }
};

// The single instance that Layout240 returns; it holds no state of its own.
const Cnab240 kCnab240;

}  // namespace

const TLayoutCnab240& Layout240() {
    return kCnab240;
}

}  // namespace lumo::santander

namespace lumo {

// Builds a simulated CNAB 240 return from the boleto's beneficiary, fills the header fields that
// LerCabecalho reads, and uses the same T and U field lists as real reading.
void TLbBancoSantander::GerarRetornoSimulado240(TListaRegistros& retorno) {
    using namespace santander;
    using namespace febraban240;
    const TLbCedente& c = Boleto().Cedente;
    const bool fisica = c.TipoInscricao == pFisica;
    // Zero-filled to 11 digits for a natural person or 14 for a legal person, the widths of
    // kRetCpf and kRetCnpj.
    const std::string documento =
        CompletarEsquerda(ApenasDigitos(c.CNPJCPF()), fisica ? 11 : 14, '0');
    // Agency zero-filled to 4 and account to 9, the widths of their return-header fields.
    const std::string agencia = CompletarEsquerda(ApenasDigitos(c.Agencia()), 4, '0');
    const std::string conta = CompletarEsquerda(ApenasDigitos(c.Conta()), 9, '0');
    RetornoSimulado240(*this, retorno,
                       {{kRetTipoInscricao, fisica ? 1 : 2},
                        {fisica ? kRetCpf : kRetCnpj, documento},
                        {kRetAgencia, agencia},
                        {kRetAgenciaDigito, c.AgenciaDigito},
                        {kRetConta, conta},
                        {kRetContaDigito, c.ContaDigito},
                        {kRetCodigoCedente, c.CodigoCedente},
                        {kCabNome, c.Nome}},
                       {}, kTOcorrencia, kCamposT, kCamposUValorOuZero,
                       [](const TLbTitulo& t, std::vector<Campo>& segT) {
                           // Adds the five motive fields of segment T, taking each value from
                           // MotivoSimulado for positions 0 to 4.
                           for (std::size_t k = 0; k < std::size(kTMotivos); ++k)
                               segT.push_back({kTMotivos[k], MotivoSimulado(t, k)});
                       });
}

}  // namespace lumo
