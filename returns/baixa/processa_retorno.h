#pragma once

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

#include "engine/boleto/tipos.h"
#include "engine/core/currency.h"
#include "returns/comum/registro_banco.h"

namespace lumo {

namespace db {
class Sessao;
}
class TLbBoleto;
class TLbTitulo;
class TLog;
class TClientDataSet;

namespace retorno {

class TCadastrosRetorno;
class TRateio;
class TBloqueiosGrupo;

// What the posting did with one title of the processing list.
struct TTituloPostado {
    enum class Resultado {
        Postado,      // written
        JaPostado,    // found done since the load (another station, an earlier run): untouched
        SemOperacao,  // the occurrence gives no posting kind: passed over
        Recusado,     // refused with a message (a ninth settlement): untouched, the run goes on
    };
    int indice = -1;
    Resultado resultado = Resultado::SemOperacao;
    QString OperacaoRetorno;  // the posting kind
    QString texto;            // the display set's "Operacao" afterwards
    QString lancamento;       // the receivable
    QString mensagem;
    // Settlement.
    QString sequencia, movimento;
    Currency recebido, juros, desconto, comissao, saldo;
    // Transfer and notary costs.
    QString lote, lancamentoCustas;
    int item = 0;
};

// The commission of a settlement: the commission balance times the share of the receivable's
// balance the settlement covers ((received + discount - interest) / balance; a zero balance
// counts as 1), cut -- not rounded -- to two places, in exact arithmetic.
Currency ComissaoDaBaixa(Currency saldoComissao, Currency coberto, Currency saldo);

// "Processar Arquivo": posts each title of the processing list as the bank reported it --
// settlements (GeraBaixa with GravaMovContBaixa and AtualizaFichaCli), transfers to the
// discounted portfolio (CriaLoteAltTit, TransfereDescontada, GravaMovContLote) and notary costs
// (LancaCustasCartorio), apportioning each settlement.
//
// Every title is written whole or not at all: its rows go into one savepoint, and titles are
// committed together in short groups (one commit every fraction of a second; a commit per title
// costs a disk flush). A run that stops -- a refused lock, an error, a killed process, a lost
// connection -- leaves each title either fully posted or untouched, and the discount batch, its
// movement and its account's balance always agree with its items. Each receivable is read
// again under its record lock before it is posted, so a title already posted (by another
// station, or by an earlier run of the same file) is passed over instead of posted twice.
class TProcessaRetorno {
public:
    TProcessaRetorno(db::Sessao& sessao, TLbBoleto& boleto, TLog* log);
    ~TProcessaRetorno();
    TProcessaRetorno(const TProcessaRetorno&) = delete;
    TProcessaRetorno& operator=(const TProcessaRetorno&) = delete;

    // The bank layout chosen in the window (installation "0112" adds the collection fee for
    // cobItau).
    TLbTipoCobranca TipoCobrancaJanela = cobNenhum;
    // Asks "Processar retorno ?" first (the window); the CLI has already decided.
    bool PedeConfirmacao = true;
    // Longest time a group of titles stays uncommitted, and the most titles in one group.
    int MsPorGrupo = 250;
    int TitulosPorGrupo = 500;
    // How long a lock refused by another station is waited for, outside any transaction, before
    // the run stops with the table's message.
    int EsperaBloqueioMs = 10000;

    std::function<void(int maximo)> ProgressoMaximo;
    std::function<void(int posicao)> ProgressoPosicao;
    std::function<void(const QString& texto)> Status;  // the status panels
    // After each group's commit, for every title of it, in list order.
    std::function<void(const TTituloPostado&)> AoPostar;

    // The whole run over the processing list (its rows carry the receivable's columns and
    // "indice"); the list is emptied at the end whatever the outcome. True when it ran to the
    // end of the list; false when it was refused, stopped or failed.
    bool Executa(TClientDataSet& lista);

    // The documented state of the run.
    bool NaoAtualizouDuplic = false;
    QString OperacaoRetorno;
    TLbTitulo* Titulo = nullptr;
    QString loteAltTit;
    int itemAltTit = 0;
    Currency VrTotalAltTit, VrDespesasAltTit;
    QString NITEM, ccontatit;
    bool titok = false;
    Currency VSD_I_Vr_Pagto, VSD_I_Vr_Juros, VSD_I_Vr_Descto;
    QString VSD_I_PlContas;

    // The operations on the current title (Titulo, the receivable copy). Each writes inside the
    // caller's transaction and returns false when it refused (the message is pending).
    bool CriaLoteAltTit();
    bool TransfereDescontada();
    bool GravaMovContLote();
    bool LancaCustasCartorio();
    bool GeraBaixa();
    bool GravaMovContBaixa();
    bool AtualizaFichaCli();

private:
    // A row of the processing list.
    struct Item {
        int indice = -1;
        QString lancamento, empresa, tipoDoc, numeroDoc, docReferente, destinatario, conta;
        QDate vencimento;
        Registro copia;  // the row as the load copied it
    };
    // A message shown once the group's transaction has ended.
    struct Pendencia {
        int tipo = 0;  // 0 error, 1 warning
        QString texto;
    };
    enum class Desfecho { Feito, Parar, Adiar };
    struct EstadoLote {
        QString movimento;
        Registro cabecalho;
        Currency operacao;  // "Valor da Operacao" as last written
    };

    void LeLista(TClientDataSet& lista);
    bool ProcessaGrupo(qsizetype& posicao);
    QStringList ChavesPrevistas(const Item& item) const;
    Desfecho PostaTitulo(const Item& item, TTituloPostado& postado);
    bool LeReceivable(const Item& item);
    QString KindDe() const;
    // Takes each key not yet held; on the first refused one remembers it (with the message shown
    // when it stays refused, and whether that ends the run as an error) and returns false.
    struct Trava {
        QString chave, mensagem;
        bool erro = false;
    };
    bool GaranteBloqueios(const QVector<Trava>& travas);
    void MostraPendencias();
    static QString ChaveSaldo(const QString& conta, const QDate& data);
    static QString ChaveDuplic(const QString& lancamento);
    const Registro& ContaDoTitulo(const TLbTitulo& titulo, const QString& contaCopia) const;
    bool SomaEntradas(const QString& conta, const QDate& data, Currency valor);
    void GravaEntradas();
    QString ProximoLanc(const QString& rotina);
    void Pendente(int tipo, const QString& texto);

    db::Sessao& sessao_;
    TLbBoleto& boleto_;
    TLog* log_;
    AcessoBanco banco_;
    std::unique_ptr<TCadastrosRetorno> cadastros_;
    std::unique_ptr<TRateio> rateio_;
    std::unique_ptr<TBloqueiosGrupo> bloqueios_;
    QVector<Item> itens_;
    QVector<Pendencia> pendencias_;
    // The copy of the receivable being posted (read again under its lock) and its settlement.
    Registro copia_, baixa_;
    Registro parametros_;
    TTituloPostado* postado_ = nullptr;
    EstadoLote lote_;
    struct MesConta {
        QString conta, ano, mes;
        bool operator==(const MesConta&) const = default;
    };
    friend size_t qHash(const MesConta& m, size_t semente) {
        return qHashMulti(semente, m.conta, m.ano, m.mes);
    }
    QHash<MesConta, Currency> entradas_;
    // The group's receivables, their settlement numbers and apportionment rows, read in one
    // statement each once the group's locks are held; a title's entries are dropped once it is
    // posted, so a second title of the same receivable reads it again.
    void PreCarrega(qsizetype inicio, qsizetype fim);
    void Esquece(const QString& lancamento);
    QSet<QString> preCarregados_;
    QHash<QString, Registro> duplicGrupo_;
    QHash<QString, QSet<QString>> baixasGrupo_;
    QHash<QString, QVector<Registro>> ratGrupo_;
    static constexpr int kBlocoMovimentos = 50;
    QStringList movimentos_;  // movement numbers reserved and not used yet  // "Entradas" the group
                              // adds, per balance row
    QString chaveAdiada_, mensagemAdiada_;
    bool erroAdiado_ = false;
    int conflitos_ = 0;
    bool parar_ = false;
};

}  // namespace retorno
}  // namespace lumo
