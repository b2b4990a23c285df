// Bank 104 SICOB, CNAB 400: remittance records 0, 1 (or 7) and 9; the return detail.

#include <string>
#include <string_view>

#include "engine/bancos/caixasicob/caixa_sicob.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/cnab/prazos.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::sicob {

namespace {

// Kind-of-document code, EspecieDoc compared exactly (not trimmed); "00" for any other kind.
std::string_view CodigoEspecie400(std::string_view especie) {
    struct Par {
        std::string_view especie;
        std::string_view codigo;
    };
    // Seven kinds map to fixed codes, e.g. "DM" to "01" and "ND" to "13". The match is exact.
    static constexpr Par kEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                                        {"LC", "08"}, {"DS", "12"}, {"ND", "13"}};
    for (const Par& p : kEspecies)
        if (p.especie == especie) return p.codigo;
    // Reached for "dm", " DM", an empty kind or any unlisted one.
    return "00";
}

// The match is exact. "CS", an empty portfolio and any unlisted one all give 11.
int CodigoCarteira(std::string_view carteira) {
    if (carteira == "CR") return 12;
    if (carteira == "SR") return 14;
    if (carteira == "DE") return 41;
    return 11;  // "CS" and any other portfolio
}

// Return header.
constexpr CampoCnab kRetAgencia{27, 4, kAlfa};
constexpr CampoCnab kRetAgenciaDigito{31, 1, kAlfa};
constexpr CampoCnab kRetConta{32, 8, kAlfa};
constexpr CampoCnab kRetContaDigito{40, 1, kAlfa};
constexpr CampoCnab kRetNomeCedente{47, 30, kAlfa};
constexpr CampoCnab kRetDataArquivo{95, 6, kData6};
constexpr CampoCnab kRetNumeroArquivo{101, 7, kNum};
constexpr CampoCnab kRetCodigoCedente{150, 7, kAlfa};

// Return detail.
constexpr CampoCnab kRetCarteira{107, 2, kAlfa};
constexpr CampoCnab kRetOcorrencia{109, 2, kNum};
constexpr CampoCnab kRetMotivo{87, 2, kNum};
// This is six digits at 176-181. Any non-zero value makes LerTitulo take the credit date at 294.
constexpr CampoCnab kRetTemCredito{176, 6, kNum};
constexpr CampoCnab kRetDataCredito{294, 6, kData6};

constexpr auto kOuZero = CampoTitulo::kValorOuZero;
// Campos gives this table to the reader, and GerarRetornoSimulado400 writes its details through
// it, so both use the same positions.
constexpr CampoTitulo kCamposDetalhe[] = {
    {kRetCarteira, &TLbTitulo::SetCarteira, CampoTitulo::kBruto},
    // Where the remittance wrote it (39-63 would take the title number's first digit).
    {{38, 25, kAlfa}, &TLbTitulo::SeuNumero, CampoTitulo::kBruto},
    {{117, 10, kAlfa}, &TLbTitulo::NumeroDocumento},
    {{111, 6, kData6}, &TLbTitulo::DataOcorrencia},
    {{147, 6, kData6}, &TLbTitulo::SetVencimento},
    {{153, 13, kValor}, &TLbTitulo::ValorDocumento, kOuZero},
    {{215, 13, kValor}, &TLbTitulo::ValorIOF, kOuZero},
    {{228, 13, kValor}, &TLbTitulo::ValorAbatimento, kOuZero},
    {{241, 13, kValor}, &TLbTitulo::ValorDesconto, kOuZero},
    {{254, 13, kValor}, &TLbTitulo::ValorRecebido, kOuZero},
    {{267, 13, kValor}, &TLbTitulo::ValorMoraJuros, kOuZero},
    {{280, 13, kValor}, &TLbTitulo::ValorOutrosCreditos, kOuZero},
    {{63, 11, kAlfa}, &TLbTitulo::SetNossoNumero, CampoTitulo::kBruto},
    {{182, 7, kValor}, &TLbTitulo::ValorDespesaCobranca, kOuZero},
    {{189, 13, kValor}, &TLbTitulo::ValorOutrasDespesas, kOuZero},
};

// The writer produces one header and one closed record per title. On return, details are
// recognised by their first character and filled from kCamposDetalhe plus LerTitulo. The class has
// no state.
class Cnab400 final : public TLayoutCnab400 {
public:
    bool Maiusculas() const override { return true; }

    // The beneficiary code comes from the first title, so ListadeBoletos needs one before the
    // header is written.
    void Cabecalho(TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        auto& banco = static_cast<TLbCaixaEconomicaSICOB&>(a.Banco());
        const std::string codigo =
            ApenasDigitos(banco.MontarCampoCodigoCedente(a.Boleto().ListadeBoletos[0]));
        a.Registro({
            {1, 11, kAlfa, "01REMESSA01"},
            {12, 15, kAlfa, "COBRANCA"},
            {27, 16, kNum, codigo, "código do cedente"},
            {43, 4, kBrancos},
            {47, 30, kAlfa, c.Nome},
            {77, 3, kNum, 104},
            {80, 15, kAlfa, "C ECON FEDERAL"},
            {95, 6, kData6, a.Agora().data},
            {101, 289, kBrancos},
            {390, 5, kNum, a.NumeroRemessa(), "NumeroRemessa"},
        });
    }

    // The fine at 358 is ValorDocumento times Centesimos(PercentualMulta) over 10000, rounded
    // half-to-even to whole units. With Centesimos 200, 1000.00 gives 20.00, written as 20, and
    // 1025.00 gives 20.50, also written as 20.
    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        auto& banco = static_cast<TLbCaixaEconomicaSICOB&>(a.Banco());
        const Currency zero;
        const Date venc = t.Vencimento();

        // Portfolios the bank numbers write zeros and no digit.
        const int carteira = CodigoCarteira(t.Carteira());
        // "CS" gives 11 and is always bank-numbered. "CR" gives 12 and is bank-numbered unless
        // ResponEmissao is tbCliEmite. "SR" (14) and "DE" (41) take the composed number and its
        // digit.
        const bool bancoNumera =
            carteira == 11 || carteira == 31 || carteira == 51 ||
            ((carteira == 12 || carteira == 15 || carteira == 17) && c.ResponEmissao != tbCliEmite);
        std::string numero(10, '0');
        std::string digito = " ";
        if (!bancoNumera) {
            // The length check comes before a.Registro(), so a refused title writes nothing.
            numero = banco.NumeroComposto(t);
            // A 15-digit number (agreement 870) does not fit the record: refused, not cut.
            if (numero.size() > 10)
                throw EErroLb("Título " + t.NumeroDocumento + ": o Nosso Número " + numero +
                              " não cabe nas 10 posições (063-072) do arquivo CNAB 400.");
            digito = banco.CalcularDigitoVerificador(t);
        }

        const int diasProtesto = DiasAposVencimento(t, t.DataProtesto(), "o prazo de protesto");
        // With no protest days, the title's Instrucao1 is overwritten with "07", written at 157.
        // The change stays on the title after this call.
        if (diasProtesto == 0) t.Instrucao1 = "07";

        Date dataDesconto;
        std::string_view descontoSemData;
        // A discount dated on or before 1 January 2000 writes the literal 777777 at 174 instead of
        // a date. With no discount, an empty date goes there.
        if (t.ValorDesconto > zero) {
            if (t.DataDesconto <= Date(2000, 1, 1))
                descontoSemData = "777777";
            else
                dataDesconto = t.DataDesconto;
        }
        // Set only when there is both interest and a positive DataMoraJuros.
        const Date dataMora =
            t.ValorMoraJuros > zero && t.DataMoraJuros.Positiva() ? t.DataMoraJuros : Date();
        // The fine in whole currency units, not cents.
        const std::int64_t multa = t.ValorDocumento.MulDiv(Centesimos(t.PercentualMulta), 10000)
                                       .Arredondar(0, Arredondamento::MeioParaPar)
                                       .Raw() /
                                   10000;
        // Built per title, while the header uses the first title's.
        const std::string codigoCedente = ApenasDigitos(banco.MontarCampoCodigoCedente(t));
        // Each part is trimmed but the separators always stay, e.g. "Rua A", "10" and an empty
        // complement give "Rua A, 10 ".
        const std::string endereco = std::string(Aparar(s.Logradouro)) + ", " +
                                     std::string(Aparar(s.Numero)) + " " +
                                     std::string(Aparar(s.Complemento));

        RegistroCnab& r = a.Registro();
        // Record type is 7 when the trimmed Convenio has more than six characters, otherwise 1.
        // Detalhe accepts both when reading.
        r.Escrever({
            {1, 1, kAlfa, Aparar(c.Convenio).size() > 6 ? "7" : "1"},
            {2, 2, kAlfa, c.TipoInscricao == pFisica ? "01" : "02"},
            {4, 14, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {18, 16, kNum, codigoCedente, "código do cedente"},
            {34, 2, kBrancos},
            {36, 2, kZeros},
            {38, 25, kAlfa, t.SeuNumero},
            {63, 10, kAlfaDir, numero},
            {73, 1, kAlfa, digito},
            {74, 3, kBrancos},
            {77, 30, kAlfa, t.Mensagem.empty() ? std::string_view() : t.Mensagem[0]},
            {107, 2, kNum, carteira},
            {109, 2, kNum, banco.CodigoInstrucao(t.OcorrenciaOriginal.Tipo, true)},
            {111, 10, kAlfa, t.NumeroDocumento},
            {121, 6, kData6, venc},
            {127, 13, kValor, t.ValorDocumento, "ValorDocumento"},
            {140, 3, kNum, 104},
            {143, 5, kZeros},
            {148, 2, kAlfa, CodigoEspecie400(t.EspecieDoc)},
            {150, 1, kAlfa, t.Aceite == atSim ? "A" : "N"},
            {151, 6, kData6, t.DataDocumento},
            {157, 2, kNum, t.Instrucao1, "Instrucao1"},
            {159, 2, kNum, t.Instrucao2, "Instrucao2"},
            {161, 13, kValor, t.ValorMoraJuros, "ValorMoraJuros"},
        });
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
            {327, 8, kAlfaDir, Digitos(s.CEP)},
            {335, 15, kAlfa, Aparar(s.Cidade)},
            {350, 2, kAlfa, s.UF},
            {352, 6, kData6, dataMora},
            {358, 10, kNum, multa, "multa"},
            {368, 22, kAlfa, s.NomeSacado},
            {390, 2, kZeros},
            {392, 2, kNum, diasProtesto},
            {394, 1, kNum, 1},
        });
        // Closes the record after its three writes, so each title opens and closes exactly one
        // record.
        a.Fechar();
    }

    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        TLbBoleto& b = r.Boleto();
        // An unreadable file number becomes 0.
        b.NumeroArquivo = static_cast<int>(cab.InteiroDef(kRetNumeroArquivo, 0));
        b.DataArquivo = cab.Data(kRetDataArquivo);
        TCedenteRetorno& c = r.Cedente;
        c.Nome = cab.Texto(kRetNomeCedente);
        c.Agencia = cab.Texto(kRetAgencia);
        // The header has the branch's last four digits; the beneficiary's is zero-filled to
        // five, so it is compared that way.
        c.AgenciaConferida = CompletarEsquerda(*c.Agencia, r.Banco().TamanhoAgencia, '0');
        c.AgenciaDigito = std::string(cab.Bruto(kRetAgenciaDigito));
        c.Conta = c.ContaConferida = cab.Texto(kRetConta);
        c.ContaDigito = std::string(cab.Bruto(kRetContaDigito));
        c.CodigoCedente = std::string(cab.Bruto(kRetCodigoCedente));
    }

    // The beneficiary of the file replaces the configured one whatever LeCedenteRetorno says.
    void CopiarCedente(TArquivoRetorno& r) const override {
        r.Cedente.CopiarPara(r.Boleto().Cedente);
    }

    // The number's length follows each title's portfolio; the reading leaves it at 10.
    void FimDaLeitura(TArquivoRetorno& r) const override { r.Banco().TamanhoMaximoNossoNum = 10; }

    // The last line is the trailer.
    int LinhasFinaisIgnoradas() const override { return 1; }

    // Looks only at the first character, so the lines passed here must not be empty.
    bool Detalhe(std::string_view linha, const TArquivoRetorno&) const override {
        return linha.front() == '1' || linha.front() == '7';
    }

    std::span<const CampoTitulo> Campos(const TArquivoRetorno&) const override {
        return kCamposDetalhe;
    }

    // Sets TamanhoMaximoNossoNum for each title; FimDaLeitura puts it back to 10 when reading
    // ends.
    void LerTitulo(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        TLbBancoClass& banco = r.Banco();
        banco.TamanhoMaximoNossoNum =
            banco.CalcularTamMaximoNossoNumero(t.Carteira(), "", r.Boleto().Cedente.Convenio);
        const std::int64_t ocorrencia = l.InteiroDef(kRetOcorrencia, 0);
        // Motives are read only for occurrences 2 through 10. The motive uses Inteiro here, not
        // InteiroDef.
        if (ocorrencia >= 2 && ocorrencia <= 10)
            r.AdicionarMotivo(t, l.Bruto(kRetMotivo), l.Inteiro(kRetMotivo));
        // Without the credit flag, DataCredito keeps whatever value it had.
        if (l.InteiroDef(kRetTemCredito, 0) != 0) t.DataCredito = l.Data(kRetDataCredito);
    }
};

const Cnab400 kCnab400;

}  // namespace

const TLayoutCnab400& Layout400() {
    return kCnab400;
}

}  // namespace lumo::sicob

namespace lumo {

// The branch keeps its last four digits to fit kRetAgencia, so "01234" gives "1234". The other
// header values go out as the boleto holds them.
void TLbCaixaEconomicaSICOB::GerarRetornoSimulado400(TListaRegistros& retorno) {
    using namespace sicob;
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    const std::string agencia = CaracteresADireita(ApenasDigitos(c.Agencia()), 4);
    RetornoSimulado400(
        *this, retorno,
        {{kRetAgencia, agencia},
         {kRetAgenciaDigito, c.AgenciaDigito},
         {kRetConta, c.Conta()},
         {kRetContaDigito, c.ContaDigito},
         {kRetNomeCedente, c.Nome},
         {kRetDataArquivo, b.DataArquivo},
         {kRetNumeroArquivo, b.NumeroArquivo},
         {kRetCodigoCedente, c.CodigoCedente}},
        kRetOcorrencia, kCamposDetalhe, [](const TLbTitulo& t, std::vector<Campo>& d) {
            // Writes the motive at 87. A defined DataCredito also writes the flag 1 and the date,
            // which LerTitulo needs in order to read the date back.
            d.push_back({kRetMotivo, MotivoSimulado(t, 0)});
            if (t.DataCredito.Definida())
                d.insert(d.end(), {{kRetTemCredito, 1}, {kRetDataCredito, t.DataCredito}});
        });
}

}  // namespace lumo
