/*
 * Adds the pdf and html commands, which render the titles of a JSON input into one output file
 * through a named template and print that file's path. Both commands are built by Registrar and
 * run ComandoImprimir; they differ only in the TLbBoletoFCFiltro they pass. ComandoImprimir checks
 * --saida, finds the template and applies the input to a TLbBoleto. It then points a TLbBoletoFCFR
 * at the template and output and asks the boleto for PDF or HTML. Input faults arrive as
 * ErroEntrada and become exit code 2 after their message is printed.
 */
#include <CLI/CLI.hpp>

#include <QCoreApplication>

#include <filesystem>
#include <iostream>
#include <memory>

#include "cli/comandos.h"
#include "cli/engine_json.h"
#include "engine/boleto/boleto.h"
#include "engine/core/arquivos.h"
#include "issuing/impressao/boleto_fr.h"

namespace lumo::cli {

namespace {

namespace fs = std::filesystem;

constexpr int kSaidaErroEntrada = 2;

struct OpcoesImpressao {
    std::string entrada;
    std::string saida;
    std::string modelo = "Padrao";
};

// resources/Boletos/NOME.lrt under the program's folder, else under the nearest folder above it
// that has one (a build folder inside the checkout finds the checkout's templates).
fs::path ResolverModelo(const std::string& nome) {
    // A name, not a path: the option must not reach files outside the template folders.
    if (nome.empty() || nome.find_first_of("/\\") != std::string::npos || nome == "." ||
        nome == "..")
        throw ErroEntrada("--modelo deve ser só o nome do modelo, sem pasta nem extensão: " + nome);
    // For the name Padrao this is resources/Boletos/Padrao.lrt.
    const fs::path relativo = fs::path("resources") / "Boletos" / CaminhoDeUtf8(nome + ".lrt");
    const fs::path programa = CaminhoDeUtf8(QCoreApplication::applicationDirPath().toStdString());
    std::error_code ec;
    // Walks from the program's folder up toward the root, and the first regular file found wins.
    // The parent_path check stops at the root, whose parent is itself. ec keeps a filesystem error
    // from throwing, so such a level counts as not found.
    for (fs::path p = programa; !p.empty(); p = p.parent_path()) {
        if (fs::is_regular_file(p / relativo, ec)) return p / relativo;
        if (p == p.parent_path()) break;
    }
    throw ErroEntrada("Modelo de boleto \"" + nome + "\" não encontrado em " +
                      CaminhoParaUtf8(programa / relativo) +
                      " nem no resources/ de uma pasta acima");
}

void ComandoImprimir(const OpcoesImpressao& o, TLbBoletoFCFiltro filtro) {
    if (o.saida.empty()) throw ErroEntrada("--saida deve nomear o arquivo a gravar");
    const fs::path modelo = ResolverModelo(o.modelo);
    EntradaEngine entrada = LerEntrada(o.entrada);
    TLbBoleto boleto;
    AplicarConfiguracao(entrada, boleto);
    // Each title's properties are swapped with an empty set right after they are applied, so the
    // parsed input is released title by title while the boleto list grows.
    for (std::size_t i = 0; i < entrada.titulos.size(); ++i) {
        AplicarTitulo(entrada.titulos[i], boleto.CriarTituloNaLista(), i);
        Propriedades().swap(entrada.titulos[i]);
    }

    TLbBoletoFCFR impressora;
    impressora.FastReportFile = CaminhoParaUtf8(modelo);
    impressora.SoftwareHouse = "LumoBoletos";
    // --saida is relative to where the command runs, not to the program's folder.
    impressora.SetNomeArquivo(CaminhoParaUtf8(fs::absolute(CaminhoDeUtf8(o.saida))));
    boleto.SetLbBoletoFC(&impressora);
    if (filtro == fiPDF)
        boleto.GerarPDF();
    else
        boleto.GerarHTML();
    // Prints the name the printer reports. As the --saida help says, for a PDF given a folder this
    // is boleto.pdf inside that folder.
    std::cout << impressora.NomeArquivo() << '\n';
}

void Registrar(CLI::App& app, const char* nome, const char* descricao, const char* extensao,
               TLbBoletoFCFiltro filtro) {
    auto* cmd = app.add_subcommand(nome, descricao);
    // Each command gets its own options object, shared with its callback so the parsed values live
    // as long as the callback.
    auto o = std::make_shared<OpcoesImpressao>();
    cmd->add_option("entrada", o->entrada,
                    "Arquivo JSON com Banco, Cedente e Titulos (a entrada de \"boleto\")")
        ->required();
    cmd->add_option("--saida", o->saida,
                    std::string("Arquivo ") + extensao + " a gravar" +
                        (filtro == fiPDF ? " (uma pasta recebe boleto.pdf)" : ""))
        ->required();
    cmd->add_option("--modelo", o->modelo,
                    "Nome do modelo em resources/Boletos, sem extensão (padrão: Padrao)");
    // filtro is captured by value, so one Registrar serves both commands.
    cmd->callback([o, filtro] {
        try {
            ComandoImprimir(*o, filtro);
        } catch (const ErroEntrada& e) {
            std::cerr << e.what() << '\n';
            throw ErroJaMostrado{kSaidaErroEntrada};
        }
    });
}

}  // namespace

void RegistrarComandosImpressao(CLI::App& app, const OpcoesGlobais&) {
    Registrar(app, "pdf", "Gera o PDF dos boletos da entrada JSON e mostra seu caminho", ".pdf",
              fiPDF);
    Registrar(app, "html", "Gera o HTML dos boletos da entrada JSON e mostra seu caminho", ".html",
              fiHTML);
}

}  // namespace lumo::cli
