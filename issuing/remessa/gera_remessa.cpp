/*
 * Generates the bank's remittance file and, for a batch not yet stored, stores the batch, as one
 * run that is either fully recorded or fully undone. Executa confirms with the user, copies header
 * and items, and locks the slip configuration and the selected receivables. It then reserves slip
 * numbers and opens a transaction, retrying while SQLite's single writer is busy. Inside that
 * transaction, ConfereLotes prunes and totals the items, the header is completed, the remittance
 * number is drawn, GeraArquivo writes a temporary file and GravaLote stores a new batch. Only
 * after the commit does the file take its final name, and NomeaArquivo picks another name on a
 * collision. Estado carries the locks, the names and the engine's title order between these steps.
 */
#include "issuing/remessa/gera_remessa.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUuid>
#include <optional>

#include "app/mensagens_lumo.h"
#include "app/utilitarios/log.h"
#include "data/cds/client_data_set.h"
#include "data/db/erros.h"
#include "data/db/sessao.h"
#include "data/utilitarios/estado_dataset.h"
#include "data/utilitarios/normaliza_nome.h"
#include "data/utilitarios/sys.h"
#include "engine/boleto/boleto.h"
#include "engine/core/arquivos.h"
#include "engine/core/erro_lb.h"
#include "issuing/comum/bloqueio_registros.h"
#include "issuing/comum/copia_dataset.h"
#include "issuing/comum/duplic_lote.h"
#include "issuing/comum/erro_emissao.h"
#include "issuing/comum/lote_emissao.h"
#include "issuing/comum/progresso.h"
#include "issuing/montagem/monta_boletos.h"
#include "issuing/remessa/nome_arquivo_remessa.h"
#include "issuing/selecao/selecao_titulos.h"

namespace lumo {

namespace {

QString Texto(TClientDataSet& ds, const char* campo) {
    return ds.FieldByName(QLatin1String(campo)).AsString();
}
// Value() keeps null apart from empty text; temValor in GravaLote relies on that difference.
QVariant Valor(TClientDataSet& ds, const char* campo) {
    return ds.FieldByName(QLatin1String(campo)).Value();
}
// Callers put the data set into edit first (Edit, IniciaCabecalho) and Post afterwards.
void Define(TClientDataSet& ds, const char* campo, const QVariant& valor) {
    ds.FieldByName(QLatin1String(campo)).SetValue(valor);
}
// Columns of a table and the data-set fields of the same (normalised) names, resolved once for
// the thousands of rows of a batch.
class TLigacaoColunas {
public:
    // Keeps each column's spaced name for the stored row and looks up its field under
    // NormalizaNome of that name, so each field pointer is resolved once per batch, not once per
    // row.
    TLigacaoColunas(TClientDataSet& ds, const QList<const char*>& colunas) {
        for (const char* c : colunas)
            pares_.append({QLatin1String(c), &ds.FieldByName(NormalizaNome(QLatin1String(c)))});
    }
    // Appends (column, value) pairs in the constructor's order. Values are read at call time, so
    // they are those of the data set's current record.
    void AcrescentaEm(TColunas& destino) const {
        for (const auto& [coluna, campo] : pares_)
            destino.append({coluna, campo->Value()});
    }

private:
    // Raw pointers into the data set's fields, so a binding must not outlive its data set.
    QVector<std::pair<QString, TField*>> pares_;
};

// Rounds a batch number held as a double to integer text: 12.0 gives "12" and 11.6 gives "12".
QString Lote(const QVariant& v) {
    return QString::number(qRound64(v.toDouble()));
}

}  // namespace

// What one generation holds until it ends: the locks, the temporary file and the titles.
struct TGeraRemessa::Estado {
    explicit Estado(db::Sessao& sessao) : bloqueios(sessao) {}
    TBloqueioRegistros bloqueios;
    QString temporario;  // the file as written, beside its final name
    QString nomeFinal;   // full path it gets after the commit
    // True when TNomeArquivoRemessa returned an empty name and the engine chose nomeFinal. The
    // rename then goes through OcuparNomeReservado, and desfaz releases the name with
    // LiberarNomeArquivo.
    bool nomeDoMotor = false;
    QStringList lancamentos, documentos;  // of the engine's titles, in order
};

// Returns r unchanged (gerado false, erro empty) when the user declines. Each refusal undoes
// everything and leaves its cause in r.erro. Exceptions other than ErroEmissao are undone and
// rethrown.
TGeraRemessa::Resultado TGeraRemessa::Executa(bool perguntar) {
    Resultado r;
    TLoteEmissao& l = lote_;
    TClientDataSet& cab = l.Cabecalho();
    TClientDataSet& itens = l.Itens();
    l.impBoletos = false;
    if (perguntar &&
        !TMensagens::MSG_Conf_Geral(
            TItensLote(l).Resumo(QStringLiteral("Confirma gerar arquivo de remessa ?")), 0))
        return r;

    GravaSeNecessario(cab);
    // The copies are taken after GravaSeNecessario, so desfaz returns header and items to the
    // state they had at that point.
    TCopiaDataSet copiaCabecalho(cab), copiaItens(itens);
    // Kept so that desfaz can put back NumRemessa, which the run replaces with a newly drawn
    // number.
    const int remessaAnterior = l.NumRemessa;
    // Scoped: the window stays busy until Executa leaves, whether by return or by exception.
    TOcupado ocupa(Ocupado);
    Estado e(l.sessao);
    // Optional so the transaction can start late, inside the retry loop, and be dropped by desfaz;
    // dropping it without Commit is the rollback.
    std::optional<db::Transacao> transacao;
    // Back to what the database holds: the unit is rolled back, the file removed, the window's
    // data sets as they were.
    auto desfaz = [&] {
        transacao.reset();
        if (!e.temporario.isEmpty()) QFile::remove(e.temporario);
        // Only a name the engine chose was reserved; a name from TNomeArquivoRemessa has nothing
        // to release.
        if (e.nomeDoMotor && !e.nomeFinal.isEmpty()) LiberarNomeArquivo(e.nomeFinal.toStdString());
        l.boleto.NomeArqRemessa.clear();
        l.NumRemessa = remessaAnterior;
        copiaCabecalho.Restaura();
        copiaItens.Restaura();
    };
    // Shared exit for refusals: undo, then log line, dialog and r.erro; gerado stays false.
    auto recusa = [&](const QString& mensagem) {
        desfaz();
        l.log.Texto().Erro(mensagem);
        TMensagens::MSG_Erro(mensagem);
        r.erro = mensagem;
        return r;
    };

    // One batch per slip configuration at a time: its counters are drawn by one station until
    // its batch is stored, so two batches of an account never interleave their draws.
    if (l.LocalizaConfiguracao()) {
        TClientDataSet& conf = l.Configuracoes();
        // Trava returns the index of the first key it could not lock within esperaBloqueioMs, or a
        // negative value when all were locked. With one key here, 0 means the configuration is
        // held elsewhere.
        if (e.bloqueios.Trava(QStringLiteral("CONFBOL"),
                              {conf.FieldByName(QStringLiteral("Id_Confbol")).Value()},
                              l.esperaBloqueioMs) >= 0)
            return recusa(
                QStringLiteral("A configuração da conta %1, carteira %2 está sendo "
                               "utilizada por outro usuário (outra remessa em "
                               "andamento). Tabela: ConfBol")
                    .arg(Texto(conf, "Codigo_da_Conta"), Texto(conf, "Tipo_do_Lancamento")));
    }
    // The receivables' locks come before the transaction: a station editing one of them must
    // be able to store its edit while this one waits.
    QVariantList lancamentos;
    {
        // Field indexes are resolved once so that every row can be read by position through
        // ValorEm.
        const int selecao = itens.FieldByName(QStringLiteral("Selecao")).Index();
        const int lanc = itens.FieldByName(QStringLiteral("Numero_do_Lancamento")).Index();
        for (int linha = 0; linha < itens.RecordCount(); ++linha)
            if (itens.ValorEm(linha, selecao).toBool())
                lancamentos.append(itens.ValorEm(linha, lanc));
    }
    // Locks all selected receivables in one call. If the third one is held by another station,
    // recusado is 2 and the message names lancamentos[2].
    const qsizetype recusado =
        e.bloqueios.Trava(QStringLiteral("DUPLIC"), lancamentos, l.esperaBloqueioMs);
    if (recusado >= 0)
        return recusa(QStringLiteral("O lançamento ") + lancamentos[recusado].toString() +
                      QStringLiteral(" está sendo utilizado por outro usuário. Tabela: Duplic"));

    TMontaBoletos monta(l);
    monta.DefineBloqueios(&e.bloqueios);
    // Only a header whose batch number is 0, that is a batch not yet stored, lets the receivables
    // pass to the batch.
    monta.DeixaReceberParaOLote(cab.FieldByName(QStringLiteral("Numero_do_Lote")).AsInteger() == 0);
    try {
        // Slip numbers are reserved before the transaction opens; a number drawn here stays drawn
        // even if the run is undone.
        monta.ReservaNossosNumeros();
        QElapsedTimer espera;
        espera.start();
        // Retries the transaction start every 200 ms while the database reports a lock. After
        // kEsperaTransacaoMs (60 s) the error is rethrown into catch(...) below, which undoes the
        // run and propagates it.
        for (;;) {
            try {
                transacao.emplace(l.sessao);
                break;
            } catch (const db::ErroBloqueio&) {
                // SQLite has one writer: another station is storing its batch.
                if (espera.elapsed() >= kEsperaTransacaoMs) throw;
                QThread::msleep(200);
            }
        }

        bool montou = false;
        // Assembly errors are caught here rather than by the outer handler. That way the log is
        // cleared and ends with "Processo Abortado !" instead of recusa's single error line.
        try {
            montou = monta.Executa();
        } catch (const ErroEmissao& erro) {
            desfaz();
            l.log.Clear();
            l.log.Texto().Erro(erro.Mensagem());
            l.log.Texto().Simples(QStringLiteral("Processo Abortado !"));
            TMensagens::MSG_Erro(erro.Mensagem());
            r.erro = erro.Mensagem();
            return r;
        }
        // A false result without an exception is an abort: r.erro gets the abort text and no error
        // dialog is shown.
        if (!montou) {
            desfaz();
            l.log.Clear();
            l.log.Texto().Simples(QStringLiteral("Processo Abortado !"));
            r.erro = QStringLiteral("Processo Abortado !");
            return r;
        }
        // ConfereLotes has already logged the conflict and set r.erro, so only the undo remains.
        if (!ConfereLotes(r)) {
            desfaz();
            return r;
        }
        // Records the surviving items in order. GeraArquivo pairs this list by index with the
        // engine's ListadeBoletos to name a refused title.
        for (itens.First(); !itens.Eof(); itens.Next()) {
            e.lancamentos.append(Texto(itens, "Numero_do_Lancamento"));
            e.documentos.append(Texto(itens, "Numero_do_Documento"));
        }

        IniciaCabecalho(cab);
        // Valor_da_Operacao is the total less Despesas: a total of 1500.00 with 25.50 of expenses
        // gives 1474.50.
        Define(cab, "Valor_Total", r.total.ToDouble());
        Define(
            cab, "Valor_da_Operacao",
            (r.total - Currency::FromDouble(cab.FieldByName(QStringLiteral("Despesas")).AsFloat()))
                .ToDouble());
        // The operation date is filled with the current moment only when it is blank.
        if (cab.FieldByName(QStringLiteral("Data_da_Operacao")).IsNull())
            Define(cab, "Data_da_Operacao", QDateTime::currentDateTime());
        cab.Post();

        l.LocalizaConfiguracao();
        TClientDataSet& conf = l.Configuracoes();
        // The next remittance number is drawn inside the transaction, so a rollback takes it back
        // together with everything else.
        l.NumRemessa = l.confbol.GetProximoNumeroRemessa(Texto(conf, "Codigo_da_Conta"),
                                                         Texto(conf, "Tipo_do_Lancamento"));
        r.remessa = l.NumRemessa;
        // Writes the file under a temporary name; a refusal here arrives as ErroEmissao and goes
        // to recusa.
        GeraArquivo(e, r);

        const int loteCabecalho = cab.FieldByName(QStringLiteral("Numero_do_Lote")).AsInteger();
        // Batch 0 means the batch is not stored yet: GravaLote draws a number and writes all rows.
        // Otherwise only the file is produced again for the stored batch.
        if (loteCabecalho == 0) {
            GravaLote(e, r);
            r.loteNovo = true;
        } else {
            r.lote = loteCabecalho;
        }
        // After Commit the transaction is reset, and from here on nothing is rolled back.
        transacao->Commit();
        transacao.reset();
    } catch (const ErroEmissao& erro) {
        return recusa(erro.Mensagem());
    } catch (...) {
        desfaz();
        throw;
    }

    // Committed: the file takes its name. A name taken meanwhile by another station's file
    // moves this one to the next free name.
    QString final = e.nomeFinal;
    QString falha;
    // Stops on success. It gives up when the target does not exist (so the rename failed for
    // another reason) or after 31 attempts. Otherwise it asks NomeaArquivo for another name and
    // tries again.
    for (int tentativa = 0;; ++tentativa) {
        // The engine's default name is claimed by an empty file of this process: the file
        // takes that claim's place. Any other name is taken only while nobody has it.
        if (e.nomeDoMotor ? OcuparNomeReservado(e.temporario.toStdString(), final.toStdString())
                          : QFile::rename(e.temporario, final))
            break;
        if (!QFileInfo::exists(final) || tentativa >= 30) {
            falha = QStringLiteral("não foi possível renomear o arquivo");
            break;
        }
        try {
            final = NomeaArquivo(e);
        } catch (const std::exception& erro) {
            falha = QString::fromUtf8(erro.what());
            break;
        }
    }
    // The batch is committed, so gerado is true even if the rename failed. In that case arquivo is
    // the temporary path and erro tells the user to rename it.
    r.gerado = true;
    if (!falha.isEmpty()) {
        r.arquivo = e.temporario;
        r.erro = QStringLiteral(
                     "O lote %1 foi gravado, mas o arquivo de remessa ficou com o nome "
                     "provisório %2 (%3). Renomeie-o antes de enviá-lo ao banco.")
                     .arg(r.lote)
                     .arg(QDir::toNativeSeparators(e.temporario), falha);
        l.log.Texto().Erro(r.erro);
        TMensagens::MSG_Erro(r.erro);
    } else {
        r.arquivo = final;
    }
    // From here on the engine's remittance name is the name the file actually has, final or
    // temporary.
    l.boleto.NomeArqRemessa = QFileInfo(r.arquivo).fileName().toStdString();
    l.log.Texto().Simples(QStringLiteral("Arquivo gerado em "));
    l.log.Texto().Link(QDir::toNativeSeparators(r.pasta));
    return r;
}

// Deletes the unselected rows, then totals every remaining item whose batch is empty or equals the
// header's batch. Each conflict clears the log, so the log and r.erro keep only the last conflict.
// Returns false when any item conflicted and leaves the cursor on the first record.
bool TGeraRemessa::ConfereLotes(Resultado& r) {
    TLoteEmissao& l = lote_;
    TClientDataSet& itens = l.Itens();
    const int loteCabecalho =
        l.Cabecalho().FieldByName(QStringLiteral("Numero_do_Lote")).AsInteger();
    TEtapaProgresso progresso(l.progresso, itens.RecordCount());
    bool conflito = false;
    itens.DisableControls();
    try {
        TField& selecao = itens.FieldByName(QStringLiteral("Selecao"));
        // Walks backwards so a Delete does not shift rows still to be visited: with 5 rows,
        // deleting row 3 leaves rows 1 and 2 in place.
        for (int linha = itens.RecordCount(); linha >= 1; --linha) {
            itens.SetRecNo(linha);
            if (!selecao.AsBoolean()) itens.Delete();
        }
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const double lote = itens.FieldByName(QStringLiteral("Numero_do_Lote")).AsFloat();
            // Numbers below 1 count as no batch. An item in batch 7 conflicts when the header has
            // 0 or 9; an item in batch 9 with header 9 does not.
            if (lote >= 1 && qRound64(lote) != loteCabecalho) {
                l.log.Clear();
                r.erro = TDuplicDoLote::MensagemJaLancado(Texto(itens, "Numero_do_Lancamento"),
                                                          Texto(itens, "Numero_do_Documento"),
                                                          Lote(lote));
                l.log.Texto().Erro(r.erro);
                conflito = true;
            } else {
                r.total += Currency::FromDouble(
                    itens.FieldByName(QStringLiteral("Valor_do_Documento")).AsFloat());
                ++r.titulos;
            }
            progresso.Posicao(itens.RecNo());
        }
        itens.First();
    } catch (...) {
        // Controls are re-enabled on both the normal and the exception exit.
        itens.EnableControls();
        throw;
    }
    itens.EnableControls();
    return !conflito;
}

// Chooses a new name after a rename collision. With engine naming, it clears NomeArqRemessa so
// that CalcularNomeArquivoRemessa computes a fresh name. Otherwise TNomeArquivoRemessa scans the
// letters again, skipping names now on disk.
QString TGeraRemessa::NomeaArquivo(Estado& e) {
    TLbBoleto& b = lote_.boleto;
    if (e.nomeDoMotor) {
        b.NomeArqRemessa.clear();
        return QString::fromStdString(b.Banco.CalcularNomeArquivoRemessa());
    }
    TNomeArquivoRemessa nome(lote_);
    const QString arquivo = nome.Executa();
    return QDir(nome.Pasta()).filePath(arquivo);
}

// Sets the folder and final name, then has the engine write the remittance into a temporary file
// beside that name. Engine errors become ErroEmissao, which names the refused title when one can
// be found.
void TGeraRemessa::GeraArquivo(Estado& e, Resultado& r) {
    TLbBoleto& b = lote_.boleto;
    TNomeArquivoRemessa nome(lote_);
    const QString arquivo = nome.Executa();
    r.pasta = nome.Pasta();
    // An empty name from TNomeArquivoRemessa hands the naming to the engine.
    e.nomeDoMotor = arquivo.isEmpty();
    if (e.nomeDoMotor) {
        b.NomeArqRemessa.clear();
        try {
            e.nomeFinal = QString::fromStdString(b.Banco.CalcularNomeArquivoRemessa());
        } catch (const EErroLb& erro) {
            throw ErroEmissao(QString::fromUtf8(erro.what()));
        }
    } else {
        e.nomeFinal = QDir(r.pasta).filePath(arquivo);
    }
    // Unique per run, so two stations naming the same file never write the same temporary.
    e.temporario = e.nomeFinal + QLatin1Char('.') +
                   QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".parcial");
    b.NomeArqRemessa = QFileInfo(e.temporario).fileName().toStdString();
    try {
        b.GerarRemessa(lote_.NumRemessa);
    } catch (const EErroLb& erro) {
        // The partial file is removed, then each title is checked alone in list order. The first
        // title the engine refuses is named through its receivable and document; titles past the
        // recorded list are skipped. If no title is refused, the general error is thrown.
        QFile::remove(e.temporario);
        // Name the title the bank's layout refused: each one alone through the same records.
        int i = 0;
        for (const auto& t : b.ListadeBoletos) {
            try {
                b.ConferirTituloRemessa(*t, lote_.NumRemessa);
            } catch (const EErroLb& doTitulo) {
                if (i < e.lancamentos.size())
                    throw ErroEmissao(IdentificaTitulo(e.lancamentos[i], e.documentos[i]) +
                                      QString::fromUtf8(doTitulo.what()));
            }
            ++i;
        }
        throw ErroEmissao(QString::fromUtf8(erro.what()));
    }
}

// Runs inside Executa's transaction, so a throw here rolls back everything. The order is: draw a
// batch number, post it on the header, and lock its AltBolC row. Then insert the header row, and
// for each item update it from the header, add its AltBolI row and stamp its receivable in Duplic.
void TGeraRemessa::GravaLote(Estado& e, Resultado& r) {
    TLoteEmissao& l = lote_;
    TClientDataSet& cab = l.Cabecalho();
    TClientDataSet& itens = l.Itens();
    // Client code "0232" changes three things: the company columns join the stamp, items take the
    // header's company, and the Duplic key becomes receivable, type and document without the
    // company.
    const bool instalacao0232 = TSys.Codigo_do_Cliente == QLatin1String("0232");

    r.lote = l.altbolc.daoALTBOLC->GeraNumLote().toInt();
    IniciaCabecalho(cab);
    Define(cab, "Numero_do_Lote", r.lote);
    cab.Post();
    // GravaAltBolC: the header row is written under its record lock.
    if (e.bloqueios.Trava(QStringLiteral("ALTBOLC"), {r.lote}, 2000) >= 0) {
        l.log.Texto().Erro(QStringLiteral("O Lote não foi salvo"));
        throw ErroEmissao(QStringLiteral("O lançamento %1 está sendo utilizado por outro usuário. "
                                         "Tabela: AltbolC")
                              .arg(r.lote));
    }
    TColunas c;
    TLigacaoColunas(cab, {"Numero do Lote",
                          "Codigo da Empresa",
                          "Nome Fantasia Empresa",
                          "Data da Operacao",
                          "Codigo da Conta",
                          "Tipo da Conta",
                          "Descricao da Conta",
                          "Tipo do Lancamento",
                          "Descricao do Lancamento",
                          "Multa",
                          "Tipo Taxa de Juros",
                          "NDias Taxa de Juros",
                          "Taxa de Juros",
                          "Valor de Juros",
                          "Valor Total",
                          "Despesas",
                          "Valor da Operacao",
                          "Numero do Lancamento",
                          "Documento no Banco",
                          "Codigo_Usuario",
                          "Numero_Controle_Dia",
                          "Codigo_Empresa_Avalista",
                          "Razao Social_Avalista",
                          "Codigo Plano_Conta",
                          "Descricao Plano_Conta",
                          "Codigo CCusto",
                          "Descricao CCusto"})
        .AcrescentaEm(c);
    // Inclusion date and time (hh:mm) are appended after the header columns.
    const QDateTime agora = QDateTime::currentDateTime();
    c.append({QStringLiteral("Data_Inclusao"), agora.date()});
    c.append({QStringLiteral("Hora_Inclusao"), agora.toString(QStringLiteral("hh:mm"))});
    TGravadorTabela(l.sessao, QStringLiteral("N_CTAREC"), QStringLiteral("AltBolC")).Insere(c);
    l.log.Clear();
    l.log.Texto().Ok(QStringLiteral("Lote Salvo"));

    TGravadorTabela altboli(l.sessao, QStringLiteral("N_CTAREC"), QStringLiteral("AltBolI"));
    TDuplicDoLote duplic(l.sessao);
    bool temBoleto = false;
    // temBoleto says whether a boleto payment type exists. Only then are payment type "BO" and its
    // description stamped on the receivable.
    const QString descricaoBoleto =
        TDuplicDoLote::DescricaoTipoPagamentoBoleto(l.sessao, &temBoleto);
    const QString contaCab = Texto(cab, "Codigo_da_Conta");
    // Only when the header's account is found in the accounts table does it replace an item's
    // different account.
    const bool contaNaLista = !l.contas.daoCONTA->cdsTabela
                                   ->Lookup(QStringLiteral("Codigo_da_Conta"), {contaCab},
                                            QStringLiteral("Codigo_da_Conta"))
                                   .isNull();
    // Interest and fine values are copied from the header only when they are not null. Type, cost
    // centre and chart account are copied only when their text is not empty.
    auto temValor = [&cab](const char* campo) { return !Valor(cab, campo).isNull(); };
    auto temTexto = [&cab](const char* campo) { return !Texto(cab, campo).isEmpty(); };

    // An AltBolI row is the item's columns followed by the header's charge and classification
    // columns, read after the item is posted.
    const TLigacaoColunas itemAltBolI(itens, {"Numero do Lote",         "Numero do Item",
                                              "Codigo do Documento",    "Tipo do Documento",
                                              "Serie do Documento",     "Numero do Documento",
                                              "Numero do Lancamento",   "Tipo",
                                              "Codigo do Destinatario", "Nome Fantasia EmitDest",
                                              "Razao Social",           "Saldo do Documento",
                                              "Data de Vencimento",     "Data de Emissao",
                                              "Valor do Documento",     "Codigo da Conta",
                                              "Descricao da Conta",     "Codigo da Empresa",
                                              "Nome Fantasia Empresa",  "Data da Operacao",
                                              "Tipo do Lancamento",     "Descricao do Lancamento",
                                              "Documento no Banco",     "Seq_Nosso_Numero",
                                              "Valor do Desconto",      "Data Limite Desconto"});
    const TLigacaoColunas cabecalhoAltBolI(
        cab,
        {"Multa", "Tipo Taxa de Juros", "NDias Taxa de Juros", "Taxa de Juros", "Valor de Juros",
         "Codigo Plano_Conta", "Descricao Plano_Conta", "Codigo CCusto", "Descricao CCusto"});
    // The receivable's stamp: the batch and the item's account, slip type, charges, cost centre
    // and chart account (these two only when the header names them) and slip.
    QList<const char*> colunasCarimbo{"Codigo da Conta", "Descricao da Conta"};
    if (instalacao0232)
        colunasCarimbo << "Codigo da Empresa"
                       << "Nome Fantasia Empresa";
    colunasCarimbo << "Tipo do Lancamento"
                   << "Descricao do Lancamento"
                   << "Multa"
                   << "Tipo Taxa de Juros"
                   << "NDias Taxa de Juros"
                   << "Taxa de Juros"
                   << "Valor de Juros";
    if (temTexto("Codigo_CCusto"))
        colunasCarimbo << "Codigo CCusto"
                       << "Descricao CCusto";
    if (temTexto("Codigo_Plano_Conta"))
        colunasCarimbo << "Codigo Plano_Conta"
                       << "Descricao Plano_Conta";
    colunasCarimbo << "Documento no Banco"
                   << "Seq_Nosso_Numero";
    // Bound to the items, so the stamp carries each item's values after the header overrides below
    // have been posted.
    const TLigacaoColunas carimbo(itens, colunasCarimbo);

    TEtapaProgresso progresso(l.progresso, itens.RecordCount());
    itens.DisableControls();
    try {
        int numero = 0;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            itens.Edit();
            Define(itens, "Numero_do_Lote", r.lote);
            // Items removed from the list leave gaps and repeats in the running numbers: the
            // stored batch numbers its items 1..n in grid order.
            Define(itens, "Numero_do_Item", ++numero);
            if (contaCab != Texto(itens, "Codigo_da_Conta") && contaNaLista) {
                Define(itens, "Codigo_da_Conta", contaCab);
                Define(itens, "Descricao_da_Conta", Valor(cab, "Descricao_da_Conta"));
            }
            if (instalacao0232 &&
                Texto(cab, "Codigo_da_Empresa") != Texto(itens, "Codigo_da_Empresa")) {
                Define(itens, "Codigo_da_Empresa", Valor(cab, "Codigo_da_Empresa"));
                Define(itens, "Nome_Fantasia_Empresa", Valor(cab, "Nome_Fantasia_Empresa"));
            }
            if (Texto(cab, "Tipo_do_Lancamento") != Texto(itens, "Tipo_do_Lancamento")) {
                Define(itens, "Tipo_do_Lancamento", Valor(cab, "Tipo_do_Lancamento"));
                Define(itens, "Descricao_do_Lancamento", Valor(cab, "Descricao_do_Lancamento"));
            }
            for (const char* campo : {"Taxa_de_Juros", "Multa", "Valor_de_Juros"})
                if (temValor(campo)) Define(itens, campo, Valor(cab, campo));
            if (temTexto("Tipo_Taxa_de_Juros")) {
                Define(itens, "Tipo_Taxa_de_Juros", Valor(cab, "Tipo_Taxa_de_Juros"));
                Define(itens, "NDias_Taxa_de_Juros", Valor(cab, "NDias_Taxa_de_Juros"));
            }
            if (temTexto("Codigo_CCusto")) {
                Define(itens, "Codigo_CCusto", Valor(cab, "Codigo_CCusto"));
                Define(itens, "Descricao_CCusto", Valor(cab, "Descricao_CCusto"));
            }
            if (temTexto("Codigo_Plano_Conta")) {
                Define(itens, "Codigo_Plano_Conta", Valor(cab, "Codigo_Plano_Conta"));
                Define(itens, "Descricao_Plano_Conta", Valor(cab, "Descricao_Plano_Conta"));
            }
            itens.Post();

            // GravaAltBolI
            TColunas i;
            itemAltBolI.AcrescentaEm(i);
            cabecalhoAltBolI.AcrescentaEm(i);
            altboli.InsereEmLote(i);
            const QString documento = Texto(itens, "Numero_do_Documento");
            l.log.Texto().Ok(QStringLiteral("Documento ") + documento + QStringLiteral(" salvo"));

            // The receivable carries the batch from now on.
            const QString lancamento = Texto(itens, "Numero_do_Lancamento");
            TColunas chave;
            if (instalacao0232)
                chave = {{QStringLiteral("Numero do Lancamento"), lancamento},
                         {QStringLiteral("Tipo do Documento"), Texto(itens, "Tipo_do_Documento")},
                         {QStringLiteral("Numero do Documento"), documento}};
            else
                chave = {{QStringLiteral("Codigo da Empresa"), Texto(itens, "Codigo_da_Empresa")},
                         {QStringLiteral("Tipo do Documento"), Texto(itens, "Tipo_do_Documento")},
                         {QStringLiteral("Numero do Documento"), documento},
                         {QStringLiteral("Numero do Lancamento"), lancamento}};
            // Duplic's changed columns: the batch first, then the stamp, then the boleto payment
            // type when one exists.
            TColunas d{{QStringLiteral("Numero_do_Lote"), static_cast<double>(r.lote)}};
            carimbo.AcrescentaEm(d);
            if (temBoleto) {
                d.append({QStringLiteral("Tipo do Pagamento"), QStringLiteral("BO")});
                d.append({QStringLiteral("Descricao Tipo Pagamento"), descricaoBoleto});
            }
            duplic.GravaEmLote(d, chave, r.lote, lancamento, documento);
            progresso.Posicao(itens.RecNo());
        }
        // Both writers get Descarrega after the last item, before the cursor returns to the first
        // one.
        altboli.Descarrega();
        duplic.Descarrega();
        itens.First();
    } catch (...) {
        // A pending item edit is cancelled and controls are re-enabled before rethrowing; Executa
        // then rolls back and restores the copies.
        CancelaSeNecessario(itens);
        itens.EnableControls();
        throw;
    }
    itens.EnableControls();
}

}  // namespace lumo
