/*
 * Checks the CNAB 400 remittance that the fixture's engine writes for bank 341. Each test builds
 * titles with NovoTitulo, calls Gerar(c400) and compares fixed positions of the returned
 * 400-character lines through ConferirCampos, whose entries are line, 1-based position, width and
 * expected text. The fixture's beneficiary, payer and default title values show through in the
 * expected fields. One test checks that an out-of-range protest term stops generation before any
 * file is written. The last test compares the positions both layouts share with a peer's golden
 * file read from LUMO_PEERS_DIR.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/codificacao.h"
#include "engine/core/erro_lb.h"
#include "itau_fixture.h"

namespace lumo {
namespace {

using teste::CampoEsperado;
using teste::ConferirCampos;
using Remessa400 = teste::MotorItau;

// Pool of 400 blanks, one whole record's width; Brancos returns a view of its first n characters,
// and the view stays valid because the string lives for the whole program.
const std::string kBrancos(400, ' ');
std::string_view Brancos(std::size_t n) {
    return std::string_view(kBrancos).substr(0, n);
}
// Windows-1252 bytes of a UTF-8 text, as the file carries it.
std::string Ansi(std::string_view utf8) {
    return Utf8ParaWin1252(utf8);
}

// Fills a legal-entity guarantor; its punctuated CNPJ and CEP appear digits-only in the type 5
// record (11444777000161 and 01430000), and its name fills positions 352-381 of the type 1 detail.
void PreencherAvalista(TLbSacadoAvalista& a) {
    a.Pessoa = pJuridica;
    a.NomeAvalista = "Empresa Avalista SA";
    a.CNPJCPF = "11.444.777/0001-61";
    a.Email = "cobranca@empresa.com.br";
    a.Logradouro = "Av Brasil";
    a.Numero = "2000";
    a.Bairro = "Jardins";
    a.CEP = "01430-000";
    a.Cidade = "São Paulo";
    a.UF = "SP";
}

// Four titles: a plain detail with interest, discount and protest; one with fine and
// guarantor records; a write-off with a guarantor only; a "61" portfolio with messages.
TEST_F(Remessa400, CamposConformeAsTabelasDePosicoes) {
    // Title a feeds most of the detail: "DM " becomes kind code 01 at 148, atSim becomes "A" at
    // 150, instructions "9" and " 6 " become 09 and 06 at 157-160, and protest on 15/06 against
    // the 10/06 due date gives 05 days at 392.
    TLbTitulo& a = NovoTitulo("123");
    a.EspecieDoc = "DM ";
    a.Aceite = atSim;
    a.Instrucao1 = "9";
    a.Instrucao2 = " 6 ";
    a.ValorMoraJuros = Currency::FromCentavos(75);  // 75 / 30 = 2.5 cents a day: half-even 2
    a.DataMoraJuros = Date(2024, 6, 11);
    a.ValorDesconto = Currency::FromCentavos(1000);
    a.DataDesconto = Date(2024, 6, 1);
    a.ValorAbatimento = Currency::FromCentavos(500);
    a.SetDataProtesto(Date(2024, 6, 15));
    a.Sacado.NomeSacado = "José Ávila";

    // Title m carries a 2% fine, written in a type 2 record as 0000000000200 (two decimals) with
    // the date 11062024, and a guarantor, whose type 5 record follows; its detail has zeros for
    // interest, discount and protest.
    TLbTitulo& m = NovoTitulo("456");
    m.PercentualMulta = 2;
    m.DataMulta = Date(2024, 6, 11);
    PreencherAvalista(m.Sacado.SacadoAvalista);

    // The second argument of NovoTitulo is the portfolio, written at 84-86. The unknown kind XX
    // gives code 00 at 148, the write-off gives occurrence 02 at 109, and with no fine only the
    // type 5 guarantor record follows the detail.
    TLbTitulo& c = NovoTitulo("789", "175");
    c.EspecieDoc = "XX";
    c.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    c.SetDataProtesto(Date(2024, 6, 1));  // before the due date: no protest days
    PreencherAvalista(c.Sacado.SacadoAvalista);

    // Portfolio 102 makes the title use the "61" detail layout; its two messages go into one "62"
    // record, 69 characters each, and the guarantor's document alone fills 347-363.
    TLbTitulo& d = NovoTitulo("999", "102");
    d.Mensagem = {"Primeira linha de mensagem", "Não receber após 30 dias"};
    d.Sacado.SacadoAvalista.CNPJCPF = "12345678909";

    // Ten lines: header, a (1), m (detail, fine, guarantor: 3), c (detail, guarantor: 2), d (61
    // and 62: 2), trailer.
    const std::vector<std::string> l = Gerar(c400);
    ASSERT_EQ(l.size(), 10u);
    // Every record, whatever its type, must be exactly 400 characters.
    for (const std::string& linha : l)
        EXPECT_EQ(linha.size(), 400u);

    // Expected texts are uppercased in ASCII letters only; accented letters keep their case and
    // are compared as Windows-1252 bytes, one byte each, so "JOSé ÁVILA" takes 10 of its 30
    // positions and gets 20 blanks.
    const std::string sacadoA = Ansi("JOSé ÁVILA");
    const std::string cidadeAvalista = Ansi("SãO PAULO");
    const std::string msg2 = Ansi("NãO RECEBER APóS 30 DIAS");
    ConferirCampos(
        l, {
               // Header.
               {1, 1, 11, "01REMESSA01"},
               {1, 12, 15, "COBRANCA       "},
               {1, 27, 4, "0057"},
               {1, 31, 2, "00"},
               {1, 33, 5, "12345"},
               {1, 38, 1, "7"},
               {1, 39, 8, Brancos(8)},
               {1, 47, 30, "LUMO COMERCIO LTDA            "},
               {1, 77, 3, "341"},
               {1, 80, 15, "BANCO ITAU SA  "},
               {1, 95, 6, "100524"},
               {1, 101, 294, Brancos(294)},
               {1, 395, 6, "000001"},
               // Title a: type 1 detail.
               {2, 1, 1, "1"},
               {2, 2, 2, "02"},
               {2, 4, 14, "11222333000181"},
               {2, 18, 4, "0057"},
               {2, 22, 2, "00"},
               {2, 24, 5, "12345"},
               {2, 29, 1, "7"},
               {2, 30, 4, Brancos(4)},
               {2, 34, 4, "0000"},
               {2, 38, 25, "SEU-123                  "},
               {2, 63, 8, "00000123"},
               {2, 71, 13, "0000000000000"},
               {2, 84, 3, "109"},
               {2, 87, 21, Brancos(21)},
               {2, 108, 1, "I"},
               {2, 109, 2, "01"},
               {2, 111, 10, "NF-123    "},
               {2, 121, 6, "100624"},
               {2, 127, 13, "0000000123456"},
               {2, 140, 3, "341"},
               {2, 143, 5, "00000"},
               {2, 148, 2, "01"},
               {2, 150, 1, "A"},
               {2, 151, 6, "020524"},
               {2, 157, 2, "09"},
               {2, 159, 2, "06"},
               {2, 161, 13, "0000000000002"},
               {2, 174, 6, "010624"},
               {2, 180, 13, "0000000001000"},
               {2, 193, 13, "0000000000000"},
               {2, 206, 13, "0000000000500"},
               {2, 219, 2, "01"},
               {2, 221, 14, "00012345678909"},
               {2, 235, 30, sacadoA + std::string(20, ' ')},
               {2, 265, 10, Brancos(10)},
               {2, 275, 40, "RUA DAS FLORES 100 AP 3                 "},
               {2, 315, 12, "CENTRO      "},
               {2, 327, 8, "01310100"},
               {2, 335, 15, "SAO PAULO      "},
               {2, 350, 2, "SP"},
               {2, 352, 30, Brancos(30)},
               {2, 382, 4, Brancos(4)},
               {2, 386, 6, "110624"},
               {2, 392, 2, "05"},
               {2, 394, 1, " "},
               {2, 395, 6, "000002"},
               // Title m: detail without interest, discount or protest, then fine and guarantor.
               {3, 1, 1, "1"},
               {3, 63, 8, "00000456"},
               {3, 161, 13, "0000000000000"},
               {3, 174, 6, "000000"},
               {3, 180, 13, "0000000000000"},
               {3, 352, 30, "EMPRESA AVALISTA SA           "},
               {3, 386, 6, "000000"},
               {3, 392, 2, "00"},
               {3, 395, 6, "000003"},
               {4, 1, 1, "2"},
               {4, 2, 1, "2"},
               {4, 3, 8, "11062024"},
               {4, 11, 13, "0000000000200"},
               {4, 24, 371, Brancos(371)},
               {4, 395, 6, "000004"},
               {5, 1, 1, "5"},
               {5, 2, 120, "COBRANCA@EMPRESA.COM.BR" + std::string(97, ' ')},
               {5, 122, 2, "02"},
               {5, 124, 14, "11444777000161"},
               {5, 138, 40, "AV BRASIL 2000                          "},
               {5, 178, 12, "JARDINS     "},
               {5, 190, 8, "01430000"},
               {5, 198, 15, cidadeAvalista + "      "},
               {5, 213, 2, "SP"},
               {5, 215, 180, Brancos(180)},
               {5, 395, 6, "000005"},
               // Title c: write-off, unknown kind, guarantor without fine.
               {6, 1, 1, "1"},
               {6, 84, 3, "175"},
               {6, 109, 2, "02"},
               {6, 148, 2, "00"},
               {6, 150, 1, "N"},
               {6, 392, 2, "00"},
               {6, 395, 6, "000006"},
               {7, 1, 1, "5"},
               {7, 395, 6, "000007"},
               // Title d: "61" detail and "62" messages.
               {8, 1, 2, "61"},
               {8, 3, 4, "0057"},
               {8, 7, 2, "00"},
               {8, 9, 5, "12345"},
               {8, 14, 1, "7"},
               {8, 15, 3, "102"},
               {8, 18, 8, "00000999"},
               {8, 26, 1, "6"},
               {8, 27, 1, "0"},
               {8, 28, 4, "R$  "},
               {8, 32, 13, "0000000123456"},
               {8, 45, 10, "SEU-999   "},
               {8, 55, 6, "100624"},
               {8, 61, 2, "01"},
               {8, 63, 1, "N"},
               {8, 64, 6, "020524"},
               {8, 70, 2, "01"},
               {8, 72, 15, "000012345678909"},
               {8, 87, 30, "MARIA DA SILVA                "},
               {8, 117, 9, Brancos(9)},
               {8, 126, 40, "RUA DAS FLORES 100 AP 3                 "},
               {8, 166, 12, "CENTRO      "},
               {8, 178, 8, "01310100"},
               {8, 186, 15, "SAO PAULO      "},
               {8, 201, 2, "SP"},
               {8, 203, 30, Brancos(30)},
               {8, 233, 4, Brancos(4)},
               {8, 237, 55, "PAGAR PREFERENCIALMENTE NAS AGENCIAS DO BANCO ITAU     "},
               {8, 292, 55, Brancos(55)},
               {8, 347, 2, "01"},
               {8, 349, 15, "123456789090000"},
               {8, 364, 31, Brancos(31)},
               {8, 395, 6, "000008"},
               {9, 1, 2, "62"},
               {9, 3, 69, "PRIMEIRA LINHA DE MENSAGEM" + std::string(43, ' ')},
               {9, 72, 69, msg2 + std::string(45, ' ')},
               {9, 141, 207, Brancos(207)},
               {9, 348, 47, Brancos(47)},
               {9, 395, 6, "000009"},
               // Trailer.
               {10, 1, 1, "9"},
               {10, 2, 393, Brancos(393)},
               {10, 395, 6, "000010"},
           });
}

// Portfolio 196 also uses the "61" layout; without messages no "62" record follows, so the file is
// header, one detail and trailer.
TEST_F(Remessa400, TipoSeisSemMensagemEscreveSoORegistro61) {
    NovoTitulo("1", "196");
    const std::vector<std::string> l = Gerar(c400);
    ASSERT_EQ(l.size(), 3u);
    ConferirCampos(l, {{2, 1, 2, "61"}, {2, 395, 6, "000002"}, {3, 1, 1, "9"}});
}

// A protest 120 days after the due date does not fit the two-digit field: writing its
// leftmost digits ("12") would have the bank protest after 12 days.
TEST_F(Remessa400, PrazoDeProtestoAcimaDe99DiasRecusadoSemGravarArquivo) {
    // A valid title before the bad one shows that one refused title stops the whole remittance.
    NovoTitulo("1");
    TLbTitulo& t = NovoTitulo("2");
    // 120 days past the due date, against the limit of 99 named in the message.
    t.SetDataProtesto(t.Vencimento() + 120);
    try {
        Gerar(c400);
        FAIL() << "remessa gerada";
    } catch (const EErroLb& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Título " + t.NumeroDocumento +
                      ": o prazo de protesto de 120 dias após o vencimento não "
                      "cabe no arquivo do banco (máximo 99 dias).");
    }
    // Generation throws before writing, so no remittance file is left in the fixture's directory.
    EXPECT_FALSE(std::filesystem::exists(dir / "itau.rem"));
}

// Occurrence codes at 109-110 and kind codes at 148-149 for each occurrence type and kind; each
// case adds one title, in order.
TEST_F(Remessa400, CodigosDeOcorrenciaEEspecie) {
    struct Caso {
        TLbTipoOcorrencia tipo;
        const char* especie;
        const char* codigo;
        const char* codigoEspecie;
    } casos[] = {
        {toRemessaRegistrar, "DM", "01", "01"},
        {toRemessaBaixar, "NP", "02", "02"},
        {toRemessaConcederAbatimento, "RC", "04", "05"},
        {toRemessaNaoProtestar, "ND", "10", "13"},
        {toRemessaSustarProtesto, "PS", "18", "17"},
        {toRemessaAlterarVencSustarProtesto, "DV", "37", "99"},
        {toRemessaCedenteSolicitaDispensaJuros, "CTR", "47", "00"},
        // Values outside the CNAB 400 table register.
        {toRemessaCancelarInstrucaoProtesto, "dm", "01", "00"},
    };
    for (const auto& c : casos) {
        TLbTitulo& t = NovoTitulo("1");
        t.OcorrenciaOriginal.Tipo = c.tipo;
        t.EspecieDoc = c.especie;
    }
    const std::vector<std::string> l = Gerar(c400);
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const int linha = static_cast<int>(i) + 2;
        ConferirCampos(l,
                       {{linha, 109, 2, casos[i].codigo}, {linha, 148, 2, casos[i].codigoEspecie}});
    }
}

// The brcobranca golden file for bank 341 (inputs in tests/fixtures/peers/README.md), as a
// cross-check of the positions both layouts share. Differences by design: the beneficiary
// document there is not a valid CPF (positions 4-17 are not compared), the fine record
// writes its own fine code at position 2 (we always write "2") and the detail's unused
// fields carry other defaults.
TEST_F(Remessa400, PosicoesConferemComARemessaDoBrcobranca) {
    // A frozen clock and the peer's beneficiary, title and fine inputs, so that the header, its
    // date included, can match byte for byte.
    b.Relogio = [] { return DataHora{Date(2015, 7, 14), 16, 15, 15, 0}; };
    b.Cedente.Nome = "SOCIEDADE BRASILEIRA DE ZOOLOGIA LTDA";
    b.Cedente.SetAgencia("1234");
    b.Cedente.SetConta("12345");
    b.Cedente.ContaDigito = "1";
    TLbTitulo& t = NovoTitulo("123", "123");
    t.NumeroDocumento = "6969";
    t.SeuNumero = "";
    t.SetVencimento(Date(2015, 7, 14));
    t.DataDocumento = Date(2015, 7, 14);
    t.ValorDocumento = Currency::FromCentavos(19990);
    t.PercentualMulta = 2;
    t.DataMulta = Date(2015, 7, 14);
    const std::vector<std::string> nossas = Gerar(c400);

    // The golden file holds four lines: header, detail, fine record and trailer.
    std::ifstream f(std::string(LUMO_PEERS_DIR) + "/kivanio-brcobranca/remessa-itau-cnab400.rem",
                    std::ios::binary);
    std::vector<std::string> deles;
    // Each line is cut at its carriage return; a line without one stays whole because find returns
    // npos.
    for (std::string linha; std::getline(f, linha);)
        deles.push_back(linha.substr(0, linha.find('\r')));
    ASSERT_EQ(deles.size(), 4u);
    ASSERT_EQ(nossas.size(), deles.size());

    // Each range is line, 1-based position and width; anything outside these ranges is not
    // compared.
    struct Trecho {
        int linha, posicao, largura;
    } iguais[] = {
        {1, 1, 400},                             // header, date of the frozen clock included
        {2, 1, 1},    {2, 18, 20},               // type; branch, account, digit, blanks, zeros
        {2, 63, 8},   {2, 84, 3},  {2, 108, 2},  // number, portfolio, portfolio code, occurrence
        {2, 121, 29}, {2, 151, 6},               // due date to kind of document; issue date
        {2, 395, 6},  {3, 1, 1},   {3, 3, 21},   // fine record: date and percentage
        {3, 24, 377}, {4, 1, 400},               // blanks and sequence; trailer
    };
    for (const Trecho& tr : iguais) {
        const auto p = static_cast<std::size_t>(tr.posicao - 1);
        const auto n = static_cast<std::size_t>(tr.largura);
        const auto i = static_cast<std::size_t>(tr.linha - 1);
        EXPECT_EQ(nossas[i].substr(p, n), deles[i].substr(p, n))
            << "linha " << tr.linha << ", posição " << tr.posicao;
    }
}

}  // namespace
}  // namespace lumo
