#pragma once

#include <QSet>

#include "config/comum/tabela_config.h"

namespace lumo {

// Rules of the beneficiary screens (CEDENTE): the checks of "Salvar" in the editor's order, then
// the ones the slip engine needs (a bank it offers, a valid CPF/CNPJ, branch and account within
// the bank's sizes); storing, one row at a time under its record lock; deleting only what no
// slip configuration still uses.
class TControleCedente {
public:
    explicit TControleCedente(db::Sessao& sessao);

    TFalhaValidacao Valida(const TRegistroConfig& registro) const;
    // Validates and stores. A new record gets the next Id_Cedente (written back into
    // `registro`). Returns the failure, nothing stored; empty when stored.
    TFalhaValidacao Salva(TRegistroConfig& registro, bool novo);
    // Empty when deleted, else why nothing was.
    QString Exclui(int id);
    QVector<TRegistroConfig> Lista() const { return tabela_.Todos(); }
    TTabelaConfig& Tabela() { return tabela_; }

private:
    db::Sessao& sessao_;
    mutable TTabelaConfig tabela_;
};

}  // namespace lumo
