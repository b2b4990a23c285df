/*
 * Tests the print component attached to a boleto engine. It checks property defaults and
 * normalisation, the checks Imprimir runs before printing, and how GerarPDF and GerarHTML swap
 * settings around one Imprimir call. A subclass records the settings seen inside Imprimir, so each
 * test can compare them with the values restored afterwards. The fixture gives each test a fresh
 * temporary folder as the program folder, attaches the component to an engine set to cobItau and
 * adds one title, so relative names and logo paths resolve inside that folder.
 */
#include "engine/boleto/boleto_fc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/boleto/boleto.h"
#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

namespace fs = std::filesystem;

// Returns the message of an EErroLb thrown by f, or "(sem erro)" when f returns normally; any
// other exception type passes through to the test.
std::string Mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const EErroLb& e) {
        return e.what();
    }
    return "(sem erro)";
}

// Records the settings Imprimir ran with, and can fail like a report engine would.
class Impressora : public TLbBoletoFCClass {
public:
    // Recording happens only after the base Imprimir returns, so a check that throws there leaves
    // the recorded fields at their earlier values; falhar then throws after recording, imitating a
    // report that fails late.
    void Imprimir() override {
        TLbBoletoFCClass::Imprimir();
        filtro = Filtro;
        preview = MostrarPreview;
        setup = MostrarSetup;
        printer = PrinterName;
        arquivo = NomeArquivo();
        if (falhar) throw EErroLb("falha no relatório");
    }
    bool falhar = false;
    // Neither GerarPDF nor GerarHTML sets fiJPG, so a filtro still at fiJPG shows Imprimir never
    // got past the base checks.
    TLbBoletoFCFiltro filtro = fiJPG;
    bool preview = false, setup = false;
    std::string printer, arquivo;
};

class BoletoFC : public ::testing::Test {
protected:
    BoletoFC() {
        dir = fs::temp_directory_path() / "lumo_boleto_fc_test";
        // Cleared before creating, so files left by an earlier aborted run cannot satisfy a path
        // check.
        fs::remove_all(dir);
        fs::create_directories(dir);
        b.Banco.SetTipoCobranca(cobItau);
        b.SetLbBoletoFC(&fc);
        fc.DiretorioAplicacao = dir.string();
        b.CriarTituloNaLista();
    }
    ~BoletoFC() override { fs::remove_all(dir); }

    fs::path dir;
    Impressora fc;
    // Declared after fc, so b is destroyed first and never outlives the component it points at.
    TLbBoleto b;
};

TEST_F(BoletoFC, PadroesDasPropriedades) {
    Impressora novo;
    EXPECT_EQ(novo.LayOut(), lPadrao);
    EXPECT_TRUE(novo.MostrarPreview);
    EXPECT_TRUE(novo.MostrarSetup);
    EXPECT_TRUE(novo.MostrarProgresso);
    EXPECT_EQ(novo.NumCopias(), 1);
    EXPECT_EQ(novo.Filtro, fiNenhum);
    EXPECT_FALSE(novo.Email);
    // Counts below 1 (0 and -3) are stored as 1, while 4 is kept.
    novo.SetNumCopias(0);
    EXPECT_EQ(novo.NumCopias(), 1);
    novo.SetNumCopias(-3);
    EXPECT_EQ(novo.NumCopias(), 1);
    novo.SetNumCopias(4);
    EXPECT_EQ(novo.NumCopias(), 4);
}

TEST_F(BoletoFC, DirLogoSemSeparadorFinalEPadraoNaPastaDoPrograma) {
    EXPECT_EQ(fc.DirLogo(), (dir / "Logos").string());
    // Surrounding spaces and every trailing slash or backslash are stripped. The logo file is then
    // the folder plus the three-digit bank number plus .bmp: 341 for cobItau, 021 for cobBanestes.
    fc.SetDirLogo("  /srv/logos/\\/  ");
    EXPECT_EQ(fc.DirLogo(), "/srv/logos");
    EXPECT_EQ(fc.ArquivoLogo(), "/srv/logos/341.bmp");
    b.Banco.SetTipoCobranca(cobBanestes);
    EXPECT_EQ(fc.ArquivoLogo(), "/srv/logos/021.bmp");
    // A blank folder falls back to Logos under the program folder.
    fc.SetDirLogo("   ");
    EXPECT_EQ(fc.DirLogo(), (dir / "Logos").string());
}

TEST_F(BoletoFC, NomeArquivoAparadoENomeSoltoNaPastaDoPrograma) {
    // The name is trimmed; a bare name is joined to the program folder, an absolute path is kept
    // as given, and an empty name stays empty.
    fc.SetNomeArquivo("  boleto1.pdf ");
    EXPECT_EQ(fc.NomeArquivo(), (dir / "boleto1.pdf").string());
    fc.SetNomeArquivo(" /tmp/x/b.pdf ");
    EXPECT_EQ(fc.NomeArquivo(), "/tmp/x/b.pdf");
    fc.SetNomeArquivo("");
    EXPECT_EQ(fc.NomeArquivo(), "");
}

TEST_F(BoletoFC, ImprimirExigeEngineETitulos) {
    Impressora solta;
    // solta has no engine, so the association check fails before the title list is looked at.
    EXPECT_EQ(Mensagem([&] { solta.Imprimir(); }), "Componente não está associado a LbBoleto");
    b.ListadeBoletos.Clear();
    EXPECT_EQ(Mensagem([&] { fc.Imprimir(); }), "Lista de Boletos está vazia");
}

TEST_F(BoletoFC, GerarPdfTrocaQuatroValoresERestauraMesmoComErro) {
    fc.Filtro = fiNenhum;
    fc.MostrarPreview = true;
    fc.MostrarSetup = false;
    fc.PrinterName = "Laser";
    fc.SetNomeArquivo((dir / "a.pdf").string());
    // Both passes must show the same swapped values inside Imprimir and the same originals after
    // it. Restoration therefore happens whether Imprimir returns or throws, and the report error
    // reaches the caller unchanged.
    for (bool falhar : {false, true}) {
        fc.falhar = falhar;
        EXPECT_EQ(Mensagem([&] { fc.GerarPDF(); }), falhar ? "falha no relatório" : "(sem erro)");
        EXPECT_EQ(fc.filtro, fiPDF);
        EXPECT_FALSE(fc.preview);
        EXPECT_TRUE(fc.setup);
        EXPECT_EQ(fc.printer, "");
        EXPECT_EQ(fc.Filtro, fiNenhum);
        EXPECT_TRUE(fc.MostrarPreview);
        EXPECT_FALSE(fc.MostrarSetup);
        EXPECT_EQ(fc.PrinterName, "Laser");
    }
}

TEST_F(BoletoFC, GerarHtmlSemPreviewNemSetupERestaura) {
    fc.SetNomeArquivo((dir / "a.html").string());
    fc.falhar = true;
    // HTML turns off both preview and setup, unlike PDF, which keeps setup on.
    EXPECT_EQ(Mensagem([&] { fc.GerarHTML(); }), "falha no relatório");
    EXPECT_EQ(fc.filtro, fiHTML);
    EXPECT_FALSE(fc.preview);
    EXPECT_FALSE(fc.setup);
    EXPECT_EQ(fc.Filtro, fiNenhum);
    EXPECT_TRUE(fc.MostrarPreview);
    EXPECT_TRUE(fc.MostrarSetup);
}

TEST_F(BoletoFC, SemNomeDeArquivoNadaEImpresso) {
    for (const char* nome : {"", "   "}) {
        fc.SetNomeArquivo(nome);
        // Reset on each pass so that a run in the previous pass cannot hide one in this pass.
        fc.filtro = fiJPG;
        EXPECT_EQ(Mensagem([&] { fc.GerarPDF(); }), "NomeArquivo não especificado");
        EXPECT_EQ(Mensagem([&] { fc.GerarHTML(); }), "NomeArquivo não especificado");
        EXPECT_EQ(fc.filtro, fiJPG);  // Imprimir never ran
    }
}

TEST_F(BoletoFC, PastaComoNomeDeArquivoGeraBoletoPdfDentroDela) {
    fs::create_directories(dir / "PDFs");
    // An existing folder, with or without a trailing slash, becomes boleto.pdf inside it, and the
    // stored NomeArquivo is updated to that full path.
    for (const std::string& nome : {(dir / "PDFs").string(), (dir / "PDFs").string() + "/"}) {
        fc.SetNomeArquivo(nome);
        fc.GerarPDF();
        EXPECT_EQ(fc.arquivo, (dir / "PDFs" / "boleto.pdf").string());
        EXPECT_EQ(fc.NomeArquivo(), fc.arquivo);
    }
    fc.SetNomeArquivo("PDFs");  // a bare folder name is looked up in the program's folder
    fc.GerarPDF();
    EXPECT_EQ(fc.arquivo, (dir / "PDFs" / "boleto.pdf").string());
    // HTML has no default name: the folder is handed on as it is.
    fc.SetNomeArquivo((dir / "PDFs").string());
    fc.GerarHTML();
    EXPECT_EQ(fc.arquivo, (dir / "PDFs").string());
}

TEST_F(BoletoFC, EnginePassaPelasChecagensAntesDaImpressora) {
    fc.SetNomeArquivo((dir / "a.pdf").string());
    // The engine's own GerarPDF validates the cedente first; the fixture gives no cedente name, so
    // it fails before the component's Imprimir is called.
    EXPECT_EQ(Mensagem([&] { b.GerarPDF(); }), "Nome do cedente não informado");
    EXPECT_EQ(fc.filtro, fiJPG);
}

}  // namespace
}  // namespace lumo
