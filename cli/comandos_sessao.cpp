#include <CLI/CLI.hpp>

#include <QString>
#include <iostream>
#include <memory>

#include "app/apresentadores.h"
#include "app/inicializacao.h"
#include "app/mensagens_lumo.h"
#include "cli/comandos.h"
#include "data/db/sessao.h"

namespace lumo::cli {

namespace {

// The start-up options for a command line run: --suite skips the drive letter, --base replaces
// the [BANCO] section of Balcao.ini (PostgreSQL then comes from libpq's environment).
OpcoesInicializacao OpcoesDaLinhaDeComando(const OpcoesGlobais& globais,
                                           const std::string& unidade) {
    OpcoesInicializacao opcoes;
    if (!unidade.empty()) opcoes.argumentos << QString::fromStdString(unidade);
    if (!globais.suite.empty())
        opcoes.argumentos << QStringLiteral("--suite") << QString::fromStdString(globais.suite);
    if (globais.base == "sqlite") {
        opcoes.configuracao = db::ConfiguracaoBanco{};
    } else if (globais.base == "postgresql") {
        db::ConfiguracaoBanco pg;
        pg.tipo = db::ConfiguracaoBanco::TipoBanco::PostgreSQL;
        opcoes.configuracao = pg;
    }
    return opcoes;
}

void ComandoSessao(const OpcoesGlobais& globais, const std::string& unidade) {
    ApresentadorConsole console;
    TrocaApresentador troca(console);

    TInicializacao inicializacao(OpcoesDaLinhaDeComando(globais, unidade), FabricaSessaoPadrao());
    if (!inicializacao.PreparaSessao() || !inicializacao.ResolveUnidade() ||
        !inicializacao.AbreSessao())
        throw ErroJaMostrado{inicializacao.CodigoErro()};

    db::Sessao& sessao = db::Sessao::Padrao();
    std::cout << "Suíte: " << inicializacao.Diretorio().toStdString() << '\n';
    std::cout << "Banco: "
              << (sessao.Backend() == db::ConfiguracaoBanco::TipoBanco::PostgreSQL ? "PostgreSQL"
                                                                                   : "SQLite")
              << '\n';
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
    auto unidade = std::make_shared<std::string>();
    sessao->add_option("unidade", *unidade, "Letra da unidade da suíte (sem --suite)");
    sessao->callback([&opcoes, unidade] { ComandoSessao(opcoes, *unidade); });
}

}  // namespace lumo::cli
