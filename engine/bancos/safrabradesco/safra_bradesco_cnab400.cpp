// Bank 422 through bank 237, CNAB 400: the remittance (header, detail, trailer with the count
// and total of the titles) and the return, which bank 237 sends under its own code with the
// detail of its own files.

#include <cctype>
#include <string_view>

#include "engine/bancos/bradesco/banco_bradesco.h"
#include "engine/bancos/safrabradesco/banco_safra_bradesco.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/cnab/prazos.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::safrabradesco {

namespace {

// Checks equal length first, then compares letter by letter through toupper. The cast to unsigned
// char keeps characters above 127 valid for toupper.
bool IgualSemCaixa(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Kind-of-document code, compared without regard to letter case; any other kind is written
// as typed.
std::string_view CodigoEspecie(std::string_view especie) {
    struct Par {
        std::string_view especie;
        std::string_view codigo;
    };
    static constexpr Par kEspecies[] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"}};
    // There is no trimming here: "dm" gives "01", but " DM" matches nothing and is written as
    // typed.
    for (const Par& p : kEspecies)
        if (IgualSemCaixa(p.especie, especie)) return p.codigo;
    return especie;
}

// Two-character code at 219: 01 for a person, 02 for a company, 03 for any other value.
std::string_view TipoInscricaoSacado(TLbPessoa pessoa) {
    return pessoa == pFisica ? "01" : pessoa == pJuridica ? "02" : "03";
}

// Simple and linked collection have a code; the bank has none for the others, which are
// refused rather than sent as something else.
int TipoCobranca(const TLbTitulo& t) {
    if (t.CaracTitulo == tcSimples) return 1;
    if (t.CaracTitulo == tcVinculada) return 2;
    throw EErroLb("Título " + t.NumeroDocumento +
                  ": o Banco Safra só aceita cobrança simples ou vinculada neste arquivo.");
}

// Return header.
constexpr CampoCnab kRetCodigoEmpresa{27, 14, kAlfa};
// Agency, account and its digit lie inside the 14-character company code at 27-40. Positions 31
// and 39 belong to none of them.
constexpr CampoCnab kRetAgencia{27, 4, kAlfa};
constexpr CampoCnab kRetConta{32, 7, kAlfa};
constexpr CampoCnab kRetContaDigito{40, 1, kAlfa};
constexpr CampoCnab kRetNome{47, 30, kAlfa};
constexpr CampoCnab kRetDataArquivo{95, 6, kData6};
constexpr CampoCnab kRetNumeroArquivo{392, 3, kNum};

// Return detail.
constexpr CampoCnab kRetTipoInscricao{2, 2, kNum};
// The CPF field, 7-17, is the right-hand 11 characters of the CNPJ field, 4-17.
constexpr CampoCnab kRetCnpj{4, 14, kAlfa};
constexpr CampoCnab kRetCpf{7, 11, kAlfa};
constexpr CampoCnab kRetMotivo{105, 3, kNum};
constexpr CampoCnab kRetNossoNumero{63, 9, kAlfa};
constexpr CampoCnab kRetCarteira{108, 1, kAlfa};

class Cnab400 final : public TLayoutCnab400 {
public:
    bool Maiusculas() const override { return true; }

    void Cabecalho(TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        // The company code goes untrimmed into a 14-digit number, and the date comes from
        // a.Agora().
        a.Registro({
            {1, 19, kAlfa, "01REMESSA01COBRANCA"},
            {20, 7, kBrancos},
            {27, 14, kNum, c.CodigoCedente, "CodigoCedente"},
            {41, 6, kBrancos},
            {47, 30, kAlfa, c.Nome},
            {77, 3, kNum, 422},
            {80, 11, kAlfa, "BANCO SAFRA"},
            {91, 4, kBrancos},
            {95, 6, kData6, a.Agora().data},
            {101, 291, kBrancos},
            {392, 3, kNum, a.NumeroRemessa(), "NumeroRemessa"},
        });
    }

    // TipoCobranca is evaluated before Registro is called, so a title that is neither simple nor
    // linked throws before any of its record is written.
    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        // Protest days go only with the protest instruction (10) as second instruction.
        const int protesto = IgualSemCaixa(Aparar(t.Instrucao2), "10")
                                 ? DiasAposVencimento(t, t.DataProtesto(), "o prazo de protesto")
                                 : 0;
        // At 143, agency "1234" with digit "5" gives "12345", and with no digit "12340". Dates
        // that are not positive become an empty Date(). The CEP is right-padded, so "01310"
        // becomes "01310000".
        a.Registro({
            {1, 1, kNum, 1},
            {2, 2, kNum, c.TipoInscricao == pFisica ? 1 : 2},
            {4, 14, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {18, 14, kNum, c.CodigoCedente, "CodigoCedente"},
            {32, 31, kBrancos},
            {63, 9, kNum, t.NossoNumero(), "NossoNumero"},
            {72, 30, kBrancos},
            {102, 3, kZeros},
            {105, 1, kBrancos},
            {106, 2, kNum, protesto},
            {108, 1, kNum, TipoCobranca(t)},
            {109, 2, kNum, a.Banco().CodigoInstrucao(t.OcorrenciaOriginal.Tipo, true)},
            {111, 10, kAlfa, t.SeuNumero},
            {121, 6, kData6, t.Vencimento()},
            {127, 13, kValor, t.ValorDocumento, "ValorDocumento"},
            {140, 3, kNum, 237},
            {143, 5, kAlfa, CompletarDireita(c.Agencia() + c.AgenciaDigito, 5, '0')},
            {148, 2, kAlfa, CodigoEspecie(t.EspecieDoc)},
            {150, 1, kAlfa, t.Aceite == atSim ? "A" : "N"},
            {151, 6, kData6, t.DataDocumento},
            {157, 2, kAlfa, ZerosAEsquerda(t.Instrucao1, 2)},
            {159, 2, kAlfa, ZerosAEsquerda(t.Instrucao2, 2)},
            {161, 13, kValor, t.ValorMoraJuros, "ValorMoraJuros"},
            {174, 6, kData6, t.DataDesconto.Positiva() ? t.DataDesconto : Date()},
            {180, 13, kValor, t.ValorDesconto, "ValorDesconto"},
            {193, 13, kZeros},
            {206, 6, kData6, t.DataMulta.Positiva() ? t.DataMulta : Date()},
            {212, 4, kNum, Centesimos(t.PercentualMulta), "PercentualMulta"},
            // The rebate in cents; one that needs more than three digits is refused.
            {216, 3, kValor, t.ValorAbatimento, "ValorAbatimento"},
            {219, 2, kAlfa, TipoInscricaoSacado(s.Pessoa)},
            {221, 14, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
            {235, 40, kAlfa, s.NomeSacado},
            {275, 40, kAlfa, Juntar(" ", {s.Logradouro, s.Numero})},
            {315, 10, kAlfa, s.Bairro},
            {325, 2, kBrancos},
            {327, 8, kAlfa, CompletarDireita(ApenasDigitos(s.CEP), 8, '0')},
            {335, 15, kAlfa, s.Cidade},
            {350, 2, kAlfa, s.UF},
            {352, 30, kAlfa, s.SacadoAvalista.NomeAvalista},
            {382, 7, kBrancos},
            {389, 3, kNum, 422},
            {392, 3, kNum, a.NumeroRemessa(), "NumeroRemessa"},
        });
    }

    // The titles written and the sum of their values.
    void Trailer(TArquivoRemessa& a) const override {
        // Eight digits for the count and fifteen for the total, both taken from TArquivoRemessa.
        a.Registro({
            {1, 1, kNum, 9},
            {2, 367, kBrancos},
            {369, 8, kNum, a.Titulos()},
            {377, 15, kValor, a.ValorTitulos()},
            {392, 3, kNum, a.NumeroRemessa(), "NumeroRemessa"},
        });
    }

    std::string MensagemOutroBanco(const TArquivoRetorno& r) const override {
        return r.Boleto().NomeArqRetorno + " não é um arquivo de retorno do " + r.Banco().Nome;
    }

    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        TLbBoleto& b = r.Boleto();
        // A non-numeric file number reads as 0. Agency and account are stored twice, in their
        // Conferida copies too.
        b.NumeroArquivo = static_cast<int>(cab.InteiroDef(kRetNumeroArquivo, 0));
        b.DataArquivo = cab.Data(kRetDataArquivo);
        TCedenteRetorno& c = r.Cedente;
        c.CodigoCedente = cab.Texto(kRetCodigoEmpresa);
        c.Nome = cab.Texto(kRetNome);
        c.Agencia = c.AgenciaConferida = cab.Texto(kRetAgencia);
        c.Conta = c.ContaConferida = cab.Texto(kRetConta);
        c.ContaDigito = cab.Texto(kRetContaDigito);
    }

    // The inscription type and document are on the line after the header.
    CedenteNoDetalhe OndeCedenteNoDetalhe() const override {
        return CedenteNoDetalhe::SegundaLinha;
    }
    void LerCedenteDoDetalhe(const LeitorRegistro& l, TArquivoRetorno& r) const override {
        // Code 1 is a person, read from the 11-character CPF field. Any other value, 0 when
        // unreadable, is a company read from the 14-character CNPJ field.
        const bool fisica = l.InteiroDef(kRetTipoInscricao, 0) == 1;
        r.Cedente.TipoInscricao = fisica ? pFisica : pJuridica;
        r.Cedente.CNPJCPF = l.Texto(fisica ? kRetCpf : kRetCnpj);
    }

    // Branch and account, then the company code the file was sent under.
    void ConferirCedente(TArquivoRetorno& r) const override {
        // The base check runs first. Then, unless LeCedenteRetorno is set, the header code must
        // equal the configured code left-padded to 14, as "12345" against "00000000012345", or the
        // file is refused.
        TLayoutCnab400::ConferirCedente(r);
        const TLbBoleto& b = r.Boleto();
        if (!b.LeCedenteRetorno &&
            r.Cedente.CodigoCedente != ZerosAEsquerda(b.Cedente.CodigoCedente, 14))
            throw EErroLb("Código da Empresa do arquivo inválido.");
    }

    // The inscription type always; the rest with LeCedenteRetorno.
    void CopiarCedente(TArquivoRetorno& r) const override {
        TLbCedente& c = r.Boleto().Cedente;
        // Dereferenced without a check, so LerCedenteDoDetalhe must have run for this file.
        c.TipoInscricao = *r.Cedente.TipoInscricao;
        if (r.Boleto().LeCedenteRetorno) r.Cedente.CopiarPara(c);
    }

    // The last line is the trailer.
    int LinhasFinaisIgnoradas() const override { return 1; }

    std::span<const CampoTitulo> Campos(const TArquivoRetorno&) const override {
        // The simulator uses the same table, so the reading and simulated positions agree.
        return bradesco::CamposDetalhe400();
    }

    void LerTitulo(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        // Carteira and number are taken raw from positions 108 and 63.
        t.SetCarteira(std::string(l.Bruto(kRetCarteira)));
        t.SetNossoNumero(std::string(l.Bruto(kRetNossoNumero)));
        const std::int64_t motivo = l.Inteiro(kRetMotivo);
        // Only a positive motive is recorded; a zero code adds nothing.
        if (motivo > 0) r.AdicionarMotivo(t, l.Bruto(kRetMotivo), motivo);
    }
};

const Cnab400 kCnab400;

}  // namespace

const TLayoutCnab400& Layout400() {
    return kCnab400;
}

}  // namespace lumo::safrabradesco

namespace lumo {

// Builds a return in the layout that LerCabecalho and LerTitulo read. The file number is taken
// modulo 1000 to fit three digits. Each detail adds the cedente's document, the motive, the number
// and the carteira to bank 237's fields.
void TLbBancoSafraBradesco::GerarRetornoSimulado400(TListaRegistros& retorno) {
    using namespace safrabradesco;
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    const bool fisica = c.TipoInscricao == pFisica;
    // Padded to 11 for a person or 14 for a company, the width of the field it is written to.
    const std::string documento =
        CompletarEsquerda(ApenasDigitos(c.CNPJCPF()), fisica ? 11 : 14, '0');
    // The company code holds the branch (27-30) and the account with its digit (32-40).
    const std::string empresa = CompletarEsquerda(ApenasDigitos(c.Agencia()), 4, '0') + "0" +
                                CompletarEsquerda(ApenasDigitos(c.Conta()), 7, '0') + "0" +
                                CompletarEsquerda(c.ContaDigito, 1, '0');
    RetornoSimulado400(*this, retorno,
                       {{kRetCodigoEmpresa, empresa},
                        {kRetNome, c.Nome},
                        {kRetDataArquivo, b.DataArquivo},
                        {kRetNumeroArquivo, b.NumeroArquivo % 1000}},
                       kCnab400.Ocorrencia(), bradesco::CamposDetalhe400(),
                       [&](const TLbTitulo& t, std::vector<Campo>& d) {
                           d.insert(d.end(), {{kRetTipoInscricao, fisica ? 1 : 2},
                                              {fisica ? kRetCpf : kRetCnpj, documento},
                                              {kRetMotivo, MotivoSimulado(t, 0)},
                                              {kRetNossoNumero, t.NossoNumero()},
                                              {kRetCarteira, t.Carteira()}});
                       });
}

}  // namespace lumo
