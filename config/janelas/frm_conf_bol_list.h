#pragma once

#include <QDialog>
#include <QString>

#include "config/comum/lista_carregada.h"
#include "config/confbol/controle_conf_bol.h"
#include "config/janelas/frm_conf_bol_det.h"

class QAction;
class QTableView;

namespace lumo {

class TEditorColunaImagem;
class TModeloColunas;
class TREC_CEDENTEController;
class TREC_CONFBOLController;

// "Parametros de configuração Lista": every slip configuration, over the main window's
// configuration data set, with "Novo", "Alterar", "Excluir" and "Fechar". While it is open the
// beneficiary data set holds every beneficiary (the editor offers them); closing leaves it with
// the one that was current, and the configuration data set on the configuration that was.
class TfrmConfBolList : public QDialog {
    Q_OBJECT
public:
    TfrmConfBolList(TREC_CONFBOLController& confBol, TREC_CEDENTEController& cedentes,
                    const TListasConfBol& listas, TDm_Boletos& dm, TLog* log,
                    QWidget* parent = nullptr);
    ~TfrmConfBolList() override;

    const QString& FCedenteSelecionado() const { return cedentes_.IdLembrado(); }
    // False when the configuration current at opening was deleted.
    bool ConfiguracaoMantida() const { return configuracaoMantida_; }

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
    void Fecha();

    TREC_CONFBOLController& confBol_;
    TDm_Boletos& dm_;
    TLog* log_;
    TListasConfBol listas_;
    TControleConfBol controle_;
    TListaCarregada cedentes_;
    TListaCarregada configuracoes_;
    bool aberta_ = false;
    bool configuracaoMantida_ = true;
    int observador_ = 0;
    TModeloColunas* modelo_ = nullptr;
    TEditorColunaImagem* colunaBanco_ = nullptr;
};

}  // namespace lumo
