#include "config/janelas/frm_cedente_list.h"

#include <QAction>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/mensagens_lumo.h"
#include "app/modulos/dm_boletos.h"
#include "app/modulos/editor_imagem.h"
#include "config/janelas/campos_janela.h"
#include "config/janelas/frm_cedente_det.h"
#include "data/controllers/controller.h"

namespace lumo {

TfrmCedenteList::TfrmCedenteList(TREC_CEDENTEController& cedentes, TDm_Boletos& dm, TLog* log,
                                 QWidget* parent)
    : QDialog(parent),
      cedentes_(cedentes),
      dm_(dm),
      log_(log),
      controle_(dm.Sessao()),
      carregados_(*cedentes.daoCEDENTE, QStringLiteral("Id_Cedente"),
                  TListaCarregada::AoFechar::SoOLembrado) {
    setObjectName(QStringLiteral("frmCedenteList"));
    setWindowTitle(QStringLiteral("Cadastro de Cedentes Lista"));
    auto* barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    act_Novo = barra->addAction(QStringLiteral("Novo"));
    act_Novo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    act_Alterar = barra->addAction(QStringLiteral("Alterar"));
    act_Alterar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    act_Excluir = barra->addAction(QStringLiteral("Excluir"));
    act_Excluir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    act_Fechar = barra->addAction(QStringLiteral("Fechar"));
    act_Fechar->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));

    TClientDataSet& ds = *cedentes_.daoCEDENTE->cdsTabela;
    modelo_ = new TModeloColunas(ds,
                                 {{"Nome", "Nome", 300},
                                  {"Conta", "Conta", 87},
                                  {"Agencia", "Agência", 60},
                                  {"Banco", "Banco", 141}},
                                 this);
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
    setFixedSize(680, 360);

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

TfrmCedenteList::~TfrmCedenteList() {
    if (aberta_) {
        try {
            carregados_.Fecha();
        } catch (const std::exception&) {
            // a window going away does not ask
        }
    }
    cedentes_.daoCEDENTE->cdsTabela->DeixaDeObservar(observador_);
    cxGrid->setModel(nullptr);
    delete modelo_;
}

void TfrmCedenteList::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (aberta_) return;
    aberta_ = true;
    ExecutaProtegido([this] { carregados_.Abre(); });
    TClientDataSet& ds = *cedentes_.daoCEDENTE->cdsTabela;
    if (ds.Active() && !ds.IsEmpty()) ds.First();
    MostraAtual(cxGrid, ds);
    AtualizaAcoes();
}

void TfrmCedenteList::done(int resultado) {
    if (aberta_) {
        aberta_ = false;
        ExecutaProtegido([this] { carregados_.Fecha(); });
    }
    QDialog::done(resultado);
}

void TfrmCedenteList::AtualizaAcoes() {
    TClientDataSet& ds = *cedentes_.daoCEDENTE->cdsTabela;
    const bool temRegistro = ds.Active() && !ds.IsEmpty();
    act_Alterar->setEnabled(temRegistro);
    act_Excluir->setEnabled(temRegistro);
}

void TfrmCedenteList::AbreEditor(TTipoNavegacao modo, const TRegistroConfig& registro) {
    TfrmCedenteDet editor(controle_, dm_, modo, registro, log_, this);
    if (editor.exec() != QDialog::Accepted) return;
    // The list shows what was stored, the saved beneficiary current.
    CarregaTodos(*cedentes_.daoCEDENTE);
    TClientDataSet& ds = *cedentes_.daoCEDENTE->cdsTabela;
    ds.Locate(QStringLiteral("Id_Cedente"),
              {InteiroDe(editor.Registro(), QStringLiteral("Id_Cedente"))});
    MostraAtual(cxGrid, ds);
}

void TfrmCedenteList::act_NovoExecute() {
    ExecutaProtegido([this] { AbreEditor(tnInserindo, {}); });
}

void TfrmCedenteList::act_AlterarExecute() {
    ExecutaProtegido([this] {
        TClientDataSet& ds = *cedentes_.daoCEDENTE->cdsTabela;
        const int id = ds.FieldByName(QStringLiteral("Id_Cedente")).AsInteger();
        // The row as stored now, not as the list read it.
        const std::optional<TRegistroConfig> r = controle_.Tabela().Busca(id);
        if (!r) {
            TMensagens::MSG_Erro(QStringLiteral("O cedente %1 não existe mais").arg(id));
            CarregaTodos(*cedentes_.daoCEDENTE);
            return;
        }
        AbreEditor(tnEditando, *r);
    });
}

void TfrmCedenteList::act_ExcluirExecute() {
    ExecutaProtegido([this] {
        TClientDataSet& ds = *cedentes_.daoCEDENTE->cdsTabela;
        if (!ds.Active() || ds.IsEmpty()) return;
        if (!TMensagens::MSG_Conf_Geral(QStringLiteral("Confirma excluir o registro ?"), 0)) return;
        const QString erro =
            controle_.Exclui(ds.FieldByName(QStringLiteral("Id_Cedente")).AsInteger());
        if (!erro.isEmpty()) {
            TMensagens::MSG_Erro(erro);
            return;
        }
        ds.Delete();
    });
}

}  // namespace lumo
