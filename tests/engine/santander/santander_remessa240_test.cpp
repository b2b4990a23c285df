// Bank 033 CNAB 240 remittance, checked field by field against the position tables.

#include <gtest/gtest.h>

#include "engine/core/erro_lb.h"
#include "santander_fixture.h"

namespace lumo::teste {
namespace {

class Remessa240Santander : public MotorSantander {
protected:
    // This replaces the fixture's 16-digit transmission code with a 15-digit one, which fills
    // header position 33 and batch header position 54 exactly.
    Remessa240Santander() {
        b.Cedente.CodigoTransmissao = "342100001234567";
        b.Cedente.CaracTitulo = tcSimples;
        b.Cedente.TipoCarteira = tctRegistrada;
    }
};

// A write-off (segment P only) and a registration with every optional field: P, Q, R and S.
TEST_F(Remessa240Santander, RegistrosCampoACampo) {
    TLbTitulo& baixa = NovoTitulo("123");
    // A write-off is written as occurrence 02 in segment P and gets no Q, R or S.
    baixa.OcorrenciaOriginal.Tipo = toRemessaBaixar;

    TLbTitulo& t = NovoTitulo("456");
    // The protest falls 5 days after the due date and the write-off 30 days after. Segment P at
    // 221 therefore reads "105203000": protest code 1, 05 days, write-off code 2, 030 days, then
    // 00.
    t.SetDataProtesto(t.Vencimento() + 5);
    t.Instrucao1 = " 1 ";
    t.DataBaixa = t.Vencimento() + 30;
    t.SetCodigoMora("2");
    t.TaxaMoraJuros = Currency::FromInteiro(2);
    t.Decimais = Currency::FromInteiro(100);
    t.ValorMoraJuros = Currency::FromCentavos(100);
    t.DataMoraJuros = Date(2025, 3, 11);
    t.TipoDesconto = tdValorFixoAteDataInformada;
    t.ValorDesconto = Currency::FromCentavos(500);
    // The discount field at 142 traces as code 1, date 08032025 and 15-digit value 500.
    t.DataDesconto = Date(2025, 3, 8);
    // IOF 3 and rebate 400 fill the two 15-digit fields at 166 as "…003" and "…400".
    t.ValorIOF = Currency::FromCentavos(3);
    t.ValorAbatimento = Currency::FromCentavos(400);
    // Kind 17, acceptance atSim and the document date give "17A01032025" at position 107.
    t.EspecieDoc = "17";
    t.Aceite = atSim;
    t.PercentualMulta = 2;
    // Segment R carries the first two lines at 100 and 140. Segment S carries the next five, 40
    // characters each, from 19 to 218.
    t.Mensagem = {"um", "dois", "tres", "quatro", "cinco", "seis", "sete", "oito"};
    t.Sacado.SacadoAvalista.Pessoa = pJuridica;
    // The punctuated CNPJ is written as its digits after a type digit 2, giving "2011222333000181"
    // at Q 154.
    t.Sacado.SacadoAvalista.CNPJCPF = "11.222.333/0001-81";
    t.Sacado.SacadoAvalista.NomeAvalista = "Avalista SA";

    const std::vector<std::string> l = Gerar(c240);
    // The nine lines are file header, batch header, one P for the write-off, P Q R S for the
    // registration, batch trailer and file trailer.
    ASSERT_EQ(l.size(), 9U);
    for (const std::string& linha : l)
        EXPECT_EQ(linha.size(), 240U);
    // Protest and write-off codes trimmed and defaulted on the title.
    EXPECT_EQ(t.Instrucao1, "1");
    EXPECT_EQ(t.Instrucao2, "2");
    // The write-off has no protest date, so its protest code becomes 0. Segment P shows
    // "000200000" at 221.
    EXPECT_EQ(baixa.Instrucao1, "0");

    ConferirCampos(l, {
                          // File header.
                          {1, 1, 8, "03300000"},
                          {1, 9, 8, "        "},
                          {1, 17, 16, "2011222333000181"},
                          {1, 33, 15, "342100001234567"},
                          {1, 48, 25, std::string(25, ' ')},
                          {1, 73, 30, "LUMO COMERCIO LTDA            "},
                          {1, 103, 30, "BANCO SANTANDER               "},
                          {1, 133, 10, std::string(10, ' ')},
                          {1, 143, 9, "105032025"},
                          {1, 152, 6, "      "},
                          {1, 158, 9, "000007040"},
                          {1, 167, 74, std::string(74, ' ')},
                          // Batch header.
                          {2, 1, 18, "03300011R01  030 2"},
                          {2, 19, 15, "011222333000181"},
                          {2, 34, 20, std::string(20, ' ')},
                          {2, 54, 15, "342100001234567"},
                          {2, 69, 5, "     "},
                          {2, 74, 30, "LUMO COMERCIO LTDA            "},
                          {2, 104, 80, std::string(80, ' ')},
                          {2, 184, 16, "0000000705032025"},
                          {2, 200, 41, std::string(41, ' ')},
                          // The write-off: segment P alone.
                          {3, 1, 17, "0330001300001P 02"},
                          {3, 18, 5, "34217"},
                          {3, 23, 10, "0130012345"},
                          {3, 33, 10, "0130012345"},
                          {3, 43, 2, "  "},
                          {3, 45, 12, "000000000123"},
                          {3, 57, 1, "6"},
                          {3, 58, 5, "111  "},
                          {3, 63, 15, "NF123          "},
                          {3, 78, 8, "10032025"},
                          {3, 86, 15, "000000000025000"},
                          {3, 101, 8, "00000 02"},
                          {3, 109, 9, "N01032025"},
                          {3, 118, 24, "300000000000000000000000"},
                          {3, 221, 20, "000200000" + std::string(11, ' ')},
                          // The registration: P, Q, R, S numbered on from the write-off.
                          {4, 1, 17, "0330001300002P 01"},
                          {4, 45, 12, "000000000456"},
                          {4, 107, 11, "17A01032025"},
                          {4, 118, 24, "210032025000000000000200"},
                          {4, 142, 24, "108032025000000000000500"},
                          {4, 166, 30, "000000000000003000000000000400"},
                          {4, 196, 25, "seu456                   "},
                          {4, 221, 9, "105203000"},
                          {5, 1, 17, "0330001300003Q 01"},
                          {5, 18, 16, "1000012345678909"},
                          {5, 34, 40, "Maria da Silva                          "},
                          {5, 74, 40, "Rua das Flores 100 ap 3                 "},
                          {5, 114, 15, "Centro         "},
                          {5, 129, 8, "01310100"},
                          {5, 137, 15, "Sao Paulo      "},
                          {5, 152, 2, "SP"},
                          {5, 154, 16, "2011222333000181"},
                          {5, 170, 40, "Avalista SA                             "},
                          {5, 210, 12, "000000000000"},
                          {5, 222, 19, std::string(19, ' ')},
                          {6, 1, 17, "0330001300004R 01"},
                          {6, 18, 24, "0" + std::string(23, '0')},
                          {6, 42, 24, std::string(24, ' ')},
                          {6, 66, 24, "210032025000000000000200"},
                          {6, 90, 10, std::string(10, ' ')},
                          {6, 100, 40, "um                                      "},
                          {6, 140, 40, "dois                                    "},
                          {6, 180, 61, std::string(61, ' ')},
                          {7, 1, 18, "0330001300005S 012"},
                          {7, 19, 40, "tres                                    "},
                          {7, 179, 40, "sete                                    "},
                          {7, 219, 22, std::string(22, ' ')},
                          // Trailers: the records as written.
                          {8, 1, 23, "03300015         000007"},
                          {8, 24, 217, std::string(217, ' ')},
                          {9, 1, 29, "03399999         000001000009"},
                          {9, 30, 211, std::string(211, ' ')},
                      });
}

// A registration without messages still has its S segment, all blanks.
TEST_F(Remessa240Santander, SegmentoSSemMensagens) {
    NovoTitulo("1");
    const std::vector<std::string> l = Gerar(c240);
    ASSERT_EQ(l.size(), 8U);
    ConferirCampos(l, {{6, 14, 5, "S 012"}, {6, 19, 222, std::string(222, ' ')}});
}

TEST_F(Remessa240Santander, CodigosRecusados) {
    struct Caso {
        const char* nome;
        void (*preparar)(TLbTitulo&);
        std::string mensagem;
    };
    const Caso casos[] = {
        {"espécie", [](TLbTitulo& t) { t.EspecieDoc = "XX"; },
         "Espécie de documento informada incorretamente!"},
        {"protesto",
         [](TLbTitulo& t) {
             t.SetDataProtesto(t.Vencimento() + 5);
             t.Instrucao1 = "5";
         },
         "Código de protesto informado incorretamente!"},
        {"baixa", [](TLbTitulo& t) { t.Instrucao2 = "04"; },
         "Código de Baixa/Devolução informado incorretamente!"},
        {"desconto", [](TLbTitulo& t) { t.TipoDesconto = tdValorAntecipacaoDiaCorrido; },
         "Título NF9: o tipo de desconto não tem código no arquivo CNAB 240 do Santander."},
    };
    for (const Caso& c : casos) {
        // Each case starts from an empty list so the error comes from the single title NF9.
        b.ListadeBoletos.Clear();
        c.preparar(NovoTitulo("9"));
        try {
            Gerar(c240);
            ADD_FAILURE() << c.nome;
        } catch (const EErroLb& e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem) << c.nome;
        }
        // A refused generation must leave no partial file behind.
        EXPECT_FALSE(std::filesystem::exists(dir / "santander.rem")) << c.nome;
    }
    // Without a protest date the protest code is not checked: it becomes 0.
    b.ListadeBoletos.Clear();
    // Without a protest date, the invalid protest code 5 is replaced by 0 and generation succeeds.
    NovoTitulo("9").Instrucao1 = "5";
    EXPECT_NO_THROW(Gerar(c240));
}

}  // namespace
}  // namespace lumo::teste

namespace lumo::teste {
namespace {

// The other project's remittance from the same inputs: the headers and the shared fields of
// segment P agree. It differs at P 60 (it writes document type 2), sends no S segment, and so
// counts other records in the trailers; its batch header writes zeros at 200-207.
TEST_F(Remessa240Santander, ComparadaComRemessaDeOutroProjeto) {
    // LUMO_PEERS_DIR is a build-time macro. Each line is cut to 240 characters, so any trailing
    // characters beyond the record, such as a carriage return, are dropped.
    std::ifstream f(std::string(LUMO_PEERS_DIR) +
                    "/kivanio-brcobranca/remessa-santander-cnab240.rem");
    std::vector<std::string> peer;
    for (std::string linha; std::getline(f, linha);)
        peer.push_back(linha.substr(0, 240));
    ASSERT_EQ(peer.size(), 7U);

    // The clock, beneficiary and title are reset to the peer file's inputs so that dates, names
    // and values line up.
    b.Relogio = [] { return DataHora{Date(2015, 7, 14), 16, 15, 15, 0}; };
    TLbCedente& c = b.Cedente;
    c.Nome = "Sociedade Brasileira de Zoologia Ltda";
    c.SetCNPJCPF("28254225000193");
    c.CodigoTransmissao = "000100001234567";
    c.SetAgencia("0001");
    c.AgenciaDigito = "9";
    c.SetConta("013001234");
    c.ContaDigito = "3";
    TLbTitulo& t = NovoTitulo("1234567");
    t.NumeroDocumento = "9999";
    t.ValorDocumento = Currency::FromCentavos(19990);
    t.SetVencimento(Date(2015, 7, 14));
    t.DataDocumento = Date(2015, 7, 14);
    // Remittance number 1 matches the peer's. Eight lines come back against the peer's seven
    // because of the S segment.
    const std::vector<std::string> l = Gerar(c240, 1);
    ASSERT_EQ(l.size(), 8U);

    EXPECT_EQ(l[0], peer[0]);
    // Only the first 199 positions are compared, since the peer writes zeros at 200-207.
    EXPECT_EQ(l[1].substr(0, 199), peer[1].substr(0, 199));
    // Segment P is compared at 1-59 and 61-117, skipping position 60. These 1-based positions
    // become 0-based offsets below.
    const std::pair<int, int> iguais[] = {{1, 59}, {61, 57}};
    for (const auto& [pos, largura] : iguais)
        EXPECT_EQ(l[2].substr(pos - 1, largura), peer[2].substr(pos - 1, largura))
            << "posição " << pos;
}

}  // namespace
}  // namespace lumo::teste
