/*
 * Builds and runs the beneficiary detail editor. The constructor lays out the form and fills the
 * bank combo. It limits text lengths to column sizes and sets each tax-number mask from the stored
 * person type before the record is shown, then keeps each mask in step with its person-type combo.
 * Saving goes through TControleCedente, and it counts as an insert only in insert mode. City and
 * state are read-only labels filled from the city search dialog.
 */
#include "config/janelas/frm_cedente_det.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/modulos/dm_boletos.h"
#include "config/cedente/controle_cedente.h"
#include "config/janelas/campos_janela.h"
#include "config/janelas/frm_cidade_busca.h"

namespace lumo {

// Trimmed and upper-cased: "f " gives the CPF mask, while "J", empty or any other text gives the
// CNPJ mask; '_' is the blank character.
QString MascaraDocumento(const QString& tipoPessoa) {
    return tipoPessoa.trimmed().toUpper() == QLatin1String("F")
               ? QStringLiteral("999.999.999-99;_")
               : QStringLiteral("99.999.999/9999-99;_");
}

namespace {

// Each item's text and data are the same letter, so LeRegistro stores "F" or "J".
QComboBox* TipoPessoa(QWidget* pai, const char* nome, const char* campo) {
    auto* c = Editor(new QComboBox(pai), nome, campo);
    c->addItem(QStringLiteral("F"), QStringLiteral("F"));
    c->addItem(QStringLiteral("J"), QStringLiteral("J"));
    c->setFixedWidth(50);
    return c;
}

// A read-only label that still carries a field, so LeRegistro stores its text, such as a city set
// by the search.
QLabel* SoLeitura(QWidget* pai, const char* nome, const char* campo) {
    auto* l = Editor(new QLabel(pai), nome, campo);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumHeight(22);
    return l;
}

// Captions are decoded from UTF-8 so accented words show correctly.
QLabel* Rotulo(const char* texto, QWidget* pai) {
    return new QLabel(QString::fromUtf8(texto), pai);
}

}  // namespace

TfrmCedenteDet::TfrmCedenteDet(TControleCedente& controle, TDm_Boletos& dm, TTipoNavegacao modo,
                               TRegistroConfig registro, TLog* log, QWidget* parent)
    : TfrmEditorConfig(modo, std::move(registro), log, parent), controle_(controle), dm_(dm) {
    // Builds the widgets first, since every step after it uses them.
    MontaTela();
    // FormCreate: the banks; FormShow: the record and the masks of its person types.
    dm_.CarregaComboBanco(cbBanco);
    LimitaTamanhos(this, controle_.Tabela());
    // The mask must fit before MostraRegistro, which feeds only the digits into a masked editor.
    mskCNPJCPF->setInputMask(MascaraDocumento(TextoDe(registro_, QStringLiteral("Tipo_Pessoa"))));
    mskCNPJCPFAvalista->setInputMask(
        MascaraDocumento(TextoDe(registro_, QStringLiteral("Tipo_Pessoa_Avalista"))));
    MostraRegistro(this, registro_);
    // Connected after the record is shown, so filling the combos does not re-set the masks; later
    // person-type changes switch the matching mask.
    for (auto [tipo, documento] : {std::pair{cbTipo_Pessoa, mskCNPJCPF},
                                   std::pair{cDBCTPPessoaAvalista, mskCNPJCPFAvalista}})
        connect(tipo, &QComboBox::currentIndexChanged, this, [tipo, documento] {
            documento->setInputMask(MascaraDocumento(tipo->currentText()));
        });
}

TfrmCedenteDet::~TfrmCedenteDet() = default;

void TfrmCedenteDet::MontaTela() {
    setObjectName(QStringLiteral("frmCedenteDet"));
    setWindowTitle(QStringLiteral("Cadastro de Cedente Detalhe"));

    // EditorTexto upper-cases by default, so every text field here is typed in capitals; the
    // document and Cep editors are plain line edits whose masks are set separately.
    edtNome = EditorTexto(this, "edtNome", "Nome");
    cbBanco = Editor(new QComboBox(this), "cbBanco", "Banco");
    cbBanco->setMinimumWidth(200);
    cbTipo_Pessoa = TipoPessoa(this, "cbTipo_Pessoa", "Tipo_Pessoa");
    mskCNPJCPF = Editor(new QLineEdit(this), "mskCNPJCPF", "CNPJCPF");
    edtAgencia = EditorTexto(this, "edtAgencia", "Agencia");
    edtAgenciaDigito = EditorTexto(this, "edtAgenciaDigito", "AgenciaDigito");
    edtConta = EditorTexto(this, "edtConta", "Conta");
    edtContaDigito = EditorTexto(this, "edtContaDigito", "ContaDigito");
    edtLogradouro = EditorTexto(this, "edtLogradouro", "Logradouro");
    edtNumero = EditorTexto(this, "edtNumero", "Numero");
    edtComplemento = EditorTexto(this, "edtComplemento", "Complemento");
    edtBairro = EditorTexto(this, "edtBairro", "Bairro");
    btnCidade = new QPushButton(QStringLiteral("..."), this);
    btnCidade->setObjectName(QStringLiteral("btnCidade"));
    btnCidade->setAutoDefault(false);
    btnCidade->setFixedWidth(30);
    edtCep = Editor(new QLineEdit(this), "edtCep", "Cep");
    // With this mask, a Cep holding no digit is read back as null.
    edtCep->setInputMask(QStringLiteral("99.999-999;_"));
    edtCidade = SoLeitura(this, "edtCidade", "Cidade");
    edtUF = SoLeitura(this, "edtUF", "UF");
    edtUF->setFixedWidth(36);
    cxEditCodTransm = EditorTexto(this, "cxEditCodTransm", "CodigoTransmissao");
    EDTNomeAvalista = EditorTexto(this, "EDTNomeAvalista", "NomeAvalista");
    mskCNPJCPFAvalista = Editor(new QLineEdit(this), "mskCNPJCPFAvalista", "CNPJCPF_Avalista");
    cDBCTPPessoaAvalista = TipoPessoa(this, "cDBCTPPessoaAvalista", "Tipo_Pessoa_Avalista");
    for (QLineEdit* e : {mskCNPJCPF, mskCNPJCPFAvalista})
        e->setFixedWidth(150);
    for (QLineEdit* e : {edtAgenciaDigito, edtContaDigito})
        e->setFixedWidth(36);
    edtAgencia->setFixedWidth(70);
    edtConta->setFixedWidth(120);
    edtNumero->setFixedWidth(70);
    edtCep->setFixedWidth(90);

    // Eight grid columns: a caption column 0, editor columns 1 to 6, and the spare column 7.
    auto* g = new QGridLayout;
    // Column 7 leaves room for the validator's mark right of the widest controls.
    g->setColumnMinimumWidth(7, 18);
    int l = 0;
    g->addWidget(Rotulo("Nome", this), l, 0);
    g->addWidget(edtNome, l, 1, 1, 6);
    ++l;
    g->addWidget(Rotulo("Banco", this), l, 0);
    g->addWidget(cbBanco, l, 1, 1, 2);
    g->addWidget(Rotulo("Tipo de pessoa", this), l, 3);
    g->addWidget(cbTipo_Pessoa, l, 4);
    g->addWidget(Rotulo("CPF/CNPJ", this), l, 5);
    g->addWidget(mskCNPJCPF, l, 6);
    ++l;
    g->addWidget(Rotulo("Agência", this), l, 0);
    auto* agencia = new QHBoxLayout;
    agencia->addWidget(edtAgencia);
    agencia->addSpacing(14);
    agencia->addWidget(Rotulo("Dígito", this));
    agencia->addWidget(edtAgenciaDigito);
    agencia->addStretch(1);
    g->addLayout(agencia, l, 1, 1, 2);
    g->addWidget(Rotulo("Conta", this), l, 3);
    auto* conta = new QHBoxLayout;
    conta->addWidget(edtConta);
    conta->addSpacing(14);
    conta->addWidget(Rotulo("Dígito", this));
    conta->addWidget(edtContaDigito);
    conta->addStretch(1);
    g->addLayout(conta, l, 4, 1, 3);
    ++l;
    g->addWidget(Rotulo("Endereço", this), l, 0);
    g->addWidget(edtLogradouro, l, 1, 1, 4);
    g->addWidget(Rotulo("Número", this), l, 5);
    g->addWidget(edtNumero, l, 6, Qt::AlignLeft);
    ++l;
    g->addWidget(Rotulo("Complemento", this), l, 0);
    g->addWidget(edtComplemento, l, 1, 1, 2);
    g->addWidget(Rotulo("Bairro", this), l, 3);
    g->addWidget(edtBairro, l, 4, 1, 3);
    ++l;
    g->addWidget(Rotulo("Cidade", this), l, 0);
    auto* cidade = new QHBoxLayout;
    cidade->addWidget(btnCidade);
    cidade->addWidget(edtCidade, 1);
    cidade->addWidget(edtUF);
    g->addLayout(cidade, l, 1, 1, 4);
    g->addWidget(Rotulo("Cep", this), l, 5);
    g->addWidget(edtCep, l, 6, Qt::AlignLeft);
    ++l;
    g->addWidget(Rotulo("Cod. Transmissão", this), l, 0);
    g->addWidget(cxEditCodTransm, l, 1, 1, 2);

    auto* avalista = new QGroupBox(QStringLiteral("Sacador/Avalista"), this);
    auto* ga = new QGridLayout(avalista);
    ga->setColumnMinimumWidth(6, 18);
    ga->addWidget(Rotulo("Sacador/Avalista", avalista), 0, 0);
    ga->addWidget(EDTNomeAvalista, 0, 1, 1, 5);
    ga->addWidget(Rotulo("CPF/CNPJ", avalista), 1, 0);
    ga->addWidget(mskCNPJCPFAvalista, 1, 1);
    ga->addWidget(Rotulo("Tipo de pessoa", avalista), 1, 2);
    ga->addWidget(cDBCTPPessoaAvalista, 1, 3);
    ga->setColumnStretch(5, 1);

    auto* raiz = new QVBoxLayout(this);
    // barra_ is placed above the fields as the layout's menu bar.
    raiz->setMenuBar(barra_);
    raiz->addLayout(g);
    raiz->addWidget(avalista);
    // A fixed size keeps the grid's columns where the layout puts them.
    setFixedSize(760, 390);

    // Tab order of the form.
    OrdemTab({edtNome, cbBanco, cbTipo_Pessoa, mskCNPJCPF, edtAgencia, edtAgenciaDigito, edtConta,
              edtContaDigito, edtLogradouro, edtNumero, edtComplemento, edtBairro, btnCidade,
              edtCep, cxEditCodTransm, EDTNomeAvalista, mskCNPJCPFAvalista, cDBCTPPessoaAvalista});

    connect(btnCidade, &QPushButton::clicked, this, [this] { btnCidadeClick(); });
}

// Only tnInserindo saves as a new beneficiary; every other mode saves as an edit.
TFalhaValidacao TfrmCedenteDet::Salva(TRegistroConfig& registro) {
    return controle_.Salva(registro, FTipoNavegacao == tnInserindo);
}

void TfrmCedenteDet::btnCidadeClick() {
    // A cancelled search leaves city and state as they were; an error is shown instead of leaving
    // the event loop.
    ExecutaProtegido([this] {
        TfrmCidadeBusca busca(dm_.Sessao(), this);
        if (busca.exec() != QDialog::Accepted) return;
        edtCidade->setText(busca.Cidade());
        edtUF->setText(busca.UF());
    });
}

}  // namespace lumo
