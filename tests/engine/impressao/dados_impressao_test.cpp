/*
 * Checks the data sets handed to the report engine: the title, cedente and bank sets built by
 * MontarDadosImpressao and MontarConjuntoBanco. Two helpers build an engine with a fixed clock and
 * cedente, then add titles with fixed dates, values, payer and guarantor. That way every expected
 * value can be written down or recomputed from the bank object. Printed fields are read back by
 * row index and field name: as text through Texto, as numbers through Inteiro, or as typed values
 * through Valor.
 */
#include "engine/impressao/dados_impressao.h"

#include <gtest/gtest.h>

#include "engine/boleto/boleto.h"

namespace lumo {
namespace {

void Cedente(TLbBoleto& b, TLbTipoCobranca tipo) {
    // A fixed clock keeps any date or time the engine takes from the current moment the same on
    // every run.
    b.Relogio = [] { return DataHora{Date(2024, 5, 10), 14, 30, 15, 0}; };
    b.Banco.SetTipoCobranca(tipo);
    TLbCedente& c = b.Cedente;
    c.Nome = "Lumo Comércio Ltda";
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF("11222333000181");
    c.SetAgencia("123");
    c.AgenciaDigito = "0";
    c.SetConta("12345678");
    c.ContaDigito = "7";
    c.CodigoCedente = "12345";
    c.ResponEmissao = tbBancoEmite;
    c.Cidade = "Vitória";
    c.UF = "ES";
}

// Each call appends a new title to the list, so the row index in the printed set equals the order
// of calls.
TLbTitulo& Titulo(TLbBoleto& b, const std::string& carteira, const std::string& nossoNumero) {
    TLbTitulo& t = b.CriarTituloNaLista();
    t.SetCarteira(carteira);
    t.SetNossoNumero(nossoNumero);
    t.SetVencimento(Date(2024, 7, 10));
    t.DataDocumento = Date(2024, 5, 2);
    t.ValorDocumento = Currency::FromCentavos(100002);
    t.NumeroDocumento = "NF-" + nossoNumero;
    t.Aceite = atSim;
    t.SetTotalParcelas(3);
    t.SetParcela(2);
    t.Sacado.NomeSacado = "Maria da Silva";
    t.Sacado.CNPJCPF = "123.456.789-09";
    t.Sacado.SacadoAvalista.NomeAvalista = "João Avalista";
    t.Sacado.SacadoAvalista.CNPJCPF = "987.654.321-00";
    t.Sacado.Fone = "27 3333-4444";
    return t;
}

// Every bank-computed field must be exactly what the engine computes for the same title, so
// the printed barcode, line and numbers never disagree with the remittance.
TEST(DadosImpressao, CamposCalculadosPeloBancoEmTresBancos) {
    // Each bank runs in a fresh engine, so no state crosses from one bank to the next.
    for (TLbTipoCobranca tipo : {cobItau, cobBanestes, cobSicred}) {
        SCOPED_TRACE(tipo);
        TLbBoleto b;
        Cedente(b, tipo);
        Titulo(b, "1", "1");
        Titulo(b, "1", "4242");
        const DadosImpressao d = MontarDadosImpressao(b, "/logos");
        // One row per title, in list order.
        ASSERT_EQ(d.Titulo.registros.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            TLbTitulo& t = b.ListadeBoletos[i];
            const std::string barras = b.Banco.MontarCodigoBarras(t);
            // The barcode has 44 digits. After the data is built, the title's LinhaDigitada also
            // equals the printed line, so the title and the print agree.
            EXPECT_EQ(barras.size(), 44u);
            EXPECT_EQ(d.Titulo.Texto(i, "CodBarras"), barras);
            EXPECT_EQ(d.Titulo.Texto(i, "LinhaDigitavel"), b.Banco.MontarLinhaDigitavel(barras, t));
            EXPECT_EQ(t.LinhaDigitada(), d.Titulo.Texto(i, "LinhaDigitavel"));
            EXPECT_EQ(d.Titulo.Texto(i, "NossoNum"), b.Banco.MontarCampoNossoNumero(t));
            EXPECT_EQ(d.Titulo.Texto(i, "CodCedente"), b.Banco.MontarCampoCodigoCedente(t));
            EXPECT_EQ(d.Titulo.Texto(i, "Carteira"), b.Banco.MontarCampoCarteira(t));
            EXPECT_EQ(d.Titulo.Texto(i, "NossoNumero"), t.NossoNumero());
        }
        EXPECT_EQ(d.Cedente.Texto(0, "CodigoCedente"),
                  b.Banco.MontarCampoCodigoCedente(b.ListadeBoletos[0]));
    }
}

TEST(DadosImpressao, BancoComDigitoXEOrientacoesTerminadasEmCrLf) {
    struct Caso {
        TLbTipoCobranca tipo;
        const char* numero;
        const char* digito;
    } casos[] = {{cobItau, "341", "7"}, {cobBanestes, "021", "3"}, {cobSicred, "748", "X"}};
    for (const Caso& c : casos) {
        TLbBoleto b;
        b.Banco.SetTipoCobranca(c.tipo);
        // Each orientation line comes out followed by CRLF, the last one included.
        b.Banco.SetOrientacoesBanco({"Linha um", "Linha dois"});
        const ConjuntoImpressao banco = MontarConjuntoBanco(b, "/opt/lumo/Logos");
        EXPECT_EQ(banco.Texto(0, "Numero"), c.numero);
        EXPECT_EQ(banco.Texto(0, "Digito"), c.digito);
        EXPECT_EQ(banco.Texto(0, "Nome"), b.Banco.Nome());
        EXPECT_EQ(banco.Texto(0, "DirLogo"), "/opt/lumo/Logos");
        EXPECT_EQ(banco.Texto(0, "OrientacoesBanco"), "Linha um\r\nLinha dois\r\n");
    }
}

TEST(DadosImpressao, AsbaceSoNoBanco021) {
    TLbBoleto b;
    Cedente(b, cobBanestes);
    b.Cedente.SetConta("00012345678");
    TLbTitulo& t = Titulo(b, "1", "1");
    t.ValorDocumento = Currency::FromCentavos(100002);
    // Key worked out by hand in the bank's own tests: number, account, modality 4, 021, digits.
    EXPECT_EQ(MontarDadosImpressao(b, "").Titulo.Texto(0, "Asbace"), "0000000100012345678402130");

    TLbBoleto itau;
    Cedente(itau, cobItau);
    Titulo(itau, "109", "12345678");
    // For a bank other than 021 the Asbace field is present but empty.
    EXPECT_EQ(MontarDadosImpressao(itau, "").Titulo.Texto(0, "Asbace"), "");
}

TEST(DadosImpressao, TipoDocPelaInscricaoDoCedente) {
    const std::pair<TLbPessoa, const char*> casos[] = {
        {pFisica, "CPF: "}, {pJuridica, "CNPJ: "}, {pOutras, "DOC.: "}};
    for (const auto& [pessoa, texto] : casos) {
        TLbBoleto b;
        Cedente(b, cobItau);
        b.Cedente.TipoInscricao = pessoa;
        Titulo(b, "109", "1");
        EXPECT_EQ(MontarDadosImpressao(b, "").Titulo.Texto(0, "TipoDoc"), texto);
    }
}

TEST(DadosImpressao, MensagemComLinhasPadraoSoQuandoPedidas) {
    TLbBoleto b;
    Cedente(b, cobItau);
    TLbTitulo& t = Titulo(b, "109", "1");
    t.Mensagem = {"Referente à NF 10"};
    // 1050 centavos prints as "R$ 10,50" in the standard abatimento line. A payment limit equal to
    // the due date adds the line refusing payment after it.
    t.ValorAbatimento = Currency::FromCentavos(1050);
    t.DataLimitePagto = t.Vencimento();

    // The title's own lines come first, then the standard lines, each followed by CRLF.
    EXPECT_EQ(MontarDadosImpressao(b, "").Titulo.Texto(0, "Mensagem"),
              "Referente à NF 10\r\nConceder abatimento de R$ 10,50\r\n"
              "Não Receber após o Vencimento\r\n");
    // With the standard lines turned off, only the title's own message remains.
    b.ImprimirMensagemPadrao = false;
    EXPECT_EQ(MontarDadosImpressao(b, "").Titulo.Texto(0, "Mensagem"), "Referente à NF 10\r\n");
}

TEST(DadosImpressao, ValoresTipadosDoTituloEDoCedente) {
    TLbBoleto b;
    Cedente(b, cobItau);
    TLbTitulo& t = Titulo(b, "109", "1");
    t.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    t.PercentualMulta = 2.5;
    const DadosImpressao d = MontarDadosImpressao(b, "");
    const ConjuntoImpressao& ti = d.Titulo;

    EXPECT_EQ(std::get<Date>(ti.Valor(0, "Vencimento")), Date(2024, 7, 10));
    // No protest days were set, so the protest date comes back as an undefined Date rather than
    // being left out of the set.
    EXPECT_FALSE(std::get<Date>(ti.Valor(0, "DataProtesto")).Definida());
    EXPECT_EQ(std::get<Currency>(ti.Valor(0, "ValorDocumento")), Currency::FromCentavos(100002));
    EXPECT_EQ(std::get<double>(ti.Valor(0, "PercentualMulta")), 2.5);
    EXPECT_EQ(ti.Inteiro(0, "Aceite"), 0);  // atSim
    EXPECT_EQ(ti.Inteiro(0, "Parcela"), 2);
    EXPECT_EQ(ti.Inteiro(0, "TotalParcelas"), 3);
    EXPECT_EQ(ti.Inteiro(0, "OcorrenciaOriginal"), static_cast<int>(toRemessaBaixar));
    // The description is the bank's own text for the original occurrence, so print and bank cannot
    // disagree.
    EXPECT_EQ(ti.Texto(0, "OcorrenciaDescricao"),
              b.Banco.TipoOcorrenciaToDescricao(toRemessaBaixar));
    EXPECT_EQ(ti.Texto(0, "Sacado_Avalista"), "João Avalista");
    EXPECT_EQ(ti.Texto(0, "Sacado_Avalista_CNPJCPF"), "987.654.321-00");
    EXPECT_EQ(ti.Texto(0, "Sacado_Fone"), "27 3333-4444");

    const ConjuntoImpressao& ced = d.Cedente;
    EXPECT_EQ(ced.Texto(0, "Nome"), "Lumo Comércio Ltda");
    // The cedente's bare 14 digits "11222333000181" are printed with the mask,
    // "11.222.333/0001-81".
    EXPECT_EQ(ced.Texto(0, "CNPJCPF"), "11.222.333/0001-81");
    EXPECT_EQ(ced.Inteiro(0, "ResponEmissao"), 1);  // tbBancoEmite
    EXPECT_EQ(ced.Inteiro(0, "TipoInscricao"), 1);  // pJuridica
    EXPECT_EQ(ced.Texto(0, "Cidade"), "Vitória");
}

}  // namespace
}  // namespace lumo
