#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

namespace lumo {

namespace db {
class Sessao;
class InstrucaoPreparada;
}  // namespace db

// Column name (as the suite writes it, with blanks) and value.
using TColunas = QVector<QPair<QString, QVariant>>;

// Writes rows of one table with statements prepared once per shape (the same columns give the
// same statement), for the thousands of rows of a batch. Values are normalised as the data
// layer stores them: text in capitals, empty text, zero numbers and invalid dates as null.
// Every failure throws an db::ErroBanco subclass.
class TGravadorTabela {
public:
    TGravadorTabela(db::Sessao& sessao, QString alias, QString tabela);
    ~TGravadorTabela();
    TGravadorTabela(const TGravadorTabela&) = delete;
    TGravadorTabela& operator=(const TGravadorTabela&) = delete;

    void Insere(const TColunas& valores);
    // Inserts later, many rows per statement (rows of one shape); Descarrega writes what is
    // pending. Call Descarrega before anything reads the table.
    void InsereEmLote(const TColunas& valores);
    void Descarrega();
    // Updates the rows whose `chave` columns equal their values and that pass `condicao` (an
    // extra where clause in the suite's dialect whose parameters come in `parametros`, named
    // without ':'); returns the rows changed.
    int Atualiza(const TColunas& valores, const TColunas& chave, const QString& condicao = {},
                 const TColunas& parametros = {});

    static QVariant Normaliza(const QVariant& valor);

private:
    // The statement of a shape, built by `sql` the first time.
    db::InstrucaoPreparada& Instrucao(const QString& forma, const std::function<QString()>& sql);

    void InsereLinhas(const QVector<TColunas>& linhas);

    static constexpr int kLinhasPorInstrucao = 100;

    db::Sessao& sessao_;
    QString alias_;
    QString tabela_;
    QVector<TColunas> pendentes_;
    QHash<QString, std::shared_ptr<db::InstrucaoPreparada>> instrucoes_;
};

}  // namespace lumo
