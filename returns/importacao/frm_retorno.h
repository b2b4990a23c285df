#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "engine/boleto/tipos.h"

class QAction;
class QComboBox;
class QLabel;
class QProgressBar;
class QStandardItemModel;
class QTreeView;

namespace lumo {

class TDm_Boletos;
class TLog;

namespace retorno {
class TImportaRetorno;
}

// "Importação de Arquivo Retorno": the bank layout, the loaded file, the returned titles grouped
// by what will be done with them (count and total per group), and the actions "Carregar
// Arquivo", "Imprimir retorno", "Processar Arquivo" and "Fechar". The load is TImportaRetorno's,
// the posting TProcessaRetorno's; errors neither handles go to the main window's log.
class TfrmRetorno : public QDialog {
    Q_OBJECT
public:
    // `conta`: the account of the main window's batch header (its return folder is offered).
    TfrmRetorno(TDm_Boletos& dm, const QString& conta, TLog* log, QWidget* parent = nullptr);
    ~TfrmRetorno() override;

    // The file the open dialog would give (tests replace it); empty: cancelled.
    std::function<QString(const QString& pasta)> EscolheArquivo;

    void act_CarregaArquivoExecute();
    void act_ProcessaArquivoExecute();
    // The listing of the loaded return, as PDFs/Retorno.pdf in the application folder.
    void act_ImprimirRetornoExecute();
    // Opens the listing once written (the desktop's viewer; tests replace it).
    std::function<void(const QString& arquivo)> AbrirArquivo;
    QString UltimoRelatorio;
    void act_FecharExecute() { close(); }

    retorno::TImportaRetorno& Importa() { return *importa_; }
    QComboBox* cbBanco = nullptr;
    QLabel* lbArqCarregado = nullptr;
    QTreeView* gdRetorno = nullptr;
    QAction* act_CarregaArquivo = nullptr;
    QAction* act_ImprimirRetorno = nullptr;
    QAction* act_ProcessaArquivo = nullptr;
    QAction* act_Fechar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void cbBancoPropertiesChange();
    void AtualizaGrade();
    void AtualizaAcoes();

    TDm_Boletos& dm_;
    QString conta_;
    QString arquivoCarregado_;
    TLog* log_;
    TLbTipoCobranca FTipoCobranca = cobNenhum;
    std::unique_ptr<retorno::TImportaRetorno> importa_;
    QStandardItemModel* modelo_ = nullptr;
    QLabel* painel1_ = nullptr;
    QLabel* painel2_ = nullptr;
    QProgressBar* cxProgBar = nullptr;
};

}  // namespace lumo
