/*
 * Checks the bank facade of the engine. The tests cover the neutral answers of the base bank class
 * and the errors its unimplemented readers and writers raise. They check how SetTipoCobranca loads
 * a layout's identity and discards earlier settings, and how a class installed through
 * UsarBancoClass answers occurrence texts at the moment of asking. The last tests map bank numbers
 * to layouts and require an identity for every layout except cobNenhum.
 */
#include "engine/boleto/banco.h"

#include <gtest/gtest.h>

#include "engine/boleto/boleto.h"
#include "engine/boleto/registro_bancos.h"
#include "engine/cnab/arquivo_remessa.h"
#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

// Occurrence texts that change with the bank, to show they are computed on demand.
class BancoComTextos : public TLbBancoClass {
public:
    // Number 900 and the name are set in the constructor, so the facade reports them as soon as
    // the class is installed.
    explicit BancoComTextos(TLbBanco& b) : TLbBancoClass(b) {
        Numero = 900;
        Nome = "Banco Teste";
    }
    // Only toRetornoLiquidado has a text; every other type gives an empty description.
    std::string TipoOcorrenciaToDescricao(TLbTipoOcorrencia t) override {
        return t == toRetornoLiquidado ? "06-Liquidação" : "";
    }
    // Every type except toRetornoLiquidado answers "02", so a wrong type shows up as a different
    // code.
    std::string TipoOCorrenciaToCod(TLbTipoOcorrencia t) override {
        return t == toRetornoLiquidado ? "06" : "02";
    }
};

// Factory handed to UsarBancoClass in OcorrenciaTraduzidaPeloBancoDoMomento, which installs this
// class in place of the layout's own.
std::unique_ptr<TLbBancoClass> CriarBancoComTextos(TLbBanco& b) {
    return std::make_unique<BancoComTextos>(b);
}

TEST(TLbBanco, ExigeDonoDoTipoTLbBoleto) {
    try {
        // A null owner is refused in the constructor with an EErroLb.
        TLbBanco banco(nullptr);
        ADD_FAILURE();
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(), "Aowner deve ser do tipo TLbBoleto");
    }
}

TEST(TLbBanco, ClasseBaseTemOsValoresPadrao) {
    TLbBoleto b;
    EXPECT_EQ(b.Banco.TipoCobranca(), cobNenhum);
    EXPECT_EQ(b.Banco.Nome(), "Não definido");
    EXPECT_EQ(b.Banco.Numero(), 0);
    EXPECT_EQ(b.Banco.TamanhoAgencia(), 4);
    EXPECT_EQ(b.Banco.TamanhoConta(), 10);
    EXPECT_EQ(b.Banco.TamanhoCarteira(), 0);
    EXPECT_EQ(b.Banco.TamanhoMaximoNossoNum(), 10);
    EXPECT_EQ(b.Banco.CodigosMoraAceitos(), "12");
    EXPECT_EQ(b.Banco.CodigosGeracaoAceitos(), "0123456789");
    // The default payment place is built from the current bank name.
    EXPECT_EQ(b.Banco.LocalPagamento(), "Pagar preferencialmente nas agencias do Não definido");

    // The seven occurrence translations answer neutrally.
    EXPECT_EQ(b.Banco.CodOcorrenciaToTipo(6), toRemessaRegistrar);
    EXPECT_EQ(b.Banco.CodOcorrenciaToTipoRemessa(2), toRemessaRegistrar);
    EXPECT_EQ(b.Banco.TipoOCorrenciaToCod(toRetornoLiquidado), "");
    EXPECT_EQ(b.Banco.TipoOcorrenciaToDescricao(toRetornoLiquidado), "");
    // The numeric and the string motive lookups both answer empty in the base class.
    EXPECT_EQ(b.Banco.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 14), "");
    EXPECT_EQ(b.Banco.BancoClass().CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, "A4"),
              "");
    // The base class answers "01" for a remittance type and "7" for cancelling a discount.
    EXPECT_EQ(b.Banco.TipoOcorrenciaToCodRemessa(toRemessaBaixar), "01");
    EXPECT_EQ(b.Banco.BancoClass().TipoDescontoToString(tdCancelamentoDesconto), "7");
}

TEST(TLbBanco, OperacaoNaoImplementadaNomeiaFuncaoEBanco) {
    TLbBoleto b;
    TListaRegistros lista;
    // Returns the exception text, or "(sem erro)" when nothing is thrown, so a missing error fails
    // as a visible string mismatch.
    const auto mensagem = [&](auto&& chamada) {
        try {
            chamada();
        } catch (const EErroLb& e) {
            return std::string(e.what());
        }
        return std::string("(sem erro)");
    };
    // Both remittances are built over the base bank class, which has no layout of its own.
    TArquivoRemessa remessa400(b.Banco.BancoClass(), c400, 1);
    TArquivoRemessa remessa240(b.Banco.BancoClass(), c240, 1);
    const std::string m1 = mensagem([&] { b.Banco.GerarRegistroHeader400(remessa400); });
    // Only the first line is compared exactly, including the doubled space before "para"; the
    // count below requires exactly two newlines in the full message.
    EXPECT_EQ(m1.substr(0, m1.find("\r\n")),
              "Função GerarRemessa400 não implementada  para o banco Não definido");
    EXPECT_EQ(std::count(m1.begin(), m1.end(), '\n'), 2);
    EXPECT_NE(mensagem([&] { b.Banco.GerarRegistroHeader240(remessa240); }).find("GerarRemessa240"),
              std::string::npos);
    EXPECT_NE(mensagem([&] { b.Banco.LerRetorno400(lista); }).find("LerRetorno400"),
              std::string::npos);
    EXPECT_NE(mensagem([&] { b.Banco.LerRetorno240(lista); }).find("LerRetorno240"),
              std::string::npos);
    // The writers of titles and trailers write nothing in the base.
    TLbTitulo& t = b.CriarTituloNaLista();
    // Title and trailer writers return quietly in the base class, unlike the header writers and
    // readers, which throw.
    b.Banco.GerarRegistroTransacao400(t, remessa400);
    b.Banco.GerarRegistroTrailler400(remessa400);
    EXPECT_TRUE(remessa400.Bytes().empty());
    b.Banco.GerarRegistroTransacao240(t, remessa240);
    EXPECT_EQ(remessa240.Bytes(), "");
}

TEST(TLbBanco, TrocaDeLayoutLevaIdentidadeEDescartaValoresAntigos) {
    TLbBoleto b;
    // cobSafraBradesco carries its own number 422 and correspondent number 237.
    b.Banco.SetTipoCobranca(cobSafraBradesco);
    EXPECT_EQ(b.Banco.Numero(), 422);
    EXPECT_EQ(b.Banco.NumeroCorrespondente(), 237);
    b.Banco.SetTamanhoMaximoNossoNum(3);
    b.Banco.SetOrientacoesBanco({"linha"});
    // Changing the layout resets the nosso número limit from 3 to the new layout's 8 and clears
    // the orientations.
    b.Banco.SetTipoCobranca(cobItau);
    EXPECT_EQ(b.Banco.Numero(), 341);
    EXPECT_EQ(b.Banco.Digito(), 7);
    EXPECT_EQ(b.Banco.Nome(), "Banco Itau");
    EXPECT_EQ(b.Banco.TamanhoMaximoNossoNum(), 8);
    EXPECT_TRUE(b.Banco.OrientacoesBanco().empty());
    b.Banco.SetTipoCobranca(cobSicred);
    // Accepted codes come from the layout: cobSicred allows only mora codes A and B and generation
    // codes 2 to 9.
    EXPECT_EQ(b.Banco.CodigosMoraAceitos(), "AB");
    EXPECT_EQ(b.Banco.CodigosGeracaoAceitos(), "23456789");
    b.Banco.SetTipoCobranca(cobNenhum);
    EXPECT_EQ(b.Banco.Numero(), 0);
}

TEST(TLbBanco, LocalPagamentoPadraoAcompanhaOBancoETextoProprioSobrevive) {
    TLbBoleto b;
    b.Banco.SetTipoCobranca(cobItau);
    EXPECT_EQ(b.Banco.LocalPagamento(), "Pagar preferencialmente nas agencias do Banco Itau");
    b.Banco.SetTipoCobranca(cobBradesco);
    EXPECT_EQ(b.Banco.LocalPagamento(), "Pagar preferencialmente nas agencias do Bradesco");

    // Trailing blanks are trimmed when the text is set.
    b.Banco.SetLocalPagamento("Pagável em qualquer banco   ");
    EXPECT_EQ(b.Banco.LocalPagamento(), "Pagável em qualquer banco");
    // A text set by hand survives a change of bank, while the default text follows the bank name.
    b.Banco.SetTipoCobranca(cobItau);
    EXPECT_EQ(b.Banco.LocalPagamento(), "Pagável em qualquer banco");
}

TEST(TLbBanco, OcorrenciaTraduzidaPeloBancoDoMomento) {
    TLbBoleto b;
    // The layout says cobItau, but the installed class supplies the name "Banco Teste".
    b.Banco.UsarBancoClass(cobItau, &CriarBancoComTextos);
    EXPECT_EQ(b.Banco.Nome(), "Banco Teste");
    TLbTitulo& t = b.CriarTituloNaLista();
    t.OcorrenciaOriginal.Tipo = toRetornoLiquidado;
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "06-Liquidação");
    EXPECT_EQ(t.OcorrenciaOriginal.CodigoBanco(), "06");
    // The title has not changed, yet its texts go empty under cobNenhum, so they are derived from
    // the current bank on each call rather than stored.
    b.Banco.SetTipoCobranca(cobNenhum);
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "");
    EXPECT_EQ(t.OcorrenciaOriginal.CodigoBanco(), "");
}

TEST(GetTipoCobranca, CodigosDeBancoParaLayouts) {
    // Three bank numbers, 8, 33 and 353, all map to cobSantander.
    const std::pair<int, TLbTipoCobranca> casos[] = {
        {1, cobBancoDoBrasil}, {3, cobBancoDaAmazonia}, {4, cobBancoDoNordeste},
        {8, cobSantander},     {33, cobSantander},      {353, cobSantander},
        {21, cobBanestes},     {41, cobBanrisul},       {47, cobBanese},
        {70, cobBRB},          {85, cobBancoCECRED},    {91, cobUnicredRS},
        {97, cobCrediSIS},     {99, cobUniprime},       {104, cobCaixaEconomica},
        {237, cobBradesco},    {341, cobItau},          {389, cobBancoMercantil},
        {399, cobHSBC},        {422, cobSafraBradesco}, {748, cobSicred},
        {756, cobBancoob},
    };
    for (const auto& [codigo, tipo] : casos)
        EXPECT_EQ(TLbBoleto::GetTipoCobranca(codigo), tipo) << codigo;
    try {
        // An unmapped number throws, and the message names the number.
        TLbBoleto::GetTipoCobranca(999);
        ADD_FAILURE();
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(),
                     "Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: 999");
    }
}

TEST(RegistroBancos, TodoLayoutOferecidoTemIdentidade) {
    // The loop starts at 1, and the next line checks that cobNenhum alone has no identity.
    for (int i = 1; i < kTipoCobrancaCount; ++i)
        EXPECT_NE(IdentidadeDoLayout(static_cast<TLbTipoCobranca>(i)), nullptr) << i;
    EXPECT_EQ(IdentidadeDoLayout(cobNenhum), nullptr);
}

}  // namespace
}  // namespace lumo
