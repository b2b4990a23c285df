#pragma once

#include <initializer_list>

#include "cli/comandos.h"

namespace lumo::cli {

using RegistroComandos = void (*)(CLI::App&, const OpcoesGlobais&);

// Parses the command line with the commands of `grupos` and runs the one asked for; the exit
// code: 0, 1 for a refusal, 2 for a fault of the options or of the input.
int Principal(int argc, char** argv, std::initializer_list<RegistroComandos> grupos);

}  // namespace lumo::cli
