/*
 * Keeps a combo box's items paired with a parallel list of values, and fills it with months, years
 * or the code/name rows of a query. Every item goes in through Adiciona, which appends the text to
 * the combo and the value to values_ at the same index, so Value can read the selected row's value
 * by index. Clear empties both lists so they stay aligned. Each loader notes the combo's count
 * before appending, then selects either that first new row or the row whose value matches a
 * default, searching only from that index on.
 */
#include "app/utilitarios/combobox_lumo.h"

#include <QComboBox>
#include <QDate>

#include "app/utilitarios/dados.h"
#include "data/utilitarios/sys.h"

namespace lumo {

namespace {

const QString kAtual = QStringLiteral("Atual");
const QString kTodos = QStringLiteral("Todos");
const QString kTodas = QStringLiteral("Todas");
const QString kCoringa = QStringLiteral("%");

}  // namespace

TComboBoxLumo::TComboBoxLumo(QComboBox* cxComboBox, db::Sessao& sessao)
    : combo_(cxComboBox), sessao_(sessao) {}

QStringList TComboBoxLumo::Items() const {
    QStringList itens;
    for (int i = 0; i < combo_->count(); ++i)
        itens.append(combo_->itemText(i));
    return itens;
}

void TComboBoxLumo::Adiciona(const QString& item, const QString& value) {
    combo_->addItem(item);
    // The two lists stay index-aligned only while items enter through here; an item added to the
    // combo some other way shifts every later row off its value.
    values_.append(value);
}

QString TComboBoxLumo::Value() const {
    const int indice = combo_->currentIndex();
    // currentIndex is -1 when nothing is selected, and the size check covers rows that have no
    // value, so both give "".
    return indice >= 0 && indice < values_.size() ? values_.at(indice) : QString();
}

int TComboBoxLumo::IndexItem() const {
    return combo_->currentIndex();
}

void TComboBoxLumo::SetIndexItem(int indice) {
    combo_->setCurrentIndex(indice);
}

void TComboBoxLumo::Clear() {
    combo_->clear();
    values_.clear();
}

int TComboBoxLumo::IndiceDoValor(const QString& value, int desde) const {
    // Gives -1 when no value from `desde` on matches, and SetIndexItem(-1) then leaves the combo
    // with no selection.
    return static_cast<int>(values_.indexOf(value, desde));
}

void TComboBoxLumo::CarregaMes(const QString& ItemPadrao, const QString& /*ValuePadrao*/,
                               bool OpcaoTodos) {
    static const char* const kMeses[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                         "Maio",     "Junho",     "Julho",    "Agosto",
                                         "Setembro", "Outubro",   "Novembro", "Dezembro"};
    // The index of the first row this call appends; whatever the combo already held stays in front
    // of it.
    const int inicio = combo_->count();
    if (OpcaoTodos) Adiciona(kTodos, kCoringa);
    for (int mes = 1; mes <= 12; ++mes)
        Adiciona(QString::fromUtf8(kMeses[mes - 1]),
                 QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')));
    SetIndexItem(ItemPadrao == kAtual
                     ? IndiceDoValor(QDate::currentDate().toString(QStringLiteral("MM")), inicio)
                     : inicio);
}

void TComboBoxLumo::CarregaAno(const QString& ItemPadrao, const QString& /*ValuePadrao*/,
                               bool OpcaoTodos) {
    const int inicio = combo_->count();
    const int atual = QDate::currentDate().year();
    if (OpcaoTodos) Adiciona(kTodos, kCoringa);
    // Adds 31 rows, newest first, from the current year down to 30 years before it.
    for (int ano = atual; ano >= atual - 30; --ano)
        Adiciona(QString::number(ano), QString::number(ano));
    SetIndexItem(ItemPadrao == kAtual ? IndiceDoValor(QString::number(atual), inicio) : inicio);
}

int TComboBoxLumo::CarregaConsulta(const AliasDados& alias, const QString& sql,
                                   const QString& todos, bool opcaoTodos) {
    TDados dados(alias, sql, sessao_);
    db::Consulta& qry = dados.GetDados();
    // A failed open comes back closed from GetDados after its dialog. An empty result adds
    // nothing, not even the "all" row, and -1 tells the caller to skip the selection.
    if (!qry.Active() || qry.IsEmpty()) return -1;
    const int inicio = combo_->count();
    if (opcaoTodos) Adiciona(todos, kCoringa);
    for (qry.First(); !qry.Eof(); qry.Next()) {
        // Column 0 is both the value and the start of the shown text. Code "0001" with name
        // "Matriz" shows as "0001 Matriz" and reads back as "0001".
        const QString codigo = qry.Fields().at(0).AsString();
        Adiciona(codigo + QLatin1Char(' ') + qry.Fields().at(1).AsString(), codigo);
    }
    return inicio;
}

void TComboBoxLumo::CarregaEmpresa(const QString& ItemPadrao, const QString& /*ValuePadrao*/,
                                   bool OpcaoTodos) {
    const int inicio = CarregaConsulta(
        tdCADASTRO,
        QStringLiteral("select Empresas.\"Codigo da Empresa\", Empresas.\"Razao Social Empresa\" "
                       "from \":N_CADASTRO:Empresas\" Empresas"),
        kTodos, OpcaoTodos);
    if (inicio < 0) return;
    // Only "Padrao" looks up the session's company code. If that code is not among the loaded
    // rows, the index is -1 and nothing is selected.
    SetIndexItem(ItemPadrao == QLatin1String("Padrao")
                     ? IndiceDoValor(TSys.Codigo_da_Empresa, inicio)
                     : inicio);
}

void TComboBoxLumo::CarregaFamilia(const QString& ItemPadrao, const QString& /*ValuePadrao*/,
                                   bool OpcaoTodos) {
    const int inicio = CarregaConsulta(
        tdESTOQUE,
        QStringLiteral("select Familia.\"Codigo da Familia\", Familia.\"Descricao da Familia\" "
                       "from \":N_ESTOQUE:Familia\" Familia"),
        kTodas, OpcaoTodos);
    if (inicio < 0) return;
    // Here ItemPadrao is a family code, not a label: anything but "Todas" is searched for among
    // the values.
    SetIndexItem(ItemPadrao == kTodas ? inicio : IndiceDoValor(ItemPadrao, inicio));
}

}  // namespace lumo
