#pragma once

#include <QDialog>

#include <functional>
#include <memory>

#include "app/utilitarios/tipo_navegacao.h"
#include "config/comum/tabela_config.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace lumo {

class TClientDataSet;
class TControleConfBol;
class TDm_Boletos;
class TLog;
class TValida;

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
class TfrmConfBolDet : public QDialog {
    Q_OBJECT
public:
    TfrmConfBolDet(TControleConfBol& controle, TDm_Boletos& dm, const TListasConfBol& listas,
                   TTipoNavegacao modo, TRegistroConfig registro, TLog* log,
                   QWidget* parent = nullptr);
    ~TfrmConfBolDet() override;

    TTipoNavegacao TipoNavegacao() const { return FTipoNavegacao; }
    // The record as stored (with its Id_Confbol) once "Salvar" succeeded.
    const TRegistroConfig& Registro() const { return registro_; }
    TValida* Valida() const { return FValida.get(); }

    // The folder picker of cxBtnLocal (tests answer without a dialog); empty: cancelled.
    std::function<QString(const QString& atual)> EscolhePasta;

    void act_SalvarExecute();
    void act_DesfazerExecute();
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
    QAction *act_Salvar, *act_Desfazer, *act_Fechar;

private:
    void MontaTela();
    void CarregaListas();
    // Enables the layouts the chosen bank has and keeps a choice among them.
    void AjustaLayouts();
    void MostraPlano(QComboBox* plano, QLineEdit* descricao);

    TControleConfBol& controle_;
    TDm_Boletos& dm_;
    TListasConfBol listas_;
    TTipoNavegacao FTipoNavegacao;
    TRegistroConfig registro_;
    const TRegistroConfig carregado_;
    TLog* log_;
    std::unique_ptr<TValida> FValida;
};

}  // namespace lumo
