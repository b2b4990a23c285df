#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <stdexcept>

#include "data/catalogo/tipos.h"

namespace lumo {

// A value outside an enumeration of the catalogue, or a name the catalogue does not know.
class ErroCatalogo : public std::runtime_error {
public:
    explicit ErroCatalogo(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& Mensagem() const noexcept { return mensagem_; }

private:
    QString mensagem_;
};

// The table's name in capitals, without prefix (ttbREC_DUPLIC -> "DUPLIC").
// Throws ErroCatalogo for a value outside the enumeration.
QString GetNomeTabela(TTabelas tabela);
// The alias of a directory value (tdCTAREC -> "N_CTAREC").
QString GetNomeAlias(TDiretorios diretorio);
// The four-character model-class prefix, underscore included (tdCTAREC -> "REC_").
QString GetPrefixo(TDiretorios diretorio);
// The alias of the older enumeration: the value's own name.
QString GetNomeAlias(TPathDirBDE diretorio);

// Helpers for tools and tests; the data-access code holds both values of a pair itself.
// The value's name as written in code ("ttbREC_DUPLIC", "tdCTAREC").
QString NomeValor(TTabelas tabela);
QString NomeValor(TDiretorios diretorio);
// The directory whose tables carry the value's prefix.
TDiretorios DiretorioDaTabela(TTabelas tabela);
// "T" + prefix + table; empty for the catalogued tables that have no model class.
QString NomeClasseModelo(TTabelas tabela);
// Finds a value by its name ("ttbREC_DUPLIC" / "tdCTAREC"), or nothing.
std::optional<TTabelas> TabelaPorNome(const QString& nome);
std::optional<TDiretorios> DiretorioPorNome(const QString& nome);
// Finds the directory of an alias name ("N_CTAREC"), case-insensitively, or nothing.
std::optional<TDiretorios> DiretorioPorAlias(const QString& alias);
// The tables of a directory, in enumeration order.
QVector<TTabelas> TabelasDoDiretorio(TDiretorios diretorio);

}  // namespace lumo
