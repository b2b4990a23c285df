#pragma once

#include <QSortFilterProxyModel>

#include <memory>

#include "data/cds/modelo_data_set.h"

namespace lumo {

// A column of the title grid: field, caption, and how it shows.
struct TColunaItens {
    const char* campo;
    const char* legenda;  // UTF-8
    bool valor;           // amount: ",0.00;-,0.00", right-aligned
    bool editavel;
};

// The title grid over the batch items: the grid table model of the client data set, narrowed
// to the grid's columns with their captions, the check box of `Selecao` and the amounts
// formatted; a filter over every column. Edits go through the data set (edit, set, post).
class TModeloItens : public QSortFilterProxyModel {
public:
    explicit TModeloItens(TClientDataSet& itens, QObject* parent = nullptr);
    ~TModeloItens() override;

    static const std::vector<TColunaItens>& Colunas();
    // The proxy column of a field, or -1.
    int ColunaDoCampo(const QString& campo) const;
    // The data set's record number (1-based) of a proxy row.
    int RegistroDaLinha(int linha) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsColumn(int coluna, const QModelIndex& pai) const override;

private:
    const TColunaItens* ColunaDe(int colunaProxy) const;

    TClientDataSet& itens_;
    TModeloDataSet fonte_;
};

// Brazilian amount text: "1.234,56", "-0,50".
QString FormataValor(double valor);

}  // namespace lumo
