// Bank 001, CNAB 240: the headers and the P/Q/R (and S) segments of a title; T/U segments on
// return.

#include "engine/bancos/bancobrasil/bb_comum.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/febraban240.h"
#include "engine/cnab/prazos.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/texto.h"

namespace lumo::bancobrasil {

namespace {

using namespace febraban240;

// Return file header.
constexpr CampoCnab kRetConvenio{33, 9, kAlfa};
// These return-header positions are also used by GerarRetornoSimulado240, so LerCabecalho reads
// the simulated header at the places it was written.
constexpr CampoCnab kRetAgencia{53, 5, kAlfa};
constexpr CampoCnab kRetAgenciaDigito{58, 1, kAlfa};
constexpr CampoCnab kRetConta{59, 12, kAlfa};
constexpr CampoCnab kRetContaDigito{71, 1, kAlfa};

// Segment T: the title number's place depends on the agreement.
constexpr CampoCnab kTNossoNumero20{38, 20, kAlfa};
// These are alternatives to the 20-position field, chosen in LerT by agreement length; each one
// starts past the agreement digits that NumeroComposto puts before the number.
constexpr CampoCnab kTNossoNumero17{38, 17, kAlfa};
constexpr CampoCnab kTNossoNumeroAte4{42, 7, kAlfa};
constexpr CampoCnab kTNossoNumero5e6{44, 5, kAlfa};
constexpr CampoCnab kTNossoNumero7{45, 10, kAlfa};
// Five 2-position reason codes; LerT skips the blank ones, and the simulated return fills each one
// with MotivoOuBrancos.
constexpr CampoCnab kTMotivos[] = {
    {214, 2, kNum}, {216, 2, kNum}, {218, 2, kNum}, {220, 2, kNum}, {222, 2, kNum}};

// Amounts that are not a number read as 0, as the bank's readers have always taken them.
constexpr auto kOuZero = CampoTitulo::kValorOuZero;
// The same table is returned by CamposT and passed to RetornoSimulado240, so a field added here
// goes both to reading and to the simulated return.
constexpr CampoTitulo kCamposT[] = {
    {kTSeuNumero, &TLbTitulo::SeuNumero, CampoTitulo::kBruto},
    {kTNumeroDocumento, &TLbTitulo::NumeroDocumento, CampoTitulo::kBruto},
    {kTCarteira, &TLbTitulo::SetCarteira},
    {kTVencimento, &TLbTitulo::SetVencimento},
    {kTValorDocumento, &TLbTitulo::ValorDocumento, kOuZero},
    {kTDespesaCobranca, &TLbTitulo::ValorDespesaCobranca, kOuZero},
};

// Kind-of-document codes of CNAB 240; the title keeps the code.
std::string_view CodigoEspecie240(std::string_view especie) {
    struct Par {
        std::string_view especie;
        std::string_view codigo;
    };
    static constexpr Par kEspecies[] = {{"DM", "02"}, {"RC", "17"}, {"NP", "12"},
                                        {"NS", "16"}, {"ND", "19"}, {"DS", "04"}};
    // Linear search over six pairs with exact comparison; a kind that is not listed gives an empty
    // view, and Titulo then leaves EspecieDoc as it is.
    for (const Par& p : kEspecies)
        if (p.especie == especie) return p.codigo;
    return {};
}

std::string_view EmissaoDistribuicao(TLbResponEmissao r) {
    switch (r) {
        case tbCliEmite:
            return "22";
        case tbBancoEmite:
            return "11";
        case tbBancoReemite:
            return "41";
        case tbBancoNaoReemite:
            return "52";
    }
    // Reached only for a value outside the four cases; it gives the same code as tbCliEmite.
    return "22";
}

// Portfolio code of segment P from the portfolio number and the title's characteristic.
char CodigoCarteira(int p, TLbCaracTitulo carac) {
    // The characteristic is taken by enum position: 0 to 4 map to '1' to '5', and any other value
    // maps to '1'.
    static constexpr char kCarac[] = {'1', '2', '3', '4', '5'};
    const int i = static_cast<int>(carac);
    const char c = (i >= 0 && i < 5) ? kCarac[i] : '1';
    // Example: portfolio 17 with characteristic index 1 gives '2'; portfolio 12 with index 1
    // matches none of the tests and gives '7'.
    if ((p == 11 || p == 12) && c == '1') return '1';
    if ((p == 11 || p == 17) && (c == '2' || c == '3')) return c;
    if (p == 31) return c;
    if ((p == 11 || p == 17) && c == '4') return '4';
    if (p == 51) return c;
    return '7';
}

// The beneficiary part both headers share, from `posicao`: bank 001 writes the agreement,
// portfolio and variation before the branch and account.
void Convenio(RegistroCnab& r, const TArquivoRemessa& a, int posicao) {
    const TLbCedente& c = a.Cedente();
    const TLbBoleto& b = a.Boleto();
    // Only the first title's portfolio reaches the header; with no titles, the field is written
    // from an empty string.
    const std::string carteira =
        b.ListadeBoletos.Count() > 0 ? b.ListadeBoletos[0].Carteira() : std::string();
    // The trimmed modality, zero-filled to 3 characters, is written as the variation.
    const std::string variacao = CompletarEsquerda(Aparar(c.Modalidade), 3, '0');
    // Offsets are relative, so the file header (from 33) and the batch header (from 34) share this
    // 40-position block.
    const int p = posicao;
    r.Escrever({
        {p, 9, kNum, c.Convenio, "Convenio"},
        {p + 9, 4, kAlfa, "0014"},
        {p + 13, 2, kAlfa, carteira},
        {p + 15, 3, kAlfa, variacao},
        {p + 18, 2, kBrancos},
        {p + 20, 5, kAlfa, CompletarEsquerda(ApenasDigitos(c.Agencia()), 5, '0')},
        {p + 25, 1, kNum, c.AgenciaDigito, "AgenciaDigito"},
        {p + 26, 12, kAlfa, CompletarEsquerda(ApenasDigitos(c.Conta()), 12, '0')},
        {p + 38, 1, kNum, c.ContaDigito, "ContaDigito"},
        {p + 39, 1, kBrancos},
    });
}

// Bank 001's CNAB 240 layout: the headers and the P/Q/R/S segments of a title on remittance, and
// the header and segment T on return; the single const instance below serves every file.
class Cnab240 final : public TLayoutCnab240 {
public:
    void CabecalhoArquivo(RegistroCnab& r, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        r.Escrever({
            {9, 9, kBrancos},
            {18, 1, kAlfa, c.TipoInscricao == pJuridica ? "2" : "1"},
            {19, 14, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
        });
        // The shared block fills positions 33 to 72, between the inscription number and the
        // company name.
        Convenio(r, a, 33);
        r.Escrever({
            {73, 30, kAlfa, MaiusculasAZ(TextoSemAcentos(CompletarDireita(c.Nome, 30)))},
            {103, 30, kAlfa, "BANCO DO BRASIL"},
            {133, 10, kBrancos},
            {143, 1, kNum, 1},
            {144, 8, kData8, a.Agora().data},
            {152, 6, kAlfa, a.Agora().Formatar("hhnnss")},
            {158, 6, kNum, a.NumeroRemessa(), "NumeroRemessa"},
            {164, 3, kAlfa, "030"},
            {167, 5, kZeros},
            {172, 20, kBrancos},
            {192, 20, kZeros},
            {212, 11, kBrancos},
            {223, 3, kAlfa, "CSP"},
            {226, 3, kZeros},
            {229, 12, kBrancos},
        });
    }

    void CabecalhoLote(RegistroCnab& r, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        r.Escrever({
            {9, 1, kAlfa, "R"},
            {10, 2, kAlfa, "01"},
            {12, 2, kZeros},
            {14, 3, kAlfa, "020"},
            {17, 1, kBrancos},
            {18, 1, kAlfa, c.TipoInscricao == pJuridica ? "2" : "1"},
            {19, 15, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
        });
        // It starts one position later than in the file header because the inscription field here
        // is 15 wide instead of 14.
        Convenio(r, a, 34);
        r.Escrever({
            {74, 30, kAlfa, c.Nome},
            {104, 80, kBrancos},
            {184, 8, kNum, a.NumeroRemessa(), "NumeroRemessa"},
            {192, 8, kData8, a.Agora().data},
            {200, 8, kZeros},
            {208, 33, kBrancos},
        });
    }

    // P, Q and R; a title the bank sends (tceBanco) gets an S segment when its Mensagem has two
    // lines or more: the first line already travels in segment R.
    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        // The bank class of this remittance supplies the composite number, the check digit and the
        // instruction code used below.
        TLbBancoBrasil& banco = Banco(a);
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        const TLbSacadoAvalista& av = s.SacadoAvalista;
        const int carteira = static_cast<int>(TextoParaInteiroDef(t.Carteira(), 0));

        // Title number: portfolios the bank numbers itself, with no number yet, carry zeros.
        std::string numero;
        // Example: portfolio 17, not client-issued, with NossoNumero "0" (or text that is not a
        // number) sends twenty zeros and a blank; portfolio 18 never takes this branch.
        const bool carteiraDoBanco = carteira == 11 || carteira == 12 || carteira == 15 ||
                                     carteira == 17 || carteira == 31 || carteira == 51;
        if (carteiraDoBanco && c.ResponEmissao != tbCliEmite &&
            TextoParaInteiroDef(t.NossoNumero(), 0) == 0) {
            numero = std::string(20, '0') + " ";
        } else {
            numero = banco.NumeroComposto(t);
            const std::size_t tamConvenio = c.Convenio.size();
            // The check digit is appended with no "-". CalcularTamMaximoNossoNumero runs only for
            // 6-digit agreements, and there it throws EErroLb on a blank portfolio, which stops
            // the title.
            const bool semDigito =
                tamConvenio == 7 ||
                (tamConvenio == 6 && banco.CalcularTamMaximoNossoNumero(
                                         t.Carteira(), t.NossoNumero(), c.Convenio) == 17);
            if (!semDigito) numero += banco.CalcularDigitoVerificador(t);
        }

        // The instruction code comes from the title's original occurrence, and every segment of
        // this title is written with it.
        const int instrucao = banco.CodigoInstrucao(t.OcorrenciaOriginal.Tipo, false);
        const std::string_view especie = CodigoEspecie240(t.EspecieDoc);
        // EspecieDoc is rewritten on the title itself; a code already written there is not a kind
        // in the table, so a second pass leaves it unchanged.
        if (!especie.empty()) t.EspecieDoc = std::string(especie);

        // Interest: amount a day (code 1) or monthly rate (code 2); anything else is exempt (3).
        std::int64_t juros = 0;
        // Example: code "1" with ValorMoraJuros 1,50 writes 150 at position 127; code "2" writes
        // the rate's Centavos the same way; any other code is replaced by "3" on the title itself.
        if (t.CodigoMora() == "1") {
            if (t.ValorMoraJuros > Currency()) juros = t.ValorMoraJuros.Centavos();
        } else if (t.CodigoMora() == "2") {
            if (t.TaxaMoraJuros > Currency()) juros = t.TaxaMoraJuros.Centavos();
        } else {
            t.SetCodigoMora("3");
        }
        // The date depends only on ValorMoraJuros and a positive DataMoraJuros, whatever the
        // interest code; otherwise an empty Date is written.
        const Date dataJuros =
            t.ValorMoraJuros > Currency() && t.DataMoraJuros.Positiva() ? t.DataMoraJuros : Date();
        const bool comDesconto = t.ValorDesconto > Currency();
        // The discount code is "0" for none, "1" for an amount with a date and "3" for an amount
        // without one; the date and amount fields below apply the same tests.
        const std::string_view codigoDesconto =
            !comDesconto ? "0" : (t.DataDesconto.Positiva() ? "1" : "3");

        // Protest defaults to "3" with 0 days; a defined date with positive days switches it to
        // "1" for calendar days or "2" otherwise, and the day count goes through DiasCabemNoCampo
        // first.
        std::string_view codigoProtesto = "3";
        int diasProtesto = 0;
        if (t.DataProtesto().Definida() && t.DiasDeProtesto() > 0) {
            codigoProtesto = t.TipoDiasProtesto() == diCorridos ? "1" : "2";
            diasProtesto = DiasCabemNoCampo(t, t.DiasDeProtesto(), "o prazo de protesto");
        }
        // A one-element array, so the code can be passed as a string_view of length 1.
        const char codigoCarteira[1] = {CodigoCarteira(carteira, t.CaracTitulo)};

        // Segments P, Q and R are written in this order for every title; S follows only when the
        // test below allows it.
        a.Segmento(
            'P', instrucao,
            {
                {18, 5, kNum, c.Agencia(), "Agencia"},
                {23, 1, kNum, c.AgenciaDigito, "AgenciaDigito"},
                {24, 12, kNum, c.Conta(), "Conta"},
                {36, 1, kNum, c.ContaDigito, "ContaDigito"},
                {37, 1, kBrancos},
                {38, 20, kAlfa, numero},
                {58, 1, kAlfa, std::string_view(codigoCarteira, 1)},
                {59, 1, kAlfa, "1"},
                {60, 1, kAlfa, "0"},
                {61, 2, kAlfa, EmissaoDistribuicao(c.ResponEmissao)},
                {63, 15, kAlfa, t.NumeroDocumento},
                {78, 8, kData8, t.Vencimento()},
                {86, 15, kValor, t.ValorDocumento, "ValorDocumento"},
                {101, 5, kZeros},
                {106, 1, kBrancos},
                {107, 2, kAlfa, t.EspecieDoc},
                {109, 1, kAlfa, t.Aceite == atSim ? "A" : "N"},
                {110, 8, kData8, t.DataDocumento},
                {118, 1, kAlfa, t.CodigoMora()},
                {119, 8, kData8, dataJuros},
                {127, 15, kNum, juros, "juros de mora"},
                {142, 1, kAlfa, codigoDesconto},
                {143, 8, kData8,
                 comDesconto && t.DataDesconto.Positiva() ? t.DataDesconto : Date()},
                {151, 15, kValor, comDesconto ? t.ValorDesconto : Currency(), "ValorDesconto"},
                {166, 15, kValor, t.ValorIOF, "ValorIOF"},
                {181, 15, kValor, t.ValorAbatimento, "ValorAbatimento"},
                {196, 25, kAlfa, t.SeuNumero},
                {221, 1, kAlfa, codigoProtesto},
                {222, 2, kNum, diasProtesto},
                {224, 1, kZeros},
                {225, 3, kZeros},
                {228, 2, kAlfa, "09"},
                {230, 10, kZeros},
                {240, 1, kBrancos},
            });

        // Street, number and complement are joined with single spaces into one 40-position field.
        const TextoComposto endereco = Juntar(" ", {s.Logradouro, s.Numero, s.Complemento});
        a.Segmento(
            'Q', instrucao,
            {
                {18, 1, kAlfa, s.Pessoa == pJuridica ? "2" : "1"},
                {19, 15, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
                {34, 40, kAlfa, s.NomeSacado},
                {74, 40, kAlfa, endereco},
                {114, 15, kAlfa, s.Bairro},
                {129, 8, kNum, Digitos(s.CEP), "CEP do sacado"},
                {137, 15, kAlfa, s.Cidade},
                {152, 2, kAlfa, s.UF},
                {154, 1, kAlfa, av.Pessoa == pJuridica ? "2" : (!av.CNPJCPF.empty() ? "1" : "0")},
                {155, 15, kNum, Digitos(av.CNPJCPF), "CNPJCPF do avalista"},
                {170, 40, kAlfa, av.NomeAvalista},
                {210, 3, kZeros},
                {213, 28, kBrancos},
            });

        // The fine kind is "0" for none, "1" for a fixed amount and "2" otherwise; without a fine,
        // the date and amount go as zeros.
        const bool comMulta = t.PercentualMulta > 0;
        // Only the first line of Mensagem goes to segment R, in 40 positions; an empty list leaves
        // that field empty.
        const std::vector<std::string>& msg = t.Mensagem;
        a.Segmento(
            'R', instrucao,
            {
                {18, 48, kZeros},
                {66, 1, kAlfa, !comMulta ? "0" : (t.MultaValorFixo ? "1" : "2")},
                // A fine without a date goes as zeros, the field's "no date".
                {67, 8, kData8, comMulta ? t.DataMulta : Date()},
                {75, 15, kNum, comMulta ? Centesimos(t.PercentualMulta) : 0, "PercentualMulta"},
                {90, 10, kBrancos},
                {100, 40, kAlfa, msg.empty() ? std::string_view() : msg[0]},
                {140, 60, kBrancos},
                {200, 8, kZeros},
                {208, 33, kZeros},
            });

        if (t.CarteiraEnvio != tceBanco || msg.size() < 2) return;
        RegistroCnab& sg = a.Segmento('S', instrucao);
        // Example: two lines send msg[1] alone; three send msg[1] and msg[2] joined by " / "; four
        // or more write an S segment of type "0" with blanks instead of text.
        if (msg.size() <= 3) {
            const TextoComposto linhas =
                msg.size() == 3 ? Juntar(" / ", {msg[1], msg[2]}) : Juntar("", {msg[1]});
            sg.Escrever({
                {18, 1, kAlfa, "8"},
                {19, 2, kZeros},
                {21, 140, kAlfa, linhas},
                {161, 2, kZeros},
                {163, 78, kBrancos},
            });
        } else {
            sg.Escrever({{18, 1, kAlfa, "0"}, {19, 222, kBrancos}});
        }
        // Fechar runs only after an S segment was opened; titles without one have already
        // returned.
        a.Fechar();
    }

    // Only positions 30 to 240 are written here, all blank.
    void TrailerArquivo(RegistroCnab& r, TArquivoRemessa&) const override {
        r.Escrever({30, 211, kBrancos});
    }

    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        // Inscription type 1 is read as an individual; anything else, including a field that is
        // not a number, is read as a company.
        const bool pessoaFisica = cab.InteiroDef(kCabTipoInscricao, 0) == 1;
        std::string documento = ApenasDigitos(cab.Bruto(kCabDocumento));
        // The field is 14 digits wide: a CPF arrives with three zeros in front of its 11.
        if (pessoaFisica && documento.size() > 11 &&
            documento.find_first_not_of('0') >= documento.size() - 11)
            documento = documento.substr(documento.size() - 11);
        std::string convenio = cab.Texto(kRetConvenio);
        const std::size_t inicio = convenio.find_first_not_of('0');
        // Leading zeros are stripped, so "000123456" reads as "123456"; a field of zeros only
        // becomes empty.
        convenio.erase(0, inicio == std::string::npos ? convenio.size() : inicio);

        // CNPJCPF and DocumentoConferido both get the same cleaned digits.
        TCedenteRetorno& c = r.Cedente;
        c.DocumentoConferido = documento;
        c.TipoInscricao = pessoaFisica ? pFisica : pJuridica;
        c.Nome = cab.Texto(kCabNome);
        c.CNPJCPF = documento;
        c.Convenio = convenio;
        c.Agencia = cab.Texto(kRetAgencia);
        c.AgenciaDigito = cab.Texto(kRetAgenciaDigito);
        c.Conta = cab.Texto(kRetConta);
        c.ContaDigito = cab.Texto(kRetContaDigito);
    }

    void InicioDaLeitura(TArquivoRetorno& r) const override {
        // Raised to 20 while the return is read, since segment T holds up to 20 positions of
        // number; FimDaLeitura sets it to 10 when reading ends.
        r.Banco().TamanhoMaximoNossoNum = 20;
    }
    void FimDaLeitura(TArquivoRetorno& r) const override { r.Banco().TamanhoMaximoNossoNum = 10; }

    // The last line is the file trailer.
    int LinhasFinaisIgnoradas() const override { return 1; }

    // Both tables are static, whatever the return file; U uses the shared table that reads bad
    // amounts as zero.
    std::span<const CampoTitulo> CamposT(const TArquivoRetorno&) const override { return kCamposT; }
    std::span<const CampoTitulo> CamposU(const TArquivoRetorno&) const override {
        return kCamposUValorOuZero;
    }

    void LerT(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        const std::size_t tamConvenio = r.Boleto().Cedente.Convenio.size();
        // Example: a 6-digit agreement with 17 characters at 38 reads those 17, and otherwise
        // reads 5 from 44; an agreement longer than 7 keeps the 20-position field.
        CampoCnab campoNumero = kTNossoNumero20;
        if (tamConvenio == 6 && l.Texto(kTNossoNumero20).size() == 17)
            campoNumero = kTNossoNumero17;
        else if (tamConvenio <= 4)
            campoNumero = kTNossoNumeroAte4;
        else if (tamConvenio <= 6)
            campoNumero = kTNossoNumero5e6;
        else if (tamConvenio == 7)
            campoNumero = kTNossoNumero7;
        t.SetNossoNumero(l.Texto(campoNumero));
        // Each non-blank reason is passed both as its raw text and as its number, with 0 when it
        // is not numeric.
        for (const CampoCnab& campo : kTMotivos) {
            if (Aparar(l.Bruto(campo)).empty()) continue;
            r.AdicionarMotivo(t, l.Bruto(campo), l.InteiroDef(campo, 0));
        }
    }
};

// One instance for the program; Layout240 hands out its address, and the simulated return uses its
// Ocorrencia table.
const Cnab240 kCnab240;

}  // namespace

const TLayoutCnab240& Layout240() {
    return kCnab240;
}

}  // namespace lumo::bancobrasil

namespace lumo {

void TLbBancoBrasil::GerarRetornoSimulado240(TListaRegistros& retorno) {
    using namespace bancobrasil;
    const TLbCedente& c = Boleto().Cedente;
    // The document is zero-filled to 14 and the agreement to 9, the widths of their header fields;
    // LerCabecalho strips those zeros again when reading.
    const std::string documento = CompletarEsquerda(ApenasDigitos(c.CNPJCPF()), 14, '0');
    const std::string convenio = CompletarEsquerda(ApenasDigitos(c.Convenio), 9, '0');
    const std::string agencia = ApenasDigitos(c.Agencia());
    const std::string conta = ApenasDigitos(c.Conta());
    // The inscription type is "1" only for pFisica, the one value LerCabecalho reads as an
    // individual.
    RetornoSimulado240(*this, retorno,
                       {{kCabTipoInscricao, c.TipoInscricao == pFisica ? "1" : "2"},
                        {kCabDocumento, documento},
                        {kRetConvenio, convenio},
                        {kRetAgencia, agencia},
                        {kRetAgenciaDigito, c.AgenciaDigito},
                        {kRetConta, conta},
                        {kRetContaDigito, c.ContaDigito},
                        {kCabNome, c.Nome}},
                       {}, kCnab240.Ocorrencia(), kCamposT, kCamposUValorOuZero,
                       [](const TLbTitulo& t, std::vector<Campo>& segT) {
                           // The number goes in the full 20-position field, and each of the five
                           // reason slots gets the title's k-th reason or blanks.
                           segT.push_back({kTNossoNumero20, t.NossoNumero()});
                           for (std::size_t k = 0; k < std::size(kTMotivos); ++k)
                               segT.push_back(MotivoOuBrancos(kTMotivos[k], t, k));
                       });
}

}  // namespace lumo
