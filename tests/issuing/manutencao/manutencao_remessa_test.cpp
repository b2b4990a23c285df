/*
 * Tests removing titles from a stored remittance batch and clearing slip numbers, on each database
 * engine. The fixture selects every fresh title of an account into the batch grid, stores a batch
 * with TGeraRemessa, and reads back by SQL the batch's item count and each receivable's batch
 * number. Removal works only on a batch already stored, so every test first calls GeraLote. The
 * first test covers search by date, a lock held by another station, empty and unknown selections,
 * partial removal with recalculated totals, and the last removal that deletes the batch. The
 * second test checks that clearing slip numbers needs supervisor credentials and spares titles
 * already in a batch.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "app/login/controle_permissao.h"
#include "data/db/sessao.h"
#include "data/db/tabela.h"
#include "issuing/lote_teste.h"
#include "issuing/manutencao/manutencao_remessa.h"
#include "issuing/remessa/gera_remessa.h"
#include "issuing/selecao/selecao_titulos.h"

namespace lumo::teste {
namespace {

// Alias of the receivables database that every SQL helper here queries.
const QString kRec = QStringLiteral("N_CTAREC");

class Manutencao : public LoteTeste {
protected:
    // Number of titles this fixture asks of LoteTeste; the first test needs at least four of them
    // in one batch.
    int Titulos() const override { return 24; }
    // Every fresh title of the account, selected; how many.
    int Seleciona(TTipoSelecao tipo = TTipoSelecao::Selecao,
                  const QString& conta = QStringLiteral("0001")) {
        // Emptying the grid first makes the count cover this selection only, not rows left by an
        // earlier call in the same test.
        Itens().EmptyDataSet();
        Cabecalho(conta);
        TFiltroBol f;
        f.Codigo_da_Conta = conta;
        f.Tipo_Carteira = QStringLiteral("S");
        f.Tipo_Pagamento_Todos = f.Codigo_do_Documento_Todos = true;
        // The date range runs from 2000 to 2099, so no due date the fixture uses keeps a title
        // out.
        f.DataInicio = QDate(2000, 1, 1);
        f.DataFim = QDate(2099, 12, 31);
        return TSelecaoTitulos(*lote_).Executa(tipo, f).encontrados;
    }
    // A stored batch of every fresh title of the account; its number and entries.
    int GeraLote(QStringList& lancamentos) {
        // Zero means nothing was stored, whether no title was found or generation refused; callers
        // assert a positive number.
        if (Seleciona() == 0) return 0;
        TItensLote(*lote_).MarcaTodos(true);
        const auto r = TGeraRemessa(*lote_).Executa(false);
        if (!r.gerado) return 0;
        // After generation the grid holds only the sent titles (the remittance test checks this),
        // so this list is the batch's entries in grid order.
        lancamentos.clear();
        TClientDataSet& itens = Itens();
        for (itens.First(); !itens.Eof(); itens.Next())
            lancamentos.append(
                itens.FieldByName(QStringLiteral("Numero_do_Lancamento")).AsString());
        return r.lote;
    }
    // Counts the batch's item rows in AltBolI; removal must lower it by exactly the number
    // removed.
    int ItensDoLote(int lote) {
        return Conta(kRec,
                     QStringLiteral("select count(*) from \":N_CTAREC:AltBolI\" where "
                                    "\"Numero do Lote\" = :p0"),
                     {lote});
    }
    // Yields null once the receivable no longer belongs to a batch.
    QVariant LoteDe(const QString& lancamento) {
        return Valor(kRec,
                     QStringLiteral("select \"Numero_do_Lote\" from \":N_CTAREC:Duplic\" "
                                    "where \"Numero do Lancamento\" = :p0"),
                     {lancamento});
    }
};

TEST_P(Manutencao, ConsultaPorDataRemoveTitulosETotaisAcompanham) {
    QStringList lancs;
    const int lote = GeraLote(lancs);
    ASSERT_GT(lote, 0) << painel_.linhas.join('\n').toStdString();
    ASSERT_GE(lancs.size(), 4);
    const QDate hoje = QDate::currentDate();
    // The batch was stored with today's inclusion date, so a search over today alone must find
    // exactly it.
    const auto achados = ConsultaRemessas(*sessao_, hoje, hoje);
    ASSERT_EQ(achados.size(), 1);
    EXPECT_EQ(achados[0].lote, lote);
    EXPECT_TRUE(ConsultaRemessas(*sessao_, hoje.addDays(1), hoje.addDays(30)).isEmpty());
    // Expenses of 2.5 on the header let the later check tell the operation value from the total:
    // with 1000.00 left, the total reads 1000.00 and the operation 997.50.
    Executa(kRec, QStringLiteral("update \":N_CTAREC:AltBolC\" set \"Despesas\" = 2.5"));

    // A receivable another station is editing stops the removal before anything is written.
    auto outra = Ambiente::SessaoEm(GetParam(), ambiente_->Raiz(), ambiente_->Banco());
    ASSERT_LT(outra->TravaRegistros({db::ChaveBloqueioRegistro(kRec, "DUPLIC", {lancs[1]})}), 0);
    TExcluiRemessa exclui(*sessao_, *log_);
    // Keeps the wait for the locked record short so the failing run returns quickly.
    exclui.esperaBloqueioMs = 100;
    auto r = exclui.Executa(lote, {lancs[0], lancs[1]});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("O lançamento ") + lancs[1]))
        << r.mensagem.toStdString();
    // Nothing was written: the item count is unchanged and even the unlocked first entry is still
    // in the batch.
    EXPECT_EQ(ItensDoLote(lote), lancs.size());
    EXPECT_EQ(LoteDe(lancs[0]).toInt(), lote);
    // Closing the other session lets the later removal of the same two entries take the lock.
    outra->Close();

    // An entry that is not in the batch makes the run fail.
    EXPECT_FALSE(exclui.Executa(lote, {QStringLiteral("999999")}).ok);
    r = exclui.Executa(lote, {});
    EXPECT_EQ(r.mensagem, QStringLiteral("Não existem Títulos Selecionados nesta Remessa !"));

    // Removing two of the entries leaves the batch in place with the rest of its titles.
    r = exclui.Executa(lote, {lancs[0], lancs[1]});
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.removidos, 2);
    EXPECT_FALSE(r.loteExcluido);
    EXPECT_EQ(r.mensagem,
              QStringLiteral(
                  "Títulos da remessa excluída, ainda existem outros títulos nessa remessa !"));
    EXPECT_TRUE(painel_.Contem(QStringLiteral("Lanc. ") + lancs[0] +
                               QStringLiteral(" EXCLU-DO da remessa ")));
    EXPECT_EQ(ItensDoLote(lote), lancs.size() - 2);
    // The removed receivable loses its batch number.
    EXPECT_TRUE(LoteDe(lancs[0]).isNull());
    // Sum of the documents still in the batch, which the header totals must now follow.
    const double restante =
        Valor(kRec,
              QStringLiteral("select sum(\"Valor do Documento\") from "
                             "\":N_CTAREC:AltBolI\" where \"Numero do Lote\" = :p0"),
              {lote})
            .toDouble();
    EXPECT_NEAR(
        Valor(kRec, QStringLiteral("select \"Valor Total\" from \":N_CTAREC:AltBolC\"")).toDouble(),
        restante, 1e-6);
    // The operation value is the recomputed total minus the 2.5 of expenses set above.
    EXPECT_NEAR(
        Valor(kRec, QStringLiteral("select \"Valor da Operacao\" from \":N_CTAREC:AltBolC\""))
            .toDouble(),
        restante - 2.5, 1e-6);
    // The two are offered again, with the slip numbers they keep: by "Pendentes".
    EXPECT_EQ(Seleciona(TTipoSelecao::Pendentes), 2);

    // Removing all remaining entries empties the batch, so its header row goes too and
    // loteExcluido is set.
    r = exclui.Executa(lote, lancs.mid(2));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_TRUE(r.loteExcluido);
    EXPECT_EQ(r.mensagem, QStringLiteral("Títulos da remessa excluída !"));
    EXPECT_TRUE(painel_.Contem(QStringLiteral("Rem. %1 EXCLU-DA").arg(lote)));
    EXPECT_EQ(Conta(kRec, QStringLiteral("select count(*) from \":N_CTAREC:AltBolC\"")), 0);
    // Every entry of the batch is pending again.
    EXPECT_EQ(Seleciona(TTipoSelecao::Pendentes), lancs.size());
}

TEST_P(Manutencao, LimparNossoNumeroSoComPermissaoDeSupervisor) {
    QStringList noLote;
    ASSERT_GT(GeraLote(noLote), 0);
    // Two receivables of another account with slip numbers, not yet sent.
    const QStringList pendentes = [this] {
        QStringList l;
        db::Consulta q(*sessao_, kRec);
        q.Add(
            QStringLiteral("select \"Numero do Lancamento\" from \":N_CTAREC:Duplic\" where "
                           "\"Numero_do_Lote\" is null order by 1"));
        q.Open();
        // Stops after two rows; the assertion below needs exactly two receivables outside any
        // batch.
        for (; !q.Eof() && l.size() < 2; q.Next())
            l.append(q.Fields()[0].AsString());
        return l;
    }();
    ASSERT_EQ(pendentes.size(), 2);
    // Each of the two gets a bank document and a slip sequence while staying outside any batch.
    for (const QString& l : pendentes)
        Executa(kRec,
                QStringLiteral("update \":N_CTAREC:Duplic\" set \"Documento no Banco\" = '77', "
                               "\"Seq_Nosso_Numero\" = 77 where \"Numero do Lancamento\" = :p0"),
                {l});
    // Counts receivables carrying a slip sequence, before and after clearing.
    auto comNumero = [this] {
        return Conta(kRec, QStringLiteral("select count(*) from \":N_CTAREC:Duplic\" where "
                                          "\"Seq_Nosso_Numero\" is not null"));
    };
    const int antes = comNumero();
    // The two pending receivables plus one already in a batch, whose number must survive.
    const QStringList todos = pendentes + QStringList{noLote[0]};

    TControlePermissao permissao(*sessao_);
    TLimpaNossoNumero limpa(*sessao_, permissao);
    auto r =
        limpa.Executa(QStringLiteral("0002"), QStringLiteral("lumo"), todos);  // not a supervisor
    EXPECT_FALSE(r.permitido);
    // The user code that is accepted below, with another password, is refused as well.
    r = limpa.Executa(QStringLiteral("0001"), QStringLiteral("errada"), todos);
    EXPECT_FALSE(r.permitido);
    // Refused calls leave every slip number as it was.
    EXPECT_EQ(comNumero(), antes);

    // Valid credentials with an empty list are allowed, but there is nothing to clear.
    r = limpa.Executa(QStringLiteral("0001"), QStringLiteral("super"), {});
    EXPECT_TRUE(r.permitido);
    EXPECT_EQ(r.mensagem, QStringLiteral("Nenhum registro selecionado"));

    r = limpa.Executa(QStringLiteral("0001"), QStringLiteral("super"), todos);
    EXPECT_EQ(r.mensagem, QStringLiteral("Processo concluido"));
    EXPECT_EQ(r.limpos, 2);  // the title already sent keeps its number
    EXPECT_EQ(comNumero(), antes - 2);
}

// Every test of this suite runs once on SQLite and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Motores, Manutencao,
                         ::testing::Values(db::Motor::SQLite, db::Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::teste
