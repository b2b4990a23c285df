#pragma once

#include <QList>
#include <QString>

#include "report/dataset.h"

namespace lumo {

namespace db {
class Sessao;
}

// The listing of stored batches ("Imprimir" in "Consulta de Remessas"): one row per receivable
// of each batch asked for, in the order given, through the report template
// Relatorios/Remessas.lrt and the dataset "DSQry0".
class TRelatorioRemessas {
public:
    // "DSQry0": the batch's columns first, then the receivable's, except the batch number, date,
    // account kind, the three totals and the guarantor, which stay the batch's. A batch without
    // items (or gone meanwhile) adds no row.
    static report::Dataset DSQry0(db::Sessao& sessao, const QList<int>& lotes);
    // The template; empty when none is installed.
    static QString Modelo();
    // Writes the listing's PDF. Throws report::ReportError.
    static void GeraPdf(db::Sessao& sessao, const QList<int>& lotes, const QString& destino);
};

}  // namespace lumo
