#include "data/controllers/controller.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSet>
#include <QSqlQuery>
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

    void ConfBol(const QString& conta, int nosso, int remessa) {
        Executa(*sessao_,
                QStringLiteral(
                    "insert into \":N_CTAREC:CONFBOL\" (\"Id_Confbol\", \"Codigo da Conta\", "
                    "\"Tipo do Lancamento\", \"Carteira\", \"Convenio\", \"Mensagem\", "
                    "\"Mensagem6\", \"Proximo Nosso Numero\", \"Proximo Numero Remessa\", "
                    "\"Outras_Despesas\", \"Script_Impressao\", \"Numero_Layout_Arquivo\") values "
                    "(%1, '%2', '1', 'rg', 'c12', 'nao receber', 'juros', %3, %4, 2.5, 'roteiro', "
                    "'084')")
                    .arg(nosso)
                    .arg(conta)
                    .arg(nosso)
                    .arg(remessa));
    }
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
    confbol.daoCONFBOL->BuscaValores({""}, {""}, false, dados);
    EXPECT_EQ(confbol.daoCONFBOL->cdsTabela->RecordCount(), 1);
}

TEST_P(Controllers, SlipNumberIsTheStoredCounterWhichAdvances) {
    ConfBol("0001", 41, 7);
    ConfBol("0002", 1523, 1);
    TREC_CONFBOLController ctrl(*sessao_);
    QVariant dados;
    ctrl.daoCONFBOL->BuscaValores({""}, {""}, false, dados);

    EXPECT_EQ(ctrl.GetProximoNossoNumero("0001", "1"), "41");
    EXPECT_EQ(Le("Proximo Nosso Numero").toInt(), 42);
    TClientDataSet& cds = *ctrl.daoCONFBOL->cdsTabela;
    ASSERT_TRUE(cds.Locate("Codigo_da_Conta;Tipo_do_Lancamento", {"0001", "1"}));
    EXPECT_EQ(cds.FieldByName("Proximo_Nosso_Numero").AsInteger(), 42);
    EXPECT_EQ(ctrl.GetProximoNossoNumero("0002", "1"), "1523");

    // The whole row is written back: text upper-cased, columns without a property untouched.
    EXPECT_EQ(Le("Carteira").toString(), "RG");
    EXPECT_EQ(Le("Convenio").toString(), "C12");
    EXPECT_EQ(Le("Mensagem6").toString(), "JUROS");
    EXPECT_EQ(Le("Outras_Despesas").toDouble(), 2.5);
    EXPECT_EQ(Le("Script_Impressao").toString(), "roteiro");
    EXPECT_EQ(Le("Numero_Layout_Arquivo").toString(), "084");

    EXPECT_EQ(ctrl.GetProximoNossoNumero("0009", "1"), "0");  // no configuration
    EXPECT_TRUE(Le("Proximo Nosso Numero", "0009").isNull());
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
    EXPECT_EQ(ctrl.GetProximoNumeroRemessa("0001", "1"), 20);
    EXPECT_EQ(ctrl.daoCONFBOL->cdsTabela->FieldByName("Proximo_Numero_Remessa").AsInteger(), 21);
    EXPECT_EQ(ctrl.GetProximoNumeroRemessa("0009", "1"), 0);
}

TEST_P(Controllers, NumberIsNotHandedOutWhenTheCounterCannotBeStored) {
    ConfBol("0001", 41, 7);
    QProcess filho;
    filho.start(QCoreApplication::applicationFilePath(),
                QStringList{"--segura-confbol", "4000"} + ambiente_->ArgumentosFilho());
    ASSERT_TRUE(filho.waitForReadyRead(20000)) << filho.readAllStandardError().toStdString();
    ASSERT_EQ(filho.readLine().trimmed(), "BLOQUEADO");
    QSqlQuery curta(sessao_->Conexao());
    curta.exec(GetParam() == Motor::PostgreSQL ? "SET lock_timeout = '100ms'"
                                               : "PRAGMA busy_timeout = 100");
    TREC_CONFBOLController ctrl(*sessao_);
    LogMemoria log;
    ctrl.daoCONFBOL->SetLog(&log);
    ctrl.daoCONFBOL->SetEspera([](int) {});
    EXPECT_THROW(ctrl.GetProximoNossoNumero("0001", "1"), db::ErroBanco);
    EXPECT_EQ(log.erros.size(), 5);
    filho.waitForFinished(10000);
    EXPECT_EQ(Le("Proximo Nosso Numero").toInt(), 41);
    EXPECT_EQ(ctrl.GetProximoNossoNumero("0001", "1"), "41");  // still unused, so given now
}

// Eight stations drawing at the same moment: every number once, counter exactly advanced.
TEST_P(Controllers, EightProcessesNeverReceiveTheSameNumber) {
    ConfBol("0001", 41, 7);
    Executa(*sessao_,
            "insert into \":N_CTAREC:DUPLIC\" (\"Numero do Lancamento\") values ('000041')");
    const int processos = 8;
    const int cada = qEnvironmentVariableIntValue("LUMO_TESTE_SORTEIOS") > 0
                         ? qEnvironmentVariableIntValue("LUMO_TESTE_SORTEIOS")
                         : 200;
    const int total = processos * cada;
    struct Rodada {
        const char* tipo;
        qint64 primeiro;
    };
    for (const Rodada& r : {Rodada{"nosso", 41}, Rodada{"remessa", 7}, Rodada{"lancamento", 42}}) {
        std::vector<std::unique_ptr<QProcess>> filhos;
        for (int p = 0; p < processos; ++p) {
            filhos.push_back(std::make_unique<QProcess>());
            filhos.back()->start(QCoreApplication::applicationFilePath(),
                                 QStringList{"--sorteia", r.tipo, QString::number(cada)} +
                                     ambiente_->ArgumentosFilho());
        }
        QSet<qint64> numeros;
        int recebidos = 0;
        for (auto& f : filhos) {
            ASSERT_TRUE(f->waitForFinished(600000)) << r.tipo;
            ASSERT_EQ(f->exitCode(), 0)
                << r.tipo << ": " << f->readAllStandardError().toStdString();
            for (const QByteArray& linha : f->readAllStandardOutput().split('\n')) {
                if (linha.trimmed().isEmpty()) continue;
                numeros.insert(linha.trimmed().toLongLong());
                ++recebidos;
            }
        }
        EXPECT_EQ(recebidos, total) << r.tipo;
        EXPECT_EQ(numeros.size(), total) << r.tipo;
        EXPECT_EQ(*std::min_element(numeros.begin(), numeros.end()), r.primeiro) << r.tipo;
        EXPECT_EQ(*std::max_element(numeros.begin(), numeros.end()), r.primeiro + total - 1)
            << r.tipo;
    }
    EXPECT_EQ(Le("Proximo Nosso Numero").toInt(), 41 + total);
    EXPECT_EQ(Le("Proximo Numero Remessa").toInt(), 7 + total);
    db::Consulta q(*sessao_, "N_CTAREC");
    q.Add("select \"Ultimo\" from \":N_CTAREC:LUMO_RESERVA\" where \"Rotina\" = 'Lanc.DUPLIC'");
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.Fields()[0].AsString(), QString::number(41 + total).rightJustified(6, '0'));
}

INSTANTIATE_TEST_SUITE_P(Motores, Controllers, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::teste
