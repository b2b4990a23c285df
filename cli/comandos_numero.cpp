/*
 * Registers numero with the subcommands nosso-numero and remessa. Each takes an account and a type
 * and calls ComandoNumero, which advances the ConfBol counter and prints the number drawn.
 */
#include <CLI/CLI.hpp>

#include <QString>
#include <iostream>
#include <memory>

#include "cli/comandos.h"
#include "cli/sessao_cli.h"
#include "data/controllers/controller.h"
#include "data/db/sessao.h"

namespace lumo::cli {

namespace {

struct ArgumentosNumero {
    std::string conta;
    std::string tipo;
};

// Draws one number through the slip-configuration controller and prints it alone on a line,
// so that scripts can take it as it is.
void ComandoNumero(const OpcoesGlobais& globais, const ArgumentosNumero& a, bool remessa) {
    db::Sessao& sessao = AbreSessaoDaLinhaDeComando(globais).sessao;
    QString numero;
    {
        // The controller sits in its own block so that it is destroyed before the session is
        // closed.
        TREC_CONFBOLController confbol(sessao);
        const QString conta = QString::fromStdString(a.conta);
        const QString tipo = QString::fromStdString(a.tipo);
        // The remittance number comes back as an integer and is turned into text; the slip number
        // is already text.
        numero = remessa ? QString::number(confbol.GetProximoNumeroRemessa(conta, tipo))
                         : confbol.GetProximoNossoNumero(conta, tipo);
    }
    sessao.Close();
    // "0" is read as missing configuration for this account and type, and is reported on stderr
    // with exit code 2.
    if (numero == QLatin1String("0")) {
        std::cerr << "Conta " << a.conta << ", tipo " << a.tipo
                  << ": não há configuração de boleto (ConfBol); nenhum número foi sorteado.\n";
        throw ErroJaMostrado{2};
    }
    std::cout << numero.toStdString() << '\n';
}

}  // namespace

void RegistrarComandosNumero(CLI::App& app, const OpcoesGlobais& opcoes) {
    auto* numero = app.add_subcommand(
        "numero", "Sorteia o próximo nosso número ou número de remessa de uma conta");
    numero->require_subcommand(1);
    // Each pass builds one subcommand with its own arguments, and remessa is captured by value, so
    // each callback keeps its own choice.
    for (const bool remessa : {false, true}) {
        auto* sub = numero->add_subcommand(
            remessa ? "remessa" : "nosso-numero",
            remessa ? "Próximo número de remessa (ConfBol, avança o contador)"
                    : "Próximo nosso número (ConfBol, avança o contador)");
        auto args = std::make_shared<ArgumentosNumero>();
        sub->add_option("conta", args->conta, "Código da conta (Codigo da Conta)")->required();
        sub->add_option("tipo", args->tipo, "Tipo do lançamento / carteira (Tipo do Lancamento)")
            ->required();
        sub->callback([&opcoes, args, remessa] { ComandoNumero(opcoes, *args, remessa); });
    }
}

}  // namespace lumo::cli
