/*
 * Tests reading of the bank's CNAB 400 and CNAB 240 return files. Small helpers build fixed-width
 * records by writing fields into a line of blanks, the fixture's Ler hands the lines to the
 * engine, and each test then checks what the reader left on the shared b: layout, file number and
 * dates, the beneficiary, and one title per detail in b.ListadeBoletos with values, occurrence and
 * rejection motives. Other tests expect refusals as EErroLb with exact messages, and two read
 * sample files from LUMO_PEERS_DIR. b.LeCedenteRetorno, set before a read, decides whether the
 * file may fill the beneficiary.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/cnab/arquivo_cnab.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"
#include "itau_fixture.h"

namespace lumo {
namespace {

using Retorno = teste::MotorItau;

// A record of `tamanho` blanks with the given fields written at their positions.
struct Trecho {
    // 1-based position of the field's first character, as in the layout tables.
    int posicao;
    std::string_view texto;
};
// Each field replaces as many blanks as it has characters, starting at posicao - 1; a later field
// overwrites an earlier one where they overlap.
std::string Linha(std::size_t tamanho, std::initializer_list<Trecho> trechos) {
    std::string l(tamanho, ' ');
    for (const Trecho& t : trechos)
        l.replace(static_cast<std::size_t>(t.posicao - 1), t.texto.size(), t.texto);
    return l;
}

// Header matching the fixture's beneficiary: agency 0057 at 27, account 12345 and digit 7 at
// 33-38, bank 341 at 77, file date 200524 at 95, file number 00042 at 109 and credit date 210524
// at 114, which the first test reads back as 42, 20/05/2024 and 21/05/2024.
std::string Cabecalho400() {
    return Linha(400, {{1, "02RETORNO01COBRANCA"},
                       {27, "0057"},
                       {31, "00"},
                       {33, "12345"},
                       {38, "7"},
                       {47, "LUMO COMERCIO LTDA"},
                       {77, "341BANCO ITAU S.A."},
                       {95, "200524"},
                       {109, "00042"},
                       {114, "210524"},
                       {395, "000001"}});
}

// A type 1 detail of the beneficiary of the fixture.
std::string Detalhe400(std::string_view nn, std::string_view ocorrencia,
                       std::initializer_list<Trecho> outros = {}) {
    // The first field packs the record type, inscription type 02, the beneficiary's CNPJ at 4-17,
    // then agency, account and digit. The received value 123246 at 254 is the document value
    // 123456 minus the 210 fee at 176.
    std::string l = Linha(400, {{1, "10211222333000181005700123457"},
                                {38, "seu numero do titulo"},
                                {63, nn},
                                {83, "109"},
                                {108, "I"},
                                {109, ocorrencia},
                                {111, "200524"},
                                {117, "NF-1"},
                                {147, "100624"},
                                {153, "0000000123456"},
                                {174, "01"},
                                {176, "0000000000210"},
                                {215, "0000000000001"},
                                {228, "0000000000002"},
                                {241, "0000000000003"},
                                {254, "0000000123246"},
                                {267, "0000000000004"},
                                {280, "0000000000005"},
                                {296, "210524"},
                                {302, "0000"},
                                {393, "B5"}});
    // Extra fields are written last, so a test can override any default, such as a blank kind at
    // 174 or motives at 378.
    for (const Trecho& t : outros)
        l.replace(static_cast<std::size_t>(t.posicao - 1), t.texto.size(), t.texto);
    return l;
}

// Trailer with the caller's sequence number at 395-400, which the files below set to their own
// line count.
std::string Trailer400(std::string_view seq) {
    return Linha(400, {{1, "9201341"}, {395, seq}});
}

TEST_F(Retorno, Cnab400LeTitulosComValoresDatasEOcorrencias) {
    // Four details: a settlement, a partial settlement with blank kind and zero credit date, a
    // rejection with motives at 378, and an allegation with a motive at 302; the type 4 line is
    // not a title, so four are listed.
    Ler({Cabecalho400(), Detalhe400("00000123", "06"),
         Detalhe400("00000124", "07", {{174, "  "}, {296, "000000"}}),
         Detalhe400("00000125", "03", {{174, "13"}, {378, "000314"}}),
         Detalhe400("00000126", "25", {{174, "42"}, {302, "1313"}, {378, "14"}}),
         Linha(400, {{1, "4"}}), Trailer400("000007")});

    EXPECT_EQ(b.LayoutRemessa, c400);
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, Date(2024, 5, 20));
    EXPECT_EQ(b.DataCreditoLanc, Date(2024, 5, 21));
    EXPECT_EQ(b.Cedente.Nome, "LUMO COMERCIO LTDA");
    EXPECT_EQ(b.Cedente.AgenciaDigito, "0");
    ASSERT_EQ(b.ListadeBoletos.Count(), 4);

    const TLbTitulo& t = b.ListadeBoletos[0];
    EXPECT_EQ(t.ContaTitulo, "12345-7");
    // SeuNumero is read as 25 characters, 38-62, so the 20-character text keeps five trailing
    // blanks.
    EXPECT_EQ(t.SeuNumero, "seu numero do titulo     ");
    EXPECT_EQ(t.NossoNumero(), "00000123");
    EXPECT_EQ(t.Carteira(), "109");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
    EXPECT_EQ(t.DataOcorrencia, Date(2024, 5, 20));
    // For a settlement the write-off date is the occurrence date read at 111.
    EXPECT_EQ(t.DataBaixa, Date(2024, 5, 20));
    EXPECT_EQ(t.NumeroDocumento, "NF-1");
    EXPECT_EQ(t.Vencimento(), Date(2024, 6, 10));
    EXPECT_EQ(t.ValorDocumento, Currency::FromCentavos(123456));
    EXPECT_EQ(t.EspecieDoc, "DM");
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromCentavos(210));
    EXPECT_EQ(t.ValorIOF, Currency::FromCentavos(1));
    EXPECT_EQ(t.ValorAbatimento, Currency::FromCentavos(2));
    EXPECT_EQ(t.ValorDesconto, Currency::FromCentavos(3));
    EXPECT_EQ(t.ValorRecebido, Currency::FromCentavos(123246));
    EXPECT_EQ(t.ValorMoraJuros, Currency::FromCentavos(4));
    EXPECT_EQ(t.ValorOutrosCreditos, Currency::FromCentavos(5));
    EXPECT_EQ(t.DataCredito, Date(2024, 5, 21));
    EXPECT_TRUE(t.MotivoRejeicaoComando.empty());
    EXPECT_EQ(t.CodigoLiquidacao, "B5");

    // Code 07 is CNAB 400's partial settlement; blank kind reads "99"; zero credit date none.
    const TLbTitulo& p = b.ListadeBoletos[1];
    EXPECT_EQ(p.OcorrenciaOriginal.Tipo, toRetornoLiquidadoParcialmente);
    EXPECT_EQ(p.OcorrenciaOriginal.Descricao(), "07-Liquidação Parcial – Cobrança Inteligente");
    EXPECT_EQ(p.EspecieDoc, "99");
    EXPECT_EQ(p.DataCredito, Date());

    // Rejected entry: "00" at 378 is skipped, "03" and "14" are kept with their texts.
    const TLbTitulo& r = b.ListadeBoletos[2];
    EXPECT_EQ(r.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(r.EspecieDoc, "ND");
    EXPECT_EQ(r.MotivoRejeicaoComando, (std::vector<std::string>{"03", "14"}));
    EXPECT_EQ(r.DescricaoMotivoRejeicaoComando,
              (std::vector<std::string>{
                  "AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO",
                  "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA "
                  "FAIXA"}));

    // Payer's allegation: the four-digit motive at 302-305 only.
    const TLbTitulo& a = b.ListadeBoletos[3];
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoAlegacaoDoSacado);
    EXPECT_EQ(a.EspecieDoc, "DV");
    // The "14" this detail also carries at 378 does not appear among its motives.
    EXPECT_EQ(a.MotivoRejeicaoComando, (std::vector<std::string>{"1313"}));
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando,
              (std::vector<std::string>{"SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA"}));
}

// No movement: header and trailer only. The trailer is not taken for the document.
TEST_F(Retorno, Cnab400SemDetalhesAceitoSemApagarODocumentoDoCedente) {
    Ler({Cabecalho400(), Trailer400("000002")});
    EXPECT_EQ(b.ListadeBoletos.Count(), 0);
    // The punctuated CNPJ the fixture configured is still there after the read.
    EXPECT_EQ(b.Cedente.CNPJCPF(), "11.222.333/0001-81");
}

TEST_F(Retorno, Cnab400SemTrailerAindaLeOUltimoTitulo) {
    // The last detail is still kept when the file ends without a "9" record.
    Ler({Cabecalho400(), Detalhe400("00000123", "06"), Detalhe400("00000124", "06")});
    EXPECT_EQ(b.ListadeBoletos.Count(), 2);
}

TEST_F(Retorno, Cnab400RecusasComMensagem) {
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        bool leCedente;
        const char* mensagem;
    } casos[] = {
        {"outra conta",
         {Cabecalho400().replace(32, 5, "54321"), Trailer400("000002")},
         false,
         "Agencia: 0057 \\ Conta: 54321 do arquivo não correspondem aos dados do Cedente!"},
        {"outro CNPJ",
         {Cabecalho400(), Detalhe400("1", "06", {{4, "11444777000161"}}), Trailer400("000003")},
         false,
         "CNPJ\\CPF: 11444777000161 do arquivo não corresponde aos dados do Cedente!"},
        {"CNPJ inválido",
         {Cabecalho400(), Detalhe400("1", "06", {{4, "11444777000162"}}), Trailer400("000003")},
         true,
         "CNPJ inválido."},
        {"valor que não é número",
         {Cabecalho400(), Detalhe400("1", "06", {{153, "00000001234X6"}}), Trailer400("000003")},
         false,
         "Linha 2, posições 153-165: \"00000001234X6\" não é um número válido"},
        // The first line lost its trailing blanks on the way.
        {"cabeçalho sem brancos finais",
         {std::string(AparaDireita(Linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "341"}}))),
          Trailer400("000002")},
         false,
         "\r\nNão é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400"},
    };
    // All cases read the same b, so LeCedenteRetorno and the bank type are set again before each
    // read, keeping every case independent of the one before.
    for (auto& c : casos) {
        b.LeCedenteRetorno = c.leCedente;
        b.Banco.SetTipoCobranca(cobItau);
        try {
            Ler(c.linhas);
            ADD_FAILURE() << c.nome << ": arquivo aceito";
        } catch (const EErroLb& e) {
            EXPECT_STREQ(e.what(), c.mensagem) << c.nome;
        }
    }
}

// A detail whose length is not the record's is refused with its line: a file re-saved as UTF-8
// (one "é" is two characters once read as Windows-1252), or a line holding only its type.
TEST_F(Retorno, DetalheDeTamanhoErradoRecusadoComALinha) {
    std::string utf8 = Detalhe400("00000123", "06");
    utf8.replace(330, 1, "é");
    const struct {
        std::vector<std::string> linhas;
        const char* mensagem;
    } casos[] = {
        {{Cabecalho400(), utf8, Trailer400("000003")},
         "Linha 2 do arquivo de retorno tem 401 caracteres; um registro de detalhe tem 400."},
        {{Cabecalho400(), Detalhe400("00000123", "06"), "1", Trailer400("000004")},
         "Linha 3 do arquivo de retorno tem 1 caracteres; um registro de detalhe tem 400."},
    };
    for (const auto& c : casos) {
        try {
            Ler(c.linhas);
            ADD_FAILURE() << c.mensagem;
        } catch (const EErroLb& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
}

// A code the bank does not know keeps the value it had in the file beside the fallback
// occurrence and its text.
TEST_F(Retorno, OcorrenciaDesconhecidaGuardaOCodigoLido) {
    // Codes 99 and AA are unknown; the third detail shows that a known code beside them is still
    // read normally.
    Ler({Cabecalho400(), Detalhe400("00000123", "99"), Detalhe400("00000124", "AA"),
         Detalhe400("00000125", "06"), Trailer400("000005")});
    ASSERT_EQ(b.ListadeBoletos.Count(), 3);
    for (int i : {0, 1}) {
        const TLbOcorrencia& o = b.ListadeBoletos[i].OcorrenciaOriginal;
        EXPECT_EQ(o.Tipo, toRetornoOutrasOcorrencias);
        // CodigoBanco keeps the code as read even though the type falls back.
        EXPECT_EQ(o.CodigoBanco(), i == 0 ? "99" : "AA");
        EXPECT_EQ(o.Descricao(), "02-Entrada Confirmada");
    }
    EXPECT_EQ(b.ListadeBoletos[2].OcorrenciaOriginal.CodigoBanco(), "06");
    EXPECT_EQ(b.ListadeBoletos[2].OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
}

TEST_F(Retorno, TrocarOBancoMudaADescricaoJaLida) {
    Ler({Cabecalho400(), Detalhe400("00000123", "06"), Trailer400("000003")});
    const TLbTitulo& t = b.ListadeBoletos[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
    // The description is looked up through the bank selected now, so switching to cobNenhum after
    // reading leaves an empty text.
    b.Banco.SetTipoCobranca(cobNenhum);
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "");
}

// Reads a sample file under LUMO_PEERS_DIR into lines with the engine's own loader.
std::vector<std::string> LerPeer(const std::string& nome) {
    return CarregarLinhasArquivo(std::string(LUMO_PEERS_DIR) + "/" + nome);
}

bool Liquidado(TLbTipoOcorrencia t) {
    return t == toRetornoLiquidado || t == toRetornoLiquidadoParcialmente ||
           t == toRetornoLiquidadoEmCartorio || t == toRetornoBaixaPorTerSidoLiquidado ||
           t == toRetornoBaixaCreditoCCAtravesSispag;
}

// brcobranca's Itaú sample (CNAB400.RET is the same file): 52 titles, values as its README.
TEST_F(Retorno, ArquivosReaisDoBrcobranca) {
    // Both names hold the same data, so each must give the same beneficiary and titles; the list
    // is cleared first because b is reused for the second read.
    for (const char* nome :
         {"kivanio-brcobranca/CNAB400ITAU.RET", "kivanio-brcobranca/CNAB400.RET"}) {
        b.ListadeBoletos.Clear();
        // Lets the reader fill the beneficiary from the file, which the checks below compare.
        b.LeCedenteRetorno = true;
        b.NomeArqRetorno = std::string(LUMO_PEERS_DIR) + "/" + nome;
        // LerRetorno loads the file named by NomeArqRetorno itself, instead of taking lines from
        // Ler.
        b.LerRetorno();
        ASSERT_EQ(b.ListadeBoletos.Count(), 52) << nome;
        EXPECT_EQ(b.Cedente.Agencia(), "0730");
        EXPECT_EQ(b.Cedente.Conta(), "03511");
        EXPECT_EQ(b.Cedente.ContaDigito, "0");
        EXPECT_EQ(b.Cedente.CNPJCPF(), "16.733.872/0001-07");
        EXPECT_EQ(b.Cedente.Nome, "PLUTO ALTO ELENTAS LTDA ME");
        EXPECT_EQ(b.DataArquivo, Date(2013, 5, 20));
        EXPECT_EQ(b.NumeroArquivo, 25);

        const TLbTitulo& t = b.ListadeBoletos[0];
        EXPECT_EQ(t.NossoNumero(), "00000011");
        EXPECT_EQ(t.Carteira(), "109");
        EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
        EXPECT_EQ(t.DataOcorrencia, Date(2013, 5, 20));
        // This title carries no due date, so Vencimento stays the empty Date.
        EXPECT_EQ(t.Vencimento(), Date());
        EXPECT_EQ(t.ValorDocumento, Currency::FromCentavos(4000));
        EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromCentavos(210));
        // 3790 is the 4000 document value minus the 210 fee.
        EXPECT_EQ(t.ValorRecebido, Currency::FromCentavos(3790));
        EXPECT_EQ(t.ValorIOF, Currency());
        EXPECT_EQ(t.ValorAbatimento, Currency());
        EXPECT_EQ(t.ValorDesconto, Currency());
        EXPECT_EQ(t.ValorMoraJuros, Currency());
        EXPECT_EQ(t.ValorOutrosCreditos, Currency());
        EXPECT_EQ(t.DataCredito, Date(2013, 5, 21));
        EXPECT_EQ(t.EspecieDoc, "99");
        EXPECT_TRUE(t.MotivoRejeicaoComando.empty());

        const TLbTitulo& t2 = b.ListadeBoletos[1];
        EXPECT_EQ(t2.NossoNumero(), "00000035");
        EXPECT_EQ(t2.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
        EXPECT_EQ(t2.ValorRecebido, Currency::FromCentavos(3790));

        // The one write-off of the file has no credit date.
        const TLbTitulo& baixa = b.ListadeBoletos[51];
        EXPECT_EQ(baixa.OcorrenciaOriginal.Tipo, toRetornoBaixaSimples);
        EXPECT_EQ(baixa.DataCredito, Date());
        EXPECT_EQ(baixa.Vencimento(), Date(2013, 5, 10));
    }
}

// laravel-boleto's Itaú sample: 4 titles, 3 settled (06, 25, 06, 06). Its beneficiary
// document (09361352000321) is not a valid CNPJ, so the file is refused as it is; with the
// configured beneficiary's document in its place every title is read.
TEST_F(Retorno, ArquivoRealDoLaravelBoleto) {
    std::vector<std::string> linhas = LerPeer("eduardokum-laravel-boleto/cnab400/itau.ret");
    ASSERT_EQ(linhas.size(), 6u);
    b.LeCedenteRetorno = true;
    try {
        // With LeCedenteRetorno on, the invalid document in the file is checked and refused.
        Ler(linhas);
        ADD_FAILURE() << "CNPJ inválido aceito";
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(), "CNPJ inválido.");
    }

    // For the second read the bank, agency and account are set to match the file, and positions
    // 4-17 of the first detail (offset 3, width 14) get the fixture's CNPJ.
    b.Banco.SetTipoCobranca(cobItau);
    b.Cedente.SetAgencia("0111");
    b.Cedente.SetConta("12345");
    b.LeCedenteRetorno = false;
    linhas[1].replace(3, 14, "11222333000181");
    Ler(linhas);
    ASSERT_EQ(b.ListadeBoletos.Count(), 4);
    int liquidados = 0;
    for (const auto& t : b.ListadeBoletos)
        liquidados += Liquidado(t->OcorrenciaOriginal.Tipo) ? 1 : 0;
    EXPECT_EQ(liquidados, 3);
    EXPECT_EQ(b.Cedente.Nome, "Teste de Retorno");

    const TLbTitulo& t = b.ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), "00231327");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.DataOcorrencia, Date(2013, 6, 20));
    EXPECT_EQ(t.NumeroDocumento, "1A");
    EXPECT_EQ(t.ValorDocumento, Currency::FromCentavos(38975));
    EXPECT_EQ(t.ValorRecebido, Currency::FromCentavos(20997));
    EXPECT_EQ(t.DataCredito, Date(2013, 6, 21));

    const TLbTitulo& a = b.ListadeBoletos[1];
    EXPECT_EQ(a.NossoNumero(), "00123442");
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoAlegacaoDoSacado);
    EXPECT_EQ(a.ValorDocumento, Currency::FromCentavos(56500));
    EXPECT_EQ(a.ValorRecebido, Currency::FromCentavos(36452));
    // An allegation takes its motive from 302-305 ("0000" here), not from 378.
    EXPECT_TRUE(a.MotivoRejeicaoComando.empty());
}

// CNAB 240 return: file header, batch header, T/U pairs, trailers.
std::string Cabecalho240(std::string_view documento = "11222333000181") {
    // CNAB 240 file header: bank 341 at 1-3, inscription type 2 at 18, document at 19, agency
    // 00057, blank agency digit, account 000000012345 and digit 7 at 53-72, a 2 at 143, date
    // 20052024 at 144 and file number 000042 at 158.
    return Linha(240, {{1, "34100000"},
                       {18, "2"},
                       {19, documento},
                       {53, "00057 000000012345 7"},
                       {73, "LUMO COMERCIO LTDA"},
                       {103, "BANCO ITAU SA"},
                       {143, "2"},
                       {144, "20052024"},
                       {158, "000042"}});
}

std::string SegmentoT(std::string_view seq, std::string_view nn, std::string_view ocorrencia,
                      std::string_view motivos = "        ") {
    // Segment T: batch 0001, record type 3, sequence at 9, segment letter at 14, occurrence at 16,
    // portfolio at 38, our number at 41, document number at 59, due date at 74, value at 82, fee
    // at 199, and four two-character motives at 214-221, blank by default.
    return Linha(240, {{1, "34100013"},
                       {9, seq},
                       {14, "T"},
                       {16, ocorrencia},
                       {38, "109"},
                       {41, nn},
                       {59, "NF-1"},
                       {74, "10062024"},
                       {82, "000000000123456"},
                       {199, "000000000000210"},
                       {214, motivos}});
}

std::string SegmentoU(std::string_view seq) {
    // Segment U carries what T lacks: interest 4, discount 3, abatement 2 and IOF 1 cents at
    // 18-77, paid 123246 at 78, other credits 5 at 108, and occurrence and credit dates together
    // at 138-153.
    return Linha(240, {{1, "34100013"},
                       {9, seq},
                       {14, "U"},
                       {18, "000000000000004"},
                       {33, "000000000000003"},
                       {48, "000000000000002"},
                       {63, "000000000000001"},
                       {78, "000000000123246"},
                       {108, "000000000000005"},
                       {138, "2005202421052024"}});
}

TEST_F(Retorno, Cnab240LeSegmentosTeU) {
    // Batch header R01, a U with no T before it, a T/U pair, a T with motives and a lone T, then
    // batch and file trailers; three titles result, one per T.
    Ler({Cabecalho240(), Linha(240, {{1, "34100011R01"}}),
         SegmentoU("00001"),  // before any T: ignored
         SegmentoT("00002", "00000123", "06"), SegmentoU("00003"),
         SegmentoT("00004", "00000124", "03", "  00A103"), SegmentoT("00005", "00000125", "07"),
         Linha(240, {{1, "34100015"}}), Linha(240, {{1, "34199999"}})});

    EXPECT_EQ(b.LayoutRemessa, c240);
    EXPECT_EQ(b.DataArquivo, Date(2024, 5, 20));
    EXPECT_EQ(b.NumeroArquivo, 42);
    ASSERT_EQ(b.ListadeBoletos.Count(), 3);

    const TLbTitulo& t = b.ListadeBoletos[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.Carteira(), "109");
    EXPECT_EQ(t.NossoNumero(), "00000123");
    EXPECT_EQ(t.SeuNumero, "NF-1");
    EXPECT_EQ(t.NumeroDocumento, "NF-1");
    EXPECT_EQ(t.Vencimento(), Date(2024, 6, 10));
    EXPECT_EQ(t.ValorDocumento, Currency::FromCentavos(123456));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromCentavos(210));
    EXPECT_EQ(t.ValorMoraJuros, Currency::FromCentavos(4));
    EXPECT_EQ(t.ValorDesconto, Currency::FromCentavos(3));
    EXPECT_EQ(t.ValorAbatimento, Currency::FromCentavos(2));
    EXPECT_EQ(t.ValorIOF, Currency::FromCentavos(1));
    EXPECT_EQ(t.ValorRecebido, Currency::FromCentavos(123246));
    EXPECT_EQ(t.ValorOutrosCreditos, Currency::FromCentavos(5));
    EXPECT_EQ(t.DataOcorrencia, Date(2024, 5, 20));
    EXPECT_EQ(t.DataCredito, Date(2024, 5, 21));

    // Motives "  " and "00" are skipped; "A1" is kept and described by its integer value 0.
    const TLbTitulo& r = b.ListadeBoletos[1];
    EXPECT_EQ(r.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    // Motives "  00A103" split into four pairs; blanks and 00 are dropped, leaving A1 and 03 in
    // file order.
    EXPECT_EQ(r.MotivoRejeicaoComando, (std::vector<std::string>{"A1", "03"}));
    EXPECT_EQ(r.DescricaoMotivoRejeicaoComando,
              (std::vector<std::string>{
                  "00 - Outros Motivos",
                  "AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"}));
    // No U followed this T, so no paid value was set.
    EXPECT_EQ(r.ValorRecebido, Currency());

    // Code 07 means nothing of its own in CNAB 240.
    const TLbTitulo& o = b.ListadeBoletos[2];
    EXPECT_EQ(o.OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    EXPECT_EQ(o.OcorrenciaOriginal.Descricao(), "02-Entrada Confirmada");
}

TEST_F(Retorno, Cnab240RecusaOutroDocumentoEPreencheCedenteQuandoPedido) {
    try {
        // With LeCedenteRetorno off, a header document other than the configured one is refused.
        Ler({Cabecalho240("11444777000161"), Linha(240, {{1, "34199999"}})});
        ADD_FAILURE() << "documento de outro cedente aceito";
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(),
                     "CNPJ\\CPF: 11444777000161 do arquivo não corresponde aos dados do Cedente!");
    }

    b.LeCedenteRetorno = true;
    // With it on, the same header fills the beneficiary: 00057 gives agency 0057, the blank at 58
    // an empty agency digit, 000000012345 account 12345, and 7 its digit.
    Ler({Cabecalho240("11444777000161"), Linha(240, {{1, "34199999"}})});
    EXPECT_EQ(b.Cedente.CNPJCPF(), "11.444.777/0001-61");
    EXPECT_EQ(b.Cedente.TipoInscricao, pJuridica);
    EXPECT_EQ(b.Cedente.Agencia(), "0057");
    EXPECT_EQ(b.Cedente.AgenciaDigito, "");
    EXPECT_EQ(b.Cedente.Conta(), "12345");
    EXPECT_EQ(b.Cedente.ContaDigito, "7");
    EXPECT_EQ(b.ListadeBoletos.Count(), 0);
}

// The reader itself checks the bank (the frame hands it another bank's file when the
// beneficiary may switch banks).
TEST_F(Retorno, LeitoresRecusamArquivoDeOutroBanco) {
    // Bank code 237 in place of 341: at position 77 of the 400 header and in the first three
    // characters of the 240 header.
    std::vector<std::string> l400{Linha(400, {{1, "02RETORNO"}, {77, "237"}})};
    std::vector<std::string> l240{Cabecalho240().replace(0, 3, "237")};
    // NomeArqRetorno is the prefix of the refusal message, as the expected text shows.
    b.NomeArqRetorno = "ret.txt: ";
    for (int layout : {400, 240}) {
        try {
            // The readers are called directly, without Ler, so the bank check is their own.
            if (layout == 400)
                b.Banco.LerRetorno400(l400);
            else
                b.Banco.LerRetorno240(l240);
            ADD_FAILURE() << layout << ": arquivo aceito";
        } catch (const EErroLb& e) {
            EXPECT_STREQ(e.what(), "ret.txt: não é um arquivo de retorno do Banco Itau") << layout;
        }
    }
}

}  // namespace
}  // namespace lumo
