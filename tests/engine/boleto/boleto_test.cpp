/*
 * Tests for TLbBoleto: the order of the mandatory-data checks and the banks that waive check
 * digits, output calls forwarded to an attached TLbBoletoFCClass, the two-way link between a
 * boleto and its printer, and the standard message lines built from a title. Mensagem turns a
 * thrown EErroLb into its text, so each step compares the exact message. The Impressora stub
 * counts the calls that reach it.
 */
#include "engine/boleto/boleto.h"

#include <gtest/gtest.h>

#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

// Returns the what() text of an EErroLb thrown by f, or "(sem erro)" when f returns normally; an
// exception of any other type is not caught here.
std::string Mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const EErroLb& e) {
        return e.what();
    }
    return "(sem erro)";
}

// One counter for all three outputs, so a call that fails before reaching the printer leaves the
// count unchanged.
class Impressora : public TLbBoletoFCClass {
public:
    void Imprimir() override { ++chamadas; }
    void GerarPDF() override { ++chamadas; }
    void GerarHTML() override { ++chamadas; }
    int chamadas = 0;
};

// Sets the five beneficiary fields ChecarDadosObrigatorios inspects, so a boleto filled here
// passes that check.
void PreencherCedente(TLbCedente& c) {
    c.Nome = "Empresa";
    c.SetConta("12345");
    c.ContaDigito = "6";
    c.SetAgencia("57");
    c.AgenciaDigito = "1";
}

// Each assignment clears one missing field and exposes the next, which shows the order: name,
// account, account digit, agency, agency digit.
TEST(TLbBoleto, ChecarDadosObrigatoriosNaOrdemComExcecoesPorBanco) {
    TLbBoleto b;
    EXPECT_EQ(Mensagem([&] { b.ChecarDadosObrigatorios(); }), "Nome do cedente não informado");
    b.Cedente.Nome = "Empresa";
    EXPECT_EQ(Mensagem([&] { b.ChecarDadosObrigatorios(); }), "Conta não informada");
    b.Cedente.SetConta("123");
    EXPECT_EQ(Mensagem([&] { b.ChecarDadosObrigatorios(); }), "Dígito da conta não informado");
    // Under Banestes the account-digit error disappears with the digit still empty, and once the
    // agency is set the boleto passes without an agency digit.
    b.Banco.SetTipoCobranca(cobBanestes);  // waives both digits
    EXPECT_EQ(Mensagem([&] { b.ChecarDadosObrigatorios(); }), "Agência não informada");
    b.Cedente.SetAgencia("1");
    EXPECT_EQ(Mensagem([&] { b.ChecarDadosObrigatorios(); }), "(sem erro)");
    // Bradesco with an account digit still demands the agency digit.
    b.Banco.SetTipoCobranca(cobBradesco);
    b.Cedente.ContaDigito = "0";
    EXPECT_EQ(Mensagem([&] { b.ChecarDadosObrigatorios(); }), "Dígito da agência não informado");
    // With the agency digit still empty, each of these banks accepts the boleto.
    for (TLbTipoCobranca semDigito :
         {cobCaixaEconomica, cobCaixaSicob, cobItau, cobBanrisul, cobBanese}) {
        b.Banco.SetTipoCobranca(semDigito);
        EXPECT_EQ(Mensagem([&] { b.ChecarDadosObrigatorios(); }), "(sem erro)") << semDigito;
    }
}

TEST(TLbBoleto, ImprimirExigeImpressoraEBanco) {
    TLbBoleto b;
    PreencherCedente(b.Cedente);
    // With no printer attached, every output call fails with the same message.
    EXPECT_EQ(Mensagem([&] { b.Imprimir(); }), "Nenhum componente \"LbBoletoFC\" associado");
    EXPECT_EQ(Mensagem([&] { b.GerarPDF(); }), "Nenhum componente \"LbBoletoFC\" associado");
    Impressora fc;
    b.SetLbBoletoFC(&fc);
    EXPECT_EQ(fc.LbBoleto(), &b);
    // Only Imprimir also needs a bank; GerarPDF and GerarHTML run without one. The refused
    // Imprimir never reaches the printer, so the count of 3 is GerarPDF, GerarHTML and the
    // Imprimir after the bank is set.
    EXPECT_EQ(Mensagem([&] { b.Imprimir(); }), "Banco não definido, impossivel listar boleto");
    b.GerarPDF();
    b.GerarHTML();
    b.Banco.SetTipoCobranca(cobBradesco);
    b.Imprimir();
    EXPECT_EQ(fc.chamadas, 3);
    b.Cedente.Nome.clear();
    // With printer and bank in place, the mandatory-data check still runs before output.
    EXPECT_EQ(Mensagem([&] { b.GerarHTML(); }), "Nome do cedente não informado");
}

// A printer is linked to one boleto at a time: linking a second boleto unlinks the first, and
// destroying either side clears the other side's pointer.
TEST(TLbBoleto, LigacaoComImpressoraDesfeitaPorQualquerLado) {
    auto fc = std::make_unique<Impressora>();
    {
        TLbBoleto b;
        b.SetLbBoletoFC(fc.get());
        TLbBoleto outro;
        outro.SetLbBoletoFC(fc.get());  // moves the link
        EXPECT_EQ(b.LbBoletoFC(), nullptr);
        EXPECT_EQ(fc->LbBoleto(), &outro);
    }
    // outro was destroyed when the block ended, so the printer no longer points at it.
    EXPECT_EQ(fc->LbBoleto(), nullptr);
    TLbBoleto b;
    b.SetLbBoletoFC(fc.get());
    fc.reset();
    EXPECT_EQ(b.LbBoletoFC(), nullptr);
}

TEST(TLbBoleto, MensagensPadroesNaOrdemEComValores) {
    TLbBoleto b;
    TLbTitulo& t = b.CriarTituloNaLista();
    t.SetVencimento(Date(2025, 3, 10));
    t.ValorDocumento = Currency::Parse("1500").value();
    t.SetDataProtesto(Date(2025, 3, 15));
    t.ValorAbatimento = Currency::Parse("10").value();
    t.DataAbatimento = Date(2025, 3, 1);
    t.ValorDesconto = Currency::Parse("2.5").value();
    t.DataDesconto = Date(2025, 3, 5);
    t.ValorDesconto2 = Currency::Parse("1").value();
    t.ValorMoraJuros = Currency::Parse("1").value();
    t.TaxaMoraJuros = Currency::Parse("3").value();
    t.SetCodigoMora("2");
    t.DataMoraJuros = Date(2025, 3, 10);
    t.PercentualMulta = 2;
    t.DataLimitePagto = Date(2025, 4, 9);

    std::vector<std::string> linhas;
    // Protest: 15/03 − 10/03 = 5 calendar days. Juros R$ 1,50 matches 1500 × 3 % / 30 from
    // TaxaMoraJuros under code "2", not ValorMoraJuros 1, and starts 11/03, the day after
    // DataMoraJuros. Multa: 2 % of 1500 = 30,00. Limit: 09/04 − 10/03 = 30 days.
    b.AdicionarMensagensPadroes(t, linhas);
    const std::vector<std::string> esperadas = {
        "Protestar em 5 dias corridos após o vencimento",
        "Conceder abatimento de R$ 10,00 para pagamento ate 01/03/2025",
        "Conceder desconto de R$ 2,50 para pagamento até 05/03/2025",
        "Conceder desconto de R$ 1,00 por dia de antecipaçao",
        "Cobrar juros de R$ 1,50 por dia de atraso para pagamento a partir de 11/03/2025",
        "Cobrar Multa de R$ 30,00 após o vencimento.",
        "Não Receber após 30 dias",
    };
    EXPECT_EQ(linhas, esperadas);

    linhas.clear();
    // Working days reword the protest line. Zero amounts drop the abatimento, discount and juros
    // lines. A fixed fine prints PercentualMulta 2 as R$ 2,00 from 11/03, the day after DataMulta.
    // A limit of 01/03, before the 10/03 due date, gives "após o Vencimento".
    t.SetTipoDiasProtesto(diUteis);
    t.MultaValorFixo = true;
    t.DataMulta = Date(2025, 3, 10);
    t.DataLimitePagto = Date(2025, 3, 1);
    t.ValorAbatimento = Currency();
    t.ValorDesconto = Currency();
    t.ValorDesconto2 = Currency();
    t.ValorMoraJuros = Currency();
    b.AdicionarMensagensPadroes(t, linhas);
    EXPECT_EQ(linhas, (std::vector<std::string>{"Protestar no 5º dia útil após o vencimento",
                                                "Cobrar Multa de R$ 2,00 a partir 11/03/2025",
                                                "Não Receber após o Vencimento"}));

    linhas.clear();
    // With ImprimirMensagemPadrao off, no line is added, even for a title that produced lines
    // above.
    b.ImprimirMensagemPadrao = false;
    b.AdicionarMensagensPadroes(t, linhas);
    EXPECT_TRUE(linhas.empty());
}

}  // namespace
}  // namespace lumo
