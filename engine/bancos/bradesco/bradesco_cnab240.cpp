// Bank 237, CNAB 240: one batch of P/Q/R segments, and the T/U return reader.

#include <cmath>
#include <string_view>

#include "engine/bancos/bradesco/banco_bradesco.h"
#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/campo_cnab.h"
#include "engine/cnab/febraban240.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

namespace {

using namespace febraban240;

// Instruction codes of the segments; they differ from those of CNAB 400. Any other value
// registers (01).
struct Instrucao {
    TLbTipoOcorrencia tipo;
    int codigo;
};

constexpr Instrucao kInstrucoes240[] = {
    {toRemessaBaixar, 2},
    {toRemessaConcederAbatimento, 4},
    {toRemessaCancelarAbatimento, 5},
    {toRemessaAlterarVencimento, 6},
    {toRemessaConcederDesconto, 7},
    {toRemessaCancelarDesconto, 8},
    {toRemessaProtestar, 9},
    {toRemessaCancelarInstrucaoProtestoBaixa, 10},
    {toRemessaCancelarInstrucaoProtesto, 11},
    {toRemessaDispensarJuros, 13},
    {toRemessaAlterarNomeEnderecoSacado, 31},
};

int CodigoInstrucao240(TLbTipoOcorrencia tipo) {
    for (const Instrucao& i : kInstrucoes240)
        if (i.tipo == tipo) return i.codigo;
    return 1;
}

// Kind-of-document code, EspecieDoc in any letter case; "99" for any other kind.
int CodigoEspecie240(std::string_view especie) {
    static constexpr std::string_view kEspecies[] = {
        "CH", "DM", "DMI", "DS", "DSI", "DR", "LC", "NCC", "NCE", "NCI", "NCR", "NP", "NPR",
        "TM", "TS", "NS",  "RC", "FAT", "ND", "AP", "ME",  "PC",  "NF",  "DD",  "CPR"};
    const std::string maiusculas = MaiusculasAZ(especie);
    for (std::size_t i = 0; i < std::size(kEspecies); ++i)
        if (kEspecies[i] == maiusculas) return static_cast<int>(i + 1);
    return 99;
}

int CodigoEmissao(TLbResponEmissao r) {
    switch (r) {
        case tbBancoEmite:
            return 1;
        case tbBancoReemite:
            return 4;
        case tbBancoNaoReemite:
            return 5;
        default:
            return 2;
    }
}

std::string Juntar(std::initializer_list<std::string> registros) {
    std::string texto;
    for (const std::string& r : registros) {
        if (!texto.empty()) texto += "\r\n";
        texto += r;
    }
    return texto;
}

// Return fields.
constexpr CampoCnab kRetBanco{1, 3, kNum};
constexpr CampoCnab kRetTipoInscricao{18, 1, kNum};
constexpr CampoCnab kRetDocumento{19, 14, kAlfa};
constexpr CampoCnab kRetConvenio{33, 20, kAlfa};
constexpr CampoCnab kRetNomeCedente{73, 30, kAlfa};
constexpr CampoCnab kRetDataArquivo{144, 8, kData8};
constexpr CampoCnab kRetNumeroArquivo{158, 6, kNum};

constexpr CampoCnab kRetOcorrencia{16, 2, kNum};
constexpr CampoCnab kRetNossoNumero{38, 11, kAlfa};
constexpr CampoCnab kRetMotivos[] = {
    {214, 2, kAlfa}, {216, 2, kAlfa}, {218, 2, kAlfa}, {220, 2, kAlfa}, {222, 2, kAlfa}};

constexpr CampoCnab kRetDataOcorrencia{138, 8, kData8};
constexpr CampoCnab kRetDataCredito{146, 8, kData8};

Currency ValorDef(const LeitorRegistro& l, const CampoCnab& c) {
    return EhNumerico(l.Bruto(c)) ? l.Valor(c) : Currency();
}

}  // namespace

std::string TLbBancoBradesco::GerarRegistroHeader240(int numeroRemessa) {
    const TLbCedente& c = Cedente();
    const DataHora agora = Boleto().Relogio();
    const int tipoInscricao = c.TipoInscricao == pFisica ? 1 : 2;
    const std::string cnpj = ApenasDigitos(c.CNPJCPF());
    const std::string agencia = ApenasDigitos(c.Agencia());
    // ContaDigito holds the account digit, or that digit followed by the branch-and-account one.
    const std::string_view cd = c.ContaDigito;
    const std::string_view digitoConta = cd.size() >= 2 ? cd.substr(cd.size() - 2, 1) : cd;
    const std::string_view segundoDigito = cd.size() >= 2 ? cd.substr(cd.size() - 1) : "";
    const std::string hora = InteiroComZeros(agora.hora, 2) + InteiroComZeros(agora.minuto, 2) +
                             InteiroComZeros(agora.segundo, 2);

    RegistroCnab arquivo(240);
    arquivo.Escrever({
        {1, 3, kNum, Numero},
        {4, 4, kZeros},
        {8, 1, kNum, 0},
        {9, 9, kBrancos},
        {18, 1, kNum, tipoInscricao},
        {19, 14, kNum, cnpj},
        {33, 20, kNum, c.Convenio},
        {53, 5, kNum, agencia},
        {58, 1, kAlfa, c.AgenciaDigito},
        {59, 12, kNum, c.Conta()},
        {71, 1, kAlfa, digitoConta},
        {72, 1, kBrancos},
        {73, 30, kAlfa, c.Nome},
        {103, 30, kAlfa, "BRADESCO"},
        {133, 10, kBrancos},
        {143, 1, kNum, 1},
        {144, 8, kData8, agora.data},
        {152, 6, kNum, hora},
        {158, 6, kNum, numeroRemessa},
        {164, 3, kNum, "084"},
        {167, 5, kNum, "06250"},
        {172, 20, kBrancos},
        {192, 20, kAlfa, "REMESSA-PRODUCAO"},
        {212, 29, kBrancos},
    });

    const std::string agenciaDigito = ApenasDigitos(c.AgenciaDigito);
    RegistroCnab lote(240);
    lote.Escrever({
        {1, 3, kNum, Numero},
        {4, 4, kNum, 1},
        {8, 1, kNum, 1},
        {9, 1, kAlfa, "R"},
        {10, 2, kNum, 1},
        {12, 2, kBrancos},
        {14, 3, kNum, "042"},
        {17, 1, kBrancos},
        {18, 1, kNum, tipoInscricao},
        {19, 15, kNum, cnpj},
        {34, 20, kNum, c.Convenio},
        {54, 5, kNum, c.Agencia()},
        {59, 1, kNum, agenciaDigito},
        {60, 12, kNum, c.Conta()},
        {72, 1, kNum, digitoConta},
        {73, 1, kAlfa, segundoDigito},
        {74, 30, kAlfa, c.Nome},
        {104, 80, kBrancos},
        {184, 8, kNum, numeroRemessa},
        {192, 8, kData8, agora.data},
        {200, 8, kZeros},
        {208, 33, kBrancos},
    });
    return Juntar({arquivo.Texto(), lote.Texto()});
}

std::string TLbBancoBradesco::GerarRegistroTransacao240(TLbTitulo& titulo) {
    const TLbCedente& c = Cedente();
    const TLbSacado& s = titulo.Sacado;

    // Segment numbers from the title's place in the list: P, Q, R are 3k+1..3k+3.
    std::int64_t k = 0;
    const TListadeBoletos& lista = Boleto().ListadeBoletos;
    for (int i = 0; i < lista.Count(); ++i)
        if (&lista[i] == &titulo) k = i;

    const int instrucao = CodigoInstrucao240(titulo.OcorrenciaOriginal.Tipo);
    const int emissao = CodigoEmissao(c.ResponEmissao);
    const Date venc = titulo.Vencimento();
    const Currency zero;

    const bool temMora = titulo.ValorMoraJuros > zero;
    const bool temDesconto = titulo.ValorDesconto > zero;
    const bool temMulta = titulo.PercentualMulta > 0;
    const Date dataMulta = titulo.DataMoraJuros.Positiva() ? titulo.DataMoraJuros : venc + 1;
    const auto valorMulta = static_cast<std::int64_t>(std::nearbyint(titulo.PercentualMulta * 100));

    const bool temProtesto = titulo.DataProtesto().Definida() && titulo.DiasDeProtesto() > 0;
    const int codigoProtesto = !temProtesto ? 3 : (titulo.TipoDiasProtesto() == diCorridos ? 1 : 2);
    const bool temBaixa = titulo.DataBaixa.Definida() && titulo.DataBaixa > venc;
    const std::string_view referencia =
        titulo.SeuNumero.empty() ? titulo.NumeroDocumento : titulo.SeuNumero;

    const std::string cep = ApenasDigitos(s.CEP);
    const std::string endereco = s.Logradouro + " " + s.Numero + " " + s.Complemento;
    const std::string_view contaDigito =
        c.ContaDigito.empty() ? std::string_view() : std::string_view(c.ContaDigito).substr(0, 1);

    const auto inicio = [&](RegistroCnab& r, std::int64_t seq, const char* segmento) {
        r.Escrever({
            {1, 3, kNum, Numero},
            {4, 4, kNum, 1},
            {8, 1, kNum, 3},
            {9, 5, kNum, 3 * k + seq},
            {14, 1, kAlfa, segmento},
            {15, 1, kBrancos},
            {16, 2, kNum, instrucao},
        });
    };

    RegistroCnab p(240);
    inicio(p, 1, "P");
    p.Escrever({
        {18, 5, kNum, ApenasDigitos(c.Agencia())},
        {23, 1, kNum, c.AgenciaDigito},
        {24, 12, kNum, c.Conta()},
        {36, 1, kNum, contaDigito},
        {37, 1, kBrancos},
        {38, 3, kNum, titulo.Carteira()},
        {41, 5, kZeros},
        {46, 11, kNum, titulo.NossoNumero()},
        {57, 1, kAlfa, CalcularDigitoVerificador(titulo)},
        {58, 1, kNum, static_cast<int>(titulo.CaracTitulo) + 1},
        {59, 1, kNum, 1},
        {60, 1, kNum, 1},
        {61, 1, kNum, emissao},
        {62, 1, kNum, emissao},
        {63, 15, kAlfa, titulo.NumeroDocumento},
        {78, 8, kData8, venc},
        {86, 15, kValor, titulo.ValorDocumento},
        {101, 5, kZeros},
        {106, 1, kNum, 0},
        {107, 2, kNum, CodigoEspecie240(titulo.EspecieDoc)},
        {109, 1, kAlfa, titulo.Aceite == atSim ? "A" : "N"},
        {110, 8, kData8, titulo.DataDocumento},
        {118, 1, kNum, temMora ? 1 : 3},
        {119, 8, kData8, temMora ? titulo.DataMoraJuros : Date()},
        {127, 15, kValor, temMora ? titulo.ValorMoraJuros : zero},
        {142, 1, kNum, temDesconto ? 1 : 0},
        {143, 8, kData8,
         temDesconto && titulo.DataDesconto.Positiva() ? titulo.DataDesconto : Date()},
        {151, 15, kValor, temDesconto ? titulo.ValorDesconto : zero},
        {166, 15, kValor, titulo.ValorIOF},
        {181, 15, kValor, titulo.ValorAbatimento},
        {196, 25, kAlfa, referencia},
        {221, 1, kNum, codigoProtesto},
        {222, 2, kNum, temProtesto ? titulo.DiasDeProtesto() : 0},
        {224, 1, kNum, temBaixa ? 1 : 2},
        {225, 3, kNum, temBaixa ? titulo.DataBaixa - venc : 0},
        {228, 2, kNum, 9},
        {230, 10, kZeros},
        {240, 1, kBrancos},
    });

    RegistroCnab q(240);
    inicio(q, 2, "Q");
    q.Escrever({
        {18, 1, kNum, s.Pessoa == pJuridica ? 2 : 1},
        {19, 15, kNum, ApenasDigitos(s.CNPJCPF)},
        {34, 40, kAlfa, s.NomeSacado},
        {74, 40, kAlfa, endereco},
        {114, 15, kAlfa, s.Bairro},
        {129, 5, kNum, std::string_view(cep).substr(0, 5)},
        {134, 3, kAlfa, cep.size() > 5 ? std::string_view(cep).substr(5, 3) : ""},
        {137, 15, kAlfa, s.Cidade},
        {152, 2, kAlfa, s.UF},
        {154, 1, kNum, 0},
        {155, 15, kZeros},
        {170, 40, kBrancos},
        {210, 3, kZeros},
        {213, 20, kZeros},
        {233, 8, kBrancos},
    });

    RegistroCnab r(240);
    inicio(r, 3, "R");
    r.Escrever({
        {18, 1, kNum, 0},
        {19, 8, kZeros},
        {27, 15, kZeros},
        {42, 1, kNum, 0},
        {43, 8, kZeros},
        {51, 15, kZeros},
        {66, 1, kNum, temMulta ? 2 : 0},
        {67, 8, kData8, temMulta ? dataMulta : Date()},
        {75, 15, kNum, temMulta ? valorMulta : 0},
        {90, 110, kBrancos},
        {200, 8, kZeros},
        {208, 3, kZeros},
        {211, 5, kZeros},
        {216, 1, kBrancos},
        {217, 12, kZeros},
        {229, 12, kBrancos},
    });
    return Juntar({p.Texto(), q.Texto(), r.Texto()});
}

std::string TLbBancoBradesco::GerarRegistroTrailler240(TListaRegistros& remessa) {
    // One entry for the headers and one per title, each title three records.
    const auto e = static_cast<std::int64_t>(remessa.size());
    RegistroCnab lote(240);
    lote.Escrever({
        {1, 3, kNum, Numero},
        {4, 4, kNum, 1},
        {8, 1, kNum, 5},
        {9, 9, kBrancos},
        {18, 6, kNum, 3 * e - 1},
        {24, 92, kZeros},
        {116, 125, kBrancos},
    });
    RegistroCnab arquivo(240);
    arquivo.Escrever({
        {1, 3, kNum, Numero},
        {4, 4, kNum, 9999},
        {8, 1, kNum, 9},
        {9, 9, kBrancos},
        {18, 6, kNum, 1},
        {24, 6, kNum, 3 * e + 1},
        {30, 6, kZeros},
        {36, 205, kBrancos},
    });
    return Juntar({lote.Texto(), arquivo.Texto()});
}

void TLbBancoBradesco::LerRetorno240(TListaRegistros& retorno) {
    TLbBoleto& b = Boleto();
    if (retorno.empty()) return;
    const LeitorRegistro cab(retorno[0], 1);
    if (cab.InteiroDef(kRetBanco, -1) != Numero)
        throw EErroLb(b.NomeArqRetorno + "não é um arquivo de retorno do " + Nome);

    b.DataArquivo = cab.Data(kRetDataArquivo);
    b.NumeroArquivo = static_cast<int>(cab.InteiroDef(kRetNumeroArquivo, 0));
    const std::string nome = cab.Texto(kRetNomeCedente);
    const std::string documento = ApenasDigitos(cab.Bruto(kRetDocumento));
    const std::string convenio = cab.Texto(kRetConvenio);

    ValidarDadosRetorno("", "", documento, false);
    TLbCedente& c = b.Cedente;
    if (b.LeCedenteRetorno) {
        c.Nome = nome;
        c.SetCNPJCPF(documento);
        c.Convenio = convenio;
    }
    c.TipoInscricao = cab.InteiroDef(kRetTipoInscricao, 0) == 1 ? pFisica : pJuridica;

    b.ListadeBoletos.Clear();
    TLbTitulo* titulo = nullptr;
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const LeitorRegistro l(retorno[i], static_cast<int>(i + 1));
        if (l.Bruto({8, 1, kAlfa}) != "3") continue;
        const std::string_view segmento = l.Bruto({14, 1, kAlfa});
        if (segmento == "T") {
            TLbTitulo& t = b.CriarTituloNaLista();
            titulo = &t;
            t.SeuNumero = std::string(l.Bruto(kTSeuNumero));
            t.NumeroDocumento = std::string(l.Bruto(kTNumeroDocumento));
            t.SetCarteira(std::string(l.Bruto(kTCarteira)));
            if (l.Bruto(kTVencimento) != "00000000") t.SetVencimento(l.Data(kTVencimento));
            t.ValorDocumento = ValorDef(l, kTValorDocumento);
            t.SetNossoNumero(std::string(l.Bruto(kRetNossoNumero)));
            t.ValorDespesaCobranca = ValorDef(l, kTDespesaCobranca);
            t.OcorrenciaOriginal.Tipo =
                CodOcorrenciaToTipo(static_cast<int>(l.InteiroDef(kRetOcorrencia, 0)));
            for (const CampoCnab& campo : kRetMotivos) {
                const std::string par(l.Bruto(campo));
                if (Aparar(par).empty()) continue;
                t.MotivoRejeicaoComando.push_back(par);
                t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(
                    t.OcorrenciaOriginal.Tipo, static_cast<int>(l.InteiroDef(campo, 0))));
            }
        } else if (segmento == "U" && titulo != nullptr) {
            TLbTitulo& t = *titulo;
            t.ValorMoraJuros = ValorDef(l, kUMoraJuros);
            t.ValorDesconto = ValorDef(l, kUDesconto);
            t.ValorAbatimento = ValorDef(l, kUAbatimento);
            t.ValorIOF = ValorDef(l, kUIOF);
            t.ValorRecebido = ValorDef(l, kUValorRecebido);
            t.ValorOutrasDespesas = ValorDef(l, kUOutrasDespesas);
            t.ValorOutrosCreditos = ValorDef(l, kUOutrosCreditos);
            if (l.Bruto(kRetDataOcorrencia) != "00000000")
                t.DataOcorrencia = l.Data(kRetDataOcorrencia);
            if (l.Bruto(kRetDataCredito) != "00000000") t.DataCredito = l.Data(kRetDataCredito);
        }
    }
}

void TLbBancoBradesco::GerarRetornoSimulado240(TListaRegistros& retorno) {
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    const std::string documento = CompletarEsquerda(ApenasDigitos(c.CNPJCPF()), 14, '0');
    const int inscricao = c.TipoInscricao == pFisica ? 1 : 2;
    retorno.push_back(Registro240(Numero, 0, '0',
                                  {{kRetTipoInscricao, inscricao},
                                   {kRetDocumento, documento},
                                   {kRetConvenio, c.Convenio},
                                   {kRetNomeCedente, c.Nome},
                                   {143, 1, kAlfa, "2"},
                                   {kRetDataArquivo, b.DataArquivo},
                                   {kRetNumeroArquivo, b.NumeroArquivo}}));
    retorno.push_back(Registro240(Numero, 1, '1', {{9, 1, kAlfa, "T"}}));
    int sequencia = 0;
    for (const auto& titulo : b.ListadeBoletos) {
        const TLbTitulo& t = *titulo;
        const std::string codigo = TipoOCorrenciaToCod(t.OcorrenciaOriginal.Tipo);
        std::vector<Campo> segT{
            {9, 5, kNum, ++sequencia},      {14, 1, kAlfa, "T"},
            {kRetOcorrencia, codigo},       {kRetNossoNumero, t.NossoNumero()},
            {kTCarteira, t.Carteira()},     {kTNumeroDocumento, t.NumeroDocumento},
            {kTVencimento, t.Vencimento()}, {kTValorDocumento, t.ValorDocumento},
            {kTSeuNumero, t.SeuNumero}};
        for (std::size_t k = 0; k < std::size(kRetMotivos); ++k)
            segT.push_back(MotivoOuBrancos(kRetMotivos[k], t, k));
        retorno.push_back(Registro240(Numero, 1, '3', std::move(segT)));
        retorno.push_back(Registro240(Numero, 1, '3',
                                      {{9, 5, kNum, ++sequencia},
                                       {14, 1, kAlfa, "U"},
                                       {kUMoraJuros, t.ValorMoraJuros},
                                       {kUDesconto, t.ValorDesconto},
                                       {kUAbatimento, t.ValorAbatimento},
                                       {kUValorRecebido, t.ValorRecebido},
                                       {kRetDataOcorrencia, t.DataOcorrencia},
                                       {kRetDataCredito, t.DataCredito}}));
    }
    retorno.push_back(Registro240(Numero, 1, '5', {{18, 6, kNum, sequencia + 2}}));
    retorno.push_back(Registro240(Numero, 9999, '9', {{24, 6, kNum, retorno.size() + 1}}));
}

}  // namespace lumo
