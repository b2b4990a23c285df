/*
 * Holds the database work behind the batch lookup and maintenance, all as parameterised statements
 * on the N_CTAREC connection. The lookups list stored batch headers by operation date, either as
 * plain values or into the header controller's set, and load receivables by entry number.
 * TExcluiRemessa::Executa checks the entries against the batch and locks the batch, then its
 * receivables. Inside one transaction it then deletes the items, detaches the receivables, and
 * either rewrites the batch totals or deletes the emptied batch. TLimpaNossoNumero clears the bank
 * numbers of receivables not in a batch, after the same receivables lock and, through Executa, a
 * permission check.
 */
#include "issuing/manutencao/manutencao_remessa.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <optional>

#include "app/login/controle_permissao.h"
#include "app/utilitarios/log.h"
#include "data/controllers/controller.h"
#include "data/db/erros.h"
#include "data/db/query.h"
#include "data/db/sessao.h"
#include "data/utilitarios/sys.h"
#include "engine/core/currency.h"
#include "issuing/comum/bloqueio_registros.h"

namespace lumo {

namespace {

const QString kRec = QStringLiteral("N_CTAREC");
// SQLite has one writer: another station storing its batch holds the write lock meanwhile.
constexpr int kEsperaTransacaoMs = 30000;

// The entry numbers, deduplicated and trimmed, as bound parameters ":pL0, :pL1, ...".
QString Parametros(const QStringList& valores) {
    // Builds only the placeholder text, one placeholder per value in order, e.g. three entries
    // give ":pL0, :pL1, :pL2". An empty list yields empty text and hence "in ()", so every caller
    // in this file returns early when there are no entries.
    QStringList p;
    for (int i = 0; i < valores.size(); ++i)
        p.append(QStringLiteral(":pL%1").arg(i));
    return p.join(QStringLiteral(", "));
}

void Liga(db::Consulta& q, const QStringList& valores) {
    // The names must match Parametros: pL<i> gets the i-th value as text.
    for (int i = 0; i < valores.size(); ++i)
        q.ParamByName(QStringLiteral("pL%1").arg(i)).SetAsString(valores[i]);
}

// Runs `instrucao` + "in (<the entries>)" with the batch bound as :pLote; the rows it touched.
int ExecutaNoLote(db::Sessao& sessao, const QString& instrucao, int lote,
                  const QStringList& lancamentos) {
    // The caller passes the statement up to and including "in ("; the placeholders and the closing
    // parenthesis are added here.
    db::Consulta q(sessao, kRec);
    q.Add(instrucao + Parametros(lancamentos) + QLatin1Char(')'));
    q.ParamByName(QStringLiteral("pLote")).SetAsInteger(lote);
    Liga(q, lancamentos);
    q.ExecSQL();
    return q.RowsAffected();
}

// Trims each entry and drops blanks and repeats, keeping the order of first appearance, e.g. {"
// 12", "12", "", "7 "} becomes {"12", "7"}. Every write path starts from this list, so locks,
// placeholders and messages index the same values.
QStringList Limpos(const QStringList& lancamentos) {
    QStringList r;
    for (const QString& l : lancamentos) {
        const QString t = l.trimmed();
        if (!t.isEmpty() && !r.contains(t)) r.append(t);
    }
    return r;
}

// Keeps the order, so the non-negative index that Trava returns can be used directly on
// lancamentos.
QVariantList Variantes(const QStringList& l) {
    QVariantList r;
    for (const QString& s : l)
        r.append(s);
    return r;
}

// Retries every 200 ms while db::ErroBloqueio is thrown, and rethrows once 30 s have passed; any
// other error passes through at once. The optional lets the transaction outlive this call and be
// committed by the caller.
void AbreTransacao(db::Sessao& sessao, std::optional<db::Transacao>& t) {
    QElapsedTimer espera;
    espera.start();
    for (;;) {
        try {
            t.emplace(sessao);
            return;
        } catch (const db::ErroBloqueio&) {
            if (espera.elapsed() >= kEsperaTransacaoMs) throw;
            QThread::msleep(200);
        }
    }
}

// Audit suffix in the form " por <code>-<name> dd/MM/yyyy-hh:mm", using the local time to the
// minute.
QString Quem() {
    const QDateTime agora = QDateTime::currentDateTime();
    return QStringLiteral(" por ") + TSys.Codigo_do_Usuario + QLatin1Char('-') + TSys.Nome_Usuario +
           QLatin1Char(' ') + agora.date().toString(QStringLiteral("dd/MM/yyyy")) +
           QLatin1Char('-') + agora.time().toString(QStringLiteral("hh:mm"));
}

// Batches whose operation date lies in [de, ate], in batch order.
void MontaConsultaRemessas(db::Consulta& q, const QDate& de, const QDate& ate) {
    // Shared by both ConsultaRemessas overloads, so the plain list and the controller's set come
    // from the same statement.
    q.Add(QStringLiteral(
        "select AltBolC.* from \":N_CTAREC:AltBolC\" where (AltBolC.\"Data da Operacao\" between "
        ":pDe and :pAte) order by AltBolC.\"Numero do Lote\""));
    q.ParamByName(QStringLiteral("pDe")).SetAsDate(de);
    q.ParamByName(QStringLiteral("pAte")).SetAsDate(ate);
}

}  // namespace

// Walks the open cursor once and copies each batch's fields by their spaced column names.
QVector<TRemessaGravada> ConsultaRemessas(db::Sessao& sessao, const QDate& de, const QDate& ate) {
    db::Consulta q(sessao, kRec);
    MontaConsultaRemessas(q, de, ate);
    q.Open();
    QVector<TRemessaGravada> r;
    for (q.First(); !q.Eof(); q.Next()) {
        auto texto = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsString(); };
        TRemessaGravada g;
        g.lote = q.FieldByName(QStringLiteral("Numero do Lote")).AsInteger();
        g.dataOperacao = q.FieldByName(QStringLiteral("Data da Operacao")).AsDate();
        g.empresa = texto("Codigo da Empresa");
        g.conta = texto("Codigo da Conta");
        g.descricaoConta = texto("Descricao da Conta");
        g.tipo = texto("Tipo do Lancamento");
        g.descricaoTipo = texto("Descricao do Lancamento");
        g.valorTotal = q.FieldByName(QStringLiteral("Valor Total")).AsFloat();
        r.append(g);
    }
    return r;
}

// Replaces the text of the header controller's query, reopens it, then copies the rows into its
// client data set.
void ConsultaRemessas(TREC_ALTBOLCController& remessas, const QDate& de, const QDate& ate) {
    TREC_ALTBOLCDaoBDE& dao = *remessas.daoALTBOLC;
    dao.Query->Close();
    dao.Query->Clear();
    MontaConsultaRemessas(*dao.Query, de, ate);
    dao.Query->Open();
    dao.SetClientDataSetValues();
}

// The entry numbers of the batch's items, trimmed, in item order. An unknown batch and a batch
// without items both give an empty list.
QStringList LancamentosDoLote(db::Sessao& sessao, int lote) {
    db::Consulta q(sessao, kRec);
    q.Add(
        QStringLiteral("select AltBolI.\"Numero do Lancamento\" from \":N_CTAREC:AltBolI\" "
                       "where AltBolI.\"Numero do Lote\" = :pLote order by "
                       "AltBolI.\"Numero do Item\""));
    q.ParamByName(QStringLiteral("pLote")).SetAsInteger(lote);
    QStringList r;
    for (q.Open(); !q.Eof(); q.Next())
        r.append(q.Fields()[0].AsString().trimmed());
    return r;
}

void MontaConsultaReceber(db::Consulta& q, const QStringList& lancamentos) {
    q.Add(QStringLiteral("select Duplic.* from \":N_CTAREC:Duplic\" where "
                         "Duplic.\"Numero do Lancamento\" in (") +
          Parametros(lancamentos) + QStringLiteral(") order by Duplic.\"Numero do Lancamento\""));
    Liga(q, lancamentos);
}

void CarregaReceber(TREC_DUPLICController& duplic, const QStringList& pedidos) {
    TREC_DUPLICDaoBDE& dao = *duplic.daoDUPLIC;
    // The entries are cleaned first, so a list made only of blanks counts as empty.
    const QStringList lancamentos = Limpos(pedidos);
    if (lancamentos.isEmpty()) {
        // No statement with an empty list: nothing to show.
        if (dao.cdsTabela->Active()) dao.cdsTabela->EmptyDataSet();
        return;
    }
    dao.Query->Close();
    dao.Query->Clear();
    MontaConsultaReceber(*dao.Query, lancamentos);
    dao.Query->Open();
    dao.SetClientDataSetFields();
    dao.SetClientDataSetValues();
}

TExcluiRemessa::Resultado TExcluiRemessa::Executa(int lote, const QStringList& pedidos) {
    Resultado res;
    const QStringList lancamentos = Limpos(pedidos);
    // The log is cleared at the start of each run, so it holds a single run.
    log_.Clear();
    if (lancamentos.isEmpty()) {
        res.mensagem = QStringLiteral("Não existem Títulos Selecionados nesta Remessa !");
        log_.Texto().Atencao(QStringLiteral("Não existem Títulos Selecionados nesta Remessa"));
        return res;
    }
    log_.Texto().Atencao(QStringLiteral("Aguarde Excluindo Títulos da Remessa"));

    // The titles asked for must all be items of this batch.
    const QStringList doLote = LancamentosDoLote(sessao_, lote);
    // An empty result cannot tell a missing batch from one with no items, hence the combined
    // message.
    if (doLote.isEmpty()) {
        res.mensagem = QStringLiteral("Lote %1 não encontrado ou sem títulos").arg(lote);
        log_.Texto().Erro(res.mensagem);
        return res;
    }
    // Every cleaned entry is checked, and the message lists all outsiders, e.g. asking for 12 and
    // 99 on a batch holding 12 and 15 reports "99".
    QStringList fora;
    for (const QString& l : lancamentos)
        if (!doLote.contains(l)) fora.append(l);
    if (!fora.isEmpty()) {
        res.mensagem = QStringLiteral("Lançamento(s) fora do lote %1: %2")
                           .arg(lote)
                           .arg(fora.join(QStringLiteral(", ")));
        log_.Texto().Erro(res.mensagem);
        return res;
    }

    TBloqueioRegistros bloqueios(sessao_);
    // The batch header is locked before its receivables; a non-negative result means a conflict. A
    // failure at either step returns before anything is written.
    if (bloqueios.Trava(QStringLiteral("ALTBOLC"), {QVariant(lote)}, esperaBloqueioMs) >= 0) {
        res.mensagem =
            QStringLiteral("O lote %1 está sendo utilizado por outro usuário. Tabela: AltBolC")
                .arg(lote);
        log_.Texto().Erro(res.mensagem);
        return res;
    }
    if (const qsizetype i =
            bloqueios.Trava(QStringLiteral("DUPLIC"), Variantes(lancamentos), esperaBloqueioMs);
        i >= 0) {
        res.mensagem = QStringLiteral("O lançamento ") + lancamentos[i] +
                       QStringLiteral(" está sendo utilizado por outro usuário. Tabela: Duplic");
        log_.Texto().Erro(res.mensagem);
        return res;
    }

    // Writes begin only once both locks are held. AbreTransacao waits out another station's write
    // lock.
    std::optional<db::Transacao> transacao;
    AbreTransacao(sessao_, transacao);
    // removidos counts the deleted item rows.
    res.removidos = ExecutaNoLote(
        sessao_,
        QStringLiteral("delete from \":N_CTAREC:AltBolI\" where \"Numero do Lote\" = :pLote and "
                       "\"Numero do Lancamento\" in ("),
        lote, lancamentos);
    // One audit line per entry, written to the log before the commit.
    for (const QString& l : lancamentos)
        log_.Texto().Simples(QStringLiteral("Lanc. ") + l +
                             QStringLiteral(" EXCLU-DO da remessa ") + QString::number(lote) +
                             Quem());
    log_.Texto().Atencao(QStringLiteral("Aguarde Atualizando DUPLIC"));
    // Only while the receivable still carries this batch: a later batch keeps its own.
    ExecutaNoLote(sessao_,
                  QStringLiteral("update \":N_CTAREC:Duplic\" set \"Numero_do_Lote\" = null where "
                                 "\"Numero_do_Lote\" = :pLote and \"Numero do Lancamento\" in ("),
                  lote, lancamentos);
    log_.Texto().Atencao(QStringLiteral("Verificando outros títulos"));
    // The totals are recomputed from the items left after the delete, inside the same transaction,
    // so they reflect the removal.
    Currency total;
    int restantes = 0;
    {
        db::Consulta q(sessao_, kRec);
        q.Add(
            QStringLiteral("select AltBolI.\"Valor do Documento\" from \":N_CTAREC:AltBolI\" "
                           "where AltBolI.\"Numero do Lote\" = :pLote"));
        q.ParamByName(QStringLiteral("pLote")).SetAsInteger(lote);
        q.Open();
        for (q.First(); !q.Eof(); q.Next(), ++restantes)
            total += Currency::FromDouble(q.Fields()[0].AsFloat());
    }
    if (restantes > 0) {
        db::Consulta d(sessao_, kRec);
        d.Add(
            QStringLiteral("select AltBolC.\"Despesas\" from \":N_CTAREC:AltBolC\" where "
                           "AltBolC.\"Numero do Lote\" = :pLote"));
        d.ParamByName(QStringLiteral("pLote")).SetAsInteger(lote);
        d.Open();
        // A header gone at this point gives zero expenses. Valor da Operacao is the total minus
        // expenses, e.g. 300.00 of items left with 12.50 of expenses store 300.00 and 287.50.
        const Currency despesas =
            d.Eof() ? Currency() : Currency::FromDouble(d.Fields()[0].AsFloat());
        db::Consulta q(sessao_, kRec);
        q.Add(
            QStringLiteral("update \":N_CTAREC:AltBolC\" set \"Valor Total\" = :pTotal, "
                           "\"Valor da Operacao\" = :pOperacao where \"Numero do Lote\" = :pLote"));
        q.ParamByName(QStringLiteral("pTotal")).SetAsCurrency(total.ToDouble());
        q.ParamByName(QStringLiteral("pOperacao")).SetAsCurrency((total - despesas).ToDouble());
        q.ParamByName(QStringLiteral("pLote")).SetAsInteger(lote);
        q.ExecSQL();
        res.mensagem = QStringLiteral(
            "Títulos da remessa excluída, ainda existem outros títulos nessa remessa !");
    } else {
        // With no items left the header is deleted too, and loteExcluido tells the caller to start
        // a new batch.
        db::Consulta q(sessao_, kRec);
        q.Add(
            QStringLiteral("delete from \":N_CTAREC:AltBolC\" where \"Numero do Lote\" = :pLote"));
        q.ParamByName(QStringLiteral("pLote")).SetAsInteger(lote);
        q.ExecSQL();
        res.loteExcluido = true;
        res.mensagem = QStringLiteral("Títulos da remessa excluída !");
    }
    // ok is set only after Commit returns. An exception anywhere above propagates to the caller
    // before ok is set.
    transacao->Commit();
    transacao.reset();
    if (res.loteExcluido) {
        log_.Texto().Ok(QStringLiteral("Rem. ") + QString::number(lote) +
                        QStringLiteral(" EXCLU-DA") + Quem());
        log_.Texto().Ok(QStringLiteral("Títulos da remessa excluída"));
    } else {
        log_.Texto().Ok(res.mensagem);
    }
    res.ok = true;
    return res;
}

TLimpaNossoNumero::Resultado TLimpaNossoNumero::Executa(const QString& usuario,
                                                        const QString& senha,
                                                        const QStringList& pedidos) {
    // A refused check returns a default-constructed Resultado without touching the database; only
    // Limpa sets permitido.
    if (!permissao_.Confere(usuario, senha).Concedida) return {};
    return Limpa(pedidos);
}

TLimpaNossoNumero::Resultado TLimpaNossoNumero::Limpa(const QStringList& pedidos) {
    Resultado res;
    // permitido is true whenever Limpa runs, even when nothing is selected or a lock fails.
    res.permitido = true;
    const QStringList lancamentos = Limpos(pedidos);
    if (lancamentos.isEmpty()) {
        res.mensagem = QStringLiteral("Nenhum registro selecionado");
        return res;
    }
    // Only the receivables are locked; this path has no batch header to lock.
    TBloqueioRegistros bloqueios(sessao_);
    if (const qsizetype i =
            bloqueios.Trava(QStringLiteral("DUPLIC"), Variantes(lancamentos), esperaBloqueioMs);
        i >= 0) {
        res.mensagem = QStringLiteral("O lançamento ") + lancamentos[i] +
                       QStringLiteral(" está sendo utilizado por outro usuário. Tabela: Duplic");
        res.bloqueado = true;
        return res;
    }
    std::optional<db::Transacao> transacao;
    AbreTransacao(sessao_, transacao);
    // A title already in a batch went to the bank with its number: that one stays.
    db::Consulta q(sessao_, kRec);
    // The null-batch condition is part of the statement, so entries already in a batch are skipped
    // without notice, and limpos can be lower than the count asked, e.g. three asked with one in a
    // batch gives 2.
    q.Add(QStringLiteral("update \":N_CTAREC:Duplic\" set \"Documento no Banco\" = null, "
                         "\"Seq_Nosso_Numero\" = null where \"Numero_do_Lote\" is null and "
                         "\"Numero do Lancamento\" in (") +
          Parametros(lancamentos) + QLatin1Char(')'));
    Liga(q, lancamentos);
    q.ExecSQL();
    res.limpos = q.RowsAffected();
    // Unlike the removal, this path writes no audit line.
    transacao->Commit();
    res.mensagem = QStringLiteral("Processo concluido");
    return res;
}

}  // namespace lumo
