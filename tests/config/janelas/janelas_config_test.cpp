/*
 * Drives the beneficiary and slip-configuration windows on a demo suite, once per database engine,
 * the way a user would. Each modal dialog is handled by a callback registered with QuandoModal
 * before the action that opens it. Confirmations are answered in advance through roteiro_, and
 * refusals are read back from Mensagens. The tests check both the widgets and the stored rows,
 * through Conta and Coluna. Because the list windows work on the controllers' data sets, each test
 * also checks what a closed list leaves in them. The last test checks which main-window actions
 * ask for permission before opening their list.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

#include "app/principal/controle_principal.h"
#include "app/principal/fluxos.h"
#include "app/utilitarios/valida.h"
#include "config/comum/bancos_config.h"
#include "config/janelas/frm_cedente_det.h"
#include "config/janelas/frm_cedente_list.h"
#include "config/janelas/frm_cidade_busca.h"
#include "config/janelas/frm_conf_bol_det.h"
#include "config/janelas/frm_conf_bol_list.h"
#include "tests/app/comum_suite.h"

namespace lumo::teste {
namespace {

class JanelasConfig : public SuiteDemo {
protected:
    void SetUp() override {
        SuiteDemo::SetUp();
        // Stops when the base fixture skipped or failed, so the city inserts never run without a
        // session.
        if (IsSkipped() || HasFatalFailure()) return;
        // A name with a quote, and one holding "SAO" only further on.
        for (const auto& [cidade, uf] :
             {std::pair{"SAO PAULO", "SP"}, std::pair{"SAO CARLOS", "SP"},
              std::pair{"PASSO SAO JOAO", "RS"}, std::pair{"SANT'ANA DO LIVRAMENTO", "RS"},
              std::pair{"CAMPINAS", "SP"}})
            Executa("N_CADASTRO",
                    "insert into \":N_CADASTRO:Cidades\" (\"Cidade\", \"UF\") values (:c, :u)",
                    {{"c", cidade}, {"u", uf}});
    }
    // Row count of a table in N_CTAREC; the table name is pasted into the quoted identifier.
    int Conta(const char* tabela) {
        return Valor("N_CTAREC", QString("select count(*) from \":N_CTAREC:%1\"").arg(tabela))
            .toInt();
    }
    // Reads one column of the row whose key column equals id. Column, table and key names are
    // pasted into the SQL; only the id is bound.
    QVariant Coluna(const char* tabela, const char* coluna, const char* chave, int id) {
        return Valor("N_CTAREC",
                     QString("select \"%1\" from \":N_CTAREC:%2\" where \"%3\" = :id")
                         .arg(coluna, tabela, chave),
                     {{"id", id}});
    }
    // Gives "control: message" when exactly one control is marked, otherwise "<n> marcas". A test
    // expecting a single mark then fails showing the count when there are none or several.
    static QString Marca(TValida* valida) {
        const auto marcas = valida->Marcas();
        if (marcas.size() != 1) return QString("%1 marcas").arg(marcas.size());
        return marcas.first().controle->objectName() + ": " + marcas.first().mensagem;
    }
    // Leaves only beneficiary `id` in the data set, as the main window holds it.
    static void SoOCedente(TREC_CEDENTEController& cedentes, int id) {
        QVariant dados;
        cedentes.daoCEDENTE->BuscaValores({"Id_Cedente"}, {id}, false, dados);
    }
};

TEST_P(JanelasConfig, CedenteNovoAlteradoEExcluidoPelasJanelas) {
    TREC_CEDENTEController cedentes(*sessao_);
    // Starts from the main window's state, with only beneficiary 2 in the data set.
    SoOCedente(cedentes, 2);
    TClientDataSet& ds = *cedentes.daoCEDENTE->cdsTabela;
    const int antes = Conta("CEDENTE");
    TfrmCedenteList lista(cedentes, *dm_, nullptr);
    lista.show();
    QApplication::processEvents();
    // Opening the list reloads every beneficiary (the record count equals the table count) while
    // keeping beneficiary 2 selected.
    EXPECT_EQ(lista.FId_Cedente(), "2");
    EXPECT_EQ(ds.RecordCount(), antes);
    EXPECT_TRUE(lista.act_Alterar->isEnabled());
    Captura(lista, "cedente_list");

    bool editado = false;
    // This callback runs when act_NovoExecute below opens the detail dialog modally. An ASSERT
    // inside it leaves only the callback, and the ASSERT on editado then stops the test.
    QuandoModal([&](QWidget* w) {
        auto* det = qobject_cast<TfrmCedenteDet*>(w);
        ASSERT_NE(det, nullptr);
        EXPECT_EQ(det->windowTitle(), "Cadastro de Cedente Detalhe");
        // Bank 6 is selected by its item data, not by position.
        det->cbBanco->setCurrentIndex(det->cbBanco->findData(6));
        det->cbTipo_Pessoa->setCurrentIndex(0);
        // Choosing "F" switches to the individual's mask at once.
        EXPECT_EQ(det->mskCNPJCPF->inputMask(), "999.999.999-99;_");
        // Only digits are typed; the stored value below shows the mask's punctuation,
        // "529.982.247-25".
        det->mskCNPJCPF->setText("52998224725");
        for (auto [e, t] :
             {std::pair{det->edtAgencia, "1234"}, std::pair{det->edtAgenciaDigito, "0"},
              std::pair{det->edtConta, "12345"}, std::pair{det->edtContaDigito, "6"},
              std::pair{det->edtLogradouro, "rua a"}, std::pair{det->edtNumero, "10"},
              std::pair{det->edtBairro, "centro"}})
            e->setText(t);
        // Stored as "01.001-000", with the punctuation of the CEP mask.
        det->edtCep->setText("01001000");
        // A refusal marks its control and stores nothing (no name, no city yet: the name first).
        det->act_SalvarExecute();
        EXPECT_EQ(Marca(det->Valida()), "edtNome: Informe o nome do cedente");
        EXPECT_EQ(Conta("CEDENTE"), antes);
        det->edtNome->setText("novo cedente");
        det->act_SalvarExecute();
        EXPECT_EQ(Marca(det->Valida()), "edtCidade: Informe a Cidade");

        // The city search opens modally from btnCidadeClick further down, so its handler is
        // registered first, nested inside the detail's handler.
        QuandoModal([&](QWidget* b) {
            auto* busca = qobject_cast<TfrmCidadeBusca*>(b);
            ASSERT_NE(busca, nullptr);
            // "sant'" must find only SANT'ANA DO LIVRAMENTO, so an apostrophe in the search text
            // still yields a working query.
            busca->cxedtCidade->setText("sant'");
            busca->act_PesquisarExecute();
            EXPECT_EQ(busca->cxGrid->model()->rowCount(), 1);
            busca->cxedtCidade->setText("sao");
            // The search field upper-cases text as it is set.
            EXPECT_EQ(busca->cxedtCidade->text(), "SAO");
            busca->act_PesquisarExecute();
            QStringList achadas;
            for (int i = 0; i < busca->cxGrid->model()->rowCount(); ++i)
                achadas.append(busca->cxGrid->model()->index(i, 0).data().toString());
            // Only names starting with SAO come back, in ascending order, so PASSO SAO JOAO is
            // left out although it contains SAO.
            EXPECT_EQ(achadas, (QStringList{"SAO CARLOS", "SAO PAULO"}));
            // Row 1 is SAO PAULO, which then fills both Cidade and UF.
            busca->cxGrid->selectRow(1);
            Captura(*busca, "cidade_busca");
            busca->act_SelecionarExecute();
        });
        det->btnCidadeClick();
        EXPECT_EQ(det->edtCidade->text(), "SAO PAULO");
        EXPECT_EQ(det->edtUF->text(), "SP");
        det->act_SalvarExecute();
        // The dialog ends as Accepted only when the save went through.
        editado = det->result() == QDialog::Accepted;
    });
    lista.act_NovoExecute();
    ASSERT_TRUE(editado);
    // Assumes the demo's beneficiary ids run from 1 to antes without gaps, so the new one gets
    // antes + 1.
    const int novo = antes + 1;
    EXPECT_EQ(Conta("CEDENTE"), antes + 1);
    // The name is stored upper-cased; CPF and CEP are stored with their masks applied.
    EXPECT_EQ(Coluna("CEDENTE", "Nome", "Id_Cedente", novo).toString(), "NOVO CEDENTE");
    EXPECT_EQ(Coluna("CEDENTE", "CNPJCPF", "Id_Cedente", novo).toString(), "529.982.247-25");
    EXPECT_EQ(Coluna("CEDENTE", "Cep", "Id_Cedente", novo).toString(), "01.001-000");
    EXPECT_EQ(Coluna("CEDENTE", "Cidade", "Id_Cedente", novo).toString(), "SAO PAULO");
    // After the save the data set cursor sits on the new record, which is what Alterar and Excluir
    // act on next.
    EXPECT_EQ(ds.FieldByName("Id_Cedente").AsInteger(), novo);

    // Edit: the record opens with its values and masks; the change is stored.
    editado = false;
    QuandoModal([&](QWidget* w) {
        auto* det = qobject_cast<TfrmCedenteDet*>(w);
        ASSERT_NE(det, nullptr);
        EXPECT_EQ(det->edtNome->text(), "NOVO CEDENTE");
        EXPECT_EQ(det->mskCNPJCPF->text(), "529.982.247-25");
        EXPECT_EQ(det->cbBanco->currentData().toInt(), 6);
        Captura(*det, "cedente_det");
        // The lower-case "jardim" is stored as "JARDIM".
        det->edtBairro->setText("jardim");
        det->act_SalvarExecute();
        editado = det->result() == QDialog::Accepted;
    });
    lista.act_AlterarExecute();
    ASSERT_TRUE(editado);
    EXPECT_EQ(Coluna("CEDENTE", "Bairro", "Id_Cedente", novo).toString(), "JARDIM");

    // Beneficiary 1 has a slip configuration: refused, still there.
    ASSERT_TRUE(ds.Locate("Id_Cedente", {1}));
    // "Yes" is queued for the confirmation, so the deletion gets as far as the usage check, and
    // the refusal arrives through Mensagens.
    roteiro_.Responde(mrSim);
    lista.act_ExcluirExecute();
    ASSERT_FALSE(Mensagens().isEmpty());
    EXPECT_TRUE(Mensagens().last().contains("é usado por 1 configuração(ões) de boleto"))
        << Mensagens().last().toStdString();
    EXPECT_EQ(Conta("CEDENTE"), antes + 1);
    // The new beneficiary has no slip configuration, so confirming removes it from both the table
    // and the data set.
    ASSERT_TRUE(ds.Locate("Id_Cedente", {novo}));
    roteiro_.Responde(mrSim);
    lista.act_ExcluirExecute();
    EXPECT_EQ(Conta("CEDENTE"), antes);
    EXPECT_FALSE(ds.Locate("Id_Cedente", {novo}));

    // Closing leaves the main window's beneficiary alone in the data set.
    lista.reject();
    // Closing reloads only beneficiary 2, leaving one record.
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName("Id_Cedente").AsInteger(), 2);
}

TEST_P(JanelasConfig, ConfiguracaoNovaEAlteradaPelasJanelas) {
    TREC_CONFBOLController confBol(*sessao_);
    TREC_CEDENTEController cedentes(*sessao_);
    TCOR_CONTAController contas(*sessao_);
    TREC_TPCARTController tipos(*sessao_);
    TCOR_PLCONTASController planos(*sessao_);
    // Each data set is filled through BuscaValores with an empty field and no values before the
    // list opens; the lists and the detail pickers read from them.
    for (TBaseController* c :
         std::initializer_list<TBaseController*>{&confBol, &contas, &tipos, &planos}) {
        QVariant dados;
        c->Dao().BuscaValores({QString()}, {}, false, dados);
    }
    SoOCedente(cedentes, 2);
    TClientDataSet& configuracoes = *confBol.daoCONFBOL->cdsTabela;
    configuracoes.Last();
    // Remembers the configuration under the cursor, to check that closing the list returns the
    // cursor there.
    const int atual = configuracoes.FieldByName("Id_Confbol").AsInteger();
    const TListasConfBol listas{*cedentes.daoCEDENTE->cdsTabela, *contas.daoCONTA->cdsTabela,
                                *tipos.daoTPCART->cdsTabela, *planos.daoPLCONTAS->cdsTabela};
    const int antes = Conta("CONFBOL");
    TfrmConfBolList lista(confBol, cedentes, listas, *dm_, nullptr);
    lista.show();
    QApplication::processEvents();
    // The list selects beneficiary 2, while the beneficiary data set now holds the whole table.
    EXPECT_EQ(lista.FCedenteSelecionado(), "2");
    EXPECT_EQ(cedentes.daoCEDENTE->cdsTabela->RecordCount(), Conta("CEDENTE"));
    Captura(lista, "conf_bol_list");

    // A bank of the picker with CNAB 400 only, and one with both layouts.
    int so400 = 0, ambos = 0;
    for (const auto& b : TDm_Boletos::BancosOferecidos()) {
        const TBancoOferecido o = BancoOferecido(b.valor);
        // so400 takes the first offered bank that has CNAB 400 but not 240. ambos is set only when
        // bank 1 has both layouts, so the ASSERT_EQ below checks exactly that.
        if (!so400 && o.cnab400 && !o.cnab240) so400 = b.valor;
        if (!ambos && o.cnab400 && o.cnab240 && b.valor == 1) ambos = b.valor;
    }
    ASSERT_NE(so400, 0);
    ASSERT_EQ(ambos, 1);

    bool salvo = false;
    QuandoModal([&](QWidget* w) {
        auto* det = qobject_cast<TfrmConfBolDet*>(w);
        ASSERT_NE(det, nullptr);
        // The remittance numbering of a new configuration starts at 1: shown, not editable.
        EXPECT_EQ(det->edtNumRemessa->value(), 1);
        EXPECT_FALSE(det->edtNumRemessa->isEnabled());
        det->cbBanco->setCurrentIndex(det->cbBanco->findData(so400));
        // A bank without CNAB 240 disables that option and leaves 400 checked.
        EXPECT_FALSE(det->rbCnab240->isEnabled());
        EXPECT_TRUE(det->rbCnab400->isChecked());
        det->cbBanco->setCurrentIndex(det->cbBanco->findData(1));
        // Switching to bank 1 enables 240 again, and the test chooses it.
        EXPECT_TRUE(det->rbCnab240->isEnabled());
        det->rbCnab240->setChecked(true);
        det->cbCedente->setCurrentIndex(det->cbCedente->findData(1));
        // The account picker is keyed by account code.
        det->cbConta->setCurrentIndex(det->cbConta->findData("0009"));
        det->cbTipo->setCurrentIndex(0);
        for (auto [e, t] :
             {std::pair{det->edtEspecieSigla, "dm"}, std::pair{det->edtCarteira, "17"},
              std::pair{det->edtCodigoSigla, "01"}, std::pair{det->edtConvenio, "1234567"}})
            e->setText(t);
        det->edtNossoNum->setValue(15);
        det->act_SalvarExecute();
        // Bank 1 requires a modality; the refusal stores nothing.
        EXPECT_EQ(Marca(det->Valida()), "edtModalidade: Informe a Modalidade");
        EXPECT_EQ(Conta("CONFBOL"), antes);
        det->edtModalidade->setText("19");
        det->cxDBLocalRetorno->setText("/srv/retorno/BB");
        // Cancelling the folder picker keeps the folder.
        det->EscolhePasta = [](const QString&) { return QString(); };
        det->cxBtnLocalClick();
        EXPECT_EQ(det->cxDBLocalRetorno->text(), "/srv/retorno/BB");
        det->act_SalvarExecute();
        salvo = det->result() == QDialog::Accepted;
    });
    lista.act_NovoExecute();
    ASSERT_TRUE(salvo);
    // The new configuration's id is read from the data set cursor, which the save left on the new
    // record.
    const int novo = configuracoes.FieldByName("Id_Confbol").AsInteger();
    EXPECT_EQ(Conta("CONFBOL"), antes + 1);
    EXPECT_EQ(Coluna("CONFBOL", "Layout", "Id_Confbol", novo).toInt(), 240);
    // The remittance counter is stored as 1, since it was not editable on a new configuration. The
    // nosso número typed as 15 is stored as given, and the species code is upper-cased.
    EXPECT_EQ(Coluna("CONFBOL", "Proximo Numero Remessa", "Id_Confbol", novo).toInt(), 1);
    EXPECT_EQ(Coluna("CONFBOL", "Proximo Nosso Numero", "Id_Confbol", novo).toInt(), 15);
    EXPECT_EQ(Coluna("CONFBOL", "Sigla da Especie", "Id_Confbol", novo).toString(), "DM");
    EXPECT_EQ(Coluna("CONFBOL", "Local_Arq_Retorno", "Id_Confbol", novo).toString(),
              "/srv/retorno/BB");

    // Edit: the counters are editable now and a changed one is stored.
    salvo = false;
    QuandoModal([&](QWidget* w) {
        auto* det = qobject_cast<TfrmConfBolDet*>(w);
        ASSERT_NE(det, nullptr);
        // On edit the remittance counter is enabled, and the saved layout and modality come back
        // into the controls.
        EXPECT_TRUE(det->edtNumRemessa->isEnabled());
        EXPECT_TRUE(det->rbCnab240->isChecked());
        EXPECT_EQ(det->edtModalidade->text(), "19");
        Captura(*det, "conf_bol_det");
        det->edtNumRemessa->setValue(50);
        det->act_SalvarExecute();
        salvo = det->result() == QDialog::Accepted;
    });
    lista.act_AlterarExecute();
    ASSERT_TRUE(salvo);
    EXPECT_EQ(Coluna("CONFBOL", "Proximo Numero Remessa", "Id_Confbol", novo).toInt(), 50);

    // The cursor is still on the new configuration, so the confirmed deletion brings the count
    // back to antes.
    roteiro_.Responde(mrSim);
    lista.act_ExcluirExecute();
    EXPECT_EQ(Conta("CONFBOL"), antes);

    // Closing: the beneficiary data set as the main window had it, the cursor back in place.
    lista.reject();
    EXPECT_TRUE(lista.ConfiguracaoMantida());
    ASSERT_EQ(cedentes.daoCEDENTE->cdsTabela->RecordCount(), 1);
    EXPECT_EQ(cedentes.daoCEDENTE->cdsTabela->FieldByName("Id_Cedente").AsInteger(), 2);
    EXPECT_EQ(configuracoes.FieldByName("Id_Confbol").AsInteger(), atual);
}

// The main window's "Cedentes" opens the list; "Configurações" only for a supervisor.
TEST_P(JanelasConfig, AcoesDaJanelaPrincipal) {
    TControlePrincipal principal(*dm_);
    RegistraFluxos(principal);
    int pedidos = 0;
    // The hook counts its calls and refuses, so Configuracoes asks once and then returns false
    // without opening anything.
    principal.Ganchos.PedePermissao = [&] {
        ++pedidos;
        return false;
    };
    EXPECT_FALSE(principal.Executa(TAcaoPrincipal::Configuracoes));
    EXPECT_EQ(pedidos, 1);
    QString aberta;
    // The handler records the opened window's title and rejects it, so Executa returns.
    QuandoModal([&](QWidget* w) {
        aberta = w->windowTitle();
        qobject_cast<QDialog*>(w)->reject();
    });
    EXPECT_TRUE(principal.Executa(TAcaoPrincipal::Cedentes));
    EXPECT_EQ(aberta, "Cadastro de Cedentes Lista");

    // With permission granted, Configuracoes opens the configuration list.
    principal.Ganchos.PedePermissao = [] { return true; };
    QuandoModal([&](QWidget* w) {
        aberta = w->windowTitle();
        qobject_cast<QDialog*>(w)->reject();
    });
    EXPECT_TRUE(principal.Executa(TAcaoPrincipal::Configuracoes));
    EXPECT_EQ(aberta, "Parametros de configuração Lista");
}

// Runs every test once on SQLite and once on PostgreSQL, named by NomeParametro.
INSTANTIATE_TEST_SUITE_P(Motores, JanelasConfig,
                         ::testing::Values(db::Motor::SQLite, db::Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::teste
