#include <CLI/CLI.hpp>

#include <QCoreApplication>

#include <exception>
#include <iostream>

#include "cli/comandos.h"

int main(int argc, char** argv) {
    // Qt Sql and the start-up expect an application object; no window is ever created here.
    QCoreApplication qapp(argc, argv);
    lumo::cli::OpcoesGlobais opcoes;
    CLI::App app{"LumoBoletos: boletos, remessas e retornos sem janela", "lumoboletos-cli"};
    app.require_subcommand(1);
    app.add_option("--suite", opcoes.suite, "Pasta raiz da suíte (em vez da letra de unidade)");
    app.add_option("--base", opcoes.base,
                   "Banco de dados: sqlite ou postgresql (padrão: Balcao.ini)")
        ->check(CLI::IsMember({"sqlite", "postgresql"}));

    lumo::cli::RegistrarComandosSessao(app, opcoes);
    lumo::cli::RegistrarComandosEngine(app, opcoes);
    lumo::cli::RegistrarComandosSuite(app, opcoes);
    lumo::cli::RegistrarComandosNumero(app, opcoes);
    lumo::cli::RegistrarComandosImpressao(app, opcoes);
    lumo::cli::RegistrarComandosRetornoBanco(app, opcoes);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    } catch (const lumo::cli::ErroJaMostrado& e) {
        return e.codigo;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
