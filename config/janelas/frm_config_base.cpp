/*
 * Two dialog bases for the configuration screens. TfrmEditorConfig holds one record: it reads the
 * widgets into a copy, passes that copy to the subclass's Salva, and only on success replaces
 * registro_ and accepts. TfrmListaConfig shows a DAO's data set in a grid. It calls the subclass's
 * Abre on the first show and Fecha once at done or destruction, with aberta_ guarding both. Its
 * Novo, Alterar and Excluir actions go through Edita, Busca and Exclui, and after a save it
 * reloads the list and relocates the saved row.
 */
#include "config/janelas/frm_config_base.h"

#include <QAction>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>

#include "app/mensagens_lumo.h"
#include "app/modulos/dm_boletos.h"
#include "app/modulos/editor_imagem.h"
#include "app/utilitarios/formularios.h"
#include "app/utilitarios/log.h"
#include "app/utilitarios/valida.h"
#include "config/comum/lista_carregada.h"
#include "data/dao/dao_bde.h"

namespace lumo {

namespace {

QToolBar* Barra(QWidget* pai) {
    auto* barra = new QToolBar(pai);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return barra;
}

QAction* Acao(QToolBar* barra, const char* texto, const QKeySequence& atalho) {
    QAction* a = barra->addAction(QString::fromUtf8(texto));
    a->setShortcut(atalho);
    return a;
}

}  // namespace

TfrmEditorConfig::TfrmEditorConfig(TTipoNavegacao modo, TRegistroConfig registro, TLog* log,
                                   QWidget* parent)
    : QDialog(parent),
      barra_(Barra(this)),
      FTipoNavegacao(modo),
      registro_(std::move(registro)),
      log_(log),
      FValida(std::make_unique<TValida>()) {
    act_Salvar = Acao(barra_, "Salvar", QKeySequence(Qt::CTRL | Qt::Key_S));
    act_Desfazer = Acao(barra_, "Desfazer", QKeySequence(Qt::CTRL | Qt::Key_Z));
    act_Fechar = Acao(barra_, "Fechar", QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(act_Salvar, &QAction::triggered, this, [this] { act_SalvarExecute(); });
    connect(act_Desfazer, &QAction::triggered, this, [this] { act_DesfazerExecute(); });
    connect(act_Fechar, &QAction::triggered, this, &QDialog::reject);
}

TfrmEditorConfig::~TfrmEditorConfig() = default;

void TfrmEditorConfig::act_SalvarExecute() {
    // Each attempt starts with a fresh validator, so marks from an earlier failed save are not
    // carried into this one.
    FValida = std::make_unique<TValida>();
    // Works on a copy, so a save that fails or throws leaves registro_ unchanged.
    TRegistroConfig r = registro_;
    LeRegistro(this, r);
    TFalhaValidacao falha;
    try {
        // An exception from Salva shows a message and leaves the dialog open with its edits.
        falha = Salva(r);
    } catch (const std::exception& e) {
        TMensagens::MSG_Erro(QStringLiteral("O registro não foi salvo\r\n") + MensagemDoErro(e));
        return;
    }
    if (falha) {
        MostraFalha(this, FValida, falha);
        return;
    }
    FValida = std::make_unique<TValida>();
    registro_ = r;
    // The success text is logged only for inserts, and only when a log was given.
    if (FTipoNavegacao == tnInserindo && log_) log_->Texto().Ok(TextoIncluido());
    accept();
}

void TfrmEditorConfig::act_DesfazerExecute() {
    // Declining keeps the dialog open with its edits.
    if (TMensagens::MSG_Conf_Geral(QStringLiteral("Confirma desfazer ?"), 0)) reject();
}

TfrmListaConfig::TfrmListaConfig(TDaoBDE& dao, QString chave, std::vector<TColunaGrade> colunas,
                                 TDm_Boletos& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), dao_(dao), chave_(std::move(chave)) {
    QToolBar* barra = Barra(this);
    act_Novo = Acao(barra, "Novo", QKeySequence(Qt::CTRL | Qt::Key_N));
    act_Alterar = Acao(barra, "Alterar", QKeySequence(Qt::CTRL | Qt::Key_E));
    act_Excluir = Acao(barra, "Excluir", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    act_Fechar = Acao(barra, "Fechar", QKeySequence(Qt::ALT | Qt::Key_F4));

    TClientDataSet& ds = DataSet();
    modelo_ = new TModeloColunas(ds, std::move(colunas), this);
    cxGrid = new QTableView(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    PreparaGrade(cxGrid, modelo_, ds);
    // The bank column shows the picker's logo and name.
    colunaBanco_ = new TEditorColunaImagem(&dm_.cxImgBancos, this);
    dm_.CarregaComboBanco(colunaBanco_);
    cxGrid->setItemDelegateForColumn(modelo_->ColunaDoCampo(QStringLiteral("Banco")), colunaBanco_);
    auto* raiz = new QVBoxLayout(this);
    raiz->setMenuBar(barra);
    raiz->addWidget(cxGrid);

    // Any data-set change refreshes Alterar and Excluir; the destructor removes this observer
    // before the model is deleted.
    observador_ = ds.Observa([this](TClientDataSet::Mudanca, int) { AtualizaAcoes(); });
    connect(act_Novo, &QAction::triggered, this, [this] { act_NovoExecute(); });
    connect(act_Alterar, &QAction::triggered, this, [this] { act_AlterarExecute(); });
    connect(act_Excluir, &QAction::triggered, this, [this] { act_ExcluirExecute(); });
    connect(act_Fechar, &QAction::triggered, this, &QDialog::reject);
    connect(cxGrid, &QTableView::doubleClicked, this, [this] {
        if (act_Alterar->isEnabled()) act_AlterarExecute();
    });
    AtualizaAcoes();
}

TfrmListaConfig::~TfrmListaConfig() {
    DataSet().DeixaDeObservar(observador_);
    cxGrid->setModel(nullptr);
    delete modelo_;
}

TClientDataSet& TfrmListaConfig::DataSet() {
    return *dao_.cdsTabela;
}

void TfrmListaConfig::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // showEvent fires on every show, and aberta_ makes Abre run only once per open/close cycle.
    if (aberta_) return;
    aberta_ = true;
    ExecutaProtegido([this] { Abre(); });
    TClientDataSet& ds = DataSet();
    if (ds.Active() && !ds.IsEmpty()) ds.First();
    MostraAtual(cxGrid, ds);
    AtualizaAcoes();
}

void TfrmListaConfig::Encerra() {
    if (!aberta_) return;
    // The flag is cleared before Fecha, so a Fecha that throws is not run again by the destructor.
    aberta_ = false;
    Fecha();
}

void TfrmListaConfig::EncerraEmSilencio() noexcept {
    try {
        Encerra();
    } catch (const std::exception&) {
        // a window going away does not ask
    }
}

void TfrmListaConfig::done(int resultado) {
    // Encerra runs before the dialog closes, whether it closes by accept, by reject or by Fechar.
    ExecutaProtegido([this] { Encerra(); });
    QDialog::done(resultado);
}

void TfrmListaConfig::AtualizaAcoes() {
    TClientDataSet& ds = DataSet();
    const bool temRegistro = ds.Active() && !ds.IsEmpty();
    act_Alterar->setEnabled(temRegistro);
    act_Excluir->setEnabled(temRegistro);
}

void TfrmListaConfig::Edicao(TTipoNavegacao modo, const TRegistroConfig& registro) {
    const std::optional<int> id = Edita(modo, registro);
    if (!id) return;
    // The list shows what was stored, the saved record current.
    CarregaTodos(dao_);
    // Example: saving id 7 reloads the list and makes the row whose chave_ is 7 current.
    DataSet().Locate(chave_, {*id});
    MostraAtual(cxGrid, DataSet());
}

void TfrmListaConfig::act_NovoExecute() {
    ExecutaProtegido([this] { Edicao(tnInserindo, {}); });
}

void TfrmListaConfig::act_AlterarExecute() {
    ExecutaProtegido([this] {
        // The id comes from the current row; Alterar is enabled only while the data set is active
        // and not empty.
        const int id = DataSet().FieldByName(chave_).AsInteger();
        // The row as stored now, not as the list read it.
        const std::optional<TRegistroConfig> r = Busca(id);
        if (!r) {
            TMensagens::MSG_Erro(QStringLiteral("O registro %1 não existe mais").arg(id));
            // A row that no longer exists is dropped from the grid by reloading the list.
            CarregaTodos(dao_);
            return;
        }
        Edicao(tnEditando, *r);
    });
}

void TfrmListaConfig::act_ExcluirExecute() {
    ExecutaProtegido([this] {
        TClientDataSet& ds = DataSet();
        if (!ds.Active() || ds.IsEmpty()) return;
        if (!TMensagens::MSG_Conf_Geral(QStringLiteral("Confirma excluir o registro ?"), 0)) return;
        // Exclui returns an error text, and an empty text means the delete succeeded.
        const QString erro = Exclui(ds.FieldByName(chave_).AsInteger());
        if (!erro.isEmpty()) {
            TMensagens::MSG_Erro(erro);
            return;
        }
        // The current row is deleted from the data set only after Exclui has succeeded.
        ds.Delete();
    });
}

}  // namespace lumo
