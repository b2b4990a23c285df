/*
 * Keeps the lookup window's batch list in the header controller's client data set, which gains an
 * in-memory boolean SELECAO column at construction. Pesquisa refills that set for a date range and
 * moves to its first row. The position text, count and total are read from the set. Marca and
 * LotesMarcados write and read the tick of each row, and Seleciona copies the batch number of one
 * row into Numero_do_Lote. Imprime passes the ticked batch numbers to the report, after a
 * confirmation and under the busy hook.
 */
#include "issuing/manutencao/controle_consulta_remessa.h"

#include "app/mensagens_lumo.h"
#include "data/controllers/controller.h"
#include "issuing/comum/progresso.h"
#include "issuing/manutencao/manutencao_remessa.h"
#include "issuing/manutencao/relatorio_remessas.h"

namespace lumo {

namespace {

const QString kSelecao = QStringLiteral("SELECAO");

}  // namespace

TControleConsultaRemessa::TControleConsultaRemessa(db::Sessao& sessao)
    : _REC_AltBolCCtrl(std::make_unique<TREC_ALTBOLCController>(sessao)), sessao_(sessao) {
    // Marca, LotesMarcados and the form's Preenche all look this field up by name, so it is added
    // once, before any search.
    _REC_AltBolCCtrl->daoALTBOLC->AddFieldBoolean(kSelecao);
}

TControleConsultaRemessa::~TControleConsultaRemessa() = default;

TClientDataSet& TControleConsultaRemessa::Lista() {
    return *_REC_AltBolCCtrl->daoALTBOLC->cdsTabela;
}

void TControleConsultaRemessa::Pesquisa(const QDate& de, const QDate& ate) {
    ConsultaRemessas(*_REC_AltBolCCtrl, de, ate);
    Lista().First();
}

bool TControleConsultaRemessa::TemLinhas() {
    return Lista().Active() && !Lista().IsEmpty();
}

QString TControleConsultaRemessa::TextoPosicao() {
    // An inactive or empty list reads "0 de 0", so RecNo is never asked of a set with no rows.
    if (!TemLinhas()) return QStringLiteral("0 de 0");
    return QStringLiteral("%1 de %2").arg(Lista().RecNo()).arg(Lista().RecordCount());
}

int TControleConsultaRemessa::Quantidade() {
    return Lista().Active() ? Lista().RecordCount() : 0;
}

Currency TControleConsultaRemessa::Total() {
    Currency soma;
    if (!TemLinhas()) return soma;
    TClientDataSet& l = Lista();
    // The column index is read once, then every row is read by index through ValorEm; each value
    // goes through Currency::FromDouble before it is added, e.g. rows of 10.50 and 4.25 sum to
    // 14.75.
    const int valor = l.FieldByName(QStringLiteral("Valor_Total")).Index();
    for (int i = 0; i < l.RecordCount(); ++i)
        soma += Currency::FromDouble(l.ValorEm(i, valor).toDouble());
    return soma;
}

void TControleConsultaRemessa::Marca(int registro, bool marcado) {
    TClientDataSet& l = Lista();
    // Rows are 1-based, like RecNo; 0 or a number past the count is silently ignored. Moving to
    // the row changes the set's current record.
    if (registro < 1 || registro > l.RecordCount()) return;
    l.SetRecNo(registro);
    l.Edit();
    l.FieldByName(kSelecao).SetValue(marcado);
    l.Post();
}

QList<int> TControleConsultaRemessa::LotesMarcados() {
    QList<int> lotes;
    if (!TemLinhas()) return lotes;
    TClientDataSet& l = Lista();
    const int selecao = l.FieldByName(kSelecao).Index();
    const int lote = l.FieldByName(QStringLiteral("Numero_do_Lote")).Index();
    for (int i = 0; i < l.RecordCount(); ++i)
        if (l.ValorEm(i, selecao).toBool()) lotes.append(l.ValorEm(i, lote).toInt());
    return lotes;
}

void TControleConsultaRemessa::Seleciona(int registro) {
    TClientDataSet& l = Lista();
    if (registro < 1 || registro > l.RecordCount()) return;
    l.SetRecNo(registro);
    Numero_do_Lote = l.FieldByName(QStringLiteral("Numero_do_Lote")).AsInteger();
}

bool TControleConsultaRemessa::Imprime(const QString& destino) {
    const QList<int> lotes = LotesMarcados();
    if (lotes.isEmpty()) {
        TMensagens::MSG_Atencao(QStringLiteral("Nenhum registro foi selecionado"));
        return false;
    }
    if (!TMensagens::MSG_Conf_Geral(QStringLiteral("Confirma impressão"), 0)) return false;
    // The hourglass is shown through the Ocupado hook for the length of the report, and it is
    // restored when cursor leaves scope, also when GeraPdf throws.
    TOcupado cursor(Ocupado);
    TRelatorioRemessas::GeraPdf(sessao_, lotes, destino);
    return true;
}

}  // namespace lumo
