/*
 * Tests TLbTitulo in a boleto set to Itau with a clock fixed at 10/03/2025. It covers the defaults
 * CriarTituloNaLista takes from bank, beneficiary and clock, and NossoNumero and Carteira padded
 * or refused by the bank's widths. It also covers mora and generation codes checked per bank,
 * protest date and days kept in step, and installment limits enforced only under the carnê layout.
 * Setters that throw are shown to keep the previous value.
 */
#include "engine/boleto/titulo.h"

#include <gtest/gtest.h>

#include "engine/boleto/boleto.h"
#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

// Returns the EErroLb text thrown by f, or "(sem erro)" when nothing throws.
std::string Mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const EErroLb& e) {
        return e.what();
    }
    return "(sem erro)";
}

// Only its layout matters here: SetLayOut decides whether the title checks installments.
class Impressora : public TLbBoletoFCClass {
public:
    void Imprimir() override { ++impressoes; }
    void GerarPDF() override {}
    void GerarHTML() override {}
    int impressoes = 0;
};

class TituloTest : public ::testing::Test {
protected:
    TituloTest() {
        // DataProcessamento of every new title is taken from this fixed clock.
        b.Relogio = [] { return DataHora{Date(2025, 3, 10), 8, 0, 0, 0}; };
        b.Banco.SetTipoCobranca(cobItau);  // portfolio 3, number 8, mora "12"
    }
    TLbBoleto b;
};

TEST_F(TituloTest, ValoresIniciais) {
    b.Cedente.CaracTitulo = tcVinculada;
    TLbTitulo& t = b.CriarTituloNaLista();
    // The returned reference is the element stored in ListadeBoletos.
    EXPECT_EQ(&t, &b.ListadeBoletos[0]);
    EXPECT_EQ(t.LocalPagamento, "Pagar preferencialmente nas agencias do Banco Itau");
    EXPECT_EQ(t.EspecieDoc, "DM");
    EXPECT_EQ(t.Aceite, atNao);
    EXPECT_EQ(t.DataProcessamento, Date(2025, 3, 10));
    EXPECT_EQ(t.CarteiraEnvio, tceCedente);
    // CaracTitulo is copied from the beneficiary. CarteiraEnvio follows ResponEmissao at creation,
    // so a title made after switching to tbBancoEmite gets tceBanco.
    EXPECT_EQ(t.CaracTitulo, tcVinculada);
    EXPECT_EQ(t.CodigoGeracao(), "2");
    EXPECT_EQ(t.TipoImpressao, tipNormal);
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRemessaRegistrar);
    EXPECT_TRUE(t.Vencimento().Vazia());
    b.Cedente.ResponEmissao = tbBancoEmite;
    EXPECT_EQ(b.CriarTituloNaLista().CarteiraEnvio, tceBanco);
    // Clear removes every title from the list.
    b.ListadeBoletos.Clear();
    EXPECT_EQ(b.ListadeBoletos.Count(), 0);
}

TEST_F(TituloTest, NossoNumeroPreencheOuRecusaPeloTamanhoDoBanco) {
    TLbTitulo& t = b.CriarTituloNaLista();
    // Non-digits are dropped and the rest is left-padded to Itau's width of 8: "12-34" becomes
    // "00001234", and "" becomes "00000000". Nine digits throw and keep the previous value.
    t.SetNossoNumero("12-34");
    EXPECT_EQ(t.NossoNumero(), "00001234");
    t.SetNossoNumero("");
    EXPECT_EQ(t.NossoNumero(), "00000000");
    EXPECT_EQ(Mensagem([&] { t.SetNossoNumero("123456789"); }),
              "Tamanho Máximo do Nosso Número é: 8");
    EXPECT_EQ(t.NossoNumero(), "00000000");
}

TEST_F(TituloTest, CarteiraNumericaPreenchidaELiteralMantida) {
    TLbTitulo& t = b.CriarTituloNaLista();
    // Itau's portfolio width is 3, so "9" becomes "009". Letters are kept as given, and so is "0".
    t.SetCarteira("9");
    EXPECT_EQ(t.Carteira(), "009");
    t.SetCarteira("RG");
    EXPECT_EQ(t.Carteira(), "RG");
    t.SetCarteira("0");
    EXPECT_EQ(t.Carteira(), "0");
    // A bank without a portfolio width keeps the number instead of erasing it.
    b.Banco.SetTipoCobranca(cobNenhum);
    t.SetCarteira("17");
    EXPECT_EQ(t.Carteira(), "17");
}

TEST_F(TituloTest, CodigosDeMoraEGeracaoConferidosPeloBanco) {
    TLbTitulo& t = b.CriarTituloNaLista();
    // A code passes when it occurs inside the bank's list "12", so "3" is refused while "12" and
    // "1" pass. An empty code is refused, and the previous code stays.
    EXPECT_EQ(Mensagem([&] { t.SetCodigoMora("3"); }),
              "Código de Mora/Juros informado não é permitido para este banco!");
    t.SetCodigoMora("12");  // a substring of "12"
    EXPECT_EQ(t.CodigoMora(), "12");
    t.SetCodigoMora("1");
    EXPECT_EQ(Mensagem([&] { t.SetCodigoMora(""); }),
              "Código de Mora/Juros informado não é permitido para este banco!");
    EXPECT_EQ(t.CodigoMora(), "1");
    // Under Sicred, generation code "1" is refused and "5" is accepted.
    b.Banco.SetTipoCobranca(cobSicred);
    EXPECT_EQ(Mensagem([&] { t.SetCodigoGeracao("1"); }), "Código de Geração Inválido!");
    t.SetCodigoGeracao("5");
    EXPECT_EQ(t.CodigoGeracao(), "5");
}

TEST_F(TituloTest, ProtestoEmDiasUteisDeUmaSexta) {
    TLbTitulo& t = b.CriarTituloNaLista();
    t.SetTipoDiasProtesto(diUteis);
    // Five working days from Friday 07/02 run Monday 10 to Friday 14, giving 14/02.
    t.SetVencimento(Date(2025, 2, 7));  // Friday
    t.SetDiasDeProtesto(5);
    EXPECT_EQ(t.DataProtesto(), Date(2025, 2, 14));
    // Switching to calendar days recomputes the date from the days.
    t.SetTipoDiasProtesto(diCorridos);
    // 07/02 + 5 calendar days = 12/02.
    EXPECT_EQ(t.DataProtesto(), Date(2025, 2, 12));
    // A date sets the days.
    t.SetDataProtesto(Date(2025, 2, 17));
    // 17/02 − 07/02 = 10 calendar days.
    EXPECT_EQ(t.DiasDeProtesto(), 10);
    // Under working days a weekend date moves to Monday.
    t.SetTipoDiasProtesto(diUteis);
    t.SetDataProtesto(Date(2025, 2, 22));
    // Saturday 22/02 moves to Monday 24/02, which is 11 working days after 07/02: five in the week
    // of the 10th, five in the week of the 17th, then the 24th.
    EXPECT_EQ(t.DataProtesto(), Date(2025, 2, 24));
    EXPECT_EQ(t.DiasDeProtesto(), 11);
    // Clearing the date under working days leaves no date.
    t.SetDataProtesto(Date());
    EXPECT_TRUE(t.DataProtesto().Vazia());
    // Without a date, the days fall back to 0.
    EXPECT_EQ(t.DiasDeProtesto(), 0);
}

TEST_F(TituloTest, ProtestoSemVencimentoNaoCalcula) {
    TLbTitulo& t = b.CriarTituloNaLista();
    t.SetDiasDeProtesto(5);
    // Days alone give no date while the due date is empty. Once the due date is set, calendar days
    // (the default type) give 07/02 + 5 = 12/02.
    EXPECT_TRUE(t.DataProtesto().Vazia());
    t.SetVencimento(Date(2025, 2, 7));
    EXPECT_EQ(t.DataProtesto(), Date(2025, 2, 12));
}

TEST_F(TituloTest, ParcelasConferidasSoNoCarne) {
    TLbTitulo& t = b.CriarTituloNaLista();
    t.SetParcela(3);  // no printer: no check
    EXPECT_EQ(t.Parcela(), 3);
    Impressora fc;
    fc.SetLayOut(lCarne);
    b.SetLbBoletoFC(&fc);
    // Under carnê, Parcela may equal but not exceed TotalParcelas. Parcel 5 of 4, or a total of 2
    // under parcel 3, both throw and leave 3 and 4 in place.
    t.SetTotalParcelas(4);
    EXPECT_EQ(Mensagem([&] { t.SetParcela(5); }),
              "Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê");
    EXPECT_EQ(Mensagem([&] { t.SetTotalParcelas(2); }),
              "Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê");
    EXPECT_EQ(t.Parcela(), 3);
    EXPECT_EQ(t.TotalParcelas(), 4);
    fc.SetLayOut(lPadrao);
    // Under lPadrao no check runs, so parcel 5 of 4 is stored.
    t.SetParcela(5);
    EXPECT_EQ(t.Parcela(), 5);
}

}  // namespace
}  // namespace lumo
