// Bank 389, CNAB 400 remittance field by field; its return and CNAB 240 files are refused.

#include <gmock/gmock.h>

#include <gtest/gtest.h>

#include "engine/bancos/mercantil/banco_mercantil.h"
#include "engine/comum/arquivo_cnab_teste.h"
#include "engine/core/erro_lb.h"

namespace lumo::teste {
namespace {

using ::testing::HasSubstr;

// Each test gets an engine b set to cobBancoMercantil and a scratch directory dir from
// MotorBancoTeste. The constructor fills in the beneficiary, whose values reappear in the header
// and title fields checked below.
class Remessa400Mercantil : public MotorBancoTeste {
protected:
    Remessa400Mercantil() : MotorBancoTeste(cobBancoMercantil, "lumo_mercantil_") {
        // A fixed clock makes the header date predictable: 5 March 2025 is written as "050325" at
        // header column 95.
        b.Relogio = [] { return DataHora{Date(2025, 3, 5), 9, 8, 7, 0}; };
        TLbCedente& c = b.Cedente;
        // The name is upper-cased and padded with spaces to 30 columns at header column 47.
        c.Nome = "Lumo Comercio Ltda";
        c.TipoInscricao = pJuridica;
        // The unformatted CNPJ is written at header column 31 as fifteen digits, with one leading
        // zero.
        c.SetCNPJCPF("11222333000181");
        c.CodigoCedente = "4540691";
        // Agency 1467 fills header column 27 and also starts title field 63.
        c.SetAgencia("1467");
        c.AgenciaDigito = "3";
        c.SetConta("19669");
        c.ContaDigito = "2";
        c.Modalidade = "5";
    }

    // Adds a title to b's list with the defaults shared by both tests and returns it, so the
    // caller can keep adjusting it before the file is generated. Its value of 20000 centavos
    // appears as "0000020000" at column 98 and as "0000000020000" at column 127.
    TLbTitulo& NovoTitulo(const std::string& nossoNumero) {
        TLbTitulo& t = b.CriarTituloNaLista();
        t.SetCarteira("09");
        t.SetNossoNumero(nossoNumero);
        t.NumeroDocumento = "NF" + nossoNumero;
        // "abc" is upper-cased and padded on the left with zeros to 25 columns at column 38.
        t.SeuNumero = "abc";
        t.SetVencimento(Date(2025, 3, 10));
        t.DataDocumento = Date(2025, 3, 1);
        t.ValorDocumento = Currency::FromCentavos(20000);
        PreencheSacadoPadrao(t);
        return t;
    }
};

// Two titles: a fine, interest, discount and a guarantor under modality 22 (the beneficiary's
// "5" is not a modality); no fine and a company payer under modality 07.
TEST_F(Remessa400Mercantil, RegistrosCampoACampo) {
    TLbTitulo& t1 = NovoTitulo("123");
    // 2.5 percent is written with two implied decimals, as 250 in the 13-digit field at column 5.
    // The fine date at column 18 is 11 March, the day after the due date.
    t1.PercentualMulta = 2.5;
    t1.ValorMoraJuros = Currency::FromCentavos(150);
    t1.DataDesconto = Date(2025, 3, 8);
    t1.ValorDesconto = Currency::FromCentavos(1000);
    t1.Instrucao1 = "1";
    t1.Instrucao2 = "06";
    t1.Aceite = atSim;
    t1.Sacado.SetAvalista("Jose Avalista");
    TLbTitulo& t2 = NovoTitulo("124");
    // A write-off gives occurrence "02" at column 109, where title 1's default gives "01".
    t2.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    // Thirty characters overflow the 25-column field at column 38, which keeps only the first 25,
    // upper-cased.
    t2.SeuNumero = std::string(30, 'x');
    t2.Sacado.Pessoa = pJuridica;
    // The punctuation is stripped, leaving 14 digits at column 221 with kind "02". The default
    // payer's CPF gets kind "01".
    t2.Sacado.CNPJCPF = "11.222.333/0001-81";
    // The check digit comes from the bank's own routine, so the expected title field 63 does not
    // hard-code it.
    const std::string dv1 = b.Banco.CalcularDigitoVerificador(t1);

    b.LayoutRemessa = c400;
    b.DirArqRemessa = dir.string();
    b.NomeArqRemessa = "mercantil.rem";
    // The argument 12 becomes the file sequence "00012" at header column 390. The file holds a
    // header, one line per title and a trailer, each numbered at column 395.
    std::vector<std::string> l = LinhasDoArquivo(b.GerarRemessa(12));
    ASSERT_EQ(l.size(), 4U);
    // Each entry is {line, first column counted from 1, width, expected text}. Title 1's field at
    // column 63 is agency 1467, modality 22, carteira 09, nosso número 123 padded to six digits,
    // then the check digit.
    ConferirCampos(l, {
                          // Header.
                          {1, 1, 11, "01REMESSA01"},
                          {1, 12, 15, "COBRANCA       "},
                          {1, 27, 4, "1467"},
                          {1, 31, 15, "011222333000181"},
                          {1, 46, 1, " "},
                          {1, 47, 30, "LUMO COMERCIO LTDA            "},
                          {1, 77, 3, "389"},
                          {1, 80, 15, "BANCO MERCANTIL"},
                          {1, 95, 6, "050325"},
                          {1, 101, 281, std::string(281, ' ')},
                          {1, 382, 8, "01600   "},
                          {1, 390, 5, "00012"},
                          {1, 395, 6, "000001"},
                          // Title 1.
                          {2, 1, 1, "1"},
                          {2, 2, 3, "092"},
                          {2, 5, 13, "0000000000250"},
                          {2, 18, 6, "110325"},
                          {2, 24, 5, "     "},
                          {2, 29, 9, "004540691"},
                          {2, 38, 25, "0000000000000000000000ABC"},
                          {2, 63, 15, "14672209000123" + dv1},
                          {2, 78, 5, "     "},
                          {2, 83, 15, "011222333000181"},
                          {2, 98, 10, "0000020000"},
                          {2, 108, 1, "1"},
                          {2, 109, 2, "01"},
                          {2, 111, 10, "NF123     "},
                          {2, 121, 6, "100325"},
                          {2, 127, 13, "0000000020000"},
                          {2, 140, 3, "389"},
                          {2, 143, 5, "00000"},
                          {2, 148, 2, "01"},
                          {2, 150, 1, "S"},
                          {2, 151, 6, "010325"},
                          {2, 157, 2, "10"},
                          {2, 159, 2, "06"},
                          {2, 161, 13, "0000000000150"},
                          {2, 174, 6, "080325"},
                          {2, 180, 13, "0000000001000"},
                          {2, 193, 26, std::string(26, '0')},
                          {2, 219, 2, "01"},
                          {2, 221, 14, "00012345678909"},
                          {2, 235, 40, "MARIA DA SILVA                          "},
                          {2, 275, 40, "RUA DAS FLORES100                       "},
                          {2, 315, 12, "CENTRO      "},
                          {2, 327, 8, "01310100"},
                          {2, 335, 15, "SAO PAULO      "},
                          {2, 350, 2, "SP"},
                          {2, 352, 30, "JOSE AVALISTA                 "},
                          {2, 382, 12, std::string(12, ' ')},
                          {2, 394, 1, "1"},
                          {2, 395, 6, "000002"},
                          // Title 2: no fine (still the day after the due date), no discount.
                          {3, 2, 3, "000"},
                          {3, 5, 13, "0000000000000"},
                          {3, 18, 6, "110325"},
                          {3, 38, 25, std::string(25, 'X')},
                          {3, 109, 2, "02"},
                          {3, 150, 1, "N"},
                          {3, 157, 4, "0000"},
                          {3, 174, 6, "000000"},
                          {3, 219, 2, "02"},
                          {3, 221, 14, "11222333000181"},
                          {3, 395, 6, "000003"},
                          // Trailer.
                          {4, 1, 1, "9"},
                          {4, 2, 393, std::string(393, ' ')},
                          {4, 395, 6, "000004"},
                      });

    // Only the modality digits in title field 63 should change, from 22 to 07. The check digit is
    // computed again after the change rather than reusing dv1.
    b.Cedente.Modalidade = "07";
    l = LinhasDoArquivo(b.GerarRemessa(13));
    ConferirCampos(l, {{2, 63, 15, "14670709000123" + b.Banco.CalcularDigitoVerificador(t1)}});
}

// Generating a CNAB 240 remittance, and reading a return in either layout, must each throw EErroLb
// naming the operation. The messages, double space included, are matched exactly as the engine
// writes them.
TEST_F(Remessa400Mercantil, RetornoE240Recusados) {
    NovoTitulo("123");
    b.LayoutRemessa = c240;
    b.DirArqRemessa = dir.string();
    b.NomeArqRemessa = "mercantil.rem";
    try {
        b.GerarRemessa(1);
        ADD_FAILURE() << "aceito";
    } catch (const EErroLb& e) {
        EXPECT_THAT(e.what(), HasSubstr("Função GerarRemessa240 não implementada  para o banco "
                                        "Banco Mercantil"));
    }
    // Each header is built to look like a return from this bank: "389" sits at column 77 of the
    // 400-column header and leads the 240-column one. The second item of each pair is the
    // operation name expected in the error.
    const std::pair<std::string, const char*> arquivos[] = {
        {Linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "389"}}), "LerRetorno400"},
        {Linha(240, {{1, "38900000"}, {143, "2"}}), "LerRetorno240"},
    };
    for (const auto& [cabecalho, operacao] : arquivos) {
        try {
            LerLinhas(b, {cabecalho, cabecalho});
            ADD_FAILURE() << operacao;
        } catch (const EErroLb& e) {
            EXPECT_THAT(e.what(), HasSubstr(std::string("Função ") + operacao +
                                            " não implementada  para o banco Banco Mercantil"));
        }
    }
    // No return tables of its own; codes are written but none is read back.
    EXPECT_EQ(b.Banco.TipoOcorrenciaToDescricao(toRetornoLiquidado), "");
    // Code 2, which title 2 above was written with for a write-off, still reads back as
    // registration.
    EXPECT_EQ(b.Banco.CodOcorrenciaToTipoRemessa(2), toRemessaRegistrar);
}

}  // namespace
}  // namespace lumo::teste
