// Bank 041, CNAB 400: header, one detail per title, and a trailer with the file's total.

#include <cmath>
#include <string>
#include <string_view>

#include "engine/bancos/banrisul/banrisul.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/cnab/prazos.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::banrisul {

namespace {

// Branch (first four characters) and beneficiary code: the bank's 13-digit identification.
std::string CodigoBeneficiario(const TLbCedente& c) {
    // Takes the first four characters of the trimmed branch (1-based copy) plus the digits of the
    // code. Example: branch "0100" and code "123456.7.89" give "0100123456789", 13 digits.
    return CopiarCaracteres(Aparar(c.Agencia()), 1, 4) + ApenasDigitos(c.CodigoCedente);
}

// Bound gives "C", vendor gives "F", and every other characteristic gives "1", for position 108.
std::string_view TipoCarteira(TLbCaracTitulo c) {
    return c == tcVinculada ? "C" : c == tcVendor ? "F" : "1";
}

// The bank issuing gives "06", the bank reissuing gives "04", and anything else gives "08", for
// position 148.
std::string_view TipoEmissao(TLbResponEmissao r) {
    return r == tbBancoEmite ? "06" : r == tbBancoReemite ? "04" : "08";
}

// Individual gives 1, company gives 2 and anything else 99, in the two-digit field at 219.
int TipoSacado(TLbPessoa p) {
    return p == pFisica ? 1 : p == pJuridica ? 2 : 99;
}

// What the bank reads from the title's instructions, set on the title before its record.
void PrepararTitulo(TLbTitulo& t) {
    // An empty interest code becomes "0". A protest date that is defined and after the due date
    // keeps Instrucao1, defaulting it to "09" when blank. Any other case overwrites Instrucao1
    // with "23", whatever it held before. A fine with a blank Instrucao2 sets it to "18".
    if (t.CodigoMora().empty()) t.SetCodigoMora("0");
    if (t.DataProtesto().Definida() && t.DataProtesto() > t.Vencimento()) {
        if (Aparar(t.Instrucao1).empty()) t.Instrucao1 = "09";
    } else {
        t.Instrucao1 = "23";
    }
    if (t.PercentualMulta > 0 && Aparar(t.Instrucao2).empty()) t.Instrucao2 = "18";
}

// Codes whose details carry motives.
bool TemMotivos(std::int64_t codigo) {
    // Only occurrences 3, 16 and 18 have their motive slots read by LerTitulo.
    return codigo == 3 || codigo == 16 || codigo == 18;
}

constexpr auto kOuZero = CampoTitulo::kValorOuZero;
// The due date and the credit date are not in kCampos, because LerTitulo applies them only when
// they are non-zero.
constexpr CampoCnab kVencimento{147, 6, kData6};
constexpr CampoCnab kDataCredito{296, 6, kData6};
// Five two-character motive slots from 383 to 392, read and written in this order.
constexpr CampoCnab kMotivos[] = {
    {383, 2, kAlfa}, {385, 2, kAlfa}, {387, 2, kAlfa}, {389, 2, kAlfa}, {391, 2, kAlfa}};
// SeuNumero and NumeroDocumento both take the same 10 characters at 117. The title number is the
// raw 8 characters at 63, and the amounts are 13-digit values.
constexpr CampoTitulo kCampos[] = {
    {{63, 8, kAlfa}, &TLbTitulo::SetNossoNumero, CampoTitulo::kBruto},
    {{117, 10, kAlfa}, &TLbTitulo::SeuNumero, CampoTitulo::kBruto},
    {{117, 10, kAlfa}, &TLbTitulo::NumeroDocumento, CampoTitulo::kBruto},
    {{153, 13, kValor}, &TLbTitulo::ValorDocumento, kOuZero},
    {{228, 13, kValor}, &TLbTitulo::ValorAbatimento, kOuZero},
    {{241, 13, kValor}, &TLbTitulo::ValorDesconto, kOuZero},
    {{254, 13, kValor}, &TLbTitulo::ValorRecebido, kOuZero},
    {{267, 13, kValor}, &TLbTitulo::ValorMoraJuros, kOuZero},
    {{280, 13, kValor}, &TLbTitulo::ValorOutrosCreditos, kOuZero},
    {{176, 13, kValor}, &TLbTitulo::ValorDespesaCobranca, kOuZero},
    {{189, 13, kValor}, &TLbTitulo::ValorOutrasDespesas, kOuZero},
    {{111, 6, kData6}, &TLbTitulo::DataOcorrencia},
};

class Cnab400 final : public TLayoutCnab400 {
public:
    bool Maiusculas() const override { return true; }

    // The remittance number is not written.
    void Cabecalho(TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        a.Registro({
            {1, 9, kAlfa, "01REMESSA"},
            {10, 17, kBrancos},
            {27, 13, kNum, CodigoBeneficiario(c), "código do cedente"},
            {40, 7, kBrancos},
            {47, 30, kAlfa, c.Nome},
            {77, 11, kAlfa, "041BANRISUL"},
            {88, 7, kBrancos},
            {95, 6, kData6, a.Agora().data},
            {101, 294, kBrancos},
        });
    }

    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        PrepararTitulo(t);
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        // The cast assumes the file's bank object is a TLbBanrisul, which is needed for
        // CalculaDigitosChaveASBACE.
        auto& banco = static_cast<TLbBanrisul&>(a.Banco());
        const Currency zero;
        // The 8-character field is filled with CompletarDireita, while the two check digits below
        // are computed over the unpadded number.
        const std::string nossoNumero = CompletarDireita(t.NossoNumero(), 8, '0');
        const std::string digitos = banco.CalculaDigitosChaveASBACE(t.NossoNumero());
        // Days after the due date for interest (written at 325) and for protest (written at 370,
        // as blanks when 0).
        const int diasMora = DiasAposVencimento(t, t.DataMoraJuros, "o prazo de juros");
        const int diasProtesto = DiasAposVencimento(t, t.DataProtesto(), "o prazo de protesto");
        const bool multa = t.PercentualMulta > 0;
        const std::string cep = CompletarDireita(ApenasDigitos(s.CEP), 8, '0');
        // Optional amounts are written as values only when positive; zero or negative amounts
        // leave their fields blank.
        const auto valorOuBrancos = [&zero](Currency v) { return v > zero ? kValor : kBrancos; };

        // Position 73 holds the first message line or nothing. The fine goes at 322 as a
        // percentage times ten, rounded (2.5% becomes 25, written "025"), or as blanks when there
        // is no fine. The street, number and complement are joined by spaces.
        a.Registro({
            {1, 1, kNum, 1},
            {2, 16, kBrancos},
            {18, 13, kNum, CodigoBeneficiario(c), "código do cedente"},
            {31, 7, kBrancos},
            {38, 25, kBrancos},
            {63, 8, kNum, nossoNumero, "NossoNumero"},
            {71, 2, kAlfa, digitos},
            {73, 32, kAlfa, t.Mensagem.empty() ? std::string_view() : t.Mensagem.front()},
            {105, 3, kBrancos},
            {108, 1, kAlfa, TipoCarteira(t.CaracTitulo)},
            {109, 2, kNum, banco.CodigoInstrucao(t.OcorrenciaOriginal.Tipo, true)},
            {111, 10, kAlfa, t.NumeroDocumento},
            {121, 6, kData6, t.Vencimento()},
            {127, 13, kValor, t.ValorDocumento, "ValorDocumento"},
            {140, 3, kNum, 41},
            {143, 5, kBrancos},
            {148, 2, kAlfa, TipoEmissao(c.ResponEmissao)},
            {150, 1, kAlfa, t.Aceite == atSim ? "A" : "N"},
            {151, 6, kData6, t.DataDocumento},
            {157, 2, kAlfaDir, Aparar(t.Instrucao1)},
            {159, 2, kAlfaDir, Aparar(t.Instrucao2)},
            {161, 1, kAlfaDir, Aparar(t.CodigoMora())},
            {162, 12, valorOuBrancos(t.ValorMoraJuros), t.ValorMoraJuros, "ValorMoraJuros"},
            {174, 6, t.DataDesconto.Definida() ? kData6 : kBrancos, t.DataDesconto},
            {180, 13, valorOuBrancos(t.ValorDesconto), t.ValorDesconto, "ValorDesconto"},
            {193, 13, valorOuBrancos(t.ValorIOF), t.ValorIOF, "ValorIOF"},
            {206, 13, valorOuBrancos(t.ValorAbatimento), t.ValorAbatimento, "ValorAbatimento"},
            {219, 2, kNum, TipoSacado(s.Pessoa)},
            {221, 14, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
            {235, 35, kAlfa, s.NomeSacado},
            {270, 5, kBrancos},
            {275, 40, kAlfa, Juntar(" ", {s.Logradouro, s.Numero, s.Complemento})},
            {315, 7, kBrancos},
            {322, 3, multa ? kNum : kBrancos,
             static_cast<std::int64_t>(std::llround(t.PercentualMulta * 10)), "PercentualMulta"},
            {325, 2, kNum, diasMora},
            {327, 8, kAlfa, cep},
            {335, 15, kAlfa, s.Cidade},
            {350, 2, kAlfa, s.UF},
            {352, 18, kBrancos},
            {370, 2, diasProtesto > 0 ? kNum : kBrancos, diasProtesto},
            {372, 23, kBrancos},
        });
    }

    // The total of the file's titles, kept by the file itself.
    void Trailer(TArquivoRemessa& a) const override {
        // 9 at position 1 and the file's total as a 13-digit value at 28.
        a.Registro({
            {1, 1, kNum, 9},
            {2, 26, kBrancos},
            {28, 13, kValor, a.ValorTitulos(), "total dos títulos"},
            {41, 354, kBrancos},
        });
    }

    std::string MensagemOutroBanco(const TArquivoRetorno& r) const override {
        return "\"" + r.Boleto().NomeArqRetorno + "\" não é um arquivo de retorno do(a) " +
               MaiusculasAZ(std::string_view(r.Banco().Nome));
    }

    // A missing file number reads as 0. The branch (4 characters at 27) and the account (9
    // characters at 31) split the 13-digit code that the header writes at 27.
    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        r.Boleto().NumeroArquivo = static_cast<int>(cab.InteiroDef({386, 9, kNum}, 0));
        r.Boleto().DataArquivo = cab.Data({95, 6, kData6});
        r.Cedente.Nome = cab.Texto({47, 30, kAlfa});
        r.Cedente.Agencia = cab.Texto({27, 4, kAlfa});
        r.Cedente.Conta = cab.Texto({31, 9, kAlfa});
    }

    void ConferirCedente(TArquivoRetorno& r) const override {
        const TLbBoleto& b = r.Boleto();
        // With LeCedenteRetorno set, no check is made at all.
        if (b.LeCedenteRetorno) return;
        // Compares the file values with the digits of the slip's branch and code. File "0100" and
        // "123456789" match branch "0100" and code "123456.7.89".
        if (*r.Cedente.Agencia != ApenasDigitos(b.Cedente.Agencia()) ||
            *r.Cedente.Conta != ApenasDigitos(b.Cedente.CodigoCedente))
            throw EErroLb("Agência\\Conta do arquivo inválido");
    }

    // The beneficiary always takes the file's name, branch and account, and loses what the
    // file does not carry.
    void CopiarCedente(TArquivoRetorno& r) const override {
        // The cleared fields are set on a copy, so r.Cedente keeps what was read and only the
        // slip's beneficiary loses them.
        TCedenteRetorno c = r.Cedente;
        c.CNPJCPF = c.Convenio = c.AgenciaDigito = c.ContaDigito = std::string();
        c.CopiarPara(r.Boleto().Cedente);
    }

    // Only the trailer follows the details.
    int LinhasFinaisIgnoradas() const override { return 1; }

    std::span<const CampoTitulo> Campos(const TArquivoRetorno&) const override { return kCampos; }

    // A due date or credit date of "000000" leaves the title's value as it was; only a non-zero
    // field replaces it.
    void LerTitulo(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        if (l.InteiroDef({147, 6, kNum}, 0) != 0) t.SetVencimento(l.Data(kVencimento));
        if (l.InteiroDef({296, 6, kNum}, 0) != 0) t.DataCredito = l.Data(kDataCredito);
        // For an occurrence outside 3, 16 and 18, or an unreadable code that defaults to 0, no
        // motive is read.
        if (!TemMotivos(l.InteiroDef(Ocorrencia(), 0))) return;
        for (const CampoCnab& campo : kMotivos)
            if (l.Bruto(campo) != "  ") AdicionarMotivo(r.Banco(), t, l.Bruto(campo));
    }
};

// The single instance returned by Layout400 and used for the occurrence field in
// GerarRetornoSimulado400.
const Cnab400 kCnab400;

}  // namespace

const TLayoutCnab400& Layout400() {
    return kCnab400;
}

}  // namespace lumo::banrisul

namespace lumo {

// The header fields sit at the positions LerCabecalho reads. Each detail adds the due date, the
// credit date and five motive slots to kCampos, in the order LerTitulo reads them.
void TLbBanrisul::GerarRetornoSimulado400(TListaRegistros& retorno) {
    using namespace banrisul;
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    RetornoSimulado400(
        *this, retorno,
        {{386, 9, kNum, b.NumeroArquivo},
         {95, 6, kData6, b.DataArquivo},
         {47, 30, kAlfa, c.Nome},
         {27, 4, kAlfa, c.Agencia()},
         {31, 9, kAlfa, c.CodigoCedente}},
        kCnab400.Ocorrencia(), kCampos, [](const TLbTitulo& t, std::vector<Campo>& d) {
            d.insert(d.end(), {{kVencimento, t.Vencimento()}, {kDataCredito, t.DataCredito}});
            for (std::size_t k = 0; k < std::size(kMotivos); ++k)
                d.push_back(MotivoOuBrancos(kMotivos[k], t, k));
        });
}

}  // namespace lumo
