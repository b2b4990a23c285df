/*
 * Turns the table descriptions into create statements and creates the missing tables while a
 * suite-wide lock is held. TipoSql maps each column type to its SQL text, and InstrucaoCreateTable
 * assembles the columns, the primary key and the foreign keys into one statement. CriaSchema walks
 * TabelasDescritas and skips any alias the session does not know and any table already in the
 * catalogue. TravaSchema retries the session's record lock until it is held and releases it when
 * destroyed.
 */
#include "data/schema/ddl.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QThread>

#include "data/db/catalogo.h"
#include "data/db/erros.h"
#include "data/db/query.h"
#include "data/db/sessao.h"

namespace lumo {

namespace {

// Wraps each name in double quotes and joins them with ", ", so {"A", "B c"} gives "\"A\", \"B
// c\"". An empty list gives an empty string.
QString ListaColunas(const QStringList& nomes) {
    QStringList quotadas;
    for (const QString& n : nomes)
        quotadas.append(QLatin1Char('"') + n + QLatin1Char('"'));
    return quotadas.join(QStringLiteral(", "));
}

}  // namespace

QString TipoSql(const DescricaoColuna& coluna) {
    switch (coluna.tipo) {
        case TipoColuna::Texto:
            return QStringLiteral("varchar(%1)").arg(coluna.tamanho);
        case TipoColuna::Memo:
            return QStringLiteral("text");
        case TipoColuna::Data:
            return QStringLiteral("date");
        case TipoColuna::Moeda:
            return QStringLiteral("numeric(18,4)");
        case TipoColuna::Numero:
            return QStringLiteral("double precision");
        case TipoColuna::Inteiro16:
            return QStringLiteral("smallint");
        case TipoColuna::Inteiro32:
            return QStringLiteral("integer");
    }
    // Reached only for a value outside the enumerators, and the caller then gets an empty type.
    return {};
}

QString InstrucaoCreateTable(const DescricaoTabela& tabela) {
    QStringList partes;
    for (const DescricaoColuna& c : tabela.colunas) {
        QString linha = QLatin1Char('"') + c.nome + QStringLiteral("\" ") + TipoSql(c);
        // Key columns get "not null" here, and a column that is not in the key is left nullable.
        if (tabela.chave.contains(c.nome)) linha += QStringLiteral(" not null");
        partes.append(linha);
    }
    // A description with no key gets no primary key clause at all.
    if (!tabela.chave.isEmpty())
        partes.append(QStringLiteral("primary key (%1)").arg(ListaColunas(tabela.chave)));
    // Each foreign key points at its master table under this table's own alias, so both tables
    // must live in the same alias.
    for (const ChaveEstrangeira& e : tabela.estrangeiras)
        partes.append(QStringLiteral("foreign key (%1) references \":%2:%3\" (%4)")
                          .arg(ListaColunas(e.colunas), tabela.alias, e.tabelaMestre,
                               ListaColunas(e.colunasMestre)));
    // The name takes the ":ALIAS:TABLE" form, so alias N_CTAREC and table DUPLIC give
    // "\":N_CTAREC:DUPLIC\"", with each column and constraint on its own indented line.
    return QStringLiteral("create table \":%1:%2\" (\n  %3\n)")
        .arg(tabela.alias, tabela.tabela, partes.join(QStringLiteral(",\n  ")));
}

namespace {
const char* const kChaveSchema = "LUMO:SCHEMA";
}

TravaSchema::TravaSchema(db::Sessao& sessao) : sessao_(sessao) {
    // 120000 ms is the two-minute limit, and the clock starts before the first attempt.
    QDeadlineTimer prazo(120000);
    for (;;) {
        try {
            sessao_.TravaRegistro(QLatin1String(kChaveSchema),
                                  QStringLiteral("estrutura da suíte"));
            return;
        } catch (const db::ErroBloqueio&) {
            // Expiry is checked only after a failed attempt, so at least one try is always made.
            // Errors other than db::ErroBloqueio leave the constructor at once, and no destructor
            // then runs.
            if (prazo.hasExpired())
                throw db::ErroBanco(QString::fromUtf8(
                    "Outra estação está criando as tabelas da suíte há mais de dois minutos; "
                    "tente novamente quando ela terminar"));
            // A random pause of 50 to 199 ms keeps stations that collided from retrying in step.
            QThread::msleep(QRandomGenerator::global()->bounded(50, 200));
        }
    }
}

TravaSchema::~TravaSchema() {
    // Runs on a normal return and during stack unwinding alike, so callers release the lock
    // whatever is thrown inside them.
    sessao_.LiberaRegistro(QLatin1String(kChaveSchema));
}

QStringList CriaSchema(db::Sessao& sessao) {
    TravaSchema trava(sessao);
    // What another station created while this one waited is in the catalogue only now.
    sessao.DepoisDeDDL();
    QStringList criadas;
    const QStringList aliases = sessao.Aliases();
    // Tables are created in the order of TabelasDescritas, and the returned list keeps that order.
    for (const DescricaoTabela& t : TabelasDescritas()) {
        bool registrado = false;
        for (const QString& a : aliases)
            registrado = registrado || a.compare(t.alias, Qt::CaseInsensitive) == 0;
        // The alias match ignores case. Tables of an unknown alias, or tables the catalogue
        // already holds, are skipped, so the rows of existing tables are never touched.
        if (!registrado || sessao.catalogo().TabelaReal(t.alias, t.tabela)) continue;
        // Each statement runs in its own query on the table's alias.
        db::Consulta q(sessao, t.alias);
        q.Add(InstrucaoCreateTable(t));
        q.ExecSQL();
        criadas.append(t.alias + QLatin1Char(':') + t.tabela);
    }
    return criadas;
}

}  // namespace lumo
