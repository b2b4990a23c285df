#pragma once

#include <QAbstractTableModel>

#include "data/cds/client_data_set.h"

namespace lumo {

// Grid adapter over a client data set: one row per record in the data set's current order and
// filter, one column per field, headers from the display labels. Read-only; edits go through
// the data set (Edit, field values, Post) so its events run. The data set must outlive it.
class TModeloDataSet : public QAbstractTableModel {
public:
    explicit TModeloDataSet(TClientDataSet& dataSet, QObject* parent = nullptr);
    ~TModeloDataSet() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void Mudou(TClientDataSet::Mudanca mudanca, int linha);

    TClientDataSet& ds_;
    int observador_ = 0;
    int linhas_ = 0;
    int colunas_ = 0;
};

}  // namespace lumo
