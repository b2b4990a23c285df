#pragma once

#include <QSortFilterProxyModel>
#include <QValidator>

#include <functional>
#include <memory>
#include <vector>

#include "config/comum/tabela_config.h"
#include "data/cds/modelo_data_set.h"

class QComboBox;
class QLineEdit;
class QTableView;
class QWidget;

namespace lumo {

class TClientDataSet;
class TValida;

// Turns what is typed into capitals as it is typed.
class TValidadorMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int& posicao) const override;
};

// Editors of the configuration forms carry their field's name in "DataField"
// (kPropriedadeCampo). These copy values between such editors and a record: line edits (masked
// ones hold nothing while no digit or letter is typed), read-only labels, combo boxes (the
// item's data, or the text of an editable one), spin boxes (0 at the minimum is empty), check
// boxes ("S"/"N") and group boxes of radio buttons (the "valor" property of the checked one).
void MostraRegistro(QWidget* form, const TRegistroConfig& registro);
void LeRegistro(QWidget* form, TRegistroConfig& registro);
// The control a failed check names (object name, or the field it edits); null when none.
QWidget* ControleDaFalha(QWidget* form, const TFalhaValidacao& falha);
// Marks the control of a refusal with its message in a fresh validator, or shows the message
// when no control is named.
void MostraFalha(QWidget* form, std::unique_ptr<TValida>& valida, const TFalhaValidacao& falha);

// Sets the length limit of every unmasked line edit to its field's column size.
void LimitaTamanhos(QWidget* form, const TTabelaConfig& tabela);
// Runs an action of a window; an error it raises is shown with the error dialog instead of
// leaving the event loop.
void ExecutaProtegido(const std::function<void()>& acao);
// A data-aware editor: `controle` edits `campo` (sets "DataField" and the object name).
template <class W>
W* Editor(W* controle, const char* nome, const char* campo) {
    controle->setObjectName(QLatin1String(nome));
    controle->setProperty("DataField", QLatin1String(campo));
    return controle;
}

// A text editor of `campo`, in capitals unless `maiusculas` is false.
QLineEdit* EditorTexto(QWidget* pai, const char* nome, const char* campo, bool maiusculas = true);
// The tab order of a form, in the order given.
void OrdemTab(std::initializer_list<QWidget*> ordem);

// A column of a list grid: field and caption (UTF-8) and width.
struct TColunaGrade {
    const char* campo;
    const char* legenda;
    int largura;
};

// A read-only grid over a client data set, narrowed to some of its fields with their captions
// (PreparaGrade shows them in the order given).
class TModeloColunas : public QSortFilterProxyModel {
public:
    TModeloColunas(TClientDataSet& ds, std::vector<TColunaGrade> colunas,
                   QObject* parent = nullptr);
    ~TModeloColunas() override;

    // The proxy column of a field, or -1.
    int ColunaDoCampo(const QString& campo) const;
    const std::vector<TColunaGrade>& Colunas() const { return colunas_; }

    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsColumn(int coluna, const QModelIndex& pai) const override;

private:
    const TColunaGrade* Definicao(const QString& campo) const;
    QString CampoDaColuna(int colunaProxy) const;

    TClientDataSet& ds_;
    std::vector<TColunaGrade> colunas_;
    TModeloDataSet fonte_;
};

// Sets up a list grid: read-only, whole rows, one selection, the columns' widths; selecting a
// row moves the data set's cursor there.
void PreparaGrade(QTableView* grade, TModeloColunas* modelo, TClientDataSet& ds);
// Selects the grid row of the data set's current record.
void MostraAtual(QTableView* grade, TClientDataSet& ds);

}  // namespace lumo
