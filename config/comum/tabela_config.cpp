#include "config/comum/tabela_config.h"

#include <QDate>
#include <cmath>

#include "data/db/erros.h"
#include "data/db/query.h"
#include "data/db/sessao.h"
#include "data/db/tabela.h"
#include "data/schema/descricao.h"

namespace lumo {

namespace {

const QString kAlias = QStringLiteral("N_CTAREC");

// Wraps a column name in double quotes, so a name such as Codigo da Conta becomes "Codigo da
// Conta" and spaces or mixed case survive in the SQL.
QString Quota(const QString& coluna) {
    return QLatin1Char('"') + coluna + QLatin1Char('"');
}

}  // namespace

int InteiroDe(const TRegistroConfig& registro, const QString& propriedade) {
    bool ok = false;
    const double v = registro.value(propriedade).toDouble(&ok);
    return ok ? static_cast<int>(std::llround(v)) : 0;
}

// A null or missing value gives an empty string.
QString TextoDe(const TRegistroConfig& registro, const QString& propriedade) {
    const QVariant v = registro.value(propriedade);
    return v.isNull() ? QString() : v.toString().trimmed();
}

TTabelaConfig::TTabelaConfig(db::Sessao& sessao, const QString& tabela,
                             QStringList textoComoDigitado)
    : sessao_(sessao),
      descricao_(DescricaoDe(kAlias, tabela)),
      comoDigitado_(std::move(textoComoDigitado)) {
    // A missing description or a key of more than one column throws, so Chave, Busca and Exclui
    // can always rely on a single key column.
    if (!descricao_ || descricao_->chave.size() != 1)
        throw db::ErroBanco(QStringLiteral("Tabela de configuração desconhecida: %1").arg(tabela));
    chave_ = descricao_->Coluna(descricao_->chave.first())->propriedade;
}

// The property is matched without regard to case, and an unknown property gives null. For example,
// Texto "  abc " becomes "ABC" (or "abc" if the column is kept as typed). Moeda 1.234567 becomes
// 1.2346. Numero "12" becomes the int 12, while 12.5 and 3e9 stay double. Inteiro "2.5" rounds to
// 3, and blank text becomes null.
QVariant TTabelaConfig::Normaliza(const QString& propriedade, const QVariant& valor) const {
    const DescricaoColuna* c = nullptr;
    for (const DescricaoColuna& d : descricao_->colunas)
        if (d.propriedade.compare(propriedade, Qt::CaseInsensitive) == 0) c = &d;
    if (!c || valor.isNull() || !valor.isValid()) return {};
    switch (c->tipo) {
        case TipoColuna::Texto:
        case TipoColuna::Memo: {
            QString t = valor.toString().trimmed();
            if (t.isEmpty()) return {};
            return comoDigitado_.contains(c->propriedade) ? t : t.toUpper();
        }
        case TipoColuna::Data: {
            const QDate d = valor.typeId() == QMetaType::QDate
                                ? valor.toDate()
                                : QDate::fromString(valor.toString(), Qt::ISODate);
            return d.isValid() ? QVariant(d) : QVariant();
        }
        case TipoColuna::Moeda: {
            bool ok = false;
            const double v = valor.toDouble(&ok);
            return ok ? QVariant(std::round(v * 10000.0) / 10000.0) : QVariant();
        }
        case TipoColuna::Numero: {
            if (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty())
                return {};
            bool ok = false;
            const double v = valor.toDouble(&ok);
            if (!ok) return {};
            if (v == std::trunc(v) && std::fabs(v) < 2e9) return static_cast<int>(v);
            return v;
        }
        case TipoColuna::Inteiro16:
        case TipoColuna::Inteiro32: {
            if (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty())
                return {};
            bool ok = false;
            const double v = valor.toDouble(&ok);
            return ok ? QVariant(static_cast<int>(std::llround(v))) : QVariant();
        }
    }
    return {};
}

// Keys are visited in QVariantMap order, which is alphabetical, so "first" means the first failing
// property by name. A single unknown key fails the whole record.
TFalhaValidacao TTabelaConfig::ConfereValores(const TRegistroConfig& registro) const {
    for (auto it = registro.cbegin(); it != registro.cend(); ++it) {
        const DescricaoColuna* c = nullptr;
        for (const DescricaoColuna& d : descricao_->colunas)
            if (d.propriedade.compare(it.key(), Qt::CaseInsensitive) == 0) c = &d;
        if (!c) return {it.key(), QStringLiteral("Campo desconhecido: %1").arg(it.key())};
        const QVariant& v = it.value();
        if (v.isNull() || !v.isValid()) continue;
        switch (c->tipo) {
            case TipoColuna::Texto:
                // Length is measured after trimming, so surrounding spaces do not count against
                // the column's size.
                if (c->tamanho > 0 && v.toString().trimmed().size() > c->tamanho)
                    return {c->propriedade, QStringLiteral("%1 aceita no máximo %2 caracteres")
                                                .arg(c->propriedade)
                                                .arg(c->tamanho)};
                break;
            case TipoColuna::Memo:
                break;
            case TipoColuna::Data:
                if (v.typeId() != QMetaType::QDate && !v.toString().trimmed().isEmpty() &&
                    !QDate::fromString(v.toString(), Qt::ISODate).isValid())
                    return {c->propriedade,
                            QStringLiteral("%1 não é uma data (aaaa-mm-dd)").arg(c->propriedade)};
                break;
            // Every numeric column type lands here. Blank text passes, because Normaliza stores it
            // as null. The 2e9 limit keeps values within an int.
            default: {
                if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) break;
                bool ok = false;
                const double d = v.toDouble(&ok);
                if (!ok || !std::isfinite(d) || std::fabs(d) > 2e9)
                    return {c->propriedade,
                            QStringLiteral("%1 deve ser um número").arg(c->propriedade)};
            }
        }
    }
    return {};
}

// Rows are ordered by key. Fields without a described column are dropped, and each value goes
// through Normaliza.
QVector<TRegistroConfig> TTabelaConfig::Todos() const {
    db::Consulta q(sessao_, kAlias);
    q.Add(QStringLiteral("select * from \":%1:%2\" order by %3")
              .arg(kAlias, descricao_->tabela, Quota(descricao_->chave.first())));
    q.Open();
    QVector<TRegistroConfig> r;
    for (q.First(); !q.Eof(); q.Next()) {
        TRegistroConfig linha;
        for (const db::Campo& campo : q.Fields())
            if (const DescricaoColuna* c = descricao_->Coluna(campo.FieldName()))
                linha.insert(c->propriedade, Normaliza(c->propriedade, campo.Value()));
        r.append(linha);
    }
    return r;
}

// Returns nullopt when no row has the key.
std::optional<TRegistroConfig> TTabelaConfig::Busca(int id) const {
    db::Consulta q(sessao_, kAlias);
    q.Add(QStringLiteral("select * from \":%1:%2\" where %3 = :pId")
              .arg(kAlias, descricao_->tabela, Quota(descricao_->chave.first())));
    q.ParamByName(QStringLiteral("pId")).SetAsInteger(id);
    q.Open();
    if (q.Eof()) return std::nullopt;
    TRegistroConfig linha;
    for (const db::Campo& campo : q.Fields())
        if (const DescricaoColuna* c = descricao_->Coluna(campo.FieldName()))
            linha.insert(c->propriedade, Normaliza(c->propriedade, campo.Value()));
    return linha;
}

// The values bind to :p0, :p1 and so on in list order, so `where` must name them in that order.
int TTabelaConfig::Conta(const QString& tabela, const QString& where,
                         const QVariantList& valores) const {
    db::Consulta q(sessao_, kAlias);
    q.Add(QStringLiteral("select count(*) from \":%1:%2\" where %3").arg(kAlias, tabela, where));
    for (int i = 0; i < valores.size(); ++i)
        q.ParamByName(QStringLiteral("p%1").arg(i)).SetValue(valores[i]);
    q.Open();
    return q.Eof() ? 0 : static_cast<int>(q.Fields()[0].AsLargeInt());
}

// Properties that normalise to null are left out of the column list, so those columns take
// whatever the table gives an unnamed column. Parameters are numbered by the values kept, so they
// always run :p0, :p1 and so on without gaps.
void TTabelaConfig::Insere(const TRegistroConfig& registro) {
    QStringList colunas, parametros;
    QVariantList valores;
    for (const DescricaoColuna& c : descricao_->colunas) {
        const QVariant v = Normaliza(c.propriedade, registro.value(c.propriedade));
        if (v.isNull()) continue;
        colunas.append(Quota(c.nome));
        parametros.append(QStringLiteral(":p%1").arg(valores.size()));
        valores.append(v);
    }
    db::Consulta q(sessao_, kAlias);
    q.Add(QStringLiteral("insert into \":%1:%2\" (%3) values (%4)")
              .arg(kAlias, descricao_->tabela, colunas.join(QStringLiteral(", ")),
                   parametros.join(QStringLiteral(", "))));
    for (int i = 0; i < valores.size(); ++i)
        q.ParamByName(QStringLiteral("p%1").arg(i)).SetValue(valores[i]);
    q.ExecSQL();
}

// Each attempt draws ProximoId and inserts in a transaction of its own. A duplicate key throws
// before Commit, and the loop draws again. The fourth duplicate (tentativa 3) is rethrown.
void TTabelaConfig::InsereComNovoId(TRegistroConfig& registro) {
    for (int tentativa = 0;; ++tentativa) {
        try {
            db::Transacao t(sessao_);
            registro.insert(chave_, ProximoId());
            Insere(registro);
            t.Commit();
            return;
        } catch (const db::ErroChaveDuplicada&) {
            if (tentativa >= 3) throw;
        }
    }
}

// Properties are matched with exact case here, unlike Normaliza. The key is never set. A value
// that normalises to null is written as "= null" rather than skipped. When nothing remains to set,
// no statement runs and the result is 0.
int TTabelaConfig::Atualiza(const TRegistroConfig& registro, const QStringList& propriedades) {
    QStringList atribuicoes;
    QVariantList valores;
    for (const QString& p : propriedades) {
        const DescricaoColuna* c = nullptr;
        for (const DescricaoColuna& d : descricao_->colunas)
            if (d.propriedade == p) c = &d;
        if (!c || p == chave_) continue;
        const QVariant v = Normaliza(p, registro.value(p));
        if (v.isNull()) {
            atribuicoes.append(Quota(c->nome) + QStringLiteral(" = null"));
            continue;
        }
        atribuicoes.append(Quota(c->nome) + QStringLiteral(" = :p%1").arg(valores.size()));
        valores.append(v);
    }
    if (atribuicoes.isEmpty()) return 0;
    db::Consulta q(sessao_, kAlias);
    q.Add(QStringLiteral("update \":%1:%2\" set %3 where %4 = :pId")
              .arg(kAlias, descricao_->tabela, atribuicoes.join(QStringLiteral(", ")),
                   Quota(descricao_->chave.first())));
    for (int i = 0; i < valores.size(); ++i)
        q.ParamByName(QStringLiteral("p%1").arg(i)).SetValue(valores[i]);
    // The row is chosen by the key that the record itself holds, so a record without one targets
    // id 0.
    q.ParamByName(QStringLiteral("pId")).SetAsInteger(InteiroDe(registro, chave_));
    q.ExecSQL();
    return q.RowsAffected();
}

int TTabelaConfig::Exclui(int id) {
    db::Consulta q(sessao_, kAlias);
    q.Add(QStringLiteral("delete from \":%1:%2\" where %3 = :pId")
              .arg(kAlias, descricao_->tabela, Quota(descricao_->chave.first())));
    q.ParamByName(QStringLiteral("pId")).SetAsInteger(id);
    q.ExecSQL();
    return q.RowsAffected();
}

// An empty table, where max is null, gives 1; a greatest key of 41 gives 42.
int TTabelaConfig::ProximoId() const {
    db::Consulta q(sessao_, kAlias);
    q.Add(QStringLiteral("select max(%3) from \":%1:%2\"")
              .arg(kAlias, descricao_->tabela, Quota(descricao_->chave.first())));
    q.Open();
    return (q.Eof() || q.Fields()[0].IsNull()) ? 1 : static_cast<int>(q.Fields()[0].AsFloat()) + 1;
}

// Success is read as a negative return from TravaRegistros.
bool TTabelaConfig::Trava(int id) {
    return sessao_.TravaRegistros(
               {db::ChaveBloqueioRegistro(kAlias, descricao_->tabela, {QVariant(id)})}) < 0;
}

void TTabelaConfig::Libera(int id) {
    sessao_.LiberaRegistros(
        {db::ChaveBloqueioRegistro(kAlias, descricao_->tabela, {QVariant(id)})});
}

}  // namespace lumo
