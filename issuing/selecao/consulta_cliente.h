#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace lumo {

class TCAD_DESTINATController;
class TValida;

// The client search of the filter dialog: clients whose name or tax number contains the value,
// into the client controller's data set, in name order. The value is a parameter of the
// statement, never part of its text.
class TConsultaCliente {
public:
    enum class TCampo { NomeFantasia, CNPJCPF };

    explicit TConsultaCliente(TCAD_DESTINATController& clientes) : clientes_(clientes) {}
    // Empty when the search ran; else why not ("Informe no mínimo 3 dígitos").
    QString Pesquisa(TCampo campo, const QString& valor);

private:
    TCAD_DESTINATController& clientes_;
};

// "Consulta de Clientes": a thin window over TConsultaCliente. After OK, Codigo and
// Nome_Fantasia_EmitDest hold the chosen client.
class TfrmConsultaCliente : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConsultaCliente(TCAD_DESTINATController& clientes, QWidget* parent = nullptr);
    ~TfrmConsultaCliente() override;

    QString Codigo;
    QString Nome_Fantasia_EmitDest;

private:
    void Pesquisar();
    void Atualiza();

    TCAD_DESTINATController& clientes_;
    TConsultaCliente consulta_;
    QComboBox* campo_;
    QLineEdit* valor_;
    QTableWidget* grade_;
    QLabel* posicao_;
    QPushButton* ok_;
    TValida* valida_ = nullptr;
};

}  // namespace lumo
