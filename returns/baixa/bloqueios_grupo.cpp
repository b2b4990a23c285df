/*
 * Keeps the set of record-lock keys held through one Sessao. A request for a key already held
 * succeeds without another round on the engine, and LiberaTodas frees every key in one call. Keys
 * are added only after the session grants them. The destructor releases whatever is still held and
 * swallows any std::exception.
 */
#include "returns/baixa/bloqueios_grupo.h"

#include <QElapsedTimer>
#include <QThread>
#include <exception>

#include "data/db/erros.h"
#include "data/db/sessao.h"
#include "data/db/tabela.h"

namespace lumo::retorno {

TBloqueiosGrupo::~TBloqueiosGrupo() {
    try {
        LiberaTodas();
    } catch (const std::exception&) {
        // The session frees what is left when it closes, the engine when the process ends.
    }
}

QString TBloqueiosGrupo::Chave(const QString& alias, const QString& tabela,
                               const QVariantList& chave) {
    return db::ChaveBloqueioRegistro(alias, tabela, chave);
}

// Duplicate keys, and keys already held, are filtered out first. A non-negative result from
// TravaRegistros counts as a refusal, and then no key is recorded.
bool TBloqueiosGrupo::TentaTodas(const QStringList& chaves) {
    QStringList novas;
    for (const QString& c : chaves)
        if (!chaves_.contains(c) && !novas.contains(c)) novas.append(c);
    if (novas.isEmpty()) return true;
    if (sessao_.TravaRegistros(novas) >= 0) return false;
    for (const QString& c : novas)
        chaves_.insert(c);
    return true;
}

bool TBloqueiosGrupo::Tenta(const QString& chave) {
    if (chaves_.contains(chave)) return true;
    try {
        sessao_.TravaRegistro(chave, QString());
    } catch (const db::ErroBloqueio&) {
        return false;
    }
    chaves_.insert(chave);
    return true;
}

// Makes at least one attempt, even when limiteMs is 0. The time is checked only after a failed
// attempt, so the wait can overrun the limit by up to one interval.
bool TBloqueiosGrupo::Espera(const QString& chave, int limiteMs, int intervaloMs) {
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        if (Tenta(chave)) return true;
        if (relogio.elapsed() >= limiteMs) return false;
        QThread::msleep(static_cast<unsigned long>(intervaloMs));
    }
}

// The set is cleared before the session call, so if the release throws, the destructor does not
// try the same keys again.
void TBloqueiosGrupo::LiberaTodas() {
    if (chaves_.isEmpty()) return;
    const QStringList todas(chaves_.begin(), chaves_.end());
    chaves_.clear();
    sessao_.LiberaRegistros(todas);
}

}  // namespace lumo::retorno
