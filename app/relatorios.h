#pragma once

#include <QString>

namespace lumo {

namespace report {
class DatasetList;
}

// A listing template ("Retorno.lrt", "Remessas.lrt"): Relatorios/<nome> in the application
// folder, else resources/Relatorios/<nome> under the nearest folder above the program (a build
// inside the checkout). Empty when there is none.
QString ModeloRelatorio(const QString& nome);

// Renders a listing to a PDF: `titulo` as its title, subject and keywords, the program as its
// author. Throws report::ReportError (a missing template among them).
void GeraPdfRelatorio(const QString& modelo, const report::DatasetList& dados,
                      const QString& titulo, const QString& destino);

}  // namespace lumo
