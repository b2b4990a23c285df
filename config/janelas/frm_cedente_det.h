#pragma once

#include "config/janelas/frm_config_base.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lumo {

class TControleCedente;

// "Cadastro de Cedente Detalhe": edits one beneficiary. "Salvar" hands the record to
// TControleCedente, marks the control of a refusal and closes accepted once it is stored.
class TfrmCedenteDet : public TfrmEditorConfig {
    Q_OBJECT
public:
    TfrmCedenteDet(TControleCedente& controle, TDm_Boletos& dm, TTipoNavegacao modo,
                   TRegistroConfig registro, TLog* log, QWidget* parent = nullptr);
    ~TfrmCedenteDet() override;

    void btnCidadeClick();

    QLineEdit *edtNome, *mskCNPJCPF, *edtAgencia, *edtAgenciaDigito, *edtConta, *edtContaDigito,
        *edtLogradouro, *edtNumero, *edtComplemento, *edtBairro, *edtCep, *cxEditCodTransm,
        *EDTNomeAvalista, *mskCNPJCPFAvalista;
    QComboBox *cbBanco, *cbTipo_Pessoa, *cDBCTPPessoaAvalista;
    QLabel *edtCidade, *edtUF;
    QPushButton* btnCidade;

protected:
    TFalhaValidacao Salva(TRegistroConfig& registro) override;
    QString TextoIncluido() const override { return QStringLiteral("O registro salvo"); }

private:
    void MontaTela();

    TControleCedente& controle_;
    TDm_Boletos& dm_;
};

// The tax-number mask of a person type: "F" an individual's CPF, anything else a CNPJ.
QString MascaraDocumento(const QString& tipoPessoa);

}  // namespace lumo
