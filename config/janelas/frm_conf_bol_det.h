#pragma once

#include <functional>

#include "config/janelas/frm_config_base.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace lumo {

class TControleConfBol;

// The data sets the editor's pickers list (the main window's).
struct TListasConfBol {
    TClientDataSet& cedentes;
    TClientDataSet& contas;
    TClientDataSet& tipos;
    TClientDataSet& planos;
};

// "Parametros de configuração Detalhe": edits one slip configuration. The remittance layout
// offers only what the chosen bank has; a new configuration always starts its remittance
// numbering at 1, so that counter is shown but not editable then.
class TfrmConfBolDet : public TfrmEditorConfig {
    Q_OBJECT
public:
    TfrmConfBolDet(TControleConfBol& controle, TDm_Boletos& dm, const TListasConfBol& listas,
                   TTipoNavegacao modo, TRegistroConfig registro, TLog* log,
                   QWidget* parent = nullptr);
    ~TfrmConfBolDet() override;

    // The folder picker of cxBtnLocal (tests answer without a dialog); empty: cancelled.
    std::function<QString(const QString& atual)> EscolhePasta;

    void cxBtnLocalClick();

    QComboBox *cbCedente, *cbConta, *cbTipo, *cbBanco, *cxDBLookupComboBox1, *cxDBLookupComboBox2;
    QLineEdit *edtEspecieSigla, *edtCarteira, *edtCodigoSigla, *edtConvenio, *edtCodCedente,
        *edtModalidade, *edtScrImpressao, *cxNVersaoLayout, *cxNVersaoLote, *cxDBLocalRetorno,
        *cxtxPLContDesc, *cxtxPLContJurosDesc;
    QLineEdit* edtMensagem[6];
    QSpinBox *edtNossoNum, *cxDBSpinEdit1, *edtNumRemessa;
    QDoubleSpinBox *cxDBCalcEdit1, *cxDBCalcEdit2;
    QGroupBox* cxDBRadioGroup1;
    QRadioButton *rbCnab400, *rbCnab240;
    QCheckBox *cxDBCheckBox1, *cxDBCheckBox2;
    QPushButton* cxBtnLocal;

protected:
    TFalhaValidacao Salva(TRegistroConfig& registro) override;
    QString TextoIncluido() const override { return QStringLiteral("Registro salvo"); }

private:
    void MontaTela();
    void CarregaListas();
    // Enables the layouts the chosen bank has and keeps a choice among them.
    void AjustaLayouts();
    void MostraPlano(QComboBox* plano, QLineEdit* descricao);

    TControleConfBol& controle_;
    TDm_Boletos& dm_;
    TListasConfBol listas_;
    const TRegistroConfig carregado_;
};

}  // namespace lumo
