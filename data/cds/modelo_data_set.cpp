/*
 * Adapts a client data set to Qt's table model. The constructor caches the row and column counts
 * and registers Mudou as an observer, and the destructor unregisters it. Mudou turns each change
 * notice into the narrowest Qt signal that agrees with the cached counts. rowCount and columnCount
 * report only those cached counts, while data and headerData read values and labels straight from
 * the data set without moving its cursor.
 */
#include "data/cds/modelo_data_set.h"

namespace lumo {

TModeloDataSet::TModeloDataSet(TClientDataSet& dataSet, QObject* parent)
    : QAbstractTableModel(parent), ds_(dataSet) {
    linhas_ = ds_.Active() ? ds_.RecordCount() : 0;
    colunas_ = ds_.Active() ? ds_.FieldCount() : 0;
    // The destructor passes this id to DeixaDeObservar, so the data set stops calling a lambda
    // that holds this model's pointer.
    observador_ = ds_.Observa([this](TClientDataSet::Mudanca m, int l) { Mudou(m, l); });
}

TModeloDataSet::~TModeloDataSet() {
    ds_.DeixaDeObservar(observador_);
}

// Row and column counts are cached so that Qt always sees the counts it was told about.
void TModeloDataSet::Mudou(TClientDataSet::Mudanca mudanca, int linha) {
    using M = TClientDataSet::Mudanca;
    const int novas = ds_.Active() ? ds_.RecordCount() : 0;
    switch (mudanca) {
        case M::Insercao:
            // The insert is signalled row by row only when exactly one row appeared at a position
            // from 0 to linhas_. For example, linhas_ 3, novas 4 and linha 3 append a fourth row.
            // Any other combination falls through to a full reset.
            if (novas == linhas_ + 1 && linha >= 0 && linha <= linhas_) {
                beginInsertRows({}, linha, linha);
                linhas_ = novas;
                endInsertRows();
                return;
            }
            break;
        case M::Remocao:
            if (novas == linhas_ - 1 && linha >= 0 && linha < linhas_) {
                beginRemoveRows({}, linha, linha);
                linhas_ = novas;
                endRemoveRows();
                return;
            }
            break;
        case M::Registro:
            if (novas == linhas_ && linha >= 0 && linha < linhas_) {
                emit dataChanged(index(linha, 0), index(linha, colunas_ - 1));
                return;
            }
            break;
        case M::Cursor:
            // A cursor move changes no cell, so nothing is signalled and the model is not reset.
            return;
        case M::Estrutura:
            break;
    }
    // This is reached on structure changes and on any notice whose counts disagree with the cache.
    // The reset rereads both counts inside the begin/end pair.
    beginResetModel();
    linhas_ = novas;
    colunas_ = ds_.Active() ? ds_.FieldCount() : 0;
    endResetModel();
}

int TModeloDataSet::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : linhas_;
}

int TModeloDataSet::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colunas_;
}

QVariant TModeloDataSet::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const QVariant v = ds_.ValorEm(index.row(), index.column());
    // Dates are shown as day/month/year text, while EditRole keeps the QDate value.
    if (role == Qt::DisplayRole && v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v;
}

QVariant TModeloDataSet::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Row headers are 1-based record numbers.
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= colunas_) return {};
    return ds_.Fields(section).DisplayLabel();
}

}  // namespace lumo
