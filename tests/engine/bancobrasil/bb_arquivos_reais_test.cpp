// Return files of bank 001 from other open-source projects (tests/fixtures/peers, see its
// README for what each source project asserts).

#include <gtest/gtest.h>

#include "bb_fixture.h"
#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

using ArquivosReais = teste::MotorBB;

std::string Peer(const std::string& relativo) {
    return std::string(LUMO_PEERS_DIR) + "/" + relativo;
}

// A 2009 file of a 7-digit agreement (type 7 details), read against its beneficiary.
TEST_F(ArquivosReais, Cbr643ComConvenioDeSeteDigitos) {
    TLbCedente& c = b.Cedente;
    c.SetAgencia("3325");
    c.AgenciaDigito = "1";
    c.SetConta("28935");
    c.ContaDigito = "3";
    c.Convenio = "1622420";
    b.NomeArqRetorno = Peer("kivanio-brcobranca/CBR64310.RET");
    b.LerRetorno();
    ASSERT_EQ(b.ListadeBoletos.Count(), 26);

    const TLbTitulo& t1 = b.ListadeBoletos[0];
    EXPECT_EQ(t1.NossoNumero(), "0000000003");
    EXPECT_EQ(t1.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t1.DataOcorrencia, Date(2009, 1, 20));
    EXPECT_EQ(t1.DataCredito, Date(2009, 1, 22));
    EXPECT_EQ(t1.ValorDocumento, Currency::FromCentavos(9064));
    EXPECT_EQ(t1.ValorRecebido, Currency::FromCentavos(9064));

    const TLbTitulo& t2 = b.ListadeBoletos[1];
    EXPECT_EQ(t2.NossoNumero(), "0000000030");
    EXPECT_EQ(t2.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t2.ValorDocumento, Currency::FromCentavos(22352));
    EXPECT_EQ(t2.ValorRecebido, Currency::FromCentavos(22352));
    EXPECT_EQ(t2.DataCredito, Date(2009, 1, 22));

    // The same file under another branch is refused.
    c.SetAgencia("3326");
    EXPECT_THROW(b.LerRetorno(), EErroLb);
}

TEST_F(ArquivosReais, Cnab400LaravelComBeneficiarioDoArquivo) {
    b.LeCedenteRetorno = true;
    b.NomeArqRetorno = Peer("eduardokum-laravel-boleto/cnab400/banco_brasil.ret");
    b.LerRetorno();
    EXPECT_EQ(b.Cedente.Convenio, "1112245");
    ASSERT_EQ(b.ListadeBoletos.Count(), 1);
    const TLbTitulo& t = b.ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), "0000000290");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.DataOcorrencia, Date(2015, 9, 8));
    EXPECT_EQ(t.ValorDocumento, Currency::FromCentavos(2500));
    EXPECT_EQ(t.ValorRecebido, Currency::FromCentavos(2500));
    EXPECT_EQ(t.DataCredito, Date(2015, 9, 10));

    // The synthetic sample (mostly zeros, no final newline) still gives its one detail.
    b.NomeArqRetorno = Peer("eduardokum-laravel-boleto/cnab400/bb.ret");
    b.LerRetorno();
    EXPECT_EQ(b.ListadeBoletos.Count(), 1);
}

// The sample's beneficiary document is anonymised into an invalid CNPJ: taking the beneficiary
// from the file refuses it; with a valid document in its place every title reads.
TEST_F(ArquivosReais, Cnab240Laravel) {
    const std::string caminho = Peer("eduardokum-laravel-boleto/cnab240/banco_brasil.ret");
    b.LeCedenteRetorno = true;
    b.NomeArqRetorno = caminho;
    try {
        b.LerRetorno();
        FAIL() << "CNPJ inválido aceito";
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(), "CNPJ inválido.");
    }

    b.LeCedenteRetorno = false;
    b.Cedente.Convenio = "3294860";
    std::ifstream f(caminho, std::ios::binary);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(f, l);)
        linhas.push_back(l);
    ASSERT_EQ(linhas.size(), 14u);
    EXPECT_EQ(linhas[0].substr(18, 14), "02659953000176");
    linhas[0] = teste::Por(linhas[0], 19, "11222333000181");
    Ler(linhas);
    EXPECT_EQ(b.NumeroArquivo, 257);
    EXPECT_EQ(b.DataArquivo, Date(2011, 3, 21));
    struct Esperado {
        const char* nossoNumero;
        Date vencimento;
        std::int64_t centavos;
    };
    const Esperado esperados[] = {
        {"0000000196", Date(2011, 3, 23), 4000}, {"0000000236", Date(2011, 3, 25), 3000},
        {"0000000244", Date(2011, 3, 23), 1500}, {"0000000249", Date(2011, 3, 23), 1500},
        {"0000005048", Date(2011, 4, 1), 2880},
    };
    ASSERT_EQ(b.ListadeBoletos.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        const TLbTitulo& t = b.ListadeBoletos[i];
        const Esperado& e = esperados[i];
        EXPECT_EQ(t.NossoNumero(), e.nossoNumero);
        EXPECT_EQ(t.Vencimento(), e.vencimento);
        EXPECT_EQ(t.ValorDocumento, Currency::FromCentavos(e.centavos));
        EXPECT_EQ(t.ValorRecebido, Currency::FromCentavos(e.centavos));
        EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromCentavos(500));
        EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
        EXPECT_EQ(t.DataOcorrencia, Date(2011, 3, 21));
        EXPECT_EQ(t.DataCredito, Date(2011, 3, 23));
    }
}

// Every line of this file lost its trailing blanks: the first one is 191 characters long.
TEST_F(ArquivosReais, Cnab240SemBrancosFinaisEhRecusado) {
    b.NomeArqRetorno = Peer("kivanio-brcobranca/CNAB240.RET");
    try {
        b.LerRetorno();
        FAIL() << "arquivo aceito";
    } catch (const EErroLb& e) {
        EXPECT_EQ(
            std::string(e.what()),
            b.NomeArqRetorno + "\r\nNão é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400");
    }
    EXPECT_EQ(b.ListadeBoletos.Count(), 0);
}

}  // namespace
}  // namespace lumo
