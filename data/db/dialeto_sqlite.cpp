#include <QSqlError>
#include <QSqlQuery>

#include "data/db/dialeto.h"

namespace lumo::db {

namespace {

// Used for Data values: brought to QDate by ConverteLido, then written as yyyy-MM-dd.
QString TextoData(const QVariant& v) {
    return ConverteLido(v, TipoCampo::Data).toDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// SQLite has no date type: dates are stored as ISO text, which sorts and compares in date order.
class DialetoSQLite : public Dialeto {
public:
    Motor Tipo() const override { return Motor::SQLite; }

    // SQLite resolves a foreign key's table in the constrained table's own database file and
    // accepts no qualifier there.
    QString QualificaReferencia(const QString&, const QString& tabela) const override {
        // The alias is ignored; only the quoted table name is written.
        return Quota(tabela);
    }

    QString LiteralData(const QDate& data) const override {
        return QLatin1Char('\'') + data.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
    }

    QVariant ValorParaBanco(const QVariant& valor, TipoCampo tipoParametro,
                            TipoCampo tipoColuna) const override {
        // As in the PostgreSQL dialect, the column's type takes precedence over the parameter's,
        // and a null stays null.
        const TipoCampo tipo = tipoColuna != TipoCampo::Desconhecido ? tipoColuna : tipoParametro;
        if (valor.isNull()) return QVariant();
        switch (tipo) {
            case TipoCampo::Data:
                return TextoData(valor);
            case TipoCampo::DataHora: {
                const QDateTime d = ConverteLido(valor, TipoCampo::DataHora).toDateTime();
                // Milliseconds are written only when nonzero, so whole-second values keep the
                // shorter text form.
                return d.toString(d.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                                  : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            }
            case TipoCampo::Hora:
                return ConverteLido(valor, TipoCampo::Hora)
                    .toTime()
                    .toString(QStringLiteral("HH:mm:ss"));
            case TipoCampo::Logico:
                // SQLite has no boolean storage class, so true and false are stored as the
                // integers 1 and 0.
                return valor.toBool() ? 1 : 0;
            default:
                return valor;
        }
    }

    QStringList ListaTabelas(const QSqlDatabase& db, const QString& alias) const override {
        QSqlQuery q(db);
        QStringList nomes;
        // Both tables and views count. A failed query, such as one on a schema name the connection
        // lacks, gives an empty list.
        if (q.exec(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type IN ('table', "
                                  "'view')")
                       .arg(Quota(alias))))
            while (q.next())
                nomes.append(q.value(0).toString());
        return nomes;
    }

    QVector<Coluna> ListaColunas(const QSqlDatabase& db, const QString& alias,
                                 const QString& tabela) const override {
        QSqlQuery q(db);
        QVector<Coluna> colunas;
        // table_info returns one row per column (name at index 1, declared type at 2, primary-key
        // position at 5, 0 for non-key columns) and no rows for a missing table.
        if (!q.exec(QStringLiteral("PRAGMA %1.table_info(%2)").arg(Quota(alias), Quota(tabela))))
            LancaErroNativo(Motor::SQLite, q.lastError());
        while (q.next()) {
            Coluna c;
            c.nome = q.value(1).toString();
            c.tipoDeclarado = q.value(2).toString();
            // No override is passed, so the length comes from the declared text, as in
            // "VARCHAR(30)" giving 30.
            c.tipo = TipoPorDeclaracao(c.tipoDeclarado, 0, &c.tamanho);
            c.posicaoChave = q.value(5).toInt();
            colunas.append(c);
        }
        return colunas;
    }
};

}  // namespace

std::unique_ptr<Dialeto> CriaDialetoSQLite() {
    return std::make_unique<DialetoSQLite>();
}

}  // namespace lumo::db
