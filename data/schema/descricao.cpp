/*
 * Builds, once per process, the description of every table of the suite from macro lists of
 * columns, keys and foreign keys, and answers lookups on it. Monta expands the macros into
 * DescricaoTabela values, attaches foreign keys by table and alias, and adds a reserve table for
 * each listed alias. TabelasDescritas keeps the result in a function-local static. DescricaoDe and
 * DescricaoTabela::Coluna return pointers into that static, which stay valid for the rest of the
 * program.
 */
#include "data/schema/descricao.h"

#include "data/catalogo/systable.h"
#include "data/modelos/layouts.h"
#include "data/utilitarios/normaliza_nome.h"

namespace lumo {

namespace {

// Short names that the column macros pick by type letter, through kTipo_##K.
constexpr TipoColuna kTipo_A = TipoColuna::Texto;
constexpr TipoColuna kTipo_M = TipoColuna::Memo;
constexpr TipoColuna kTipo_D = TipoColuna::Data;
constexpr TipoColuna kTipo_MO = TipoColuna::Moeda;
constexpr TipoColuna kTipo_N = TipoColuna::Numero;
constexpr TipoColuna kTipo_S = TipoColuna::Inteiro16;
constexpr TipoColuna kTipo_I = TipoColuna::Inteiro32;

// The P or X letter of each column macro becomes this flag.
constexpr bool kProp_P = true;
constexpr bool kProp_X = false;

// Matches "PFX_" against each directory's prefix. An unknown prefix gives an empty alias.
QString AliasDoPrefixo(const char* prefixo) {
    const QString p = QString::fromLatin1(prefixo) + QLatin1Char('_');
    for (int i = 0; i < QuantidadeDiretorios; ++i)
        if (GetPrefixo(static_cast<TDiretorios>(i)) == p)
            return GetNomeAlias(static_cast<TDiretorios>(i));
    return {};
}

// Null entries are skipped, so a key list can end with nullptr and an empty key macro gives an
// empty list.
QStringList Lista(std::initializer_list<const char*> nomes) {
    QStringList l;
    for (const char* n : nomes)
        if (n) l.append(QString::fromUtf8(n));
    return l;
}

QVector<DescricaoTabela> Monta() {
    QVector<DescricaoTabela> tabelas;
// Only text columns keep their size, and every other type gets 0.
#define LUMO_DESC_COLUNA(ID, NOME, K, TAM, PROP)                                                \
    t.colunas.append(DescricaoColuna{QStringLiteral(NOME), NormalizaNome(QStringLiteral(NOME)), \
                                     kTipo_##K, (kTipo_##K == TipoColuna::Texto ? TAM : 0),     \
                                     kProp_##PROP});
#define LUMO_VALOR_CLASSE(PFX, TAB) ttb##PFX##_##TAB
#define LUMO_VALOR_SEMCLASSE(PFX, TAB) std::nullopt
// CLASSE selects LUMO_VALOR_CLASSE or LUMO_VALOR_SEMCLASSE, so a table without a class gets no
// value and no class name.
#define LUMO_DESC_TABELA(PFX, TAB, CLASSE)                     \
    {                                                          \
        DescricaoTabela t;                                     \
        t.alias = AliasDoPrefixo(#PFX);                        \
        t.tabela = QStringLiteral(#TAB);                       \
        t.valor = LUMO_VALOR_##CLASSE(PFX, TAB);               \
        if (t.valor) t.classe = NomeClasseModelo(*t.valor);    \
        LUMO_COLUNAS_##PFX##_##TAB(LUMO_DESC_COLUNA) t.chave = \
            Lista({LUMO_CHAVE_##PFX##_##TAB, nullptr});        \
        tabelas.append(std::move(t));                          \
    }
    // Every table is appended before any foreign key is attached, because attaching searches the
    // finished list. A foreign key whose table and alias match nothing adds nothing.
    LUMO_TABELAS_DESCRITAS(LUMO_DESC_TABELA)
#undef LUMO_DESC_TABELA
#define LUMO_DESC_ESTRANGEIRA(PFX, TAB, COLUNAS, MESTRE, COLUNAS_MESTRE)                  \
    for (DescricaoTabela & t : tabelas)                                                   \
        if (t.tabela == QLatin1String(#TAB) && t.alias == AliasDoPrefixo(#PFX))           \
            t.estrangeiras.append(ChaveEstrangeira{                                       \
                QStringLiteral(COLUNAS).split(QLatin1Char(';')), QStringLiteral(#MESTRE), \
                QStringLiteral(COLUNAS_MESTRE).split(QLatin1Char(';'))});
    LUMO_ESTRANGEIRAS(LUMO_DESC_ESTRANGEIRA)
#undef LUMO_DESC_ESTRANGEIRA
    // The aliases of the tables whose entry numbers, batch numbers and identifiers are drawn.
    for (const char* prefixo : {"REC", "COR", "PAG", "EST", "VEN"})
        tabelas.append(TabelaReserva(AliasDoPrefixo(prefixo)));
    return tabelas;
}

}  // namespace

// Two text columns: Rotina, size 60, which is the key, and Ultimo, size 20. Each one's plain name
// also serves as its normalised name.
DescricaoTabela TabelaReserva(const QString& alias) {
    DescricaoTabela t;
    t.alias = alias;
    t.tabela = QStringLiteral("LUMO_RESERVA");
    for (const char* nome : {"Rotina", "Ultimo"})
        t.colunas.append(DescricaoColuna{QLatin1String(nome), QLatin1String(nome),
                                         TipoColuna::Texto, nome[0] == 'R' ? 60 : 20, false});
    t.chave = QStringList{QStringLiteral("Rotina")};
    return t;
}

// Compares the column name without regard to case and returns a pointer that lives as long as this
// table does.
const DescricaoColuna* DescricaoTabela::Coluna(const QString& nome) const {
    for (const DescricaoColuna& c : colunas)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const QVector<DescricaoTabela>& TabelasDescritas() {
    // Built on the first call. The static is initialised only once, even when callers arrive
    // concurrently.
    static const QVector<DescricaoTabela> tabelas = Monta();
    return tabelas;
}

const DescricaoTabela* DescricaoDe(const QString& alias, const QString& tabela) {
    QString nome = tabela;
    // A trailing ".DB" in any case is dropped, so "duplic.db" under its alias matches table
    // DUPLIC.
    if (nome.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive)) nome.chop(3);
    for (const DescricaoTabela& t : TabelasDescritas())
        if (t.alias.compare(alias, Qt::CaseInsensitive) == 0 &&
            t.tabela.compare(nome, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

}  // namespace lumo
