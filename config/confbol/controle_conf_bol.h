#pragma once

#include <QSet>

#include "config/comum/tabela_config.h"

namespace lumo {

// Rules of the slip configuration screens (CONFBOL): the checks of "Salvar" in the order the
// bank asks for them, then the ones the slip engine needs (a bank it offers, a remittance layout
// the bank has, an existing beneficiary). A new configuration starts its remittance numbering at 1;
// an edit writes the two counters only when the user changed them, so a number another station
// drew meanwhile is never handed out again. A configuration used by stored batches or by
// receivables waiting for their remittance is not deleted.
class TControleConfBol {
public:
    explicit TControleConfBol(db::Sessao& sessao);

    // `cedentesNovos`: beneficiaries not stored yet that the same unit stores first (import).
    TFalhaValidacao Valida(const TRegistroConfig& registro,
                           const QSet<int>& cedentesNovos = {}) const;
    // Validates and stores. New: next Id_Confbol and Proximo_Numero_Remessa 1, written back into
    // `registro`. Edit: `carregado` is the record as the editor loaded it; without it the
    // counters are left as stored.
    TFalhaValidacao Salva(TRegistroConfig& registro, bool novo,
                          const TRegistroConfig* carregado = nullptr);
    // Empty when deleted, else why nothing was.
    QString Exclui(int id);
    QVector<TRegistroConfig> Lista() const { return tabela_.Todos(); }
    TTabelaConfig& Tabela() { return tabela_; }

    // The counters: written on an edit only when changed.
    static const QStringList& Contadores();

private:
    db::Sessao& sessao_;
    mutable TTabelaConfig tabela_;
};

}  // namespace lumo
