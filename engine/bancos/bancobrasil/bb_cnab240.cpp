// Bank 001, CNAB 240: file and batch headers, P/Q/R/S segments, trailers, and the return
// reader (T/U segments).

#include "engine/bancos/bancobrasil/banco_brasil.h"
#include "engine/bancos/bancobrasil/bb_comum.h"
#include "engine/bancos/bancobrasil/bb_ocorrencias.h"
#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/campo_cnab.h"
#include "engine/cnab/febraban240.h"
#include "engine/cnab/prazos.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

namespace {

using namespace febraban240;

// Return file header.
constexpr CampoCnab kRetBanco{1, 3, kNum};
constexpr CampoCnab kRetTipoInscricao{18, 1, kNum};
constexpr CampoCnab kRetDocumento{19, 14, kAlfa};
constexpr CampoCnab kRetConvenio{33, 9, kAlfa};
constexpr CampoCnab kRetAgencia{53, 5, kAlfa};
constexpr CampoCnab kRetAgenciaDigito{58, 1, kAlfa};
constexpr CampoCnab kRetConta{59, 12, kAlfa};
constexpr CampoCnab kRetContaDigito{71, 1, kAlfa};
constexpr CampoCnab kRetNomeCedente{73, 30, kAlfa};
constexpr CampoCnab kRetDataArquivo{144, 8, kData8};
constexpr CampoCnab kRetNumeroArquivo{158, 6, kNum};

// Return segments.
constexpr CampoCnab kRetTipoRegistro{8, 1, kAlfa};
constexpr CampoCnab kRetSegmento{14, 1, kAlfa};

constexpr CampoCnab kTOcorrencia{16, 2, kNum};
constexpr CampoCnab kTNossoNumero20{38, 20, kAlfa};
constexpr CampoCnab kTNossoNumero17{38, 17, kAlfa};
constexpr CampoCnab kTNossoNumeroAte4{42, 7, kAlfa};
constexpr CampoCnab kTNossoNumero5e6{44, 5, kAlfa};
constexpr CampoCnab kTNossoNumero7{45, 10, kAlfa};
constexpr CampoCnab kTMotivos[] = {
    {214, 2, kNum}, {216, 2, kNum}, {218, 2, kNum}, {220, 2, kNum}, {222, 2, kNum}};

constexpr CampoCnab kUDataOcorrencia{138, 8, kData8};
constexpr CampoCnab kUDataCredito{146, 8, kData8};

// Kind-of-document codes of CNAB 240; the title keeps the code.
std::string_view CodigoEspecie240(std::string_view especie) {
    struct Par {
        std::string_view especie;
        std::string_view codigo;
    };
    static constexpr Par kEspecies[] = {{"DM", "02"}, {"RC", "17"}, {"NP", "12"},
                                        {"NS", "16"}, {"ND", "19"}, {"DS", "04"}};
    for (const Par& p : kEspecies)
        if (p.especie == especie) return p.codigo;
    return {};
}

std::string_view EmissaoDistribuicao(TLbResponEmissao r) {
    switch (r) {
        case tbCliEmite:
            return "22";
        case tbBancoEmite:
            return "11";
        case tbBancoReemite:
            return "41";
        case tbBancoNaoReemite:
            return "52";
    }
    return "22";
}

// Portfolio code of segment P from the portfolio number and the title's characteristic.
char CodigoCarteira(int p, TLbCaracTitulo carac) {
    static constexpr char kCarac[] = {'1', '2', '3', '4', '5'};
    const int i = static_cast<int>(carac);
    const char c = (i >= 0 && i < 5) ? kCarac[i] : '1';
    if ((p == 11 || p == 12) && c == '1') return '1';
    if ((p == 11 || p == 17) && (c == '2' || c == '3')) return c;
    if (p == 31) return c;
    if ((p == 11 || p == 17) && c == '4') return '4';
    if (p == 51) return c;
    return '7';
}

// The beginning of a segment: bank, batch 0001, record type 3, number, segment, blank,
// instruction.
void InicioSegmento(RegistroCnab& r, int numero, std::string_view segmento,
                    std::string_view instrucao) {
    r.Escrever({
        {1, 3, kNum, 1},
        {4, 4, kNum, 1},
        {8, 1, kNum, 3},
        {9, 5, kNum, numero},
        {14, 1, kAlfa, segmento},
        {15, 1, kBrancos},
        {16, 2, kNum, instrucao},
    });
}

bool DataZerada(const LeitorRegistro& l, const CampoCnab& c) {
    return l.Bruto(c) == "00000000";
}

}  // namespace

std::string TLbBancoBrasil::GerarRegistroHeader240(int numeroRemessa) {
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    const DataHora agora = b.Relogio();
    const std::string_view tipoInscricao = c.TipoInscricao == pJuridica ? "2" : "1";
    const std::string documento = ApenasDigitos(c.CNPJCPF());
    const std::string agencia = CompletarEsquerda(ApenasDigitos(c.Agencia()), 5, '0');
    const std::string conta = CompletarEsquerda(ApenasDigitos(c.Conta()), 12, '0');
    const std::string variacao = CompletarEsquerda(Aparar(c.Modalidade), 3, '0');
    const std::string carteira =
        b.ListadeBoletos.Count() > 0 ? b.ListadeBoletos[0].Carteira() : std::string();
    const std::string nome = MaiusculasAZ(TextoSemAcentos(CompletarDireita(c.Nome, 30)));
    segmento240_ = 0;

    RegistroCnab arquivo(240);
    arquivo.Escrever({
        {1, 3, kNum, Numero},
        {4, 4, kZeros},
        {8, 1, kZeros},
        {9, 9, kBrancos},
        {18, 1, kAlfa, tipoInscricao},
        {19, 14, kNum, documento},
        {33, 9, kNum, c.Convenio},
        {42, 4, kAlfa, "0014"},
        {46, 2, kAlfa, carteira},
        {48, 3, kAlfa, variacao},
        {51, 2, kBrancos},
        {53, 5, kAlfa, agencia},
        {58, 1, kNum, c.AgenciaDigito},
        {59, 12, kAlfa, conta},
        {71, 1, kNum, c.ContaDigito},
        {72, 1, kBrancos},
        {73, 30, kAlfa, nome},
        {103, 30, kAlfa, "BANCO DO BRASIL"},
        {133, 10, kBrancos},
        {143, 1, kNum, 1},
        {144, 8, kData8, agora.data},
        {152, 6, kAlfa, agora.Formatar("hhnnss")},
        {158, 6, kNum, numeroRemessa},
        {164, 3, kAlfa, "030"},
        {167, 5, kZeros},
        {172, 20, kBrancos},
        {192, 20, kZeros},
        {212, 11, kBrancos},
        {223, 3, kAlfa, "CSP"},
        {226, 3, kZeros},
        {229, 12, kBrancos},
    });

    RegistroCnab lote(240);
    lote.Escrever({
        {1, 3, kNum, Numero},
        {4, 4, kNum, 1},
        {8, 1, kNum, 1},
        {9, 1, kAlfa, "R"},
        {10, 2, kAlfa, "01"},
        {12, 2, kZeros},
        {14, 3, kAlfa, "020"},
        {17, 1, kBrancos},
        {18, 1, kAlfa, tipoInscricao},
        {19, 15, kNum, documento},
        {34, 9, kNum, c.Convenio},
        {43, 4, kAlfa, "0014"},
        {47, 2, kAlfa, carteira},
        {49, 3, kAlfa, variacao},
        {52, 2, kBrancos},
        {54, 5, kAlfa, agencia},
        {59, 1, kNum, c.AgenciaDigito},
        {60, 12, kAlfa, conta},
        {72, 1, kNum, c.ContaDigito},
        {73, 1, kBrancos},
        {74, 30, kAlfa, c.Nome},
        {104, 80, kBrancos},
        {184, 8, kNum, numeroRemessa},
        {192, 8, kData8, agora.data},
        {200, 8, kZeros},
        {208, 33, kBrancos},
    });
    return arquivo.Texto() + "\r\n" + lote.Texto();
}

std::string TLbBancoBrasil::GerarRegistroTransacao240(TLbTitulo& titulo) {
    const TLbCedente& c = Cedente();
    const TLbSacado& s = titulo.Sacado;
    const TLbSacadoAvalista& a = s.SacadoAvalista;
    const int carteira = static_cast<int>(TextoParaInteiroDef(titulo.Carteira(), 0));

    // Title number: portfolios the bank numbers itself, with no number yet, carry zeros.
    std::string numero;
    const bool carteiraDoBanco = carteira == 11 || carteira == 12 || carteira == 15 ||
                                 carteira == 17 || carteira == 31 || carteira == 51;
    if (carteiraDoBanco && c.ResponEmissao != tbCliEmite &&
        TextoParaInteiroDef(titulo.NossoNumero(), 0) == 0) {
        numero = std::string(20, '0') + " ";
    } else {
        numero = NumeroComposto(titulo);
        const std::size_t tamConvenio = c.Convenio.size();
        const bool semDigito =
            tamConvenio == 7 ||
            (tamConvenio == 6 && CalcularTamMaximoNossoNumero(
                                     titulo.Carteira(), titulo.NossoNumero(), c.Convenio) == 17);
        if (!semDigito) numero += CalcularDigitoVerificador(titulo);
    }

    const std::string_view instrucao =
        bancobrasil::CodigoInstrucao240(titulo.OcorrenciaOriginal.Tipo);
    const std::string_view especie = CodigoEspecie240(titulo.EspecieDoc);
    if (!especie.empty()) titulo.EspecieDoc = std::string(especie);

    // Interest: amount a day (code 1) or monthly rate (code 2); anything else is exempt (3).
    std::int64_t juros = 0;
    if (titulo.CodigoMora() == "1") {
        if (titulo.ValorMoraJuros > Currency()) juros = titulo.ValorMoraJuros.Centavos();
    } else if (titulo.CodigoMora() == "2") {
        if (titulo.TaxaMoraJuros > Currency()) juros = titulo.TaxaMoraJuros.Centavos();
    } else {
        titulo.SetCodigoMora("3");
    }
    const Date dataJuros = titulo.ValorMoraJuros > Currency() && titulo.DataMoraJuros.Positiva()
                               ? titulo.DataMoraJuros
                               : Date();

    const bool comDesconto = titulo.ValorDesconto > Currency();
    const std::string_view codigoDesconto =
        !comDesconto ? "0" : (titulo.DataDesconto.Positiva() ? "1" : "3");

    const std::vector<std::string>& msg = titulo.Mensagem;
    const std::string_view mensagem1 = msg.empty() ? std::string_view() : msg[0];
    // One line already travels in segment R; a segment S carries the lines after it.
    const bool comSegmentoS = titulo.CarteiraEnvio == tceBanco && msg.size() >= 2;

    std::string_view codigoProtesto = "3";
    int diasProtesto = 0;
    if (titulo.DataProtesto().Definida() && titulo.DiasDeProtesto() > 0) {
        codigoProtesto = titulo.TipoDiasProtesto() == diCorridos ? "1" : "2";
        diasProtesto = DiasCabemNoCampo(titulo, titulo.DiasDeProtesto(), "o prazo de protesto");
    }

    std::string endereco;
    endereco.append(s.Logradouro).append(" ").append(s.Numero).append(" ").append(s.Complemento);
    const std::string_view tipoAvalista =
        a.Pessoa == pJuridica ? "2" : (!a.CNPJCPF.empty() ? "1" : "0");

    const bool comMulta = titulo.PercentualMulta > 0;

    const char codigoCarteira[1] = {CodigoCarteira(carteira, titulo.CaracTitulo)};
    int seg = segmento240_;
    RegistroCnab p(240);
    InicioSegmento(p, ++seg, "P", instrucao);
    p.Escrever({
        {18, 5, kNum, c.Agencia()},
        {23, 1, kNum, c.AgenciaDigito},
        {24, 12, kNum, c.Conta()},
        {36, 1, kNum, c.ContaDigito},
        {37, 1, kBrancos},
        {38, 20, kAlfa, numero},
        {58, 1, kAlfa, std::string_view(codigoCarteira, 1)},
        {59, 1, kAlfa, "1"},
        {60, 1, kAlfa, "0"},
        {61, 2, kAlfa, EmissaoDistribuicao(c.ResponEmissao)},
        {63, 15, kAlfa, titulo.NumeroDocumento},
        {78, 8, kData8, titulo.Vencimento()},
        {86, 15, kValor, titulo.ValorDocumento},
        {101, 5, kZeros},
        {106, 1, kBrancos},
        {107, 2, kAlfa, titulo.EspecieDoc},
        {109, 1, kAlfa, titulo.Aceite == atSim ? "A" : "N"},
        {110, 8, kData8, titulo.DataDocumento},
        {118, 1, kAlfa, titulo.CodigoMora()},
        {119, 8, kData8, dataJuros},
        {127, 15, kNum, juros},
        {142, 1, kAlfa, codigoDesconto},
        {143, 8, kData8,
         comDesconto && titulo.DataDesconto.Positiva() ? titulo.DataDesconto : Date()},
        {151, 15, kValor, comDesconto ? titulo.ValorDesconto : Currency()},
        {166, 15, kValor, titulo.ValorIOF},
        {181, 15, kValor, titulo.ValorAbatimento},
        {196, 25, kAlfa, titulo.SeuNumero},
        {221, 1, kAlfa, codigoProtesto},
        {222, 2, kNum, diasProtesto},
        {224, 1, kZeros},
        {225, 3, kZeros},
        {228, 2, kAlfa, "09"},
        {230, 10, kZeros},
        {240, 1, kBrancos},
    });

    RegistroCnab q(240);
    InicioSegmento(q, ++seg, "Q", instrucao);
    q.Escrever({
        {18, 1, kAlfa, s.Pessoa == pJuridica ? "2" : "1"},
        {19, 15, kNum, ApenasDigitos(s.CNPJCPF)},
        {34, 40, kAlfa, s.NomeSacado},
        {74, 40, kAlfa, endereco},
        {114, 15, kAlfa, s.Bairro},
        {129, 8, kNum, ApenasDigitos(s.CEP)},
        {137, 15, kAlfa, s.Cidade},
        {152, 2, kAlfa, s.UF},
        {154, 1, kAlfa, tipoAvalista},
        {155, 15, kNum, ApenasDigitos(a.CNPJCPF)},
        {170, 40, kAlfa, a.NomeAvalista},
        {210, 3, kZeros},
        {213, 28, kBrancos},
    });

    RegistroCnab r(240);
    InicioSegmento(r, ++seg, "R", instrucao);
    r.Escrever({
        {18, 48, kZeros},
        {66, 1, kAlfa, !comMulta ? "0" : (titulo.MultaValorFixo ? "1" : "2")},
        // A fine without a date goes as zeros, the field's "no date".
        {67, 8, kData8, comMulta ? titulo.DataMulta : Date()},
        {75, 15, kNum, comMulta ? bancobrasil::Centesimos(titulo.PercentualMulta) : 0},
        {90, 10, kBrancos},
        {100, 40, kAlfa, mensagem1},
        {140, 60, kBrancos},
        {200, 8, kZeros},
        {208, 33, kZeros},
    });

    std::string texto = p.Texto();
    texto.append("\r\n").append(q.Texto()).append("\r\n").append(r.Texto());
    if (comSegmentoS) {
        RegistroCnab sg(240);
        InicioSegmento(sg, ++seg, "S", instrucao);
        if (msg.size() <= 3) {
            const std::string linhas = msg.size() == 3 ? msg[1] + " / " + msg[2] : msg[1];
            sg.Escrever({
                {18, 1, kAlfa, "8"},
                {19, 2, kZeros},
                {21, 140, kAlfa, linhas},
                {161, 2, kZeros},
                {163, 78, kBrancos},
            });
        } else {
            sg.Escrever({{18, 1, kAlfa, "0"}, {19, 222, kBrancos}});
        }
        texto.append("\r\n").append(sg.Texto());
        ++fQtMsg;
    }
    segmento240_ = seg;
    return texto;
}

std::string TLbBancoBrasil::GerarRegistroTrailler240(TListaRegistros& remessa) {
    const std::int64_t e = static_cast<std::int64_t>(remessa.size());
    const std::int64_t s = fQtMsg;
    RegistroCnab lote(240);
    lote.Escrever({
        {1, 3, kNum, Numero},
        {4, 4, kNum, 1},
        {8, 1, kNum, 5},
        {9, 9, kBrancos},
        {18, 6, kNum, 3 * e + s - 1},
        {24, 92, kZeros},
        {116, 125, kBrancos},
    });
    RegistroCnab arquivo(240);
    arquivo.Escrever({
        {1, 3, kNum, Numero},
        {4, 4, kAlfa, "9999"},
        {8, 1, kNum, 9},
        {9, 9, kBrancos},
        {18, 6, kNum, 1},
        {24, 6, kNum, 3 * e + s + 1},
        {30, 211, kBrancos},
    });
    fQtMsg = 0;
    return lote.Texto() + "\r\n" + arquivo.Texto();
}

void TLbBancoBrasil::LerRetorno240(TListaRegistros& retorno) {
    TLbBoleto& b = Boleto();
    if (retorno.empty()) return;
    const LeitorRegistro cab(retorno[0], 1);
    if (cab.InteiroDef(kRetBanco, -1) != Numero)
        throw EErroLb(b.NomeArqRetorno + "não é um arquivo de retorno do " + Nome);

    b.DataArquivo = cab.Data(kRetDataArquivo);
    b.NumeroArquivo = static_cast<int>(cab.InteiroDef(kRetNumeroArquivo, 0));
    const std::string nomeCedente = cab.Texto(kRetNomeCedente);
    const bool pessoaFisica = cab.InteiroDef(kRetTipoInscricao, 0) == 1;
    std::string documento = ApenasDigitos(cab.Bruto(kRetDocumento));
    // The field is 14 digits wide: a CPF arrives with three zeros in front of its 11.
    if (pessoaFisica && documento.size() > 11 &&
        documento.find_first_not_of('0') >= documento.size() - 11)
        documento = documento.substr(documento.size() - 11);
    std::string convenio = cab.Texto(kRetConvenio);
    convenio.erase(0, convenio.find_first_not_of('0') == std::string::npos
                          ? convenio.size()
                          : convenio.find_first_not_of('0'));

    ValidarDadosRetorno("", "", documento, false);

    TLbCedente& c = b.Cedente;
    if (b.LeCedenteRetorno) {
        c.TipoInscricao = pessoaFisica ? pFisica : pJuridica;
        c.Nome = nomeCedente;
        c.SetCNPJCPF(documento);
        c.Convenio = convenio;
        c.SetAgencia(cab.Texto(kRetAgencia));
        c.AgenciaDigito = cab.Texto(kRetAgenciaDigito);
        c.SetConta(cab.Texto(kRetConta));
        c.ContaDigito = cab.Texto(kRetContaDigito);
    }

    b.ListadeBoletos.Clear();
    const bancobrasil::TamanhoLeitura tamanho(*this, 20);

    TLbTitulo* atual = nullptr;
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const LeitorRegistro l(retorno[i], static_cast<int>(i + 1));
        if (l.Bruto(kRetTipoRegistro) != "3") continue;
        const std::string_view segmento = l.Bruto(kRetSegmento);
        if (segmento == "T") {
            bancobrasil::ExigirTamanho(l, 240);
            TLbTitulo& t = b.CriarTituloNaLista();
            atual = &t;
            t.SeuNumero = std::string(l.Bruto(kTSeuNumero));
            t.NumeroDocumento = std::string(l.Bruto(kTNumeroDocumento));
            t.SetCarteira(l.Texto(kTCarteira));
            if (!DataZerada(l, kTVencimento)) t.SetVencimento(l.Data(kTVencimento));
            t.ValorDocumento = bancobrasil::ValorDef(l, kTValorDocumento);

            const std::size_t tamConvenio = c.Convenio.size();
            CampoCnab campoNumero = kTNossoNumero20;
            if (tamConvenio == 6 && l.Texto(kTNossoNumero20).size() == 17)
                campoNumero = kTNossoNumero17;
            else if (tamConvenio <= 4)
                campoNumero = kTNossoNumeroAte4;
            else if (tamConvenio <= 6)
                campoNumero = kTNossoNumero5e6;
            else if (tamConvenio == 7)
                campoNumero = kTNossoNumero7;
            t.SetNossoNumero(l.Texto(campoNumero));

            t.ValorDespesaCobranca = bancobrasil::ValorDef(l, kTDespesaCobranca);
            t.OcorrenciaOriginal.Tipo =
                CodOcorrenciaToTipo(static_cast<int>(l.InteiroDef(kTOcorrencia, 0)));
            for (const CampoCnab& campo : kTMotivos) {
                if (Aparar(l.Bruto(campo)).empty()) continue;
                t.MotivoRejeicaoComando.emplace_back(l.Bruto(campo));
                t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(
                    t.OcorrenciaOriginal.Tipo, static_cast<int>(l.InteiroDef(campo, 0))));
            }
        } else if (segmento == "U" && atual != nullptr) {
            bancobrasil::ExigirTamanho(l, 240);
            TLbTitulo& t = *atual;
            t.ValorMoraJuros = bancobrasil::ValorDef(l, kUMoraJuros);
            t.ValorDesconto = bancobrasil::ValorDef(l, kUDesconto);
            t.ValorAbatimento = bancobrasil::ValorDef(l, kUAbatimento);
            t.ValorIOF = bancobrasil::ValorDef(l, kUIOF);
            t.ValorRecebido = bancobrasil::ValorDef(l, kUValorRecebido);
            t.ValorOutrasDespesas = bancobrasil::ValorDef(l, kUOutrasDespesas);
            t.ValorOutrosCreditos = bancobrasil::ValorDef(l, kUOutrosCreditos);
            if (!DataZerada(l, kUDataOcorrencia)) t.DataOcorrencia = l.Data(kUDataOcorrencia);
            if (!DataZerada(l, kUDataCredito)) t.DataCredito = l.Data(kUDataCredito);
        }
    }
}

void TLbBancoBrasil::GerarRetornoSimulado240(TListaRegistros& retorno) {
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    const std::string documento = CompletarEsquerda(ApenasDigitos(c.CNPJCPF()), 14, '0');
    const std::string convenio = CompletarEsquerda(ApenasDigitos(c.Convenio), 9, '0');
    const std::string agencia = ApenasDigitos(c.Agencia());
    const std::string conta = ApenasDigitos(c.Conta());
    retorno.push_back(Registro240(Numero, 0, '0',
                                  {{kRetTipoInscricao, c.TipoInscricao == pFisica ? 1 : 2},
                                   {kRetDocumento, documento},
                                   {kRetConvenio, convenio},
                                   {kRetAgencia, agencia},
                                   {kRetAgenciaDigito, c.AgenciaDigito},
                                   {kRetConta, conta},
                                   {kRetContaDigito, c.ContaDigito},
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
            {9, 5, kNum, ++sequencia},      {kRetSegmento, "T"},
            {kTOcorrencia, codigo},         {kTNossoNumero20, t.NossoNumero()},
            {kTCarteira, t.Carteira()},     {kTNumeroDocumento, t.NumeroDocumento},
            {kTVencimento, t.Vencimento()}, {kTValorDocumento, t.ValorDocumento},
            {kTSeuNumero, t.SeuNumero}};
        for (std::size_t k = 0; k < std::size(kTMotivos); ++k)
            segT.push_back(MotivoOuBrancos(kTMotivos[k], t, k));
        retorno.push_back(Registro240(Numero, 1, '3', std::move(segT)));
        retorno.push_back(Registro240(Numero, 1, '3',
                                      {{9, 5, kNum, ++sequencia},
                                       {kRetSegmento, "U"},
                                       {kUMoraJuros, t.ValorMoraJuros},
                                       {kUDesconto, t.ValorDesconto},
                                       {kUAbatimento, t.ValorAbatimento},
                                       {kUValorRecebido, t.ValorRecebido},
                                       {kUDataOcorrencia, t.DataOcorrencia},
                                       {kUDataCredito, t.DataCredito}}));
    }
    retorno.push_back(Registro240(Numero, 1, '5', {{18, 6, kNum, sequencia + 2}}));
    retorno.push_back(Registro240(Numero, 9999, '9', {{24, 6, kNum, retorno.size() + 1}}));
}

}  // namespace lumo
