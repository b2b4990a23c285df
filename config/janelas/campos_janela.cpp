/*
 * Copies values between a configuration form's data-aware editors and a record, points a failed
 * check at its control, and wraps a client data set in a column-filtering proxy for list grids.
 * Editores gathers every descendant widget that carries a field name, and MostraRegistro,
 * LeRegistro, ControleDaFalha and LimitaTamanhos all walk that list and branch on the widget's
 * type. TModeloColunas sits over a TModeloDataSet of the same data set and keeps only the listed
 * fields. PreparaGrade reorders those columns into the list's order and ties the grid's current
 * row to the data set's cursor, while MostraAtual goes from the cursor back to the grid row.
 */
#include "config/janelas/campos_janela.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

#include "app/mensagens_lumo.h"
#include "app/utilitarios/formularios.h"
#include "app/utilitarios/valida.h"
#include "data/cds/client_data_set.h"
#include "data/schema/descricao.h"

namespace lumo {

// Every text is accepted and only upper-cased in place, so typed input is never refused.
QValidator::State TValidadorMaiusculas::validate(QString& texto, int&) const {
    texto = texto.toUpper();
    return Acceptable;
}

namespace {

// findChildren searches all descendants, so editors inside group boxes or nested layouts are found
// too; widgets with an empty field name are left out.
QList<QWidget*> Editores(QWidget* form) {
    QList<QWidget*> r;
    for (QWidget* w : form->findChildren<QWidget*>())
        if (!CampoDoEditor(w).isEmpty()) r.append(w);
    return r;
}

// A masked editor holds only its literals until something is typed.
bool SoLiterais(const QString& texto) {
    // E.g. "__.___-___" holds only blanks and separators and gives true, while "01.234-___" holds
    // digits and gives false.
    for (QChar c : texto)
        if (c.isLetterOrNumber()) return false;
    return true;
}

// A null value shows as an empty string, and anything else is trimmed so stored padding never
// reaches an editor.
QString Texto(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

}  // namespace

void MostraRegistro(QWidget* form, const TRegistroConfig& registro) {
    for (QWidget* w : Editores(form)) {
        const QVariant v = registro.value(CampoDoEditor(w));
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->inputMask().isEmpty()) {
                e->setText(Texto(v));
            } else {
                // Only the digits go in, so a value stored with other separators still fits.
                QString digitos;
                // E.g. a stored "01.234-567" goes in as "01234567", which the mask "99.999-999"
                // lays out again.
                for (QChar c : Texto(v))
                    if (c.isLetterOrNumber()) digitos.append(c);
                e->setText(digitos);
            }
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            l->setText(Texto(v));
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (c->isEditable()) {
                c->setCurrentText(Texto(v));
            } else {
                // Tries the value as stored, then as trimmed text, then as an int, so a value
                // whose type differs from the item data can still find its item.
                int i = c->findData(v);
                if (i < 0 && !v.isNull()) i = c->findData(Texto(v));
                if (i < 0 && !v.isNull()) i = c->findData(v.toInt());
                // A null value clears the selection, and a value that matches nothing also ends at
                // index -1.
                c->setCurrentIndex(v.isNull() ? -1 : i);
            }
        } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
            // Null shows the minimum; LeRegistro reads a 0 back as null only when a special-value
            // text is set.
            s->setValue(v.isNull() ? s->minimum() : v.toInt());
        } else if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) {
            d->setValue(v.isNull() ? 0.0 : v.toDouble());
        } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
            // Only "S", in any case and after trimming, checks the box; null, "N" or anything else
            // unchecks it.
            k->setChecked(Texto(v).toUpper() == QLatin1String("S"));
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            // Null's toInt is 0, so a null value checks a radio whose "valor" is 0.
            for (QRadioButton* b : g->findChildren<QRadioButton*>())
                if (b->property("valor").toInt() == v.toInt()) b->setChecked(true);
        }
    }
}

// Writes one entry per editor it knows, inserting a null value for an empty editor so the field is
// cleared rather than kept.
void LeRegistro(QWidget* form, TRegistroConfig& registro) {
    for (QWidget* w : Editores(form)) {
        const QString campo = CampoDoEditor(w);
        QVariant v;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const QString t = e->text().trimmed();
            // Unmasked editors are empty when their trimmed text is empty, and masked ones when
            // the text holds no letter or digit.
            if (!(e->inputMask().isEmpty() ? t.isEmpty() : SoLiterais(t))) v = t;
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (!l->text().trimmed().isEmpty()) v = l->text().trimmed();
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (c->isEditable()) {
                if (!c->currentText().trimmed().isEmpty()) v = c->currentText().trimmed();
            } else if (c->currentIndex() >= 0) {
                v = c->currentData();
            }
        } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
            // 0 reads as null only when a special-value text is set; without one, 0 is stored as a
            // number.
            if (s->value() != 0 || s->specialValueText().isEmpty()) v = s->value();
        } else if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) {
            v = d->value();
        } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
            // A check box always writes "S" or "N", never null.
            v = k->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            // With no radio checked the value stays null.
            for (QRadioButton* b : g->findChildren<QRadioButton*>())
                if (b->isChecked()) v = b->property("valor");
        } else {
            // Widgets of other types leave their field in the record as it was.
            continue;
        }
        registro.insert(campo, v);
    }
}

// The object name is tried first, then the edited field case-insensitively, so a check may name
// either; e.g. "nome" finds an editor of the field "Nome".
QWidget* ControleDaFalha(QWidget* form, const TFalhaValidacao& falha) {
    if (falha.controle.isEmpty()) return nullptr;
    if (auto* w = form->findChild<QWidget*>(falha.controle)) return w;
    for (QWidget* w : Editores(form))
        if (CampoDoEditor(w).compare(falha.controle, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

void MostraFalha(QWidget* form, std::unique_ptr<TValida>& valida, const TFalhaValidacao& falha) {
    // Replaces, and so destroys, the previous validator before marking the new refusal.
    valida = std::make_unique<TValida>();
    if (QWidget* w = ControleDaFalha(form, falha))
        valida->Controller(w, falha.mensagem);
    else
        TMensagens::MSG_Erro(falha.mensagem);
}

void LimitaTamanhos(QWidget* form, const TTabelaConfig& tabela) {
    for (QWidget* w : Editores(form)) {
        auto* e = qobject_cast<QLineEdit*>(w);
        // Masked editors are skipped because their mask already fixes the length.
        if (!e || !e->inputMask().isEmpty()) continue;
        // Only text columns with a positive size set a limit, e.g. a 40-character column gives
        // setMaxLength(40).
        for (const DescricaoColuna& c : tabela.Descricao().colunas)
            if (c.propriedade.compare(CampoDoEditor(w), Qt::CaseInsensitive) == 0 &&
                c.tipo == TipoColuna::Texto && c.tamanho > 0)
                e->setMaxLength(c.tamanho);
    }
}

QLineEdit* EditorTexto(QWidget* pai, const char* nome, const char* campo, bool maiusculas) {
    auto* e = Editor(new QLineEdit(pai), nome, campo);
    // The validator is parented to the editor, so it is destroyed with it.
    if (maiusculas) e->setValidator(new TValidadorMaiusculas(e));
    return e;
}

// Chains each widget after the previous one: {a, b, c} gives a→b then b→c; fewer than two widgets
// set nothing.
void OrdemTab(std::initializer_list<QWidget*> ordem) {
    QWidget* anterior = nullptr;
    for (QWidget* w : ordem) {
        if (anterior) QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}

// Only std::exception is caught; the dialog text comes from MensagemDoErro.
void ExecutaProtegido(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const std::exception& e) {
        TMensagens::MSG_Erro(MensagemDoErro(e));
    }
}

TModeloColunas::TModeloColunas(TClientDataSet& ds, std::vector<TColunaGrade> colunas,
                               QObject* parent)
    : QSortFilterProxyModel(parent), ds_(ds), colunas_(std::move(colunas)), fonte_(ds) {
    // fonte_ is declared last and so is constructed before the constructor body, which makes it
    // ready to become the source here.
    setSourceModel(&fonte_);
}

// The source goes before the proxy forgets it.
TModeloColunas::~TModeloColunas() {
    // fonte_ is destroyed before the QSortFilterProxyModel base, so the base must no longer point
    // at it.
    setSourceModel(nullptr);
}

// Linear, case-insensitive search of the list; null for a field that is not listed.
const TColunaGrade* TModeloColunas::Definicao(const QString& campo) const {
    for (const TColunaGrade& c : colunas_)
        if (campo.compare(QLatin1String(c.campo), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// Rows are never filtered; a column passes only while the data set is open, its index is within
// the field count and its field is listed.
bool TModeloColunas::filterAcceptsColumn(int coluna, const QModelIndex&) const {
    return ds_.Active() && coluna < ds_.FieldCount() &&
           Definicao(ds_.Fields(coluna).FieldName()) != nullptr;
}

// Maps through row 0; with no rows that index is invalid and the fallback counts listed fields in
// source order: fields A, B, C with only A and C listed give C for proxy column 1.
QString TModeloColunas::CampoDaColuna(int colunaProxy) const {
    const QModelIndex fonte = mapToSource(index(0, colunaProxy));
    if (fonte.isValid()) return ds_.Fields(fonte.column()).FieldName();
    // No row to map through: count the accepted fields.
    int visto = -1;
    for (int i = 0; ds_.Active() && i < ds_.FieldCount(); ++i)
        if (Definicao(ds_.Fields(i).FieldName()) && ++visto == colunaProxy)
            return ds_.Fields(i).FieldName();
    return {};
}

// Walks the proxy columns through CampoDaColuna, comparing case-insensitively; -1 when no column
// edits the field.
int TModeloColunas::ColunaDoCampo(const QString& campo) const {
    for (int i = 0; i < columnCount(); ++i)
        if (CampoDaColuna(i).compare(campo, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Horizontal display headers take the listed caption decoded from UTF-8; all other headers come
// from the base proxy.
QVariant TModeloColunas::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole)
        if (const TColunaGrade* c = Definicao(CampoDaColuna(secao)))
            return QString::fromUtf8(c->legenda);
    return QSortFilterProxyModel::headerData(secao, orientacao, papel);
}

void PreparaGrade(QTableView* grade, TModeloColunas* modelo, TClientDataSet& ds) {
    grade->setModel(modelo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->hide();
    grade->setAlternatingRowColors(true);
    QHeaderView* cabecalho = grade->horizontalHeader();
    cabecalho->setStretchLastSection(true);
    // i is the wanted visual position: each listed column found in the model is moved to position
    // i, and a listed field the data set lacks is skipped.
    for (int i = 0; i < static_cast<int>(modelo->Colunas().size()); ++i) {
        const TColunaGrade& c = modelo->Colunas()[static_cast<size_t>(i)];
        const int logica = modelo->ColunaDoCampo(QLatin1String(c.campo));
        if (logica < 0) continue;
        cabecalho->moveSection(cabecalho->visualIndex(logica), i);
        // Widths are set by logical index, so they stay with the column after the move.
        grade->setColumnWidth(logica, c.largura);
    }
    // ds is captured by reference, so the data set must outlive the grid's selection model; the
    // row is 0-based and SetRecNo gets row + 1.
    QObject::connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, grade,
                     [&ds](const QModelIndex& atual) {
                         if (atual.isValid() && ds.Active() && atual.row() < ds.RecordCount())
                             ds.SetRecNo(atual.row() + 1);
                     });
}

void MostraAtual(QTableView* grade, TClientDataSet& ds) {
    // Does nothing on a closed or empty data set or on a grid without a model.
    if (!ds.Active() || ds.IsEmpty() || !grade->model()) return;
    // RecNo is 1-based, so record 3 selects row 2, column 0.
    grade->setCurrentIndex(grade->model()->index(ds.RecNo() - 1, 0));
}

}  // namespace lumo
