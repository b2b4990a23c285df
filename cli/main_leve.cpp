// The program the user runs. The engine's own commands (boleto, remessa, retorno of a file) run
// here, in a program linked with the engine alone; every other command is handed over, with the
// same arguments, to lumoboletos-cli-full beside it, which loads Qt and the database drivers.
// Those libraries take longer to load than a slip run of thousands of titles takes to compute.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "cli/principal.h"

namespace {

// The engine's commands, with nothing before them (a global option means the suite's commands).
bool ComandoDoEngine(int argc, char** argv) {
    if (argc < 2) return false;
    const std::string_view comando = argv[1];
    if (comando == "boleto" || comando == "remessa") return true;
    if (comando != "retorno") return false;
    for (int i = 2; i < argc; ++i)
        if (std::string_view(argv[i]) == "importar") return false;  // the suite's return posting
    return true;
}

// lumoboletos-cli-full in the folder of this program (as the system knows it, or as it was
// called).
std::string ProgramaCompleto(const char* chamado) {
    std::string caminho(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", caminho.data(), caminho.size());
    if (n > 0 && static_cast<std::size_t>(n) < caminho.size())
        caminho.resize(static_cast<std::size_t>(n));
    else
        caminho = chamado;
    const std::size_t barra = caminho.rfind('/');
    return (barra == std::string::npos ? std::string("./") : caminho.substr(0, barra + 1)) +
           "lumoboletos-cli-full";
}

}  // namespace

int main(int argc, char** argv) {
    if (ComandoDoEngine(argc, argv))
        return lumo::cli::Principal(argc, argv, {lumo::cli::RegistrarComandosEngine});
    const std::string completo = ProgramaCompleto(argv[0]);
    execv(completo.c_str(), argv);
    std::cerr << "Não foi possível executar " << completo << ": " << std::strerror(errno) << '\n';
    return 1;
}
