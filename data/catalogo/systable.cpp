/*
 * Maps the catalogue's enumerations (tables, directories and the older alias enumeration) to their
 * texts through constant tables indexed by ordinal, and maps names back to values. Every lookup by
 * value range-checks the ordinal and throws ErroCatalogo outside it. Reverse lookups return
 * nothing instead of throwing. The table rows are expanded from the same LUMO_TABELAS_CATALOGO
 * list as TTabelas, so row i describes value i. Tables and directories are linked only through
 * prefix text: the table prefix plus an underscore must equal the directory prefix.
 */
#include "data/catalogo/systable.h"

#include <QHash>
#include <QVector>
#include <array>

namespace lumo {

namespace {

struct InfoDiretorio {
    const char* valor;
    const char* alias;
    const char* prefixo;
};

// Rows must follow TDiretorios order, because Info indexes by the ordinal and the reverse lookups
// turn the row index back into the value.
constexpr std::array<InfoDiretorio, QuantidadeDiretorios> kDiretorios{{
    {"tdCADASTRO", "N_CADASTRO", "CAD_"},
    {"tdCARTAOP", "N_CARTAOP", "AOP_"},
    {"tdCHEQREC", "N_CHEQREC", "CHE_"},
    {"tdCOBRANCA", "N_COBRANCA", "COB_"},
    {"tdCOMPRAS", "N_COMPRAS", "COM_"},
    {"tdCONSIGNA", "N_CONSIGNA", "SIG_"},
    {"tdCTACOR", "N_CTACOR", "COR_"},
    {"tdCTAPAG", "N_CTAPAG", "PAG_"},
    {"tdCTAREC", "N_CTAREC", "REC_"},
    {"tdCURTUME", "N_CURTUME", "CUR_"},
    {"tdESTOQUE", "N_ESTOQUE", "EST_"},
    {"tdEXPORTA", "N_EXPORTA", "EXP_"},
    {"tdFACCAO", "N_FACCAO", "FAC_"},
    {"tdFUNDICAO", "N_FUNDICAO", "FUN_"},
    {"tdICMS_IPI", "N_ICMS_IPI", "IPI_"},
    {"tdOS", "N_OS", "OSE_"},
    {"tdPRODUCAO", "N_PRODUCAO", "PRO_"},
    {"tdVENDAS", "N_VENDAS", "VEN_"},
}};

// Rows follow TPathDirBDE order, and each text is spelled like its value's name.
constexpr std::array<const char*, QuantidadePathDirBDE> kPathDirBDE{
    "N_CADASTRO", "N_VENDAS", "N_ESTOQUE", "N_CTACOR",
    "N_CTAREC",   "N_CTAPAG", "N_CHEQREC", "N_COMPRAS"};

struct InfoTabela {
    const char* prefixo;  // without underscore, as in the value's name
    const char* nome;
};

// Entry i holds the prefix and name of value i, since both come from one list; the static_assert
// below keeps the counts equal.
constexpr InfoTabela kTabelas[] = {
#define LUMO_INFO_TABELA(P, T) {#P, #T},
    LUMO_TABELAS_CATALOGO(LUMO_INFO_TABELA)
#undef LUMO_INFO_TABELA
};
static_assert(sizeof(kTabelas) / sizeof(kTabelas[0]) == QuantidadeTabelas);

// The tables for which NomeClasseModelo answers with an empty name.
constexpr TTabelas kSemClasse[] = {
#define LUMO_SEM_CLASSE(P, T) ttb##P##_##T,
    LUMO_TABELAS_SEM_CLASSE(LUMO_SEM_CLASSE)
#undef LUMO_SEM_CLASSE
};

// A cast or out-of-range integer would otherwise index past the array, so the check comes before
// the access.
const InfoTabela& Info(TTabelas tabela) {
    const int i = static_cast<int>(tabela);
    if (i < 0 || i >= QuantidadeTabelas)
        throw ErroCatalogo(QStringLiteral("Tabela fora do catálogo: %1").arg(i));
    return kTabelas[i];
}

const InfoDiretorio& Info(TDiretorios diretorio) {
    const int i = static_cast<int>(diretorio);
    if (i < 0 || i >= QuantidadeDiretorios)
        throw ErroCatalogo(QStringLiteral("Diretório fora do catálogo: %1").arg(i));
    return kDiretorios[static_cast<std::size_t>(i)];
}

}  // namespace

QString GetNomeTabela(TTabelas tabela) {
    return QString::fromLatin1(Info(tabela).nome);
}

QString GetNomeAlias(TDiretorios diretorio) {
    return QString::fromLatin1(Info(diretorio).alias);
}

QString GetPrefixo(TDiretorios diretorio) {
    return QString::fromLatin1(Info(diretorio).prefixo);
}

QString GetNomeAlias(TPathDirBDE diretorio) {
    const int i = static_cast<int>(diretorio);
    if (i < 0 || i >= QuantidadePathDirBDE)
        throw ErroCatalogo(QStringLiteral("Diretório fora do catálogo: %1").arg(i));
    return QString::fromLatin1(kPathDirBDE[static_cast<std::size_t>(i)]);
}

QString NomeValor(TTabelas tabela) {
    const InfoTabela& t = Info(tabela);
    // Rebuilds the enumerator's spelling, e.g. prefix REC and name DUPLIC give "ttbREC_DUPLIC".
    return QStringLiteral("ttb%1_%2").arg(QLatin1String(t.prefixo), QLatin1String(t.nome));
}

QString NomeValor(TDiretorios diretorio) {
    return QString::fromLatin1(Info(diretorio).valor);
}

TDiretorios DiretorioDaTabela(TTabelas tabela) {
    // Table prefixes are stored without the underscore and directory prefixes with it, so "REC" +
    // "_" matches the "REC_" row of tdCTAREC; throws when no directory carries the prefix.
    const QString prefixo = QString::fromLatin1(Info(tabela).prefixo) + QLatin1Char('_');
    for (int i = 0; i < QuantidadeDiretorios; ++i)
        if (prefixo == QLatin1String(kDiretorios[static_cast<std::size_t>(i)].prefixo))
            return static_cast<TDiretorios>(i);
    throw ErroCatalogo(QStringLiteral("Prefixo sem diretório: %1").arg(prefixo));
}

QString NomeClasseModelo(TTabelas tabela) {
    const InfoTabela& t = Info(tabela);
    // A table listed in kSemClasse yields an empty string; it is still range-checked first.
    for (TTabelas sem : kSemClasse)
        if (sem == tabela) return {};
    return QStringLiteral("T%1_%2").arg(QLatin1String(t.prefixo), QLatin1String(t.nome));
}

std::optional<TTabelas> TabelaPorNome(const QString& nome) {
    // Built once on the first call from NomeValor of every table, so later calls cost one hash
    // lookup; the match is exact and case-sensitive.
    static const QHash<QString, int> indice = [] {
        QHash<QString, int> h;
        for (int i = 0; i < QuantidadeTabelas; ++i)
            h.insert(NomeValor(static_cast<TTabelas>(i)), i);
        return h;
    }();
    const auto it = indice.constFind(nome);
    if (it == indice.constEnd()) return std::nullopt;
    return static_cast<TTabelas>(it.value());
}

// Exact, case-sensitive match on the value's spelling, unlike DiretorioPorAlias.
std::optional<TDiretorios> DiretorioPorNome(const QString& nome) {
    for (int i = 0; i < QuantidadeDiretorios; ++i)
        if (nome == QLatin1String(kDiretorios[static_cast<std::size_t>(i)].valor))
            return static_cast<TDiretorios>(i);
    return std::nullopt;
}

std::optional<TDiretorios> DiretorioPorAlias(const QString& alias) {
    for (int i = 0; i < QuantidadeDiretorios; ++i)
        if (alias.compare(QLatin1String(kDiretorios[static_cast<std::size_t>(i)].alias),
                          Qt::CaseInsensitive) == 0)
            return static_cast<TDiretorios>(i);
    return std::nullopt;
}

QVector<TTabelas> TabelasDoDiretorio(TDiretorios diretorio) {
    QVector<TTabelas> tabelas;
    const QString prefixo = GetPrefixo(diretorio);
    // The test of DiretorioDaTabela turned around: "REC_" starts with "REC" and is exactly one
    // character longer, so a table prefix "RE" does not match.
    for (int i = 0; i < QuantidadeTabelas; ++i)
        if (prefixo.startsWith(QLatin1String(kTabelas[i].prefixo)) &&
            prefixo.size() == static_cast<qsizetype>(qstrlen(kTabelas[i].prefixo)) + 1)
            tabelas.append(static_cast<TTabelas>(i));
    return tabelas;
}

}  // namespace lumo
