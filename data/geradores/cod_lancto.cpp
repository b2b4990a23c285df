#include "data/geradores/cod_lancto.h"

#include <QHash>
#include <QRandomGenerator>
#include <QThread>
#include <functional>

#include "data/dao/log_dados.h"
#include "data/db/erros.h"
#include "data/db/query.h"
#include "data/geradores/reserva_numero.h"
#include "data/geradores/sequencia_codigo.h"

namespace lumo {

namespace {

constexpr int kLargura = 6;

struct RotinaLanc {
    const char* rotina;
    const char* tabela;  // as the statement writes it
    const char* alias;
    const char* coluna;
};

const RotinaLanc kRotinas[] = {
    {"MovCont", "MovCont", "N_CTACOR", "Numero do Lancamento"},
    {"Duplic", "Duplic", "N_CTAREC", "Numero do Lancamento"},
    {"Fatura", "FaturaC", "N_VENDAS", "Numero da OF"},
    {"NotaEC", "NotaEC", "N_ESTOQUE", "Numero do Lancamento"},
    {"Titulos", "Titulos", "N_CTAPAG", "Numero do Lancamento"},
    {"Cedente", "CEDENTE", "N_CTAREC", "Id_Cedente"},
    {"Confbol", "CONFBOL", "N_CTAREC", "Id_Confbol"},
    {"AltTitC", "ALTTITC", "N_CTAREC", "Numero do Lote"},
};

const RotinaLanc& RotinaDe(const QString& rotina) {
    for (const RotinaLanc& r : kRotinas)
        if (rotina == QLatin1String(r.rotina)) return r;
    return kRotinas[0];  // any other text numbers MovCont
}

// The successor of the greatest value of the routine's column ("000001" when none). The greatest
// value is the last one in the column's order, asked of the engine as a maximum: reading the
// whole column for it made every draw slower as the table grew.
QString CandidatoDaTabela(const RotinaLanc& r, db::Sessao& sessao) {
    const QString tabela = QLatin1String(r.tabela);
    const QString coluna = QLatin1String(r.coluna);
    db::Consulta q(sessao, QLatin1String(r.alias));
    q.Add(QStringLiteral("select max(%1.\"%2\") From \":%3:%1\"")
              .arg(tabela, coluna, QLatin1String(r.alias)));
    q.Open();
    const QString maior = q.Eof() ? QString() : q.Fields()[0].AsString().trimmed();
    q.Close();
    if (maior.isEmpty()) return QStringLiteral("000001");
    return IncrementaCodigo(maior, 1, kLargura);
}

}  // namespace

QString TCodLancto::Proximo_Codigo_Lanc(const QString& Rotina, db::Sessao& sessao) {
    const QStringList codigos = Proximos_Codigos_Lanc(Rotina, 1, sessao);
    return codigos.isEmpty() ? QString() : codigos.first();
}

QStringList TCodLancto::Proximos_Codigos_Lanc(const QString& Rotina, int quantidade,
                                              db::Sessao& sessao) {
    const RotinaLanc& r = RotinaDe(Rotina);
    const QString tabela = QLatin1String(r.tabela);
    quantidade = qMax(1, quantidade);
    // The read is repeated while another station's write keeps the engine busy (SQLite); any
    // other engine error propagates.
    QString candidato;
    for (int tentativa = 0;; ++tentativa) {
        try {
            candidato = CandidatoDaTabela(r, sessao);
            break;
        } catch (const db::ErroBloqueio&) {
            if (tentativa >= 100) throw;
            QThread::msleep(QRandomGenerator::global()->bounded(20, 100));
        }
    }
    // The reservation records the last code of the block; where the block starts depends on
    // which of the table and the last reservation is ahead, so each round's start is noted by
    // the last code it gives.
    const QString ultimoDoCandidato = IncrementaCodigo(candidato, quantidade - 1, kLargura);
    QHash<QString, QString> inicioDe;
    QString resultado;
    if (!candidato.isEmpty() && !ultimoDoCandidato.isEmpty())
        resultado = ReservaCodigo(
            sessao, QLatin1String(r.alias), QStringLiteral("Lanc.") + tabela.toUpper(), candidato,
            ultimoDoCandidato,
            [&](const QString& c) {
                const QString ultimo = IncrementaCodigo(c, quantidade, kLargura);
                if (!ultimo.isEmpty()) inicioDe.insert(ultimo, IncrementaCodigo(c, 1, kLargura));
                return ultimo;
            },
            [](const QString& a, const QString& b) { return ComparaCodigo(a, b, kLargura); });
    if (resultado.isEmpty()) {
        LogDadosPadrao().Atencao(QString::fromUtf8("Fim dos códigos disponíveis!"));
        return {};
    }
    QStringList codigos{inicioDe.value(resultado, candidato)};
    while (codigos.size() < quantidade)
        codigos.append(IncrementaCodigo(codigos.last(), 1, kLargura));
    return codigos;
}

bool TCodLancto::Eh_Maior(const QString& a, const QString& b) {
    return ComparaCodigo(a, b, kLargura) > 0;
}
bool TCodLancto::Eh_Maior_Igual(const QString& a, const QString& b) {
    return ComparaCodigo(a, b, kLargura) >= 0;
}
bool TCodLancto::Eh_Menor(const QString& a, const QString& b) {
    return ComparaCodigo(a, b, kLargura) < 0;
}
bool TCodLancto::Eh_Menor_Igual(const QString& a, const QString& b) {
    return ComparaCodigo(a, b, kLargura) <= 0;
}
bool TCodLancto::Eh_Letra(const QString& codigo) {
    return EhLetra(codigo);
}
bool TCodLancto::Eh_Numero(const QString& codigo) {
    return EhNumero(codigo);
}

}  // namespace lumo
