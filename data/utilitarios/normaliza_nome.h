#pragma once

#include <QString>

namespace lumo {

// The name that links a column to its model property, client-data-set field and SQL
// parameter: blanks, "/" and "-" become "_", "." is dropped, everything else is kept
// ("Numero do Lancamento" -> "Numero_do_Lancamento", "Cheque Pre-Datado" -> "Cheque_Pre_Datado").
QString NormalizaNome(const QString& nome);

}  // namespace lumo
