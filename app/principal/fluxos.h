#pragma once

namespace lumo {

class TControlePrincipal;

// Registers the workflow objects of this build with the main window's controller. Wiring a new
// workflow is one line here (and linking its library to lumo_principal).
void RegistraFluxos(TControlePrincipal& principal);

}  // namespace lumo
