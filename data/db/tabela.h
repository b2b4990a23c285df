#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <memory>

#include "data/db/campo.h"

namespace lumo::db {

class Sessao;
class GuardaBloqueio;

enum class EstadoTabela { Inativa, Navegacao, Edicao, Insercao };

// The record-lock key of a row: alias, table and the primary-key values in key order -- the key
// Tabela::Edit takes, for code that locks rows it writes with statements of its own.
QString ChaveBloqueioRegistro(const QString& alias, const QString& tabela,
                              const QVariantList& chave);

// A table object on one table of an alias: a cursor over its rows in key order, with locate,
// append, edit, post, cancel and delete. Edit takes a pessimistic record lock that every other
// session sees until Post, Cancel, Close or the end of this process. Like the cursors it stands
// for, moving or locating while a change is pending posts the change first.
class Tabela {
public:
    // `tabela` may carry the old ".DB" suffix; names are matched case-insensitively.
    Tabela(Sessao& sessao, QString alias, QString tabela);
    ~Tabela();
    Tabela(const Tabela&) = delete;
    Tabela& operator=(const Tabela&) = delete;

    const QString& DatabaseName() const { return alias_; }
    const QString& TableName() const { return tabela_; }

    // Throws ErroBanco when the table does not exist.
    void Open();
    // Cancels a pending change (releasing its lock) and closes.
    void Close();
    bool Active() const { return estado_ != EstadoTabela::Inativa; }
    EstadoTabela State() const { return estado_; }
    // Reads the rows again, keeping the cursor on the same key when it still exists.
    void Refresh();

    // Moves to the first row (in key order) whose fields equal the values. `campos` holds one
    // or more field names separated by ";", with a value per field (a null value matches null).
    // False, with the cursor unchanged, when no row matches. Reads the table, not a copy.
    bool Locate(const QString& campos, const QVariantList& valores);

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return linhas_.isEmpty(); }
    int RecordCount() const { return static_cast<int>(linhas_.size()); }

    // Starts a new row; its fields start empty.
    void Append();
    // Locks the current row and reads it again. Throws ErroBloqueio when another session holds
    // the lock, ErroBanco when the row is gone.
    void Edit();
    // Stores the pending change and releases the lock. Throws ErroChaveDuplicada,
    // ErroMestreAusente or ErroBanco and then stays in edit or insert state.
    void Post();
    void Cancel();
    // Deletes the current row under its lock. Throws ErroBloqueio when another session holds it.
    void Delete();
    // Whether the current row is locked, by this session or another.
    bool IsRecordLocked();

    const QVector<Campo>& Fields() const { return campos_; }
    Campo* FindField(const QString& nome);
    // Throws ErroBanco when the table has no such field.
    Campo& FieldByName(const QString& nome);
    // The primary key's columns, in key order.
    QStringList Chave() const;

private:
    void ExigeAtiva() const;
    void ModoNavegacao();  // posts a pending change
    void CarregaAtual();
    void DefineGravavel(bool gravavel);
    QVariantList ValoresChave(const QVector<QVariant>& linha) const;
    QString ChaveBloqueio(const QVariantList& chave) const;
    QString WhereChave() const;
    QVector<QVariant> LeLinha(const QString& where, const QVariantList& valores);
    qsizetype Posicao(const QVariantList& chave) const;
    void LiberaBloqueio();

    Sessao& sessao_;
    QString alias_;
    QString tabela_;      // as given
    QString tabelaReal_;  // as in the catalogue
    QVector<Coluna> colunas_;
    QVector<int> chave_;  // indices of the key columns, in key order
    QVector<QVector<QVariant>> linhas_;
    qsizetype atual_ = 0;
    bool eof_ = true;
    bool bof_ = true;
    EstadoTabela estado_ = EstadoTabela::Inativa;
    QVector<Campo> campos_;
    QVariantList chaveEditada_;
    std::unique_ptr<GuardaBloqueio> bloqueio_;
};

}  // namespace lumo::db
