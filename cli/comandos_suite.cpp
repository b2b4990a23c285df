#include "cli/comandos.h"

namespace lumo::cli {

// suite criar [--demo]
void RegistrarComandosSuite(CLI::App&, const OpcoesGlobais&) {}

}  // namespace lumo::cli
