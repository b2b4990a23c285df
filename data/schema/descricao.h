#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "data/catalogo/tipos.h"

namespace lumo {

// Column kinds of the table layouts.
enum class TipoColuna {
    Texto,      // A n: at most n characters
    Memo,       // M: any length
    Data,       // D
    Moeda,      // $: exact, four decimal places
    Numero,     // N: floating point
    Inteiro16,  // S
    Inteiro32,  // integer
};

struct DescricaoColuna {
    QString nome;         // as in the table, blanks included
    QString propriedade;  // NormalizaNome(nome)
    TipoColuna tipo;
    int tamanho = 0;             // characters for Texto, 0 otherwise
    bool temPropriedade = true;  // false: in the table, not in the model class
};

// The columns of this table must match a row of the master table (same alias).
struct ChaveEstrangeira {
    QStringList colunas;
    QString tabelaMestre;
    QStringList colunasMestre;
};

struct DescricaoTabela {
    QString alias;                     // "N_CTAREC"
    QString tabela;                    // "DUPLIC"
    QString classe;                    // "TREC_DUPLIC"; empty when the table has no model class
    std::optional<TTabelas> valor;     // nothing for tables outside the catalogue
    QVector<DescricaoColuna> colunas;  // in table order
    QStringList chave;                 // primary key, in key order; may be empty
    QVector<ChaveEstrangeira> estrangeiras;

    const DescricaoColuna* Coluna(const QString& nome) const;  // case-insensitive
};

// LUMO_RESERVA of an alias: the application's own table (not the suite's) in which numbers
// drawn as "greatest value plus one" are reserved ("Rotina", the last "Ultimo" handed out).
DescricaoTabela TabelaReserva(const QString& alias);

// Every table the application creates, masters before the tables that point at them, then the
// reservation table of each alias whose numbers are drawn.
const QVector<DescricaoTabela>& TabelasDescritas();
// nullptr when the table is not described; names match case-insensitively, ".DB" ignored.
const DescricaoTabela* DescricaoDe(const QString& alias, const QString& tabela);

}  // namespace lumo
