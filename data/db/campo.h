#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace lumo::db {

// Data type of a column, a result field or a parameter.
enum class TipoCampo {
    Desconhecido,
    Texto,  // fixed or bounded text; size = declared length
    Memo,   // unbounded text
    Inteiro16,
    Inteiro32,
    Inteiro64,
    AutoIncremento,
    Flutuante,
    Moeda,
    Data,
    Hora,
    DataHora,
    Logico,
    Binario,
};

// One column of a table as the catalogue declares it.
struct Coluna {
    QString nome;           // real name in the table
    QString tipoDeclarado;  // as the engine reports it ("VARCHAR(30)", "character varying")
    TipoCampo tipo = TipoCampo::Desconhecido;
    int tamanho = 0;       // characters for text, 0 otherwise
    int posicaoChave = 0;  // 1-based position in the primary key, 0 when not a key column
};

// Reads a declared SQL type ("CHAR(4)", "timestamp without time zone", "NUMERIC(15,2)").
// `tamanhoDeclarado` overrides the length in parentheses when positive (PostgreSQL reports it
// apart).
TipoCampo TipoPorDeclaracao(const QString& declarado, int tamanhoDeclarado, int* tamanho);

// Converts a value handed back by an engine to the Qt type of the column's data type; SQLite
// hands dates back as text and integers as 64-bit numbers.
QVariant ConverteLido(const QVariant& bruto, TipoCampo tipo);

// A field of a result row or of a table's current record.
class Campo {
public:
    Campo(QString nome, TipoCampo tipo, int tamanho);

    const QString& FieldName() const { return nome_; }
    TipoCampo DataType() const { return tipo_; }
    int Size() const { return tamanho_; }

    const QVariant& Value() const { return valor_; }
    bool IsNull() const { return valor_.isNull(); }
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    QDate AsDate() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;

    // Writing is allowed only while the owning table is in edit or insert state.
    // Throws ErroBanco otherwise, or when the value cannot become the field's type.
    void SetValue(const QVariant& valor);
    void SetAsString(const QString& valor) { SetValue(valor); }
    void Clear() { SetValue(QVariant()); }

    // For the owners of the field (query and table objects).
    void DefineGravavel(bool gravavel) { gravavel_ = gravavel; }
    void CarregaValor(const QVariant& valor) { valor_ = valor; }

private:
    QString nome_;
    TipoCampo tipo_;
    int tamanho_;
    QVariant valor_;
    bool gravavel_ = false;
};

// A named parameter of a statement: data type, value and null state.
class Parametro {
public:
    explicit Parametro(QString nome = {}) : nome_(std::move(nome)) {}

    const QString& Name() const { return nome_; }
    TipoCampo DataType() const { return tipo_; }
    const QVariant& Value() const { return valor_; }
    bool IsNull() const { return valor_.isNull(); }
    bool Bound() const { return definido_; }

    void SetAsString(const QString& valor) { Define(valor, TipoCampo::Texto); }
    void SetAsSmallInt(int valor) { Define(valor, TipoCampo::Inteiro16); }
    void SetAsInteger(int valor) { Define(valor, TipoCampo::Inteiro32); }
    void SetAsFloat(double valor) { Define(valor, TipoCampo::Flutuante); }
    void SetAsCurrency(double valor) { Define(valor, TipoCampo::Moeda); }
    void SetAsDate(const QDate& valor) { Define(valor, TipoCampo::Data); }
    void SetAsDateTime(const QDateTime& valor) { Define(valor, TipoCampo::DataHora); }
    void SetAsBoolean(bool valor) { Define(valor, TipoCampo::Logico); }
    // A null value that keeps its data type (the statement still knows what it stands for).
    void SetNull(TipoCampo tipo) { Define(QVariant(), tipo); }
    // Any value; the data type is taken from the value unless given.
    void SetValue(const QVariant& valor, TipoCampo tipo = TipoCampo::Desconhecido);

private:
    void Define(const QVariant& valor, TipoCampo tipo);

    QString nome_;
    TipoCampo tipo_ = TipoCampo::Desconhecido;
    QVariant valor_;
    bool definido_ = false;
};

}  // namespace lumo::db
