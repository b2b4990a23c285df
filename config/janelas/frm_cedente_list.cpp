/*
 * Beneficiary list window over the beneficiaries data set, keyed by Id_Cedente and showing name,
 * account, agency and bank. Each insert or edit opens TfrmCedenteDet on a record. An accepted
 * editor yields the stored Id_Cedente, while a cancelled one yields nothing. The destructor ends
 * the list through EncerraEmSilencio.
 */
#include "config/janelas/frm_cedente_list.h"

#include "app/modulos/dm_boletos.h"
#include "config/janelas/frm_cedente_det.h"
#include "data/controllers/controller.h"

namespace lumo {

TfrmCedenteList::TfrmCedenteList(TREC_CEDENTEController& cedentes, TDm_Boletos& dm, TLog* log,
                                 QWidget* parent)
    : TfrmListaConfig(*cedentes.daoCEDENTE, QStringLiteral("Id_Cedente"),
                      {{"Nome", "Nome", 300},
                       {"Conta", "Conta", 87},
                       {"Agencia", "Agência", 60},
                       {"Banco", "Banco", 141}},
                      dm, parent),
      log_(log),
      controle_(dm.Sessao()),
      carregados_(*cedentes.daoCEDENTE, QStringLiteral("Id_Cedente"),
                  TListaCarregada::AoFechar::SoOLembrado) {
    setObjectName(QStringLiteral("frmCedenteList"));
    setWindowTitle(QStringLiteral("Cadastro de Cedentes Lista"));
    setFixedSize(680, 360);
}

TfrmCedenteList::~TfrmCedenteList() {
    EncerraEmSilencio();
}

// The editor is modal and parented to the list; only an accepted editor returns the saved record's
// Id_Cedente, and any other result returns no value.
std::optional<int> TfrmCedenteList::Edita(TTipoNavegacao modo, const TRegistroConfig& registro) {
    TfrmCedenteDet editor(controle_, dm_, modo, registro, log_, this);
    if (editor.exec() != QDialog::Accepted) return std::nullopt;
    return InteiroDe(editor.Registro(), QStringLiteral("Id_Cedente"));
}

}  // namespace lumo
