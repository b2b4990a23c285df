#pragma once

#include <QStyledItemDelegate>
#include <QVariant>
#include <QVector>

namespace lumo {

class TListaLogosBancos;

// One choice of a picture picker: the stored value, its text and its picture.
struct TItemImagem {
    QVariant Value;
    QString Description;
    int ImageIndex = -1;
};

// The editor of a grid column that picks one of a few values shown as picture + text: the
// cell paints the chosen item, and editing opens a drop-down of the items. The model holds
// the value.
class TEditorColunaImagem : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TEditorColunaImagem(const TListaLogosBancos* imagens, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), imagens_(imagens) {}

    QVector<TItemImagem>& Items() { return itens_; }
    const QVector<TItemImagem>& Items() const { return itens_; }
    // The item holding `valor`, or null.
    const TItemImagem* ItemDoValor(const QVariant& valor) const;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    // The cell shows the item's picture and text instead of the stored value.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const TListaLogosBancos* imagens_;
    QVector<TItemImagem> itens_;
};

}  // namespace lumo
