/*
 * Sends the data layer's error lines to the application log, and its warnings to the attention
 * dialog.
 */
#include "app/utilitarios/log_dados_aplicacao.h"

#include "app/mensagens_lumo.h"
#include "app/utilitarios/log.h"

namespace lumo {

void TLogDadosAplicacao::Erro(const QString& texto) {
    log_.Texto().Erro(texto);
}

void TLogDadosAplicacao::Atencao(const QString& texto) {
    TMensagens::MSG_Atencao(texto);
}

}  // namespace lumo
