/*
 * A city-search dialog: the typed text, trimmed, goes to PesquisaCidades over the city
 * controller's data set, and the grid shows that data set through a column model. Selecting copies
 * the current row's Cidade and UF into FCidade and FUF and then accepts. The dialog owns the
 * controller, which it creates from the session, and it deletes the grid's model itself in the
 * destructor. F5, Enter in the edit and the Pesquisar button all run the same search. Selecionar
 * is enabled only while the data set is active and has rows.
 */
#include "config/janelas/frm_cidade_busca.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "config/cedente/busca_cidades.h"
#include "config/janelas/campos_janela.h"
#include "data/controllers/controller.h"

namespace lumo {

TfrmCidadeBusca::TfrmCidadeBusca(db::Sessao& sessao, QWidget* parent)
    : QDialog(parent), cidades_(std::make_unique<TCAD_CIDADESController>(sessao)) {
    setObjectName(QStringLiteral("frmCidadeBusca"));
    setWindowTitle(QStringLiteral("Busca por Cidade"));

    cxedtCidade = new QLineEdit(this);
    cxedtCidade->setObjectName(QStringLiteral("cxedtCidade"));
    cxedtCidade->setValidator(new TValidadorMaiusculas(cxedtCidade));
    cxedtCidade->setMaxLength(60);
    btnPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    act_Pesquisar = new QAction(QStringLiteral("Pesquisar"), this);
    // The action is added to the dialog itself, so F5 searches wherever the focus is inside it.
    act_Pesquisar->setShortcut(QKeySequence(Qt::Key_F5));
    addAction(act_Pesquisar);

    TClientDataSet& ds = *cidades_->daoCIDADES->cdsTabela;
    modelo_ = new TModeloColunas(ds, {{"Cidade", "Cidade", 256}, {"UF", "UF", 40}}, this);
    cxGrid = new QTableView(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    PreparaGrade(cxGrid, modelo_, ds);
    // The grid is as wide as its two columns (256 + 40 = 296) plus 24 pixels more.
    cxGrid->setFixedWidth(256 + 40 + 24);

    btnSelecionar = new QPushButton(QStringLiteral("Selecionar"), this);
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // With autoDefault off on every button and none made default, Enter in the edit reaches only
    // returnPressed, which runs the search, and does not also click a button.
    for (QPushButton* b : {btnPesquisar, btnSelecionar, btnCancelar})
        b->setAutoDefault(false);

    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Cidade"), this));
    busca->addWidget(cxedtCidade, 1);
    busca->addWidget(btnPesquisar);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnSelecionar);
    botoes->addWidget(btnCancelar);
    auto* geral = new QVBoxLayout(this);
    geral->addLayout(busca);
    geral->addWidget(cxGrid);
    geral->addLayout(botoes);
    setFixedSize(344, 380);

    connect(btnPesquisar, &QPushButton::clicked, this, [this] { act_PesquisarExecute(); });
    connect(act_Pesquisar, &QAction::triggered, this, [this] { act_PesquisarExecute(); });
    connect(cxedtCidade, &QLineEdit::returnPressed, this, [this] { act_PesquisarExecute(); });
    connect(btnSelecionar, &QPushButton::clicked, this, [this] { act_SelecionarExecute(); });
    connect(cxGrid, &QTableView::doubleClicked, this, [this] { act_SelecionarExecute(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // No search has run yet, so Selecionar starts disabled unless the data set is already active
    // with rows.
    AtualizaAcoes();
}

TfrmCidadeBusca::~TfrmCidadeBusca() {
    // The grid's model goes before the data set it shows.
    cxGrid->setModel(nullptr);
    delete modelo_;
}

void TfrmCidadeBusca::AtualizaAcoes() {
    TClientDataSet& ds = *cidades_->daoCIDADES->cdsTabela;
    btnSelecionar->setEnabled(ds.Active() && !ds.IsEmpty());
}

void TfrmCidadeBusca::act_PesquisarExecute() {
    PesquisaCidades(*cidades_, cxedtCidade->text().trimmed());
    TClientDataSet& ds = *cidades_->daoCIDADES->cdsTabela;
    // Moves to the first row only when the search returned rows; an empty result leaves the cursor
    // where it is.
    if (!ds.IsEmpty()) ds.First();
    MostraAtual(cxGrid, ds);
    AtualizaAcoes();
}

void TfrmCidadeBusca::act_SelecionarExecute() {
    TClientDataSet& ds = *cidades_->daoCIDADES->cdsTabela;
    // The grid's double-click is not gated by the button's state, so the empty or closed data set
    // is checked again here.
    if (!ds.Active() || ds.IsEmpty()) return;
    // Both values are trimmed, so padded field contents come back without their trailing spaces.
    FCidade = ds.FieldByName(QStringLiteral("Cidade")).AsString().trimmed();
    FUF = ds.FieldByName(QStringLiteral("UF")).AsString().trimmed();
    accept();
}

}  // namespace lumo
