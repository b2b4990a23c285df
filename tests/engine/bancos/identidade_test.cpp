// Identity and sizes of every registered layout, as the slip and the file headers show them.

#include <gtest/gtest.h>

#include "engine/boleto/boleto.h"
#include "engine/boleto/registro_bancos.h"
#include "engine/cnab/arquivo_remessa.h"
#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

// One layout's expected identity and sizes, each compared with the Banco getter of matching
// meaning. orientacoes says whether OrientacoesBanco holds one entry or none.
struct Identidade {
    TLbTipoCobranca tipo;
    int numero;
    int digito;
    const char* nome;
    // cobBancoDoBrasil and cobCaixaSicob expect a maximum of 0. Their refusals in the error tests
    // show a maximum that follows the agreement or the portfolio instead (7 or 17, 10 or 15).
    int agencia, conta, carteira, maximoNossoNumero;
    // The accepted codes are compared as whole strings, so both their order and their content are
    // part of the expectation.
    const char* codigosMora;
    const char* codigosGeracao;
    int correspondente;
    int versaoArquivo, versaoLote;
    bool orientacoes;
};

// Two pairs share a number and name. cobCaixaEconomica and cobCaixaSicob differ in account and
// portfolio widths, maximum and file versions. cobBancoSafra and cobSafraBradesco differ in digit,
// widths and correspondent number.
constexpr Identidade kIdentidades[] = {
    {cobBancoDoBrasil, 1, 9, "Banco do Brasil", 4, 12, 2, 0, "123", "0123456789", 0, 0, 0, false},
    {cobSantander, 33, 7, "Santander", 4, 11, 3, 12, "12", "0123456789", 0, 0, 0, false},
    {cobCaixaEconomica, 104, 0, "Caixa Economica Federal", 5, 10, 2, 15, "12", "0123456789", 0, 50,
     30, true},
    {cobCaixaSicob, 104, 0, "Caixa Economica Federal", 5, 8, 0, 0, "12", "0123456789", 0, 0, 0,
     true},
    {cobBradesco, 237, 2, "Bradesco", 4, 7, 2, 11, "12", "0123456789", 0, 0, 0, false},
    {cobBancoMercantil, 389, 1, "Banco Mercantil", 4, 10, 2, 6, "12", "0123456789", 0, 0, 0, false},
    {cobSicred, 748, 10, "Sicredi", 4, 5, 1, 8, "AB", "23456789", 0, 0, 0, false},
    {cobBancoob, 756, 0, "SICOOB", 4, 12, 1, 7, "012", "0123456789", 0, 81, 40, false},
    {cobBanrisul, 41, 8, "Banrisul", 4, 7, 1, 8, "01", "0123456789", 0, 0, 0, true},
    {cobBanestes, 21, 3, "Banestes", 3, 11, 2, 8, "12", "0123456789", 0, 0, 0, false},
    {cobHSBC, 399, 9, "HSBC", 4, 5, 3, 13, "12", "0123456789", 0, 0, 0, false},
    {cobBancoSafra, 422, 7, "Banco Safra", 5, 8, 2, 9, "12", "0123456789", 0, 0, 0, false},
    {cobSafraBradesco, 422, 2, "Banco Safra", 4, 7, 2, 9, "12", "0123456789", 237, 0, 0, false},
};

TEST(Layouts, IdentidadeETamanhos) {
    for (const Identidade& i : kIdentidades) {
        SCOPED_TRACE(i.nome);
        // Every row must be registered in the layout registry before SetTipoCobranca selects it.
        EXPECT_TRUE(LayoutRegistrado(i.tipo));
        TLbBoleto b;
        b.Banco.SetTipoCobranca(i.tipo);
        EXPECT_EQ(b.Banco.Numero(), i.numero);
        EXPECT_EQ(b.Banco.Digito(), i.digito);
        EXPECT_EQ(b.Banco.Nome(), i.nome);
        EXPECT_EQ(b.Banco.TamanhoAgencia(), i.agencia);
        EXPECT_EQ(b.Banco.TamanhoConta(), i.conta);
        EXPECT_EQ(b.Banco.TamanhoCarteira(), i.carteira);
        EXPECT_EQ(b.Banco.TamanhoMaximoNossoNum(), i.maximoNossoNumero);
        EXPECT_EQ(b.Banco.CodigosMoraAceitos(), i.codigosMora);
        EXPECT_EQ(b.Banco.CodigosGeracaoAceitos(), i.codigosGeracao);
        EXPECT_EQ(b.Banco.NumeroCorrespondente(), i.correspondente);
        EXPECT_EQ(b.Banco.LayoutVersaoArquivo(), i.versaoArquivo);
        EXPECT_EQ(b.Banco.LayoutVersaoLote(), i.versaoLote);
        EXPECT_EQ(b.Banco.OrientacoesBanco().size(), i.orientacoes ? 1u : 0u);
    }
}

// The two layouts sharing number 104 expect one fixed text. Every other layout expects the fixed
// prefix followed by its own nome field, so a change to a name in the table also changes this
// expectation.
TEST(Layouts, LocalDePagamento) {
    for (const Identidade& i : kIdentidades) {
        SCOPED_TRACE(i.nome);
        TLbBoleto b;
        b.Banco.SetTipoCobranca(i.tipo);
        const bool caixa = i.tipo == cobCaixaEconomica || i.tipo == cobCaixaSicob;
        EXPECT_EQ(b.Banco.LocalPagamento(),
                  caixa ? std::string("Preferencialmente nas Casas Lotéricas até o valor limite")
                        : "Pagar preferencialmente nas agencias do " + std::string(i.nome));
    }
}

// Layouts without a writer or reader for a file layout refuse it by name.
TEST(Layouts, ArquivosSemImplementacaoSaoRecusados) {
    // One file operation that a layout must refuse by name.
    struct Recusa {
        TLbTipoCobranca tipo;
        const char* operacao;
    };
    constexpr Recusa kRecusas[] = {
        {cobBancoMercantil, "LerRetorno400"},   {cobBancoMercantil, "LerRetorno240"},
        {cobBancoMercantil, "GerarRemessa240"}, {cobBanestes, "GerarRemessa240"},
        {cobBanestes, "LerRetorno240"},         {cobHSBC, "GerarRemessa240"},
        {cobSafraBradesco, "GerarRemessa240"},  {cobSafraBradesco, "LerRetorno240"},
    };
    // Each row runs only its named operation. The read calls get an empty record list, so the
    // refusal cannot depend on file content, and it must come before the remittance object below
    // is built.
    for (const Recusa& r : kRecusas) {
        TLbBoleto b;
        b.Banco.SetTipoCobranca(r.tipo);
        SCOPED_TRACE(b.Banco.Nome() + " " + r.operacao);
        TListaRegistros linhas;
        const std::string op = r.operacao;
        try {
            if (op == "LerRetorno400") b.Banco.LerRetorno400(linhas);
            if (op == "LerRetorno240") b.Banco.LerRetorno240(linhas);
            // Built for every row that gets this far, but used only by the GerarRemessa240 rows.
            TArquivoRemessa remessa(b.Banco.BancoClass(), c240, 1);
            if (op == "GerarRemessa240") b.Banco.GerarRegistroHeader240(remessa);
            ADD_FAILURE() << "no error";
        } catch (const EErroLb& e) {
            const std::string m = e.what();
            // Only the text before the first \r\n is compared. It must match exactly, including
            // the two spaces before "para" and the layout name from Nome().
            EXPECT_EQ(m.substr(0, m.find("\r\n")),
                      "Função " + op + " não implementada  para o banco " + b.Banco.Nome());
        }
    }
}

}  // namespace
}  // namespace lumo
