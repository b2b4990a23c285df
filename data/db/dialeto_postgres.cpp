#include <QSqlError>
#include <QSqlQuery>

#include "data/db/dialeto.h"

namespace lumo::db {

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
        const TipoCampo tipo = tipoColuna != TipoCampo::Desconhecido ? tipoColuna : tipoParametro;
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
        q.prepare(QStringLiteral(
            "SELECT c.column_name, c.data_type, COALESCE(c.character_maximum_length, 0), "
            "COALESCE((SELECT k.ordinal_position FROM information_schema.key_column_usage k "
            "  JOIN information_schema.table_constraints t "
            "    ON t.constraint_name = k.constraint_name AND t.table_schema = k.table_schema "
            "   AND t.table_name = k.table_name AND t.constraint_type = 'PRIMARY KEY' "
            "  WHERE k.table_schema = c.table_schema AND k.table_name = c.table_name "
            "    AND k.column_name = c.column_name), 0) "
            "FROM information_schema.columns c WHERE c.table_schema = ? AND c.table_name = ? "
            "ORDER BY c.ordinal_position"));
        q.addBindValue(alias);
        q.addBindValue(tabela);
        if (!q.exec()) LancaErroNativo(Motor::PostgreSQL, q.lastError());
        QVector<Coluna> colunas;
        while (q.next()) {
            Coluna c;
            c.nome = q.value(0).toString();
            c.tipoDeclarado = q.value(1).toString();
            c.tipo = TipoPorDeclaracao(c.tipoDeclarado, q.value(2).toInt(), &c.tamanho);
            c.posicaoChave = q.value(3).toInt();
            colunas.append(c);
        }
        return colunas;
    }
};

}  // namespace

std::unique_ptr<Dialeto> CriaDialeto(Motor motor) {
    if (motor == Motor::PostgreSQL) return std::make_unique<DialetoPostgreSQL>();
    return CriaDialetoSQLite();
}

}  // namespace lumo::db
