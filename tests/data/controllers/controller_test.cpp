/*
 * Tests the CONFBOL and DUPLIC controllers on each database engine: rows are seeded with raw SQL,
 * counters are drawn through the controllers, and the stored columns are read back with Le. The
 * concurrency tests run this same test executable as child processes with flags, pass them the
 * environment through ArgumentosFilho, and line them up with marker files so they all draw at the
 * same moment. The parent then checks that every number came out once and that each stored counter
 * advanced by exactly the amount drawn.
 */
#include "data/controllers/controller.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <map>
#include <memory>
#include <vector>

#include "data/db/erros.h"
#include "tests/data/dao/ambiente_dados.h"
#include "tests/data/dao/log_memoria.h"

namespace lumo::teste {
namespace {

class Controllers : public DadosTeste {
protected:
    QStringList Tabelas() const override { return {"CONFBOL", "DUPLIC", "ALTBOLC"}; }

    // Id_Confbol reuses the slip counter value, so rows seeded with different counters get
    // different ids.
    void ConfBol(const QString& conta, int nosso, int remessa) {
        Executa(*sessao_,
                QStringLiteral(
                    "insert into \":N_CTAREC:CONFBOL\" (\"Id_Confbol\", \"Codigo da Conta\", "
                    "\"Tipo do Lancamento\", \"Carteira\", \"Convenio\", \"Mensagem\", "
                    "\"Mensagem6\", \"Proximo Nosso Numero\", \"Proximo Numero Remessa\", "
                    "\"Outras_Despesas\", \"Script_Impressao\", \"Numero_Layout_Arquivo\", "
                    "\"Local_Arq_Retorno\") values "
                    "(%1, '%2', '1', 'rg', 'c12', 'nao receber', 'juros', %3, %4, 2.5, 'roteiro', "
                    "'084', '/home/ana/Retornos/itau')")
                    .arg(nosso)
                    .arg(conta)
                    .arg(nosso)
                    .arg(remessa));
    }
    // Returns a null QVariant when the account has no row.
    QVariant Le(const QString& coluna, const QString& conta = "0001") {
        db::Consulta q(*sessao_, "N_CTAREC");
        q.Add(QStringLiteral("select \"%1\" from \":N_CTAREC:CONFBOL\" where \"Codigo da Conta\" "
                             "= :c")
                  .arg(coluna));
        q.ParamByName("c").SetAsString(conta);
        q.Open();
        return q.Eof() ? QVariant() : q.Fields()[0].Value();
    }
};

TEST_P(Controllers, ControllerOwnsAnOpenEmptyDataSet) {
    TREC_DUPLICController duplic(*sessao_);
    ASSERT_TRUE(duplic.daoDUPLIC->cdsTabela->Active());
    EXPECT_TRUE(duplic.daoDUPLIC->cdsTabela->IsEmpty());
    EXPECT_EQ(&duplic.Dao(), duplic.daoDUPLIC);
    QVariant dados;
    ConfBol("0001", 1, 1);
    TREC_CONFBOLController confbol(*sessao_);
    // BuscaValores with empty field and value lists loads the table into cdsTabela, as the count
    // of one seeded row shows.
    confbol.daoCONFBOL->BuscaValores({""}, {""}, false, dados);
    EXPECT_EQ(confbol.daoCONFBOL->cdsTabela->RecordCount(), 1);
}

TEST_P(Controllers, SlipNumberIsTheStoredCounterWhichAdvances) {
    ConfBol("0001", 41, 7);
    ConfBol("0002", 1523, 1);
    TREC_CONFBOLController ctrl(*sessao_);
    QVariant dados;
    ctrl.daoCONFBOL->BuscaValores({""}, {""}, false, dados);

    // The stored counter is returned, and the counter plus one is stored both in the table and in
    // the loaded copy.
    EXPECT_EQ(ctrl.GetProximoNossoNumero("0001", "1"), "41");
    EXPECT_EQ(Le("Proximo Nosso Numero").toInt(), 42);
    TClientDataSet& cds = *ctrl.daoCONFBOL->cdsTabela;
    ASSERT_TRUE(cds.Locate("Codigo_da_Conta;Tipo_do_Lancamento", {"0001", "1"}));
    EXPECT_EQ(cds.FieldByName("Proximo_Nosso_Numero").AsInteger(), 42);
    EXPECT_EQ(ctrl.GetProximoNossoNumero("0002", "1"), "1523");

    // Only the counter is written: the row's text keeps its case, other columns untouched.
    EXPECT_EQ(Le("Carteira").toString(), "rg");
    EXPECT_EQ(Le("Convenio").toString(), "c12");
    EXPECT_EQ(Le("Mensagem6").toString(), "juros");
    EXPECT_EQ(Le("Local_Arq_Retorno").toString(), "/home/ana/Retornos/itau");
    EXPECT_EQ(Le("Proximo Numero Remessa").toInt(), 7);
    EXPECT_EQ(Le("Outras_Despesas").toDouble(), 2.5);
    EXPECT_EQ(Le("Script_Impressao").toString(), "roteiro");
    EXPECT_EQ(Le("Numero_Layout_Arquivo").toString(), "084");

    // An account with no configuration yields "0" and writes nothing.
    EXPECT_EQ(ctrl.GetProximoNossoNumero("0009", "1"), "0");  // no configuration
    EXPECT_TRUE(Le("Proximo Nosso Numero", "0009").isNull());

    // A block: consecutive numbers from the stored counter, which advances by their count;
    // the remittance counter stays.
    EXPECT_EQ(ctrl.GetProximosNossosNumeros("0001", "1", 3), (QStringList{"42", "43", "44"}));
    EXPECT_EQ(Le("Proximo Nosso Numero").toInt(), 45);
    EXPECT_EQ(cds.FieldByName("Proximo_Nosso_Numero").AsInteger(), 45);
    EXPECT_EQ(Le("Proximo Numero Remessa").toInt(), 7);
    EXPECT_EQ(ctrl.GetProximoNossoNumero("0001", "1"), "45");
    EXPECT_TRUE(ctrl.GetProximosNossosNumeros("0009", "1", 3).isEmpty());
    // A count of zero returns nothing. The stored 46 comes from the single draw of 45 just above.
    EXPECT_TRUE(ctrl.GetProximosNossosNumeros("0001", "1", 0).isEmpty());
    EXPECT_EQ(Le("Proximo Nosso Numero").toInt(), 46);
}

TEST_P(Controllers, RemittanceNumberAdvancesStoredAndLocalCopy) {
    ConfBol("0001", 41, 7);
    TREC_CONFBOLController ctrl(*sessao_);
    QVariant dados;
    ctrl.daoCONFBOL->BuscaValores({""}, {""}, false, dados);
    EXPECT_EQ(ctrl.GetProximoNumeroRemessa("0001", "1"), 7);
    EXPECT_EQ(Le("Proximo Numero Remessa").toInt(), 8);
    EXPECT_EQ(ctrl.daoCONFBOL->cdsTabela->FieldByName("Proximo_Numero_Remessa").AsInteger(), 8);

    // A screen copy that fell behind another station does not hand out a number twice.
    Executa(*sessao_, "update \":N_CTAREC:CONFBOL\" set \"Proximo Numero Remessa\" = 20");
    // The remittance number is read from the table, not the local copy, so after the external
    // update to 20 the call returns 20 and both copies advance to 21.
    EXPECT_EQ(ctrl.GetProximoNumeroRemessa("0001", "1"), 20);
    EXPECT_EQ(ctrl.daoCONFBOL->cdsTabela->FieldByName("Proximo_Numero_Remessa").AsInteger(), 21);
    EXPECT_EQ(ctrl.GetProximoNumeroRemessa("0009", "1"), 0);
}

TEST_P(Controllers, NumberIsNotHandedOutWhenTheCounterCannotBeStored) {
    ConfBol("0001", 41, 7);
    QProcess filho;
    // The child is asked to hold CONFBOL for 4000 ms and prints BLOQUEADO, which the test waits
    // for before drawing.
    filho.start(QCoreApplication::applicationFilePath(),
                QStringList{"--segura-confbol", "4000"} + ambiente_->ArgumentosFilho());
    ASSERT_TRUE(filho.waitForReadyRead(20000)) << filho.readAllStandardError().toStdString();
    ASSERT_EQ(filho.readLine().trimmed(), "BLOQUEADO");
    QSqlQuery curta(sessao_->Conexao());
    // Short lock waits on this connection make each attempt fail quickly while the child holds the
    // lock.
    curta.exec(GetParam() == Motor::PostgreSQL ? "SET lock_timeout = '100ms'"
                                               : "PRAGMA busy_timeout = 100");
    TREC_CONFBOLController ctrl(*sessao_);
    LogMemoria log;
    ctrl.daoCONFBOL->SetLog(&log);
    // A no-op wait between retries keeps the test fast. The log receives one error per failed
    // attempt, five in all before the exception.
    ctrl.daoCONFBOL->SetEspera([](int) {});
    EXPECT_THROW(ctrl.GetProximoNossoNumero("0001", "1"), db::ErroBanco);
    EXPECT_EQ(log.erros.size(), 5);
    filho.waitForFinished(10000);
    // The failed draw left the counter at 41, so that number is handed out by the next call once
    // the child has finished.
    EXPECT_EQ(Le("Proximo Nosso Numero").toInt(), 41);
    EXPECT_EQ(ctrl.GetProximoNossoNumero("0001", "1"), "41");  // still unused, so given now
}

// Starts one child per entry of `tipos` ("nosso", "remessa", "lancamento"), each drawing
// `cada` numbers; all open their sessions first and draw from the same instant. Returns the
// numbers each kind received.
std::map<QString, QList<qint64>> SorteiosSimultaneos(const AmbienteDados& ambiente,
                                                     const QStringList& tipos, int cada) {
    QTemporaryDir pasta;
    const QString largada = pasta.filePath("largada");
    QProcessEnvironment ambienteFilho = QProcessEnvironment::systemEnvironment();
    ambienteFilho.insert("LUMO_TESTE_LARGADA", largada);
    std::vector<std::unique_ptr<QProcess>> filhos;
    for (const QString& tipo : tipos) {
        filhos.push_back(std::make_unique<QProcess>());
        filhos.back()->setProcessEnvironment(ambienteFilho);
        filhos.back()->start(
            QCoreApplication::applicationFilePath(),
            QStringList{"--sorteia", tipo, QString::number(cada)} + ambiente.ArgumentosFilho());
    }
    QDeadlineTimer prazo(120000);
    // Each child creates its own "largada.*" file when ready. Waiting ends when all of them have,
    // when any child has exited, or after 120 s.
    while (QDir(pasta.path()).entryList({"largada.*"}, QDir::Files).size() < tipos.size() &&
           !prazo.hasExpired()) {
        bool algumSaiu = false;
        for (auto& f : filhos)
            algumSaiu = algumSaiu || f->state() == QProcess::NotRunning;
        if (algumSaiu) break;
        QThread::msleep(5);
    }
    // Creating the "largada" file is the start signal for all children at once.
    QFile(largada).open(QIODevice::WriteOnly);
    std::map<QString, QList<qint64>> numeros;
    for (qsizetype i = 0; i < tipos.size(); ++i) {
        QProcess& f = *filhos[static_cast<std::size_t>(i)];
        EXPECT_TRUE(f.waitForFinished(600000)) << tipos[i].toStdString();
        EXPECT_EQ(f.exitCode(), 0)
            << tipos[i].toStdString() << ": " << f.readAllStandardError().toStdString();
        // Children of the same kind add to one list, so two "nosso" children put 2 × cada numbers
        // under "nosso".
        for (const QByteArray& linha : f.readAllStandardOutput().split('\n'))
            if (!linha.trimmed().isEmpty()) numeros[tipos[i]].append(linha.trimmed().toLongLong());
    }
    return numeros;
}

// `numeros` are `total` consecutive values from `primeiro`, each once.
void CadaUmUmaVez(const QList<qint64>& numeros, qint64 primeiro, int total, const char* tipo) {
    // Equal size and distinct count rule out repeats. With the minimum at primeiro and the maximum
    // at primeiro + total - 1, the values are exactly that run with no gaps.
    const QSet<qint64> distintos(numeros.begin(), numeros.end());
    EXPECT_EQ(numeros.size(), total) << tipo;
    EXPECT_EQ(distintos.size(), total) << tipo;
    if (numeros.isEmpty()) return;
    EXPECT_EQ(*std::min_element(numeros.begin(), numeros.end()), primeiro) << tipo;
    EXPECT_EQ(*std::max_element(numeros.begin(), numeros.end()), primeiro + total - 1) << tipo;
}

// Eight stations drawing at the same moment, both counters of one row at once, slip numbers
// one by one and in blocks: every number once, each counter exactly advanced, the row's other
// columns as they were.
TEST_P(Controllers, EightProcessesDrawingBothCountersNeverReceiveTheSameNumber) {
    ConfBol("0001", 41, 7);
    Executa(*sessao_,
            "insert into \":N_CTAREC:DUPLIC\" (\"Numero do Lancamento\") values ('000041')");
    // LUMO_TESTE_SORTEIOS overrides the default of 100 draws per child.
    const int cada = qEnvironmentVariableIntValue("LUMO_TESTE_SORTEIOS") > 0
                         ? qEnvironmentVariableIntValue("LUMO_TESTE_SORTEIOS")
                         : 100;
    const auto contadores = SorteiosSimultaneos(
        *ambiente_,
        {"nosso", "remessa", "bloco", "remessa", "nosso", "remessa", "bloco", "remessa"}, cada);
    // Two "nosso" and two "bloco" children share the slip counter, so 4 × cada numbers start at
    // 41. The four "remessa" children draw 4 × cada numbers starting at 7.
    CadaUmUmaVez(contadores.at("nosso") + contadores.at("bloco"), 41, 4 * cada, "nosso");
    CadaUmUmaVez(contadores.at("remessa"), 7, 4 * cada, "remessa");
    EXPECT_EQ(Le("Proximo Nosso Numero").toInt(), 41 + 4 * cada);
    EXPECT_EQ(Le("Proximo Numero Remessa").toInt(), 7 + 4 * cada);
    EXPECT_EQ(Le("Local_Arq_Retorno").toString(), "/home/ana/Retornos/itau");

    const auto lancamentos = SorteiosSimultaneos(*ambiente_, QStringList(8, "lancamento"), cada);
    // DUPLIC already holds 000041, so reserved entry numbers start at 42. The reservation row
    // keeps the last one zero-padded to six digits; for example, cada = 100 gives "000841".
    CadaUmUmaVez(lancamentos.at("lancamento"), 42, 8 * cada, "lancamento");
    db::Consulta q(*sessao_, "N_CTAREC");
    q.Add("select \"Ultimo\" from \":N_CTAREC:LUMO_RESERVA\" where \"Rotina\" = 'Lanc.DUPLIC'");
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.Fields()[0].AsString(), QString::number(41 + 8 * cada).rightJustified(6, '0'));
}

// A suite made before the reservation table existed: the stations that draw first create it
// together, and none of them fails for it.
TEST_P(Controllers, StationsCreatingTheReservationTableTogetherAllSucceed) {
    Executa(*sessao_,
            "insert into \":N_CTAREC:DUPLIC\" (\"Numero do Lancamento\") values ('000041')");
    for (int rodada = 0; rodada < 6; ++rodada) {
        // Dropping the table each round makes every round start without it, so the eight children
        // race to create it and must still draw 42 to 49.
        Executa(*sessao_, "drop table if exists \":N_CTAREC:LUMO_RESERVA\"");
        const auto numeros = SorteiosSimultaneos(*ambiente_, QStringList(8, "lancamento"), 1);
        ASSERT_EQ(numeros.count("lancamento"), 1u) << "rodada " << rodada;
        CadaUmUmaVez(numeros.at("lancamento"), 42, 8, "lancamento");
    }
}

// NomeParametro names the two instances "SQLite" and "PostgreSQL".
INSTANTIATE_TEST_SUITE_P(Motores, Controllers, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::teste
