/*
 * Turns a native error from Qt's SQL layer into the exception type the data modules catch. A
 * private classifier per engine sorts the error into lock, duplicate key, missing master or other.
 * LancaErroNativo then picks a message and throws the matching ErroBanco subclass with its code,
 * and every path through it throws.
 */
#include "data/db/erros.h"

#include <QSqlError>

namespace lumo::db {

// The message is kept twice: narrowed to a std::string for what(), and as the QString that
// Mensagem() returns unchanged.
ErroBanco::ErroBanco(const QString& mensagem, int codigo)
    : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem), codigo_(codigo) {}

namespace {

// Engine-neutral outcome of classification; LancaErroNativo maps each value to exactly one
// exception type.
enum class Classe { Bloqueio, Chave, Mestre, Outro };

// Qt's SQLite driver reports the primary result code only (19 for every constraint), so the
// constraint kind comes from SQLite's own message text, which is stable across versions.
Classe ClassificaSQLite(const QSqlError& erro) {
    const int nativo = erro.nativeErrorCode().toInt();
    const QString texto = erro.databaseText();
    // Extended result codes keep the primary code in the low byte, so masking folds them in: for
    // example, 261 & 0xff gives 5, which is a lock.
    const int primario = nativo & 0xff;
    if (primario == 5 || primario == 6) return Classe::Bloqueio;  // SQLITE_BUSY, SQLITE_LOCKED
    // When the code does not mark a lock, the engine's lock wording still classifies it as one.
    if (texto.contains(QLatin1String("database is locked")) ||
        texto.contains(QLatin1String("database table is locked")))
        return Classe::Bloqueio;
    if (texto.contains(QLatin1String("UNIQUE constraint failed")) ||
        texto.contains(QLatin1String("PRIMARY KEY must be unique")))
        return Classe::Chave;
    if (texto.contains(QLatin1String("FOREIGN KEY constraint failed"))) return Classe::Mestre;
    return Classe::Outro;
}

// Classifies by the SQLSTATE text Qt reports as the native code; any state not listed falls to
// Outro.
Classe ClassificaPostgres(const QSqlError& erro) {
    const QString estado = erro.nativeErrorCode();
    if (estado == QLatin1String("23505")) return Classe::Chave;
    if (estado == QLatin1String("23503")) return Classe::Mestre;
    if (estado == QLatin1String("55P03") || estado == QLatin1String("40P01"))
        return Classe::Bloqueio;
    return Classe::Outro;
}

}  // namespace

void LancaErroNativo(Motor motor, const QSqlError& erro) {
    // Falls back from the engine's text to Qt's combined text and then to a fixed text, so the
    // thrown message is never empty.
    QString mensagem = erro.databaseText().trimmed();
    if (mensagem.isEmpty()) mensagem = erro.text().trimmed();
    if (mensagem.isEmpty()) mensagem = QStringLiteral("Erro desconhecido do banco de dados");
    // Any engine other than SQLite goes through the PostgreSQL classifier.
    const Classe classe =
        motor == Motor::SQLite ? ClassificaSQLite(erro) : ClassificaPostgres(erro);
    switch (classe) {
        case Classe::Bloqueio:
            // Native locks carry the table-lock code, not the record-lock default that
            // TravaRegistro uses.
            throw ErroBloqueio(mensagem, codigo::TabelaBloqueada);
        case Classe::Chave:
            throw ErroChaveDuplicada(mensagem);
        case Classe::Mestre:
            throw ErroMestreAusente(mensagem);
        case Classe::Outro:
            break;
    }
    throw ErroBanco(mensagem);
}

}  // namespace lumo::db
