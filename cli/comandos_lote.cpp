#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QSet>

#include <cstdio>
#include <iostream>
#include <memory>

#include "app/apresentadores.h"
#include "app/mensagens_lumo.h"
#include "app/shell.h"
#include "app/utilitarios/log.h"
#include "cli/comandos.h"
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
#include "issuing/montagem/configura_cedente.h"
#include "issuing/remessa/gera_remessa.h"
#include "issuing/selecao/selecao_titulos.h"

#ifdef _WIN32
#include <io.h>
#define LUMO_ISATTY _isatty
#define LUMO_FILENO _fileno
#else
#include <unistd.h>
#define LUMO_ISATTY isatty
#define LUMO_FILENO fileno
#endif

namespace lumo::cli {

namespace {

constexpr int kSaidaRecusa = 1;
constexpr int kSaidaEntrada = 2;
constexpr int kSaidaNadaAEnviar = 3;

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

// A progress line on a terminal, shown once the run has taken a second; nothing otherwise.
class TProgressoTerminal : public IProgresso {
public:
    TProgressoTerminal() : terminal_(LUMO_ISATTY(LUMO_FILENO(stderr)) != 0) { relogio_.start(); }
    ~TProgressoTerminal() override { Limpa(); }
    void Inicia(int maximo) override { maximo_ = maximo; }
    void Posicao(int valor) override {
        if (!terminal_ || maximo_ <= 0 || relogio_.elapsed() < 1000) return;
        if (ultimo_.isValid() && ultimo_.elapsed() < 100 && valor < maximo_) return;
        ultimo_.start();
        std::fprintf(stderr, "\rProcessando títulos: %d de %d (%d%%)   ", valor, maximo_,
                     static_cast<int>(100LL * valor / maximo_));
        std::fflush(stderr);
        escrito_ = true;
    }
    void Termina() override { maximo_ = 0; }
    void Limpa() {
        if (!escrito_) return;
        std::fprintf(stderr, "\r%60s\r", "");
        std::fflush(stderr);
        escrito_ = false;
    }

private:
    bool terminal_;
    QElapsedTimer relogio_, ultimo_;
    int maximo_ = 0;
    bool escrito_ = false;
};

// The log of a run: kept, and echoed on standard error with --log; without it a failed run
// shows it afterwards, so the reason is never lost.
class TPainelLogCli : public IPainelLog {
public:
    explicit TPainelLogCli(bool eco) : eco_(eco) {}
    void Escreve(const std::vector<TrechoLog>&, const QString& simples) override {
        linhas_.append(simples);
        if (eco_) std::cerr << simples.toStdString() << '\n';
    }
    void MantemUltimas(int) override {}
    void Limpa() override {}
    void DefineCorPadrao(const QColor&) override {}
    void DefineTamanhoFonte(int) override {}
    void Mostra() const {
        if (eco_) return;
        for (const QString& l : linhas_)
            std::cerr << l.toStdString() << '\n';
    }

private:
    bool eco_;
    QStringList linhas_;
};

// Field marks become lines of the error report.
class TMarcasCli : public IMarcasCampos {
public:
    void Limpa() override {}
    void Marca(const QString& campo, const QString& mensagem) override {
        std::cerr << campo.toStdString() << ": " << mensagem.toStdString() << '\n';
    }
};

QDate LeData(const std::string& texto, const char* opcao) {
    const QDate d = QDate::fromString(QString::fromStdString(texto), Qt::ISODate);
    if (!d.isValid()) {
        std::cerr << opcao << ": data inválida \"" << texto << "\" (use aaaa-mm-dd)\n";
        throw ErroJaMostrado{kSaidaEntrada};
    }
    return d;
}

[[noreturn]] void Recusa(int codigo, const QString& mensagem) {
    std::cerr << mensagem.toStdString() << '\n';
    throw ErroJaMostrado{codigo};
}

QString CodigoDoCliente(db::Sessao& sessao) {
    db::Consulta q(sessao, QStringLiteral("N_CADASTRO"));
    q.Add(QStringLiteral("select SysTable.\"Codigo do Cliente\" from \":N_CADASTRO:SysTable\""));
    q.Open();
    return q.Eof() ? QString() : q.Fields()[0].AsString();
}

void MarcaLancamentos(TLoteEmissao& lote, const std::vector<std::string>& pedidos) {
    TClientDataSet& itens = lote.Itens();
    QSet<QString> faltam;
    for (const std::string& p : pedidos)
        faltam.insert(QString::fromStdString(p).trimmed());
    const bool todos = pedidos.empty();
    itens.DisableControls();
    TField& selecao = itens.FieldByName(QStringLiteral("Selecao"));
    TField& lancamento = itens.FieldByName(QStringLiteral("Numero_do_Lancamento"));
    for (itens.First(); !itens.Eof(); itens.Next()) {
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

void ComandoGerar(const OpcoesGlobais& globais, const OpcoesGerar& o) {
    ApresentadorConsole console;
    TrocaApresentador troca(console);
    db::Sessao& sessao = AbreSessaoDaLinhaDeComando(globais).sessao;
    const QString conta = QString::fromStdString(o.conta);
    const QString tipo = QString::fromStdString(o.tipo);
    const QString usuario = QString::fromStdString(o.usuario);
    TSys.Codigo_do_Cliente = CodigoDoCliente(sessao);
    if (!usuario.isEmpty()) {
        TCAD_USUARIOSController usuarios(sessao);
        QVariant dados;
        usuarios.daoUSUARIOS->BuscaValores({QStringLiteral("Chapa")}, {usuario}, false, dados);
        if (usuarios.daoUSUARIOS->cdsTabela->IsEmpty())
            Recusa(kSaidaEntrada, QStringLiteral("Usuário (chapa) %1 não cadastrado").arg(usuario));
        TSys.Codigo_do_Usuario = usuario;
        TSys.Nome_Usuario =
            usuarios.daoUSUARIOS->cdsTabela->FieldByName(QStringLiteral("Nome")).AsString();
    }

    TREC_ALTBOLCController altbolc(sessao);
    TREC_ALTBOLIController altboli(sessao);
    PreparaItensLote(altboli);
    TREC_CONFBOLController confbol(sessao);
    TREC_CEDENTEController cedente(sessao);
    TREC_DUPLICController duplic(sessao);
    TCOR_CONTAController contas(sessao);
    TREC_TPCARTController carteiras(sessao);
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
    lote.diretorioAplicacao = o.pasta.empty()
                                  ? DiretorioAplicacao()
                                  : QDir(QString::fromStdString(o.pasta)).absolutePath();

    if (const QString erro =
            DefineContaECarteira(lote, *carteiras.daoTPCART->cdsTabela, conta, tipo);
        !erro.isEmpty())
        Recusa(kSaidaEntrada, erro);
    if (!usuario.isEmpty()) {
        TClientDataSet& cab = lote.Cabecalho();
        cab.Edit();
        cab.FieldByName(QStringLiteral("Codigo_Usuario")).SetValue(usuario);
        cab.Post();
    }
    if (!TConfiguraCedente(lote).Executa()) {
        painel.Mostra();
        throw ErroJaMostrado{kSaidaEntrada};
    }

    TFiltroBol filtro;
    filtro.Codigo_da_Conta = conta;
    filtro.Tipo_Carteira = tipo;
    filtro.Tipo_Pagamento_Todos = true;
    filtro.Codigo_do_Documento_Todos = true;
    filtro.OPDataEmi = !o.vencimento;
    filtro.OPDataVenc = o.vencimento;
    filtro.DataInicio = o.de.empty() ? QDate(1900, 1, 1) : LeData(o.de, "--de");
    filtro.DataFim = o.ate.empty() ? QDate(9999, 12, 31) : LeData(o.ate, "--ate");
    const TTipoSelecao tipoSelecao = o.pendentes ? TTipoSelecao::Pendentes : TTipoSelecao::Selecao;
    const auto selecao = TSelecaoTitulos(lote).Executa(tipoSelecao, filtro);
    if (selecao.encontrados == 0) {
        progresso.Limpa();
        Recusa(kSaidaNadaAEnviar,
               QStringLiteral("Sem registros conforme a seleção: nenhum título a enviar (conta %1, "
                              "carteira %2%3).")
                   .arg(conta, tipo, o.pendentes ? QStringLiteral(", pendentes") : QString()));
    }
    MarcaLancamentos(lote, o.lancamentos);

    const TGeraRemessa::Resultado r = TGeraRemessa(lote).Executa(false);
    progresso.Limpa();
    if (!r.gerado) {
        painel.Mostra();
        throw ErroJaMostrado{kSaidaRecusa};
    }
    std::cout << "Lote: "
              << QString::number(r.lote).rightJustified(6, QLatin1Char('0')).toStdString()
              << (r.loteNovo ? "" : " (já gravado)") << '\n'
              << "Remessa: " << r.remessa << '\n'
              << "Arquivo: " << QDir::toNativeSeparators(r.arquivo).toStdString() << '\n'
              << "Títulos: " << r.titulos << ", total R$ " << r.total.Formatar(2, ',', '.') << '\n';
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
    if (!r.erro.isEmpty()) throw ErroJaMostrado{kSaidaRecusa};
}

// A value of a stored row as JSON: text, a whole number, a number with its decimals, a date.
nlohmann::json ValorJson(const db::Campo& c) {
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
            const double v = Currency::FromDouble(c.AsFloat()).ToDouble();
            if (v == static_cast<double>(static_cast<long long>(v)))
                return static_cast<long long>(v);
            return v;
        }
        default:
            return c.AsString().toStdString();
    }
}

nlohmann::json Linha(const db::Consulta& q) {
    nlohmann::json o = nlohmann::json::object();
    for (const db::Campo& c : q.Fields())
        o[c.FieldName().toStdString()] = ValorJson(c);
    return o;
}

void ComandoMostrar(const OpcoesGlobais& globais, const std::string& numero) {
    bool ok = false;
    const int lote = QString::fromStdString(numero).toInt(&ok);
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

}  // namespace

void RegistrarComandosLote(CLI::App& app, const OpcoesGlobais& opcoes) {
    auto* lote = app.add_subcommand("lote", "Remessas: seleciona, gera e mostra lotes");
    lote->require_subcommand(1);

    auto o = std::make_shared<OpcoesGerar>();
    auto* gerar = lote->add_subcommand(
        "gerar", "Seleciona os títulos da conta, gera o arquivo de remessa e grava o lote");
    gerar->add_option("--conta", o->conta, "Conta bancária (Codigo da Conta)")->required();
    gerar->add_option("--tipo", o->tipo, "Tipo de carteira (Tipo do Lancamento)")->required();
    gerar->add_flag("--pendentes", o->pendentes,
                    "Títulos com nosso número ainda não enviados (Pendentes p/ Gerar Remessa)");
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
}

}  // namespace lumo::cli
