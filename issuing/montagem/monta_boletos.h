#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "issuing/comum/gravador_tabela.h"

namespace lumo {

struct TLoteEmissao;
class TBloqueioRegistros;
class TDuplicDoLote;
class TLbTitulo;
class TClientDataSet;
class TField;

// MontaBoletos: every marked item of the batch becomes a title in the engine's list, in grid
// order, filled from the header, the item, the slip configuration, the client and its
// collection address, with its slip number ("nosso número") -- drawn from ConfBol when the item
// has none -- written back to the item and to its receivable. The titles stay in the engine's
// list for the caller.
//
// The receivables are written under their record locks (taken here unless the caller holds
// them) and only while they are in no other batch. The caller decides what one run is: the
// remittance runs it inside its batch transaction, so a refusal leaves nothing behind.
class TMontaBoletos {
public:
    explicit TMontaBoletos(TLoteEmissao& lote);
    ~TMontaBoletos();
    TMontaBoletos(const TMontaBoletos&) = delete;
    TMontaBoletos& operator=(const TMontaBoletos&) = delete;

    // Record locks the caller already holds (the remittance locks every receivable first).
    void DefineBloqueios(TBloqueioRegistros* bloqueios) { bloqueios_ = bloqueios; }
    // The remittance of a new batch stamps every receivable, in the same unit, with the same
    // slip data and the batch: the assembly then leaves the receivables to it instead of
    // writing each one twice.
    void DeixaReceberParaOLote(bool deixa) { deixaReceberParaOLote_ = deixa; }
    // Called after each title is complete, before its item is posted (the per-slip PDF and the
    // e-mail list of the printing routines). False stops the walk; the result stays as it is.
    std::function<bool(TLbTitulo& titulo, TClientDataSet& item)> AoMontarTitulo;

    // Draws, ahead of the caller's unit, the slip numbers the marked items without one will
    // take, as one block (the counter advanced once by their number, committed at once, so the
    // counter's row is not held for the batch). A drawn number is consumed, as every draw is: a
    // batch that fails leaves a gap. Returns how many were drawn (0 when the bank prints the
    // slips).
    int ReservaNossosNumeros();

    // True when every marked item was assembled (also when none is marked). False: no slip
    // configuration for the header, interest without its type (field mark), a changed slip
    // number refused, or no free slip number after seven draws (error dialog). A title the
    // engine or the checks refuse, or a receivable held by another station or sent in another
    // batch, throws ErroEmissao naming the title; engine and database errors propagate.
    bool Executa();

    static constexpr int kTentativasNossoNumero = 7;

private:
    struct Sacado;
    bool MontaItem(TClientDataSet& item, int loteAtual);
    void Juros(TLbTitulo& t, TClientDataSet& item);
    const Sacado& SacadoDoCliente(const QString& codigo);
    // The slip number of the item; false when the walk must stop.
    bool NossoNumero(TLbTitulo& t, TClientDataSet& item, int loteAtual);
    bool CampoNossoNumeroLivre(const QString& campo) const;
    void AtualizaDuplic(TClientDataSet& item, int variante, int loteAtual);
    void Confere(const TLbTitulo& t, TClientDataSet& item) const;

    TLoteEmissao& lote_;
    TBloqueioRegistros* bloqueios_ = nullptr;
    std::unique_ptr<TDuplicDoLote> duplic_;
    QHash<QString, std::shared_ptr<Sacado>> sacados_;
    QSet<QString> camposUsados_;  // "Documento no Banco" already stored or handed out
    QString tpPagtoBoleto_;       // "Descricao Tipo Pagamento" of "BO", empty when missing
    bool temTpPagtoBoleto_ = false;
    bool interrompido_ = false;  // AoMontarTitulo asked to stop
    bool deixaReceberParaOLote_ = false;
    QStringList reservados_;  // drawn by ReservaNossosNumeros, taken in order
    qsizetype proximoReservado_ = 0;
};

}  // namespace lumo
