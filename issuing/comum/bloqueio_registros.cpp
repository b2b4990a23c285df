/*
 * Takes record locks for rows under the N_CTAREC alias through the session and keeps every key it
 * took until the destructor releases them all. Trava turns each key into the session's lock key,
 * drops keys already held or repeated, then retries the whole set with growing waits until it is
 * locked or the time limit passes. chaves_ keeps the keys to release and conjunto_ answers whether
 * one is already held.
 */
#include "issuing/comum/bloqueio_registros.h"

#include <QElapsedTimer>
#include <QThread>
#include <exception>

#include "data/db/sessao.h"
#include "data/db/tabela.h"

namespace lumo {

namespace {

const QString kAlias = QStringLiteral("N_CTAREC");

}  // namespace

TBloqueioRegistros::~TBloqueioRegistros() {
    try {
        sessao_.LiberaRegistros(chaves_);
    } catch (const std::exception&) {
        // Locks that cannot be released now go with the session's connection.
    }
}

qsizetype TBloqueioRegistros::Trava(const QString& tabela, const QVariantList& chaves,
                                    int limiteMs) {
    QStringList novas;
    QSet<QString> vistas;
    QVector<qsizetype> origem;
    for (qsizetype i = 0; i < chaves.size(); ++i) {
        const QString chave = db::ChaveBloqueioRegistro(kAlias, tabela, {chaves[i]});
        // origem maps each new key back to its index in `chaves`, so a refused key is reported by
        // the caller's index.
        if (conjunto_.contains(chave) || vistas.contains(chave)) continue;
        vistas.insert(chave);
        novas.append(chave);
        origem.append(i);
    }
    if (novas.isEmpty()) return -1;
    QElapsedTimer relogio;
    relogio.start();
    // Waits run 50, 100, 200, 400 ms, then 500 ms for each later attempt.
    int espera = 50;
    for (;;) {
        const qsizetype recusada = sessao_.TravaRegistros(novas);
        if (recusada < 0) break;
        // The limit is checked only after a refusal, so a limit of 0 still makes one attempt.
        if (relogio.elapsed() >= limiteMs) return origem[recusada];
        QThread::msleep(static_cast<unsigned long>(espera));
        espera = qMin(espera * 2, 500);
    }
    chaves_.append(novas);
    for (const QString& c : novas)
        conjunto_.insert(c);
    return -1;
}

}  // namespace lumo
