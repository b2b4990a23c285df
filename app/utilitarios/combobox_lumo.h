#pragma once

#include <QString>
#include <QStringList>

#include "data/db/sessao.h"

class QComboBox;

namespace lumo {

class AliasDados;

// A combo box with a list of values parallel to its items: the user picks the text, the code
// reads the value (a month "03", a company code "0001", "%" for all). The combo box is not
// owned and must outlive the wrapper. The loaders append to what the combo already holds;
// `ValuePadrao` is accepted for the callers' sake and not used.
class TComboBoxLumo {
public:
    // The company and family loaders read through `sessao`, which must outlive the wrapper.
    explicit TComboBoxLumo(QComboBox* cxComboBox, db::Sessao& sessao = db::Sessao::Padrao());
    TComboBoxLumo(const TComboBoxLumo&) = delete;
    TComboBoxLumo& operator=(const TComboBoxLumo&) = delete;

    QStringList Items() const;
    QStringList& Values() { return values_; }
    const QStringList& Values() const { return values_; }
    // Appends an item and its value.
    void Adiciona(const QString& item, const QString& value);
    // The value at the selected index; "" when nothing is selected or it has no value.
    QString Value() const;
    int IndexItem() const;
    void SetIndexItem(int indice);
    // Empties the items and the values.
    void Clear();

    // "Janeiro".."Dezembro" with "01".."12", after "Todos"/"%" when `OpcaoTodos`; "Atual"
    // selects the current month, anything else the first item loaded.
    void CarregaMes(const QString& ItemPadrao, const QString& ValuePadrao, bool OpcaoTodos);
    // The current year down to 30 years before it (value = item), after "Todos"/"%" when
    // `OpcaoTodos`; "Atual" selects the current year, anything else the first item loaded.
    void CarregaAno(const QString& ItemPadrao, const QString& ValuePadrao, bool OpcaoTodos);
    // The companies as "code name" with the code as value, after "Todos"/"%" when `OpcaoTodos`;
    // nothing at all when there is no company. "Padrao" selects the session's company
    // (TSys.Codigo_da_Empresa), anything else the first item loaded.
    void CarregaEmpresa(const QString& ItemPadrao, const QString& ValuePadrao, bool OpcaoTodos);
    // The stock families the same way, with "Todas"/"%" as the optional first entry;
    // "Todas" selects the first item loaded, anything else the family whose code it is.
    void CarregaFamilia(const QString& ItemPadrao, const QString& ValuePadrao, bool OpcaoTodos);

private:
    // Loads code/name rows of a statement; the index of the first appended item, or -1 when
    // the statement gave no row.
    int CarregaConsulta(const AliasDados& alias, const QString& sql, const QString& todos,
                        bool opcaoTodos);
    int IndiceDoValor(const QString& value, int desde) const;

    QComboBox* combo_;
    db::Sessao& sessao_;
    QStringList values_;
};

}  // namespace lumo
