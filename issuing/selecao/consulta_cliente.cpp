/*
 * TConsultaCliente runs a contains-search on Destinat through the client controller's DAO and
 * fills its data set. TfrmConsultaCliente is the dialog around it: Pesquisar calls the search and
 * copies the data set into a read-only grid, and Atualiza shows the position and enables OK. OK
 * reads the chosen row back from the data set by record number, so grid rows must follow the data
 * set's order; each search rebuilds the grid from the data set to keep this.
 */
#include "issuing/selecao/consulta_cliente.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/utilitarios/valida.h"
#include "data/cds/client_data_set.h"
#include "data/controllers/controller.h"

namespace lumo {

QString TConsultaCliente::Pesquisa(TCampo campo, const QString& valor) {
    // A value with fewer than three characters after trimming, e.g. "ab ", is refused and the data
    // set keeps its previous contents. An accepted value is searched untrimmed.
    if (valor.trimmed().size() < 3) return QStringLiteral("Informe no mínimo 3 dígitos");
    TCAD_DESTINATDaoBDE& dao = *clientes_.daoDESTINAT;
    // Only this column name, one of two fixed names, goes into the text.
    const QString coluna = campo == TCampo::NomeFantasia ? QStringLiteral("Nome Fantasia EmitDest")
                                                         : QStringLiteral("CGC");
    dao.Query->Clear();
    dao.Query->Add(QStringLiteral("Select Destinat.* from \":N_CADASTRO:Destinat\" where "
                                  "Destinat.\"%1\" like :pValor order by "
                                  "Destinat.\"Nome Fantasia EmitDest\"")
                       .arg(coluna));
    dao.Query->ParamByName(QStringLiteral("pValor"))
        .SetAsString(QLatin1Char('%') + valor.toUpper() + QLatin1Char('%'));
    dao.Query->Open();
    // The query's fields and rows are copied into cdsTabela, which the grid and the OK button
    // read.
    dao.SetClientDataSetFields();
    dao.SetClientDataSetValues();
    return {};
}

TfrmConsultaCliente::TfrmConsultaCliente(TCAD_DESTINATController& clientes, QWidget* parent)
    : QDialog(parent), clientes_(clientes), consulta_(clientes) {
    setWindowTitle(QStringLiteral("Consulta de Clientes"));
    campo_ = new QComboBox(this);
    campo_->addItems({QStringLiteral("Nome Fantasia"), QStringLiteral("CPF / CNPJ")});
    valor_ = new QLineEdit(this);
    valor_->setObjectName(QStringLiteral("edtValor"));
    // Typing is upper-cased in place, and the cursor is put back because setText moves it to the
    // end. textEdited fires only on user edits, so the setText call does not trigger it again.
    connect(valor_, &QLineEdit::textEdited, valor_, [this](const QString& t) {
        const int cursor = valor_->cursorPosition();
        valor_->setText(t.toUpper());
        valor_->setCursorPosition(cursor);
    });
    auto* pesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    connect(pesquisar, &QPushButton::clicked, this, &TfrmConsultaCliente::Pesquisar);
    grade_ = new QTableWidget(0, 5, this);
    grade_->setObjectName(QStringLiteral("grdClientes"));
    grade_->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("CPF / CNPJ"),
                                       QStringLiteral("Nome Fantasia"), QStringLiteral("Cidade"),
                                       QStringLiteral("UF")});
    grade_->horizontalHeader()->setStretchLastSection(true);
    connect(grade_, &QTableWidget::currentCellChanged, this, &TfrmConsultaCliente::Atualiza);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->verticalHeader()->hide();
    posicao_ = new QLabel(this);
    ok_ = new QPushButton(QStringLiteral("&Ok"), this);
    ok_->setObjectName(QStringLiteral("btnOk"));
    ok_->setEnabled(false);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok_, &QPushButton::clicked, this, [this] {
        TClientDataSet& ds = *clientes_.daoDESTINAT->cdsTabela;
        // With no current cell the first row is taken. Record numbers are 1-based, so row 0 is
        // record 1.
        const int linha = grade_->currentIndex().isValid() ? grade_->currentIndex().row() : 0;
        ds.SetRecNo(linha + 1);
        Codigo = ds.FieldByName(QStringLiteral("Codigo")).AsString();
        Nome_Fantasia_EmitDest =
            ds.FieldByName(QStringLiteral("Nome_Fantasia_EmitDest")).AsString();
        accept();
    });

    auto* filtro = new QFormLayout;
    filtro->addRow(QStringLiteral("Pesquisar por"), campo_);
    auto* linhaValor = new QHBoxLayout;
    linhaValor->addWidget(valor_);
    linhaValor->addWidget(pesquisar);
    filtro->addRow(QStringLiteral("Valor da pesquisa"), linhaValor);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(posicao_);
    botoes->addStretch();
    botoes->addWidget(ok_);
    botoes->addWidget(cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtro);
    layout->addWidget(grade_);
    layout->addLayout(botoes);
    resize(640, 420);
}

TfrmConsultaCliente::~TfrmConsultaCliente() {
    delete valida_;
}

void TfrmConsultaCliente::Pesquisar() {
    // Each search gets a new TValida and the previous one is deleted; the destructor deletes the
    // last.
    delete valida_;
    valida_ = new TValida;
    const QString erro =
        consulta_.Pesquisa(campo_->currentIndex() == 0 ? TConsultaCliente::TCampo::NomeFantasia
                                                       : TConsultaCliente::TCampo::CNPJCPF,
                           valor_->text());
    // On refusal the message goes to valor_ through TValida, and the grid keeps the previous
    // results.
    if (!erro.isEmpty()) {
        valida_->Controller(valor_, erro);
        return;
    }
    TClientDataSet& ds = *clientes_.daoDESTINAT->cdsTabela;
    const char* const campos[] = {"Codigo", "CGC", "Nome_Fantasia_EmitDest", "Cidade", "UF"};
    grade_->clearContents();
    grade_->setRowCount(ds.RecordCount());
    for (int linha = 0; linha < ds.RecordCount(); ++linha) {
        for (int c = 0; c < 5; ++c) {
            // The column index is looked up by field name and the values are read by row and
            // index, without moving the data set's current record.
            const int indice = ds.FieldByName(QLatin1String(campos[c])).Index();
            grade_->setItem(linha, c, new QTableWidgetItem(ds.ValorEm(linha, indice).toString()));
        }
    }
    if (ds.RecordCount() > 0) grade_->selectRow(0);
    // Called directly so the count and the OK button also update when the result is empty and no
    // row gets selected.
    Atualiza();
}

void TfrmConsultaCliente::Atualiza() {
    const int total = clientes_.daoDESTINAT->cdsTabela->RecordCount();
    const int atual = grade_->currentIndex().isValid() ? grade_->currentIndex().row() + 1 : 0;
    posicao_->setText(QStringLiteral("%1 de %2").arg(atual).arg(total));
    // OK needs only a non-empty result; an empty one shows "0 de 0".
    ok_->setEnabled(total > 0);
}

}  // namespace lumo
