// Bank 399 CNAB 400 remittance, checked field by field against the position tables.

#include <gmock/gmock.h>

#include <gtest/gtest.h>

#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"
#include "hsbc_fixture.h"

namespace lumo::teste {
namespace {

using ::testing::HasSubstr;

// Adds nothing to MotorHSBC; it only names the fixture for the CNAB 400 remittance tests.
class Remessa400HSBC : public MotorHSBC {};

// Two titles: a registration with discount, interest, fine under instruction 16, a protest and
// a guarantor; a rebate instruction for a company payer with a kind of document of its own.
TEST_F(Remessa400HSBC, RegistrosCampoACampo) {
    // The first title sets discount, daily interest, IOF, a 2 % fine under instruction 16, a
    // protest and a guarantor, so each of those detail fields is non-zero.
    TLbTitulo& t1 = NovoTitulo("42");
    t1.DataDesconto = Date(2025, 3, 8);
    t1.ValorDesconto = Currency::FromCentavos(1000);
    t1.ValorMoraJuros = Currency::FromCentavos(150);
    t1.ValorIOF = Currency::FromCentavos(7);
    t1.Instrucao1 = "16";
    t1.Instrucao2 = "3";
    t1.PercentualMulta = 2;
    t1.DataMoraJuros = Date(2025, 3, 11);
    t1.SetDataProtesto(Date(2025, 3, 15));
    t1.EspecieDoc = " DP ";
    t1.Sacado.SetAvalista("Jose Avalista");
    // With the bank issuing, column 391 of each detail becomes "S"; the per-instruction test keeps
    // the default and sees a blank there.
    b.Cedente.ResponEmissao = tbBancoEmite;

    TLbTitulo& t2 = NovoTitulo("43");
    t2.OcorrenciaOriginal.Tipo = toRemessaConcederAbatimento;
    t2.ValorAbatimento = Currency::FromCentavos(1234);
    // A kind of document outside the code table is written as given, so "XY" appears at 148-149.
    t2.EspecieDoc = "XY";
    t2.Sacado.Pessoa = pJuridica;
    t2.Sacado.CNPJCPF = "11.222.333/0001-81";

    // One header, two details and a trailer make four lines.
    const std::vector<std::string> l = Gerar();
    ASSERT_EQ(l.size(), 4U);
    const std::string nn1 = ApenasDigitos(b.Banco.MontarCampoNossoNumero(t1));
    const std::string nn2 = ApenasDigitos(b.Banco.MontarCampoNossoNumero(t2));
    // The first ten digits of the nosso número field are the agreement 54321 followed by the
    // number 42 padded to five.
    ASSERT_EQ(nn1.substr(0, 10), "5432100042");

    ConferirCampos(l, {
                          // Header.
                          {1, 1, 11, "01REMESSA01"},
                          {1, 12, 15, "COBRANCA       "},
                          {1, 27, 1, "0"},
                          {1, 28, 4, "1467"},
                          {1, 32, 2, "55"},
                          {1, 34, 4, "1467"},
                          {1, 38, 7, "0196692"},
                          {1, 45, 2, "  "},
                          {1, 47, 30, "LUMO COMERCIO LTDA            "},
                          {1, 77, 3, "399"},
                          {1, 80, 15, "HSBC           "},
                          {1, 95, 6, "050325"},
                          {1, 101, 5, "01600"},
                          {1, 106, 3, "BPI"},
                          {1, 109, 2, "  "},
                          {1, 111, 7, "LANCV08"},
                          {1, 118, 277, std::string(277, ' ')},
                          {1, 395, 6, "000001"},
                          // Title 1.
                          {2, 1, 3, "102"},
                          {2, 4, 14, "11222333000181"},
                          {2, 18, 1, "0"},
                          {2, 19, 4, "1467"},
                          {2, 23, 2, "55"},
                          {2, 25, 4, "1467"},
                          {2, 29, 7, "0196692"},
                          {2, 36, 2, "  "},
                          {2, 38, 25, "SEU42                    "},
                          {2, 63, 11, nn1},
                          {2, 74, 6, "080325"},
                          {2, 80, 11, "00000001000"},
                          {2, 91, 6, "080325"},
                          {2, 97, 11, "00000001000"},
                          {2, 108, 1, "1"},
                          {2, 109, 2, "01"},
                          {2, 111, 10, "NF42      "},
                          {2, 121, 6, "100325"},
                          {2, 127, 13, "0000000020000"},
                          {2, 140, 3, "399"},
                          {2, 143, 5, "00000"},
                          {2, 148, 2, "01"},
                          {2, 150, 1, "N"},
                          {2, 151, 6, "010325"},
                          {2, 157, 2, "16"},
                          {2, 159, 2, "03"},
                          {2, 161, 13, "0000000000150"},
                          {2, 174, 6, "080325"},
                          {2, 180, 13, "0000000001000"},
                          {2, 193, 13, "0000000000007"},
                          {2, 206, 13, "1103250200   "},
                          {2, 219, 2, "01"},
                          {2, 221, 14, "00012345678909"},
                          {2, 235, 40, "MARIA DA SILVA                          "},
                          {2, 275, 38, "RUA DAS FLORES100AP 3                 "},
                          {2, 313, 2, "  "},
                          {2, 315, 12, "CENTRO      "},
                          {2, 327, 5, "01310"},
                          {2, 332, 3, "100"},
                          {2, 335, 15, "SAO PAULO      "},
                          {2, 350, 2, "SP"},
                          {2, 352, 39, "JOSE AVALISTA                          "},
                          {2, 391, 1, "S"},
                          {2, 392, 2, "05"},
                          {2, 394, 1, "9"},
                          {2, 395, 6, "000002"},
                          // Title 2: rebate, no discount date, no protest.
                          {3, 63, 11, nn2},
                          {3, 74, 6, "000000"},
                          {3, 109, 2, "04"},
                          {3, 148, 2, "XY"},
                          {3, 174, 6, "000000"},
                          {3, 206, 13, "0000000001234"},
                          {3, 219, 2, "02"},
                          {3, 221, 14, "11222333000181"},
                          {3, 391, 1, "S"},
                          {3, 392, 2, "  "},
                          {3, 395, 6, "000003"},
                          // Trailer.
                          {4, 1, 1, "9"},
                          {4, 2, 393, std::string(393, ' ')},
                          {4, 395, 6, "000004"},
                      });
}

// Positions 206-218 by the first rule that applies: rebate, then the fine in the form the
// first instruction gives it.
TEST_F(Remessa400HSBC, AbatimentoOuMultaPelaInstrucao) {
    // Each case sets the occurrence, the first instruction, the fine percentage and the days from
    // due date to interest start, and expects the 13 characters at 206-218.
    struct Caso {
        TLbTipoOcorrencia ocorrencia;
        const char* instrucao;
        double multa;
        int diasMora;
        const char* esperado;
    };
    // Instruction 15 gives the date form: 11 March, which is due 10 plus 1 day, then 0200 for 2 %.
    // Instruction 22 gives 4,00 in ten digits then 005 for five days, and 24 gives 5,00 with 000
    // where days would go. Instructions 73 and 74 give six blanks, 1.25 % as 0125, then the days.
    // A cancelled rebate of 12,34 takes the field, but a rebate of zero leaves the fine form.
    const Caso casos[] = {
        {toRemessaRegistrar, "15", 2, 1, "1103250200   "},
        {toRemessaRegistrar, "22", 2, 5, "0000000400005"},  // 2 % of 200,00 = 4,00
        {toRemessaRegistrar, "24", 2.5, 5, "0000000500000"},
        {toRemessaRegistrar, "73", 1.25, 3, "      0125003"},
        {toRemessaRegistrar, "74", 1.25, 0, "      0125000"},
        {toRemessaRegistrar, "16", 0, 1, "0000000000000"},  // no fine
        {toRemessaRegistrar, "99", 2, 1, "0000000000000"},  // instruction without a fine
        {toRemessaCancelarAbatimento, "16", 2, 1, "0000000001234"},
        {toRemessaConcederAbatimento, "16", 2, 1, "1103250200   "},  // rebate of zero
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.instrucao) + " / " + std::to_string(c.multa));
        TLbBoleto& bol = b;
        bol.ListadeBoletos.Clear();
        TLbTitulo& t = NovoTitulo("42");
        t.OcorrenciaOriginal.Tipo = c.ocorrencia;
        t.Instrucao1 = c.instrucao;
        t.PercentualMulta = c.multa;
        // Interest starts diasMora calendar days after the due date, which the date and day forms
        // of the fine field report.
        t.DataMoraJuros = t.Vencimento() + c.diasMora;
        if (c.ocorrencia == toRemessaCancelarAbatimento)
            t.ValorAbatimento = Currency::FromCentavos(1234);
        ConferirCampos(Gerar(), {{2, 206, 13, c.esperado}, {2, 391, 1, " "}});
    }
}

TEST_F(Remessa400HSBC, EspecieEOcorrenciaPelaTabela) {
    // Known kinds map to two-digit codes; others are written in capitals and cut to two
    // characters, so "dp" becomes "DP" and "DMI" becomes "DM".
    const std::pair<const char*, const char*> especies[] = {
        {"DP", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"SD", "08"},
        {"CE", "09"}, {"DS", "10"}, {"PD", "98"}, {"dp", "DP"}, {"DMI", "DM"}};
    for (const auto& [especie, codigo] : especies) {
        SCOPED_TRACE(especie);
        b.ListadeBoletos.Clear();
        NovoTitulo("42").EspecieDoc = especie;
        ConferirCampos(Gerar(), {{2, 148, 2, codigo}});
    }
    // Each remittance occurrence has its code at 109-110, and CodOcorrenciaToTipoRemessa maps it
    // back, except that 01 reads back as a plain registration rather than dispensing interest.
    const std::pair<TLbTipoOcorrencia, const char*> ocorrencias[] = {
        {toRemessaBaixar, "02"},
        {toRemessaCancelarAbatimento, "05"},
        {toRemessaAlterarVencimento, "06"},
        {toRemessaAlterarNumeroControle, "08"},
        {toRemessaProtestar, "09"},
        {toRemessaCancelarInstrucaoProtestoBaixa, "18"},
        {toRemessaCancelarInstrucaoProtesto, "19"},
        {toRemessaOutrasOcorrencias, "31"},
        {toRemessaDispensarJuros, "01"},
    };
    for (const auto& [tipo, codigo] : ocorrencias) {
        SCOPED_TRACE(codigo);
        b.ListadeBoletos.Clear();
        NovoTitulo("42").OcorrenciaOriginal.Tipo = tipo;
        ConferirCampos(Gerar(), {{2, 109, 2, codigo}});
        EXPECT_EQ(b.Banco.CodOcorrenciaToTipoRemessa(std::stoi(codigo)),
                  tipo == toRemessaDispensarJuros ? toRemessaRegistrar : tipo);
    }
}

// An unregistered title has no room in the file; CNAB 240 is no remittance of this bank.
TEST_F(Remessa400HSBC, Recusas) {
    // An unregistered portfolio is refused with an error that names the title by its document
    // number.
    TLbTitulo& t = NovoTitulo("42");
    t.SetCarteira("CNR");
    t.SetNossoNumero("1234567890123");
    try {
        Gerar();
        ADD_FAILURE() << "aceito";
    } catch (const EErroLb& e) {
        EXPECT_THAT(e.what(), HasSubstr("Título NF42: a carteira \"CNR\" não é registrada"));
    }
    // A refused generation leaves no file behind in the fixture's directory.
    EXPECT_FALSE(std::filesystem::exists(dir / "hsbc.rem"));

    t.SetCarteira("CSB");
    t.SetNossoNumero("42");
    // Asking for CNAB 240 throws EErroLb, since this bank has no 240 remittance.
    try {
        Gerar(c240);
        ADD_FAILURE() << "aceito";
    } catch (const EErroLb& e) {
        EXPECT_THAT(e.what(),
                    HasSubstr("Função GerarRemessa240 não implementada  para o banco HSBC"));
    }
}

}  // namespace
}  // namespace lumo::teste
