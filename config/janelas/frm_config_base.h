#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "app/utilitarios/tipo_navegacao.h"
#include "config/comum/tabela_config.h"
#include "config/janelas/campos_janela.h"

class QAction;
class QTableView;
class QToolBar;

namespace lumo {

class TClientDataSet;
class TDaoBDE;
class TDm_Boletos;
class TEditorColunaImagem;
class TLog;
class TValida;

// What the beneficiary and slip configuration editors share: "Salvar" (read the controls, hand
// the record to the rules, mark the control of a refusal, close accepted once stored),
// "Desfazer" after "Confirma desfazer ?" and "Fechar".
class TfrmEditorConfig : public QDialog {
    Q_OBJECT
public:
    TTipoNavegacao TipoNavegacao() const { return FTipoNavegacao; }
    // The record as stored (with its new id) once "Salvar" succeeded.
    const TRegistroConfig& Registro() const { return registro_; }
    TValida* Valida() const { return FValida.get(); }

    void act_SalvarExecute();
    void act_DesfazerExecute();

    QAction *act_Salvar, *act_Desfazer, *act_Fechar;

protected:
    TfrmEditorConfig(TTipoNavegacao modo, TRegistroConfig registro, TLog* log, QWidget* parent);
    ~TfrmEditorConfig() override;

    // Validates and stores `registro` (new: with its id written back); may throw.
    virtual TFalhaValidacao Salva(TRegistroConfig& registro) = 0;
    // The log line of a stored new record.
    virtual QString TextoIncluido() const = 0;

    QToolBar* barra_;
    TTipoNavegacao FTipoNavegacao;
    TRegistroConfig registro_;
    TLog* log_;
    std::unique_ptr<TValida> FValida;
};

// What the two lists share: a grid of some fields of a main-window data set (the bank with its
// logo), "Novo", "Alterar" (also a double click), "Excluir" after "Confirma excluir o registro ?"
// and "Fechar". "Alterar" and "Excluir" are on while the data set holds a record. After a save
// or a delete the data set is read again from the table.
class TfrmListaConfig : public QDialog {
    Q_OBJECT
public:
    void act_NovoExecute();
    void act_AlterarExecute();
    void act_ExcluirExecute();
    void done(int resultado) override;

    QTableView* cxGrid = nullptr;
    QAction *act_Novo, *act_Alterar, *act_Excluir, *act_Fechar;

protected:
    TfrmListaConfig(TDaoBDE& dao, QString chave, std::vector<TColunaGrade> colunas, TDm_Boletos& dm,
                    QWidget* parent);
    ~TfrmListaConfig() override;

    // Opening (once shown) and closing (once, also when the window goes away unclosed).
    virtual void Abre() = 0;
    virtual void Fecha() = 0;
    // Runs the editor on `registro`; the id of the stored record, or nothing when cancelled.
    virtual std::optional<int> Edita(TTipoNavegacao modo, const TRegistroConfig& registro) = 0;
    virtual std::optional<TRegistroConfig> Busca(int id) = 0;
    // Empty when deleted, else why nothing was.
    virtual QString Exclui(int id) = 0;

    void showEvent(QShowEvent* evento) override;
    TClientDataSet& DataSet();
    // Runs Fecha once when the list was opened; derived windows call it on destruction too.
    void Encerra();
    // Encerra from a destructor: nothing is asked or shown.
    void EncerraEmSilencio() noexcept;
    TDm_Boletos& dm_;

private:
    void Edicao(TTipoNavegacao modo, const TRegistroConfig& registro);
    void AtualizaAcoes();

    TDaoBDE& dao_;
    QString chave_;
    bool aberta_ = false;
    int observador_ = 0;
    TModeloColunas* modelo_ = nullptr;
    TEditorColunaImagem* colunaBanco_ = nullptr;
};

}  // namespace lumo
