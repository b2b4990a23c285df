// Bank 104 SICOB returns, CNAB 400 and CNAB 240, and its occurrence tables both ways.

#include <gtest/gtest.h>

#include "engine/core/erro_lb.h"
#include "sicob_fixture.h"

namespace lumo::teste {
namespace {

// Builds CNAB 400 and CNAB 240 return lines for bank 104 from texts placed at 1-based positions.
// The occurrence and motive of a detail or T segment are parameters, so one title layout serves
// every case below.
class RetornoSicob : public MotorSicob {
protected:
    // CNAB 400 header. The test reads 0403250000042 back as file date 04/03/25 and file number 42,
    // and 8700001 as the beneficiary code.
    static std::string Cabecalho400() {
        return Linha(400, {{1, "02RETORNO01COBRANCA"},
                           {27, "12340123456789"},
                           {47, "LUMO COMERCIO LTDA"},
                           {77, "104C ECON FEDERAL"},
                           {95, "0403250000042"},
                           {150, "8700001"}});
    }
    // CNAB 400 detail whose due date 100325 and 13-digit value 0000000100000 read as 10/03/2025
    // and 1000.00. Both arguments must be exactly two characters, because replace swaps two
    // characters for the whole argument and any other length would change the line's size.
    static std::string Detalhe400(std::string_view ocorrencia, std::string_view motivo) {
        std::string l = Linha(400, {{1, "1"},
                                    {38, "SEU-1"},
                                    {63, "82123456784"},
                                    {107, "14"},
                                    {111, "040325NF1"},
                                    {147, "1003250000000100000"},
                                    {176, "0000010000210"},
                                    {254, "0000000099790"},
                                    {294, "050325"}});
        // Occurrence code at positions 109-110, which is 0-based offset 108.
        l.replace(108, 2, ocorrencia);
        // Motive at positions 87-88, the positions the non-numeric motive error names.
        l.replace(86, 2, motivo);
        return l;
    }
    // CNAB 240 file header: agency 01234 at 53, account 12345678 at 63-70 (the span the mismatch
    // case overwrites), then a 2 and the date 05032025, and file number 000042 at 158.
    static std::string Cabecalho240() {
        return Linha(240, {{1, "10400000"},
                           {53, "01234"},
                           {63, "12345678 9LUMO COMERCIO LTDA"},
                           {143, "205032025"},
                           {158, "000042"}});
    }
    // Batch header whose 2 at position 18, just before the CNPJ, is read as pJuridica; 05032025 at
    // 200 is the credit date.
    static std::string Lote240() {
        return Linha(240, {{1, "10400011T0100020 2011222333000181"}, {200, "05032025"}});
    }
    // T segment with nosso número at 47, seu número at 59, and due date plus the 15-digit value
    // 000000000100000 at 74. The occurrence goes to 16-17 and the motive to 214-215, both again
    // exactly two characters.
    static std::string T(std::string_view ocorrencia, std::string_view motivo) {
        std::string l = Linha(240, {{1, "1040001300001T "},
                                    {47, "8212345678"},
                                    {59, "SEU-1"},
                                    {74, "10032025000000000100000"},
                                    {106, "NF1"}});
        l.replace(15, 2, ocorrencia);
        l.replace(213, 2, motivo);
        return l;
    }
};

TEST_F(RetornoSicob, Cnab400) {
    // Header, three details and a type 9 trailer; only the three details become titles.
    Ler({Cabecalho400(), Detalhe400("21", "  "), Detalhe400("03", "08"), Detalhe400("13", "  "),
         Linha(400, {{1, "9"}})});
    // The beneficiary is replaced by the header's.
    EXPECT_EQ(b.Cedente.CodigoCedente, "8700001");
    EXPECT_EQ(b.Cedente.ContaDigito, "9");
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, Date(2025, 3, 4));
    // The bank's nosso número limit is 10, yet the 11-character 82123456784 read from the detail
    // is kept whole below.
    EXPECT_EQ(Sicob().TamanhoMaximoNossoNum, 10);
    ASSERT_EQ(b.ListadeBoletos.Count(), 3);

    const TLbTitulo& liq = b.ListadeBoletos[0];
    EXPECT_EQ(liq.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    // The description joins the two-digit code and its text.
    EXPECT_EQ(liq.OcorrenciaOriginal.Descricao(), "21-Liquidação");
    EXPECT_EQ(liq.Carteira(), "14");
    EXPECT_EQ(liq.NossoNumero(), "82123456784");
    // Seu número keeps its trailing blanks, the whole field up to the nosso número at 63.
    EXPECT_EQ(liq.SeuNumero, "SEU-1                    ");
    EXPECT_EQ(liq.NumeroDocumento, "NF1");
    EXPECT_EQ(liq.Vencimento(), Date(2025, 3, 10));
    EXPECT_EQ(liq.ValorDocumento, Currency::FromCentavos(100000));
    EXPECT_EQ(liq.ValorDespesaCobranca, Currency::FromCentavos(210));
    // Read from position 254; it equals the 1000.00 document value less the 2.10 fee.
    EXPECT_EQ(liq.ValorRecebido, Currency::FromCentavos(99790));
    EXPECT_EQ(liq.DataCredito, Date(2025, 3, 5));  // 176-181 are not zeros

    const TLbTitulo& recusa = b.ListadeBoletos[1];
    // Code 03 is a granted abatement in CNAB 400, while the CNAB 240 test reads 03 as a refused
    // registration, so the tables depend on the layout.
    EXPECT_EQ(recusa.OcorrenciaOriginal.Tipo, toRetornoAbatimentoConcedido);
    // The motive is kept as its two-character text.
    EXPECT_EQ(recusa.MotivoRejeicaoComando, (std::vector<std::string>{"08"}));
    // 13 is in neither table.
    EXPECT_EQ(b.ListadeBoletos[2].OcorrenciaOriginal.Tipo, toTipoOcorrenciaNenhum);
    // An unknown code has an empty description, not just its number.
    EXPECT_EQ(b.ListadeBoletos[2].OcorrenciaOriginal.Descricao(), "");

    // A motive that is not a number ends the reading, naming the line.
    try {
        // The detail is the second line of the file, with X8 at positions 87-88.
        Ler({Cabecalho400(), Detalhe400("03", "X8"), Linha(400, {{1, "9"}})});
        // Reached only if reading did not throw.
        ADD_FAILURE();
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(), "Linha 2, posições 087-088: \"X8\" não é um número válido");
    }
}

TEST_F(RetornoSicob, Cnab240) {
    // File header, batch header, a stray U, T 06 with its U, then T 03 and T 21 with no U, batch
    // trailer 5 and file trailer 9.
    Ler({Cabecalho240(), Lote240(),
         Linha(240, {{1, "1040001300001U "}}),  // a U before any T: no title
         T("06", "00"), Linha(240, {{1, "1040001300002U "}, {78, "000000000099790"}}),
         T("03", "  "), T("21", "09"), Linha(240, {{1, "10400015"}}),
         Linha(240, {{1, "10499999"}})});
    EXPECT_EQ(b.Cedente.TipoInscricao, pJuridica);
    EXPECT_EQ(b.DataArquivo, Date(2025, 3, 5));
    EXPECT_EQ(b.DataCreditoLanc, Date(2025, 3, 5));
    // One title per T; the U ahead of any T adds none.
    ASSERT_EQ(b.ListadeBoletos.Count(), 3);

    const TLbTitulo& liq = b.ListadeBoletos[0];
    EXPECT_EQ(liq.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    // The liquidation that CNAB 400 codes 21 is code 06 here.
    EXPECT_EQ(liq.OcorrenciaOriginal.Descricao(), "06-Liquidação");
    EXPECT_EQ(liq.NossoNumero(), "8212345678");
    // Seu número is 11 positions wide in CNAB 240, blanks kept.
    EXPECT_EQ(liq.SeuNumero, "SEU-1      ");
    EXPECT_EQ(liq.ValorDocumento, Currency::FromCentavos(100000));
    // Taken from the following U: 000000000099790 at 78.
    EXPECT_EQ(liq.ValorRecebido, Currency::FromCentavos(99790));
    EXPECT_TRUE(liq.MotivoRejeicaoComando.empty());  // "00" is no motive

    // A blank motive pair is still a motive (of code 0).
    const TLbTitulo& recusa = b.ListadeBoletos[1];
    EXPECT_EQ(recusa.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(recusa.MotivoRejeicaoComando, (std::vector<std::string>{"  "}));
    // Code 21 has no CNAB 240 meaning, as the table test also shows.
    EXPECT_EQ(b.ListadeBoletos[2].OcorrenciaOriginal.Tipo, toTipoOcorrenciaNenhum);

    // Another account in the header is refused.
    std::string outra = Cabecalho240();
    // Positions 63-70, the account; the agency 01234 is left as it was.
    outra.replace(62, 8, "99999999");
    try {
        // No titles are needed; the header mismatch alone raises.
        Ler({outra, Lote240(), Linha(240, {{1, "10499999"}})});
        ADD_FAILURE();
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(),
                     "Agencia: 01234 \\ Conta: 99999999 do arquivo não correspondem aos dados do "
                     "Cedente!");
    }
}

TEST_F(RetornoSicob, TabelasNasDuasDirecoes) {
    struct Caso {
        TLbLayoutRemessa layout;
        int codigo;
        TLbTipoOcorrencia tipo;
        const char* codigoDeVolta;
        const char* descricao;
    };
    // Each case checks code to type, type back to a two-digit code, and type to description.
    // toRetornoBaixado is 02 in CNAB 400 but 09 in CNAB 240.
    const Caso casos[] = {
        {c400, 2, toRetornoBaixado, "02", "02-Baixa Confirmada"},
        {c400, 35, toRetornoTransferenciaCarteiraBaixa, "35", "35-Transferência de Carteira/Baixa"},
        {c240, 9, toRetornoBaixado, "09", "09-Baixa"},
        {c240, 17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17",
         "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
        {c240, 21, toTipoOcorrenciaNenhum, "", ""},
    };
    for (const Caso& c : casos) {
        // Set before the lookups because each table depends on the current layout.
        b.LayoutRemessa = c.layout;
        // Streaming the code labels a failing case.
        EXPECT_EQ(b.Banco.CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
        EXPECT_EQ(b.Banco.TipoOCorrenciaToCod(c.tipo), c.codigoDeVolta) << c.codigo;
        EXPECT_EQ(b.Banco.TipoOcorrenciaToDescricao(c.tipo), c.descricao) << c.codigo;
    }
    TLbCaixaEconomicaSICOB& s = Sicob();
    // CNAB 400 and CNAB 240 number some instructions differently; CNAB 400's are read back.
    EXPECT_EQ(s.CodigoInstrucao(toRemessaDispensarJuros, true), 11);
    EXPECT_EQ(s.CodigoInstrucao(toRemessaDispensarJuros, false), 31);
    EXPECT_EQ(s.CodigoInstrucao(toRemessaCancelarInstrucaoProtesto, true), 10);
    // Code 10 reads back as the wider cancel-protest-and-write-off type, so code to type is not
    // the inverse of type to code.
    EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(10), toRemessaCancelarInstrucaoProtestoBaixa);
    // 31, the CNAB 240 number for waiving interest, is not in the CNAB 400 table read back and
    // falls to the generic type.
    EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(31), toRemessaOutrasOcorrencias);
    EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(7), toRemessaAlterarControleParticipante);
    // Motives: the same groups in both layouts.
    EXPECT_EQ(b.Banco.CodMotivoRejeicaoToDescricao(toRetornoLiquidadoAposBaixaOuNaoRegistro, 3),
              "03-Liquidação no próprio Banco.");
    b.LayoutRemessa = c400;
    // Now under CNAB 400.
    EXPECT_EQ(b.Banco.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 11),
              "11-Custas de Edital");
}

}  // namespace
}  // namespace lumo::teste
