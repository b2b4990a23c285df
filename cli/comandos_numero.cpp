#include "cli/comandos.h"

namespace lumo::cli {

// numero nosso-numero|remessa CONTA TIPO
void RegistrarComandosNumero(CLI::App&, const OpcoesGlobais&) {}

}  // namespace lumo::cli
