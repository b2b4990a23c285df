#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "app/principal/fluxo_principal.h"
#include "issuing/email/envia_email.h"

namespace lumo {

class TCofreSenha;
class TLog;

// The main window's printing, export and e-mail actions ("Imprimir", "Imprimir Individual",
// "Exportar para HTML", "Enviar PDF por e-Mail") and "Configurar e-mail", plugged in through
// IFluxoPrincipal. Each run builds the batch view (TLoteEmissao) over the window's controllers,
// engine, log, progress bar and field marks, and hands the output flags back to the window.
class TFluxoSaida : public IFluxoPrincipal {
public:
    TFluxoSaida();
    ~TFluxoSaida() override;

    QList<TAcaoPrincipal> Acoes() const override;
    void Executa(TAcaoPrincipal acao, TControlePrincipal& principal) override;

    // The desktop's opener for written files (QDesktopServices); tests record instead.
    std::function<void(const QString& arquivo)> AbreArquivo;
    // Sends the work list: TfrmEnviaEmail over the window by default.
    std::function<void(TLog& log, const TListaEnvioEmail& lista)> EnviaLista;
    // Where the SMTP password is kept (the key store, else the encrypted value).
    std::shared_ptr<TCofreSenha> Cofre;
    // The folder of ConfMail.ini, Boletos, PDFs, HTMLs and PDF_email; empty: the program's.
    QString DiretorioAplicacao;
};

}  // namespace lumo
