#pragma once

#include <QString>
#include <QStringList>

#include "engine/core/currency.h"

#include <functional>

namespace lumo {

struct TLoteEmissao;
class TBloqueioRegistros;

// "Gerar Arquivo de Remessa": the marked titles of the batch become the bank's remittance file
// and, for a new batch, a stored batch (AltBolC, AltBolI, the receivables stamped in Duplic).
//
// A batch is one unit. Under the record locks of the receivables, the slip numbers are drawn
// first (short transactions; a drawn number stays drawn), then the slips' data, the remittance
// number, the batch number and every row are written in one transaction; the file is written
// under a temporary name beside its final one and renamed into place only after the commit.
// When anything fails -- a title refused, a row held by another station, a receivable another
// station sent meanwhile, the engine, the disk, the database -- the transaction rolls back, the
// temporary file is removed and the header and items go back to what they were: nothing is
// recorded and no file carries a remittance name.
class TGeraRemessa {
public:
    explicit TGeraRemessa(TLoteEmissao& lote) : lote_(lote) {}

    struct Resultado {
        // The file is written (and a new batch stored): the window now enters tnEditando and the
        // grid holds only the recorded titles.
        bool gerado = false;
        bool loteNovo = false;  // a new batch was stored (a stored batch only gets a new file)
        int lote = 0;
        int remessa = 0;
        QString arquivo;  // the path written
        QString pasta;    // its folder (the log's link)
        int titulos = 0;
        Currency total;
        QString erro;  // why nothing was generated (empty when declined or generated)
    };

    // `perguntar`: first asks "Títulos selecionados: ..." (the window; the CLI has asked by
    // being run). Refusals are reported with the dialogs and log lines of the routine and in
    // `erro`; other errors (database, engine) propagate after everything is undone.
    Resultado Executa(bool perguntar = true);

    // How long a start waits for the other station's batch on SQLite (one writer at a time).
    static constexpr int kEsperaTransacaoMs = 60000;

    // The window's hourglass and disabled state (true), from the confirmation to the end of
    // the run, also after an error.
    std::function<void(bool ocupado)> Ocupado;

private:
    struct Estado;
    bool ConfereLotes(Resultado& r);
    void GravaLote(Estado& e, Resultado& r);
    void GeraArquivo(Estado& e, Resultado& r);
    QString NomeaArquivo(Estado& e);

    TLoteEmissao& lote_;
};

}  // namespace lumo
