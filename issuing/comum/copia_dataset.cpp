/*
 * Copies the values of every data field of every record, plus the record number, when constructed.
 * Restaura empties the data set and appends those values back in the same order, then moves the
 * cursor back.
 */
#include "issuing/comum/copia_dataset.h"

#include "data/cds/client_data_set.h"
#include "data/utilitarios/estado_dataset.h"

namespace lumo {

TCopiaDataSet::TCopiaDataSet(TClientDataSet& dataSet) : ds_(dataSet) {
    for (int c = 0; c < ds_.FieldCount(); ++c)
        if (ds_.Fields(c).FieldKind() == TFieldKind::fkData) campos_.append(c);
    GravaSeNecessario(ds_);
    recNo_ = ds_.RecNo();
    registros_.reserve(ds_.RecordCount());
    for (int linha = 0; linha < ds_.RecordCount(); ++linha) {
        QVector<QVariant> valores;
        valores.reserve(campos_.size());
        for (int c : campos_)
            valores.append(ds_.ValorEm(linha, c));
        registros_.append(std::move(valores));
    }
}

void TCopiaDataSet::Restaura() {
    ds_.DisableControls();
    // Numbering and other new-record rules must not touch the copied values.
    const auto aoCriar = std::move(ds_.OnNewRecord);
    ds_.OnNewRecord = nullptr;
    try {
        CancelaSeNecessario(ds_);
        ds_.EmptyDataSet();
        for (const QVector<QVariant>& valores : registros_) {
            ds_.Append();
            for (qsizetype i = 0; i < campos_.size(); ++i)
                ds_.Fields(campos_[i]).SetValue(valores[i]);
            ds_.Post();
        }
        // A record number of 0, or one past the restored count, leaves the cursor where the last
        // Post left it.
        if (recNo_ > 0 && recNo_ <= ds_.RecordCount()) ds_.SetRecNo(recNo_);
    } catch (...) {
        ds_.OnNewRecord = aoCriar;
        ds_.EnableControls();
        throw;
    }
    ds_.OnNewRecord = aoCriar;
    ds_.EnableControls();
}

}  // namespace lumo
