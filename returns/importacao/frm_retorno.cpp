/*
 * Builds and runs the return-import dialog: a toolbar, a bank combo, a tree of loaded titles
 * grouped by decision, and a status bar with two text panels and a progress bar. The dialog owns a
 * TImportaRetorno, which reads the file into a display set and a processing set. The grid is
 * rebuilt from the display set after every bank change, load and posting. A successful load that
 * leaves titles to process posts them at once through a TProcessaRetorno. Its per-title callback
 * rewrites each row's decision text before the grid is rebuilt.
 */
#include "returns/importacao/frm_retorno.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>

#include "app/modulos/dm_boletos.h"
#include "app/shell.h"
#include "app/utilitarios/log.h"
#include "data/cds/client_data_set.h"
#include "data/db/erros.h"
#include "returns/baixa/processa_retorno.h"
#include "returns/importacao/importa_retorno.h"
#include "returns/importacao/relatorio_retorno.h"

namespace lumo {

namespace {

// The grid's columns: field of the display set and caption.
const struct {
    // Field of the display set read for the column. AtualizaGrade also compares it by name to
    // format Valor and Data.
    const char* campo;
    const char* titulo;
} kColunas[] = {{"Codigo_da_Empresa", "Empr."},
                {"TpDocto", "Tipo"},
                {"Numero_Ordem", "Número"},
                {"Numero_Banco", "Nosso Número"},
                {"Valor", "Valor"},
                {"Data", "Data"},
                {"Sacado", "Sacado"},
                {"Ocorrencia", "Ocorrência"},
                {"DescricaoMotivoRejeicao", "DescricaoMotivo"}};

// Uses two decimals in Brazilian Portuguese, so 1234.5 becomes "1.234,50". It is used for the
// cells and for the group totals.
QString Valor(double v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// Database errors carry their own message text; any other exception falls back to what(), read as
// UTF-8.
QString Mensagem(const std::exception& e) {
    if (const auto* b = dynamic_cast<const db::ErroBanco*>(&e)) return b->Mensagem();
    return QString::fromUtf8(e.what());
}

}  // namespace

// Every widget is parented to the dialog, so Qt deletes them with it. The import object is held by
// unique_ptr. The grid is built empty at the end, so the headers show before any load.
TfrmRetorno::TfrmRetorno(TDm_Boletos& dm, const QString& conta, TLog* log, QWidget* parent)
    : QDialog(parent), dm_(dm), conta_(conta), log_(log) {
    setWindowTitle(QStringLiteral("Importação de Arquivo Retorno"));
    resize(980, 560);
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    act_CarregaArquivo = barra->addAction(QStringLiteral("Carregar Arquivo"));
    act_ImprimirRetorno = barra->addAction(QStringLiteral("Imprimir retorno"));
    act_ImprimirRetorno->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    act_ProcessaArquivo = barra->addAction(QStringLiteral("Processar Arquivo"));
    act_Fechar = barra->addAction(QStringLiteral("Fechar"));
    act_Fechar->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    layout->addWidget(barra);

    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Banco"), this));
    cbBanco = new QComboBox(this);
    cbBanco->setMinimumWidth(260);
    linha->addWidget(cbBanco);
    lbArqCarregado = new QLabel(QStringLiteral("Arquivo carregado: "), this);
    linha->addWidget(lbArqCarregado, 1);
    layout->addLayout(linha);

    gdRetorno = new QTreeView(this);
    modelo_ = new QStandardItemModel(this);
    gdRetorno->setModel(modelo_);
    gdRetorno->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gdRetorno->setAlternatingRowColors(true);
    gdRetorno->setRootIsDecorated(true);
    layout->addWidget(gdRetorno, 1);

    auto* status = new QStatusBar(this);
    painel1_ = new QLabel(this);
    painel1_->setFixedWidth(100);
    painel2_ = new QLabel(this);
    painel2_->setFixedWidth(400);
    cxProgBar = new QProgressBar(this);
    cxProgBar->setTextVisible(false);
    status->addWidget(painel1_);
    status->addWidget(painel2_);
    status->addWidget(cxProgBar, 1);
    layout->addWidget(status);

    // FormCreate.
    dm_.CarregaComboBanco(cbBanco);
    // The import reads and writes the data module's slip component. The bank the combo sets on it
    // is the one the load checks the file against.
    importa_ = std::make_unique<retorno::TImportaRetorno>(dm_.Sessao(), dm_.LbBoleto1);
    importa_->Log = log_;
    // A progress bar with a maximum of 0 shows a busy indicator. Clamping to 1 keeps an empty file
    // showing a plain bar.
    importa_->ProgressoMaximo = [this](int m) { cxProgBar->setMaximum(qMax(1, m)); };
    importa_->ProgressoPosicao = [this](int p) { cxProgBar->setValue(p); };
    // Default hooks. Both are public members, so tests can replace them after construction.
    AbrirArquivo = [](const QString& f) { QDesktopServices::openUrl(QUrl::fromLocalFile(f)); };
    EscolheArquivo = [this](const QString& pasta) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Selecione o arquivo de Retorno"),
                                            pasta);
    };
    // Every index change clears the load and sets the bank, including the one showEvent forces.
    connect(cbBanco, &QComboBox::currentIndexChanged, this, [this] { cbBancoPropertiesChange(); });
    connect(act_CarregaArquivo, &QAction::triggered, this, [this] { act_CarregaArquivoExecute(); });
    connect(act_ProcessaArquivo, &QAction::triggered, this,
            [this] { act_ProcessaArquivoExecute(); });
    connect(act_ImprimirRetorno, &QAction::triggered, this,
            [this] { act_ImprimirRetornoExecute(); });
    connect(act_Fechar, &QAction::triggered, this, [this] { act_FecharExecute(); });
    AtualizaGrade();
}

TfrmRetorno::~TfrmRetorno() = default;

// On every show, the loaded-file label is cleared and the first bank is selected. When the combo
// is already at 0, or empty, no index change fires, so the handler is called directly to still
// clear the import and refresh.
void TfrmRetorno::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    lbArqCarregado->clear();
    if (cbBanco->count() > 0 && cbBanco->currentIndex() != 0)
        cbBanco->setCurrentIndex(0);
    else
        cbBancoPropertiesChange();
}

void TfrmRetorno::closeEvent(QCloseEvent* e) {
    // Puts FTipoCobranca on the shared slip component's bank before the dialog closes.
    dm_.LbBoleto1.Banco.SetTipoCobranca(FTipoCobranca);
    QDialog::closeEvent(e);
}

// Index -1 (an empty combo) leaves the bank as it was. Otherwise each item's data holds a
// TLbTipoCobranca value as an int.
void TfrmRetorno::cbBancoPropertiesChange() {
    importa_->Limpa();
    if (cbBanco->currentIndex() >= 0)
        dm_.LbBoleto1.Banco.SetTipoCobranca(
            static_cast<TLbTipoCobranca>(cbBanco->currentData().toInt()));
    AtualizaGrade();
}

// Printing needs displayed rows. Processing needs rows the load marked to process, which may be
// none even when rows are shown.
void TfrmRetorno::AtualizaAcoes() {
    act_ImprimirRetorno->setEnabled(!importa_->Exibicao().IsEmpty());
    act_ProcessaArquivo->setEnabled(!importa_->Processamento().IsEmpty());
}

void TfrmRetorno::AtualizaGrade() {
    // clear() drops the header labels too, so they are set again on every rebuild.
    modelo_->clear();
    QStringList titulos;
    for (const auto& c : kColunas)
        titulos.append(QString::fromUtf8(c.titulo));
    modelo_->setHorizontalHeaderLabels(titulos);
    TClientDataSet& ds = importa_->Exibicao();
    // One group row per decision, in the order the decisions first appear.
    QHash<QString, QStandardItem*> grupos;
    QHash<QString, std::pair<int, double>> totais;
    QStringList ordem;
    for (int linha = 0; linha < ds.RecordCount(); ++linha) {
        // Record numbers are 1-based, hence linha + 1.
        ds.SetRecNo(linha + 1);
        const QString operacao = ds.FieldByName(QStringLiteral("Operacao")).AsString();
        if (!grupos.contains(operacao)) {
            auto* g = new QStandardItem(operacao);
            QFont f = g->font();
            f.setBold(true);
            g->setFont(f);
            modelo_->appendRow(g);
            grupos.insert(operacao, g);
            ordem.append(operacao);
        }
        // One child row per record, with one cell per kColunas entry in the same order as the
        // headers.
        QList<QStandardItem*> itens;
        for (const auto& c : kColunas) {
            const TField& f = ds.FieldByName(QLatin1String(c.campo));
            QString texto = f.AsString();
            // Only Valor and Data are reformatted; every other field shows its AsString text.
            if (QLatin1String(c.campo) == QLatin1String("Valor")) texto = Valor(f.AsFloat());
            if (QLatin1String(c.campo) == QLatin1String("Data"))
                texto = f.AsDate().toString(QStringLiteral("dd/MM/yyyy"));
            auto* item = new QStandardItem(texto);
            if (QLatin1String(c.campo) == QLatin1String("Valor"))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            itens.append(item);
        }
        grupos[operacao]->appendRow(itens);
        // On first use of a decision, operator[] creates a {0, 0.0} pair.
        auto& t = totais[operacao];
        ++t.first;
        t.second += ds.FieldByName(QStringLiteral("Valor")).AsFloat();
    }
    // Captions are rewritten after the loop, once counts and totals are final. For example, rows
    // of 10 and 5,5 under PROCESSAR give "PROCESSAR    Total: 2    15,50".
    for (const QString& operacao : ordem) {
        const auto& t = totais[operacao];
        grupos[operacao]->setText(QStringLiteral("%1    Total: %2    %3")
                                      .arg(operacao)
                                      .arg(t.first)
                                      .arg(Valor(t.second)));
    }
    // Group rows span the grid, so the columns are sized by the titles alone.
    for (int g = 0; g < modelo_->rowCount(); ++g)
        gdRetorno->setFirstColumnSpanned(g, QModelIndex(), true);
    gdRetorno->expandAll();
    for (int c = 0; c < modelo_->columnCount(); ++c)
        gdRetorno->resizeColumnToContents(c);
    // Column 0 is cut to a quarter of its fitted width, with 70 pixels as the floor. A fitted 400
    // becomes 100, and a fitted 200 becomes 70.
    gdRetorno->setColumnWidth(0, qMax(70, gdRetorno->columnWidth(0) / 4));
    AtualizaAcoes();
}

void TfrmRetorno::act_CarregaArquivoExecute() {
    // Processing is disabled while the file is chosen. The automatic posting at the end then runs
    // only if this load enables it again through AtualizaGrade.
    act_ProcessaArquivo->setEnabled(false);
    const QString pasta = importa_->PastaRetorno(conta_);
    // The folder is created if it is missing, so the dialog can open in it.
    QDir().mkpath(pasta);
    const QString arquivo = EscolheArquivo ? EscolheArquivo(pasta) : QString();
    if (arquivo.isEmpty()) {
        // On cancel, the earlier load is kept and the actions are set from it again.
        AtualizaAcoes();
        return;
    }
    arquivoCarregado_ = QFileInfo(arquivo).fileName();
    lbArqCarregado->setText(QStringLiteral("Arquivo Carregado: ") + arquivoCarregado_);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = true;
    try {
        importa_->Carrega(arquivo);
    } catch (const std::exception& e) {
        ok = false;
        if (log_) log_->Texto().Erro(Mensagem(e));
    }
    // The cursor is restored outside the try, so a failed load does not leave the wait cursor on.
    QGuiApplication::restoreOverrideCursor();
    // The grid is rebuilt after an error too, because Carrega emptied the sets before reading.
    AtualizaGrade();
    // A successful load with rows to process posts at once, without a second click.
    if (ok && act_ProcessaArquivo->isEnabled()) act_ProcessaArquivoExecute();
}

void TfrmRetorno::act_ImprimirRetornoExecute() {
    const QString pasta = QDir(DiretorioAplicacao()).filePath(QStringLiteral("PDFs"));
    QDir().mkpath(pasta);
    // Each print writes the same file, replacing the previous listing.
    UltimoRelatorio = QDir(pasta).filePath(QStringLiteral("Retorno.pdf"));
    try {
        retorno::TRelatorioRetorno::GeraPdf(importa_->Exibicao(), arquivoCarregado_,
                                            cbBanco->currentText(), UltimoRelatorio);
    } catch (const std::exception& e) {
        if (log_) log_->Texto().Erro(Mensagem(e));
        // After a failed report, UltimoRelatorio is empty and no viewer is opened.
        UltimoRelatorio.clear();
        return;
    }
    if (AbrirArquivo) AbrirArquivo(UltimoRelatorio);
}

void TfrmRetorno::act_ProcessaArquivoExecute() {
    // The posting object lives only for this call. Its callbacks capture the dialog and the
    // display set, which outlive it.
    retorno::TProcessaRetorno processa(dm_.Sessao(), dm_.LbBoleto1, log_);
    // The posting is given the bank the combo set on the shared slip component.
    processa.TipoCobrancaJanela = dm_.LbBoleto1.Banco.TipoCobranca();
    processa.ProgressoMaximo = [this](int m) { cxProgBar->setMaximum(qMax(1, m)); };
    processa.ProgressoPosicao = [this](int p) { cxProgBar->setValue(p); };
    // Texts that start with "Aguarde" go to the narrow left panel and all others to the wide one.
    // An empty text blanks the right panel and also clears the left one.
    processa.Status = [this](const QString& t) {
        (t.startsWith(QLatin1String("Aguarde")) ? painel1_ : painel2_)->setText(t);
        if (t.isEmpty()) painel1_->clear();
    };
    TClientDataSet& ds = importa_->Exibicao();
    // Only a title reported as Postado with a non-empty text is rewritten. For example, index 3
    // with "BAIXADO" sets record 4's Operacao. Out-of-range indices and other results leave the
    // row as the load decided.
    processa.AoPostar = [&ds](const retorno::TTituloPostado& p) {
        if (p.texto.isEmpty() || p.indice < 0 || p.indice >= ds.RecordCount()) return;
        if (p.resultado != retorno::TTituloPostado::Resultado::Postado) return;
        ds.SetRecNo(p.indice + 1);
        ds.Edit();
        ds.FieldByName(QStringLiteral("Operacao")).SetValue(p.texto);
        ds.Post();
    };
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        processa.Executa(importa_->Processamento());
    } catch (const std::exception& e) {
        if (log_) log_->Texto().Erro(Mensagem(e));
    }
    QGuiApplication::restoreOverrideCursor();
    // The rebuild regroups the rows under their new texts and refreshes the actions from the
    // processing set.
    AtualizaGrade();
}

}  // namespace lumo
