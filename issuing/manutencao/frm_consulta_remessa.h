#pragma once

#include <QDialog>

#include <functional>

#include "issuing/manutencao/controle_consulta_remessa.h"

class QAction;
class QDateEdit;
class QLabel;
class QMenu;
class QStandardItemModel;
class QTableView;

namespace lumo {

// "Consulta de Remessas": the date boxes, "Ir (F2)", the grid of the batches found with a tick
// per row and its footer, "&Selecionar" (OK with the batch under the cursor), "Imprimir" (the
// listing of the ticked batches) and "Fechar (Alt+F4)". The rules are TControleConsultaRemessa's.
class TfrmConsultaRemessa : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConsultaRemessa(db::Sessao& sessao, QWidget* parent = nullptr);
    ~TfrmConsultaRemessa() override;

    TControleConsultaRemessa& Controle() { return controle_; }
    // The batch chosen with "&Selecionar".
    int Numero_do_Lote() const { return controle_.Numero_do_Lote; }

    void Act_PesquisarExecute();
    void act_SelecionaExecute();
    void act_ImpRemessaExecute();
    void cxBtnCancelaClick() { reject(); }

    // Where "Imprimir" writes (empty: PDFs/Remessas.pdf in the application folder) and what
    // opens it afterwards (the desktop's viewer; tests record).
    QString ArquivoRelatorio;
    std::function<void(const QString& arquivo)> AbrirArquivo;
    QString UltimoRelatorio;
    // Log of a listing that could not be written (the main window's log, when given).
    std::function<void(const QString& erro)> Erro;

    QDateEdit* edtDataInicial = nullptr;
    QDateEdit* edtDataFinal = nullptr;
    QAction* Act_Pesquisar = nullptr;
    QAction* act_Seleciona = nullptr;
    QAction* act_ImpRemessa = nullptr;
    QAction* Act_Fechar = nullptr;
    QTableView* grdRemessas = nullptr;
    QLabel* lblRodape = nullptr;
    QLabel* lblPosicao = nullptr;

private:
    void Preenche();
    void LinhaMudou();

    TControleConsultaRemessa controle_;
    QStandardItemModel* modelo_ = nullptr;
    bool preenchendo_ = false;
};

}  // namespace lumo
