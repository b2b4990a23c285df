#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

#include "data/db/erros.h"

namespace lumo {

// Misuse of a client data set (unknown field, wrong state, bad value). Part of the database
// error family so that callers catch one kind of error.
class ErroDataSet : public db::ErroBanco {
public:
    explicit ErroDataSet(const QString& mensagem) : db::ErroBanco(mensagem) {}
};

enum class TFieldType { ftString, ftInteger, ftFloat, ftDate, ftDateTime, ftBoolean };
enum class TFieldKind { fkData, fkLookup };
enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// Definition of a field before the in-memory table is created.
struct TFieldDef {
    QString Name;
    TFieldType DataType = TFieldType::ftString;
    int Size = 0;  // characters, for text only
    TFieldKind FieldKind = TFieldKind::fkData;
    QString DisplayLabel;
    // Lookup fields: the value is LookupResultField of the record of LookupDataSet whose
    // LookupKeyFields equal this record's KeyFields.
    QString KeyFields;
    class TClientDataSet* LookupDataSet = nullptr;
    QString LookupKeyFields;
    QString LookupResultField;
};

class TClientDataSet;

// A field of the current record. Reads show the pending edit while one is open.
class TField {
public:
    const QString& FieldName() const;
    TFieldType DataType() const;
    TFieldKind FieldKind() const;
    int Size() const;
    int Index() const { return indice_; }
    const QString& DisplayLabel() const;

    QVariant Value() const;
    bool IsNull() const { return Value().isNull(); }
    QString AsString() const;
    int AsInteger() const;
    double AsFloat() const;
    QDate AsDate() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;

    // Only in edit or insert state; the value is converted to the field's type (text longer
    // than the size is cut). Throws ErroDataSet otherwise.
    void SetValue(const QVariant& valor);
    void SetAsString(const QString& v) { SetValue(v); }
    void SetAsInteger(int v) { SetValue(v); }
    void SetAsFloat(double v) { SetValue(v); }
    void SetAsDate(const QDate& v) { SetValue(v); }
    void Clear() { SetValue(QVariant()); }

private:
    friend class TClientDataSet;
    TField(TClientDataSet* ds, int indice) : ds_(ds), indice_(indice) {}
    TClientDataSet* ds_;
    int indice_;
};

enum class TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };

// An in-memory table: typed fields, a cursor over the records in the current order and
// filter, append/insert/edit/post/cancel/delete, locate and the events the windows hang on.
// Moving the cursor while a change is pending posts it first, as data-aware screens expect.
// Used from one thread.
class TClientDataSet {
public:
    using TDataSetNotifyEvent = std::function<void(TClientDataSet&)>;
    using TFilterRecordEvent = std::function<bool(TClientDataSet&)>;

    TClientDataSet() = default;
    ~TClientDataSet();
    TClientDataSet(const TClientDataSet&) = delete;
    TClientDataSet& operator=(const TClientDataSet&) = delete;

    // Field definitions; CreateDataSet turns them into the in-memory table (empty).
    QVector<TFieldDef>& FieldDefs() { return defs_; }
    const QVector<TFieldDef>& FieldDefs() const { return defs_; }
    void AddFieldDef(const QString& nome, TFieldType tipo, int tamanho = 0);
    void AddLookupField(const TFieldDef& def);
    // Throws ErroDataSet when there is no field, or two fields share a name.
    void CreateDataSet();
    void Open();   // throws ErroDataSet when the table was never created
    void Close();  // keeps definitions and records
    bool Active() const { return estado_ != TDataSetState::dsInactive; }
    TDataSetState State() const { return estado_; }
    // Drops every record (cancels a pending change).
    void EmptyDataSet();

    int FieldCount() const { return static_cast<int>(campos_.size()); }
    TField& Fields(int i) { return *campos_.at(i); }
    TField* FindField(const QString& nome);  // case-insensitive
    TField& FieldByName(const QString& nome);

    int RecordCount() const { return static_cast<int>(visao_.size()); }
    bool IsEmpty() const { return visao_.empty(); }
    // 1-based position of the cursor in the current order; 0 when there is no record.
    int RecNo() const;
    void SetRecNo(int n);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    void First();
    void Next();
    void Prior();
    void Last();

    void Append();  // new record at the end
    void Insert();  // new record before the current one
    void Edit();
    void Post();
    void Cancel();
    void Delete();

    // Moves to the first record (in the current order) whose fields equal the values;
    // `campos` names one or more fields separated by ";". False, cursor unchanged, when none.
    bool Locate(const QString& campos, const QVariantList& valores, int opcoes = 0);
    // The value of `resultado` in the first matching record, without moving; null when none.
    QVariant Lookup(const QString& campos, const QVariantList& valores, const QString& resultado);

    // Ordering by field names separated by ";" (empty: insertion order).
    void SetIndexFieldNames(const QString& campos);
    const QString& IndexFieldNames() const { return ordem_; }
    // Filtering through OnFilterRecord while Filtered is true.
    void SetFiltered(bool filtrado);
    bool Filtered() const { return filtrado_; }
    TFilterRecordEvent OnFilterRecord;

    // While disabled, screens are not told of changes; the last EnableControls refreshes them.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return controlesDesligados_ > 0; }

    TDataSetNotifyEvent BeforePost, AfterPost, BeforeEdit, AfterEdit, BeforeInsert, AfterInsert,
        BeforeDelete, AfterDelete, AfterCancel, AfterScroll, OnNewRecord, AfterOpen, AfterClose;

    // Every record in the current order and filter, field values in field order.
    QVariantList Data() const;
    // A value of record `linha` (0-based, current order) without moving the cursor.
    QVariant ValorEm(int linha, int campo) const;

    // Observers (grid models): called after changes while controls are enabled.
    enum class Mudanca { Estrutura, Insercao, Remocao, Registro, Cursor };
    using Observador = std::function<void(Mudanca, int linha)>;
    int Observa(Observador obs);
    void DeixaDeObservar(int id);

private:
    friend class TField;
    struct Registro {
        QVector<QVariant> valores;
    };
    using Chave = QString;
    // Locate indexes: key text -> first position in the view. Kept while the view only grows
    // at its end; dropped when the view reorders or one of its fields changes.
    struct Indice {
        QVector<int> campos;
        bool semCaixa = false;
        QHash<Chave, qsizetype> posicoes;
    };

    QVariant ValorCampo(int indice) const;
    void DefineValor(int indice, const QVariant& valor);
    QVariant Converte(const TFieldDef& def, const QVariant& valor) const;
    QVariant LookupDe(const TFieldDef& def, const QVector<QVariant>& valores) const;
    const QVector<QVariant>* RegistroAtual() const;
    void ExigeAtivo() const;
    void ExigeNavegacao();
    void NovoRegistro(bool noFim);
    QVector<int> IndicesDe(const QString& campos) const;
    Chave ChaveDe(const QVector<int>& indices, const QVector<QVariant>& valores,
                  bool semCaixa) const;
    Indice& IndicePara(const QString& campos, const QVector<int>& indices, bool semCaixa);
    bool Passa(Registro* r);
    void Reconstroi();
    void Ordena();
    bool Menor(const Registro* a, const Registro* b) const;
    size_t PosicaoOrdenada(const Registro* r) const;
    void InvalidaIndices() { indices_.clear(); }
    void Posiciona(qsizetype pos);
    void Rolou();
    void Avisa(Mudanca m, int linha = -1);
    int Busca(const QString& campos, const QVariantList& valores, int opcoes);

    QVector<TFieldDef> defs_;
    std::vector<std::unique_ptr<TField>> campos_;
    QHash<QString, int> porNome_;       // upper-cased name -> index
    QHash<QString, int> porNomeExato_;  // name as defined -> index
    bool criado_ = false;
    TDataSetState estado_ = TDataSetState::dsInactive;

    std::vector<std::unique_ptr<Registro>> dados_;  // insertion order
    std::vector<Registro*> visao_;                  // current order and filter
    qsizetype atual_ = 0;
    bool eof_ = true;
    bool bof_ = true;

    QVector<QVariant> buffer_;  // the pending edit or new record
    bool insercaoNoFim_ = true;

    QString ordem_;
    QVector<int> ordemIndices_;
    bool filtrado_ = false;
    int controlesDesligados_ = 0;

    QHash<QString, Indice> indices_;
    Registro* filtrando_ = nullptr;  // the record OnFilterRecord is looking at

    QHash<int, Observador> observadores_;
    int proximoObservador_ = 1;
};

}  // namespace lumo
