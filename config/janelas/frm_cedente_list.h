#pragma once

#include "config/cedente/controle_cedente.h"
#include "config/comum/lista_carregada.h"
#include "config/janelas/frm_config_base.h"

namespace lumo {

class TREC_CEDENTEController;

// "Cadastro de Cedentes Lista": every beneficiary, over the main window's beneficiary data set.
// Closing leaves that data set holding only the beneficiary that was current when the list
// opened.
class TfrmCedenteList : public TfrmListaConfig {
    Q_OBJECT
public:
    TfrmCedenteList(TREC_CEDENTEController& cedentes, TDm_Boletos& dm, TLog* log,
                    QWidget* parent = nullptr);
    ~TfrmCedenteList() override;

    const QString& FId_Cedente() const { return carregados_.IdLembrado(); }

protected:
    void Abre() override { carregados_.Abre(); }
    void Fecha() override { carregados_.Fecha(); }
    std::optional<int> Edita(TTipoNavegacao modo, const TRegistroConfig& registro) override;
    std::optional<TRegistroConfig> Busca(int id) override { return controle_.Tabela().Busca(id); }
    QString Exclui(int id) override { return controle_.Exclui(id); }

private:
    TLog* log_;
    TControleCedente controle_;
    TListaCarregada carregados_;
};

}  // namespace lumo
