/*
 * Registers the "sessao" subcommand, which opens a database session for the suite chosen on the
 * command line and prints the suite folder, the backend (PostgreSQL or SQLite) and one
 * tab-separated line per alias with its name, path and description, then closes the session.
 */
#include <CLI/CLI.hpp>

#include <QString>
#include <iostream>
#include <memory>

#include "cli/comandos.h"
#include "cli/sessao_cli.h"
#include "data/db/sessao.h"

namespace lumo::cli {

namespace {

void ComandoSessao(const OpcoesGlobais& globais, const std::string& unidade) {
    const SessaoAberta aberta = AbreSessaoDaLinhaDeComando(globais, unidade);
    db::Sessao& sessao = aberta.sessao;
    std::cout << "Suíte: " << aberta.diretorio.toStdString() << '\n';
    std::cout << "Banco: "
              << (sessao.Backend() == db::ConfiguracaoBanco::TipoBanco::PostgreSQL ? "PostgreSQL"
                                                                                   : "SQLite")
              << '\n';
    // One line per alias: name, path and description, separated by tabs.
    for (const QString& alias : sessao.Aliases()) {
        std::cout << alias.toStdString() << '\t' << sessao.AliasPath(alias).toStdString() << '\t'
                  << sessao.DescricaoAlias(alias).toStdString() << '\n';
    }
    sessao.Close();
}

}  // namespace

void RegistrarComandosSessao(CLI::App& app, const OpcoesGlobais& opcoes) {
    auto* sessao =
        app.add_subcommand("sessao", "Abre a sessão do banco de dados e lista os aliases da suíte");
    // The option writes into this string, and the callback's copy of the pointer keeps it alive
    // for as long as the command exists.
    auto unidade = std::make_shared<std::string>();
    sessao->add_option("unidade", *unidade, "Letra da unidade da suíte (sem --suite)");
    // opcoes is captured by reference, so the global options must outlive the parsing that runs
    // this callback.
    sessao->callback([&opcoes, unidade] { ComandoSessao(opcoes, *unidade); });
}

}  // namespace lumo::cli
