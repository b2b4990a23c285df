/*
 * Checks that NomePdfIndividual builds, from a document number and a customer name, a name that
 * stays one file inside the target folder, and that NomeArquivoSeguro caps length and prefixes
 * reserved device names. Each case is compared with the exact expected name and then actually
 * created in a temporary folder.
 */
#include "issuing/saida/nome_arquivo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace lumo {
namespace {

// Hostile customer names and document numbers stay one readable file inside the folder.
TEST(NomeArquivoSeguro, NomesHostisFicamNaPasta) {
    // Example: "123/1" and "LOJA CENTRO" give "123-1_LOJA CENTRO.pdf", with '/' turned to '-' and
    // '_' joining the two parts.
    struct Caso {
        const char* documento;
        const char* nome;
        const char* esperado;
    } casos[] = {
        {"123/1", "LOJA CENTRO", "123-1_LOJA CENTRO.pdf"},
        {"123/1", "JOSÉ & FILHOS LTDA.", "123-1_JOSÉ & FILHOS LTDA.pdf"},
        {"../../etc", "passwd", "-.-etc_passwd.pdf"},
        {"9", "..\\..\\Windows\\win.ini", "9_.-.-Windows-win.ini.pdf"},
        {"9", "A\tB\r\nC\x7f", "9_ABC.pdf"},
        {"9", "C:ARQUIVO|*?<>\"", "9_C-ARQUIVO------.pdf"},
        {"9",
         "NOME\xe2\x80\xae"
         "fdp.exe",
         "9_NOMEfdp.exe.pdf"},  // right-to-left override
        {"", "", "_.pdf"},
        {"", "CON", "_CON.pdf"},
    };
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("PDFs"));
    QDir().mkpath(pasta);
    for (const Caso& c : casos) {
        const QString nome =
            NomePdfIndividual(QString::fromUtf8(c.documento), QString::fromUtf8(c.nome));
        EXPECT_EQ(nome.toStdString(), c.esperado);
        // Creating the file proves the name is usable, and its folder must be the PDFs folder
        // itself.
        QFile f(QDir(pasta).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << c.esperado;
        f.close();
        EXPECT_EQ(QFileInfo(f).absolutePath(), QFileInfo(pasta).absoluteFilePath());
    }
    // A 400-character name is cut to 150.
    EXPECT_EQ(NomeArquivoSeguro(QString(400, u'x')).size(), 150);
    EXPECT_EQ(NomeArquivoSeguro(QStringLiteral("nul.txt")), QStringLiteral("_nul.txt"));
}

}  // namespace
}  // namespace lumo
