// Bank 021, CNAB 400: remittance records 0, 1, 9 and the return detail (type 1).

#include <string>
#include <string_view>

#include "engine/bancos/banestes/banco_banestes.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/cnab/prazos.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::banestes {

namespace {

// The digits of the first 11 characters of the account, zero-filled to 11 by the field.
std::string CampoConta(const TLbCedente& c) {
    // Characters are cut before digits are kept, so separators inside the first 11 leave fewer
    // digits. Example: " 12.345-6 " gives "123456".
    return ApenasDigitos(CopiarCaracteres(std::string(Aparar(c.Conta())), 1, 11));
}

// Any kind other than physical or juridical gets the third text.
std::string_view TipoPessoa(TLbPessoa p, std::string_view fisica, std::string_view juridica,
                            std::string_view outra) {
    return p == pFisica ? fisica : p == pJuridica ? juridica : outra;
}

// The return's kind code: 1-11 and 21-31 name the same kinds; blanks are "99".
std::string EspecieDoCodigo(std::string_view codigo) {
    if (Aparar(codigo).empty()) return "99";
    // A non-numeric code reads as -1 and, like any unlisted number such as 6 or 26, falls to "DV".
    switch (TextoParaInteiroDef(codigo, -1)) {
        case 1:
        case 21:
            return "DM";
        case 2:
        case 22:
            return "NP";
        case 3:
        case 23:
            return "NS";
        case 4:
        case 24:
            return "CS";
        case 5:
        case 25:
            return "RC";
        case 10:
        case 30:
            return "LC";
        case 11:
        case 31:
            return "DS";
        default:
            return "DV";
    }
}

// Return header.
constexpr CampoCnab kRetConta{27, 11, kAlfa};
constexpr CampoCnab kRetNome{47, 30, kAlfa};
constexpr CampoCnab kRetDataArquivo{95, 6, kData6};

// Return detail (type 1).
constexpr CampoCnab kRetTipoInscricao{2, 2, kNum};
// Both numbers end at column 17; the inscription type picks which width to read.
constexpr CampoCnab kRetCpf{7, 11, kAlfa};
constexpr CampoCnab kRetCnpj{4, 14, kAlfa};
// Also read on its own in LerTitulo to tell a blank or zero date apart.
constexpr CampoCnab kRetDataOcorrencia{111, 6, kData6};
constexpr CampoCnab kRetEspecie{174, 2, kAlfa};
// Four motive pairs at columns 378 to 385; the simulated return fills them in this order.
constexpr CampoCnab kRetMotivos[] = {
    {378, 2, kAlfa}, {380, 2, kAlfa}, {382, 2, kAlfa}, {384, 2, kAlfa}};

// Amounts that are not a number read as 0.
constexpr auto kOuZero = CampoTitulo::kValorOuZero;
// Shared by the return reader and the simulated return, so both use one column set. Money fields
// that are not numbers read as 0.
constexpr CampoTitulo kCamposDetalhe[] = {
    {{38, 25, kAlfa}, &TLbTitulo::SeuNumero, CampoTitulo::kBruto},
    {{117, 10, kAlfa}, &TLbTitulo::NumeroDocumento},
    {kRetDataOcorrencia, &TLbTitulo::DataOcorrencia},
    {{147, 6, kData6}, &TLbTitulo::SetVencimento},
    {{156, 10, kValor}, &TLbTitulo::ValorDocumento, kOuZero},
    {{215, 13, kValor}, &TLbTitulo::ValorIOF, kOuZero},
    {{228, 13, kValor}, &TLbTitulo::ValorAbatimento, kOuZero},
    {{241, 13, kValor}, &TLbTitulo::ValorDesconto, kOuZero},
    {{267, 13, kValor}, &TLbTitulo::ValorMoraJuros, kOuZero},
    {{280, 13, kValor}, &TLbTitulo::ValorOutrosCreditos, kOuZero},
    {{254, 13, kValor}, &TLbTitulo::ValorRecebido, kOuZero},
    {{108, 1, kAlfa}, &TLbTitulo::SetCarteira, CampoTitulo::kBruto},
    {{63, 8, kAlfa}, &TLbTitulo::SetNossoNumero},
    {{176, 13, kValor}, &TLbTitulo::ValorDespesaCobranca, kOuZero},
    {{83, 2, kAlfa}, &TLbTitulo::CodigoLiquidacao, CampoTitulo::kBruto},
};

class Cnab400 final : public TLayoutCnab400 {
public:
    bool Maiusculas() const override { return true; }

    // The remittance number is not written.
    void Cabecalho(TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        a.Registro({
            {1, 11, kAlfa, "01REMESSA01"},
            {12, 15, kAlfa, "COBRANCA"},
            {27, 11, kNum, CampoConta(c), "Conta"},
            {38, 9, kBrancos},
            {47, 30, kAlfa, c.Nome},
            {77, 3, kNum, 21},
            {80, 8, kAlfa, "BANESTES"},
            {88, 7, kBrancos},
            {95, 6, kData6, a.Agora().data},
            {101, 294, kBrancos},
        });
    }

    // Writes one type 1 detail per title. Remittance instruction codes, protest days, the payer's
    // and guarantor's data and the first message line share the record.
    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        TLbBancoClass& banco = a.Banco();
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        const TLbSacadoAvalista& g = s.SacadoAvalista;

        // Either of the two client-issue options picks "00501"/"01" at columns 143 and 148; any
        // other option writes "00000"/"21".
        const bool clienteEmite =
            c.ResponEmissao == tbCliEmite || c.ResponEmissao == tbBancoNaoReemite;
        // A protest replaces both instructions; more than 99 days is refused.
        const int diasProtesto = DiasAposVencimento(t, t.DataProtesto(), "o prazo de protesto");
        // Example: protest five days after due gives instructions "P6" and "05". Without a
        // protest, Instrucao1 "6" is written "06".
        const bool protestar = t.DataProtesto().Positiva() && t.DataProtesto() > t.Vencimento();
        const std::string instrucao1 =
            protestar ? "P6" : CompletarEsquerda(std::string(Aparar(t.Instrucao1)), 2, '0');
        const std::string instrucao2 =
            protestar ? InteiroComZeros(diasProtesto, 2)
                      : CompletarEsquerda(std::string(Aparar(t.Instrucao2)), 2, '0');
        // Zeros go on the right: a CPF "12345678901" is written "12345678901000".
        const std::string documentoCedente = CompletarDireita(ApenasDigitos(c.CNPJCPF()), 14, '0');
        // The first 8 characters of the number, then the two check digits, then zeros on the right
        // up to 10. The return table reads back only the first 8 at column 63.
        const std::string nossoNumero = CompletarDireita(
            CopiarCaracteres(t.NossoNumero(), 1, 8) + banco.CalcularDigitoVerificador(t), 10, '0');
        // "0" when the guarantor has no document. Otherwise the person kind gives "1", "2" or "9"
        // for any other kind.
        const std::string_view tipoAvalista =
            g.CNPJCPF.empty() ? "0" : TipoPessoa(g.Pessoa, "1", "2", "9");
        const TextoComposto endereco = Juntar("", {s.Logradouro, s.Numero});

        // Column 73 flags a fine only when its percentage is positive, and 74 holds it in
        // hundredths (2% as 200). Column 161 is "0" with a positive interest amount, else "9". A
        // discount date before 2000-01-01 is written as an empty Date. A non-numeric Carteira
        // becomes 0. Column 109 takes the instruction code of the title's original occurrence.
        a.Registro({
            {1, 1, kAlfa, "1"},
            {2, 2, kAlfa, c.TipoInscricao == pFisica ? "01" : "02"},
            {4, 14, kNum, documentoCedente, "CNPJCPF do cedente"},
            {18, 11, kNum, CampoConta(c), "Conta"},
            {29, 9, kBrancos},
            {38, 25, kAlfa, t.SeuNumero},
            {63, 10, kAlfa, nossoNumero},
            {73, 1, kAlfa, t.PercentualMulta > 0 ? "1" : "0"},
            {74, 9, kNum, Centesimos(t.PercentualMulta), "PercentualMulta"},
            {83, 6, kBrancos},
            {89, 4, kAlfa, "0000"},
            {93, 1, kAlfa, tipoAvalista},
            {94, 14, kNum, Digitos(g.CNPJCPF), "CNPJCPF do avalista"},
            {108, 1, kNum, TextoParaInteiroDef(Aparar(t.Carteira()), 0), "Carteira"},
            {109, 2, kNum, banco.CodigoInstrucao(t.OcorrenciaOriginal.Tipo, true)},
            {111, 10, kAlfa, t.NumeroDocumento},
            {121, 6, kData6, t.Vencimento()},
            {127, 3, kZeros},
            {130, 10, kValor, t.ValorDocumento, "ValorDocumento"},
            {140, 3, kNum, 21},
            {143, 5, kAlfa, clienteEmite ? "00501" : "00000"},
            {148, 2, kAlfa, clienteEmite ? "01" : "21"},
            {150, 1, kAlfa, t.Aceite == atSim ? "A" : "N"},
            {151, 6, kData6, t.DataDocumento},
            {157, 2, kAlfa, instrucao1},
            {159, 2, kAlfa, instrucao2},
            {161, 1, kAlfa, t.ValorMoraJuros > Currency() ? "0" : "9"},
            {162, 12, kValor, t.ValorMoraJuros, "ValorMoraJuros"},
            {174, 6, kData6, t.DataDesconto >= Date(2000, 1, 1) ? t.DataDesconto : Date()},
            {180, 13, kValor, t.ValorDesconto, "ValorDesconto"},
            {193, 13, kValor, t.ValorIOF, "ValorIOF"},
            {206, 13, kValor, t.ValorAbatimento, "ValorAbatimento"},
            {219, 2, kAlfa, TipoPessoa(s.Pessoa, "01", "02", "99")},
            {221, 14, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
            {235, 40, kAlfa, s.NomeSacado},
            {275, 40, kAlfa, endereco},
            {315, 12, kAlfa, s.Bairro},
            // Digits only: a CEP typed as "29000-000" would otherwise lose its last digit.
            {327, 8, kAlfa, Digitos(s.CEP)},
            {335, 15, kAlfa, s.Cidade},
            {350, 2, kAlfa, s.UF},
            {352, 40, kAlfa, t.Mensagem.empty() ? std::string_view() : t.Mensagem.front()},
            {392, 3, kAlfa, "000"},
        });
    }

    // --- Return ---

    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        // Same columns as kRetConta, kRetNome and kRetDataArquivo, which the simulated return also
        // writes.
        r.Boleto().DataArquivo = cab.Data(kRetDataArquivo);
        r.Cedente.Nome = cab.Texto(kRetNome);
        r.Cedente.Conta = cab.Texto(kRetConta);
    }

    // The beneficiary's inscription and document are on the first detail.
    CedenteNoDetalhe OndeCedenteNoDetalhe() const override {
        return CedenteNoDetalhe::SegundaLinha;
    }
    void LerCedenteDoDetalhe(const LeitorRegistro& l, TArquivoRetorno& r) const override {
        // Only type 1 is a physical person; 2, blanks or text (read as 0) mean juridical.
        const bool fisica = l.InteiroDef(kRetTipoInscricao, 0) == 1;
        r.Cedente.TipoInscricao = fisica ? pFisica : pJuridica;
        r.Cedente.CNPJCPF = l.Texto(fisica ? kRetCpf : kRetCnpj);
    }

    // Document first, then the account against the rightmost digits of the configured one.
    void ConferirCedente(TArquivoRetorno& r) const override {
        const TLbBoleto& b = r.Boleto();
        // With LeCedenteRetorno set, the file's beneficiary is not checked here.
        if (b.LeCedenteRetorno) return;
        // The file's text is compared with the configured document reduced to digits, so
        // formatting in the configuration does not matter but any padding in the file does.
        if (*r.Cedente.CNPJCPF != ApenasDigitos(b.Cedente.CNPJCPF()))
            throw EErroLb("CNPJ\\CPF do arquivo inválido");
        const std::string& conta = *r.Cedente.Conta;
        // Only as many rightmost configured digits as the file's account has characters are
        // compared. Example: configured "0012345678-9" gives "00123456789", which matches a file
        // account of "00123456789".
        if (conta != CaracteresADireita(ApenasDigitos(b.Cedente.Conta()), ContarCaracteres(conta)))
            throw EErroLb("Agencia\\Conta do arquivo inválido");
    }

    // Name, document, account and inscription type always become the file's. A document the
    // validator refuses leaves the configured one.
    void CopiarCedente(TArquivoRetorno& r) const override {
        TLbCedente& c = r.Boleto().Cedente;
        // The document is cleared only in the copy, so r.Cedente still holds it for the validated
        // set below.
        TCedenteRetorno resto = r.Cedente;
        resto.CNPJCPF.reset();
        resto.CopiarPara(c);
        try {
            // An EErroLb from the validator is swallowed, keeping the document already configured.
            c.SetCNPJCPF(*r.Cedente.CNPJCPF);
        } catch (const EErroLb&) {
        }
    }

    // The last line, the trailer record, is not read as a detail.
    int LinhasFinaisIgnoradas() const override { return 1; }

    std::span<const CampoTitulo> Campos(const TArquivoRetorno&) const override {
        return kCamposDetalhe;
    }

    void LerTitulo(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        // A zero or unreadable date leaves DataCredito and DataBaixa as they were. Otherwise both
        // take DataOcorrencia, which kCamposDetalhe reads from this same field.
        if (l.InteiroDef(kRetDataOcorrencia, 0) != 0) {
            t.DataCredito = t.DataOcorrencia;
            t.DataBaixa = t.DataOcorrencia;
        }
        t.EspecieDoc = EspecieDoCodigo(l.Bruto(kRetEspecie));
        // Four pairs, blanks meaning "00"; each pair but "00" has a text.
        for (const CampoCnab& campo : kRetMotivos) {
            const std::string_view par = l.Bruto(campo);
            // These "00" entries get no description. Every other pair is added with its number, 0
            // when it is not numeric.
            if (Aparar(par).empty() || par == "00") {
                t.MotivoRejeicaoComando.emplace_back("00");
                continue;
            }
            r.AdicionarMotivo(t, par, l.InteiroDef(campo, 0));
        }
    }
};

// One constant instance; Layout400 returns it by reference for the whole program.
const Cnab400 kCnab400;

}  // namespace

const TLayoutCnab400& Layout400() {
    return kCnab400;
}

}  // namespace lumo::banestes

namespace lumo {

// Writes a return through the same field constants the reader uses, so the simulated file reads
// back to the configured data. The header holds the account, name and file date. Each detail adds
// the inscription type, the document and the four motive pairs.
void TLbBancoBanestes::GerarRetornoSimulado400(TListaRegistros& retorno) {
    using namespace banestes;
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    const bool fisica = c.TipoInscricao == pFisica;
    // Here zeros go on the left, to 11 for a CPF and 14 for a CNPJ, unlike the remittance field.
    const std::string documento =
        CompletarEsquerda(ApenasDigitos(c.CNPJCPF()), fisica ? 11 : 14, '0');
    RetornoSimulado400(
        *this, retorno,
        {{kRetConta, c.Conta()}, {kRetNome, c.Nome}, {kRetDataArquivo, b.DataArquivo}},
        kCnab400.Ocorrencia(), kCamposDetalhe, [&](const TLbTitulo& t, std::vector<Campo>& d) {
            d.insert(d.end(), {{kRetTipoInscricao, fisica ? 1 : 2},
                               {fisica ? kRetCpf : kRetCnpj, documento}});
            for (std::size_t k = 0; k < std::size(kRetMotivos); ++k)
                d.push_back(MotivoOuBrancos(kRetMotivos[k], t, k));
        });
}

}  // namespace lumo
