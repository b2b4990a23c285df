#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

#include "engine/core/currency.h"

namespace lumo {

namespace db {
class Sessao;
}
class TClientDataSet;
class TREC_ALTBOLCController;

// The rules of "Consulta de Remessas": stored batches found by operation date into the
// window's own header controller (plus the in-memory tick "SELECAO"), the batch chosen with
// "&Selecionar", and the listing of the ticked batches ("Imprimir").
class TControleConsultaRemessa {
public:
    explicit TControleConsultaRemessa(db::Sessao& sessao);
    ~TControleConsultaRemessa();
    TControleConsultaRemessa(const TControleConsultaRemessa&) = delete;
    TControleConsultaRemessa& operator=(const TControleConsultaRemessa&) = delete;

    // "Ir (F2)": the batches of [de, ate], both ends included, none ticked.
    void Pesquisa(const QDate& de, const QDate& ate);

    TClientDataSet& Lista();
    // "&Selecionar" and "Imprimir" are enabled exactly when the list holds a row.
    bool TemLinhas();
    // Status panel: current row + " de " + row count.
    QString TextoPosicao();
    // Footer: the row count and the sum of "Valor total".
    int Quantidade();
    Currency Total();

    // The grid's tick of a row (1-based), stored at once.
    void Marca(int registro, bool marcado);
    QList<int> LotesMarcados();
    // "&Selecionar": the batch of the row under the cursor (1-based), ticked or not.
    void Seleciona(int registro);
    int Numero_do_Lote = 0;

    // "Imprimir": "Nenhum registro foi selecionado" when nothing is ticked, then "Confirma
    // impressão"; writes the listing to `destino`. False when nothing was written. Report
    // errors propagate after the hourglass is restored.
    bool Imprime(const QString& destino);
    std::function<void(bool ocupado)> Ocupado;

    std::unique_ptr<TREC_ALTBOLCController> _REC_AltBolCCtrl;

private:
    db::Sessao& sessao_;
};

}  // namespace lumo
