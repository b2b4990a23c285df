/*
 * An editor dialog for one slip configuration record. MontaTela creates every widget and ties each
 * one to a record field. CarregaListas fills the pickers from the shared data sets in listas_, and
 * MostraRegistro copies registro_ into the widgets. The constructor keeps that order, so the
 * combos already hold their items when the record is shown, and AjustaLayouts runs last to check
 * the shown layout against the shown bank. Saving goes through the base class, which reads the
 * widgets back into a copy and calls Salva. For an edit, Salva also passes the record as it was
 * first loaded (carregado_).
 */
#include "config/janelas/frm_conf_bol_det.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/modulos/dm_boletos.h"
#include "config/comum/bancos_config.h"
#include "config/confbol/controle_conf_bol.h"
#include "config/janelas/campos_janela.h"
#include "data/cds/client_data_set.h"

namespace lumo {

namespace {

// A counter: blank at 0, so an empty one reads as missing.
QSpinBox* Contador(QWidget* pai, const char* nome, const char* campo) {
    auto* s = Editor(new QSpinBox(pai), nome, campo);
    // The upper bound of 2,000,000,000 stays below the int maximum of 2,147,483,647.
    s->setRange(0, 2000000000);
    s->setSpecialValueText(QStringLiteral(" "));
    s->setFixedWidth(120);
    return s;
}

QDoubleSpinBox* Valor(QWidget* pai, const char* nome, const char* campo) {
    auto* d = Editor(new QDoubleSpinBox(pai), nome, campo);
    // Amounts run from 0 to 999,999,999.99 with two decimals, so a negative amount cannot be
    // entered.
    d->setRange(0.0, 999999999.99);
    d->setDecimals(2);
    d->setFixedWidth(120);
    return d;
}

QComboBox* Lookup(QWidget* pai, const char* nome, const char* campo) {
    auto* c = Editor(new QComboBox(pai), nome, campo);
    c->setMinimumWidth(280);
    return c;
}

// One item per record: the joined texts of `colunas`, data the key field.
void Preenche(QComboBox* combo, TClientDataSet& ds, const QString& chave,
              const QStringList& colunas) {
    combo->clear();
    // An inactive data set leaves the combo empty instead of reading fields from it.
    if (!ds.Active()) return;
    // Field positions are looked up once, and each row is then read by row number and field index.
    const int iChave = ds.FieldByName(chave).Index();
    QVector<int> indices;
    for (const QString& c : colunas)
        indices.append(ds.FieldByName(c).Index());
    for (int linha = 0; linha < ds.RecordCount(); ++linha) {
        QStringList textos;
        for (int i : indices)
            textos.append(ds.ValorEm(linha, i).toString().trimmed());
        // Example: with colunas Nome and Conta, a row holding "LOJA  " and "123" becomes the item
        // "LOJA - 123", whose data is that row's key value.
        combo->addItem(textos.join(QStringLiteral(" - ")), ds.ValorEm(linha, iChave));
    }
    // No item is left selected, so a record without a value shows a blank picker instead of the
    // first row.
    combo->setCurrentIndex(-1);
}

QGroupBox* Grupo(const char* titulo, QWidget* pai) {
    // fromUtf8 because the titles carry accented characters such as "ã".
    return new QGroupBox(QString::fromUtf8(titulo), pai);
}

}  // namespace

TfrmConfBolDet::TfrmConfBolDet(TControleConfBol& controle, TDm_Boletos& dm,
                               const TListasConfBol& listas, TTipoNavegacao modo,
                               TRegistroConfig registro, TLog* log, QWidget* parent)
    : TfrmEditorConfig(modo, std::move(registro), log, parent),
      controle_(controle),
      dm_(dm),
      listas_(listas),
      carregado_(registro_) {
    // The widgets must exist before CarregaListas fills them and before LimitaTamanhos and
    // MostraRegistro act on them.
    MontaTela();
    CarregaListas();
    LimitaTamanhos(this, controle_.Tabela());
    if (FTipoNavegacao == tnInserindo)
        registro_.insert(QStringLiteral("Proximo_Numero_Remessa"), 1);
    MostraRegistro(this, registro_);
    // A new configuration's remittance numbering starts at 1 whatever is typed.
    edtNumRemessa->setEnabled(FTipoNavegacao == tnEditando);
    // Runs after the record is shown, so a stored layout that the stored bank lacks is switched
    // before the user sees it.
    AjustaLayouts();
    // Fills both description boxes for the plan codes the record has just put in the combos.
    MostraPlano(cxDBLookupComboBox1, cxtxPLContDesc);
    MostraPlano(cxDBLookupComboBox2, cxtxPLContJurosDesc);
    // Each change of bank checks the layout choice again at once.
    connect(cbBanco, &QComboBox::currentIndexChanged, this, [this] { AjustaLayouts(); });
    connect(cxDBLookupComboBox1, &QComboBox::currentTextChanged, this,
            [this] { MostraPlano(cxDBLookupComboBox1, cxtxPLContDesc); });
    connect(cxDBLookupComboBox2, &QComboBox::currentTextChanged, this,
            [this] { MostraPlano(cxDBLookupComboBox2, cxtxPLContJurosDesc); });
    // The default picker opens at the folder already typed; an empty result means cancelled, and
    // cxBtnLocalClick then keeps the old text.
    EscolhePasta = [this](const QString& atual) {
        return QFileDialog::getExistingDirectory(
            this, QStringLiteral("Selecione o local do retorno do banco"), atual);
    };
}

TfrmConfBolDet::~TfrmConfBolDet() = default;

void TfrmConfBolDet::MontaTela() {
    setObjectName(QStringLiteral("frmConfBolDet"));
    setWindowTitle(QStringLiteral("Parametros de configuração Detalhe"));

    // Each widget gets its object name and the record field it edits.
    cbCedente = Lookup(this, "cbCedente", "Id_Cedente");
    cbConta = Lookup(this, "cbConta", "Codigo_da_Conta");
    cbTipo = Lookup(this, "cbTipo", "Tipo_do_Lancamento");
    edtEspecieSigla = EditorTexto(this, "edtEspecieSigla", "Sigla_da_Especie");
    edtCarteira = EditorTexto(this, "edtCarteira", "Carteira");
    edtCodigoSigla = EditorTexto(this, "edtCodigoSigla", "Codigo_da_Especie");
    edtConvenio = EditorTexto(this, "edtConvenio", "Convenio");
    edtNossoNum = Contador(this, "edtNossoNum", "Proximo_Nosso_Numero");
    cxDBCalcEdit1 = Valor(this, "cxDBCalcEdit1", "Valor_Juros_por_Dia");
    // Protest days run from 0 to 99.
    cxDBSpinEdit1 = Editor(new QSpinBox(this), "cxDBSpinEdit1", "NDias_Protestar");
    cxDBSpinEdit1->setRange(0, 99);
    cxDBSpinEdit1->setFixedWidth(60);
    cxDBCalcEdit2 = Valor(this, "cxDBCalcEdit2", "Outras_Despesas");
    edtCodCedente = EditorTexto(this, "edtCodCedente", "Codigo_do_Cedente");
    edtModalidade = EditorTexto(this, "edtModalidade", "Modalidade");
    cbBanco = Editor(new QComboBox(this), "cbBanco", "Banco");
    cbBanco->setMinimumWidth(230);
    edtScrImpressao = EditorTexto(this, "edtScrImpressao", "Script_Impressao");
    // The group box is the editor for Layout; its two radio buttons carry their values (400 and
    // 240) in the "valor" property.
    cxDBRadioGroup1 = Editor(new QGroupBox(QStringLiteral("Layout do Arquivo"), this),
                             "cxDBRadioGroup1", "Layout");
    rbCnab400 = new QRadioButton(QStringLiteral("CNAB400"), cxDBRadioGroup1);
    rbCnab400->setObjectName(QStringLiteral("rbCnab400"));
    rbCnab400->setProperty("valor", 400);
    rbCnab240 = new QRadioButton(QStringLiteral("CNAB240"), cxDBRadioGroup1);
    rbCnab240->setObjectName(QStringLiteral("rbCnab240"));
    rbCnab240->setProperty("valor", 240);
    auto* radios = new QHBoxLayout(cxDBRadioGroup1);
    radios->addWidget(rbCnab400);
    radios->addWidget(rbCnab240);
    cxNVersaoLayout = EditorTexto(this, "cxNVersaoLayout", "Numero_Layout_Arquivo");
    cxNVersaoLote = EditorTexto(this, "cxNVersaoLote", "Numero_Layout_Lote");
    const char* mensagens[] = {"Mensagem",  "Mensagem2", "Mensagem3",
                               "Mensagem4", "Mensagem5", "Mensagem6"};
    // The first message field has no number suffix: i = 0 gives "edtMensagem1" over "Mensagem",
    // and i = 2 gives "edtMensagem3" over "Mensagem3".
    for (int i = 0; i < 6; ++i) {
        const QByteArray nome = "edtMensagem" + QByteArray::number(i + 1);
        edtMensagem[i] = EditorTexto(this, nome.constData(), mensagens[i]);
    }
    edtNumRemessa = Contador(this, "edtNumRemessa", "Proximo_Numero_Remessa");
    cxDBCheckBox1 = Editor(new QCheckBox(QStringLiteral("Impressão pelo Banco"), this),
                           "cxDBCheckBox1", "Impressao_pelo_Banco");
    cxDBCheckBox2 =
        Editor(new QCheckBox(QStringLiteral("Aceite"), this), "cxDBCheckBox2", "Aceite");
    // A folder, kept as typed.
    cxDBLocalRetorno = EditorTexto(this, "cxDBLocalRetorno", "Local_Arq_Retorno", false);
    cxBtnLocal = new QPushButton(QStringLiteral("..."), this);
    cxBtnLocal->setObjectName(QStringLiteral("cxBtnLocal"));
    cxBtnLocal->setAutoDefault(false);
    cxBtnLocal->setFixedWidth(30);
    cxDBLookupComboBox1 = Editor(new QComboBox(this), "cxDBLookupComboBox1", "TitSimpDesc_PlConta");
    cxDBLookupComboBox2 =
        Editor(new QComboBox(this), "cxDBLookupComboBox2", "TitSimpDesc_PlContaJuros");
    // Editable, so a plan code can be typed as well as picked; the current text is what
    // MostraPlano looks up.
    for (QComboBox* c : {cxDBLookupComboBox1, cxDBLookupComboBox2}) {
        c->setEditable(true);
        c->setFixedWidth(130);
    }
    cxtxPLContDesc = new QLineEdit(this);
    cxtxPLContDesc->setObjectName(QStringLiteral("cxtxPLContDesc"));
    cxtxPLContJurosDesc = new QLineEdit(this);
    cxtxPLContJurosDesc->setObjectName(QStringLiteral("cxtxPLContJurosDesc"));
    // The description boxes only display what MostraPlano finds and never take the focus.
    for (QLineEdit* e : {cxtxPLContDesc, cxtxPLContJurosDesc}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    for (QLineEdit* e : {edtEspecieSigla, edtCarteira, edtCodigoSigla, edtModalidade,
                         cxNVersaoLayout, cxNVersaoLote})
        e->setFixedWidth(80);
    for (QLineEdit* e : {edtConvenio, edtCodCedente, edtScrImpressao})
        e->setFixedWidth(160);

    // fromUtf8 because several labels contain accented characters.
    auto rotulo = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
    // Two independent columns of fields; the last column of each leaves room for the
    // validator's marks.
    auto* esquerdaGrade = new QGridLayout;
    auto* direitaGrade = new QGridLayout;
    for (QGridLayout* g : {esquerdaGrade, direitaGrade}) {
        g->setColumnMinimumWidth(2, 18);
        g->setColumnStretch(2, 1);
    }
    const std::pair<const char*, QWidget*> esquerda[] = {{"Cedente", cbCedente},
                                                         {"Conta", cbConta},
                                                         {"Tipo", cbTipo},
                                                         {"Espécie Doc.", edtEspecieSigla},
                                                         {"Carteira", edtCarteira},
                                                         {"Espécie Mod.", edtCodigoSigla},
                                                         {"Convênio", edtConvenio},
                                                         {"Próximo Nosso Nº", edtNossoNum},
                                                         {"Juros/Mora", cxDBCalcEdit1},
                                                         {"Nº dias Protestar", cxDBSpinEdit1},
                                                         {"Despesas", cxDBCalcEdit2},
                                                         {"Código do Cedente", edtCodCedente},
                                                         {"Modalidade", edtModalidade}};
    // Each pair becomes one row, with the label in column 0 and the widget left-aligned in column
    // 1.
    int l = 0;
    for (const auto& [texto, w] : esquerda) {
        esquerdaGrade->addWidget(rotulo(texto), l, 0);
        esquerdaGrade->addWidget(w, l++, 1, Qt::AlignLeft);
    }
    const std::pair<const char*, QWidget*> direita[] = {{"Banco", cbBanco},
                                                        {"Modelo de Impressão", edtScrImpressao},
                                                        {"", cxDBRadioGroup1},
                                                        {"Versão Layout Arq.", cxNVersaoLayout},
                                                        {"Versão Layout Lote", cxNVersaoLote},
                                                        {"Próximo Nº Remessa", edtNumRemessa},
                                                        {"", cxDBCheckBox1},
                                                        {"", cxDBCheckBox2}};
    l = 0;
    for (const auto& [texto, w] : direita) {
        // An empty label leaves column 0 blank, for widgets that carry their own caption (the
        // layout group and the two check boxes).
        if (*texto) direitaGrade->addWidget(rotulo(texto), l, 0);
        direitaGrade->addWidget(w, l++, 1, Qt::AlignLeft);
    }
    // The left column has 13 rows and the right only 8; the stretch below the last right row keeps
    // those rows packed at the top.
    direitaGrade->setRowStretch(l, 1);
    auto* g = new QHBoxLayout;
    g->addLayout(esquerdaGrade, 1);
    g->addLayout(direitaGrade, 1);

    auto* grupoMensagens = Grupo("Mensagens que vão aparecer no boleto", this);
    auto* gm = new QGridLayout(grupoMensagens);
    gm->setColumnMinimumWidth(2, 18);
    for (int i = 0; i < 6; ++i) {
        // The rows are numbered "1 -" through "6 -".
        gm->addWidget(new QLabel(QStringLiteral("%1 -").arg(i + 1), grupoMensagens), i, 0);
        gm->addWidget(edtMensagem[i], i, 1);
    }

    auto* grupoRetorno = Grupo("Configurações para Retorno", this);
    auto* gr = new QGridLayout(grupoRetorno);
    // The local-folder row spans columns 1 to 3, and column 4 keeps 18 pixels free at the right.
    gr->setColumnMinimumWidth(4, 18);
    gr->addWidget(new QLabel(QStringLiteral("Local Retorno"), grupoRetorno), 0, 0);
    auto* local = new QHBoxLayout;
    local->addWidget(cxDBLocalRetorno, 1);
    local->addWidget(cxBtnLocal);
    gr->addLayout(local, 0, 1, 1, 3);
    gr->addWidget(
        new QLabel(QStringLiteral("Plano de contas para títulos DESCONTADOS"), grupoRetorno), 1, 0);
    gr->addWidget(cxDBLookupComboBox1, 1, 1);
    gr->addWidget(cxtxPLContDesc, 1, 2, 1, 2);
    gr->addWidget(new QLabel(QStringLiteral("Plano de contas para juros cobrados de títulos "
                                            "DESCONTADOS"),
                             grupoRetorno),
                  2, 0);
    gr->addWidget(cxDBLookupComboBox2, 2, 1);
    gr->addWidget(cxtxPLContJurosDesc, 2, 2, 1, 2);
    gr->setColumnStretch(2, 1);

    auto* raiz = new QVBoxLayout(this);
    // The base class's Salvar/Desfazer/Fechar toolbar sits above all the fields.
    raiz->setMenuBar(barra_);
    raiz->addLayout(g);
    raiz->addWidget(grupoMensagens);
    raiz->addWidget(grupoRetorno);
    setFixedSize(860, 720);

    // Tab goes down the left column, then down the right column to the lote version, through the
    // six messages, back to the remittance counter and the check boxes, and ends with the return
    // settings.
    OrdemTab({cbCedente,
              cbConta,
              cbTipo,
              edtEspecieSigla,
              edtCarteira,
              edtCodigoSigla,
              edtConvenio,
              edtNossoNum,
              cxDBCalcEdit1,
              cxDBSpinEdit1,
              cxDBCalcEdit2,
              edtCodCedente,
              edtModalidade,
              cbBanco,
              edtScrImpressao,
              rbCnab400,
              rbCnab240,
              cxNVersaoLayout,
              cxNVersaoLote,
              edtMensagem[0],
              edtMensagem[1],
              edtMensagem[2],
              edtMensagem[3],
              edtMensagem[4],
              edtMensagem[5],
              edtNumRemessa,
              cxDBCheckBox1,
              cxDBCheckBox2,
              cxDBLocalRetorno,
              cxBtnLocal,
              cxDBLookupComboBox1,
              cxDBLookupComboBox2});

    connect(cxBtnLocal, &QPushButton::clicked, this, [this] { cxBtnLocalClick(); });
}

void TfrmConfBolDet::CarregaListas() {
    // The bank list comes from dm_; the other pickers come from the main window's data sets in
    // listas_.
    dm_.CarregaComboBanco(cbBanco);
    Preenche(cbCedente, listas_.cedentes, QStringLiteral("Id_Cedente"),
             {QStringLiteral("Nome"), QStringLiteral("Conta")});
    Preenche(cbConta, listas_.contas, QStringLiteral("Codigo_da_Conta"),
             {QStringLiteral("Codigo_da_Conta"), QStringLiteral("Descricao_da_Conta")});
    // The list's key field is Tipo_de_Lancamento, while the record field the combo edits is
    // Tipo_do_Lancamento.
    Preenche(cbTipo, listas_.tipos, QStringLiteral("Tipo_de_Lancamento"),
             {QStringLiteral("Tipo_de_Lancamento"), QStringLiteral("Descricao_do_Lancamento")});
    for (QComboBox* c : {cxDBLookupComboBox1, cxDBLookupComboBox2}) {
        Preenche(c, listas_.planos, QStringLiteral("Codigo_Plano_Conta"),
                 {QStringLiteral("Codigo_Plano_Conta")});
        // The editable combos also have their text cleared, so no code shows until the record sets
        // one.
        c->setCurrentText(QString());
    }
}

void TfrmConfBolDet::AjustaLayouts() {
    // With no bank chosen the index is -1, and bank 0 is looked up instead.
    const TBancoOferecido b =
        BancoOferecido(cbBanco->currentIndex() >= 0 ? cbBanco->currentData().toInt() : 0);
    rbCnab400->setEnabled(b.cnab400);
    rbCnab240->setEnabled(b.cnab240);
    // A choice the bank lacks moves to the one it has (400 first, as issuing reads "no choice").
    if ((rbCnab240->isChecked() && !b.cnab240) || (rbCnab400->isChecked() && !b.cnab400) ||
        (!rbCnab400->isChecked() && !rbCnab240->isChecked())) {
        if (b.cnab400)
            rbCnab400->setChecked(true);
        else if (b.cnab240)
            rbCnab240->setChecked(true);
    }
}

void TfrmConfBolDet::MostraPlano(QComboBox* plano, QLineEdit* descricao) {
    TClientDataSet& ds = listas_.planos;
    // An inactive plan list leaves the description as it is.
    if (!ds.Active()) return;
    const int codigo = ds.FieldByName(QStringLiteral("Codigo_Plano_Conta")).Index();
    const int texto = ds.FieldByName(QStringLiteral("Descricao_Plano_Conta")).Index();
    // The first row whose trimmed code equals the typed text wins; if no row matches, the
    // description keeps its earlier text.
    const QString procurado = plano->currentText().trimmed();
    for (int linha = 0; linha < ds.RecordCount(); ++linha)
        if (ds.ValorEm(linha, codigo).toString().trimmed() == procurado) {
            descricao->setText(ds.ValorEm(linha, texto).toString().trimmed());
            return;
        }
}

void TfrmConfBolDet::cxBtnLocalClick() {
    // An unset EscolhePasta acts like a cancel.
    const QString pasta = EscolhePasta ? EscolhePasta(cxDBLocalRetorno->text()) : QString();
    // Cancelling the picker keeps the folder already set.
    if (!pasta.isEmpty()) cxDBLocalRetorno->setText(pasta);
}

TFalhaValidacao TfrmConfBolDet::Salva(TRegistroConfig& registro) {
    const bool novo = FTipoNavegacao == tnInserindo;
    // An edit passes the record as first loaded alongside the edited one; a new record passes
    // null.
    return controle_.Salva(registro, novo, novo ? nullptr : &carregado_);
}

}  // namespace lumo
