/*
 * Implements a grid delegate that keeps a value in the model but shows and edits it as one of its
 * listed items. The cell paints the matching item's picture and text, and the editor is a combo
 * box of the items with each value as item data.
 */
#include "app/modulos/editor_imagem.h"

#include <QComboBox>

#include "app/modulos/logos_bancos.h"

namespace lumo {

const TItemImagem* TEditorColunaImagem::ItemDoValor(const QVariant& valor) const {
    // Returns the first item whose value compares equal; any duplicate after it is never found.
    for (const TItemImagem& item : itens_)
        if (item.Value == valor) return &item;
    return nullptr;
}

QWidget* TEditorColunaImagem::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex&) const {
    auto* combo = new QComboBox(parent);
    for (const TItemImagem& item : itens_)
        combo->addItem(imagens_ ? QIcon(imagens_->Imagem(item.ImageIndex)) : QIcon(),
                       item.Description, item.Value);
    return combo;
}

void TEditorColunaImagem::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) return;
    // findData gives -1 when the cell's value is not listed, which leaves the combo box with no
    // selection.
    combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole)));
}

void TEditorColunaImagem::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    // With nothing selected, the model keeps its old value.
    if (!combo || combo->currentIndex() < 0) return;
    model->setData(index, combo->currentData(), Qt::EditRole);
}

void TEditorColunaImagem::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const TItemImagem* item = ItemDoValor(index.data(Qt::EditRole));
    // An unlisted value keeps the default rendering of the raw value.
    if (!item) return;
    option->text = item->Description;
    if (imagens_) {
        option->icon = QIcon(imagens_->Imagem(item->ImageIndex));
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = QSize(TListaLogosBancos::kLargura, TListaLogosBancos::kAltura);
    }
}

}  // namespace lumo
