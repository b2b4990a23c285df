// Bank 033, CNAB 400: remittance records 0, 1, 2 (messages) and 9; the return detail (type 1).

#include <string_view>

#include "engine/bancos/santander/banco_santander.h"
#include "engine/bancos/santander/santander_comum.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/cnab/prazos.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::santander {

namespace {

// Kind-of-document code: the trimmed EspecieDoc compared exactly (letter case counts); any
// other kind is written as typed, right-aligned in the two positions.
std::string_view CodigoEspecie400(std::string_view especie) {
    struct Par {
        std::string_view especie;
        std::string_view codigo;
    };
    // Each kind is searched in order after trimming, so " DM " gives "01" and "BDP" gives "08",
    // while "dm" finds no match. An unmatched kind is returned as a view of the caller's original,
    // untrimmed string, so it stays valid only while that string lives.
    static constexpr Par kEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},  {"RC", "05"},
                                        {"DS", "06"}, {"LC", "07"}, {"BDP", "08"}, {"BCC", "19"}};
    const std::string_view aparada = Aparar(especie);
    for (const Par& p : kEspecies)
        if (p.especie == aparada) return p.codigo;
    return especie;
}

// The kind of document a return code stands for; null leaves the title's as it is. Code 7 is
// read back as "LC", the kind the remittance writes as 07.
const char* EspecieDoCodigo(std::int64_t codigo) {
    // These are the inverse of the codes in kEspecies. Any code missing from that table, such as
    // 4, 9 or the 0 that a non-numeric field reads as, gives nullptr.
    switch (codigo) {
        case 1:
            return "DM";
        case 2:
            return "NP";
        case 3:
            return "NS";
        case 5:
            return "RC";
        case 6:
            return "DS";
        case 7:
            return "LC";
        case 8:
            return "BDP";
        case 19:
            return "BCC";
        default:
            return nullptr;
    }
}

// The portfolio code of position 108: the printed portfolios 101, 201 and 102 are 5, 6 and 4;
// any other is its own number (one digit: a wider one is refused by the field).
std::int64_t CodigoCarteira(const TLbTitulo& t) {
    // An empty or non-numeric portfolio reads as 0. It then falls to the default case and is
    // written as 0. For example, "101" gives 5 and " 3 " gives 3.
    const std::int64_t carteira = TextoParaInteiroDef(Aparar(t.Carteira()), 0);
    switch (carteira) {
        case 101:
            return 5;
        case 201:
            return 6;
        case 102:
            return 4;
        default:
            return carteira;
    }
}

std::string_view TipoInscricaoSacado(TLbPessoa pessoa) {
    // Any person kind other than pFisica and pJuridica is written as "99".
    return pessoa == pFisica ? "01" : pessoa == pJuridica ? "02" : "99";
}

// An instruction code as the record carries it: trimmed, digits only.
std::string CodigoInstrucaoTitulo(const TLbTitulo& t, const std::string& instrucao,
                                  std::string_view nome) {
    // An empty instruction passes and is returned empty. A value such as "A1" throws EErroLb,
    // naming the title's document number.
    std::string codigo(Aparar(instrucao));
    if (!codigo.empty() && !EhNumerico(codigo))
        throw EErroLb("Título " + t.NumeroDocumento + ": " + std::string(nome) + " \"" + codigo +
                      "\" não é um código numérico.");
    return codigo;
}

// A protest date after the due date asks the bank to protest: one of the title's instructions
// becomes "06" (the second when the first is taken) unless one already is.
void InstrucaoDeProtesto(TLbTitulo& t) {
    // An existing "06" in either slot stops here, so the code is never written twice. When
    // Instrucao1 is filled, Instrucao2 becomes "06" even if it already held another code. For
    // example, "02" and empty give "02" and "06".
    if (Aparar(t.Instrucao1) == "06" || Aparar(t.Instrucao2) == "06") return;
    if (!Aparar(t.Instrucao1).empty())
        t.Instrucao2 = "06";
    else
        t.Instrucao1 = "06";
}

// Return header.
constexpr CampoCnab kRetNomeCedente{47, 30, kAlfa};
// This is read in LerCabecalho and also written back by the simulated return.
constexpr CampoCnab kRetDataArquivo{95, 6, kData6};

// Return detail (type 1): the beneficiary, read from the first detail.
constexpr CampoCnab kRetTipoInscricao{2, 2, kNum};
// CNPJ (4..17) and CPF (7..17) end at the same position. The CPF is the last 11 of the 14
// positions, and LerCedenteDoDetalhe picks one by the inscription type.
constexpr CampoCnab kRetCnpj{4, 14, kAlfa};
constexpr CampoCnab kRetCpf{7, 11, kAlfa};
constexpr CampoCnab kRetAgencia{18, 4, kAlfa};
constexpr CampoCnab kRetConta{22, 8, kAlfa};
// These are the same positions where the remittance writes the account's last character and its
// check digit.
constexpr CampoCnab kRetContaFinal{384, 1, kAlfa};
constexpr CampoCnab kRetContaDigito{385, 1, kAlfa};

// The count only decides whether the three 3-digit motive slots (137, 140, 143) are read at all.
constexpr CampoCnab kRetQuantidadeMotivos{135, 2, kNum};
constexpr CampoCnab kRetMotivos[] = {{137, 3, kNum}, {140, 3, kNum}, {143, 3, kNum}};
constexpr CampoCnab kRetEspecie{174, 2, kNum};
// LerTitulo sums both amounts into ValorMoraJuros.
constexpr CampoCnab kRetMora{202, 13, kValor};
constexpr CampoCnab kRetMoraAtraso{267, 13, kValor};
constexpr CampoCnab kRetAceite{294, 1, kAlfa};
constexpr CampoCnab kRetNomeSacado{302, 36, kAlfa};

constexpr auto kOuZero = CampoTitulo::kValorOuZero;
// The frame reads the return detail through Campos(). GerarRetornoSimulado400 reuses this same
// table to write those positions back.
constexpr CampoTitulo kCamposDetalhe[] = {
    {{38, 25, kAlfa}, &TLbTitulo::SeuNumero, CampoTitulo::kBruto},
    {{63, 8, kAlfa}, &TLbTitulo::SetNossoNumero, CampoTitulo::kBruto},
    {{108, 1, kAlfa}, &TLbTitulo::SetCarteira, CampoTitulo::kBruto},
    {{111, 6, kData6}, &TLbTitulo::DataOcorrencia},
    {{117, 10, kAlfa}, &TLbTitulo::NumeroDocumento},
    {{147, 6, kData6}, &TLbTitulo::SetVencimento},
    {{153, 13, kValor}, &TLbTitulo::ValorDocumento, kOuZero},
    {{176, 13, kValor}, &TLbTitulo::ValorDespesaCobranca, kOuZero},
    {{189, 13, kValor}, &TLbTitulo::ValorOutrasDespesas, kOuZero},
    {{215, 13, kValor}, &TLbTitulo::ValorIOF, kOuZero},
    {{228, 13, kValor}, &TLbTitulo::ValorAbatimento, kOuZero},
    {{241, 13, kValor}, &TLbTitulo::ValorDesconto, kOuZero},
    {{254, 13, kValor}, &TLbTitulo::ValorRecebido, kOuZero},
    {{280, 13, kValor}, &TLbTitulo::ValorOutrosCreditos, kOuZero},
    {{296, 6, kData6}, &TLbTitulo::DataCredito},
};

class Cnab400 final : public TLayoutCnab400 {
public:
    bool Maiusculas() const override { return true; }

    void Cabecalho(TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        // The fields are contiguous and cover positions 1 to 394.
        a.Registro({
            {1, 11, kAlfa, "01REMESSA01"},
            {12, 15, kAlfa, "COBRANCA"},
            {27, 20, kNum, c.CodigoTransmissao, "CodigoTransmissao"},
            {47, 30, kAlfa, c.Nome},
            {77, 3, kNum, 33},
            {80, 15, kAlfa, "SANTANDER"},
            {95, 6, kData6, a.Agora().data},
            {101, 16, kZeros},
            {117, 275, kBrancos},
            {392, 3, kZeros},
        });
    }

    // The type 1 detail and one type 2 record per message line.
    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        const Date venc = t.Vencimento();

        // The protest instruction must be set before the two instruction codes are read below, so
        // that the "06" reaches positions 157 and 159. The same day count is written at 392.
        const int diasProtesto = DiasAposVencimento(t, t.DataProtesto(), "o prazo de protesto");
        if (diasProtesto > 0) InstrucaoDeProtesto(t);

        const std::string instrucao1 = CodigoInstrucaoTitulo(t, t.Instrucao1, "Instrucao1");
        const std::string instrucao2 = CodigoInstrucaoTitulo(t, t.Instrucao2, "Instrucao2");
        const std::int64_t carteira = CodigoCarteira(t);
        // Only portfolio 5 (printed 101) carries the collecting branch, as its digits plus its
        // digit: "1234" and "5" give "12345". Every other portfolio writes 0.
        const std::string agenciaCobradora =
            carteira == 5 ? ApenasDigitos(c.Agencia()) + c.AgenciaDigito : std::string("0");
        // The detail fills the transmission code with zeros on the right, the other records on
        // the left: the bank reads each as it is.
        const std::string transmissao = CompletarDireita(Aparar(c.CodigoTransmissao), 20, '0');
        // Only the last seven characters of the title number fit at 63. Its check digit comes from
        // the bank object and goes at 70.
        const std::string nossoNumero = CaracteresADireita(t.NossoNumero(), 7);
        const std::string digito = a.Banco().CalcularDigitoVerificador(t);
        const std::string contaFinal = CaracteresADireita(c.Conta(), 1);
        // Abatement and discount dates earlier than 2000-01-01 are written as an empty Date.
        const Date inicio2000(2000, 1, 1);

        a.Registro({
            {1, 1, kNum, 1},
            {2, 2, kAlfa, c.TipoInscricao == pJuridica ? "02" : "01"},
            {4, 14, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {18, 20, kAlfa, transmissao},
            {38, 25, kAlfa, t.SeuNumero},
            {63, 7, kNum, nossoNumero, "NossoNumero"},
            {70, 1, kAlfa, digito},
            {71, 6, kData6, t.DataAbatimento >= inicio2000 ? t.DataAbatimento : Date()},
            {77, 1, kBrancos},
            {78, 1, kNum, t.PercentualMulta > 0 ? 4 : 0},
            {79, 4, kNum, Centesimos(t.PercentualMulta), "PercentualMulta"},
            {83, 2, kZeros},
            {85, 13, kZeros},
            {98, 4, kBrancos},
            {102, 6, kData6, t.DataMulta.Positiva() ? t.DataMulta : Date()},
            {108, 1, kNum, carteira, "Carteira"},
            {109, 2, kNum, a.Banco().CodigoInstrucao(t.OcorrenciaOriginal.Tipo, true)},
            {111, 10, kAlfa, t.NumeroDocumento},
            {121, 6, kData6, venc},
            {127, 13, kValor, t.ValorDocumento, "ValorDocumento"},
            {140, 3, kNum, 33},
            {143, 5, kNum, agenciaCobradora, "Agencia"},
            {148, 2, kAlfaDir, CodigoEspecie400(t.EspecieDoc)},
            {150, 1, kAlfa, "N"},
            {151, 6, kData6, t.DataDocumento},
            {157, 2, kNum, instrucao1, "Instrucao1"},
            {159, 2, kNum, instrucao2, "Instrucao2"},
            {161, 13, kValor, t.ValorMoraJuros, "ValorMoraJuros"},
            {174, 6, kData6, t.DataDesconto >= inicio2000 ? t.DataDesconto : Date()},
            {180, 13, kValor, t.ValorDesconto, "ValorDesconto"},
            {193, 13, kValor, t.ValorIOF, "ValorIOF"},
            {206, 13, kValor, t.ValorAbatimento, "ValorAbatimento"},
            {219, 2, kAlfa, TipoInscricaoSacado(s.Pessoa)},
            {221, 14, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
            {235, 40, kAlfa, s.NomeSacado},
            {275, 40, kAlfa, Juntar(" ", {s.Logradouro, s.Numero})},
            {315, 12, kAlfa, s.Bairro},
            {327, 8, kAlfa, Digitos(s.CEP)},
            {335, 15, kAlfa, s.Cidade},
            {350, 2, kAlfa, s.UF},
            {352, 30, kBrancos},
            {382, 2, kAlfa, " I"},
            {384, 1, kAlfa, contaFinal},
            {385, 1, kAlfa, c.ContaDigito},
            {386, 6, kBrancos},
            {392, 2, kNum, diasProtesto},
            {394, 1, kBrancos},
        });

        // Each message line becomes its own type 2 record, and a title without messages writes
        // none. Here the transmission code is a numeric field, unlike the detail's right-filled
        // text.
        for (const std::string& linha : t.Mensagem) {
            a.Registro({
                {1, 1, kNum, 2},
                {2, 16, kBrancos},
                {18, 20, kNum, c.CodigoTransmissao, "CodigoTransmissao"},
                {38, 10, kBrancos},
                {48, 2, kAlfa, "01"},
                {50, 50, kAlfa, linha},
                {100, 283, kBrancos},
                {383, 1, kAlfa, "I"},
                {384, 1, kAlfa, contaFinal},
                {385, 1, kAlfa, c.ContaDigito},
                {386, 9, kBrancos},
            });
        }
    }

    // Records including this one, and the sum of the titles' values.
    void Trailer(TArquivoRemessa& a) const override {
        // The count includes the trailer itself. A header, three details and two message records
        // give 6 records so far, so the trailer writes 7.
        a.Registro({
            {1, 1, kNum, 9},
            {2, 6, kNum, a.Registros() + 1},
            {8, 13, kValor, a.ValorTitulos(), "total da remessa"},
            {21, 374, kZeros},
        });
    }

    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        TLbBoleto& b = r.Boleto();
        // The file date also becomes the credit posting date.
        b.DataArquivo = b.DataCreditoLanc = cab.Data(kRetDataArquivo);
        r.Cedente.Nome = cab.Texto(kRetNomeCedente);
    }

    // Branch, account and document are on the line after the header; a file without titles
    // has none to compare.
    CedenteNoDetalhe OndeCedenteNoDetalhe() const override {
        return CedenteNoDetalhe::SegundaLinha;
    }
    void LerCedenteDoDetalhe(const LeitorRegistro& l, TArquivoRetorno& r) const override {
        // Only a detail line starting with '1' carries the beneficiary. Any other line leaves it
        // unread.
        if (!l.Linha().starts_with('1')) return;
        TCedenteRetorno& c = r.Cedente;
        // Only type 1 is a natural person. A 2, or a non-numeric field read as 0, becomes
        // pJuridica.
        const bool fisica = l.InteiroDef(kRetTipoInscricao, 0) == 1;
        c.TipoInscricao = fisica ? pFisica : pJuridica;
        // The document is taken raw, blanks included, from the span its type selects.
        c.CNPJCPF = c.DocumentoConferido = std::string(l.Bruto(fisica ? kRetCpf : kRetCnpj));
        c.Agencia = c.AgenciaConferida = l.Texto(kRetAgencia);
        // The branch digit is always set to "0", whatever the file holds.
        c.AgenciaDigito = "0";
        // The 8-position account plus its final digit are padded to 11. For example, "01234567"
        // and "8" give "00012345678".
        c.Conta = c.ContaConferida = CompletarEsquerda(
            ApenasDigitos(l.Texto(kRetConta)) + std::string(l.Bruto(kRetContaFinal)), 11, '0');
        c.ContaDigito = std::string(l.Bruto(kRetContaDigito));
    }

    // This replaces the configured beneficiary regardless of the outcome of the check.
    void CopiarCedente(TArquivoRetorno& r) const override { CopiarCedenteSempre(r); }

    // The last line is the trailer.
    int LinhasFinaisIgnoradas() const override { return 1; }

    std::span<const CampoTitulo> Campos(const TArquivoRetorno&) const override {
        // The same table serves every return file, so the file argument is ignored.
        return kCamposDetalhe;
    }

    void LerTitulo(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        // A positive count lets all three slots be read. Each slot whose raw text is not three
        // blanks is added with its text and number, even beyond the count. A non-numeric slot is
        // passed as number 0.
        if (l.InteiroDef(kRetQuantidadeMotivos, 0) > 0) {
            for (const CampoCnab& campo : kRetMotivos) {
                const std::string_view codigo = l.Bruto(campo);
                if (codigo != "   ") r.AdicionarMotivo(t, codigo, l.InteiroDef(campo, 0));
            }
        }
        // An unknown kind code keeps the title's current EspecieDoc.
        if (const char* especie = EspecieDoCodigo(l.InteiroDef(kRetEspecie, 0)))
            t.EspecieDoc = especie;
        t.ValorMoraJuros = ValorOuZero(l, kRetMora) + ValorOuZero(l, kRetMoraAtraso);
        // Only an exact "N" means no acceptance. A blank or any other value is read as yes.
        t.Aceite = l.Bruto(kRetAceite) == "N" ? atNao : atSim;
        t.Sacado.NomeSacado = l.Texto(kRetNomeSacado);
    }
};

// This single instance is what Layout400 returns. Its Ocorrencia() also drives the simulated
// return.
const Cnab400 kCnab400;

}  // namespace

const TLayoutCnab400& Layout400() {
    return kCnab400;
}

}  // namespace lumo::santander

namespace lumo {

void TLbBancoSantander::GerarRetornoSimulado400(TListaRegistros& retorno) {
    using namespace santander;
    const TLbCedente& c = Boleto().Cedente;
    const bool fisica = c.TipoInscricao == pFisica;
    // The document is padded to 11 digits for a natural person and to 14 otherwise, matching the
    // width of the span each one is read from.
    const std::string documento =
        CompletarEsquerda(ApenasDigitos(c.CNPJCPF()), fisica ? 11 : 14, '0');
    const std::string agencia = CompletarEsquerda(ApenasDigitos(c.Agencia()), 4, '0');
    // The account's first eight digits, its ninth at the end of the record.
    const std::string conta = CompletarEsquerda(ApenasDigitos(c.Conta()), 9, '0');
    RetornoSimulado400(
        *this, retorno, {{kRetNomeCedente, c.Nome}, {kRetDataArquivo, Boleto().DataArquivo}},
        kCnab400.Ocorrencia(), kCamposDetalhe, [&](const TLbTitulo& t, std::vector<Campo>& d) {
            // For example, "12345678" pads to "012345678". The record gets "01234567" at 22 and
            // "8" at 384, and the reader rejoins them as "00012345678".
            const std::string_view cv = conta;
            d.insert(d.end(), {{kRetTipoInscricao, fisica ? 1 : 2},
                               {fisica ? kRetCpf : kRetCnpj, documento},
                               {kRetAgencia, agencia},
                               {kRetConta, cv.substr(0, 8)},
                               {kRetContaFinal, cv.substr(8)},
                               {kRetContaDigito, c.ContaDigito},
                               {kRetQuantidadeMotivos, t.MotivoRejeicaoComando.size()},
                               {kRetMora, t.ValorMoraJuros}});
            for (std::size_t k = 0; k < std::size(kRetMotivos); ++k)
                d.push_back(MotivoOuBrancos(kRetMotivos[k], t, k));
        });
}

}  // namespace lumo
