#pragma once

#include <QString>
#include <QStringList>

namespace lumo {

namespace db {
class Sessao;
}

// Entry numbers (6 characters) of the tables the suite numbers by routine: MovCont, Duplic,
// Fatura, NotaEC, Titulos, Cedente, Confbol, AltTitC; any other routine numbers MovCont.
class TCodLancto {
public:
    // The successor of the table's greatest value ("000001" for an empty table), reserved so
    // that no other station receives it; empty, after the warning "Fim dos códigos
    // disponíveis!", when the sequence is exhausted. Engine errors propagate.
    static QString Proximo_Codigo_Lanc(const QString& Rotina, db::Sessao& sessao);
    // `quantidade` consecutive codes reserved in one draw (for a run that writes many rows);
    // empty, after the same warning, when the sequence cannot give them all. A code never used
    // leaves a gap, as with a single draw.
    static QStringList Proximos_Codigos_Lanc(const QString& Rotina, int quantidade,
                                             db::Sessao& sessao);

    static bool Eh_Maior(const QString& a, const QString& b);
    static bool Eh_Maior_Igual(const QString& a, const QString& b);
    static bool Eh_Menor(const QString& a, const QString& b);
    static bool Eh_Menor_Igual(const QString& a, const QString& b);
    static bool Eh_Letra(const QString& codigo);
    static bool Eh_Numero(const QString& codigo);
};

}  // namespace lumo
