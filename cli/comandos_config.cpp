/*
 * Adds the config command, which moves cedentes and slip configurations between the database and a
 * JSON file. The exportar subcommand opens the session named by the global options, asks
 * TIntercambioConfig for the JSON, closes the session and then writes the file. The importar
 * subcommand reads and size-checks the file before it opens any session, then hands the bytes to
 * TIntercambioConfig and prints either its counts or its errors. Failures are printed here and
 * thrown as ErroJaMostrado: 2 when the input file cannot be used, 1 when its content is refused.
 */
#include <CLI/CLI.hpp>

#include <QFile>

#include <iostream>
#include <memory>

#include "app/apresentadores.h"
#include "app/mensagens_lumo.h"
#include "cli/comandos.h"
#include "cli/sessao_cli.h"
#include "config/comum/intercambio_config.h"
#include "data/db/sessao.h"
#include "engine/core/arquivos.h"

namespace lumo::cli {

namespace {

// 1 when the import content is refused, 2 when the file cannot be read or is too large.
constexpr int kSaidaRecusa = 1;
constexpr int kSaidaEntrada = 2;
// A configuration file has a few dozen rows; anything far larger is not one.
constexpr qint64 kTamanhoMaximo = 16 * 1024 * 1024;

void ComandoExportar(const OpcoesGlobais& globais, const std::string& arquivo) {
    ApresentadorConsole console;
    TrocaApresentador troca(console);
    db::Sessao& sessao = AbreSessaoDaLinhaDeComando(globais).sessao;
    const QByteArray json = TIntercambioConfig(sessao).Exporta();
    // Closed before the file is written, so a failing write does not leave the session open.
    sessao.Close();
    GravarArquivo(arquivo, std::string_view(json.constData(), static_cast<size_t>(json.size())));
    std::cout << "Configuração exportada: " << arquivo << '\n';
}

void ComandoImportar(const OpcoesGlobais& globais, const std::string& arquivo) {
    QFile f(QString::fromStdString(arquivo));
    if (!f.open(QIODevice::ReadOnly)) {
        std::cerr << "Não foi possível ler " << arquivo << ": " << f.errorString().toStdString()
                  << '\n';
        throw ErroJaMostrado{kSaidaEntrada};
    }
    if (f.size() > kTamanhoMaximo) {
        std::cerr << arquivo << ": arquivo grande demais para uma configuração\n";
        throw ErroJaMostrado{kSaidaEntrada};
    }
    // Reads at most one byte past the limit, so even a file that grew after the size check is read
    // in bounded memory.
    const QByteArray conteudo = f.read(kTamanhoMaximo + 1);
    ApresentadorConsole console;
    TrocaApresentador troca(console);
    db::Sessao& sessao = AbreSessaoDaLinhaDeComando(globais).sessao;
    const TIntercambioConfig::Resultado r = TIntercambioConfig(sessao).Importa(conteudo);
    sessao.Close();
    // Any error means nothing was stored; every error is listed before the run exits with
    // kSaidaRecusa.
    if (!r.erros.isEmpty()) {
        for (const QString& e : r.erros)
            std::cerr << e.toStdString() << '\n';
        std::cerr << "Nada foi gravado.\n";
        throw ErroJaMostrado{kSaidaRecusa};
    }
    std::cout << "Cedentes: " << r.cedentesIncluidos << " incluídos, " << r.cedentesAlterados
              << " alterados\n"
              << "Configurações: " << r.configuracoesIncluidas << " incluídas, "
              << r.configuracoesAlteradas << " alteradas\n";
}

}  // namespace

void RegistrarComandosConfig(CLI::App& app, const OpcoesGlobais& opcoes) {
    auto* config = app.add_subcommand(
        "config", "Cedentes e configurações de boleto: exporta e importa um arquivo JSON");
    config->require_subcommand(1);
    // Both subcommands share one string, and require_subcommand(1) lets only one of them fill it
    // in a run. The callbacks keep opcoes by reference, so that object must outlive parsing and
    // the callbacks.
    auto arquivo = std::make_shared<std::string>();
    auto* exportar = config->add_subcommand("exportar", "Grava cedentes e configurações em JSON");
    exportar->add_option("arquivo", *arquivo, "Arquivo JSON")->required();
    exportar->callback([&opcoes, arquivo] { ComandoExportar(opcoes, *arquivo); });
    auto* importar = config->add_subcommand(
        "importar", "Valida e grava cedentes e configurações de um JSON (tudo ou nada)");
    importar->add_option("arquivo", *arquivo, "Arquivo JSON")->required();
    importar->callback([&opcoes, arquivo] { ComandoImportar(opcoes, *arquivo); });
}

}  // namespace lumo::cli
