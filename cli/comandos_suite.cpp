/*
 * Registers "suite criar", which creates the tables the suite's aliases lack and, with --demo,
 * fills a demonstration suite. The parser writes the options into an OpcoesSuite held by a shared
 * pointer that the callback also holds. ComandoCriar checks both passwords, opens the session, and
 * prints the tables CriaSchema reports as created. When asked, it then prints the per-table row
 * counts PreencheDemo returns, and closes the session.
 */
#include <CLI/CLI.hpp>

#include <QString>
#include <iostream>
#include <memory>

#include "cli/comandos.h"
#include "cli/sessao_cli.h"
#include "data/db/sessao.h"
#include "data/schema/ddl.h"
#include "data/schema/demo.h"

namespace lumo::cli {

namespace {

// Target of the "criar" options. The defaults appear in the help through capture_default_str, and
// titulos is held to 0..999999 by the option's check.
struct OpcoesSuite {
    bool demo = false;
    std::string senhaSupervisor = "super";
    std::string senhaUsuario = "lumo";
    int titulos = 300;
};

void ComandoCriar(const OpcoesGlobais& globais, const OpcoesSuite& suite) {
    // Checked before the session opens: a refused password leaves the suite untouched.
    for (const auto& [opcao, senha] : {std::pair{"--senha-supervisor", &suite.senhaSupervisor},
                                       std::pair{"--senha-usuario", &suite.senhaUsuario}}) {
        // An empty text from ProblemaSenha means the password is accepted; anything else is
        // printed with the option's name.
        const QString problema = schema::ProblemaSenha(QString::fromStdString(*senha));
        if (!problema.isEmpty()) {
            std::cerr << opcao << ": " << problema.toStdString() << '\n';
            // Thrown after the problem is printed to stderr, and before any session is opened.
            throw ErroJaMostrado{2};
        }
    }
    db::Sessao& sessao = AbreSessaoDaLinhaDeComando(globais).sessao;
    const QStringList criadas = CriaSchema(sessao);
    std::cout << "Tabelas criadas: " << criadas.size() << '\n';
    for (const QString& t : criadas)
        std::cout << "  " << t.toStdString() << '\n';
    if (suite.demo) {
        schema::OpcoesDemo demo;
        demo.senhaSupervisor = QString::fromStdString(suite.senhaSupervisor);
        demo.senhaUsuario = QString::fromStdString(suite.senhaUsuario);
        demo.titulos = suite.titulos;
        // An empty result means nothing was written, which is reported as a suite that already has
        // data.
        const auto linhas = schema::PreencheDemo(sessao, demo);
        if (linhas.isEmpty()) {
            std::cout << "Dados de demonstração: a suíte já tem dados, nada foi gravado.\n";
        } else {
            std::cout << "Dados de demonstração gravados:\n";
            for (const auto& [tabela, quantidade] : linhas)
                std::cout << "  " << tabela.toStdString() << '\t' << quantidade << '\n';
        }
    }
    sessao.Close();
}

}  // namespace

void RegistrarComandosSuite(CLI::App& app, const OpcoesGlobais& opcoes) {
    auto* suite = app.add_subcommand("suite", "Estrutura e dados da suíte");
    // "suite" alone is refused by the parser: exactly one subcommand must follow it.
    suite->require_subcommand(1);
    auto* criar = suite->add_subcommand(
        "criar", "Cria as tabelas que faltam em todos os aliases (as existentes são mantidas)");
    // Shared with the callback below, so the fields the options write into outlive this function.
    auto opcoesSuite = std::make_shared<OpcoesSuite>();
    criar->add_flag("--demo", opcoesSuite->demo,
                    "Preenche uma suíte de demonstração quando ela ainda não tem dados");
    criar
        ->add_option("--senha-supervisor", opcoesSuite->senhaSupervisor,
                     "Senha do supervisor de demonstração (chapa 0001)")
        ->capture_default_str();
    criar
        ->add_option("--senha-usuario", opcoesSuite->senhaUsuario,
                     "Senha do usuário de demonstração (chapa 0002)")
        ->capture_default_str();
    criar
        ->add_option("--titulos", opcoesSuite->titulos,
                     "Quantidade de títulos em aberto da demonstração (medições de desempenho)")
        ->capture_default_str()
        ->check(CLI::Range(0, 999999));
    criar->callback([&opcoes, opcoesSuite] { ComandoCriar(opcoes, *opcoesSuite); });
}

}  // namespace lumo::cli
