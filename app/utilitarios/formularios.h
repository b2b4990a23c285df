#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <type_traits>

namespace lumo {

// The Portuguese message an error of ours carries (they all keep it as UTF-8 in what()).
inline QString MensagemDoErro(const std::exception& erro) {
    return QString::fromUtf8(erro.what());
}

namespace detalhe {
// Shows `erro` with the error dialog unless its message is empty.
void MostraErroDoModal(const std::exception& erro);
}  // namespace detalhe

// Creates a TForm (a QDialog) over the active window, runs it modally and tells whether it
// closed accepted. An error raised while creating or showing it is shown with the error dialog
// (when its message is not empty) and gives false. In every case the form is deleted and
// `form` cleared before returning; a value `form` held on entry is overwritten, not freed.
template <class TForm>
bool MostraModal(TForm*& form) {
    static_assert(std::is_base_of_v<QDialog, TForm>, "MostraModal runs dialogs");
    struct Libera {
        TForm*& form;
        QPointer<QDialog> criado;  // the form may delete itself on close
        ~Libera() {
            delete criado.data();
            form = nullptr;
        }
    } libera{form, nullptr};
    form = nullptr;
    try {
        if constexpr (std::is_constructible_v<TForm, QWidget*>)
            form = new TForm(QApplication::activeWindow());
        else
            form = new TForm();
        libera.criado = form;
        return form->exec() == QDialog::Accepted;
    } catch (const std::exception& erro) {
        detalhe::MostraErroDoModal(erro);
    }
    return false;
}

// Our data-aware editors carry the name of the field they edit in the dynamic property
// "DataField" (kPropriedadeCampo). Only editors count: line edits, combo boxes, spin and date
// boxes, check boxes, group boxes holding radio buttons, labels and plain-text edits.
inline constexpr char kPropriedadeCampo[] = "DataField";

// The field the editor is bound to; "" for any other widget, or an editor without the property.
QString CampoDoEditor(const QWidget* controle);

// Keyboard navigation of dialog-like forms, called with the pressed key, which it may clear
// (set to 0). Enter/Return: a button with the focus is clicked; an open combo-box list keeps
// the key; otherwise the focus moves to the next control. Esc: an open combo-box list keeps the
// key; otherwise the focus moves to the previous control. Other keys are left alone.
void NavegaTeclado(QWidget* form, int& key);

// Whether the form's focused control, or a control that contains it, is named `nome` or is of
// the class `nome` (Qt class name, with or without namespace), ignoring case. Tab widgets and
// their pages do not count as containers. False when nothing in the form has the focus.
bool ControleAtivoEh(QWidget* form, const QString& nome);

}  // namespace lumo
