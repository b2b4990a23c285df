#pragma once

#include <QStringList>

#include "engine/core/currency.h"
#include "issuing/selecao/filtro_bol.h"

namespace lumo {

struct TLoteEmissao;

// "Seleção" and "Pendentes p/ Gerar Remessa" after the filter dialog: runs the filter's
// statement through the receivables controller and appends the titles found to the batch items,
// each title (Numero_do_Lancamento) at most once. Nothing is written to a table. The window
// disables the other action before calling and enables it again when nothing was found.
class TSelecaoTitulos {
public:
    explicit TSelecaoTitulos(TLoteEmissao& lote) : lote_(lote) {}

    struct Resultado {
        int encontrados = 0;  // rows of the statement ("Sem registros..." when 0)
        int incluidos = 0;    // items appended (the others were already listed)
    };
    // Errors of the statement or of the copy propagate after the log says "Registros
    // carregados" and the progress is back at 0.
    Resultado Executa(TTipoSelecao tipo, const TFiltroBol& filtro);
    // The filter dialog was cancelled.
    void Cancelada();

    static const char* ProdutorPrimeiraVia();  // "Lumo Sistemas - 1ª Via"
    static const char* ProdutorSegundaVia();   // "Lumo Sistemas - 2ª Via"

private:
    int CopiaParaItens(TTipoSelecao tipo);

    TLoteEmissao& lote_;
};

// The grid's marks and "Remover da Lista" on the batch items.
class TItensLote {
public:
    explicit TItensLote(TLoteEmissao& lote) : lote_(lote) {}
    // "Selecionar todos" (true) / "Não selecionar todos" (false).
    void MarcaTodos(bool valor);
    // "Remover da Lista": drops the marked items from the list (no table is written); returns
    // how many were dropped.
    int RemoveMarcados();
    // Marked items and the sum of their Valor_do_Documento.
    int Marcados(Currency* total = nullptr) const;
    // The entry numbers ("Numero_do_Lancamento") of the marked items, in grid order.
    QStringList LancamentosMarcados() const;
    // The selection summary asked before an output or a remittance: "Títulos selecionados: N",
    // "Valor Total selecionado: R$ 1.234,56", "Verifique filtro aplicado.", an empty line and
    // the question, separated by "\r\n".
    QString Resumo(const QString& pergunta) const;

private:
    TLoteEmissao& lote_;
};

}  // namespace lumo
