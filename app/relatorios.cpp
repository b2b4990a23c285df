/*
 * Finds listing templates and renders them to PDF. ModeloRelatorio tries the application folder
 * first, then climbs upward from the program's folder. GeraPdfRelatorio fills in the PDF metadata
 * and passes the loaded template to the PDF renderer.
 */
#include "app/relatorios.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "app/shell.h"
#include "report/renderer.h"
#include "report/template_loader.h"

namespace lumo {

QString ModeloRelatorio(const QString& nome) {
    const QString instalado =
        QDir(DiretorioAplicacao()).filePath(QStringLiteral("Relatorios/") + nome);
    if (QFileInfo::exists(instalado)) return instalado;
    // For a program in /a/b/build it tries /a/b/build/resources/…, then /a/b/resources/…, and so
    // on. The loop stops when cdUp fails at the root.
    for (QDir d(QCoreApplication::applicationDirPath());;) {
        const QString f = d.filePath(QStringLiteral("resources/Relatorios/") + nome);
        if (QFileInfo::exists(f)) return f;
        if (!d.cdUp()) break;
    }
    return {};
}

void GeraPdfRelatorio(const QString& modelo, const report::DatasetList& dados,
                      const QString& titulo, const QString& destino) {
    report::RenderOptions opcoes;
    opcoes.info.title = opcoes.info.subject = opcoes.info.keywords = titulo;
    opcoes.info.author = opcoes.info.creator = opcoes.info.producer = QStringLiteral("LumoBoletos");
    report::PdfRenderer(destino).render(report::loadTemplate(modelo), dados, opcoes);
}

}  // namespace lumo
