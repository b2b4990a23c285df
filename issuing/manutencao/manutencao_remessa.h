#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace lumo {

namespace db {
class Consulta;
class Sessao;
}  // namespace db
class TLog;
class TControlePermissao;
class TREC_ALTBOLCController;
class TREC_DUPLICController;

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
// The same lookup into a header controller's client data set (every AltBolC column whose name
// is one of its fields), as the lookup window lists it.
void ConsultaRemessas(TREC_ALTBOLCController& remessas, const QDate& de, const QDate& ate);

// The receivables of `lancamentos` (entry numbers) into the controller's client data set: the
// window's receivable work set. An empty list leaves it empty.
void CarregaReceber(TREC_DUPLICController& duplic, const QStringList& lancamentos);
// The entry numbers of a stored batch's items, in item order.
QStringList LancamentosDoLote(db::Sessao& sessao, int lote);
// The statement of those receivables (entry numbers bound, in entry order); `lancamentos` not
// empty.
void MontaConsultaReceber(db::Consulta& q, const QStringList& lancamentos);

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
        bool bloqueado = false;  // another station holds one of the receivables: nothing written
        int limpos = 0;
        QString mensagem;  // "Processo concluido", "Nenhum registro selecionado" or why not
    };
    // Checks the supervisor's badge and password, then clears.
    Resultado Executa(const QString& usuario, const QString& senha, const QStringList& lancamentos);
    // Clears once the caller has had a supervisor accepted (the main window's permission
    // dialog, which checks the same badge and password).
    Resultado Limpa(const QStringList& lancamentos);

    int esperaBloqueioMs = 3000;

private:
    db::Sessao& sessao_;
    TControlePermissao& permissao_;
};

}  // namespace lumo
