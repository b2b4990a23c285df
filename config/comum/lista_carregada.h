#pragma once

#include <QString>

#include "config/comum/tabela_config.h"

namespace lumo {

class TClientDataSet;
class TDaoBDE;

// The current record of a client data set by field name (the configuration tables' property
// names); empty when the data set is closed or has no record.
TRegistroConfig RegistroAtual(TClientDataSet& ds);
// Refills the data access object's client data set with every row of its table.
void CarregaTodos(TDaoBDE& dao);

// A data set of the main window that a list window loads whole while it is open. The
// beneficiary data set holds only the beneficiary the main window works with, so closing
// empties it and reloads that one (SoOLembrado); the configuration data set holds every
// configuration, so closing puts its cursor back on the one that was current (VoltaAoLembrado).
class TListaCarregada {
public:
    enum class AoFechar { SoOLembrado, VoltaAoLembrado };

    TListaCarregada(TDaoBDE& dao, QString chave, AoFechar modo)
        : dao_(dao), chave_(std::move(chave)), modo_(modo) {}

    // Remembers the current record's key and loads every row.
    void Abre();
    // False when the remembered record is no longer stored.
    bool Fecha();
    // The key current when the list opened ("" when the data set was empty).
    const QString& IdLembrado() const { return idLembrado_; }

private:
    TDaoBDE& dao_;
    QString chave_;
    AoFechar modo_;
    QString idLembrado_;
};

}  // namespace lumo
