#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QAction;
class QLineEdit;
class QPushButton;
class QTableView;

namespace lumo {

namespace db {
class Sessao;
}
class TCAD_CIDADESController;
class TModeloColunas;

// "Busca por Cidade": cities by the beginning of their name; "Selecionar" closes with the
// chosen city and state (Cidade, UF), "&Cancelar" without.
class TfrmCidadeBusca : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCidadeBusca(db::Sessao& sessao, QWidget* parent = nullptr);
    ~TfrmCidadeBusca() override;

    const QString& Cidade() const { return FCidade; }
    const QString& UF() const { return FUF; }

    void act_PesquisarExecute();
    void act_SelecionarExecute();

    QLineEdit* cxedtCidade = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QTableView* cxGrid = nullptr;
    QPushButton* btnSelecionar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QAction* act_Pesquisar = nullptr;

private:
    void AtualizaAcoes();

    std::unique_ptr<TCAD_CIDADESController> cidades_;
    TModeloColunas* modelo_ = nullptr;
    QString FCidade;
    QString FUF;
};

}  // namespace lumo
