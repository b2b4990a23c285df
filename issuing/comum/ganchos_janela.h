#pragma once

#include <QString>

#include <memory>
#include <sstream>

#include "app/principal/controle_principal.h"
#include "issuing/comum/lote_emissao.h"
#include "issuing/comum/progresso.h"

namespace lumo {

class TLog;
class TPainelLogStream;

// The main window's status-bar progress as the issuing routines drive it.
class TProgressoJanela : public IProgresso {
public:
    explicit TProgressoJanela(TGanchosJanela& ganchos) : g_(ganchos) {}
    void Inicia(int maximo) override;
    void Posicao(int valor) override;
    void Termina() override { Posicao(0); }

private:
    TGanchosJanela& g_;
};

// The window's marks on the header's editors, by the header data set's field names.
class TMarcasJanela : public IMarcasCampos {
public:
    explicit TMarcasJanela(TGanchosJanela& ganchos) : g_(ganchos) {}
    void Limpa() override;
    void Marca(const QString& campo, const QString& mensagem) override;

private:
    TGanchosJanela& g_;
};

// One run of an issuing workflow over the main window: the batch (TLoteEmissao) built on the
// window's controllers, the data module's engine, the window's log (a discarded stream without
// a window), its progress bar and field marks. The window fields the routines share (remittance
// number, guarantor, output flags) are copied in and handed back when the run ends, also after
// an error. The header is posted first: the window keeps it in edit while the user types.
class TLoteJanela {
public:
    // `diretorioAplicacao` empty: the program's folder.
    TLoteJanela(TControlePrincipal& principal, const QString& diretorioAplicacao);
    ~TLoteJanela();
    TLoteJanela(const TLoteJanela&) = delete;
    TLoteJanela& operator=(const TLoteJanela&) = delete;

    TLoteEmissao& Lote() { return *lote_; }
    TLog& Log();

private:
    TControlePrincipal& p_;
    std::ostringstream descarte_;
    std::unique_ptr<TPainelLogStream> painelReserva_;
    std::unique_ptr<TLog> logReserva_;
    TProgressoJanela progresso_;
    TMarcasJanela marcas_;
    std::unique_ptr<TLoteEmissao> lote_;
};

}  // namespace lumo
