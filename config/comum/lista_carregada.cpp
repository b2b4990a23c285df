/*
 * Copies rows between a client data set and the code that works with it. RegistroAtual turns the
 * current data fields into a record, CarregaTodos asks the data access object for every row, and
 * TListaCarregada remembers a key in Abre that Fecha goes back to.
 */
#include "config/comum/lista_carregada.h"

#include "data/dao/dao_bde.h"

namespace lumo {

TRegistroConfig RegistroAtual(TClientDataSet& ds) {
    TRegistroConfig r;
    if (!ds.Active() || ds.IsEmpty()) return r;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        TField& f = ds.Fields(i);
        // Only fields of the data kind are copied; fields of any other kind are left out.
        if (f.FieldKind() == TFieldKind::fkData) r.insert(f.FieldName(), f.Value());
    }
    return r;
}

void CarregaTodos(TDaoBDE& dao) {
    QVariant dados;
    dao.BuscaValores({QString()}, {}, false, dados);
}

void TListaCarregada::Abre() {
    TClientDataSet& ds = *dao_.cdsTabela;
    idLembrado_.clear();
    if (ds.Active() && !ds.IsEmpty()) idLembrado_ = ds.FieldByName(chave_).AsString().trimmed();
    CarregaTodos(dao_);
}

bool TListaCarregada::Fecha() {
    TClientDataSet& ds = *dao_.cdsTabela;
    if (modo_ == AoFechar::VoltaAoLembrado) {
        CarregaTodos(dao_);
        // An empty remembered key counts as found. Otherwise the result is whether Locate finds
        // that key as an integer among all the reloaded rows.
        return idLembrado_.isEmpty() || ds.Locate(chave_, {idLembrado_.toInt()});
    }
    if (ds.Active() && !ds.IsEmpty()) ds.EmptyDataSet();
    if (idLembrado_.isEmpty()) return true;
    QVariant dados;
    dao_.BuscaValores({chave_}, {idLembrado_.toInt()}, false, dados);
    return !ds.IsEmpty();
}

}  // namespace lumo
