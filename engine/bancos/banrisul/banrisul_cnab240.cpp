// Bank 041, CNAB 240: P and Q segments of every title and R only for a fine; on return, a T
// segment with the line after it, every failing title listed under one message.

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/bancos/banrisul/banrisul.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/febraban240.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/cnab/prazos.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::banrisul {

namespace {

using namespace febraban240;

// Maps the title characteristic to the one-digit code written at P position 58: bound gives 2,
// pledged 3, discounted 4, and any other characteristic falls to 1.
int Caracteristica(TLbCaracTitulo c) {
    switch (c) {
        case tcVinculada:
            return 2;
        case tcCaucionada:
            return 3;
        case tcDescontada:
            return 4;
        default:
            return 1;
    }
}

// The write-off code is Instrucao2: empty becomes "1" with a write-off date after the due
// date, else a blank; anything but "0", "1" or "2" is refused.
void PrepararBaixa(TLbTitulo& t) {
    // An empty code is chosen here: "1" only when a write-off date is set and falls after the due
    // date (due on the 10th, write-off on the 20th gives "1"); otherwise a single blank, which the
    // check below accepts.
    if (t.Instrucao2.empty())
        t.Instrucao2 = t.DataBaixa.Positiva() && t.DataBaixa > t.Vencimento() ? "1" : " ";
    // The accepted set is blank, "0", "1" and "2"; any other value, such as "3", throws before the
    // caller writes any segment for this title.
    if (t.Instrucao2 != " " && t.Instrucao2 != "0" && t.Instrucao2 != "1" && t.Instrucao2 != "2")
        throw EErroLb("Código de Baixa/Devolução informado incorretamente!");
}

// Upper-cases the bank name for the file header and for every message built in this file.
std::string Maiusculas(std::string_view s) {
    return MaiusculasAZ(s);
}

// The general reading error, with what failed.
std::string ErroLeitura(const TArquivoRetorno& r, const std::string& erro) {
    // Quoted return file name, the bank name in upper case, a CRLF, then the underlying error
    // text. ConferirCedente, CopiarCedente and MensagemFalha all use it, so every failure reads
    // the same way.
    return "Não foi possível realizar a leitura do arquivo de retorno \"" +
           r.Boleto().NomeArqRetorno + "\" do(a) " + Maiusculas(r.Banco().Nome) + "\r\n" + erro;
}

// Five two-character motive slots, positions 214 to 223 of segment T. LerT reads them and the
// simulated return writes them in this same slot order.
constexpr CampoCnab kTMotivos[] = {
    {214, 2, kAlfa}, {216, 2, kAlfa}, {218, 2, kAlfa}, {220, 2, kAlfa}, {222, 2, kAlfa}};

constexpr auto kOuZero = CampoTitulo::kValorOuZero;
// NumeroDocumento and SeuNumero both come from the same field. The wallet is handed over raw
// (kBruto), and the title number is read as 8 characters at position 38.
constexpr CampoTitulo kCamposT[] = {
    {kTNumeroDocumento, &TLbTitulo::NumeroDocumento},
    {kTNumeroDocumento, &TLbTitulo::SeuNumero},
    {kTCarteira, &TLbTitulo::SetCarteira, CampoTitulo::kBruto},
    {{38, 8, kAlfa}, &TLbTitulo::SetNossoNumero},
    {kTVencimento, &TLbTitulo::SetVencimento},
    {kTValorDocumento, &TLbTitulo::ValorDocumento, kOuZero},
    {kTDespesaCobranca, &TLbTitulo::ValorDespesaCobranca, kOuZero},
};

// The amount received sits one field after the standard one.
constexpr CampoTitulo kCamposU[] = {
    {kUMoraJuros, &TLbTitulo::ValorMoraJuros, kOuZero},
    {kUDesconto, &TLbTitulo::ValorDesconto, kOuZero},
    {kUAbatimento, &TLbTitulo::ValorAbatimento, kOuZero},
    {kUIOF, &TLbTitulo::ValorIOF, kOuZero},
    {{93, 15, kValor}, &TLbTitulo::ValorRecebido, kOuZero},
    {kUOutrasDespesas, &TLbTitulo::ValorOutrasDespesas, kOuZero},
    {kUOutrosCreditos, &TLbTitulo::ValorOutrosCreditos, kOuZero},
    {kUDataOcorrencia, &TLbTitulo::DataOcorrencia},
    {kUDataCredito, &TLbTitulo::DataCredito},
};

// A stateless layout. Its only instance is kCnab240, and the CNAB frame calls its overrides while
// writing a remittance or reading a return.
class Cnab240 final : public TLayoutCnab240 {
public:
    // Field entries are start, length, kind and value. The inscription type is 1 for an individual
    // and 2 otherwise. The time is written as hour, minute and second at 152, 154 and 156. The
    // branch here is 4 digits at 54.
    void CabecalhoArquivo(RegistroCnab& r, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const DataHora& agora = a.Agora();
        r.Escrever({
            {9, 9, kBrancos},
            {18, 1, kNum, c.TipoInscricao == pFisica ? 1 : 2},
            {19, 14, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {33, 13, kNum, Digitos(c.Convenio), "Convenio"},
            {46, 7, kBrancos},
            {53, 1, kNum, 0},
            {54, 4, kNum, Digitos(c.Agencia()), "Agencia"},
            {58, 1, kBrancos},
            {59, 12, kNum, Digitos(c.Conta()), "Conta"},
            {71, 1, kAlfa, c.ContaDigito},
            {72, 1, kBrancos},
            {73, 30, kAlfa, c.Nome},
            {103, 30, kAlfa, Maiusculas(a.Banco().Nome)},
            {133, 10, kBrancos},
            {143, 1, kNum, 1},
            {144, 8, kData8, agora.data},
            {152, 2, kNum, agora.hora},
            {154, 2, kNum, agora.minuto},
            {156, 2, kNum, agora.segundo},
            {158, 6, kNum, a.NumeroRemessa(), "NumeroRemessa"},
            {164, 3, kNum, 40},
            {167, 5, kZeros},
            {172, 69, kBrancos},
        });
    }

    // Unlike the file header, the CNPJ/CPF here takes 15 digits at 19, the branch 5 digits at 54,
    // and the name is right-aligned (kAlfaDir). The remittance number and the date are repeated at
    // 184 and 192.
    void CabecalhoLote(RegistroCnab& r, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        r.Escrever({
            {9, 1, kAlfa, "R"},
            {10, 2, kNum, 1},
            {12, 2, kZeros},
            {14, 3, kNum, 20},
            {17, 1, kBrancos},
            {18, 1, kNum, c.TipoInscricao == pFisica ? 1 : 2},
            {19, 15, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {34, 13, kNum, Digitos(c.Convenio), "Convenio"},
            {47, 7, kBrancos},
            {54, 5, kNum, Digitos(c.Agencia()), "Agencia"},
            {59, 1, kAlfa, c.AgenciaDigito},
            {60, 12, kNum, Digitos(c.Conta()), "Conta"},
            {72, 1, kAlfa, c.ContaDigito},
            {73, 1, kBrancos},
            {74, 30, kAlfaDir, c.Nome},
            {104, 80, kBrancos},
            {184, 8, kNum, a.NumeroRemessa(), "NumeroRemessa"},
            {192, 8, kData8, a.Agora().data},
            {200, 8, kZeros},
            {208, 33, kBrancos},
        });
    }

    // The file numbers the segments as it writes them, so no placeholder is renumbered later
    // and no title text can be taken for one.
    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        // Runs first, so an invalid write-off code throws before segment P is emitted, and
        // Instrucao2 already holds its final value for position 224.
        PrepararBaixa(t);
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        TLbBancoClass& banco = a.Banco();
        // The occurrence type chooses the instruction code; the CNAB 400 layout passes true where
        // this one passes false.
        const int instrucao = banco.CodigoInstrucao(t.OcorrenciaOriginal.Tipo, false);
        const Date venc = t.Vencimento();
        const Currency zero;

        // Protest days in either direction; "000" without a protest date.
        const int dias = t.DataProtesto().Positiva() ? std::abs(t.DataProtesto() - venc) : 0;
        // The day count goes through DiasCabemNoCampo, with its label, before it is used for the
        // two-digit field at 222. Example: due 10 March, protest 25 March gives 15, so position
        // 221 gets 1 and 222 gets "15". Because of abs, a protest date before the due date counts
        // the same way.
        const int protesto = DiasCabemNoCampo(t, dias, "o prazo de protesto");
        const bool baixa = t.DataBaixa.Positiva();
        const bool mora = t.DataMoraJuros.Positiva();
        // A discount needs a positive amount. A discount date with no amount writes an empty date
        // and the code 0 at 142. The code is 1 with a date and 3 for an amount without a date.
        const bool desconto = t.ValorDesconto > zero;
        const bool dataDesconto = desconto && t.DataDesconto.Positiva();
        // Strips the display form to digits: "00012345.67" becomes "0001234567", the ten digits
        // for position 38.
        const std::string nossoNumero = ApenasDigitos(banco.MontarCampoNossoNumero(t));

        // Without interest the code is 0, the date empty and the amount zero. The document number
        // appears at both 63 and 196. The write-off days at 225 are numeric only when a write-off
        // date is set, counted with abs; otherwise the field is blanks.
        a.Segmento('P', instrucao,
                   {
                       {18, 5, kNum, Digitos(c.Agencia()), "Agencia"},
                       {23, 1, kAlfa, c.AgenciaDigito},
                       {24, 12, kNum, Digitos(c.Conta()), "Conta"},
                       {36, 1, kAlfa, c.ContaDigito},
                       {37, 1, kBrancos},
                       {38, 10, kNum, nossoNumero, "NossoNumero"},
                       {48, 10, kBrancos},
                       {58, 1, kNum, Caracteristica(t.CaracTitulo)},
                       {59, 4, kNum, "1020"},
                       {63, 15, kAlfa, t.NumeroDocumento},
                       {78, 8, kData8, venc},
                       {86, 15, kValor, t.ValorDocumento, "ValorDocumento"},
                       {101, 8, kNum, "00000002"},
                       {109, 1, kAlfa, t.Aceite == atSim ? "A" : "N"},
                       {110, 8, kData8, t.DataProcessamento},
                       {118, 1, kNum, mora ? 1 : 0},
                       {119, 8, kData8, mora ? t.DataMoraJuros : Date()},
                       {127, 15, kValor, mora ? t.ValorMoraJuros : zero, "ValorMoraJuros"},
                       {142, 1, kNum,
                        !desconto                   ? 0
                        : t.DataDesconto.Positiva() ? 1
                                                    : 3},
                       {143, 8, kData8, dataDesconto ? t.DataDesconto : Date()},
                       {151, 15, kValor, desconto ? t.ValorDesconto : zero, "ValorDesconto"},
                       {166, 15, kValor, t.ValorIOF, "ValorIOF"},
                       {181, 15, kValor, t.ValorAbatimento, "ValorAbatimento"},
                       {196, 15, kAlfa, t.NumeroDocumento},
                       {211, 10, kBrancos},
                       {221, 1, kNum, protesto > 0 ? 1 : 0},
                       {222, 2, kNum, protesto},
                       {224, 1, kAlfa, t.Instrucao2},
                       {225, 3, baixa ? kNum : kBrancos, baixa ? std::abs(t.DataBaixa - venc) : 0,
                        "prazo de baixa"},
                       {228, 2, kNum, 9},
                       {230, 10, kZeros},
                       {240, 1, kBrancos},
                   });

        // Payer type is 1 for an individual, 2 for a company and 9 for anything else. The CEP is
        // reduced to digits for its 8-digit field.
        a.Segmento('Q', instrucao,
                   {
                       {18, 1, kNum,
                        s.Pessoa == pFisica     ? 1
                        : s.Pessoa == pJuridica ? 2
                                                : 9},
                       {19, 15, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
                       {34, 40, kAlfa, s.NomeSacado},
                       {74, 40, kAlfa, s.Logradouro},
                       {114, 15, kAlfa, s.Bairro},
                       {129, 8, kNum, Digitos(s.CEP), "CEP do sacado"},
                       {137, 15, kAlfa, s.Cidade},
                       {152, 2, kAlfa, s.UF},
                       {154, 16, kZeros},
                       {170, 40, kBrancos},
                       {210, 3, kZeros},
                       {213, 28, kBrancos},
                   });

        // A zero or negative percentage writes no R segment at all, so a title then has only P and
        // Q.
        if (t.PercentualMulta > 0) {
            // The fine as an amount: ValorDocumento x PercentualMulta / 100, in cents.
            const Currency multa =
                t.ValorDocumento.Multiplicar(Currency::FromDouble(t.PercentualMulta));
            // Code 1 at 66 with DataMulta as given at 67. The amount is rounded half-to-even to
            // zero places before Raw() is scaled down for the 15-digit numeric field.
            a.Segmento(
                'R', instrucao,
                {
                    {18, 48, kZeros},
                    {66, 1, kNum, 1},
                    {67, 8, kData8, t.DataMulta},
                    {75, 15, kNum, multa.Arredondar(0, Arredondamento::MeioParaPar).Raw() / 10000,
                     "multa"},
                    {90, 90, kBrancos},
                    {180, 28, kZeros},
                    {208, 33, kBrancos},
                });
        }
    }

    // The titles and the total of their values, kept by the file.
    void TrailerLote(RegistroCnab& r, TArquivoRemessa& a) const override {
        // The count goes into a 6-digit field and the total into a 17-digit value field;
        // everything else is zeros and blanks.
        r.Escrever({
            {24, 6, kNum, a.Titulos()},
            {30, 17, kValor, a.ValorTitulos(), "total dos títulos"},
            {47, 77, kZeros},
            {124, 117, kBrancos},
        });
    }

    // The message used when the file read does not belong to this bank.
    std::string MensagemOutroBanco(const TArquivoRetorno& r) const override {
        return "\"" + r.Boleto().NomeArqRetorno + "\" não é um arquivo de retorno do(a) " +
               Maiusculas(r.Banco().Nome);
    }

    // The CNPJ/CPF is read raw as 14 characters at 19 and then reduced to digits; that same value
    // also becomes DocumentoConferido. A type of 1 means an individual; anything else, including
    // the default 0 for an unreadable field, means a company.
    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        TCedenteRetorno& c = r.Cedente;
        c.Nome = cab.Texto(kCabNome);
        c.CNPJCPF = ApenasDigitos(cab.Bruto({19, 14, kAlfa}));
        c.DocumentoConferido = *c.CNPJCPF;
        c.TipoInscricao = cab.InteiroDef(kCabTipoInscricao, 0) == 1 ? pFisica : pJuridica;
    }

    // The beneficiary's convênio, branch and account come from the line after the file header,
    // which is the batch header.
    CedenteNoDetalhe OndeCedenteNoDetalhe() const override {
        return CedenteNoDetalhe::SegundaLinha;
    }
    // The branch is read as 4 characters at 55, the last four of the five that CabecalhoLote
    // writes at 54. Agencia and Conta are also stored as their conferred values. The simulated
    // return writes these exact positions.
    void LerCedenteDoDetalhe(const LeitorRegistro& lote, TArquivoRetorno& r) const override {
        TCedenteRetorno& c = r.Cedente;
        c.Convenio = lote.Texto({34, 13, kAlfa});
        c.Agencia = c.AgenciaConferida = lote.Texto({55, 4, kAlfa});
        c.AgenciaDigito = lote.Texto({59, 1, kAlfa});
        c.Conta = c.ContaConferida = lote.Texto({64, 7, kAlfa});
        c.ContaDigito = lote.Texto({72, 1, kAlfa});
        r.Boleto().DataCreditoLanc = lote.Data({200, 8, kData8});
    }

    // Everything after the header fails with the general reading error; the beneficiary is
    // overwritten from the file whatever LeCedenteRetorno says.
    void ConferirCedente(TArquivoRetorno& r) const override {
        // Any EErroLb from the base check is rethrown with the file name and bank prefixed.
        try {
            TLayoutCnab::ConferirCedente(r);
        } catch (const EErroLb& e) {
            throw EErroLb(ErroLeitura(r, e.what()));
        }
    }
    // Copies the file's beneficiary onto the slip's beneficiary; a failure is rewrapped the same
    // way as in ConferirCedente.
    void CopiarCedente(TArquivoRetorno& r) const override {
        try {
            r.Cedente.CopiarPara(r.Boleto().Cedente);
        } catch (const EErroLb& e) {
            throw EErroLb(ErroLeitura(r, e.what()));
        }
    }

    // Batch trailer and file trailer.
    int LinhasFinaisIgnoradas() const override { return 2; }
    // Reading goes on past a failing title, and MensagemFalha wraps each error in the general
    // reading message.
    bool LerAposFalha() const override { return true; }
    std::string MensagemFalha(const TArquivoRetorno& r, const std::string& erro) const override {
        return ErroLeitura(r, erro);
    }
    // Segment U is taken by its position, the line right after T, and not by its segment letter.
    bool UPelaPosicao() const override { return true; }

    // The frame applies these static tables to every T and U segment before LerT runs.
    std::span<const CampoTitulo> CamposT(const TArquivoRetorno&) const override { return kCamposT; }
    std::span<const CampoTitulo> CamposU(const TArquivoRetorno&) const override { return kCamposU; }

    // Payer type at 133 chooses the document width: "1" reads 11 characters at 138, "2" reads 14
    // at 135, and anything else reads 15 at 134; each of these ends at 148. Motive slots holding
    // two blanks are skipped, and the rest are added in slot order.
    void LerT(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        const std::string_view tipo = l.Bruto({133, 1, kAlfa});
        TLbSacado& s = t.Sacado;
        s.Pessoa = tipo == "1" ? pFisica : tipo == "2" ? pJuridica : pOutras;
        s.CNPJCPF = s.Pessoa == pFisica     ? l.Bruto({138, 11, kAlfa})
                    : s.Pessoa == pJuridica ? l.Bruto({135, 14, kAlfa})
                                            : l.Bruto({134, 15, kAlfa});
        s.NomeSacado = l.Texto({149, 40, kAlfa});
        for (const CampoCnab& campo : kTMotivos)
            if (l.Bruto(campo) != "  ") AdicionarMotivo(r.Banco(), t, l.Bruto(campo));
    }
};

// The single instance returned by Layout240; GerarRetornoSimulado240 also takes its Ocorrencia
// field from it.
const Cnab240 kCnab240;

}  // namespace

const TLayoutCnab240& Layout240() {
    return kCnab240;
}

}  // namespace lumo::banrisul

namespace lumo {

// Builds a return from the current slip, placing the header and batch fields at the positions
// LerCabecalho and LerCedenteDoDetalhe read. It uses the same T and U tables, so a file built here
// reads back through the same code.
void TLbBanrisul::GerarRetornoSimulado240(TListaRegistros& retorno) {
    using namespace banrisul;
    using namespace febraban240;
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    // Example: "123.456.789-09" becomes "12345678909", which is padded to "00012345678909" to fill
    // the 14-character field at 19.
    const std::string documento = CompletarEsquerda(ApenasDigitos(c.CNPJCPF()), 14, '0');
    RetornoSimulado240(*this, retorno,
                       {{kCabTipoInscricao, c.TipoInscricao == pFisica ? 1 : 2},
                        {19, 14, kAlfa, documento},
                        {kCabNome, c.Nome}},
                       {{34, 13, kAlfa, c.Convenio},
                        {55, 4, kAlfa, c.Agencia()},
                        {59, 1, kAlfa, c.AgenciaDigito},
                        {64, 7, kAlfa, c.Conta()},
                        {72, 1, kAlfa, c.ContaDigito},
                        {200, 8, kData8, b.DataCreditoLanc}},
                       kCnab240.Ocorrencia(), kCamposT, kCamposU,
                       [](const TLbTitulo& t, std::vector<Campo>& segT) {
                           // Adds one field per motive slot to segment T, with slot k taken from
                           // MotivoOuBrancos, in the order LerT reads them.
                           for (std::size_t k = 0; k < std::size(kTMotivos); ++k)
                               segT.push_back(MotivoOuBrancos(kTMotivos[k], t, k));
                       });
}

}  // namespace lumo
