// Bank 341, CNAB 400: remittance records 0, 1, 2, 5, 61, 62 and the return detail (type 1).

#include <algorithm>
#include <array>

#include "engine/bancos/itau/banco_itau.h"
#include "engine/bancos/itau/itau_comum.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/prazos.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/texto.h"

namespace lumo::itau {

namespace {

// Portfolios written as the "61" detail with its "62" message record.
constexpr std::array<std::string_view, 6> kCarteiras61 = {"102", "103", "107", "172", "173", "196"};

// Return header.
constexpr CampoCnab kRetAgencia{27, 4, kAlfa};
// Positions are a 1-based start and a width, as in the header Cabecalho writes: the account at 33
// with width 5 covers 33-37, and its digit sits at 38. Agency and account are read as kAlfa text,
// not as numbers.
constexpr CampoCnab kRetConta{33, 5, kAlfa};
constexpr CampoCnab kRetContaDigito{38, 1, kAlfa};
constexpr CampoCnab kRetNomeCedente{47, 30, kAlfa};
constexpr CampoCnab kRetDataArquivo{95, 6, kData6};
constexpr CampoCnab kRetNumeroArquivo{109, 5, kNum};
constexpr CampoCnab kRetDataCredito{114, 6, kData6};

// Return detail (type 1).
constexpr CampoCnab kRetTipoInscricao{2, 2, kNum};
// Both document fields end at position 17. A CNPJ fills 4-17, while a CPF uses only the last 11
// positions, 7-17, of that same area. LerCedenteDoDetalhe picks one of them by the type at 2-3.
constexpr CampoCnab kRetCnpj{4, 14, kNum};
constexpr CampoCnab kRetCpf{7, 11, kNum};
constexpr CampoCnab kRetContaTitulo{24, 5, kAlfa};
constexpr CampoCnab kRetDigitoTitulo{29, 1, kAlfa};
// Shared by kCamposDetalhe, which maps it to DataOcorrencia, and by LerTitulo, which checks its
// raw six characters for all zeros.
constexpr CampoCnab kRetDataOcorrencia{111, 6, kData6};
constexpr CampoCnab kRetEspecie{174, 2, kNum};
// Four-digit motive, read only for the occurrence types MotivoDeQuatroDigitos accepts. It starts
// right after the credit date at 296-301.
constexpr CampoCnab kRetMotivoInstrucao{302, 4, kNum};
// Four two-digit motive slots at 378-385, read in order for every other occurrence type. For
// example, "03140000" yields motives 3 and 14, and the zero slots are skipped.
constexpr CampoCnab kRetMotivos[] = {
    {378, 2, kNum}, {380, 2, kNum}, {382, 2, kNum}, {384, 2, kNum}};

// One table drives both directions. Campos hands it to the return reader, and
// GerarRetornoSimulado400 passes it to CamposDoTitulo to write the same positions, so a simulated
// return reads back into the same TLbTitulo members. SeuNumero (38, 25) and NossoNumero (63, 8)
// sit where the type 1 remittance detail writes them.
constexpr CampoTitulo kCamposDetalhe[] = {
    {{38, 25, kAlfa}, &TLbTitulo::SeuNumero, CampoTitulo::kBruto},
    {{83, 3, kAlfa}, &TLbTitulo::SetCarteira},
    {{63, 8, kNum}, &TLbTitulo::SetNossoNumero, CampoTitulo::kBruto},
    {kRetDataOcorrencia, &TLbTitulo::DataOcorrencia},
    {{117, 10, kAlfa}, &TLbTitulo::NumeroDocumento},
    {{147, 6, kData6}, &TLbTitulo::SetVencimento},
    {{153, 13, kValor}, &TLbTitulo::ValorDocumento},
    {{176, 13, kValor}, &TLbTitulo::ValorDespesaCobranca},
    {{215, 13, kValor}, &TLbTitulo::ValorIOF},
    {{228, 13, kValor}, &TLbTitulo::ValorAbatimento},
    {{241, 13, kValor}, &TLbTitulo::ValorDesconto},
    {{254, 13, kValor}, &TLbTitulo::ValorRecebido},
    {{267, 13, kValor}, &TLbTitulo::ValorMoraJuros},
    {{280, 13, kValor}, &TLbTitulo::ValorOutrosCreditos},
    {{296, 6, kData6}, &TLbTitulo::DataCredito},
    {{393, 2, kAlfa}, &TLbTitulo::CodigoLiquidacao},
};

// True when no character differs from '0'. An empty view also counts, since find_first_not_of then
// finds nothing.
bool Zeros(std::string_view s) {
    return s.find_first_not_of('0') == std::string_view::npos;
}

// Occurrences whose motive is the four-digit code at 302-305.
bool MotivoDeQuatroDigitos(TLbTipoOcorrencia tipo) {
    // These three types are the ones whose motive groups in the occurrence tables use four-digit
    // codes. LerTitulo and the simulated return both branch on this test, so a motive is written
    // and read back at the same positions.
    return tipo == toRetornoAlegacaoDoSacado || tipo == toRetornoInstrucaoCancelada ||
           tipo == toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente;
}

std::string_view Aceite(const TLbTitulo& t) {
    // Only atSim gives "A"; every other Aceite value is written as "N".
    return t.Aceite == atSim ? "A" : "N";
}

// Holds no state: each method works on the file object passed in, and the single const instance
// kCnab400 serves every file.
class Cnab400 final : public TLayoutCnab400 {
public:
    bool Maiusculas() const override { return true; }

    void Cabecalho(TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        // Positions 27-38 match kRetAgencia, kRetConta and kRetContaDigito, which read the return
        // header. The fields end at 394, so 395-400 are not set here.
        a.Registro({
            {1, 11, kAlfa, "01REMESSA01"},
            {12, 15, kAlfa, "COBRANCA"},
            {27, 4, kNum, Digitos(c.Agencia()), "Agencia"},
            {31, 2, kZeros},
            {33, 5, kNum, c.Conta(), "Conta"},
            {38, 1, kNum, c.ContaDigito, "ContaDigito"},
            {39, 8, kBrancos},
            {47, 30, kAlfa, c.Nome},
            {77, 3, kNum, 341},
            {80, 15, kAlfa, "BANCO ITAU SA"},
            {95, 6, kData6, a.Agora().data},
            {101, 294, kBrancos},
        });
    }

    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        // Trimmed so that a portfolio padded with blanks, such as " 102", still matches. The
        // comparison is otherwise exact, so "0102" goes to Detalhe1.
        const std::string_view carteira = Aparar(t.Carteira());
        if (std::find(kCarteiras61.begin(), kCarteiras61.end(), carteira) != kCarteiras61.end())
            Detalhe61(t, a);
        else
            Detalhe1(t, a);
    }

    // Type 1 detail, then the type 2 fine record and the type 5 guarantor record when the title
    // has them.
    void Detalhe1(TLbTitulo& t, TArquivoRemessa& a) const {
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        const TLbSacadoAvalista& av = s.SacadoAvalista;
        // Mora and discount count only when strictly above a default Currency, and the interest,
        // discount date, discount amount and mora date below all depend on these flags. The
        // interest division rounds half to even: a Raw of 4500 over 3000 is 1.5 and gives 2, and a
        // Raw of 7500 is 2.5 and also gives 2. A title without mora writes 0.
        const bool comMora = t.ValorMoraJuros > Currency();
        const bool comDesconto = t.ValorDesconto > Currency();
        // Interest per day in cents: the amount over 30 days.
        const std::int64_t jurosDia =
            comMora ? DividirArredondando(t.ValorMoraJuros.Raw(), 3000, Arredondamento::MeioParaPar)
                    : 0;
        // Street, number and complement are joined by single spaces and go into the 40-character
        // field at 275.
        const TextoComposto endereco = Juntar(" ", {s.Logradouro, s.Numero, s.Complemento});
        // Fields run contiguously from 1 to 394. The daily interest at 161 is written as a plain
        // integer (kNum) rather than kValor. The discount date and amount and the mora date stay
        // empty or zero unless their flag holds and their date is positive or defined. Position
        // 392 holds the days from the due date to DataProtesto.
        a.Registro({
            {1, 1, kNum, 1},
            {2, 2, kNum, c.TipoInscricao == pFisica ? "01" : "02"},
            {4, 14, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {18, 4, kNum, Digitos(c.Agencia()), "Agencia"},
            {22, 2, kZeros},
            {24, 5, kNum, Digitos(c.Conta()), "Conta"},
            {29, 1, kAlfa, c.ContaDigito},
            {30, 4, kBrancos},
            {34, 4, kZeros},
            {38, 25, kAlfa, t.SeuNumero},
            {63, 8, kNum, t.NossoNumero(), "NossoNumero"},
            {71, 13, kZeros},
            {84, 3, kAlfaDir, t.Carteira()},
            {87, 21, kBrancos},
            {108, 1, kAlfa, "I"},
            {109, 2, kNum, a.Banco().CodigoInstrucao(t.OcorrenciaOriginal.Tipo, true)},
            {111, 10, kAlfa, t.NumeroDocumento},
            {121, 6, kData6, t.Vencimento()},
            {127, 13, kValor, t.ValorDocumento, "ValorDocumento"},
            {140, 3, kNum, 341},
            {143, 5, kZeros},
            {148, 2, kNum, CodigoEspecie400(t.EspecieDoc)},
            {150, 1, kAlfa, Aceite(t)},
            {151, 6, kData6, t.DataDocumento},
            {157, 2, kNum, Aparar(t.Instrucao1), "Instrucao1"},
            {159, 2, kNum, Aparar(t.Instrucao2), "Instrucao2"},
            {161, 13, kNum, jurosDia, "ValorMoraJuros"},
            {174, 6, kData6, comDesconto && t.DataDesconto.Positiva() ? t.DataDesconto : Date()},
            {180, 13, kValor, comDesconto ? t.ValorDesconto : Currency(), "ValorDesconto"},
            {193, 13, kValor, t.ValorIOF, "ValorIOF"},
            {206, 13, kValor, t.ValorAbatimento, "ValorAbatimento"},
            {219, 2, kNum, TipoInscricao400(s.Pessoa)},
            {221, 14, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
            {235, 30, kAlfa, s.NomeSacado},
            {265, 10, kBrancos},
            {275, 40, kAlfa, endereco},
            {315, 12, kAlfa, s.Bairro},
            {327, 8, kNum, Digitos(s.CEP), "CEP do sacado"},
            {335, 15, kAlfa, s.Cidade},
            {350, 2, kAlfa, s.UF},
            {352, 30, kAlfa, av.NomeAvalista},
            {382, 4, kBrancos},
            {386, 6, kData6, comMora && t.DataMoraJuros.Definida() ? t.DataMoraJuros : Date()},
            {392, 2, kNum, DiasAposVencimento(t, t.DataProtesto(), "o prazo de protesto")},
            {394, 1, kBrancos},
        });
        // The type 2 fine record follows its detail only when a percentage is set. A fine date
        // that is not positive is written as an empty Date, and the percentage goes through
        // Centesimos as an integer.
        if (t.PercentualMulta > 0) {
            a.Registro({
                {1, 1, kNum, 2},
                {2, 1, kNum, 2},
                {3, 8, kData8, t.DataMulta.Positiva() ? t.DataMulta : Date()},
                {11, 13, kNum, Centesimos(t.PercentualMulta), "PercentualMulta"},
                {24, 371, kBrancos},
            });
        }
        // The type 5 record depends only on the e-mail. A guarantor with a name and a document but
        // no e-mail gets no type 5 record, though the name still goes to 352 of the detail.
        if (!av.Email.empty()) {
            const TextoComposto enderecoAvalista =
                Juntar(" ", {av.Logradouro, av.Numero, av.Complemento});
            a.Registro({
                {1, 1, kNum, 5},
                {2, 120, kAlfa, av.Email},
                {122, 2, kNum, TipoInscricao400(av.Pessoa)},
                {124, 14, kNum, Digitos(av.CNPJCPF), "CNPJCPF do avalista"},
                {138, 40, kAlfa, enderecoAvalista},
                {178, 12, kAlfa, av.Bairro},
                {190, 8, kNum, Digitos(av.CEP), "CEP do avalista"},
                {198, 15, kAlfa, av.Cidade},
                {213, 2, kAlfa, av.UF},
                {215, 180, kBrancos},
            });
        }
    }

    // The "61" detail and, when the title has a message, its "62" record.
    void Detalhe61(TLbTitulo& t, TArquivoRemessa& a) const {
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        const TLbSacadoAvalista& av = s.SacadoAvalista;
        // The check digit comes from the bank object and is written as the single position 26,
        // right after NossoNumero.
        const std::string dac = a.Banco().CalcularDigitoVerificador(t);
        const std::string localPagamento = TextoSemAcentos(t.LocalPagamento);
        // Taken as stored, not reduced to digits like the other documents, and completed to 15
        // characters with '0' for the field at 349.
        const std::string docAvalista = CompletarDireita(av.CNPJCPF, 15, '0');
        const TextoComposto endereco = Juntar(" ", {s.Logradouro, s.Numero, s.Complemento});
        // The record type takes positions 1-2, and the fields then run contiguously to 394, with
        // position 347 fixed at 1.
        a.Registro({
            {1, 2, kNum, 61},
            {3, 4, kNum, Digitos(c.Agencia()), "Agencia"},
            {7, 2, kZeros},
            {9, 5, kNum, Digitos(c.Conta()), "Conta"},
            {14, 1, kAlfa, c.ContaDigito},
            {15, 3, kAlfaDir, t.Carteira()},
            {18, 8, kNum, t.NossoNumero(), "NossoNumero"},
            {26, 1, kNum, dac},
            {27, 1, kZeros},
            {28, 4, kAlfa, "R$"},
            {32, 13, kValor, t.ValorDocumento, "ValorDocumento"},
            {45, 10, kAlfa, t.SeuNumero},
            {55, 6, kData6, t.Vencimento()},
            {61, 2, kNum, CodigoEspecie400(t.EspecieDoc)},
            {63, 1, kAlfa, Aceite(t)},
            {64, 6, kData6, t.DataDocumento},
            {70, 2, kNum, TipoInscricao400(s.Pessoa)},
            {72, 15, kNum, Digitos(s.CNPJCPF), "CNPJCPF do sacado"},
            {87, 30, kAlfa, s.NomeSacado},
            {117, 9, kBrancos},
            {126, 40, kAlfa, endereco},
            {166, 12, kAlfa, s.Bairro},
            {178, 8, kNum, Digitos(s.CEP), "CEP do sacado"},
            {186, 15, kAlfa, s.Cidade},
            {201, 2, kAlfa, s.UF},
            {203, 30, kAlfa, av.NomeAvalista},
            {233, 4, kBrancos},
            {237, 55, kAlfa, localPagamento},
            {292, 55, kBrancos},
            {347, 2, kNum, 1},
            {349, 15, kAlfa, docAvalista},
            {364, 31, kBrancos},
        });
        const std::vector<std::string>& msg = t.Mensagem;
        // A title without message lines gets no type 62 record.
        if (msg.empty()) return;
        // Out-of-range indexes give an empty view. A title with two lines fills 3-140 and leaves
        // the other three fields blank, and lines past the fifth are not written.
        const auto linha = [&msg](std::size_t i) -> std::string_view {
            return i < msg.size() ? std::string_view(msg[i]) : std::string_view();
        };
        a.Registro({
            {1, 2, kNum, 62},
            {3, 69, kAlfa, linha(0)},
            {72, 69, kAlfa, linha(1)},
            {141, 69, kAlfa, linha(2)},
            {210, 69, kAlfa, linha(3)},
            {279, 69, kAlfa, linha(4)},
            {348, 47, kBrancos},
        });
    }

    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        TLbBoleto& b = r.Boleto();
        // An unreadable file number falls back to 0.
        b.NumeroArquivo = static_cast<int>(cab.InteiroDef(kRetNumeroArquivo, 0));
        b.DataArquivo = cab.Data(kRetDataArquivo);
        b.DataCreditoLanc = cab.Data(kRetDataCredito);
        TCedenteRetorno& c = r.Cedente;
        c.Nome = cab.Texto(kRetNomeCedente);
        // Agency and account are stored both as read and in the Conferida fields. The header has
        // no agency digit, so that digit is fixed at "0".
        c.Agencia = c.AgenciaConferida = cab.Texto(kRetAgencia);
        c.AgenciaDigito = "0";
        c.Conta = c.ContaConferida = cab.Texto(kRetConta);
        // The account digit is kept raw and untrimmed, unlike the fields read with Texto.
        c.ContaDigito = std::string(cab.Bruto(kRetContaDigito));
    }

    // The beneficiary's document is on the details, not on the header. A file without details
    // (no movement) has none: its trailer is no document to compare.
    CedenteNoDetalhe OndeCedenteNoDetalhe() const override {
        return CedenteNoDetalhe::PrimeiroDetalhe;
    }
    void LerCedenteDoDetalhe(const LeitorRegistro& l, TArquivoRetorno& r) const override {
        // Type 1 selects the CPF at 7-17. Any other value, including an unreadable one that
        // defaults to 0, selects the CNPJ at 4-17.
        const bool cpf = l.InteiroDef(kRetTipoInscricao, 0) == 1;
        std::string documento = l.Texto(cpf ? kRetCpf : kRetCnpj);
        // An empty document leaves the beneficiary as it was, including its TipoInscricao.
        if (documento.empty()) return;
        r.Cedente.TipoInscricao = cpf ? pFisica : pJuridica;
        r.Cedente.DocumentoConferido = documento;
        r.Cedente.CNPJCPF = std::move(documento);
    }
    // The file's beneficiary replaces the configured one whatever LeCedenteRetorno says.
    void CopiarCedente(TArquivoRetorno& r) const override {
        r.Cedente.CopiarPara(r.Boleto().Cedente);
    }

    std::span<const CampoTitulo> Campos(const TArquivoRetorno&) const override {
        return kCamposDetalhe;
    }

    void LerTitulo(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        // Builds "account-digit" from the trimmed parts: "12345" and "6" give "12345-6", and two
        // blank parts give "-".
        t.ContaTitulo.assign(Aparar(l.Bruto(kRetContaTitulo)))
            .append("-")
            .append(Aparar(l.Bruto(kRetDigitoTitulo)));
        // DataOcorrencia here is the value kCamposDetalhe maps from 111-116. An all-zero date
        // leaves DataBaixa unset.
        if (!Zeros(l.Bruto(kRetDataOcorrencia))) t.DataBaixa = t.DataOcorrencia;
        t.EspecieDoc = EspecieRetorno400(l.Bruto(kRetEspecie));
        // A motive that reads as 0, or cannot be read, is skipped. Otherwise both the raw text and
        // the number go to AdicionarMotivo.
        const auto motivo = [&](const CampoCnab& campo) {
            const std::int64_t cod = l.InteiroDef(campo, 0);
            if (cod != 0) r.AdicionarMotivo(t, l.Bruto(campo), cod);
        };
        if (MotivoDeQuatroDigitos(t.OcorrenciaOriginal.Tipo)) {
            motivo(kRetMotivoInstrucao);
        } else {
            for (const CampoCnab& campo : kRetMotivos)
                motivo(campo);
        }
    }
};

// Returned by Layout400 and used by the simulated return for the position of the occurrence field.
const Cnab400 kCnab400;

}  // namespace

const TLayoutCnab400& Layout400() {
    return kCnab400;
}

}  // namespace lumo::itau

namespace lumo {

// Builds a return file from the boleto's titles: a header, one type 1 detail per title and a type
// 9 trailer. Each detail and the trailer take retorno.size() + 1 as their sequence at 395, while
// the header writes 1 itself. Starting from an empty list with two titles, the details get 2 and 3
// and the trailer gets 4.
void TLbBancoItau::GerarRetornoSimulado400(TListaRegistros& retorno) {
    using namespace itau;
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    // Agency, account and document are reduced to digits before they are written.
    const std::string agencia = ApenasDigitos(c.Agencia());
    const std::string conta = ApenasDigitos(c.Conta());
    const std::string documento = ApenasDigitos(c.CNPJCPF());
    const bool fisica = c.TipoInscricao == pFisica;
    // The bank number at 77 comes from the Numero member, and the other header fields use the same
    // kRet positions that LerCabecalho reads.
    retorno.push_back(RegistroEsparso(400, {{1, 9, kAlfa, "02RETORNO"},
                                            {kRetAgencia, agencia},
                                            {kRetConta, conta},
                                            {kRetContaDigito, c.ContaDigito},
                                            {kRetNomeCedente, c.Nome},
                                            {77, 3, kNum, Numero},
                                            {kRetDataArquivo, b.DataArquivo},
                                            {kRetNumeroArquivo, b.NumeroArquivo},
                                            {kRetDataCredito, b.DataCreditoLanc},
                                            {395, 6, kNum, 1}}));
    for (const auto& titulo : b.ListadeBoletos) {
        const TLbTitulo& t = *titulo;
        const TLbTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
        // Named: a field holds a view of its text until the record is built.
        const std::string codigo = TipoOCorrenciaToCod(tipo);
        // The document type and field are chosen as LerCedenteDoDetalhe reads them: type 1 with
        // the CPF at 7, type 2 with the CNPJ at 4.
        std::vector<Campo> campos{{1, 1, kNum, 1},
                                  {kRetTipoInscricao, fisica ? 1 : 2},
                                  {fisica ? kRetCpf : kRetCnpj, documento},
                                  {kRetContaTitulo, conta},
                                  {kRetDigitoTitulo, c.ContaDigito},
                                  {kCnab400.Ocorrencia(), codigo},
                                  {395, 6, kNum, retorno.size() + 1}};
        // Appends the kCamposDetalhe fields taken from the title, using the same table the reader
        // uses.
        CamposDoTitulo(kCamposDetalhe, t, campos);
        // Same branch as LerTitulo: either one four-digit motive or the four two-digit slots, each
        // filled by MotivoSimulado using the slot index.
        if (MotivoDeQuatroDigitos(tipo)) {
            campos.push_back({kRetMotivoInstrucao, MotivoSimulado(t, 0)});
        } else {
            for (std::size_t k = 0; k < std::size(kRetMotivos); ++k)
                campos.push_back({kRetMotivos[k], MotivoSimulado(t, k)});
        }
        retorno.push_back(RegistroEsparso(400, std::move(campos)));
    }
    // The trailer holds only type 9 and the next sequence number.
    retorno.push_back(RegistroEsparso(400, {{1, 1, kNum, 9}, {395, 6, kNum, retorno.size() + 1}}));
}

}  // namespace lumo
