#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>

#include "cli/comandos.h"

int main(int argc, char** argv) {
    lumo::cli::OpcoesGlobais opcoes;
    CLI::App app{"LumoBoletos: boletos, remessas e retornos sem janela", "lumoboletos-cli"};
    app.require_subcommand(1);
    app.option_defaults()->always_capture_default();
    app.add_option("--suite", opcoes.suite, "Pasta raiz da suíte (em vez da letra de unidade)");
    app.add_option("--base", opcoes.base, "Banco de dados: sqlite ou postgresql")
        ->check(CLI::IsMember({"sqlite", "postgresql"}));

    lumo::cli::RegistrarComandosSessao(app, opcoes);
    lumo::cli::RegistrarComandosEngine(app, opcoes);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
