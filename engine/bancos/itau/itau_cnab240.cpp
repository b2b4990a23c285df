// Bank 341, CNAB 240: one batch of P/Q/R segments per remittance, T/U segments on return.

#include "engine/bancos/itau/banco_itau.h"
#include "engine/bancos/itau/itau_comum.h"
#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/campo_cnab.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Remittance occurrence codes of the segments; any other value registers (01).
int CodigoInstrucao240(TLbTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar:
            return 2;
        case toRemessaConcederAbatimento:
            return 4;
        case toRemessaCancelarAbatimento:
            return 5;
        case toRemessaAlterarVencimento:
            return 6;
        case toRemessaCancelarInstrucaoProtesto:
            return 10;
        case toRemessaSustarProtesto:
            return 18;
        default:
            return 1;
    }
}

std::string_view CodigoNegativacao(TLbCodigoNegativacao c) {
    switch (c) {
        case cnProtestarCorrido:
            return "1";
        case cnProtestarUteis:
            return "2";
        case cnNaoProtestar:
            return "3";
        case cnNegativar:
            return "7";
        case cnNaoNegativar:
            return "8";
        default:
            return "0";
    }
}

// Prefix of every record of the batch: bank, batch, record type.
constexpr CampoCnab kBanco{1, 3, kNum};
constexpr CampoCnab kLote{4, 4, kNum};
constexpr CampoCnab kTipoRegistro{8, 1, kNum};
constexpr CampoCnab kSequenciaLote{9, 5, kNum};
constexpr CampoCnab kSegmento{14, 1, kAlfa};

// Return file header.
constexpr CampoCnab kRetTipoInscricao{18, 1, kAlfa};
constexpr CampoCnab kRetDocumento{19, 14, kAlfa};
constexpr CampoCnab kRetAgencia{53, 5, kAlfa};
constexpr CampoCnab kRetAgenciaDigito{58, 1, kAlfa};
constexpr CampoCnab kRetConta{59, 12, kAlfa};
constexpr CampoCnab kRetContaDigito{71, 1, kAlfa};
constexpr CampoCnab kRetDac{72, 1, kAlfa};
constexpr CampoCnab kRetNomeCedente{73, 30, kAlfa};
constexpr CampoCnab kRetDataArquivo{144, 8, kData8};
constexpr CampoCnab kRetNumeroArquivo{158, 6, kNum};

// Segment T.
constexpr CampoCnab kTOcorrencia{16, 2, kNum};
constexpr CampoCnab kTCarteira{38, 3, kAlfa};
constexpr CampoCnab kTNossoNumero{41, 8, kNum};
constexpr CampoCnab kTSeuNumero{59, 10, kAlfa};
constexpr CampoCnab kTVencimento{74, 8, kData8};
constexpr CampoCnab kTValorDocumento{82, 15, kValor};
constexpr CampoCnab kTDespesaCobranca{199, 15, kValor};
constexpr CampoCnab kTMotivos[] = {
    {214, 2, kAlfa}, {216, 2, kAlfa}, {218, 2, kAlfa}, {220, 2, kAlfa}};

// Segment U.
constexpr CampoCnab kUMoraJuros{18, 15, kValor};
constexpr CampoCnab kUDesconto{33, 15, kValor};
constexpr CampoCnab kUAbatimento{48, 15, kValor};
constexpr CampoCnab kUIOF{63, 15, kValor};
constexpr CampoCnab kUValorRecebido{78, 15, kValor};
constexpr CampoCnab kUOutrosCreditos{108, 15, kValor};
constexpr CampoCnab kUDataOcorrencia{138, 8, kData8};
constexpr CampoCnab kUDataCredito{146, 8, kData8};

void Juntar(std::string& destino, RegistroCnab& r) {
    if (!destino.empty()) destino.append(kCrLf);
    destino.append(r.Texto());
}

}  // namespace

std::string TLbBancoItau::GerarRegistroHeader240(int) {
    // A new batch: counts left by a remittance that failed half-way must not leak into it.
    fQtRegLote = 0;
    fValorTotalDocs = Currency();
    const TLbCedente& c = Cedente();
    const DataHora agora = Boleto().Relogio();
    const std::string& doc = cnpjCedente_.De(c.CNPJCPF());
    const std::string& agencia = agenciaCedente_.De(c.Agencia());
    const std::string& conta = contaCedente_.De(c.Conta());
    const std::string_view inscricao = c.TipoInscricao == pFisica ? "1" : "2";
    const std::string hora = agora.Formatar("hhnnss");

    std::string out;
    out.reserve(2 * 240 + 2);
    RegistroCnab arquivo(240);
    arquivo.Escrever({
        {kBanco, 341},
        {kLote, 0},
        {kTipoRegistro, 0},
        {9, 9, kBrancos},
        {18, 1, kNum, inscricao},
        {19, 14, kNum, doc},
        {33, 20, kBrancos},
        {53, 1, kZeros},
        {54, 4, kNum, agencia},
        {58, 1, kBrancos},
        {59, 7, kZeros},
        {66, 5, kNum, conta},
        {71, 1, kBrancos},
        {72, 1, kNum, c.ContaDigito},
        {73, 30, kAlfa, c.Nome},
        {103, 30, kAlfa, "BANCO ITAU SA"},
        {133, 10, kBrancos},
        {143, 1, kNum, 1},
        {144, 8, kData8, agora.data},
        {152, 6, kNum, hora},
        {158, 6, kZeros},
        {164, 3, kNum, "040"},
        {167, 5, kZeros},
        {172, 54, kBrancos},
        {226, 3, kZeros},
        {229, 12, kBrancos},
    });
    Juntar(out, arquivo);

    RegistroCnab lote(240);
    lote.Escrever({
        {kBanco, 341},
        {kLote, 1},
        {kTipoRegistro, 1},
        {9, 1, kAlfa, "R"},
        {10, 2, kNum, 1},
        {12, 2, kZeros},
        {14, 3, kNum, "030"},
        {17, 1, kBrancos},
        {18, 1, kNum, inscricao},
        {19, 15, kNum, doc},
        {34, 20, kBrancos},
        {54, 1, kZeros},
        {55, 4, kNum, agencia},
        {59, 1, kBrancos},
        {60, 7, kZeros},
        {67, 5, kNum, conta},
        {72, 1, kBrancos},
        {73, 1, kAlfa, c.ContaDigito},
        {74, 30, kAlfa, c.Nome},
        {104, 80, kBrancos},
        {184, 8, kZeros},
        {192, 8, kData8, agora.data},
        {200, 8, kZeros},
        {208, 33, kBrancos},
    });
    Juntar(out, lote);
    return out;
}

std::string TLbBancoItau::GerarRegistroTransacao240(TLbTitulo& titulo) {
    const TLbCedente& c = Cedente();
    const TLbSacado& s = titulo.Sacado;
    const TLbSacadoAvalista& a = s.SacadoAvalista;
    const int codigo = CodigoInstrucao240(titulo.OcorrenciaOriginal.Tipo);
    const std::string& agencia = agenciaCedente_.De(c.Agencia());
    const std::string& conta = contaCedente_.De(c.Conta());
    const std::string dac = CalcularDigitoVerificador(titulo);
    const bool comMora = titulo.ValorMoraJuros > Currency();
    const bool comDesconto = titulo.ValorDesconto > Currency();
    const bool comMulta = titulo.PercentualMulta > 0;
    const bool protesto =
        titulo.DataProtesto().Positiva() && titulo.DataProtesto() > titulo.Vencimento();
    const int diasProtesto =
        protesto ? DiasCabemNoCampo(titulo, titulo.DiasDeProtesto(), "o prazo de protesto") : 0;
    const bool baixa = titulo.DataBaixa.Definida() && titulo.DataBaixa > titulo.Vencimento();
    const int diasBaixa =
        baixa ? DiasCabemNoCampo(titulo, static_cast<int>(titulo.DataBaixa - titulo.Vencimento()),
                                 "o prazo de baixa")
              : 0;
    // Numeric fields of the file: only the digits of CEP and guarantor document.
    const std::string cep = ApenasDigitos(s.CEP);
    const std::string docAvalista = ApenasDigitos(a.CNPJCPF);

    std::string out;
    out.reserve(3 * 242);
    int seq = fQtRegLote;

    RegistroCnab p(240);
    p.Escrever({
        {kBanco, 341},
        {kLote, 1},
        {kTipoRegistro, 3},
        {kSequenciaLote, seq + 1},
        {kSegmento, "P"},
        {15, 1, kBrancos},
        {16, 2, kNum, codigo},
        {18, 1, kZeros},
        {19, 4, kNum, agencia},
        {23, 1, kBrancos},
        {24, 7, kZeros},
        {31, 5, kNum, conta},
        {36, 1, kBrancos},
        {37, 1, kAlfa, c.ContaDigito},
        {38, 3, kAlfaDir, titulo.Carteira()},
        {41, 8, kNum, titulo.NossoNumero()},
        {49, 1, kNum, dac},
        {50, 8, kBrancos},
        {58, 5, kZeros},
        {63, 10, kAlfa, titulo.NumeroDocumento},
        {73, 5, kBrancos},
        {78, 8, kData8, titulo.Vencimento()},
        {86, 15, kValor, titulo.ValorDocumento},
        {101, 5, kZeros},
        {106, 1, kZeros},
        {107, 2, kAlfa, itau::CodigoEspecie240(titulo.EspecieDoc)},
        {109, 1, kAlfa, titulo.Aceite == atSim ? "A" : "N"},
        {110, 8, kData8, titulo.DataDocumento},
        {118, 1, kZeros},
        {119, 8, kData8,
         comMora && titulo.DataMoraJuros.Positiva() ? titulo.DataMoraJuros : Date()},
        {127, 15, kValor, comMora ? titulo.ValorMoraJuros : Currency()},
        {142, 1, kZeros},
        {143, 8, kData8,
         comDesconto && titulo.DataDesconto.Positiva() ? titulo.DataDesconto : Date()},
        {151, 15, kValor, comDesconto ? titulo.ValorDesconto : Currency()},
        {166, 15, kValor, titulo.ValorIOF},
        {181, 15, kValor, titulo.ValorAbatimento},
        {196, 25, kAlfa, titulo.SeuNumero},
        {221, 1, kNum, CodigoNegativacao(titulo.CodigoNegativacao)},
        {222, 2, kNum, diasProtesto},
        {224, 1, kNum, baixa ? 1 : 0},
        {225, 2, kNum, diasBaixa},
        {227, 13, kZeros},
        {240, 1, kBrancos},
    });
    Juntar(out, p);
    ++seq;

    RegistroCnab q(240);
    q.Escrever({
        {kBanco, 341},
        {kLote, 1},
        {kTipoRegistro, 3},
        {kSequenciaLote, seq + 1},
        {kSegmento, "Q"},
        {15, 1, kBrancos},
        {16, 2, kNum, codigo},
        {18, 1, kNum, itau::TipoInscricao240(s.Pessoa)},
        {19, 15, kNum, ApenasDigitos(s.CNPJCPF)},
        {34, 30, kAlfa, s.NomeSacado},
        {64, 10, kBrancos},
        {74, 40, kAlfa, itau::Endereco(s, endereco_)},
        {114, 15, kAlfa, s.Bairro},
        {129, 8, kNum, cep},
        {137, 15, kAlfa, s.Cidade},
        {152, 2, kAlfa, s.UF},
        {154, 1, kNum, a.CNPJCPF.empty() ? "0" : itau::TipoInscricao240(a.Pessoa)},
        {155, 15, kNum, docAvalista},
        {170, 30, kAlfa, a.NomeAvalista},
        {200, 10, kBrancos},
        {210, 3, kZeros},
        {213, 28, kBrancos},
    });
    Juntar(out, q);
    ++seq;

    // Instructions that only change a registered title carry no fine segment.
    if (codigo == 1) {
        RegistroCnab r(240);
        r.Escrever({
            {kBanco, 341},
            {kLote, 1},
            {kTipoRegistro, 3},
            {kSequenciaLote, seq + 1},
            {kSegmento, "R"},
            {15, 1, kBrancos},
            {16, 2, kNum, codigo},
            {18, 1, kZeros},
            {19, 8, kZeros},
            {27, 15, kZeros},
            {42, 1, kZeros},
            {43, 8, kZeros},
            {51, 15, kZeros},
            {66, 1, kNum,
             !comMulta               ? "0"
             : titulo.MultaValorFixo ? "1"
                                     : "2"},
            {67, 8, kData8, comMulta ? titulo.DataMulta : Date()},
            {75, 15, kNum, comMulta ? Currency::FromDouble(titulo.PercentualMulta).Centavos() : 0},
            {90, 10, kBrancos},
            {100, 40, kBrancos},
            {140, 60, kBrancos},
            {200, 8, kZeros},
            {208, 8, kZeros},
            {216, 1, kBrancos},
            {217, 12, kZeros},
            {229, 2, kBrancos},
            {231, 1, kZeros},
            {232, 9, kBrancos},
        });
        Juntar(out, r);
        ++seq;
    }

    // State changes only once every segment was built.
    fQtRegLote = seq;
    fTipoOcorrenciaRemessa = InteiroComZeros(codigo, 2);
    fValorTotalDocs += titulo.ValorDocumento;
    return out;
}

std::string TLbBancoItau::GerarRegistroTrailler240(TListaRegistros&) {
    const int n = fQtRegLote;
    std::string out;
    out.reserve(2 * 240 + 2);
    RegistroCnab lote(240);
    lote.Escrever({
        {kBanco, 341},
        {kLote, 1},
        {kTipoRegistro, 5},
        {9, 9, kBrancos},
        {18, 6, kNum, n + 2},
        {24, 6, kNum, n},
        {30, 17, kValor, fValorTotalDocs},
        {47, 6, kZeros},
        {53, 17, kZeros},
        {70, 46, kZeros},
        {116, 8, kZeros},
        {124, 117, kBrancos},
    });
    Juntar(out, lote);

    RegistroCnab arquivo(240);
    arquivo.Escrever({
        {kBanco, 341},
        {kLote, 9999},
        {kTipoRegistro, 9},
        {9, 9, kBrancos},
        {18, 6, kNum, 1},
        {24, 6, kNum, n + 4},
        {30, 6, kZeros},
        {36, 205, kBrancos},
    });
    Juntar(out, arquivo);

    fQtRegLote = 0;
    fValorTotalDocs = Currency();
    return out;
}

void TLbBancoItau::LerRetorno240(TListaRegistros& retorno) {
    TLbBoleto& b = Boleto();
    if (retorno.empty()) return;
    const LeitorRegistro cab(retorno[0], 1);
    if (cab.InteiroDef(kBanco, -1) != 341)
        throw EErroLb(b.NomeArqRetorno + "não é um arquivo de retorno do " + Nome);

    b.DataArquivo = cab.Data(kRetDataArquivo);
    b.NumeroArquivo = static_cast<int>(cab.InteiroDef(kRetNumeroArquivo, 0));
    const std::string nomeCedente = cab.Texto(kRetNomeCedente);
    const std::string documento = ApenasDigitos(cab.Bruto(kRetDocumento));
    ValidarDadosRetorno("", "", documento, false);

    if (b.LeCedenteRetorno) {
        TLbCedente& c = b.Cedente;
        c.TipoInscricao = cab.Bruto(kRetTipoInscricao) == "1" ? pFisica : pJuridica;
        c.Nome = nomeCedente;
        c.SetCNPJCPF(documento);
        c.SetAgencia(cab.Texto(kRetAgencia));
        c.AgenciaDigito = cab.Texto(kRetAgenciaDigito);
        c.SetConta(cab.Texto(kRetConta));
        // The bank leaves 71 blank and writes the account's DAC at 72.
        c.ContaDigito = cab.Texto(kRetContaDigito);
        if (c.ContaDigito.empty()) c.ContaDigito = cab.Texto(kRetDac);
    }

    b.ListadeBoletos.Clear();
    TamanhoMaximoNossoNum = 8;
    TLbTitulo* atual = nullptr;
    for (std::size_t i = 1; i < retorno.size(); ++i) {
        const std::string& linha = retorno[i];
        // Detail records only; the trailers are type 5 and 9.
        if (linha.size() < 14 || linha[7] != '3') continue;
        const LeitorRegistro l(linha, static_cast<int>(i + 1));
        const char segmento = linha[13];
        if (segmento == 'T') {
            TLbTitulo& t = b.CriarTituloNaLista();
            atual = &t;
            t.OcorrenciaOriginal.Tipo =
                CodOcorrenciaToTipo(static_cast<int>(l.InteiroDef(kTOcorrencia, 0)));
            t.SetCarteira(l.Texto(kTCarteira));
            t.SetNossoNumero(std::string(l.Bruto(kTNossoNumero)));
            t.SeuNumero = l.Texto(kTSeuNumero);
            t.NumeroDocumento = t.SeuNumero;
            t.SetVencimento(l.Data(kTVencimento));
            t.ValorDocumento = l.Valor(kTValorDocumento);
            t.ValorDespesaCobranca = l.Valor(kTDespesaCobranca);
            for (const CampoCnab& campo : kTMotivos) {
                const std::string_view cod = l.Bruto(campo);
                if (Aparar(cod).empty() || cod == "00") continue;
                t.MotivoRejeicaoComando.emplace_back(cod);
                t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(
                    t.OcorrenciaOriginal.Tipo, static_cast<int>(l.InteiroDef(campo, 0))));
            }
        } else if (segmento == 'U' && atual) {
            // Other segments (and a U before any T) carry nothing this reader keeps.
            TLbTitulo& t = *atual;
            t.ValorMoraJuros = l.Valor(kUMoraJuros);
            t.ValorDesconto = l.Valor(kUDesconto);
            t.ValorAbatimento = l.Valor(kUAbatimento);
            t.ValorIOF = l.Valor(kUIOF);
            t.ValorRecebido = l.Valor(kUValorRecebido);
            t.ValorOutrosCreditos = l.Valor(kUOutrosCreditos);
            t.DataOcorrencia = l.Data(kUDataOcorrencia);
            t.DataCredito = l.Data(kUDataCredito);
        }
    }
}

}  // namespace lumo
