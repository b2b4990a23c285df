#pragma once

#include <QDialog>
#include <QString>

#include <memory>

#include "app/utilitarios/tipo_navegacao.h"
#include "config/cedente/controle_cedente.h"
#include "config/comum/lista_carregada.h"

class QAction;
class QTableView;

namespace lumo {

class TDm_Boletos;
class TEditorColunaImagem;
class TLog;
class TModeloColunas;
class TREC_CEDENTEController;

// "Cadastro de Cedentes Lista": every beneficiary, over the main window's beneficiary data set,
// with "Novo", "Alterar", "Excluir" and "Fechar". Closing leaves that data set holding only the
// beneficiary that was current when the list opened.
class TfrmCedenteList : public QDialog {
    Q_OBJECT
public:
    TfrmCedenteList(TREC_CEDENTEController& cedentes, TDm_Boletos& dm, TLog* log,
                    QWidget* parent = nullptr);
    ~TfrmCedenteList() override;

    const QString& FId_Cedente() const { return carregados_.IdLembrado(); }

    void act_NovoExecute();
    void act_AlterarExecute();
    void act_ExcluirExecute();
    void done(int resultado) override;

    QTableView* cxGrid = nullptr;
    QAction *act_Novo, *act_Alterar, *act_Excluir, *act_Fechar;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void AbreEditor(TTipoNavegacao modo, const TRegistroConfig& registro);
    void AtualizaAcoes();

    TREC_CEDENTEController& cedentes_;
    TDm_Boletos& dm_;
    TLog* log_;
    TControleCedente controle_;
    TListaCarregada carregados_;
    bool aberta_ = false;
    int observador_ = 0;
    TModeloColunas* modelo_ = nullptr;
    TEditorColunaImagem* colunaBanco_ = nullptr;
};

}  // namespace lumo
