#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

#include "data/catalogo/systable.h"
#include "data/cds/client_data_set.h"
#include "data/db/query.h"
#include "data/db/sessao.h"
#include "data/modelos/classe_base.h"

namespace lumo {

class ILogDados;

// The parameter names (upper-cased, "a" + normalised column) whose zero is stored as null.
bool NaListaZero(const QString& nomeParametro);

// Reads and writes one table of the suite without code written for it: learns the table's
// columns at construction (`where (1=2)`), keeps rows in the client data set `cdsTabela`, and
// builds every statement from the catalogue: the alias qualifies the table, the table each
// column, and every value travels as a named parameter (`:a<column>` for values, `:p<column>`
// for keys). Writes go through ExecutaQuery, which retries a failing statement.
class TDaoBDE {
public:
    // Throws db::ErroBanco when the table cannot be opened.
    TDaoBDE(db::Sessao& sessao, TDiretorios dataBase, TTabelas tabela);
    virtual ~TDaoBDE();
    TDaoBDE(const TDaoBDE&) = delete;
    TDaoBDE& operator=(const TDaoBDE&) = delete;

    TDiretorios DataBase() const { return FDataBase; }
    TTabelas Tabela() const { return FTabela; }
    db::Sessao& Sessao() { return sessao_; }
    // "<column>=S(<size>)", "<column>=I", "<column>=F", "<column>=D", one per visible column.
    const QStringList& EstruturaTabela() const { return FLtEstruturaTabela; }

    // The real column whose normalised name equals `nome` (case-sensitive); empty when none.
    QString NomeColuna(const QString& nome) const;
    // Adds the key clause to Query and binds the key parameters by the column's type code
    // (text keeps its case). Nothing is added when the first name is empty.
    void MontaWhere(const QStringList& campos, const QVariantList& valores);

    // Insert of the current record of cdsTabela / of the object's properties. False after five
    // failed attempts (each one logged); errors while building the statement propagate.
    bool Inserir();
    bool Inserir(const TClasseBase& obj);
    bool Atualizar(const TClasseBase& obj, const QStringList& campos, const QVariantList& valores);
    bool Atualizar(const QStringList& campos, const QVariantList& valores);
    // Sets the one column `coluna` of the keyed row to `novo`, only while it still holds `lido`
    // (null counts as 0): the compare-and-set behind the counters. No other column is written.
    // The number of rows changed, or -1 when the statement failed its five attempts.
    int AtualizarSeIgual(const QStringList& campos, const QVariantList& valores,
                         const QString& coluna, double lido, double novo);
    virtual bool Excluir(const QStringList& campos, const QVariantList& valores);
    // The first matching row as a new model object `T<prefix><table>` (every property empty
    // when no row matches). Throws ErroClasseNaoEncontrada when the table has no model class.
    virtual std::unique_ptr<TClasseBase> BuscaValor(const QStringList& campos,
                                                    const QVariantList& valores);
    // Refills cdsTabela with every matching row; `dados` receives its rows (Data()).
    void BuscaValores(const QStringList& campos, const QVariantList& valores, bool criarCampos,
                      QVariant& dados);
    // Maximum + 1 of a column (1 when it has no value). Throws db::ErroBanco with
    // "Falha gerar próximo ID\r\nMensagem original: ...".
    int NextNum(const QString& fieldName);
    // The maximum unchanged (null when no row matches). Throws db::ErroBanco with
    // "Falha na função GetMax \r\nMensagem original: ...".
    QVariant GetMax(const QString& fieldName, const QStringList& campos,
                    const QVariantList& valores);
    // Replaces the statement of Query and opens it; Query keeps the result.
    void FreeQuery(const QString& aSQL);
    // Runs Query as it stands: up to five attempts, each failure logged as
    // "Executar comando: Tentativa <n> <message>" and followed by a wait of one second.
    bool ExecutaQuery();

    // Copies the open Query into cdsTabela.
    void SetClientDataSetFields();
    void SetClientDataSetValues();

    void AddFieldString(const QString& nome, int tamanho);
    void AddFieldDate(const QString& nome);
    void AddFieldInteger(const QString& nome);
    void AddFieldFloat(const QString& nome);
    void AddFieldBoolean(const QString& nome);
    void AddFieldLookup(const QString& nome, int tamanho, const QString& chave,
                        TClientDataSet* lookupDataSet, const QString& chavesLookup,
                        const QString& campoResultado);
    // Appends a record with the object's properties (each needs a field of its name).
    void Add(const TClasseBase& obj);
    // Copies `campos` from the record of `dataSet` with the same first key into every record.
    // `progresso` (optional) receives (position, total) per record.
    void MontaLookup(TClientDataSet& dataSet, const QStringList& chaves, const QStringList& campos,
                     const std::function<void(int, int)>& progresso = {});

    // Where failed attempts are written (default: LogDadosPadrao()) and how the pause between
    // attempts is taken (default: one real second).
    void SetLog(ILogDados* log) { log_ = log; }
    ILogDados& Log() const;
    void SetEspera(std::function<void(int ms)> espera) { espera_ = std::move(espera); }

    // The statement object; every statement starts by closing it and clearing its text.
    std::unique_ptr<db::Consulta> Query;
    // The rows the screens bind to; the controller creates the in-memory table.
    std::unique_ptr<TClientDataSet> cdsTabela;

    QString NomeAlias() const;
    QString NomeTabela() const;

protected:
    virtual void Inicializar();
    virtual void Finalizar();

private:
    void CarregaEstrutura();
    // Adds the field and structure line of a result field; false when it has no type code.
    bool AdicionaCampo(const db::Campo& campo, bool comDefinicao);
    QString TipoDaColuna(const QString& coluna) const;
    void RecriaTabela();
    void NovaInstrucao();
    void BindPropriedade(const TClasseBase& obj, const InfoPropriedade& prop,
                         const QString& parametro);
    void BindCampo(TField& campo, const QString& parametro);

    db::Sessao& sessao_;
    TDiretorios FDataBase;
    TTabelas FTabela;
    QStringList FLtEstruturaTabela;
    QHash<QString, QString> colunaPorNome_;  // normalised name -> column, for NomeColuna
    ILogDados* log_ = nullptr;
    std::function<void(int)> espera_;
};

}  // namespace lumo
