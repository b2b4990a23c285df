#include "cli/comandos.h"

namespace lumo::cli {

// The engine commands (boleto, remessa, retorno) are registered here.
void RegistrarComandosEngine(CLI::App&, const OpcoesGlobais&) {}

}  // namespace lumo::cli
