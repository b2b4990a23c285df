// Bank 422, CNAB 400: header, one detail per title, and a trailer with the file's count and
// total.

#include <string>
#include <string_view>

#include "engine/bancos/safra/banco_safra.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::safra {

namespace {

// Kind-of-document code by the trimmed EspecieDoc; another kind is written as it is.
std::string_view Especie400(std::string_view especie) {
    struct Especie {
        std::string_view sigla;
        std::string_view codigo;
    };
    static constexpr Especie kEspecies[] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"}};
    // Compared case-sensitively with the trimmed input: " NP " gives "02", while "np" matches
    // nothing. With no match, the original untrimmed view is returned.
    for (const Especie& e : kEspecies)
        if (e.sigla == Aparar(especie)) return e.codigo;
    return especie;
}

std::string_view DigitoOuZero(std::string_view s) {
    // "7" stays "7" and "" becomes "0", so the agency and account fields always get exactly one
    // digit position.
    return s.empty() ? std::string_view("0") : s.substr(0, 1);
}

// The fine takes the rebate's place when a registration asks for it with instruction 16.
bool MultaNoAbatimento(const TLbTitulo& t, int instrucao) {
    // Needs instruction code 1, a positive fine and a first or second instruction beginning with
    // "16". rfind at 0 is a prefix test, so "160" also counts.
    return instrucao == 1 && t.PercentualMulta > 0 &&
           (t.Instrucao1.rfind("16", 0) == 0 || t.Instrucao2.rfind("16", 0) == 0);
}

constexpr auto kOuZero = CampoTitulo::kValorOuZero;
// Return-detail fields copied into each title: position, length and format, then the TLbTitulo
// member or setter that receives them. GerarRetornoSimulado400 uses the same table, so a change
// here moves both the reading and the simulated file.
constexpr CampoTitulo kCampos[] = {
    {{38, 25, kAlfa}, &TLbTitulo::SeuNumero, CampoTitulo::kBruto},
    {{63, 8, kAlfa}, &TLbTitulo::SetNossoNumero, CampoTitulo::kBruto},
    {{108, 1, kAlfa}, &TLbTitulo::SetCarteira, CampoTitulo::kBruto},
    {{111, 6, kData6}, &TLbTitulo::DataOcorrencia},
    {{117, 10, kAlfa}, &TLbTitulo::NumeroDocumento, CampoTitulo::kBruto},
    {{153, 13, kValor}, &TLbTitulo::ValorDocumento, kOuZero},
    {{174, 2, kAlfa}, &TLbTitulo::EspecieDoc, CampoTitulo::kBruto},
    {{176, 13, kValor}, &TLbTitulo::ValorDespesaCobranca, kOuZero},
    {{189, 13, kValor}, &TLbTitulo::ValorOutrasDespesas, kOuZero},
    {{215, 13, kValor}, &TLbTitulo::ValorIOF, kOuZero},
    {{228, 13, kValor}, &TLbTitulo::ValorAbatimento, kOuZero},
    {{241, 13, kValor}, &TLbTitulo::ValorDesconto, kOuZero},
    {{254, 13, kValor}, &TLbTitulo::ValorRecebido, kOuZero},
    {{267, 13, kValor}, &TLbTitulo::ValorMoraJuros, kOuZero},
    {{280, 13, kValor}, &TLbTitulo::ValorOutrosCreditos, kOuZero},
};

constexpr CampoCnab kCabCodigoEmpresa{27, 14, kAlfa};

// Remittance side: Cabecalho, one Titulo per title and Trailer write records through
// TArquivoRemessa. Return side: LerCabecalho and LerCedenteDoDetalhe fill r.Cedente,
// ConferirCedente checks it against the configuration, CopiarCedente copies it back, and each
// detail is read through kCampos and then LerTitulo.
class Cnab400 final : public TLayoutCnab400 {
public:
    // Header and trailer in capitals; the title record as built.
    void Cabecalho(TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        // The company code is trimmed before it goes into the 14-digit numeric field. The name
        // passes through MaiusculasAZ, and the date comes from the remittance clock a.Agora().
        a.Registro({
            {1, 11, kAlfa, "01REMESSA01"},
            {12, 15, kAlfa, "COBRANCA"},
            {27, 14, kNum, Aparar(c.CodigoCedente), "CodigoCedente"},
            {41, 6, kBrancos},
            {47, 30, kAlfa, MaiusculasAZ(std::string_view(c.Nome))},
            {77, 3, kNum, 422},
            {80, 15, kAlfa, "BANCO SAFRA"},
            {95, 6, kData6, a.Agora().data},
            {101, 291, kBrancos},
            {392, 3, kNum, a.NumeroRemessa(), "NumeroRemessa"},
        });
    }

    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        // Written at 109. It also decides, through MultaNoAbatimento, what goes in 206-218.
        const int instrucao = a.Banco().CodigoInstrucao(t.OcorrenciaOriginal.Tipo, true);
        const auto protesto = static_cast<int>(TextoParaInteiroDef(Aparar(t.Instrucao3), 0));
        // Any protest value of 1 or more forces the second instruction to "10"; otherwise
        // Instrucao2 is trimmed and left-padded. Instrucao3 "5" gives "10"; a non-numeric
        // Instrucao3 reads as 0, so Instrucao2 "3" gives "03".
        const std::string instrucao2 =
            protesto >= 1 ? std::string("10") : ZerosAEsquerda(Aparar(t.Instrucao2), 2);
        // Four agency digits plus one check digit fill the five-digit field at 18. Agency "12345"
        // with digit "6" gives "23456".
        const std::string agencia = TLbBancoClass::UltimosComZeros(c.Agencia(), 4) +
                                    std::string(DigitoOuZero(c.AgenciaDigito));
        const std::string conta =
            ZerosAEsquerda(c.Conta(), 8) + std::string(DigitoOuZero(c.ContaDigito));
        const int tipoSacado = s.Pessoa == pFisica ? 1 : s.Pessoa == pJuridica ? 2 : 3;

        // The detail is written in three Escrever calls because 206-218 depends on
        // MultaNoAbatimento; Fechar at the end finishes this record.
        RegistroCnab& r = a.Registro();
        r.Escrever({
            {1, 1, kNum, 1},
            {2, 2, kNum, c.TipoInscricao == pFisica ? 1 : 2},
            {4, 14, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {18, 5, kNum, agencia, "Agencia"},
            {23, 9, kNum, conta, "Conta"},
            {32, 6, kBrancos},
            {38, 25, kAlfa, t.SeuNumero},
            {63, 9, kNum, TLbBancoClass::UltimosComZeros(t.NossoNumero(), 9), "NossoNumero"},
            {72, 30, kBrancos},
            {102, 1, kNum, 0},
            {103, 2, kZeros},
            {105, 1, kBrancos},
            {106, 2, kNum, protesto, "Instrucao3"},
            {108, 1, kNum, t.Carteira() == "01" ? 1 : 2},
            {109, 2, kNum, instrucao},
            {111, 10, kAlfa, t.NumeroDocumento},
            {121, 6, kData6, t.Vencimento()},
            {127, 13, kValor, t.ValorDocumento, "ValorDocumento"},
            {140, 3, kNum, 422},
            {143, 5, kZeros},
            {148, 2, kAlfa, Especie400(t.EspecieDoc)},
            {150, 1, kAlfa, t.Aceite == atSim ? "A" : "N"},
            {151, 6, kData6, t.DataDocumento},
            {157, 2, kAlfa, ZerosAEsquerda(Aparar(t.Instrucao1), 2)},
            {159, 2, kAlfa, instrucao2},
            {161, 13, kValor, t.ValorMoraJuros, "ValorMoraJuros"},
            {174, 6, kData6, t.DataDesconto},
            {180, 13, kValor, t.ValorDesconto, "ValorDesconto"},
            {193, 13, kValor, t.ValorIOF, "ValorIOF"},
        });
        // Both branches fill exactly 13 positions, 206-218, so the fields from 219 on keep their
        // places. One branch writes six for the fine date, four for the percentage in hundredths
        // and three zeros; the other writes the 13-digit rebate value.
        if (MultaNoAbatimento(t, instrucao))
            r.Escrever({{206, 6, kData6, t.DataMulta},
                        {212, 4, kNum, Centesimos(t.PercentualMulta), "PercentualMulta"},
                        {216, 3, kZeros}});
        else
            r.Escrever({206, 13, kValor, t.ValorAbatimento, "ValorAbatimento"});
        r.Escrever({
            {219, 2, kNum, tipoSacado},
            {221, 14, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
            {235, 40, kAlfa, s.NomeSacado},
            {275, 40, kAlfa, Juntar(" ", {s.Logradouro, s.Numero})},
            {315, 10, kAlfa, s.Bairro},
            {325, 2, kBrancos},
            {327, 8, kNum, Digitos(s.CEP), "CEP do sacado"},
            {335, 15, kAlfa, s.Cidade},
            {350, 2, kAlfa, s.UF},
            {352, 30, kAlfa, s.SacadoAvalista.NomeAvalista},
            {382, 7, kBrancos},
            {389, 3, kNum, 422},
            {392, 3, kNum, a.NumeroRemessa(), "NumeroRemessa"},
        });
        a.Fechar();
    }

    void Trailer(TArquivoRemessa& a) const override {
        // Eight digits for the number of titles and fifteen for their total value, both taken from
        // TArquivoRemessa.
        a.Registro({
            {1, 1, kNum, 9},
            {2, 367, kBrancos},
            {369, 8, kNum, a.Titulos()},
            {377, 15, kValor, a.ValorTitulos(), "total dos títulos"},
            {392, 3, kNum, a.NumeroRemessa(), "NumeroRemessa"},
        });
    }

    // A non-numeric file number reads as 0. The company code and name go to r.Cedente, where
    // ConferirCedente checks the code.
    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        TLbBoleto& b = r.Boleto();
        b.DataArquivo = cab.Data({95, 6, kData6});
        b.NumeroArquivo = static_cast<int>(cab.InteiroDef({392, 3, kNum}, 0));
        r.Cedente.CodigoCedente = cab.Texto(kCabCodigoEmpresa);
        r.Cedente.Nome = cab.Texto({47, 30, kAlfa});
    }

    // The first detail carries the branch, the account and the document.
    CedenteNoDetalhe OndeCedenteNoDetalhe() const override {
        return CedenteNoDetalhe::SegundaLinha;
    }
    // Agency and account are also stored in the Conferida fields, which ConferirCedente may
    // rewrite. Inscription code 1 is a person; any other value is a company, including an
    // unreadable one read as 0.
    void LerCedenteDoDetalhe(const LeitorRegistro& l, TArquivoRetorno& r) const override {
        TCedenteRetorno& c = r.Cedente;
        c.Agencia = c.AgenciaConferida = l.Texto({18, 4, kAlfa});
        c.AgenciaDigito = l.Texto({22, 1, kAlfa});
        c.Conta = c.ContaConferida = l.Texto({23, 8, kAlfa});
        c.ContaDigito = l.Texto({31, 1, kAlfa});
        c.TipoInscricao = l.InteiroDef({2, 2, kNum}, 0) == 1 ? pFisica : pJuridica;
        c.CNPJCPF = l.Texto({4, 14, kAlfa});
    }

    // The file carries the last four digits of the five-digit branch: those are compared.
    void ConferirCedente(TArquivoRetorno& r) const override {
        // Only the digits of the configured agency are kept. Example: configured "12345" and file
        // "2345" share the last four digits, so AgenciaConferida becomes "12345" before the base
        // check runs; this is why the rewrite must come first.
        const TLbBoleto& b = r.Boleto();
        const std::string agencia = ApenasDigitos(b.Cedente.Agencia());
        if (r.Cedente.AgenciaConferida == TLbBancoClass::UltimosComZeros(agencia, 4))
            r.Cedente.AgenciaConferida = agencia;
        TLayoutCnab::ConferirCedente(r);
        // Unless LeCedenteRetorno is set, the header code must equal the configured code
        // left-padded with zeros to 14, as "12345" against "00000000012345"; otherwise the file is
        // refused.
        if (!b.LeCedenteRetorno &&
            *r.Cedente.CodigoCedente != ZerosAEsquerda(b.Cedente.CodigoCedente, 14))
            throw EErroLb("Código da Empresa do arquivo inválido");
    }

    // The inscription type always; the rest with LeCedenteRetorno, a document the validator
    // refuses left as it was.
    void CopiarCedente(TArquivoRetorno& r) const override {
        TLbCedente& cfg = r.Boleto().Cedente;
        // Dereferenced without a check, so LerCedenteDoDetalhe must have set it, as it does for
        // every file read.
        cfg.TipoInscricao = *r.Cedente.TipoInscricao;
        if (!r.Boleto().LeCedenteRetorno) return;
        // Changes go to a local copy, so r.Cedente keeps its values. TipoInscricao is already
        // copied, and CNPJCPF goes through SetCNPJCPF with its EErroLb swallowed, so both are
        // cleared in the copy before CopiarPara.
        TCedenteRetorno c = r.Cedente;
        c.TipoInscricao.reset();
        try {
            cfg.SetCNPJCPF(*c.CNPJCPF);
        } catch (const EErroLb&) {
        }
        c.CNPJCPF.reset();
        c.CopiarPara(cfg);
    }

    int LinhasFinaisIgnoradas() const override { return 1; }

    std::span<const CampoTitulo> Campos(const TArquivoRetorno&) const override { return kCampos; }

    void LerTitulo(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        // A date whose first two characters are "00" counts as absent and leaves the due date or
        // credit date unchanged.
        if (l.Bruto({147, 2, kAlfa}) != "00") t.SetVencimento(l.Data({147, 6, kData6}));
        if (l.Bruto({296, 2, kAlfa}) != "00") t.DataCredito = l.Data({296, 6, kData6});
        // Motives are recorded only for occurrence 3, the refused entry. The raw three-digit code
        // and its description are appended to parallel lists.
        if (l.InteiroDef(Ocorrencia(), 0) != 3) return;
        const CampoCnab motivo{105, 3, kNum};
        t.MotivoRejeicaoComando.emplace_back(l.Bruto(motivo));
        t.DescricaoMotivoRejeicaoComando.push_back(r.Banco().CodMotivoRejeicaoToDescricao(
            toRetornoRegistroRecusado, static_cast<int>(l.InteiroDef(motivo, 0))));
    }
};

const Cnab400 kCnab400;

}  // namespace

const TLayoutCnab400& Layout400() {
    return kCnab400;
}

}  // namespace lumo::safra

namespace lumo {

// Builds a return file from the configured boleto. The header fields sit where LerCabecalho reads
// them, and the file number is taken modulo 1000 to fit three digits, so 1234 becomes 234. Each
// detail gets the kCampos fields plus those added below.
void TLbBancoSafra::GerarRetornoSimulado400(TListaRegistros& retorno) {
    using namespace safra;
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    const bool fisica = c.TipoInscricao == pFisica;
    // The document is left-padded to 14, and the agency keeps its last four digits, as the file
    // carries them. "12345" becomes "2345", which ConferirCedente then matches against the
    // configuration.
    const std::string documento = CompletarEsquerda(ApenasDigitos(c.CNPJCPF()), 14, '0');
    const std::string agencia = CaracteresADireita(ApenasDigitos(c.Agencia()), 4);
    RetornoSimulado400(*this, retorno,
                       {{95, 6, kData6, b.DataArquivo},
                        {392, 3, kNum, b.NumeroArquivo % 1000},
                        {kCabCodigoEmpresa, c.CodigoCedente},
                        {47, 30, kAlfa, c.Nome}},
                       kCnab400.Ocorrencia(), kCampos,
                       [&](const TLbTitulo& t, std::vector<Campo>& d) {
                           // The fields LerCedenteDoDetalhe and LerTitulo read: inscription type,
                           // document, agency, account with digits, motive and both dates.
                           d.insert(d.end(), {{2, 2, kNum, fisica ? 1 : 2},
                                              {4, 14, kAlfa, documento},
                                              {18, 4, kAlfa, agencia},
                                              {22, 1, kAlfa, c.AgenciaDigito},
                                              {23, 8, kAlfa, c.Conta()},
                                              {31, 1, kAlfa, c.ContaDigito},
                                              {105, 3, kNum, MotivoSimulado(t, 0)},
                                              {147, 6, kData6, t.Vencimento()},
                                              {296, 6, kData6, t.DataCredito}});
                       });
}

}  // namespace lumo
