// Bank 748 return files that must be refused: each a clear message, never a crash.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/erro_lb.h"
#include "sicredi_fixture.h"

namespace lumo::teste {
namespace {

using ::testing::HasSubstr;

class ErrosSicredi : public MotorSicredi {};

TEST_F(ErrosSicredi, ArquivosRecusados) {
    // Beneficiary code is at 27 and bank 748 at 77-79, the header fields the cases change.
    const std::string cab400 =
        Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "12345"}, {77, "748SICREDI"}});
    // Our number 252000010 at 48 has nine characters, the maximum the error names. The occurrence
    // 02 is at 109 and motive 00 at 319.
    const std::string det400 =
        Linha(400, {{1, "1"}, {14, "A"}, {48, "252000010"}, {109, "02"}, {319, "00"}});
    const std::string fim400 = Linha(400, {{1, "9"}});
    // Code 12345 at 33 and branch 0100 at 54 match Retorno240Sicredi's header defaults.
    const std::string cab240 =
        Linha(240, {{1, "74800000"}, {33, "12345"}, {54, "0100"}, {143, "2"}});
    const std::string lote240 = Linha(240, {{1, "74800011"}});
    // Occurrence 06 with the numeric motive 01 at 214, which a liquidation accepts.
    const std::string t240 = Linha(240, {{1, "7480001300001T 06"}, {38, "25200001"}, {214, "01"}});
    const std::string u240 = Linha(240, {{1, "7480001300002U 06"}});
    const std::string fim240 = Linha(240, {{1, "74899999"}});
    // Takes the line by value, so each case edits a copy and the base lines stay intact for later
    // cases.
    const auto Trocar = [](std::string l, int pos, std::string_view texto) {
        l.replace(static_cast<std::size_t>(pos - 1), texto.size(), texto);
        return l;
    };
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        const char* mensagem;
    };
    const Caso kCasos[] = {
        {"outro banco, CNAB 400",
         {Trocar(cab400, 77, "341"), det400, fim400},
         "Arquivo de retorno de banco diferente do Cedente"},
        {"outro banco, CNAB 240",
         {Trocar(cab240, 1, "341"), lote240, t240, u240, fim240},
         "Arquivo de retorno de banco diferente do Cedente"},
        {"outro beneficiário, CNAB 400",
         {Trocar(cab400, 27, "54321"), det400, fim400},
         "Agencia\\Conta do arquivo inválido"},
        {"outro beneficiário, CNAB 240",
         {Trocar(cab240, 33, "54321"), lote240, t240, u240, fim240},
         "não correspondem aos dados do Cedente"},
        {"outra agência, CNAB 240",
         {Trocar(cab240, 54, "0200"), lote240, t240, u240, fim240},
         "Agencia: 0200"},
        {"detalhe truncado",
         {cab400, det400.substr(0, 399), fim400},
         "Linha 2 do arquivo de retorno tem 399 caracteres"},
        {"segmento truncado",
         {cab240, lote240, t240.substr(0, 200), u240, fim240},
         "Linha 3 do arquivo de retorno tem 200 caracteres"},
        {"nosso número longo demais",
         {cab400, Trocar(det400, 48, "1234567890"), fim400},
         "Linha 2: Tamanho Máximo do Nosso Número é: 9"},
        {"motivo em branco onde o banco exige número",
         {cab400, Trocar(det400, 319, "  "), fim400},
         "Linha 2: Motivo \"  \" não é um número inteiro válido"},
        {"motivo de liquidação com letras, CNAB 240",
         {cab240, lote240, Trocar(t240, 214, "ZZ"), u240, fim240},
         "Linha 3: Motivo \"ZZ\" não é um número inteiro válido"},
    };
    for (const Caso& c : kCasos) {
        // Runs before every case, since a read can replace the beneficiary, as the 240 header does
        // in Retorno240Sicredi.
        ConfigurarCedente();
        try {
            Ler(c.linhas);
            ADD_FAILURE() << c.nome << ": must be refused";
        } catch (const EErroLb& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.mensagem)) << c.nome;
        }
    }
}

// Codes the bank does not list and amounts that are not numbers are read, not refused.
TEST_F(ErrosSicredi, CodigosDesconhecidosLidos) {
    // Occurrence 77, an x in the value at 82 and "abc" at U 93 are all read without error. The
    // unknown type keeps "77" and both amounts become zero.
    Ler({Linha(240, {{1, "74800000"}, {33, "12345"}, {54, "0100"}, {143, "2"}}),
         Linha(240, {{1, "74800011"}}),
         Linha(240, {{1, "7480001300001T 77"}, {38, "25200001"}, {82, "00000000000x995"}}),
         Linha(240, {{1, "7480001300002U 77"}, {93, "abc"}}), Linha(240, {{1, "74899999"}})});
    ASSERT_EQ(b.ListadeBoletos.Count(), 1);
    EXPECT_EQ(b.ListadeBoletos[0].OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.ListadeBoletos[0].OcorrenciaOriginal.CodigoBanco(), "77");
    EXPECT_EQ(b.ListadeBoletos[0].ValorDocumento, Currency());
    EXPECT_EQ(b.ListadeBoletos[0].ValorRecebido, Currency());
}

}  // namespace
}  // namespace lumo::teste
