#pragma once

#include "config/comum/lista_carregada.h"
#include "config/confbol/controle_conf_bol.h"
#include "config/janelas/frm_conf_bol_det.h"
#include "config/janelas/frm_config_base.h"

namespace lumo {

class TREC_CEDENTEController;
class TREC_CONFBOLController;

// "Parametros de configuração Lista": every slip configuration, over the main window's
// configuration data set. While it is open the beneficiary data set holds every beneficiary
// (the editor offers them); closing leaves it with the one that was current, and the
// configuration data set on the configuration that was.
class TfrmConfBolList : public TfrmListaConfig {
    Q_OBJECT
public:
    TfrmConfBolList(TREC_CONFBOLController& confBol, TREC_CEDENTEController& cedentes,
                    const TListasConfBol& listas, TDm_Boletos& dm, TLog* log,
                    QWidget* parent = nullptr);
    ~TfrmConfBolList() override;

    const QString& FCedenteSelecionado() const { return cedentes_.IdLembrado(); }
    // False when the configuration current at opening was deleted.
    bool ConfiguracaoMantida() const { return configuracaoMantida_; }

protected:
    void Abre() override;
    void Fecha() override;
    std::optional<int> Edita(TTipoNavegacao modo, const TRegistroConfig& registro) override;
    std::optional<TRegistroConfig> Busca(int id) override { return controle_.Tabela().Busca(id); }
    QString Exclui(int id) override { return controle_.Exclui(id); }

private:
    TLog* log_;
    TListasConfBol listas_;
    TControleConfBol controle_;
    TListaCarregada cedentes_;
    TListaCarregada configuracoes_;
    bool configuracaoMantida_ = true;
};

}  // namespace lumo
