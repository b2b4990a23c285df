// Bank 341, CNAB 400: remittance records 0, 1, 2, 5, 61, 62, 9 and the return reader.

#include <algorithm>
#include <array>

#include "engine/bancos/itau/banco_itau.h"
#include "engine/bancos/itau/itau_comum.h"
#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/campo_cnab.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

namespace {

// Remittance instruction codes of the CNAB 400 detail; any other value registers (01).
struct Instrucao {
    TLbTipoOcorrencia tipo;
    int codigo;
};

constexpr Instrucao kInstrucoes400[] = {
    {toRemessaBaixar, 2},
    {toRemessaConcederAbatimento, 4},
    {toRemessaCancelarAbatimento, 5},
    {toRemessaAlterarVencimento, 6},
    {toRemessaAlterarUsoEmpresa, 7},
    {toRemessaAlterarSeuNumero, 8},
    {toRemessaProtestar, 9},
    {toRemessaNaoProtestar, 10},
    {toRemessaProtestoFinsFalimentares, 11},
    {toRemessaSustarProtesto, 18},
    {toRemessaOutrasAlteracoes, 31},
    {toRemessaBaixaporPagtoDiretoCedente, 34},
    {toRemessaCancelarInstrucao, 35},
    {toRemessaAlterarVencSustarProtesto, 37},
    {toRemessaCedenteDiscordaSacado, 38},
    {toRemessaCedenteSolicitaDispensaJuros, 47},
};

int CodigoInstrucao400(TLbTipoOcorrencia tipo) {
    for (const Instrucao& i : kInstrucoes400)
        if (i.tipo == tipo) return i.codigo;
    return 1;
}

// Portfolios written as the "61" detail with its "62" message record.
constexpr std::array<std::string_view, 6> kCarteiras61 = {"102", "103", "107", "172", "173", "196"};

// Fields the writer and the reader share.
constexpr CampoCnab kSequencia{395, 6, kNum};
constexpr CampoCnab kTipoRegistro{1, 1, kNum};

// Return header.
constexpr CampoCnab kRetAgencia{27, 4, kAlfa};
constexpr CampoCnab kRetConta{33, 5, kAlfa};
constexpr CampoCnab kRetContaDigito{38, 1, kAlfa};
constexpr CampoCnab kRetNomeCedente{47, 30, kAlfa};
constexpr CampoCnab kRetBanco{77, 3, kNum};
constexpr CampoCnab kRetDataArquivo{95, 6, kData6};
constexpr CampoCnab kRetNumeroArquivo{109, 5, kNum};
constexpr CampoCnab kRetDataCredito{114, 6, kData6};

// Return detail (type 1).
constexpr CampoCnab kRetTipoInscricao{2, 2, kNum};
constexpr CampoCnab kRetCnpj{4, 14, kNum};
constexpr CampoCnab kRetCpf{7, 11, kNum};
constexpr CampoCnab kRetContaTitulo{24, 5, kAlfa};
constexpr CampoCnab kRetDigitoTitulo{29, 1, kAlfa};
constexpr CampoCnab kRetSeuNumero{38, 25, kAlfa};
constexpr CampoCnab kRetNossoNumero{63, 8, kNum};
constexpr CampoCnab kRetCarteira{83, 3, kAlfa};
constexpr CampoCnab kRetOcorrencia{109, 2, kNum};
constexpr CampoCnab kRetDataOcorrencia{111, 6, kData6};
constexpr CampoCnab kRetNumeroDocumento{117, 10, kAlfa};
constexpr CampoCnab kRetVencimento{147, 6, kData6};
constexpr CampoCnab kRetValorDocumento{153, 13, kValor};
constexpr CampoCnab kRetEspecie{174, 2, kNum};
constexpr CampoCnab kRetDespesaCobranca{176, 13, kValor};
constexpr CampoCnab kRetIOF{215, 13, kValor};
constexpr CampoCnab kRetAbatimento{228, 13, kValor};
constexpr CampoCnab kRetDesconto{241, 13, kValor};
constexpr CampoCnab kRetValorRecebido{254, 13, kValor};
constexpr CampoCnab kRetMoraJuros{267, 13, kValor};
constexpr CampoCnab kRetOutrosCreditos{280, 13, kValor};
constexpr CampoCnab kRetDataCreditoTitulo{296, 6, kData6};
constexpr CampoCnab kRetMotivoInstrucao{302, 4, kNum};
constexpr CampoCnab kRetMotivos[] = {
    {378, 2, kNum}, {380, 2, kNum}, {382, 2, kNum}, {384, 2, kNum}};
constexpr CampoCnab kRetCodigoLiquidacao{393, 2, kAlfa};

bool Zeros(std::string_view s) {
    return s.find_first_not_of('0') == std::string_view::npos;
}

// Occurrences whose motive is the four-digit code at 302-305.
bool MotivoDeQuatroDigitos(TLbTipoOcorrencia tipo) {
    return tipo == toRetornoAlegacaoDoSacado || tipo == toRetornoInstrucaoCancelada ||
           tipo == toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente;
}

}  // namespace

void TLbBancoItau::GerarRegistroHeader400(int, TListaRegistros& remessa) {
    const TLbCedente& c = Cedente();
    const Date agora = Boleto().Relogio().data;
    RegistroCnab r(400);
    r.Escrever({
        {1, 11, kAlfa, "01REMESSA01"},
        {12, 15, kAlfa, "COBRANCA"},
        {27, 4, kNum, agenciaCedente_.De(c.Agencia())},
        {31, 2, kZeros},
        {33, 5, kNum, c.Conta()},
        {38, 1, kNum, c.ContaDigito},
        {39, 8, kBrancos},
        {47, 30, kAlfa, c.Nome},
        {77, 3, kNum, 341},
        {80, 15, kAlfa, "BANCO ITAU SA"},
        {95, 6, kData6, agora},
        {101, 294, kBrancos},
        {kSequencia, 1},
    });
    r.MaiusculasAZ();
    r.AdicionarEm(remessa);
}

void TLbBancoItau::GerarRegistroTransacao400(TLbTitulo& titulo, TListaRegistros& remessa) {
    const std::string_view carteira = Aparar(titulo.Carteira());
    if (std::find(kCarteiras61.begin(), kCarteiras61.end(), carteira) != kCarteiras61.end())
        EscreverDetalhe61(titulo, remessa);
    else
        EscreverDetalhe400(titulo, remessa);
}

void TLbBancoItau::EscreverDetalhe400(TLbTitulo& titulo, TListaRegistros& remessa) {
    const TLbCedente& c = Cedente();
    const TLbSacado& s = titulo.Sacado;
    const TLbSacadoAvalista& a = s.SacadoAvalista;
    // Computed before anything is appended, so a refused title leaves the list as it was.
    const int diasProtesto =
        DiasAposVencimento(titulo, titulo.DataProtesto(), "o prazo de protesto");
    const bool temMulta = titulo.PercentualMulta > 0;
    const bool temAvalista = !a.Email.empty();
    const std::size_t n = remessa.size();

    const bool comMora = titulo.ValorMoraJuros > Currency();
    const bool comDesconto = titulo.ValorDesconto > Currency();
    // Interest per day in cents: the amount over 30 days.
    const std::int64_t jurosDia = comMora ? DividirArredondando(titulo.ValorMoraJuros.Raw(), 3000,
                                                                Arredondamento::MeioParaPar)
                                          : 0;

    RegistroCnab r(400);
    r.Escrever({
        {1, 1, kNum, 1},
        {2, 2, kNum, c.TipoInscricao == pFisica ? "01" : "02"},
        {4, 14, kNum, cnpjCedente_.De(c.CNPJCPF())},
        {18, 4, kNum, agenciaCedente_.De(c.Agencia())},
        {22, 2, kZeros},
        {24, 5, kNum, contaCedente_.De(c.Conta())},
        {29, 1, kAlfa, c.ContaDigito},
        {30, 4, kBrancos},
        {34, 4, kZeros},
        {38, 25, kAlfa, titulo.SeuNumero},
        {63, 8, kNum, titulo.NossoNumero()},
        {71, 13, kZeros},
        {84, 3, kAlfaDir, titulo.Carteira()},
        {87, 21, kBrancos},
        {108, 1, kAlfa, "I"},
        {109, 2, kNum, CodigoInstrucao400(titulo.OcorrenciaOriginal.Tipo)},
        {111, 10, kAlfa, titulo.NumeroDocumento},
        {121, 6, kData6, titulo.Vencimento()},
        {127, 13, kValor, titulo.ValorDocumento},
        {140, 3, kNum, 341},
        {143, 5, kZeros},
        {148, 2, kNum, itau::CodigoEspecie400(titulo.EspecieDoc)},
        {150, 1, kAlfa, titulo.Aceite == atSim ? "A" : "N"},
        {151, 6, kData6, titulo.DataDocumento},
        {157, 2, kNum, Aparar(titulo.Instrucao1)},
        {159, 2, kNum, Aparar(titulo.Instrucao2)},
        {161, 13, kNum, jurosDia},
        {174, 6, kData6,
         comDesconto && titulo.DataDesconto.Positiva() ? titulo.DataDesconto : Date()},
        {180, 13, kValor, comDesconto ? titulo.ValorDesconto : Currency()},
        {193, 13, kValor, titulo.ValorIOF},
        {206, 13, kValor, titulo.ValorAbatimento},
        {219, 2, kNum, itau::TipoInscricao400(s.Pessoa)},
        {221, 14, kNum, ApenasDigitos(s.CNPJCPF)},
        {235, 30, kAlfa, s.NomeSacado},
        {265, 10, kBrancos},
        {275, 40, kAlfa, itau::Endereco(s, endereco_)},
        {315, 12, kAlfa, s.Bairro},
        {327, 8, kNum, ApenasDigitos(s.CEP)},
        {335, 15, kAlfa, s.Cidade},
        {350, 2, kAlfa, s.UF},
        {352, 30, kAlfa, a.NomeAvalista},
        {382, 4, kBrancos},
        {386, 6, kData6,
         comMora && titulo.DataMoraJuros.Definida() ? titulo.DataMoraJuros : Date()},
        {392, 2, kNum, diasProtesto},
        {394, 1, kBrancos},
        {kSequencia, n + 1},
    });
    r.MaiusculasAZ();

    // The group is built whole before it is appended.
    std::string detalhe = r.Texto();
    std::string multa;
    std::string avalista;
    std::size_t seq = n + 1;
    if (temMulta) {
        RegistroCnab m(400);
        m.Escrever({
            {1, 1, kNum, 2},
            {2, 1, kNum, 2},
            {3, 8, kData8, titulo.DataMulta.Positiva() ? titulo.DataMulta : Date()},
            {11, 13, kNum, Currency::FromDouble(titulo.PercentualMulta).Centavos()},
            {24, 371, kBrancos},
            {kSequencia, ++seq},
        });
        m.MaiusculasAZ();
        multa = m.Texto();
    }
    if (temAvalista) {
        RegistroCnab g(400);
        g.Escrever({
            {1, 1, kNum, 5},
            {2, 120, kAlfa, a.Email},
            {122, 2, kNum, itau::TipoInscricao400(a.Pessoa)},
            {124, 14, kNum, ApenasDigitos(a.CNPJCPF)},
            {138, 40, kAlfa, itau::Endereco(a, enderecoAvalista_)},
            {178, 12, kAlfa, a.Bairro},
            {190, 8, kNum, ApenasDigitos(a.CEP)},
            {198, 15, kAlfa, a.Cidade},
            {213, 2, kAlfa, a.UF},
            {215, 180, kBrancos},
            {kSequencia, ++seq},
        });
        g.MaiusculasAZ();
        avalista = g.Texto();
    }
    remessa.push_back(std::move(detalhe));
    if (temMulta) remessa.push_back(std::move(multa));
    if (temAvalista) remessa.push_back(std::move(avalista));
}

void TLbBancoItau::EscreverDetalhe61(TLbTitulo& titulo, TListaRegistros& remessa) {
    const TLbCedente& c = Cedente();
    const TLbSacado& s = titulo.Sacado;
    const TLbSacadoAvalista& a = s.SacadoAvalista;
    const std::size_t n = remessa.size();
    const std::string dac = CalcularDigitoVerificador(titulo);
    const std::string localPagamento = TextoSemAcentos(titulo.LocalPagamento);
    const std::string docAvalista = CompletarDireita(a.CNPJCPF, 15, '0');

    RegistroCnab r(400);
    r.Escrever({
        {1, 2, kNum, 61},
        {3, 4, kNum, agenciaCedente_.De(c.Agencia())},
        {7, 2, kZeros},
        {9, 5, kNum, contaCedente_.De(c.Conta())},
        {14, 1, kAlfa, c.ContaDigito},
        {15, 3, kAlfaDir, titulo.Carteira()},
        {18, 8, kNum, titulo.NossoNumero()},
        {26, 1, kNum, dac},
        {27, 1, kZeros},
        {28, 4, kAlfa, "R$"},
        {32, 13, kValor, titulo.ValorDocumento},
        {45, 10, kAlfa, titulo.SeuNumero},
        {55, 6, kData6, titulo.Vencimento()},
        {61, 2, kNum, itau::CodigoEspecie400(titulo.EspecieDoc)},
        {63, 1, kAlfa, titulo.Aceite == atSim ? "A" : "N"},
        {64, 6, kData6, titulo.DataDocumento},
        {70, 2, kNum, itau::TipoInscricao400(s.Pessoa)},
        {72, 15, kNum, ApenasDigitos(s.CNPJCPF)},
        {87, 30, kAlfa, s.NomeSacado},
        {117, 9, kBrancos},
        {126, 40, kAlfa, itau::Endereco(s, endereco_)},
        {166, 12, kAlfa, s.Bairro},
        {178, 8, kNum, ApenasDigitos(s.CEP)},
        {186, 15, kAlfa, s.Cidade},
        {201, 2, kAlfa, s.UF},
        {203, 30, kAlfa, a.NomeAvalista},
        {233, 4, kBrancos},
        {237, 55, kAlfa, localPagamento},
        {292, 55, kBrancos},
        {347, 2, kNum, 1},
        {349, 15, kAlfa, docAvalista},
        {364, 31, kBrancos},
        {kSequencia, n + 1},
    });
    r.MaiusculasAZ();
    std::string detalhe = r.Texto();

    const std::vector<std::string>& msg = titulo.Mensagem;
    if (msg.empty()) {
        remessa.push_back(std::move(detalhe));
        return;
    }
    const auto linha = [&msg](std::size_t i) -> std::string_view {
        return i < msg.size() ? std::string_view(msg[i]) : std::string_view();
    };
    RegistroCnab m(400);
    m.Escrever({
        {1, 2, kNum, 62},
        {3, 69, kAlfa, linha(0)},
        {72, 69, kAlfa, linha(1)},
        {141, 69, kAlfa, linha(2)},
        {210, 69, kAlfa, linha(3)},
        {279, 69, kAlfa, linha(4)},
        {348, 47, kBrancos},
        {kSequencia, n + 2},
    });
    m.MaiusculasAZ();
    std::string mensagem = m.Texto();
    remessa.push_back(std::move(detalhe));
    remessa.push_back(std::move(mensagem));
}

void TLbBancoItau::GerarRegistroTrailler400(TListaRegistros& remessa) {
    RegistroCnab r(400);
    r.Escrever({{kTipoRegistro, 9}, {2, 393, kBrancos}, {kSequencia, remessa.size() + 1}});
    r.AdicionarEm(remessa);
}

void TLbBancoItau::LerRetorno400(TListaRegistros& retorno) {
    TLbBoleto& b = Boleto();
    if (retorno.empty()) return;
    const LeitorRegistro cab(retorno[0], 1);
    if (cab.InteiroDef(kRetBanco, -1) != 341)
        throw EErroLb(b.NomeArqRetorno + "não é um arquivo de retorno do " + Nome);

    const std::string nomeCedente = cab.Texto(kRetNomeCedente);
    const std::string agencia = cab.Texto(kRetAgencia);
    const std::string conta = cab.Texto(kRetConta);
    const std::string contaDigito(cab.Bruto(kRetContaDigito));
    b.NumeroArquivo = static_cast<int>(cab.InteiroDef(kRetNumeroArquivo, 0));
    b.DataArquivo = cab.Data(kRetDataArquivo);
    b.DataCreditoLanc = cab.Data(kRetDataCredito);

    // The beneficiary's document is on the details, not on the header. A file without
    // details (no movement) has none: its trailer is no document to compare.
    int tipoInscricao = 0;
    std::string documento;
    for (std::size_t i = 1; i < retorno.size(); ++i) {
        if (retorno[i].empty() || retorno[i][0] != '1') continue;
        const LeitorRegistro primeiro(retorno[i], static_cast<int>(i + 1));
        tipoInscricao = static_cast<int>(primeiro.InteiroDef(kRetTipoInscricao, 0));
        documento = primeiro.Texto(tipoInscricao == 1 ? kRetCpf : kRetCnpj);
        break;
    }
    ValidarDadosRetorno(agencia, conta, documento, false);

    TLbCedente& c = b.Cedente;
    if (!documento.empty()) {
        c.TipoInscricao = tipoInscricao == 1 ? pFisica : pJuridica;
        c.SetCNPJCPF(documento);
    }
    c.Nome = nomeCedente;
    c.SetAgencia(agencia);
    c.AgenciaDigito = "0";
    c.SetConta(conta);
    c.ContaDigito = contaDigito;

    b.ListadeBoletos.Clear();
    // Details are the type 1 records; the trailer (type 9) and any other record are skipped,
    // so a file that lost its trailer still gives every title it carries.
    for (std::size_t i = 1; i < retorno.size(); ++i) {
        const std::string& linha = retorno[i];
        if (linha.empty() || linha[0] != '1') continue;
        const LeitorRegistro l(linha, static_cast<int>(i + 1));
        TLbTitulo& t = b.CriarTituloNaLista();

        t.ContaTitulo = l.Texto(kRetContaTitulo) + "-" + l.Texto(kRetDigitoTitulo);
        t.SeuNumero = std::string(l.Bruto(kRetSeuNumero));
        t.SetCarteira(l.Texto(kRetCarteira));
        t.SetNossoNumero(std::string(l.Bruto(kRetNossoNumero)));
        t.OcorrenciaOriginal.Tipo =
            CodOcorrenciaToTipo(static_cast<int>(l.InteiroDef(kRetOcorrencia, 0)));
        t.DataOcorrencia = l.Data(kRetDataOcorrencia);
        if (!Zeros(l.Bruto(kRetDataOcorrencia))) t.DataBaixa = t.DataOcorrencia;
        t.NumeroDocumento = l.Texto(kRetNumeroDocumento);
        t.SetVencimento(l.Data(kRetVencimento));
        t.ValorDocumento = l.Valor(kRetValorDocumento);
        t.EspecieDoc = itau::EspecieRetorno400(l.Bruto(kRetEspecie));
        t.ValorDespesaCobranca = l.Valor(kRetDespesaCobranca);
        t.ValorIOF = l.Valor(kRetIOF);
        t.ValorAbatimento = l.Valor(kRetAbatimento);
        t.ValorDesconto = l.Valor(kRetDesconto);
        t.ValorRecebido = l.Valor(kRetValorRecebido);
        t.ValorMoraJuros = l.Valor(kRetMoraJuros);
        t.ValorOutrosCreditos = l.Valor(kRetOutrosCreditos);
        if (!Zeros(l.Bruto(kRetDataCreditoTitulo))) t.DataCredito = l.Data(kRetDataCreditoTitulo);

        const TLbTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
        const auto motivo = [&](const CampoCnab& campo) {
            const std::int64_t cod = l.InteiroDef(campo, 0);
            if (cod == 0) return;
            t.MotivoRejeicaoComando.emplace_back(l.Bruto(campo));
            t.DescricaoMotivoRejeicaoComando.push_back(
                CodMotivoRejeicaoToDescricao(tipo, static_cast<int>(cod)));
        };
        if (MotivoDeQuatroDigitos(tipo)) {
            motivo(kRetMotivoInstrucao);
        } else {
            for (const CampoCnab& campo : kRetMotivos)
                motivo(campo);
        }
        t.CodigoLiquidacao = l.Texto(kRetCodigoLiquidacao);
    }
}

void TLbBancoItau::GerarRetornoSimulado400(TListaRegistros& retorno) {
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    const std::string agencia = ApenasDigitos(c.Agencia());
    const std::string conta = ApenasDigitos(c.Conta());
    const std::string documento = ApenasDigitos(c.CNPJCPF());
    const bool fisica = c.TipoInscricao == pFisica;
    retorno.push_back(RegistroEsparso(400, {{1, 9, kAlfa, "02RETORNO"},
                                            {kRetAgencia, agencia},
                                            {kRetConta, conta},
                                            {kRetContaDigito, c.ContaDigito},
                                            {kRetNomeCedente, c.Nome},
                                            {kRetBanco, 341},
                                            {kRetDataArquivo, b.DataArquivo},
                                            {kRetNumeroArquivo, b.NumeroArquivo},
                                            {kRetDataCredito, b.DataCreditoLanc},
                                            {kSequencia, 1}}));
    for (const auto& titulo : b.ListadeBoletos) {
        const TLbTitulo& t = *titulo;
        const TLbTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
        const std::string codigo = TipoOCorrenciaToCod(tipo);
        std::vector<Campo> campos{{kTipoRegistro, 1},
                                  {kRetTipoInscricao, fisica ? 1 : 2},
                                  {fisica ? kRetCpf : kRetCnpj, documento},
                                  {kRetContaTitulo, conta},
                                  {kRetDigitoTitulo, c.ContaDigito},
                                  {kRetSeuNumero, t.SeuNumero},
                                  {kRetNossoNumero, t.NossoNumero()},
                                  {kRetCarteira, t.Carteira()},
                                  {kRetOcorrencia, codigo},
                                  {kRetDataOcorrencia, t.DataOcorrencia},
                                  {kRetNumeroDocumento, t.NumeroDocumento},
                                  {kRetVencimento, t.Vencimento()},
                                  {kRetValorDocumento, t.ValorDocumento},
                                  {kRetAbatimento, t.ValorAbatimento},
                                  {kRetDesconto, t.ValorDesconto},
                                  {kRetValorRecebido, t.ValorRecebido},
                                  {kRetMoraJuros, t.ValorMoraJuros},
                                  {kRetDataCreditoTitulo, t.DataCredito},
                                  {kSequencia, retorno.size() + 1}};
        if (MotivoDeQuatroDigitos(tipo)) {
            campos.push_back({kRetMotivoInstrucao, MotivoSimulado(t, 0)});
        } else {
            for (std::size_t k = 0; k < std::size(kRetMotivos); ++k)
                campos.push_back({kRetMotivos[k], MotivoSimulado(t, k)});
        }
        retorno.push_back(RegistroEsparso(400, std::move(campos)));
    }
    retorno.push_back(RegistroEsparso(400, {{kTipoRegistro, 9}, {kSequencia, retorno.size() + 1}}));
}

void TLbBancoItau::GerarRetornoSimulado240(TListaRegistros&) {
    // The bank's CNAB 240 return carries only ten characters of the title's own number, too few
    // for the receivable it was issued from: no simulated file is offered for it.
    RecusarNaoImplementada("GerarRetornoSimulado240");
}

}  // namespace lumo
