/*
 * Tests Tabela on both engines: Locate over one or several fields, the append, edit, post, cancel
 * and delete cycle, the error classes for a duplicate key and a missing master, and record locks
 * between two sessions and between two processes. FilhoBloqueando starts this same binary with
 * --segura-bloqueio and the environment's child arguments; the child edits one Duplic row and
 * prints a line. The test reads that line, checks the lock, kills the child and retries Edit until
 * the lock is released.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include "banco_teste.h"
#include "data/db/erros.h"
#include "data/db/query.h"
#include "data/db/tabela.h"

namespace lumo::db::teste {
namespace {

using Tabelas = BancoTeste;

const QString kCtarec = QStringLiteral("N_CTAREC");

TEST_P(Tabelas, LocalizaEmVariosCamposEExpoeAChave) {
    Tabela t(*sessao_, kCtarec, QStringLiteral("DUPLIC.DB"));
    t.Open();
    // The key comes from the table's primary key.
    EXPECT_EQ(t.Chave(), QStringList{"Numero do Documento"});
    EXPECT_EQ(t.RecordCount(), 4);

    // Field names are split on ';' and paired with the values in order: client 000001 and parcela
    // 2 give 000001/2.
    ASSERT_TRUE(t.Locate(QStringLiteral("Codigo do Cliente;Parcela"), {"000001", 2}));
    EXPECT_EQ(t.FieldByName(QStringLiteral("Numero do Documento")).AsString(), "000001/2");
    EXPECT_EQ(t.FieldByName(QStringLiteral("valor do documento")).AsFloat(), 150.0);
    EXPECT_EQ(t.FieldByName(QStringLiteral("Data de Vencimento")).AsDate(), QDate(2024, 2, 29));

    // No match leaves the cursor where it was.
    EXPECT_FALSE(t.Locate(QStringLiteral("Codigo do Cliente;Parcela"), {"000001", 3}));
    EXPECT_EQ(t.FieldByName(QStringLiteral("Numero do Documento")).AsString(), "000001/2");

    // A null value looks for null; values are compared with their case.
    ASSERT_TRUE(t.Locate(QStringLiteral("Observacao;Parcela"), {QVariant(), 2}));
    EXPECT_EQ(t.FieldByName(QStringLiteral("Numero do Documento")).AsString(), "000001/2");
    // "pago" does not match the stored PAGO.
    EXPECT_FALSE(t.Locate(QStringLiteral("Observacao"), {"pago"}));
    EXPECT_THROW(t.Locate(QStringLiteral("Inexistente"), {"x"}), ErroBanco);
    // Two field names with one value is refused, as is an unknown field.
    EXPECT_THROW(t.Locate(QStringLiteral("Parcela;Observacao"), {1}), ErroBanco);

    // A row another station adds after Open is found too.
    Executa(*sessao_, {QStringLiteral("insert into \":N_CTAREC:Duplic\" (\"Numero do Documento\", "
                                      "\"Parcela\") values ('000020/1', 7)")});
    ASSERT_TRUE(t.Locate(QStringLiteral("Parcela"), {7}));
    EXPECT_EQ(t.FieldByName(QStringLiteral("Numero do Documento")).AsString(), "000020/1");
}

TEST_P(Tabelas, AppendEditPostCancelDelete) {
    Tabela t(*sessao_, kCtarec, QStringLiteral("Duplic"));
    t.Open();
    // Setting a field while browsing throws; Append or Edit must come first.
    EXPECT_THROW(t.FieldByName(QStringLiteral("Observacao")).SetAsString("X"), ErroBanco);

    t.Append();
    t.FieldByName(QStringLiteral("Numero do Documento")).SetAsString("000030/1");
    t.FieldByName(QStringLiteral("Data de Vencimento")).SetValue(QDate(2025, 1, 10));
    t.FieldByName(QStringLiteral("Parcela")).SetValue(1);
    // Text is cut to the column's size, as the suite's tables do.
    t.FieldByName(QStringLiteral("Carteira")).SetAsString("01X");
    t.Post();
    // Post returns the table to browsing.
    EXPECT_EQ(t.State(), EstadoTabela::Navegacao);

    ASSERT_TRUE(t.Locate(QStringLiteral("Numero do Documento"), {"000030/1"}));
    t.Edit();
    EXPECT_EQ(t.State(), EstadoTabela::Edicao);
    t.FieldByName(QStringLiteral("Observacao")).SetAsString("ALTERADO");
    t.Post();

    t.Edit();
    t.FieldByName(QStringLiteral("Observacao")).SetAsString("DESCARTADO");
    t.Cancel();
    // Cancel restores the last posted value.
    EXPECT_EQ(t.FieldByName(QStringLiteral("Observacao")).AsString(), "ALTERADO");

    Consulta q(*sessao_, kCtarec);
    q.Add(
        QStringLiteral("select \"Observacao\", \"Carteira\", \"Data de Vencimento\" from "
                       "\":N_CTAREC:Duplic\" where \"Numero do Documento\" = '000030/1'"));
    q.Open();
    EXPECT_EQ(q.Fields()[0].AsString(), "ALTERADO");
    // "01X" was stored as "01", the varchar(2) width.
    EXPECT_EQ(q.Fields()[1].AsString(), "01");
    EXPECT_EQ(q.Fields()[2].AsDate(), QDate(2025, 1, 10));

    t.Delete();
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    // The count is back to 4 because the appended row was deleted.
    EXPECT_EQ(t.RecordCount(), 4);
}

TEST_P(Tabelas, ChaveDuplicadaEMestreAusenteTemSuasClasses) {
    Tabela t(*sessao_, kCtarec, QStringLiteral("Duplic"));
    t.Open();
    t.Append();
    t.FieldByName(QStringLiteral("Numero do Documento")).SetAsString("000001/1");
    try {
        t.Post();
        ADD_FAILURE() << "chave duplicada aceita";
    } catch (const ErroChaveDuplicada& e) {
        // The code the test expects for ErroChaveDuplicada; 000001/1 already exists.
        EXPECT_EQ(e.Codigo(), 9729);
        EXPECT_FALSE(e.Mensagem().isEmpty());
    }
    // The row is still pending, nothing lost: the caller may fix it and post again.
    EXPECT_EQ(t.State(), EstadoTabela::Insercao);
    t.FieldByName(QStringLiteral("Numero do Documento")).SetAsString("000040/1");
    // Carteira "99" has no TpCart row, so the post fails as a missing master.
    t.FieldByName(QStringLiteral("Carteira")).SetAsString("99");
    try {
        t.Post();
        ADD_FAILURE() << "carteira inexistente aceita";
    } catch (const ErroMestreAusente& e) {
        EXPECT_EQ(e.Codigo(), 9736);
    }
    // Cancel drops the pending row, so nothing is written.
    t.Cancel();

    Consulta q(*sessao_, kCtarec);
    q.Add(
        QStringLiteral("insert into \":N_CTAREC:Duplic\" (\"Numero do Documento\") "
                       "values (:aNumero)"));
    q.ParamByName(QStringLiteral("aNumero")).SetAsString("000002/1");
    // The same error class comes from a Consulta insert of the existing 000002/1.
    EXPECT_THROW(q.ExecSQL(), ErroChaveDuplicada);
}

TEST_P(Tabelas, EditBloqueiaOutraSessaoAtePostOuCancel) {
    auto outra = ambiente_->AbreSessao();
    Tabela minha(*sessao_, kCtarec, QStringLiteral("Duplic"));
    Tabela dela(*outra, kCtarec, QStringLiteral("DUPLIC"));
    minha.Open();
    dela.Open();
    ASSERT_TRUE(minha.Locate(QStringLiteral("Numero do Documento"), {"000002/1"}));
    ASSERT_TRUE(dela.Locate(QStringLiteral("Numero do Documento"), {"000002/1"}));
    minha.Edit();
    // The other session sees the lock without trying to edit.
    EXPECT_TRUE(dela.IsRecordLocked());
    try {
        dela.Edit();
        ADD_FAILURE() << "registro editado por duas sessões";
    } catch (const ErroBloqueio& e) {
        EXPECT_EQ(e.Codigo(), 10241);
    }
    // Delete is blocked by the same lock.
    EXPECT_THROW(dela.Delete(), ErroBloqueio);
    // Another row of the same table is free.
    ASSERT_TRUE(dela.Locate(QStringLiteral("Numero do Documento"), {"000003/1"}));
    dela.Edit();
    dela.Cancel();

    minha.FieldByName(QStringLiteral("Observacao")).SetAsString("DA MINHA");
    minha.Post();
    ASSERT_TRUE(dela.Locate(QStringLiteral("Numero do Documento"), {"000002/1"}));
    EXPECT_FALSE(dela.IsRecordLocked());
    dela.Edit();  // reads the row again under the lock
    EXPECT_EQ(dela.FieldByName(QStringLiteral("Observacao")).AsString(), "DA MINHA");
    // Now dela holds the lock, so minha cannot edit.
    EXPECT_THROW(minha.Edit(), ErroBloqueio);
    dela.Close();  // closing releases the lock as well
    minha.Edit();
    minha.Cancel();
}

// Starts this test binary as a child that edits one row and keeps it locked.
class FilhoBloqueando {
public:
    FilhoBloqueando(const AmbienteBanco& ambiente, const QString& documento) {
        processo_.setProgram(QCoreApplication::applicationFilePath());
        // The child's arguments are the flag, then engine, folder, database and document, matching
        // the positions its main reads.
        processo_.setArguments(QStringList{"--segura-bloqueio"} + ambiente.ArgumentosFilho() +
                               QStringList{documento});
        processo_.start();
    }
    ~FilhoBloqueando() {
        // Kills only a child still running; once locked it waits on its standard input, which the
        // test never closes.
        if (processo_.state() != QProcess::NotRunning) {
            processo_.kill();
            processo_.waitForFinished(5000);
        }
    }
    // Waits for the child's word that it holds the lock.
    QString Espera() {
        QElapsedTimer relogio;
        relogio.start();
        // Stops on a full line, after 30 s, or when the child exits; a child that printed nothing
        // gives an empty string and the assertion fails.
        while (!processo_.canReadLine() && relogio.elapsed() < 30000 &&
               processo_.state() != QProcess::NotRunning)
            processo_.waitForReadyRead(500);
        return QString::fromUtf8(processo_.readLine()).trimmed();
    }
    void Mata() {
        processo_.kill();  // SIGKILL: no destructor, no clean-up in the child
        processo_.waitForFinished(5000);
    }

private:
    QProcess processo_;
};

TEST_P(Tabelas, BloqueioDeOutroProcessoCaiQuandoEleMorre) {
    // 000001/1 exists, so the child answers BLOQUEADO and not SEM REGISTRO.
    FilhoBloqueando filho(*ambiente_, QStringLiteral("000001/1"));
    ASSERT_EQ(filho.Espera(), "BLOQUEADO");

    Tabela t(*sessao_, kCtarec, QStringLiteral("DUPLIC.DB"));
    t.Open();
    ASSERT_TRUE(t.Locate(QStringLiteral("Numero do Documento"), {"000001/1"}));
    EXPECT_TRUE(t.IsRecordLocked());
    EXPECT_THROW(t.Edit(), ErroBloqueio);

    filho.Mata();
    // The server notices the closed connection within moments; the lock file needs no wait.
    QElapsedTimer relogio;
    relogio.start();
    bool editou = false;
    // Retries every 100 ms for up to 10 s; only ErroBloqueio is caught, so any other error ends
    // the test.
    while (!editou && relogio.elapsed() < 10000) {
        try {
            t.Edit();
            editou = true;
        } catch (const ErroBloqueio&) {
            QThread::msleep(100);
        }
    }
    ASSERT_TRUE(editou) << "bloqueio do processo morto não foi liberado";
    // Posting under the new lock shows the row is writable again.
    t.FieldByName(QStringLiteral("Parcela")).SetValue(5);
    t.Post();
}

INSTANTIATE_TEST_SUITE_P(Motores, Tabelas, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::db::teste
