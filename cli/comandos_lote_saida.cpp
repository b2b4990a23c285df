/*
 * Adds the pdf, html and email subcommands beneath the existing lote command, each turning a
 * stored batch into output without the window. Comando checks the batch number, opens the session,
 * builds a TLoteGravado, loads the batch through Abre and hands it to TSaidaBoletos, whose window
 * actions make the files or send the mail. Abre must run before any action, because it loads the
 * header and items and attaches the printer. Files made are listed one per line on standard
 * output, and e-mail prints one line per message and a total. Failures show the operation log and
 * exit with kSaidaRecusa.
 */
#include <CLI/CLI.hpp>

#include <QDir>

#include <iostream>
#include <memory>

#include "app/apresentadores.h"
#include "app/mensagens_lumo.h"
#include "app/shell.h"
#include "cli/comandos.h"
#include "cli/lote_cli.h"
#include "cli/sessao_cli.h"
#include "data/cds/client_data_set.h"
#include "data/controllers/controller.h"
#include "data/db/sessao.h"
#include "data/utilitarios/sys.h"
#include "engine/boleto/boleto.h"
#include "issuing/comum/lote_emissao.h"
#include "issuing/email/cofre_senha.h"
#include "issuing/email/envia_email.h"
#include "issuing/impressao/boleto_fr.h"
#include "issuing/saida/saida_boletos.h"
#include "issuing/selecao/selecao_titulos.h"

namespace lumo::cli {

namespace {

enum class TSaida { Pdf, Html, Email };

// Filled by CLI11 from one subcommand's arguments, and each subcommand owns its own instance.
// email never sets saida or individual, so its destination folder stays empty.
struct OpcoesSaida {
    std::string lote;
    std::string saida;
    std::string pasta;
    bool individual = false;
    bool log = false;
};

std::string Std(const QString& s) {
    return s.toStdString();
}

// A stored batch opened as the window shows it, every item marked, with the slip engine and
// its printer: the same classes the window's actions run.
struct TLoteGravado {
    // Members are built in declaration order, not initializer order. lote is declared last so that
    // every controller, the log, the progress and the marks it takes by reference already exist,
    // and log comes after painel for the same reason. Moving lote up would hand it objects not yet
    // built.
    explicit TLoteGravado(db::Sessao& s, bool eco)
        : altbolc(s),
          altboli(s),
          confbol(s),
          cedente(s),
          duplic(s),
          contas(s),
          painel(eco),
          log(painel),
          lote(s, altbolc, altboli, confbol, cedente, duplic, contas, boleto, log, progresso,
               marcas) {}

    TREC_ALTBOLCController altbolc;
    TREC_ALTBOLIController altboli;
    TREC_CONFBOLController confbol;
    TREC_CEDENTEController cedente;
    TREC_DUPLICController duplic;
    TCOR_CONTAController contas;
    TLbBoleto boleto;
    TLbBoletoFCFR impressora;
    TPainelLogCli painel;
    TLog log;
    TProgressoTerminal progresso;
    TMarcasCli marcas;
    TLoteEmissao lote;
};

void Abre(TLoteGravado& g, int numero, const QString& pasta) {
    // Items are prepared before any table is read. The slip configuration and the accounts are
    // then loaded with one empty field name and no values, ahead of the header that uses them.
    PreparaItensLote(g.altboli);
    QVariant dados;
    g.confbol.daoCONFBOL->BuscaValores({QString()}, {}, false, dados);
    g.contas.daoCONTA->BuscaValores({QString()}, {}, false, dados);
    g.altbolc.daoALTBOLC->BuscaValores({QStringLiteral("Numero do Lote")}, {numero}, false, dados);
    // An empty header means no stored batch has this number, and the command is refused before the
    // items are read.
    if (g.lote.Cabecalho().IsEmpty())
        Recusa(kSaidaEntrada, QStringLiteral("Lote %1 não encontrado").arg(numero));
    g.altboli.daoALTBOLI->BuscaValores({QStringLiteral("Numero do Lote")}, {numero}, false, dados);
    // Every item is marked so that the actions below act on the whole batch.
    TItensLote(g.lote).MarcaTodos(true);
    g.lote.diretorioAplicacao = pasta;
    g.impressora.DiretorioAplicacao = Std(pasta);
    g.impressora.SoftwareHouse = "LumoBoletos";
    // One template for the whole batch, read once; nothing is shown or opened.
    g.impressora.ModoThread = true;
    // The printer is attached last, after its folder and mode are set.
    g.boleto.SetLbBoletoFC(&g.impressora);
}

void Comando(const OpcoesGlobais& globais, const OpcoesSaida& o, TSaida tipo) {
    bool ok = false;
    // The number is parsed from text, so "000008" gives 8. Text that is not a number, 0 or a
    // negative value is refused with kSaidaEntrada.
    const int numero = QString::fromStdString(o.lote).toInt(&ok);
    if (!ok || numero <= 0)
        Recusa(kSaidaEntrada,
               QStringLiteral("Número de lote inválido: %1").arg(QString::fromStdString(o.lote)));
    ApresentadorConsole console;
    TrocaApresentador troca(console);
    db::Sessao& sessao = AbreSessaoDaLinhaDeComando(globais).sessao;
    // The client code is set before the batch is opened, and the e-mail sending below reads it
    // back from TSys.
    TSys.Codigo_do_Cliente = CodigoDoCliente(sessao);
    // Without --pasta the program's own folder is used; a relative --pasta is made absolute
    // against the current directory.
    const QString pasta = o.pasta.empty() ? DiretorioAplicacao()
                                          : QDir(QString::fromStdString(o.pasta)).absolutePath();

    TLoteGravado g(sessao, o.log);
    Abre(g, numero, pasta);
    TSaidaBoletos saida(g.lote);
    // No confirmation is asked, so the command runs unattended.
    saida.Confirmar = false;
    // email has no --saida, so its destination stays empty; pdf and html require it.
    const QString destino =
        o.saida.empty() ? QString() : QDir(QString::fromStdString(o.saida)).absolutePath();
    saida.PastaPdf = destino;
    saida.PastaHtml = destino;

    int enviados = 0, comErro = 0;
    TCofreSenha cofre;
    // The e-mail action calls this with the list it built. enviados and comErro are captured by
    // reference, so the totals can be printed after the switch. Each message prints a line such as
    // "enviado: DOC - Name <mail> (2 boletos)", and a failure adds its error text.
    saida.EnviaLista = [&](const TListaEnvioEmail& lista) {
        TEnviaEmails envio(g.log, cofre);
        envio.DiretorioAplicacao = pasta;
        envio.CodigoCliente = TSys.Codigo_do_Cliente;
        envio.AoEnviar = [](const TMensagemEmail& m, bool enviado, const QString& erro) {
            std::cout << (enviado ? "enviado: " : "falhou:  ") << Std(m.documento) << " - "
                      << Std(m.nome) << " <" << Std(m.email) << "> (" << m.arquivos.size()
                      << (m.arquivos.size() == 1 ? " boleto)" : " boletos)");
            if (!enviado) std::cout << ": " << Std(erro);
            std::cout << '\n';
        };
        enviados = envio.EnviaEmails(lista);
        comErro = envio.MailErro;
    };

    bool feito = false;
    switch (tipo) {
        case TSaida::Pdf:
            feito = o.individual ? saida.act_Tit_ImprimirIndividualExecute()
                                 : saida.act_Tit_ExportaPDFExecute();
            break;
        case TSaida::Html:
            feito = saida.act_Tit_ExportaHTMLExecute();
            break;
        case TSaida::Email:
            feito = saida.act_Tit_EnviaEmailExecute();
            break;
    }
    // The progress line is cleared before the log or the results are printed, so they never share
    // a line with it.
    g.progresso.Limpa();
    // A false result from the action shows the operation log and exits with kSaidaRecusa.
    if (!feito) {
        g.painel.Mostra();
        throw ErroJaMostrado{kSaidaRecusa};
    }
    if (tipo == TSaida::Email) {
        std::cout << "Enviados: " << enviados << "; com erro: " << comErro << '\n';
        // One failed message makes the whole command fail, even when the others were sent.
        if (comErro > 0) {
            g.painel.Mostra();
            throw ErroJaMostrado{kSaidaRecusa};
        }
        return;
    }
    // With --individual each title has its own file in Arquivos; otherwise the single file in
    // Arquivo is listed.
    for (const QString& arquivo : o.individual ? saida.Arquivos : QStringList{saida.Arquivo})
        std::cout << Std(QDir::toNativeSeparators(arquivo)) << '\n';
}

}  // namespace

void RegistrarComandosLoteSaida(CLI::App& app, const OpcoesGlobais& opcoes) {
    // lote must already be registered on app, because these subcommands are added beneath it.
    CLI::App* lote = app.get_subcommand("lote");

    // The options outlive this function through the shared pointer that each callback captures.
    // opcoes is captured by reference and must outlive parsing.
    auto p = std::make_shared<OpcoesSaida>();
    auto* pdf = lote->add_subcommand("pdf", "Gera o PDF dos boletos de um lote gravado");
    pdf->add_option("lote", p->lote, "Número do lote")->required();
    pdf->add_option("--saida", p->saida, "Pasta dos PDFs")->required();
    pdf->add_flag("--individual", p->individual,
                  "Um PDF por título (documento_cliente.pdf) em vez de um só (REM<data>.pdf)");
    pdf->add_option("--pasta", p->pasta, "Pasta que contém Boletos\\ (padrão: a do programa)");
    pdf->add_flag("--log", p->log, "Mostra o registro da operação na saída de erros");
    pdf->callback([&opcoes, p] { Comando(opcoes, *p, TSaida::Pdf); });

    auto h = std::make_shared<OpcoesSaida>();
    auto* html = lote->add_subcommand("html", "Gera a página HTML dos boletos de um lote gravado");
    html->add_option("lote", h->lote, "Número do lote")->required();
    html->add_option("--saida", h->saida, "Pasta que recebe a pasta REM<data> da página")
        ->required();
    html->add_option("--pasta", h->pasta, "Pasta que contém Boletos\\ (padrão: a do programa)");
    html->add_flag("--log", h->log, "Mostra o registro da operação na saída de erros");
    html->callback([&opcoes, h] { Comando(opcoes, *h, TSaida::Html); });

    auto e = std::make_shared<OpcoesSaida>();
    auto* email = lote->add_subcommand(
        "email", "Envia por e-mail o boleto de cada título de um lote gravado (ConfMail.ini)");
    email->add_option("lote", e->lote, "Número do lote")->required();
    email->add_option("--pasta", e->pasta,
                      "Pasta de ConfMail.ini, Boletos\\ e PDF_email\\ (padrão: a do programa)");
    email->add_flag("--log", e->log, "Mostra o registro da operação na saída de erros");
    email->callback([&opcoes, e] { Comando(opcoes, *e, TSaida::Email); });
}

}  // namespace lumo::cli
