#pragma once

#include <QByteArray>
#include <QString>

namespace lumo {

// Folder of the running program, always ending in the native separator (one is appended when
// the path is longer than three characters and lacks it).
QString DiretorioAplicacao();

// Balcao.ini in the application folder (a file shared with the suite's other modules).
// Reading gives "" when the file, section or key is missing; each call opens and closes it.
QString LeBalcaoIni(const QString& secao, const QString& chave);
// Writes one key, creating the file or section when needed. False when the file could not be
// read or written, or the value would not fit on one line.
bool GravaBalcaoIni(const QString& secao, const QString& chave, const QString& valor);

// Same as above for the Balcao.ini of another folder (the start-up and the tests use it).
QString LeBalcaoIni(const QString& diretorio, const QString& secao, const QString& chave);
bool GravaBalcaoIni(const QString& diretorio, const QString& secao, const QString& chave,
                    const QString& valor);

// The program's version as four numbers joined by "." (for example 1.0.0.0).
QString VersaoArquivo();

// The computer's network name, at most 15 characters.
QString NomeComputador();

// Writes a whole file through the engine's safe writer (GravacaoArquivo): a temporary created
// exclusively beside it, then one rename; an existing file keeps its permissions; a folder,
// device or FIFO of that name is refused. `novo`: the name must not exist yet. On failure
// returns false with the Portuguese reason in `erro` (when given).
bool GravaArquivoInteiro(const QString& caminho, const QByteArray& dados, QString* erro = nullptr,
                         bool novo = false);

// Appends the native separator unless the path already ends in one or has 3 characters or
// fewer (a drive root such as "V:\").
QString ComSeparadorFinal(const QString& caminho);

}  // namespace lumo
