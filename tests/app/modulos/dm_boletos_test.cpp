/*
 * Tests the boleto data module TDm_Boletos and the suite's common module TDM_BDE on each engine.
 * The areas covered are record locks held by another workstation, retry prompts, duplicate keys,
 * access-log connection numbers, company parameters, the bank picker and small text and name
 * helpers. Another workstation is a child process (Filho), started with a command and the database
 * location. It answers on its output with lines such as "BLOQUEADO" and accepts further commands
 * such as "GRAVA". Messages go to a scripted or releasing presenter, so nothing waits on a person.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSet>
#include <QStandardItemModel>

#include "app/apresentadores.h"
#include "app/modulos/dm_bde.h"
#include "app/modulos/dm_boletos.h"
#include "app/modulos/editor_imagem.h"
#include "app/plataforma.h"
#include "data/db/query.h"
#include "data/schema/ddl.h"
#include "data/schema/demo.h"
#include "data/utilitarios/sys.h"
#include "processo_filho.h"
#include "tests/data/comum/ambiente_banco.h"

namespace lumo::teste {
namespace {

// Key field of DUPLIC used to locate receivables.
const QString kDocumento = QStringLiteral("Numero do Documento");

// A suite with its tables and a few demo rows, on the parameter's engine.
class Modulos : public TesteBanco {
protected:
    // Builds the schema and five demo receivables, then clears the global TSys and
    // ParametrosDuplic so values from an earlier test cannot leak into this one.
    void SetUp() override {
        TesteBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CriaSchema(*sessao_);
        schema::OpcoesDemo opcoes;
        opcoes.titulos = 5;
        schema::PreencheDemo(*sessao_, opcoes);
        TSys.Limpa();
        ParametrosDuplic.Limpa();
    }

    // The document number of the first receivable.
    QString PrimeiroDocumento() {
        // The freshly opened table is read at the row it stands on after Open.
        db::Tabela d(*sessao_, QStringLiteral("N_CTAREC"), QStringLiteral("DUPLIC.DB"));
        d.Open();
        return d.FieldByName(kDocumento).AsString();
    }

    // Starts a child that locks the given receivable and prints "BLOQUEADO" once it holds the
    // lock; porMs is passed on, and the test that gives "1000" expects the lock to become
    // obtainable later.
    Filho Segura(const QString& documento, const QString& porMs = {}) {
        return Filho(QStringLiteral("--segura"), GetParam(), ambiente_->Raiz(), ambiente_->Banco(),
                     documento, porMs);
    }

    // Connection numbers logged in LOGNET for a badge, in ascending order, so tests can compare
    // whole lists.
    QList<int> ConexoesDaChapa(const QString& chapa) {
        db::Consulta q(*sessao_, QStringLiteral("N_CADASTRO"));
        q.Add(
            QStringLiteral("select LOGNET.\"NConexao\" from \":N_CADASTRO:LOGNET\" LOGNET "
                           "where LOGNET.\"Chapa\" = :chapa order by LOGNET.\"NConexao\""));
        q.ParamByName(QStringLiteral("chapa")).SetValue(chapa);
        q.Open();
        QList<int> numeros;
        for (; !q.Eof(); q.Next())
            numeros.append(q.FieldByName(QStringLiteral("NConexao")).AsInteger());
        return numeros;
    }

    // Adds LOGNET rows from de to ate inclusive for a badge, standing for other processes'
    // connections.
    void InsereConexoes(const QString& chapa, int de, int ate) {
        db::Tabela log(*sessao_, QStringLiteral("N_CADASTRO"), QStringLiteral("LOGNET.DB"));
        log.Open();
        for (int n = de; n <= ate; ++n) {
            log.Append();
            log.FieldByName(QStringLiteral("Chapa")).SetAsString(chapa);
            log.FieldByName(QStringLiteral("NConexao")).SetValue(n);
            log.Post();
        }
    }
};

// Answers the retry question after letting the other workstation store its change.
class ApresentadorQueLibera : public IApresentadorMensagens {
public:
    ApresentadorQueLibera(Filho& filho, int resposta) : filho_(filho), resposta_(resposta) {}
    // Records the question. On a yes, it tells the child to store and release the row, then waits
    // for its "GRAVADO" line, so the retry that follows finds the lock free. A no only returns the
    // answer.
    int Apresenta(const PedidoMensagem& pedido) override {
        perguntas.push_back(pedido);
        if (resposta_ == mrSim) {
            filho_.Envia("GRAVA");
            gravou = filho_.Linha() == "GRAVADO";
        }
        return resposta_;
    }
    std::vector<PedidoMensagem> perguntas;
    bool gravou = false;

private:
    Filho& filho_;
    int resposta_;
};

// First block: the answer is yes, so the single question is followed by a successful retry, and
// the edit reloads the row the child wrote ("DO FILHO"). Saving with tnSalvar then posts and
// returns to browsing.
TEST_P(Modulos, RegistroEmUsoPerguntaERepeteAteOOutroGravar) {
    const QString documento = PrimeiroDocumento();
    TDm_Boletos dm(*sessao_);
    dm.Duplic.Open();
    ASSERT_TRUE(dm.Duplic.Locate(kDocumento, {documento}));

    {
        Filho filho = Segura(documento);
        ASSERT_EQ(filho.Linha(), "BLOQUEADO");
        ApresentadorQueLibera libera(filho, mrSim);
        TrocaApresentador troca(libera);
        EXPECT_TRUE(dm.LockRecord(dm.Duplic, tnEditar, true));
        ASSERT_EQ(libera.perguntas.size(), 1u);
        EXPECT_TRUE(libera.gravou);
        EXPECT_EQ(libera.perguntas[0].texto,
                  "Registro em uso DUPLIC.DB\r\n Deseja tentar novamente?");
        EXPECT_EQ(libera.perguntas[0].tipo, MsConfirmacao);
        // The edit read the row again: the other workstation's change is there.
        EXPECT_EQ(dm.Duplic.State(), db::EstadoTabela::Edicao);
        EXPECT_EQ(dm.Duplic.FieldByName(QStringLiteral("Descricao da Conta")).AsString(),
                  "DO FILHO");
        dm.Duplic.FieldByName(QStringLiteral("Descricao da Conta"))
            .SetAsString(QStringLiteral("MEU"));
        EXPECT_TRUE(dm.LockRecord(dm.Duplic, tnSalvar, true));
        EXPECT_EQ(dm.Duplic.State(), db::EstadoTabela::Navegacao);
    }
    {
        Filho filho = Segura(documento);
        ASSERT_EQ(filho.Linha(), "BLOQUEADO");
        // Second block: answering no makes LockRecord fail; with its last argument false it fails
        // without asking anything.
        ApresentadorQueLibera desiste(filho, mrNao);
        TrocaApresentador troca(desiste);
        EXPECT_FALSE(dm.LockRecord(dm.Duplic, tnEditar, true));
        EXPECT_EQ(desiste.perguntas.size(), 1u);
        EXPECT_FALSE(dm.LockRecord(dm.Duplic, tnDeletar, false));
        EXPECT_EQ(desiste.perguntas.size(), 1u) << "sem mensagens não se pergunta nada";
        EXPECT_EQ(dm.Duplic.State(), db::EstadoTabela::Navegacao);

        // The suite's common module asks nothing either.
        auto outra = ambiente_->AbreSessao();
        // TDM_BDE on a second session also fails to lock the held row, and asks no question.
        TDM_BDE bde(*outra);
        EXPECT_FALSE(bde.LockRecord(dm.Duplic, tnEditar, true));
        EXPECT_EQ(desiste.perguntas.size(), 1u);
    }
}

// EditaQuandoLivre retries only up to the given limit: a row held for longer than 800 ms returns
// false after at least 800 ms, and a key that does not exist returns false.
TEST_P(Modulos, EsperaPeloBloqueioAteOLimite) {
    const QString documento = PrimeiroDocumento();
    TDm_Boletos dm(*sessao_);
    dm.Duplic.Open();
    {
        Filho filho = Segura(documento);
        ASSERT_EQ(filho.Linha(), "BLOQUEADO");
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_FALSE(dm.EditaQuandoLivre(dm.Duplic, kDocumento, {documento}, 800));
        EXPECT_GE(relogio.elapsed(), 800);
        EXPECT_FALSE(dm.EditaQuandoLivre(dm.Duplic, kDocumento, {QStringLiteral("NAO EXISTE")}));
    }
    // This child lets go after 1000 ms; the call without a limit still gets the row and leaves it
    // in edit on that key.
    Filho filho = Segura(documento, QStringLiteral("1000"));
    ASSERT_EQ(filho.Linha(), "BLOQUEADO");
    EXPECT_TRUE(dm.EditaQuandoLivre(dm.Duplic, kDocumento, {documento}));
    EXPECT_EQ(dm.Duplic.State(), db::EstadoTabela::Edicao);
    EXPECT_EQ(dm.Duplic.FieldByName(kDocumento).AsString(), documento);
    dm.Duplic.Cancel();
}

// Saving a row that is only being browsed returns true, changes nothing and shows no message.
TEST_P(Modulos, GravarSemAlteracaoNaoTocaEDuplicadoMostraATabela) {
    TDm_Boletos dm(*sessao_);
    ApresentadorRoteiro roteiro;
    TrocaApresentador troca(roteiro);
    dm.Duplic.Open();
    const QString documento = dm.Duplic.FieldByName(kDocumento).AsString();
    EXPECT_TRUE(dm.LockRecord(dm.Duplic, tnSalvar, true));
    EXPECT_EQ(dm.Duplic.State(), db::EstadoTabela::Navegacao);

    // A copy of the current key: the store fails, the row stays pending for the caller.
    const QStringList chave = dm.Duplic.Chave();
    QVariantList valores;
    for (const QString& c : chave)
        valores.append(dm.Duplic.FieldByName(c).Value());
    dm.Duplic.Append();
    for (int i = 0; i < chave.size(); ++i)
        dm.Duplic.FieldByName(chave[i]).SetValue(valores[i]);
    // Posting the duplicate fails with one MsErro whose text begins with "Registro duplicado", the
    // table name and a line break; the table stays in insert, so the caller decides what to do.
    EXPECT_FALSE(dm.LockRecord(dm.Duplic, tnSalvar, true));
    ASSERT_EQ(roteiro.Chamadas().size(), 1u);
    EXPECT_EQ(roteiro.Chamadas()[0].tipo, MsErro);
    EXPECT_TRUE(roteiro.Chamadas()[0].texto.startsWith("Registro duplicado\rDUPLIC.DB\r\n"))
        << roteiro.Chamadas()[0].texto.toStdString();
    EXPECT_EQ(dm.Duplic.State(), db::EstadoTabela::Insercao);
    // After Cancel the original row is still found.
    dm.Duplic.Cancel();
    EXPECT_TRUE(dm.Duplic.Locate(kDocumento, {documento}));
}

TEST_P(Modulos, AcessoTomaONumeroLivreSeguinteEOApagaAoFim) {
    ApresentadorRoteiro roteiro;
    TrocaApresentador troca(roteiro);
    // With row 1 left over and NConexao 1, Grava_Log takes the next free number, 2. It writes the
    // session name, the station cut to 20 characters, the routine, today's date and a
    // five-character time.
    InsereConexoes(QStringLiteral("0012"), 1, 1);  // left by a program that ended abnormally
    {
        TDm_Boletos dm(*sessao_);
        TSys.Codigo_do_Usuario = QStringLiteral("0012");
        TSys.Nome_Usuario = QStringLiteral("ANA - LUMO BOLETOS");
        TSys.Estacao = QStringLiteral("\\\\CAIXA01->ana.souza.da.silva");
        TSys.Login = QStringLiteral("ana.souza");
        TSys.NConexao = 1;
        ASSERT_TRUE(dm.Grava_Log(QString()));
        EXPECT_EQ(TSys.NConexao, 2);
        EXPECT_EQ(ConexoesDaChapa(QStringLiteral("0012")), (QList<int>{1, 2}));

        db::Tabela log(*sessao_, QStringLiteral("N_CADASTRO"), QStringLiteral("LOGNET.DB"));
        log.Open();
        ASSERT_TRUE(log.Locate(QStringLiteral("Chapa;NConexao"), {"0012", 2}));
        EXPECT_EQ(log.FieldByName(QStringLiteral("Nome")).AsString(), "ANA - LUMO BOLETOS");
        EXPECT_EQ(log.FieldByName(QStringLiteral("Estacao")).AsString(),
                  QStringLiteral("\\\\CAIXA01->ana.souza.da.silva").left(20));
        EXPECT_EQ(log.FieldByName(QStringLiteral("Rotina")).AsString(), "LUMO BOLETOS");
        EXPECT_EQ(log.FieldByName(QStringLiteral("Data")).AsDate(), QDate::currentDate());
        EXPECT_EQ(log.FieldByName(QStringLiteral("Hora")).AsString().size(), 5);
        EXPECT_TRUE(log.FieldByName(QStringLiteral("Avisar_Supervisor")).AsString().isEmpty());
        log.Close();

        // Atualiza_Log leaves the set of rows as it was.
        dm.Atualiza_Log();
        EXPECT_EQ(ConexoesDaChapa(QStringLiteral("0012")), (QList<int>{1, 2}));
    }
    // Only the row this process wrote goes away with the module.
    EXPECT_EQ(ConexoesDaChapa(QStringLiteral("0012")), (QList<int>{1}));

    // At the end of the program the common module removes the row and closes its session.
    TDm_Boletos dm(*sessao_);
    // Number 2 is free again and is taken once more.
    ASSERT_TRUE(dm.Grava_Log(QString()));
    EXPECT_EQ(ConexoesDaChapa(QStringLiteral("0012")), (QList<int>{1, 2}));
    auto outra = ambiente_->AbreSessao();
    { TDM_BDE bde(*outra); }
    // Destroying TDM_BDE closed its session and removed this process's row, leaving the old row 1;
    // no step showed a message.
    EXPECT_FALSE(outra->IsOpen());
    EXPECT_EQ(ConexoesDaChapa(QStringLiteral("0012")), (QList<int>{1}));
    EXPECT_TRUE(roteiro.Chamadas().empty());
}

TEST_P(Modulos, NumerosDeConexaoDaoAVoltaEAcabam) {
    ApresentadorRoteiro roteiro;
    TrocaApresentador troca(roteiro);
    // With rows 2 to 99 taken and NConexao 99, the search wraps past 99 to 1, the only free
    // number, giving 99 rows.
    InsereConexoes(QStringLiteral("0012"), 2, 99);
    TDm_Boletos dm(*sessao_);
    TSys.Codigo_do_Usuario = QStringLiteral("0012");
    TSys.NConexao = 99;
    ASSERT_TRUE(dm.Grava_Log(QString()));
    EXPECT_EQ(TSys.NConexao, 1);
    EXPECT_EQ(ConexoesDaChapa(QStringLiteral("0012")).size(), 99);

    // Every number taken: a clear message, and nothing of the others' rows is touched.
    TSys.NConexao = 1;
    // All 99 numbers are taken: Grava_Log fails with one message naming 99 connections.
    EXPECT_FALSE(dm.Grava_Log(QString()));
    ASSERT_EQ(roteiro.Chamadas().size(), 1u);
    EXPECT_TRUE(roteiro.Chamadas()[0].texto.contains("99 conexões"));
    dm.Exclui_Log();  // removes row 1, which this process wrote
    EXPECT_EQ(ConexoesDaChapa(QStringLiteral("0012")).size(), 98);
    dm.Exclui_Log();  // nothing left of ours: the others stay
    EXPECT_EQ(ConexoesDaChapa(QStringLiteral("0012")).size(), 98);
}

// Three child processes log the same badge at once and each prints the number it received; all
// three must differ and cover 1 to 3.
TEST_P(Modulos, EstacoesAoMesmoTempoRecebemNumerosDistintos) {
    std::vector<std::unique_ptr<Filho>> filhos;
    for (int i = 0; i < 3; ++i)
        filhos.push_back(std::make_unique<Filho>(QStringLiteral("--grava-log"), GetParam(),
                                                 ambiente_->Raiz(), ambiente_->Banco(),
                                                 QStringLiteral("0012")));
    QSet<QString> numeros;
    for (auto& f : filhos)
        numeros.insert(f->Linha());
    EXPECT_EQ(numeros, (QSet<QString>{"1", "2", "3"}));
    EXPECT_EQ(ConexoesDaChapa(QStringLiteral("0012")), (QList<int>{1, 2, 3}));
}

// CarregaParametros copies fields of the row P_Duplic stands on into the global ParametrosDuplic.
TEST_P(Modulos, ParametrosDaEmpresaVemDaLinhaAtual) {
    TDm_Boletos dm(*sessao_);
    dm.P_Duplic.Open();
    const QString empresa = dm.P_Duplic.FieldByName(QStringLiteral("Codigo_Empresa")).AsString();
    ASSERT_FALSE(empresa.isEmpty());
    dm.CarregaParametros();
    EXPECT_EQ(ParametrosDuplic.Codigo_Empresa, empresa);
    EXPECT_EQ(ParametrosDuplic.Plano_Conta_AVista,
              dm.P_Duplic.FieldByName(QStringLiteral("Plano_Conta_AVista")).AsString());
    EXPECT_EQ(ParametrosDuplic.Saldo_Gera_Novo_Lancament,
              dm.P_Duplic.FieldByName(QStringLiteral("Saldo Gera Novo Lancament")).AsString());
}

INSTANTIATE_TEST_SUITE_P(Motores, Modulos,
                         ::testing::Values(db::Motor::SQLite, db::Motor::PostgreSQL),
                         NomeParametro);

// Runs on the default session without the fixture. The picker is emptied first, so "resto" is
// gone, and then gets 14 banks whose value also indexes their image. Values 11 and 14 to 17 are
// absent, so the eleventh item, Banestes, has 12.
TEST(ComboBanco, OferecaOsQuatorzeBancosComValorIgualAImagem) {
    TDm_Boletos dm(db::Sessao::Padrao());
    const QStringList esperados{"BancoDoBrasil", "Santander",    "CaixaEconomica", "CaixaSicob",
                                "Bradesco",      "Itau",         "BancoMercantil", "Sicred",
                                "Bancoob",       "Banrisul",     "Banestes",       "HSBC",
                                "BancoSafra",    "SafraBradesco"};
    const QList<int> valores{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 18, 19};

    QComboBox combo;
    combo.addItem(QStringLiteral("resto"));
    dm.CarregaComboBanco(&combo);
    ASSERT_EQ(combo.count(), 14);
    for (int i = 0; i < combo.count(); ++i) {
        EXPECT_EQ(combo.itemText(i), esperados[i]);
        EXPECT_EQ(combo.itemData(i).toInt(), valores[i]);
        EXPECT_FALSE(combo.itemIcon(i).isNull());
    }

    // The grid image column receives the same 14 items, each with Value equal to ImageIndex.
    TEditorColunaImagem coluna(&dm.cxImgBancos);
    dm.CarregaComboBanco(&coluna);
    ASSERT_EQ(coluna.Items().size(), 14);
    EXPECT_EQ(coluna.Items()[10].Value.toInt(), 12);
    EXPECT_EQ(coluna.Items()[10].ImageIndex, 12);
    EXPECT_EQ(coluna.Items()[10].Description, "Banestes");

    // A widget of any other type is left as it was.
    QLineEdit outro(QStringLiteral("intacto"));
    dm.CarregaComboBanco(&outro);
    EXPECT_EQ(outro.text(), "intacto");

    // The image list holds 26 entries, indexes 0 to 25; index 26 yields a null image.
    ASSERT_EQ(dm.cxImgBancos.Count(), 26);
    EXPECT_EQ(dm.cxImgBancos.Imagem(6).width(), 64);
    EXPECT_TRUE(dm.cxImgBancos.Imagem(26).isNull());

    // The grid column shows the value's picture and text.
    QStandardItemModel modelo(1, 1);
    modelo.setData(modelo.index(0, 0), 6);
    QStyleOptionViewItem opcao;
    // Value 6 in the model is shown with the Itau caption and its icon.
    coluna.initStyleOption(&opcao, modelo.index(0, 0));
    EXPECT_EQ(opcao.text, "Itau");
    EXPECT_FALSE(opcao.icon.isNull());
}

// Returns the text between the opening and closing markers; without both markers, or with a
// closing marker only before the opening one, the result is empty.
TEST(TirarMensagemObsDuplic, ParteEntreOsMarcadores) {
    struct Caso {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"Pedido 77 [REF NF 1234] entregue", "REF NF 1234"},
        {"[REF NF 1234]", "REF NF 1234"},
        {"sem fechamento [REF NF 1234", ""},
        {"sem referência", ""},
        {"] antes [REF NF 9", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TDm_Boletos::TirarMensagemObsDuplic(
                      QStringLiteral("[REF NF"), QStringLiteral("]"), QString::fromUtf8(c.texto)),
                  QString::fromUtf8(c.esperado))
            << c.texto;
}

// Both names come from the platform calls and are cut to 20 characters, and no message is shown.
TEST(NomesDoSistema, ComputadorEUsuarioComAte20Caracteres) {
    TDm_Boletos dm(db::Sessao::Padrao());
    ApresentadorRoteiro roteiro;
    TrocaApresentador troca(roteiro);
    QString nome;
    int erro = 0;
    ASSERT_TRUE(plataforma::ConsultaNomeDoUsuario(nome, erro));
    EXPECT_EQ(dm.RetNomeUsuario(), nome.left(20));
    ASSERT_TRUE(plataforma::ConsultaNomeDoComputador(nome, erro));
    EXPECT_EQ(dm.RetNomeComp(), nome.left(20));
    EXPECT_FALSE(dm.RetNomeComp().isEmpty());
    EXPECT_TRUE(roteiro.Chamadas().empty());
}

}  // namespace
}  // namespace lumo::teste
