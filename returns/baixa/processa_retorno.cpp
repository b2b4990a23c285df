/*
 * Posts a bank return's titles against the receivables, a group at a time, each group in one
 * database transaction. Executa resets the run's state, builds the register, apportionment and
 * lock helpers, reads the selected list into items and calls ProcessaGrupo until the list ends or
 * the run stops. ProcessaGrupo tries the group's predicted locks, preloads the receivables it
 * already holds and posts titles through PostaTitulo until the group is full or its time is up. It
 * then commits, or rolls back and reposts only the titles before the failing one. The in-memory
 * transfer batch and reserved numbers are restored whenever work is rolled back, and locks are
 * released after every group. Notices are queued in `pendencias_` and shown after each group; the
 * AoPostar callbacks only hear about committed titles.
 */
#include "returns/baixa/processa_retorno.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <exception>

#include "app/mensagens_lumo.h"
#include "app/utilitarios/log.h"
#include "data/cds/client_data_set.h"
#include "data/db/erros.h"
#include "data/db/sessao.h"
#include "engine/boleto/boleto.h"
#include "returns/baixa/bloqueios_grupo.h"
#include "returns/comum/cadastros_retorno.h"
#include "returns/comum/textos_retorno.h"
#include "returns/rateio/rateio.h"

namespace lumo::retorno {

namespace {

// Consecutive lock conflicts of the engine (deadlock, busy) before a title stops the run.
constexpr int kConflitosSeguidos = 8;

// A field missing from the list gives an empty string instead of failing.
QString Texto(TClientDataSet& ds, const char* campo) {
    TField* f = ds.FindField(QLatin1String(campo));
    return f ? f->AsString() : QString();
}

}  // namespace

TProcessaRetorno::TProcessaRetorno(db::Sessao& sessao, TLbBoleto& boleto, TLog* log)
    : sessao_(sessao), boleto_(boleto), log_(log), banco_(sessao) {}

TProcessaRetorno::~TProcessaRetorno() = default;

void TProcessaRetorno::Pendente(int tipo, const QString& texto) {
    pendencias_.append({tipo, texto});
}

// The list is taken out before showing, so notices queued while the dialogs are open are not lost
// or shown twice.
void TProcessaRetorno::MostraPendencias() {
    const QVector<Pendencia> mostrar = std::exchange(pendencias_, {});
    for (const Pendencia& p : mostrar) {
        if (p.tipo == 0)
            TMensagens::MSG_Erro(p.texto);
        else
            TMensagens::MSG_Atencao(p.texto);
    }
}

// Rebuilds `itens_` from every row of the list, keeping the identifying fields separately for
// lookups and locks.
void TProcessaRetorno::LeLista(TClientDataSet& lista) {
    itens_.clear();
    for (lista.First(); !lista.Eof(); lista.Next()) {
        Item it;
        it.indice = lista.FieldByName(QStringLiteral("indice")).AsInteger();
        it.lancamento = Texto(lista, "Numero_do_Lancamento");
        it.empresa = Texto(lista, "Codigo_da_Empresa");
        it.tipoDoc = Texto(lista, "Tipo_do_Documento");
        it.numeroDoc = Texto(lista, "Numero_do_Documento");
        it.docReferente = Texto(lista, "Documento_Referente");
        it.destinatario = Texto(lista, "Codigo_do_Destinatario");
        it.conta = Texto(lista, "Codigo_da_Conta");
        it.vencimento = lista.FieldByName(QStringLiteral("Data_de_Vencimento")).AsDate();
        // The copy under the table's column names, for a receivable deleted since the load.
        for (int i = 0; i < lista.FieldCount(); ++i) {
            TField& f = lista.Fields(i);
            if (f.FieldName() == QLatin1String("indice")) continue;
            // List field names differ from the table's column names, so each is mapped by
            // ColunaDeCampo.
            it.copia.Define(ColunaDeCampo(f.FieldName()), f.Value());
        }
        itens_.append(it);
    }
}

// Returns true only when every item was processed, no group stopped the run, and no exception
// escaped. The cleanup after the try block runs in every case: locks released, list emptied,
// progress and status reset, queued notices and a final message shown.
bool TProcessaRetorno::Executa(TClientDataSet& lista) {
    if (PedeConfirmacao && !TMensagens::MSG_Conf_Geral(QStringLiteral("Processar retorno ?"), 0))
        return false;
    NaoAtualizouDuplic = false;
    loteAltTit.clear();
    itemAltTit = 0;
    VrTotalAltTit = VrDespesasAltTit = {};
    lote_ = {};
    movimentos_.clear();
    parar_ = false;
    pendencias_.clear();
    if (ProgressoMaximo) ProgressoMaximo(static_cast<int>(boleto_.ListadeBoletos.Count()));
    if (log_) {
        log_->Clear();
        log_->Texto().Simples(
            QStringLiteral("Aguarde, Atualização Contas/Receber - Baixas/Outros"));
    }
    bool completo = false;
    QString erro;
    try {
        cadastros_ = std::make_unique<TCadastrosRetorno>(banco_);
        rateio_ = std::make_unique<TRateio>(banco_, *cadastros_, [this](const QString& m) {
            if (log_) log_->Texto().Erro(m);
        });
        bloqueios_ = std::make_unique<TBloqueiosGrupo>(sessao_);
        LeLista(lista);
        qsizetype posicao = 0;
        // ProcessaGrupo moves `posicao` past the items it finished; false means the run stopped.
        while (posicao < itens_.size())
            if (!ProcessaGrupo(posicao)) break;
        completo = posicao >= itens_.size() && !parar_;
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
        // A database error's own message replaces the generic `what()` text.
        if (const auto* b = dynamic_cast<const db::ErroBanco*>(&e)) erro = b->Mensagem();
    }
    if (bloqueios_) bloqueios_->LiberaTodas();
    lista.EmptyDataSet();
    if (ProgressoPosicao) ProgressoPosicao(0);
    if (Status) Status(QString());
    if (log_) log_->Texto().Simples(QStringLiteral("Atualização de Baixa/Outros Finalizado !"));
    MostraPendencias();
    if (NaoAtualizouDuplic)
        TMensagens::MSG_Erro(QStringLiteral(
            "Erro Registro em uso por outro usuário ou bloqueado !\r\nLibere os acessos, feche os "
            "sistemas e execute o lumoboot no Servidor e estações.\r\nProcesso abortado."));
    else
        TMensagens::MSG_Informacao(QStringLiteral("Finalizado processamento do Retorno"));
    if (!erro.isEmpty() && log_) log_->Texto().Erro(erro);
    return completo && erro.isEmpty();
}

// Posts the next group starting at `posicao` and moves `posicao` past what was committed. It
// returns false when the run must stop. Lock conflicts with a known key wait outside the
// transaction; conflicts of the engine itself pause for a random 50 to 400 ms before the next
// group.
bool TProcessaRetorno::ProcessaGrupo(qsizetype& posicao) {
    const qsizetype inicio = posicao;
    const qsizetype limite = qMin<qsizetype>(itens_.size(), inicio + TitulosPorGrupo);
    const EstadoLote salvoLote = lote_;  // the batch as the last commit left it
    const QString salvoNumero = loteAltTit;
    const int salvoItem = itemAltTit;
    const Currency salvoTotal = VrTotalAltTit;
    const qsizetype pendenciasAntes = pendencias_.size();
    // The titles of a group are committed together. When one of them cannot be posted, the
    // group is rolled back whole and the titles before it are posted again on their own
    // (`corte`), so that nothing of the failing title is committed.
    qsizetype corte = -1;
    Desfecho fim = Desfecho::Feito;
    QString erro;
    QVector<Pendencia> doFalho;
    QVector<TTituloPostado> feitos;
    const QStringList salvoMovimentos = movimentos_;
    for (int tentativa = 0;; ++tentativa) {
        // A rolled-back attempt gave its reservations up: only those committed before stay.
        movimentos_ = tentativa == 0 && corte < 0 ? movimentos_ : salvoMovimentos;
        lote_ = salvoLote;
        loteAltTit = salvoNumero;
        itemAltTit = salvoItem;
        VrTotalAltTit = salvoTotal;
        // Notices from a rolled-back attempt are dropped; only the failing title's are re-added
        // after the loop.
        pendencias_.resize(pendenciasAntes);
        feitos.clear();
        entradas_.clear();
        qsizetype p = inicio;
        try {
            QStringList previstas;
            for (qsizetype i = inicio; i < limite; ++i)
                previstas += ChavesPrevistas(itens_[i]);
            // One round for the whole group; a title whose key was not free takes its own.
            bloqueios_->TentaTodas(previstas);
            db::Transacao grupo(sessao_);
            QElapsedTimer relogio;
            relogio.start();
            // After a cut, exactly the titles before the failing one are posted again, with no
            // time limit.
            const qsizetype ate = corte >= 0 ? corte : limite;
            PreCarrega(inicio, ate);
            Desfecho desfecho = Desfecho::Feito;
            // The first title of a group is always attempted, even when the time budget is already
            // spent.
            while (p < ate && (corte >= 0 || p == inicio || relogio.elapsed() < MsPorGrupo)) {
                const qsizetype antesDoTitulo = pendencias_.size();
                TTituloPostado postado;
                try {
                    desfecho = PostaTitulo(itens_[p], postado);
                } catch (const db::ErroBloqueio&) {
                    // A conflict of the engine itself: this title again after a pause.
                    chaveAdiada_.clear();
                    desfecho = Desfecho::Adiar;
                } catch (const db::ErroBanco& e) {
                    erro = e.Mensagem();
                    desfecho = Desfecho::Parar;
                }
                // A preloaded copy is used once: a later item with the same receivable reads it
                // again under its lock.
                Esquece(itens_[p].lancamento);
                Esquece(postado.lancamento);
                if (desfecho != Desfecho::Feito) {
                    // Kept aside because the retry truncates `pendencias_`.
                    doFalho = pendencias_.mid(antesDoTitulo);
                    break;
                }
                feitos.append(postado);
                ++p;
            }
            if (desfecho != Desfecho::Feito) {
                fim = desfecho;
                // Some titles succeeded: the loop retries with `corte` so only those are posted
                // and committed.
                if (p > inicio) {
                    corte = p;
                    continue;  // `grupo` rolls back as it leaves the scope
                }
                // The first title failed, so nothing is committed and the transaction rolls back
                // as `grupo` leaves scope.
                feitos.clear();
            } else {
                // The summed month entries are written inside the transaction, so they commit or
                // roll back with the group.
                GravaEntradas();
                grupo.Commit();
            }
        } catch (const db::ErroBloqueio&) {
            // The group could not begin or commit while another station wrote: all of it again.
            bloqueios_->LiberaTodas();
            // After kConflitosSeguidos retries the conflict reaches Executa as an error.
            if (tentativa >= kConflitosSeguidos) throw;
            QThread::msleep(QRandomGenerator::global()->bounded(50, 400));
            continue;
        } catch (...) {
            bloqueios_->LiberaTodas();
            movimentos_ = salvoMovimentos;
            lote_ = salvoLote;
            loteAltTit = salvoNumero;
            itemAltTit = salvoItem;
            VrTotalAltTit = salvoTotal;
            throw;
        }
        // Nothing was committed in this group, so the in-memory batch and the number reservations
        // go back to the group's start.
        if (fim != Desfecho::Feito && p == inicio) {
            // Nothing was committed: the in-memory batch goes back to the last commit.
            movimentos_ = salvoMovimentos;
            lote_ = salvoLote;
            loteAltTit = salvoNumero;
            itemAltTit = salvoItem;
            VrTotalAltTit = salvoTotal;
        }
        posicao = p;
        break;
    }
    bloqueios_->LiberaTodas();
    pendencias_ += doFalho;
    // Progress and callbacks are reported only for committed titles.
    for (const TTituloPostado& t : feitos) {
        if (ProgressoPosicao) ProgressoPosicao(t.indice + 1);
        if (AoPostar) AoPostar(t);
    }
    if (log_) log_->Texto().Simples(QStringLiteral("Atualizando (%1)").arg(posicao));
    if (!erro.isEmpty()) {
        NaoAtualizouDuplic = true;
        if (log_) log_->Texto().Erro(erro);
    }
    MostraPendencias();
    if (fim == Desfecho::Parar) {
        parar_ = true;
        return false;
    }
    if (fim != Desfecho::Adiar) {
        conflitos_ = 0;
        return true;
    }
    // The key recorded by GaranteBloqueios is waited for. If it is not freed, the run stops with
    // that key's message.
    if (!chaveAdiada_.isEmpty()) {
        // Waited for outside any transaction, so the other station can finish.
        if (!bloqueios_->Espera(chaveAdiada_, EsperaBloqueioMs, 300)) {
            Pendente(0, mensagemAdiada_);
            if (erroAdiado_) NaoAtualizouDuplic = true;
            MostraPendencias();
            parar_ = true;
            return false;
        }
        return true;
    }
    // Counts consecutive engine conflicts; any group that ends Feito resets the count.
    if (++conflitos_ > kConflitosSeguidos) {
        NaoAtualizouDuplic = true;
        parar_ = true;
        return false;
    }
    QThread::msleep(QRandomGenerator::global()->bounded(50, 400));
    return true;
}

// Reads in three queries the DUPLIC, DUPBAIXA and DUPRAT rows of the group's receivables, limited
// to those whose DUPLIC lock this station already holds. Duplicated lancamentos are fetched once.
// Apportionment rows are kept in the order lancamento, settlement sequence, apportionment
// sequence.
void TProcessaRetorno::PreCarrega(qsizetype inicio, qsizetype fim) {
    preCarregados_.clear();
    duplicGrupo_.clear();
    baixasGrupo_.clear();
    ratGrupo_.clear();
    // Only receivables already locked by this station: one whose lock another station still
    // holds is read again after its own lock, or the copy would miss that station's settlement.
    QStringList lancamentos;
    for (qsizetype i = inicio; i < fim; ++i) {
        const QString& l = itens_[i].lancamento;
        if (!lancamentos.contains(l) && bloqueios_->Tem(ChaveDuplic(l))) lancamentos.append(l);
    }
    if (lancamentos.isEmpty()) return;
    const QString REC = QStringLiteral("N_CTAREC");
    const QString lanc = QStringLiteral("Numero do Lancamento");
    for (const Registro& r : banco_.TodosEm(REC, QStringLiteral("DUPLIC"), lanc, lancamentos))
        duplicGrupo_.insert(r.Texto(lanc), r);
    for (const Registro& b : banco_.TodosEm(REC, QStringLiteral("DUPBAIXA"), lanc, lancamentos))
        baixasGrupo_[b.Texto(lanc)].insert(b.Texto(QStringLiteral("Sequencia da Baixa")));
    for (const Registro& r :
         banco_.TodosEm(REC, QStringLiteral("DUPRAT"), lanc, lancamentos,
                        QStringLiteral("\"Numero do Lancamento\", \"Sequencia da Baixa\", "
                                       "\"Sequencia do Rateio\"")))
        ratGrupo_[r.Texto(lanc)].append(r);
    for (const QString& l : lancamentos)
        preCarregados_.insert(l);
}

void TProcessaRetorno::Esquece(const QString& lancamento) {
    preCarregados_.remove(lancamento);
    duplicGrupo_.remove(lancamento);
    baixasGrupo_.remove(lancamento);
    ratGrupo_.remove(lancamento);
}

// Tries each key in order and stops at the first one that is not free, recording its key, message
// and error flag for ProcessaGrupo's wait. Keys taken before it stay held until LiberaTodas.
bool TProcessaRetorno::GaranteBloqueios(const QVector<Trava>& travas) {
    for (const Trava& t : travas) {
        if (bloqueios_->Tenta(t.chave)) continue;
        chaveAdiada_ = t.chave;
        mensagemAdiada_ = t.mensagem;
        erroAdiado_ = t.erro;
        return false;
    }
    return true;
}

}  // namespace lumo::retorno
