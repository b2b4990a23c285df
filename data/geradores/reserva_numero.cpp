#include "data/geradores/reserva_numero.h"

#include <QRandomGenerator>
#include <QThread>

#include "data/dao/dao_bde.h"
#include "data/db/catalogo.h"
#include "data/db/erros.h"
#include "data/db/query.h"
#include "data/db/sessao.h"
#include "data/schema/ddl.h"
#include "data/schema/descricao.h"

namespace lumo {

namespace {

const char* const kTabela = "LUMO_RESERVA";

// The table is created as `suite criar` creates it; on a suite made before it existed, the
// first draw creates it. Stations doing that at the same moment collide in the engine's
// catalogue (PostgreSQL: duplicate table, or a duplicate key in pg_type): the table is then
// there, which is all that was wanted.
void GaranteTabela(db::Sessao& sessao, const QString& alias) {
    if (sessao.catalogo().TabelaReal(alias, QLatin1String(kTabela))) return;
    try {
        db::Consulta q(sessao, alias);
        q.Add(InstrucaoCreateTable(TabelaReserva(alias)));
        q.ExecSQL();
    } catch (const db::ErroBloqueio&) {
        throw;
    } catch (const db::ErroBanco&) {
        sessao.DepoisDeDDL();
        if (!sessao.catalogo().TabelaReal(alias, QLatin1String(kTabela))) throw;
    }
}

// One round: read the last reservation, claim the next number. False when another station
// claimed first; true with the number (empty: the sequence is exhausted) otherwise.
bool Rodada(db::Sessao& sessao, const QString& alias, const QString& tabela, const QString& rotina,
            const QString& inicioCandidato, const QString& candidato,
            const std::function<QString(const QString&)>& sucessor,
            const std::function<int(const QString&, const QString&)>& compara, QString* saida) {
    db::Consulta le(sessao, alias);
    le.Add(QStringLiteral("select \"Ultimo\" from %1 where \"Rotina\" =:pRotina").arg(tabela));
    le.ParamByName(QStringLiteral("pRotina")).SetAsString(rotina);
    le.Open();
    const bool temLinha = !le.Eof();
    const QString lido = temLinha ? le.Fields()[0].AsString() : QString();
    le.Close();

    // A block whose first code another station still holds (reserved, not yet stored) would be
    // handed out twice: the table's candidate counts only when it starts past the reservation.
    QString numero = candidato;
    if (temLinha && (numero.isEmpty() || compara(inicioCandidato, lido) <= 0))
        numero = sucessor(lido);
    *saida = numero;
    if (numero.isEmpty()) return true;

    db::Consulta grava(sessao, alias);
    if (!temLinha) {
        grava.Add(QStringLiteral("insert into %1 (\"Rotina\", \"Ultimo\") values (:aRotina, "
                                 ":aUltimo)")
                      .arg(tabela));
        grava.ParamByName(QStringLiteral("aRotina")).SetAsString(rotina);
        grava.ParamByName(QStringLiteral("aUltimo")).SetAsString(numero);
        try {
            grava.ExecSQL();
            return true;
        } catch (const db::ErroChaveDuplicada&) {
            return false;  // another station made the first reservation
        }
    }
    grava.Add(QStringLiteral("update %1 set \"Ultimo\" =:aUltimo where \"Rotina\" =:pRotina and "
                             "\"Ultimo\" =:pLido")
                  .arg(tabela));
    grava.ParamByName(QStringLiteral("aUltimo")).SetAsString(numero);
    grava.ParamByName(QStringLiteral("pRotina")).SetAsString(rotina);
    grava.ParamByName(QStringLiteral("pLido")).SetAsString(lido);
    grava.ExecSQL();
    return grava.RowsAffected() == 1;
}

}  // namespace

QString ReservaCodigo(db::Sessao& sessao, const QString& alias, const QString& rotina,
                      const QString& inicioCandidato, const QString& candidato,
                      const std::function<QString(const QString&)>& sucessor,
                      const std::function<int(const QString&, const QString&)>& compara) {
    for (int tentativa = 0;; ++tentativa) {
        try {
            GaranteTabela(sessao, alias);
            break;
        } catch (const db::ErroBloqueio&) {
            if (tentativa >= 50) throw;
            QThread::msleep(QRandomGenerator::global()->bounded(10, 100));
        }
    }
    const QString tabela = QStringLiteral("\":%1:%2\"").arg(alias, QLatin1String(kTabela));
    // Contention only costs another round; the bound keeps a broken table from looping forever.
    for (int rodada = 0; rodada < 2000; ++rodada) {
        try {
            QString numero;
            if (Rodada(sessao, alias, tabela, rotina, inicioCandidato, candidato, sucessor, compara,
                       &numero))
                return numero;
        } catch (const db::ErroBloqueio&) {
            // the engine was busy with another station's draw: a lost round like any other
        }
        QThread::usleep(QRandomGenerator::global()->bounded(200, 2000));
    }
    throw db::ErroBanco(
        QString::fromUtf8("Não foi possível reservar o próximo número de %1: muitas estações "
                          "disputando a mesma numeração")
            .arg(rotina));
}

int ReservaProximoNumero(TDaoBDE& dao, const QString& coluna) {
    const int candidato = dao.NextNum(coluna);
    auto sucessor = [](const QString& s) { return QString::number(s.toLongLong() + 1); };
    auto compara = [](const QString& a, const QString& b) {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    };
    const QString texto = QString::number(candidato);
    const QString numero =
        ReservaCodigo(dao.Sessao(), dao.NomeAlias(), dao.NomeTabela() + QLatin1Char('.') + coluna,
                      texto, texto, sucessor, compara);
    return numero.toInt();
}

}  // namespace lumo
