/*
 * Principal builds a CLI11 application with the global options --suite and --base, lets each
 * registration function add its commands, and then parses. The chosen command runs during parsing,
 * so its exceptions reach the same handlers. CLI11 parse errors are reworded in Portuguese by
 * MensagemOpcoes and exit with 2. ErroJaMostrado returns the code it carries, since its message is
 * already printed. Any other std::exception prints its text and exits with 1.
 */
#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>
#include <regex>

#include "cli/principal.h"

#include "cli/comandos.h"

namespace {

// Exit code of a fault in the options, as for a fault of the input file.
constexpr int kSaidaOpcoes = 2;

// CLI11 words its errors in English; the command line speaks Portuguese like the rest of the
// program. The option or argument at fault is taken from CLI11's text.
std::string MensagemOpcoes(const CLI::ParseError& e) {
    // The rules are tried in order and the first full match wins, so the loose "--option: ..."
    // rule must stay last. For example, "Could not convert: --dias = abc" becomes "Valor inválido
    // para --dias: abc. Use --help para ver as opções."
    const std::string texto = e.what();
    std::smatch m;
    struct Regra {
        std::regex padrao;
        const char* modelo;  // $1, $2: the groups of the pattern
    };
    // static means the patterns are compiled once per process.
    static const Regra regras[] = {
        {std::regex(R"(^(A subcommand|Requires at least \d+ subcommands).*)"),
         "Falta o comando (ou o subcomando)"},
        {std::regex(R"(^(\S+) is required$)"), "Falta a opção ou o argumento obrigatório $1"},
        {std::regex(R"(^The following arguments? (?:was|were) not expected: (.*)$)"),
         "Argumento não reconhecido: $1"},
        {std::regex(R"(^Could not convert: (\S+) = (.*)$)"), "Valor inválido para $1: $2"},
        {std::regex(R"(^The value (.*) is not an allowed value for (\S+)$)"),
         "Valor inválido para $2: $1"},
        {std::regex(R"(^(\S+): \d+ required .* missing$)"), "Falta o valor de $1"},
        {std::regex(R"(^Expected exactly (\d+) arguments? to (\S+), got (\d+)$)"),
         "$2 espera $1 valor(es) e recebeu $3"},
        {std::regex(R"(^(\S+) requires (\S+)$)"), "$1 exige $2"},
        {std::regex(R"(^(\S+) excludes (\S+)$)"), "$1 não pode ser usado com $2"},
        {std::regex(R"(^(--?[A-Za-z][\w-]*): .*$)"), "Valor inválido para $1"},
    };
    for (const Regra& r : regras)
        if (std::regex_match(texto, m, r.padrao))
            return m.format(r.modelo) + ". Use --help para ver as opções.";
    // Text no rule recognizes is shown as CLI11 gave it.
    return "Erro nas opções da linha de comando (" + texto + "). Use --help para ver as opções.";
}

}  // namespace

namespace lumo::cli {

int Principal(int argc, char** argv, std::initializer_list<RegistroComandos> grupos) {
    OpcoesGlobais opcoes;
    CLI::App app{"LumoBoletos: boletos, remessas e retornos sem janela", "lumoboletos-cli"};
    // Exactly one subcommand is required.
    app.require_subcommand(1);
    app.add_option("--suite", opcoes.suite, "Pasta raiz da suíte (em vez da letra de unidade)");
    app.add_option("--base", opcoes.base,
                   "Banco de dados: sqlite ou postgresql (padrão: Balcao.ini)")
        ->check(CLI::IsMember({"sqlite", "postgresql"}));
    // Commands must be registered before parse. opcoes outlives the parse, so the options filled
    // in are visible to the command that runs.
    for (RegistroComandos registrar : grupos)
        registrar(app, opcoes);

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);  // --help
    } catch (const CLI::ParseError& e) {
        std::cerr << MensagemOpcoes(e) << '\n';
        return kSaidaOpcoes;
    } catch (const ErroJaMostrado& e) {
        return e.codigo;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace lumo::cli
