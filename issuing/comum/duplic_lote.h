#pragma once

#include "issuing/comum/gravador_tabela.h"

namespace lumo {

// Writes the receivable (Duplic row) of a batch item, and only while that receivable is in no
// other batch: a station that sent the title meanwhile wins, and this batch stops instead of
// sending it twice. The caller holds the row's record lock.
class TDuplicDoLote {
public:
    explicit TDuplicDoLote(db::Sessao& sessao);

    // Sets `valores` on the row found by `chave`. False when no row matches (nothing written).
    // Throws ErroEmissao "Título Lancto:<lançamento> NÝ:<documento> já lançado no lote <n>"
    // when the row carries a batch number other than `loteAtual` (0 for a new batch).
    bool Grava(const TColunas& valores, const TColunas& chave, int loteAtual,
               const QString& lancamento, const QString& documento);
    // The same write, later: on PostgreSQL a hundred receivables go in one statement (one
    // round trip); SQLite, in the same process, writes each at once. Descarrega writes what is
    // pending and throws as Grava does for the first title another batch holds. Call it before
    // anything reads the receivables and before the unit commits.
    void GravaEmLote(const TColunas& valores, const TColunas& chave, int loteAtual,
                     const QString& lancamento, const QString& documento);
    void Descarrega();

    // The text of a title already in another batch (also the remittance's own check).
    static QString MensagemJaLancado(const QString& lancamento, const QString& documento,
                                     const QString& lote);

    // "Descricao Tipo Pagamento" of the payment type "BO" (slip), which stamped receivables
    // take; `existe` false when TpPagto has no such row.
    static QString DescricaoTipoPagamentoBoleto(db::Sessao& sessao, bool* existe);

private:
    struct Pendente {
        TColunas valores, chave;
        int loteAtual;
        QString lancamento, documento;
    };
    // Nothing was written for `chave`: false when no row matches, else the title is in
    // another batch (throws).
    bool ConfereNaoGravado(const TColunas& chave, const QString& lancamento,
                           const QString& documento);

    static constexpr int kPorInstrucao = 100;

    db::Sessao& sessao_;
    TGravadorTabela gravador_;
    QVector<Pendente> pendentes_;
};

}  // namespace lumo
