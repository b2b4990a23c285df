/*
 * Keeps, for one connection, the tables and columns each alias holds, read lazily through the
 * dialect's catalogue queries and dropped all at once by Invalida. TabelaReal maps an upper-cased
 * table name to the engine's spelling. Colunas uses it to find the real name, then caches the
 * column list under an alias-and-table key. ColunaPorNome searches that list case-insensitively.
 * Only a reference to the Dialeto is held, so the dialect must outlive the catalogue.
 */
#include "data/db/catalogo.h"

#include <QSqlDatabase>

#include "data/db/dialeto.h"

namespace lumo::db {

Catalogo::Catalogo(const Dialeto& dialeto, QString conexao)
    : dialeto_(dialeto), conexao_(std::move(conexao)) {}

std::optional<QString> Catalogo::AliasCanonico(const QString& alias) const {
    for (const QString& a : aliases_)
        if (a.compare(alias, Qt::CaseInsensitive) == 0) return a;
    return std::nullopt;
}

// The first pass uses the alias's cached name list, or reads it when absent. A miss forces a
// second read, so a new table is found without calling Invalida. When the alias had no cached
// list, a missing table therefore costs two reads, and std::nullopt is returned after both.
std::optional<QString> Catalogo::TabelaReal(const QString& alias, const QString& tabela) {
    const QString chaveAlias = alias.toUpper();
    const QString chave = tabela.toUpper();
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        auto it = tabelas_.find(chaveAlias);
        if (it == tabelas_.end() || tentativa == 1) {
            // A table created by another program since the last read is found on a second look.
            QHash<QString, QString> nomes;
            for (const QString& nome :
                 dialeto_.ListaTabelas(QSqlDatabase::database(conexao_, false), alias))
                nomes.insert(nome.toUpper(), nome);
            it = tabelas_.insert(chaveAlias, nomes);
        }
        const auto achado = it->constFind(chave);
        if (achado != it->constEnd()) return *achado;
    }
    return std::nullopt;
}

const QVector<Coluna>& Catalogo::Colunas(const QString& alias, const QString& tabela) {
    // The 0x1f separator keeps alias "A" with table "BC" apart from alias "AB" with table "C".
    const QString chave = alias.toUpper() + QChar(0x1f) + tabela.toUpper();
    auto it = colunas_.find(chave);
    if (it == colunas_.end()) {
        // A function-local static gives a lasting object to return by reference when nothing is
        // found.
        static const QVector<Coluna> nenhuma;
        const auto real = TabelaReal(alias, tabela);
        if (!real) return nenhuma;  // not kept: the table may be created later
        it = colunas_.insert(
            chave, dialeto_.ListaColunas(QSqlDatabase::database(conexao_, false), alias, *real));
    }
    // The reference points into colunas_; Invalida destroys the vectors, so neither it nor a
    // ColunaPorNome pointer may be kept across that call.
    return *it;
}

const Coluna* Catalogo::ColunaPorNome(const QString& alias, const QString& tabela,
                                      const QString& nome) {
    for (const Coluna& c : Colunas(alias, tabela))
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

void Catalogo::Invalida() {
    tabelas_.clear();
    colunas_.clear();
}

}  // namespace lumo::db
