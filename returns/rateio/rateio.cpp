/*
 * Builds and copies the apportionment lines of one receivable settlement. RateiaBaixa is the entry
 * point: it checks the company's four interest/discount accounts and reads the receivable's DupRat
 * lines. When the settlement qualifies, AdicionaRateio splits the settlement's principal over the
 * header apportionment, or puts it on one principal account, and adds at most one interest or
 * discount line; each line is written through IncluiLinhaRateio and GravaLinhaRateio.
 * CopiaParaMovimento then copies the settlement's lines to MovRat. The public fields are the
 * shared context, and ExecutaRateio reloads part of them from Receivable on every call.
 */
#include "returns/rateio/rateio.h"

#include <algorithm>

namespace lumo::retorno {

namespace {

const QString REC = QStringLiteral("N_CTAREC");
const QString COR = QStringLiteral("N_CTACOR");
const QString kDupRat = QStringLiteral("DUPRAT");
const QString kMovRat = QStringLiteral("MOVRAT");
// Ordering by settlement sequence and then line sequence puts each settlement's lines in ascending
// line sequence, which AdicionaRateio relies on when it numbers its extra line.
const QString kOrdemRateio = QStringLiteral("\"Sequencia da Baixa\", \"Sequencia do Rateio\"");

// Strips leading spaces only; tabs and trailing spaces stay, so "  Caixa " gives "Caixa ".
QString SemBrancosEsquerda(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

// The share of a header line (Valor × 100 / H, four places, halves to even) and the line's part
// of the principal (share × T / 100 as a whole number, halves to even), in exact arithmetic.
Currency Porcentagem(Currency valor, Currency h) {
    // A zero total gives every line a zero share, so in AdicionaRateio the last line takes the
    // whole amount.
    if (h.EhZero()) return {};
    // Raw holds four decimal places: 25.0000 out of a 200.0000 total is 250000 × 1000000 / 2000000
    // = 125000, that is 12.5000%.
    return valor.MulDiv(1000000, h.Raw());
}

Currency ParteDaLinha(Currency porcentagem, Currency t) {
    // Dividing the product of two four-place raws by 10^10 gives whole units: 12.5000% of 150.0000
    // is 1500000 × 125000 / 10^10 = 18.75, which rounds to 19 and is stored as 19.0000.
    const Currency inteiros = t.MulDiv(porcentagem.Raw(), 10000000000LL);
    return Currency::FromInteiro(inteiros.Raw());
}

}  // namespace

TRateio::TRateio(const AcessoBanco& banco, const TCadastrosRetorno& cadastros,
                 std::function<void(const QString&)> logErro)
    : banco_(banco), cadastros_(cadastros), logErro_(std::move(logErro)) {}

void TRateio::Limpa() {
    TIPO_RATEIO.clear();
    UTILIZA_RAT_CABECA.clear();
    UTILIZA_RAT_BAIXA.clear();
}

QString TRateio::Lancamento() const {
    return Receivable ? Receivable->Texto(QStringLiteral("Numero do Lancamento")) : QString();
}

// Every call first reloads the lancamento, the entry direction, and the principal and company
// accounts from Receivable. An operation outside the four listed does only this load. PARAM_FT_RAT
// holds the operation's name until PLANO_CONTA_AUTOMATICO replaces it with "1" or "0".
void TRateio::ExecutaRateio(const QString& operacao) {
    PARAM_FT_RAT = operacao;
    CarregaContextoRateio(TABELA_RAT, QStringLiteral("Numero_Lancamento"));
    CarregaContextoRateio(TABELA_RAT, QStringLiteral("Seta_Operacao"));
    CarregaContextoRateio(TABELA_RAT, QStringLiteral("PlConta_Principal_Cabeca"));
    if (operacao == QLatin1String("PLANO_CONTA_AUTOMATICO")) {
        PARAM_FT_RAT = VerificaPlanoContaAutomatico() ? QStringLiteral("1") : QStringLiteral("0");
    } else if (operacao == QLatin1String("ADICIONA_RATEIO_BAIXA")) {
        if (VerificaPlanoContaAutomatico()) AdicionaRateio(QStringLiteral("BAIXA"));
    } else if (operacao == QLatin1String("RATEIO_MOVCONT_EXCLUSAO")) {
        CopiaRateioMovCont(QStringLiteral("Exclusao"));
    } else if (operacao == QLatin1String("RATEIO_MOVCONT_ADICAO")) {
        CopiaRateioMovCont(QStringLiteral("Adicao"));
    }
}

// With no Receivable, the receivable's values are read from an empty record and come out empty. An
// unrecognised property loads nothing and still returns true.
bool TRateio::CarregaContextoRateio(const QString& familia, const QString& propriedade) {
    if (familia != QLatin1String("DUP")) {
        if (logErro_)
            logErro_(QStringLiteral("Tabela ") + familia + QStringLiteral(" não localizada!"));
        return false;
    }
    const Registro vazio;
    const Registro& r = Receivable ? *Receivable : vazio;
    if (propriedade == QLatin1String("Numero_Lancamento")) {
        LANCTO_ROTINA = r.Texto(QStringLiteral("Numero do Lancamento"));
    } else if (propriedade == QLatin1String("Seta_Operacao")) {
        // The direction is always entry here, so AdicionaRateio's saida test is false after any
        // ExecutaRateio.
        OPERACAO_ENTSAI = QStringLiteral("E");
        OPERACAO_TIT = QStringLiteral("ENTRADA");
    } else if (propriedade == QLatin1String("PlConta_Principal_Cabeca")) {
        PL_CONTA_PRINCIPAL = r.Texto(QStringLiteral("Codigo Plano_Conta"));
        PL_CONTA_EMPRESA = r.Texto(QStringLiteral("Codigo da Empresa"));
        const Registro& p = cadastros_.P_CxBco(PL_CONTA_EMPRESA);
        PL_CONTA_SAIDA_JUROS = p.Texto(QStringLiteral("Codigo PlContas_J_APagar"));
        PL_CONTA_SAIDA_DESCONTO = p.Texto(QStringLiteral("Codigo PlContas_D_APagar"));
        PL_CONTA_ENTRADA_JUROS = p.Texto(QStringLiteral("Codigo PlContas_J_AReceb"));
        PL_CONTA_ENTRADA_DESCONTO = p.Texto(QStringLiteral("Codigo PlContas_D_AReceb"));
    } else if (propriedade == QLatin1String("PlConta_Principal_Baixa")) {
        PL_CONTA_PRINCIPAL = VSD_I_PlContas;
    } else if (propriedade == QLatin1String("Valor_Documento_Cabeca_Juros_Desconto")) {
        // The receivable's principal: a 110.00 document with 10.00 interest and no discount gives
        // 100.00, the total that header lines are shares of.
        RATEIO_VRDOCTO_JURDESC = r.Dinheiro(QStringLiteral("Valor do Documento")) -
                                 r.Dinheiro(QStringLiteral("Valor de Juros")) +
                                 r.Dinheiro(QStringLiteral("Valor do Desconto"));
    } else if (propriedade == QLatin1String("Valor_Documento_Baixa_Juros_Desconto")) {
        // The same for the settlement: 105.00 paid with 5.00 interest and 2.00 discount gives
        // 102.00, the amount spread over the lines.
        RATEIO_VRDOCTO_JURDESC = VSD_I_Vr_Pagto - VSD_I_Vr_Juros + VSD_I_Vr_Descto;
    } else if (propriedade == QLatin1String("Valor_Documento_Baixa_Juros")) {
        RATEIO_JUROS = VSD_I_Vr_Juros;
    } else if (propriedade == QLatin1String("Valor_Documento_Baixa_Desconto")) {
        RATEIO_DESCONTO = VSD_I_Vr_Descto;
    } else if (propriedade == QLatin1String("Tabela_Rateio") ||
               propriedade == QLatin1String("GetRecord")) {
        // Only table names are set here; no rows are read.
        TABELA_RATEIO = TABELA_BXRATEIO = QStringLiteral("DupRat");
    } else if (propriedade == QLatin1String("Tabela_Baixa")) {
        TABELA_BAIXA = QStringLiteral("DupBaixa");
    }
    return true;
}

// True only when all four accounts are filled and each one is in the chart. The first missing
// account is reported, the first two as outgoing and the last two as incoming. If only some are
// filled, all four are listed. If none are filled, it returns false without logging, through the
// NAO_GERA_AUTOMATICO marker.
bool TRateio::VerificaPlanoContaAutomatico() {
    const QString contas[4] = {PL_CONTA_SAIDA_JUROS, PL_CONTA_SAIDA_DESCONTO,
                               PL_CONTA_ENTRADA_JUROS, PL_CONTA_ENTRADA_DESCONTO};
    int preenchidas = 0;
    for (const QString& c : contas)
        if (!c.isEmpty()) ++preenchidas;
    QString mensagem;
    if (preenchidas == 4) {
        for (int i = 0; i < 4; ++i) {
            if (!cadastros_.PlConta(contas[i]).Vazio()) continue;
            mensagem = (i < 2 ? QStringLiteral("Plano de conta de saida ")
                              : QStringLiteral("Plano de conta de entrada ")) +
                       contas[i] +
                       QStringLiteral(
                           " informado nos parâmetros do caixa/banco não foi localizado "
                           "no cadastro de plano de conta!");
            break;
        }
    } else if (preenchidas > 0) {
        mensagem = QStringLiteral(
                       "O Sistema detectou inconsistência de dados no parâmetro "
                       "caixa/banco!\r\nPLANO DE CONTA SAIDA\r\n   JUROS ... ") +
                   contas[0] + QStringLiteral("\r\nDESCONTO ... ") + contas[1] +
                   QStringLiteral("\r\nPLANO DE CONTA ENTRADA\r\n   JUROS ... ") + contas[2] +
                   QStringLiteral("\r\nDESCONTO ... ") + contas[3] +
                   QStringLiteral(
                       "\r\nUm ou mais plano de conta não foi informado neste "
                       "parâmetro!");
    } else {
        mensagem = QStringLiteral("NAO_GERA_AUTOMATICO");
    }
    if (mensagem.isEmpty()) return true;
    if (mensagem != QLatin1String("NAO_GERA_AUTOMATICO") && logErro_)
        logErro_(mensagem + QStringLiteral("\r\nVerificar!"));
    return false;
}

// Sets TABELA_RAT to "DUP" and SEQUENCIA_NITEM, which later context loads and CopiaParaMovimento
// read, so it runs before the copy.
void TRateio::RateiaBaixa(const QString& nitem) {
    TABELA_RAT = QStringLiteral("DUP");
    SEQUENCIA_NITEM = nitem;
    ExecutaRateio(QStringLiteral("PLANO_CONTA_AUTOMATICO"));
    PARAM_CRIA_RATEIO_AUTOMATICO = PARAM_FT_RAT == QLatin1String("1");
    const QVector<Registro> linhas =
        LinhasDoReceivable
            ? *LinhasDoReceivable
            : banco_.Todos(REC, kDupRat, {{QStringLiteral("Numero do Lancamento"), Lancamento()}},
                           kOrdemRateio);
    RATEIO_PAI = false;
    linhasDaBaixa_.clear();
    // The unit separator ties the kept lines to this lancamento and settlement sequence, so
    // GravaLinhaRateio and CopiaRateioMovCont use them only for the same settlement.
    lancamentoDasLinhas_ = Lancamento() + QLatin1Char('\x1f') + nitem;
    for (const Registro& l : linhas) {
        const QString seq = l.Texto(QStringLiteral("Sequencia da Baixa"));
        if (seq == QLatin1String("0") &&
            l.Valor(QStringLiteral("Sequencia do Rateio")).toInt() == 1)
            RATEIO_PAI = true;
        if (seq == nitem) linhasDaBaixa_.append(l);
    }
    const bool daBaixa = !linhasDaBaixa_.isEmpty();
    // The kept lines stay filled even when the returns below create nothing, so a later copy can
    // still use them.
    if (!PARAM_CRIA_RATEIO_AUTOMATICO || !Baixa) return;
    const bool temValor = Baixa->Dinheiro(QStringLiteral("Valor do Juros")) > Currency{} ||
                          Baixa->Dinheiro(QStringLiteral("Valor do Desconto")) > Currency{};
    // Nothing is created when the settlement is already marked, has no account, has neither
    // interest, discount nor a header apportionment to follow, or already has lines of its own.
    if (Baixa->Texto(QStringLiteral("Tem Rateio")) == QLatin1String("S") ||
        Baixa->Texto(QStringLiteral("Codigo Plano_Conta")).isEmpty() || !(temValor || RATEIO_PAI) ||
        daBaixa)
        return;
    PARAM_RATEIO_PAI = RATEIO_PAI;
    ExecutaRateio(QStringLiteral("ADICIONA_RATEIO_BAIXA"));
    // Marking "S" on the caller's row makes a second call on the same row skip creation.
    Baixa->Define(QStringLiteral("Tem Rateio"), QStringLiteral("S"));
}

void TRateio::AdicionaRateio(const QString& tipo) {
    // Only the settlement type is handled; any other type leaves the context unchanged.
    if (tipo != QLatin1String("BAIXA")) return;
    SEQ_RATEIO = 0;
    QVector<Registro> cabeca;
    Currency h;
    if (PARAM_RATEIO_PAI) {
        CarregaContextoRateio(TABELA_RAT, QStringLiteral("Valor_Documento_Cabeca_Juros_Desconto"));
        h = RATEIO_VRDOCTO_JURDESC;
        CarregaContextoRateio(TABELA_RAT, QStringLiteral("Tabela_Rateio"));
        cabeca = banco_.Todos(REC, kDupRat,
                              {{QStringLiteral("Numero do Lancamento"), LANCTO_ROTINA},
                               {QStringLiteral("Sequencia da Baixa"), QStringLiteral("0")}},
                              kOrdemRateio);
    }
    for (const char* p : {"PlConta_Principal_Baixa", "Valor_Documento_Baixa_Juros_Desconto",
                          "Valor_Documento_Baixa_Juros", "Valor_Documento_Baixa_Desconto"})
        CarregaContextoRateio(TABELA_RAT, QLatin1String(p));
    // The receivables family takes the outgoing pair, as the suite's other modules do.
    const bool saida = OPERACAO_ENTSAI == QLatin1String("S");
    const QString contaJuros = saida ? PL_CONTA_ENTRADA_JUROS : PL_CONTA_SAIDA_JUROS;
    const QString contaDesconto = saida ? PL_CONTA_ENTRADA_DESCONTO : PL_CONTA_SAIDA_DESCONTO;
    SEQ_BAIXA = SEQUENCIA_NITEM;

    VR_AUX = RATEIO_VRDOCTO_JURDESC;
    // PARAM_RATEIO_PAI is cleared once used. When no header lines were read it stays set, and a
    // single principal line is written instead.
    if (PARAM_RATEIO_PAI && !cabeca.isEmpty()) {
        PARAM_RATEIO_PAI = false;
        CarregaContextoRateio(TABELA_RAT, QStringLiteral("GetRecord"));
        const Currency t = VR_AUX;
        Currency s;
        for (qsizetype j = 0; j < cabeca.size(); ++j) {
            const Registro& linha = cabeca[j];
            // Each line keeps its header line's sequence, so the extra line below follows the
            // last, and therefore highest, header sequence.
            SEQ_RATEIO = linha.Valor(QStringLiteral("Sequencia do Rateio")).toInt();
            const Currency p = Porcentagem(linha.Dinheiro(QStringLiteral("Valor")), h);
            Currency valor = ParteDaLinha(p, t);
            // The last line takes the remainder so the lines sum exactly to t: header values 100,
            // 100 and 100 over h = 300 with t = 100 give 33, 33 and 100 − 66 = 34.
            if (j == cabeca.size() - 1)
                valor = t - s;
            else
                s += valor;
            VR_AUX = valor;
            IncluiLinhaRateio(linha.Texto(QStringLiteral("Codigo Plano_Conta")));
        }
    } else {
        ++SEQ_RATEIO;
        IncluiLinhaRateio(PL_CONTA_PRINCIPAL);
    }

    QString conta;
    // At most one extra line is written: a discount wins over interest when both are positive.
    if (RATEIO_DESCONTO > Currency{}) {
        VR_AUX = RATEIO_DESCONTO;
        conta = contaDesconto;
    } else if (RATEIO_JUROS > Currency{}) {
        VR_AUX = RATEIO_JUROS;
        conta = contaJuros;
    }
    if (conta.isEmpty()) return;
    ++SEQ_RATEIO;
    IncluiLinhaRateio(conta);
}

void TRateio::IncluiLinhaRateio(const QString& plConta) {
    const Registro& plano = cadastros_.PlConta(plConta);
    // A missing account is logged, but the line is still written, with an empty account code and
    // the computed value.
    if (plano.Vazio() && logErro_)
        logErro_(QStringLiteral("Plano de Conta ") + plConta +
                 QStringLiteral(" não foi localizado!"));
    VSDGPLCONTAS = plano.Vazio() ? QString() : plConta;
    VSDGNOMPLCONTAS = plano.Texto(QStringLiteral("Descricao Plano_Conta"));
    VSDGCCUSTO.clear();
    VSDGNOMCUST.clear();
    VSDG_PORC = 0;
    VSDG_VALOR = VR_AUX;
    GravaLinhaRateio(QStringLiteral("Adicao"), QString::number(SEQ_RATEIO));
}

bool TRateio::GravaLinhaRateio(const QString& operacao, const QString& linha) {
    if (operacao != QLatin1String("Adicao")) return false;
    // The description is looked up again from the account code, replacing the one
    // IncluiLinhaRateio set; leading spaces in the chart and cost-centre names are dropped.
    VSDGNOMPLCONTAS = SemBrancosEsquerda(
        cadastros_.PlConta(VSDGPLCONTAS).Texto(QStringLiteral("Descricao Plano_Conta")));
    VSDGNOMCUST =
        SemBrancosEsquerda(cadastros_.CCusto(VSDGCCUSTO).Texto(QStringLiteral("Descricao CCusto")));
    CarregaContextoRateio(TABELA_RAT, QStringLiteral("Tabela_Rateio"));
    const Colunas chave{{QStringLiteral("Numero do Lancamento"), LANCTO_ROTINA},
                        {QStringLiteral("Sequencia da Baixa"), SEQ_BAIXA},
                        {QStringLiteral("Sequencia do Rateio"), linha.toInt()}};
    // Deleting by key first makes a line with the same lancamento and sequences get replaced
    // rather than duplicated.
    banco_.Exclui(REC, kDupRat, chave);
    Colunas valores = chave;
    valores += Colunas{{QStringLiteral("Codigo Plano_Conta"), VSDGPLCONTAS},
                       {QStringLiteral("Descricao Plano_Conta"), VSDGNOMPLCONTAS},
                       {QStringLiteral("Codigo CCusto"), VSDGCCUSTO},
                       {QStringLiteral("Descricao CCusto"), VSDGNOMCUST},
                       {QStringLiteral("Porcentagem"), VSDG_PORC},
                       {QStringLiteral("Valor"), ValorDe(VSDG_VALOR)}};
    banco_.Insere(REC, kDupRat, valores);
    // When the kept lines belong to this settlement, the line with the same sequence is swapped
    // for the new one, appended at the end. CopiaRateioMovCont then sees what was written without
    // reading it back.
    if (lancamentoDasLinhas_ == LANCTO_ROTINA + QLatin1Char('\x1f') + SEQ_BAIXA) {
        Registro nova;
        for (const auto& [coluna, valor] : valores)
            nova.Define(coluna, valor);
        linhasDaBaixa_.erase(
            std::remove_if(linhasDaBaixa_.begin(), linhasDaBaixa_.end(),
                           [&](const Registro& l) {
                               return l.Valor(QStringLiteral("Sequencia do Rateio")).toInt() ==
                                      linha.toInt();
                           }),
            linhasDaBaixa_.end());
        linhasDaBaixa_.append(nova);
    }
    // Clearing the scratch fields keeps the next line from inheriting this line's account or
    // value.
    VSDGPLCONTAS.clear();
    VSDGNOMPLCONTAS.clear();
    VSDGCCUSTO.clear();
    VSDGNOMCUST.clear();
    VSDG_PORC = 0;
    VSDG_VALOR = {};
    return true;
}

void TRateio::CopiaRateioMovCont(const QString& modo) {
    if (modo == QLatin1String("Exclusao")) {
        CarregaContextoRateio(TABELA_RAT, QStringLiteral("Tabela_Baixa"));
        LANCTO_MOVRAT =
            Baixa ? Baixa->Texto(QStringLiteral("Lancamento Conta Corrente")) : QString();
        // Removes the movement rows of the settlement's current-account lancamento, only when
        // TIPO_RATEIO is "Baixa". With no Baixa row the lancamento is empty and nothing is
        // removed.
        if (!LANCTO_MOVRAT.isEmpty() && TIPO_RATEIO == QLatin1String("Baixa"))
            banco_.Exclui(COR, kMovRat, {{QStringLiteral("Numero do Lancamento"), LANCTO_MOVRAT}});
        return;
    }
    // The settlement's lines as RateiaBaixa found and wrote them, else as stored.
    QVector<Registro> linhas;
    if (lancamentoDasLinhas_ == LANCTO_ROTINA + QLatin1Char('\x1f') + SEQUENCIA_NITEM) {
        linhas = linhasDaBaixa_;
        // Replaced lines were appended at the end, so the kept lines are sorted back into line
        // sequence before copying.
        std::sort(linhas.begin(), linhas.end(), [](const Registro& a, const Registro& b) {
            return a.Valor(QStringLiteral("Sequencia do Rateio")).toInt() <
                   b.Valor(QStringLiteral("Sequencia do Rateio")).toInt();
        });
    } else {
        linhas = banco_.Todos(REC, kDupRat,
                              {{QStringLiteral("Numero do Lancamento"), LANCTO_ROTINA},
                               {QStringLiteral("Sequencia da Baixa"), SEQUENCIA_NITEM}},
                              kOrdemRateio);
    }
    // With no lines, the movement's existing MovRat rows are left as they are.
    if (linhas.isEmpty()) return;
    // The movement's rows are cleared first so a repeated copy replaces them. Each copied line
    // goes under the movement's lancamento with settlement sequence "0".
    banco_.Exclui(COR, kMovRat, {{QStringLiteral("Numero do Lancamento"), LANCTO_RATEIO}});
    for (const Registro& l : linhas) {
        Colunas valores{{QStringLiteral("Numero do Lancamento"), LANCTO_RATEIO},
                        {QStringLiteral("Sequencia da Baixa"), QStringLiteral("0")}};
        for (const char* c : {"Sequencia do Rateio", "Codigo Plano_Conta", "Descricao Plano_Conta",
                              "Codigo CCusto", "Descricao CCusto", "Porcentagem", "Valor"})
            valores.append({QLatin1String(c), l.Valor(QLatin1String(c))});
        banco_.Insere(COR, kMovRat, valores);
    }
}

void TRateio::CopiaParaMovimento(const QString& movimento) {
    LANCTO_RATEIO = movimento;
    // TIPO_RATEIO "Baixa" enables the exclusion step. Both steps reload the context from
    // Receivable and use the TABELA_RAT and SEQUENCIA_NITEM left by RateiaBaixa.
    TIPO_RATEIO = QStringLiteral("Baixa");
    ExecutaRateio(QStringLiteral("RATEIO_MOVCONT_EXCLUSAO"));
    ExecutaRateio(QStringLiteral("RATEIO_MOVCONT_ADICAO"));
}

}  // namespace lumo::retorno
