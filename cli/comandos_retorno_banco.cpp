// retorno importar: the return window's load and posting without a window.

#include <CLI/CLI.hpp>

#include <QString>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/apresentadores.h"
#include "app/mensagens_lumo.h"
#include "app/utilitarios/log.h"
#include "cli/comandos.h"
#include "cli/sessao_cli.h"
#include "data/cds/client_data_set.h"
#include "data/db/erros.h"
#include "data/db/sessao.h"
#include "data/utilitarios/sys.h"
#include "engine/boleto/boleto.h"
#include "engine/core/erro_lb.h"
#include "returns/baixa/processa_retorno.h"
#include "returns/comum/registro_banco.h"
#include "returns/importacao/importa_retorno.h"

namespace lumo::cli {

namespace {

constexpr int kSaidaErroEntrada = 2;

struct OpcoesImportar {
    std::string arquivo;
    bool processar = false;
    std::string usuario;
};

std::string Dinheiro(Currency c) {
    return c.Formatar(2);
}

std::string Data(const QDate& d) {
    return d.isValid() ? d.toString(Qt::ISODate).toStdString() : std::string();
}

const char* NomeResultado(retorno::TTituloPostado::Resultado r) {
    using R = retorno::TTituloPostado::Resultado;
    switch (r) {
        case R::Postado:
            return "postado";
        case R::JaPostado:
            return "ja_postado";
        case R::Recusado:
            return "recusado";
        case R::SemOperacao:
            break;
    }
    return "sem_operacao";
}

void Linha(const nlohmann::ordered_json& j) {
    std::cout << j.dump() << '\n' << std::flush;
}

// The session values the rows carry: the badge given (checked against Usuarios) and the
// installation code of SysTable.
void PreparaTSys(db::Sessao& sessao, const std::string& usuario) {
    const retorno::AcessoBanco banco(sessao);
    TSys.Codigo_do_Cliente =
        banco.Primeiro(QStringLiteral("N_CADASTRO"), QStringLiteral("SYSTABLE"), {})
            .Texto(QStringLiteral("Codigo do Cliente"));
    if (usuario.empty()) return;
    const QString chapa = QString::fromStdString(usuario);
    const retorno::Registro u =
        banco.Primeiro(QStringLiteral("N_CADASTRO"), QStringLiteral("USUARIOS"),
                       {{QStringLiteral("Chapa"), chapa}});
    if (u.Vazio()) {
        std::cerr << "Usuário " << usuario << " não cadastrado.\n";
        throw ErroJaMostrado{kSaidaErroEntrada};
    }
    TSys.Codigo_do_Usuario = chapa;
    TSys.Nome_Usuario = u.Texto(QStringLiteral("Nome"));
}

void ComandoImportar(const OpcoesGlobais& globais, const OpcoesImportar& op) {
    db::Sessao& sessao = AbreSessaoDaLinhaDeComando(globais).sessao;
    ApresentadorConsole console;
    TrocaApresentador troca(console);
    PreparaTSys(sessao, op.usuario);
    TPainelLogStream painel(std::cerr);
    TLog log(painel);
    TLbBoleto boleto;
    retorno::TImportaRetorno importa(sessao, boleto);
    importa.Log = &log;
    try {
        importa.Carrega(QString::fromStdString(op.arquivo));
    } catch (const EErroLb& e) {
        std::cerr << e.what() << '\n';
        throw ErroJaMostrado{kSaidaErroEntrada};
    }
    for (const retorno::TTituloCarregado& t : importa.Titulos())
        Linha({{"etapa", "decisao"},
               {"indice", t.indice},
               {"empresa", t.empresa.toStdString()},
               {"tipo", t.tipo.toStdString()},
               {"numero", t.numero.toStdString()},
               {"nossoNumero", t.nossoNumero.toStdString()},
               {"ocorrencia", t.ocorrencia.toStdString()},
               {"valor", Dinheiro(t.valor)},
               {"data", Data(t.data)},
               {"lancamento", t.lancamento.toStdString()},
               {"operacao", t.decisao.texto.toStdString()},
               {"processar", t.decisao.processar}});
    if (!op.processar || importa.Processamento().IsEmpty()) return;

    retorno::TProcessaRetorno processa(sessao, boleto, &log);
    processa.PedeConfirmacao = false;
    processa.AoPostar = [](const retorno::TTituloPostado& p) {
        nlohmann::ordered_json j{{"etapa", "baixa"},
                                 {"indice", p.indice},
                                 {"lancamento", p.lancamento.toStdString()},
                                 {"resultado", NomeResultado(p.resultado)},
                                 {"operacao", p.OperacaoRetorno.toStdString()},
                                 {"texto", p.texto.toStdString()}};
        if (!p.sequencia.isEmpty()) {
            j["sequencia"] = p.sequencia.toStdString();
            j["movimento"] = p.movimento.toStdString();
            j["recebido"] = Dinheiro(p.recebido);
            j["juros"] = Dinheiro(p.juros);
            j["desconto"] = Dinheiro(p.desconto);
            j["comissao"] = Dinheiro(p.comissao);
            j["saldo"] = Dinheiro(p.saldo);
        }
        if (!p.lote.isEmpty()) {
            j["lote"] = p.lote.toStdString();
            j["item"] = p.item;
        }
        if (!p.lancamentoCustas.isEmpty()) j["lancamentoCustas"] = p.lancamentoCustas.toStdString();
        if (!p.mensagem.isEmpty()) j["mensagem"] = p.mensagem.toStdString();
        Linha(j);
    };
    if (!processa.Executa(importa.Processamento())) throw ErroJaMostrado{1};
}

}  // namespace

void RegistrarComandosRetornoBanco(CLI::App& app, const OpcoesGlobais& opcoes) {
    CLI::App* retorno = app.get_subcommand("retorno");
    auto* importar = retorno->add_subcommand(
        "importar",
        "Carrega um retorno, confere cada título com o contas a receber e, com --processar, "
        "grava as baixas (linhas JSON)");
    auto op = std::make_shared<OpcoesImportar>();
    importar->add_option("arquivo", op->arquivo, "Arquivo de retorno CNAB 400 ou 240")
        ->required()
        ->check(CLI::ExistingFile);
    importar->add_flag("--processar", op->processar, "Grava as baixas dos títulos a processar");
    importar->add_option("--usuario", op->usuario, "Chapa do usuário gravada nos lançamentos");
    importar->callback([&opcoes, op] { ComandoImportar(opcoes, *op); });
}

}  // namespace lumo::cli
