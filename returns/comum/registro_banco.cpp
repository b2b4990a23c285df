/*
 * Holds rows as ordered column/value pairs and builds select, insert, update and delete statements
 * from them, with every value bound as a parameter. Tables are written as a quoted ":alias:table"
 * name. Before a value is used, empty text becomes null, and text written to a sized text column
 * is cut to fit. Money passes between Currency and floating point, and dates pass between the
 * engine's day serial and QDate, counted from one fixed day.
 */
#include "returns/comum/registro_banco.h"

#include <QHash>
#include <QStringList>

#include "data/db/catalogo.h"
#include "data/db/dialeto.h"
#include "data/db/query.h"
#include "data/db/sessao.h"
#include "data/modelos/modelos.h"

namespace lumo::retorno {

namespace {

// Serial 0 maps to this day, so DataDe of serial 2 is 1900-01-01.
const QDate kDataZero(1899, 12, 30);

QString Nome(const QString& alias, const QString& tabela) {
    // Alias N_CTACOR and table CONTA give "\":N_CTACOR:CONTA\"" with the quotes included in the
    // SQL.
    return QStringLiteral("\":%1:%2\"").arg(alias, tabela);
}

// Empty text goes in as null, as every writer of the data layer stores it.
QVariant Normaliza(const QVariant& v) {
    // Only values of type QString are changed; an empty value of any other type passes through
    // unchanged.
    if (v.metaType().id() == QMetaType::QString && v.toString().isEmpty()) return QVariant();
    return v;
}

// Text longer than its column keeps the characters that fit, as a field of that size takes it
// ("RET" in a two-character column is stored "RE").
QVariant Cabe(db::Sessao& sessao, const QString& alias, const QString& tabela,
              const QString& coluna, const QVariant& v) {
    if (v.metaType().id() != QMetaType::QString) return v;
    const db::Coluna* c = sessao.catalogo().ColunaPorNome(alias, tabela, coluna);
    // The value passes unchanged when the column is unknown to the catalogue, is not text or has
    // no positive size.
    if (!c || c->tipo != db::TipoCampo::Texto || c->tamanho <= 0) return v;
    const QString texto = v.toString();
    return texto.size() > c->tamanho ? QVariant(texto.left(c->tamanho)) : v;
}

// "where" clause of the pairs; values bound as :k0, :k1...
QString Where(const Colunas& filtro, QVariantList& valores) {
    QStringList partes;
    for (qsizetype i = 0; i < filtro.size(); ++i) {
        // A null value becomes "is null" and takes no parameter. Placeholders keep the pair's
        // index, so [(A, ""), (B, 5)] gives "A is null and B = :k1", with no :k0.
        const QVariant v = Normaliza(filtro[i].second);
        if (v.isNull()) {
            partes.append(db::Dialeto::Quota(filtro[i].first) + QStringLiteral(" is null"));
            continue;
        }
        partes.append(db::Dialeto::Quota(filtro[i].first) + QStringLiteral(" = :k%1").arg(i));
        valores.append(v);
    }
    return partes.join(QStringLiteral(" and "));
}

void Liga(db::Consulta& q, const Colunas& filtro) {
    for (qsizetype i = 0; i < filtro.size(); ++i) {
        const QVariant v = Normaliza(filtro[i].second);
        // The same Normaliza test as in Where, so only the placeholders Where wrote are bound.
        if (!v.isNull()) q.ParamByName(QStringLiteral("k%1").arg(i)).SetValue(v);
    }
}

Registro Linha(const db::Consulta& q) {
    Registro r;
    for (const db::Campo& c : q.Fields())
        r.Define(c.FieldName(), c.Value());
    return r;
}

}  // namespace

const QVariant* Registro::Acha(const QString& coluna) const {
    for (const auto& [nome, valor] : valores_)
        if (nome.compare(coluna, Qt::CaseInsensitive) == 0) return &valor;
    return nullptr;
}

QVariant Registro::Valor(const QString& coluna) const {
    const QVariant* v = Acha(coluna);
    // A missing column yields an invalid QVariant, so Texto gives "", Dinheiro zero and Data an
    // invalid date.
    return v ? *v : QVariant();
}

QString Registro::Texto(const QString& coluna) const {
    return Valor(coluna).toString();
}

Currency Registro::Dinheiro(const QString& coluna) const {
    return DinheiroDe(Valor(coluna));
}

QDate Registro::Data(const QString& coluna) const {
    const QVariant v = Valor(coluna);
    // Timestamp columns give their date part only.
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
    return v.toDate();
}

void Registro::Define(const QString& coluna, const QVariant& valor) {
    for (auto& [nome, v] : valores_)
        if (nome.compare(coluna, Qt::CaseInsensitive) == 0) {
            // The column keeps the spelling and position it was first defined with; only new
            // columns go to the end.
            v = valor;
            return;
        }
    valores_.append({coluna, valor});
}

void Registro::Define(const QString& coluna, Currency valor) {
    Define(coluna, ValorDe(valor));
}

Currency DinheiroDe(const QVariant& valor) {
    // Null becomes zero, and text that will not parse also becomes zero instead of failing.
    if (valor.isNull()) return {};
    if (valor.metaType().id() == QMetaType::QString) {
        const auto c = Currency::Parse(valor.toString().trimmed().toStdString());
        return c ? *c : Currency{};
    }
    // Stored with four places: rounding at the fourth recovers the exact value.
    return Currency::FromDouble(valor.toDouble());
}

QVariant ValorDe(Currency valor) {
    return valor.ToDouble();
}

QString ColunaDeCampo(const QString& campo) {
    // Built on the first call from the receivable model's properties, keyed upper-case so the
    // lookup ignores case.
    static const QHash<QString, QString> colunas = [] {
        QHash<QString, QString> c;
        for (const InfoPropriedade& p : TREC_DUPLIC::Info().propriedades)
            c.insert(p.nome.toUpper(), p.campo.Name);
        return c;
    }();
    return colunas.value(campo.toUpper(), campo);
}

QDate DataDe(const Date& data) {
    // An empty engine date becomes an invalid QDate, and DataMotor turns an invalid QDate back
    // into an empty one.
    return data.Vazia() ? QDate() : kDataZero.addDays(data.Serial());
}

Date DataMotor(const QDate& data) {
    return data.isValid() ? Date::FromSerial(kDataZero.daysTo(data)) : Date();
}

void AcessoBanco::AbreSelecao(db::Consulta& q, const QString& alias, const QString& tabela,
                              const Colunas& filtro, const QString& ordem) const {
    QVariantList valores;
    QString sql = QStringLiteral("select * from %1").arg(Nome(alias, tabela));
    if (!filtro.isEmpty()) sql += QStringLiteral(" where ") + Where(filtro, valores);
    // The ordering is placed in the SQL as given, not bound.
    if (!ordem.isEmpty()) sql += QStringLiteral(" order by ") + ordem;
    q.Add(sql);
    Liga(q, filtro);
    q.Open();
}

Registro AcessoBanco::Primeiro(const QString& alias, const QString& tabela, const Colunas& filtro,
                               const QString& ordem) const {
    db::Consulta q(sessao_, alias);
    AbreSelecao(q, alias, tabela, filtro, ordem);
    // Only the first row is read; no match returns an empty Registro.
    return q.Eof() ? Registro() : Linha(q);
}

QVector<Registro> AcessoBanco::Todos(const QString& alias, const QString& tabela,
                                     const Colunas& filtro, const QString& ordem) const {
    db::Consulta q(sessao_, alias);
    AbreSelecao(q, alias, tabela, filtro, ordem);
    QVector<Registro> linhas;
    for (; !q.Eof(); q.Next())
        linhas.append(Linha(q));
    return linhas;
}

QVector<Registro> AcessoBanco::TodosEm(const QString& alias, const QString& tabela,
                                       const QString& coluna, const QStringList& valores,
                                       const QString& ordem) const {
    QVector<Registro> linhas;
    // An empty list returns before any statement, since SQL rejects "in ()".
    if (valores.isEmpty()) return linhas;
    QStringList marcas;
    for (qsizetype i = 0; i < valores.size(); ++i)
        marcas.append(QStringLiteral(":k%1").arg(i));
    db::Consulta q(sessao_, alias);
    QString sql = QStringLiteral("select * from %1 where %2 in (%3)")
                      .arg(Nome(alias, tabela), db::Dialeto::Quota(coluna),
                           marcas.join(QStringLiteral(", ")));
    if (!ordem.isEmpty()) sql += QStringLiteral(" order by ") + ordem;
    q.Add(sql);
    for (qsizetype i = 0; i < valores.size(); ++i)
        q.ParamByName(QStringLiteral("k%1").arg(i)).SetValue(valores[i]);
    q.Open();
    for (; !q.Eof(); q.Next())
        linhas.append(Linha(q));
    return linhas;
}

void AcessoBanco::Insere(const QString& alias, const QString& tabela,
                         const Colunas& valores) const {
    QStringList nomes, marcas;
    Colunas usados;
    for (const auto& [nome, valor] : valores) {
        const QVariant v = Cabe(sessao_, alias, tabela, nome, Normaliza(valor));
        // Null values leave the column out of the insert, and placeholders are numbered by the
        // columns used, so they stay contiguous.
        if (v.isNull()) continue;
        nomes.append(db::Dialeto::Quota(nome));
        marcas.append(QStringLiteral(":v%1").arg(usados.size()));
        usados.append({nome, v});
    }
    db::Consulta q(sessao_, alias);
    q.Add(QStringLiteral("insert into %1 (%2) values (%3)")
              .arg(Nome(alias, tabela), nomes.join(QStringLiteral(", ")),
                   marcas.join(QStringLiteral(", "))));
    for (qsizetype i = 0; i < usados.size(); ++i)
        q.ParamByName(QStringLiteral("v%1").arg(i)).SetValue(usados[i].second);
    q.ExecSQL();
}

int AcessoBanco::Atualiza(const QString& alias, const QString& tabela, const Colunas& valores,
                          const Colunas& chave) const {
    QStringList atribuicoes;
    // Every pair is assigned, nulls included, unlike Insere, which leaves them out.
    for (qsizetype i = 0; i < valores.size(); ++i)
        atribuicoes.append(db::Dialeto::Quota(valores[i].first) + QStringLiteral(" = :v%1").arg(i));
    QVariantList ignorados;
    db::Consulta q(sessao_, alias);
    q.Add(QStringLiteral("update %1 set %2 where %3")
              .arg(Nome(alias, tabela), atribuicoes.join(QStringLiteral(", ")),
                   Where(chave, ignorados)));
    for (qsizetype i = 0; i < valores.size(); ++i) {
        db::Parametro& p = q.ParamByName(QStringLiteral("v%1").arg(i));
        const QVariant v =
            Cabe(sessao_, alias, tabela, valores[i].first, Normaliza(valores[i].second));
        // A null is bound with a type: floating point for an original double, text for anything
        // else.
        if (v.isNull())
            p.SetNull(valores[i].second.metaType().id() == QMetaType::Double
                          ? db::TipoCampo::Flutuante
                          : db::TipoCampo::Texto);
        else
            p.SetValue(v);
    }
    // Where's own list of values is thrown away; the key is bound by name here.
    Liga(q, chave);
    q.ExecSQL();
    // Zero when the key matched no row.
    return q.RowsAffected();
}

int AcessoBanco::Exclui(const QString& alias, const QString& tabela, const Colunas& chave) const {
    QVariantList ignorados;
    db::Consulta q(sessao_, alias);
    q.Add(QStringLiteral("delete from %1 where %2")
              .arg(Nome(alias, tabela), Where(chave, ignorados)));
    Liga(q, chave);
    q.ExecSQL();
    return q.RowsAffected();
}

}  // namespace lumo::retorno
