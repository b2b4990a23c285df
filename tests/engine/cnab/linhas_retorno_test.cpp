// The block reader of return files: it splits and decodes as decoding the whole file and then
// splitting it does, across block boundaries, and bounds what it reads.

#include "engine/cnab/linhas_retorno.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/boleto/boleto.h"
#include "engine/core/codificacao.h"
#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Ler(TLinhasRetorno& fonte) {
    std::vector<std::string> linhas;
    std::string_view l;
    while (fonte.Proxima(l))
        linhas.emplace_back(l);
    return linhas;
}

// Half a megabyte and more of lines of every length up to a record and a half, every kind of
// line break, accented letters, so that lines, CR LF pairs and multi-byte characters fall on
// the 256 kB block boundaries.
std::string Texto(std::uint32_t semente) {
    std::mt19937 gerador(semente);
    const std::string letras = "abcXYZ 0123456789çãéÁ€";
    const char* const quebras[] = {"\r\n", "\n", "\r"};
    std::string t;
    while (t.size() < 700000) {
        const auto n = gerador() % 600;
        for (std::uint32_t i = 0; i < n; ++i)
            t += letras[gerador() % letras.size()];
        t += quebras[gerador() % 3];
    }
    return t;
}

std::string Utf16(const std::string& utf8, bool le) {
    std::string r = le ? "\xFF\xFE" : "\xFE\xFF";
    const auto unidade = [&](char16_t u) {
        const char a = static_cast<char>(u & 0xFF);
        const char b = static_cast<char>(u >> 8);
        r += le ? a : b;
        r += le ? b : a;
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = LerCodePoint(utf8, i);
        if (cp >= 0x10000) {
            unidade(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            unidade(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            unidade(static_cast<char16_t>(cp));
        }
    }
    return r;
}

// Lines of 100 bytes whose CR LF is split by the first 256 kB block boundary.
std::string CrLfNaFronteira() {
    std::string t;
    while (t.size() + 200 < 256 * 1024)
        t += std::string(98, 'x') + "\r\n";
    t += std::string(256 * 1024 - 1 - t.size(), 'y');
    return t + "\r\nz";
}

TEST(TLinhasRetorno, BlocosDividemComoOArquivoInteiro) {
    const std::string base = Texto(7);
    const std::string emoji = base + "\xF0\x9F\x98\x80 fim\r\n";  // a character beyond the BMP
    const std::string casos[] = {
        Utf8ParaWin1252(base),
        "\xEF\xBB\xBF" + base,
        Utf16(emoji, true),
        Utf16(emoji, false),
        CrLfNaFronteira(),
    };
    for (const std::string& bytes : casos) {
        std::istringstream in(bytes);
        TLinhasRetorno fonte(in);
        EXPECT_EQ(Ler(fonte), DividirLinhas(DecodificarArquivoTexto(bytes)))
            << bytes.size() << " bytes";
    }
}

// Lookahead hands out lines without losing them, and a line far longer than any record is cut.
TEST(TLinhasRetorno, EspiarELinhaLongaDemais) {
    std::istringstream in("um\r\ndois\r\n" + std::string(300000, 'z') + "\ntres");
    TLinhasRetorno fonte(in);
    std::string_view l;
    ASSERT_TRUE(fonte.Espiar(3, l));
    EXPECT_EQ(l, "tres");
    EXPECT_FALSE(fonte.Espiar(4, l));
    ASSERT_TRUE(fonte.Proxima(l));
    EXPECT_EQ(l, "um");
    ASSERT_TRUE(fonte.Proxima(l));
    ASSERT_TRUE(fonte.Proxima(l));
    EXPECT_EQ(l.size(), TLinhasRetorno::kMaiorLinha);
    ASSERT_TRUE(fonte.Proxima(l));
    EXPECT_EQ(l, "tres");
    EXPECT_EQ(fonte.Numero(), 4);
    EXPECT_FALSE(fonte.Proxima(l));
}

// A file larger than any return file of its first line's layout is refused before it is read,
// and a file whose first line is no record at all is refused after its first block: a 2 GB
// sparse file costs neither the time nor the memory of reading it.
TEST(TLinhasRetorno, ArquivoGrandeDemaisRecusadoSemSerLido) {
    const fs::path dir = fs::temp_directory_path() / "lumo_linhas_retorno_grande";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path comCabecalho = dir / "cabecalho.ret";
    const fs::path soZeros = dir / "zeros.ret";
    {
        std::ofstream out(comCabecalho, std::ios::binary);
        out << "02RETORNO" << std::string(67, ' ') << "341" << std::string(321, ' ') << "\r\n";
    }
    std::ofstream(soZeros, std::ios::binary).put('\0');
    const std::uintmax_t dois = 2ULL * 1024 * 1024 * 1024;
    fs::resize_file(comCabecalho, dois);
    fs::resize_file(soZeros, dois);

    TLbBoleto b;
    b.Banco.SetTipoCobranca(cobItau);
    const auto mensagem = [&b](const fs::path& p) {
        b.NomeArqRetorno = p.string();
        try {
            b.LerRetorno();
        } catch (const EErroLb& e) {
            return std::string(e.what());
        }
        return std::string("(lido)");
    };
    EXPECT_EQ(mensagem(comCabecalho),
              comCabecalho.string() +
                  "\r\nArquivo de retorno grande demais: um arquivo CNAB400 tem no máximo "
                  "500.000 registros (201.000.003 bytes). Este tem 2.147.483.648 bytes.");
    EXPECT_EQ(mensagem(soZeros),
              soZeros.string() + "\r\nNão é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace lumo
