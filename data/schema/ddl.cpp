#include "data/schema/ddl.h"

#include "data/db/catalogo.h"
#include "data/db/query.h"
#include "data/db/sessao.h"

namespace lumo {

namespace {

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
    return {};
}

QString InstrucaoCreateTable(const DescricaoTabela& tabela) {
    QStringList partes;
    for (const DescricaoColuna& c : tabela.colunas) {
        QString linha = QLatin1Char('"') + c.nome + QStringLiteral("\" ") + TipoSql(c);
        if (tabela.chave.contains(c.nome)) linha += QStringLiteral(" not null");
        partes.append(linha);
    }
    if (!tabela.chave.isEmpty())
        partes.append(QStringLiteral("primary key (%1)").arg(ListaColunas(tabela.chave)));
    for (const ChaveEstrangeira& e : tabela.estrangeiras)
        partes.append(QStringLiteral("foreign key (%1) references \":%2:%3\" (%4)")
                          .arg(ListaColunas(e.colunas), tabela.alias, e.tabelaMestre,
                               ListaColunas(e.colunasMestre)));
    return QStringLiteral("create table \":%1:%2\" (\n  %3\n)")
        .arg(tabela.alias, tabela.tabela, partes.join(QStringLiteral(",\n  ")));
}

QStringList CriaSchema(db::Sessao& sessao) {
    QStringList criadas;
    const QStringList aliases = sessao.Aliases();
    for (const DescricaoTabela& t : TabelasDescritas()) {
        bool registrado = false;
        for (const QString& a : aliases)
            registrado = registrado || a.compare(t.alias, Qt::CaseInsensitive) == 0;
        if (!registrado || sessao.catalogo().TabelaReal(t.alias, t.tabela)) continue;
        db::Consulta q(sessao, t.alias);
        q.Add(InstrucaoCreateTable(t));
        q.ExecSQL();
        criadas.append(t.alias + QLatin1Char(':') + t.tabela);
    }
    return criadas;
}

}  // namespace lumo
