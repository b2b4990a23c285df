/*
 * Exercises the CNAB frame of TLbBoleto through a test bank plugged in under cobSafraBradesco.
 * BancoTeste supplies the header, transaction and trailer writers for both layouts and the two
 * return readers; the frame adds record numbering and line ends, chooses names and folders, and
 * decodes and checks return files before handing lines to the bank. Every FrameTest gets its own
 * temporary folder, a fixed clock and a filled-in Cedente, so file names and bytes are
 * predictable. Each test then compares exact bytes on disk, parsed titles or the exact text of the
 * EErroLb raised.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/boleto/boleto.h"
#include "engine/cnab/arquivo_cnab.h"
#include "engine/cnab/arquivo_remessa.h"
#include "engine/cnab/campo_cnab.h"
#include "engine/cnab/linhas_retorno.h"
#include "engine/core/codificacao.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {
namespace {

namespace fs = std::filesystem;

// Fields of the test bank, shared by its writer and its reader.
constexpr CampoCnab kTipo{1, 1, kNum};
// Fields are start position (1-based) and length, so this one covers 2..11; kValorDoc below covers
// 12..24, the "posições 012-024" quoted in the non-numeric value error.
constexpr CampoCnab kDocumento{2, 10, kAlfa};
constexpr CampoCnab kValorDoc{12, 13, kValor};
constexpr CampoCnab kVencimento{25, 6, kData6};
constexpr CampoCnab kSacado{31, 30, kAlfa};
// The last six characters of a 400-character record. None of BancoTeste's 400 writers fill
// 395..400, yet the remessa test finds 000001..000005 there, so the frame numbers the records.
constexpr CampoCnab kSequencia{395, 6, kNum};

// A bank of code 422 whose files also come as 237, one record per title.
class BancoTeste : public TLbBancoClass {
public:
    // The return header of Cabecalho400("237") is accepted through NumeroCorrespondente.
    // TamanhoConta 7 makes Cedente account "12345" compare as "0012345", the value Cabecalho400
    // writes by default.
    explicit BancoTeste(TLbBanco& b) : TLbBancoClass(b) {
        Numero = 422;
        Nome = "Banco Teste";
        NumeroCorrespondente = 237;
        TamanhoConta = 7;
    }

    // Positions 10..39 hold the Cedente name, checked in Windows-1252 bytes at offset 9. With
    // GerarRemessa(77), positions 40..45 read "000077". The blanks end at 394, leaving the
    // sequence field to the frame.
    void GerarRegistroHeader400(TArquivoRemessa& a) override {
        a.Registro({{1, 9, kAlfa, "01REMESSA"},
                    {10, 30, kAlfa, Cedente().Nome},
                    {40, 6, kNum, a.NumeroRemessa()},
                    {46, 349, kBrancos}});
    }
    // A document number of "FALHA" makes the bank refuse the title, which lets tests check that no
    // file is written or replaced.
    void GerarRegistroTransacao400(TLbTitulo& t, TArquivoRemessa& a) override {
        if (t.NumeroDocumento == "FALHA") throw EErroLb("Título recusado pelo banco");
        a.Registro({{kTipo, 1},
                    {kDocumento, t.NumeroDocumento},
                    {kValorDoc, t.ValorDocumento},
                    {kVencimento, t.Vencimento()},
                    {kSacado, t.Sacado.NomeSacado},
                    {61, 334, kBrancos}});
    }
    void GerarRegistroTrailler400(TArquivoRemessa& a) override {
        a.Registro({{kTipo, 9}, {2, 393, kBrancos}});
    }
    // Each 240 entry writes two records, so two titles give 2 + 2×2 + 2 = 8 lines of 242 bytes.
    void GerarRegistroHeader240(TArquivoRemessa& a) override {
        a.Registro({{1, 240, kAlfa, std::string(240, 'A')}});
        a.Registro({{1, 240, kAlfa, std::string(240, 'B')}});
    }
    // For title "1", this first record is the file's third line and starts "P1".
    void GerarRegistroTransacao240(TLbTitulo& t, TArquivoRemessa& a) override {
        a.Registro({{1, 240, kAlfa, "P" + t.NumeroDocumento}});
        a.Registro({{1, 240, kAlfa, std::string(240, 'Q')}});
    }
    // With two titles this writes "53". That is the seventh line of the file, at byte 6×242.
    void GerarRegistroTrailler240(TArquivoRemessa& a) override {
        // The entries of the old list: the headers and one per title.
        a.Registro({{1, 240, kAlfa, "5" + std::to_string(a.Titulos() + 1)}});
        a.Registro({{1, 240, kAlfa, std::string(240, '9')}});
    }

    // Clears the list before filling it, so titles already present (such as "velho") are gone
    // after reading. The first line is always taken as the header, and its agency (27..30) and
    // account (31..37) go to ValidarDadosRetorno. After it, only lines of type 1 become titles;
    // any other record is skipped.
    void LerRetorno400(TLinhasRetorno& linhas) override {
        std::string_view linha;
        linhas.Proxima(linha);
        LeitorRegistro cab(linha, 1);
        ValidarDadosRetorno(cab.Texto({27, 4, kNum}), cab.Texto({31, 7, kNum}));
        Boleto().ListadeBoletos.Clear();
        while (linhas.Proxima(linha)) {
            // linhas.Numero() is the file line number quoted in conversion errors, such as "Linha
            // 2" for the first detail.
            LeitorRegistro l(linha, linhas.Numero());
            if (l.Inteiro(kTipo) != 1) continue;
            TLbTitulo& t = Boleto().CriarTituloNaLista();
            t.NumeroDocumento = l.Texto(kDocumento);
            t.ValorDocumento = l.Valor(kValorDoc);
            t.SetVencimento(l.Data(kVencimento));
            t.Sacado.NomeSacado = l.Texto(kSacado);
        }
    }
    // Counts every line given, blank ones included. Retorno240PorStream expects 2 for a header
    // plus one line of spaces.
    void LerRetorno240(TLinhasRetorno& linhas) override {
        std::string_view linha;
        while (linhas.Proxima(linha))
            ++lidas240;
    }

    // Read back through static_cast on b.Banco.BancoClass().
    std::size_t lidas240 = 0;
};

std::unique_ptr<TLbBancoClass> CriarBancoTeste(TLbBanco& b) {
    return std::make_unique<BancoTeste>(b);
}

// Turns an EErroLb into its text and reports "(sem erro)" when nothing is thrown. Exceptions of
// other types still propagate.
std::string Mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const EErroLb& e) {
        return e.what();
    }
    return "(sem erro)";
}

// Binary mode keeps CRLF pairs and Windows-1252 bytes exactly as they are on disk.
std::string LerBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Gravar(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Builds a 400-character return header whose bank code sits at 77..79. The default agency "0057"
// and account "0012345" match the fixture's Cedente, so only the bank code varies unless a test
// overrides them.
std::string Cabecalho400(const std::string& banco, const std::string& agencia = "0057",
                         const std::string& conta = "0012345") {
    RegistroCnab r(400);
    r.Escrever({{1, 9, kAlfa, "02RETORNO"},
                {10, 17, kBrancos},
                {27, 4, kNum, agencia},
                {31, 7, kNum, conta},
                {38, 39, kBrancos},
                {77, 3, kNum, banco},
                {80, 315, kBrancos},
                {kSequencia, 1}});
    return r.Texto();
}

// The value is written as raw numeric text, with two implied decimals: "0000000150099" reads as
// 1500.99. Raw text also lets a test put letters in it. The due date "150325" is read back as 15
// March 2025.
std::string Detalhe400(const std::string& doc, const std::string& valor,
                       const std::string& sacado) {
    RegistroCnab r(400);
    r.Escrever({{kTipo, 1},
                {kDocumento, doc},
                {12, 13, kNum, valor},
                {25, 6, kNum, "150325"},
                {kSacado, sacado},
                {61, 334, kBrancos},
                {kSequencia, 2}});
    return r.Texto();
}

class FrameTest : public ::testing::Test {
protected:
    // The folder name joins the random seed and the test name, so each test gets a fresh folder.
    // It is removed first so leftovers from an earlier run cannot change the default names chosen.
    FrameTest() {
        dir = fs::temp_directory_path() /
              ("lumo_cnab_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The fixed clock (10 March) makes default remessa names start with "cb1003"; the first is
        // cb100301.rem.
        b.Relogio = [] { return DataHora{Date(2025, 3, 10), 8, 30, 0, 0}; };
        b.Banco.UsarBancoClass(cobSafraBradesco, &CriarBancoTeste);
        // The accented letters check that remessa text is written in Windows-1252, one byte each.
        b.Cedente.Nome = "Padaria Ação Ltda";
        b.Cedente.SetAgencia("57");
        b.Cedente.AgenciaDigito = "1";
        b.Cedente.SetConta("12345");
        b.Cedente.ContaDigito = "0";
        b.DirArqRemessa = dir.string();
    }
    ~FrameTest() override { fs::remove_all(dir); }

    TLbTitulo& Titulo(const std::string& doc, const char* valor) {
        TLbTitulo& t = b.CriarTituloNaLista();
        t.NumeroDocumento = doc;
        t.ValorDocumento = Currency::Parse(valor).value();
        t.SetVencimento(Date(2025, 3, 15));
        t.Sacado.NomeSacado = "Joaquim Ávila";
        return t;
    }

    fs::path dir;
    TLbBoleto b;
};

// Header, three titles and a trailer make five lines of 400 characters plus CRLF: 5 × 402 = 2010
// bytes.
TEST_F(FrameTest, Remessa400ComTresTitulosTemCincoLinhasNumeradasEmWin1252) {
    Titulo("1", "10.00");
    Titulo("2", "20.50");
    Titulo("3", "0.01");
    b.NomeArqRemessa = "teste.rem";
    const std::string caminho = b.GerarRemessa(77);
    EXPECT_EQ(fs::path(caminho), dir / "teste.rem");

    const std::string bytes = LerBytes(caminho);
    ASSERT_EQ(bytes.size(), 5u * 402u);
    // A remessa file carries no UTF-8 BOM.
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
    for (int i = 0; i < 5; ++i) {
        const std::string linha = bytes.substr(static_cast<std::size_t>(i) * 402, 402);
        EXPECT_EQ(linha.substr(400), "\r\n");
        EXPECT_EQ(linha.substr(394, 6), InteiroComZeros(i + 1, 6));
    }
    // One byte per accented letter, in Windows-1252.
    EXPECT_EQ(bytes.substr(9, 17), "Padaria A\xE7\xE3o Ltda");
    EXPECT_EQ(bytes.substr(39, 6), "000077");
    EXPECT_EQ(bytes.substr(402 + 30, 13), "Joaquim \xC1vila");
    EXPECT_EQ(bytes.substr(402 + 11, 13), "0000000001000");
    EXPECT_TRUE(b.ValorTotalTitulos.EhZero());
}

TEST_F(FrameTest, Remessa240SomaValoresEGravaEntradasDeVariosRegistros) {
    b.LayoutRemessa = c240;
    Titulo("1", "10.00");
    Titulo("2", "20.50");
    b.NomeArqRemessa = "r240.rem";
    const std::string bytes = LerBytes(b.GerarRemessa(1));
    EXPECT_EQ(b.ValorTotalTitulos, Currency::Parse("30.50").value());
    ASSERT_EQ(bytes.size(), 8u * 242u);
    EXPECT_EQ(bytes.substr(2 * 242, 2), "P1");
    EXPECT_EQ(bytes.substr(6 * 242, 2), "53");  // the trailer saw three entries before it
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

// The empty list is refused before the Cedente is checked. Neither refusal creates DirArqRemessa.
TEST_F(FrameTest, ListaVaziaECedenteIncompletoNaoGravam) {
    b.DirArqRemessa = (dir / "nao_criado").string();
    EXPECT_EQ(Mensagem([&] { b.GerarRemessa(1); }), "Lista de Boletos está vazia");
    Titulo("1", "1");
    b.Cedente.Nome.clear();
    EXPECT_EQ(Mensagem([&] { b.GerarRemessa(1); }), "Nome do cedente não informado");
    EXPECT_FALSE(fs::exists(dir / "nao_criado"));
}

TEST_F(FrameTest, DiretorioAninhadoCriadoENomePadraoComContador) {
    Titulo("1", "1");
    const fs::path fundo = dir / "Remessa" / "Banco" / "0012345";
    b.DirArqRemessa = fundo.string();
    // Same clock, same folder: the second call finds cb100301.rem taken and moves to counter 02.
    // The nested folders were created on the way.
    EXPECT_EQ(fs::path(b.GerarRemessa(1)), fundo / "cb100301.rem");
    EXPECT_EQ(fs::path(b.GerarRemessa(2)), fundo / "cb100302.rem");
    EXPECT_TRUE(fs::exists(fundo / "cb100301.rem"));
}

// Names cb100301..cb100399 all exist, so no two-digit counter is left and the frame refuses.
TEST_F(FrameTest, ContadorDoNomePadraoParaEm99) {
    Titulo("1", "1");
    for (int i = 1; i <= 99; ++i)
        Gravar(dir / ("cb1003" + InteiroComZeros(i, 2) + ".rem"), "x");
    EXPECT_EQ(Mensagem([&] { b.GerarRemessa(1); }),
              "Número máximo de 99 arquivos de remessa no dia alcançado");
}

// A folder cannot be made under a regular file. An empty DirArqRemessa is refused with the same
// message and an empty path.
TEST_F(FrameTest, DiretorioImpossivelERecusado) {
    Titulo("1", "1");
    Gravar(dir / "arquivo", "x");
    b.DirArqRemessa = (dir / "arquivo" / "sub").string();
    EXPECT_EQ(Mensagem([&] { b.GerarRemessa(1); }), "Diretório inválido:\r\n" + b.DirArqRemessa);
    b.DirArqRemessa.clear();
    EXPECT_EQ(Mensagem([&] { b.GerarRemessa(1); }), "Diretório inválido:\r\n");
}

// The title fails after the header was written, yet the old file keeps its bytes and the folder
// keeps only that one entry.
TEST_F(FrameTest, TituloRecusadoNaoGravaNemSubstituiArquivo) {
    Titulo("1", "1");
    Titulo("FALHA", "1");
    b.NomeArqRemessa = "existente.rem";
    Gravar(dir / "existente.rem", "anterior");
    EXPECT_EQ(Mensagem([&] { b.GerarRemessa(1); }), "Título recusado pelo banco");
    EXPECT_EQ(LerBytes(dir / "existente.rem"), "anterior");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Mixes CRLF and bare LF line ends. A return of the correspondent bank 237 is read by the 422
// class, and reading a 400 file sets LayoutRemessa to c400.
TEST_F(FrameTest, RetornoDoBancoCorrespondenteLidoComValoresTipados) {
    Titulo("velho", "1");
    // Without a BOM the file is Windows-1252.
    Gravar(dir / "ret.ret", Utf8ParaWin1252(Cabecalho400("237") + "\r\n" +
                                            Detalhe400("DOC1", "0000000150099", "Maria") + "\n" +
                                            Detalhe400("DOC2", "0000000000001", "José")));
    b.NomeArqRetorno = (dir / "ret.ret").string();
    b.LerRetorno();
    ASSERT_EQ(b.ListadeBoletos.Count(), 2);
    EXPECT_EQ(b.ListadeBoletos[0].NumeroDocumento, "DOC1");
    EXPECT_EQ(b.ListadeBoletos[0].ValorDocumento, Currency::Parse("1500.99").value());
    EXPECT_EQ(b.ListadeBoletos[0].Vencimento(), Date(2025, 3, 15));
    EXPECT_EQ(b.ListadeBoletos[1].Sacado.NomeSacado, "José");
    EXPECT_EQ(b.LayoutRemessa, c400);
}

// A relative NomeArqRetorno is joined to DirArqRetorno, and the missing-file message quotes that
// joined path.
TEST_F(FrameTest, RetornoNomeRelativoProcuradoNoDiretorio) {
    Gravar(dir / "r.ret", Cabecalho400("422"));
    b.DirArqRetorno = dir.string();
    b.NomeArqRetorno = "r.ret";
    EXPECT_NO_THROW(b.LerRetorno());
    b.NomeArqRetorno = "falta.ret";
    EXPECT_EQ(Mensagem([&] { b.LerRetorno(); }),
              "Arquivo não encontrado:\r\n" + (dir / "falta.ret").string());
    b.NomeArqRetorno.clear();
    EXPECT_EQ(Mensagem([&] { b.LerRetorno(); }), "NomeArqRetorno deve ser informado.");
    b.NomeArqRetorno = dir.string();  // a folder, not a file
    EXPECT_EQ(Mensagem([&] { b.LerRetorno(); }),
              "Não foi possível abrir o arquivo:\r\n" + dir.string());
}

TEST_F(FrameTest, RetornoComBOMDecodificadoMantemPosicoes) {
    const std::string utf8 = Cabecalho400("422") + "\r\n" +
                             Detalhe400("DOC1", "0000000001000", "Conceição Ávila") + "\r\n";
    // UTF-16 LE with BOM, built from the UTF-8 text (all characters here are in the BMP).
    std::u16string u16;
    // Only handles one- and two-byte UTF-8 sequences, enough for the letters used here. For ç (C3
    // A7): (0x03 << 6) | 0x27 = 0xE7.
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            u16 += static_cast<char16_t>(c);
            ++i;
        } else {
            u16 += static_cast<char16_t>(((c & 0x1F) << 6) |
                                         (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
            i += 2;
        }
    }
    // FF FE marks UTF-16 little-endian, so each unit is written low byte first.
    std::string bytes = "\xFF\xFE";
    for (char16_t ch : u16) {
        bytes += static_cast<char>(ch & 0xFF);
        bytes += static_cast<char>(ch >> 8);
    }
    Gravar(dir / "u16.ret", bytes);
    Gravar(dir / "u8.ret", "\xEF\xBB\xBF" + utf8);
    // Both encodings must yield the same title, showing fields keep their character positions
    // after decoding.
    for (const char* nome : {"u16.ret", "u8.ret"}) {
        b.NomeArqRetorno = (dir / nome).string();
        b.LerRetorno();
        ASSERT_EQ(b.ListadeBoletos.Count(), 1) << nome;
        EXPECT_EQ(b.ListadeBoletos[0].Sacado.NomeSacado, "Conceição Ávila") << nome;
        EXPECT_EQ(b.ListadeBoletos[0].ValorDocumento, Currency::Parse("10").value()) << nome;
    }
}

// The cases are, in order: an empty file; a 399-character line; binary data; a 400 remessa header;
// a 240 remessa header; and a valid header of another bank. Each expects the frame's message for
// that case.
TEST_F(FrameTest, ArquivosQueNaoSaoRetornoRecusadosComAMensagemDoLayout) {
    const fs::path p = dir / "x.ret";
    const std::string c = p.string();
    b.NomeArqRetorno = c;
    struct Caso {
        std::string conteudo;
        std::string mensagem;
    };
    std::string remessa240(240, '0');
    // Index 142 is position 143. Here '1' marks the file as a remessa and it is refused;
    // Retorno240PorStream puts '2' there and is accepted.
    remessa240[142] = '1';
    const Caso casos[] = {
        {"", "O Arquivo de Retorno:\r\n" + c + "\r\nestá vazio.\r\n Não há dados para processar"},
        {Cabecalho400("422").substr(0, 399) + "\r\n",
         c + "\r\nNão é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400"},
        {"%PDF-1.4 binary\x01\x02",
         c + "\r\nNão é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400"},
        {"01REMESSA" + Cabecalho400("422").substr(9),
         c + "\r\nNão é um arquivo de Retorno de cobrança com layout CNAB400"},
        {remessa240, c + "\r\nNão é um arquivo de Retorno de cobrança com layout CNAB240"},
        {Cabecalho400("341"), "Arquivo de retorno de banco diferente do Cedente"},
    };
    for (const Caso& k : casos) {
        Gravar(p, k.conteudo);
        EXPECT_EQ(Mensagem([&] { b.LerRetorno(); }), k.mensagem);
    }
}

TEST_F(FrameTest, Retorno240PorStreamDefineLayout) {
    std::string cab(240, '0');
    cab.replace(0, 3, "422");
    cab[142] = '2';
    std::istringstream s(cab + "\r\n" + std::string(240, ' ') + "\r\n");
    s.seekg(100);  // read from the start whatever the position
    // The first line read is 422's header even though the stream was left at offset 100.
    b.LerRetorno(s);
    EXPECT_EQ(b.LayoutRemessa, c240);
    EXPECT_EQ(static_cast<BancoTeste&>(b.Banco.BancoClass()).lidas240, 2u);
    std::istringstream vazio("");
    EXPECT_EQ(Mensagem([&] { b.LerRetorno(vazio); }),
              "O Arquivo de Retorno:\r\n\r\nestá vazio.\r\n Não há dados para processar");
}

// With LeCedenteRetorno set, the code at 77..79 of the header picks the bank. 341 becomes cobItau,
// while 999 and non-digits are refused.
TEST_F(FrameTest, LeCedenteRetornoTrocaOBancoPeloCodigoDoArquivo) {
    b.LeCedenteRetorno = true;
    std::istringstream s(Cabecalho400("341"));
    try {
        b.LerRetorno(s);
    } catch (const EErroLb&) {
        // The switched-to layout may refuse this minimal file; the switch is what counts here.
    }
    EXPECT_EQ(b.Banco.TipoCobranca(), cobItau);
    EXPECT_EQ(b.Banco.Numero(), 341);

    std::istringstream desconhecido(Cabecalho400("999"));
    EXPECT_EQ(Mensagem([&] { b.LerRetorno(desconhecido); }),
              "Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: 999");
    // Offset 76 is position 77, so "X1Y" replaces the whole bank code.
    std::istringstream letras(Cabecalho400("422").replace(76, 3, "X1Y"));
    EXPECT_EQ(Mensagem([&] { b.LerRetorno(letras); }),
              "Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: X1Y");
}

TEST_F(FrameTest, ValorNaoNumericoNoRetornoDaMensagemClara) {
    std::istringstream s(Cabecalho400("422") + "\r\n" + Detalhe400("DOC1", "00000001500A9", "Ana"));
    EXPECT_EQ(Mensagem([&] { b.LerRetorno(s); }),
              "Linha 2, posições 012-024: \"00000001500A9\" não é um número válido");
}

// CodigoCedente "00-4567" is the account matched when the fourth argument is true: "000004567"
// passes and "4568" fails. Empty agency and account pass, and LeCedenteRetorno accepts any values.
TEST_F(FrameTest, ValidarDadosRetornoConfereDocumentoAgenciaEConta) {
    b.Cedente.TipoInscricao = pJuridica;
    b.Cedente.SetCNPJCPF("11222333000181");
    b.Cedente.CodigoCedente = "00-4567";
    TLbBanco& banco = b.Banco;
    EXPECT_TRUE(banco.ValidarDadosRetorno("0057", "12345"));  // 5 of the 7 account digits
    EXPECT_TRUE(banco.ValidarDadosRetorno("0057", "0012345", "11222333000181"));
    EXPECT_TRUE(banco.ValidarDadosRetorno("0057", "000004567", "", true));
    EXPECT_TRUE(banco.ValidarDadosRetorno("", ""));
    EXPECT_EQ(Mensagem([&] { banco.ValidarDadosRetorno("0057", "12345", "99999999000191"); }),
              "CNPJ\\CPF: 99999999000191 do arquivo não corresponde aos dados do Cedente!");
    EXPECT_EQ(Mensagem([&] { banco.ValidarDadosRetorno("0058", "12345"); }),
              "Agencia: 0058 \\ Conta: 12345 do arquivo não correspondem aos dados do Cedente!");
    EXPECT_EQ(Mensagem([&] { banco.ValidarDadosRetorno("0057", "12346"); }),
              "Agencia: 0057 \\ Conta: 12346 do arquivo não correspondem aos dados do Cedente!");
    EXPECT_EQ(Mensagem([&] { banco.ValidarDadosRetorno("0057", "4568", "", true); }),
              "Agencia: 0057 \\ Conta: 4568 do arquivo não correspondem aos dados do Cedente!");
    b.LeCedenteRetorno = true;
    EXPECT_TRUE(banco.ValidarDadosRetorno("9999", "1", "1"));

    // The same check reached through LerRetorno.
    b.LeCedenteRetorno = false;
    std::istringstream s(Cabecalho400("422", "0057", "0099999"));
    EXPECT_EQ(Mensagem([&] { b.LerRetorno(s); }),
              "Agencia: 0057 \\ Conta: 0099999 do arquivo não correspondem aos dados do Cedente!");
}

// The one-pass line reader must split and decode exactly as decoding the whole file and then
// splitting it does, whatever the line breaks and bytes.
TEST(CarregarLinhas, IgualADecodificarEDividir) {
    // Covers empty input, every line-break form including lone CR, Windows-1252 bytes, a UTF-8
    // BOM, long lines and an embedded zero byte. The explicit length of 14 keeps the zero byte
    // from cutting the string short.
    const std::string casos[] = {
        "",
        "\r\n",
        "a\r\nb\r\n",
        "a\nb\nc",
        "a\rb\rc\r",
        "a\r\n\r\nb\n\rc",
        "JOS\xC9 DA CONCEI\xC7\xC3O\r\nS\xE3O PAULO",
        "\xEF\xBB\xBFJOS\xC3\x89\r\nfim",
        std::string(400, 'x') + "\r\n" + std::string(400, '\xE7') + "\n" + std::string(3, '\r'),
        std::string("com\0zero\r\nfim", 14),
    };
    for (const std::string& bytes : casos) {
        std::istringstream entrada(bytes);
        EXPECT_EQ(CarregarLinhas(entrada), DividirLinhas(DecodificarArquivoTexto(bytes)))
            << "entrada de " << bytes.size() << " bytes";
    }
}

}  // namespace
}  // namespace lumo
