#include "cli/sessao_cli.h"

#include <iostream>

#include "app/apresentadores.h"
#include "app/inicializacao.h"
#include "app/mensagens_lumo.h"
#include "data/db/sessao.h"

namespace lumo::cli {

namespace {

// --suite skips the drive letter; --base replaces the [BANCO] section of Balcao.ini
// (PostgreSQL then comes from libpq's environment).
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

}  // namespace

SessaoAberta AbreSessaoDaLinhaDeComando(const OpcoesGlobais& globais, const std::string& unidade) {
    ApresentadorConsole console;
    TrocaApresentador troca(console);
    TInicializacao inicializacao(OpcoesDaLinhaDeComando(globais, unidade), FabricaSessaoPadrao());
    if (!inicializacao.PreparaSessao() || !inicializacao.ResolveUnidade()) {
        // A suite folder or drive that is not there is a fault of the options.
        throw ErroJaMostrado{2};
    }
    if (!inicializacao.AbreSessao()) {
        // The start-up's dialog text speaks of the network mapping; a script needs the cause.
        if (!inicializacao.CausaErro().isEmpty())
            std::cerr << "Causa: " << inicializacao.CausaErro().toStdString() << '\n';
        throw ErroJaMostrado{1};
    }
    return {db::Sessao::Padrao(), inicializacao.Diretorio()};
}

}  // namespace lumo::cli
