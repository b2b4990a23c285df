// The per-title operations of TProcessaRetorno: reading the receivable again under its lock,
// and the settlement, transfer and notary-cost postings.

#include <QSet>
#include <QTime>

#include "app/utilitarios/log.h"
#include "data/geradores/cod_lancto.h"
#include "data/utilitarios/sys.h"
#include "engine/boleto/boleto.h"
#include "returns/baixa/bloqueios_grupo.h"
#include "returns/baixa/processa_retorno.h"
#include "returns/comum/cadastros_retorno.h"
#include "returns/comum/textos_retorno.h"
#include "returns/rateio/rateio.h"

namespace lumo::retorno {

namespace {

const QString REC = QStringLiteral("N_CTAREC");
const QString COR = QStringLiteral("N_CTACOR");
const QString CAD = QStringLiteral("N_CADASTRO");
const QString kDuplic = QStringLiteral("DUPLIC");

QString Hora() {
    return QTime::currentTime().toString(QStringLiteral("hh:mm"));
}

QString ChaveFicha(const QString& codigo) {
    return TBloqueiosGrupo::Chave(CAD, QStringLiteral("FICHACLI"), {codigo});
}

QString MensagemDuplic(const QString& lancamento) {
    return QStringLiteral("O lançamento ") + lancamento +
           QStringLiteral(" está sendo utilizado por outro usuário. Tabela: Duplic");
}

QString MensagemSaldo(const QString& conta) {
    return QStringLiteral("Não foi possível atualizar o saldo da conta ") + conta +
           QStringLiteral(" - Tabela: SaldCont em uso ! ");
}

QString MensagemFicha(const QString& codigo) {
    return QStringLiteral("A ficha financeira do cliente ") + codigo +
           QStringLiteral(
               " não foi atualizada. Está sendo utilizada por outro usuário. Tabela: "
               "Fichacli .");
}

}  // namespace

// Builds the lock key of one month's balance row: account, four-digit year and two-digit month of
// `data`, so any day in March gives month "03". These are the columns that GravaEntradas uses to
// find the SALDCONT row, so this one key covers the row that a group's summed entries are written
// to.
QString TProcessaRetorno::ChaveSaldo(const QString& conta, const QDate& data) {
    return TBloqueiosGrupo::Chave(
        COR, QStringLiteral("SALDCONT"),
        {conta, data.toString(QStringLiteral("yyyy")), data.toString(QStringLiteral("MM"))});
}

// Prefers the account named by the bank title (`ContaTitulo`) when it is set and the account
// register knows it. Otherwise it falls back to `contaCopia`, which is the receivable's account
// code. An empty title account skips the lookup entirely.
const Registro& TProcessaRetorno::ContaDoTitulo(const TLbTitulo& titulo,
                                                const QString& contaCopia) const {
    const QString numero = QString::fromStdString(titulo.ContaTitulo);
    if (!numero.isEmpty()) {
        const Registro& c = cadastros_->ContaPorNumero(numero);
        if (!c.Vazio()) return c;
    }
    return cadastros_->Conta(contaCopia);
}

QString TProcessaRetorno::ChaveDuplic(const QString& lancamento) {
    return TBloqueiosGrupo::Chave(REC, kDuplic, {lancamento});
}

// Predicts, from the load's list data, which keys PostaTitulo will lock, so that ProcessaGrupo can
// try them all in one round before the group's transaction. It mirrors PostaTitulo's choices: a
// transfer takes the batch header's account and date when a batch is open, or the item's account
// and the occurrence date when none is. A settlement takes the title's balance row. PostaTitulo
// still takes every key it needs itself, so a wrong prediction only costs a later lock attempt.
QStringList TProcessaRetorno::ChavesPrevistas(const Item& item) const {
    QStringList chaves{ChaveDuplic(item.lancamento)};
    const TLbTitulo& t = boleto_.ListadeBoletos[item.indice];
    const TLbTipoOcorrencia oc = t.OcorrenciaOriginal.Tipo;
    const QDate ocorrencia = DataDe(t.DataOcorrencia);
    if (EhTransferencia(oc)) {
        const Registro& c = lote_.cabecalho;
        chaves.append(c.Vazio() ? ChaveSaldo(item.conta, ocorrencia)
                                : ChaveSaldo(c.Texto(QStringLiteral("Codigo da Conta")),
                                             c.Data(QStringLiteral("Data da Operacao"))));
    } else if (EhLiquidacao(oc)) {
        chaves.append(ChaveSaldo(
            ContaDoTitulo(t, item.conta).Texto(QStringLiteral("Codigo da Conta")), ocorrencia));
        // `daysTo` is positive only when the occurrence is after the due date (due on the 10th,
        // paid on the 12th gives 2). Only such a late settlement touches the client's financial
        // record.
        if (item.vencimento.isValid() && item.vencimento.daysTo(ocorrencia) > 0)
            chaves.append(ChaveFicha(item.destinatario));
    }
    return chaves;
}

// Reads the receivable into `copia_` and returns whether one was found. The caller must already
// hold the DUPLIC lock of `item.lancamento`. A preloaded row is used only if its company, document
// type and number still match the list. Otherwise `copia_` is emptied so the lookup by reference
// below can run. A receivable that was not preloaded is queried by all four identifying columns.
bool TProcessaRetorno::LeReceivable(const Item& item) {
    if (preCarregados_.contains(item.lancamento)) {
        const Registro& r = duplicGrupo_.value(item.lancamento);
        if (!r.Vazio() && r.Texto(QStringLiteral("Codigo da Empresa")) == item.empresa &&
            r.Texto(QStringLiteral("Tipo do Documento")) == item.tipoDoc &&
            r.Texto(QStringLiteral("Numero do Documento")) == item.numeroDoc) {
            copia_ = r;
            return true;
        }
        // Emptied so that a preloaded row whose document no longer matches is not used, and the
        // lookup by reference gets its chance.
        copia_ = Registro();
    } else {
        copia_ = banco_.Primeiro(REC, kDuplic,
                                 {{QStringLiteral("Codigo da Empresa"), item.empresa},
                                  {QStringLiteral("Tipo do Documento"), item.tipoDoc},
                                  {QStringLiteral("Numero do Documento"), item.numeroDoc},
                                  {QStringLiteral("Numero do Lancamento"), item.lancamento}});
    }
    // An empty reference would match any receivable without one.
    if (copia_.Vazio() && !item.docReferente.isEmpty())
        copia_ = banco_.Primeiro(REC, kDuplic,
                                 {{QStringLiteral("Documento Referente"), item.docReferente}},
                                 QStringLiteral("\"Numero do Lancamento\""));
    return !copia_.Vazio();
}

// Posts one title and fills `r` for the caller. It returns Parar when the company's parameters are
// missing or a write step fails, Adiar when a lock is not free (GaranteBloqueios has then recorded
// the key to wait for), and Feito otherwise. In the Feito case `r.resultado` tells whether the
// title was posted, refused or found already done. `Titulo` and `postado_` are set first because
// the posting routines read and write through them.
TProcessaRetorno::Desfecho TProcessaRetorno::PostaTitulo(const Item& item, TTituloPostado& r) {
    Titulo = &boleto_.ListadeBoletos[item.indice];
    postado_ = &r;
    r.indice = item.indice;
    r.lancamento = item.lancamento;
    // Per-company parameters; LancaCustasCartorio later reads its cash account and its cost plan
    // from them.
    parametros_ = cadastros_->P_Duplic(item.empresa);
    if (parametros_.Vazio()) {
        Pendente(1, QStringLiteral("Não estão configurados os parâmetros para Lançamentos e "
                                   "Baixas de Titulos.\r\n\r\nVerificar"));
        return Desfecho::Parar;
    }
    // `indice` is zero-based, so the first of 40 titles shows "(1/40)".
    if (Status)
        Status(QStringLiteral("Aguarde (%1/%2)")
                   .arg(item.indice + 1)
                   .arg(boleto_.ListadeBoletos.Count()));

    // The receivable as it is now, under its lock: the load's copy may be stale.
    if (!GaranteBloqueios({{ChaveDuplic(item.lancamento), MensagemDuplic(item.lancamento)}}))
        return Desfecho::Adiar;
    // `titok` is also read by TransfereDescontada and LancaCustasCartorio, which update the DUPLIC
    // row only when it is true.
    titok = LeReceivable(item);
    if (titok) {
        const QString achado = copia_.Texto(QStringLiteral("Numero do Lancamento"));
        // The lookup by reference can land on another lancamento, read without its lock. That one
        // is locked and then read again by its number.
        if (achado != item.lancamento) {
            if (!GaranteBloqueios({{ChaveDuplic(achado), MensagemDuplic(achado)}}))
                return Desfecho::Adiar;
            copia_ =
                banco_.Primeiro(REC, kDuplic, {{QStringLiteral("Numero do Lancamento"), achado}});
            titok = !copia_.Vazio();
        }
    }
    // When nothing is found, the copy taken at load time is used, so the operation can still be
    // chosen and reported. `titok` stays false, which keeps later steps from updating DUPLIC.
    if (!titok) copia_ = item.copia;
    r.lancamento = copia_.Texto(QStringLiteral("Numero do Lancamento"));

    const TLbTipoOcorrencia oc = Titulo->OcorrenciaOriginal.Tipo;
    const QString tipoLanc = copia_.Texto(QStringLiteral("Tipo do Lancamento"));
    // The operation depends on the occurrence, its motive and the receivable's current launch
    // type; an empty result means the title has nothing to post.
    OperacaoRetorno = KindDoTitulo(oc, MotivoDoTitulo(*Titulo), tipoLanc);
    r.OperacaoRetorno = OperacaoRetorno;
    if (OperacaoRetorno.isEmpty()) {
        // The receivable is type "A" now but was not at load time, so the transfer was already
        // made after the load. The title is reported as done rather than as having no operation.
        const bool transferido =
            titok && EhTransferencia(oc) && tipoLanc == QLatin1String("A") &&
            item.copia.Texto(QStringLiteral("Tipo do Lancamento")) != QLatin1String("A");
        r.resultado = transferido ? TTituloPostado::Resultado::JaPostado
                                  : TTituloPostado::Resultado::SemOperacao;
        if (transferido) r.texto = kAlteracaoJaFeita;
        return Desfecho::Feito;
    }
    const bool baixa =
        OperacaoRetorno == kTituloRecebido || OperacaoRetorno == kTituloRecebidoDescontado;
    if (!titok && baixa) {
        // A settlement belongs to its receivable (the tables keep that link): one deleted since
        // the load cannot take it, and the title is left for the user to look at.
        r.resultado = TTituloPostado::Resultado::Recusado;
        r.texto = kNaoEncontrado;
        r.mensagem = QStringLiteral("O lançamento ") + r.lancamento +
                     QStringLiteral(
                         " foi excluído depois da carga do retorno: a baixa não foi "
                         "gravada.");
        if (log_) log_->Texto().Erro(r.mensagem);
        return Desfecho::Feito;
    }
    // A balance of zero or less means the receivable was settled after the load; no second
    // settlement is written.
    if (titok && baixa && copia_.Dinheiro(QStringLiteral("Saldo do Documento")) <= Currency{}) {
        r.resultado = TTituloPostado::Resultado::JaPostado;
        r.texto = kBaixadoAnteriormente;
        return Desfecho::Feito;
    }
    // "T" is the launch type LancaCustasCartorio writes, so finding it means these costs were
    // already posted.
    if (titok && OperacaoRetorno == kDespesasDeCartorio && tipoLanc == QLatin1String("T")) {
        r.resultado = TTituloPostado::Resultado::JaPostado;
        r.texto = kCustasJaLancadas;
        return Desfecho::Feito;
    }

    // Every other row the title changes is locked before the first write.
    QVector<Trava> travas;
    const QDate ocorrencia = DataDe(Titulo->DataOcorrencia);
    // The same account and date that GravaMovContLote uses for the batch's entries: the header's
    // when a batch is open, else the receivable's account and the occurrence date. The third field
    // marks a failed wait as an update error.
    if (OperacaoRetorno == kTransferenciaBancoDescontado) {
        const Registro& c = lote_.cabecalho;
        const QString conta = c.Vazio() ? copia_.Texto(QStringLiteral("Codigo da Conta"))
                                        : c.Texto(QStringLiteral("Codigo da Conta"));
        const QDate data = c.Vazio() ? ocorrencia : c.Data(QStringLiteral("Data da Operacao"));
        travas.append({ChaveSaldo(conta, data), MensagemSaldo(conta), true});
    }
    // Only a plain settlement locks a balance row here; the discounted settlement does not add
    // one.
    if (OperacaoRetorno == kTituloRecebido) {
        const QString conta =
            ContaDoTitulo(*Titulo, copia_.Texto(QStringLiteral("Codigo da Conta")))
                .Texto(QStringLiteral("Codigo da Conta"));
        travas.append({ChaveSaldo(conta, ocorrencia), MensagemSaldo(conta), true});
    }
    const QDate vencimento = copia_.Data(QStringLiteral("Data de Vencimento"));
    // The client-record lock carries `false`, so if its wait fails the run stops with the message
    // but without raising NaoAtualizouDuplic.
    if (baixa && vencimento.isValid() && vencimento.daysTo(ocorrencia) > 0) {
        const QString cliente = copia_.Texto(QStringLiteral("Codigo do Destinatario"));
        travas.append({ChaveFicha(cliente), MensagemFicha(cliente), false});
    }
    // Taken before any write, so an Adiar here leaves nothing of this title written; ProcessaGrupo
    // rolls the group back either way.
    if (!GaranteBloqueios(travas)) return Desfecho::Adiar;

    bool ok = true;
    if (OperacaoRetorno == kTransferenciaBancoDescontado) {
        // The batch is created by the first transfer of the run. ProcessaGrupo puts `loteAltTit`
        // back when a group rolls back, so a rolled-back batch is created again.
        if (loteAltTit.isEmpty()) ok = CriaLoteAltTit();
        // The `&&` chain skips the later steps once one fails; a false result ends as Parar.
        ok = ok && TransfereDescontada() && GravaMovContLote();
        r.texto = kTransferido;
    } else if (OperacaoRetorno == kDespesasDeCartorio) {
        ok = LancaCustasCartorio();
    } else {
        ok = GeraBaixa();
        // A result already set to Recusado keeps its own text and is not turned into Postado
        // below.
        if (r.resultado != TTituloPostado::Resultado::Recusado) r.texto = kBaixado;
    }
    // Any failed step stops the run; ProcessaGrupo rolls back the whole group, so partial writes
    // of this title are undone.
    if (!ok) return Desfecho::Parar;
    if (r.resultado != TTituloPostado::Resultado::Recusado)
        r.resultado = TTituloPostado::Resultado::Postado;
    return Desfecho::Feito;
}

// Returns an empty string and records a pending notice when no number is left. Every caller then
// returns false, so the title ends as Parar.
QString TProcessaRetorno::ProximoLanc(const QString& rotina) {
    // Movements are numbered from a block reserved in one draw; a block reserved by a group that
    // rolls back is given up with it.
    if (rotina == QLatin1String("MovCont")) {
        if (movimentos_.isEmpty())
            movimentos_ = TCodLancto::Proximos_Codigos_Lanc(rotina, kBlocoMovimentos, sessao_);
        if (!movimentos_.isEmpty()) return movimentos_.takeFirst();
        Pendente(1, QStringLiteral("Fim dos códigos disponíveis!"));
        return {};
    }
    const QString numero = TCodLancto::Proximo_Codigo_Lanc(rotina, sessao_);
    if (numero.isEmpty()) Pendente(1, QStringLiteral("Fim dos códigos disponíveis!"));
    return numero;
}

// Each value is added under its account, year and month, and may be negative. GravaMovContLote
// passes the change in a batch's operation value, not its total.
bool TProcessaRetorno::SomaEntradas(const QString& conta, const QDate& data, Currency valor) {
    // Summed per account and month while the group runs and written once before its commit:
    // the rows of one month are shared by every title of the account.
    entradas_[{conta, data.toString(QStringLiteral("yyyy")),
               data.toString(QStringLiteral("MM"))}] += valor;
    return true;
}

// Called by ProcessaGrupo just before the group commits, inside its transaction and under the
// ChaveSaldo locks. A month with no row gets one holding only that month's sum; an existing row
// has the sum added to its Entradas. The map is cleared so the next group does not add the same
// amounts again.
void TProcessaRetorno::GravaEntradas() {
    for (auto it = entradas_.cbegin(); it != entradas_.cend(); ++it) {
        const Colunas chave{{QStringLiteral("Codigo da Conta"), it.key().conta},
                            {QStringLiteral("Ano Referencia"), it.key().ano},
                            {QStringLiteral("Mes Referencia"), it.key().mes}};
        const Registro saldo = banco_.Primeiro(COR, QStringLiteral("SALDCONT"), chave);
        if (saldo.Vazio()) {
            Colunas linha = chave;
            linha.append({QStringLiteral("Entradas"), ValorDe(it.value())});
            banco_.Insere(COR, QStringLiteral("SALDCONT"), linha);
        } else {
            const Currency entradas = saldo.Dinheiro(QStringLiteral("Entradas")) + it.value();
            banco_.Atualiza(COR, QStringLiteral("SALDCONT"),
                            {{QStringLiteral("Entradas"), ValorDe(entradas)}}, chave);
        }
    }
    entradas_.clear();
}

// Opens the transfer batch: it draws a number, copies company and account from the receivable now
// in `copia_`, and writes the header with zero totals. `lote_` is reset so the batch's movement
// and recorded operation start empty, with this header as the one GravaMovContLote updates.
bool TProcessaRetorno::CriaLoteAltTit() {
    const QString numero = ProximoLanc(QStringLiteral("AltTitC"));
    if (numero.isEmpty()) return false;
    Registro h;
    h.Define(QStringLiteral("Numero do Lote"), numero.toInt());
    for (const char* c :
         {"Codigo da Empresa", "Nome Fantasia Empresa", "Codigo da Conta", "Descricao da Conta"})
        h.Define(QLatin1String(c), copia_.Valor(QLatin1String(c)));
    h.Define(QStringLiteral("Data da Operacao"), DataDe(Titulo->DataOcorrencia));
    h.Define(QStringLiteral("Tipo da Conta"), QStringLiteral("C"));
    h.Define(QStringLiteral("Tipo do Lancamento"), QStringLiteral("A"));
    h.Define(QStringLiteral("Descricao do Lancamento"), QStringLiteral("DESCONTADA"));
    h.Define(QStringLiteral("Codigo_Usuario"), TSys.Codigo_do_Usuario);
    h.Define(QStringLiteral("Data_Inclusao"), QDate::currentDate());
    h.Define(QStringLiteral("Hora_Inclusao"), Hora());
    h.Define(QStringLiteral("Numero_Controle_Dia"), TSys.Numero_Controle_Dia);
    h.Define(QStringLiteral("Sistema Gerador"), QStringLiteral("VB"));
    // The plan comes from the account's boleto configuration; its description is copied only when
    // the plan register knows it.
    const QString plano =
        cadastros_->ConfBol(copia_.Texto(QStringLiteral("Codigo da Conta")), QStringLiteral("B"))
            .Texto(QStringLiteral("TitSimpDesc_PlConta"));
    if (!plano.isEmpty()) {
        h.Define(QStringLiteral("Codigo Plano_Conta"), plano);
        const Registro& p = cadastros_->PlConta(plano);
        if (!p.Vazio())
            h.Define(QStringLiteral("Descricao Plano_Conta"),
                     p.Valor(QStringLiteral("Descricao Plano_Conta")));
    }
    // Totals from the start, so the batch agrees with its items after every title.
    h.Define(QStringLiteral("Valor Total"), Currency{});
    h.Define(QStringLiteral("Despesas"), Currency{});
    h.Define(QStringLiteral("Valor da Operacao"), Currency{});
    banco_.Insere(REC, QStringLiteral("ALTTITC"), h.Valores());
    loteAltTit = numero;
    lote_ = {};
    lote_.cabecalho = h;
    return true;
}

// Adds the current receivable as the next item of the open batch and adds its balance to
// VrTotalAltTit. It then marks the receivable as discounted, with the batch's plan. `itemAltTit`
// and the total are restored by ProcessaGrupo on rollback, so item numbers restart from the last
// commit.
bool TProcessaRetorno::TransfereDescontada() {
    ++itemAltTit;
    Registro i;
    i.Define(QStringLiteral("Numero do Lote"), loteAltTit.toInt());
    i.Define(QStringLiteral("Numero do Item"), itemAltTit);
    for (const char* c :
         {"Codigo do Documento",    "Tipo do Documento",       "Serie do Documento",
          "Numero do Documento",    "Numero do Lancamento",    "Tipo",
          "Codigo do Destinatario", "Nome Fantasia EmitDest",  "Razao Social",
          "Saldo do Documento",     "Data de Vencimento",      "Codigo da Conta",
          "Descricao da Conta",     "Codigo da Empresa",       "Nome Fantasia Empresa",
          "Tipo do Lancamento",     "Descricao do Lancamento", "Multa",
          "Taxa de Juros",          "Valor de Juros",          "Tipo Taxa de Juros",
          "NDias Taxa de Juros",    "Documento no Banco",      "Codigo Plano_Conta",
          "Descricao Plano_Conta",  "Codigo CCusto",           "Descricao CCusto",
          "Codigo do Cobrador",     "Descricao do Cobrador"})
        i.Define(QLatin1String(c), copia_.Valor(QLatin1String(c)));
    i.Define(QStringLiteral("Data da Operacao"), DataDe(Titulo->DataOcorrencia));
    const Currency saldo = copia_.Dinheiro(QStringLiteral("Saldo do Documento"));
    VrTotalAltTit += saldo;
    banco_.Insere(REC, QStringLiteral("ALTTITI"), i.Valores());

    const Registro& h = lote_.cabecalho;
    const Colunas mudancas{
        {QStringLiteral("Tipo do Lancamento"), QStringLiteral("A")},
        {QStringLiteral("Descricao do Lancamento"), QStringLiteral("DESCONTADA")},
        {QStringLiteral("Codigo Plano_Conta"), h.Texto(QStringLiteral("Codigo Plano_Conta"))},
        {QStringLiteral("Descricao Plano_Conta"),
         h.Texto(QStringLiteral("Descricao Plano_Conta"))}};
    for (const auto& [coluna, valor] : mudancas)
        copia_.Define(coluna, valor);
    // Without `titok` there is no row to change, so only the batch item is written; `copia_` still
    // carries the new values for what follows.
    if (titok)
        banco_.Atualiza(REC, kDuplic, mudancas,
                        {{QStringLiteral("Numero do Lancamento"),
                          copia_.Texto(QStringLiteral("Numero do Lancamento"))}});
    postado_->lote = loteAltTit;
    postado_->item = itemAltTit;
    postado_->saldo = saldo;
    return true;
}

bool TProcessaRetorno::GravaMovContLote() {
    // Brings the batch's totals, its movement and its account's balance up to the items
    // stored so far; runs with every transfer, in the transfer's own transaction.
    Registro& h = lote_.cabecalho;
    // Nothing to bring up to date when no batch is open, and this counts as success.
    if (loteAltTit.isEmpty() || h.Vazio()) return true;
    // Operation value is the total minus expenses: 1500 in items and 0 in expenses gives 1500.
    const Currency operacao = VrTotalAltTit - VrDespesasAltTit;
    const Colunas chaveLote{{QStringLiteral("Numero do Lote"), loteAltTit.toInt()}};
    h.Define(QStringLiteral("Valor Total"), VrTotalAltTit);
    h.Define(QStringLiteral("Despesas"), VrDespesasAltTit);
    h.Define(QStringLiteral("Valor da Operacao"), operacao);
    banco_.Atualiza(REC, QStringLiteral("ALTTITC"),
                    {{QStringLiteral("Valor Total"), ValorDe(VrTotalAltTit)},
                     {QStringLiteral("Despesas"), ValorDe(VrDespesasAltTit)},
                     {QStringLiteral("Valor da Operacao"), ValorDe(operacao)}},
                    chaveLote);
    const QDate data = h.Data(QStringLiteral("Data da Operacao"));
    // The batch's single movement is created on its first transfer and only has its values updated
    // afterwards.
    if (lote_.movimento.isEmpty()) {
        const QString movimento = ProximoLanc(QStringLiteral("MovCont"));
        if (movimento.isEmpty()) return false;
        Registro m;
        m.Define(QStringLiteral("Numero do Lancamento"), movimento);
        for (const char* c : {"Codigo da Conta", "Codigo da Empresa", "Nome Fantasia Empresa",
                              "Tipo da Conta", "Descricao da Conta"})
            m.Define(QLatin1String(c), h.Valor(QLatin1String(c)));
        m.Define(QStringLiteral("Tipo de Operacao"), QStringLiteral("07"));
        m.Define(QStringLiteral("Descricao Operacao"), QStringLiteral("RECEBIMENTO DIVERSOS"));
        m.Define(QStringLiteral("Tipo Movimento"), QStringLiteral("E"));
        m.Define(QStringLiteral("Data"), data);
        m.Define(QStringLiteral("Valor"), operacao);
        m.Define(QStringLiteral("Valor do Juros"), VrDespesasAltTit);
        m.Define(QStringLiteral("Codigo do Documento"), QStringLiteral("BORD"));
        m.Define(QStringLiteral("Tipo do Documento"), QStringLiteral("BORD"));
        m.Define(QStringLiteral("Numero do Documento"), loteAltTit);
        m.Define(QStringLiteral("Descricao do Historico"),
                 QStringLiteral("VR. REF. DUPL. DESC. BORDERO ") + loteAltTit);
        m.Define(QStringLiteral("Sistema Gerador"), QStringLiteral("VB"));
        m.Define(QStringLiteral("Empresa Gerador"), h.Valor(QStringLiteral("Codigo da Empresa")));
        m.Define(QStringLiteral("Lancamento Gerador"), loteAltTit);
        m.Define(QStringLiteral("Tipo do Lancamento"), QStringLiteral("L"));
        m.Define(QStringLiteral("Descricao do Lancamento"), QStringLiteral("OUTROS RECEBIMENTOS"));
        for (const char* c : {"Codigo Plano_Conta", "Descricao Plano_Conta", "Codigo_Usuario"})
            m.Define(QLatin1String(c), h.Valor(QLatin1String(c)));
        m.Define(QStringLiteral("Data_Inclusao"), QDate::currentDate());
        m.Define(QStringLiteral("Hora_Inclusao"), Hora());
        m.Define(QStringLiteral("Numero_Controle_Dia"), TSys.Numero_Controle_Dia);
        m.Define(QStringLiteral("Data Competencia"), data);
        banco_.Insere(COR, QStringLiteral("MOVCONT"), m.Valores());
        // The header records its movement, both in the table and in the in-memory copy.
        banco_.Atualiza(REC, QStringLiteral("ALTTITC"),
                        {{QStringLiteral("Numero do Lancamento"), movimento}}, chaveLote);
        h.Define(QStringLiteral("Numero do Lancamento"), movimento);
        lote_.movimento = movimento;
    } else {
        banco_.Atualiza(COR, QStringLiteral("MOVCONT"),
                        {{QStringLiteral("Valor"), ValorDe(operacao)},
                         {QStringLiteral("Valor do Juros"), ValorDe(VrDespesasAltTit)}},
                        {{QStringLiteral("Numero do Lancamento"), lote_.movimento}});
    }
    // Only the change since the last call is added to the month's entries: a first transfer of
    // 1000 adds 1000, and a second of 500 makes the operation 1500 and adds 500.
    SomaEntradas(h.Texto(QStringLiteral("Codigo da Conta")), data, operacao - lote_.operacao);
    lote_.operacao = operacao;
    return true;
}

// Moves the receivable to the parameters' cash account, when that account exists, and marks it
// "T"/"EM CARTORIO". It then creates a separate DCC receivable for the notary costs. The plan is
// the parameters' DCC plan when it is found, else the receivable's own plan. If no number can be
// drawn it returns false after the DUPLIC update, and the group's rollback undoes that update.
bool TProcessaRetorno::LancaCustasCartorio() {
    const Registro& caixa =
        cadastros_->Conta(parametros_.Texto(QStringLiteral("Codigo_Conta_Caixa")));
    if (!caixa.Vazio()) {
        copia_.Define(QStringLiteral("Codigo da Conta"),
                      caixa.Valor(QStringLiteral("Codigo da Conta")));
        copia_.Define(QStringLiteral("Descricao da Conta"),
                      caixa.Valor(QStringLiteral("Descricao da Conta")));
    }
    copia_.Define(QStringLiteral("Tipo do Lancamento"), QStringLiteral("T"));
    copia_.Define(QStringLiteral("Descricao do Lancamento"), QStringLiteral("EM CARTORIO"));
    if (titok) {
        Colunas mudancas;
        for (const char* c : {"Codigo da Conta", "Descricao da Conta", "Tipo do Lancamento",
                              "Descricao do Lancamento"})
            mudancas.append({QLatin1String(c), copia_.Valor(QLatin1String(c))});
        banco_.Atualiza(REC, kDuplic, mudancas,
                        {{QStringLiteral("Numero do Lancamento"),
                          copia_.Texto(QStringLiteral("Numero do Lancamento"))}});
    }

    const QDate ocorrencia = DataDe(Titulo->DataOcorrencia);
    const Registro& dcc = cadastros_->PlConta(parametros_.Texto(QStringLiteral("Plano_Conta_DCC")));
    QVariant plano = copia_.Valor(QStringLiteral("Codigo Plano_Conta"));
    QVariant descricaoPlano = copia_.Valor(QStringLiteral("Descricao Plano_Conta"));
    if (!dcc.Vazio()) {
        plano = dcc.Valor(QStringLiteral("Codigo Plano_Conta"));
        descricaoPlano = dcc.Valor(QStringLiteral("Descricao Plano_Conta"));
    }
    const QString numero = ProximoLanc(QStringLiteral("Duplic"));
    if (numero.isEmpty()) return false;
    // Built from the raw value of the title's other-expenses field; the same amount becomes both
    // the value and the open balance of the new receivable.
    const Currency custas = Currency::FromRaw(Titulo->ValorOutrasDespesas.Raw());
    banco_.Insere(
        REC, kDuplic,
        {{QStringLiteral("Numero do Lancamento"), numero},
         {QStringLiteral("Codigo da Empresa"), copia_.Valor(QStringLiteral("Codigo da Empresa"))},
         {QStringLiteral("Nome Fantasia Empresa"),
          copia_.Valor(QStringLiteral("Nome Fantasia Empresa"))},
         {QStringLiteral("Data de Emissao"), ocorrencia},
         {QStringLiteral("Data de Entrada"), ocorrencia},
         {QStringLiteral("Codigo Plano_Conta"), plano},
         {QStringLiteral("Descricao Plano_Conta"), descricaoPlano},
         {QStringLiteral("Codigo do Documento"), QStringLiteral("DCC")},
         {QStringLiteral("Tipo do Documento"), QStringLiteral("DCC")},
         {QStringLiteral("Documento Referente"), QStringLiteral("DESP. CARTORIO")},
         {QStringLiteral("Valor do Documento"), ValorDe(custas)},
         {QStringLiteral("Saldo do Documento"), ValorDe(custas)},
         {QStringLiteral("Sistema Gerador"), QStringLiteral("RET")},
         {QStringLiteral("Seq_Nosso_Numero"), 0.0},
         {QStringLiteral("Numero_do_Lote"), 0.0},
         {QStringLiteral("Data_Inclusao"), QDate::currentDate()},
         {QStringLiteral("Hora_Inclusao"), Hora()},
         {QStringLiteral("Codigo_Usuario"), TSys.Codigo_do_Usuario},
         {QStringLiteral("Numero_Controle_Dia"), TSys.Numero_Controle_Dia}});
    postado_->lancamentoCustas = numero;
    postado_->saldo = custas;
    return true;
}

}  // namespace lumo::retorno
