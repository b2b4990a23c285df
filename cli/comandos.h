#pragma once

#include <string>

namespace CLI {
class App;
}

namespace lumo::cli {

// Options every command honours.
struct OpcoesGlobais {
    std::string suite;          // --suite PASTA: the suite root instead of the drive letter's mapping
    std::string base = "sqlite";  // --base sqlite|postgresql (PostgreSQL addressed by libpq's PG* environment)
};

// Each group of commands lives in its own file and registers its subcommands here.
// A command reports failures by throwing; main() prints the message on standard error and exits 1.
void RegistrarComandosSessao(CLI::App& app, const OpcoesGlobais& opcoes);
void RegistrarComandosEngine(CLI::App& app, const OpcoesGlobais& opcoes);

}  // namespace lumo::cli
