// The settlement of a paid title: GeraBaixa, its cash/bank side GravaMovContBaixa and the
// customer's record AtualizaFichaCli.

#include <QSet>
#include <QTime>

#include "app/utilitarios/log.h"
#include "data/utilitarios/sys.h"
#include "engine/boleto/boleto.h"
#include "returns/baixa/processa_retorno.h"
#include "returns/comum/cadastros_retorno.h"
#include "returns/comum/textos_retorno.h"
#include "returns/rateio/rateio.h"

namespace lumo::retorno {

namespace {

const QString REC = QStringLiteral("N_CTAREC");
const QString COR = QStringLiteral("N_CTACOR");
const QString CAD = QStringLiteral("N_CADASTRO");

// The most settlements a receivable takes: "Sequencia da Baixa" is one character and "0" marks
// the receivable's own apportionment.
constexpr int kMaximoBaixas = 8;

// Minute resolution only, as "hh:mm".
QString Hora() {
    return QTime::currentTime().toString(QStringLiteral("hh:mm"));
}

}  // namespace

// Takes the share of the commission balance that matches the share of the document balance this
// payment covers, truncating twice. Example: commission 10.00, covered 33.33, balance 100.00 gives
// 3.333, which truncates to 3.33. A zero balance divides by 1 instead.
Currency ComissaoDaBaixa(Currency saldoComissao, Currency coberto, Currency saldo) {
    const Currency base = saldo.EhZero() ? Currency::FromInteiro(1) : saldo;
    return saldoComissao.MulDiv(coberto.Raw(), base.Raw(), Arredondamento::Truncar)
        .Arredondar(2, Arredondamento::Truncar);
}

// Builds the DUPBAIXA row in baixa_, apportions it, and inserts it. It then updates the
// receivable's balances when titok is set, writes the cash movement for received titles, and
// updates the customer's record. Finally it fills postado_ with the figures reported for this
// title.
bool TProcessaRetorno::GeraBaixa() {
    if (Status) Status(QStringLiteral("Gerando baixa..."));
    const QString lanc = copia_.Texto(QStringLiteral("Numero do Lancamento"));

    // The first free settlement number; a gap left by a deleted settlement is filled first.
    QSet<QString> usadas = baixasGrupo_.value(lanc);
    if (!preCarregados_.contains(lanc))
        for (const Registro& b : banco_.Todos(REC, QStringLiteral("DUPBAIXA"),
                                              {{QStringLiteral("Numero do Lancamento"), lanc}}))
            usadas.insert(b.Texto(QStringLiteral("Sequencia da Baixa")));
    NITEM.clear();
    for (int s = 1; s <= kMaximoBaixas && NITEM.isEmpty(); ++s)
        if (!usadas.contains(QString::number(s))) NITEM = QString::number(s);
    // A refused title still returns true, after setting Recusado, logging the message and
    // recording it as pending; nothing is written.
    if (NITEM.isEmpty()) {
        // No number is left: the title is refused whole rather than overwriting a settlement.
        postado_->resultado = TTituloPostado::Resultado::Recusado;
        postado_->mensagem = QStringLiteral("O lançamento ") + lanc +
                             QStringLiteral(
                                 " já tem %1 baixas: a baixa deste título não foi "
                                 "gravada.")
                                 .arg(kMaximoBaixas);
        if (log_) log_->Texto().Erro(postado_->mensagem);
        Pendente(1, postado_->mensagem);
        return true;
    }

    baixa_ = Registro();
    baixa_.Define(QStringLiteral("Numero do Lancamento"), lanc);
    baixa_.Define(QStringLiteral("Sequencia da Baixa"), NITEM);
    ccontatit = QString::fromStdString(Titulo->ContaTitulo);
    const Registro& conta = ContaDoTitulo(*Titulo, copia_.Texto(QStringLiteral("Codigo da Conta")));
    for (const char* c : {"Codigo da Conta", "Tipo da Conta", "Descricao da Conta"})
        baixa_.Define(QLatin1String(c), conta.Valor(QLatin1String(c)));
    baixa_.Define(QStringLiteral("Codigo da Empresa"),
                  copia_.Valor(QStringLiteral("Codigo da Empresa")));
    const QDate pagamento = DataDe(Titulo->DataOcorrencia);
    baixa_.Define(QStringLiteral("Data do Pagamento"), pagamento);
    // With no credit date on the slip, a receivable of type "A" takes the payment date as
    // DataEfetivadoBanco; any other type leaves the field unset.
    const bool descontado =
        copia_.Texto(QStringLiteral("Tipo do Lancamento")) == QLatin1String("A");
    if (Titulo->DataCredito.Definida())
        baixa_.Define(QStringLiteral("DataEfetivadoBanco"), DataDe(Titulo->DataCredito));
    else if (descontado)
        baixa_.Define(QStringLiteral("DataEfetivadoBanco"), pagamento);

    Currency desconto = Titulo->ValorDesconto;
    Currency juros = Titulo->ValorMoraJuros;
    Currency recebido = Titulo->ValorRecebido;
    // For this client code with the collection type cobItau, the slip's collection expense counts
    // as part of the amount received.
    if (TSys.Codigo_do_Cliente == QLatin1String("0112") && TipoCobrancaJanela == cobItau)
        recebido += Titulo->ValorDespesaCobranca;
    // The VSD_ fields keep the slip's figures from before the adjustment below; these are the
    // figures the apportionment receives.
    VSD_I_Vr_Pagto = recebido;
    VSD_I_Vr_Juros = juros;
    VSD_I_Vr_Descto = desconto;
    baixa_.Define(QStringLiteral("Tipo da Baixa"), QStringLiteral("NORMAL"));

    // The balance decides the split. Example: with a balance of 100, receiving 95 sets the
    // discount to 5, and receiving 103 sets the interest to 3. The other figure keeps the slip's
    // value, and with an exact payment both keep the slip's values.
    const Currency saldo = copia_.Dinheiro(QStringLiteral("Saldo do Documento"));
    if (recebido < saldo)
        desconto = saldo - recebido;
    else if (recebido > saldo)
        juros = recebido - saldo;
    baixa_.Define(QStringLiteral("Valor do Recebimento"), recebido);
    baixa_.Define(QStringLiteral("Valor do Juros"), juros);
    baixa_.Define(QStringLiteral("Valor do Desconto"), desconto);

    // The amount covered is recebido + desconto - juros. Example: 95 + 5 - 0 = 100, the full
    // balance, so the whole commission balance goes to this settlement.
    const Currency comissao = ComissaoDaBaixa(copia_.Dinheiro(QStringLiteral("Saldo da Comissao")),
                                              recebido + desconto - juros, saldo);
    baixa_.Define(QStringLiteral("Valor da Comissao"), comissao);

    const QString cCusto = copia_.Texto(QStringLiteral("Codigo CCusto"));
    const Registro& centro = cadastros_->CCusto(cCusto);
    // The cost center is copied only when the code is set and found in the register.
    if (!cCusto.isEmpty() && !centro.Vazio()) {
        baixa_.Define(QStringLiteral("Codigo CCusto"),
                      centro.Valor(QStringLiteral("Codigo CCusto")));
        baixa_.Define(QStringLiteral("Descricao CCusto"),
                      centro.Valor(QStringLiteral("Descricao CCusto")));
    }
    // With no chart-of-accounts code and payment on the issue date, the cash-sale code is used,
    // then the credit-sale code if that one is empty.
    QString plano = copia_.Texto(QStringLiteral("Codigo Plano_Conta"));
    if (plano.isEmpty() && pagamento == copia_.Data(QStringLiteral("Data de Emissao"))) {
        plano = parametros_.Texto(QStringLiteral("Plano_Conta_AVista"));
        if (plano.isEmpty()) plano = parametros_.Texto(QStringLiteral("Plano_Conta_APrazo"));
    }
    baixa_.Define(QStringLiteral("Codigo Plano_Conta"), plano);
    if (!plano.isEmpty()) {
        const Registro& p = cadastros_->PlConta(plano);
        if (!p.Vazio())
            baixa_.Define(QStringLiteral("Descricao Plano_Conta"),
                          p.Valor(QStringLiteral("Descricao Plano_Conta")));
    }
    VSD_I_PlContas = plano;
    baixa_.Define(QStringLiteral("Descricao do Historico"),
                  QStringLiteral("REC. ") + copia_.Texto(QStringLiteral("Tipo do Documento")) +
                      QLatin1Char('/') + copia_.Texto(QStringLiteral("Numero do Documento")));
    baixa_.Define(QStringLiteral("Data_Inclusao"), QDate::currentDate());
    baixa_.Define(QStringLiteral("Hora_Inclusao"), Hora());
    baixa_.Define(QStringLiteral("Bx Sistema Gerador"), QStringLiteral("VB"));
    baixa_.Define(QStringLiteral("Codigo_Usuario"), TSys.Codigo_do_Usuario);
    baixa_.Define(QStringLiteral("Numero_Controle_Dia"), TSys.Numero_Controle_Dia);

    // The apportionment holds pointers to copia_ and baixa_, which must stay alive during
    // RateiaBaixa. A preloaded receivable gets its group's line list, created empty if absent;
    // otherwise it gets nullptr.
    rateio_->Receivable = &copia_;
    rateio_->Baixa = &baixa_;
    rateio_->VSD_I_Vr_Pagto = VSD_I_Vr_Pagto;
    rateio_->VSD_I_Vr_Juros = VSD_I_Vr_Juros;
    rateio_->VSD_I_Vr_Descto = VSD_I_Vr_Descto;
    rateio_->VSD_I_PlContas = VSD_I_PlContas;
    auto linhas = ratGrupo_.find(lanc);
    if (preCarregados_.contains(lanc) && linhas == ratGrupo_.end())
        linhas = ratGrupo_.insert(lanc, {});
    rateio_->LinhasDoReceivable = preCarregados_.contains(lanc) ? &*linhas : nullptr;
    rateio_->RateiaBaixa(NITEM);

    // The movement's number goes into the settlement as it is stored (the same transaction
    // writes the movement right after).
    if (OperacaoRetorno == kTituloRecebido) {
        // The number is taken before the insert, so an empty number returns false before any row
        // for this settlement is written.
        const QString movimento = ProximoLanc(QStringLiteral("MovCont"));
        if (movimento.isEmpty()) return false;
        baixa_.Define(QStringLiteral("Lancamento Conta Corrente"), movimento);
    }
    banco_.Insere(REC, QStringLiteral("DUPBAIXA"), baixa_.Valores());

    // Example: balance 100, received 95, interest 0, discount 5 gives 100 - (95 - 0 + 5) = 0.
    const Currency novoSaldo =
        (saldo - (recebido - juros + desconto)).Arredondar(2, Arredondamento::MeioParaPar);
    if (titok) {
        const Currency novaComissao =
            (copia_.Dinheiro(QStringLiteral("Saldo da Comissao")) - comissao)
                .Arredondar(2, Arredondamento::MeioParaPar);
        banco_.Atualiza(REC, QStringLiteral("DUPLIC"),
                        {{QStringLiteral("Saldo do Documento"), ValorDe(novoSaldo)},
                         {QStringLiteral("Saldo da Comissao"), ValorDe(novaComissao)}},
                        {{QStringLiteral("Numero do Lancamento"), lanc}});
    }
    // The movement comes before the customer record, and a false from either one stops GeraBaixa
    // before postado_ is filled.
    if (OperacaoRetorno == kTituloRecebido && !GravaMovContBaixa()) return false;
    if (!AtualizaFichaCli()) return false;

    postado_->sequencia = NITEM;
    postado_->movimento = baixa_.Texto(QStringLiteral("Lancamento Conta Corrente"));
    postado_->recebido = recebido;
    postado_->juros = juros;
    postado_->desconto = desconto;
    postado_->comissao = comissao;
    // When titok is not set, the balance was not written, so the balance read before the
    // settlement is reported.
    postado_->saldo = titok ? novoSaldo : saldo;
    return true;
}

// Reads the received amount, discounts, cost center, chart of accounts and history from baixa_, so
// it must run after GeraBaixa has filled and inserted baixa_. The receipt is added to the
// account's entries for the occurrence date, but the movement row is dated with the credit date.
// It returns true on every path.
bool TProcessaRetorno::GravaMovContBaixa() {
    const QDate ocorrencia = DataDe(Titulo->DataOcorrencia);
    const Currency recebido = baixa_.Dinheiro(QStringLiteral("Valor do Recebimento"));
    SomaEntradas(baixa_.Texto(QStringLiteral("Codigo da Conta")), ocorrencia, recebido);

    Registro m;
    const Registro& conta = ContaDoTitulo(*Titulo, copia_.Texto(QStringLiteral("Codigo da Conta")));
    for (const char* c : {"Codigo da Conta", "Tipo da Conta", "Descricao da Conta"})
        m.Define(QLatin1String(c), conta.Valor(QLatin1String(c)));
    const Registro& empresa =
        cadastros_->Empresa(baixa_.Texto(QStringLiteral("Codigo da Empresa")));
    m.Define(QStringLiteral("Codigo da Empresa"),
             empresa.Valor(QStringLiteral("Codigo da Empresa")));
    m.Define(QStringLiteral("Nome Fantasia Empresa"),
             empresa.Valor(QStringLiteral("Nome Fantasia Empresa")));
    m.Define(QStringLiteral("Tipo de Operacao"), QStringLiteral("07"));
    // The operation type is fixed at "07", and its description and movement type come from that
    // register entry.
    const Registro& operacao = cadastros_->TpOperac(QStringLiteral("07"));
    m.Define(QStringLiteral("Descricao Operacao"),
             operacao.Valor(QStringLiteral("Descricao Operacao")));
    m.Define(QStringLiteral("Tipo Movimento"), operacao.Valor(QStringLiteral("Tipo Movimento")));
    m.Define(QStringLiteral("Data"), DataDe(Titulo->DataCredito));
    m.Define(QStringLiteral("Valor"), recebido);
    m.Define(QStringLiteral("Valor do Desconto"),
             baixa_.Dinheiro(QStringLiteral("Valor do Desconto")));
    m.Define(QStringLiteral("Valor do Juros"), baixa_.Dinheiro(QStringLiteral("Valor do Juros")));
    const Registro& documento =
        cadastros_->TpDocto(copia_.Texto(QStringLiteral("Codigo do Documento")));
    for (const char* c : {"Codigo do Documento", "Tipo do Documento", "Serie do Documento"})
        m.Define(QLatin1String(c), documento.Valor(QLatin1String(c)));
    m.Define(QStringLiteral("Numero do Documento"),
             copia_.Valor(QStringLiteral("Numero do Documento")));
    m.Define(QStringLiteral("Sistema Gerador"), QStringLiteral("CR"));
    m.Define(QStringLiteral("Empresa Gerador"), copia_.Valor(QStringLiteral("Codigo da Empresa")));
    m.Define(QStringLiteral("Lancamento Gerador"),
             copia_.Valor(QStringLiteral("Numero do Lancamento")));
    m.Define(QStringLiteral("Sequencia Gerador"), NITEM);
    m.Define(QStringLiteral("Codigo do EmitDest"),
             copia_.Valor(QStringLiteral("Codigo do Destinatario")));
    for (const char* c : {"Tipo", "Nome Fantasia EmitDest", "Razao Social"})
        m.Define(QLatin1String(c), copia_.Valor(QLatin1String(c)));
    for (const char* c : {"Codigo CCusto", "Descricao CCusto", "Codigo Plano_Conta",
                          "Descricao Plano_Conta", "Descricao do Historico"})
        m.Define(QLatin1String(c), baixa_.Valor(QLatin1String(c)));
    // "J" when payment and issue dates differ, "I" when the title is paid on its issue date; the
    // description comes from the register.
    const QString tipoLanc = baixa_.Data(QStringLiteral("Data do Pagamento")) !=
                                     copia_.Data(QStringLiteral("Data de Emissao"))
                                 ? QStringLiteral("J")
                                 : QStringLiteral("I");
    m.Define(QStringLiteral("Tipo do Lancamento"), tipoLanc);
    m.Define(QStringLiteral("Descricao do Lancamento"),
             cadastros_->TpLanc(tipoLanc).Valor(QStringLiteral("Descricao do Lancamento")));
    const QString movimento = baixa_.Texto(QStringLiteral("Lancamento Conta Corrente"));
    m.Define(QStringLiteral("Numero do Lancamento"), movimento);
    m.Define(QStringLiteral("Data Competencia"), copia_.Valor(QStringLiteral("Data de Emissao")));
    m.Define(QStringLiteral("Data_Inclusao"), QDate::currentDate());
    m.Define(QStringLiteral("Hora_Inclusao"), Hora());
    m.Define(QStringLiteral("Codigo_Usuario"), TSys.Codigo_do_Usuario);
    m.Define(QStringLiteral("Numero_Controle_Dia"), TSys.Numero_Controle_Dia);
    banco_.Insere(COR, QStringLiteral("MOVCONT"), m.Valores());
    // The apportionment lines are copied under the same movement number that the settlement row
    // stored.
    rateio_->CopiaParaMovimento(movimento);
    return true;
}

// Counts a late payment only when both dates are valid and the payment comes after the due date.
// Example: due on the 10th and paid on the 15th gives a delay of 5. A new record starts with one
// late payment. An existing one adds one, and replaces the largest delay, with its date and
// amount, only when the new delay is strictly greater, so a tie keeps the earlier one. It returns
// true on every path.
bool TProcessaRetorno::AtualizaFichaCli() {
    const QDate pagamento = baixa_.Data(QStringLiteral("Data do Pagamento"));
    const QDate vencimento = copia_.Data(QStringLiteral("Data de Vencimento"));
    if (!pagamento.isValid() || !vencimento.isValid()) return true;
    const qint64 atraso = vencimento.daysTo(pagamento);
    if (atraso <= 0) return true;
    const QString codigo = copia_.Texto(QStringLiteral("Codigo do Destinatario"));
    const Colunas chave{{QStringLiteral("Codigo"), codigo}};
    const Registro ficha = banco_.Primeiro(CAD, QStringLiteral("FICHACLI"), chave);
    const QVariant valor = ValorDe(baixa_.Dinheiro(QStringLiteral("Valor do Recebimento")));
    if (ficha.Vazio()) {
        banco_.Insere(CAD, QStringLiteral("FICHACLI"),
                      {{QStringLiteral("Codigo"), codigo},
                       {QStringLiteral("Numero de Atrasos"), 1},
                       {QStringLiteral("Maior Atraso"), int(atraso)},
                       {QStringLiteral("Data do Maior Atraso"), pagamento},
                       {QStringLiteral("Valor do Maior Atraso"), valor}});
        return true;
    }
    Colunas mudancas{{QStringLiteral("Numero de Atrasos"),
                      ficha.Valor(QStringLiteral("Numero de Atrasos")).toInt() + 1}};
    if (ficha.Valor(QStringLiteral("Maior Atraso")).toInt() < atraso)
        mudancas += Colunas{{QStringLiteral("Maior Atraso"), int(atraso)},
                            {QStringLiteral("Data do Maior Atraso"), pagamento},
                            {QStringLiteral("Valor do Maior Atraso"), valor}};
    banco_.Atualiza(CAD, QStringLiteral("FICHACLI"), mudancas, chave);
    return true;
}

}  // namespace lumo::retorno
