// Bank 748, CNAB 240: one batch of P, Q and R segments per title; the return's T and U segments.

#include <string>
#include <string_view>

#include "engine/bancos/sicredi/banco_sicredi.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/cnab/prazos.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::sicredi {

namespace {

std::string_view TipoInscricao(TLbPessoaCedente tipo) {
    // Only a physical person gives "1"; every other TLbPessoaCedente value goes out as "2".
    return tipo == pFisica ? "1" : "2";
}

std::string_view TipoPessoa(TLbPessoa pessoa) {
    // Unlike the beneficiary, payer and guarantor have a third code: "9" for anything that is
    // neither pFisica nor pJuridica.
    return pessoa == pFisica ? "1" : pessoa == pJuridica ? "2" : "9";
}

std::string_view EmissaoDistribuicao(TLbResponEmissao r) {
    // Maps who prints and sends the slip to the two-character code written at position 61 of
    // segment P. A value outside the four cases falls through to "22", the same as tbCliEmite.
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
    return "22";
}

std::string_view Linha(const std::vector<std::string>& linhas, std::size_t i) {
    // An index past the end gives an empty view, so a title with one message line leaves the
    // second 40-character field of segment R empty. Lines after the second are never sent.
    return i < linhas.size() ? std::string_view(linhas[i]) : std::string_view();
}

// Return file header and batch header.
constexpr CampoCnab kCabDocumento{19, 14, kAlfa};
// The header fields here are read back by LerCabecalho and also written by
// GerarRetornoSimulado240. Changing a position therefore moves it in both the reader and the
// simulated file at once.
constexpr CampoCnab kCabCodigoCedente{33, 5, kAlfa};
constexpr CampoCnab kCabAgencia{54, 4, kAlfa};
constexpr CampoCnab kCabAgenciaDigito{58, 1, kAlfa};
constexpr CampoCnab kCabConta{59, 12, kAlfa};
constexpr CampoCnab kCabContaDigito{71, 1, kAlfa};
constexpr CampoCnab kCabNome{73, 30, kAlfa};
constexpr CampoCnab kCabDataArquivo{144, 8, kData8};
constexpr CampoCnab kCabNumeroArquivo{158, 6, kNum};
// Lies in the batch header, not the file header. LerCedenteDoDetalhe checks its first two
// characters before reading it as a date.
constexpr CampoCnab kLoteDataCredito{200, 8, kData8};

// Segment T.
constexpr CampoCnab kTOcorrencia{16, 2, kAlfa};
// One character: "1" and "2" choose the CPF or CNPJ width of the payer document read in LerT.
// Anything else means the 15-character form.
constexpr CampoCnab kTPessoa{133, 1, kAlfa};
// Five two-character motive pairs side by side, from 214 to 223. Blank pairs are skipped when
// reading and filled by MotivoOuBrancos when simulating.
constexpr CampoCnab kTMotivos[] = {
    {214, 2, kAlfa}, {216, 2, kAlfa}, {218, 2, kAlfa}, {220, 2, kAlfa}, {222, 2, kAlfa}};

// Amounts that are not a number read as 0.
constexpr auto kOuZero = CampoTitulo::kValorOuZero;
// Applied to each segment T through CamposT. NumeroDocumento and SeuNumero both come from the same
// 15 characters at 59, and the carteira is taken raw from the single character at 58.
constexpr CampoTitulo kCamposT[] = {
    {{59, 15, kAlfa}, &TLbTitulo::NumeroDocumento},
    {{59, 15, kAlfa}, &TLbTitulo::SeuNumero},
    {{58, 1, kAlfa}, &TLbTitulo::SetCarteira, CampoTitulo::kBruto},
    {{38, 8, kAlfa}, &TLbTitulo::SetNossoNumero},
    {{74, 8, kData8}, &TLbTitulo::SetVencimento},
    {{82, 15, kValor}, &TLbTitulo::ValorDocumento, kOuZero},
    {{199, 15, kValor}, &TLbTitulo::ValorDespesaCobranca, kOuZero},
};

// Segment U amounts, each 15 characters wide from 18 onward, plus the occurrence date at 138. The
// credit date right after it, at 146, is read separately in LerU because it needs a fallback.
constexpr CampoTitulo kCamposU[] = {
    {{18, 15, kValor}, &TLbTitulo::ValorMoraJuros, kOuZero},
    {{33, 15, kValor}, &TLbTitulo::ValorDesconto, kOuZero},
    {{48, 15, kValor}, &TLbTitulo::ValorAbatimento, kOuZero},
    {{63, 15, kValor}, &TLbTitulo::ValorIOF, kOuZero},
    {{93, 15, kValor}, &TLbTitulo::ValorRecebido, kOuZero},
    {{108, 15, kValor}, &TLbTitulo::ValorOutrasDespesas, kOuZero},
    {{123, 15, kValor}, &TLbTitulo::ValorOutrosCreditos, kOuZero},
    {{138, 8, kData8}, &TLbTitulo::DataOcorrencia},
};
// Eight characters from 146 to 153. LerU reads it only when its first two characters are not
// blank.
constexpr CampoCnab kUDataCredito{146, 8, kData8};

// Holds no state: every method works only through the record and file objects passed in, so the
// single kCnab240 instance is shared by every caller of Layout240.
class Cnab240 final : public TLayoutCnab240 {
public:
    // Writes the file header once per remittance. CNPJ/CPF, branch and account go as digits only,
    // and the time at 152 comes from the same Agora() value as the date at 144, so both describe
    // one instant.
    void CabecalhoArquivo(RegistroCnab& r, TArquivoRemessa& a) const override {
        // Letters a-z of every record of the file are upper-cased.
        a.SetMaiusculas(true);
        const TLbCedente& c = a.Cedente();
        const DataHora& agora = a.Agora();
        r.Escrever({
            {9, 9, kBrancos},
            {18, 1, kAlfa, TipoInscricao(c.TipoInscricao)},
            {19, 14, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {33, 20, kBrancos},
            {53, 5, kNum, Digitos(c.Agencia()), "Agencia"},
            {58, 1, kBrancos},
            {59, 12, kNum, Digitos(c.Conta()), "Conta"},
            {71, 1, kAlfa, c.ContaDigito.empty() ? std::string_view("0") : c.ContaDigito},
            {72, 1, kBrancos},
            {73, 30, kAlfa, c.Nome},
            {103, 30, kAlfa, "SICREDI"},
            {133, 10, kBrancos},
            {143, 1, kAlfa, "1"},
            {144, 8, kData8, agora.data},
            {152, 6, kAlfa, agora.Formatar("hhnnss")},
            {158, 6, kNum, a.NumeroRemessa(), "NumeroRemessa"},
            {164, 3, kAlfa, "081"},
            {167, 5, kAlfa, "01600"},
            {172, 69, kBrancos},
        });
    }

    // Batch header with the same beneficiary data as the file header. The document is one position
    // wider, and branch, account and name start one position later. The remittance number is
    // repeated at 184, and position 200 holds zeros where the return carries the credit date.
    void CabecalhoLote(RegistroCnab& r, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        r.Escrever({
            {9, 1, kAlfa, "R"},
            {10, 2, kAlfa, "01"},
            {12, 2, kBrancos},
            {14, 3, kAlfa, "040"},
            {17, 1, kBrancos},
            {18, 1, kAlfa, TipoInscricao(c.TipoInscricao)},
            {19, 15, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {34, 20, kBrancos},
            {54, 5, kNum, Digitos(c.Agencia()), "Agencia"},
            {59, 1, kBrancos},
            {60, 12, kNum, Digitos(c.Conta()), "Conta"},
            {72, 1, kAlfa, c.ContaDigito},
            {73, 1, kBrancos},
            {74, 30, kAlfa, c.Nome},
            {104, 80, kBrancos},
            {184, 8, kNum, a.NumeroRemessa(), "NumeroRemessa"},
            {192, 8, kData8, a.Agora().data},
            {200, 8, kZeros},
            {208, 33, kBrancos},
        });
    }

    // Segments P, Q and R; every title is sent as a registration (movement 01).
    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        // The bank object supplies the nosso número text and the discount-type codes used in
        // segments P and R.
        TLbBancoClass& banco = a.Banco();
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        const Date venc = t.Vencimento();

        // Only the digits of the bank's nosso número are kept, cut to the first 20 and padded with
        // '0' to exactly 20. The result fills positions 38 to 57 of segment P.
        const std::string nossoNumero = CompletarDireita(
            CopiarCaracteres(ApenasDigitos(banco.MontarCampoNossoNumero(t)), 1, 20), 20, '0');
        // Only "DM" and "DMI" map to "03"; any other kind, including an empty one, is sent as
        // "99".
        const std::string_view especie =
            t.EspecieDoc == "DM" || t.EspecieDoc == "DMI" ? "03" : "99";
        // A protest after more than 99 days does not fit and is refused.
        const int diasProtesto = DiasAposVencimento(t, t.DataProtesto(), "o prazo de protesto");
        // The day count above is computed for every title but written only when a positive protest
        // date falls after the due date. Otherwise segment P carries code "3" with 00 days.
        const bool protestar = t.DataProtesto().Positiva() && t.DataProtesto() > venc;
        // With a number the field reads like "Rua A, 10"; with an empty number only the street is
        // used. The result is trimmed.
        std::string endereco(
            Aparar(s.Numero.empty() ? s.Logradouro : s.Logradouro + ", " + s.Numero));
        // Accents are stripped from name, district, city and guarantor name before they go into
        // the fixed-width text fields of segment Q.
        const std::string nome = TextoSemAcentos(s.NomeSacado);
        const std::string bairro = TextoSemAcentos(s.Bairro);
        const std::string cidade = TextoSemAcentos(s.Cidade);
        const std::string avalista = TextoSemAcentos(s.SacadoAvalista.NomeAvalista);
        // The guarantor document is taken as it is stored, cut to 15 characters and padded with
        // '0' on the right to 15.
        const std::string documentoAvalista =
            CompletarDireita(CopiarCaracteres(s.SacadoAvalista.CNPJCPF, 1, 15), 15, '0');
        // "0" when PercentualMulta is zero or negative; otherwise "1" if MultaValorFixo is set and
        // "2" if not. The same test at position 75 of segment R decides whether any amount is
        // written.
        const std::string multa = t.PercentualMulta > 0 ? (t.MultaValorFixo ? "1" : "2") : "0";

        // Segment P carries bank data, nosso número, due date, amounts, interest, discount and
        // protest codes. The document number is written twice: at 63 in 15 characters and at 196
        // in 25.
        a.Segmento('P', 1,
                   {
                       {18, 5, kNum, Digitos(c.Agencia()), "Agencia"},
                       {23, 1, kBrancos},
                       {24, 12, kNum, Digitos(c.Conta()), "Conta"},
                       {36, 1, kAlfa, c.ContaDigito},
                       {37, 1, kBrancos},
                       {38, 20, kAlfa, nossoNumero},
                       {58, 3, kAlfa, "112"},
                       {61, 2, kAlfa, EmissaoDistribuicao(c.ResponEmissao)},
                       {63, 15, kAlfa, t.NumeroDocumento},
                       {78, 8, kData8, venc},
                       {86, 15, kValor, t.ValorDocumento, "ValorDocumento"},
                       {101, 5, kZeros},
                       {106, 1, kBrancos},
                       {107, 2, kAlfa, especie},
                       {109, 1, kAlfa, t.Aceite == atSim ? "A" : "N"},
                       {110, 8, kData8, t.DataDocumento},
                       {118, 1, kAlfa, t.ValorMoraJuros != Currency() ? "1" : "3"},
                       {119, 8, kZeros},
                       {127, 15, kValor, t.ValorMoraJuros, "ValorMoraJuros"},
                       {142, 1, kAlfa, banco.TipoDescontoToString(t.TipoDesconto)},
                       {143, 8, kData8, t.ValorDesconto != Currency() ? venc : Date()},
                       {151, 15, kValor, t.ValorDesconto, "ValorDesconto"},
                       {166, 15, kValor, t.ValorIOF, "ValorIOF"},
                       {181, 15, kValor, t.ValorAbatimento, "ValorAbatimento"},
                       {196, 25, kAlfa, t.NumeroDocumento},
                       {221, 1, kAlfa, protestar ? "1" : "3"},
                       {222, 2, kNum, protestar ? diasProtesto : 0},
                       {224, 1, kAlfa, "1"},
                       {225, 3, kAlfa, "060"},
                       {228, 2, kAlfa, "09"},
                       {230, 10, kZeros},
                       {240, 1, kBrancos},
                   });
        // Segment Q holds payer and guarantor. The payer code at 18 and the guarantor code at 154
        // both come from TipoPessoa.
        a.Segmento('Q', 1,
                   {
                       {18, 1, kAlfa, TipoPessoa(s.Pessoa)},
                       {19, 15, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
                       {34, 40, kAlfa, nome},
                       {74, 40, kAlfa, endereco},
                       {114, 15, kAlfa, bairro},
                       {129, 8, kNum, Digitos(s.CEP), "CEP do sacado"},
                       {137, 15, kAlfa, cidade},
                       {152, 2, kAlfaDir, s.UF},
                       {154, 1, kAlfa, TipoPessoa(s.SacadoAvalista.Pessoa)},
                       {155, 15, kAlfa, documentoAvalista},
                       {170, 40, kAlfa, avalista},
                       {210, 3, kZeros},
                       {213, 28, kBrancos},
                   });
        // Segment R holds the second discount, the fine and two message lines. The second discount
        // date is the due date only when ValorDesconto2 is non-zero, as for the first discount in
        // P.
        a.Segmento('R', 1,
                   {
                       {18, 1, kAlfa, banco.TipoDescontoToString(t.TipoDesconto2)},
                       {19, 8, kData8, t.ValorDesconto2 != Currency() ? venc : Date()},
                       {27, 15, kValor, t.ValorDesconto2, "ValorDesconto2"},
                       {42, 1, kAlfa, "0"},
                       {43, 8, kZeros},
                       {51, 15, kZeros},
                       {66, 1, kAlfa, multa},
                       {67, 8, kData8, t.DataMulta.Positiva() ? t.DataMulta : Date()},
                       {75, 15, kNum, t.PercentualMulta > 0 ? Centesimos(t.PercentualMulta) : 0,
                        "PercentualMulta"},
                       {90, 10, kBrancos},
                       {100, 40, kAlfa, Linha(t.Mensagem, 0)},
                       {140, 40, kAlfa, Linha(t.Mensagem, 1)},
                       {180, 20, kBrancos},
                       {200, 8, kZeros},
                       {208, 3, kZeros},
                       {211, 5, kZeros},
                       {216, 1, kBrancos},
                       {217, 12, kZeros},
                       {229, 2, kBrancos},
                       {231, 1, kAlfa, "0"},
                       {232, 9, kBrancos},
                   });
    }

    // --- Return ---

    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        TLbBoleto& b = r.Boleto();
        // A non-numeric file number reads as 0 instead of failing.
        b.NumeroArquivo = static_cast<int>(cab.InteiroDef(kCabNumeroArquivo, 0));
        b.DataArquivo = cab.Data(kCabDataArquivo);
        TCedenteRetorno& c = r.Cedente;
        c.Nome = cab.Texto(kCabNome);
        const std::string_view documento = cab.Bruto(kCabDocumento);
        // When the first ten characters are all zeros, CNPJCPF stays unset, so CopiarCedente keeps
        // the configured document. Any non-zero character among them stores all 14 characters as
        // they are.
        if (documento.substr(0, 10) != "0000000000") c.CNPJCPF = std::string(documento);
        c.CodigoCedente = std::string(cab.Bruto(kCabCodigoCedente));
        c.Agencia = std::string(cab.Bruto(kCabAgencia));
        c.AgenciaDigito = std::string(cab.Bruto(kCabAgenciaDigito));
        c.Conta = std::string(cab.Bruto(kCabConta));
        c.ContaDigito = std::string(cab.Bruto(kCabContaDigito));
        // Always recorded as a company; the header's type at position 18 is not read.
        c.TipoInscricao = pJuridica;
        // Branch and beneficiary code are what the file must match.
        c.AgenciaConferida = *c.Agencia;
        // The account to check is the beneficiary code from position 33, not the account read at
        // 59.
        c.ContaConferida = *c.CodigoCedente;
        c.ValidaCodCedente = true;
    }

    // The batch header carries the credit date of the file.
    CedenteNoDetalhe OndeCedenteNoDetalhe() const override {
        return CedenteNoDetalhe::SegundaLinha;
    }
    void LerCedenteDoDetalhe(const LeitorRegistro& l, TArquivoRetorno& r) const override {
        // A day of "00" or blanks means the batch header has no credit date, and DataCreditoLanc
        // keeps its previous value.
        const std::string_view dia = l.Bruto({200, 2, kAlfa});
        if (dia != "00" && !Aparar(dia).empty())
            r.Boleto().DataCreditoLanc = l.Data(kLoteDataCredito);
    }

    // Whatever LeCedenteRetorno says, the beneficiary becomes the header's. A document the
    // validator refuses leaves the configured one.
    void CopiarCedente(TArquivoRetorno& r) const override {
        // A copy without the document goes to CopiarPara, so the document is set only through
        // SetCNPJCPF below, whose exception is swallowed.
        TCedenteRetorno resto = r.Cedente;
        resto.CNPJCPF.reset();
        TLbCedente& c = r.Boleto().Cedente;
        resto.CopiarPara(c);
        // No document was kept from the header, so the configured one stays.
        if (!r.Cedente.CNPJCPF) return;
        try {
            c.SetCNPJCPF(*r.Cedente.CNPJCPF);
        } catch (const EErroLb&) {
        }
    }

    std::string MensagemOutroBanco(const TArquivoRetorno& r) const override {
        // Builds the file name in double quotes followed by the bank's Nome, upper-cased by
        // MaiusculasAZ.
        return "\"" + r.Boleto().NomeArqRetorno + "\" não é um arquivo de retorno do(a) " +
               MaiusculasAZ(std::string_view(r.Banco().Nome));
    }

    // One trailing line of the return is skipped.
    int LinhasFinaisIgnoradas() const override { return 1; }
    bool UPelaPosicao() const override { return true; }

    // The same tables serve every return file; the TArquivoRetorno argument is not used.
    std::span<const CampoTitulo> CamposT(const TArquivoRetorno&) const override { return kCamposT; }
    std::span<const CampoTitulo> CamposU(const TArquivoRetorno&) const override { return kCamposU; }

    void LerT(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        // Fee debits (28) are not titles: the title is dropped when the reading ends.
        if (l.Bruto(kTOcorrencia) == "28") return;
        TLbSacado& s = t.Sacado;
        const std::string_view pessoa = l.Bruto(kTPessoa);
        // Any code other than "1" or "2" becomes pOutras.
        s.Pessoa = pessoa == "1" ? pFisica : pessoa == "2" ? pJuridica : pOutras;
        // The three widths all end at position 148: CPF 138+11-1, CNPJ 135+14-1, other 134+15-1.
        // Only the start moves with the person type.
        s.CNPJCPF = std::string(l.Bruto(s.Pessoa == pFisica     ? CampoCnab{138, 11, kAlfa}
                                        : s.Pessoa == pJuridica ? CampoCnab{135, 14, kAlfa}
                                                                : CampoCnab{134, 15, kAlfa}));
        s.NomeSacado = l.Texto({149, 40, kAlfa});
        // Each non-blank pair adds a code and its bank description in step, so both lists stay
        // index-aligned. The description is looked up under the title's OcorrenciaOriginal.Tipo.
        for (const CampoCnab& campo : kTMotivos) {
            const std::string_view par = l.Bruto(campo);
            if (Aparar(par).empty()) continue;
            const std::string codigo(par);
            t.DescricaoMotivoRejeicaoComando.push_back(
                r.Banco().CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, codigo));
            t.MotivoRejeicaoComando.push_back(codigo);
        }
    }

    void LerU(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno&) const override {
        // A blank day in the credit date falls back to DataOcorrencia as it stands on the title at
        // this point.
        t.DataCredito =
            Aparar(l.Bruto({146, 2, kAlfa})).empty() ? t.DataOcorrencia : l.Data(kUDataCredito);
    }

    bool Descartar(const TLbTitulo& t) const override {
        // Pairs with the early return in LerT: titles whose occurrence code in the file is "28"
        // are dropped.
        return t.OcorrenciaOriginal.CodigoArquivo == "28";
    }
};

// Layout240 hands out references to this one constant object.
const Cnab240 kCnab240;

}  // namespace

const TLayoutCnab240& Layout240() {
    return kCnab240;
}

}  // namespace lumo::sicredi

namespace lumo {

// Builds the lines of a simulated 240 return from the boleto's own data. It writes through the
// same field constants the reader uses, so each value lands where it will be read back.
void TLbBancoSicredi::GerarRetornoSimulado240(TListaRegistros& retorno) {
    using namespace sicredi;
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    // Left-padded to 14 with '0'. An empty document becomes 14 zeros, which LerCabecalho treats as
    // no document.
    const std::string documento = CompletarEsquerda(ApenasDigitos(c.CNPJCPF()), 14, '0');
    RetornoSimulado240(
        *this, retorno,
        {{kCabDocumento, documento},
         {kCabCodigoCedente, c.CodigoCedente},
         {kCabAgencia, c.Agencia()},
         {kCabAgenciaDigito, c.AgenciaDigito},
         {kCabConta, c.Conta()},
         {kCabContaDigito, c.ContaDigito},
         {kCabNome, c.Nome}},
        {{kLoteDataCredito, b.DataCreditoLanc}}, kTOcorrencia, kCamposT, kCamposU,
        [](const TLbTitulo& t, std::vector<Campo>& segT) {
            // One field per motive pair, for k from 0 to 4. MotivoOuBrancos chooses the title's
            // k-th motive or blanks.
            for (std::size_t k = 0; k < std::size(kTMotivos); ++k)
                segT.push_back(MotivoOuBrancos(kTMotivos[k], t, k));
        },
        [](const TLbTitulo& t, std::vector<Campo>& segU) {
            // The credit date goes to 146, where LerU reads it back.
            segU.push_back({kUDataCredito, t.DataCredito});
        });
}

}  // namespace lumo
