// Bank 422 through bank 237, CNAB 400: the remittance field by field, the return (which carries
// 237) with its motives, the occurrence tables and the refusals.

#include <gmock/gmock.h>

#include <gtest/gtest.h>
#include <functional>

#include "engine/bancos/safrabradesco/banco_safra_bradesco.h"
#include "engine/comum/arquivo_cnab_teste.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::teste {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Fixture for cobSafraBradesco with the same fixed clock. The beneficiary is filled by the static
// PreencheCedente so that the refusal cases can fill standalone boletos the same way; its company
// code 14670001966902 is written as given at 27 of the header and 18 of each detail.
class MotorSafraBradesco : public MotorBancoTeste {
protected:
    MotorSafraBradesco() : MotorBancoTeste(cobSafraBradesco, "lumo_safra237_") {
        b.Relogio = [] { return DataHora{Date(2025, 3, 5), 9, 8, 7, 0}; };
        PreencheCedente(b.Cedente);
    }

    static void PreencheCedente(TLbCedente& c) {
        c.Nome = "Lumo Comercio Ltda";
        c.TipoInscricao = pJuridica;
        c.SetCNPJCPF("11222333000181");
        c.CodigoCedente = "14670001966902";
        c.SetAgencia("1467");
        c.AgenciaDigito = "3";
        c.SetConta("19669");
        c.ContaDigito = "2";
    }

    // Same title shape as the other Safra fixture: portfolio 01, due 10/03/2025, issued
    // 01/03/2025, with the default payer.
    TLbTitulo& NovoTitulo(const std::string& nossoNumero, std::int64_t centavos = 20000) {
        TLbTitulo& t = b.CriarTituloNaLista();
        t.SetCarteira("01");
        t.SetNossoNumero(nossoNumero);
        t.NumeroDocumento = "NF" + nossoNumero;
        t.SeuNumero = "seu" + nossoNumero;
        t.SetVencimento(Date(2025, 3, 10));
        t.DataDocumento = Date(2025, 3, 1);
        t.ValorDocumento = Currency::FromCentavos(centavos);
        PreencheSacadoPadrao(t);
        return t;
    }

    // Always CNAB 400; the CNAB 240 path is reached through GerarArquivo in Recusas.
    std::vector<std::string> Gerar(int numeroRemessa = 7) {
        return GerarArquivo(c400, "safra.rem", numeroRemessa);
    }
};

using Remessa400SafraBradesco = MotorSafraBradesco;

// Title 1 fills every optional amount and date and has acceptance and an avalist. Title 2 is a
// linked 50,50 title for another kind of payer, with an interest-charging occurrence and no
// instruction 10.
TEST_F(Remessa400SafraBradesco, RegistrosCampoACampo) {
    TLbTitulo& t1 = NovoTitulo("123", 10000);
    t1.Instrucao1 = "1";
    t1.Instrucao2 = "10";
    t1.SetDataProtesto(Date(2025, 3, 15));
    t1.EspecieDoc = "dm";
    t1.Aceite = atSim;
    t1.ValorMoraJuros = Currency::FromCentavos(150);
    t1.DataDesconto = Date(2025, 3, 8);
    t1.ValorDesconto = Currency::FromCentavos(1000);
    t1.DataMulta = Date(2025, 3, 11);
    t1.PercentualMulta = 2;
    t1.ValorAbatimento = Currency::FromCentavos(500);
    t1.Sacado.SacadoAvalista.NomeAvalista = "Jose Avalista";

    TLbTitulo& t2 = NovoTitulo("124", 5050);
    t2.Instrucao2 = "06";
    t2.SetDataProtesto(Date(2025, 3, 15));
    t2.EspecieDoc = "DD";
    t2.CaracTitulo = tcVinculada;
    t2.OcorrenciaOriginal.Tipo = toRemessaCobrarJurosMora;
    t2.Sacado.Pessoa = pOutras;

    const std::vector<std::string> l = Gerar();
    ASSERT_EQ(l.size(), 4U);
    // Title 1: protest on 15/03 against a due date of 10/03 gives 05 days at 106; agency 1467 and
    // digit 3 follow bank 237 as 14673; dm becomes kind 01 and acceptance is A; there is 1,50
    // interest, a 10,00 discount until 080325, the 2% fine as 0200 after 110325 and the 5,00
    // rebate as 500 in three digits; text fields are uppercased. Title 2: linked gives 2 at 108,
    // the interest occurrence gives 16 at 109, and the payer type is 03. Trailer total: 10000 +
    // 5050 = 15050.
    ConferirCampos(l, {
                          // Header.
                          {1, 1, 19, "01REMESSA01COBRANCA"},
                          {1, 20, 7, "       "},
                          {1, 27, 14, "14670001966902"},
                          {1, 41, 6, "      "},
                          {1, 47, 30, "LUMO COMERCIO LTDA            "},
                          {1, 77, 3, "422"},
                          {1, 80, 11, "BANCO SAFRA"},
                          {1, 91, 4, "    "},
                          {1, 95, 6, "050325"},
                          {1, 101, 291, std::string(291, ' ')},
                          {1, 392, 3, "007"},
                          {1, 395, 6, "000001"},
                          // Title 1.
                          {2, 1, 1, "1"},
                          {2, 2, 2, "02"},
                          {2, 4, 14, "11222333000181"},
                          {2, 18, 14, "14670001966902"},
                          {2, 32, 31, std::string(31, ' ')},
                          {2, 63, 9, "000000123"},
                          {2, 72, 30, std::string(30, ' ')},
                          {2, 102, 3, "000"},
                          {2, 105, 1, " "},
                          {2, 106, 2, "05"},
                          {2, 108, 1, "1"},
                          {2, 109, 2, "01"},
                          {2, 111, 10, "SEU123    "},
                          {2, 121, 6, "100325"},
                          {2, 127, 13, "0000000010000"},
                          {2, 140, 3, "237"},
                          {2, 143, 5, "14673"},
                          {2, 148, 2, "01"},
                          {2, 150, 1, "A"},
                          {2, 151, 6, "010325"},
                          {2, 157, 2, "01"},
                          {2, 159, 2, "10"},
                          {2, 161, 13, "0000000000150"},
                          {2, 174, 6, "080325"},
                          {2, 180, 13, "0000000001000"},
                          {2, 193, 13, "0000000000000"},
                          {2, 206, 6, "110325"},
                          {2, 212, 4, "0200"},
                          {2, 216, 3, "500"},
                          {2, 219, 2, "01"},
                          {2, 221, 14, "00012345678909"},
                          {2, 235, 40, "MARIA DA SILVA                          "},
                          {2, 275, 40, "RUA DAS FLORES 100                      "},
                          {2, 315, 10, "CENTRO    "},
                          {2, 325, 2, "  "},
                          {2, 327, 8, "01310100"},
                          {2, 335, 15, "SAO PAULO      "},
                          {2, 350, 2, "SP"},
                          {2, 352, 30, "JOSE AVALISTA                 "},
                          {2, 382, 7, "       "},
                          {2, 389, 3, "422"},
                          {2, 392, 3, "007"},
                          {2, 395, 6, "000002"},
                          // Title 2: protest days only with instruction 10.
                          {3, 106, 2, "00"},
                          {3, 108, 1, "2"},
                          {3, 109, 2, "16"},
                          {3, 148, 2, "DD"},
                          {3, 150, 1, "N"},
                          {3, 174, 6, "000000"},
                          {3, 206, 6, "000000"},
                          {3, 212, 4, "0000"},
                          {3, 216, 3, "000"},
                          {3, 219, 2, "03"},
                          // Trailer: titles and total of this file.
                          {4, 1, 1, "9"},
                          {4, 2, 367, std::string(367, ' ')},
                          {4, 369, 8, "00000002"},
                          {4, 377, 15, "000000000015050"},
                          {4, 392, 3, "007"},
                          {4, 395, 6, "000004"},
                      });

    // A new file counts again from zero.
    b.ListadeBoletos.Clear();
    // Remittance 8 with one title of 7,00: the trailer shows 1 and 700, not 3 and 15750.
    NovoTitulo("125", 700);
    ConferirCampos(Gerar(8), {{3, 369, 8, "00000001"}, {3, 377, 15, "000000000000700"}});
}

// A 10,00 rebate is 1000 centavos, four digits where title 1's 500 fitted columns 216-218, so the
// error names the field and its columns.
TEST_F(Remessa400SafraBradesco, Recusas) {
    // A rebate needing more than three digits, a kind of collection the bank has no code for.
    NovoTitulo("123").ValorAbatimento = Currency::FromCentavos(1000);
    try {
        Gerar();
        ADD_FAILURE() << "aceito";
    } catch (const EErroLb& e) {
        EXPECT_THAT(e.what(), HasSubstr("ValorAbatimento"));
        EXPECT_THAT(e.what(), HasSubstr("216-218"));
    }
    b.ListadeBoletos.Clear();
    // A caucionada title is refused by its document number, while tcVinculada in the field test
    // was accepted and written as 2.
    NovoTitulo("123").CaracTitulo = tcCaucionada;
    try {
        Gerar();
        ADD_FAILURE() << "aceito";
    } catch (const EErroLb& e) {
        EXPECT_THAT(e.what(), HasSubstr("Título NF123: o Banco Safra só aceita cobrança simples"));
    }
    try {
        // CNAB 240 is refused for this bank with a not-implemented error.
        GerarArquivo(c240, "safra.rem", 1);
        ADD_FAILURE() << "aceito";
    } catch (const EErroLb& e) {
        EXPECT_THAT(e.what(), HasSubstr("GerarRemessa240 não implementada"));
    }
}

// Return builders for this bank: the header carries 237BRADESCO at 77, file number 42 at 392 and
// date 050325 at 95.
class Retorno400SafraBradesco : public MotorSafraBradesco {
protected:
    static std::string Cabecalho() {
        return Linha(400, {{1, "02RETORNO01COBRANCA"},
                           {27, "14670001966902"},
                           {47, "LUMO COMERCIO LTDA"},
                           {77, "237BRADESCO"},
                           {95, "050325"},
                           {392, "042000001"}});
    }
    // Detail of one 200,00 title due 100325, with a 1,60 fee at 176, other expenses of 0,10 at 189
    // and IOF of 0,07 at 215. Each extra Trecho overwrites as many characters as it has, starting
    // from its 1-based position, so the record stays 400 wide.
    static std::string Detalhe(std::string_view ocorrencia, std::string_view motivo,
                               std::initializer_list<Trecho> extra = {}) {
        std::string l = Linha(400, {{1, "102"},
                                    {4, "11222333000181"},
                                    {38, "SEU-X"},
                                    {63, "000000123"},
                                    {105, motivo},
                                    {108, "1"},
                                    {109, ocorrencia},
                                    {111, "040325"},
                                    {117, "NF1"},
                                    {147, "100325"},
                                    {153, "0000000020000"},
                                    {176, "0000000000160"},
                                    {189, "0000000000010"},
                                    {215, "0000000000007"}});
        for (const Trecho& t : extra)
            l.replace(static_cast<std::size_t>(t.posicao - 1), t.texto.size(), t.texto);
        return l;
    }
    // Trailer with 201237 after the record type and sequence 9 at 395.
    static std::string Trailer() { return Linha(400, {{1, "9201237"}, {395, "000009"}}); }
};

TEST_F(Retorno400SafraBradesco, TitulosComOcorrenciaMotivoEValores) {
    // The liquidation adds 201,50 received, 1,50 interest, 0,20 other credits and credit date
    // 060325. The last detail has occurrence 44, which has no entry of its own, a blank motive and
    // due date 000325.
    Ler({Cabecalho(),
         Detalhe("06", "000",
                 {{254, "0000000020150"},
                  {267, "0000000000150"},
                  {280, "0000000000020"},
                  {296, "060325"}}),
         Detalhe("02", "000"), Detalhe("03", "020"), Detalhe("10", "150"),
         Detalhe("44", "   ", {{147, "000325"}}), Trailer()});
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, Date(2025, 3, 5));
    // Read from the 02 at column 2 of the details.
    EXPECT_EQ(b.Cedente.TipoInscricao, pJuridica);
    ASSERT_EQ(b.ListadeBoletos.Count(), 5);

    const TLbTitulo& liquidado = b.ListadeBoletos[0];
    EXPECT_EQ(liquidado.OcorrenciaOriginal.Descricao(), "06-Liquidacao Normal");
    EXPECT_TRUE(liquidado.MotivoRejeicaoComando.empty());
    EXPECT_EQ(liquidado.NossoNumero(), "000000123");
    EXPECT_EQ(liquidado.Carteira(), "01");
    EXPECT_EQ(liquidado.SeuNumero, "SEU-X" + std::string(20, ' '));
    EXPECT_EQ(liquidado.NumeroDocumento, "NF1");
    // Taken from 040325 at 111.
    EXPECT_EQ(liquidado.DataOcorrencia, Date(2025, 3, 4));
    EXPECT_EQ(liquidado.Vencimento(), Date(2025, 3, 10));
    EXPECT_EQ(liquidado.DataCredito, Date(2025, 3, 6));
    EXPECT_EQ(liquidado.ValorDocumento, Currency::FromCentavos(20000));
    EXPECT_EQ(liquidado.ValorDespesaCobranca, Currency::FromCentavos(160));
    EXPECT_EQ(liquidado.ValorOutrasDespesas, Currency::FromCentavos(10));
    EXPECT_EQ(liquidado.ValorIOF, Currency::FromCentavos(7));
    EXPECT_EQ(liquidado.ValorRecebido, Currency::FromCentavos(20150));
    EXPECT_EQ(liquidado.ValorMoraJuros, Currency::FromCentavos(150));
    EXPECT_EQ(liquidado.ValorOutrosCreditos, Currency::FromCentavos(20));

    EXPECT_EQ(b.ListadeBoletos[1].OcorrenciaOriginal.Descricao(), "02-Entrada Confirmada");
    EXPECT_FALSE(b.ListadeBoletos[1].DataCredito.Definida());
    const TLbTitulo& rejeitado = b.ListadeBoletos[2];
    EXPECT_EQ(rejeitado.OcorrenciaOriginal.Descricao(), "03-Entrada Rejeitada");
    EXPECT_THAT(rejeitado.MotivoRejeicaoComando, ElementsAre("020"));
    EXPECT_THAT(rejeitado.DescricaoMotivoRejeicaoComando,
                ElementsAre("020-Primeira Instrucao de Cobranca Invalida"));
    const TLbTitulo& baixado = b.ListadeBoletos[3];
    EXPECT_EQ(baixado.OcorrenciaOriginal.Descricao(), "10-Baixado Conforme Instrucoes");
    EXPECT_THAT(baixado.DescricaoMotivoRejeicaoComando, ElementsAre("150 - Outros Motivos"));
    const TLbTitulo& outro = b.ListadeBoletos[4];
    EXPECT_EQ(outro.OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    // An unmapped code falls back to toRetornoOutrasOcorrencias, which is described as an entry
    // confirmation.
    EXPECT_EQ(outro.OcorrenciaOriginal.Descricao(), "02-Entrada Confirmada");
    // Day 00 in 000325 leaves the due date unset.
    EXPECT_FALSE(outro.Vencimento().Definida());
}

TEST_F(Retorno400SafraBradesco, BeneficiarioLidoDoArquivo) {
    // The agency 9999 and code 1 set here must be replaced by the file's values.
    b.LeCedenteRetorno = true;
    b.Cedente.SetAgencia("9999");
    b.Cedente.CodigoCedente = "1";
    Ler({Cabecalho(), Detalhe("02", "000", {{2, "01"}, {4, "00012345678909"}}), Trailer()});
    const TLbCedente& c = b.Cedente;
    // The detail's 02 at column 2 became 01, so the beneficiary becomes a natural person with the
    // CPF read from 4.
    EXPECT_EQ(c.TipoInscricao, pFisica);
    EXPECT_EQ(ApenasDigitos(c.CNPJCPF()), "12345678909");
    EXPECT_EQ(c.CodigoCedente, "14670001966902");
    EXPECT_EQ(c.Nome, "LUMO COMERCIO LTDA");
    // This detail fills nothing at 18, so agency 1467, account 0019669 and digit 2 all come from
    // the company code 14670001966902.
    EXPECT_EQ(c.Agencia(), "1467");
    EXPECT_EQ(c.Conta(), "0019669");
    EXPECT_EQ(c.ContaDigito, "2");
}

// Each case builds a fresh TLbBoleto with the same clock and beneficiary, so preparo changes
// neither b nor the next case.
TEST_F(Retorno400SafraBradesco, Recusas) {
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        std::function<void(TLbBoleto&)> preparo;
        const char* mensagem;
    };
    std::string outraEmpresa = Cabecalho();
    // Index 30 is column 31, inside the company code at 27-40.
    outraEmpresa.replace(30, 1, "9");
    std::string banco422 = Cabecalho();
    // Columns 77-79 now read 341 instead of 237.
    banco422.replace(76, 3, "341");
    const std::string bom = Detalhe("06", "000");
    // Messages are matched with HasSubstr, so the first one also covers the variant ending in a
    // period. With the engine switched to cobBradesco, the failure comes from the company code,
    // not from the bank.
    const Caso casos[] = {
        {"motor em outro banco",
         {Cabecalho(), bom, Trailer()},
         [](TLbBoleto& bol) { bol.Banco.SetTipoCobranca(cobBradesco); },
         "Código da Empresa do arquivo inválido"},
        {"arquivo de outro banco",
         {banco422, bom, Trailer()},
         [](TLbBoleto&) {},
         "Arquivo de retorno de banco diferente do Cedente"},
        {"agência",
         {Cabecalho(), bom, Trailer()},
         [](TLbBoleto& bol) { bol.Cedente.SetAgencia("1468"); },
         "Agencia: 1467 \\ Conta: 0019669 do arquivo não correspondem aos dados do Cedente!"},
        {"código da empresa",
         {outraEmpresa, bom, Trailer()},
         [](TLbBoleto&) {},
         "Código da Empresa do arquivo inválido."},
        {"detalhe truncado",
         {Cabecalho(), bom.substr(0, 399), Trailer()},
         [](TLbBoleto&) {},
         "Linha 2 do arquivo de retorno tem 399 caracteres; um registro de detalhe tem 400."},
        {"motivo não numérico",
         {Cabecalho(), Detalhe("03", "0A1"), Trailer()},
         [](TLbBoleto&) {},
         "Linha 2, posições 105-107"},
    };
    for (const Caso& c : casos) {
        // SCOPED_TRACE labels every failure in this loop with the case name.
        SCOPED_TRACE(c.nome);
        TLbBoleto bol;
        bol.Relogio = b.Relogio;
        bol.Banco.SetTipoCobranca(cobSafraBradesco);
        PreencheCedente(bol.Cedente);
        c.preparo(bol);
        try {
            LerLinhas(bol, c.linhas);
            ADD_FAILURE() << "aceito";
        } catch (const EErroLb& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.mensagem));
        }
    }
    // Called directly with another bank's file, the reader names the file and the bank.
    b.NomeArqRetorno = "x.ret";
    try {
        // Called on the bank class directly, the bank check names NomeArqRetorno in its message.
        b.Banco.LerRetorno400(std::vector<std::string>{banco422, Trailer()});
        ADD_FAILURE() << "aceito";
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(), "x.ret não é um arquivo de retorno do Banco Safra");
    }
}

// Each pair must map code to type and type back to the code, zero-padded to two digits by
// InteiroComZeros, so 9 becomes 09.
TEST_F(MotorSafraBradesco, OcorrenciasNosDoisSentidos) {
    const std::pair<int, TLbTipoOcorrencia> codigos[] = {
        {2, toRetornoRegistroConfirmado},  {3, toRetornoRegistroRecusado},
        {6, toRetornoLiquidado},           {7, toRetornoLiquidadoParcialmente},
        {9, toRetornoBaixaAutomatica},     {16, toRetornoBaixadoFrancoPagamento},
        {40, toRetornoBaixaPorProtesto},   {41, toRetornoLiquidadoAposBaixaOuNaoRegistro},
        {42, toRetornoRetiradoDeCartorio}, {43, toRetornoDespesasProtesto},
    };
    for (const auto& [codigo, tipo] : codigos) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(b.Banco.CodOcorrenciaToTipo(codigo), tipo);
        EXPECT_EQ(b.Banco.TipoOCorrenciaToCod(tipo), InteiroComZeros(codigo, 2));
    }
    EXPECT_EQ(b.Banco.TipoOcorrenciaToDescricao(toRetornoBaixaAutomatica),
              "09-Baixado Automaticamente");
    EXPECT_EQ(b.Banco.TipoOcorrenciaToDescricao(toRetornoDespesasProtesto),
              "43-Despesa de Cartorio");
    // Code 44 has no entry, and a type with no code of its own is described as 02-Entrada
    // Confirmada.
    EXPECT_EQ(b.Banco.CodOcorrenciaToTipo(44), toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.Banco.TipoOcorrenciaToDescricao(toRetornoChequeDevolvido), "02-Entrada Confirmada");

    // Remittance codes 16 and 31 both read as toRemessaRegistrar, although title 2 of the field
    // test was written with 16 for interest charging.
    const std::pair<int, TLbTipoOcorrencia> remessa[] = {
        {2, toRemessaBaixar},           {7, toRemessaAlterarUsoEmpresa},
        {8, toRemessaAlterarSeuNumero}, {10, toRemessaNaoProtestar},
        {11, toRemessaDispensarJuros},  {16, toRemessaRegistrar},
        {31, toRemessaRegistrar},
    };
    for (const auto& [codigo, tipo] : remessa)
        EXPECT_EQ(b.Banco.CodOcorrenciaToTipoRemessa(codigo), tipo) << codigo;

    // Motives: one text per code whatever the occurrence.
    EXPECT_EQ(b.Banco.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 1), "001-Moeda Invalida");
    // Unlike the Safra 400 table, this table also gives motive 1 a text under a liquidation, and
    // every text uses a three-digit prefix.
    EXPECT_EQ(b.Banco.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 50),
              "050-Abatimento Com Valor Para Operacao \"01\" (Entrada de Título)");
    EXPECT_EQ(b.Banco.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 115),
              "115-Especie Doc Invalido Para Modal/Ramo de Atividade (Reservador Cto)");
    // Codes outside the table, such as 100 here and 150 in the return test, take the spaced
    // fallback format.
    EXPECT_EQ(b.Banco.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 100),
              "100 - Outros Motivos");
}

}  // namespace
}  // namespace lumo::teste
