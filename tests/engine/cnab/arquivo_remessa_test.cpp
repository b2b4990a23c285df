// The remittance file the frame writes: record lengths, refused values, counters of one file,
// through the real bank layouts and through small layouts of a test bank.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/boleto/boleto.h"
#include "engine/cnab/arquivo_remessa.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/comum/arquivo_cnab_teste.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {
namespace {

namespace fs = std::filesystem;

std::string Mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const EErroLb& e) {
        return e.what();
    }
    return "(sem erro)";
}

std::string LerBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Banco {
    TLbTipoCobranca tipo;
    const char* carteira;
};
constexpr Banco kBancos[] = {{cobItau, "109"}, {cobBradesco, "09"}, {cobBancoDoBrasil, "17"}};

// An engine of one of the three banks with a beneficiary every one of them accepts.
class Remessa : public ::testing::Test {
protected:
    Remessa() {
        dir = fs::temp_directory_path() /
              ("lumo_remessa_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
    }
    ~Remessa() override { fs::remove_all(dir); }

    TLbBoleto& Motor(const Banco& banco, TLbLayoutRemessa layout) {
        b = std::make_unique<TLbBoleto>();
        b->Banco.SetTipoCobranca(banco.tipo);
        b->LayoutRemessa = layout;
        b->Relogio = [] { return DataHora{Date(2025, 3, 10), 8, 30, 0, 0}; };
        b->DirArqRemessa = dir.string();
        b->NomeArqRemessa = "r.rem";
        TLbCedente& c = b->Cedente;
        c.Nome = "Lumo Comercio Ltda";
        c.TipoInscricao = pJuridica;
        c.SetCNPJCPF("11222333000181");
        c.SetAgencia("1234");
        c.AgenciaDigito = "5";
        c.SetConta("12345");
        c.ContaDigito = "7";
        c.CodigoCedente = "4540691";
        c.Convenio = "1234567";
        c.Modalidade = "19";
        carteira = banco.carteira;
        return *b;
    }

    TLbTitulo& Titulo() {
        TLbTitulo& t = b->CriarTituloNaLista();
        t.SetCarteira(carteira);
        t.SetNossoNumero("123");
        t.NumeroDocumento = "NF-1";
        t.SetVencimento(Date(2025, 4, 10));
        t.DataDocumento = Date(2025, 3, 1);
        t.ValorDocumento = Currency::FromCentavos(12345);
        teste::PreencheSacadoPadrao(t);
        return t;
    }

    std::unique_ptr<TLbBoleto> b;
    std::string carteira;
    fs::path dir;
};

// A line break or tab typed into a text never splits a record: it is written as a blank, in
// the titles' texts as in the beneficiary's name.
TEST_F(Remessa, ControlesEmTextoViramBrancos) {
    for (const Banco& banco : kBancos) {
        for (const TLbLayoutRemessa layout : {c400, c240}) {
            SCOPED_TRACE(std::to_string(banco.tipo) + (layout == c400 ? " 400" : " 240"));
            TLbBoleto& m = Motor(banco, layout);
            m.Cedente.Nome = "LUMO\r\n9XXXX";
            TLbTitulo& t = Titulo();
            t.NumeroDocumento = "NF\r\n1";
            t.SeuNumero = "A\r\nB";
            t.Sacado.NomeSacado = "Maria\tda\x7FSilva";
            t.Mensagem = {"linha\rum", "linha\ndois"};
            const std::string bytes = LerBytes(m.GerarRemessa(1));
            const std::size_t tamanho = layout == c400 ? 400 : 240;
            const std::vector<std::string> linhas =
                teste::LinhasDoArquivo((dir / "r.rem").string());
            for (const std::string& l : linhas)
                EXPECT_EQ(l.size(), tamanho);
            EXPECT_EQ(bytes.size(), linhas.size() * (tamanho + 2));
            EXPECT_NE(bytes.find("NF  1"), std::string::npos);
            EXPECT_NE(bytes.find("LUMO  9XXXX"), std::string::npos);
        }
    }
}

// A number wider than its field is refused, naming the field and the title, and nothing is
// written; the same amount of fewer digits fits.
TEST_F(Remessa, NumeroLargoDemaisRecusadoPeloNomeDoCampo) {
    struct Caso {
        Banco banco;
        TLbLayoutRemessa layout;
        int numeroRemessa;
        std::function<void(TLbTitulo&)> preparo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {kBancos[0], c400, 1,
         [](TLbTitulo& t) { t.ValorDocumento = Currency::Parse("123456789012.34").value(); },
         "Título NF-1: ValorDocumento 123.456.789.012,34 não cabe nas 13 posições (127-139) do "
         "arquivo do banco."},
        {kBancos[1], c240, 1234567, [](TLbTitulo&) {},
         "Cabeçalho do arquivo: NumeroRemessa 1234567 não cabe nas 6 posições (158-163) do "
         "arquivo do banco."},
        {kBancos[2], c400, 1, [](TLbTitulo& t) { t.Sacado.CNPJCPF = "123.456.789-012345"; },
         "Título NF-1: CNPJCPF do sacado 123456789012345 não cabe nas 14 posições (221-234) do "
         "arquivo do banco."},
        {kBancos[0], c240, 1,
         [](TLbTitulo& t) { t.ValorDocumento = Currency::Parse("123456789012.34").value(); },
         "(sem erro)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        TLbBoleto& m = Motor(c.banco, c.layout);
        c.preparo(Titulo());
        EXPECT_EQ(Mensagem([&] { m.GerarRemessa(c.numeroRemessa); }), c.mensagem);
        EXPECT_EQ(fs::exists(dir / "r.rem"), std::string(c.mensagem) == "(sem erro)");
        fs::remove_all(dir);
    }
}

// A test bank whose CNAB 400 layout counts and totals its titles in the trailer, with a
// message record for titles that have a message.
class Layout400Teste : public TLayoutCnab400 {
public:
    void Cabecalho(TArquivoRemessa& a) const override {
        a.Registro({{1, 9, kAlfa, "01REMESSA"}, {10, 385, kBrancos}});
    }
    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        if (t.NumeroDocumento == "CURTO") {
            a.Registro({{1, 1, kNum, 1}, {2, 299, kBrancos}});
            return;
        }
        if (t.NumeroDocumento == "ABERTO") {
            a.Registro().Escrever({{1, 1, kNum, 1}, {2, 393, kBrancos}});
            return;
        }
        a.Registro({{1, 1, kNum, 1},
                    {2, 10, kAlfa, t.NumeroDocumento},
                    {12, 13, kValor, t.ValorDocumento},
                    {25, 370, kBrancos}});
        if (!t.Mensagem.empty())
            a.Registro({{1, 1, kNum, 2}, {2, 80, kAlfa, t.Mensagem[0]}, {82, 313, kBrancos}});
    }
    // A running total of the file: titles and their values, written by the trailer.
    void Trailer(TArquivoRemessa& a) const override {
        a.Registro({{1, 1, kNum, 9},
                    {2, 6, kNum, a.Titulos()},
                    {8, 15, kValor, a.ValorTitulos()},
                    {23, 372, kBrancos}});
    }
    void LerCabecalho(const LeitorRegistro&, TArquivoRetorno&) const override {}
    std::span<const CampoTitulo> Campos(const TArquivoRetorno&) const override { return {}; }
};

// A test bank whose CNAB 240 titles write P and Q always, R with a fine and Y with a guarantor
// e-mail, and whose batch trailer reports the Y segments.
class Layout240Teste : public TLayoutCnab240 {
public:
    void CabecalhoArquivo(RegistroCnab& r, TArquivoRemessa&) const override {
        r.Escrever({9, 232, kBrancos});
    }
    void CabecalhoLote(RegistroCnab& r, TArquivoRemessa&) const override {
        r.Escrever({9, 232, kBrancos});
    }
    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        a.Segmento('P', 1, {{18, 10, kAlfa, t.NumeroDocumento}, {28, 213, kBrancos}});
        a.Segmento('Q', 1, {{18, 223, kBrancos}});
        if (t.PercentualMulta > 0) a.Segmento('R', 1, {{18, 223, kBrancos}});
        if (!t.Sacado.SacadoAvalista.Email.empty())
            a.Segmento('Y', 1,
                       {{18, 40, kAlfa, t.Sacado.SacadoAvalista.Email}, {58, 183, kBrancos}});
    }
    void TrailerLote(RegistroCnab& r, TArquivoRemessa& a) const override {
        r.Escrever({{24, 6, kNum, a.Segmentos('Y')}, {30, 211, kBrancos}});
    }
    void LerCabecalho(const LeitorRegistro&, TArquivoRetorno&) const override {}
    std::span<const CampoTitulo> CamposT(const TArquivoRetorno&) const override { return {}; }
    std::span<const CampoTitulo> CamposU(const TArquivoRetorno&) const override { return {}; }
};

class BancoTeste : public TLbBancoClass {
public:
    explicit BancoTeste(TLbBanco& b) : TLbBancoClass(b) {
        Numero = 999;
        Nome = "Banco Teste";
    }
    const TLayoutCnab400* Cnab400() const override { return &layout400_; }
    const TLayoutCnab240* Cnab240() const override { return &layout240_; }

private:
    Layout400Teste layout400_;
    Layout240Teste layout240_;
};

class RemessaDoBancoTeste : public Remessa {
protected:
    RemessaDoBancoTeste() {
        Motor(kBancos[0], c400);
        b->Banco.UsarBancoClass(cobItau, [](TLbBanco& banco) -> std::unique_ptr<TLbBancoClass> {
            return std::make_unique<BancoTeste>(banco);
        });
    }

    TLbTitulo& Titulo(const std::string& doc, std::int64_t centavos) {
        TLbTitulo& t = b->CriarTituloNaLista();
        t.NumeroDocumento = doc;
        t.ValorDocumento = Currency::FromCentavos(centavos);
        return t;
    }

    std::vector<std::string> Gerar(TLbLayoutRemessa layout) {
        b->LayoutRemessa = layout;
        return teste::LinhasDoArquivo(b->GerarRemessa(1));
    }
};

// Every record numbered by the file, extra records included; the running total is the file's:
// a refused file and the file before leave nothing in the next one.
TEST_F(RemessaDoBancoTeste, Cnab400NumeraEContaCadaArquivo) {
    Titulo("A", 1000).Mensagem = {"mensagem"};
    Titulo("B", 250);
    std::vector<std::string> l = Gerar(c400);
    ASSERT_EQ(l.size(), 5u);
    for (std::size_t i = 0; i < l.size(); ++i)
        EXPECT_EQ(l[i].substr(394), InteiroComZeros(static_cast<std::int64_t>(i) + 1, 6));
    EXPECT_EQ(l[4].substr(0, 22), "9000002000000000001250");

    Titulo("C", 5);
    Titulo("CURTO", 1);
    EXPECT_EQ(Mensagem([&] { Gerar(c400); }),
              "Registro CNAB com 300 posições, esperadas 394 (a sequência 395-400 é escrita pelo "
              "arquivo)");
    b->ListadeBoletos.Clear();
    Titulo("D", 7);
    l = Gerar(c400);
    EXPECT_EQ(l.back().substr(0, 22), "9000001000000000000007");

    Titulo("ABERTO", 1);
    EXPECT_EQ(Mensagem([&] { Gerar(c400); }),
              "Registro CNAB não terminado pelo layout do banco Banco Teste");
}

// Optional segments counted where they are written: the batch and file trailers always agree
// with the records there are, and each segment is numbered within the batch.
TEST_F(RemessaDoBancoTeste, Cnab240ContaSegmentosOpcionais) {
    Titulo("A", 1).PercentualMulta = 2;
    Titulo("B", 1).Sacado.SacadoAvalista.Email = "avalista@exemplo.com.br";
    Titulo("C", 1);
    const std::vector<std::string> l = Gerar(c240);
    // 0, 1, P Q R, P Q Y, P Q, 5, 9
    ASSERT_EQ(l.size(), 12u);
    EXPECT_EQ(l[0].substr(0, 8), "99900000");
    EXPECT_EQ(l[1].substr(0, 8), "99900011");
    EXPECT_EQ(l[7].substr(0, 17), "9990001300006Y 01");
    EXPECT_EQ(l[9].substr(0, 14), "9990001300008Q");
    EXPECT_EQ(l[10].substr(0, 29), "99900015         000010000001");
    EXPECT_EQ(l[11].substr(0, 29), "99999999         000001000012");
    EXPECT_EQ(b->ValorTotalTitulos, Currency::FromCentavos(3));
}

}  // namespace
}  // namespace lumo
