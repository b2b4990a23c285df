#pragma once

#include <QDialog>
#include <QString>

#include "issuing/selecao/filtro_bol.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lumo {

class TCAD_DESTINATController;
class TClientDataSet;
class TValida;

// "Seleção de Boletos": the filter dialog of "Seleção" and "Pendentes p/ Gerar Remessa", a thin
// window whose answers become a TFiltroBol. Its lists are the rows the main window loaded.
class TfrmFiltroBol : public QDialog {
    Q_OBJECT
public:
    struct Listas {
        TClientDataSet& contas;      // Codigo_da_Conta, Descricao_da_Conta
        TClientDataSet& carteiras;   // Tipo_de_Lancamento, Descricao_do_Lancamento
        TClientDataSet& pagamentos;  // Tipo_do_Pagamento, Descricao_Tipo_Pagamento
        TClientDataSet& documentos;  // Codigo_do_Documento, Descricao_do_Documento
        TCAD_DESTINATController& clientes;
    };
    // `chamada` is the main window's ChamadaFiltroBol ("Pendentes" or empty); for "Pendentes"
    // the account and slip type are the header's, fixed, and so is the payment type.
    TfrmFiltroBol(const Listas& listas, const QString& chamada, const QString& contaCabecalho,
                  const QString& carteiraCabecalho, QWidget* parent = nullptr);
    ~TfrmFiltroBol() override;

    // The answers, after OK.
    const TFiltroBol& Filtro() const { return filtro_; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void AplicaNumeroDocumento();
    void ConfereCliente();
    void ProcuraCliente();
    void Confirma();

    Listas listas_;
    bool pendentes_;
    TFiltroBol filtro_;
    TValida* valida_ = nullptr;
    QComboBox *conta_, *carteira_, *pagamento_, *documento_;
    QCheckBox *contaTodas_, *carteiraTodas_, *pagamentoTodos_, *documentoTodos_;
    QLineEdit *cliente_, *numDocto_;
    QLabel* nomeCliente_;
    QPushButton *procura_, *cancelar_;
    QRadioButton *emissao_, *vencimento_;
    QDateEdit *inicio_, *fim_;
};

}  // namespace lumo
