/*
 * Supplies the PostgreSQL dialect, where each alias is a schema, together with the factory that
 * picks a dialect by engine. Placeholder values for date, time and timestamp columns are first
 * brought to the column's Qt type with ConverteLido and then written as ISO text. Booleans go as
 * bool, and other values pass through unchanged. The table list comes from information_schema.
 * Columns come from the system catalogue, which reports names, declared text lengths and
 * primary-key positions for Catalogo.
 */
#include <QSqlError>
#include <QSqlQuery>

#include "data/db/dialeto.h"

namespace lumo::db {

// Defined in dialeto_sqlite.cpp; the factory below falls back to it.
std::unique_ptr<Dialeto> CriaDialetoSQLite();

namespace {

// One schema per alias. Values travel as text literals that the server casts to the column's
// type, so no client-side time-zone conversion touches a date.
class DialetoPostgreSQL : public Dialeto {
public:
    Motor Tipo() const override { return Motor::PostgreSQL; }

    QString LiteralData(const QDate& data) const override {
        return QLatin1Char('\'') + data.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
    }

    QVariant ValorParaBanco(const QVariant& valor, TipoCampo tipoParametro,
                            TipoCampo tipoColuna) const override {
        // The column's type outranks the parameter's, so a value set with SetAsString that meets a
        // Data column is still sent as a date.
        const TipoCampo tipo = tipoColuna != TipoCampo::Desconhecido ? tipoColuna : tipoParametro;
        // A null stays a plain null whatever the type.
        if (valor.isNull()) return QVariant();
        switch (tipo) {
            case TipoCampo::Data:
                return ConverteLido(valor, TipoCampo::Data)
                    .toDate()
                    .toString(QStringLiteral("yyyy-MM-dd"));
            case TipoCampo::DataHora:
                return ConverteLido(valor, TipoCampo::DataHora)
                    .toDateTime()
                    .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
            case TipoCampo::Hora:
                return ConverteLido(valor, TipoCampo::Hora)
                    .toTime()
                    .toString(QStringLiteral("HH:mm:ss"));
            case TipoCampo::Logico:
                return valor.toBool();
            default:
                return valor;
        }
    }

    // A failed query or an unknown schema gives an empty list without error. Catalogo then treats
    // every table of the alias as missing.
    QStringList ListaTabelas(const QSqlDatabase& db, const QString& alias) const override {
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("SELECT table_name FROM information_schema.tables "
                           "WHERE table_schema = ?"));
        q.addBindValue(alias);
        QStringList nomes;
        if (q.exec())
            while (q.next())
                nomes.append(q.value(0).toString());
        return nomes;
    }

    QVector<Coluna> ListaColunas(const QSqlDatabase& db, const QString& alias,
                                 const QString& tabela) const override {
        QSqlQuery q(db);
        // The system catalogue directly: the information_schema views cost a tenth of a
        // second per table, paid for every table a session first touches. The names and sizes
        // are those information_schema reports ("character varying", its declared length, the
        // column's place in the primary key).
        q.prepare(QStringLiteral(
            "SELECT a.attname, CASE WHEN a.atttypid = 1042 THEN 'character' "
            "ELSE format_type(a.atttypid, NULL) END, "
            "CASE WHEN a.atttypid IN (1042, 1043) AND a.atttypmod > 0 THEN a.atttypmod - 4 "
            "ELSE 0 END, "
            "COALESCE((SELECT k.n FROM pg_index i, unnest(i.indkey) WITH ORDINALITY AS k(att, n) "
            "  WHERE i.indrelid = c.oid AND i.indisprimary AND k.att = a.attnum), 0) "
            "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
            "JOIN pg_namespace n ON n.oid = c.relnamespace "
            "WHERE n.nspname = ? AND c.relname = ? AND c.relkind IN ('r', 'v', 'p', 'f', 'm') "
            "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"));
        // Bound in the order of the two '?': schema name, then table name. For text columns the
        // length is atttypmod minus 4, so an atttypmod of 34 yields 30, and 0 means no declared
        // length. The key position is the column's 1-based ordinality in the primary key index, 0
        // when absent.
        q.addBindValue(alias);
        q.addBindValue(tabela);
        // Unlike ListaTabelas, a failed query goes to LancaErroNativo instead of yielding an empty
        // list.
        if (!q.exec()) LancaErroNativo(Motor::PostgreSQL, q.lastError());
        QVector<Coluna> colunas;
        while (q.next()) {
            Coluna c;
            c.nome = q.value(0).toString();
            c.tipoDeclarado = q.value(1).toString();
            // format_type with a NULL modifier gives the bare type name, so the length is handed
            // over separately as the override.
            c.tipo = TipoPorDeclaracao(c.tipoDeclarado, q.value(2).toInt(), &c.tamanho);
            c.posicaoChave = q.value(3).toInt();
            colunas.append(c);
        }
        return colunas;
    }
};

}  // namespace

// PostgreSQL gets this class; any other engine value gets the SQLite dialect.
std::unique_ptr<Dialeto> CriaDialeto(Motor motor) {
    if (motor == Motor::PostgreSQL) return std::make_unique<DialetoPostgreSQL>();
    return CriaDialetoSQLite();
}

}  // namespace lumo::db
