// retorno importar: the return window's load and posting without a window; simular-retorno: the
// return file a bank would send for a stored batch.

#include <CLI/CLI.hpp>

#include <QString>
#include <algorithm>
#include <array>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "app/apresentadores.h"
#include "app/mensagens_lumo.h"
#include "app/utilitarios/log.h"
#include "cli/comandos.h"
#include "cli/engine_json.h"
#include "cli/sessao_cli.h"
#include "data/cds/client_data_set.h"
#include "data/db/erros.h"
#include "data/db/sessao.h"
#include "data/utilitarios/formata_campo.h"
#include "data/utilitarios/sys.h"
#include "engine/boleto/boleto.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"
#include "returns/baixa/processa_retorno.h"
#include "returns/comum/registro_banco.h"
#include "returns/importacao/importa_retorno.h"

namespace lumo::cli {

namespace {

// Exit code for refused input: an unknown bank or user, a return file that fails to load, or any
// refused simulation.
constexpr int kSaidaErroEntrada = 2;

struct OpcoesImportar {
    std::string arquivo;
    bool processar = false;
    std::string usuario;
    std::string banco;  // the bank's layout, as the return window's choice; empty: the header's
};

// "cobCaixaSicob" or its number, as the JSON input names a bank.
TLbTipoCobranca TipoDoBanco(const std::string& nome) {
    // Names are searched from 1 until NomeTipoCobranca returns an empty name. The argument matches
    // either the name or the decimal index, so "3" selects index 3 when that index has a name.
    for (int i = 1; !NomeTipoCobranca(i).empty(); ++i)
        if (nome == NomeTipoCobranca(i) || nome == std::to_string(i))
            return static_cast<TLbTipoCobranca>(i);
    std::cerr << "--banco: banco desconhecido \"" << nome
              << "\" (use o nome do tipo de cobrança, como \"cobCaixaSicob\", ou seu número)\n";
    throw ErroJaMostrado{kSaidaErroEntrada};
}

// Two decimal places, used for every money field of the JSON lines.
std::string Dinheiro(Currency c) {
    return c.Formatar(2);
}

std::string Data(const QDate& d) {
    // An invalid or null date becomes an empty string in the JSON.
    return d.isValid() ? d.toString(Qt::ISODate).toStdString() : std::string();
}

const char* NomeResultado(retorno::TTituloPostado::Resultado r) {
    using R = retorno::TTituloPostado::Resultado;
    // SemOperacao, and any value outside the listed ones, falls through to "sem_operacao".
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
    // One compact JSON object per line, flushed at once so that a reader of the pipe gets each
    // line as soon as it is written.
    std::cout << j.dump() << '\n' << std::flush;
}

// The session values the rows carry: the badge given (checked against Usuarios) and the
// installation code of SysTable.
void PreparaTSys(db::Sessao& sessao, const std::string& usuario) {
    const retorno::AcessoBanco banco(sessao);
    // The client code is set on every call. Without a badge, the user fields of TSys are left as
    // they were.
    TSys.Codigo_do_Cliente =
        banco.Primeiro(QStringLiteral("N_CADASTRO"), QStringLiteral("SYSTABLE"), {})
            .Texto(QStringLiteral("Codigo do Cliente"));
    if (usuario.empty()) return;
    const QString chapa = QString::fromStdString(usuario);
    const retorno::Registro u =
        banco.Primeiro(QStringLiteral("N_CADASTRO"), QStringLiteral("USUARIOS"),
                       {{QStringLiteral("Chapa"), chapa}});
    // A badge with no row in USUARIOS is refused with kSaidaErroEntrada before anything is loaded.
    if (u.Vazio()) {
        std::cerr << "Usuário " << usuario << " não cadastrado.\n";
        throw ErroJaMostrado{kSaidaErroEntrada};
    }
    TSys.Codigo_do_Usuario = chapa;
    TSys.Nome_Usuario = u.Texto(QStringLiteral("Nome"));
}

void ComandoImportar(const OpcoesGlobais& globais, const OpcoesImportar& op) {
    // The bank name is checked before the session opens, so a bad --banco fails without touching
    // the database. cobNenhum leaves the bank to the file's header.
    const TLbTipoCobranca escolhido = op.banco.empty() ? cobNenhum : TipoDoBanco(op.banco);
    db::Sessao& sessao = AbreSessaoDaLinhaDeComando(globais).sessao;
    ApresentadorConsole console;
    TrocaApresentador troca(console);
    PreparaTSys(sessao, op.usuario);
    // The log goes to stderr so that stdout carries only JSON lines.
    TPainelLogStream painel(std::cerr);
    TLog log(painel);
    TLbBoleto boleto;
    // Banks whose layouts share a bank number (104 SIGCB and SICOB, 422 and 422 through 237) are
    // told apart by the user, as in the return window.
    if (escolhido != cobNenhum) boleto.Banco.SetTipoCobranca(escolhido);
    retorno::TImportaRetorno importa(sessao, boleto);
    importa.Log = &log;
    try {
        // Load errors raised as EErroLb become a message and exit code 2; other exceptions are not
        // caught here.
        importa.Carrega(QString::fromStdString(op.arquivo));
    } catch (const EErroLb& e) {
        std::cerr << e.what() << '\n';
        throw ErroJaMostrado{kSaidaErroEntrada};
    }
    // One "decisao" line is written per loaded title, with the operation chosen and whether it
    // will be processed.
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
    // Without --processar, or when no title was selected for processing, the command ends here
    // with success after the decision lines.
    if (!op.processar || importa.Processamento().IsEmpty()) return;

    retorno::TProcessaRetorno processa(sessao, boleto, &log);
    // No confirmation prompt, so the command runs unattended.
    processa.PedeConfirmacao = false;
    // Called for each title posted. The posting figures appear only when sequencia is set, lote
    // and item only when lote is set, and the costs entry and message only when they are not
    // empty.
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
    // A false result from Executa exits with code 1, after the lines already written.
    if (!processa.Executa(importa.Processamento())) throw ErroJaMostrado{1};
}

struct OpcoesSimular {
    // As typed: "000008", as lote gerar prints it, is batch 8 (an integer option would read a
    // leading zero as octal).
    std::string numero;
    // Simula fills this from numero, so any value given here is overwritten.
    int lote = 0;
    std::string saida;
    // Percentage of titles drawn as paid, from 0 to 100.
    int pagos = 80;
    std::string data;
    // Seeds the draw of cases: the same batch, seed and percentage give the same sequence of
    // cases.
    unsigned semente = 1;
};

// What the simulated bank did with one title.
enum class Caso { Confirmado, EmDia, Atrasado, Parcial, ComDesconto, Recusado, Baixado };

const char* NomeCaso(Caso c) {
    // Baixado, and any value outside the enum, gives "baixado".
    switch (c) {
        case Caso::Confirmado:
            return "confirmado";
        case Caso::EmDia:
            return "pago_em_dia";
        case Caso::Atrasado:
            return "pago_com_juros";
        case Caso::Parcial:
            return "pago_parcial";
        case Caso::ComDesconto:
            return "pago_com_desconto";
        case Caso::Recusado:
            return "recusado";
        case Caso::Baixado:
            break;
    }
    return "baixado";
}

// Whole cents: the file carries cents, and the line printed must be what the file says.
Currency Centavos(Currency c) {
    // Ties go to the even cent: 0.125 becomes 0.12 and 0.135 becomes 0.14.
    return c.Arredondar(2, Arredondamento::MeioParaPar);
}

// The first occurrence of the list that the bank's table turns into a code and back.
TLbTipoOcorrencia OcorrenciaDoBanco(TLbBoleto& b, std::initializer_list<TLbTipoOcorrencia> tipos) {
    for (TLbTipoOcorrencia t : tipos) {
        // A candidate is kept only if its code, read as an integer (or -1 when it is not a
        // number), maps back to the same occurrence. If none does, the first of the list is
        // returned anyway.
        const std::string codigo = b.Banco.TipoOCorrenciaToCod(t);
        if (!codigo.empty() &&
            b.Banco.CodOcorrenciaToTipo(static_cast<int>(TextoParaInteiroDef(codigo, -1))) == t)
            return t;
    }
    return *tipos.begin();
}

[[noreturn]] void RecusaSimulacao(const QString& mensagem) {
    std::cerr << mensagem.toStdString() << '\n';
    throw ErroJaMostrado{kSaidaErroEntrada};
}

// op is taken by value so that its lote field can be filled here.
void Simula(const OpcoesGlobais& globais, OpcoesSimular op) {
    bool numeroValido = false;
    // The typed text is parsed in decimal, so "000008" gives 8.
    op.lote = QString::fromStdString(op.numero).toInt(&numeroValido);
    if (!numeroValido || op.lote <= 0)
        RecusaSimulacao(
            QStringLiteral("Número de lote inválido: %1").arg(QString::fromStdString(op.numero)));
    if (op.pagos < 0 || op.pagos > 100) RecusaSimulacao(QStringLiteral("--pagos vai de 0 a 100."));
    QDate dataArquivo = QDate::currentDate();
    if (!op.data.empty()) {
        // Only AAAA-MM-DD is accepted; a malformed text or an impossible day is refused.
        dataArquivo = QDate::fromString(QString::fromStdString(op.data), Qt::ISODate);
        if (!dataArquivo.isValid())
            RecusaSimulacao(QStringLiteral("Data inválida: %1 (use AAAA-MM-DD)")
                                .arg(QString::fromStdString(op.data)));
    }
    db::Sessao& sessao = AbreSessaoDaLinhaDeComando(globais).sessao;
    const retorno::AcessoBanco banco(sessao);
    const QString REC = QStringLiteral("N_CTAREC");
    // The batch header is read from N_CTAREC by number, and a missing header means no such batch
    // exists.
    const retorno::Registro cab = banco.Primeiro(REC, QStringLiteral("ALTBOLC"),
                                                 {{QStringLiteral("Numero do Lote"), op.lote}});
    if (cab.Vazio()) RecusaSimulacao(QStringLiteral("Lote %1 não encontrado").arg(op.lote));
    const QString conta = cab.Texto(QStringLiteral("Codigo da Conta"));
    // The configuration is first matched on account and entry type, then on account alone when
    // that finds nothing.
    retorno::Registro conf = banco.Primeiro(
        REC, QStringLiteral("CONFBOL"),
        {{QStringLiteral("Codigo da Conta"), conta},
         {QStringLiteral("Tipo do Lancamento"), cab.Texto(QStringLiteral("Tipo do Lancamento"))}});
    if (conf.Vazio())
        conf = banco.Primeiro(REC, QStringLiteral("CONFBOL"),
                              {{QStringLiteral("Codigo da Conta"), conta}});
    // The cedente is read only when a configuration was found, so the refusal below covers both a
    // missing configuration and a missing cedente.
    const retorno::Registro ced =
        conf.Vazio()
            ? retorno::Registro()
            : banco.Primeiro(
                  REC, QStringLiteral("CEDENTE"),
                  {{QStringLiteral("Id_Cedente"), conf.Valor(QStringLiteral("Id_Cedente"))}});
    if (ced.Vazio())
        RecusaSimulacao(QStringLiteral("Conta/Parametros [%1] do lote %2 sem cedente configurado")
                            .arg(conta)
                            .arg(op.lote));

    TLbBoleto b;
    // The bank's collection type is the cedente's Banco column read as an integer.
    b.Banco.SetTipoCobranca(
        static_cast<TLbTipoCobranca>(ced.Valor(QStringLiteral("Banco")).toInt()));
    // A Layout of 240 selects CNAB 240; any other value, including an empty one, gives 400.
    b.LayoutRemessa = conf.Valor(QStringLiteral("Layout")).toInt() == 240 ? c240 : c400;
    TLbCedente& c = b.Cedente;
    auto texto = [](const retorno::Registro& r, const char* coluna) {
        return r.Texto(QLatin1String(coluna)).toStdString();
    };
    c.Nome = texto(ced, "Nome");
    c.TipoInscricao =
        ced.Texto(QStringLiteral("Tipo Pessoa")) == QLatin1String("F") ? pFisica : pJuridica;
    c.SetCNPJCPF(ApenasDigitos(texto(ced, "CNPJCPF")));
    c.SetAgencia(texto(ced, "Agencia"));
    c.AgenciaDigito = texto(ced, "AgenciaDigito");
    c.SetConta(texto(ced, "Conta"));
    c.ContaDigito = texto(ced, "ContaDigito");
    c.CodigoCedente = texto(conf, "Codigo do Cedente");
    c.Convenio = texto(conf, "Convenio");
    // The file date and the credit date both come from --data or today, and the file number is the
    // batch number.
    b.DataArquivo = retorno::DataMotor(dataArquivo);
    b.DataCreditoLanc = retorno::DataMotor(dataArquivo);
    b.NumeroArquivo = op.lote;

    // Resolved once for the bank, before any title. A bank whose partial-payment code does not
    // round-trip but whose liquidation code does gets plain liquidation instead.
    const TLbTipoOcorrencia parcial =
        OcorrenciaDoBanco(b, {toRetornoLiquidadoParcialmente, toRetornoLiquidado});
    const TLbTipoOcorrencia baixa =
        OcorrenciaDoBanco(b, {toRetornoBaixaSimples, toRetornoBaixado, toRetornoBaixadoViaArquivo});
    // Each title uses exactly two draws, one for paid or not and one for the case. Items come
    // ordered by Numero do Item, so the cases depend only on seed, percentage and item order.
    std::mt19937 sorteio(op.semente);
    auto sorteia = [&sorteio](int n) {
        // Returns a number from 0 to n-1.
        return static_cast<int>(sorteio() % static_cast<unsigned>(n));
    };
    const QString carteira = conf.Texto(QStringLiteral("Carteira"));
    for (const retorno::Registro& item :
         banco.Todos(REC, QStringLiteral("ALTBOLI"), {{QStringLiteral("Numero do Lote"), op.lote}},
                     QStringLiteral("\"Numero do Item\""))) {
        TLbTitulo& t = b.CriarTituloNaLista();
        // Twelve characters: company, document type and recipient, each formatted to width 4 by
        // FormataCampo and cut to 4.
        t.SeuNumero =
            (FormataCampo(item.Texto(QStringLiteral("Codigo da Empresa")), 4, QStringLiteral("N"))
                 .left(4) +
             FormataCampo(item.Texto(QStringLiteral("Tipo do Documento")), 4, QStringLiteral("S"))
                 .left(4) +
             FormataCampo(item.Texto(QStringLiteral("Codigo do Destinatario")), 4,
                          QStringLiteral("N"))
                 .left(4))
                .toStdString();
        t.NumeroDocumento = texto(item, "Numero do Documento");
        t.SetCarteira(carteira.toStdString());
        // The drawn slip number; "Documento no Banco" is its printed form (wallet, digit).
        t.SetNossoNumero(
            std::to_string(item.Valor(QStringLiteral("Seq_Nosso_Numero")).toLongLong()));
        const QDate vencimento = item.Data(QStringLiteral("Data de Vencimento"));
        t.SetVencimento(retorno::DataMotor(vencimento));
        const Currency valor = item.Dinheiro(QStringLiteral("Valor do Documento"));
        t.ValorDocumento = valor;

        // A first draw below pagos means paid. With 80, values 0 to 79 pay, which is 80 in 100;
        // with 0 no title pays and with 100 every title does. Paid titles then pick one of four
        // payment cases, and the rest pick confirmed, refused or written off.
        const Caso caso =
            sorteia(100) < op.pagos
                ? std::array{Caso::EmDia, Caso::Atrasado, Caso::Parcial,
                             Caso::ComDesconto}[sorteia(4)]
                : std::array{Caso::Confirmado, Caso::Recusado, Caso::Baixado}[sorteia(3)];
        QDate ocorrencia = dataArquivo;
        switch (caso) {
            case Caso::Confirmado:
                t.OcorrenciaOriginal.Tipo = toRetornoRegistroConfirmado;
                break;
            case Caso::Recusado:
                t.OcorrenciaOriginal.Tipo = toRetornoRegistroRecusado;
                t.MotivoRejeicaoComando.emplace_back("03");
                break;
            case Caso::Baixado:
                t.OcorrenciaOriginal.Tipo = baixa;
                break;
            case Caso::EmDia:
                t.OcorrenciaOriginal.Tipo = toRetornoLiquidado;
                t.ValorRecebido = valor;
                // Paid in full on the due date.
                ocorrencia = vencimento;
                break;
            case Caso::Atrasado:
                // Five days late at the suite's 1% a month.
                t.OcorrenciaOriginal.Tipo = toRetornoLiquidado;
                // 5/3000 of the value is 1% a month, spread over 30 days, for five days: 300.00
                // gives 0.50 and a receipt of 300.50. At least one cent is charged, so 1.00 gives
                // 0.01 instead of 0.00.
                t.ValorMoraJuros =
                    std::max(Centavos(valor.MulDiv(5, 3000)), Currency::FromCentavos(1));
                t.ValorRecebido = valor + t.ValorMoraJuros;
                ocorrencia = vencimento.addDays(5);
                break;
            case Caso::Parcial:
                t.OcorrenciaOriginal.Tipo = parcial;
                // Sixty percent of the value, rounded to cents and paid on the due date: 100.00
                // gives 60.00.
                t.ValorRecebido = Centavos(valor.MulDiv(6, 10));
                ocorrencia = vencimento;
                break;
            case Caso::ComDesconto:
                t.OcorrenciaOriginal.Tipo = toRetornoLiquidado;
                // A 5% discount, paid two days early: 100.00 gives 5.00 off and 95.00 received.
                t.ValorDesconto = Centavos(valor.MulDiv(5, 100));
                t.ValorRecebido = valor - t.ValorDesconto;
                ocorrencia = vencimento.addDays(-2);
                break;
        }
        t.DataOcorrencia = retorno::DataMotor(ocorrencia);
        // The credit date is the day after the occurrence, set only when money was received;
        // confirmed, refused and written-off titles have none.
        if (t.ValorRecebido > Currency()) t.DataCredito = retorno::DataMotor(ocorrencia.addDays(1));
        // The printed code is the bank's own code for the chosen occurrence, so it matches what
        // the file carries.
        Linha({{"lancamento", texto(item, "Numero do Lancamento")},
               {"documento", t.NumeroDocumento},
               {"caso", NomeCaso(caso)},
               {"ocorrencia", b.Banco.TipoOCorrenciaToCod(t.OcorrenciaOriginal.Tipo)},
               {"valor", Dinheiro(valor)},
               {"recebido", Dinheiro(t.ValorRecebido)},
               {"juros", Dinheiro(t.ValorMoraJuros)},
               {"desconto", Dinheiro(t.ValorDesconto)},
               {"data", Data(ocorrencia)}});
    }
    // Checked after the loop, so a batch with no items writes no file.
    if (b.ListadeBoletos.Count() == 0)
        RecusaSimulacao(QStringLiteral("Lote %1 sem itens").arg(op.lote));
    // The last line gives the path the engine returns for the file written, and the number of
    // titles.
    Linha({{"arquivo", b.GerarRetornoSimulado(op.saida)}, {"titulos", b.ListadeBoletos.Count()}});
}

// An engine refusal (a slip number too long for the bank, a layout without a simulated return,
// a file that cannot be written) is a refused input, never a crash.
void ComandoSimular(const OpcoesGlobais& globais, const OpcoesSimular& op) {
    try {
        Simula(globais, op);
    } catch (const EErroLb& e) {
        RecusaSimulacao(QString::fromUtf8(e.what()));
    }
}

}  // namespace

void RegistrarComandosRetornoBanco(CLI::App& app, const OpcoesGlobais& opcoes) {
    // retorno must already be registered on app. importar is added under it, while simular-retorno
    // below goes on app itself.
    CLI::App* retorno = app.get_subcommand("retorno");
    auto* importar = retorno->add_subcommand(
        "importar",
        "Carrega um retorno, confere cada título com o contas a receber e, com --processar, "
        "grava as baixas (linhas JSON)");
    auto op = std::make_shared<OpcoesImportar>();
    // CLI11 rejects a path that is not an existing file before the callback runs.
    importar->add_option("arquivo", op->arquivo, "Arquivo de retorno CNAB 400 ou 240")
        ->required()
        ->check(CLI::ExistingFile);
    importar->add_flag("--processar", op->processar, "Grava as baixas dos títulos a processar");
    importar->add_option("--usuario", op->usuario, "Chapa do usuário gravada nos lançamentos");
    importar->add_option("--banco", op->banco,
                         "Layout do banco (como \"cobCaixaSicob\"), quando o número do banco no "
                         "arquivo não basta; padrão: o banco do cabeçalho");
    importar->callback([&opcoes, op] { ComandoImportar(opcoes, *op); });

    auto sim = std::make_shared<OpcoesSimular>();
    auto* simular = app.add_subcommand(
        "simular-retorno",
        "Escreve o arquivo de retorno que o banco mandaria para um lote gravado: entradas "
        "confirmadas, pagamentos (em dia, com juros, parciais, com desconto), recusas e baixas "
        "(testes e homologação)");
    simular->add_option("lote", sim->numero, "Número do lote")->required();
    simular->add_option("--saida", sim->saida, "Arquivo de retorno a escrever")->required();
    simular->add_option("--pagos", sim->pagos, "Percentual de títulos pagos (padrão 80)");
    simular->add_option("--data", sim->data, "Data do arquivo (AAAA-MM-DD; padrão: hoje)");
    simular->add_option("--semente", sim->semente,
                        "Semente do sorteio dos casos (o mesmo lote e semente dão o mesmo "
                        "arquivo; padrão 1)");
    // The options live on in the shared pointer each callback holds. opcoes is captured by
    // reference and must outlive parsing.
    simular->callback([&opcoes, sim] { ComandoSimular(opcoes, *sim); });
}

}  // namespace lumo::cli
