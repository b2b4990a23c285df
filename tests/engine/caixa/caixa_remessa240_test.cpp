// Bank 104 CNAB 240 remittance, checked field by field against the position tables.

#include <gtest/gtest.h>

#include <fstream>

#include "caixa_fixture.h"

namespace lumo::teste {
namespace {

class Remessa240Caixa : public MotorCaixa {};

// Three titles with messages of one, two and four lines: P, Q, R and S each, the S of the
// first two printing their lines, the third's lines 3 and 4.
TEST_F(Remessa240Caixa, RegistrosCampoACampo) {
    b.Homologacao = true;
    TLbTitulo& t1 = NovoTitulo("123");
    t1.Mensagem = {"uma linha"};
    t1.ValorMoraJuros = Currency::FromCentavos(150);
    t1.DataMoraJuros = Date(2025, 3, 11);
    t1.ValorDesconto = Currency::FromCentavos(1000);
    t1.DataDesconto = Date(2025, 3, 8);
    t1.ValorIOF = Currency::FromCentavos(3);
    t1.ValorAbatimento = Currency::FromCentavos(400);
    t1.SetDataProtesto(t1.Vencimento() + 5);
    t1.EspecieDoc = "dm";
    t1.PercentualMulta = 2;
    t1.Sacado.Email = "maria@exemplo.com.br";
    t1.Sacado.SacadoAvalista.NomeAvalista = "Avalista SA";
    t1.Sacado.SacadoAvalista.Pessoa = pJuridica;
    t1.Sacado.SacadoAvalista.CNPJCPF = "11.222.333/0001-81";

    TLbTitulo& t2 = NovoTitulo("456");
    t2.Mensagem = {"um", "dois"};
    t2.SeuNumero.clear();
    t2.EspecieDoc = "XX";
    t2.DataBaixa = t2.Vencimento() + 30;
    t2.OcorrenciaOriginal.Tipo = toRemessaConcederDesconto;
    b.Cedente.ResponEmissao = tbBancoReemite;

    TLbTitulo& t3 = NovoTitulo("789");
    t3.Mensagem = {"um", "dois", "tres", "quatro"};
    t3.PercentualMulta = 1.5;
    t3.MultaValorFixo = true;
    t3.DataMulta = Date(2025, 3, 20);

    const std::vector<std::string> l = Gerar(c240);
    ASSERT_EQ(l.size(), 16U);
    for (const std::string& linha : l)
        EXPECT_EQ(linha.size(), 240U);

    ConferirCampos(
        l, {
               // File header.
               {1, 1, 17, "10400000         "},
               {1, 18, 15, "211222333000181"},
               {1, 33, 20, std::string(20, '0')},
               {1, 53, 12, "012340123456"},
               {1, 65, 8, "00000000"},
               {1, 73, 30, "Lumo Comercio Ltda            "},
               {1, 103, 30, "CAIXA ECONOMICA FEDERAL       "},
               {1, 133, 10, std::string(10, ' ')},
               {1, 143, 29, "10503202509080700000705000000"},
               {1, 172, 20, std::string(20, ' ')},
               {1, 192, 20, "REMESSA-TESTE       "},
               {1, 212, 29, std::string(29, ' ')},
               // Batch header.
               {2, 1, 17, "10400011R0100030 "},
               {2, 18, 16, "2011222333000181"},
               {2, 34, 20, "123456" + std::string(14, '0')},
               {2, 54, 20,
                "01234"
                "0"
                "123456"
                "0000000"
                "0"},
               {2, 74, 30, "Lumo Comercio Ltda            "},
               {2, 104, 80, std::string(80, ' ')},
               {2, 184, 24, "000000070503202500000000"},
               {2, 208, 33, std::string(33, ' ')},
               // Title 1: P.
               {3, 1, 17, "1040001300001P 01"},
               {3, 18, 23,
                "01234"
                "0"
                "123456"
                "00000000000"},
               {3, 41, 17, "14000000000000123"},
               {3, 58, 5, "11241"},
               {3, 63, 15, "NF123          "},
               {3, 78, 23, "10032025000000000015000"},
               {3, 101, 6, "000000"},
               {3, 107, 3, "02N"},
               {3, 110, 8, "01032025"},
               {3, 118, 24, "111032025000000000000150"},
               {3, 142, 24, "108032025000000000001000"},
               {3, 166, 30, "000000000000003000000000000400"},
               {3, 196, 25, "SEU-123                  "},
               {3, 221, 20, "1052000090000000000 "},
               // Q.
               {4, 1, 17, "1040001300002Q 01"},
               {4, 18, 16, "1000012345678909"},
               {4, 34, 40, "Maria da Silva                          "},
               {4, 74, 40, "Rua das Flores 100 ap 3                 "},
               {4, 114, 15, "Centro         "},
               {4, 129, 8, "01310100"},
               {4, 137, 17, "Sao Paulo      SP"},
               {4, 154, 16, "2011222333000181"},
               {4, 170, 40, "Avalista SA                             "},
               {4, 210, 31, std::string(31, ' ')},
               // R.
               {5, 1, 17, "1040001300003R 01"},
               {5, 18, 48, std::string(48, '0')},
               {5, 66, 24, "211032025000000000000200"},
               {5, 90, 90, std::string(90, ' ')},
               {5, 180, 50, "maria@exemplo.com.br                              "},
               {5, 230, 11, std::string(11, ' ')},
               // S, one line.
               {6, 1, 17, "1040001300004S 01"},
               {6, 18, 3, "200"},
               {6, 21, 140, "uma linha" + std::string(131, ' ')},
               {6, 161, 80, "00" + std::string(78, ' ')},
               // Title 2: discount instruction, reissued by the bank, write-off after 30 days.
               {7, 1, 17, "1040001300005P 07"},
               {7, 61, 2, "41"},
               {7, 107, 2, "99"},
               {7, 118, 1, "3"},
               {7, 196, 25, "NF456                    "},
               {7, 221, 9, "300103009"},
               {10, 1, 17, "1040001300008S 07"},
               {10, 18, 3, "200"},
               {10, 21, 9, "um / dois"},
               // Title 3: a fixed fine dated, lines 3 and 4 only.
               {13, 66, 24, "120032025000000000000150"},
               {14, 1, 18, "1040001300012S 013"},
               {14, 19, 80, "tres" + std::string(36, ' ') + "quatro" + std::string(34, ' ')},
               {14, 99, 142, std::string(142, ' ')},
               // Trailers: 12 segments + 2; three titles worth 450,00; 16 records.
               {15, 1, 52,
                "10400015         000014000003"
                "00000000000045000"
                "000000"},
               {15, 53, 188, std::string(40, '0') + std::string(148, ' ')},
               {16, 1, 35, "10499999         000001000016      "},
           });
}

// Version 040 of the file writes its number, and zeros in segment Q.
TEST_F(Remessa240Caixa, VersaoDoLayout) {
    Caixa().LayoutVersaoArquivo = 40;
    NovoTitulo("1");
    const std::vector<std::string> l = Gerar(c240);
    ConferirCampos(l,
                   {{1, 164, 3, "040"}, {1, 192, 20, "REMESSA-PRODUCAO    "}, {4, 210, 3, "000"}});
}

// The other project's remittance from the same inputs agrees on the headers, segment P up to
// the issue date and the payer of segment Q. It differs where it reads the manual otherwise:
// an application version at 212-215 of the file header, the document number and reference
// zero-filled on the right of P, interest and write-off defaults of its own in P, "000" at
// 210-212 of Q under version 050; its beneficiary CPF is not a valid one.
TEST_F(Remessa240Caixa, ComparadaComRemessaDeOutroProjeto) {
    std::ifstream f(std::string(LUMO_PEERS_DIR) + "/kivanio-brcobranca/remessa-caixa-cnab240.rem");
    std::vector<std::string> peer;
    for (std::string linha; std::getline(f, linha);)
        peer.push_back(linha.substr(0, 240));
    ASSERT_EQ(peer.size(), 7U);

    b.Relogio = [] { return DataHora{Date(2015, 7, 14), 16, 15, 15, 0}; };
    TLbCedente& c = b.Cedente;
    c.Nome = "SOCIEDADE BRASILEIRA DE ZOOLOGIA LTDA";
    c.TipoInscricao = pFisica;
    c.SetCNPJCPF("12345678909");
    c.SetAgencia("12345");
    c.AgenciaDigito = "1";
    c.CodigoCedente = "123456";
    TLbTitulo& t = NovoTitulo("123");
    t.NumeroDocumento = "6969";
    t.SeuNumero = "6969";
    t.ValorDocumento = Currency::FromCentavos(19990);
    t.SetVencimento(Date(2015, 7, 14));
    t.DataDocumento = Date(2015, 7, 14);
    t.EspecieDoc = "XX";
    t.Sacado.NomeSacado = "PABLO DIEGO JOSE FRANCISCO DE PAULA JUAN";
    t.Sacado.CNPJCPF = "12345678901";
    const std::vector<std::string> l = Gerar(c240, 1);
    ASSERT_EQ(l.size(), 7U);

    struct Trecho {
        int linha, posicao, largura;
    };
    const Trecho iguais[] = {{1, 1, 18},  {1, 33, 179}, {2, 1, 18}, {2, 34, 207}, {3, 1, 62},
                             {3, 74, 44}, {4, 1, 73},   {5, 1, 65}, {6, 1, 17},   {7, 1, 240}};
    for (const Trecho& x : iguais) {
        const auto i = static_cast<std::size_t>(x.linha - 1);
        const auto p = static_cast<std::size_t>(x.posicao - 1);
        const auto w = static_cast<std::size_t>(x.largura);
        EXPECT_EQ(l[i].substr(p, w), peer[i].substr(p, w))
            << "linha " << x.linha << " posição " << x.posicao;
    }
}

}  // namespace
}  // namespace lumo::teste
