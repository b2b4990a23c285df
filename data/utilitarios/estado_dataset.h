#pragma once

#include "data/cds/client_data_set.h"
#include "data/db/tabela.h"

#include <concepts>

namespace lumo {

// Whether a data set holds a pending change (edit or insert state). One overload per kind of
// data set; the helpers below are written once on top of it.
inline bool EmEdicaoOuInsercao(const db::Tabela& tabela) {
    const auto estado = tabela.State();
    return estado == db::EstadoTabela::Edicao || estado == db::EstadoTabela::Insercao;
}

inline bool EmEdicaoOuInsercao(const TClientDataSet& dataSet) {
    const auto estado = dataSet.State();
    return estado == TDataSetState::dsEdit || estado == TDataSetState::dsInsert;
}

template <class T>
concept DataSetEditavel = requires(T& ds, const T& c) {
    { EmEdicaoOuInsercao(c) } -> std::same_as<bool>;
    ds.Edit();
    ds.Append();
    ds.Post();
    ds.Cancel();
};

// Enters edit state unless a change is already pending (so a new record being filled is not
// turned into an edit of the current one).
template <DataSetEditavel T>
void EditaSeNecessario(T& dataSet) {
    if (!EmEdicaoOuInsercao(dataSet)) dataSet.Edit();
}

// Appends a record unless a change is already pending.
template <DataSetEditavel T>
void InsereSeNecessario(T& dataSet) {
    if (!EmEdicaoOuInsercao(dataSet)) dataSet.Append();
}

// Posts the pending change, if any. Errors of Post propagate.
template <DataSetEditavel T>
void GravaSeNecessario(T& dataSet) {
    if (EmEdicaoOuInsercao(dataSet)) dataSet.Post();
}

// Drops the pending change, if any.
template <DataSetEditavel T>
void CancelaSeNecessario(T& dataSet) {
    if (EmEdicaoOuInsercao(dataSet)) dataSet.Cancel();
}

}  // namespace lumo
