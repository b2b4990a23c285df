/*
 * Works as a cursor over one table of a session alias. Open asks the session's catalogue for the
 * real table name and its columns, builds the key order and the fields, and reads every row into
 * memory, sorted by key. Navigation only moves over those rows and loads the current one into the
 * fields. Any move made while editing or inserting posts the pending change first. Edit takes a
 * record lock through a GuardaBloqueio and rereads the row; Post writes it with INSERT or UPDATE,
 * and Delete removes it. Between these calls, estado_, atual_, bloqueio_ and chaveEditada_ carry
 * the state.
 */
#include "data/db/tabela.h"

#include <QSqlError>
#include <QSqlQuery>
#include <exception>

#include "data/db/bloqueio.h"
#include "data/db/catalogo.h"
#include "data/db/erros.h"
#include "data/db/sessao.h"

namespace lumo::db {

namespace {

// Strips a trailing ".DB" in any case, so "Clientes.db" becomes "Clientes"; other names come back
// unchanged.
QString SemExtensao(QString tabela) {
    if (tabela.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive)) tabela.chop(3);
    return tabela;
}

// The text of a key value as it goes into a lock key: the same on every station and engine.
QString TextoChave(const QVariant& v) {
    // A null key part becomes backslash-N, so it differs from an empty text. Dates use ISO form
    // and date-times keep milliseconds. Doubles keep 17 significant digits, so every distinct
    // double gives a distinct text.
    if (v.isNull()) return QStringLiteral("\\N");
    switch (v.metaType().id()) {
        case QMetaType::QDate:
            return v.toDate().toString(Qt::ISODate);
        case QMetaType::QDateTime:
            return v.toDateTime().toString(Qt::ISODateWithMs);
        case QMetaType::Double:
            return QString::number(v.toDouble(), 'g', 17);
        default:
            return v.toString();
    }
}

}  // namespace

Tabela::Tabela(Sessao& sessao, QString alias, QString tabela)
    : sessao_(sessao), alias_(std::move(alias)), tabela_(std::move(tabela)) {}

Tabela::~Tabela() {
    try {
        // Close cancels a pending edit or insert rather than posting it, so unsaved field changes
        // are lost when the object ends.
        Close();
    } catch (const std::exception&) {
        // The lock guard still releases the lock on its own.
    }
}

// Every navigation and editing method calls this first; only Open, Close and the field lookups
// work on a closed table.
void Tabela::ExigeAtiva() const {
    if (estado_ == EstadoTabela::Inativa)
        throw ErroBanco(QStringLiteral("A tabela %1 não está aberta").arg(tabela_));
}

// An open table returns at once and is not reread; Refresh does that.
void Tabela::Open() {
    if (Active()) return;
    Catalogo& catalogo = sessao_.catalogo();
    // Called only for its throw when the session is not open.
    sessao_.Conexao();
    if (!catalogo.AliasCanonico(alias_))
        throw ErroBanco(QStringLiteral("Alias '%1' não está registrado na sessão").arg(alias_));
    // The real name can differ from tabela_ in case or extension. SQL statements and lock keys use
    // the real name.
    const auto real = catalogo.TabelaReal(alias_, SemExtensao(tabela_));
    if (!real)
        throw ErroBanco(
            QStringLiteral("Tabela '%1' não encontrada no alias %2").arg(tabela_, alias_));
    tabelaReal_ = *real;
    colunas_ = catalogo.Colunas(alias_, tabelaReal_);
    chave_.clear();
    // Builds chave_ as column indexes in primary-key order, looking for positions 1, 2, … until
    // one is missing. Example: A at position 2, B at 0, C at 1 gives {2, 0}. With no column at
    // position 1, chave_ stays empty and the table counts as having no key.
    for (int pos = 1;; ++pos) {
        int achada = -1;
        for (int i = 0; i < colunas_.size(); ++i)
            if (colunas_[i].posicaoChave == pos) achada = i;
        if (achada < 0) break;
        chave_.append(achada);
    }
    campos_.clear();
    for (const Coluna& c : colunas_)
        campos_.append(Campo(c.nome, c.tipo, c.tamanho));
    // Set before Refresh because Refresh needs an active table. A failed read returns the table to
    // closed.
    estado_ = EstadoTabela::Navegacao;
    try {
        Refresh();
    } catch (...) {
        estado_ = EstadoTabela::Inativa;
        throw;
    }
}

void Tabela::Close() {
    if (!Active()) return;
    if (estado_ == EstadoTabela::Edicao || estado_ == EstadoTabela::Insercao) Cancel();
    LiberaBloqueio();
    estado_ = EstadoTabela::Inativa;
    linhas_.clear();
    campos_.clear();
    atual_ = 0;
    eof_ = bof_ = true;
}

// Has two modes. With an empty where, it replaces linhas_ with every row sorted by key and returns
// an empty vector. Otherwise it leaves linhas_ untouched and returns the first matching row in key
// order, or an empty vector when nothing matches. The values are bound in order to the ? marks of
// where.
QVector<QVariant> Tabela::LeLinha(const QString& where, const QVariantList& valores) {
    QStringList nomes;
    for (const Coluna& c : colunas_)
        nomes.append(Dialeto::Quota(c.nome));
    QStringList ordem;
    for (int i : chave_)
        ordem.append(Dialeto::Quota(colunas_[i].nome));
    QString sql = QStringLiteral("SELECT %1 FROM %2")
                      .arg(nomes.join(QStringLiteral(", ")),
                           sessao_.dialeto().QualificaTabela(alias_, tabelaReal_));
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    if (!ordem.isEmpty()) sql += QStringLiteral(" ORDER BY ") + ordem.join(QStringLiteral(", "));
    QSqlQuery q(sessao_.Conexao());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) LancaErroNativo(sessao_.Backend(), q.lastError());
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec()) LancaErroNativo(sessao_.Backend(), q.lastError());
    QVector<QVariant> primeira;
    const bool todas = where.isEmpty();
    if (todas) linhas_.clear();
    while (q.next()) {
        QVector<QVariant> linha;
        for (int i = 0; i < colunas_.size(); ++i)
            linha.append(ConverteLido(q.value(i), colunas_[i].tipo));
        if (!todas) return linha;
        linhas_.append(linha);
    }
    return primeira;
}

// Posts a pending edit and remembers the current row's key. It then rereads everything and returns
// to the row with that key. When that row is gone, or the table has no key, the cursor goes to the
// first row.
void Tabela::Refresh() {
    ExigeAtiva();
    ModoNavegacao();
    const QVariantList chaveAtual =
        atual_ < linhas_.size() ? ValoresChave(linhas_[atual_]) : QVariantList();
    LeLinha({}, {});
    const qsizetype pos = chaveAtual.isEmpty() ? -1 : Posicao(chaveAtual);
    atual_ = pos >= 0 ? pos : 0;
    bof_ = atual_ == 0;
    eof_ = linhas_.isEmpty();
    CarregaAtual();
}

QVariantList Tabela::ValoresChave(const QVector<QVariant>& linha) const {
    QVariantList chave;
    for (int i : chave_)
        chave.append(linha[i]);
    return chave;
}

// Compares whole key lists one by one and returns -1 when none matches. An empty key matches every
// row, so callers check chave_ first.
qsizetype Tabela::Posicao(const QVariantList& chave) const {
    for (qsizetype i = 0; i < linhas_.size(); ++i)
        if (ValoresChave(linhas_[i]) == chave) return i;
    return -1;
}

// Joins the uppercased alias, the table name without its extension and each key value with the
// 0x1f character. Example: alias "ctarec", table "Clientes.DB" and key {42} give CTAREC, CLIENTES
// and 42 with that separator between them.
QString ChaveBloqueioRegistro(const QString& alias, const QString& tabela,
                              const QVariantList& chave) {
    QStringList partes{alias.toUpper(), SemExtensao(tabela).toUpper()};
    for (const QVariant& v : chave)
        partes.append(TextoChave(v));
    return partes.join(QChar(0x1f));
}

QString Tabela::ChaveBloqueio(const QVariantList& chave) const {
    return ChaveBloqueioRegistro(alias_, tabelaReal_, chave);
}

// Gives one "= ?" per key column in key order, joined by AND, so callers bind key values in that
// same order. A table without a key gives an empty string.
QString Tabela::WhereChave() const {
    QStringList partes;
    for (int i : chave_)
        partes.append(Dialeto::Quota(colunas_[i].nome) + QStringLiteral(" = ?"));
    return partes.join(QStringLiteral(" AND "));
}

// On an empty table, or past the end, each field gets a null value converted to its column type.
void Tabela::CarregaAtual() {
    for (int i = 0; i < campos_.size(); ++i)
        campos_[i].CarregaValor(atual_ < linhas_.size() ? linhas_[atual_][i]
                                                        : ConverteLido({}, colunas_[i].tipo));
}

void Tabela::DefineGravavel(bool gravavel) {
    for (Campo& c : campos_)
        c.DefineGravavel(gravavel);
}

// A pending change is posted before any move; if Post throws, the move does not happen.
void Tabela::ModoNavegacao() {
    if (estado_ == EstadoTabela::Edicao || estado_ == EstadoTabela::Insercao) Post();
}

// Queries the engine rather than linhas_, so it finds rows written since the last read. Field
// names are split on ';' and matched without case. Values beyond the number of names are ignored.
// A null value becomes IS NULL and binds nothing.
bool Tabela::Locate(const QString& campos, const QVariantList& valores) {
    ExigeAtiva();
    ModoNavegacao();
    const QStringList nomes = campos.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (nomes.isEmpty() || valores.size() < nomes.size())
        throw ErroBanco(QStringLiteral("Locate com %1 campo(s) e %2 valor(es)")
                            .arg(nomes.size())
                            .arg(valores.size()));
    QStringList condicoes;
    QVariantList parametros;
    for (qsizetype n = 0; n < nomes.size(); ++n) {
        const Coluna* coluna = nullptr;
        for (const Coluna& c : colunas_)
            if (c.nome.compare(nomes[n].trimmed(), Qt::CaseInsensitive) == 0) coluna = &c;
        if (!coluna)
            throw ErroBanco(QStringLiteral("Campo '%1' não encontrado na tabela %2")
                                .arg(nomes[n].trimmed(), tabela_));
        if (valores[n].isNull()) {
            condicoes.append(Dialeto::Quota(coluna->nome) + QStringLiteral(" IS NULL"));
        } else {
            condicoes.append(Dialeto::Quota(coluna->nome) + QStringLiteral(" = ?"));
            parametros.append(sessao_.dialeto().ValorParaBanco(
                ConverteLido(valores[n], coluna->tipo), TipoCampo::Desconhecido, coluna->tipo));
        }
    }
    const QVector<QVariant> linha = LeLinha(condicoes.join(QStringLiteral(" AND ")), parametros);
    if (linha.isEmpty()) return false;
    // Another station may have added or changed the row since the table was read.
    qsizetype pos = chave_.isEmpty() ? -1 : Posicao(ValoresChave(linha));
    // A row not yet in memory goes at the end, not in key order, until the next Refresh. Without a
    // key, every found row is appended this way.
    if (pos < 0) {
        linhas_.append(linha);
        pos = linhas_.size() - 1;
    } else {
        linhas_[pos] = linha;
    }
    atual_ = pos;
    eof_ = bof_ = false;
    CarregaAtual();
    return true;
}

void Tabela::First() {
    ExigeAtiva();
    ModoNavegacao();
    // bof_ is set even on an empty table; eof_ is set only when there are no rows.
    atual_ = 0;
    bof_ = true;
    eof_ = linhas_.isEmpty();
    CarregaAtual();
}

void Tabela::Last() {
    ExigeAtiva();
    ModoNavegacao();
    // Stays on the last row with eof_ set, so a following Prior moves back from it.
    atual_ = linhas_.isEmpty() ? 0 : linhas_.size() - 1;
    eof_ = true;
    bof_ = linhas_.isEmpty();
    CarregaAtual();
}

void Tabela::Next() {
    ExigeAtiva();
    ModoNavegacao();
    bof_ = false;
    // At the last row the cursor stays put and only eof_ is raised.
    if (atual_ + 1 < linhas_.size()) {
        ++atual_;
        CarregaAtual();
    } else {
        eof_ = true;
    }
}

void Tabela::Prior() {
    ExigeAtiva();
    ModoNavegacao();
    eof_ = false;
    // At the first row the cursor stays put and only bof_ is raised.
    if (atual_ > 0) {
        --atual_;
        CarregaAtual();
    } else {
        bof_ = true;
    }
}

// Inserting takes no lock. atual_ is kept, so a Cancel reloads the row that was current before
// Append.
void Tabela::Append() {
    ExigeAtiva();
    ModoNavegacao();
    for (int i = 0; i < campos_.size(); ++i)
        campos_[i].CarregaValor(ConverteLido({}, colunas_[i].tipo));
    estado_ = EstadoTabela::Insercao;
    DefineGravavel(true);
}

void Tabela::Edit() {
    ExigeAtiva();
    // A second Edit during an edit or insert does nothing.
    if (estado_ == EstadoTabela::Edicao || estado_ == EstadoTabela::Insercao) return;
    if (linhas_.isEmpty())
        throw ErroBanco(QStringLiteral("A tabela %1 não tem registro para alterar").arg(tabela_));
    if (chave_.isEmpty())
        throw ErroBanco(QStringLiteral("A tabela %1 não tem chave primária: o registro não pode "
                                       "ser bloqueado")
                            .arg(tabela_));
    const QVariantList chave = ValoresChave(linhas_[atual_]);
    // The lock is taken before the reread. If the reread throws or finds the row gone, the local
    // guard releases the lock when it goes out of scope.
    auto guarda =
        std::make_unique<GuardaBloqueio>(sessao_, ChaveBloqueio(chave), tabelaReal_.toUpper());
    QVariantList parametros;
    for (qsizetype k = 0; k < chave.size(); ++k)
        parametros.append(sessao_.dialeto().ValorParaBanco(chave[k], TipoCampo::Desconhecido,
                                                           colunas_[chave_[k]].tipo));
    // The row as it is now, not as it was read: another station may have changed it.
    const QVector<QVariant> atualizada = LeLinha(WhereChave(), parametros);
    if (atualizada.isEmpty())
        throw ErroBanco(
            QStringLiteral("O registro da tabela %1 foi excluído por outro usuário").arg(tabela_));
    linhas_[atual_] = atualizada;
    CarregaAtual();
    bloqueio_ = std::move(guarda);
    // The key as it was at Edit time; Post's UPDATE matches on it, so an edited key column is
    // written too.
    chaveEditada_ = chave;
    estado_ = EstadoTabela::Edicao;
    DefineGravavel(true);
}

void Tabela::Post() {
    ExigeAtiva();
    if (estado_ == EstadoTabela::Navegacao) return;
    const Dialeto& d = sessao_.dialeto();
    QSqlQuery q(sessao_.Conexao());
    QVector<QVariant> linha;
    for (const Campo& c : campos_)
        linha.append(c.Value());
    // The in-memory row holds the field values, not any defaults the engine filled into omitted
    // columns.
    if (estado_ == EstadoTabela::Insercao) {
        QStringList nomes, marcas;
        QVariantList valores;
        for (int i = 0; i < colunas_.size(); ++i) {
            if (linha[i].isNull()) continue;  // leaves the column's default to the engine
            nomes.append(Dialeto::Quota(colunas_[i].nome));
            marcas.append(QStringLiteral("?"));
            valores.append(d.ValorParaBanco(linha[i], TipoCampo::Desconhecido, colunas_[i].tipo));
        }
        if (nomes.isEmpty())
            throw ErroBanco(
                QStringLiteral("Registro vazio não pode ser gravado em %1").arg(tabela_));
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(d.QualificaTabela(alias_, tabelaReal_), nomes.join(QStringLiteral(", ")),
                           marcas.join(QStringLiteral(", "))));
        for (const QVariant& v : valores)
            q.addBindValue(v);
        if (!q.exec()) LancaErroNativo(sessao_.Backend(), q.lastError());
        // A key already held in memory replaces that row; otherwise the row goes at the end and
        // becomes current.
        qsizetype pos = chave_.isEmpty() ? -1 : Posicao(ValoresChave(linha));
        if (pos < 0) {
            linhas_.append(linha);
            pos = linhas_.size() - 1;
        } else {
            linhas_[pos] = linha;
        }
        atual_ = pos;
    } else {
        // Sets every column, key columns included, and matches the row by chaveEditada_.
        QStringList atribuicoes;
        for (const Coluna& c : colunas_)
            atribuicoes.append(Dialeto::Quota(c.nome) + QStringLiteral(" = ?"));
        q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(d.QualificaTabela(alias_, tabelaReal_),
                           atribuicoes.join(QStringLiteral(", ")), WhereChave()));
        for (int i = 0; i < colunas_.size(); ++i)
            q.addBindValue(d.ValorParaBanco(linha[i], TipoCampo::Desconhecido, colunas_[i].tipo));
        for (qsizetype k = 0; k < chaveEditada_.size(); ++k)
            q.addBindValue(d.ValorParaBanco(chaveEditada_[k], TipoCampo::Desconhecido,
                                            colunas_[chave_[k]].tipo));
        if (!q.exec()) LancaErroNativo(sessao_.Backend(), q.lastError());
        // Zero affected rows means the row is gone. The throw leaves the table in Edicao with its
        // lock held, like a failed exec.
        if (q.numRowsAffected() == 0)
            throw ErroBanco(QStringLiteral("O registro da tabela %1 foi excluído por outro usuário")
                                .arg(tabela_));
        linhas_[atual_] = linha;
    }
    eof_ = bof_ = false;
    estado_ = EstadoTabela::Navegacao;
    DefineGravavel(false);
    LiberaBloqueio();
}

// Drops field changes by reloading the current row. After Append, that row is the one current
// before the insert began.
void Tabela::Cancel() {
    ExigeAtiva();
    if (estado_ == EstadoTabela::Navegacao) return;
    estado_ = EstadoTabela::Navegacao;
    DefineGravavel(false);
    LiberaBloqueio();
    CarregaAtual();
}

void Tabela::Delete() {
    ExigeAtiva();
    // A record that is only being inserted was never written, so deleting it just cancels.
    if (estado_ == EstadoTabela::Insercao) {
        Cancel();
        return;
    }
    if (linhas_.isEmpty())
        throw ErroBanco(QStringLiteral("A tabela %1 não tem registro para excluir").arg(tabela_));
    if (chave_.isEmpty())
        throw ErroBanco(QStringLiteral("A tabela %1 não tem chave primária: o registro não pode "
                                       "ser bloqueado")
                            .arg(tabela_));
    const QVariantList chave =
        estado_ == EstadoTabela::Edicao ? chaveEditada_ : ValoresChave(linhas_[atual_]);
    // A delete needs the row's lock too; one taken by Edit is reused.
    std::unique_ptr<GuardaBloqueio> guarda = std::move(bloqueio_);
    if (!guarda)
        guarda =
            std::make_unique<GuardaBloqueio>(sessao_, ChaveBloqueio(chave), tabelaReal_.toUpper());
    const Dialeto& d = sessao_.dialeto();
    QSqlQuery q(sessao_.Conexao());
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2")
                  .arg(d.QualificaTabela(alias_, tabelaReal_), WhereChave()));
    for (qsizetype k = 0; k < chave.size(); ++k)
        q.addBindValue(
            d.ValorParaBanco(chave[k], TipoCampo::Desconhecido, colunas_[chave_[k]].tipo));
    // On failure the lock goes back to the edit in progress; otherwise the guard releases it as it
    // leaves scope.
    if (!q.exec()) {
        if (estado_ == EstadoTabela::Edicao) bloqueio_ = std::move(guarda);
        LancaErroNativo(sessao_.Backend(), q.lastError());
    }
    linhas_.removeAt(atual_);
    // Example: with 3 rows, deleting index 2 leaves 2 rows and moves to index 1. Deleting the only
    // row leaves atual_ at 0 with eof_ set.
    if (atual_ >= linhas_.size() && atual_ > 0) --atual_;
    eof_ = linhas_.isEmpty();
    estado_ = EstadoTabela::Navegacao;
    DefineGravavel(false);
    CarregaAtual();
}

// Also true when this session holds the lock itself. A table without rows or without a key always
// reports false.
bool Tabela::IsRecordLocked() {
    ExigeAtiva();
    if (linhas_.isEmpty() || chave_.isEmpty()) return false;
    return sessao_.RegistroBloqueado(ChaveBloqueio(ValoresChave(linhas_[atual_])));
}

// Matches without case and returns the first such field, or null when none.
Campo* Tabela::FindField(const QString& nome) {
    for (Campo& c : campos_)
        if (c.FieldName().compare(nome, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

Campo& Tabela::FieldByName(const QString& nome) {
    if (Campo* c = FindField(nome)) return *c;
    throw ErroBanco(QStringLiteral("Campo '%1' não encontrado na tabela %2").arg(nome, tabela_));
}

QStringList Tabela::Chave() const {
    QStringList nomes;
    for (int i : chave_)
        nomes.append(colunas_[i].nome);
    return nomes;
}

// Resetting the guard is what releases the lock.
void Tabela::LiberaBloqueio() {
    bloqueio_.reset();
    chaveEditada_.clear();
}

}  // namespace lumo::db
