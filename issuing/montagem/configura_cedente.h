#pragma once

namespace lumo {

struct TLoteEmissao;

// ConfiguraCedente: selects the engine's bank and fills its beneficiary from the slip
// configuration (ConfBol) of the header's account and slip type and from its beneficiary
// (Cedente), and sets the batch's guarantor fields. Runs at every change of the header's
// "Conta" or "Carteira" and when a stored batch is opened.
class TConfiguraCedente {
public:
    explicit TConfiguraCedente(TLoteEmissao& lote) : lote_(lote) {}
    // True when the account and slip type are set, configured and their beneficiary exists:
    // the window then enables "Seleção" and "Pendentes p/ Gerar Remessa" (it disables both
    // before calling). False after the error line and the field mark. An invalid beneficiary
    // tax number propagates as the engine's error.
    bool Executa();

private:
    TLoteEmissao& lote_;
};

}  // namespace lumo
