// Bank 237, CNAB 400: remittance records 0, 1, 2, 9 and the return reader.

#include <cmath>
#include <string_view>

#include "engine/bancos/bradesco/banco_bradesco.h"
#include "engine/boleto/banco.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/campo_cnab.h"
#include "engine/cnab/prazos.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

namespace {

// Remittance instruction codes of the type 1 record; any other value registers (01).
struct Instrucao {
    TLbTipoOcorrencia tipo;
    int codigo;
};

constexpr Instrucao kInstrucoes400[] = {
    {toRemessaBaixar, 2},
    {toRemessaProtestoFinsFalimentares, 3},
    {toRemessaConcederAbatimento, 4},
    {toRemessaCancelarAbatimento, 5},
    {toRemessaAlterarVencimento, 6},
    {toRemessaAlterarControleParticipante, 7},
    {toRemessaAlterarNumeroControle, 8},
    {toRemessaProtestar, 9},
    {toRemessaCancelarInstrucaoProtestoBaixa, 18},
    {toRemessaCancelarInstrucaoProtesto, 19},
    {toRemessaAlterarValorTitulo, 20},
    {toRemessaTransferenciaCarteira, 23},
    {toRemessaDevTransferenciaCarteira, 24},
    {toRemessaOutrasOcorrencias, 31},
};

int CodigoInstrucao400(TLbTipoOcorrencia tipo) {
    for (const Instrucao& i : kInstrucoes400)
        if (i.tipo == tipo) return i.codigo;
    return 1;
}

// Kind-of-document code: the trimmed EspecieDoc compared exactly; any other kind is written
// as typed (the field cuts or fills it to two characters).
std::string_view CodigoEspecie400(std::string_view especie) {
    struct Par {
        std::string_view especie;
        std::string_view codigo;
    };
    static constexpr Par kEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"},
                                        {"ND", "11"}, {"DS", "12"}, {"OU", "99"}};
    const std::string_view aparada = Aparar(especie);
    for (const Par& p : kEspecies)
        if (p.especie == aparada) return p.codigo;
    return especie;
}

std::string_view TipoInscricao400(TLbPessoa pessoa) {
    switch (pessoa) {
        case pFisica:
            return "01";
        case pJuridica:
            return "02";
        default:
            return "99";
    }
}

// Fields the writer and the reader share.
constexpr CampoCnab kSequencia{395, 6, kNum};
constexpr CampoCnab kTipoRegistro{1, 1, kNum};

// Return header.
constexpr CampoCnab kRetCodigoEmpresa{27, 20, kAlfa};
constexpr CampoCnab kRetNomeCedente{47, 30, kAlfa};
constexpr CampoCnab kRetBanco{77, 3, kNum};
constexpr CampoCnab kRetDataArquivo{95, 6, kData6};
constexpr CampoCnab kRetNumeroArquivo{109, 5, kNum};
constexpr CampoCnab kRetDataCreditoLanc{380, 6, kData6};

// Return detail (type 1).
constexpr CampoCnab kRetTipoInscricao{2, 2, kNum};
constexpr CampoCnab kRetCnpj{4, 14, kAlfa};
constexpr CampoCnab kRetCpf{7, 11, kAlfa};
constexpr CampoCnab kRetCarteira{22, 3, kAlfa};
constexpr CampoCnab kRetAgencia{26, 4, kAlfa};
constexpr CampoCnab kRetConta{30, 7, kAlfa};
constexpr CampoCnab kRetContaDigito{37, 1, kAlfa};
constexpr CampoCnab kRetSeuNumero{38, 25, kAlfa};
constexpr CampoCnab kRetNossoNumero{71, 11, kAlfa};
constexpr CampoCnab kRetOcorrencia{109, 2, kNum};
constexpr CampoCnab kRetDataOcorrencia{111, 6, kData6};
constexpr CampoCnab kRetNumeroDocumento{117, 10, kAlfa};
constexpr CampoCnab kRetVencimento{147, 6, kData6};
constexpr CampoCnab kRetValorDocumento{153, 13, kValor};
constexpr CampoCnab kRetDespesaCobranca{176, 13, kValor};
constexpr CampoCnab kRetOutrasDespesas{189, 13, kValor};
constexpr CampoCnab kRetIOF{215, 13, kValor};
constexpr CampoCnab kRetAbatimento{228, 13, kValor};
constexpr CampoCnab kRetDesconto{241, 13, kValor};
constexpr CampoCnab kRetValorRecebido{254, 13, kValor};
constexpr CampoCnab kRetMoraJuros{267, 13, kValor};
constexpr CampoCnab kRetOutrosCreditos{280, 13, kValor};
constexpr CampoCnab kRetProtesto{295, 1, kAlfa};
constexpr CampoCnab kRetDataCredito{296, 6, kData6};
constexpr CampoCnab kRetMotivos[] = {
    {319, 2, kNum}, {321, 2, kNum}, {323, 2, kNum}, {325, 2, kNum}, {327, 2, kNum}};

// Return occurrences whose first motive 00 has a text of its own (accepted, paid in cash...).
bool MotivoZeroComTexto(std::int64_t ocorrencia) {
    switch (ocorrencia) {
        case 2:
        case 6:
        case 9:
        case 10:
        case 15:
        case 17:
            return true;
        default:
            return false;
    }
}

// Amounts read as a number, 0 when the field is not one.
Currency ValorDef(const LeitorRegistro& l, const CampoCnab& c) {
    const std::string_view bruto = l.Bruto(c);
    return EhNumerico(bruto) ? l.Valor(c) : Currency();
}

}  // namespace

void TLbBancoBradesco::GerarRegistroHeader400(int numeroRemessa, TListaRegistros& remessa) {
    const TLbCedente& c = Cedente();
    const std::string codigoEmpresa = CompletarEsquerda(c.CodigoCedente, 20, '0');
    RegistroCnab r(400);
    r.Escrever({
        {1, 11, kAlfa, "01REMESSA01"},
        {12, 15, kAlfa, "COBRANCA"},
        {27, 20, kAlfa, codigoEmpresa},
        {47, 30, kAlfa, c.Nome},
        {77, 3, kNum, Numero},
        {80, 15, kAlfa, "BRADESCO"},
        {95, 6, kData6, Boleto().Relogio().data},
        {101, 8, kBrancos},
        {109, 2, kAlfa, "MX"},
        {111, 7, kNum, numeroRemessa},
        {118, 277, kBrancos},
        {kSequencia, 1},
    });
    r.MaiusculasAZ();
    r.AdicionarEm(remessa);
}

void TLbBancoBradesco::GerarRegistroTransacao400(TLbTitulo& titulo, TListaRegistros& remessa) {
    const TLbCedente& c = Cedente();
    const TLbSacado& s = titulo.Sacado;
    const std::size_t n = remessa.size();

    // Title number: a bank-issued title without a number yet goes as zeros, digit "0", so the
    // bank numbers it.
    const std::string nn = CompletarEsquerda(ApenasDigitos(titulo.NossoNumero()), 11, '0');
    std::string numero = titulo.NossoNumero();
    std::string digito;
    if (c.ResponEmissao == tbBancoEmite && TextoParaInteiroDef(nn, 0) == 0) {
        numero = nn;
        digito = "0";
    } else {
        digito = titulo.NossoNumero().empty() ? "0" : CalcularDigitoVerificador(titulo);
    }

    // Fine percentage with two decimals; a fixed fine is turned into its share of the value.
    const double valor = titulo.ValorDocumento.ToDouble();
    double percentual = titulo.PercentualMulta;
    if (titulo.MultaValorFixo) percentual = valor > 0 ? titulo.PercentualMulta / valor * 100 : 0;
    const auto multa = static_cast<std::int64_t>(std::nearbyint(percentual * 100));

    const int ocorrencia = CodigoInstrucao400(titulo.OcorrenciaOriginal.Tipo);
    const Date venc = titulo.Vencimento();
    std::string instrucoes;
    if (titulo.DataProtesto().Positiva() && titulo.DataProtesto() > venc) {
        std::string i1 = ZerosAEsquerda(titulo.Instrucao1, 2);
        if (i1 == "00") i1 = "06";
        instrucoes =
            i1 + InteiroComZeros(
                     DiasAposVencimento(titulo, titulo.DataProtesto(), "o prazo de protesto"), 2);
    } else if (ocorrencia == 31) {
        instrucoes = "9999";
    } else if (titulo.DataBaixa.Positiva() && titulo.DataBaixa > venc) {
        instrucoes =
            ZerosAEsquerda(titulo.Instrucao2, 2) +
            InteiroComZeros(DiasAposVencimento(titulo, titulo.DataBaixa, "o prazo de baixa"), 2);
    } else {
        instrucoes = ZerosAEsquerda(titulo.Instrucao1, 2) + ZerosAEsquerda(titulo.Instrucao2, 2);
    }

    const std::int64_t carteira = TextoParaInteiroDef(Aparar(titulo.Carteira()), 0);
    const std::int64_t agencia = TextoParaInteiroDef(ApenasDigitos(c.Agencia()), 0);
    const std::int64_t conta = TextoParaInteiroDef(ApenasDigitos(c.Conta()), 0);
    const std::string endereco =
        s.Logradouro + " " + s.Numero + " " + s.Bairro + " " + s.Cidade + " " + s.UF;
    const std::vector<std::string>& msg = titulo.Mensagem;
    const auto linha = [&msg](std::size_t i) -> std::string_view {
        return i < msg.size() ? std::string_view(msg[i]) : std::string_view();
    };

    RegistroCnab r(400);
    r.Escrever({
        {kTipoRegistro, 1},
        {2, 19, kZeros},
        {21, 1, kNum, 0},
        {22, 3, kNum, carteira},
        {25, 5, kNum, agencia},
        {30, 7, kNum, conta},
        {37, 1, kAlfa, c.ContaDigito},
        {38, 25, kAlfa, titulo.SeuNumero},
        {63, 3, kZeros},
        {66, 1, kNum, titulo.PercentualMulta > 0 ? 2 : 0},
        {67, 4, kNum, multa},
        {71, 11, kNum, numero},
        {82, 1, kAlfa, digito},
        {83, 10, kValor, titulo.ValorDescontoAntDia},
        {93, 1, kNum, titulo.CarteiraEnvio == tceBanco ? 1 : 2},
        {94, 12, kBrancos},
        {106, 1, kNum, 2},
        {107, 2, kBrancos},
        {109, 2, kNum, ocorrencia},
        {111, 10, kAlfa, titulo.NumeroDocumento},
        {121, 6, kData6, venc},
        {127, 13, kValor, titulo.ValorDocumento},
        {140, 8, kZeros},
        {148, 2, kAlfa, CodigoEspecie400(titulo.EspecieDoc)},
        {150, 1, kAlfa, "N"},
        {151, 6, kData6, titulo.DataDocumento},
        {157, 4, kAlfa, instrucoes},
        {161, 13, kValor, titulo.ValorMoraJuros},
        {174, 6, kData6, titulo.DataDesconto >= Date(2000, 1, 1) ? titulo.DataDesconto : Date()},
        {180, 13, kValor, titulo.ValorDesconto},
        {193, 13, kValor, titulo.ValorIOF},
        {206, 13, kValor, titulo.ValorAbatimento},
        {219, 2, kNum, TipoInscricao400(s.Pessoa)},
        {221, 14, kNum, ApenasDigitos(s.CNPJCPF)},
        {235, 40, kAlfa, s.NomeSacado},
        {275, 40, kAlfa, endereco},
        {315, 12, kBrancos},
        // Digits only: a CEP typed as "01310-100" would otherwise lose its last digit.
        {327, 8, kAlfa, ApenasDigitos(s.CEP)},
        {335, 60, kAlfa, linha(0)},
        {kSequencia, n + 1},
    });
    r.MaiusculasAZ();
    std::string detalhe = r.Texto();
    if (msg.size() < 2) {
        remessa.push_back(std::move(detalhe));
        return;
    }

    // Lines 2 to 5 of the message; the record repeats the title's key so the bank can match it.
    RegistroCnab m(400);
    m.Escrever({
        {kTipoRegistro, 2},
        {2, 80, kAlfa, linha(1)},
        {82, 80, kAlfa, linha(2)},
        {162, 80, kAlfa, linha(3)},
        {242, 80, kAlfa, linha(4)},
        {322, 6, kZeros},
        {328, 13, kZeros},
        {341, 6, kZeros},
        {347, 13, kZeros},
        {360, 7, kBrancos},
        {367, 3, kNum, carteira},
        {370, 5, kNum, agencia},
        {375, 7, kNum, conta},
        {382, 1, kAlfa, c.ContaDigito},
        {383, 11, kNum, numero},
        {394, 1, kAlfa, digito},
        {kSequencia, n + 2},
    });
    m.MaiusculasAZ();
    std::string mensagem = m.Texto();
    remessa.push_back(std::move(detalhe));
    remessa.push_back(std::move(mensagem));
}

void TLbBancoBradesco::GerarRegistroTrailler400(TListaRegistros& remessa) {
    RegistroCnab r(400);
    r.Escrever({{kTipoRegistro, 9}, {2, 393, kBrancos}, {kSequencia, remessa.size() + 1}});
    r.AdicionarEm(remessa);
}

void TLbBancoBradesco::LerRetorno400(TListaRegistros& retorno) {
    TLbBoleto& b = Boleto();
    if (retorno.empty()) return;
    const LeitorRegistro cab(retorno[0], 1);
    if (cab.InteiroDef(kRetBanco, -1) != Numero)
        throw EErroLb(b.NomeArqRetorno + "não é um arquivo de retorno do " + Nome);

    const std::string codigoEmpresa = cab.Texto(kRetCodigoEmpresa);
    const std::string nomeCedente = cab.Texto(kRetNomeCedente);
    b.NumeroArquivo = static_cast<int>(cab.InteiroDef(kRetNumeroArquivo, 0));
    b.DataArquivo = cab.Data(kRetDataArquivo);
    b.DataCreditoLanc = cab.Data(kRetDataCreditoLanc);

    // The beneficiary's branch, account and document are on the first detail.
    const LeitorRegistro primeiro(retorno.size() > 1 ? std::string_view(retorno[1]) : "", 2);
    const std::string agencia = primeiro.Texto(kRetAgencia);
    const std::string conta = primeiro.Texto(kRetConta);
    const std::string contaDigito(primeiro.Bruto(kRetContaDigito));
    const bool pessoaFisica = primeiro.InteiroDef(kRetTipoInscricao, 0) == 11;
    const std::string documento = primeiro.Texto(pessoaFisica ? kRetCpf : kRetCnpj);

    ValidarDadosRetorno(agencia, conta, "", false);
    TLbCedente& c = b.Cedente;
    if (!b.LeCedenteRetorno && codigoEmpresa != CompletarEsquerda(c.CodigoCedente, 20, '0'))
        throw EErroLb("Código da Empresa do arquivo inválido");

    c.TipoInscricao = pessoaFisica ? pFisica : pJuridica;
    if (b.LeCedenteRetorno) {
        try {
            c.SetCNPJCPF(documento);
        } catch (const EErroLb&) {
            // A document the setter refuses leaves the configured one.
        }
        c.CodigoCedente = codigoEmpresa;
        c.Nome = nomeCedente;
        c.SetAgencia(agencia);
        c.AgenciaDigito = "0";
        c.SetConta(conta);
        c.ContaDigito = contaDigito;
    }

    b.ListadeBoletos.Clear();
    // The last line is the trailer; between header and trailer only type 1 lines are titles.
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string& linhaArq = retorno[i];
        if (linhaArq.empty() || linhaArq[0] != '1') continue;
        const LeitorRegistro l(linhaArq, static_cast<int>(i + 1));
        TLbTitulo& t = b.CriarTituloNaLista();

        t.SeuNumero = std::string(l.Bruto(kRetSeuNumero));
        t.NumeroDocumento = l.Texto(kRetNumeroDocumento);
        const std::int64_t codOcorrencia = l.InteiroDef(kRetOcorrencia, 0);
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(codOcorrencia));
        const TLbTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;

        if (codOcorrencia == 19) {
            // Protest instruction received: one letter, accepted or disregarded.
            const std::string letra(l.Bruto(kRetProtesto));
            t.MotivoRejeicaoComando.push_back(letra);
            t.DescricaoMotivoRejeicaoComando.emplace_back(letra == "A" ? "A - Aceito"
                                                                       : "D - Desprezado");
        } else {
            for (std::size_t k = 0; k < std::size(kRetMotivos); ++k) {
                const CampoCnab& campo = kRetMotivos[k];
                const std::string par(l.Bruto(campo));
                if (!EhNumerico(par) || par.size() != 2)
                    throw EErroLb("Linha " + std::to_string(i + 1) + ", posições " +
                                  std::to_string(campo.posicao) + "-" +
                                  std::to_string(campo.posicao + 1) + ": o motivo \"" + par +
                                  "\" não é um número.");
                const int cod = static_cast<int>(TextoParaInteiroDef(par, 0));
                if (k == 0 && cod == 0 && !MotivoZeroComTexto(codOcorrencia)) {
                    t.MotivoRejeicaoComando.emplace_back("00");
                    t.DescricaoMotivoRejeicaoComando.emplace_back("Sem Motivo");
                } else if (k == 0 || cod != 0) {
                    t.MotivoRejeicaoComando.push_back(par);
                    t.DescricaoMotivoRejeicaoComando.push_back(
                        CodMotivoRejeicaoToDescricao(tipo, cod));
                }
            }
        }

        t.DataOcorrencia = l.Data(kRetDataOcorrencia);
        if (l.Bruto({147, 2, kAlfa}) != "00") t.SetVencimento(l.Data(kRetVencimento));
        t.ValorDocumento = ValorDef(l, kRetValorDocumento);
        t.ValorIOF = ValorDef(l, kRetIOF);
        t.ValorAbatimento = ValorDef(l, kRetAbatimento);
        t.ValorDesconto = ValorDef(l, kRetDesconto);
        t.ValorMoraJuros = ValorDef(l, kRetMoraJuros);
        t.ValorOutrosCreditos = ValorDef(l, kRetOutrosCreditos);
        t.ValorRecebido = ValorDef(l, kRetValorRecebido);
        t.SetNossoNumero(std::string(l.Bruto(kRetNossoNumero)));
        t.SetCarteira(std::string(l.Bruto(kRetCarteira)));
        t.ValorDespesaCobranca = ValorDef(l, kRetDespesaCobranca);
        t.ValorOutrasDespesas = ValorDef(l, kRetOutrasDespesas);
        if (l.InteiroDef(kRetDataCredito, 0) != 0) t.DataCredito = l.Data(kRetDataCredito);
    }
}

void TLbBancoBradesco::GerarRetornoSimulado400(TListaRegistros& retorno) {
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    const std::string empresa = CompletarEsquerda(c.CodigoCedente, 20, '0');
    const std::string documento = CompletarEsquerda(ApenasDigitos(c.CNPJCPF()), 14, '0');
    const std::string agencia = ApenasDigitos(c.Agencia());
    const std::string conta = ApenasDigitos(c.Conta());
    retorno.push_back(RegistroEsparso(400, {{1, 9, kAlfa, "02RETORNO"},
                                            {kRetCodigoEmpresa, empresa},
                                            {kRetNomeCedente, c.Nome},
                                            {kRetBanco, Numero},
                                            {kRetDataArquivo, b.DataArquivo},
                                            {kRetNumeroArquivo, b.NumeroArquivo},
                                            {kRetDataCreditoLanc, b.DataCreditoLanc},
                                            {kSequencia, 1}}));
    for (const auto& titulo : b.ListadeBoletos) {
        const TLbTitulo& t = *titulo;
        const std::string codigo = TipoOCorrenciaToCod(t.OcorrenciaOriginal.Tipo);
        std::vector<Campo> campos{{kTipoRegistro, 1},
                                  {kRetTipoInscricao, c.TipoInscricao == pFisica ? 1 : 2},
                                  {kRetCnpj, documento},
                                  {kRetCarteira, t.Carteira()},
                                  {kRetAgencia, agencia},
                                  {kRetConta, conta},
                                  {kRetContaDigito, c.ContaDigito},
                                  {kRetSeuNumero, t.SeuNumero},
                                  {kRetNossoNumero, t.NossoNumero()},
                                  {kRetOcorrencia, codigo},
                                  {kRetDataOcorrencia, t.DataOcorrencia},
                                  {kRetNumeroDocumento, t.NumeroDocumento},
                                  {kRetVencimento, t.Vencimento()},
                                  {kRetValorDocumento, t.ValorDocumento},
                                  {kRetAbatimento, t.ValorAbatimento},
                                  {kRetDesconto, t.ValorDesconto},
                                  {kRetValorRecebido, t.ValorRecebido},
                                  {kRetMoraJuros, t.ValorMoraJuros},
                                  {kRetDataCredito, t.DataCredito},
                                  {kSequencia, retorno.size() + 1}};
        // The reader wants every motive pair numeric.
        for (std::size_t k = 0; k < std::size(kRetMotivos); ++k)
            campos.push_back({kRetMotivos[k], MotivoSimulado(t, k)});
        retorno.push_back(RegistroEsparso(400, std::move(campos)));
    }
    retorno.push_back(RegistroEsparso(400, {{kTipoRegistro, 9}, {kSequencia, retorno.size() + 1}}));
}

}  // namespace lumo
