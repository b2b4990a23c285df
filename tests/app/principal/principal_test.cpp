/*
 * Tests the main window's controller and, at the end, the window itself. A table-driven test
 * checks which actions each rule allows in each navigation mode. The fixture tests run against the
 * demo suite for both engines, SQLite and PostgreSQL. They check how loading data, editing header
 * fields, adding grid rows and switching to a stored batch turn actions on and off. FluxoGravador
 * claims every workflow-owned action, so the tests can see which actions the controller dispatches
 * and how often it asks whether the assignor is configured. The Principal fixture connects a
 * controller to a log that writes into a string stream and to hooks that collect progress values
 * and header marks, then loads the data in SetUp.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableView>

#include "app/principal/controle_principal.h"
#include "app/principal/frm_lumo_boletos.h"
#include "app/principal/modelo_itens.h"
#include "app/utilitarios/log.h"
#include "data/dao/log_dados.h"
#include "tests/app/comum_suite.h"

namespace lumo::teste {
namespace {

using A = TAcaoPrincipal;

// A workflow that takes every action the table gives to workflows and records what it runs.
class FluxoGravador : public IFluxoPrincipal {
public:
    // Keeps only the table entries owned by TDonoAcao::Fluxo, so registering this one workflow
    // covers every workflow action at once.
    QList<TAcaoPrincipal> Acoes() const override {
        QList<TAcaoPrincipal> todas;
        for (const TDefinicaoAcao& d : TabelaAcoes())
            if (d.dono == TDonoAcao::Fluxo) todas.append(d.acao);
        return todas;
    }
    // Only records the action, in order; tests compare this list with the sequence of actions they
    // expect the controller to have dispatched.
    void Executa(TAcaoPrincipal acao, TControlePrincipal&) override { executadas.append(acao); }
    // Counts each call so a test can check the controller asked once per configured account and
    // slip type; the answer is aceita, which none of these tests changes.
    bool CedenteConfigurado(TControlePrincipal&) override {
        ++configurados;
        return aceita;
    }
    QList<TAcaoPrincipal> executadas;
    int configurados = 0;
    bool aceita = true;
};

// Each row sets the mode and the five state flags, then expects RegraPermite's answer. For
// example, LimparNossoNumero is allowed only in tnInserindo with rows present, clearing enabled
// and printing not done by the bank; the rows that flip any one of these expect false.
TEST(AcoesPrincipal, CadaRegraNosDoisModos) {
    using R = TRegraAcao;
    struct Caso {
        R regra;
        TTipoNavegacao modo;
        bool linhas, porBanco, selecao, pendentes, limpar;
        bool habilitada;
    } casos[] = {
        {R::Sempre, tnEditando, false, true, false, false, false, true},
        {R::Selecao, tnInserindo, false, false, true, false, false, true},
        {R::Selecao, tnInserindo, false, false, false, true, false, false},
        {R::Selecao, tnEditando, false, false, true, true, false, false},
        {R::Pendentes, tnInserindo, false, false, false, true, false, true},
        {R::Pendentes, tnEditando, false, false, true, true, false, false},
        {R::Linhas, tnEditando, true, true, false, false, false, true},
        {R::Linhas, tnInserindo, false, false, true, true, true, false},
        {R::LinhasNaoBanco, tnInserindo, true, false, false, false, false, true},
        {R::LinhasNaoBanco, tnEditando, true, true, false, false, false, false},
        {R::LimparNossoNumero, tnInserindo, true, false, false, false, true, true},
        {R::LimparNossoNumero, tnInserindo, true, false, false, false, false, false},
        {R::LimparNossoNumero, tnInserindo, true, true, false, false, true, false},
        {R::LimparNossoNumero, tnEditando, true, false, false, false, true, false},
        {R::Editando, tnEditando, false, false, false, false, false, true},
        {R::Editando, tnInserindo, true, false, true, true, true, false},
    };
    for (const Caso& c : casos) {
        TEstadoAcoes e;
        e.modo = c.modo;
        e.linhas = c.linhas;
        e.impressaoPeloBanco = c.porBanco;
        e.selecaoLiberada = c.selecao;
        e.pendentesLiberada = c.pendentes;
        e.habilitaOpcaoLimpar = c.limpar;
        // The rule is printed as its integer and the mode next to it, so a failing row can be
        // found in the table.
        EXPECT_EQ(RegraPermite(c.regra, e), c.habilitada)
            << static_cast<int>(c.regra) << " modo " << c.modo;
    }
    // A given unit letter is kept as typed ("v" stays lowercase); an empty one falls back to "V"
    // and gets a different colour from the explicit case.
    EXPECT_EQ(TControlePrincipal::TextoUnidade("v"), "Diretorio de trabalho: v:\\");
    EXPECT_EQ(TControlePrincipal::CorUnidade("v"), QColor(124, 238, 108));
    EXPECT_EQ(TControlePrincipal::TextoUnidade(""), "Diretorio de trabalho: V:\\");
    EXPECT_EQ(TControlePrincipal::CorUnidade(""), QColor(233, 85, 58));
}

class Principal : public SuiteDemo {
protected:
    // Returns early if the base suite skipped or failed fatally, leaving controle_ null. The hooks
    // are set before CarregaDados so the load's own progress and marks are captured. The maximum
    // is stored negated so it can share one list with the positions, e.g. -10, 1…10, 0.
    void SetUp() override {
        SuiteDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        painel_ = std::make_unique<TPainelLogStream>(saidaLog_);
        log_ = std::make_unique<TLog>(*painel_);
        controle_ = std::make_unique<TControlePrincipal>(*dm_);
        controle_->DefineLog(log_.get());
        controle_->Ganchos.ProgressoMaximo = [this](int m) { progresso_.append(-m); };
        controle_->Ganchos.ProgressoPosicao = [this](int p) { progresso_.append(p); };
        controle_->Ganchos.Marca = [this](TCampoCabecalho c, const QString& m) {
            marcas_.append({c, m});
        };
        controle_->CarregaDados();
    }
    // The null check covers a SetUp that returned early; Fecha runs before the controller is
    // destroyed and before the base teardown.
    void TearDown() override {
        if (controle_) controle_->Fecha();
        controle_.reset();
        SuiteDemo::TearDown();
    }
    // The raw pointer is taken before the move, because the unique_ptr is empty once Registra has
    // it.
    FluxoGravador& ComFluxo() {
        auto fluxo = std::make_unique<FluxoGravador>();
        FluxoGravador* f = fluxo.get();
        controle_->Registra(std::move(fluxo));
        return *f;
    }
    // Trimmed, so comparisons ignore surrounding blanks in stored header values.
    QString Cab(const char* campo) {
        return controle_->ValorCabecalho(QLatin1String(campo)).toString().trimmed();
    }
    // Puts n receivables of the suite in the grid, as a selection would.
    void AcrescentaItens(int n) {
        // Row i gets lancamento number i padded to six digits (3 gives "000003") and value 100·i +
        // 0.5 (3 gives 300.5). Every row starts unmarked.
        TClientDataSet& itens = controle_->Itens();
        for (int i = 1; i <= n; ++i) {
            itens.Append();
            itens.FieldByName("Numero_do_Lancamento")
                .SetValue(QString("%1").arg(i, 6, 10, QChar('0')));
            itens.FieldByName("Nome_Fantasia_EmitDest").SetValue("CLIENTE " + QString::number(i));
            itens.FieldByName("Valor_do_Documento").SetValue(100.0 * i + 0.5);
            itens.FieldByName("Saldo_do_Documento").SetValue(100.0 * i + 0.5);
            itens.FieldByName("Selecao").SetValue(false);
            itens.Post();
        }
    }

    // Declared in this order, so destruction runs controller, log, panel, then stream, each before
    // what it was built from.
    std::ostringstream saidaLog_;
    std::unique_ptr<TPainelLogStream> painel_;
    std::unique_ptr<TLog> log_;
    std::unique_ptr<TControlePrincipal> controle_;
    QList<int> progresso_;
    QList<std::pair<TCampoCabecalho, QString>> marcas_;
};

// Loading reports a maximum of 10, steps 1 to 10, then resets to 0. The log holds two lines ending
// with "Dados Carregados". First activation adds a second mark asking for the slip type.
TEST_P(Principal, AoMostrarCarregaListasEComecaUmLoteNovo) {
    EXPECT_EQ(TSys.Codigo_do_Cliente, "0001");
    EXPECT_EQ(progresso_.first(), -10);
    EXPECT_EQ(progresso_.mid(1), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
    // The demo suite: one account per bank layout and the cash account.
    EXPECT_EQ(controle_->Conta().daoCONTA->cdsTabela->RecordCount(), 15);
    EXPECT_EQ(controle_->ConfBol().daoCONFBOL->cdsTabela->RecordCount(), 14);
    EXPECT_EQ(Cab("Data_da_Operacao"), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_NE(controle_->Itens().FindField("Selecao"), nullptr);
    EXPECT_EQ(log_->LtLog().size(), 2);
    EXPECT_TRUE(log_->LtLog().last().contains("Dados Carregados"));
    EXPECT_FALSE(controle_->EmpresaLivre());
    controle_->PrimeiraAtivacao();
    ASSERT_EQ(marcas_.size(), 2);
    EXPECT_EQ(marcas_[1].second, "Informe o Tipo de Carteira");

    // Without workflows only the window's own actions are on.
    for (const TDefinicaoAcao& d : TabelaAcoes()) {
        // With no workflow registered, an action is on exactly when the window owns it and its
        // rule is Sempre.
        const bool propria = d.dono == TDonoAcao::Janela && d.regra == TRegraAcao::Sempre;
        EXPECT_EQ(controle_->Habilitada(d.acao), propria) << d.nome;
    }
    EXPECT_FALSE(controle_->Visivel(A::Tit_ImprimirIndividual));
}

// Selection stays off until both account and slip type are set; the account alone fills its
// description and the company, and the mark then asks for the slip type.
TEST_P(Principal, ContaECarteiraConfiguramOCedenteELiberamASelecao) {
    FluxoGravador& fluxo = ComFluxo();
    EXPECT_FALSE(controle_->Habilitada(A::Tit_Selecao));
    controle_->AlteraCabecalho("Codigo_da_Conta", "0002");
    EXPECT_EQ(Cab("Descricao_da_Conta"), "BANCO BRADESCO");
    EXPECT_EQ(Cab("Codigo_da_Empresa"), "0001");
    EXPECT_EQ(Cab("Nome_Fantasia_Empresa"), "LUMO MATRIZ");
    EXPECT_EQ(marcas_.last().second, "Informe o Tipo de Carteira");
    // Setting the slip type completes the pair, which triggers exactly one CedenteConfigurado call
    // and loads one assignor row.
    controle_->AlteraCabecalho("Tipo_do_Lancamento", "S");
    EXPECT_EQ(Cab("Descricao_do_Lancamento"), "COBRANCA SIMPLES");
    EXPECT_EQ(fluxo.configurados, 1);
    EXPECT_EQ(controle_->Cedente().daoCEDENTE->cdsTabela->RecordCount(), 1);
    EXPECT_EQ(controle_->TextoImpressaoPeloBanco(), "N");
    EXPECT_TRUE(controle_->Habilitada(A::Tit_Selecao));
    EXPECT_TRUE(controle_->Habilitada(A::Tit_Pendentes));

    // Rows in the grid turn on printing; "Pendentes" turns "Seleção" off and allows clearing.
    AcrescentaItens(3);
    EXPECT_TRUE(controle_->Habilitada(A::Tit_ExportaPDF));
    EXPECT_FALSE(controle_->Habilitada(A::Tit_LimpaNossoNumero));
    controle_->TitulosCarregados(true);
    EXPECT_FALSE(controle_->Habilitada(A::Tit_Selecao));
    EXPECT_TRUE(controle_->Habilitada(A::Tit_LimpaNossoNumero));
    controle_->MarcaTodos(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(controle_->Itens()
                        .ValorEm(i, controle_->Itens().FieldByName("Selecao").Index())
                        .toBool());
    EXPECT_EQ(controle_->TextoPosicao(), "3 de 3");

    // A stored batch: header locked, selection and clearing off, "Excluir remessa" on.
    controle_->DefineTipoNavegacao(tnEditando);
    EXPECT_FALSE(controle_->Habilitada(A::Tit_Pendentes));
    EXPECT_FALSE(controle_->Habilitada(A::Tit_LimpaNossoNumero));
    EXPECT_TRUE(controle_->Habilitada(A::ExcluirRemessa));
    // Returns true because the recording workflow claims Tit_GerarRemessa; the workflow sees only
    // actions that got through, as the final list shows.
    EXPECT_TRUE(controle_->Executa(A::Tit_GerarRemessa));
    // "Configurações" reaches its workflow only past the supervisor's permission.
    bool concede = false;
    controle_->Ganchos.PedePermissao = [&concede] { return concede; };
    // While the hook refuses, Executa returns false and Configuracoes is not recorded.
    EXPECT_FALSE(controle_->Executa(A::Configuracoes));
    concede = true;
    EXPECT_TRUE(controle_->Executa(A::Configuracoes));
    EXPECT_EQ(fluxo.executadas, (QList<TAcaoPrincipal>{A::Tit_GerarRemessa, A::Configuracoes}));

    // "Nova Remessa" empties the in-memory copies and asks for account and slip type again.
    ASSERT_TRUE(controle_->Executa(A::NovaRemessa));
    EXPECT_EQ(controle_->TipoNavegacao(), tnInserindo);
    EXPECT_TRUE(controle_->Itens().IsEmpty());
    EXPECT_EQ(controle_->Cabecalho().State(), TDataSetState::dsInsert);
    EXPECT_TRUE(Cab("Codigo_da_Conta").isEmpty());
    EXPECT_TRUE(controle_->Cedente().daoCEDENTE->cdsTabela->IsEmpty());
    EXPECT_TRUE(controle_->Habilitada(A::Tit_Selecao));
    EXPECT_FALSE(controle_->Habilitada(A::ExcluirRemessa));
    EXPECT_TRUE(log_->LtLog().last().contains("Informe a Conta e o Tipo de Carteira"));
    // Nothing was written to the tables.
    EXPECT_EQ(Valor("N_CTAREC", "select count(*) from \":N_CTAREC:ALTBOLC\"").toInt(), 0);
}

// The config row is changed in the database before Atualizar, so the reload picks up 'S'; here the
// slip type is set before the account, the reverse of the previous test.
TEST_P(Principal, ConfiguracaoImpressaPeloBancoEContaSemConfiguracao) {
    ComFluxo();
    Executa("N_CTAREC",
            "update \":N_CTAREC:CONFBOL\" set \"Impressao pelo Banco\" = 'S' where "
            "\"Codigo da Conta\" = '0001'");
    ASSERT_TRUE(controle_->Executa(A::Atualizar));
    controle_->AlteraCabecalho("Tipo_do_Lancamento", "S");
    controle_->AlteraCabecalho("Codigo_da_Conta", "0001");
    AcrescentaItens(1);
    EXPECT_TRUE(controle_->ImpressaoPeloBanco());
    // Every print and export action stays off once the bank prints, even with a row in the grid,
    // while remittance generation stays on.
    for (A a : {A::Tit_ExportaPDF, A::Tit_Imprimir, A::Tit_ExportaHTML, A::Tit_EnviaEmail})
        EXPECT_FALSE(controle_->Habilitada(a)) << DefinicaoDe(a).nome;
    EXPECT_TRUE(controle_->Habilitada(A::Tit_GerarRemessa));

    // An account with no config row turns selection off and reports the same message in both the
    // mark and the log.
    controle_->AlteraCabecalho("Codigo_da_Conta", "0009");
    EXPECT_FALSE(controle_->Habilitada(A::Tit_Selecao));
    EXPECT_EQ(marcas_.last().second, "Conta/Parametros [0009] não encontrado");
    EXPECT_TRUE(log_->LtLog().last().contains("Conta/Parametros [0009] não encontrado"));
}

// Reloading reports a maximum of 13, steps 1 to 11, then 0; it also loads all 14 assignor rows,
// not only the current account's one.
TEST_P(Principal, AtualizarRecarregaComProgresso) {
    progresso_.clear();
    ASSERT_TRUE(controle_->Executa(A::Atualizar));
    EXPECT_EQ(progresso_, (QList<int>{-13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}));
    EXPECT_EQ(controle_->Cedente().daoCEDENTE->cdsTabela->RecordCount(), 14);
    EXPECT_EQ(log_->LtLog().size(), 2);
    EXPECT_TRUE(log_->LtLog().first().contains("Atualizando Dados ..."));
    EXPECT_TRUE(log_->LtLog().last().contains("Dados atualizados"));
}

// The rows run in order and each effect is read right after its change, so later rows depend on
// earlier ones. Valor 12.5, then Taxa 0, keeps 12.5; Taxa 2 zeroes the value; then Valor 0 keeps
// Taxa 2, and Valor 3 zeroes Taxa. An unknown rate type ("X") gives 365 days, like "A".
TEST_P(Principal, ReacoesDosCamposDoCabecalho) {
    struct Caso {
        const char* campo;
        QVariant valor;
        const char* efeito;
        QString esperado;
    } casos[] = {
        {"Tipo_Taxa_de_Juros", "D", "NDias_Taxa_de_Juros", "1"},
        {"Tipo_Taxa_de_Juros", "M", "NDias_Taxa_de_Juros", "30"},
        {"Tipo_Taxa_de_Juros", "A", "NDias_Taxa_de_Juros", "365"},
        {"Tipo_Taxa_de_Juros", "X", "NDias_Taxa_de_Juros", "365"},
        {"Valor_de_Juros", 12.5, "Valor_de_Juros", "12.5"},
        {"Taxa_de_Juros", 0.0, "Valor_de_Juros", "12.5"},
        {"Taxa_de_Juros", 2.0, "Valor_de_Juros", "0"},
        {"Valor_de_Juros", 0.0, "Taxa_de_Juros", "2"},
        {"Valor_de_Juros", 3.0, "Taxa_de_Juros", "0"},
        {"Codigo_Plano_Conta", "4.2.01.001", "Descricao_Plano_Conta", "TARIFAS BANCARIAS"},
        {"Codigo_CCusto", "003", "Descricao_CCusto", "FINANCEIRO"},
    };
    for (const Caso& c : casos) {
        controle_->AlteraCabecalho(QLatin1String(c.campo), c.valor);
        EXPECT_EQ(Cab(c.efeito), c.esperado)
            << c.campo << " = " << c.valor.toString().toStdString();
    }
}

TEST_P(Principal, JanelaPrincipal) {
    // The fixture's controller is dropped so the window builds its own on the same data module.
    controle_.reset();
    TfrmLumoBoletos janela(*dm_, "V");
    janela.show();
    janela.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(janela.windowTitle(), "Lumo - Boletos");
    EXPECT_EQ(janela.lblUnidade->text(), "Diretorio de trabalho: V:\\");
    EXPECT_TRUE(janela.lblVersao->text().startsWith("Versão: "));
    EXPECT_EQ(janela.cbConta->count(), 15);
    EXPECT_FALSE(janela.cbEmpresa->isEnabled());
    // Every workflow's action is claimed by a registered workflow: none says it is missing.
    for (const TDefinicaoAcao& d : TabelaAcoes())
        EXPECT_FALSE(janela.Acao(d.acao)->toolTip().contains("não está disponível nesta versão"))
            << d.nome;
    EXPECT_TRUE(janela.Acao(A::ConsultarRemessa)->isEnabled());
    EXPECT_TRUE(janela.Acao(A::Cedentes)->isEnabled());
    EXPECT_TRUE(janela.Acao(A::Retorno)->isEnabled());
    EXPECT_TRUE(janela.Acao(A::NovaRemessa)->isEnabled());

    // activated is emitted by hand because setCurrentIndex emits only currentIndexChanged, while
    // the window reacts to activated as if a user had picked.
    janela.cbConta->setCurrentIndex(janela.cbConta->findData("0001"));
    emit janela.cbConta->activated(janela.cbConta->currentIndex());
    janela.cbCarteira->setCurrentIndex(janela.cbCarteira->findData("S"));
    emit janela.cbCarteira->activated(janela.cbCarteira->currentIndex());
    EXPECT_EQ(janela.edtDescricaoConta->text(), "BANCO ITAU");
    EXPECT_EQ(janela.edtImpressaoPeloBanco->text(), "N");
    EXPECT_EQ(janela.edtNomeEmpresa->text(), "LUMO MATRIZ");

    TClientDataSet& itens = janela.Controle().Itens();
    // Four rows; only the even ones (2 and 4) are marked, so checking row 0 below raises the count
    // to 3.
    for (int i = 1; i <= 4; ++i) {
        itens.Append();
        itens.FieldByName("Codigo_da_Empresa").SetValue("0001");
        itens.FieldByName("Numero_do_Documento").SetValue(QString("00000%1/1").arg(i));
        itens.FieldByName("Nome_Fantasia_EmitDest").SetValue("MALHARIA AURORA");
        itens.FieldByName("Valor_do_Documento").SetValue(1234.5 * i);
        itens.FieldByName("Saldo_do_Documento").SetValue(1234.5 * i);
        itens.FieldByName("Data_de_Vencimento").SetValue(QDate(2025, 3, i));
        itens.FieldByName("Selecao").SetValue(i % 2 == 0);
        itens.Post();
    }
    TModeloItens& modelo = janela.ModeloItens();
    ASSERT_EQ(modelo.rowCount(), 4);
    const int valor = modelo.ColunaDoCampo("Valor_do_Documento");
    EXPECT_EQ(modelo.headerData(valor, Qt::Horizontal).toString(), "Valor");
    // Row 1 holds 1234.5 × 2 = 2469, shown with a dot for thousands and a comma for decimals.
    EXPECT_EQ(modelo.index(1, valor).data().toString(), "2.469,00");
    // The check box is posted to the data set at once.
    const int selecao = modelo.ColunaDoCampo("Selecao");
    ASSERT_TRUE(modelo.setData(modelo.index(0, selecao), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(itens.ValorEm(0, itens.FieldByName("Selecao").Index()).toBool());
    EXPECT_TRUE(janela.lblRodape->text().contains("Marcados: 3"));
    EXPECT_TRUE(janela.Acao(A::SelectAll)->isEnabled());
    janela.Acao(A::UnSelectAll)->trigger();
    EXPECT_TRUE(janela.lblRodape->text().contains("Marcados: 0"));
    // Documents are "000001/1" to "000004/1": "0000032" matches none, while "000003" matches only
    // the third.
    janela.edtFiltro->setText("0000032");
    EXPECT_EQ(modelo.rowCount(), 0);
    janela.edtFiltro->setText("000003");
    EXPECT_EQ(modelo.rowCount(), 1);
    janela.edtFiltro->clear();
    // Each tab is shown and events are processed before capturing, so the screenshot shows that
    // tab laid out.
    janela.pcDados->setCurrentWidget(janela.tsCedente);
    QApplication::processEvents();
    Captura(janela, "principal_cedente");
    janela.pcDados->setCurrentWidget(janela.tsTitulos);
    QApplication::processEvents();
    Captura(janela, "principal");
    janela.close();
}

INSTANTIATE_TEST_SUITE_P(Motores, Principal,
                         ::testing::Values(db::Motor::SQLite, db::Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::teste
