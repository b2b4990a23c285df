// Bank 104, CNAB 400: remittance records 0, 1 (or 7), 2 (messages) and 9; the return detail.

#include <string>
#include <string_view>
#include <vector>

#include "engine/bancos/caixa/caixa_comum.h"
#include "engine/bancos/caixa/caixa_economica.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/cnab/prazos.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/texto.h"

namespace lumo::caixa {

namespace {

// Kind-of-document code, EspecieDoc compared exactly; "00" for any other kind.
std::string_view CodigoEspecie400(std::string_view especie) {
    // Exact comparison: "dm" does not match "DM" and yields "00".
    struct Par {
        std::string_view especie;
        std::string_view codigo;
    };
    static constexpr Par kEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"DS", "03"},
                                        {"NS", "05"}, {"LC", "06"}, {"OU", "09"}};
    for (const Par& p : kEspecies)
        if (p.especie == especie) return p.codigo;
    return "00";
}

// Returns an empty view past the end, so message lines can be asked for by index without checking
// the count.
std::string_view Linha(const std::vector<std::string>& mensagem, std::size_t i) {
    return i < mensagem.size() ? std::string_view(mensagem[i]) : std::string_view();
}

// Return header.
constexpr CampoCnab kRetAgencia{27, 4, kAlfa};
// These columns are read by LerCabecalho and written by GerarRetornoSimulado400, so both use the
// same positions.
constexpr CampoCnab kRetCodigoCedente{31, 6, kAlfa};
constexpr CampoCnab kRetNomeCedente{47, 30, kAlfa};
constexpr CampoCnab kRetDataArquivo{95, 6, kData6};
// A missing or unreadable number reads as 0.
constexpr CampoCnab kRetNumeroArquivo{390, 5, kNum};

constexpr auto kOuZero = CampoTitulo::kValorOuZero;
// The same table serves the return reader through Campos and the simulated return.
constexpr CampoTitulo kCamposDetalhe[] = {
    {{32, 25, kAlfa}, &TLbTitulo::SeuNumero},
    {{117, 10, kAlfa}, &TLbTitulo::NumeroDocumento, CampoTitulo::kBruto},
    {{111, 6, kData6}, &TLbTitulo::DataOcorrencia},
    {{147, 6, kData6}, &TLbTitulo::SetVencimento},
    {{153, 13, kValor}, &TLbTitulo::ValorDocumento, kOuZero},
    {{176, 13, kValor}, &TLbTitulo::ValorDespesaCobranca, kOuZero},
    {{215, 13, kValor}, &TLbTitulo::ValorIOF, kOuZero},
    {{228, 13, kValor}, &TLbTitulo::ValorAbatimento, kOuZero},
    {{241, 13, kValor}, &TLbTitulo::ValorDesconto, kOuZero},
    {{254, 13, kValor}, &TLbTitulo::ValorRecebido, kOuZero},
    {{267, 13, kValor}, &TLbTitulo::ValorMoraJuros, kOuZero},
    {{280, 13, kValor}, &TLbTitulo::ValorOutrosCreditos, kOuZero},
    {{57, 2, kAlfa}, &TLbTitulo::SetCarteira, CampoTitulo::kBruto},
    {{59, 15, kAlfa}, &TLbTitulo::SetNossoNumero, CampoTitulo::kBruto},
    {{294, 6, kData6}, &TLbTitulo::DataCredito},
};

// Stateless: each hook reads only its arguments and the constant tables. One instance, kCnab400,
// serves every file.
class Cnab400 final : public TLayoutCnab400 {
public:
    bool Maiusculas() const override { return true; }

    // Only the agency's last four digits are written. The bank number 104 and its short name are
    // fixed.
    void Cabecalho(TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        a.Registro({
            {1, 11, kAlfa, "01REMESSA01"},
            {12, 15, kAlfa, "COBRANCA"},
            {27, 4, kNum, CaracteresADireita(ApenasDigitos(c.Agencia()), 4), "Agencia"},
            {31, 6, kNum, Digitos(c.CodigoCedente), "CodigoCedente"},
            {37, 10, kBrancos},
            {47, 30, kAlfa, c.Nome},
            {77, 3, kNum, 104},
            {80, 15, kAlfa, "C ECON FEDERAL"},
            {95, 6, kData6, a.Agora().data},
            {101, 289, kBrancos},
            {390, 5, kNum, a.NumeroRemessa(), "NumeroRemessa"},
        });
    }

    // The detail (type 7 for an agreement of more than six characters) and, for two message
    // lines or more, a type 2 record.
    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        auto& banco = static_cast<TLbCaixaEconomica&>(a.Banco());
        const Currency zero;
        const Date venc = t.Vencimento();

        const std::string composto = banco.NumeroComposto(t);
        // The first two characters of the composed number are the modality. The rest is the
        // 15-digit number.
        const std::string_view modalidade = std::string_view(composto).substr(0, 2);
        // Carteira "RG" with sending by the bank writes zeros in place of the number.
        const bool bancoNumera = Aparar(t.Carteira()) == "RG" && t.CarteiraEnvio == tceBanco;
        const std::string numero =
            bancoNumera ? std::string(15, '0') : std::string(std::string_view(composto).substr(2));
        // The CNAB 240 writer passes false where this passes true.
        const int ocorrencia = banco.CodigoInstrucao(t.OcorrenciaOriginal.Tipo, true);
        const std::string_view inscricaoCedente = c.TipoInscricao == pFisica ? "01" : "02";
        const std::string agencia = CaracteresADireita(ApenasDigitos(c.Agencia()), 4);

        // Protest days, else the days to return the title, else 99 (none).
        const bool protesto = t.DataProtesto().Positiva() && t.DataProtesto() > venc;
        int dias = 99;
        if (protesto)
            dias = DiasAposVencimento(t, t.DataProtesto(), "o prazo de protesto");
        else if (t.DataBaixa.Positiva() && t.DataBaixa > venc)
            dias = DiasAposVencimento(t, t.DataBaixa, "o prazo de devolução");
        // Instruction 01 marks a protest and 02 any other case; the second instruction is always
        // 00.
        t.Instrucao1 = protesto ? "01" : "02";
        t.Instrucao2 = "00";

        Date dataDesconto;
        std::string_view descontoSemData;
        // A discount dated on or before 2000-01-01 writes "777777" at column 174. A later date is
        // written as it is, and no discount leaves an empty date.
        if (t.ValorDesconto > zero) {
            if (t.DataDesconto <= Date(2000, 1, 1))
                descontoSemData = "777777";
            else
                dataDesconto = t.DataDesconto;
        }
        // The interest date is written only when there is interest and a defined date.
        const Date dataMora =
            t.ValorMoraJuros > zero && t.DataMoraJuros.Definida() ? t.DataMoraJuros : Date();
        // The fine is the document value scaled by Centesimos(PercentualMulta) over 10000.
        const Currency multa = t.ValorDocumento.MulDiv(Centesimos(t.PercentualMulta), 10000);
        // The trimmed parts are joined with ", " and " ": "Rua A", "10" and an empty complement
        // give "Rua A, 10 ".
        const std::string endereco = std::string(Aparar(s.Logradouro)) + ", " +
                                     std::string(Aparar(s.Numero)) + " " +
                                     std::string(Aparar(s.Complemento));

        // The record is filled in three writes because column 174 holds either a date or the
        // no-date marker.
        RegistroCnab& r = a.Registro();
        // Column 1 is "7" when the trimmed Convenio is longer than six characters, else "1".
        // Column 394 is fixed at 1.
        r.Escrever({
            {1, 1, kAlfa, Aparar(c.Convenio).size() > 6 ? "7" : "1"},
            {2, 2, kAlfa, inscricaoCedente},
            {4, 14, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {18, 4, kNum, agencia, "Agencia"},
            {22, 6, kNum, Digitos(c.CodigoCedente), "CodigoCedente"},
            {28, 2, kNum, CodigoEmissao(c.ResponEmissao)},
            {30, 2, kZeros},
            {32, 25, kAlfaDir, Digitos(t.SeuNumero)},
            {57, 2, kAlfa, modalidade},
            {59, 15, kNum, numero, "NossoNumero"},
            {74, 3, kBrancos},
            {77, 30, kAlfa, Linha(t.Mensagem, 0)},
            {107, 2, kAlfa, "01"},
            {109, 2, kNum, ocorrencia},
            {111, 10, kAlfa, t.NumeroDocumento},
            {121, 6, kData6, venc},
            {127, 13, kValor, t.ValorDocumento, "ValorDocumento"},
            {140, 3, kNum, 104},
            {143, 5, kZeros},
            {148, 2, kAlfa, CodigoEspecie400(t.EspecieDoc)},
            {150, 1, kAlfa, t.Aceite == atSim ? "A" : "N"},
            {151, 6, kData6, t.DataDocumento},
            {157, 2, kNum, t.Instrucao1},
            {159, 2, kNum, t.Instrucao2},
            {161, 13, kValor, t.ValorMoraJuros, "ValorMoraJuros"},
        });
        // Exactly one of the two forms is written at column 174.
        if (descontoSemData.empty())
            r.Escrever({174, 6, kData6, dataDesconto});
        else
            r.Escrever({174, 6, kNum, descontoSemData});
        r.Escrever({
            {180, 13, kValor, t.ValorDesconto, "ValorDesconto"},
            {193, 13, kValor, t.ValorIOF, "ValorIOF"},
            {206, 13, kValor, t.ValorAbatimento, "ValorAbatimento"},
            {219, 2, kAlfa, s.Pessoa == pFisica ? "01" : "02"},
            {221, 14, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
            {235, 40, kAlfa, s.NomeSacado},
            {275, 40, kAlfa, endereco},
            {315, 12, kAlfa, s.Bairro},
            {327, 8, kNum, Digitos(s.CEP), "CEP do sacado"},
            {335, 15, kAlfa, Aparar(s.Cidade)},
            {350, 2, kAlfa, s.UF},
            {352, 6, kData6, dataMora},
            {358, 10, kValor, multa, "multa"},
            {368, 22, kAlfa, s.NomeSacado},
            {390, 2, kZeros},
            {392, 2, kNum, dias},
            {394, 1, kNum, 1},
        });
        // The detail is closed before the optional type 2 record begins.
        a.Fechar();
        // A single message line goes only into the detail, at column 77.
        if (t.Mensagem.size() < 2) return;

        a.Registro({
            {1, 1, kNum, 2},
            {2, 2, kAlfa, inscricaoCedente},
            {4, 14, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {18, 4, kNum, agencia, "Agencia"},
            {22, 6, kNum, Digitos(c.CodigoCedente), "CodigoCedente"},
            {28, 29, kBrancos},
            {57, 2, kAlfa, modalidade},
            {59, 15, kNum, numero, "NossoNumero"},
            {74, 33, kBrancos},
            {107, 2, kAlfa, "01"},
            {109, 2, kNum, ocorrencia},
            {111, 29, kBrancos},
            {140, 3, kNum, 104},
            {143, 40, kAlfa, Linha(t.Mensagem, 0)},
            {183, 40, kAlfa, Linha(t.Mensagem, 1)},
            {223, 40, kAlfa, Linha(t.Mensagem, 2)},
            {263, 40, kAlfa, Linha(t.Mensagem, 3)},
            {303, 40, kAlfa, Linha(t.Mensagem, 4)},
            {343, 40, kAlfa, Linha(t.Mensagem, 5)},
            {383, 12, kBrancos},
        });
    }

    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        TLbBoleto& b = r.Boleto();
        // A missing or unreadable file number reads as 0.
        b.NumeroArquivo = static_cast<int>(cab.InteiroDef(kRetNumeroArquivo, 0));
        if (const Date d = cab.Data(kRetDataArquivo); d.Definida()) b.DataArquivo = d;
        TCedenteRetorno& c = r.Cedente;
        c.Nome = cab.Texto(kRetNomeCedente);
        c.Agencia = std::string(cab.Bruto(kRetAgencia));
        // The header has the branch's last four digits; the beneficiary's is zero-filled to
        // five, so it is compared that way.
        c.AgenciaConferida =
            CompletarEsquerda(*c.Agencia, static_cast<std::size_t>(r.Banco().TamanhoAgencia), '0');
        // The six-character code serves both as the beneficiary code and as the account to check.
        c.CodigoCedente = c.ContaConferida = cab.Texto(kRetCodigoCedente);
        c.ValidaCodCedente = true;
    }

    // The last line is the trailer.
    int LinhasFinaisIgnoradas() const override { return 1; }

    bool Detalhe(std::string_view linha, const TArquivoRetorno&) const override {
        // Lines starting with '1' or '7' are details, matching the two record types Titulo writes.
        return linha.front() == '1' || linha.front() == '7';
    }

    std::span<const CampoTitulo> Campos(const TArquivoRetorno&) const override {
        return kCamposDetalhe;
    }
};

// The single instance that Layout400 returns and whose Ocorrencia the simulated return uses.
const Cnab400 kCnab400;

}  // namespace

const TLayoutCnab400& Layout400() {
    return kCnab400;
}

}  // namespace lumo::caixa

namespace lumo {

// A CNAB 400 return is built from the boleto's data with the reader's own header columns and
// detail table. It therefore reads back through this layout unchanged.
void TLbCaixaEconomica::GerarRetornoSimulado400(TListaRegistros& retorno) {
    using namespace caixa;
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    // As in the remittance header, only the agency's last four digits are written.
    const std::string agencia = CaracteresADireita(ApenasDigitos(c.Agencia()), 4);
    RetornoSimulado400(*this, retorno,
                       {{kRetAgencia, agencia},
                        {kRetCodigoCedente, c.CodigoCedente},
                        {kRetNomeCedente, c.Nome},
                        {kRetDataArquivo, b.DataArquivo},
                        {kRetNumeroArquivo, b.NumeroArquivo}},
                       kCnab400.Ocorrencia(), kCamposDetalhe);
}

}  // namespace lumo
