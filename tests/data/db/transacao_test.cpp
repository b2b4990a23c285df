/*
 * Exercises the database layer's transaction scopes, prepared statements and record locks. Each
 * test runs once per engine through the parameterized BancoTeste fixture. Documentos reads every
 * document number of Duplic in sorted order, and Insere adds one number, so tests compare whole
 * sorted lists before and after a unit. A Transacao undoes its work when its scope ends without
 * Commit, and one opened while another is active acts as a savepoint inside it. The lock test
 * opens a second session from ambiente_ so that two sessions contend for the same keys.
 */
#include <gtest/gtest.h>

#include "banco_teste.h"
#include "data/db/catalogo.h"
#include "data/db/erros.h"
#include "data/db/instrucao.h"
#include "data/db/query.h"
#include "data/db/sessao.h"
#include "data/db/tabela.h"

namespace lumo::db::teste {
namespace {

using Transacoes = BancoTeste;

// Returns the numbers in the query's sort order, so callers can compare against an expected list
// with plain equality.
QStringList Documentos(Sessao& sessao) {
    Consulta q(sessao, QStringLiteral("N_CTAREC"));
    q.Add(
        QStringLiteral("select Duplic.\"Numero do Documento\" from \":N_CTAREC:Duplic\" "
                       "order by Duplic.\"Numero do Documento\""));
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next())
        r.append(q.Fields()[0].AsString());
    return r;
}

// The number is placed inside single quotes in the SQL text, so only simple fixed literals are
// passed here.
void Insere(Sessao& sessao, const char* documento) {
    Executa(sessao, {QStringLiteral("insert into \":N_CTAREC:Duplic\" (\"Numero do Documento\") "
                                    "values ('%1')")
                         .arg(QLatin1String(documento))});
}

TEST_P(Transacoes, EscoposAninhadosSaoPontosDeSalvamento) {
    const QStringList antes = Documentos(*sessao_);
    {
        Transacao externa(*sessao_);
        EXPECT_TRUE(sessao_->EmTransacao());
        Insere(*sessao_, "A");
        {
            // Destroyed at the closing brace without Commit, so the savepoint undoes B while A
            // stays pending in the outer unit.
            Transacao interna(*sessao_);
            Insere(*sessao_, "B");
        }  // only B goes
        {
            Transacao interna(*sessao_);
            Insere(*sessao_, "C");
            interna.Commit();
        }
        // A failing statement inside a savepoint does not spoil the outer unit.
        {
            // The duplicate A throws inside this savepoint. Leaving the scope uncommitted rolls
            // back only to the savepoint, so D can still be inserted afterwards.
            Transacao interna(*sessao_);
            EXPECT_THROW(Insere(*sessao_, "A"), ErroChaveDuplicada);
        }
        Insere(*sessao_, "D");
        externa.Commit();
    }
    EXPECT_FALSE(sessao_->EmTransacao());
    // The expected list is antes followed by A, C and D, so every number already in antes must
    // sort before A.
    EXPECT_EQ(Documentos(*sessao_), antes + QStringList({"A", "C", "D"}));
    {
        Transacao t(*sessao_);
        Insere(*sessao_, "E");
        // dentro is destroyed before t, in reverse order of declaration, so its Commit only folds
        // F into t's unit. t then ends uncommitted and discards both E and F.
        Transacao dentro(*sessao_);
        Insere(*sessao_, "F");
        dentro.Commit();
    }  // the outer scope ends uncommitted: E and F go
    EXPECT_EQ(Documentos(*sessao_), antes + QStringList({"A", "C", "D"}));
}

// A table created inside a unit that rolls back is unknown again afterwards.
TEST_P(Transacoes, TabelaCriadaNaUnidadeDesfeitaSomeDoCatalogo) {
    const QString cria = QStringLiteral(
        "create table if not exists \":N_CTAREC:Reserva\" (\"Rotina\" varchar(20) not null, "
        "primary key (\"Rotina\"))");
    const QString insere =
        QStringLiteral("insert into \":N_CTAREC:Reserva\" (\"Rotina\") values (:aRotina)");
    // parametro chooses whether to bind aRotina, because the create statement has no parameter.
    auto executa = [this](const QString& sql, bool parametro) {
        Consulta q(*sessao_, QStringLiteral("N_CTAREC"));
        q.Add(sql);
        if (parametro) q.ParamByName(QStringLiteral("aRotina")).SetAsString(QStringLiteral("X"));
        q.ExecSQL();
    };
    {
        Transacao t(*sessao_);
        executa(cria, false);
        executa(insere, true);
    }
    // After the rollback the catalog no longer reports the table. Running the create and the
    // insert again shows it is really rebuilt. X can be inserted again because the first insert
    // was undone along with the table.
    EXPECT_FALSE(
        sessao_->catalogo().TabelaReal(QStringLiteral("N_CTAREC"), QStringLiteral("Reserva")));
    executa(cria, false);
    executa(insere, true);
}

TEST_P(Transacoes, InstrucaoPreparadaRodaComNovosValores) {
    // Prepared once. Each pass of the loop rebinds both parameters and runs the statement again.
    InstrucaoPreparada q(*sessao_, QStringLiteral("N_CTAREC"),
                         QStringLiteral("update \":N_CTAREC:Duplic\" set \"Observacao\" = :aObs "
                                        "where \"Numero do Documento\" = :pDoc"));
    for (const char* doc : {"000001/1", "000002/1", "nenhum"}) {
        q.ParamByName(QStringLiteral("aObs")).SetAsString(QStringLiteral("VISTO"));
        q.ParamByName(QStringLiteral("pDoc")).SetAsString(QLatin1String(doc));
        q.ExecSQL();
        // "nenhum" matches no document, so it must report zero rows, while each real number
        // reports one; the count of 2 below follows from this.
        EXPECT_EQ(q.RowsAffected(), QLatin1String(doc) == QLatin1String("nenhum") ? 0 : 1);
    }
    Consulta c(*sessao_, QStringLiteral("N_CTAREC"));
    c.Add(
        QStringLiteral("select count(*) from \":N_CTAREC:Duplic\" where "
                       "Duplic.\"Observacao\" = 'VISTO'"));
    c.Open();
    EXPECT_EQ(c.Fields()[0].AsInteger(), 2);
    // Asking for a parameter the statement does not have throws instead of creating one.
    EXPECT_THROW(q.ParamByName(QStringLiteral("pOutro")), ErroBanco);
}

// Many record locks are taken together or not at all, against another session's lock.
TEST_P(Transacoes, BloqueiosEmConjuntoTudoOuNada) {
    auto outra = ambiente_->AbreSessao();
    auto chave = [](const char* doc) {
        return ChaveBloqueioRegistro(QStringLiteral("N_CTAREC"), QStringLiteral("DUPLIC.DB"),
                                     {QLatin1String(doc)});
    };
    const QStringList tres{chave("000001/1"), chave("000001/2"), chave("000002/1")};
    outra->TravaRegistro(tres[1], QStringLiteral("DUPLIC"));
    // TravaRegistros returns the index of the first key it could not take, or -1 when it took them
    // all. Here index 1 is the key that outra holds.
    EXPECT_EQ(sessao_->TravaRegistros(tres), 1);
    // Nothing stayed held: the other session takes the first one.
    EXPECT_EQ(outra->TravaRegistros({tres[0]}), -1);
    outra->LiberaRegistros({tres[0], tres[1]});
    EXPECT_EQ(sessao_->TravaRegistros(tres), -1);
    // Locking a key this session already holds is reported as a failure at index 0, the only key
    // in the list.
    EXPECT_EQ(sessao_->TravaRegistros({tres[2]}), 0);  // already held by this session

    // The key is the one a table object's Edit takes.
    Tabela t(*outra, QStringLiteral("N_CTAREC"), QStringLiteral("Duplic"));
    t.Open();
    ASSERT_TRUE(t.Locate(QStringLiteral("Numero do Documento"), {"000001/2"}));
    // Edit through the other session conflicts with the keys sessao_ took, until LiberaRegistros
    // frees them.
    EXPECT_THROW(t.Edit(), ErroBloqueio);
    sessao_->LiberaRegistros(tres);
    t.Edit();
    t.Cancel();
}

// Runs every Transacoes test once on SQLite and once on PostgreSQL, and NomeParametro names each
// instance.
INSTANTIATE_TEST_SUITE_P(Motores, Transacoes, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::db::teste
