#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace lumo {

namespace db {
class Sessao;
}
class TLog;
class TControlePermissao;

// A stored batch as the lookup lists it (AltBolC).
struct TRemessaGravada {
    int lote = 0;
    QDate dataOperacao;
    QString empresa, conta, descricaoConta, tipo, descricaoTipo;
    double valorTotal = 0;
};

// "Consultar Remessa": the batches whose operation date lies in [de, ate], both ends included,
// in batch order.
QVector<TRemessaGravada> ConsultaRemessas(db::Sessao& sessao, const QDate& de, const QDate& ate);

// "Excluir remessa": takes titles out of a stored batch. Their AltBolI rows go, their receivables
// lose the batch number (and so are offered by the next selection, keeping their slip numbers),
// and the header's totals follow the remaining titles -- or the header goes with the last title.
// Everything in one transaction under the record locks of the header and the receivables: a row
// another station holds stops the run before anything is written.
class TExcluiRemessa {
public:
    TExcluiRemessa(db::Sessao& sessao, TLog& log) : sessao_(sessao), log_(log) {}

    struct Resultado {
        int removidos = 0;
        bool loteExcluido = false;
        QString mensagem;  // the closing message ("Títulos da remessa excluída ..."), or why not
        bool ok = false;
    };
    // `lancamentos`: entry numbers ("Numero do Lancamento") of the batch's titles to remove.
    Resultado Executa(int lote, const QStringList& lancamentos);

    int esperaBloqueioMs = 3000;

private:
    db::Sessao& sessao_;
    TLog& log_;
};

// "Limpar Nosso Numero": clears the slip number of receivables not yet sent, so the next slip
// assembly draws new ones; only with a supervisor's permission, in one transaction under the
// receivables' record locks.
class TLimpaNossoNumero {
public:
    TLimpaNossoNumero(db::Sessao& sessao, TControlePermissao& permissao)
        : sessao_(sessao), permissao_(permissao) {}

    struct Resultado {
        bool permitido = false;
        int limpos = 0;
        QString mensagem;  // "Processo concluido", "Nenhum registro selecionado" or why not
    };
    Resultado Executa(const QString& usuario, const QString& senha, const QStringList& lancamentos);

    int esperaBloqueioMs = 3000;

private:
    db::Sessao& sessao_;
    TControlePermissao& permissao_;
};

}  // namespace lumo
