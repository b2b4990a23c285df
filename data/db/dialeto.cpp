/*
 * Rewrites a statement written in the suite's dialect (tables as ":ALIAS:Name", named parameters,
 * dd.mm.yyyy date strings) into SQL for one engine. Tradutor tokenises the text and keeps the
 * indices of significant tokens. AchaTabelas then registers every table reference and its
 * correlation name. A single pass over all tokens copies blanks and comments and replaces tables
 * with the dialect's qualified name, parameters with '?', valid date strings with the dialect's
 * literal, and catalogued columns with their quoted real names. Each placeholder is also given the
 * type of the column it meets, taken from the column just written or from its place in an INSERT's
 * VALUES row. Column lookups go through Catalogo and may therefore query the database
 * mid-translation.
 */
#include "data/db/dialeto.h"

#include <QRegularExpression>
#include <QSet>

#include "data/db/catalogo.h"
#include "data/db/lexico.h"

namespace lumo::db {

// Embedded double quotes are doubled, so `a"b` becomes `"a""b"`, and case and spaces are kept
// exactly.
QString Dialeto::Quota(const QString& identificador) {
    QString s = identificador;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The alias becomes the schema part of the name.
QString Dialeto::QualificaTabela(const QString& alias, const QString& tabela) const {
    return Quota(alias) + QLatin1Char('.') + Quota(tabela);
}

namespace {

// Words that never name a column or a correlation name.
const QSet<QString>& PalavrasReservadas() {
    // Matched after lower-casing, so any spelling counts. A word in this set is never taken as a
    // table, a column or a correlation name.
    static const QSet<QString> palavras = {
        "select",  "from",       "where",  "and",       "or",         "not",    "in",
        "like",    "between",    "is",     "null",      "order",      "by",     "asc",
        "desc",    "group",      "having", "insert",    "into",       "values", "update",
        "set",     "delete",     "as",     "join",      "inner",      "left",   "right",
        "outer",   "full",       "cross",  "natural",   "on",         "using",  "distinct",
        "all",     "union",      "except", "intersect", "exists",     "case",   "when",
        "then",    "else",       "end",    "create",    "table",      "drop",   "alter",
        "add",     "primary",    "key",    "foreign",   "references", "index",  "unique",
        "default", "constraint", "check",  "escape",    "limit",      "offset", "true",
        "false",   "for",        "escape", "collate",   "returning"};
    return palavras;
}

// Only bare words can be reserved; a quoted name such as "select" is an ordinary identifier.
bool Reservada(const Token& t) {
    return t.tipo == TipoToken::Palavra && PalavrasReservadas().contains(t.valor.toLower());
}

bool EhPalavra(const Token& t, const char* palavra) {
    return t.tipo == TipoToken::Palavra &&
           t.valor.compare(QLatin1String(palavra), Qt::CaseInsensitive) == 0;
}

bool EhSimbolo(const Token& t, char simbolo) {
    return t.tipo == TipoToken::Simbolo && t.bruto == QLatin1Char(simbolo);
}

// "Duplic.DB" and "Duplic.db" both become "Duplic"; any other dot in the name is kept.
QString SemExtensao(QString tabela) {
    if (tabela.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive)) tabela.chop(3);
    return tabela;
}

// The state of one translation: the significant tokens and the tables found in them.
class Tradutor {
public:
    Tradutor(const Dialeto& dialeto, const QString& aliasPadrao, Catalogo& catalogo)
        : dialeto_(dialeto), aliasPadrao_(aliasPadrao), catalogo_(catalogo) {}

    Traducao Traduz(const QString& sql);

private:
    // Out-of-range lookahead such as Sig(k - 1) at the start or Sig(k + 3) near the end yields a
    // blank token, which matches no word or symbol test, so callers need no bounds checks.
    const Token& Sig(int k) const {
        static const Token vazio{TipoToken::Espaco, {}, {}};
        return k >= 0 && k < sig_.size() ? tokens_[sig_[k]] : vazio;
    }
    void AchaTabelas();
    int RegistraTabela(int k, const QString& alias, const QString& nome);
    // The table a qualifier names, or -1.
    int TabelaDoQualificador(const QString& qualificador) const;
    const Coluna* ColunaEm(int tabela, const QString& nome) const;
    const Coluna* ColunaEmQualquer(const QString& nome, int* tabela) const;
    QString NomeQualificador(int tabela) const;

    const Dialeto& dialeto_;
    QString aliasPadrao_;
    Catalogo& catalogo_;
    QVector<Token> tokens_;
    QVector<int> sig_;       // indices of tokens that are not blanks or comments
    QHash<int, int> refEm_;  // significant index -> table written there
    QSet<int> apelidoEm_;    // significant indices that declare a correlation name
    Traducao t_;
};

// An unknown alias throws, and a table missing from the catalogue keeps its written name. The
// correlation name is the next token, after an optional AS, when it is an unreserved bare word, or
// a quoted name only when AS came first. For `":N:Duplic" D` the correlation name is "D". Without
// AS, `":N:Duplic" "X"` declares none. The index returned is the last token of the reference,
// which AchaTabelas uses to spot comma-separated table lists.
int Tradutor::RegistraTabela(int k, const QString& alias, const QString& nomeEscrito) {
    const auto canonico = catalogo_.AliasCanonico(alias);
    if (!canonico)
        throw ErroBanco(QStringLiteral("Alias '%1' não está registrado na sessão").arg(alias));
    ReferenciaTabela ref;
    ref.alias = *canonico;
    ref.escrito = SemExtensao(nomeEscrito);
    ref.tabela = catalogo_.TabelaReal(ref.alias, ref.escrito).value_or(ref.escrito);
    int proximo = k + 1;
    if (EhPalavra(Sig(proximo), "as")) ++proximo;
    const Token& depois = Sig(proximo);
    if ((depois.tipo == TipoToken::Palavra && !Reservada(depois)) ||
        (depois.tipo == TipoToken::Nome && proximo > k + 1)) {
        ref.apelido = depois.valor;
        apelidoEm_.insert(proximo);
    }
    t_.tabelas.append(ref);
    refEm_.insert(k, t_.tabelas.size() - 1);
    return apelidoEm_.contains(proximo) ? proximo : k;
}

void Tradutor::AchaTabelas() {
    // A quoted name of the form `:ALIAS:Table`: the alias is everything up to the second colon,
    // the table is the rest.
    static const QRegularExpression comAlias(QStringLiteral("^:([^:]+):(.+)$"));
    // A comma-continued list needs a comma at k - 1, so k - 2 is at least -1 and never equals this
    // start value before a table is registered.
    int fimUltimaTabela = -2;
    for (int k = 0; k < sig_.size(); ++k) {
        const Token& tk = Sig(k);
        if (tk.tipo == TipoToken::Nome) {
            const auto m = comAlias.match(tk.valor);
            if (m.hasMatch()) {
                fimUltimaTabela = RegistraTabela(k, m.captured(1), m.captured(2));
                continue;
            }
        }
        // A table without an alias qualifier belongs to the query's own database.
        if (aliasPadrao_.isEmpty() || t_.ddl || refEm_.contains(k)) continue;
        // Only unreserved bare words and quoted names can name a table.
        if (tk.tipo != TipoToken::Nome && (tk.tipo != TipoToken::Palavra || Reservada(tk)))
            continue;
        const Token& antes = Sig(k - 1);
        const bool aposPalavraDeTabela = EhPalavra(antes, "from") || EhPalavra(antes, "join") ||
                                         EhPalavra(antes, "into") || EhPalavra(antes, "update");
        // For `FROM A x, B` with FROM at 3: A at 4 returns 5 (its correlation name x), the comma
        // is at 6, and B at 7 gives 7 - 2 == 5, so B is registered.
        const bool continuaLista = EhSimbolo(antes, ',') && fimUltimaTabela == k - 2;
        if (aposPalavraDeTabela || continuaLista)
            fimUltimaTabela = RegistraTabela(k, aliasPadrao_, tk.valor);
    }
}

// Correlation names are tried before table names, so `D.Numero` picks the table aliased D even if
// some other table is named D. The first match in statement order wins.
int Tradutor::TabelaDoQualificador(const QString& q) const {
    for (int i = 0; i < t_.tabelas.size(); ++i)
        if (!t_.tabelas[i].apelido.isEmpty() &&
            t_.tabelas[i].apelido.compare(q, Qt::CaseInsensitive) == 0)
            return i;
    for (int i = 0; i < t_.tabelas.size(); ++i)
        if (t_.tabelas[i].escrito.compare(q, Qt::CaseInsensitive) == 0 ||
            t_.tabelas[i].tabela.compare(q, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const Coluna* Tradutor::ColunaEm(int tabela, const QString& nome) const {
    const ReferenciaTabela& ref = t_.tabelas[tabela];
    return catalogo_.ColunaPorNome(ref.alias, ref.tabela, nome);
}

// The first table in statement order that has the column wins, so an unqualified column in two
// tables resolves to the earlier one.
const Coluna* Tradutor::ColunaEmQualquer(const QString& nome, int* tabela) const {
    for (int i = 0; i < t_.tabelas.size(); ++i)
        if (const Coluna* c = ColunaEm(i, nome)) {
            if (tabela) *tabela = i;
            return c;
        }
    return nullptr;
}

QString Tradutor::NomeQualificador(int tabela) const {
    // Without a correlation name the qualifier is the quoted real table name alone, without its
    // alias.
    const ReferenciaTabela& ref = t_.tabelas[tabela];
    // A correlation name is written back exactly as declared, so both engines fold it alike.
    return ref.apelido.isEmpty() ? Dialeto::Quota(ref.tabela) : ref.apelido;
}

// A Tradutor serves one call: sig_, the table list and the parameter lists are only ever appended
// to.
Traducao Tradutor::Traduz(const QString& sql) {
    tokens_ = Tokeniza(sql);
    for (int i = 0; i < tokens_.size(); ++i)
        if (tokens_[i].tipo != TipoToken::Espaco && tokens_[i].tipo != TipoToken::Comentario)
            sig_.append(i);
    const Token& primeiro = Sig(0);
    const bool insercao = EhPalavra(primeiro, "insert");
    const bool atualizacao = EhPalavra(primeiro, "update");
    // In DDL no default-alias tables are looked for and no column is rewritten; only :ALIAS:
    // tables, REFERENCES targets, dates and placeholders change.
    t_.ddl = EhPalavra(primeiro, "create") || EhPalavra(primeiro, "drop") ||
             EhPalavra(primeiro, "alter");
    AchaTabelas();

    // One- or two-digit day and month and a four-digit year; a string that fits but is not a real
    // calendar date stays as written.
    static const QRegularExpression dataSuite(
        QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));

    // Context for typing placeholders: the column each one meets.
    QVector<TipoCampo> colunasInsercao;  // insert column list, in order
    int estadoInsercao = 0;              // 0 before the list, 1 in it, 2 after, 3 in values
    // Position of the current value within the current VALUES row.
    int posicaoValores = 0;
    // Parenthesis depth of the current token.
    int profundidade = 0;
    // True inside an UPDATE's SET list at depth 0, until WHERE.
    bool emSet = false;
    // Type of the last column written; the next placeholder takes it, as in `Valor > :v`.
    TipoCampo colunaContexto = TipoCampo::Desconhecido;
    int profundidadeContexto = 0;
    // Lets the AND of `Data BETWEEN :a AND :b` keep Data's type for :b instead of clearing it.
    bool entreBetween = false;

    QString saida;
    int proximoSig = 0;
    for (int i = 0; i < tokens_.size(); ++i) {
        const Token& tk = tokens_[i];
        // proximoSig walks sig_ in step with i. When a qualified column consumes extra tokens,
        // both jump together further down.
        if (proximoSig >= sig_.size() || sig_[proximoSig] != i) {
            saida += tk.bruto;  // blanks and comments
            continue;
        }
        const int k = proximoSig++;

        if (tk.tipo == TipoToken::Simbolo) {
            if (tk.bruto == QLatin1Char('(')) {
                ++profundidade;
                // In an INSERT, the first '(' at depth 1 is taken as the column list.
                if (insercao && estadoInsercao == 0 && profundidade == 1) estadoInsercao = 1;
                // Each row of a multi-row VALUES starts again at the first column.
                if (insercao && estadoInsercao >= 2 && profundidade == 1) {
                    estadoInsercao = 3;
                    posicaoValores = 0;
                }
            } else if (tk.bruto == QLatin1Char(')')) {
                // The depth check runs before the decrement so it still sees the list's own depth.
                if (insercao && estadoInsercao == 1 && profundidade == 1) estadoInsercao = 2;
                --profundidade;
            } else if (tk.bruto == QLatin1Char(',')) {
                // `VALUES (:a, :b)` gives :a position 0 and :b position 1; commas inside nested
                // calls do not count.
                if (insercao && estadoInsercao == 3 && profundidade == 1) ++posicaoValores;
                // A comma at the column's depth or shallower ends its context; a comma inside a
                // deeper function call keeps it.
                if (profundidade <= profundidadeContexto) colunaContexto = TipoCampo::Desconhecido;
            }
            saida += tk.bruto;
            continue;
        }
        if (tk.tipo == TipoToken::Palavra && Reservada(tk)) {
            const QString p = tk.valor.toLower();
            if (p == QLatin1String("set") && atualizacao && profundidade == 0) emSet = true;
            if (p == QLatin1String("where")) emSet = false;
            if (p == QLatin1String("between")) entreBetween = true;
            const bool fechaBetween = p == QLatin1String("and") && entreBetween;
            if (fechaBetween) {
                entreBetween = false;
            } else if (p == QLatin1String("and") || p == QLatin1String("or") ||
                       p == QLatin1String("where") || p == QLatin1String("set") ||
                       p == QLatin1String("select") || p == QLatin1String("on") ||
                       p == QLatin1String("values")) {
                // Connective and clause words clear the context, so a placeholder after them is
                // not typed by an earlier column.
                colunaContexto = TipoCampo::Desconhecido;
            }
            saida += tk.bruto;
            continue;
        }
        if (tk.tipo == TipoToken::Parametro) {
            TipoCampo tipo = colunaContexto;
            // Inside VALUES the type comes from the column at the same position in the column
            // list; extra values get Desconhecido.
            if (insercao && estadoInsercao == 3)
                tipo = posicaoValores < colunasInsercao.size() ? colunasInsercao[posicaoValores]
                                                               : TipoCampo::Desconhecido;
            // Names are recorded once per placeholder in text order, so a name used twice takes
            // two '?' slots.
            t_.parametros.append(tk.valor);
            t_.tipoColunas.append(tipo);
            saida += QLatin1Char('?');
            continue;
        }
        if (tk.tipo == TipoToken::Texto) {
            const auto m = dataSuite.match(tk.valor);
            const QDate d = m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(),
                                                 m.captured(1).toInt())
                                         : QDate();
            saida += d.isValid() ? dialeto_.LiteralData(d) : tk.bruto;
            continue;
        }
        if (refEm_.contains(k)) {
            const ReferenciaTabela& ref = t_.tabelas[refEm_.value(k)];
            // A foreign key target in DDL uses QualificaReferencia, which for SQLite drops the
            // alias.
            saida += EhPalavra(Sig(k - 1), "references")
                         ? dialeto_.QualificaReferencia(ref.alias, ref.tabela)
                         : dialeto_.QualificaTabela(ref.alias, ref.tabela);
            continue;
        }
        // DDL, correlation-name declarations and other token kinds are copied unchanged.
        if (t_.ddl || apelidoEm_.contains(k) ||
            (tk.tipo != TipoToken::Nome && tk.tipo != TipoToken::Palavra)) {
            saida += tk.bruto;
            continue;
        }
        // A column, qualified (`Duplic."Numero do Documento"`, `D.*`) or not.
        const bool alvoSemQualificador =
            (insercao && estadoInsercao == 1) ||
            (emSet && profundidade == 0 && EhSimbolo(Sig(k + 1), '=')) ||
            (emSet && profundidade == 0 && EhSimbolo(Sig(k + 1), '.') &&
             EhSimbolo(Sig(k + 3), '='));
        const Coluna* coluna = nullptr;
        // For an unknown qualifier only that token is copied; the '.' and column then pass through
        // as ordinary tokens.
        if (EhSimbolo(Sig(k + 1), '.')) {
            const Token& nomeColuna = Sig(k + 2);
            const int tabela = TabelaDoQualificador(tk.valor);
            if (tabela < 0) {
                saida += tk.bruto;
                continue;
            }
            // Skip the '.' and the column: both are written here.
            const int indiceColuna = sig_.value(k + 2, -1);
            if (indiceColuna < 0) {
                saida += tk.bruto;
                continue;
            }
            // `D.*` keeps '*' as written; a named column becomes its quoted real name when the
            // catalogue knows it, otherwise stays as written.
            QString textoColuna = nomeColuna.bruto;
            if (nomeColuna.tipo == TipoToken::Nome || nomeColuna.tipo == TipoToken::Palavra) {
                coluna = ColunaEm(tabela, nomeColuna.valor);
                if (coluna) textoColuna = Dialeto::Quota(coluna->nome);
            }
            saida += alvoSemQualificador
                         ? textoColuna
                         : NomeQualificador(tabela) + QLatin1Char('.') + textoColuna;
            // The loop's ++i then lands past the column token, and proximoSig skips the '.' and
            // the column to stay aligned with i.
            i = indiceColuna;
            proximoSig = k + 3;
        } else {
            // Function names and bare words that match a table or correlation name are not looked
            // up. A quoted name that matches one can still be a column.
            const bool chamada = EhSimbolo(Sig(k + 1), '(');
            const bool apelidoUsado =
                TabelaDoQualificador(tk.valor) >= 0 && tk.tipo == TipoToken::Palavra;
            if (!chamada && !apelidoUsado) coluna = ColunaEmQualquer(tk.valor, nullptr);
            saida += coluna ? Dialeto::Quota(coluna->nome) : tk.bruto;
        }
        // Any name that is not a catalogued column, a function name included, resets the context
        // to Desconhecido. In the INSERT list each name adds one entry, known or not, so positions
        // stay aligned with VALUES.
        const TipoCampo tipoColuna = coluna ? coluna->tipo : TipoCampo::Desconhecido;
        if (insercao && estadoInsercao == 1) colunasInsercao.append(tipoColuna);
        colunaContexto = tipoColuna;
        profundidadeContexto = profundidade;
    }
    t_.sql = saida;
    return t_;
}

}  // namespace

// Each call gets a fresh Tradutor, so no state carries over between statements.
Traducao Dialeto::Traduz(const QString& sql, const QString& aliasPadrao, Catalogo& catalogo) const {
    Tradutor tradutor(*this, aliasPadrao, catalogo);
    return tradutor.Traduz(sql);
}

}  // namespace lumo::db
