/*
 * Adds the lote command, whose subcommands work on remittance batches stored in the database.
 * gerar selects titles, writes the remittance file and records the batch; mostrar prints one batch
 * as JSON; listar prints the batches of a date range with a total; remover takes titles out of a
 * batch. Each subcommand opens its own session from the global options. gerar runs
 * TConfiguraCedente, TSelecaoTitulos and TGeraRemessa in that order over one TLoteEmissao, whose
 * Itens dataset carries the selection from one step to the next. Refusals end through Recusa or
 * ErroJaMostrado with kSaidaEntrada, kSaidaNadaAEnviar or kSaidaRecusa.
 */
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QSet>

#include <iostream>
#include <memory>

#include "app/apresentadores.h"
#include "app/mensagens_lumo.h"
#include "app/shell.h"
#include "app/utilitarios/log.h"
#include "cli/comandos.h"
#include "cli/lote_cli.h"
#include "cli/sessao_cli.h"
#include "data/cds/client_data_set.h"
#include "data/controllers/controller.h"
#include "data/db/erros.h"
#include "data/db/query.h"
#include "data/db/sessao.h"
#include "data/utilitarios/sys.h"
#include "engine/boleto/boleto.h"
#include "issuing/comum/lote_emissao.h"
#include "issuing/comum/progresso.h"
#include "issuing/manutencao/manutencao_remessa.h"
#include "issuing/montagem/configura_cedente.h"
#include "issuing/remessa/gera_remessa.h"
#include "issuing/selecao/selecao_titulos.h"

namespace lumo::cli {

namespace {

// Empty strings and false mean the option was not given.
struct OpcoesGerar {
    std::string conta;
    std::string tipo;
    bool pendentes = false;
    std::vector<std::string> lancamentos;
    std::string usuario;
    std::string pasta;
    std::string de;
    std::string ate;
    bool vencimento = false;
    bool log = false;
};

// Accepts only ISO dates in the form aaaa-mm-dd. Anything else, including an impossible month such
// as 13, prints the option name and ends with kSaidaEntrada.
QDate LeData(const std::string& texto, const char* opcao) {
    const QDate d = QDate::fromString(QString::fromStdString(texto), Qt::ISODate);
    if (!d.isValid()) {
        std::cerr << opcao << ": data inválida \"" << texto << "\" (use aaaa-mm-dd)\n";
        throw ErroJaMostrado{kSaidaEntrada};
    }
    return d;
}

// Marks which rows of Itens go out. With no numbers requested, every row is selected. Otherwise a
// row is selected only if its Numero_do_Lancamento is still in faltam, and each match is removed
// from the set. Numbers still left in faltam matched no row and refuse the run, listed in sorted
// order. A number asked for twice collapses into one entry of the set.
void MarcaLancamentos(TLoteEmissao& lote, const std::vector<std::string>& pedidos) {
    TClientDataSet& itens = lote.Itens();
    QSet<QString> faltam;
    for (const std::string& p : pedidos)
        faltam.insert(QString::fromStdString(p).trimmed());
    const bool todos = pedidos.empty();
    // Controls stay disabled during the edit loop; the dataset is rewound to its first row before
    // they are enabled again.
    itens.DisableControls();
    TField& selecao = itens.FieldByName(QStringLiteral("Selecao"));
    TField& lancamento = itens.FieldByName(QStringLiteral("Numero_do_Lancamento"));
    for (itens.First(); !itens.Eof(); itens.Next()) {
        // remove returns true only while the number is still in faltam, so if two rows share a
        // lancamento, only the first of them is selected.
        const bool marca = todos || faltam.remove(lancamento.AsString());
        itens.Edit();
        selecao.SetValue(marca);
        itens.Post();
    }
    itens.First();
    itens.EnableControls();
    if (!faltam.isEmpty()) {
        QStringList lista(faltam.begin(), faltam.end());
        lista.sort();
        Recusa(kSaidaEntrada,
               QStringLiteral("Lançamento(s) fora da seleção (sem saldo, já em lote, de outra "
                              "conta, carteira ou empresa, ou inexistentes): %1")
                   .arg(lista.join(QStringLiteral(", "))));
    }
}

// Runs the whole gerar flow. It opens the session, sets the client code and user, loads the
// configuration, account and carteira tables and builds the TLoteEmissao. It then fixes account
// and carteira, configures the cedente, selects titles through the date filter, marks the
// requested lancamentos and generates the remittance. Last it prints the batch summary and one
// tab-separated line per item.
void ComandoGerar(const OpcoesGlobais& globais, const OpcoesGerar& o) {
    ApresentadorConsole console;
    TrocaApresentador troca(console);
    db::Sessao& sessao = AbreSessaoDaLinhaDeComando(globais).sessao;
    const QString conta = QString::fromStdString(o.conta);
    const QString tipo = QString::fromStdString(o.tipo);
    const QString usuario = QString::fromStdString(o.usuario);
    TSys.Codigo_do_Cliente = CodigoDoCliente(sessao);
    DefineUsuario(sessao, usuario);

    TREC_ALTBOLCController altbolc(sessao);
    TREC_ALTBOLIController altboli(sessao);
    PreparaItensLote(altboli);
    TREC_CONFBOLController confbol(sessao);
    TREC_CEDENTEController cedente(sessao);
    TREC_DUPLICController duplic(sessao);
    TCOR_CONTAController contas(sessao);
    TREC_TPCARTController carteiras(sessao);
    // dados itself is not read after these three calls.
    QVariant dados;
    confbol.daoCONFBOL->BuscaValores({QString()}, {}, false, dados);
    contas.daoCONTA->BuscaValores({QString()}, {}, false, dados);
    carteiras.daoTPCART->BuscaValores({QString()}, {}, false, dados);

    TLbBoleto boleto;
    TPainelLogCli painel(o.log);
    TLog log(painel);
    TProgressoTerminal progresso;
    TMarcasCli marcas;
    TLoteEmissao lote(sessao, altbolc, altboli, confbol, cedente, duplic, contas, boleto, log,
                      progresso, marcas);
    // Without --pasta this is the program's own folder; a given --pasta is made absolute against
    // the current directory.
    lote.diretorioAplicacao = o.pasta.empty()
                                  ? DiretorioAplicacao()
                                  : QDir(QString::fromStdString(o.pasta)).absolutePath();

    // An empty string means account and carteira were accepted; any other text is the refusal
    // message.
    if (const QString erro =
            DefineContaECarteira(lote, *carteiras.daoTPCART->cdsTabela, conta, tipo);
        !erro.isEmpty())
        Recusa(kSaidaEntrada, erro);
    // A given --usuario is also written into the batch header's Codigo_Usuario, besides the
    // DefineUsuario call above.
    if (!usuario.isEmpty()) {
        TClientDataSet& cab = lote.Cabecalho();
        cab.Edit();
        cab.FieldByName(QStringLiteral("Codigo_Usuario")).SetValue(usuario);
        cab.Post();
    }
    // If the cedente setup is refused, the log panel is shown before the run exits with
    // kSaidaEntrada.
    if (!TConfiguraCedente(lote).Executa()) {
        painel.Mostra();
        throw ErroJaMostrado{kSaidaEntrada};
    }

    // Every payment type and document code is included. Only one kind of date filters: emission by
    // default, or due date with --vencimento.
    TFiltroBol filtro;
    filtro.Codigo_da_Conta = conta;
    filtro.Tipo_Carteira = tipo;
    filtro.Tipo_Pagamento_Todos = true;
    filtro.Codigo_do_Documento_Todos = true;
    filtro.OPDataEmi = !o.vencimento;
    filtro.OPDataVenc = o.vencimento;
    // A missing bound becomes a far-past or far-future date, so leaving out --de or --ate leaves
    // that side of the period open.
    filtro.DataInicio = o.de.empty() ? QDate(1900, 1, 1) : LeData(o.de, "--de");
    filtro.DataFim = o.ate.empty() ? QDate(9999, 12, 31) : LeData(o.ate, "--ate");
    const TTipoSelecao tipoSelecao = o.pendentes ? TTipoSelecao::Pendentes : TTipoSelecao::Selecao;
    const auto selecao = TSelecaoTitulos(lote).Executa(tipoSelecao, filtro);
    // Finding nothing has its own exit code, kSaidaNadaAEnviar, apart from input faults; the
    // progress display is cleared before the message.
    if (selecao.encontrados == 0) {
        progresso.Limpa();
        Recusa(kSaidaNadaAEnviar,
               QStringLiteral("Sem registros conforme a seleção: nenhum título a enviar (conta %1, "
                              "carteira %2%3).")
                   .arg(conta, tipo, o.pendentes ? QStringLiteral(", pendentes") : QString()));
    }
    // Runs after the selection has filled Itens, because it walks those rows.
    MarcaLancamentos(lote, o.lancamentos);

    const TGeraRemessa::Resultado r = TGeraRemessa(lote).Executa(false);
    progresso.Limpa();
    // If nothing was generated, the log is shown and the run exits with kSaidaRecusa.
    if (!r.gerado) {
        painel.Mostra();
        throw ErroJaMostrado{kSaidaRecusa};
    }
    // The batch number prints zero-padded to six digits, so 42 shows as 000042. A false loteNovo
    // adds the note that the batch was already stored.
    std::cout << "Lote: "
              << QString::number(r.lote).rightJustified(6, QLatin1Char('0')).toStdString()
              << (r.loteNovo ? "" : " (já gravado)") << '\n'
              << "Remessa: " << r.remessa << '\n'
              << "Arquivo: " << QDir::toNativeSeparators(r.arquivo).toStdString() << '\n'
              << "Títulos: " << r.titulos << ", total R$ " << r.total.Formatar(2, ',', '.') << '\n';
    // One tab-separated line per item: lancamento, document, bank document, ISO due date, amount
    // and company name.
    TClientDataSet& itens = lote.Itens();
    for (itens.First(); !itens.Eof(); itens.Next()) {
        auto campo = [&itens](const char* nome) {
            return itens.FieldByName(QLatin1String(nome)).AsString().toStdString();
        };
        std::cout << campo("Numero_do_Lancamento") << '\t' << campo("Numero_do_Documento") << '\t'
                  << campo("Documento_no_Banco") << '\t'
                  << itens.FieldByName(QStringLiteral("Data_de_Vencimento"))
                         .AsDate()
                         .toString(Qt::ISODate)
                         .toStdString()
                  << '\t'
                  << Currency::FromDouble(
                         itens.FieldByName(QStringLiteral("Valor_do_Documento")).AsFloat())
                         .Formatar(2)
                  << '\t' << campo("Razao_Social") << '\n';
    }
    // A run that generated the file but also reported an error still prints everything above, then
    // exits with kSaidaRecusa.
    if (!r.erro.isEmpty()) throw ErroJaMostrado{kSaidaRecusa};
}

// A value of a stored row as JSON: text, a whole number, a number with its decimals, a date.
nlohmann::json ValorJson(const db::Campo& c) {
    // A database null becomes JSON null whatever the column type.
    if (c.IsNull()) return nullptr;
    switch (c.DataType()) {
        case db::TipoCampo::Data:
        case db::TipoCampo::DataHora:
            return c.AsDate().toString(Qt::ISODate).toStdString();
        case db::TipoCampo::Inteiro16:
        case db::TipoCampo::Inteiro32:
        case db::TipoCampo::Inteiro64:
            return c.AsLargeInt();
        case db::TipoCampo::Flutuante:
        case db::TipoCampo::Moeda: {
            // The value passes through Currency first. One with no fraction left, such as 150.00,
            // is written as the integer 150; otherwise it stays a double, such as 150.5.
            const double v = Currency::FromDouble(c.AsFloat()).ToDouble();
            if (v == static_cast<double>(static_cast<long long>(v)))
                return static_cast<long long>(v);
            return v;
        }
        default:
            return c.AsString().toStdString();
    }
}

// One JSON object for the current row, keyed by column name.
nlohmann::json Linha(const db::Consulta& q) {
    nlohmann::json o = nlohmann::json::object();
    for (const db::Campo& c : q.Fields())
        o[c.FieldName().toStdString()] = ValorJson(c);
    return o;
}

// Prints the header row of a stored batch as indented JSON, with its items under Itens in
// item-number order.
void ComandoMostrar(const OpcoesGlobais& globais, const std::string& numero) {
    bool ok = false;
    const int lote = QString::fromStdString(numero).toInt(&ok);
    // Only a positive integer is accepted; 0, -3 or abc are refused with kSaidaEntrada.
    if (!ok || lote <= 0)
        Recusa(kSaidaEntrada,
               QStringLiteral("Número de lote inválido: %1").arg(QString::fromStdString(numero)));
    db::Sessao& sessao = AbreSessaoDaLinhaDeComando(globais).sessao;
    nlohmann::json saida;
    {
        db::Consulta c(sessao, QStringLiteral("N_CTAREC"));
        c.Add(
            QStringLiteral("select AltBolC.* from \":N_CTAREC:AltBolC\" where "
                           "AltBolC.\"Numero do Lote\" = :pLote"));
        c.ParamByName(QStringLiteral("pLote")).SetAsInteger(lote);
        c.Open();
        // No header row means there is no such batch.
        if (c.Eof()) Recusa(kSaidaEntrada, QStringLiteral("Lote %1 não encontrado").arg(lote));
        saida = Linha(c);
        db::Consulta i(sessao, QStringLiteral("N_CTAREC"));
        i.Add(QStringLiteral(
            "select AltBolI.* from \":N_CTAREC:AltBolI\" where "
            "AltBolI.\"Numero do Lote\" = :pLote order by AltBolI.\"Numero do Item\""));
        i.ParamByName(QStringLiteral("pLote")).SetAsInteger(lote);
        i.Open();
        nlohmann::json itens = nlohmann::json::array();
        for (i.First(); !i.Eof(); i.Next())
            itens.push_back(Linha(i));
        saida["Itens"] = std::move(itens);
    }
    sessao.Close();
    std::cout << saida.dump(2) << '\n';
}

// Both dates are checked before any session is opened. Each batch prints as one tab-separated
// line, and its value is added to the total.
void ComandoListar(const OpcoesGlobais& globais, const std::string& de, const std::string& ate) {
    const QDate inicio = LeData(de, "--de");
    const QDate fim = LeData(ate, "--ate");
    db::Sessao& sessao = AbreSessaoDaLinhaDeComando(globais).sessao;
    const QVector<TRemessaGravada> remessas = ConsultaRemessas(sessao, inicio, fim);
    sessao.Close();
    Currency soma;
    for (const TRemessaGravada& r : remessas) {
        // Converted once, so the printed line and the running total use the same Currency value.
        const Currency valor = Currency::FromDouble(r.valorTotal);
        soma += valor;
        std::cout << QString::number(r.lote).rightJustified(6, QLatin1Char('0')).toStdString()
                  << '\t' << r.dataOperacao.toString(Qt::ISODate).toStdString() << '\t'
                  << r.empresa.toStdString() << '\t' << r.conta.toStdString() << '\t'
                  << r.descricaoConta.toStdString() << '\t' << r.tipo.toStdString() << '\t'
                  << r.descricaoTipo.toStdString() << '\t' << valor.Formatar(2) << '\n';
    }
    std::cout << "Qtd: " << remessas.size() << ", total R$ " << soma.Formatar(2, ',', '.') << '\n';
}

// Removes the listed lancamentos from a stored batch through TExcluiRemessa and prints its message
// and the count removed. A refusal shows the log and exits with kSaidaEntrada.
void ComandoRemover(const OpcoesGlobais& globais, const std::string& numero,
                    const std::vector<std::string>& pedidos, const std::string& usuario, bool eco) {
    bool ok = false;
    const int lote = QString::fromStdString(numero).toInt(&ok);
    if (!ok || lote <= 0)
        Recusa(kSaidaEntrada,
               QStringLiteral("Número de lote inválido: %1").arg(QString::fromStdString(numero)));
    db::Sessao& sessao = AbreSessaoDaLinhaDeComando(globais).sessao;
    DefineUsuario(sessao, QString::fromStdString(usuario));
    QStringList lancamentos;
    for (const std::string& p : pedidos)
        lancamentos.append(QString::fromStdString(p));
    TPainelLogCli painel(eco);
    TLog log(painel);
    const TExcluiRemessa::Resultado r = TExcluiRemessa(sessao, log).Executa(lote, lancamentos);
    // Closed before the outcome is reported, whether the removal succeeded or not.
    sessao.Close();
    if (!r.ok) {
        painel.Mostra();
        Recusa(kSaidaEntrada, r.mensagem);
    }
    std::cout << r.mensagem.toStdString() << '\n' << "Títulos removidos: " << r.removidos << '\n';
}

}  // namespace

// Each callback shares its options object through a shared_ptr, but captures opcoes by reference,
// so opcoes must outlive parsing and the callbacks.
void RegistrarComandosLote(CLI::App& app, const OpcoesGlobais& opcoes) {
    auto* lote = app.add_subcommand("lote", "Remessas: seleciona, gera e mostra lotes");
    // Exactly one of gerar, mostrar, listar or remover must be given.
    lote->require_subcommand(1);

    auto o = std::make_shared<OpcoesGerar>();
    auto* gerar = lote->add_subcommand(
        "gerar", "Seleciona os títulos da conta, gera o arquivo de remessa e grava o lote");
    gerar->add_option("--conta", o->conta, "Conta bancária (Codigo da Conta)")->required();
    gerar->add_option("--tipo", o->tipo, "Tipo de carteira (Tipo do Lancamento)")->required();
    gerar->add_flag("--pendentes", o->pendentes,
                    "Títulos com nosso número ainda não enviados (Pendentes p/ Gerar Remessa)");
    // Split at commas, so --lancamentos 12,13 gives two numbers.
    gerar
        ->add_option("--lancamentos", o->lancamentos,
                     "Só estes lançamentos da seleção (N,N,...); sem a opção, todos")
        ->delimiter(',');
    gerar->add_option("--usuario", o->usuario, "Chapa do usuário gravada no lote");
    gerar->add_option("--pasta", o->pasta,
                      "Pasta que contém Remessa\\ (padrão: a pasta do programa)");
    gerar->add_option("--de", o->de, "Início do período (aaaa-mm-dd; padrão: sem limite)");
    gerar->add_option("--ate", o->ate, "Fim do período (aaaa-mm-dd; padrão: sem limite)");
    gerar->add_flag("--vencimento", o->vencimento,
                    "O período é de vencimento (padrão: de emissão)");
    gerar->add_flag("--log", o->log, "Mostra o registro da operação na saída de erros");
    gerar->callback([&opcoes, o] { ComandoGerar(opcoes, *o); });

    auto numero = std::make_shared<std::string>();
    auto* mostrar = lote->add_subcommand("mostrar", "Mostra um lote gravado em JSON");
    mostrar->add_option("lote", *numero, "Número do lote")->required();
    mostrar->callback([&opcoes, numero] { ComandoMostrar(opcoes, *numero); });

    // listar keeps both of its dates in one pair shared with its callback.
    auto periodo = std::make_shared<std::pair<std::string, std::string>>();
    auto* listar = lote->add_subcommand("listar", "Lista os lotes gravados pela data da operação");
    listar->add_option("--de", periodo->first, "Data inicial (aaaa-mm-dd)")->required();
    listar->add_option("--ate", periodo->second, "Data final (aaaa-mm-dd), inclusive")->required();
    listar->callback(
        [&opcoes, periodo] { ComandoListar(opcoes, periodo->first, periodo->second); });

    struct OpcoesRemover {
        std::string lote;
        std::vector<std::string> lancamentos;
        std::string usuario;
        bool log = false;
    };
    auto r = std::make_shared<OpcoesRemover>();
    auto* remover = lote->add_subcommand(
        "remover", "Tira títulos de um lote gravado; os títulos voltam à seleção");
    remover->add_option("lote", r->lote, "Número do lote")->required();
    // Required here, unlike in gerar, where leaving the list out means every selected title.
    remover->add_option("--lancamentos", r->lancamentos, "Lançamentos a tirar (N,N,...)")
        ->required()
        ->delimiter(',');
    remover->add_option("--usuario", r->usuario, "Chapa do usuário que aparece no registro");
    remover->add_flag("--log", r->log, "Mostra o registro da operação na saída de erros");
    remover->callback(
        [&opcoes, r] { ComandoRemover(opcoes, r->lote, r->lancamentos, r->usuario, r->log); });
}

}  // namespace lumo::cli
