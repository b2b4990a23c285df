#pragma once

#include <string>

namespace CLI {
class App;
}

namespace lumo::cli {

// Options every command honours.
struct OpcoesGlobais {
    std::string suite;  // --suite PASTA: the suite root instead of the drive letter's mapping
    // --base sqlite|postgresql (PostgreSQL addressed by libpq's PG* environment);
    // empty: as the [BANCO] section of Balcao.ini says (SQLite by default).
    std::string base;
};

// A failure whose message was already shown: main() only ends with its exit code.
struct ErroJaMostrado {
    int codigo;
};

// Each group of commands lives in its own file and registers its subcommands here.
// A command reports failures by throwing; main() prints the message on standard error and exits 1.
void RegistrarComandosSessao(CLI::App& app, const OpcoesGlobais& opcoes);
void RegistrarComandosEngine(CLI::App& app, const OpcoesGlobais& opcoes);
void RegistrarComandosSuite(CLI::App& app, const OpcoesGlobais& opcoes);      // suite criar
void RegistrarComandosNumero(CLI::App& app, const OpcoesGlobais& opcoes);     // numero ...
void RegistrarComandosImpressao(CLI::App& app, const OpcoesGlobais& opcoes);  // pdf, html
void RegistrarComandosLote(CLI::App& app, const OpcoesGlobais& opcoes);       // lote ...
// lote pdf/html/email; after RegistrarComandosLote, whose "lote" it extends.
void RegistrarComandosLoteSaida(CLI::App& app, const OpcoesGlobais& opcoes);
// retorno importar (after RegistrarComandosEngine, which creates "retorno").
void RegistrarComandosRetornoBanco(CLI::App& app, const OpcoesGlobais& opcoes);
void RegistrarComandosConfig(CLI::App& app, const OpcoesGlobais& opcoes);  // config ...

}  // namespace lumo::cli
