#pragma once

#include "app/modulos/modulo_dados.h"
#include "data/db/sessao.h"

namespace lumo {

// The suite's common data module. Here its one live role is the end of the program: destroying
// it removes the session's access-log row and closes the database session. Its lock protocol
// asks nothing: a failure waits briefly once and gives false.
class TDM_BDE : public TModuloDados {
public:
    explicit TDM_BDE(db::Sessao& sessao = db::Sessao::Padrao());
    ~TDM_BDE() override;

    // Does nothing in this module.
    void Atualiza_Log() override {}

protected:
    bool Protocolo(const QString& nomeTabela, TTipoNaveg tipo,
                   const std::function<void()>& operacao, bool mostrarMsgErro) override;
};

}  // namespace lumo
