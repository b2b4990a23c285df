// Bank 756, CNAB 400: header, one detail per title, trailer; the same records on return.

#include <string>
#include <string_view>

#include "engine/bancos/bancoob/bancoob.h"
#include "engine/bancos/bancoob/bancoob_comum.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/cnab/prazos.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::bancoob {

namespace {

// Kind-of-document code by the trimmed EspecieDoc; any other kind is written as it is.
std::string_view Especie400(std::string_view especie) {
    // Codes are two-digit texts. Unlike CNAB 240, an unknown kind is sent as its own trimmed
    // abbreviation instead of a fixed code.
    struct Especie {
        std::string_view sigla;
        std::string_view codigo;
    };
    static constexpr Especie kEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},
                                            {"CS", "04"}, {"ND", "11"}, {"DS", "12"}};
    // Trimming means " DM " finds "01".
    const std::string_view sigla = Aparar(especie);
    for (const Especie& e : kEspecies)
        if (e.sigla == sigla) return e.codigo;
    return sigla;
}

// Payer type at 219: pFisica 1, pJuridica 2, anything else 99.
int TipoSacado(TLbPessoa p) {
    return p == pFisica ? 1 : p == pJuridica ? 2 : 99;
}

// Positions 352-391: the guarantor's name and document, or else the message lines run together.
std::string AvalistaOuMensagem(const TLbTitulo& t) {
    const TLbSacadoAvalista& av = t.Sacado.SacadoAvalista;
    std::string texto;
    // The guarantor's name and document take priority over the message whenever a guarantor
    // document exists.
    if (!av.CNPJCPF.empty()) {
        texto = av.NomeAvalista + " " + av.CNPJCPF;
    } else {
        // Each line is trimmed and the lines are joined with no separator, so "ABC " and " DEF"
        // become "ABCDEF" before CopiarCaracteres(..., 1, 40) is applied.
        for (const std::string& linha : t.Mensagem)
            texto += Aparar(linha);
        texto = CopiarCaracteres(texto, 1, 40);
    }
    // A final trim, so an empty guarantor name leaves no leading space in front of the document.
    return std::string(Aparar(texto));
}

constexpr auto kOuZero = CampoTitulo::kValorOuZero;
// Read by LerTitulo and written by the simulated return at the same six positions.
constexpr CampoCnab kDataCredito{176, 6, kData6};
// Shared by the return reader and the simulated return, so the two agree on every position.
constexpr CampoTitulo kCampos[] = {
    {{38, 25, kAlfa}, &TLbTitulo::SeuNumero, CampoTitulo::kBruto},
    {{117, 10, kAlfa}, &TLbTitulo::NumeroDocumento, CampoTitulo::kBruto},
    {{111, 6, kData6}, &TLbTitulo::DataOcorrencia},
    {{147, 6, kData6}, &TLbTitulo::SetVencimento},
    {{153, 13, kValor}, &TLbTitulo::ValorDocumento, kOuZero},
    {{215, 13, kValor}, &TLbTitulo::ValorIOF, kOuZero},
    {{228, 13, kValor}, &TLbTitulo::ValorAbatimento, kOuZero},
    {{241, 13, kValor}, &TLbTitulo::ValorDesconto, kOuZero},
    {{254, 13, kValor}, &TLbTitulo::ValorRecebido, kOuZero},
    {{267, 13, kValor}, &TLbTitulo::ValorMoraJuros, kOuZero},
    {{280, 13, kValor}, &TLbTitulo::ValorOutrosCreditos, kOuZero},
    // The last seven of the eleven characters at 63: the number without its digit.
    {{67, 7, kAlfa}, &TLbTitulo::SetNossoNumero, CampoTitulo::kBruto},
    {{86, 3, kAlfa}, &TLbTitulo::SetCarteira, CampoTitulo::kBruto},
    {{182, 7, kValor}, &TLbTitulo::ValorDespesaCobranca, kOuZero},
    {{189, 13, kValor}, &TLbTitulo::ValorOutrasDespesas, kOuZero},
};

class Cnab400 final : public TLayoutCnab400 {
public:
    // Records of this layout are written in upper case.
    bool Maiusculas() const override { return true; }

    void Cabecalho(TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        // The branch and its digit are right-aligned as text, and CodigoCedente is trimmed and
        // written as nine digits at 32.
        a.Registro({
            {1, 11, kAlfa, "01REMESSA01"},
            {12, 8, kAlfa, "COBRANÇA"},
            {20, 7, kBrancos},
            {27, 4, kAlfaDir, Digitos(c.Agencia())},
            {31, 1, kAlfaDir, c.AgenciaDigito},
            {32, 9, kNum, Aparar(c.CodigoCedente), "CodigoCedente"},
            {41, 6, kBrancos},
            {47, 30, kAlfaDir, c.Nome},
            {77, 18, kAlfa, "756BANCOOBCED"},
            {95, 6, kData6, a.Agora().data},
            {101, 7, kNum, a.NumeroRemessa(), "NumeroRemessa"},
            {108, 287, kBrancos},
        });
    }

    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        // Checked before anything is written, so an empty portfolio adds no record for this title.
        if (t.Carteira().empty()) throw EErroLb("Carteira Inválida.\r\n");
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        TLbBancoClass& banco = a.Banco();
        // The monthly interest rate rides in ValorDespesaCobranca, in ten-thousandths.
        const std::int64_t taxa = t.ValorDespesaCobranca.Raw();
        // A positive rate forces instruction 1 to "01". Otherwise Instrucao1 is trimmed and
        // zero-padded to two characters.
        const std::string instrucao1 =
            taxa > 0 ? std::string("01") : ZerosAEsquerda(Aparar(t.Instrucao1), 2);
        // The check digit is always added, even to an all-zero number, unlike CNAB 240.
        const std::string numero = t.NossoNumero() + banco.CalcularDigitoVerificador(t);
        // Only the digits of Conta feed UltimosComZeros, which fills the eight-digit account field
        // at 23.
        const std::string conta = TLbBancoClass::UltimosComZeros(ApenasDigitos(c.Conta()), 8);
        const std::string avalistaOuMensagem = AvalistaOuMensagem(t);

        // A Parcela of 0 or below is written as 1, "A" marks a guarantor, position 106 holds 2
        // only when the client issues, and the fine goes out as
        // Currency::FromDouble(PercentualMulta).Raw().
        a.Registro({
            {1, 1, kNum, 1},
            {2, 2, kNum, c.TipoInscricao == pJuridica ? 2 : 1},
            {4, 14, kAlfaDir, Digitos(c.CNPJCPF())},
            {18, 4, kNum, Digitos(c.Agencia()), "Agencia"},
            {22, 1, kAlfa, DigitoOuZero(c.AgenciaDigito)},
            {23, 8, kNum, conta},
            {31, 1, kAlfaDir, c.ContaDigito},
            {32, 6, kZeros},
            {38, 25, kAlfa, Aparar(t.SeuNumero)},
            {63, 12, kNum, numero, "NossoNumero"},
            {75, 2, kNum, t.Parcela() > 0 ? t.Parcela() : 1, "Parcela"},
            {77, 2, kZeros},
            {79, 3, kBrancos},
            {82, 1, kAlfa, s.SacadoAvalista.CNPJCPF.empty() ? "" : "A"},
            {83, 3, kBrancos},
            {86, 3, kZeros},
            {89, 1, kZeros},
            {90, 5, kZeros},
            {95, 1, kZeros},
            {96, 6, kZeros},
            {102, 4, kBrancos},
            {106, 1, kNum, c.ResponEmissao != tbCliEmite ? 1 : 2},
            {107, 2, kAlfa, ZerosAEsquerda(Aparar(c.Modalidade), 2)},
            {109, 2, kNum, banco.CodigoInstrucao(t.OcorrenciaOriginal.Tipo, true)},
            {111, 10, kAlfa, Aparar(t.NumeroDocumento)},
            {121, 6, kData6, t.Vencimento()},
            {127, 13, kValor, t.ValorDocumento, "ValorDocumento"},
            {140, 3, kNum, 756},
            {143, 4, kNum, Digitos(c.Agencia()), "Agencia"},
            {147, 1, kAlfaDir, c.AgenciaDigito},
            {148, 2, kAlfa, Especie400(t.EspecieDoc)},
            {150, 1, kNum, t.Aceite == atSim ? 1 : 0},
            {151, 6, kData6, t.DataDocumento},
            {157, 2, kAlfa, instrucao1},
            {159, 2, kAlfa, ZerosAEsquerda(Aparar(t.Instrucao2), 2)},
            {161, 6, kNum, taxa, "ValorDespesaCobranca"},
            {167, 6, kNum, Currency::FromDouble(t.PercentualMulta).Raw(), "PercentualMulta"},
            {173, 1, kNum, t.CarteiraEnvio == tceBanco ? 1 : 2},
            {174, 6, kData6, t.DataDesconto},
            {180, 13, kValor, t.ValorDesconto, "ValorDesconto"},
            {193, 1, kNum, 9},
            {194, 12, kZeros},
            {206, 13, kZeros},
            {219, 2, kNum, TipoSacado(s.Pessoa)},
            {221, 14, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
            {235, 40, kAlfa, s.NomeSacado},
            {275, 37, kAlfa, Juntar(" ", {s.Logradouro, s.Numero})},
            {312, 15, kAlfa, s.Bairro},
            {327, 8, kNum, Digitos(s.CEP), "CEP do sacado"},
            {335, 15, kAlfa, s.Cidade},
            {350, 2, kAlfa, s.UF},
            {352, 40, kAlfa, avalistaOuMensagem},
            {392, 2, kNum, DiasAposVencimento(t, t.DataProtesto(), "o prazo de protesto")},
            {394, 1, kBrancos},
        });
    }

    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        // A missing file number becomes 0.
        r.Boleto().DataArquivo = cab.Data({95, 6, kData6});
        r.Boleto().NumeroArquivo = static_cast<int>(cab.InteiroDef({101, 7, kNum}, 0));
        // Reads the eight characters at 32, the same place the simulated return writes the
        // beneficiary's name.
        r.Cedente.Nome = cab.Texto({32, 8, kAlfa});
    }

    // The first detail carries the credit date and the beneficiary's document, branch and
    // account; nothing is checked against the configured beneficiary.
    CedenteNoDetalhe OndeCedenteNoDetalhe() const override {
        return CedenteNoDetalhe::SegundaLinha;
    }
    void LerCedenteDoDetalhe(const LeitorRegistro& l, TArquivoRetorno& r) const override {
        // The credit date is read at 111, the same field kCampos maps to the title's
        // DataOcorrencia.
        r.Boleto().DataCreditoLanc = l.Data({111, 6, kData6});
        TCedenteRetorno& c = r.Cedente;
        // Only 11 means pFisica; any other value, or none, means pJuridica. The simulated return
        // writes 11 or 2 to match.
        c.TipoInscricao = l.InteiroDef({2, 2, kNum}, 0) == 11 ? pFisica : pJuridica;
        c.CNPJCPF = l.Texto({4, 14, kAlfa});
        c.Agencia = l.Texto({18, 4, kAlfa});
        c.AgenciaDigito = l.Texto({22, 1, kAlfa});
        c.Conta = l.Texto({23, 8, kAlfa});
        c.ContaDigito = l.Texto({31, 1, kAlfa});
    }

    // One line at the end of the file is not read as a title.
    int LinhasFinaisIgnoradas() const override { return 1; }

    std::span<const CampoTitulo> Campos(const TArquivoRetorno&) const override { return kCampos; }

    void LerTitulo(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno&) const override {
        // A zero credit date leaves DataCredito unchanged.
        if (l.InteiroDef(kDataCredito, 0) != 0) t.DataCredito = l.Data(kDataCredito);
    }
};

// A single stateless instance that Layout400 returns.
const Cnab400 kCnab400;

}  // namespace

const TLayoutCnab400& Layout400() {
    return kCnab400;
}

}  // namespace lumo::bancoob

namespace lumo {

void TLbBancoob::GerarRetornoSimulado400(TListaRegistros& retorno) {
    using namespace bancoob;
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    const bool fisica = c.TipoInscricao == pFisica;
    // Zero-padded to 14 digits to fill the 14-character document field at 4.
    const std::string documento = CompletarEsquerda(ApenasDigitos(c.CNPJCPF()), 14, '0');
    RetornoSimulado400(
        *this, retorno,
        {{32, 8, kAlfa, c.Nome}, {95, 6, kData6, b.DataArquivo}, {101, 7, kNum, b.NumeroArquivo}},
        kCnab400.Ocorrencia(), kCampos, [&](const TLbTitulo& t, std::vector<Campo>& d) {
            // Each simulated detail repeats the beneficiary fields that LerCedenteDoDetalhe reads
            // from the first detail, and adds the title's credit date at 176.
            d.insert(d.end(), {{2, 2, kNum, fisica ? 11 : 2},
                               {4, 14, kAlfa, documento},
                               {18, 4, kAlfa, c.Agencia()},
                               {22, 1, kAlfa, c.AgenciaDigito},
                               {23, 8, kAlfa, c.Conta()},
                               {31, 1, kAlfa, c.ContaDigito},
                               {kDataCredito, t.DataCredito}});
        });
}

}  // namespace lumo
