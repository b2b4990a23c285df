/*
 * Tests the INI reader and writer, first on byte arrays and then on a Balcao.ini file in a given
 * folder. ArquivoIni::Le finds a key in a section while ignoring case, surrounding spaces and
 * double quotes, and gives nullopt when the key is absent. ArquivoIni::Grava returns the whole new
 * content with one line changed or added, or nothing when the section, key or value would alter
 * other keys. LeBalcaoIni and GravaBalcaoIni apply these on disk: a missing file reads as empty
 * and is created on write, and a folder or FIFO in the file's place is left as it is. On rewrite
 * the file keeps its line breaks and its Latin-1 encoding.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/arquivo_ini.h"
#include "app/shell.h"

namespace lumo {
namespace {

// Fixture in CR LF with a comment line, a padded key and value, a quoted value, a commented-out
// duplicate of EMPRESA and a section name with a space. Several tests build their expected output
// from it by replacing one substring.
const QByteArray kBalcao =
    "; shared by every module\r\n"
    "[Mapeamento]\r\n"
    "  comando = net use V: \\\\srv\\dados  \r\n"
    "\r\n"
    "[ULTIMO_LOGIN]\r\n"
    "Usuario=\"ANA PAULA\"\r\n"
    ";Empresa=9\r\n"
    "EMPRESA=0001\r\n"
    "\r\n"
    "[Outro modulo]\r\n"
    "X=1\r\n";

TEST(ArquivoIni, LeIgnorandoCaixaEspacosEAspas) {
    // Each case gives the section and key as a caller would type them, and the expected value is
    // nullopt where Le must find nothing.
    struct Caso {
        const char* secao;
        const char* chave;
        std::optional<QString> esperado;
    };
    const Caso casos[] = {
        {"MAPEAMENTO", "COMANDO", QStringLiteral("net use V: \\\\srv\\dados")},
        {" mapeamento ", "Comando", QStringLiteral("net use V: \\\\srv\\dados")},
        {"ULTIMO_LOGIN", "USUARIO", QStringLiteral("ANA PAULA")},
        {"ULTIMO_LOGIN", "EMPRESA", QStringLiteral("0001")},
        {"ULTIMO_LOGIN", ";Empresa", std::nullopt},  // comment lines hold no key
        {"ULTIMO_LOGIN", "X", std::nullopt},         // key of another section
        {"SEM_SECAO", "X", std::nullopt},
    };
    // The section and key are streamed on failure so a broken row can be told apart.
    for (const Caso& c : casos) {
        EXPECT_EQ(
            ArquivoIni::Le(kBalcao, QString::fromLatin1(c.secao), QString::fromLatin1(c.chave)),
            c.esperado)
            << c.secao << "/" << c.chave;
    }
}

TEST(ArquivoIni, GravaMudaSoUmaLinhaEPreservaORestoByteAByte) {
    // Existing key: the line keeps the key's spelling and its line break.
    auto novo = ArquivoIni::Grava(kBalcao, QStringLiteral("ultimo_login"),
                                  QStringLiteral("empresa"), QStringLiteral("0002"));
    // ASSERT stops the test here, so the dereference below never reads an empty optional.
    ASSERT_TRUE(novo);
    QByteArray esperado = kBalcao;
    // Only the value changes: a lowercase section and key in the call still leave the stored
    // spelling EMPRESA, and the CR LF after it stays.
    esperado.replace("EMPRESA=0001", "EMPRESA=0002");
    EXPECT_EQ(*novo, esperado);

    // New key: after the section's last line, before the blank line.
    novo = ArquivoIni::Grava(kBalcao, QStringLiteral("ULTIMO_LOGIN"), QStringLiteral("USUCODIGO"),
                             QStringLiteral("00012"));
    ASSERT_TRUE(novo);
    esperado = kBalcao;
    // The new line goes right after the section's last key, so the blank line still separates it
    // from the next section; the key keeps the casing given in the call.
    esperado.replace("EMPRESA=0001\r\n", "EMPRESA=0001\r\nUSUCODIGO=00012\r\n");
    EXPECT_EQ(*novo, esperado);

    // New section at the end, with the file's line break.
    novo = ArquivoIni::Grava(kBalcao, QStringLiteral("BANCO"), QStringLiteral("TIPO"),
                             QStringLiteral("SQLITE"));
    ASSERT_TRUE(novo);
    // An absent section is appended after the last byte, using CR LF because that is the break the
    // file already uses.
    EXPECT_EQ(*novo, kBalcao + "[BANCO]\r\nTIPO=SQLITE\r\n");

    // Unix line breaks and a last line without a break.
    novo = ArquivoIni::Grava("[A]\nk=1", QStringLiteral("a"), QStringLiteral("j"),
                             QStringLiteral("Ação"));
    ASSERT_TRUE(novo);
    // The input has no final break, so Grava first ends k=1 with \n and then writes the new line
    // ending in \n, matching the file's LF style.
    EXPECT_EQ(*novo, QByteArray("[A]\nk=1\nj=Ação\n"));
    // Reading back with a different key case shows that the non-ASCII value survives the round
    // trip.
    EXPECT_EQ(ArquivoIni::Le(*novo, QStringLiteral("A"), QStringLiteral("J")),
              QStringLiteral("Ação"));
}

TEST(ArquivoIni, RecusaOQueMudariaOutrasChaves) {
    const QString secao = QStringLiteral("ULTIMO_LOGIN");
    // A value carrying CR LF and a section header would add a section and key of its own, so Grava
    // returns nothing.
    EXPECT_FALSE(ArquivoIni::Grava(kBalcao, secao, QStringLiteral("USUARIO"),
                                   QStringLiteral("x\r\n[MAPEAMENTO]\r\nCOMANDO=rm -rf /")));
    // An '=' in the key would move where the key ends on reading, and a ']' in the section would
    // close the header early; both are refused, as is an empty key.
    EXPECT_FALSE(ArquivoIni::Grava(kBalcao, secao, QStringLiteral("A=B"), QStringLiteral("1")));
    EXPECT_FALSE(ArquivoIni::Grava(kBalcao, QStringLiteral("X]Y"), QStringLiteral("A"),
                                   QStringLiteral("1")));
    EXPECT_FALSE(ArquivoIni::Grava(kBalcao, secao, QString(), QStringLiteral("1")));
}

// Each test gets its own temporary folder, and caminho() is the Balcao.ini path inside it.
class BalcaoIni : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    QString caminho() const { return dir_.filePath(QStringLiteral("Balcao.ini")); }
};

TEST_F(BalcaoIni, ArquivoAusenteLeVazioEGravarOCria) {
    ASSERT_TRUE(dir_.isValid());
    // A missing file reads as an empty QString, not as an error.
    EXPECT_EQ(LeBalcaoIni(dir_.path(), QStringLiteral("MAPEAMENTO"), QStringLiteral("COMANDO")),
              QString());
    ASSERT_TRUE(GravaBalcaoIni(dir_.path(), QStringLiteral("ULTIMO_LOGIN"),
                               QStringLiteral("USUARIO"), QStringLiteral("JOÃO")));
    EXPECT_EQ(LeBalcaoIni(dir_.path(), QStringLiteral("ultimo_login"), QStringLiteral("usuario")),
              QStringLiteral("JOÃO"));
    QFile f(caminho());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The created file holds exactly one section and one key, with CR LF breaks.
    EXPECT_EQ(f.readAll(), QByteArray("[ULTIMO_LOGIN]\r\nUSUARIO=JOÃO\r\n"));
}

TEST_F(BalcaoIni, ArquivoIlegivelNaoESobrescrito) {
    // A folder in the file's place can be neither read nor replaced.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("Balcao.ini")));
    EXPECT_EQ(LeBalcaoIni(dir_.path(), QStringLiteral("A"), QStringLiteral("B")), QString());
    EXPECT_FALSE(
        GravaBalcaoIni(dir_.path(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("1")));
    // The folder is still there after the failed write, so the path was not removed and recreated.
    EXPECT_TRUE(QFileInfo(caminho()).isDir());
}

// A FIFO in the file's place is neither read (it would block) nor replaced by a regular file.
TEST_F(BalcaoIni, FifoNoLugarDoArquivoFicaComoEsta) {
    // encodeName gives the path as the bytes that the POSIX calls below expect.
    const QByteArray fifo = QFile::encodeName(caminho());
    ASSERT_EQ(::mkfifo(fifo.constData(), 0644), 0);
    // Writers at the other end, so that a reader that opens it anyway is not stuck forever.
    std::atomic<bool> fim{false}, saiu{false};
    // Each open for writing blocks until some reader opens the other end, and closing at once lets
    // such a reader see end of file instead of waiting forever.
    std::thread escritor([&] {
        while (!fim) {
            const int fd = ::open(fifo.constData(), O_WRONLY);
            if (fd >= 0) ::close(fd);
        }
        saiu = true;
    });
    EXPECT_EQ(LeBalcaoIni(dir_.path(), QStringLiteral("A"), QStringLiteral("B")), QString());
    EXPECT_FALSE(
        GravaBalcaoIni(dir_.path(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("1")));
    fim = true;
    // After fim is set the writer may still be blocked in open; a non-blocking reader releases it,
    // and the loop repeats until the writer reports that it has left.
    while (!saiu) {
        const int leitor = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
        // The pause keeps the reader open long enough for the blocked writer's open to complete.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (leitor >= 0) ::close(leitor);
    }
    escritor.join();
    struct stat st {};
    // lstat looks at the path entry itself, which must still be a FIFO rather than a regular file
    // written in its place.
    ASSERT_EQ(::lstat(fifo.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(BalcaoIni, ArquivoEmLatin1ContinuaEmLatin1) {
    QFile f(caminho());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The É is written as a single Latin-1 byte, which is not valid UTF-8.
    f.write("[ULTIMO_LOGIN]\r\nUSUARIO=JOS\xC9\r\n");
    f.close();
    EXPECT_EQ(LeBalcaoIni(dir_.path(), QStringLiteral("ULTIMO_LOGIN"), QStringLiteral("USUARIO")),
              QStringLiteral("JOSÉ"));
    ASSERT_TRUE(GravaBalcaoIni(dir_.path(), QStringLiteral("ULTIMO_LOGIN"),
                               QStringLiteral("EMPRESA"), QStringLiteral("AÇO")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The new value is stored in Latin-1 too, and the existing line keeps its bytes.
    EXPECT_EQ(f.readAll(), QByteArray("[ULTIMO_LOGIN]\r\nUSUARIO=JOS\xC9\r\nEMPRESA=A\xC7O\r\n"));
}

TEST(Shell, DiretorioVersaoENome) {
    EXPECT_TRUE(DiretorioAplicacao().endsWith(QDir::separator()));
    EXPECT_EQ(ComSeparadorFinal(QStringLiteral("/opt/lumo")),
              QDir::toNativeSeparators("/opt/lumo/"));
    // The root path gains no second separator.
    EXPECT_EQ(ComSeparadorFinal(QStringLiteral("/")), QDir::toNativeSeparators("/"));
    EXPECT_EQ(VersaoArquivo(), QStringLiteral("1.0.0.0"));
    EXPECT_FALSE(NomeComputador().isEmpty());
    EXPECT_LE(NomeComputador().size(), 15);
}

}  // namespace
}  // namespace lumo
