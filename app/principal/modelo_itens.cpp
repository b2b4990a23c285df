/*
 * Puts the batch items' table model behind a sort/filter proxy that keeps only the fields listed
 * in Colunas, gives them captions, shows `Selecao` as a check box and shows amounts in Brazilian
 * format. A proxy column is matched to its definition by counting accepted fields in the data
 * set's order (ColunaDe). data, setData, flags and headerData each repeat that count for every
 * index they get. Edits find the record through RegistroDaLinha, move the data set's cursor there,
 * then edit, set and post.
 */
#include "app/principal/modelo_itens.h"

#include <QLocale>

namespace lumo {

TModeloItens::TModeloItens(TClientDataSet& itens, QObject* parent)
    : QSortFilterProxyModel(parent), itens_(itens), fonte_(itens) {
    setSourceModel(&fonte_);
    // Column -1 tests every column of a row, so a row passes the filter when any of its cells
    // matches, ignoring case.
    setFilterKeyColumn(-1);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

// The source goes before the proxy forgets it.
TModeloItens::~TModeloItens() {
    setSourceModel(nullptr);
}

const std::vector<TColunaItens>& TModeloItens::Colunas() {
    // Built once, on the first call. Each entry is field, caption, amount, editable. Only
    // `Selecao` and `Descricao_da_Conta` are editable. The grid's column order comes from the data
    // set's fields, not from this list.
    static const std::vector<TColunaItens> colunas{
        {"Selecao", "", false, true},
        {"Numero_do_Item", "Seq.", false, false},
        {"Codigo_da_Empresa", "Empresa", false, false},
        {"Codigo_do_Documento", "Tipo", false, false},
        {"Numero_do_Lancamento", "Lancamento", false, false},
        {"Numero_do_Documento", "Número", false, false},
        {"Nome_Fantasia_EmitDest", "Cliente", false, false},
        {"Valor_do_Documento", "Valor", true, false},
        {"Saldo_do_Documento", "Saldo", true, false},
        {"Taxa_de_Juros", "Juros Tx.", true, false},
        {"Tipo_Taxa_de_Juros", "Jrs. Tp.", false, false},
        {"Data_de_Emissao", "Emissão", false, false},
        {"Data_de_Vencimento", "Vencimento", false, false},
        {"Codigo_da_Conta", "Conta", false, false},
        {"Descricao_da_Conta", "Descr. Conta", false, true},
        {"Tipo_do_Lancamento", "TC", false, false},
        {"Documento_no_Banco", "Nosso número", false, false},
    };
    return colunas;
}

QString FormataValor(double valor) {
    // Group and decimal separators follow pt-BR, so 1234.5 gives "1.234,50".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

namespace {

const TColunaItens* Definicao(const QString& campo) {
    // Linear scan that matches field names ignoring case. It returns null for a field that the
    // grid does not show.
    for (const TColunaItens& c : TModeloItens::Colunas())
        if (campo.compare(QLatin1String(c.campo), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

}  // namespace

bool TModeloItens::filterAcceptsColumn(int coluna, const QModelIndex&) const {
    // While the data set is inactive no column is accepted. The FieldCount test keeps Fields()
    // inside its range.
    return itens_.Active() && coluna < itens_.FieldCount() &&
           Definicao(itens_.Fields(coluna).FieldName()) != nullptr;
}

// Accepted columns keep the data set's order, so the n-th accepted field is proxy column n.
const TColunaItens* TModeloItens::ColunaDe(int colunaProxy) const {
    // Example: the fields are [A, Selecao, B, Numero_do_Item], and only Selecao and Numero_do_Item
    // are listed. For proxy column 1, visto becomes 0 at Selecao and 1 at Numero_do_Item, so that
    // definition is returned.
    int visto = -1;
    for (int i = 0; itens_.Active() && i < itens_.FieldCount(); ++i) {
        const TColunaItens* c = Definicao(itens_.Fields(i).FieldName());
        if (c && ++visto == colunaProxy) return c;
    }
    return nullptr;
}

int TModeloItens::ColunaDoCampo(const QString& campo) const {
    // Calls ColunaDe once for each proxy column, so each call rescans the fields. Gives -1 for a
    // field that is not shown or when the data set is inactive.
    for (int i = 0; i < columnCount(); ++i) {
        const TColunaItens* c = ColunaDe(i);
        if (c && campo.compare(QLatin1String(c->campo), Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

int TModeloItens::RegistroDaLinha(int linha) const {
    // Maps through the proxy's sorting and filtering. Proxy row 0 sorted onto source row 4 gives
    // record 5. A row out of range gives 0.
    const QModelIndex fonte = mapToSource(index(linha, 0));
    return fonte.isValid() ? fonte.row() + 1 : 0;
}

QVariant TModeloItens::data(const QModelIndex& indice, int role) const {
    const TColunaItens* c = ColunaDe(indice.column());
    // Fields without a definition fall through to the default behaviour.
    if (!c) return QSortFilterProxyModel::data(indice, role);
    const bool selecao = QLatin1String(c->campo) == QLatin1String("Selecao");
    if (selecao) {
        // The check state comes from the stored boolean. Display and edit roles return nothing, so
        // no text is drawn beside the box.
        if (role == Qt::CheckStateRole)
            return QSortFilterProxyModel::data(indice, Qt::EditRole).toBool() ? Qt::Checked
                                                                              : Qt::Unchecked;
        if (role == Qt::DisplayRole || role == Qt::EditRole) return {};
    }
    // A null amount shows as empty text, not as "0,00".
    if (c->valor) {
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::DisplayRole) {
            const QVariant v = QSortFilterProxyModel::data(indice, Qt::EditRole);
            return v.isNull() ? QString() : FormataValor(v.toDouble());
        }
    }
    return QSortFilterProxyModel::data(indice, role);
}

bool TModeloItens::setData(const QModelIndex& indice, const QVariant& valor, int role) {
    const TColunaItens* c = ColunaDe(indice.column());
    // Unknown or read-only columns refuse the edit.
    if (!c || !c->editavel) return false;
    const bool selecao = QLatin1String(c->campo) == QLatin1String("Selecao");
    // `Selecao` changes only through the check-state role, and the other editable columns only
    // through the edit role.
    if (selecao ? role != Qt::CheckStateRole : role != Qt::EditRole) return false;
    const int registro = RegistroDaLinha(indice.row());
    if (registro <= 0) return false;
    // Posted at once, as the grid's check box is.
    itens_.SetRecNo(registro);
    itens_.Edit();
    itens_.FieldByName(QLatin1String(c->campo))
        .SetValue(selecao ? QVariant(valor.toInt() == Qt::Checked) : valor);
    itens_.Post();
    return true;
}

Qt::ItemFlags TModeloItens::flags(const QModelIndex& indice) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const TColunaItens* c = ColunaDe(indice.column());
    // `Selecao` becomes user-checkable rather than editable, so the view toggles it on a click
    // instead of opening an editor.
    if (c && c->editavel)
        f |= QLatin1String(c->campo) == QLatin1String("Selecao") ? Qt::ItemIsUserCheckable
                                                                 : Qt::ItemIsEditable;
    return f;
}

QVariant TModeloItens::headerData(int secao, Qt::Orientation orientacao, int role) const {
    if (orientacao == Qt::Horizontal && role == Qt::DisplayRole) {
        const TColunaItens* c = ColunaDe(secao);
        // Captions are stored as UTF-8. The empty caption of `Selecao` leaves its header blank.
        if (c) return QString::fromUtf8(c->legenda);
    }
    return QSortFilterProxyModel::headerData(secao, orientacao, role);
}

}  // namespace lumo
