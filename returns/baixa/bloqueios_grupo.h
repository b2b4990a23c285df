#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace lumo {

namespace db {
class Sessao;
}

namespace retorno {

// The record locks a posting holds while it writes rows with statements of its own: the same
// keys a table object's Edit takes, so every station (and every window editing one of those
// rows) sees them. Held until released, at the latest when the object ends. Non-copyable.
class TBloqueiosGrupo {
public:
    explicit TBloqueiosGrupo(db::Sessao& sessao) : sessao_(sessao) {}
    ~TBloqueiosGrupo();
    TBloqueiosGrupo(const TBloqueiosGrupo&) = delete;
    TBloqueiosGrupo& operator=(const TBloqueiosGrupo&) = delete;

    // The lock key of a row: alias, table and its primary-key values in key order.
    static QString Chave(const QString& alias, const QString& tabela, const QVariantList& chave);

    bool Tem(const QString& chave) const { return chaves_.contains(chave); }
    // Takes every key not yet held, all or none (one round on the engine).
    bool TentaTodas(const QStringList& chaves);
    // Takes one key without waiting; true when it is held now.
    bool Tenta(const QString& chave);
    // Tries again every `intervaloMs` until `limiteMs` has passed.
    bool Espera(const QString& chave, int limiteMs, int intervaloMs);
    void LiberaTodas();

private:
    db::Sessao& sessao_;
    QSet<QString> chaves_;
};

}  // namespace retorno
}  // namespace lumo
