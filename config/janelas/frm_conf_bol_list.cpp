/*
 * A list dialog over the slip configuration data set that opens TfrmConfBolDet to create or change
 * rows. Two TListaCarregada objects wrap the beneficiary and configuration data sets. Abre opens
 * both, and Fecha closes both and stores what the configuration one returns, which
 * ConfiguracaoMantida reports.
 */
#include "config/janelas/frm_conf_bol_list.h"

#include "app/modulos/dm_boletos.h"
#include "data/controllers/controller.h"

namespace lumo {

TfrmConfBolList::TfrmConfBolList(TREC_CONFBOLController& confBol, TREC_CEDENTEController& cedentes,
                                 const TListasConfBol& listas, TDm_Boletos& dm, TLog* log,
                                 QWidget* parent)
    : TfrmListaConfig(*confBol.daoCONFBOL, QStringLiteral("Id_Confbol"),
                      {{"Codigo_da_Conta", "Conta", 60},
                       {"Tipo_do_Lancamento", "Tipo", 45},
                       {"Carteira", "Carteira", 70},
                       {"Convenio", "Convênio", 100},
                       {"Modalidade", "Modalidade", 80},
                       {"Banco", "Banco", 160}},
                      dm, parent),
      log_(log),
      listas_(listas),
      controle_(dm.Sessao()),
      cedentes_(*cedentes.daoCEDENTE, QStringLiteral("Id_Cedente"),
                TListaCarregada::AoFechar::SoOLembrado),
      configuracoes_(*confBol.daoCONFBOL, QStringLiteral("Id_Confbol"),
                     TListaCarregada::AoFechar::VoltaAoLembrado) {
    setObjectName(QStringLiteral("frmConfBolList"));
    setWindowTitle(QStringLiteral("Parametros de configuração Lista"));
    setFixedSize(640, 360);
}

TfrmConfBolList::~TfrmConfBolList() {
    // Runs Encerra without throwing, so a list destroyed without done still gets Fecha run once.
    EncerraEmSilencio();
}

void TfrmConfBolList::Abre() {
    cedentes_.Abre();
    configuracoes_.Abre();
}

void TfrmConfBolList::Fecha() {
    cedentes_.Fecha();
    configuracaoMantida_ = configuracoes_.Fecha();
}

std::optional<int> TfrmConfBolList::Edita(TTipoNavegacao modo, const TRegistroConfig& registro) {
    TfrmConfBolDet editor(controle_, dm_, listas_, modo, registro, log_, this);
    // A cancelled editor returns no id, so the base class neither reloads nor relocates.
    if (editor.exec() != QDialog::Accepted) return std::nullopt;
    // The saved record's Id_Confbol lets the base class make that row current after reloading.
    return InteiroDe(editor.Registro(), QStringLiteral("Id_Confbol"));
}

}  // namespace lumo
