// The refusals of the layouts: portfolios a bank does not know, missing agreements and numbers
// longer than the bank's maximum, each with its message.

#include <gtest/gtest.h>

#include "boleto_referencia.h"
#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

// One refusal: the layout, the agreement and portfolio set before the number, the number itself,
// and the exact text of the expected EErroLb.
struct Recusa {
    TLbTipoCobranca tipo;
    const char* convenio;
    const char* carteira;
    const char* nossoNumero;
    bool codigoBarras;  // the error comes from the barcode, not from the number's setter
    // Compared with EXPECT_STREQ, so the \r\n breaks, quotes and accented letters must match byte
    // for byte.
    const char* mensagem;
};

// Every length row passes a number one digit longer than the maximum its message names. For
// cobBancoDoBrasil that maximum follows the agreement: 7 with the four-digit 1234 and 17 with the
// six-digit 123456.
constexpr Recusa kRecusas[] = {
    {cobBancoDoBrasil, "", "18", "1", false,
     "Banco do Brasil requer que o Convênio do Cedente seja informado."},
    {cobBancoDoBrasil, "1234", "", "1", false,
     "Banco do Brasil requer que a carteira seja informada antes do Nosso Número."},
    {cobBancoDoBrasil, "1234", "18", "12345678", false, "Tamanho Máximo do Nosso Número é: 7"},
    {cobBancoDoBrasil, "123456", "18", "123456789012345678", false,
     "Tamanho Máximo do Nosso Número é: 17"},
    {cobSantander, "", "101", "1234567890123", false, "Tamanho Máximo do Nosso Número é: 12"},
    {cobCaixaEconomica, "", "CR", "1", true, "Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\""},
    {cobCaixaEconomica, "", "RG", "1234567890123456", false,
     "Tamanho Máximo do Nosso Número é: 15"},
    {cobCaixaSicob, "", "CR", "12345678901", false, "Tamanho Máximo do Nosso Número é: 10"},
    {cobCaixaSicob, "870123", "SR", "1234567890123456", false,
     "Tamanho Máximo do Nosso Número é: 15"},
    {cobBradesco, "", "09", "123456789012", false, "Tamanho Máximo do Nosso Número é: 11"},
    {cobBancoMercantil, "", "06", "1234567", false, "Tamanho Máximo do Nosso Número é: 6"},
    {cobSicred, "", "1", "123456789", false, "Tamanho Máximo do Nosso Número é: 8"},
    {cobBancoob, "", "2", "1", true, "Carteira Inválida.\r\nUtilize \"1\" ou \"3\"."},
    {cobBancoob, "", "1", "12345678", false, "Tamanho Máximo do Nosso Número é: 7"},
    {cobBanrisul, "", "1", "123456789", false, "Tamanho Máximo do Nosso Número é: 8"},
    {cobBanestes, "", "01", "123456789", false, "Tamanho Máximo do Nosso Número é: 8"},
    {cobHSBC, "", "", "1", false,
     "Banco HSBC requer que a carteira seja informada antes do Nosso Número."},
    {cobHSBC, "", "CSB", "123456", false, "Tamanho Máximo do Nosso Número é: 5"},
    {cobHSBC, "", "CNR", "12345678901234", false, "Tamanho Máximo do Nosso Número é: 13"},
    {cobHSBC, "", "3", "1", true, "Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\""},
    {cobBancoSafra, "", "02", "1234567890", false, "Tamanho Máximo do Nosso Número é: 9"},
    {cobSafraBradesco, "", "09", "1234567890", false, "Tamanho Máximo do Nosso Número é: 9"},
};

TEST(Layouts, RecusasComMensagem) {
    for (const Recusa& r : kRecusas) {
        // A new TLbBoleto per row, so no layout, agreement or title carries over from one row to
        // the next.
        TLbBoleto b;
        teste::FixarRelogio(b);
        b.Banco.SetTipoCobranca(r.tipo);
        SCOPED_TRACE(b.Banco.Nome() + " " + r.carteira + " " + r.nossoNumero);
        b.Cedente.Convenio = r.convenio;
        // The title is created directly, without NovoTitulo, so that the number setter runs inside
        // the try and its refusal can be caught.
        TLbTitulo& t = b.CriarTituloNaLista();
        t.SetCarteira(r.carteira);
        t.SetVencimento(Date(2024, 7, 10));
        try {
            // Length and missing-field rows must throw here. A row that passes this line has to be
            // flagged codigoBarras, and then building the barcode must throw; reaching ADD_FAILURE
            // means nothing refused the title.
            t.SetNossoNumero(r.nossoNumero);
            EXPECT_TRUE(r.codigoBarras) << "the number was accepted";
            b.Banco.MontarCodigoBarras(t);
            ADD_FAILURE() << "no error";
        } catch (const EErroLb& e) {
            EXPECT_STREQ(e.what(), r.mensagem);
        }
    }
}

// The printed number needs the same portfolio as the barcode.
TEST(Layouts, CaixaRecusaCarteiraTambemNoNumeroImpresso) {
    // CR is outside the RG and SR that the cobCaixaEconomica message allows. SetNossoNumero still
    // accepts 1, and the printed number and the check digit must each throw on their own, not only
    // the barcode.
    TLbBoleto b;
    b.Banco.SetTipoCobranca(cobCaixaEconomica);
    TLbTitulo& t = b.CriarTituloNaLista();
    t.SetCarteira("CR");
    t.SetNossoNumero("1");
    EXPECT_THROW(b.Banco.MontarCampoNossoNumero(t), EErroLb);
    EXPECT_THROW(b.Banco.CalcularDigitoVerificador(t), EErroLb);
}

}  // namespace
}  // namespace lumo
