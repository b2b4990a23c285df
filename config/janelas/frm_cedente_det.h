#pragma once

#include <QDialog>

#include <memory>

#include "app/utilitarios/tipo_navegacao.h"
#include "config/comum/tabela_config.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lumo {

class TControleCedente;
class TDm_Boletos;
class TLog;
class TValida;

// "Cadastro de Cedente Detalhe": edits one beneficiary. "Salvar" hands the record to
// TControleCedente, marks the control of a refusal and closes accepted once it is stored.
class TfrmCedenteDet : public QDialog {
    Q_OBJECT
public:
    TfrmCedenteDet(TControleCedente& controle, TDm_Boletos& dm, TTipoNavegacao modo,
                   TRegistroConfig registro, TLog* log, QWidget* parent = nullptr);
    ~TfrmCedenteDet() override;

    TTipoNavegacao TipoNavegacao() const { return FTipoNavegacao; }
    // The record as stored (with its Id_Cedente) once "Salvar" succeeded.
    const TRegistroConfig& Registro() const { return registro_; }
    TValida* Valida() const { return FValida.get(); }

    void act_SalvarExecute();
    void act_DesfazerExecute();
    void btnCidadeClick();

    QLineEdit *edtNome, *mskCNPJCPF, *edtAgencia, *edtAgenciaDigito, *edtConta, *edtContaDigito,
        *edtLogradouro, *edtNumero, *edtComplemento, *edtBairro, *edtCep, *cxEditCodTransm,
        *EDTNomeAvalista, *mskCNPJCPFAvalista;
    QComboBox *cbBanco, *cbTipo_Pessoa, *cDBCTPPessoaAvalista;
    QLabel *edtCidade, *edtUF;
    QPushButton* btnCidade;
    QAction *act_Salvar, *act_Desfazer, *act_Fechar;

private:
    void MontaTela();

    TControleCedente& controle_;
    TDm_Boletos& dm_;
    TTipoNavegacao FTipoNavegacao;
    TRegistroConfig registro_;
    TLog* log_;
    std::unique_ptr<TValida> FValida;
};

// The tax-number mask of a person type: "F" an individual's CPF, anything else a CNPJ.
QString MascaraDocumento(const QString& tipoPessoa);

}  // namespace lumo
