/*
 * Ends the program's database use. Destruction deletes this process's access-log row, then drops
 * the session's connections and closes the session. Its protocol makes a single attempt and
 * reports any failure.
 */
#include "app/modulos/dm_bde.h"

#include "data/db/erros.h"

namespace lumo {

TDM_BDE::TDM_BDE(db::Sessao& sessao) : TModuloDados(sessao) {}

TDM_BDE::~TDM_BDE() {
    // Runs first, while the session is still open and this class's Protocolo override still
    // applies.
    Exclui_Log();
    try {
        if (Sessao().IsOpen()) {
            Sessao().DropConnections();
            Sessao().Close();
        }
    } catch (const std::exception&) {
        // The program is ending; the engine drops what is left with the process.
    }
}

bool TDM_BDE::Protocolo(const QString& nomeTabela, TTipoNaveg tipo,
                        const std::function<void()>& operacao, bool mostrarMsgErro) {
    try {
        operacao();
        return true;
    } catch (const db::ErroBanco& e) {
        if (tipo != tnSalvar) Espera(100);
        const TClasseErroBanco classe = ClasseDoErro(e);
        if (mostrarMsgErro) MostraErroDeGravacao(classe, nomeTabela, e.Mensagem());
        return false;
    }
}

}  // namespace lumo
