#pragma once

#include <QString>

namespace lumo {

class TCAD_CIDADESController;

// "Pesquisar" of the city search: refills the controller's data set with the cities whose name
// begins with `texto` (every city when it is empty), ordered by name and state. The text
// travels as a bound parameter, so nothing typed can change the statement.
void PesquisaCidades(TCAD_CIDADESController& cidades, const QString& texto);

}  // namespace lumo
