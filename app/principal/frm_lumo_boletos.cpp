/*
 * Builds the main boletos window around a TControlePrincipal: the header editors, the filtered
 * items grid, the beneficiary page, the log pane, the toolbar and menus made from the action
 * table, and the status bar. User edits go to the controller through AlteraCabecalho, and the
 * controller reaches back through the hooks installed in LigaControle (progress, busy cursor,
 * field marks, state refresh, permission). AtualizaTela reads the controller's state back into the
 * actions, the header, the beneficiary page and the footer. On first show the window loads the
 * data, fills the lookup combos and orders the grid columns, and on activation it calls
 * PrimeiraAtivacao. The destructor detaches the grid model, the hooks and the logs before the
 * members go.
 */
#include "app/principal/frm_lumo_boletos.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/login/frm_permissao.h"
#include "app/modulos/dm_boletos.h"
#include "app/principal/fluxos.h"
#include "app/principal/modelo_itens.h"
#include "app/shell.h"
#include "app/utilitarios/formularios.h"
#include "app/utilitarios/log.h"
#include "app/utilitarios/log_dados_aplicacao.h"
#include "app/utilitarios/valida.h"
#include "data/dao/log_dados.h"

namespace lumo {

namespace {

// A display-only field that never takes keyboard focus; a positive width fixes its size, and zero
// leaves sizing to the layout.
QLineEdit* SomenteLeitura(QWidget* pai, int largura = 0) {
    auto* e = new QLineEdit(pai);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    if (largura > 0) e->setFixedWidth(largura);
    return e;
}

// An editor for money and percentages: two decimals, Brazilian Portuguese locale with group
// separators, range 0 to 999999999.99, and no spin buttons, so values are only typed.
QDoubleSpinBox* Numero(QWidget* pai) {
    auto* e = new QDoubleSpinBox(pai);
    e->setDecimals(2);
    e->setRange(0, 999999999.99);
    e->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    e->setGroupSeparatorShown(true);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setFixedWidth(90);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// Fills a lookup combo with "code - description" lines whose data is the code.
void PreencheLookup(QComboBox* combo, TClientDataSet& ds, const QString& chave,
                    const QString& descricao) {
    // Signals stay blocked while the list is rebuilt, so no listener sees the passing selections
    // that clear() and addItem cause.
    QSignalBlocker bloqueio(combo);
    combo->clear();
    // An inactive data set leaves the combo empty.
    if (!ds.Active()) return;
    // Each record gives one item, with the code and description trimmed: a code "001 " and
    // description "Caixa" show as "001 - Caixa" and store "001" as item data, which
    // SelecionaCodigo later matches.
    for (int i = 0; i < ds.RecordCount(); ++i) {
        const QString codigo = ds.ValorEm(i, ds.FieldByName(chave).Index()).toString().trimmed();
        const QString texto = ds.ValorEm(i, ds.FieldByName(descricao).Index()).toString().trimmed();
        combo->addItem(codigo + QStringLiteral(" - ") + texto, codigo);
    }
    // Nothing is selected after filling; PreencheListas calls AtualizaCabecalho afterwards to
    // select the header's code.
    combo->setCurrentIndex(-1);
}

// An empty code clears the selection; a code absent from the list also yields -1 from findData, so
// the combo shows nothing. The blocker keeps this programmatic choice from looking like a user
// edit.
void SelecionaCodigo(QComboBox* combo, const QString& codigo) {
    QSignalBlocker bloqueio(combo);
    combo->setCurrentIndex(codigo.isEmpty() ? -1 : combo->findData(codigo));
}

}  // namespace

// The build order matters: the header and grid go into tsTitulos before the log splitter is
// finished, MontaAcoes needs grdTitulos for the context menu, and LigaControle needs reLog and
// pbProgresso.
TfrmLumoBoletos::TfrmLumoBoletos(TDm_Boletos& dm, const QString& parametroUnidade, QWidget* parent)
    : QMainWindow(parent), controle_(dm) {
    setObjectName(QStringLiteral("frmLumoBoletos"));
    setWindowTitle(QStringLiteral("Lumo - Boletos"));
    resize(1180, 760);

    auto* central = new QWidget(this);
    // A vertical splitter with the tabs above and the log pane below, stretched 3 to 1.
    auto* divisor = new QSplitter(Qt::Vertical, central);
    pcDados = new QTabWidget(divisor);
    tsTitulos = new QWidget(pcDados);
    tsCedente = new QWidget(pcDados);
    pcDados->addTab(tsTitulos, QStringLiteral("Dados do(s) Título(s)"));
    pcDados->addTab(tsCedente, QStringLiteral("Dados do Cedente"));
    auto* paginaTitulos = new QVBoxLayout(tsTitulos);
    auto* cabecalho = new QWidget(tsTitulos);
    cabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    MontaCabecalho(cabecalho);
    paginaTitulos->addWidget(cabecalho);
    // MontaGrade appends the filter row, the grid and the footer to the QVBoxLayout created on
    // tsTitulos above, so the header stays on top.
    MontaGrade(tsTitulos);
    MontaCedente(tsCedente);

    reLog = new TPainelLogRichText(divisor);
    reLog->setObjectName(QStringLiteral("reLog"));
    divisor->addWidget(pcDados);
    divisor->addWidget(reLog);
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(divisor);
    setCentralWidget(central);

    // MontaAcoes attaches the context menu to grdTitulos, so it must run after MontaGrade.
    MontaAcoes();
    MontaStatus(parametroUnidade);
    // LigaControle runs last: its hooks use pbProgresso, reLog and the header combos, all of which
    // exist by now.
    LigaControle();
}

TfrmLumoBoletos::~TfrmLumoBoletos() {
    // The grid model goes first, while the window it reports to is still whole.
    grdTitulos->setModel(nullptr);
    modeloItens_->disconnect(this);
    modeloItens_.reset();
    // Clearing the hooks means any later controller call finds them unset and does nothing,
    // instead of reaching a window being destroyed.
    controle_.Ganchos = {};
    // The default data log is reset only when this window installed it, before logDados_ is
    // destroyed with the other members.
    if (logDados_) DefineLogDadosPadrao(nullptr);
    controle_.DefineLog(nullptr);
}

// Creates one QAction per action-table entry, indexed in acoes_ by the enum value; a trigger goes
// through TfrmLumoBoletos::Executa, which also refills the lookups after Atualizar and
// NovaRemessa.
void TfrmLumoBoletos::MontaAcoes() {
    for (const TDefinicaoAcao& d : TabelaAcoes()) {
        auto* a = new QAction(QString::fromUtf8(d.legenda), this);
        a->setObjectName(QLatin1String(d.nome));
        const TAcaoPrincipal acao = d.acao;
        connect(a, &QAction::triggered, this, [this, acao] { Executa(acao); });
        acoes_[static_cast<int>(d.acao)] = a;
    }
    auto acao = [this](TAcaoPrincipal a) { return acoes_[static_cast<int>(a)]; };
    // Menu texts that differ from the caption.
    auto comMenu = [this](TAcaoPrincipal a, QMenu* menu) {
        // An entry with menu text gets a second QAction in the menu, while one without it puts the
        // shared action itself in the menu.
        const TDefinicaoAcao& d = DefinicaoDe(a);
        QAction* item = acoes_[static_cast<int>(a)];
        if (d.menu) {
            // A second entry sharing the action's state, with the menu's own text.
            auto* texto = menu->addAction(QString::fromUtf8(d.menu));
            texto->setObjectName(QLatin1String(d.nome) + QStringLiteral("_menu"));
            connect(texto, &QAction::triggered, item, &QAction::trigger);
            // The copy mirrors the shared action's enabled state, visibility and tooltip on every
            // change, because AtualizaAcoes updates only the actions in acoes_.
            connect(item, &QAction::changed, texto, [item, texto] {
                texto->setEnabled(item->isEnabled());
                texto->setVisible(item->isVisible());
                texto->setToolTip(item->toolTip());
            });
        } else {
            menu->addAction(item);
        }
    };

    auto* titulos = new QMenu(QStringLiteral("Títulos"), this);
    titulos->setObjectName(QStringLiteral("mnuTitulos"));
    titulos->setToolTipsVisible(true);
    comMenu(TAcaoPrincipal::Tit_Selecao, titulos);
    comMenu(TAcaoPrincipal::Tit_Pendentes, titulos);
    titulos->addSeparator();
    comMenu(TAcaoPrincipal::SelectAll, titulos);
    comMenu(TAcaoPrincipal::UnSelectAll, titulos);
    comMenu(TAcaoPrincipal::Tit_Excluir, titulos);
    titulos->addSeparator();
    comMenu(TAcaoPrincipal::Tit_LimpaNossoNumero, titulos);
    titulos->addSeparator();
    comMenu(TAcaoPrincipal::Tit_ExportaPDF, titulos);
    comMenu(TAcaoPrincipal::Tit_ImprimirIndividual, titulos);
    titulos->addSeparator();
    comMenu(TAcaoPrincipal::Tit_GerarRemessa, titulos);
    titulos->addSeparator();
    comMenu(TAcaoPrincipal::Tit_EnviaEmail, titulos);

    auto* parametros = new QMenu(QStringLiteral("Parametros"), this);
    parametros->setObjectName(QStringLiteral("mnuParametros"));
    parametros->setToolTipsVisible(true);
    parametros->addAction(acao(TAcaoPrincipal::Configuracoes));
    parametros->addAction(acao(TAcaoPrincipal::Cedentes));
    parametros->addAction(acao(TAcaoPrincipal::ConfMail));

    auto* barra = addToolBar(QStringLiteral("Opções"));
    barra->setObjectName(QStringLiteral("barOpcoes"));
    barra->setMovable(false);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A toolbar button that opens its menu at once; when an owning action is given, the button
    // takes its object name plus "_botao", but it does not follow that action's enabled state.
    auto botaoMenu = [barra](const QString& texto, QMenu* menu, QAction* dono = nullptr) {
        auto* b = new QToolButton(barra);
        b->setText(texto);
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);
        if (dono) b->setObjectName(dono->objectName() + QStringLiteral("_botao"));
        barra->addWidget(b);
    };
    barra->addAction(acao(TAcaoPrincipal::NovaRemessa));
    barra->addSeparator();
    barra->addAction(acao(TAcaoPrincipal::ConsultarRemessa));
    barra->addSeparator();
    botaoMenu(QStringLiteral("Títulos"), titulos);
    barra->addSeparator();
    barra->addAction(acao(TAcaoPrincipal::Retorno));
    barra->addSeparator();
    barra->addAction(acao(TAcaoPrincipal::Atualizar));
    barra->addSeparator();
    barra->addAction(acao(TAcaoPrincipal::ExcluirRemessa));
    barra->addSeparator();
    botaoMenu(QStringLiteral("Parametros"), parametros, acao(TAcaoPrincipal::Parametros));
    barra->addSeparator();
    barra->addAction(acao(TAcaoPrincipal::Fechar));
    // Fechar also closes the window; closeEvent then has the controller close the data module's
    // tables.
    connect(acao(TAcaoPrincipal::Fechar), &QAction::triggered, this, &QWidget::close);

    // The grid's context menu.
    auto* contexto = new QMenu(this);
    contexto->setToolTipsVisible(true);
    comMenu(TAcaoPrincipal::SelectAll, contexto);
    comMenu(TAcaoPrincipal::UnSelectAll, contexto);
    comMenu(TAcaoPrincipal::Tit_LimpaNossoNumero, contexto);
    contexto->addSeparator();
    comMenu(TAcaoPrincipal::Tit_Excluir, contexto);
    // The context menu reuses the same shared actions through comMenu, so its entries stay in step
    // with the Títulos menu.
    grdTitulos->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdTitulos, &QWidget::customContextMenuRequested, this,
            [this, contexto](const QPoint& p) {
                contexto->popup(grdTitulos->viewport()->mapToGlobal(p));
            });
}

// Lays out the header editors on a grid and connects them so that only user edits reach the
// controller's header.
void TfrmLumoBoletos::MontaCabecalho(QWidget* pagina) {
    auto* g = new QGridLayout(pagina);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    auto rotulo = [pagina](const char* texto) {
        return new QLabel(QString::fromUtf8(texto), pagina);
    };
    auto combo = [pagina](const char* nome, int largura) {
        auto* c = new QComboBox(pagina);
        c->setObjectName(QLatin1String(nome));
        c->setMinimumWidth(largura);
        c->setMaxVisibleItems(20);
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return c;
    };
    cbConta = combo("cbConta", 150);
    edtDescricaoConta = SomenteLeitura(pagina);
    cbCarteira = combo("cbCarteira", 150);
    edtDescricaoCarteira = SomenteLeitura(pagina);
    cbEmpresa = combo("cbEmpresa", 150);
    edtNomeEmpresa = SomenteLeitura(pagina);
    edtLote = SomenteLeitura(pagina, 80);
    QFont negrito = edtLote->font();
    negrito.setBold(true);
    edtLote->setFont(negrito);
    edtImpressaoPeloBanco = SomenteLeitura(pagina, 40);
    edtData = new QDateEdit(pagina);
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtData->setCalendarPopup(true);
    edtMulta = Numero(pagina);
    edtJuros = Numero(pagina);
    edtJuros->setToolTip(QStringLiteral("Verificar com o banco se o Juros é diário ou Mensal"));
    cbTpJuros = combo("cbTpJuros", 90);
    // TpJuros stores "D" or "M" as item data; that is the value written to Tipo_Taxa_de_Juros.
    cbTpJuros->addItem(QStringLiteral("Diário"), QStringLiteral("D"));
    cbTpJuros->addItem(QStringLiteral("Mensal"), QStringLiteral("M"));
    cbTpJuros->setCurrentIndex(-1);
    cbTpJuros->setToolTip(
        QStringLiteral("O tipo de juros é conforme orientação do banco. Verificar"));
    edtNDias = SomenteLeitura(pagina, 50);
    cbCCusto = combo("cbCCusto", 110);
    cbPlanoConta = combo("cbPlanoConta", 110);

    // Four rows: account and slip type; company, batch and bank printing; date, fine and
    // interest; cost centre and chart account. Each TValida mark sits right of its field.
    g->addWidget(rotulo("Conta"), 0, 0);
    g->addWidget(cbConta, 0, 1);
    g->addWidget(edtDescricaoConta, 0, 2);
    g->addWidget(rotulo("Carteira"), 0, 4);
    g->addWidget(cbCarteira, 0, 5);
    g->addWidget(edtDescricaoCarteira, 0, 6);
    g->addWidget(rotulo("Empresa"), 1, 0);
    g->addWidget(cbEmpresa, 1, 1);
    g->addWidget(edtNomeEmpresa, 1, 2);
    g->addWidget(rotulo("Lote"), 1, 4);
    auto* lote = new QHBoxLayout;
    lote->addWidget(edtLote);
    lote->addSpacing(12);
    lote->addWidget(rotulo("Impressão pelo Banco"));
    lote->addWidget(edtImpressaoPeloBanco);
    lote->addStretch(1);
    g->addLayout(lote, 1, 5, 1, 2);
    g->addWidget(rotulo("Data"), 2, 0);
    auto* juros = new QHBoxLayout;
    juros->addWidget(edtData);
    for (auto [texto, editor] : {std::pair<const char*, QWidget*>{"%Multa", edtMulta},
                                 {"%Juros", edtJuros},
                                 {"TpJuros", cbTpJuros},
                                 {"NDias", edtNDias}}) {
        juros->addSpacing(12);
        juros->addWidget(rotulo(texto));
        juros->addWidget(editor);
    }
    // Reserves room for a TValida mark after the last field of the row.
    juros->addSpacing(TValida::kTamanhoSinal + 6);
    juros->addStretch(1);
    g->addLayout(juros, 2, 1, 1, 6);
    g->addWidget(rotulo("Centro Custo"), 3, 0);
    g->addWidget(cbCCusto, 3, 1, 1, 2);
    g->addWidget(rotulo("Plano Conta"), 3, 4);
    g->addWidget(cbPlanoConta, 3, 5, 1, 2);
    // The empty columns 3 and 7 stay at least a mark wide plus 10 pixels, so a mark right of the
    // fields in columns 1–2 and 5–6 does not overlap the next label.
    g->setColumnMinimumWidth(3, TValida::kTamanhoSinal + 10);
    g->setColumnMinimumWidth(7, TValida::kTamanhoSinal + 10);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(6, 1);

    // Combos report only on activated, which Qt emits for user choices, so selections made by
    // AtualizaCabecalho never write back to the header; the value sent is the item's code.
    auto ligaCombo = [this](QComboBox* c, const char* campo) {
        connect(c, &QComboBox::activated, this, [this, c, campo](int) {
            controle_.AlteraCabecalho(QLatin1String(campo), c->currentData());
        });
    };
    ligaCombo(cbConta, "Codigo_da_Conta");
    ligaCombo(cbCarteira, "Tipo_do_Lancamento");
    ligaCombo(cbEmpresa, "Codigo_da_Empresa");
    ligaCombo(cbTpJuros, "Tipo_Taxa_de_Juros");
    ligaCombo(cbCCusto, "Codigo_CCusto");
    ligaCombo(cbPlanoConta, "Codigo_Plano_Conta");
    // editingFinished can fire while AtualizaCabecalho is writing the editors, so the atualizando_
    // guard keeps those values from being sent back as user edits.
    auto ligaNumero = [this](QDoubleSpinBox* e, const char* campo) {
        connect(e, &QDoubleSpinBox::editingFinished, this, [this, e, campo] {
            if (!atualizando_) controle_.AlteraCabecalho(QLatin1String(campo), e->value());
        });
    };
    ligaNumero(edtMulta, "Multa");
    ligaNumero(edtJuros, "Taxa_de_Juros");
    connect(edtData, &QDateEdit::editingFinished, this, [this] {
        if (!atualizando_)
            controle_.AlteraCabecalho(QStringLiteral("Data_da_Operacao"), edtData->date());
    });
}

// One read-only row per beneficiary field, named edtCedente_ plus the field and kept in
// camposCedente_ under the data-set field name that AtualizaCedente looks up.
void TfrmLumoBoletos::MontaCedente(QWidget* pagina) {
    auto* f = new QFormLayout(pagina);
    const std::pair<const char*, const char*> campos[] = {
        {"Nome", "Nome"},      {"Tipo", "Tipo_Pessoa"},
        {"CNPJ", "CNPJCPF"},   {"Logradouro", "Logradouro"},
        {"Número", "Numero"},  {"Complemento", "Complemento"},
        {"Bairro", "Bairro"},  {"Cidade", "Cidade"},
        {"UF", "UF"},          {"CEP", "Cep"},
        {"Agênc.", "Agencia"}, {"Dígito", "AgenciaDigito"},
        {"Conta", "Conta"},    {"Dígito ", "ContaDigito"}};
    for (const auto& [rotulo, campo] : campos) {
        auto* e = SomenteLeitura(pagina);
        e->setObjectName(QStringLiteral("edtCedente_") + QLatin1String(campo));
        e->setMaximumWidth(420);
        // The label is trimmed, so both "Dígito" rows show the same text.
        f->addRow(QString::fromUtf8(rotulo).trimmed(), e);
        camposCedente_.insert(QLatin1String(campo), e);
    }
}

void TfrmLumoBoletos::MontaGrade(QWidget* pagina) {
    // The page must already carry a QVBoxLayout, which the constructor creates on tsTitulos before
    // calling this.
    auto* layout = qobject_cast<QVBoxLayout*>(pagina->layout());
    auto* filtro = new QHBoxLayout;
    edtFiltro = new QLineEdit(pagina);
    edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
    edtFiltro->setPlaceholderText(QStringLiteral("Filtrar títulos (qualquer coluna)"));
    edtFiltro->setClearButtonEnabled(true);
    auto* remover = new QToolButton(pagina);
    remover->setObjectName(QStringLiteral("btnRemoverDaLista"));
    remover->setText(QStringLiteral("−"));
    remover->setToolTip(QStringLiteral("Remover da Lista"));
    filtro->addWidget(edtFiltro, 1);
    filtro->addWidget(remover);
    layout->addLayout(filtro);

    grdTitulos = new QTableView(pagina);
    grdTitulos->setObjectName(QStringLiteral("grdTitulos"));
    grdTitulos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTitulos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdTitulos->setAlternatingRowColors(true);
    grdTitulos->verticalHeader()->setDefaultSectionSize(22);
    grdTitulos->verticalHeader()->hide();
    grdTitulos->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed);
    layout->addWidget(grdTitulos, 1);
    lblRodape = new QLabel(pagina);
    lblRodape->setObjectName(QStringLiteral("lblRodape"));
    layout->addWidget(lblRodape);

    // The model wraps the controller's items data set; the filter box passes its text as a fixed
    // string to the model's filter.
    modeloItens_ = std::make_unique<TModeloItens>(controle_.Itens());
    grdTitulos->setModel(modeloItens_.get());
    connect(edtFiltro, &QLineEdit::textChanged, modeloItens_.get(),
            [this](const QString& t) { modeloItens_->setFilterFixedString(t); });
    // The navigator's delete: the current row leaves the list, without confirmation.
    connect(remover, &QToolButton::clicked, this, [this] {
        TClientDataSet& itens = controle_.Itens();
        // Nothing happens on a closed or empty items set.
        if (itens.Active() && !itens.IsEmpty()) itens.Delete();
    });
    // New rows may be wider than what the columns were sized for.
    // Sized once per burst of changes, after the event loop takes over again.
    redimensiona_.setSingleShot(true);
    redimensiona_.setInterval(0);
    connect(&redimensiona_, &QTimer::timeout, grdTitulos, &QTableView::resizeColumnsToContents);
    // A change in rows refreshes the whole screen and restarts the zero-interval single-shot
    // timer, so a burst of inserts ends in one column resize.
    auto linhasMudaram = [this] {
        AtualizaTela();
        redimensiona_.start();
    };
    for (auto sinal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(modeloItens_.get(), sinal, this, linhasMudaram);
    connect(modeloItens_.get(), &QAbstractItemModel::modelReset, this, linhasMudaram);
    // Value edits and reorders leave the row set alone, so only the footer totals and the position
    // are refreshed.
    connect(modeloItens_.get(), &QAbstractItemModel::dataChanged, this,
            [this] { AtualizaRodape(); });
    connect(modeloItens_.get(), &QAbstractItemModel::layoutChanged, this,
            [this] { AtualizaRodape(); });
}

// The status panels, left to right: record position, file version, working drive with its colour,
// and the progress bar taking the remaining width.
void TfrmLumoBoletos::MontaStatus(const QString& parametroUnidade) {
    lblPosicao = new QLabel(this);
    lblPosicao->setObjectName(QStringLiteral("lblPosicao"));
    lblPosicao->setFixedWidth(75);
    lblVersao = new QLabel(QStringLiteral("Versão: ") + VersaoArquivo(), this);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    lblVersao->setFixedWidth(100);
    lblUnidade = new QLabel(TControlePrincipal::TextoUnidade(parametroUnidade), this);
    lblUnidade->setObjectName(QStringLiteral("lblUnidade"));
    lblUnidade->setFixedWidth(200);
    lblUnidade->setAutoFillBackground(true);
    // The label fills its background, so the palette's Window colour shows the drive colour.
    QPalette p = lblUnidade->palette();
    p.setColor(QPalette::Window, TControlePrincipal::CorUnidade(parametroUnidade));
    lblUnidade->setPalette(p);
    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setTextVisible(false);
    pbProgresso->setValue(0);
    statusBar()->addWidget(lblPosicao);
    statusBar()->addWidget(lblVersao);
    statusBar()->addWidget(lblUnidade);
    statusBar()->addWidget(pbProgresso, 1);
}

// Creates the log on the log pane, makes it the default data log, and installs the hooks through
// which the controller drives this window.
void TfrmLumoBoletos::LigaControle() {
    log_ = std::make_unique<TLog>(*reLog);
    logDados_ = std::make_unique<TLogDadosAplicacao>(*log_);
    DefineLogDadosPadrao(logDados_.get());
    controle_.DefineLog(log_.get());
    TGanchosJanela& g = controle_.Ganchos;
    g.ProgressoMaximo = [this](int m) {
        // The maximum is kept at least 1: a count of 0 gives a maximum of 1 and an empty bar,
        // instead of the busy indicator Qt shows when both ends are 0.
        pbProgresso->setMaximum(std::max(m, 1));
        pbProgresso->setValue(0);
    };
    g.ProgressoPosicao = [this](int p) {
        // The position never exceeds the maximum; processEvents without user input lets the bar
        // repaint inside long loops without letting the user act.
        pbProgresso->setValue(std::min(p, pbProgresso->maximum()));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // A nesting count: only the first Ocupado(true) sets the wait cursor and disables the page,
    // and only the matching last false undoes it. Calls true, true, false leave it busy with
    // ocupado_ at 1, and a false at 0 is ignored.
    g.Ocupado = [this](bool ocupado) {
        if (ocupado) {
            if (ocupado_++ == 0) {
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
                centralWidget()->setEnabled(false);
            }
        } else if (ocupado_ > 0 && --ocupado_ == 0) {
            centralWidget()->setEnabled(true);
            QGuiApplication::restoreOverrideCursor();
        }
    };
    g.Marca = [this](TCampoCabecalho campo, const QString& mensagem) {
        // The TValida is created on first use; each mark is placed on the editor that EditorDe
        // returns for the field.
        if (!Valida) Valida = new TValida(this);
        Valida->Controller(EditorDe(campo), mensagem);
    };
    g.LimpaMarcas = [this] {
        // Dropping all marks means deleting the current TValida and starting a fresh one.
        delete Valida.data();
        Valida = new TValida(this);
    };
    g.EstadoMudou = [this] { AtualizaTela(); };
    // The supervisor check shows TfrmPermissao modally and returns what MostraModal reports.
    g.PedePermissao = [] {
        TfrmPermissao* permissao = nullptr;
        return MostraModal(permissao);
    };
    // The workflows are registered after the hooks, so they find a controller already tied to this
    // window.
    RegistraFluxos(controle_);
}

// Maps a header field to the combo that shows its marks; a value outside the enum gives nullptr.
QWidget* TfrmLumoBoletos::EditorDe(TCampoCabecalho campo) const {
    switch (campo) {
        case TCampoCabecalho::Conta:
            return cbConta;
        case TCampoCabecalho::Carteira:
            return cbCarteira;
        case TCampoCabecalho::TpJuros:
            return cbTpJuros;
    }
    return nullptr;
}

// Refills the five lookup combos from the controller's tables, then reselects the header's codes,
// since refilling clears each selection.
void TfrmLumoBoletos::PreencheListas() {
    PreencheLookup(cbConta, *controle_.Conta().daoCONTA->cdsTabela,
                   QStringLiteral("Codigo_da_Conta"), QStringLiteral("Descricao_da_Conta"));
    PreencheLookup(cbCarteira, *controle_.TpCart().daoTPCART->cdsTabela,
                   QStringLiteral("Tipo_de_Lancamento"), QStringLiteral("Descricao_do_Lancamento"));
    PreencheLookup(cbEmpresa, *controle_.Empresas().daoEMPRESAS->cdsTabela,
                   QStringLiteral("Codigo_da_Empresa"), QStringLiteral("Nome_Fantasia_Empresa"));
    PreencheLookup(cbCCusto, *controle_.CCusto().daoCCUSTO->cdsTabela,
                   QStringLiteral("Codigo_CCusto"), QStringLiteral("Descricao_CCusto"));
    PreencheLookup(cbPlanoConta, *controle_.PlContas().daoPLCONTAS->cdsTabela,
                   QStringLiteral("Codigo_Plano_Conta"), QStringLiteral("Descricao_Plano_Conta"));
    AtualizaCabecalho();
}

// Runs its body once, on the first show: the titles page is brought forward and painted before the
// load, which may take a while.
void TfrmLumoBoletos::showEvent(QShowEvent* evento) {
    QMainWindow::showEvent(evento);
    if (mostrado_) return;
    mostrado_ = true;
    pcDados->setCurrentWidget(tsTitulos);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A load error is written to the log and the setup continues, so the window still opens with
    // whatever tables are active.
    try {
        controle_.CarregaDados();
    } catch (const std::exception& e) {
        log_->Texto().Erro(QString::fromUtf8(e.what()));
    }
    PreencheListas();
    // The ordering of the grid's columns follows the grid's definition.
    QHeaderView* cab = grdTitulos->horizontalHeader();
    int destino = 0;
    for (const TColunaItens& c : TModeloItens::Colunas()) {
        const int coluna = modeloItens_->ColunaDoCampo(QLatin1String(c.campo));
        if (coluna < 0) continue;
        cab->moveSection(cab->visualIndex(coluna), destino++);
    }
    grdTitulos->setColumnHidden(modeloItens_->ColunaDoCampo(QStringLiteral("Numero_do_Item")),
                                true);
    grdTitulos->resizeColumnsToContents();
    // The selection model exists only once the model is set; a new current row moves the items
    // cursor to that row's record, unless the record number is not positive, and refreshes the
    // position panel.
    connect(grdTitulos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                const int registro = modeloItens_->RegistroDaLinha(atual.row());
                if (registro > 0) controle_.Itens().SetRecNo(registro);
                lblPosicao->setText(controle_.TextoPosicao());
            });
    AtualizaTela();
    // If the window is already active when first shown, PrimeiraAtivacao runs now; otherwise
    // changeEvent runs it on activation.
    if (isActiveWindow()) controle_.PrimeiraAtivacao();
}

void TfrmLumoBoletos::changeEvent(QEvent* evento) {
    QMainWindow::changeEvent(evento);
    // Every activation after the first show calls PrimeiraAtivacao.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && mostrado_)
        controle_.PrimeiraAtivacao();
}

void TfrmLumoBoletos::closeEvent(QCloseEvent* evento) {
    controle_.Fecha();
    QMainWindow::closeEvent(evento);
}

// The controller's result is not used here; after Atualizar and NovaRemessa the combos are
// refilled so their lists and selection follow the controller's tables and header.
void TfrmLumoBoletos::Executa(TAcaoPrincipal acao) {
    controle_.Executa(acao);
    if (acao == TAcaoPrincipal::Atualizar || acao == TAcaoPrincipal::NovaRemessa) PreencheListas();
}

// The full refresh: actions, header, beneficiary page, footer and position, in that order.
void TfrmLumoBoletos::AtualizaTela() {
    AtualizaAcoes();
    AtualizaCabecalho();
    AtualizaCedente();
    AtualizaRodape();
    lblPosicao->setText(controle_.TextoPosicao());
}

void TfrmLumoBoletos::AtualizaAcoes() {
    for (const TDefinicaoAcao& d : TabelaAcoes()) {
        QAction* a = acoes_[static_cast<int>(d.acao)];
        a->setEnabled(controle_.Habilitada(d.acao));
        a->setVisible(controle_.Visivel(d.acao));
        // A workflow-owned action without a registered workflow shows DicaIndisponivel; any other
        // shows its hint, else its menu text, else its caption.
        const bool semFluxo = d.dono == TDonoAcao::Fluxo && !controle_.FluxoDe(d.acao);
        a->setToolTip(semFluxo
                          ? DicaIndisponivel(d)
                          : QString::fromUtf8(d.dica ? d.dica : (d.menu ? d.menu : d.legenda)));
    }
}

void TfrmLumoBoletos::AtualizaCabecalho() {
    // The guard stops re-entry and tells the editors' handlers that the values being written are
    // not user edits.
    if (atualizando_) return;
    atualizando_ = true;
    auto texto = [this](const char* campo) {
        return controle_.ValorCabecalho(QLatin1String(campo)).toString().trimmed();
    };
    SelecionaCodigo(cbConta, texto("Codigo_da_Conta"));
    edtDescricaoConta->setText(texto("Descricao_da_Conta"));
    SelecionaCodigo(cbCarteira, texto("Tipo_do_Lancamento"));
    edtDescricaoCarteira->setText(texto("Descricao_do_Lancamento"));
    SelecionaCodigo(cbEmpresa, texto("Codigo_da_Empresa"));
    edtNomeEmpresa->setText(texto("Nome_Fantasia_Empresa"));
    const QVariant lote = controle_.ValorCabecalho(QStringLiteral("Numero_do_Lote"));
    // A null or zero batch number shows as empty; 17 shows "17".
    edtLote->setText(lote.isNull() || lote.toInt() == 0 ? QString()
                                                        : QString::number(lote.toInt()));
    edtImpressaoPeloBanco->setText(controle_.TextoImpressaoPeloBanco());
    const QDate data = controle_.ValorCabecalho(QStringLiteral("Data_da_Operacao")).toDate();
    {
        QSignalBlocker b(edtData);
        // An invalid header date shows today's date in the editor without writing it to the
        // header.
        edtData->setDate(data.isValid() ? data : QDate::currentDate());
    }
    for (auto [editor, campo] :
         {std::pair{edtMulta, "Multa"}, std::pair{edtJuros, "Taxa_de_Juros"}}) {
        QSignalBlocker b(editor);
        editor->setValue(controle_.ValorCabecalho(QLatin1String(campo)).toDouble());
    }
    SelecionaCodigo(cbTpJuros, texto("Tipo_Taxa_de_Juros"));
    const QVariant nDias = controle_.ValorCabecalho(QStringLiteral("NDias_Taxa_de_Juros"));
    edtNDias->setText(nDias.isNull() ? QString() : QString::number(nDias.toInt()));
    SelecionaCodigo(cbCCusto, texto("Codigo_CCusto"));
    SelecionaCodigo(cbPlanoConta, texto("Codigo_Plano_Conta"));
    // The header page and the two key fields follow the mode; the company is free only under
    // installation "0232".
    const bool inserindo = controle_.TipoNavegacao() == tnInserindo;
    // The header panel and the two key combos are enabled only while a new batch is assembled
    // (tnInserindo).
    if (QWidget* cab = tsTitulos->findChild<QWidget*>(QStringLiteral("pnlCabecalho")))
        cab->setEnabled(inserindo);
    cbConta->setEnabled(inserindo);
    cbCarteira->setEnabled(inserindo);
    cbEmpresa->setEnabled(inserindo && controle_.EmpresaLivre());
    atualizando_ = false;
}

// Every beneficiary field is cleared when the data set is closed or empty; a field the set lacks
// also shows empty.
void TfrmLumoBoletos::AtualizaCedente() {
    TClientDataSet& cedente = *controle_.Cedente().daoCEDENTE->cdsTabela;
    const bool tem = cedente.Active() && !cedente.IsEmpty();
    for (auto it = camposCedente_.cbegin(); it != camposCedente_.cend(); ++it) {
        const TField* f = tem ? cedente.FindField(it.key()) : nullptr;
        it.value()->setText(f ? f->AsString().trimmed() : QString());
    }
}

// The totals run over the model's rows, that is, the rows left after filtering; a column the model
// lacks adds nothing. Rows with Valor 100 and 50.5, one of them checked, give "Marcados: 1", "Qtd
// Itens Filtrados: 2" and a Valor of 150.5 through FormataValor.
void TfrmLumoBoletos::AtualizaRodape() {
    const int linhas = modeloItens_->rowCount();
    const int colSaldo = modeloItens_->ColunaDoCampo(QStringLiteral("Saldo_do_Documento"));
    const int colValor = modeloItens_->ColunaDoCampo(QStringLiteral("Valor_do_Documento"));
    const int colSel = modeloItens_->ColunaDoCampo(QStringLiteral("Selecao"));
    double saldo = 0, valor = 0;
    int marcados = 0;
    for (int i = 0; i < linhas; ++i) {
        if (colSaldo >= 0) saldo += modeloItens_->index(i, colSaldo).data(Qt::EditRole).toDouble();
        if (colValor >= 0) valor += modeloItens_->index(i, colValor).data(Qt::EditRole).toDouble();
        if (colSel >= 0 &&
            modeloItens_->index(i, colSel).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            ++marcados;
    }
    lblRodape->setText(QStringLiteral("Marcados: %1    Qtd Itens Filtrados: %2    Valor: %3    "
                                      "Saldo: %4")
                           .arg(marcados)
                           .arg(linhas)
                           .arg(FormataValor(valor), FormataValor(saldo)));
    lblPosicao->setText(controle_.TextoPosicao());
}

}  // namespace lumo
