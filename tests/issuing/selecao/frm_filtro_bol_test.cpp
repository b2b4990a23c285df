/*
 * Drives the TfrmFiltroBol dialog and the TConsultaCliente lookup against a seeded database, once
 * per engine listed at the end of the file. The fixture builds payment-type, document-type and
 * client controllers on the base fixture's session. Listas then hands their datasets, with the
 * account and portfolio ones, to each dialog. Widgets are found by object name or visible text and
 * edited directly, and SaiDoCampo simulates leaving a field so the dialog's exit handling runs.
 * Clicking OK fixes the values that are read back through Filtro().
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "issuing/lote_teste.h"
#include "issuing/selecao/consulta_cliente.h"
#include "issuing/selecao/frm_filtro_bol.h"

namespace lumo::teste {
namespace {

class FiltroDialogo : public LoteTeste {
protected:
    // Returns early when the base setup skipped the engine or failed fatally, so no controller is
    // built on an unusable session.
    void SetUp() override {
        LoteTeste::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        pagamentos_ = std::make_unique<TCAD_TPPAGTOController>(*sessao_);
        documentos_ = std::make_unique<TCAD_TPDOCTOSController>(*sessao_);
        clientes_ = std::make_unique<TCAD_DESTINATController>(*sessao_);
        QVariant dados;
        // Queries the payment- and document-type tables so their cdsTabela datasets hold rows
        // before Listas passes them to a dialog; dados is not read afterwards.
        pagamentos_->daoTPPAGTO->BuscaValores({QString()}, {}, false, dados);
        documentos_->daoTPDOCTOS->BuscaValores({QString()}, {}, false, dados);
    }
    void TearDown() override {
        // Released in reverse order of creation and before LoteTeste::TearDown, because each
        // controller was built on the base fixture's session.
        clientes_.reset();
        documentos_.reset();
        pagamentos_.reset();
        LoteTeste::TearDown();
    }
    // Gathers the account, portfolio, payment-type and document-type datasets plus the client
    // controller, in the order TfrmFiltroBol::Listas takes them.
    TfrmFiltroBol::Listas Listas() {
        return {*contas_->daoCONTA->cdsTabela, *carteiras_->daoTPCART->cdsTabela,
                *pagamentos_->daoTPPAGTO->cdsTabela, *documentos_->daoTPDOCTOS->cdsTabela,
                *clientes_};
    }
    // Sends a synchronous FocusOut straight to the field, so the dialog's leave-field handling
    // runs without any window holding real focus.
    static void SaiDoCampo(QLineEdit* campo) {
        QFocusEvent saida(QEvent::FocusOut);
        QApplication::sendEvent(campo, &saida);
    }
    std::unique_ptr<TCAD_TPPAGTOController> pagamentos_;
    std::unique_ptr<TCAD_TPDOCTOSController> documentos_;
    std::unique_ptr<TCAD_DESTINATController> clientes_;
};

TEST_P(FiltroDialogo, PendentesFixamContaCarteiraEPagamentoEODocumentoDispensaOPeriodo) {
    // Preset as "Pendentes" with account 0002 and portfolio S, the dialog locks the account and
    // payment type, resolves the payment type to 01 and starts the client field as "..".
    TfrmFiltroBol d(Listas(), QStringLiteral("Pendentes"), QStringLiteral("0002"),
                    QStringLiteral("S"));
    auto* conta = d.findChild<QComboBox*>(QStringLiteral("cxlkpCodigo_da_Conta"));
    auto* pagamento = d.findChild<QComboBox*>(QStringLiteral("cxlkpTipo_Pagamento"));
    auto* documento = d.findChild<QLineEdit*>(QStringLiteral("edtNumDocto"));
    auto* cliente = d.findChild<QLineEdit*>(QStringLiteral("edtCodigo_do_Destinatario"));
    ASSERT_TRUE(conta && pagamento && documento && cliente);
    EXPECT_EQ(conta->currentData().toString(), "0002");
    EXPECT_FALSE(conta->isEnabled());
    EXPECT_FALSE(pagamento->isEnabled());
    EXPECT_EQ(pagamento->currentData().toString(), "01");
    EXPECT_EQ(cliente->text(), "..");

    // A document number takes the period's place; cleared, the period is back but
    // "Pendentes" keeps its fixed lists.
    documento->setText(QStringLiteral("000001/1"));
    // Two date edits are expected, and only the first is checked as the sign of the period being
    // on or off.
    const QList<QDateEdit*> datas = d.findChildren<QDateEdit*>();
    ASSERT_EQ(datas.size(), 2);
    EXPECT_FALSE(datas[0]->isEnabled());
    documento->clear();
    EXPECT_TRUE(datas[0]->isEnabled());
    EXPECT_FALSE(conta->isEnabled());

    // A client code is zero-filled and looked up; an unknown one is marked, not refused.
    cliente->setText(QStringLiteral("7"));
    // Leaving the field pads "7" to "0007" and shows the client's name; every label is scanned
    // rather than one chosen by name.
    SaiDoCampo(cliente);
    EXPECT_EQ(cliente->text(), "0007");
    bool nome = false;
    for (QLabel* l : d.findChildren<QLabel*>())
        nome = nome || l->text() == QLatin1String("ATELIE CENTRAL");
    EXPECT_TRUE(nome);
    // An unknown code is kept as typed and only flagged through a label's tooltip, and it still
    // reaches the filter below.
    cliente->setText(QStringLiteral("0099"));
    SaiDoCampo(cliente);
    bool marcado = false;
    for (QLabel* l : d.findChildren<QLabel*>())
        marcado = marcado || l->toolTip() == QStringLiteral("Código do cliente não cadastrado");
    EXPECT_TRUE(marcado);

    // Set again after the earlier clear so the filter carries a document number; OPDataEmi is
    // still expected true, so the date option stays as preset.
    documento->setText(QStringLiteral("000002/1"));
    // Creates the folder first, since saving the grabbed pixmap does not create missing
    // directories.
    QDir().mkpath(QStringLiteral(LUMO_BINARY_DIR "/telas"));
    d.grab().save(QStringLiteral(LUMO_BINARY_DIR "/telas/filtro_bol.png"));
    // Clicking OK builds the filter that Filtro() returns.
    d.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    const TFiltroBol& f = d.Filtro();
    EXPECT_EQ(f.Codigo_da_Conta, "0002");
    EXPECT_EQ(f.Tipo_Carteira, "S");
    EXPECT_EQ(f.Tipo_Pagamento, "01");
    EXPECT_FALSE(f.Tipo_Pagamento_Todos);
    EXPECT_EQ(f.Codigo_do_Destinatario, "0099");
    EXPECT_EQ(f.NumDocto, "000002/1");
    EXPECT_TRUE(f.OPDataEmi);
}

TEST_P(FiltroDialogo, TodasDesligaALista) {
    // Without presets, the account list starts on its first entry and can be edited.
    TfrmFiltroBol d(Listas(), QString(), QString(), QString());
    auto* conta = d.findChild<QComboBox*>(QStringLiteral("cxlkpCodigo_da_Conta"));
    EXPECT_EQ(conta->currentIndex(), 0);
    EXPECT_TRUE(conta->isEnabled());
    QCheckBox* todas = nullptr;
    // Picks the first checkbox labelled "Todas"; the !todas guard keeps any later match from
    // replacing it.
    for (QCheckBox* c : d.findChildren<QCheckBox*>())
        if (!todas && c->text() == QLatin1String("Todas")) todas = c;
    ASSERT_TRUE(todas);
    todas->setChecked(true);
    EXPECT_FALSE(conta->isEnabled());
    d.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    // Checking "Todas" disables the list and sets the all-accounts flag, while the untouched
    // client field passes through as "..".
    EXPECT_TRUE(d.Filtro().Codigo_da_Conta_Todos);
    EXPECT_EQ(d.Filtro().Codigo_do_Destinatario, "..");
}

TEST_P(FiltroDialogo, ConsultaDeClientesPedeTresLetrasEProcuraComParametro) {
    TConsultaCliente consulta(*clientes_);
    using C = TConsultaCliente::TCampo;
    // Fewer than three characters are refused with a message instead of a search, and a blank-only
    // entry counts as too short.
    EXPECT_EQ(consulta.Pesquisa(C::NomeFantasia, QStringLiteral("AB")),
              "Informe no mínimo 3 dígitos");
    EXPECT_EQ(consulta.Pesquisa(C::NomeFantasia, QStringLiteral("   ")),
              "Informe no mínimo 3 dígitos");
    TClientDataSet& achados = *clientes_->daoDESTINAT->cdsTabela;
    // Matches leave their rows in the client controller's dataset: "aur" finds the trade name
    // "MALHARIA AURORA" whatever the case and position of the match.
    EXPECT_EQ(consulta.Pesquisa(C::NomeFantasia, QStringLiteral("aur")), QString());
    ASSERT_EQ(achados.RecordCount(), 1);
    EXPECT_EQ(achados.FieldByName(QStringLiteral("Nome_Fantasia_EmitDest")).AsString(),
              "MALHARIA AURORA");
    // Quote-laden input returns no error and finds nothing, because the text is matched as a value
    // instead of changing the query.
    EXPECT_EQ(consulta.Pesquisa(C::NomeFantasia, QStringLiteral("X' OR '1'='1")), QString());
    EXPECT_EQ(achados.RecordCount(), 0);
    // A partial tax number typed with punctuation still finds one client.
    EXPECT_EQ(consulta.Pesquisa(C::CNPJCPF, QStringLiteral("529.982")), QString());
    EXPECT_EQ(achados.RecordCount(), 1);
}

// Only SQLite runs this suite; NomeParametro names each instance.
INSTANTIATE_TEST_SUITE_P(Motores, FiltroDialogo, ::testing::Values(db::Motor::SQLite),
                         NomeParametro);

}  // namespace
}  // namespace lumo::teste
