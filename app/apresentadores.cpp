/*
 * Two message presenters: ApresentadorRoteiro logs each request and replays queued results, and
 * ApresentadorConsole prints the kind and text to a stream and answers without asking. NomeDoTipo
 * gives the console its label.
 */
#include "app/apresentadores.h"

#include <iostream>

namespace lumo {

int ApresentadorRoteiro::Apresenta(const PedidoMensagem& pedido) {
    chamadas_.push_back(pedido);
    // An exhausted queue never throws; later calls keep getting respostaPadrao.
    if (respostas_.empty()) return respostaPadrao;
    const int r = respostas_.front();
    respostas_.pop_front();
    return r;
}

QString NomeDoTipo(TTipoMensagem tipo) {
    switch (tipo) {
        case MsAtencao:
            return QStringLiteral("Atenção");
        case MsErro:
            return QStringLiteral("Erro");
        case MsInformacao:
            return QStringLiteral("Informação");
        case MsConfirmacao:
            return QStringLiteral("Confirmação");
        case MsSimples:
            return QStringLiteral("Mensagem");
    }
    return QStringLiteral("Mensagem");
}

ApresentadorConsole::ApresentadorConsole() : saida_(&std::cerr) {}

int ApresentadorConsole::Apresenta(const PedidoMensagem& pedido) {
    QString texto = pedido.texto;
    // CRLF becomes LF so each break prints once.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    *saida_ << '[' << NomeDoTipo(pedido.tipo).toStdString() << "] " << texto.toStdString()
            << std::endl;
    const TBotoesMensagem cancelar = BotaoCancelar(pedido.botoes);
    // Only a set that holds its cancel button answers with that button's result; otherwise the
    // answer is mrCancelar.
    if (pedido.botoes.Contem(cancelar)) return kTabelaBotoes[std::size_t(cancelar)].resultado;
    return mrCancelar;
}

}  // namespace lumo
