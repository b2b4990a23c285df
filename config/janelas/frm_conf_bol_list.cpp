#include "config/janelas/frm_conf_bol_list.h"

#include <QAction>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/mensagens_lumo.h"
#include "app/modulos/dm_boletos.h"
#include "app/modulos/editor_imagem.h"
#include "config/janelas/campos_janela.h"
#include "data/controllers/controller.h"

namespace lumo {

TfrmConfBolList::TfrmConfBolList(TREC_CONFBOLController& confBol, TREC_CEDENTEController& cedentes,
                                 const TListasConfBol& listas, TDm_Boletos& dm, TLog* log,
                                 QWidget* parent)
    : QDialog(parent),
      confBol_(confBol),
      dm_(dm),
      log_(log),
      listas_(listas),
      controle_(dm.Sessao()),
      cedentes_(*cedentes.daoCEDENTE, QStringLiteral("Id_Cedente"),
                TListaCarregada::AoFechar::SoOLembrado),
      configuracoes_(*confBol.daoCONFBOL, QStringLiteral("Id_Confbol"),
                     TListaCarregada::AoFechar::VoltaAoLembrado) {
    setObjectName(QStringLiteral("frmConfBolList"));
    setWindowTitle(QStringLiteral("Parametros de configuração Lista"));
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

    TClientDataSet& ds = *confBol_.daoCONFBOL->cdsTabela;
    modelo_ = new TModeloColunas(ds,
                                 {{"Codigo_da_Conta", "Conta", 60},
                                  {"Tipo_do_Lancamento", "Tipo", 45},
                                  {"Carteira", "Carteira", 70},
                                  {"Convenio", "Convênio", 100},
                                  {"Modalidade", "Modalidade", 80},
                                  {"Banco", "Banco", 160}},
                                 this);
    cxGrid = new QTableView(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    PreparaGrade(cxGrid, modelo_, ds);
    colunaBanco_ = new TEditorColunaImagem(&dm_.cxImgBancos, this);
    dm_.CarregaComboBanco(colunaBanco_);
    cxGrid->setItemDelegateForColumn(modelo_->ColunaDoCampo(QStringLiteral("Banco")), colunaBanco_);

    auto* raiz = new QVBoxLayout(this);
    raiz->setMenuBar(barra);
    raiz->addWidget(cxGrid);
    setFixedSize(640, 360);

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

TfrmConfBolList::~TfrmConfBolList() {
    try {
        Fecha();
    } catch (const std::exception&) {
        // a window going away does not ask
    }
    confBol_.daoCONFBOL->cdsTabela->DeixaDeObservar(observador_);
    cxGrid->setModel(nullptr);
    delete modelo_;
}

void TfrmConfBolList::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (aberta_) return;
    aberta_ = true;
    ExecutaProtegido([this] {
        cedentes_.Abre();
        configuracoes_.Abre();
    });
    TClientDataSet& ds = *confBol_.daoCONFBOL->cdsTabela;
    if (ds.Active() && !ds.IsEmpty()) ds.First();
    MostraAtual(cxGrid, ds);
    AtualizaAcoes();
}

void TfrmConfBolList::Fecha() {
    if (!aberta_) return;
    aberta_ = false;
    cedentes_.Fecha();
    configuracaoMantida_ = configuracoes_.Fecha();
}

void TfrmConfBolList::done(int resultado) {
    ExecutaProtegido([this] { Fecha(); });
    QDialog::done(resultado);
}

void TfrmConfBolList::AtualizaAcoes() {
    TClientDataSet& ds = *confBol_.daoCONFBOL->cdsTabela;
    const bool temRegistro = ds.Active() && !ds.IsEmpty();
    act_Alterar->setEnabled(temRegistro);
    act_Excluir->setEnabled(temRegistro);
}

void TfrmConfBolList::AbreEditor(TTipoNavegacao modo, const TRegistroConfig& registro) {
    TfrmConfBolDet editor(controle_, dm_, listas_, modo, registro, log_, this);
    if (editor.exec() != QDialog::Accepted) return;
    CarregaTodos(*confBol_.daoCONFBOL);
    TClientDataSet& ds = *confBol_.daoCONFBOL->cdsTabela;
    ds.Locate(QStringLiteral("Id_Confbol"),
              {InteiroDe(editor.Registro(), QStringLiteral("Id_Confbol"))});
    MostraAtual(cxGrid, ds);
}

void TfrmConfBolList::act_NovoExecute() {
    ExecutaProtegido([this] { AbreEditor(tnInserindo, {}); });
}

void TfrmConfBolList::act_AlterarExecute() {
    ExecutaProtegido([this] {
        TClientDataSet& ds = *confBol_.daoCONFBOL->cdsTabela;
        const int id = ds.FieldByName(QStringLiteral("Id_Confbol")).AsInteger();
        const std::optional<TRegistroConfig> r = controle_.Tabela().Busca(id);
        if (!r) {
            TMensagens::MSG_Erro(QStringLiteral("A configuração %1 não existe mais").arg(id));
            CarregaTodos(*confBol_.daoCONFBOL);
            return;
        }
        AbreEditor(tnEditando, *r);
    });
}

void TfrmConfBolList::act_ExcluirExecute() {
    ExecutaProtegido([this] {
        TClientDataSet& ds = *confBol_.daoCONFBOL->cdsTabela;
        if (!ds.Active() || ds.IsEmpty()) return;
        if (!TMensagens::MSG_Conf_Geral(QStringLiteral("Confirma excluir o registro ?"), 0)) return;
        const QString erro =
            controle_.Exclui(ds.FieldByName(QStringLiteral("Id_Confbol")).AsInteger());
        if (!erro.isEmpty()) {
            TMensagens::MSG_Erro(erro);
            return;
        }
        ds.Delete();
    });
}

}  // namespace lumo
