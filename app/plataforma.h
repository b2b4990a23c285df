#pragma once

#include <QByteArray>
#include <QChar>
#include <QColor>
#include <QString>

// The few calls that differ between Windows and the other systems live here, so the rest of
// the shell stays portable.
namespace lumo::plataforma {

// The computer's network name as the system reports it (not yet cut to 15 characters).
QString NomeDoComputador();

// The computer's name and the name of the session's user, with the system's error number
// when the system cannot tell (then the name is empty and the result false).
bool ConsultaNomeDoComputador(QString& nome, int& erro);
bool ConsultaNomeDoUsuario(QString& nome, int& erro);

// Starts `arquivoLote` hidden, without waiting: "cmd /c" on Windows, "/bin/sh" elsewhere.
// The file is handed over as one argument; nothing is built into a shell string.
bool IniciaLoteOculto(const QString& arquivoLote, const QString& diretorioTrabalho);

// The directory that a drive letter stands for. On Windows it is the letter + ":\".
// Elsewhere it is `mapeamento` when not empty (relative paths are taken from the application
// folder), else <application folder>/Unidades/<letter in capitals>. Only A-Z/a-z are letters:
// anything else gives an empty string, which never exists.
QString RaizDaUnidade(QChar letra, const QString& diretorioAplicacao, const QString& mapeamento);

bool DiretorioExiste(const QString& caminho);

// A tone where the system can play one, the plain beep elsewhere.
void Bipe(int frequenciaHz, int duracaoMs);

QColor CorAreaDeTrabalho();
QColor CorSombra3D();

// The version resource of the running program as four numbers, or empty where none exists.
QString VersaoDoRecurso();

// Text for files that other programs of the suite read: the ANSI code page on Windows,
// UTF-8 elsewhere.
QByteArray CodificaTextoDoSistema(const QString& texto);
QString LinhaNova();

}  // namespace lumo::plataforma
