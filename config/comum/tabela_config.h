#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <optional>

namespace lumo {

namespace db {
class Sessao;
}
struct DescricaoTabela;

// A row of a configuration table by property name (the column name through NormalizaNome):
// what the windows edit, what the exchange file carries.
using TRegistroConfig = QVariantMap;

// The first failed check of a record: the control the window marks and its message.
struct TFalhaValidacao {
    QString controle;
    QString mensagem;
    explicit operator bool() const { return !mensagem.isEmpty(); }
};

// Reads and writes one configuration table of the receivables alias by property name, with the
// table's described columns: text trimmed and in capitals (except the columns named in
// `textoComoDigitado`), empty text and absent values stored as null, numbers as numbers.
class TTabelaConfig {
public:
    TTabelaConfig(db::Sessao& sessao, const QString& tabela, QStringList textoComoDigitado = {});

    const DescricaoTabela& Descricao() const { return *descricao_; }
    // Text longer than its column, a number that is not one: the first such property.
    TFalhaValidacao ConfereValores(const TRegistroConfig& registro) const;
    // The value as it is stored (see the class comment).
    QVariant Normaliza(const QString& propriedade, const QVariant& valor) const;

    QVector<TRegistroConfig> Todos() const;
    std::optional<TRegistroConfig> Busca(int id) const;
    // Rows of `tabela` (same alias) whose columns equal the values; `where` as "\"Col\" = :p0".
    int Conta(const QString& tabela, const QString& where, const QVariantList& valores) const;
    void Insere(const TRegistroConfig& registro);
    // Inserts under the next id (written into `registro`) in a transaction of its own; two
    // stations may draw the same id on PostgreSQL, and the second one then draws again.
    void InsereComNovoId(TRegistroConfig& registro);
    // Writes `propriedades` of the row with the record's key; the rows changed.
    int Atualiza(const TRegistroConfig& registro, const QStringList& propriedades);
    int Exclui(int id);
    // Greatest stored key + 1, or 1.
    int ProximoId() const;
    // The record lock a table object's Edit takes on the row; false when another holds it.
    bool Trava(int id);
    void Libera(int id);

    const QString& Chave() const { return chave_; }

private:
    db::Sessao& sessao_;
    const DescricaoTabela* descricao_;
    QString chave_;  // property of the one-column key
    QStringList comoDigitado_;
};

// Keeps the record lock of a row while it lives.
class TTravaConfig {
public:
    TTravaConfig(TTabelaConfig& tabela, int id) : tabela_(tabela), id_(id) {
        travado_ = tabela_.Trava(id_);
    }
    ~TTravaConfig() {
        if (travado_) tabela_.Libera(id_);
    }
    TTravaConfig(const TTravaConfig&) = delete;
    TTravaConfig& operator=(const TTravaConfig&) = delete;
    bool Travado() const { return travado_; }

private:
    TTabelaConfig& tabela_;
    int id_;
    bool travado_ = false;
};

// The integer a record holds under `propriedade` (0 when absent or not a number).
int InteiroDe(const TRegistroConfig& registro, const QString& propriedade);
// The text a record holds under `propriedade`, trimmed.
QString TextoDe(const TRegistroConfig& registro, const QString& propriedade);

}  // namespace lumo
