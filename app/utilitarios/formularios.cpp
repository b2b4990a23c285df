/*
 * Helps the forms with keyboard handling and with their data-bound editors. It works from the
 * focused widget, walking up its parents until it reaches the form. NavegaTeclado turns Enter and
 * Esc into button clicks or focus moves, leaving the key to an open combo list. ControleAtivoEh
 * matches the focused control or its containers by object or class name. CampoDoEditor reads the
 * field property only from widgets that EhEditor accepts.
 */
#include "app/utilitarios/formularios.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

#include "app/mensagens_lumo.h"

namespace lumo {

namespace detalhe {

void MostraErroDoModal(const std::exception& erro) {
    const QString mensagem = MensagemDoErro(erro);
    if (!mensagem.isEmpty()) TMensagens::MSG_Erro(mensagem);
}

}  // namespace detalhe

namespace {

bool EhEditor(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QCheckBox*>(w) ||
        qobject_cast<const QLabel*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return true;
    // A group box is an editor only as a radio group; otherwise it just holds other editors.
    if (const auto* grupo = qobject_cast<const QGroupBox*>(w))
        return !grupo->findChildren<QRadioButton*>().isEmpty();
    return false;
}

QComboBox* ComboComListaAberta(QWidget* form, QWidget* ativo) {
    // Walks from the focused widget up to the form, excluding the form itself; the first combo
    // found decides, whether its list is open or not. A null ativo skips the loop.
    for (QWidget* w = ativo; w && w != form; w = w->parentWidget())
        if (auto* combo = qobject_cast<QComboBox*>(w))
            return combo->view() && combo->view()->isVisible() ? combo : nullptr;
    return nullptr;
}

// The same choice Tab and Shift+Tab make, limited to the form's own controls.
void MoveFoco(QWidget* form, bool paraFrente) {
    // With nothing focused, the search starts from the form itself.
    QWidget* atual = form->focusWidget() ? form->focusWidget() : form;
    for (QWidget* w = atual;;) {
        w = paraFrente ? w->nextInFocusChain() : w->previousInFocusChain();
        // Null, or a full circle back to the start, means no control qualifies and the focus stays
        // where it is.
        if (!w || w == atual) return;
        // A candidate must take tab focus, have no focus proxy, be enabled, lie inside this form
        // and be visible in it.
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
            w->isEnabled() && form->isAncestorOf(w) && w->isVisibleTo(form)) {
            w->setFocus(paraFrente ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool EhPaginacao(const QWidget* w) {
    if (qobject_cast<const QTabWidget*>(w) || qobject_cast<const QStackedWidget*>(w)) return true;
    // A tab widget's page is a child of the widget's internal stacked widget, which this parent
    // test catches.
    return qobject_cast<const QStackedWidget*>(w->parentWidget()) != nullptr;  // a tab page
}

bool NomeOuClasse(const QWidget* w, const QString& nome) {
    const QString classe = QString::fromLatin1(w->metaObject()->className());
    const qsizetype separador = classe.lastIndexOf(QLatin1String("::"));
    // A class named "ns::Editor" therefore matches both "ns::Editor" and "Editor".
    const QString semEspaco = separador < 0 ? classe : classe.mid(separador + 2);
    return w->objectName().compare(nome, Qt::CaseInsensitive) == 0 ||
           classe.compare(nome, Qt::CaseInsensitive) == 0 ||
           semEspaco.compare(nome, Qt::CaseInsensitive) == 0;
}

}  // namespace

QString CampoDoEditor(const QWidget* controle) {
    if (!controle || !EhEditor(controle)) return {};
    // A missing property gives an invalid QVariant, whose text is "".
    return controle->property(kPropriedadeCampo).toString();
}

void NavegaTeclado(QWidget* form, int& key) {
    if (!form) return;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter && key != Qt::Key_Escape) return;
    QWidget* ativo = form->focusWidget();
    if (ComboComListaAberta(form, ativo)) return;  // the list itself takes Enter and Esc
    auto* botao = qobject_cast<QAbstractButton*>(ativo);
    // Check boxes and radio buttons are left out, so Enter on them moves the focus on instead of
    // toggling them.
    if (enter && botao && !qobject_cast<QCheckBox*>(botao) && !qobject_cast<QRadioButton*>(botao)) {
        // Swallowed too, or a default button would act on the same Enter.
        key = 0;
        botao->click();
        return;
    }
    // Cleared before the move, so the caller's own key handling does not act on the same Enter or
    // Esc.
    key = 0;
    // Enter moves forward and Esc moves backward.
    MoveFoco(form, enter);
}

bool ControleAtivoEh(QWidget* form, const QString& nome) {
    if (!form || nome.isEmpty()) return false;  // unnamed controls must not match ""
    for (QWidget* w = form->focusWidget(); w && w != form; w = w->parentWidget()) {
        // Tab widgets, stacked widgets and tab pages are skipped, so the check goes on to the
        // container beyond them.
        if (EhPaginacao(w)) continue;
        if (NomeOuClasse(w, nome)) return true;
    }
    return false;
}

}  // namespace lumo
