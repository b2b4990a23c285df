// Bank 001, CNAB 400: remittance records 0, 1 or 7, 5, and the return details of short (type 1)
// and long (type 7) agreements.

#include <limits>

#include "engine/bancos/bancobrasil/bb_comum.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/prazos.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::bancobrasil {

namespace {

// Return header.
constexpr CampoCnab kRetAgencia{27, 4, kAlfa};
constexpr CampoCnab kRetAgenciaDigito{31, 1, kAlfa};
constexpr CampoCnab kRetConta{32, 8, kAlfa};
constexpr CampoCnab kRetContaDigito{40, 1, kAlfa};
// The short agreement sits at 41–46 and the long one at 150–156; LerCabecalho takes the short
// field whenever it reads as a nonzero number.
constexpr CampoCnab kRetConvenioCurto{41, 6, kAlfa};
constexpr CampoCnab kRetNomeCedente{47, 30, kAlfa};
constexpr CampoCnab kRetDataArquivo{95, 6, kData6};
constexpr CampoCnab kRetNumeroArquivo{101, 7, kNum};
constexpr CampoCnab kRetConvenioLongo{150, 7, kAlfa};

// Return detail: what the two agreement lengths place differently (TArquivoRetorno::Variante 1
// is the long agreement).
constexpr CampoCnab kRetSeuNumeroCurto{38, 25, kAlfa};
constexpr CampoCnab kRetSeuNumeroLongo{39, 25, kAlfa};
constexpr CampoCnab kRetNossoNumeroCurto{63, 11, kAlfa};
constexpr CampoCnab kRetNossoNumeroLongo{71, 10, kAlfa};
constexpr CampoCnab kRetMotivoCurto{81, 2, kNum};
constexpr CampoCnab kRetMotivoLongo{87, 2, kNum};
constexpr CampoCnab kRetOcorrencia{109, 2, kNum};

// Amounts that are not a number read as 0, as the bank's readers have always taken them.
constexpr auto kOuZero = CampoTitulo::kValorOuZero;
// Fields that every return detail carries at the same positions in both variants, each passed to
// the title member or setter beside it. GerarRetornoSimulado400 writes the same table through
// CamposDoTitulo, so a position changed here changes both the reading and the simulated file.
constexpr CampoTitulo kCamposDetalhe[] = {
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
    {{107, 2, kAlfa}, &TLbTitulo::SetCarteira},
    {{182, 7, kValor}, &TLbTitulo::ValorDespesaCobranca, kOuZero},
    {{189, 13, kValor}, &TLbTitulo::ValorOutrasDespesas, kOuZero},
    {{176, 6, kData6}, &TLbTitulo::DataCredito},
};

// Kind-of-document code, EspecieDoc compared exactly (a trailing blank is another kind).
std::string_view CodigoEspecie400(std::string_view especie) {
    struct Par {
        std::string_view especie;
        std::string_view codigo;
    };
    static constexpr Par kEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                                        {"LC", "08"}, {"DS", "12"}, {"ND", "13"}};
    // The match is exact. For example, "DM" gives "01", while "dm" or "DM " fall through to "00",
    // as does an empty kind.
    for (const Par& p : kEspecies)
        if (p.especie == especie) return p.codigo;
    return "00";
}

// Kind of collection of portfolios 11 and 17, from the beneficiary's characteristic.
std::string_view TipoCobranca(int carteira, TLbCaracTitulo carac) {
    // Only portfolios 11 and 17 get a code; every other portfolio, and any other characteristic,
    // fills the five characters at 102–106 with blanks. For example, portfolio 17 with tcVendor
    // gives "08VDR".
    if (carteira != 11 && carteira != 17) return "     ";
    switch (carac) {
        case tcVinculada:
            return "02VIN";
        case tcDescontada:
            return "04DSC";
        case tcVendor:
            return "08VDR";
        default:
            return "     ";
    }
}

// Payer inscription type: "01" pFisica, "02" pJuridica, "00" otherwise.
std::string_view TipoInscricaoSacado(TLbPessoa pessoa) {
    return pessoa == pFisica ? "01" : pessoa == pJuridica ? "02" : "00";
}

// An agreement of 7 characters or more writes and reads the type 7 records.
bool Longo(const TLbBancoBrasil& b) {
    // The test counts the characters of the stored agreement text, so "1234567" is long and
    // "123456" is short.
    return b.Convenio().size() >= 7;
}

// The number of a short-agreement return detail as the title can hold it: the file carries
// the composite number (agreement + number); where the agreement admits fewer digits, the
// agreement in front is dropped instead of refusing every title.
std::string NossoNumeroCurto(TLbBancoBrasil& b, const TLbTitulo& t, const std::string& lido) {
    const std::string conv = b.Convenio();
    // When the read number fits the maximum for this portfolio and agreement, it is kept as read.
    const int maximo = b.CalcularTamMaximoNossoNumero(t.Carteira(), lido, conv);
    if (static_cast<int>(lido.size()) <= maximo) return lido;
    // The prefix is the agreement zero-padded to 4 when it has up to 4 characters, else to 6. For
    // example, agreement "123456" and read "12345600001" give "00001". A number that does not
    // start with the prefix is returned unchanged and left to SetNossoNumero.
    const std::string prefixo = ZerosAEsquerda(conv, conv.size() <= 4 ? 4 : 6);
    if (lido.size() > prefixo.size() && lido.compare(0, prefixo.size(), prefixo) == 0)
        return lido.substr(prefixo.size());
    return lido;
}

// The bank 001 CNAB 400 hooks. There is one constant instance, kCnab400, which Layout400 hands
// out, so it keeps no state of its own; the per-file state lives in the TArquivoRemessa or
// TArquivoRetorno passed in.
class Cnab400 final : public TLayoutCnab400 {
public:
    bool Maiusculas() const override { return true; }

    void Cabecalho(TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        // Header record: a short agreement goes at 41–46, while a long one leaves 41–46 empty and
        // is written at 130–136.
        const std::string conv = Banco(a).Convenio();
        const bool longo = Longo(Banco(a));
        RegistroCnab& r = a.Registro();
        r.Escrever({
            {1, 11, kAlfa, "01REMESSA01"},
            {12, 15, kAlfa, "COBRANCA"},
            {27, 4, kNum, CaracteresADireita(c.Agencia(), 4), "Agencia"},
            {31, 1, kAlfa, c.AgenciaDigito},
            {32, 8, kNum, CaracteresADireita(c.Conta(), 8), "Conta"},
            {40, 1, kAlfa, c.ContaDigito},
            {41, 6, kNum, longo ? std::string_view() : std::string_view(conv), "Convenio"},
            {47, 30, kAlfa, c.Nome},
            {77, 3, kNum, 1},
            {80, 15, kAlfa, "BANCO DO BRASIL"},
            {95, 6, kData6, a.Agora().data},
            {101, 7, kNum, a.NumeroRemessa(), "NumeroRemessa"},
        });
        // Both branches fill the record through position 394, so the header has the same length
        // for either agreement.
        if (longo)
            r.Escrever(
                {{108, 22, kBrancos}, {130, 7, kNum, conv, "Convenio"}, {137, 258, kBrancos}});
        else
            r.Escrever({108, 287, kBrancos});
        a.Fechar();
    }

    // The detail (type 7 for a long agreement, else 1) and the type 5 fine record.
    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        TLbBancoBrasil& banco = Banco(a);
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        const std::string conv = banco.Convenio();
        const bool longo = Longo(banco);

        // Title number: portfolios the bank numbers itself carry zeros and no digit.
        const int carteira = static_cast<int>(TextoParaInteiroDef(t.Carteira(), 0));
        // Portfolios 11, 31 and 51 are always numbered by the bank; 12, 15 and 17 only when the
        // beneficiary's ResponEmissao is not tbCliEmite.
        const bool bancoNumera =
            carteira == 11 || carteira == 31 || carteira == 51 ||
            ((carteira == 12 || carteira == 15 || carteira == 17) && c.ResponEmissao != tbCliEmite);
        const std::string numero = bancoNumera ? std::string(20, '0') : banco.NumeroComposto(t);
        // The check digit is blank when the bank numbers, empty for a long agreement (whose layout
        // has no digit field), and otherwise computed by the bank.
        const std::string digito =
            bancoNumera ? " " : (longo ? "" : banco.CalcularDigitoVerificador(t));

        // The minimum int64 value marks "not a number", so a portfolio written "0" is still
        // accepted and only text that fails to convert throws.
        constexpr std::int64_t kNaoNumero = std::numeric_limits<std::int64_t>::min();
        const std::int64_t carteiraLida = TextoParaInteiroDef(t.Carteira(), kNaoNumero);
        if (carteiraLida == kNaoNumero)
            throw EErroLb("Carteira \"" + t.Carteira() + "\" do título " + t.NumeroDocumento +
                          " não é um número.");

        // Instructions and protest days; a title without protest after the due date is sent
        // with "07" (do not protest), which stays on the title.
        const std::string instrucao2 = ZerosAEsquerda(t.Instrucao2, 2);
        // By default the two instruction codes are each zero-padded to 2 and written at 157–160 as
        // they are on the title.
        std::string instrucoes = ZerosAEsquerda(t.Instrucao1, 2) + instrucao2;
        std::string diasProtesto = "  ";
        const Date protesto = t.DataProtesto();
        if (protesto.Positiva() && protesto > t.Vencimento()) {
            const std::int64_t d = protesto - t.Vencimento();
            const std::string_view i1 = Aparar(t.Instrucao1);
            // For a gap of 3 to 5 days, the day count itself is the first instruction. For
            // example, a due date on the 10th and protest on the 14th give d = 4 and "04" plus the
            // second code, and the days field stays blank. A different first instruction already
            // on the title is kept.
            if (d >= 3 && d <= 5) {
                const std::string codigo = InteiroComZeros(d, 2);
                if (i1.empty() || i1 == codigo) instrucoes = codigo + instrucao2;
            } else {
                // Any other gap, including 1 or 2 days, is checked against the field width, uses
                // instruction "06" (unless the title has another first instruction), and writes
                // the day count at 392–393.
                DiasCabemNoCampo(t, static_cast<int>(d), "o prazo de protesto");
                if (i1.empty() || i1 == "06") instrucoes = "06" + instrucao2;
                diasProtesto = std::to_string(d);
            }
        } else {
            // The title itself is changed here, so the caller sees Instrucao1 == "07" after the
            // remittance is written.
            t.Instrucao1 = "07";
            instrucoes = "07" + instrucao2;
        }

        const bool comDesconto = t.ValorDesconto > Currency();
        std::string dataDesconto = "000000";
        // With no discount the date is "000000"; with a discount, a date on or before 2000-01-01
        // is written as "777777", and any later date as ddmmyy.
        if (comDesconto)
            dataDesconto =
                t.DataDesconto <= Date(2000, 1, 1) ? "777777" : t.DataDesconto.Formatar("ddmmyy");
        // Street, number and complement are trimmed and joined with ", " for the 40-character
        // address at 275.
        const TextoComposto endereco =
            Juntar(", ", {Aparar(s.Logradouro), Aparar(s.Numero), Aparar(s.Complemento)});
        // Only the first message line reaches 352–391; a title with no messages writes an empty
        // text there.
        const std::string_view mensagem =
            t.Mensagem.empty() ? std::string_view() : std::string_view(t.Mensagem[0]);

        RegistroCnab& r = a.Registro();
        // Positions 1–31 are common to both layouts. The beneficiary is "01" only for pFisica and
        // "02" for anything else, unlike the payer, who gets "00" for an unknown kind.
        r.Escrever({
            {1, 1, kNum, longo ? 7 : 1},
            {2, 2, kAlfa, c.TipoInscricao == pFisica ? "01" : "02"},
            {4, 14, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {18, 4, kNum, c.Agencia(), "Agencia"},
            {22, 1, kAlfa, c.AgenciaDigito},
            {23, 8, kNum, CaracteresADireita(c.Conta(), 8), "Conta"},
            {31, 1, kAlfa, c.ContaDigito},
        });
        if (longo) {
            // Long layout: a 7-character agreement and the number in 17 digits, with no check
            // digit; 81–101 are zeros and blanks.
            r.Escrever({
                {32, 7, kAlfaDir, conv},
                {39, 25, kAlfa, t.SeuNumero},
                {64, 17, kNum, numero, "NossoNumero"},
                {81, 4, kZeros},
                {85, 7, kBrancos},
                {92, 3, kNum, Aparar(c.Modalidade), "Modalidade"},
                {95, 7, kZeros},
            });
        } else {
            // Short layout: a 6-character agreement, the 11-character number and its digit at 74;
            // 75–101 are zeros and blanks.
            r.Escrever({
                {32, 6, kAlfaDir, conv},
                {38, 25, kAlfa, t.SeuNumero},
                {63, 11, kAlfaDir, numero},
                {74, 1, kAlfa, digito},
                {75, 4, kZeros},
                {79, 7, kBrancos},
                {86, 3, kNum, Aparar(c.Modalidade), "Modalidade"},
                {89, 13, kZeros},
            });
        }
        // The rest of the detail, 102–394, is shared. TipoCobranca uses carteiraLida, which has
        // already been checked to be a number.
        r.Escrever({
            {102, 5, kAlfa, TipoCobranca(static_cast<int>(carteiraLida), c.CaracTitulo)},
            {107, 2, kAlfa, t.Carteira()},
            {109, 2, kNum, banco.CodigoInstrucao(t.OcorrenciaOriginal.Tipo, true)},
            {111, 10, kAlfa, t.NumeroDocumento},
            {121, 6, kData6, t.Vencimento()},
            {127, 13, kValor, t.ValorDocumento, "ValorDocumento"},
            {140, 3, kNum, 1},
            {143, 4, kZeros},
            {147, 1, kBrancos},
            {148, 2, kNum, CodigoEspecie400(t.EspecieDoc)},
            {150, 1, kAlfa, t.Aceite == atSim ? "A" : "N"},
            {151, 6, kData6, t.DataDocumento},
            {157, 4, kAlfa, instrucoes},
            {161, 13, kValor, t.ValorMoraJuros, "ValorMoraJuros"},
            {174, 6, kAlfa, dataDesconto},
            {180, 13, kValor, t.ValorDesconto, "ValorDesconto"},
            {193, 13, kValor, t.ValorIOF, "ValorIOF"},
            {206, 13, kValor, t.ValorAbatimento, "ValorAbatimento"},
            {219, 2, kAlfa, TipoInscricaoSacado(s.Pessoa)},
            {221, 14, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
            {235, 37, kAlfa, s.NomeSacado},
            {272, 3, kBrancos},
            {275, 40, kAlfa, endereco},
            {315, 12, kAlfa, Aparar(s.Bairro)},
            {327, 8, kAlfaDir, Digitos(s.CEP)},
            {335, 15, kAlfa, Aparar(s.Cidade)},
            {350, 2, kAlfa, s.UF},
            {352, 40, kAlfa, mensagem},
            {392, 2, diasProtesto == "  " ? kBrancos : kNum, diasProtesto},
            {394, 1, kBrancos},
        });
        // The detail is closed before the type 5 record, which follows each detail.
        a.Fechar();

        const bool comMulta = t.PercentualMulta > 0;
        // In field 4, 9 means no fine; otherwise MultaValorFixo picks 1 and its absence picks 2.
        // With no fine the date is the default Date().
        a.Registro({
            {1, 1, kNum, 5},
            {2, 2, kNum, 99},
            {4, 1, kNum, !comMulta ? 9 : (t.MultaValorFixo ? 1 : 2)},
            {5, 6, kData6, comMulta ? t.DataMulta : Date()},
            {11, 12, kNum, Centesimos(t.PercentualMulta), "PercentualMulta"},
            {23, 372, kBrancos},
        });
    }

    // The agreement (with LeCedenteRetorno taken from the header first) decides which of the
    // two detail layouts the file uses.
    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        TLbBoleto& b = r.Boleto();
        // With LeCedenteRetorno the agreement is replaced before the variant is chosen, so the
        // file's own header decides the layout. For example, the simulated long return writes
        // "000000" at 41, which reads 0, so the agreement comes from 150.
        if (b.LeCedenteRetorno)
            b.Cedente.Convenio = cab.InteiroDef(kRetConvenioCurto, 0) != 0
                                     ? cab.Texto(kRetConvenioCurto)
                                     : cab.Texto(kRetConvenioLongo);
        r.Variante = Longo(Banco(r)) ? 1 : 0;
        b.NumeroArquivo = static_cast<int>(cab.InteiroDef(kRetNumeroArquivo, 0));
        b.DataArquivo = cab.Data(kRetDataArquivo);
        TCedenteRetorno& c = r.Cedente;
        c.Nome = cab.Texto(kRetNomeCedente);
        c.Agencia = c.AgenciaConferida = cab.Texto(kRetAgencia);
        c.AgenciaDigito = std::string(cab.Bruto(kRetAgenciaDigito));
        c.Conta = c.ContaConferida = cab.Texto(kRetConta);
        c.ContaDigito = std::string(cab.Bruto(kRetContaDigito));
        // The agreement kept for the return comes from the field that matches the variant just
        // chosen.
        c.CodigoCedente = c.Convenio =
            cab.Texto(r.Variante ? kRetConvenioLongo : kRetConvenioCurto);
    }

    void InicioDaLeitura(TArquivoRetorno& r) const override {
        // The bank's maximum number length is raised while details are read (20 long, 11 short)
        // and put back to 10 by FimDaLeitura. This is state on the shared bank object, so the two
        // calls must bracket the reading.
        r.Banco().TamanhoMaximoNossoNum = r.Variante ? 20 : 11;
    }
    void FimDaLeitura(TArquivoRetorno& r) const override { r.Banco().TamanhoMaximoNossoNum = 10; }

    // The last line is the trailer.
    int LinhasFinaisIgnoradas() const override { return 1; }

    bool Detalhe(std::string_view linha, const TArquivoRetorno& r) const override {
        // Lines starting with '1' are details in both variants; '7' counts only in a
        // long-agreement file.
        return linha.front() == '1' || (r.Variante && linha.front() == '7');
    }

    std::span<const CampoTitulo> Campos(const TArquivoRetorno&) const override {
        return kCamposDetalhe;
    }

    void LerTitulo(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        const bool longo = r.Variante != 0;
        t.SeuNumero = l.Bruto(longo ? kRetSeuNumeroLongo : kRetSeuNumeroCurto);
        const int codigo = static_cast<int>(l.InteiroDef(kRetOcorrencia, 0));
        const TLbTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
        // For codes 5–8, 15 and 46, the liquidation code is the raw two characters when long (for
        // example "06") and the plain number when short (for example "6").
        if ((codigo >= 5 && codigo <= 8) || codigo == 15 || codigo == 46) {
            t.CodigoLiquidacao =
                longo ? std::string(l.Bruto(kRetOcorrencia)) : std::to_string(codigo);
            t.CodigoLiquidacaoDescricao = r.Banco().TipoOcorrenciaToDescricao(tipo);
        }
        // Codes 2–10 carry a motive. For a long agreement a motive that is not a number becomes 0.
        if (codigo >= 2 && codigo <= 10) {
            // A short-agreement motive that is not a number refuses the file (blanks read 0).
            const CampoCnab& campo = longo ? kRetMotivoLongo : kRetMotivoCurto;
            r.AdicionarMotivo(t, l.Bruto(campo), longo ? l.InteiroDef(campo, 0) : l.Inteiro(campo));
        }
        // A long number is taken as read; a short one may lose its agreement prefix in
        // NossoNumeroCurto.
        t.SetNossoNumero(longo ? l.Texto(kRetNossoNumeroLongo)
                               : NossoNumeroCurto(Banco(r), t, l.Texto(kRetNossoNumeroCurto)));
    }
};

const Cnab400 kCnab400;

}  // namespace

const TLayoutCnab400& Layout400() {
    return kCnab400;
}

}  // namespace lumo::bancobrasil

namespace lumo {

// Builds a return file that this layout can read back: a header, one detail per title, and a type
// 9 trailer. Positions 395–400 hold retorno.size() + 1 at the moment each record is built, so on
// an empty list the header is 1 and the details start at 2.
void TLbBancoBrasil::GerarRetornoSimulado400(TListaRegistros& retorno) {
    using namespace bancobrasil;
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    const bool longo = Longo(*this);
    const std::string agencia = ApenasDigitos(c.Agencia());
    const std::string conta = ApenasDigitos(c.Conta());
    const std::string convenio = ApenasDigitos(c.Convenio);
    retorno.push_back(RegistroEsparso(
        400, {{1, 9, kAlfa, "02RETORNO"},
              {kRetAgencia, agencia},
              {kRetAgenciaDigito, c.AgenciaDigito},
              {kRetConta, conta},
              {kRetContaDigito, c.ContaDigito},
              {kRetConvenioCurto, longo ? std::string_view("000000") : convenio},
              {kRetNomeCedente, c.Nome},
              {77, 3, kNum, Numero},
              {kRetDataArquivo, b.DataArquivo},
              {kRetNumeroArquivo, b.NumeroArquivo},
              {kRetConvenioLongo, longo ? std::string_view(convenio) : std::string_view()},
              {395, 6, kNum, 1}}));
    for (const auto& titulo : b.ListadeBoletos) {
        const TLbTitulo& t = *titulo;
        // Named: a field holds a view of its text until the record is built.
        const std::string codigo = TipoOCorrenciaToCod(t.OcorrenciaOriginal.Tipo);
        // The number, "seu número" and motive go at the variant's positions, the same ones
        // LerTitulo reads.
        std::vector<Campo> campos{
            {1, 1, kNum, longo ? 7 : 1},
            {longo ? kRetSeuNumeroLongo : kRetSeuNumeroCurto, t.SeuNumero},
            {longo ? kRetNossoNumeroLongo : kRetNossoNumeroCurto, t.NossoNumero()},
            {longo ? kRetMotivoLongo : kRetMotivoCurto, MotivoSimulado(t, 0)},
            {kRetOcorrencia, codigo},
            {395, 6, kNum, retorno.size() + 1}};
        // The shared fields come from the same table that Campos hands to the reader.
        CamposDoTitulo(kCamposDetalhe, t, campos);
        retorno.push_back(RegistroEsparso(400, std::move(campos)));
    }
    retorno.push_back(RegistroEsparso(400, {{1, 1, kNum, 9}, {395, 6, kNum, retorno.size() + 1}}));
}

}  // namespace lumo
