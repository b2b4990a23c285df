/*
 * Builds the batch lookup dialog in code: a toolbar with two date boxes and four actions, a table
 * view over a QStandardItemModel, a footer label and a status bar showing the position. The data
 * lives in the TControleConsultaRemessa member. Preenche copies its list into the model, one
 * checkable cell plus the kColunas fields per row. LinhaMudou keeps the set's current record, the
 * position text and the enabled state of "&Selecionar" and "Imprimir" in step with the grid's
 * current row. Ticks are written back to the controller as they change; selecting accepts the
 * dialog, and printing writes a PDF, then opens it through AbrirArquivo.
 */
#include "issuing/manutencao/frm_consulta_remessa.h"

#include <QAction>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

#include "app/mensagens_lumo.h"
#include "app/shell.h"
#include "app/utilitarios/formularios.h"
#include "data/cds/client_data_set.h"

namespace lumo {

namespace {

// The grid's columns after the tick: field and caption.
const struct {
    const char* campo;
    const char* titulo;
} kColunas[] = {{"Numero_do_Lote", "Lote"},
                {"Codigo_da_Empresa", "Empresa"},
                {"Nome_Fantasia_Empresa", "Nome Fantasia"},
                {"Data_da_Operacao", "Data Operação"},
                {"Codigo_da_Conta", "Conta"},
                {"Descricao_da_Conta", "Descrição da Conta"},
                {"Tipo_do_Lancamento", "TC"},
                {"Descricao_do_Lancamento", "Tipo"},
                {"Valor_Total", "Valor total"}};

// A fixed Brazilian locale, so amounts use comma decimals and dot grouping whatever the system
// locale is, e.g. 1234.5 shows as "1.234,50".
const QLocale kBrasil(QLocale::Portuguese, QLocale::Brazil);

// Always two decimals. Used both for the grid's "Valor total" cells and for the footer sum.
QString Valor(double v) {
    return kBrasil.toString(v, 'f', 2);
}

}  // namespace

TfrmConsultaRemessa::TfrmConsultaRemessa(db::Sessao& sessao, QWidget* parent)
    : QDialog(parent), controle_(sessao) {
    setObjectName(QStringLiteral("frmConsultaRemessa"));
    setWindowTitle(QStringLiteral("Consulta de Remessas"));
    resize(826, 409);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);

    auto* barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Adds a caption, a dd/MM/yyyy date box with a popup calendar and a separator to the toolbar,
    // in that order, and returns the box.
    auto data = [this, barra](const char* rotulo, const QDate& valor) {
        barra->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        auto* e = new QDateEdit(valor, this);
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
        barra->addWidget(e);
        barra->addSeparator();
        return e;
    };
    // The month so far: what a second copy is usually asked for.
    const QDate hoje = QDate::currentDate();
    // E.g. on the 17th of a month the range runs from the 1st to the 17th, both included.
    edtDataInicial = data(" Data Inicial ", QDate(hoje.year(), hoje.month(), 1));
    edtDataFinal = data(" Data Final ", hoje);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    // Each action is a text-only toolbar button whose shortcut works anywhere in this window.
    // "&Selecionar" gets an empty key sequence, so it is reached by button or context menu.
    auto acao = [this, barra](const char* texto, const char* nome, const QKeySequence& tecla) {
        QAction* a = barra->addAction(QString::fromUtf8(texto));
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WindowShortcut);
        return a;
    };
    Act_Pesquisar = acao("Ir (F2)", "Act_Pesquisar", QKeySequence(Qt::Key_F2));
    act_Seleciona = acao("&Selecionar", "act_Seleciona", QKeySequence());
    act_ImpRemessa = acao("Imprimir", "act_ImpRemessa", QKeySequence(Qt::CTRL | Qt::Key_P));
    Act_Fechar = acao("Fechar (Alt+F4)", "Act_Fechar", QKeySequence(Qt::ALT | Qt::Key_F4));
    layout->addWidget(barra);

    grdRemessas = new QTableView(this);
    grdRemessas->setObjectName(QStringLiteral("grdRemessas"));
    modelo_ = new QStandardItemModel(this);
    grdRemessas->setModel(modelo_);
    // Connected right after setModel, on that model's selection model. Every move of the current
    // row re-syncs the set's record and the status panel.
    connect(grdRemessas->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { LinhaMudou(); });
    grdRemessas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRemessas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRemessas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRemessas->setAlternatingRowColors(true);
    grdRemessas->verticalHeader()->hide();
    grdRemessas->verticalHeader()->setDefaultSectionSize(22);
    grdRemessas->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grdRemessas, 1);
    lblRodape = new QLabel(this);
    lblRodape->setObjectName(QStringLiteral("lblRodape"));
    layout->addWidget(lblRodape);
    auto* status = new QStatusBar(this);
    lblPosicao = new QLabel(this);
    lblPosicao->setObjectName(QStringLiteral("lblPosicao"));
    lblPosicao->setMinimumWidth(90);
    status->addWidget(lblPosicao);
    layout->addWidget(status);

    auto* contexto = new QMenu(this);
    contexto->addAction(act_Seleciona);
    grdRemessas->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the click point, mapped from viewport to screen coordinates. It holds only
    // "&Selecionar", which acts on the grid's current row.
    connect(grdRemessas, &QWidget::customContextMenuRequested, this, [this, contexto](QPoint p) {
        contexto->popup(grdRemessas->viewport()->mapToGlobal(p));
    });

    // Defaults: the PDF opens in the desktop's viewer, and the controller's busy hook pushes and
    // pops the override cursor. These calls must pair, because Qt stacks override cursors.
    AbrirArquivo = [](const QString& f) { QDesktopServices::openUrl(QUrl::fromLocalFile(f)); };
    controle_.Ocupado = [](bool ocupado) {
        if (ocupado)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    };
    connect(Act_Pesquisar, &QAction::triggered, this, [this] { Act_PesquisarExecute(); });
    connect(act_Seleciona, &QAction::triggered, this, [this] { act_SelecionaExecute(); });
    connect(act_ImpRemessa, &QAction::triggered, this, [this] { act_ImpRemessaExecute(); });
    connect(Act_Fechar, &QAction::triggered, this, [this] { cxBtnCancelaClick(); });
    // The tick is the only editable column, stored at once.
    connect(modelo_, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        // preenchendo_ keeps changes made while Preenche fills the model from being written back.
        // Model rows are 0-based and the controller's rows 1-based, so row 0 ticks record 1.
        if (preenchendo_ || item->column() != 0) return;
        controle_.Marca(item->row() + 1, item->checkState() == Qt::Checked);
    });
    // Filled once at construction, so the headers and footer exist before the first search.
    Preenche();
}

TfrmConsultaRemessa::~TfrmConsultaRemessa() = default;

void TfrmConsultaRemessa::Act_PesquisarExecute() {
    // Both ends are included; with the start after the end, the between condition matches no
    // batch.
    controle_.Pesquisa(edtDataInicial->date(), edtDataFinal->date());
    Preenche();
}

void TfrmConsultaRemessa::act_SelecionaExecute() {
    // Does nothing on an empty list. With no current cell the first row is taken. The dialog then
    // closes accepted, and the caller reads Numero_do_Lote.
    if (!controle_.TemLinhas()) return;
    const QModelIndex atual = grdRemessas->currentIndex();
    controle_.Seleciona(atual.isValid() ? atual.row() + 1 : 1);
    accept();
}

void TfrmConsultaRemessa::act_ImpRemessaExecute() {
    // UltimoRelatorio holds the path just written and is empty after any refusal or failure. An
    // empty ArquivoRelatorio means PDFs/Remessas.pdf under the application folder, and the folder
    // is created if missing.
    UltimoRelatorio = ArquivoRelatorio;
    if (UltimoRelatorio.isEmpty()) {
        const QString pasta = QDir(DiretorioAplicacao()).filePath(QStringLiteral("PDFs"));
        QDir().mkpath(pasta);
        UltimoRelatorio = QDir(pasta).filePath(QStringLiteral("Remessas.pdf"));
    }
    // An exception from the report reaches the Erro hook, or a message box when no hook is set,
    // and the viewer is not opened. A false return, when nothing is ticked or printing is not
    // confirmed, needs nothing more here.
    try {
        if (!controle_.Imprime(UltimoRelatorio)) {
            UltimoRelatorio.clear();
            return;
        }
    } catch (const std::exception& e) {
        UltimoRelatorio.clear();
        const QString mensagem = MensagemDoErro(e);
        if (Erro)
            Erro(mensagem);
        else
            TMensagens::MSG_Erro(mensagem);
        return;
    }
    // Only a file that was written is opened, and a cleared AbrirArquivo skips the viewer.
    if (AbrirArquivo) AbrirArquivo(UltimoRelatorio);
}

void TfrmConsultaRemessa::Preenche() {
    // Rebuilds the whole model from the controller's list. clear() also drops the header captions,
    // so they are set again, with an empty caption over the tick column.
    preenchendo_ = true;
    modelo_->clear();
    QStringList titulos{QString()};
    for (const auto& c : kColunas)
        titulos.append(QString::fromUtf8(c.titulo));
    modelo_->setHorizontalHeaderLabels(titulos);
    TClientDataSet& l = controle_.Lista();
    if (controle_.TemLinhas()) {
        const int selecao = l.FieldByName(QStringLiteral("SELECAO")).Index();
        for (int i = 0; i < l.RecordCount(); ++i) {
            QList<QStandardItem*> linha;
            auto* tick = new QStandardItem;
            tick->setCheckable(true);
            // The tick shows the record's SELECAO value, read by column index.
            tick->setCheckState(l.ValorEm(i, selecao).toBool() ? Qt::Checked : Qt::Unchecked);
            linha.append(tick);
            for (const auto& c : kColunas) {
                const QVariant v = l.ValorEm(i, l.FieldByName(QLatin1String(c.campo)).Index());
                auto* item = new QStandardItem;
                // Valor_Total becomes right-aligned Brazilian money text. Date and date-time
                // values show as dd/MM/yyyy without the time. Anything else is shown as trimmed
                // text.
                if (QLatin1String(c.campo) == QLatin1String("Valor_Total")) {
                    item->setText(Valor(v.toDouble()));
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
                    item->setText(v.toDate().toString(QStringLiteral("dd/MM/yyyy")));
                } else {
                    item->setText(v.toString().trimmed());
                }
                linha.append(item);
            }
            modelo_->appendRow(linha);
        }
    }
    preenchendo_ = false;
    // The column widths follow the new contents. The first row's first data column then becomes
    // current, which fires currentRowChanged and positions the set.
    grdRemessas->resizeColumnsToContents();
    if (modelo_->rowCount() > 0) grdRemessas->setCurrentIndex(modelo_->index(0, 1));
    // E.g. three batches of 100, 250.5 and 49.5 read "Qtd: 3    Valor total: 400,00".
    lblRodape->setText(QStringLiteral("Qtd: %1    Valor total: %2")
                           .arg(controle_.Quantidade())
                           .arg(Valor(controle_.Total().ToDouble())));
    // Also called directly, because an empty model gets no current index and raises no signal, yet
    // the labels and actions still need refreshing.
    LinhaMudou();
}

void TfrmConsultaRemessa::LinhaMudou() {
    const QModelIndex atual = grdRemessas->currentIndex();
    // Grid row r (0-based) becomes record r+1, so the set's current record, and with it
    // TextoPosicao, follows the cursor.
    if (atual.isValid() && controle_.TemLinhas()) controle_.Lista().SetRecNo(atual.row() + 1);
    lblPosicao->setText(controle_.TextoPosicao());
    act_Seleciona->setEnabled(controle_.TemLinhas());
    act_ImpRemessa->setEnabled(controle_.TemLinhas());
}

}  // namespace lumo
