#pragma once

#include <QString>

namespace lumo {

class TClientDataSet;

namespace retorno {

// The listing of a loaded return ("Imprimir retorno"): every row of the display set with the
// decision it got, and the count and total, through the report template
// Relatorios/Retorno.lrt. It gets a file of its own instead of replacing the last slip export.
class TRelatorioRetorno {
public:
    // The template: Relatorios/Retorno.lrt in the application folder, else resources/Relatorios
    // under the nearest folder above it (a build inside the checkout). Empty when none.
    static QString Modelo();
    // Writes the PDF. Throws report::ReportError.
    static void GeraPdf(TClientDataSet& exibicao, const QString& arquivo, const QString& banco,
                        const QString& destino);
};

}  // namespace retorno
}  // namespace lumo
