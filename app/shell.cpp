/*
 * Helpers for paths, Balcao.ini access, the version string, the computer name and whole-file
 * writes. Each Balcao.ini call rebuilds the path from a folder and hands it to ArquivoIni, so
 * nothing stays open between calls.
 */
#include "app/shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include "app/arquivo_ini.h"
#include "app/plataforma.h"
#include "engine/core/arquivos.h"

#ifndef LUMO_VERSION
// Used only when the build defines no version.
#define LUMO_VERSION "0.0.0.0"
#endif

namespace lumo {
namespace {

QString caminhoBalcao(const QString& diretorio) {
    return QDir(diretorio).filePath(QStringLiteral("Balcao.ini"));
}

QString quatroNumeros(const QString& versao) {
    const QStringList partes = versao.split(QLatin1Char('.'));
    QStringList numeros;
    for (int i = 0; i < 4; ++i) {
        const int n = i < partes.size() ? partes[i].trimmed().toInt() : 0;
        numeros << QString::number(n);
    }
    return numeros.join(QLatin1Char('.'));
}

}  // namespace

QString ComSeparadorFinal(const QString& caminho) {
    QString c = QDir::toNativeSeparators(caminho);
    const QChar sep = QDir::separator();
    // Separators are converted first, so the check compares against the native one. "C:\dados"
    // becomes "C:\dados\".
    if (c.size() > 3 && !c.endsWith(sep)) c += sep;
    return c;
}

bool GravaArquivoInteiro(const QString& caminho, const QByteArray& dados, QString* erro,
                         bool novo) {
    try {
        // Only EErroLb is caught and turned into false; any other exception type propagates to the
        // caller.
        GravarArquivo(caminho.toStdString(), std::string_view(dados.constData(), dados.size()),
                      novo ? ModoGravacao::NomeNovo : ModoGravacao::Substituir);
        return true;
    } catch (const EErroLb& e) {
        if (erro) *erro = QString::fromStdString(e.what());
        return false;
    }
}

QString DiretorioAplicacao() {
    // Without a QCoreApplication, the current working directory is used in place of the program's
    // folder.
    const QString dir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return ComSeparadorFinal(dir);
}

QString LeBalcaoIni(const QString& diretorio, const QString& secao, const QString& chave) {
    return ArquivoIni::LeArquivo(caminhoBalcao(diretorio), secao, chave);
}

bool GravaBalcaoIni(const QString& diretorio, const QString& secao, const QString& chave,
                    const QString& valor) {
    return ArquivoIni::GravaArquivo(caminhoBalcao(diretorio), secao, chave, valor);
}

QString LeBalcaoIni(const QString& secao, const QString& chave) {
    return LeBalcaoIni(DiretorioAplicacao(), secao, chave);
}

bool GravaBalcaoIni(const QString& secao, const QString& chave, const QString& valor) {
    return GravaBalcaoIni(DiretorioAplicacao(), secao, chave, valor);
}

QString VersaoArquivo() {
    // A version in the embedded resource wins. When it is empty, the compile-time LUMO_VERSION is
    // used.
    const QString recurso = plataforma::VersaoDoRecurso();
    return quatroNumeros(recurso.isEmpty() ? QStringLiteral(LUMO_VERSION) : recurso);
}

QString NomeComputador() {
    return plataforma::NomeDoComputador().left(15);
}

}  // namespace lumo
