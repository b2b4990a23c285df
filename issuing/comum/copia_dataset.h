#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

namespace lumo {

class TClientDataSet;

// A copy of every record of a client data set (data fields, current order) and of its cursor.
// A routine that changes the header and items of a batch on its way to storing them puts them
// back with Restaura when the store fails, so the window shows what the database holds.
class TCopiaDataSet {
public:
    explicit TCopiaDataSet(TClientDataSet& dataSet);
    TCopiaDataSet(const TCopiaDataSet&) = delete;
    TCopiaDataSet& operator=(const TCopiaDataSet&) = delete;

    // Drops a pending change and every record, then appends the copied ones.
    void Restaura();

private:
    TClientDataSet& ds_;
    QVector<int> campos_;
    QVector<QVector<QVariant>> registros_;
    int recNo_ = 0;
};

}  // namespace lumo
