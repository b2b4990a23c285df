// Bank 001, CNAB 400: remittance records 0, 1 or 7, 5 and 9, and the return readers of short
// (type 1) and long (type 7) agreements.

#include <limits>

#include "engine/bancos/bancobrasil/banco_brasil.h"
#include "engine/bancos/bancobrasil/bb_comum.h"
#include "engine/bancos/bancobrasil/bb_ocorrencias.h"
#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/campo_cnab.h"
#include "engine/cnab/prazos.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

namespace {

constexpr CampoCnab kSequencia{395, 6, kNum};

// Return header.
constexpr CampoCnab kRetAgencia{27, 4, kAlfa};
constexpr CampoCnab kRetAgenciaDigito{31, 1, kAlfa};
constexpr CampoCnab kRetConta{32, 8, kAlfa};
constexpr CampoCnab kRetContaDigito{40, 1, kAlfa};
constexpr CampoCnab kRetConvenioCurto{41, 6, kAlfa};
constexpr CampoCnab kRetNomeCedente{47, 30, kAlfa};
constexpr CampoCnab kRetBanco{77, 3, kNum};
constexpr CampoCnab kRetDataArquivo{95, 6, kData6};
constexpr CampoCnab kRetNumeroArquivo{101, 7, kNum};
constexpr CampoCnab kRetConvenioLongo{150, 7, kAlfa};

// Return detail: the fields the two agreement lengths place differently.
struct DetalheRetorno {
    CampoCnab seuNumero;
    CampoCnab nossoNumero;
    CampoCnab motivo;
};
constexpr DetalheRetorno kDetalheCurto{{38, 25, kAlfa}, {63, 11, kAlfa}, {81, 2, kNum}};
constexpr DetalheRetorno kDetalheLongo{{39, 25, kAlfa}, {71, 10, kAlfa}, {87, 2, kNum}};

// Return detail: the fields both readers share.
constexpr CampoCnab kRetCarteira{107, 2, kAlfa};
constexpr CampoCnab kRetOcorrencia{109, 2, kNum};
constexpr CampoCnab kRetDataOcorrencia{111, 6, kData6};
constexpr CampoCnab kRetNumeroDocumento{117, 10, kAlfa};
constexpr CampoCnab kRetVencimento{147, 6, kData6};
constexpr CampoCnab kRetValorDocumento{153, 13, kValor};
constexpr CampoCnab kRetDataCredito{176, 6, kData6};
constexpr CampoCnab kRetDespesaCobranca{182, 7, kValor};
constexpr CampoCnab kRetOutrasDespesas{189, 13, kValor};
constexpr CampoCnab kRetIOF{215, 13, kValor};
constexpr CampoCnab kRetAbatimento{228, 13, kValor};
constexpr CampoCnab kRetDesconto{241, 13, kValor};
constexpr CampoCnab kRetValorRecebido{254, 13, kValor};
constexpr CampoCnab kRetMoraJuros{267, 13, kValor};
constexpr CampoCnab kRetOutrosCreditos{280, 13, kValor};

// Kind-of-document code, EspecieDoc compared exactly (a trailing blank is another kind).
std::string_view CodigoEspecie400(std::string_view especie) {
    struct Par {
        std::string_view especie;
        std::string_view codigo;
    };
    static constexpr Par kEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                                        {"LC", "08"}, {"DS", "12"}, {"ND", "13"}};
    for (const Par& p : kEspecies)
        if (p.especie == especie) return p.codigo;
    return "00";
}

// Kind of collection of portfolios 11 and 17, from the beneficiary's characteristic.
std::string_view TipoCobranca(int carteira, TLbCaracTitulo carac) {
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

}  // namespace

bool TLbBancoBrasil::ConvenioLongo() const {
    return Convenio().size() >= 7;
}

void TLbBancoBrasil::GerarRegistroHeader400(int numeroRemessa, TListaRegistros& remessa) {
    const TLbCedente& c = Cedente();
    const std::string conv = Convenio();
    const bool longo = ConvenioLongo();
    RegistroCnab r(400);
    r.Escrever({
        {1, 11, kAlfa, "01REMESSA01"},
        {12, 15, kAlfa, "COBRANCA"},
        {27, 4, kNum, CaracteresADireita(c.Agencia(), 4)},
        {31, 1, kAlfa, c.AgenciaDigito},
        {32, 8, kNum, CaracteresADireita(c.Conta(), 8)},
        {40, 1, kAlfa, c.ContaDigito},
        {41, 6, kNum, longo ? std::string_view() : std::string_view(conv)},
        {47, 30, kAlfa, c.Nome},
        {77, 3, kNum, Numero},
        {80, 15, kAlfa, "BANCO DO BRASIL"},
        {95, 6, kData6, Boleto().Relogio().data},
        {101, 7, kNum, numeroRemessa},
    });
    if (longo)
        r.Escrever({{108, 22, kBrancos}, {130, 7, kNum, conv}, {137, 258, kBrancos}});
    else
        r.Escrever({108, 287, kBrancos});
    r.Escrever({kSequencia, 1});
    r.MaiusculasAZ();
    r.AdicionarEm(remessa);
}

void TLbBancoBrasil::GerarRegistroTransacao400(TLbTitulo& titulo, TListaRegistros& remessa) {
    const TLbCedente& c = Cedente();
    const TLbSacado& s = titulo.Sacado;
    const std::string conv = Convenio();
    const bool longo = ConvenioLongo();
    const std::size_t n = remessa.size();

    // Title number: portfolios the bank numbers itself carry zeros and no digit.
    const int carteira = static_cast<int>(TextoParaInteiroDef(titulo.Carteira(), 0));
    const bool bancoNumera =
        carteira == 11 || carteira == 31 || carteira == 51 ||
        ((carteira == 12 || carteira == 15 || carteira == 17) && c.ResponEmissao != tbCliEmite);
    std::string numero = bancoNumera ? std::string(20, '0') : NumeroComposto(titulo);
    std::string digito = bancoNumera ? " " : (longo ? "" : CalcularDigitoVerificador(titulo));

    constexpr std::int64_t kNaoNumero = std::numeric_limits<std::int64_t>::min();
    const std::int64_t carteiraLida = TextoParaInteiroDef(titulo.Carteira(), kNaoNumero);
    if (carteiraLida == kNaoNumero)
        throw EErroLb("Carteira \"" + titulo.Carteira() + "\" do título " + titulo.NumeroDocumento +
                      " não é um número.");
    const std::string_view tipoCobranca =
        TipoCobranca(static_cast<int>(carteiraLida), c.CaracTitulo);

    // Instructions and protest days; a title without protest after the due date is sent
    // with "07" (do not protest), which stays on the title.
    const std::string instrucao2 = ZerosAEsquerda(titulo.Instrucao2, 2);
    std::string instrucoes = ZerosAEsquerda(titulo.Instrucao1, 2) + instrucao2;
    std::string diasProtesto = "  ";
    const Date protesto = titulo.DataProtesto();
    if (protesto.Positiva() && protesto > titulo.Vencimento()) {
        const std::int64_t d = protesto - titulo.Vencimento();
        const std::string_view i1 = Aparar(titulo.Instrucao1);
        if (d >= 3 && d <= 5) {
            const std::string codigo = InteiroComZeros(d, 2);
            if (i1.empty() || i1 == codigo) instrucoes = codigo + instrucao2;
        } else {
            DiasCabemNoCampo(titulo, static_cast<int>(d), "o prazo de protesto");
            if (i1.empty() || i1 == "06") instrucoes = "06" + instrucao2;
            diasProtesto = std::to_string(d);
        }
    } else {
        titulo.Instrucao1 = "07";
        instrucoes = "07" + instrucao2;
    }

    const bool comDesconto = titulo.ValorDesconto > Currency();
    std::string dataDesconto = "000000";
    if (comDesconto)
        dataDesconto = titulo.DataDesconto <= Date(2000, 1, 1)
                           ? "777777"
                           : titulo.DataDesconto.Formatar("ddmmyy");

    std::string endereco;
    endereco.append(Aparar(s.Logradouro))
        .append(", ")
        .append(Aparar(s.Numero))
        .append(", ")
        .append(Aparar(s.Complemento));
    const std::string_view mensagem =
        titulo.Mensagem.empty() ? std::string_view() : std::string_view(titulo.Mensagem[0]);

    RegistroCnab r(400);
    r.Escrever({
        {1, 1, kNum, longo ? 7 : 1},
        {2, 2, kAlfa, c.TipoInscricao == pFisica ? "01" : "02"},
        {4, 14, kNum, ApenasDigitos(c.CNPJCPF())},
        {18, 4, kNum, c.Agencia()},
        {22, 1, kAlfa, c.AgenciaDigito},
        {23, 8, kNum, CaracteresADireita(c.Conta(), 8)},
        {31, 1, kAlfa, c.ContaDigito},
    });
    if (longo) {
        r.Escrever({
            {32, 7, kAlfaDir, conv},
            {39, 25, kAlfa, titulo.SeuNumero},
            {64, 17, kNum, numero},
            {81, 4, kZeros},
            {85, 7, kBrancos},
            {92, 3, kNum, Aparar(c.Modalidade)},
            {95, 7, kZeros},
        });
    } else {
        r.Escrever({
            {32, 6, kAlfaDir, conv},
            {38, 25, kAlfa, titulo.SeuNumero},
            {63, 11, kAlfaDir, numero},
            {74, 1, kAlfa, digito},
            {75, 4, kZeros},
            {79, 7, kBrancos},
            {86, 3, kNum, Aparar(c.Modalidade)},
            {89, 13, kZeros},
        });
    }
    r.Escrever({
        {102, 5, kAlfa, tipoCobranca},
        {107, 2, kAlfa, titulo.Carteira()},
        {109, 2, kNum, bancobrasil::CodigoInstrucao400(titulo.OcorrenciaOriginal.Tipo)},
        {111, 10, kAlfa, titulo.NumeroDocumento},
        {121, 6, kData6, titulo.Vencimento()},
        {127, 13, kValor, titulo.ValorDocumento},
        {140, 3, kNum, Numero},
        {143, 4, kZeros},
        {147, 1, kBrancos},
        {148, 2, kNum, CodigoEspecie400(titulo.EspecieDoc)},
        {150, 1, kAlfa, titulo.Aceite == atSim ? "A" : "N"},
        {151, 6, kData6, titulo.DataDocumento},
        {157, 4, kAlfa, instrucoes},
        {161, 13, kValor, titulo.ValorMoraJuros},
        {174, 6, kAlfa, dataDesconto},
        {180, 13, kValor, titulo.ValorDesconto},
        {193, 13, kValor, titulo.ValorIOF},
        {206, 13, kValor, titulo.ValorAbatimento},
        {219, 2, kAlfa, bancobrasil::TipoInscricaoSacado400(s.Pessoa)},
        {221, 14, kNum, ApenasDigitos(s.CNPJCPF)},
        {235, 37, kAlfa, s.NomeSacado},
        {272, 3, kBrancos},
        {275, 40, kAlfa, endereco},
        {315, 12, kAlfa, Aparar(s.Bairro)},
        {327, 8, kAlfaDir, ApenasDigitos(s.CEP)},
        {335, 15, kAlfa, Aparar(s.Cidade)},
        {350, 2, kAlfa, s.UF},
        {352, 40, kAlfa, mensagem},
        {392, 2, diasProtesto == "  " ? kBrancos : kNum, diasProtesto},
        {394, 1, kBrancos},
        {kSequencia, n + 1},
    });
    r.MaiusculasAZ();

    const bool comMulta = titulo.PercentualMulta > 0;
    RegistroCnab m(400);
    m.Escrever({
        {1, 1, kNum, 5},
        {2, 2, kNum, 99},
        {4, 1, kNum, !comMulta ? 9 : (titulo.MultaValorFixo ? 1 : 2)},
        {5, 6, kData6, comMulta ? titulo.DataMulta : Date()},
        {11, 12, kNum, bancobrasil::Centesimos(titulo.PercentualMulta)},
        {23, 372, kBrancos},
        {kSequencia, n + 2},
    });
    m.MaiusculasAZ();

    // Both records are built before either is appended.
    std::string detalhe = r.Texto();
    std::string multa = m.Texto();
    remessa.push_back(std::move(detalhe));
    remessa.push_back(std::move(multa));
}

void TLbBancoBrasil::GerarRegistroTrailler400(TListaRegistros& remessa) {
    RegistroCnab r(400);
    r.Escrever({{1, 1, kNum, 9}, {2, 393, kBrancos}, {kSequencia, remessa.size() + 1}});
    r.AdicionarEm(remessa);
}

void TLbBancoBrasil::LerRetorno400(TListaRegistros& retorno) {
    TLbBoleto& b = Boleto();
    if (retorno.empty()) return;
    const LeitorRegistro cab(retorno[0], 1);
    TLbCedente& c = b.Cedente;

    if (b.LeCedenteRetorno)
        c.Convenio = cab.InteiroDef(kRetConvenioCurto, 0) != 0 ? cab.Texto(kRetConvenioCurto)
                                                               : cab.Texto(kRetConvenioLongo);
    const bool longo = ConvenioLongo();
    const DetalheRetorno& campos = longo ? kDetalheLongo : kDetalheCurto;
    const bancobrasil::TamanhoLeitura tamanho(*this, longo ? 20 : 11);

    if (cab.InteiroDef(kRetBanco, -1) != Numero)
        throw EErroLb(b.NomeArqRetorno + "não é um arquivo de retorno do " + Nome);

    const std::string nomeCedente = cab.Texto(kRetNomeCedente);
    const std::string agencia = cab.Texto(kRetAgencia);
    const std::string agenciaDigito(cab.Bruto(kRetAgenciaDigito));
    const std::string conta = cab.Texto(kRetConta);
    const std::string contaDigito(cab.Bruto(kRetContaDigito));
    const std::string convenio = cab.Texto(longo ? kRetConvenioLongo : kRetConvenioCurto);
    b.NumeroArquivo = static_cast<int>(cab.InteiroDef(kRetNumeroArquivo, 0));
    b.DataArquivo = cab.Data(kRetDataArquivo);

    ValidarDadosRetorno(agencia, conta, "", false);

    if (b.LeCedenteRetorno) {
        c.Nome = nomeCedente;
        c.SetAgencia(agencia);
        c.AgenciaDigito = agenciaDigito;
        c.SetConta(conta);
        c.ContaDigito = contaDigito;
        c.CodigoCedente = convenio;
        c.Convenio = convenio;
    }

    b.ListadeBoletos.Clear();
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string& linha = retorno[i];
        if (linha.empty()) continue;
        if (linha[0] != '1' && !(longo && linha[0] == '7')) continue;
        const LeitorRegistro l(linha, static_cast<int>(i + 1));
        bancobrasil::ExigirTamanho(l, 400);
        TLbTitulo& t = b.CriarTituloNaLista();

        t.SeuNumero = std::string(l.Bruto(campos.seuNumero));
        t.NumeroDocumento = l.Texto(kRetNumeroDocumento);
        const int codigo = static_cast<int>(l.InteiroDef(kRetOcorrencia, 0));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        const TLbTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
        if ((codigo >= 5 && codigo <= 8) || codigo == 15 || codigo == 46) {
            t.CodigoLiquidacao =
                longo ? std::string(l.Bruto(kRetOcorrencia)) : std::to_string(codigo);
            t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(tipo);
        }
        if (codigo >= 2 && codigo <= 10) {
            // A short-agreement motive that is not a number refuses the file (blanks read 0).
            const std::int64_t motivo =
                longo ? l.InteiroDef(campos.motivo, 0) : l.Inteiro(campos.motivo);
            t.MotivoRejeicaoComando.emplace_back(l.Bruto(campos.motivo));
            t.DescricaoMotivoRejeicaoComando.push_back(
                CodMotivoRejeicaoToDescricao(tipo, static_cast<int>(motivo)));
        }
        t.DataOcorrencia = l.Data(kRetDataOcorrencia);
        t.SetVencimento(l.Data(kRetVencimento));
        t.ValorDocumento = bancobrasil::ValorDef(l, kRetValorDocumento);
        t.ValorIOF = bancobrasil::ValorDef(l, kRetIOF);
        t.ValorAbatimento = bancobrasil::ValorDef(l, kRetAbatimento);
        t.ValorDesconto = bancobrasil::ValorDef(l, kRetDesconto);
        t.ValorRecebido = bancobrasil::ValorDef(l, kRetValorRecebido);
        t.ValorMoraJuros = bancobrasil::ValorDef(l, kRetMoraJuros);
        t.ValorOutrosCreditos = bancobrasil::ValorDef(l, kRetOutrosCreditos);
        t.SetCarteira(l.Texto(kRetCarteira));
        t.SetNossoNumero(longo ? l.Texto(campos.nossoNumero)
                               : NossoNumeroRetornoCurto(t, l.Texto(campos.nossoNumero)));
        t.ValorDespesaCobranca = bancobrasil::ValorDef(l, kRetDespesaCobranca);
        t.ValorOutrasDespesas = bancobrasil::ValorDef(l, kRetOutrasDespesas);
        if (l.InteiroDef(kRetDataCredito, 0) != 0) t.DataCredito = l.Data(kRetDataCredito);
    }
}

std::string TLbBancoBrasil::NossoNumeroRetornoCurto(const TLbTitulo& titulo,
                                                    const std::string& lido) {
    // The file carries the composite number (agreement + number). Where the agreement admits
    // fewer digits, the agreement in front is dropped instead of refusing every title.
    const std::string conv = Convenio();
    const int maximo = CalcularTamMaximoNossoNumero(titulo.Carteira(), lido, conv);
    if (static_cast<int>(lido.size()) <= maximo) return lido;
    const std::string prefixo = ZerosAEsquerda(conv, conv.size() <= 4 ? 4 : 6);
    if (lido.size() > prefixo.size() && lido.compare(0, prefixo.size(), prefixo) == 0)
        return lido.substr(prefixo.size());
    return lido;
}

void TLbBancoBrasil::GerarRetornoSimulado400(TListaRegistros& retorno) {
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    const bool longo = ConvenioLongo();
    const DetalheRetorno& campos = longo ? kDetalheLongo : kDetalheCurto;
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
              {kRetBanco, Numero},
              {kRetDataArquivo, b.DataArquivo},
              {kRetNumeroArquivo, b.NumeroArquivo},
              {kRetConvenioLongo, longo ? std::string_view(convenio) : std::string_view()},
              {kSequencia, 1}}));
    for (const auto& titulo : b.ListadeBoletos) {
        const TLbTitulo& t = *titulo;
        const std::string codigo = TipoOCorrenciaToCod(t.OcorrenciaOriginal.Tipo);
        retorno.push_back(RegistroEsparso(400, {{1, 1, kNum, longo ? 7 : 1},
                                                {campos.seuNumero, t.SeuNumero},
                                                {campos.nossoNumero, t.NossoNumero()},
                                                {campos.motivo, MotivoSimulado(t, 0)},
                                                {kRetCarteira, t.Carteira()},
                                                {kRetOcorrencia, codigo},
                                                {kRetDataOcorrencia, t.DataOcorrencia},
                                                {kRetNumeroDocumento, t.NumeroDocumento},
                                                {kRetVencimento, t.Vencimento()},
                                                {kRetValorDocumento, t.ValorDocumento},
                                                {kRetDataCredito, t.DataCredito},
                                                {kRetAbatimento, t.ValorAbatimento},
                                                {kRetDesconto, t.ValorDesconto},
                                                {kRetValorRecebido, t.ValorRecebido},
                                                {kRetMoraJuros, t.ValorMoraJuros},
                                                {kSequencia, retorno.size() + 1}}));
    }
    retorno.push_back(RegistroEsparso(400, {{1, 1, kNum, 9}, {kSequencia, retorno.size() + 1}}));
}

}  // namespace lumo
