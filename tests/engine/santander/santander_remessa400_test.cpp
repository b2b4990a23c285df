// Bank 033 CNAB 400 remittance, checked field by field against the position tables.

#include <gtest/gtest.h>

#include "engine/core/erro_lb.h"
#include "santander_fixture.h"

namespace lumo::teste {
namespace {

class Remessa400Santander : public MotorSantander {};

// Three titles: portfolio 101 with two message lines, a fine and a protest 15 days after the
// due date (the second instruction becomes 06); a write-off of portfolio 201 with a lower-case
// kind of document and a company as payer; portfolio 102 with an unknown kind and an "other"
// payer.
TEST_F(Remessa400Santander, RegistrosCampoACampo) {
    TLbTitulo& t1 = NovoTitulo("123");
    t1.Mensagem = {"linha um", "linha dois"};
    t1.SetDataProtesto(t1.Vencimento() + 15);
    t1.Instrucao1 = "1";
    t1.Instrucao2 = "3";
    t1.PercentualMulta = 2;
    t1.DataMulta = Date(2025, 3, 11);
    t1.ValorMoraJuros = Currency::FromCentavos(150);
    t1.DataDesconto = Date(2025, 3, 8);
    t1.ValorDesconto = Currency::FromCentavos(1000);
    t1.DataAbatimento = Date(2025, 3, 9);
    t1.ValorAbatimento = Currency::FromCentavos(500);
    t1.ValorIOF = Currency::FromCentavos(7);

    TLbTitulo& t2 = NovoTitulo("456");
    t2.SetCarteira("201");
    t2.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    t2.EspecieDoc = "dm";
    t2.Instrucao1 = " 1";
    t2.Instrucao2 = "3";
    t2.DataAbatimento = Date(1999, 12, 31);
    t2.Sacado.Pessoa = pJuridica;
    t2.Sacado.CNPJCPF = "11.222.333/0001-81";

    TLbTitulo& t3 = NovoTitulo("789");
    t3.SetCarteira("102");
    t3.EspecieDoc = "X";
    t3.Sacado.Pessoa = pOutras;
    t3.OcorrenciaOriginal.Tipo = toRemessaNaoProtestar;

    const std::vector<std::string> l = Gerar(c400);
    ASSERT_EQ(l.size(), 7U);
    for (const std::string& linha : l)
        EXPECT_EQ(linha.size(), 400U);
    EXPECT_EQ(Santander().CalcularDigitoVerificador(t1), "6");
    // The protest instruction stays on the title.
    EXPECT_EQ(t1.Instrucao1, "1");
    EXPECT_EQ(t1.Instrucao2, "06");
    EXPECT_EQ(t2.Instrucao2, "3");

    ConferirCampos(l, {
                          // Header.
                          {1, 1, 11, "01REMESSA01"},
                          {1, 12, 15, "COBRANCA       "},
                          {1, 27, 20, "00003421000012345678"},
                          {1, 47, 30, "LUMO COMERCIO LTDA            "},
                          {1, 77, 3, "033"},
                          {1, 80, 15, "SANTANDER      "},
                          {1, 95, 6, "050325"},
                          {1, 101, 16, "0000000000000000"},
                          {1, 117, 275, std::string(275, ' ')},
                          {1, 392, 3, "000"},
                          {1, 395, 6, "000001"},
                          // Title 1.
                          {2, 1, 1, "1"},
                          {2, 2, 2, "02"},
                          {2, 4, 14, "11222333000181"},
                          {2, 18, 20, "34210000123456780000"},
                          {2, 38, 25, "SEU123                   "},
                          {2, 63, 7, "0000123"},
                          {2, 70, 1, "6"},
                          {2, 71, 6, "090325"},
                          {2, 77, 1, " "},
                          {2, 78, 1, "4"},
                          {2, 79, 4, "0200"},
                          {2, 83, 15, "000000000000000"},
                          {2, 98, 4, "    "},
                          {2, 102, 6, "110325"},
                          {2, 108, 1, "5"},
                          {2, 109, 2, "01"},
                          {2, 111, 10, "NF123     "},
                          {2, 121, 6, "100325"},
                          {2, 127, 13, "0000000025000"},
                          {2, 140, 3, "033"},
                          {2, 143, 5, "34217"},
                          {2, 148, 2, "01"},
                          {2, 150, 1, "N"},
                          {2, 151, 6, "010325"},
                          {2, 157, 4, "0106"},
                          {2, 161, 13, "0000000000150"},
                          {2, 174, 6, "080325"},
                          {2, 180, 13, "0000000001000"},
                          {2, 193, 13, "0000000000007"},
                          {2, 206, 13, "0000000000500"},
                          {2, 219, 2, "01"},
                          {2, 221, 14, "00012345678909"},
                          {2, 235, 40, "MARIA DA SILVA                          "},
                          {2, 275, 40, "RUA DAS FLORES 100                      "},
                          {2, 315, 12, "CENTRO      "},
                          {2, 327, 8, "01310100"},
                          {2, 335, 15, "SAO PAULO      "},
                          {2, 350, 2, "SP"},
                          {2, 352, 30, std::string(30, ' ')},
                          {2, 382, 4, " I45"},
                          {2, 386, 6, "      "},
                          {2, 392, 3, "15 "},
                          {2, 395, 6, "000002"},
                          // Its messages.
                          {3, 1, 1, "2"},
                          {3, 2, 16, std::string(16, ' ')},
                          {3, 18, 20, "00003421000012345678"},
                          {3, 38, 10, std::string(10, ' ')},
                          {3, 48, 2, "01"},
                          {3, 50, 50, "LINHA UM                                          "},
                          {3, 100, 283, std::string(283, ' ')},
                          {3, 383, 3, "I45"},
                          {3, 386, 9, std::string(9, ' ')},
                          {3, 395, 6, "000003"},
                          {4, 50, 10, "LINHA DOIS"},
                          {4, 395, 6, "000004"},
                          // Title 2: write-off, portfolio 201, kind typed in lower case.
                          {5, 63, 8, "00004561"},
                          {5, 71, 6, "000000"},
                          {5, 78, 5, "00000"},
                          {5, 102, 6, "000000"},
                          {5, 108, 3, "602"},
                          {5, 143, 5, "00000"},
                          {5, 148, 2, "DM"},
                          {5, 157, 4, "0103"},
                          {5, 219, 16, "0211222333000181"},
                          {5, 392, 2, "00"},
                          {5, 395, 6, "000005"},
                          // Title 3.
                          {6, 108, 3, "498"},
                          {6, 143, 5, "00000"},
                          {6, 148, 2, " X"},
                          {6, 157, 4, "0000"},
                          {6, 219, 2, "99"},
                          {6, 395, 6, "000006"},
                          // Trailer: records including itself, total of the titles.
                          {7, 1, 1, "9"},
                          {7, 2, 6, "000007"},
                          {7, 8, 13, "0000000075000"},
                          {7, 21, 374, std::string(374, '0')},
                          {7, 395, 6, "000007"},
                      });
}

// What the record cannot hold is refused with the title named, and no file is written.
TEST_F(Remessa400Santander, ValoresQueNaoCabemSaoRecusados) {
    struct Caso {
        const char* nome;
        void (*preparar)(TLbTitulo&);
        const char* trecho;
    };
    const Caso casos[] = {
        {"carteira de dois dígitos", [](TLbTitulo& t) { t.SetCarteira("12"); }, "Carteira"},
        {"protesto além de 99 dias", [](TLbTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); },
         "o prazo de protesto"},
        {"instrução que não é número", [](TLbTitulo& t) { t.Instrucao1 = "AB"; }, "Instrucao1"},
    };
    for (const Caso& c : casos) {
        b.ListadeBoletos.Clear();
        TLbTitulo& t = NovoTitulo("55");
        c.preparar(t);
        try {
            Gerar(c400);
            ADD_FAILURE() << c.nome;
        } catch (const EErroLb& e) {
            EXPECT_NE(std::string(e.what()).find(c.trecho), std::string::npos)
                << c.nome << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("NF55"), std::string::npos) << c.nome;
        }
        EXPECT_FALSE(std::filesystem::exists(dir / "santander.rem")) << c.nome;
    }
}

// The bank's peer remittance, written from the same inputs: header, detail and trailer agree
// field by field where this layout and the peer's are the same.
TEST_F(Remessa400Santander, ComparadaComRemessaDeOutroProjeto) {
    std::ifstream f(std::string(LUMO_PEERS_DIR) +
                    "/kivanio-brcobranca/remessa-santander-cnab400.rem");
    std::vector<std::string> peer;
    for (std::string linha; std::getline(f, linha);)
        peer.push_back(linha.substr(0, 400));
    ASSERT_EQ(peer.size(), 3U);

    b.Relogio = [] { return DataHora{Date(2015, 7, 14), 16, 15, 15, 0}; };
    TLbCedente& c = b.Cedente;
    c.Nome = "SOCIEDADE BRASILEIRA DE ZOOLOGIA LTDA";
    c.CodigoTransmissao = "17777751042700080112";
    c.TipoInscricao = pFisica;  // the peer's CPF 123.456.789-10 is not valid: another one
    c.SetCNPJCPF("12345678909");
    c.SetAgencia("8888");
    c.SetConta("000002997");
    c.ContaDigito = "8";
    TLbTitulo& t = NovoTitulo("123");
    t.SetCarteira("101");
    t.NumeroDocumento = "6969";
    t.SeuNumero.clear();
    t.ValorDocumento = Currency::FromCentavos(19990);
    t.SetVencimento(Date(2015, 7, 14));
    t.DataDocumento = Date(2015, 7, 14);
    t.Sacado.NomeSacado = "PABLO DIEGO JOSE FRANCISCO DE PAULA JUAN";
    t.Sacado.Pessoa = pFisica;
    t.Sacado.CNPJCPF = "12345678901";
    const std::vector<std::string> l = Gerar(c400, 1);
    ASSERT_EQ(l.size(), 3U);

    // Header: everything but the file number the peer writes at 389-394.
    EXPECT_EQ(l[0].substr(0, 116), peer[0].substr(0, 116));
    EXPECT_EQ(l[0].substr(394), peer[0].substr(394));
    // Detail: record type, the beneficiary's transmission code, instruction, due date, value,
    // bank, kind, acceptance and issue date, payer document, sequence. The peer differs where
    // it reads the bank's manual otherwise: it writes the title number without its check digit
    // at 63-70, the portfolio 101 as "1" at 108, no document number at 111-120 and no
    // collecting branch at 143-147; the beneficiary's CPF it uses is not a valid one.
    const std::pair<int, int> iguais[] = {{1, 3},    {18, 20}, {109, 2},  {121, 6},
                                          {127, 16}, {148, 9}, {219, 16}, {395, 6}};
    for (const auto& [pos, largura] : iguais) {
        EXPECT_EQ(l[1].substr(pos - 1, largura), peer[1].substr(pos - 1, largura))
            << "posição " << pos;
    }
    // Trailer: count and total.
    EXPECT_EQ(l[2].substr(0, 20), peer[2].substr(0, 20));
}

}  // namespace
}  // namespace lumo::teste
