// Bank 237, CNAB 400: remittance records 0, 1, 2 and the return detail (type 1).

#include <string_view>

#include "engine/bancos/bradesco/banco_bradesco.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/cnab/prazos.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::bradesco {

namespace {

// Kind-of-document code: the trimmed EspecieDoc compared exactly; any other kind is written
// as typed (the field cuts or fills it to two characters).
std::string_view CodigoEspecie400(std::string_view especie) {
    // Each pair maps a trimmed EspecieDoc to its two-character code.
    struct Par {
        std::string_view especie;
        std::string_view codigo;
    };
    // The comparison is case-sensitive: "dm" does not match "DM" and is written as typed.
    static constexpr Par kEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"},
                                        {"ND", "11"}, {"DS", "12"}, {"OU", "99"}};
    const std::string_view aparada = Aparar(especie);
    for (const Par& p : kEspecies)
        if (p.especie == aparada) return p.codigo;
    // The untrimmed input is returned, so " XY" keeps its leading space when the field cuts it.
    return especie;
}

// Any person type other than the two listed is written as "99".
std::string_view TipoInscricao400(TLbPessoa pessoa) {
    return pessoa == pFisica ? "01" : pessoa == pJuridica ? "02" : "99";
}

// The fine in hundredths of a percent; a fixed fine is turned into its share of the value,
// exactly (0.35 on 40.00 is 0.875 %, written 0088).
std::int64_t MultaEmCentesimos(const TLbTitulo& t) {
    // For a percentage fine, PercentualMulta holds the rate; for a fixed fine, it holds the
    // amount.
    if (!t.MultaValorFixo) return Centesimos(t.PercentualMulta);
    // A zero or negative document value gives 0 and avoids the division below.
    if (t.ValorDocumento <= Currency()) return 0;
    // multa / valor * 100 %, in hundredths: multa * 10000 / valor, rounded half to even once.
    return Currency::FromDouble(t.PercentualMulta).MulDiv(10000, t.ValorDocumento.Raw()).Raw();
}

// Return header.
constexpr CampoCnab kRetCodigoEmpresa{27, 20, kAlfa};
constexpr CampoCnab kRetNomeCedente{47, 30, kAlfa};
constexpr CampoCnab kRetDataArquivo{95, 6, kData6};
constexpr CampoCnab kRetNumeroArquivo{109, 5, kNum};
// The credit date sits in the header at 380-385, read as six digits.
constexpr CampoCnab kRetDataCreditoLanc{380, 6, kData6};

// Return detail (type 1).
constexpr CampoCnab kRetTipoInscricao{2, 2, kNum};
// The CNPJ (4-17) and CPF (7-17) fields end at the same column. The CPF read therefore drops the
// three leading positions of the 14-wide field.
constexpr CampoCnab kRetCnpj{4, 14, kAlfa};
constexpr CampoCnab kRetCpf{7, 11, kAlfa};
constexpr CampoCnab kRetAgencia{26, 4, kAlfa};
constexpr CampoCnab kRetConta{30, 7, kAlfa};
constexpr CampoCnab kRetContaDigito{37, 1, kAlfa};
// The occurrence decides how LerMotivos400 reads the motives. It defaults to 0 when unreadable.
constexpr CampoCnab kRetOcorrencia{109, 2, kNum};
constexpr CampoCnab kRetProtesto{295, 1, kAlfa};
// These are the five numeric motive pairs, 319-328, read by LerMotivos400 and written by the
// simulated return.
constexpr CampoCnab kRetMotivos[] = {
    {319, 2, kNum}, {321, 2, kNum}, {323, 2, kNum}, {325, 2, kNum}, {327, 2, kNum}};

// Amounts that are not a number read as 0, as the bank's reader has always taken them. The
// detail's fields up to kCamposComuns are also those of bank 422's files through this bank.
constexpr auto kOuZero = CampoTitulo::kValorOuZero;
// The order matters. CamposDetalhe400 exposes only the first kCamposComuns entries for bank 422,
// so the title number and portfolio must stay last.
constexpr CampoTitulo kCamposDetalhe[] = {
    {{38, 25, kAlfa}, &TLbTitulo::SeuNumero, CampoTitulo::kBruto},
    {{117, 10, kAlfa}, &TLbTitulo::NumeroDocumento},
    {{111, 6, kData6}, &TLbTitulo::DataOcorrencia},
    {{147, 6, kData6}, &TLbTitulo::SetVencimento},
    {{153, 13, kValor}, &TLbTitulo::ValorDocumento, kOuZero},
    {{215, 13, kValor}, &TLbTitulo::ValorIOF, kOuZero},
    {{228, 13, kValor}, &TLbTitulo::ValorAbatimento, kOuZero},
    {{241, 13, kValor}, &TLbTitulo::ValorDesconto, kOuZero},
    {{267, 13, kValor}, &TLbTitulo::ValorMoraJuros, kOuZero},
    {{280, 13, kValor}, &TLbTitulo::ValorOutrosCreditos, kOuZero},
    {{254, 13, kValor}, &TLbTitulo::ValorRecebido, kOuZero},
    {{176, 13, kValor}, &TLbTitulo::ValorDespesaCobranca, kOuZero},
    {{189, 13, kValor}, &TLbTitulo::ValorOutrasDespesas, kOuZero},
    {{296, 6, kData6}, &TLbTitulo::DataCredito},
    {{71, 11, kAlfa}, &TLbTitulo::SetNossoNumero, CampoTitulo::kBruto},
    {{22, 3, kAlfa}, &TLbTitulo::SetCarteira, CampoTitulo::kBruto},
};
// The static_assert below fails the build if fields are added without updating this count.
constexpr std::size_t kCamposComuns = 14;
static_assert(std::size(kCamposDetalhe) == kCamposComuns + 2);  // number and portfolio last

// Return occurrences whose first motive 00 has a text of its own (accepted, paid in cash...).
bool MotivoZeroComTexto(std::int64_t ocorrencia) {
    // For these occurrences, a first motive of 00 goes through AdicionarMotivo. For every other
    // occurrence it is listed as "Sem Motivo".
    switch (ocorrencia) {
        case 2:
        case 6:
        case 9:
        case 10:
        case 15:
        case 17:
            return true;
        default:
            return false;
    }
}

// This is the CNAB 400 layout: remittance header and detail, plus reading of the return header,
// beneficiary, detail fields and motives.
class Cnab400 final : public TLayoutCnab400 {
public:
    // Maiusculas returns true for every record this layout writes.
    bool Maiusculas() const override { return true; }

    // The company code is numeric and 20 wide. ConferirCedente later compares the return against
    // CodigoCedente zero-filled to that width. "MX" at 109 is a fixed literal.
    void Cabecalho(TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        a.Registro({
            {1, 11, kAlfa, "01REMESSA01"},
            {12, 15, kAlfa, "COBRANCA"},
            {27, 20, kNum, c.CodigoCedente, "CodigoCedente"},
            {47, 30, kAlfa, c.Nome},
            {77, 3, kNum, 237},
            {80, 15, kAlfa, "BRADESCO"},
            {95, 6, kData6, a.Agora().data},
            {101, 8, kBrancos},
            {109, 2, kAlfa, "MX"},
            {111, 7, kNum, a.NumeroRemessa(), "NumeroRemessa"},
            {118, 277, kBrancos},
        });
    }

    // The type 1 detail, and a type 2 record with lines 2 to 5 of a message of two lines or
    // more.
    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;

        // Title number: a bank-issued title without a number yet goes as zeros, digit "0", so
        // the bank numbers it.
        const std::string nn = CompletarEsquerda(ApenasDigitos(t.NossoNumero()), 11, '0');
        // numero keeps the number as typed, unless the bank-issued case below replaces it with
        // zeros.
        std::string numero = t.NossoNumero();
        std::string digito;
        // Non-digits are stripped before the value test. For example, an empty number with
        // tbBancoEmite gives "00000000000" with digit "0".
        if (c.ResponEmissao == tbBancoEmite && TextoParaInteiroDef(nn, 0) == 0) {
            numero = nn;
            digito = "0";
        } else {
            // An empty number can reach here only when the bank does not issue. It then gets digit
            // "0" instead of a computed one.
            digito = t.NossoNumero().empty() ? "0" : a.Banco().CalcularDigitoVerificador(t);
        }

        // The true argument selects the CNAB 400 mapping of instruction codes. The value is
        // written at 109 and tested against 31 below.
        const int ocorrencia = a.Banco().CodigoInstrucao(t.OcorrenciaOriginal.Tipo, true);
        const Date venc = t.Vencimento();
        std::string instrucoes;
        // Protest takes priority. Instrucao1 "00" is replaced by "06", followed by the days after
        // the due date. For example, due 10/03 and protest 15/03 give "0605".
        if (t.DataProtesto().Positiva() && t.DataProtesto() > venc) {
            std::string i1 = ZerosAEsquerda(t.Instrucao1, 2);
            if (i1 == "00") i1 = "06";
            instrucoes =
                i1 +
                InteiroComZeros(DiasAposVencimento(t, t.DataProtesto(), "o prazo de protesto"), 2);
        } else if (ocorrencia == 31) {
            instrucoes = "9999";
        } else if (t.DataBaixa.Positiva() && t.DataBaixa > venc) {
            instrucoes = ZerosAEsquerda(t.Instrucao2, 2) +
                         InteiroComZeros(DiasAposVencimento(t, t.DataBaixa, "o prazo de baixa"), 2);
        } else {
            // Otherwise both instructions are written as they are, zero-padded to two.
            instrucoes = ZerosAEsquerda(t.Instrucao1, 2) + ZerosAEsquerda(t.Instrucao2, 2);
        }

        // The portfolio, agency and account are parsed as integers after trimming or stripping
        // non-digits; empty or unparsable text gives 0. The same values are repeated in the type 2
        // record.
        const std::int64_t carteira = TextoParaInteiroDef(Aparar(t.Carteira()), 0);
        const std::int64_t agencia = TextoParaInteiroDef(ApenasDigitos(c.Agencia()), 0);
        const std::int64_t conta = TextoParaInteiroDef(ApenasDigitos(c.Conta()), 0);
        // Unlike CNAB 240, the address line also carries the district, city and UF, all in one
        // 40-character field.
        const TextoComposto endereco =
            Juntar(" ", {s.Logradouro, s.Numero, s.Bairro, s.Cidade, s.UF});
        const std::vector<std::string>& msg = t.Mensagem;
        // A missing message line yields an empty view, which writes blanks.
        const auto linha = [&msg](std::size_t i) -> std::string_view {
            return i < msg.size() ? std::string_view(msg[i]) : std::string_view();
        };

        // Position 66 is 2 for any positive fine, fixed or percentage, and the rate at 67 comes
        // from MultaEmCentesimos. A discount date earlier than 2000-01-01 is written as an empty
        // date.
        a.Registro({
            {1, 1, kNum, 1},
            {2, 19, kZeros},
            {21, 1, kNum, 0},
            {22, 3, kNum, carteira, "Carteira"},
            {25, 5, kNum, agencia, "Agencia"},
            {30, 7, kNum, conta, "Conta"},
            {37, 1, kAlfa, c.ContaDigito},
            {38, 25, kAlfa, t.SeuNumero},
            {63, 3, kZeros},
            {66, 1, kNum, t.PercentualMulta > 0 ? 2 : 0},
            {67, 4, kNum, MultaEmCentesimos(t), "PercentualMulta"},
            {71, 11, kNum, numero, "NossoNumero"},
            {82, 1, kAlfa, digito},
            {83, 10, kValor, t.ValorDescontoAntDia, "ValorDescontoAntDia"},
            {93, 1, kNum, t.CarteiraEnvio == tceBanco ? 1 : 2},
            {94, 12, kBrancos},
            {106, 1, kNum, 2},
            {107, 2, kBrancos},
            {109, 2, kNum, ocorrencia},
            {111, 10, kAlfa, t.NumeroDocumento},
            {121, 6, kData6, venc},
            {127, 13, kValor, t.ValorDocumento, "ValorDocumento"},
            {140, 8, kZeros},
            {148, 2, kAlfa, CodigoEspecie400(t.EspecieDoc)},
            {150, 1, kAlfa, "N"},
            {151, 6, kData6, t.DataDocumento},
            {157, 4, kAlfa, instrucoes},
            {161, 13, kValor, t.ValorMoraJuros, "ValorMoraJuros"},
            {174, 6, kData6, t.DataDesconto >= Date(2000, 1, 1) ? t.DataDesconto : Date()},
            {180, 13, kValor, t.ValorDesconto, "ValorDesconto"},
            {193, 13, kValor, t.ValorIOF, "ValorIOF"},
            {206, 13, kValor, t.ValorAbatimento, "ValorAbatimento"},
            {219, 2, kNum, TipoInscricao400(s.Pessoa)},
            {221, 14, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
            {235, 40, kAlfa, s.NomeSacado},
            {275, 40, kAlfa, endereco},
            {315, 12, kBrancos},
            // Digits only: a CEP typed as "01310-100" would otherwise lose its last digit.
            {327, 8, kAlfa, Digitos(s.CEP)},
            {335, 60, kAlfa, linha(0)},
        });
        // Only messages with at least two lines produce a type 2 record. Lines that do not exist
        // fill their 80 characters with blanks.
        if (msg.size() < 2) return;

        // The record repeats the title's key so the bank can match it.
        a.Registro({
            {1, 1, kNum, 2},
            {2, 80, kAlfa, linha(1)},
            {82, 80, kAlfa, linha(2)},
            {162, 80, kAlfa, linha(3)},
            {242, 80, kAlfa, linha(4)},
            {322, 6, kZeros},
            {328, 13, kZeros},
            {341, 6, kZeros},
            {347, 13, kZeros},
            {360, 7, kBrancos},
            {367, 3, kNum, carteira, "Carteira"},
            {370, 5, kNum, agencia, "Agencia"},
            {375, 7, kNum, conta, "Conta"},
            {382, 1, kAlfa, c.ContaDigito},
            {383, 11, kNum, numero, "NossoNumero"},
            {394, 1, kAlfa, digito},
        });
    }

    // The file number defaults to 0 when not numeric. The company code is kept as read, for
    // ConferirCedente to compare.
    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        TLbBoleto& b = r.Boleto();
        b.NumeroArquivo = static_cast<int>(cab.InteiroDef(kRetNumeroArquivo, 0));
        b.DataArquivo = cab.Data(kRetDataArquivo);
        b.DataCreditoLanc = cab.Data(kRetDataCreditoLanc);
        r.Cedente.CodigoCedente = cab.Texto(kRetCodigoEmpresa);
        r.Cedente.Nome = cab.Texto(kRetNomeCedente);
    }

    // The beneficiary's branch, account and document are on the line after the header.
    CedenteNoDetalhe OndeCedenteNoDetalhe() const override {
        // The frame reads the beneficiary from the detail on the line after the header, as the
        // comment above says.
        return CedenteNoDetalhe::SegundaLinha;
    }
    // Only 11 at positions 2-3 reads as a natural person; any other value, including 0 when the
    // field is unreadable, is juridica. AgenciaDigito is set to "0". ContaDigito keeps the raw
    // character.
    void LerCedenteDoDetalhe(const LeitorRegistro& l, TArquivoRetorno& r) const override {
        TCedenteRetorno& c = r.Cedente;
        const bool fisica = l.InteiroDef(kRetTipoInscricao, 0) == 11;
        c.TipoInscricao = fisica ? pFisica : pJuridica;
        c.CNPJCPF = l.Texto(fisica ? kRetCpf : kRetCnpj);
        c.Agencia = c.AgenciaConferida = l.Texto(kRetAgencia);
        c.AgenciaDigito = "0";
        c.Conta = c.ContaConferida = l.Texto(kRetConta);
        c.ContaDigito = std::string(l.Bruto(kRetContaDigito));
    }

    // Branch and account, then the company code the file was sent under.
    void ConferirCedente(TArquivoRetorno& r) const override {
        // The base check on branch and account runs first. Without LeCedenteRetorno, the company
        // code must equal the configured one zero-filled to 20: "4321" must read
        // "00000000000000004321".
        TLayoutCnab400::ConferirCedente(r);
        const TLbBoleto& b = r.Boleto();
        if (!b.LeCedenteRetorno &&
            r.Cedente.CodigoCedente != CompletarEsquerda(b.Cedente.CodigoCedente, 20, '0'))
            throw EErroLb("Código da Empresa do arquivo inválido");
    }

    // The inscription type always; the rest with LeCedenteRetorno, where a document the setter
    // refuses leaves the configured one.
    void CopiarCedente(TArquivoRetorno& r) const override {
        TLbCedente& c = r.Boleto().Cedente;
        // The dereference relies on LerCedenteDoDetalhe having set the type.
        c.TipoInscricao = *r.Cedente.TipoInscricao;
        if (!r.Boleto().LeCedenteRetorno) return;
        try {
            // A document the setter refuses is swallowed, and the configured one remains.
            c.SetCNPJCPF(*r.Cedente.CNPJCPF);
        } catch (const EErroLb&) {
        }
        // The document is cleared on the copy, having already been handled by the setter above.
        TCedenteRetorno resto = r.Cedente;
        resto.CNPJCPF.reset();
        resto.CopiarPara(c);
    }

    // The last line is the trailer.
    int LinhasFinaisIgnoradas() const override { return 1; }

    // All 16 fields are returned, including the number and portfolio that bank 422 does not share.
    std::span<const CampoTitulo> Campos(const TArquivoRetorno&) const override {
        return kCamposDetalhe;
    }

    // With false, a blank motive pair is not a number, so the line is refused.
    void LerTitulo(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        LerMotivos400(l, t, r, false);
    }
};

// There is one instance with static lifetime, returned by Layout400.
const Cnab400 kCnab400;

}  // namespace

void LerMotivos400(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r, bool brancoEZero) {
    // An unreadable occurrence reads as 0, which is not 19 and has no text of its own for 00.
    const std::int64_t ocorrencia = l.InteiroDef(kRetOcorrencia, 0);
    // Only the letter "A" reads as accepted. Any other letter, including a blank, is described as
    // "D - Desprezado".
    if (ocorrencia == 19) {
        // Protest instruction received: one letter, accepted or disregarded.
        const std::string letra(l.Bruto(kRetProtesto));
        t.MotivoRejeicaoComando.push_back(letra);
        t.DescricaoMotivoRejeicaoComando.emplace_back(letra == "A" ? "A - Aceito"
                                                                   : "D - Desprezado");
        return;
    }
    for (std::size_t k = 0; k < std::size(kRetMotivos); ++k) {
        const CampoCnab& campo = kRetMotivos[k];
        std::string_view par = l.Bruto(campo);
        // Only exactly two blanks become "00"; a single blank beside a digit still fails the check
        // below.
        if (brancoEZero && par == "  ") par = "00";
        // The message names the pair's two columns, for example "posições 321-322".
        if (!EhNumerico(par) || par.size() != 2)
            throw EErroLb("Linha " + std::to_string(l.NumeroLinha()) + ", posições " +
                          std::to_string(campo.posicao) + "-" + std::to_string(campo.posicao + 1) +
                          ": o motivo \"" + std::string(par) + "\" não é um número.");
        const std::int64_t cod = TextoParaInteiroDef(par, 0);
        // With occurrence 3 and motives "00 00 00 00 00", one entry, "00 Sem Motivo", is listed.
        // With occurrence 6, the first 00 goes through AdicionarMotivo instead. Later 00 pairs are
        // skipped in both cases.
        if (k == 0 && cod == 0 && !MotivoZeroComTexto(ocorrencia)) {
            t.MotivoRejeicaoComando.emplace_back("00");
            t.DescricaoMotivoRejeicaoComando.emplace_back("Sem Motivo");
        } else if (k == 0 || cod != 0) {
            r.AdicionarMotivo(t, par, cod);
        }
    }
}

// Only the first kCamposComuns fields are exposed, leaving out the title number and portfolio.
std::span<const CampoTitulo> CamposDetalhe400() {
    return std::span<const CampoTitulo>(kCamposDetalhe).first(kCamposComuns);
}

const TLayoutCnab400& Layout400() {
    return kCnab400;
}

}  // namespace lumo::bradesco

namespace lumo {

// The output is a header, one type 1 detail per title, then a type 9 trailer. The sequence at 395
// is the record count plus one: header 1, first detail 2, and with n titles the trailer is n + 2.
void TLbBancoBradesco::GerarRetornoSimulado400(TListaRegistros& retorno) {
    using namespace bradesco;
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    // The company code is zero-filled to 20, the form ConferirCedente compares against.
    const std::string empresa = CompletarEsquerda(c.CodigoCedente, 20, '0');
    const std::string documento = CompletarEsquerda(ApenasDigitos(c.CNPJCPF()), 14, '0');
    const std::string agencia = ApenasDigitos(c.Agencia());
    const std::string conta = ApenasDigitos(c.Conta());
    // The bank number at 77 comes from this object's Numero.
    retorno.push_back(RegistroEsparso(400, {{1, 9, kAlfa, "02RETORNO"},
                                            {kRetCodigoEmpresa, empresa},
                                            {kRetNomeCedente, c.Nome},
                                            {77, 3, kNum, Numero},
                                            {kRetDataArquivo, b.DataArquivo},
                                            {kRetNumeroArquivo, b.NumeroArquivo},
                                            {kRetDataCreditoLanc, b.DataCreditoLanc},
                                            {395, 6, kNum, 1}}));
    // The titles are written in list order.
    for (const auto& titulo : b.ListadeBoletos) {
        const TLbTitulo& t = *titulo;
        // Named: a field holds a view of its text until the record is built.
        const std::string codigo = TipoOCorrenciaToCod(t.OcorrenciaOriginal.Tipo);
        // The type is written as 1 or 2, and the document always in the 14-wide CNPJ field.
        std::vector<Campo> campos{
            {1, 1, kNum, 1},          {kRetTipoInscricao, c.TipoInscricao == pFisica ? 1 : 2},
            {kRetCnpj, documento},    {kRetAgencia, agencia},
            {kRetConta, conta},       {kRetContaDigito, c.ContaDigito},
            {kRetOcorrencia, codigo}, {395, 6, kNum, retorno.size() + 1}};
        // All 16 detail fields, including number and portfolio, are appended from the title.
        CamposDoTitulo(kCamposDetalhe, t, campos);
        // The reader wants every motive pair numeric.
        for (std::size_t k = 0; k < std::size(kRetMotivos); ++k)
            campos.push_back({kRetMotivos[k], MotivoSimulado(t, k)});
        retorno.push_back(RegistroEsparso(400, std::move(campos)));
    }
    // The trailer takes the next sequence number after the last detail.
    retorno.push_back(RegistroEsparso(400, {{1, 1, kNum, 9}, {395, 6, kNum, retorno.size() + 1}}));
}

}  // namespace lumo
